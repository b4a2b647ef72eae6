/*
 * Checks the transform node: its placement in parent, local and global space, its parent links,
 * inheritance switches and cached global matrix. Each case is a named lambda in one table that
 * builds its own nodes, and a single test runs them in turn. Getters and setters are used right
 * after a change, while the cases call Update before they read the global matrix. Rotations are
 * compared up to sign, other values within a small tolerance.
 */
#include "LowLevel/Core/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace Veldra::EngineCore {
namespace {

constexpr float kPi = 3.14159265f;

// The axis is passed on as given, without normalising; some cases use axes such as (1, 2, 0).
Quaternion AxisAngle(float x, float y, float z, float angle) {
  Quaternion q;
  return q.SetAxisAngle(Vector3(x, y, z), angle);
}

void ExpectNear(Vector3 const& got, Vector3 const& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(got.x, expected.x, tolerance);
  EXPECT_NEAR(got.y, expected.y, tolerance);
  EXPECT_NEAR(got.z, expected.z, tolerance);
}

// Same rotation: q or -q.
void ExpectSameRotation(Quaternion const& got, Quaternion const& expected, float tolerance = 1e-4f) {
  // IsEqualTo compares components, and q and -q have opposite ones although they turn alike, so
  // both signs are tried.
  EXPECT_TRUE(got.IsEqualTo(expected, tolerance) || got.IsEqualTo(expected * -1.0f, tolerance))
      << got.x << " " << got.y << " " << got.z << " " << got.w << " vs " << expected.x << " " << expected.y << " "
      << expected.z << " " << expected.w;
}

void ExpectNear(Matrix44 const& got, Matrix44 const& expected, float tolerance = 1e-4f) {
  // The matrix converts to a pointer to its 16 floats, so the loop compares storage order and
  // needs no knowledge of rows and columns.
  float const* pGot = got;
  float const* pExpected = expected;
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(pGot[i], pExpected[i], tolerance) << "element " << i;
}

// One row of the table: the name shown when a check fails, and the check itself. The lambdas
// capture nothing, so the rows do not depend on each other or on their order.
struct TransformCase {
  char const* sName;
  std::function<void()> fCheck;
};

TransformCase const kCases[] = {
    {"a new transform is dirty, parentless, inherits everything and is placed nowhere",
     [] {
       Transform t;
       // The whole word is compared, bit 1 and bits 16 to 20, so a changed default or a moved flag
       // bit fails here.
       EXPECT_EQ(t.GetFlags(), 0x1F0002u);
       EXPECT_TRUE(t.GetTranslation(Transform::kSpaceParent) == Vector3(0.0f));
       ExpectSameRotation(t.GetRotation(Transform::kSpaceParent), Quaternion(0.0f, 0.0f, 0.0f, 1.0f));
       EXPECT_TRUE(t.GetScale() == Vector3(1.0f));
       EXPECT_TRUE(t.GetShear() == Vector3(0.0f));
       // Local space is the node's own frame whatever the fields hold.
       t.SetTranslation(Vector3(1.0f, 2.0f, 3.0f), Transform::kSpaceParent);
       t.SetRotation(AxisAngle(0.0f, 1.0f, 0.0f, 1.0f), Transform::kSpaceParent);
       // The fields now hold (1, 2, 3) and a turn, yet the local getters still answer zero and no
       // rotation.
       EXPECT_TRUE(t.GetTranslation(Transform::kSpaceLocal) == Vector3(0.0f));
       ExpectSameRotation(t.GetRotation(Transform::kSpaceLocal), Quaternion(0.0f, 0.0f, 0.0f, 1.0f));
     }},
    {"a global translation under a parent at (10, 0, 0) is stored relative to it",
     [] {
       Transform parent, child;
       parent.SetTranslation(Vector3(10.0f, 0.0f, 0.0f), Transform::kSpaceParent);
       child.SetParent(&parent, false);
       child.SetTranslation(Vector3(3.0f, 4.0f, 5.0f), Transform::kSpaceGlobal);
       // The setter takes the parent's place off: 3 - 10 = -7 in x, while y and z stay.
       ExpectNear(child.GetTranslation(Transform::kSpaceParent), Vector3(-7.0f, 4.0f, 5.0f));
       ExpectNear(child.GetTranslation(Transform::kSpaceGlobal), Vector3(3.0f, 4.0f, 5.0f));
       // The getters above already answer without an update; the matrix is cached and has to be
       // brought up to date before it is read.
       child.Update();
       ExpectNear(child.GetGlobalMatrix().GetTranslation(), Vector3(3.0f, 4.0f, 5.0f));
     }},
    {"a local move is turned like the matrix turns the local axes, and not scaled",
     [] {
       Transform t;
       t.SetRotation(AxisAngle(0.0f, 1.0f, 0.0f, kPi / 2.0f), Transform::kSpaceParent);
       t.SetScale(Vector3(2.0f));
       t.Update();
       // Halving takes the scale of 2 out again, which leaves the unit direction the matrix gives
       // to local x.
       Vector3 vMatrixXAxis = t.GetGlobalMatrix().TransformVector33(Vector3(1.0f, 0.0f, 0.0f)) / 2.0f;
       // The step is 1 long although the node is scaled by 2; a scaled move would end at twice the
       // expected place.
       t.Translate(Vector3(1.0f, 0.0f, 0.0f), Transform::kSpaceLocal);
       ExpectNear(t.GetTranslation(Transform::kSpaceParent), vMatrixXAxis);
       // Pins the sense of the turn: a quarter turn about y takes local x to +z in the matrix.
       ExpectNear(vMatrixXAxis, Vector3(0.0f, 0.0f, 1.0f));
     }},
    {"Target leaves the rotation alone for its own place, a zero up or a negative factor",
     [] {
       // Not the identity, so a Target that reset the rotation instead of leaving it would be
       // noticed.
       Quaternion const qStart = AxisAngle(1.0f, 0.0f, 0.0f, 0.3f);
       Vector3 const vPlace(1.0f, 2.0f, 3.0f);
       // Each row spoils one argument and keeps the other two usable: the point equals the node's
       // place, up has no length, or the factor is below zero.
       struct {
         Vector3 vPoint, vUp;
         float fFactor;
       } const aNoOps[] = {{vPlace, Vector3(0.0f, 1.0f, 0.0f), 1.0f},
                           {Vector3(5.0f, 0.0f, 0.0f), Vector3(0.0f), 1.0f},
                           {Vector3(5.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f), -0.1f}};
       for (auto const& oCase : aNoOps) {
         Transform t;
         t.SetTranslation(vPlace, Transform::kSpaceParent);
         t.SetRotation(qStart, Transform::kSpaceParent);
         t.Target(oCase.vPoint, oCase.vUp, oCase.fFactor, Transform::kSpaceGlobal);
         ExpectSameRotation(t.GetRotation(Transform::kSpaceParent), qStart);
       }
     }},
    {"Target aims the direction at the point under a turned parent, and half-way at 0.5",
     [] {
       Transform parent, aimed, halfway;
       parent.SetRotation(AxisAngle(0.0f, 0.0f, 1.0f, 0.7f), Transform::kSpaceParent);
       parent.SetTranslation(Vector3(1.0f, 1.0f, 0.0f), Transform::kSpaceParent);
       // Both nodes start from the same placement, so the fully aimed one can serve as the end
       // point for the half-way one.
       for (Transform* t : {&aimed, &halfway}) {
         t->SetParent(&parent, false);
         t->SetRotation(AxisAngle(1.0f, 0.0f, 0.0f, 0.4f), Transform::kSpaceParent);
       }
       // Taken before Target changes the node, as it is the start of the interpolation checked
       // below.
       Quaternion const qBefore = halfway.GetRotation(Transform::kSpaceGlobal);
       Vector3 const vPoint(0.0f, 5.0f, 3.0f);
       aimed.Target(vPoint, Vector3(0.0f, 1.0f, 0.0f), 1.0f, Transform::kSpaceLocal);
       // The point counts as a global one even though kSpaceLocal was passed. The node sits at the
       // parent's place (1, 1, 0), so the direction is (-1, 4, 3) before normalising.
       Vector3 vToPoint = vPoint - aimed.GetTranslation(Transform::kSpaceGlobal);
       ExpectNear(aimed.GetDirection(Transform::kSpaceGlobal), vToPoint.Normalize());
       halfway.Target(vPoint, Vector3(0.0f, 1.0f, 0.0f), 0.5f, Transform::kSpaceGlobal);
       Quaternion qHalf;
       // Half-way means a spherical interpolation of the global rotations, from the old one to the
       // full aim.
       qHalf.Slerp(qBefore, aimed.GetRotation(Transform::kSpaceGlobal), 0.5f);
       ExpectSameRotation(halfway.GetRotation(Transform::kSpaceGlobal), qHalf);
     }},
    {"interpolation factors are clamped to [0, 1]",
     [] {
       Transform t;
       // Without the clamp 1.7 would run past the end to 1 + 1.7 * 2 = 4.4.
       t.InterpolateTranslation(Vector3(1.0f), Vector3(3.0f), Transform::kSpaceParent, 1.7f);
       ExpectNear(t.GetTranslation(Transform::kSpaceParent), Vector3(3.0f));
       // Without the clamp -1 would give 1 - 2 = -1 instead of the start value.
       t.InterpolateTranslation(Vector3(1.0f), Vector3(3.0f), Transform::kSpaceParent, -1.0f);
       ExpectNear(t.GetTranslation(Transform::kSpaceParent), Vector3(1.0f));
     }},
    {"a child's global orientation is the parent's composed with its own, as in the matrix product",
     [] {
       Transform parent, child;
       parent.SetRotation(AxisAngle(0.0f, 0.0f, 1.0f, kPi / 2.0f), Transform::kSpaceParent);
       child.SetParent(&parent, false);
       child.SetRotation(AxisAngle(1.0f, 0.0f, 0.0f, kPi / 2.0f), Transform::kSpaceParent);
       child.Update();
       Quaternion qGlobal = child.GetRotation(Transform::kSpaceGlobal);
       // The order matters: the parent's rotation stands on the left and the child's own on the
       // right.
       ExpectSameRotation(qGlobal, AxisAngle(0.0f, 0.0f, 1.0f, kPi / 2.0f) * AxisAngle(1.0f, 0.0f, 0.0f, kPi / 2.0f));
       Matrix44 oRotation;
       oRotation.CreateRotation(qGlobal);
       // Neither node is moved or scaled, so the global matrix must equal a pure rotation in all
       // 16 elements.
       ExpectNear(child.GetGlobalMatrix(), oRotation);
       // Rotating back in global space undoes it.
       child.SetRotation(Quaternion(0.0f, 0.0f, 0.0f, 1.0f), Transform::kSpaceGlobal);
       ExpectSameRotation(child.GetRotation(Transform::kSpaceGlobal), Quaternion(0.0f, 0.0f, 0.0f, 1.0f));
     }},
    {"SetParent keeping the global placement leaves the global matrix as it was",
     [] {
       // The parents are moved and turned but not scaled or sheared, so a new translation and
       // rotation of the child are enough to restore its global matrix.
       Transform oldParent, newParent, child;
       oldParent.SetTranslation(Vector3(-2.0f, 1.0f, 4.0f), Transform::kSpaceParent);
       oldParent.SetRotation(AxisAngle(0.0f, 1.0f, 0.0f, 0.5f), Transform::kSpaceParent);
       newParent.SetTranslation(Vector3(3.0f, 0.0f, -1.0f), Transform::kSpaceParent);
       newParent.SetRotation(AxisAngle(1.0f, 1.0f, 0.0f, 1.2f), Transform::kSpaceParent);
       child.SetParent(&oldParent, false);
       child.SetTranslation(Vector3(1.0f, 2.0f, 3.0f), Transform::kSpaceParent);
       child.SetRotation(AxisAngle(0.0f, 0.0f, 1.0f, 0.8f), Transform::kSpaceParent);
       child.Update();
       // A copy, not a reference, because the updates below rebuild the child's matrix.
       Matrix44 const oBefore = child.GetGlobalMatrix();
       child.SetParent(&newParent, true);
       EXPECT_TRUE(child.GetFlags() & Transform::kFlagHasParent);
       child.Update();
       ExpectNear(child.GetGlobalMatrix(), oBefore);
       // Without a parent the global placement becomes the child's own, so the matrix must still
       // be the same.
       child.SetParent(nullptr, true);
       EXPECT_FALSE(child.HasParent());
       child.Update();
       ExpectNear(child.GetGlobalMatrix(), oBefore);
     }},
    {"right after a reparenting that keeps the global placement, the global axes have not moved",
     [] {
       Transform parent, child;
       parent.SetRotation(AxisAngle(0.0f, 1.0f, 0.0f, kPi / 2.0f), Transform::kSpaceParent);
       parent.Update();
       // Unturned and updated: the child's hints say it has no rotation of its own.
       child.Update();
       child.SetParent(&parent, true);
       // The stored rotation now undoes the parent's turn, before any update.
       ExpectNear(child.GetXAxis(Transform::kSpaceGlobal), Vector3(1.0f, 0.0f, 0.0f));
       Vector3 v(0.0f, 0.0f, 1.0f);
       // Neither node has a translation, so the vector shows the orientation alone and must come
       // back unchanged.
       child.LocalToGlobal(v, true, true, true, true);
       ExpectNear(v, Vector3(0.0f, 0.0f, 1.0f));
     }},
    {"without the translation's rotation and scale switches the offset stays as stored",
     [] {
       Transform parent, child;
       parent.SetTranslation(Vector3(5.0f, 0.0f, 0.0f), Transform::kSpaceParent);
       parent.SetRotation(AxisAngle(0.0f, 0.0f, 1.0f, kPi / 2.0f), Transform::kSpaceParent);
       parent.SetScale(Vector3(2.0f));
       child.SetParent(&parent, false);
       child.SetTranslation(Vector3(1.0f, 0.0f, 0.0f), Transform::kSpaceParent);
       // The scale makes the offset (1, 0, 0) into (2, 0, 0), the quarter turn makes that (0, -2,
       // 0), and the parent's place adds 5 in x.
       child.Update();
       // Both switches on: the offset is turned and scaled by the parent.
       ExpectNear(child.GetGlobalMatrix().GetTranslation(), Vector3(5.0f, -2.0f, 0.0f));
       child.UnsetFlags(Transform::kFlagTranslationAffectedByParentRotation |
                        Transform::kFlagTranslationAffectedByParentScale);
       // Marks the child out of date, so that the next Update builds the matrix with the two
       // switches off.
       child.Invalidate();
       child.Update();
       // The offset is now simply added to the parent's place: 5 + 1 = 6.
       ExpectNear(child.GetGlobalMatrix().GetTranslation(), Vector3(6.0f, 0.0f, 0.0f));
       // The orientation and scale still follow the parent: local x lands on global -y, twice as long.
       ExpectNear(child.GetGlobalMatrix().TransformVector33(Vector3(1.0f, 0.0f, 0.0f)), Vector3(0.0f, -2.0f, 0.0f));
     }},
    {"a global sphere of a transform scaled (1, 3, 2) has three times the radius",
     [] {
       Transform t;
       t.SetTranslation(Vector3(1.0f, 0.0f, 0.0f), Transform::kSpaceParent);
       t.SetScale(Vector3(1.0f, 3.0f, 2.0f));
       Sphere s(Vector3(0.0f, 1.0f, 0.0f), 1.0f);
       t.LocalToGlobal(s);
       // A sphere cannot be stretched unevenly, so the largest of the three factors counts: 1 * 3
       // = 3.
       EXPECT_FLOAT_EQ(s.GetRadius(), 3.0f);
       // The centre is scaled per axis and then moved: (0, 1, 0) becomes (0, 3, 0), then (1, 3,
       // 0).
       ExpectNear(s.GetCenter(), Vector3(1.0f, 3.0f, 0.0f));
     }},
    {"the global uniform scale is 6 with the parent's scale inherited and 2 without",
     [] {
       Transform parent, child;
       parent.SetScale(Vector3(3.0f));
       child.SetParent(&parent, false);
       child.SetScale(Vector3(2.0f));
       EXPECT_FLOAT_EQ(child.GetGlobalUniformScale(), 6.0f);
       // No Update follows: the getter must take the switch into account at once, going from 3 * 2
       // to 2.
       child.SetInheritsScale(false);
       EXPECT_FLOAT_EQ(child.GetGlobalUniformScale(), 2.0f);
     }},
    {"Update keeps only the hints that hold and a changed parent makes the child out of date",
     [] {
       Transform parent, child;
       child.SetParent(&parent, false);
       // Place, rotation and scale are all set, but to values that do nothing: zero, an identity
       // of length 2, and a scale within tolerance of 1. Only the shear has an effect.
       child.SetTranslation(Vector3(0.0f), Transform::kSpaceParent);
       child.SetRotation(Quaternion(0.0f, 0.0f, 0.0f, 2.0f), Transform::kSpaceParent);
       child.SetScale(Vector3(1.0005f, 1.0f, 1.0f));
       child.SetShear(Vector3(0.0f, 0.5f, 0.0f));
       child.Update();
       // Update was called on the child alone, so it must have brought the parent up to date as
       // well.
       EXPECT_TRUE(parent.IsUpToDate());
       // The mask keeps the low six bits and drops the inheritance switches above them. Place,
       // rotation and scale must leave no hint behind.
       EXPECT_EQ(child.GetFlags() & 0x3Fu, Transform::kFlagHasParent | Transform::kFlagHasShear);
       // The stored quaternion had w = 2; Update has brought it back to unit length.
       ExpectSameRotation(child.GetRotation(Transform::kSpaceParent), Quaternion(0.0f, 0.0f, 0.0f, 1.0f));
       parent.Translate(1.0f, 0.0f, 0.0f, Transform::kSpaceGlobal);
       // Nothing was called on the child: it has to find out by itself that its parent moved.
       EXPECT_FALSE(child.IsUpToDate());
     }},
    {"a global point goes to local space and back through a sheared, turned and scaled chain",
     [] {
       Transform parent, child;
       // Every part is in use and the scales are uneven, so steps applied or undone in the wrong
       // order would not give the same point.
       parent.SetTranslation(Vector3(1.0f, -2.0f, 0.5f), Transform::kSpaceParent);
       parent.SetRotation(AxisAngle(1.0f, 2.0f, 0.0f, 0.9f), Transform::kSpaceParent);
       parent.SetScale(Vector3(2.0f, 1.0f, 0.5f));
       child.SetParent(&parent, false);
       child.SetTranslation(Vector3(0.0f, 3.0f, 1.0f), Transform::kSpaceParent);
       child.SetRotation(AxisAngle(0.0f, 0.0f, 1.0f, -0.4f), Transform::kSpaceParent);
       child.SetShear(Vector3(0.3f, -0.2f, 0.6f));
       child.SetScale(Vector3(1.5f, 1.0f, 3.0f));
       child.Update();
       Vector3 const vLocal(0.7f, -1.1f, 2.3f);
       Vector3 v = vLocal;
       child.LocalToGlobal(v, true, true, true, true);
       // The step-by-step path must agree with the cached matrix, which is why Update comes first.
       ExpectNear(v, child.GetGlobalMatrix().TransformVector34(vLocal));
       // Works in place on the global point, so v has to return to its starting value.
       child.GlobalToLocal(v, true, true, true, true);
       ExpectNear(v, vLocal);
     }},
    {"a global turn under a turned parent turns the global orientation in the scene's axes",
     [] {
       Transform parent, child;
       parent.SetRotation(AxisAngle(0.0f, 0.0f, 1.0f, 0.7f), Transform::kSpaceParent);
       child.SetParent(&parent, false);
       child.SetRotation(AxisAngle(1.0f, 0.0f, 0.0f, 0.3f), Transform::kSpaceParent);
       Quaternion const qBefore = child.GetRotation(Transform::kSpaceGlobal);
       // A turn by nothing must change nothing; this fails if converting into the parent's frame
       // leaves part of the parent's rotation behind.
       child.Rotate(Quaternion(0.0f, 0.0f, 0.0f, 1.0f), Transform::kSpaceGlobal);
       ExpectSameRotation(child.GetRotation(Transform::kSpaceGlobal), qBefore);
       Quaternion const qTurn = AxisAngle(0.0f, 1.0f, 0.0f, 0.9f);
       child.Rotate(qTurn, Transform::kSpaceGlobal);
       // The turn stands on the left, so it acts in the scene's axes; on the right it would act in
       // the node's own.
       ExpectSameRotation(child.GetRotation(Transform::kSpaceGlobal), qTurn * qBefore);
       // The same turn made without a parent, on the global orientation itself.
       Transform alone;
       // For a node without a parent, parent space and global space are the same.
       alone.SetRotation(qBefore, Transform::kSpaceParent);
       alone.Rotate(qTurn, Transform::kSpaceGlobal);
       ExpectSameRotation(child.GetRotation(Transform::kSpaceGlobal), alone.GetRotation(Transform::kSpaceGlobal));
     }},
    {"a global turn around the parent's origin moves a child as the same turn moves a free node",
     [] {
       Transform parent, child, alone;
       parent.SetRotation(AxisAngle(0.0f, 0.0f, 1.0f, kPi / 2.0f), Transform::kSpaceParent);
       child.SetParent(&parent, false);
       child.SetTranslation(Vector3(1.0f, 2.0f, 0.5f), Transform::kSpaceParent);
       // The free node starts at the child's global place. The parent is turned but not moved, so
       // the pivot is its origin and the scene's origin alike.
       alone.SetTranslation(child.GetTranslation(Transform::kSpaceGlobal), Transform::kSpaceParent);
       Quaternion const qTurn = AxisAngle(0.0f, 1.0f, 0.0f, 0.6f);
       child.RotateAround(Vector3(0.0f), qTurn, Transform::kSpaceGlobal);
       alone.RotateAround(Vector3(0.0f), qTurn, Transform::kSpaceGlobal);
       ExpectNear(child.GetTranslation(Transform::kSpaceGlobal), alone.GetTranslation(Transform::kSpaceGlobal));
     }},
    {"turning around a pivot moves the place and keeps the orientation",
     [] {
       Transform t;
       t.SetTranslation(Vector3(2.0f, 0.0f, 0.0f), Transform::kSpaceParent);
       t.RotateAround(Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f), kPi / 2.0f, Transform::kSpaceParent);
       // The offset from the pivot is (1, 0, 0) and turns to (0, 1, 0), so the place becomes (1,
       // 1, 0). This is the right-handed sense, whereas the matrix takes local x to -y for the
       // same axis and angle.
       ExpectNear(t.GetTranslation(Transform::kSpaceParent), Vector3(1.0f, 1.0f, 0.0f));
       ExpectSameRotation(t.GetRotation(Transform::kSpaceParent), Quaternion(0.0f, 0.0f, 0.0f, 1.0f));
     }},
};

TEST(TransformTest, EdgeCases) {
  for (TransformCase const& oCase : kCases) {
    // Adds the row's name to each failure inside it. The checks do not abort, so later rows still
    // run.
    SCOPED_TRACE(oCase.sName);
    oCase.fCheck();
  }
}

}  // namespace
}  // namespace Veldra::EngineCore
