// The native callbacks of the `sensor` package, called through the harness plug-in's table on
// runtime objects of a running game: add gives an object its sensor attributes and detectable
// sensors, removing the last sensor takes them away, identifiers and shape types keep their low
// byte, -1 and the count select nothing, spheres and boxes share their storage and cross spaces with
// the object's whole transform, an add the allocator refuses answers false; and one table of calls
// that the script bindings and the slots answer alike.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Object/ObjectGroupAttributes.h"
#include "HighLevel/Object/ObjectSensorAttributes.h"
#include "HighLevel/Scripting/NativeRowsGame.h"
#include "HighLevel/Scripting/NativeTwinCalls.h"
#include "HighLevel/Scripting/Sensor/AIScriptAPI_Sensor.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Core/Transform.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using namespace NativeTesting;
using Sensors = ObjectSensorAttributes;

using AINativeAPI_SensorTest = NativeRowsGame;

// Exact comparison without tolerance, for results that floats represent exactly or that both sides
// must compute identically. A NaN component makes it false. Value lists are compared by
// NativeTesting::Same, written with its namespace.
bool Same(Vector3 const& a, Vector3 const& b) { return a.DistTo(b) == 0.0f; }

TEST_F(AINativeAPI_SensorTest, AddGivesSensorsAndRemovingTheLastTakesThemAway) {
  ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
  Object* pObject = AddRuntimeObject();
  // The keys are what the rows write after a dollar sign; each is replaced by the handle text of
  // its object or scene.
  std::map<std::string, std::string> const oNames = {{"o", H(Handle::kKindObject, pObject)},
                                                     {"scene", H(Handle::kKindScene, pScene)}};

  // A row holds a call, its arguments and the expected results, with a tolerance in some. The rows
  // run in order on the same object, so each depends on those above it; an empty string means that
  // all matched. Calls on an object without sensors are harmless and select nothing. A new sensor
  // is active, has identifier 0 and, for shape 1, a sphere of radius 1 at the origin. Low bytes:
  // identifier 300 is stored as 300 - 256 = 44, shape 258 as 2.
  EXPECT_EQ(Rows("sensor.getCount | $o | 0 |\n"
                 "sensor.isActiveAt | $o, 0 | false |\n"
                 "sensor.getIDAt | $o, 0 | nil |\n"
                 "sensor.removeAt | $o, 0 | |\n"
                 "sensor.add | h0, 1 | false |\n"
                 "sensor.add | h100000, 1 | false |\n"
                 "sensor.add | $scene, 1 | false |\n"
                 "sensor.add | $o, 1 | true |\n"
                 "sensor.getCount | $o | 1 |\n"
                 "sensor.getShapeTypeAt | $o, 0 | 1 |\n"
                 "sensor.getSphereRadiusAt | $o, 0 | 1 |\n"
                 "sensor.getSphereCenterAt | $o, 0, 2 | 0, 0, 0 |\n"
                 "sensor.isActiveAt | $o, 0 | true |\n"
                 "sensor.getIDAt | $o, 0 | 0 |\n"
                 "sensor.setIDAt | $o, 0, 300 | |\n"
                 "sensor.getIDAt | $o, 0 | 44 |\n"
                 // The shape type keeps its low byte and is not checked.
                 "sensor.add | $o, 258 | true |\n"
                 "sensor.getShapeTypeAt | $o, 1 | 2 |\n"
                 "sensor.add | $o, 7 | true |\n"
                 "sensor.getShapeTypeAt | $o, 2 | 7 |\n"
                 "sensor.setActiveAt | $o, 1, false | |\n"
                 "sensor.isActiveAt | $o, 1 | false |\n"
                 "sensor.isActiveAt | $o, 0 | true |\n"
                 "sensor.setAllActive | $o, false | |\n"
                 "sensor.isActiveAt | $o, 0 | false |\n"
                 "sensor.isActiveAt | $o, 2 | false |\n"
                 "sensor.setAllActive | $o, true | |\n"
                 "sensor.isActiveAt | $o, 1 | true |\n"
                 // -1 and the count select nothing.
                 "sensor.setIDAt | $o, -1, 7 | |\n"
                 "sensor.setIDAt | $o, 3, 7 | |\n"
                 "sensor.getIDAt | $o, -1 | nil |\n"
                 "sensor.getShapeTypeAt | $o, 3 | nil |\n"
                 "sensor.isActiveAt | $o, -1 | false |\n"
                 "sensor.getSphereRadiusAt | $o, 3 | nil |\n"
                 "sensor.getSphereCenterAt | $o, -1, 0 | nil, nil, nil |\n"
                 "sensor.getBoxCenterAt | $o, 3, 2 | nil, nil, nil |\n"
                 "sensor.getBoxSizeAt | $o, -1 | nil, nil, nil |\n",
                 oNames),
            "");
  ASSERT_TRUE(pObject->IsKindOf(Object::kTypeSensor));
  // This pointer is good only while the object has a sensor: removing the last one takes the
  // attributes away, so the end of the test fetches them again.
  Sensors const* p = pObject->GetSensorAttributes();
  ASSERT_EQ(p->GetSensorCount(), 3u);
  for (unsigned int i = 0; i < 3; ++i) {
    EXPECT_EQ(p->GetSensorTypeAt(i), Sensors::kTypeDetectable) << i;
    // Zero for the later sensors also shows that setIDAt with -1 and with 3 did not write to a
    // neighbour.
    EXPECT_EQ(p->GetSensorIDAt(i), i == 0 ? 44 : 0) << i;
  }

  // An index past the end removes nothing; the later sensors move down.
  EXPECT_EQ(Rows("sensor.removeAt | $o, 5 | |\n"
                 "sensor.getCount | $o | 3 |\n"
                 "sensor.removeAt | $o, 0 | |\n"
                 "sensor.getCount | $o | 2 |\n"
                 "sensor.getShapeTypeAt | $o, 0 | 2 |\n"
                 "sensor.removeAt | $o, 1 | |\n"
                 "sensor.removeAt | $o, 0 | |\n"
                 "sensor.getCount | $o | 0 |\n",
                 oNames),
            "");
  // The shapes were 1, 2 and 7. Removing index 0 leaves 2 and 7, index 1 then takes the 7, and the
  // last removal clears the type bit along with the attributes.
  EXPECT_FALSE(pObject->GetType() & Object::kTypeSensor);
  EXPECT_EQ(pObject->GetSensorAttributes(), nullptr);

  // An object that has lost its attributes can get them again through add, and removeAll takes
  // them away just as removing the last sensor does.
  EXPECT_EQ(Rows("sensor.add | $o, 2 | true |\n"
                 "sensor.add | $o, 1 | true |\n"
                 "sensor.removeAll | $o | |\n"
                 "sensor.getCount | $o | 0 |\n",
                 oNames),
            "");
  EXPECT_FALSE(pObject->GetType() & Object::kTypeSensor);

  // Attributes the allocator refuses: false and nothing made; the next add works.
  Values const aArguments = {HandleOf(Handle::kKindObject, pObject), Number(1)};
  // The arguments are built before the refusal is armed and the answer is checked after it is
  // lifted, so only the slot call itself runs into it.
  Memory::FailAllocations(1);
  Values const aRefused = NativeTesting::Call(VoxX::kSlot_sensor_add, aArguments);
  Memory::FailAllocations(0);
  EXPECT_TRUE(NativeTesting::Same(aRefused, {Boolean(false)})) << NativeTesting::Describe(aRefused);
  EXPECT_FALSE(pObject->GetType() & Object::kTypeSensor);
  EXPECT_TRUE(NativeTesting::Same(NativeTesting::Call(VoxX::kSlot_sensor_add, aArguments), {Boolean(true)}));
  // One sensor and not two: the refused add left nothing behind.
  EXPECT_EQ(pObject->GetSensorAttributes()->GetSensorCount(), 1u);
}

TEST_F(AINativeAPI_SensorTest, SpheresAndBoxesShareTheirStorageAndCrossSpaces) {
  ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
  Object* pObject = AddRuntimeObject();
  ASSERT_TRUE(pObject->CreateSensorAttributes());
  Sensors* p = pObject->GetSensorAttributes();
  unsigned int iIndex = 0;
  ASSERT_TRUE(p->CreateSensor(iIndex));
  p->SetSensorShapeTypeAt(0, Sensors::kShapeBox);
  // This box has its centre at (2, 3, 4) and the size (2, 4, 6), a different length on each axis
  // so that swapped axes would show.
  p->SetSensorLocalBoxAt(0, Box(Vector3(1.0f, 1.0f, 1.0f), Vector3(3.0f, 5.0f, 7.0f)));
  std::map<std::string, std::string> const oNames = {{"o", H(Handle::kKindObject, pObject)}};

  // The last argument of the centre calls names the space: 0 is the scene, 1 the parent and 2 the
  // object itself. Moving the centre keeps the size, so half of (2, 4, 6) on either side of the
  // origin gives the corners checked below.
  EXPECT_EQ(Rows("sensor.setBoxCenterAt | $o, 0, 0, 0, 0, 2 | |\n"
                 "sensor.getBoxCenterAt | $o, 0, 2 | 0, 0, 0 |\n"
                 "sensor.getBoxSizeAt | $o, 0 | 2, 4, 6 |\n",
                 oNames),
            "");
  EXPECT_TRUE(Same(p->GetSensorLocalBoxAt(0).GetMin(), Vector3(-1.0f, -2.0f, -3.0f)));
  EXPECT_TRUE(Same(p->GetSensorLocalBoxAt(0).GetMax(), Vector3(1.0f, 2.0f, 3.0f)));
  // Setting the size keeps the centre: 2 on each axis around the origin runs from -1 to 1.
  EXPECT_EQ(Rows("sensor.setBoxSizeAt | $o, 0, 2, 2, 2 | |\n", oNames), "");
  EXPECT_TRUE(Same(p->GetSensorLocalBoxAt(0).GetMin(), Vector3(-1.0f)));
  EXPECT_TRUE(Same(p->GetSensorLocalBoxAt(0).GetMax(), Vector3(1.0f)));

  // The sphere's centre is the box's minimum corner.
  EXPECT_EQ(Rows("sensor.setSphereCenterAt | $o, 0, 5, 6, 7, 2 | |\n"
                 "sensor.setSphereRadiusAt | $o, 0, 3 | |\n"
                 "sensor.getSphereCenterAt | $o, 0, 2 | 5, 6, 7 |\n"
                 "sensor.getSphereRadiusAt | $o, 0 | 3 |\n"
                 "sensor.getShapeTypeAt | $o, 0 | 2 |\n",
                 oNames),
            "");
  // The sphere's centre went into the minimum corner alone. The maximum is still (1, 1, 1), and
  // neither the radius nor the shape type, still a box, was affected by it.
  EXPECT_TRUE(Same(p->GetSensorLocalBoxAt(0).GetMin(), Vector3(5.0f, 6.0f, 7.0f)));
  EXPECT_TRUE(Same(p->GetSensorLocalBoxAt(0).GetMax(), Vector3(1.0f)));

  // A negative size puts the minimum above the maximum on its axis.
  EXPECT_EQ(Rows("sensor.setBoxCenterAt | $o, 0, 0, 0, 0, 2 | |\n"
                 "sensor.setBoxSizeAt | $o, 0, -2, 2, 2 | |\n",
                 oNames),
            "");
  // Half of -2 is -1, so around the centre 0 the minimum becomes 0 - (-1) = 1 and the maximum 0 +
  // (-1) = -1. The sign is stored and not corrected.
  EXPECT_EQ(p->GetSensorLocalBoxAt(0).GetMin().x, 1.0f);
  EXPECT_EQ(p->GetSensorLocalBoxAt(0).GetMax().x, -1.0f);

  // Moved by (10, 0, 0) and scaled by 2: scene (12, 2, 0) is (1, 1, 0) in the object's space. Parent
  // space is the scene's without a parent; 9 names no space and is local. The box ends from
  // (3, 2, 0.5) to (1, 2, 1.5), and its size is read as absolute differences.
  pObject->GetTransform().SetTranslation(Vector3(10.0f, 0.0f, 0.0f), Transform::kSpaceParent);
  pObject->GetTransform().SetScale(Vector3(2.0f));
  pObject->Update(true);
  // The sphere centre replaces the minimum, so the box goes from (1, 1, 0) to (-1, 1, 1) before
  // its own centre is set. Its signed half size (-1, 0, 0.5) is then laid around the new local
  // centre (2, 2, 1), which gives the ends named above. The tolerance allows for rounding in the
  // conversion between spaces.
  EXPECT_EQ(Rows("sensor.setSphereCenterAt | $o, 0, 12, 2, 0, 0 | |\n"
                 "sensor.getSphereCenterAt | $o, 0, 2 | 1, 1, 0 | 1e-5\n"
                 "sensor.getSphereCenterAt | $o, 0, 0 | 12, 2, 0 | 1e-5\n"
                 "sensor.getSphereCenterAt | $o, 0, 1 | 12, 2, 0 | 1e-5\n"
                 "sensor.getSphereCenterAt | $o, 0, 9 | 1, 1, 0 | 1e-5\n"
                 "sensor.setBoxCenterAt | $o, 0, 14, 4, 2, 1 | |\n"
                 "sensor.getBoxCenterAt | $o, 0, 2 | 2, 2, 1 | 1e-5\n"
                 "sensor.getBoxCenterAt | $o, 0, 0 | 14, 4, 2 | 1e-5\n"
                 "sensor.getBoxSizeAt | $o, 0 | 2, 0, 1 | 1e-5\n",
                 oNames),
            "");
}

// Both sides start from alike objects: a turned child of a scaled parent with a box sensor, and an
// object without sensors.
TEST_F(AINativeAPI_SensorTest, TheScriptBindingsAndTheSlotsAnswerOneTableAlike) {
  ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
  // Each item pairs two objects, one for the script bindings and one for the slots. Both pointers
  // are null until the loop below fills them.
  std::vector<TwinItem> aItems(2, TwinItem{Handle::kKindObject, nullptr, nullptr});
  // Each pass builds one side with the same steps, so a difference found later comes from the
  // calls and not from the set-up.
  for (bool bScript : {true, false}) {
    Object* pParent = AddRuntimeObject();
    Object* pObject = AddRuntimeObject();
    pParent->GetTransform().SetScale(Vector3(2.0f));
    // A quarter turn in radians. With the scale of 2 it makes scene, parent and local coordinates
    // differ, so a side that mixed up two spaces would give other numbers.
    pParent->GetTransform().SetRotation(Quaternion().SetAngles(0.0f, 1.5707964f, 0.0f), Transform::kSpaceGlobal);
    ASSERT_TRUE(pParent->CreateGroupAttributes());
    // The child is attached before it is placed, because without a parent its parent space would
    // be the scene's.
    ASSERT_TRUE(pParent->GetGroupAttributes()->AddSubObject(pObject, false));
    pObject->GetTransform().SetTranslation(Vector3(1.0f, 2.0f, 3.0f), Transform::kSpaceParent);
    pObject->GetTransform().SetRotation(Quaternion().SetAngles(0.4f, 0.0f, 0.3f), Transform::kSpaceParent);
    ASSERT_TRUE(pObject->CreateSensorAttributes());
    unsigned int iIndex = 0;
    ASSERT_TRUE(pObject->GetSensorAttributes()->CreateSensor(iIndex));
    pObject->GetSensorAttributes()->SetSensorShapeTypeAt(0, Sensors::kShapeBox);
    pObject->GetSensorAttributes()->SetSensorLocalBoxAt(0, Box(Vector3(1.0f, 1.0f, 1.0f), Vector3(3.0f, 5.0f, 7.0f)));
    (bScript ? aItems[0].pScriptSide : aItems[0].pNativeSide) = pObject;
    (bScript ? aItems[1].pScriptSide : aItems[1].pNativeSide) = AddRuntimeObject();
  }
  // Items count from 1: Item(1) is aItems[0], the object with the box sensor, and Item(2) is
  // aItems[1], the one without sensors. Each side puts in its own object.
  NativeTesting::Value const o = Item(1), bare = Item(2);
  auto N = [](float f) { return Number(f); };
  // The rows give no expected results, since each side is measured against the other. They change
  // the objects as they go, so most setters are followed by a getter that reads the value back,
  // and order matters. For the bare object, add with 513 stores shape 513 - 512 = 1, removeAt with
  // 7 removes nothing, removing index 0 moves that shape down, and the second removeAll meets an
  // object without sensors.
  std::vector<TwinRow> const aRows = {
      {"getCount", {o}}, {"getCount", {bare}}, {"getCount", {Nil()}},
      {"getShapeTypeAt", {o, N(0)}}, {"getShapeTypeAt", {o, N(-1)}}, {"getIDAt", {bare, N(0)}},
      {"getBoxCenterAt", {o, N(0), N(0)}}, {"getBoxCenterAt", {o, N(0), N(1)}}, {"getBoxCenterAt", {o, N(0), N(2)}},
      {"getBoxSizeAt", {o, N(0)}}, {"getSphereCenterAt", {o, N(0), N(0)}}, {"getSphereRadiusAt", {o, N(0)}},
      {"setBoxCenterAt", {o, N(0), N(1), N(2), N(3), N(0)}}, {"getBoxCenterAt", {o, N(0), N(0)}},
      {"setBoxCenterAt", {o, N(0), N(1), N(2), N(3), N(1)}}, {"getBoxCenterAt", {o, N(0), N(1)}},
      {"setBoxSizeAt", {o, N(0), N(2), N(-4), N(6)}}, {"getBoxSizeAt", {o, N(0)}},
      {"setSphereCenterAt", {o, N(0), N(4), N(5), N(6), N(0)}}, {"getSphereCenterAt", {o, N(0), N(2)}},
      {"setSphereRadiusAt", {o, N(0), N(2.5f)}}, {"getSphereRadiusAt", {o, N(0)}},
      {"setIDAt", {o, N(0), N(300)}}, {"getIDAt", {o, N(0)}}, {"setIDAt", {o, N(0), N(-1)}}, {"getIDAt", {o, N(0)}},
      {"setActiveAt", {o, N(0), Boolean(false)}}, {"isActiveAt", {o, N(0)}},
      {"setAllActive", {o, Boolean(true)}}, {"isActiveAt", {o, N(0)}}, {"isActiveAt", {o, N(1)}},
      {"add", {bare, N(2)}}, {"add", {bare, N(513)}}, {"getShapeTypeAt", {bare, N(1)}}, {"add", {Nil(), N(1)}},
      {"getCount", {bare}}, {"removeAt", {bare, N(7)}}, {"getCount", {bare}},
      {"removeAt", {bare, N(0)}}, {"getShapeTypeAt", {bare, N(0)}},
      {"removeAll", {bare}}, {"getCount", {bare}}, {"removeAll", {bare}},
  };
  // The game is made the kernel's current one before the calls, which come from the test itself
  // and not from a running script.
  oKernel.SetCurrentGame(pGame);
  EXPECT_EQ(TwinDifferences(AIScriptAPI_Sensor::oThePackage, aItems, aRows), "");
  // What the setters left is alike on both sides.
  Sensors const* s = static_cast<Object*>(aItems[0].pScriptSide)->GetSensorAttributes();
  // Both sides are read straight from the engine here, so the check does not rest on the getters
  // that the table has just compared.
  Sensors const* n = static_cast<Object*>(aItems[0].pNativeSide)->GetSensorAttributes();
  EXPECT_TRUE(Same(s->GetSensorLocalBoxAt(0).GetMin(), n->GetSensorLocalBoxAt(0).GetMin()));
  EXPECT_TRUE(Same(s->GetSensorLocalBoxAt(0).GetMax(), n->GetSensorLocalBoxAt(0).GetMax()));
  EXPECT_EQ(s->GetSensorLocalSphereAt(0).GetRadius(), n->GetSensorLocalSphereAt(0).GetRadius());
  // The last identifier set was -1, whose low byte is 255. A number is checked on the slots' side
  // only; the getIDAt row has already compared it with the script side.
  EXPECT_EQ(n->GetSensorIDAt(0), 255);
  // 0 takes the script side's object and 1 the slots' side's. Both must have lost the sensor type
  // again after removeAll.
  for (int i : {0, 1}) {
    Object const* pBare = static_cast<Object*>(i ? aItems[1].pNativeSide : aItems[1].pScriptSide);
    EXPECT_FALSE(pBare->GetType() & Object::kTypeSensor) << i;
  }
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
