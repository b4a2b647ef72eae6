// The native callbacks of the `object` package, called through the harness plug-in's table on
// objects of a running game: placement in the three spaces against Transform itself, the plug-in
// units, identity and bounds, the refusals of inheritance and parenting, handles of other kinds, and
// events whose values cannot all travel.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "HighLevel/AI/AIController.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectGroupAttributes.h"
#include "HighLevel/Scripting/AINativeAPI.h"
#include "HighLevel/Scripting/NativeRowsGame.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Core/Transform.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

// Adds bare objects, made by the factory without a scene, to the game of NativeRowsGame. The
// fixture keeps one reference to each object it makes and gives them back in TearDown, so tests
// pass the pointers around without releasing them.
class AINativeAPI_ObjectTest : public NativeRowsGame {
protected:
  // The reference that comes with a created object goes to aMade. The check is an EXPECT because
  // GoogleTest's ASSERT macros need a function that returns void.
  Object* NewObject(unsigned int iType, unsigned int iID = 0) {
    Object* pObject = oKernel.GetObjectFactory()->CreateObject(iType, iID);
    EXPECT_NE(pObject, nullptr);
    aMade.push_back(pObject);
    return pObject;
  }
  // pChild under pParent, made a group when it is not.
  static void Attach(Object* pParent, Object* pChild) {
    // Sub-objects are kept in the group attributes, so these have to exist before AddSubObject is
    // called.
    if (!(pParent->GetType() & Object::kTypeGroup)) pParent->CreateAttributes(Object::kTypeGroup);
    ASSERT_TRUE(pParent->GetGroupAttributes()->AddSubObject(pChild, false));
  }
  void TearDown() override {
    // The objects are released before the base class takes down the game and kernel they were made
    // in.
    for (Object* pObject : aMade) pObject->Release();
    aMade.clear();
    NativeRowsGame::TearDown();
  }
  static std::string Numbers(Vector3 const& v) {
    char aText[96];
    // Nine significant digits are enough to bring a float back unchanged, so the text in a row
    // adds no error of its own. The longest such number has 15 characters, so three of them with
    // their separators fit the 96 bytes easily.
    std::snprintf(aText, sizeof aText, "%.9g, %.9g, %.9g", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return aText;
  }

  // The references this fixture owns, one for each NewObject call.
  std::vector<Object*> aMade;
};

// Moves one object through the callbacks and a twin through Transform, then compares the two in
// each space. The expected numbers come from the twin, so the test checks that the callbacks pass
// on arguments and space correctly and does not check Transform's own arithmetic.
TEST_F(AINativeAPI_ObjectTest, TranslationsInEverySpaceOfAParentedTurnedObjectAgreeWithTransform) {
  ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
  Object* pParent = NewObject(0);
  Object* pChild = NewObject(0);
  // The parent is moved, turned a quarter about Y and doubled in size, so that a position reads
  // differently in global and parent space. With a parent at rest, mixed-up spaces could go
  // unnoticed.
  pParent->GetTransform().SetTranslation(Vector3(10.0f, 0.0f, 0.0f), Transform::kSpaceGlobal);
  pParent->GetTransform().SetRotation(Quaternion().SetAngles(0.0f, 1.5707964f, 0.0f), Transform::kSpaceGlobal);
  pParent->GetTransform().SetScale(Vector3(2.0f));
  // The child and its twin, which Transform moves directly.
  Object* pTwin = NewObject(0);
  for (Object* p : {pChild, pTwin}) {
    ASSERT_NO_FATAL_FAILURE(Attach(pParent, p));
    // The turn of 0.3 about X sets the object's own axes apart from its parent's, so local and
    // parent space differ too.
    p->GetTransform().SetRotation(Quaternion().SetAngles(0.3f, 0.0f, 0.0f), Transform::kSpaceParent);
    p->GetTransform().SetTranslation(Vector3(1.0f, 0.0f, 0.0f), Transform::kSpaceParent);
  }
  std::string const h = H(Handle::kKindObject, pChild);
  Transform& oTransform = pTwin->GetTransform();
  // The numbers 0, 1 and 2 are global, parent and local space. Object and twin are not put back
  // between passes, so a difference left by one pass would carry over into the next.
  for (int iSet = 0; iSet < 3; ++iSet) {
    SCOPED_TRACE(iSet);
    EXPECT_EQ(Rows("object.setTranslation | $c, 4, 5, 6, " + std::to_string(iSet) + " | |", {{"c", h}}), "");
    oTransform.SetTranslation(Vector3(4.0f, 5.0f, 6.0f), static_cast<Transform::Space>(iSet));
    std::string sRows;
    for (int iGet = 0; iGet < 3; ++iGet) {
      // One row per reading space, which makes nine combinations of setting and reading over the
      // whole loop. The last column is the tolerance.
      sRows += "object.getTranslation | $c, " + std::to_string(iGet) + " | " +
               Numbers(oTransform.GetTranslation(static_cast<Transform::Space>(iGet))) + " | 0.0001\n";
    }
    EXPECT_EQ(Rows(sRows, {{"c", h}}), "");
  }
  Transform& oChild = pChild->GetTransform();
  // Degrees in, negated: the engine is handed (0, -pi/2, 0); and back out the same way.
  EXPECT_EQ(Rows("object.setRotation | $c, 0, 90, 0, 0 | |\n"
                 "object.getRotation | $c, 0 | 0, 90, 0 | 0.001\n",
                 {{"c", h}}),
            "");
  Quaternion const q = oChild.GetRotation(Transform::kSpaceGlobal);
  Quaternion qExpected;
  qExpected.SetAngles(0.0f, -1.5707964f, 0.0f);
  // q and -q describe the same rotation, so the absolute value of the dot product is compared with
  // 1 and not the components one by one.
  EXPECT_NEAR(std::fabs(q.x * qExpected.x + q.y * qExpected.y + q.z * qExpected.z + q.w * qExpected.w), 1.0f, 1e-5f);
}

// A space number past the three, below them or between them moves and turns the object along its
// own axes, as local space and the script twins do; an orbit in such a space changes nothing.
TEST_F(AINativeAPI_ObjectTest, ASpaceThatNamesNoneIsTheObjectsOwnExceptForAnOrbit) {
  ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
  Object* pObject = NewObject(0);
  std::string const h = H(Handle::kKindObject, pObject);
  // The quarter turn makes the object's own X axis show up on the parent's Z axis, which tells the
  // two spaces apart. Setting 1 gives z = -1 and translating by 1 more gives -2. Going half of the
  // way to a point 2 ahead adds another 1 and gives -3. The orbit in space 5 leaves it there.
  EXPECT_EQ(Rows("object.setRotation | $o, 0, 90, 0, 1 | |\n"
                 "object.setTranslation | $o, 1, 0, 0, 5 | |\n"
                 "object.getTranslation | $o, 1 | 0, 0, -1 | 0.0001\n"
                 "object.translate | $o, 1, 0, 0, -3 | |\n"
                 "object.getTranslation | $o, 1 | 0, 0, -2 | 0.0001\n"
                 "object.translateTo | $o, 2, 0, 0, 3, 0.5 | |\n"
                 "object.getTranslation | $o, 1 | 0, 0, -3 | 0.0001\n"
                 "object.rotateAround | $o, 0, 0, 0, 0, 90, 0, 5 | |\n"
                 "object.getTranslation | $o, 1 | 0, 0, -3 | 0.0001\n"
                 "object.rotate | $o, 90, 0, 0, 4 | |\n",
                 {{"o", h}}),
            "");
  // The quarter turn about X came first, about the object's own axis: a turn about the parent's X
  // axis would end elsewhere.
  Transform oTwin;
  // Repeats the two turns directly on a Transform. The angles are negated because the plug-in's 90
  // degrees reach the engine as -pi/2; the first turn is made in parent space and the second in
  // local space.
  oTwin.SetRotation(Quaternion().SetAngles(0.0f, -1.5707964f, 0.0f), Transform::kSpaceParent);
  oTwin.Rotate(Quaternion().SetAngles(-1.5707964f, 0.0f, 0.0f), Transform::kSpaceLocal);
  Quaternion const q = pObject->GetTransform().GetRotation(Transform::kSpaceParent);
  Quaternion const qExpected = oTwin.GetRotation(Transform::kSpaceParent);
  EXPECT_NEAR(std::fabs(q.x * qExpected.x + q.y * qExpected.y + q.z * qExpected.z + q.w * qExpected.w), 1.0f, 1e-5f);
}

TEST_F(AINativeAPI_ObjectTest, IdentityKindBoundsAndConversions) {
  ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
  // The fixed ID makes the hash code predictable: 42 is 0x2a, written with eight digits as
  // "0x0000002a".
  Object* p42 = NewObject(0, 42);
  Object* pLight = NewObject(Object::kTypeLight);
  // A group whose two unit boxes span 2 x 2 x 2.
  Object* pBox = NewObject(0);
  // The parts are centred on (-0.5, -0.5, -0.5) and (0.5, 0.5, 0.5) and reach half a unit to each
  // side, so the group's box runs from -0.5 - 0.5 = -1 to 0.5 + 0.5 = 1.
  for (float f : {-0.5f, 0.5f}) {
    Object* pPart = NewObject(0);
    pPart->GetTransform().SetTranslation(Vector3(f), Transform::kSpaceParent);
    ASSERT_NO_FATAL_FAILURE(Attach(pBox, pPart));
  }
  Object* pMoved = NewObject(0);
  pMoved->GetTransform().SetTranslation(Vector3(5.0f, 0.0f, 0.0f), Transform::kSpaceGlobal);
  // h0 and h100000 name no object and count as equal. For h0 the box minimum is the largest float
  // and the maximum the smallest normal positive one, so the box is inverted. The group's radius
  // 0.8660254 is half the diagonal of a unit cube, not of its 2 x 2 x 2 box. From space 2 to 0 a
  // point gains the object's offset, 1 + 5 = 6, and the other way loses it, 1 - 5 = -4; a vector
  // ignores it.
  std::string const sReport = Rows(
      "object.getHashCode | $o42 | \"0x0000002a\" |\n"
      "object.getHashCode | h0 | \"00000000\" |\n"
      "object.isKindOf | $o42, 0 | true |\n"
      "object.isKindOf | $o42, 6 | false |\n"
      "object.isKindOf | $light, 0 | false |\n"
      "object.isKindOf | $light, 6 | true |\n"
      "object.isKindOf | $light, 1024 | false |\n"
      "object.isEqualTo | h0, h100000 | true |\n"
      "object.isEqualTo | $o42, $o42 | true |\n"
      "object.getBoundingBoxMin | h0 | 3.4028235e38, 3.4028235e38, 3.4028235e38 |\n"
      "object.getBoundingBoxMax | h0 | 1.1754944e-38, 1.1754944e-38, 1.1754944e-38 |\n"
      "object.getBoundingSphereCenter | h0 | 3.4028235e38, 3.4028235e38, 3.4028235e38 |\n"
      "object.getBoundingSphereRadius | h0 | 0 |\n"
      "object.getScale | h0 | 1, 1, 1 |\n"
      "object.getBoundingSphereRadius | $box | 0.8660254 | 0.000001\n"
      "object.getBoundingBoxMin | $box | -1, -1, -1 | 0.000001\n"
      "object.getBoundingBoxMax | $box | 1, 1, 1 | 0.000001\n"
      "object.transformPoint | $moved, 1, 2, 3, 2, 0 | 6, 2, 3 |\n"
      "object.transformVector | $moved, 1, 2, 3, 2, 0 | 1, 2, 3 |\n"
      "object.transformPoint | $moved, 1, 2, 3, 0, 2 | -4, 2, 3 |\n"
      "object.transformPoint | h0, 1, 2, 3, 0, 2 | 1, 2, 3 |\n"
      "object.getDistanceToObject | $moved, $o42 | 5 |\n"
      "object.getDistanceToObject | $moved, h0 | nil |\n",
      {{"o42", H(Handle::kKindObject, p42)},
       {"light", H(Handle::kKindObject, pLight)},
       {"box", H(Handle::kKindObject, pBox)},
       {"moved", H(Handle::kKindObject, pMoved)}});
  EXPECT_EQ(sReport, "");
}

// Goes through calls that must be turned down: transform options, a parent that would close a
// loop, and handles of the scene kind. After them the test looks at the objects themselves, since
// a callback could report a refusal and still have changed something.
TEST_F(AINativeAPI_ObjectTest, RefusedOptionsAndParentsChangeNothingAndOtherHandlesAreNoObject) {
  ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
  // Transform options: each refusal leaves the flags as they were.
  struct Case {
    unsigned int iInherited;  // of translation, rotation and scale
    char const* pRow;
    bool bRefused;
  };
  unsigned int const T = Transform::kFlagInheritsTranslation, R = Transform::kFlagInheritsRotation,
                     S = Transform::kFlagInheritsScale;
  // The starting flags decide the outcome. Option 0 cannot be switched off while translation,
  // rotation and scale are inherited together, but it can when scale is not among them. Option 5
  // is refused even with all three set.
  Case const aCases[] = {
      {T, "object.setTransformOption | $o, 2, true | false |", true},
      {T | R | S, "object.setTransformOption | $o, 0, false | false |", true},
      {0, "object.setTransformOption | $o, 1, true | false |", true},
      {T | R | S, "object.setTransformOption | $o, 5, true | false |", true},
      {T | R, "object.setTransformOption | $o, 0, false | true |", false},
  };
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.pRow);
    // A fresh object per case keeps the flags of one case out of the next.
    Object* pObject = NewObject(0);
    Transform& oTransform = pObject->GetTransform();
    // The starting state is set on Transform directly, so that it does not depend on the callback
    // under test.
    oTransform.SetInheritsTranslation((c.iInherited & T) != 0);
    oTransform.SetInheritsRotation((c.iInherited & R) != 0);
    oTransform.SetInheritsScale((c.iInherited & S) != 0);
    // The whole flag word is kept, so a refusal that disturbed some other flag would be noticed
    // too.
    unsigned int const iBefore = oTransform.GetFlags();
    EXPECT_EQ(Rows(c.pRow, {{"o", H(Handle::kKindObject, pObject)}}), "");
    if (c.bRefused) EXPECT_EQ(oTransform.GetFlags(), iBefore);
    else EXPECT_EQ(oTransform.GetFlags() & T, 0u);
  }

  // A loop: the grandparent cannot go under its grandchild. It still leaves its own parent (the
  // last child, so that parent stops being a group), and the grandchild is not made a group.
  Object* pTop = NewObject(0);
  Object* pA = NewObject(0);
  Object* pB = NewObject(0);
  Object* pC = NewObject(0);
  // Builds the chain pTop > pA > pB > pC, in which pA is the grandparent of pC.
  ASSERT_NO_FATAL_FAILURE(Attach(pTop, pA));
  ASSERT_NO_FATAL_FAILURE(Attach(pA, pB));
  ASSERT_NO_FATAL_FAILURE(Attach(pB, pC));
  std::map<std::string, std::string> oNames = {{"top", H(Handle::kKindObject, pTop)},
                                               {"a", H(Handle::kKindObject, pA)},
                                               {"b", H(Handle::kKindObject, pB)},
                                               {"c", H(Handle::kKindObject, pC)},
                                               {"scene", H(Handle::kKindScene, pScene)}};
  // The row for $c matters as much as the one for $a: C must still have a parent after the refused
  // call, and the pointer check below shows that it is B.
  EXPECT_EQ(Rows("object.setParent | $a, $c, false | |\n"
                 "object.getParent | $a | nil |\n"
                 "object.getParent | $c | h* |\n",
                 oNames),
            "");
  EXPECT_FALSE(pA->HasParent());
  EXPECT_EQ(pTop->GetGroupAttributes(), nullptr);
  EXPECT_FALSE(pC->GetType() & Object::kTypeGroup);
  EXPECT_EQ(pC->GetParent(), pB);
  // nil detaches; B was A's last child.
  EXPECT_EQ(Rows("object.setParent | $b, nil, true | |\nobject.getParent | $b | nil |\n", oNames), "");
  EXPECT_FALSE(pB->HasParent());
  EXPECT_EQ(pA->GetGroupAttributes(), nullptr);

  // A scene handle is no object; an object in no scene has a scene handle that names nothing.
  Vector3 const vBefore = pA->GetTransform().GetTranslation(Transform::kSpaceGlobal);
  // The scene handle is passed both as the object and as the new parent. As an object it gives the
  // same kind of defaults as a handle that names nothing; as a parent it leaves A without one. An
  // empty bank name is accepted for a real object, but not for h0.
  std::string const sReport = Rows(
      "object.setTranslation | $scene, 7, 7, 7, 0 | |\n"
      "object.getTranslation | $scene, 0 | 0, 0, 0 |\n"
      "object.getHashCode | $scene | \"00000000\" |\n"
      "object.isKindOf | $scene, 0 | false |\n"
      "object.setParent | $a, $scene, false | |\n"
      "object.getParent | $a | nil |\n"
      "object.getScene | $a | h* |\n"
      "object.setSoundBank | $a, \"\" | true |\n"
      "object.setSoundBank | $a, \"NoSuchBank\" | false |\n"
      "object.setSoundBank | h0, \"\" | false |\n",
      oNames);
  EXPECT_EQ(sReport, "");
  // A distance of exactly 0 is right here: A was not to be moved at all, so there is no rounding
  // to allow for.
  EXPECT_EQ(pA->GetTransform().GetTranslation(Transform::kSpaceGlobal).DistTo(vBefore), 0.0f);
  // "h*" in a row cannot tell whether a handle leads anywhere. The callback is therefore called by
  // hand, with one argument and one result, and the handle it returns is looked up on the stack.
  VoxX::AIVariable aObject[1] = {}, aScene[1] = {};
  aObject[0].SetHandleValue(pGame->GetAIStack()->CreateTemporaryHandle(Handle::kKindObject, pA));
  ASSERT_EQ(oKernel.GetAINativeAPI()->GetCallback(VoxX::kSlot_object_getScene)(1, aObject, aScene), 1);
  ASSERT_EQ(aScene[0].iType, VoxX::AIVariable::kTypeHandle);
  // The result is a handle and not nil, yet no scene stands behind it. A plug-in cannot take the
  // handle type alone as a sign that the object is in a scene.
  EXPECT_EQ(pGame->GetAIStack()->GetTemporaryHandleItem(aScene[0].oValue.iHandle, Handle::kKindScene), nullptr);
  ASSERT_TRUE(pScene->AddObject(pA));
  EXPECT_EQ(Rows("object.getScene | $a | h* |\n", oNames), "");
}

// Sends events with values that cannot travel and checks three things: the error logged for them,
// the values that still arrive, and that a call on a handle without an object stays silent.
TEST_F(AINativeAPI_ObjectTest, AnEventValueThatIsNoObjectIsLeftOutWithItsSendersError) {
  ModelRecipe oRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}, {"onPoke", "NativePoke.lua"}},
                      ModelRecipe::Variables{{"nCount", AIVariable::kTypeNumber}, {"hTarget", AIVariable::kTypeObject}});
  ASSERT_NO_FATAL_FAILURE(Play(oRecipe));
  // The reference obtained here is given back as soon as the instance has been added to the
  // target's controller.
  auto* pModel = static_cast<AIModel*>(oKernel.GetResourceFactory()->GetResource(Resource::kTypeAIModel, "Tester"));
  ASSERT_NE(pModel, nullptr);
  Object* pTarget = AddRuntimeObject();
  ASSERT_TRUE(pTarget->CreateAIController());
  pTarget->GetAIController()->AddAIInstance(pModel);
  pModel->Release();
  ASSERT_TRUE(pScene->AddObject(pTarget));
  // The error list is compared as a whole further down, so it has to be empty before the events
  // are sent.
  gErrors.clear();
  EXPECT_EQ(Rows("object.sendEvent | $t, \"Tester\", \"onPoke\", 1, $scene, \"x\", $t | |\n"
                 "object.postEvent | $t, 0, \"Tester\", \"onPoke\", $user, true | |\n"
                 "object.sendEvent | h0, \"Tester\", \"onPoke\", $scene | |\n",
                 {{"t", H(Handle::kKindObject, pTarget)},
                  {"scene", H(Handle::kKindScene, pScene)},
                  {"user", H(Handle::kKindUser, pGame->GetCurrentPlayer())}}),
            "");
  // One error per value left out, in the order of the calls. The sent event names its function in
  // the text, while the posted one does not. The third call also carries a scene handle but adds
  // no error.
  std::vector<std::string> const aErrors = {
      "5:object.sendEvent ( ) : Unsupported handle argument type : only use object handles",
      "5:Unsupported handle argument type : only use object handles"};
  EXPECT_EQ(gErrors, aErrors) << "nothing is sent to a handle that names no object";
  // The target's AI: its model, handlers and variables (an object variable that holds none is nil).
  EXPECT_EQ(Rows("object.getAIModelCount | $t | 1 |\n"
                 "object.getAIModelNameAt | $t, 0 | \"Tester\" |\n"
                 "object.getAIModelNameAt | $t, 1 | \"\" |\n"
                 "object.hasAIModel | $t, \"Tester\" | true |\n"
                 "object.hasAIEventHandler | $t, \"Tester\", \"onPoke\" | true |\n"
                 "object.hasAIEventHandler | $t, \"Tester\", \"onNothing\" | false |\n"
                 "object.getAIVariable | $t, \"Tester\", \"nCount\" | 0 |\n"
                 "object.getAIVariable | $t, \"Tester\", \"hTarget\" | nil |\n"
                 "object.getAIVariable | $t, \"Tester\", \"nMissing\" | nil |\n"
                 "object.addAIModel | $t, \"Missing\" | false |\n"
                 "object.hasController | $t, 1 | true |\n"
                 "object.hasController | $t, 5 | false |\n"
                 "object.hasController | $t, 6 | false |\n",
                 {{"t", H(Handle::kKindObject, pTarget)}}),
            "");
  // The counts below must cover just the two frames in which the events are delivered.
  KernelTesting::gMessages.clear();
  ASSERT_NO_FATAL_FAILURE(RunFrames(2));
  // The scene handle left out: the text and the object close up behind the number.
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gMessages, "5:Poke 1 x object nil nil"), 1) << Report();
  // The posted event loses its user handle in the same way, so true moves up to the first place
  // and the other four read nil.
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gMessages, "5:Poke true nil nil nil nil"), 1) << Report();
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
