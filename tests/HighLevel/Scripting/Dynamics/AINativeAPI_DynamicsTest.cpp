// The native callbacks of the `dynamics` package, called through the harness plug-in's table on
// objects of a running game: bodies made with their controller, composites, clamped settings,
// forces in the three spaces against Transform itself, joints and their partners, angles in the
// plug-in's degrees, contacts read only inside the list, a controller the allocator refuses, and one
// table of calls that the script bindings and the slots must answer alike.

#include <gtest/gtest.h>

#include <string>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Dynamics/DYNController.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectGroupAttributes.h"
#include "HighLevel/Scripting/Dynamics/AIScriptAPI_Dynamics.h"
#include "HighLevel/Scripting/NativeRowsGame.h"
#include "HighLevel/Scripting/NativeTwinCalls.h"
#include "LowLevel/Core/Crc32.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Core/Transform.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using namespace NativeTesting;

// The fixture for the tests on runtime objects. It keeps each object it makes until the test ends,
// so a test can hold plain pointers to objects and their controllers without releasing anything
// itself.
class AINativeAPI_DynamicsTest : public NativeRowsGame {
protected:
  // The objects came from the kernel's factory, so they are given back before the base fixture
  // takes the game down. The list is cleared so that no released pointer stays in it.
  void TearDown() override {
    for (Object* pObject : aMade) pObject->Release();
    aMade.clear();
    NativeRowsGame::TearDown();
  }
  // Gives an object with no controller, no group attributes and no parent. The fixture holds the
  // reference that comes with creation and releases it in TearDown, so callers must not release
  // the result.
  Object* NewObject() {
    Object* pObject = oKernel.GetObjectFactory()->CreateObject(0u, 0u);
    EXPECT_NE(pObject, nullptr);
    aMade.push_back(pObject);
    return pObject;
  }
  // An object under a turned, scaled parent, turned itself.
  Object* NewTurnedChild() {
    Object* pParent = NewObject();
    Object* pChild = NewObject();
    // A quarter turn about y, set while the parent itself has no parent. Together with the child's
    // own angles it keeps global, parent and local axes apart.
    pParent->GetTransform().SetRotation(Quaternion().SetAngles(0.0f, 1.5707964f, 0.0f), Transform::kSpaceGlobal);
    // The scale of 2 is there to be noticed: a conversion that wrongly applied it would double or
    // halve a vector's length, which the length checks in the tests would catch.
    pParent->GetTransform().SetScale(Vector3(2.0f));
    pParent->CreateAttributes(Object::kTypeGroup);
    EXPECT_TRUE(pParent->GetGroupAttributes()->AddSubObject(pChild, false));
    // The child is already in the group here, so the parent space of this call and the next is the
    // frame of the turned, scaled parent. Set before AddSubObject, the same numbers would have
    // been given without that parent.
    pChild->GetTransform().SetRotation(Quaternion().SetAngles(0.4f, 0.0f, 0.3f), Transform::kSpaceParent);
    pChild->GetTransform().SetTranslation(Vector3(1.0f, 2.0f, 3.0f), Transform::kSpaceParent);
    return pChild;
  }
  // Makes the text that stands in for an object in the rows: the maps passed to Rows pair a name
  // with it, and a row writes that name after a dollar sign.
  std::string ObjectHandle(Object* p) { return H(Handle::kKindObject, p); }

  // In order of creation, so a parent from NewTurnedChild is released before its child.
  std::vector<Object*> aMade;
};

// Each row gives a function, its arguments and the expected results, and an empty string from Rows
// means that they all agreed. The rows build on one another: the joints at the end need the sphere
// body made near the start.
TEST_F(AINativeAPI_DynamicsTest, BodiesSettingsForcesAndJointsAsScriptsGetThem) {
  // A fatal failure inside Play returns only from Play, so the macro is what ends the test when
  // the game did not start.
  ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
  Object* pBare = NewObject();
  Object* pComposite = NewObject();
  Object* pNoBody = NewObject();
  // A controller with no body is a case of its own: the type is nil, the idle question is false
  // and a joint is refused, although the object does have a controller.
  ASSERT_TRUE(pNoBody->CreateDYNController());
  Object* pTurned = NewTurnedChild();
  std::map<std::string, std::string> const oNames = {
      {"bare", ObjectHandle(pBare)}, {"comp", ObjectHandle(pComposite)},
      {"nobody", ObjectHandle(pNoBody)}, {"turned", ObjectHandle(pTurned)}};

  // No geometry goes to an object without a controller, and none is made for it.
  EXPECT_EQ(Rows("dynamics.addCompositeBodySphereGeometry | $bare, 1, 0, 0, 0 | false |\n", oNames), "");
  // Checked before the next rows, because createSphereBody gives this same object its controller.
  EXPECT_FALSE(pBare->HasDYNController());
  // A composite can be finalized only once it has a geometry: the first try answers false, the one
  // after the sphere true. Negative settings are raised to 0 one component at a time, so dampings
  // of 0.5, -1 and 2 read back as 0.5, 0 and 2.
  EXPECT_EQ(Rows("dynamics.createSphereBody | $bare, 0.5 | true |\n"
                 "dynamics.getBodyType | $bare | 1 |\n"
                 "dynamics.createCompositeBody | $comp | true |\n"
                 "dynamics.finalizeCompositeBody | $comp | false |\n"
                 "dynamics.addCompositeBodySphereGeometry | $comp, 1, 0, 2, 0 | true |\n"
                 "dynamics.finalizeCompositeBody | $comp | true |\n"
                 "dynamics.getBodyType | $comp | 4 |\n"
                 "dynamics.getBodyType | $nobody | nil |\n"
                 "dynamics.isIdle | $nobody | false |\n"
                 "dynamics.setMass | $bare, -5 | |\n"
                 "dynamics.getMass | $bare | 0 |\n"
                 "dynamics.setLinearDampingEx | $bare, 0.5, -1, 2 | |\n"
                 "dynamics.getLinearDamping | $bare | 0.5, 0, 2 |\n"
                 // A joint needs a body on the object's side.
                 "dynamics.createBallJoint | $nobody, nil, \"ball\" | false |\n",
                 oNames),
            "");
  // Fatal, since the controller is dereferenced from here on.
  ASSERT_TRUE(pBare->HasDYNController());
  // One accepted sphere gives one geometry; the finalize that was refused before it added nothing.
  EXPECT_EQ(pComposite->GetDYNController()->GetCompositeBodyGeomCount(), 1u);

  // Forces: space 1 without a parent and a space that names none leave the vector global; space 2
  // of a turned child is what Transform makes of it (rotation and shear only).
  DYNController* pController = pBare->GetDYNController();
  EXPECT_EQ(Rows("dynamics.addForce | $bare, 1, 2, 3, 1 | |\n", oNames), "");
  // The object has no parent, so the parent space of this row changes nothing and the vector
  // arrives as it was written.
  EXPECT_EQ(pController->GetConstantForce().DistTo(Vector3(1.0f, 2.0f, 3.0f)), 0.0f);
  EXPECT_EQ(Rows("dynamics.addForce | $bare, 1, 2, 3, 7 | |\n", oNames), "");
  // Forces add up: the second push of (1, 2, 3) on top of the first gives (2, 4, 6). Had space 7
  // been refused instead of taken as global, the sum would still be (1, 2, 3).
  EXPECT_EQ(pController->GetConstantForce().DistTo(Vector3(2.0f, 4.0f, 6.0f)), 0.0f);
  // Each push goes to its own sum; limits and the guard box are kept as given, but for a negative
  // limit, which is 0; the idle thresholds are not held at all.
  EXPECT_EQ(Rows("dynamics.addTorque | $bare, 1, 0, 0, 0 | |\n"
                 "dynamics.addAngularImpulse | $bare, 0, 1, 0, 0 | |\n"
                 "dynamics.addLinearImpulse | $bare, 0, 0, 1, 0 | |\n"
                 "dynamics.setLinearSpeedLimit | $bare, -2 | |\n"
                 "dynamics.setAngularSpeedLimit | $bare, 4 | |\n"
                 "dynamics.setGuardBox | $bare, 1, 2, 3, -1, -2, -3 | |\n"
                 "dynamics.setAutoIdleLinearThreshold | $bare, -1 | |\n"
                 "dynamics.setAutoIdleAngularThreshold | $bare, 0.5 | |\n",
                 oNames),
            "");
  // The three pushes use different axes, so one that landed in the wrong sum would show in the
  // vector as well as in the place. A torque goes to the constant torque, an angular impulse to
  // the punctual torque and a linear impulse to the punctual force.
  EXPECT_EQ(pController->GetConstantTorque().DistTo(Vector3(1.0f, 0.0f, 0.0f)), 0.0f);
  EXPECT_EQ(pController->GetPonctualTorque().DistTo(Vector3(0.0f, 1.0f, 0.0f)), 0.0f);
  EXPECT_EQ(pController->GetPonctualForce().DistTo(Vector3(0.0f, 0.0f, 1.0f)), 0.0f);
  // Still the sum of the two earlier forces, so the linear impulse did not leak into the constant
  // force.
  EXPECT_EQ(pController->GetConstantForce().DistTo(Vector3(2.0f, 4.0f, 6.0f)), 0.0f);
  // The limit of -2 became 0, while the 4 below is held unchanged.
  EXPECT_EQ(pController->GetLinearVelocityLimit(), 0.0f);
  EXPECT_EQ(pController->GetAngularVelocityLimit(), 4.0f);
  // The corners are neither sorted nor swapped: the minimum stays at (1, 2, 3) although it lies
  // above the maximum on all three axes.
  EXPECT_EQ(pController->GetGuardBox().GetMin().DistTo(Vector3(1.0f, 2.0f, 3.0f)), 0.0f);
  EXPECT_EQ(pController->GetGuardBox().GetMax().DistTo(Vector3(-1.0f, -2.0f, -3.0f)), 0.0f);
  // Here -1 survives, unlike the negative speed limit above. A clamp added to this setter would
  // break scripts' view of the value they set.
  EXPECT_EQ(pController->GetAutoIdleLinearThreshold(), -1.0f);
  EXPECT_EQ(pController->GetAutoIdleAngularThreshold(), 0.5f);

  // Only a controller is made, no body: addForce adds to the controller's sum without one.
  ASSERT_TRUE(pTurned->CreateDYNController());
  for (int iSpace : {1, 2}) {
    SCOPED_TRACE(iSpace);
    Vector3 vExpected(0.0f, 0.0f, 1.0f);
    Transform const& oTransform = pTurned->GetTransform();
    // The four switches are, in order, translation, rotation, scale and shear. A force is a
    // direction, so translation is off, and scale is off so that its strength does not depend on
    // the object's size.
    if (iSpace == 1) oTransform.ParentToGlobal(vExpected, false, true, false, true);
    else oTransform.LocalToGlobal(vExpected, false, true, false, true);
    // The sum carries over from the pass for space 1 to the pass for space 2, so the vector that
    // this one call added is found by subtracting what was there before.
    Vector3 const vBefore = pTurned->GetDYNController()->GetConstantForce();
    EXPECT_EQ(Rows("dynamics.addForce | $turned, 0, 0, 1, " + std::to_string(iSpace) + " | |\n", oNames), "");
    EXPECT_LT((pTurned->GetDYNController()->GetConstantForce() - vBefore).DistTo(vExpected), 1e-6f);
    // A check on the expected vector itself: the unit push must keep its length. With the parent's
    // scale of 2 applied it would be about 2 long.
    EXPECT_NEAR(vExpected.Length(), 1.0f, 1e-5f) << "the scale never applies";
  }

  // Joints: which partner each kind takes, angles in degrees, a number as a name.
  Object* pLoose = NewObject();  // no controller
  // A copy with one more name, for an object that never gets a controller. It shows which joints
  // accept a partner without one.
  std::map<std::string, std::string> oJoints = oNames;
  oJoints["loose"] = ObjectHandle(pLoose);
  // A name can be used once per controller, so the second "ball" is refused. A hinge2 joint needs
  // a partner with a body and so refuses both nil and the loose object, while ball and hinge
  // joints accept the loose one, and ball and slider joints accept nil.
  EXPECT_EQ(Rows("dynamics.createBallJoint | $bare, nil, \"ball\" | true |\n"
                 "dynamics.createBallJoint | $bare, nil, \"ball\" | false |\n"
                 "dynamics.createHinge2Joint | $bare, nil, \"wheel\" | false |\n"
                 "dynamics.createHinge2Joint | $bare, $loose, \"wheel\" | false |\n"
                 "dynamics.createBallJoint | $bare, $loose, \"ball2\" | true |\n"
                 "dynamics.createHingeJoint | $bare, $loose, \"hinge\" | true |\n"
                 "dynamics.setHingeJointAxisAngleLimitMin | $bare, \"hinge\", 90 | |\n"
                 "dynamics.setHingeJointAxisAngleLimitERP | $bare, \"hinge\", 0.25 | |\n"
                 "dynamics.createSliderJoint | $bare, nil, 1 | true |\n",
                 oJoints),
            "");
  // Two refused calls used this name, and neither left a joint behind. Joints are found by the
  // checksum of their name, not by the name itself.
  EXPECT_EQ(pController->GetJoint(Crc32::Compute("wheel")), nullptr);
  ASSERT_NE(pController->GetJoint(Crc32::Compute("ball2")), nullptr);
  // A ball joint ties a partner without a body to the world; a hinge takes it as it is.
  EXPECT_EQ(pController->GetJoint(Crc32::Compute("ball2"))->pOtherObject, nullptr);
  DYNController::Joint const* pHinge = pController->GetJoint(Crc32::Compute("hinge"));
  ASSERT_NE(pHinge, nullptr);
  EXPECT_EQ(pHinge->pOtherObject, pLoose);
  // The script's 90 degrees are held in radians. The comparison is exact, so the conversion must
  // use this very factor in single precision; the next line pins the product to the float nearest
  // a quarter turn.
  EXPECT_EQ(pHinge->fAxis1LowStop, 90.0f * 0.0174532924f);
  EXPECT_EQ(pHinge->fAxis1LowStop, 1.5707964f);
  // The error reduction value is no angle and must not pass through the degree conversion: 0.25
  // stays 0.25.
  EXPECT_EQ(pHinge->fAxis1StopERP, 0.25f);
  // The number 1 given as a name is turned into the text "1" before it is hashed, so a script may
  // later name the joint either way.
  EXPECT_NE(pController->GetJoint(Crc32::Compute("1")), nullptr);
}

// Two kinds of failure with fixed answers: a contact index outside the list gives three nils, so a
// script still gets one value per coordinate, and a body maker that cannot get a controller gives
// false.
TEST_F(AINativeAPI_DynamicsTest, ContactsOutsideTheListAndARefusedControllerGiveNothing) {
  ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
  Object* pHit = NewObject();
  ASSERT_TRUE(pHit->CreateDYNController());
  // Contacts can be put on a controller that has no body. The two differ in every position
  // component, so an answer from the wrong index cannot pass.
  pHit->GetDYNController()->AddContact(Vector3(1.0f, 2.0f, 3.0f), Vector3(0.0f, 1.0f, 0.0f));
  pHit->GetDYNController()->AddContact(Vector3(4.0f, 5.0f, 6.0f), Vector3(1.0f, 0.0f, 0.0f));
  // Indices start at 0, so with two contacts 0 and 1 are valid. Index 2 is the first past the end
  // and -1 the first before the start; both getters are tried at each.
  EXPECT_EQ(Rows("dynamics.getLastCollisionContactCount | $hit | 2 |\n"
                 "dynamics.getLastCollisionContactPositionAt | $hit, 1 | 4, 5, 6 |\n"
                 "dynamics.getLastCollisionContactNormalAt | $hit, 0 | 0, 1, 0 |\n"
                 "dynamics.getLastCollisionContactPositionAt | $hit, 2 | nil, nil, nil |\n"
                 "dynamics.getLastCollisionContactNormalAt | $hit, 2 | nil, nil, nil |\n"
                 "dynamics.getLastCollisionContactPositionAt | $hit, -1 | nil, nil, nil |\n"
                 "dynamics.getLastCollisionContactNormalAt | $hit, -1 | nil, nil, nil |\n",
                 {{"hit", ObjectHandle(pHit)}}),
            "");

  // Every body maker answers false when no controller can be had, and leaves none behind.
  struct Maker {
    // One body maker: its place in the function table, and the arguments that follow the object.
    unsigned int iSlot;
    Values aMore;
  };
  Maker const aMakers[] = {{VoxX::kSlot_dynamics_createSphereBody, {Number(1)}},
                           {VoxX::kSlot_dynamics_createBoxBody, {Number(1), Number(1), Number(1)}},
                           {VoxX::kSlot_dynamics_createCapsuleBody, {Number(1), Number(2), Number(1)}},
                           {VoxX::kSlot_dynamics_createCompositeBody, {}}};
  for (Maker const& oMaker : aMakers) {
    SCOPED_TRACE(VoxX::kEngineFunctionNames[oMaker.iSlot]);
    // A new object for each maker, since the last call of a pass leaves a controller on it.
    Object* pObject = NewObject();
    // These calls go straight to the slot and not through Rows, so the test sets the current game
    // itself.
    oKernel.SetCurrentGame(pGame);
    Values aArguments = {HandleOf(Handle::kKindObject, pObject)};
    aArguments.insert(aArguments.end(), oMaker.aMore.begin(), oMaker.aMore.end());
    // Switched on only once the object and its arguments exist, and off again right after the
    // call, so that the refusal falls on the maker and not on the test's own preparations.
    Memory::FailAllocations(1);
    Values const aResults = NativeTesting::Call(oMaker.iSlot, aArguments);
    Memory::FailAllocations(0);
    // Exactly one value, the boolean false; a nil or an empty result would fail here.
    EXPECT_TRUE(Same(aResults, {Boolean(false)})) << NativeTesting::Describe(aResults);
    EXPECT_FALSE(pObject->HasDYNController());
    // The same call now succeeds. This shows that the refused allocation alone caused the first
    // answer, and that the object was left fit for another try.
    EXPECT_TRUE(Same(NativeTesting::Call(oMaker.iSlot, aArguments), {Boolean(true)}));
  }
}

// Velocities leave global space and joint frames enter the object's unscaled local frame as Transform
// takes them: rotations and shears only for velocities and axes, the translation too for anchors.
// The turned child has a translation, a rotation and a scaled, turned parent, so that a wrong space,
// point or switch gives another vector.
TEST_F(AINativeAPI_DynamicsTest, VelocitiesAndJointFramesCrossSpacesAsTransformDoes) {
  ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
  Object* pTurned = NewTurnedChild();
  ASSERT_TRUE(pTurned->CreateDYNController());
  DYNController* pController = pTurned->GetDYNController();
  // The body is made before the velocities are set, so the values read back below belong to an
  // object that has one.
  pController->CreateSphereBody(1.0f);
  pController->SetLinearVelocity(Vector3(1.0f, 2.0f, 3.0f));
  pController->SetAngularVelocity(Vector3(0.0f, -4.0f, 0.5f));
  Transform const& oTransform = pTurned->GetTransform();
  oKernel.SetCurrentGame(pGame);
  NativeTesting::Value const h = HandleOf(Handle::kKindObject, pTurned);
  // Gives an empty string when the three numbers agree within the tolerance and a description of
  // the answer otherwise, so a failed comparison prints what the callback returned.
  auto Expect3 = [](Values const& a, Vector3 const& v) {
    return Same(a, {Number(v.x), Number(v.y), Number(v.z)}, 1e-5f) ? std::string() : NativeTesting::Describe(a);
  };

  struct Getter {
    unsigned int iSlot;
    // The velocity as the controller holds it, in global axes. The expected values for the other
    // spaces are worked out from it.
    Vector3 vGlobal;
  } const aGetters[] = {{VoxX::kSlot_dynamics_getLinearVelocity, pController->GetLinearVelocity()},
                        {VoxX::kSlot_dynamics_getAngularVelocity, pController->GetAngularVelocity()}};
  for (Getter const& g : aGetters) {
    // 0 is global, 1 the parent's space and 2 the object's own. 7 names no space, and the expected
    // vector is then left global, as for 0.
    for (int iSpace : {0, 1, 2, 7}) {
      SCOPED_TRACE(std::string(VoxX::kEngineFunctionNames[g.iSlot]) + " space " + std::to_string(iSpace));
      Vector3 vExpected = g.vGlobal;
      // A velocity is a direction, so only the rotation and shear switches are on. With
      // translation on, the answer would depend on where the object stands.
      if (iSpace == 1) oTransform.GlobalToParent(vExpected, false, true, false, true);
      if (iSpace == 2) oTransform.GlobalToLocal(vExpected, false, true, false, true);
      // Guards the test itself: if the object's axes were close to the world's, a getter that
      // ignored its space argument would pass unnoticed.
      if (iSpace == 2) EXPECT_GT(vExpected.DistTo(g.vGlobal), 0.1f) << "the object's axes are not the world's";
      EXPECT_EQ(Expect3(NativeTesting::Call(g.iSlot, {h, Number(float(iSpace))}), vExpected), "");
      // The linear velocity (1, 2, 3) is about 3.74 long and must stay so in every space. Dividing
      // by the parent's scale of 2 would leave about 1.87.
      EXPECT_NEAR(vExpected.Length(), g.vGlobal.Length(), 1e-5f) << "no scale applies";
    }
  }

  // With nil as its partner the hinge ties the object to the world, so no second object takes part
  // in the frame checks.
  ASSERT_TRUE(Same(NativeTesting::Call(VoxX::kSlot_dynamics_createHingeJoint, {h, Nil(), Text("door")}), {Boolean(true)}));
  DYNController::Joint const* pDoor = pController->GetJoint(Crc32::Compute("door"));
  ASSERT_NE(pDoor, nullptr);
  // The same three numbers serve as a point and as a direction, so any difference between the two
  // expected vectors comes from the translation alone.
  Vector3 const v(1.0f, -2.0f, 3.0f);
  // The joint keeps its frame in the object's own space, so space 2 needs no conversion. An
  // unknown space such as 5 is taken as local here, whereas the velocity getters and addForce take
  // one as global.
  for (int iSpace : {0, 1, 2, 5}) {
    SCOPED_TRACE(iSpace);
    Vector3 vPoint = v;
    Vector3 vDirection = v;
    if (iSpace == 0) {
      // The first switch, translation, is on for the anchor and off for the axis: an anchor moves
      // with the object's origin, an axis only turns.
      oTransform.GlobalToLocal(vPoint, true, true, false, true);
      oTransform.GlobalToLocal(vDirection, false, true, false, true);
    } else if (iSpace == 1) {
      // From the parent's space the shear switch is off too, unlike in the global branch above.
      // The expected values depend on keeping that difference.
      oTransform.ParentToLocal(vPoint, true, true, false, false);
      oTransform.ParentToLocal(vDirection, false, true, false, false);
    }
    // Makes sure that the child's offset really tells a point from a direction; otherwise a setter
    // that mixed up the two would pass.
    if (iSpace < 2) EXPECT_GT(vPoint.DistTo(vDirection), 0.1f) << "the object's origin is not the frame's";
    // One argument list serves both setters, as each takes the joint's name, three numbers and a
    // space.
    Values const aPoint = {h, Text("door"), Number(v.x), Number(v.y), Number(v.z), Number(float(iSpace))};
    NativeTesting::Call(VoxX::kSlot_dynamics_setHingeJointAnchor, aPoint);
    NativeTesting::Call(VoxX::kSlot_dynamics_setHingeJointAxis, aPoint);
    // Each pass overwrites what the last one stored, so a setter that did nothing would still hold
    // the previous frame and fail once the expected vector changes.
    EXPECT_LT(pDoor->vAnchor.DistTo(vPoint), 1e-5f);
    EXPECT_LT(pDoor->vAxis1.DistTo(vDirection), 1e-5f);
  }
}

// Both sides start from alike objects: a turned child with a sphere body, an object without a
// controller, and a partner with a body.
TEST_F(AINativeAPI_DynamicsTest, TheScriptBindingsAndTheSlotsAnswerOneTableAlike) {
  ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
  // Each item stands for two objects, one that the script bindings work on and one for the slots.
  // The row table names only the item, so both sides get the same calls on objects of their own.
  std::vector<TwinItem> aItems;
  for (int i = 0; i < 3; ++i) aItems.push_back({Handle::kKindObject, nullptr, nullptr});
  // The first pass fills the script side and the second the native side. Both run the same steps,
  // because any difference in the starting objects would show up as a difference between the two
  // interfaces.
  for (bool bScript : {true, false}) {
    Object* pBody = NewTurnedChild();
    ASSERT_TRUE(pBody->CreateDYNController());
    pBody->GetDYNController()->CreateSphereBody(1.0f);
    pBody->GetDYNController()->AddContact(Vector3(1.0f, 2.0f, 3.0f), Vector3(0.0f, 0.0f, 1.0f));
    Object* pPartner = NewObject();
    ASSERT_TRUE(pPartner->CreateDYNController());
    pPartner->GetDYNController()->CreateBoxBody(Vector3(1.0f));
    // The order fixes the numbers used below: Item(1) is the body, Item(2) the bare object and
    // Item(3) the partner.
    Object* aSide[] = {pBody, NewObject(), pPartner};
    for (int i = 0; i < 3; ++i) (bScript ? aItems[i].pScriptSide : aItems[i].pNativeSide) = aSide[i];
  }
  NativeTesting::Value const b = Item(1), o = Item(2), p = Item(3);
  auto N = [](float f) { return Number(f); };
  // The rows run in order and change the objects, so moving one can alter the answers after it.
  // The bare object goes through refused geometry, several bodies and a destroyed one before it
  // serves as a joint partner. The hinge is named by the number 1 in some rows and by the text "1"
  // in another, and the universal joint by nil and by empty text. No expected answers are listed:
  // each side is the other's measure.
  std::vector<TwinRow> const aRows = {
      {"getBodyType", {b}}, {"getBodyType", {o}}, {"getBodyType", {Nil()}},
      {"addCompositeBodySphereGeometry", {o, N(1), N(0), N(0), N(0)}},
      {"addCompositeBodyBoxGeometry", {o, N(1), N(1), N(1), N(0), N(0), N(0)}},
      {"addCompositeBodyCapsuleGeometry", {o, N(1), N(2), N(1), N(0), N(0), N(0)}},
      {"finalizeCompositeBody", {o}},
      {"createCapsuleBody", {o, N(0.5f), N(2), N(258)}}, {"getBodyType", {o}},
      {"createBoxBody", {o, N(1), N(2), N(3)}}, {"getBodyType", {o}},
      {"createCompositeBody", {o}}, {"finalizeCompositeBody", {o}},
      {"addCompositeBodyCapsuleGeometry", {o, N(1), N(2), N(1), N(0), N(1), N(0)}},
      {"addCompositeBodyBoxGeometry", {o, N(1), N(1), N(1), N(0), N(0), N(2)}},
      {"addCompositeBodySphereGeometry", {o, N(1), N(3), N(0), N(0)}},
      {"finalizeCompositeBody", {o}}, {"getBodyType", {o}},
      {"destroyBody", {o}}, {"getBodyType", {o}}, {"isIdle", {o}},
      {"createSphereBody", {o, Text("2")}},
      {"setOffset", {b, N(1), N(2), N(3)}}, {"getOffset", {b}},
      {"setMass", {b, N(-5)}}, {"getMass", {b}}, {"setMass", {b, N(7)}}, {"getMass", {b}},
      {"setFriction", {b, N(0.3f)}}, {"getFriction", {b}},
      {"setBounce", {b, N(-1)}}, {"getBounce", {b}},
      {"setBounceThreshold", {b, N(2)}}, {"getBounceThreshold", {b}},
      {"setLinearDamping", {b, N(0.5f)}}, {"getLinearDamping", {b}},
      {"setLinearDampingEx", {b, N(0.1f), N(-0.2f), N(0.3f)}}, {"getLinearDamping", {b}},
      {"setAngularDamping", {b, N(0.25f)}}, {"getAngularDamping", {b}},
      {"setAngularDampingEx", {b, N(1), N(2), N(-3)}}, {"getAngularDamping", {b}},
      {"addForce", {b, N(1), N(2), N(3), N(2)}}, {"addTorque", {b, N(1), N(0), N(0), N(1)}},
      {"addLinearImpulse", {b, N(0), N(1), N(0), N(0)}}, {"addAngularImpulse", {b, N(0), N(0), N(1), N(7)}},
      {"setLinearVelocity", {b, N(1), N(2), N(3), N(2)}},
      {"getLinearVelocity", {b, N(0)}}, {"getLinearVelocity", {b, N(1)}}, {"getLinearVelocity", {b, N(2)}},
      {"getLinearVelocity", {b, N(-1)}}, {"getLinearSpeed", {b}},
      {"setAngularVelocity", {b, N(0), N(1), N(0), N(1)}},
      {"getAngularVelocity", {b, N(0)}}, {"getAngularVelocity", {b, N(1)}}, {"getAngularVelocity", {b, N(2)}},
      {"setLinearSpeedLimit", {b, N(-2)}}, {"setAngularSpeedLimit", {b, N(4)}},
      {"setGuardBox", {b, N(1), N(1), N(1), N(-1), N(-1), N(-1)}},
      {"enableDynamics", {b, Boolean(false)}}, {"enableCollisions", {b, Nil()}}, {"enableRotations", {b, N(0)}},
      {"enableGuardBox", {b, Text("")}}, {"enableGravity", {b, Boolean(true)}}, {"enableAutoIdle", {b, Boolean(true)}},
      {"setAutoIdleLinearThreshold", {b, N(-1)}}, {"setAutoIdleAngularThreshold", {b, N(0.5f)}},
      {"setAutoIdleTime", {b, N(3)}},
      {"isIdle", {b}}, {"setIdle", {b, Boolean(true)}}, {"isIdle", {b}}, {"setIdle", {b, Nil()}}, {"isIdle", {b}},
      {"getLastCollisionTime", {b}}, {"getLastCollisionContactCount", {b}},
      {"getLastCollisionContactPositionAt", {b, N(0)}}, {"getLastCollisionContactNormalAt", {b, N(0)}},
      {"getLastCollisionContactPositionAt", {b, N(1)}}, {"getLastCollisionContactNormalAt", {b, N(-1)}},
      {"createBallJoint", {b, Nil(), Text("ball")}}, {"createBallJoint", {b, p, Text("ball")}},
      {"createSliderJoint", {b, o, Text("slider")}}, {"createHingeJoint", {b, p, N(1)}},
      {"createHinge2Joint", {b, o, Text("wheel")}}, {"createHinge2Joint", {b, p, Text("wheel")}},
      {"createUniversalJoint", {b, Nil(), Nil()}}, {"createUniversalJoint", {b, Nil(), Text("")}},
      {"createBallJoint", {o, p, Text("none")}},
      {"setBallJointAnchor", {b, Text("ball"), N(1), N(2), N(3), N(0)}},
      {"setSliderJointAxis", {b, Text("slider"), N(0), N(1), N(0), N(1)}},
      {"setHingeJointAnchor", {b, N(1), N(1), N(0), N(0), N(1)}},
      {"setHingeJointAxis", {b, Text("1"), N(1), N(0), N(0), N(2)}},
      {"setHingeJointAxisAngleLimitMin", {b, N(1), N(-90)}}, {"setHingeJointAxisAngleLimitMax", {b, N(1), N(400)}},
      {"setHingeJointAxisAngleLimitERP", {b, N(1), N(0.3f)}}, {"setHingeJointAxisAngleLimitCFM", {b, N(1), N(0.02f)}},
      {"setHinge2JointAnchor", {b, Text("wheel"), N(0), N(0), N(1), N(0)}},
      {"setHinge2JointAxis1", {b, Text("wheel"), N(0), N(1), N(0), N(0)}},
      {"setHinge2JointAxis2", {b, Text("wheel"), N(1), N(0), N(0), N(1)}},
      {"setHinge2JointAxis1AngleLimitMin", {b, Text("wheel"), N(-30)}},
      {"setHinge2JointAxis1AngleLimitMax", {b, Text("wheel"), N(30)}},
      {"setHinge2JointAxis1AngleLimitERP", {b, Text("wheel"), N(0.4f)}},
      {"setHinge2JointAxis1AngleLimitCFM", {b, Text("wheel"), N(0.05f)}},
      {"setHinge2JointAxis2MotorSpeedLimit", {b, Text("wheel"), N(180)}},
      {"setHinge2JointAxis2MotorAcceleration", {b, Text("wheel"), N(10)}},
      {"setHinge2JointAxis1SuspensionERP", {b, Text("wheel"), N(0.6f)}},
      {"setHinge2JointAxis1SuspensionCFM", {b, Text("wheel"), N(0.07f)}},
      {"setUniversalJointAnchor", {b, Nil(), N(1), N(0), N(0), N(2)}},
      {"setUniversalJointAxis1", {b, Nil(), N(0), N(0), N(1), N(0)}},
      {"setUniversalJointAxis2", {b, Nil(), N(0), N(1), N(0), N(1)}},
      {"setUniversalJointAxis1AngleLimitMin", {b, Nil(), N(-10)}},
      {"setUniversalJointAxis1AngleLimitMax", {b, Nil(), N(10)}},
      {"setUniversalJointAxis1AngleLimitERP", {b, Nil(), N(0.1f)}},
      {"setUniversalJointAxis1AngleLimitCFM", {b, Nil(), N(0.2f)}},
      {"setUniversalJointAxis2AngleLimitMin", {b, Nil(), N(-20)}},
      {"setUniversalJointAxis2AngleLimitMax", {b, Nil(), N(20)}},
      {"setUniversalJointAxis2AngleLimitERP", {b, Nil(), N(0.3f)}},
      {"setUniversalJointAxis2AngleLimitCFM", {b, Nil(), N(0.4f)}},
      {"destroyJoint", {b, Text("slider")}}, {"createSliderJoint", {b, Nil(), Text("slider")}},
  };
  oKernel.SetCurrentGame(pGame);
  // Results are compared with a small tolerance, and an empty string means that no row differed.
  EXPECT_EQ(TwinDifferences(AIScriptAPI_Dynamics::oThePackage, aItems, aRows, 1e-5f), "");
  // What the setters left is alike on both sides.
  auto* pScript = static_cast<Object*>(aItems[0].pScriptSide)->GetDYNController();
  auto* pNative = static_cast<Object*>(aItems[0].pNativeSide)->GetDYNController();
  // The force, limit, guard box and auto idle setters have no getter among the rows, so their
  // effect is compared on the controllers themselves. The comparison is exact, as both sides were
  // given the same numbers.
  EXPECT_EQ(pScript->GetConstantForce().DistTo(pNative->GetConstantForce()), 0.0f);
  EXPECT_EQ(pScript->GetPonctualForce().DistTo(pNative->GetPonctualForce()), 0.0f);
  EXPECT_EQ(pScript->GetConstantTorque().DistTo(pNative->GetConstantTorque()), 0.0f);
  EXPECT_EQ(pScript->GetPonctualTorque().DistTo(pNative->GetPonctualTorque()), 0.0f);
  EXPECT_EQ(pScript->GetOptions(), pNative->GetOptions());
  EXPECT_EQ(pScript->GetDirtyMask(), pNative->GetDirtyMask());
  EXPECT_EQ(pScript->GetGuardBox().GetMin().DistTo(pNative->GetGuardBox().GetMin()), 0.0f);
  EXPECT_EQ(pScript->GetGuardBox().GetMax().DistTo(pNative->GetGuardBox().GetMax()), 0.0f);
  EXPECT_EQ(pScript->GetLinearVelocityLimit(), pNative->GetLinearVelocityLimit());
  EXPECT_EQ(pScript->GetAngularVelocityLimit(), pNative->GetAngularVelocityLimit());
  EXPECT_EQ(pScript->GetAutoIdleLinearThreshold(), pNative->GetAutoIdleLinearThreshold());
  EXPECT_EQ(pScript->GetAutoIdleAngularThreshold(), pNative->GetAutoIdleAngularThreshold());
  EXPECT_EQ(pScript->GetAutoIdleTime(), pNative->GetAutoIdleTime());
  // The loop below looks only for known names; a surplus joint on one side would show in this
  // count alone.
  EXPECT_EQ(pScript->GetJointCount(), pNative->GetJointCount());
  // The slider was destroyed and made again by the last two rows, so it is the second one that is
  // compared, without the axis set on the first.
  for (char const* pName : {"ball", "slider", "1", "wheel", ""}) {
    SCOPED_TRACE(pName);
    // The universal joint was made without a name and is kept under key 0, so the checksum is
    // skipped for it.
    unsigned int const iKey = pName[0] ? Crc32::Compute(pName) : 0u;
    DYNController::Joint const* s = pScript->GetJoint(iKey);
    DYNController::Joint const* n = pNative->GetJoint(iKey);
    // Fatal, because both joints are dereferenced below. The trace names the joint that was
    // missing.
    ASSERT_TRUE(s && n);
    EXPECT_EQ(s->vAnchor.DistTo(n->vAnchor), 0.0f);
    EXPECT_EQ(s->vAxis1.DistTo(n->vAxis1), 0.0f);
    EXPECT_EQ(s->vAxis2.DistTo(n->vAxis2), 0.0f);
    EXPECT_EQ(s->fAxis1LowStop, n->fAxis1LowStop);
    EXPECT_EQ(s->fAxis1HighStop, n->fAxis1HighStop);
    EXPECT_EQ(s->fAxis2LowStop, n->fAxis2LowStop);
    EXPECT_EQ(s->fMotorTargetSpeed, n->fMotorTargetSpeed);
    EXPECT_EQ(s->fMotorPower, n->fMotorPower);
    EXPECT_EQ(s->fSuspensionCFM, n->fSuspensionCFM);
    // Each side has its own partner object, so the pointers can never be equal. What must agree is
    // whether there is a partner or the world.
    EXPECT_EQ(s->pOtherObject == nullptr, n->pOtherObject == nullptr);
  }
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
