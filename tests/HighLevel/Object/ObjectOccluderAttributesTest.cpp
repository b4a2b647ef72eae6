// The occluder attribute: its triangles' record, its local box and the box it gives its object.

#include "HighLevel/Object/ObjectOccluderAttributes.h"

#include <gtest/gtest.h>

#include "HighLevel/Object/ObjectAttributesTesting.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Quaternion.h"

namespace Veldra::EngineCore {
namespace {

using Testing::F32;
using Testing::U32;

// Builds occluder records from points of three floats and checks what loading, saving, copying and
// boxing make of them. A record is a triangle count followed by three points for each triangle.
// Loading one also sets the local box, which the object's transform then turns into the box the
// attribute reports.
std::string Point(float x, float y, float z) { return F32(x) + F32(y) + F32(z); }

class ObjectOccluderAttributesTest : public ObjectTesting::ObjectAttributesTest {};

TEST_F(ObjectOccluderAttributesTest, RecordRoundTripsAndSetsTheLocalBox) {
  Object* pObject = MakeObject(Object::kTypeOccluder);
  ObjectOccluderAttributes* pOccluder = pObject->GetOccluderAttributes();
  ASSERT_NE(pOccluder, nullptr);
  std::string const sRecord = U32(2) + Point(-1, 0, 0) + Point(1, 0, 0) + Point(0, 2, 0) + Point(0, 0, -3) +
                              Point(0, 1, 1) + Point(0.5f, 0, 0);
  File oFile = FileOf(sRecord);
  ASSERT_TRUE(pOccluder->Load(oFile, 42));
  EXPECT_EQ(oFile.GetOffset(), sRecord.size());
  ASSERT_EQ(pOccluder->GetTriangleCount(), 2u);
  EXPECT_TRUE(pOccluder->GetTrianglePoint2(0) == Vector3(0, 2, 0));
  EXPECT_TRUE(pOccluder->GetTrianglePoint0(1) == Vector3(0, 0, -3));
  // The box spans both triangles: x from -1 to 1 and the top y of 2 come from the first, z from -3
  // to 1 from the second.
  EXPECT_TRUE(pOccluder->GetLocalBoundingBox().GetMin() == Vector3(-1, 0, -3));
  EXPECT_TRUE(pOccluder->GetLocalBoundingBox().GetMax() == Vector3(1, 2, 1));
  File oSaved;
  ASSERT_TRUE(pOccluder->Save(oSaved));
  // The record holds only the count and the points, so the local box has to be worked out on
  // loading.
  EXPECT_EQ(BytesOf(oSaved), sRecord);

  // A copy carries the triangles and the box.
  Object* pCopy = MakeObject(Object::kTypeOccluder);
  ASSERT_TRUE(pCopy->GetOccluderAttributes()->Copy(pObject));
  EXPECT_EQ(pCopy->GetOccluderAttributes()->GetTriangleCount(), 2u);
  EXPECT_TRUE(pCopy->GetOccluderAttributes()->GetLocalBoundingBox().GetMax() == Vector3(1, 2, 1));

  // A count the section cannot hold stops at what it holds.
  File oShort = FileOf(U32(1000) + Point(1, 1, 1) + Point(2, 2, 2) + Point(3, 3, 3));
  Object* pShort = MakeObject(Object::kTypeOccluder);
  ASSERT_TRUE(pShort->GetOccluderAttributes()->Load(oShort, 42));
  EXPECT_EQ(pShort->GetOccluderAttributes()->GetTriangleCount(), 1u);
}

TEST_F(ObjectOccluderAttributesTest, BoundingBoxOfTheRotatedLocalBoxAndNoneAtAPoint) {
  struct Case {
    char const* pWhat;
    std::string sRecord;
    // The expected result of ComputeBoundingBox. Points that all lie at the origin count as no
    // box, while a square with no depth still gives one, so zero thickness on one axis is not
    // enough to refuse.
    bool bBox;
  } const aCases[] = {
      {"no triangles", U32(0), false},
      {"all at the origin", U32(1) + Point(0, 0, 0) + Point(0, 0, 0) + Point(0, 0, 0), false},
      {"a flat square", U32(1) + Point(-1, -1, 0) + Point(1, -1, 0) + Point(1, 1, 0), true},
  };
  for (Case const& c : aCases) {
    Object* pObject = MakeObject(Object::kTypeOccluder);
    pObject->GetTransform().SetTranslation(Vector3(10, 0, 0), Transform::kSpaceParent);
    pObject->GetTransform().SetRotation(Quaternion().SetAxisAngle(Vector3(0, 0, 1), Math::kPi / 4),
                                        Transform::kSpaceParent);
    pObject->GetTransform().Update();
    File oFile = FileOf(c.sRecord);
    ASSERT_TRUE(pObject->GetOccluderAttributes()->Load(oFile, 42));
    // Starts away from zero, so the check below passes only if a refused call clears the box.
    Box oBox(Vector3(5, 5, 5), Vector3(6, 6, 6));
    EXPECT_EQ(pObject->GetOccluderAttributes()->ComputeBoundingBox(oBox), c.bBox) << c.pWhat;
    if (!c.bBox) {
      EXPECT_TRUE(oBox.IsZero()) << c.pWhat;
      continue;
    }
    // The square's corners turned by 45 degrees reach sqrt(2) along each axis.
    EXPECT_NEAR(oBox.GetMin().x, 10 - 1.41421f, 1e-4f);
    // The point (1, 1, 0) turns to (0, 1.41421, 0). The least x above comes from (-1, 1, 0), a
    // corner of the local box that is not among the triangle's points. Boxing the turned points
    // alone would give 10 there instead of 8.58579.
    EXPECT_NEAR(oBox.GetMax().y, 1.41421f, 1e-4f);
    // Turning about z and moving along x leave the flat square at z 0.
    EXPECT_NEAR(oBox.GetMax().z, 0.0f, 1e-6f);
  }
}

}  // namespace
}  // namespace Veldra::EngineCore
