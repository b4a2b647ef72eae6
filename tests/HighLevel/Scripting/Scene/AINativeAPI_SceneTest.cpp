// The native callbacks of the `scene` package's objects, events, rays and simulation, called
// through the harness plug-in's table on the user's scene of a running game.

#include <gtest/gtest.h>

#include <string>

#include "HighLevel/AI/AIController.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Model/ObjectModel.h"
#include "HighLevel/Model/ObjectModelFactory.h"
#include "HighLevel/Object/ObjectSensorAttributes.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Scene/SceneDynamicsManager.h"
#include "HighLevel/Scripting/NativeCalls.h"
#include "HighLevel/Scripting/NativeRowsGame.h"
#include "HighLevel/Scripting/Scene/ColliderWallTesting.h"
#include "HighLevel/Terrain/Terrain.h"
#include "HighLevel/Terrain/TerrainTesting.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshGenerator.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using AINativeAPI_SceneTest = NativeRowsGame;

// The fallbacks for a handle that names no scene, an object handle among them.
constexpr char kNoScene[] =
    "scene.getName | $none | \"\" |\n"
    "scene.getUserCount | $none | 0 |\n"
    "scene.getUserAt | $none, 0 | nil |\n"
    "scene.getObjectCount | $none | 0 |\n"
    "scene.getObjectAt | $none, 0 | nil |\n"
    "scene.getTaggedObjectCount | $none | 0 |\n"
    "scene.getTaggedObjectAt | $none, 0 | nil |\n"
    "scene.getTaggedObjectTagAt | $none, 0 | \"\" |\n"
    "scene.getTaggedObject | $none, \"door\" | nil |\n"
    "scene.createRuntimeObject | $none, \"\" | nil |\n"
    "scene.getFirstHitCollider | $none, 0, 0, 0, 1, 0, 0, 10 | nil, 0, 0 |\n"
    "scene.getFirstHitSensorWithID | $none, 0, 0, 0, 1, 0, 0, 10, 9 | nil, 0 |\n"
    "scene.getDynamicsTimeStep | $none | 0.0083333338 |\n"
    "scene.getDynamicsIterationsPerStep | $none | 10 |\n"
    "scene.getTerrainStatus | $none | -1 |\n";

// The same table runs twice, first with h0 and then with the handle of a live object, so the
// fallbacks must hold for a handle of the wrong kind as well as for one that names nothing. The
// last rows pass the real scene handle and expect other answers, which shows that the fallbacks
// came from the handle and not from the callbacks themselves.
TEST_F(AINativeAPI_SceneTest, AHandleOfAnotherKindIsNoScene) {
  // A failed ASSERT inside Play returns from Play alone. The wrapper ends the test as well, so
  // pScene and pGame are not used after a start that failed.
  ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
  Object* pDoor = pScene->GetTaggedObject(String("door"));
  ASSERT_NE(pDoor, nullptr);
  EXPECT_EQ(Rows(kNoScene, {{"none", "h0"}}), "");
  EXPECT_EQ(Rows(kNoScene, {{"none", H(Handle::kKindObject, pDoor)}}), "");
  EXPECT_EQ(Rows("scene.getTaggedObject | $s, \"door\" | h* |\nscene.getName | $s | \"Level\" |\n",
                 {{"s", H(Handle::kKindScene, pScene)}}),
            "");
}

TEST_F(AINativeAPI_SceneTest, RuntimeObjectsAreVisibleDummiesWithRuntimeIDsAndOnlyTheyTakeTags) {
  ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
  // The rows can tell that a handle came back but not which object it names. Reading the counter
  // before the calls lets the test find the two objects afterwards as iNext and iNext + 1, so
  // nothing else may create a runtime object in between.
  unsigned int const iNext = pGame->GetNextRuntimeObjectID();
  std::string const s = H(Handle::kKindScene, pScene);
  // An empty model name and a left-out one must act alike: both give an object without a model.
  EXPECT_EQ(Rows("scene.createRuntimeObject | $s, \"\" | h* |\nscene.createRuntimeObject | $s | h* |\n", {{"s", s}}), "");
  Object* pFirst = pScene->GetObjectWithID(iNext);
  Object* pSecond = pScene->GetObjectWithID(iNext + 1);
  ASSERT_TRUE(pFirst && pSecond);
  for (Object* p : {pFirst, pSecond}) {
    // The top bit marks an ID as a runtime one.
    EXPECT_TRUE(p->GetID() & 0x80000000u);
    EXPECT_TRUE(p->IsVisible());
    EXPECT_EQ(p->GetType(), 0u);
  }
  Object* pDoor = pScene->GetTaggedObject(String("door"));
  ASSERT_NE(pDoor, nullptr);
  // The order of the rows matters, since each one builds on the tags left by those before. The
  // door is refused because it was loaded with the scene, and "door" is refused to the first
  // object because it is taken. Once "crate" is set, setting it again fails even for the object
  // that holds it. An empty tag clears the tag and answers true, also when there was none to
  // clear.
  EXPECT_EQ(Rows("scene.setRuntimeObjectTag | $s, $door, \"gate\" | false |\n"
                 "scene.setRuntimeObjectTag | $s, $first, \"\" | true |\n"
                 "scene.setRuntimeObjectTag | $s, $first, \"door\" | false |\n"
                 "scene.setRuntimeObjectTag | $s, $first, \"crate\" | true |\n"
                 "scene.setRuntimeObjectTag | $s, $first, \"crate\" | false |\n"
                 "scene.setRuntimeObjectTag | $s, $second, \"crate\" | false |\n"
                 "scene.getObjectTag | $s, $first | \"crate\" |\n"
                 "scene.setRuntimeObjectTag | $s, $first, \"\" | true |\n"
                 "scene.getObjectTag | $s, $first | \"\" |\n"
                 "scene.getObjectTag | $s, $door | \"door\" |\n",
                 {{"s", s},
                  {"door", H(Handle::kKindObject, pDoor)},
                  {"first", H(Handle::kKindObject, pFirst)},
                  {"second", H(Handle::kKindObject, pSecond)}}),
            "");

  // A model by its name; with no AI instance running, no namespace is put before it.
  ObjectModel* pCrate = oKernel.GetObjectModelFactory()->CreateObjectModel(0);
  ASSERT_NE(pCrate, nullptr);
  pCrate->SetName(String("Crate"));
  Object* pTop = oKernel.GetObjectFactory()->CreateObject(0u, 0u);
  ASSERT_TRUE(pCrate->UpdateDefaultObject(pTop));
  pTop->Release();
  // The counter is read again because the two objects made above have moved it on. "Crate" is the
  // first row, so it takes this ID; "Missing" comes after it and cannot shift the result.
  unsigned int const iCrateID = pGame->GetNextRuntimeObjectID();
  std::string const sReport = Rows("scene.createRuntimeObject | $s, \"Crate\" | h* |\n"
                                   "scene.createRuntimeObject | $s, \"Missing\" | nil |\n",
                                   {{"s", s}});
  EXPECT_EQ(sReport, "");
  Object* pMade = pScene->GetObjectWithID(iCrateID);
  ASSERT_NE(pMade, nullptr);
  EXPECT_EQ(pMade->GetModel(), pCrate);
  // The test's reference is kept until here so that the comparison with the made object's model
  // uses a pointer that is still valid.
  pCrate->Release();
}

// Indexes count users, objects (runtime ones after those loaded with the scene) and tags (shorter
// tags first); one past the end is nothing. A destroyed runtime object gives up its tag at once.
TEST_F(AINativeAPI_SceneTest, IndexesReachTheScenesUsersObjectsAndTags) {
  ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
  using namespace NativeTesting;
  oKernel.SetCurrentGame(pGame);
  // The slots are called directly here, not through Rows, because the test compares the very
  // objects behind the returned handles. The scene's handle is therefore made by hand.
  VoxX::AIVariable const s = HandleValue(pGame->GetAIStack()->CreateTemporaryHandle(Handle::kKindScene, pScene));
  // Calls a slot that must give exactly one result. A wrong count is reported with the slot's
  // name, and an empty list yields a default variable, so the test goes on without reading past
  // the end.
  auto One = [](char const* pSlot, std::initializer_list<VoxX::AIVariable> a) {
    std::vector<VoxX::AIVariable> const aOut = Call(Slot(pSlot), a);
    EXPECT_EQ(aOut.size(), 1u) << pSlot;
    return aOut.empty() ? VoxX::AIVariable{} : aOut[0];
  };
  // Turns a returned handle into the item it names, for comparison by pointer. Anything that is
  // not a handle, nil included, becomes nullptr, so a missing result fails the comparison with the
  // expected object.
  auto Item = [&](VoxX::AIVariable const& o, unsigned int iKind) -> void* {
    return o.IsHandle() ? pGame->GetAIStack()->GetTemporaryHandleItem(o.GetHandleValue(), iKind) : nullptr;
  };
  // No count can be -1, so a result that is not a number cannot pass for an empty scene's 0.
  auto Count = [&](char const* pSlot) {
    VoxX::AIVariable const o = One(pSlot, {s});
    return o.IsNumber() ? o.oValue.fNumber : -1.0f;
  };
  auto TextOf = [](VoxX::AIVariable const& o) { return std::string(o.IsString() ? o.oValue.pString : "<none>"); };

  Object* pDoor = pScene->GetTaggedObject(String("door"));
  ASSERT_NE(pDoor, nullptr);
  // The later counts and indexes are relative to this one, so the test does not depend on how many
  // objects the level holds. With 5 loaded, indexes 0 to 4 are theirs, the new object is at 5, and
  // 6 is past the end.
  unsigned int const iLoaded = pScene->GetObjectCount();
  EXPECT_EQ(Count("scene.getObjectCount"), static_cast<float>(iLoaded));
  auto* pMade = static_cast<Object*>(Item(One("scene.createRuntimeObject", {s, Text("")}), Handle::kKindObject));
  ASSERT_NE(pMade, nullptr);
  // The first handle was used up inside Item, which gave back a bare pointer. The tag and destroy
  // calls below need a handle value again.
  VoxX::AIVariable const made = HandleValue(pGame->GetAIStack()->CreateTemporaryHandle(Handle::kKindObject, pMade));
  EXPECT_EQ(Count("scene.getObjectCount"), static_cast<float>(iLoaded + 1));
  EXPECT_EQ(Item(One("scene.getObjectAt", {s, Number(static_cast<float>(iLoaded))}), Handle::kKindObject), pMade);
  EXPECT_NE(Item(One("scene.getObjectAt", {s, Number(0.0f)}), Handle::kKindObject), nullptr);
  for (float f : {static_cast<float>(iLoaded + 1), -1.0f}) EXPECT_TRUE(One("scene.getObjectAt", {s, Number(f)}).IsNil()) << f;

  // "a" sorts before "door".
  EXPECT_TRUE(One("scene.setRuntimeObjectTag", {s, made, Text("a")}).GetBooleanValue());
  EXPECT_EQ(Count("scene.getTaggedObjectCount"), 2.0f);
  // Indexes follow the order of the tags, not the order in which they were added: "a" was set last
  // yet takes index 0 and moves "door" from 0 to 1. A tag index is therefore good only until the
  // tags change.
  EXPECT_EQ(TextOf(One("scene.getTaggedObjectTagAt", {s, Number(0.0f)})), "a");
  EXPECT_EQ(TextOf(One("scene.getTaggedObjectTagAt", {s, Number(1.0f)})), "door");
  EXPECT_EQ(TextOf(One("scene.getTaggedObjectTagAt", {s, Number(2.0f)})), "");
  EXPECT_EQ(Item(One("scene.getTaggedObjectAt", {s, Number(0.0f)}), Handle::kKindObject), pMade);
  EXPECT_EQ(Item(One("scene.getTaggedObjectAt", {s, Number(1.0f)}), Handle::kKindObject), pDoor);
  EXPECT_TRUE(One("scene.getTaggedObjectAt", {s, Number(2.0f)}).IsNil());

  EXPECT_EQ(Count("scene.getUserCount"), 1.0f);
  EXPECT_EQ(Item(One("scene.getUserAt", {s, Number(0.0f)}), Handle::kKindUser), pGame->GetCurrentPlayer());
  EXPECT_TRUE(One("scene.getUserAt", {s, Number(1.0f)}).IsNil());

  // An object loaded with the scene is not destroyed; the runtime one loses its tag at once.
  VoxX::AIVariable const door = HandleValue(pGame->GetAIStack()->CreateTemporaryHandle(Handle::kKindObject, pDoor));
  // Both calls return nothing, whether the object is destroyed or refused, so the outcome has to
  // be read from the tags and the object count below.
  EXPECT_TRUE(Call(Slot("scene.destroyRuntimeObject"), {s, door}).empty());
  EXPECT_TRUE(Call(Slot("scene.destroyRuntimeObject"), {s, made}).empty());
  // Checked before a frame runs, because the tag must be free at once. The object count is
  // compared after the next frame.
  EXPECT_EQ(Count("scene.getTaggedObjectCount"), 1.0f);
  EXPECT_EQ(pScene->GetTaggedObject(String("door")), pDoor);
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  EXPECT_EQ(pScene->GetObjectCount(), iLoaded);
}

// A hit writes the object, the distance, the surface (in the forms without an identifier asked
// for), then the point and the normal.
TEST_F(AINativeAPI_SceneTest, AColliderHitWritesItsPointThenItsNormal) {
  ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
  ASSERT_NE(AddColliderWall(oKernel, pScene), nullptr);
  // The ray starts at z = 10 and runs towards -z, so a distance of 5 puts the hit at z = 5, with
  // the normal pointing back at the start. The identifier is cut to its low 8 bits: 263 - 256 = 7
  // matches the wall's surface, while 8 matches nothing. A miss still writes as many results as a
  // hit, nil and then zeros.
  std::string const sReport = Rows(
      "scene.getFirstHitCollider | $s, 0.1, 0.3, 10, 0, 0, -1, 20 | h*, 5, 7 | 0.001\n"
      "scene.getFirstHitColliderEx | $s, 0.1, 0.3, 10, 0, 0, -1, 20 | h*, 5, 7, 0.1, 0.3, 5, 0, 0, 1 | 0.001\n"
      "scene.getFirstHitColliderWithID | $s, 0.1, 0.3, 10, 0, 0, -1, 20, 263 | h*, 5 | 0.001\n"
      "scene.getFirstHitColliderWithIDEx | $s, 0.1, 0.3, 10, 0, 0, -1, 20, 7 | h*, 5, 0.1, 0.3, 5, 0, 0, 1 | 0.001\n"
      "scene.getFirstHitColliderWithIDEx | $s, 0.1, 0.3, 10, 0, 0, -1, 20, 8 | nil, 0, 0, 0, 0, 0, 0, 0 |\n",
      {{"s", H(Handle::kKindScene, pScene)}});
  EXPECT_EQ(sReport, "");
}

TEST_F(AINativeAPI_SceneTest, EventsReachTheModelsTheyNameAndLeaveOutAUserHandle) {
  ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}, {"onPoke", "NativePoke.lua"}})));
  auto* pModel = static_cast<AIModel*>(oKernel.GetResourceFactory()->GetResource(Resource::kTypeAIModel, "Tester"));
  ASSERT_NE(pModel, nullptr);
  for (int i = 0; i < 2; ++i) {
    Object* p = AddRuntimeObject();
    ASSERT_TRUE(p->CreateAIController());
    // Each object gets its own instance of the model, which is what lets an event sent to the
    // scene's objects reach it. The model reference taken above is released once both instances
    // exist.
    p->GetAIController()->AddAIInstance(pModel);
    ASSERT_TRUE(pScene->AddObject(p));
  }
  pModel->Release();
  // Cleared so that the count below holds the warnings of these rows alone.
  KernelTesting::gWarnings.clear();
  // The number in each event tells the sends apart in the messages. The user handle stands before
  // the number in one row and after it in another, to show that its place does not matter.
  EXPECT_EQ(Rows("scene.sendEventToAllObjects | $s, \"*\", \"onPoke\", 1 | |\n"
                 "scene.sendEventToAllObjects | $s, \"*\", \"onNothing\", 2 | |\n"
                 "scene.sendEventToAllObjects | $s, \"Tester\", \"onPoke\", $user, 3 | |\n"
                 "scene.sendEventToAllObjects | $s, \"Other\", \"onPoke\", 4 | |\n"
                 "scene.sendEventToAllUsers | $s, \"Tester\", \"onPoke\", 5, $user | |\n",
                 {{"s", H(Handle::kKindScene, pScene)}, {"user", H(Handle::kKindUser, pGame->GetCurrentPlayer())}}),
            "");
  // The warnings are there before any frame has run, so arguments are checked when the event is
  // sent, not when it is handled.
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gWarnings, "5:Unsupported handle argument type : only use object handles"), 3)
      << "once for each of the two objects' messages and once for the user's";
  // The events are handled in the frames that follow, so clearing the messages after the sends
  // loses none of them.
  KernelTesting::gMessages.clear();
  ASSERT_NO_FATAL_FAILURE(RunFrames(2));
  // Both objects, then the user's instance; "onNothing" and "Other" reach nobody.
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gMessages, "5:Poke 1 nil nil nil nil"), 2) << Report();
  // The user handle came before the 3, yet 3 is the handler's first argument: a dropped argument
  // leaves no gap, and those after it move up.
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gMessages, "5:Poke 3 nil nil nil nil"), 2) << Report();
  // Of the three instances of the model, this send reaches the user's one and not those of the two
  // objects.
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gMessages, "5:Poke 5 nil nil nil nil"), 1) << Report();
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gMessages, "5:Poke 4 nil nil nil nil"), 0) << Report();
}

TEST_F(AINativeAPI_SceneTest, RaysSensorsTerrainAndThePhysicsStep) {
  ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
  ASSERT_NE(pScene->GetDynamicsManager(), nullptr);
  Object* pBall = oKernel.GetObjectFactory()->CreateObject(Object::kTypeSensor, 0u);
  unsigned int iIndex = 0;
  ASSERT_TRUE(pBall->GetSensorAttributes()->CreateSensor(iIndex));
  // CreateSensor hands back the index of the new sensor through iIndex. The rows below look for
  // the identifier 9 set here.
  pBall->GetSensorAttributes()->SetSensorIDAt(iIndex, 9);
  pBall->GetTransform().SetTranslation(Vector3(12.0f, 0.0f, 0.0f), Transform::kSpaceParent);
  pBall->Update(true);
  ASSERT_TRUE(pScene->AddObject(pBall));
  pBall->Release();
  // The sensor sits at x = 12, so a length of 10 falls short and 20 reaches it. Identifiers are
  // cut to 8 bits here too: 265 - 256 = 9. The range 10 to 20 leaves 9 out. With no terrain under
  // the point, the normal is straight up while the height is nil. The setting rows work in pairs,
  // and 0.02 differs from the fallback step, so a refused value that reset the step would show.
  std::string const sReport = Rows(
      // On the ray's line but beyond its length; then within it.
      "scene.getFirstHitSensor | $s, 0, 0, 0, 1, 0, 0, 10 | nil, 0, 0 |\n"
      "scene.getFirstHitSensor | $s, 0, 0, 0, 1, 0, 0, 20 | h*, 12, 9 | 1\n"
      "scene.getFirstHitSensorWithID | $s, 0, 0, 0, 1, 0, 0, 20, 265 | h*, 12 | 1\n"
      "scene.getFirstHitSensorWithIDInRange | $s, 0, 0, 0, 1, 0, 0, 20, 10, 20 | nil, 0, 0 |\n"
      "scene.getFirstHitColliderEx | $s, 0, 100, 0, 0, 1, 0, 10 | nil, 0, 0, 0, 0, 0, 0, 0, 0 |\n"
      "scene.getFirstHitColliderWithIDEx | $s, 0, 100, 0, 0, 1, 0, 10, 3 | nil, 0, 0, 0, 0, 0, 0, 0 |\n"
      "scene.getFirstHitTerrainChunk | $s, 0, 100, 0, 0, -1, 0, 200 | nil, 0, 0 |\n"
      "scene.getTerrainNormal | $s, 1, 2 | 0, 1, 0 |\n"
      "scene.getTerrainHeight | $s, 1, 2 | nil |\n"
      // Iterations: 0 gives 1, above 100 (negatives too) 100, the rest truncated.
      "scene.setDynamicsIterationsPerStep | $s, 0 | |\nscene.getDynamicsIterationsPerStep | $s | 1 |\n"
      "scene.setDynamicsIterationsPerStep | $s, 150 | |\nscene.getDynamicsIterationsPerStep | $s | 100 |\n"
      "scene.setDynamicsIterationsPerStep | $s, -3 | |\nscene.getDynamicsIterationsPerStep | $s | 100 |\n"
      "scene.setDynamicsIterationsPerStep | $s, 42.9 | |\nscene.getDynamicsIterationsPerStep | $s | 42 |\n"
      // A step at or below zero, or not finite, keeps the one before.
      "scene.setDynamicsTimeStep | $s, 0.02 | |\nscene.getDynamicsTimeStep | $s | 0.02 |\n"
      "scene.setDynamicsTimeStep | $s, 0 | |\nscene.getDynamicsTimeStep | $s | 0.02 |\n"
      "scene.setDynamicsTimeStep | $s, -1 | |\nscene.getDynamicsTimeStep | $s | 0.02 |\n"
      "scene.setDynamicsTimeStep | $s, inf | |\nscene.getDynamicsTimeStep | $s | 0.02 |\n"
      "scene.setDynamicsTimeStep | $s, nan | |\nscene.getDynamicsTimeStep | $s | 0.02 |\n"
      "scene.setPaused | $s, true | |\n",
      {{"s", H(Handle::kKindScene, pScene)}});
  EXPECT_EQ(sReport, "");
  // Pausing is the last row, so the rows before it run on a scene that is not paused.
  EXPECT_TRUE(pScene->IsPaused());
}

// The terrain callbacks answer from the scene's terrain as their twins do.
TEST_F(AINativeAPI_SceneTest, TheTerrainCallbacksAnswerFromTheScenesTerrain) {
  ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
  // The slope rises by half a unit for each unit of x, from which the heights and normals below
  // follow.
  ASSERT_NO_FATAL_FAILURE(TerrainTesting::MakeSlopeTerrain(*pScene));
  Terrain& oTerrain = *pScene->GetTerrain();
  // The height is x / 2, so x = 10 gives 5, and the normal is (-1, 2, 0) scaled to length 1. The
  // ray starts at y = 100 and meets the ground at 20, hence the distance 80, which a length of 50
  // does not reach. Off the terrain, at x = -0.001 or z = 33, the height is nil and the normal
  // straight up. The setters return nothing, so their effect is read from the terrain afterwards.
  std::string const sReport = Rows(
      "scene.getTerrainHeight | $s, 10, 16 | 5 | 0.001\n"
      "scene.getTerrainHeight | $s, -0.001, 16 | nil |\n"
      "scene.getTerrainNormal | $s, 10, 16 | -0.4472136, 0.8944272, 0 | 0.01\n"
      "scene.getTerrainNormal | $s, 10, 33 | 0, 1, 0 |\n"
      "scene.getTerrainStatus | $s | 0 |\n"
      "scene.getTerrainVegetationLayerCount | $s | 1 |\n"
      // Straight down onto the second chunk at x = 40 (height 20), within the length and beyond it.
      "scene.getFirstHitTerrainChunk | $s, 40, 100, 16, 0, -1, 0, 200 | 1, 80, 0 | 0.001\n"
      "scene.getFirstHitTerrainChunk | $s, 40, 100, 16, 0, -1, 0, 50 | nil, 0, 0 |\n"
      "scene.setTerrainLODSwitchThreshold | $s, 0.25 | |\n"
      "scene.setTerrainTextureFilteringMode | $s, 258 | |\n"
      "scene.setTerrainVegetationLayerMaxVisibleInstances | $s, 0, 7.9 | |\n"
      "scene.setTerrainVegetationLayerMaxVisibleInstances | $s, 1, 9 | |\n"
      "scene.setTerrainVegetationLayerVisible | $s, 0, false | |\n"
      "scene.setTerrainVegetationLayerTextureFilteringMode | $s, 0, 1 | |\n",
      {{"s", H(Handle::kKindScene, pScene)}});
  EXPECT_EQ(sReport, "");
  EXPECT_EQ(oTerrain.GetNodeScreenSizeThreshold(), 0.25f);
  // The mode is cut to its low 8 bits: 258 - 256 = 2.
  EXPECT_EQ(oTerrain.GetTextureFilteringMode(), 2);
  TerrainVegetationLayer const& oLayer = oTerrain.GetVegetationLayerAt(0);
  // 7.9 is truncated to 7. The row for layer 1 names a layer that does not exist, as the count is
  // 1, and its 9 must not end up in layer 0.
  EXPECT_EQ(oLayer.GetMaxVisibleAnchors(), 7u);
  EXPECT_FALSE(oLayer.IsEnabled());
  EXPECT_EQ(oLayer.iGrassTextureFilteringMode, 1);
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
