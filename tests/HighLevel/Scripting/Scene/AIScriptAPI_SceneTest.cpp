// The `scene` package in a running game: its records, its defaults for handles that name nothing,
// its bindings on the user's scene, which the test fills with a collider, a sensor object, two
// objects running the Tester model and an object model of a group, its terrain records on a
// collider terrain of the scene, and the ocean's normals under a device drawing with programs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Game/MessageManager.h"
#include "HighLevel/Model/ObjectModel.h"
#include "HighLevel/Model/ObjectModelFactory.h"
#include "HighLevel/Object/ObjectGroupAttributes.h"
#include "HighLevel/Object/ObjectSensorAttributes.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Scripting/Scene/AIScriptAPI_Scene.h"
#include "HighLevel/Scripting/Scene/ColliderWallTesting.h"
#include "HighLevel/Scripting/GoldenRecords.h"
#include "HighLevel/Scripting/ScriptAPIConstant.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "HighLevel/Scene/SceneDynamicsManager.h"
#include "HighLevel/Terrain/TerrainTesting.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshGenerator.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using GoldenRecords::Golden;
using GoldenRecords::Records;
class AIScriptAPI_SceneTest : public ScriptGameTest {
 protected:
  // A game whose Tester model runs ScenePackage.lua at its start and pOnRun on the "onRun" event.
  void OpenWith(char const* pOnRun) {
    ASSERT_NO_FATAL_FAILURE(Author(ModelRecipe({{"onInit", "ScenePackage.lua"}, {"onRun", pOnRun}}, {}, {"Level"})));
    ASSERT_NO_FATAL_FAILURE(Open());
  }

  // Sends the Tester model the "onRun" event and lets two frames pass: the handler ends once, unfailed.
  void RunOnRun() {
    MessageManager* pMessages = pGame->GetMessageManager();
    pMessages->PushMessageArgument("onRun");
    ASSERT_TRUE(pMessages->SendAIMessage(pGame->GetCurrentPlayer(), "Tester", MessageManager::kTypeUserEvent));
    ASSERT_NO_FATAL_FAILURE(RunFrames(2));
    EXPECT_EQ(gDoneCount, 1) << Report();
    EXPECT_TRUE(gFailures.empty()) << Report();
  }
};

TEST(AIScriptAPI_SceneRecordsTest, TheRecordsAreTheGoldenOnes) {
  EXPECT_EQ(Records(AIScriptAPI_Scene::oThePackage), Golden("scene"));
  EXPECT_EQ(AIScriptAPI_Scene::oThePackage.GetFunctionCount(), 124u);
  EXPECT_EQ(AIScriptAPI_Scene::oThePackage.GetConstantCount(), 11u);
}

TEST_F(AIScriptAPI_SceneTest, EveryRecordAnswersItsDefaultsForAHandleThatNamesNothing) {
  RunScripts({{{"onInit", "SceneDefaults.lua"}}, {}}, 1);
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();
}

TEST_F(AIScriptAPI_SceneTest, ObjectsTagsRaysLookAndSettingsOfTheUsersScene) {
  ASSERT_NO_FATAL_FAILURE(Author(ModelRecipe(
      {{"onInit", "ScenePackage.lua"}, {"onRun", "ScenePackage_onRun.lua"}, {"onPoke", "ScenePackage_onPoke.lua"}}, {},
      {"Level"})));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  Scene* pScene = pGame->GetCurrentPlayerScene();
  ASSERT_NE(pScene, nullptr) << Report();

  Object* pWall = AddColliderWall(oKernel, pScene);
  ASSERT_NE(pWall, nullptr);
  ASSERT_TRUE(pScene->AddObjectTag("wall", pWall->GetID()));

  // The ball: a sensor object.
  Object* pBall = oKernel.GetObjectFactory()->CreateObject(Object::kTypeSensor, 0u);
  unsigned int iIndex = 0;
  ASSERT_TRUE(pBall->GetSensorAttributes()->CreateSensor(iIndex));
  pBall->GetSensorAttributes()->SetSensorIDAt(iIndex, 9);
  pBall->GetTransform().SetTranslation(Vector3(50.0f, 0.0f, 0.0f), Transform::kSpaceParent);
  pBall->Update(true);
  ASSERT_TRUE(pScene->AddObject(pBall));
  pBall->Release();
  ASSERT_TRUE(pScene->AddObjectTag("ball", pBall->GetID()));

  // Two objects that run the model.
  auto* pModel = static_cast<AIModel*>(oKernel.GetResourceFactory()->GetResource(Resource::kTypeAIModel, "Tester"));
  ASSERT_NE(pModel, nullptr);
  for (int i = 0; i < 2; ++i) {
    Object* p = AddRuntimeObject();
    ASSERT_TRUE(p->CreateAIController());
    p->GetAIController()->AddAIInstance(pModel);
    ASSERT_TRUE(pScene->AddObject(p));
  }
  pModel->Release();

  // The model "Crate": a group of two.
  ObjectModel* pCrate = oKernel.GetObjectModelFactory()->CreateObjectModel(0);
  ASSERT_NE(pCrate, nullptr);
  pCrate->SetName(String("Crate"));
  Object* pTop = oKernel.GetObjectFactory()->CreateObject(Object::kTypeGroup, 0u);
  for (int i = 0; i < 2; ++i) {
    Object* pChild = oKernel.GetObjectFactory()->CreateObject(0u, 0u);
    ASSERT_TRUE(pTop->GetGroupAttributes()->AddSubObject(pChild, false));
    pChild->Release();
  }
  ASSERT_TRUE(pCrate->UpdateDefaultObject(pTop));
  pTop->Release();

  unsigned int const iNextID = pGame->GetNextRuntimeObjectID();
  MessageManager* pMessages = pGame->GetMessageManager();
  pMessages->PushMessageArgument("onRun");
  ASSERT_TRUE(pMessages->SendAIMessage(pGame->GetCurrentPlayer(), "Tester", MessageManager::kTypeUserEvent));
  KernelTesting::gMessages.clear();
  ASSERT_NO_FATAL_FAILURE(RunFrames(2));
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();

  // The IDs the script's objects took, in turn: a, b, then the group and its two.
  for (unsigned int i = 1; i < 5; ++i) EXPECT_NE(pScene->GetObjectWithID(iNextID + i), nullptr) << i;
  EXPECT_EQ(pScene->GetObjectWithID(iNextID), nullptr) << "a, destroyed, is gone at the frame's end";
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gWarnings, "0:Cannot load object model 'Missing'"), 1) << Report();
  // "*" and "Tester" each reach both objects; the user's instance is no object of the scene.
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gMessages, "5:Poke 3"), 2) << Report();
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gMessages, "5:Poke 4"), 2) << Report();
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gMessages, "5:Poke 5"), 0) << Report();
  // A table is no event value: left out of each message, with a warning each time.
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gMessages, "5:Poke 9"), 2) << Report();
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gWarnings,
                                   "5:Unsupported argument : please contact support (because it should be)"),
            2)
      << Report();
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gMessages, "5:Poke 8"), 1) << "the user's instance\n" << Report();
  SceneRenderSettings const& r = pScene->GetRenderSettings();
  EXPECT_EQ(r.GetBackgroundTextureWrapU(), 1);
  EXPECT_EQ(r.GetBackgroundTextureWrapV(), 1);
  EXPECT_FALSE(pScene->IsPaused());
  pCrate->Release();
}

// A model stored under a namespace names the resources of its own folder: "Crate" from "Tools/Mover"
// is "Tools/Crate", and a crate outside the folder is not taken for it.
TEST_F(AIScriptAPI_SceneTest, AModelUnderANamespaceFindsTheObjectModelsOfItsFolder) {
  ASSERT_NO_FATAL_FAILURE(OpenWith("SceneRuntimeIDTaken_onRun.lua"));
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  Scene* pScene = pGame->GetCurrentPlayerScene();
  ASSERT_NE(pScene, nullptr) << Report();
  ObjectModel* aCrates[2] = {};
  char const* aNames[2] = {"Crate", "Tools/Crate"};
  for (int i = 0; i < 2; ++i) {
    aCrates[i] = oKernel.GetObjectModelFactory()->CreateObjectModel(0);
    ASSERT_NE(aCrates[i], nullptr);
    aCrates[i]->SetName(String(aNames[i]));
    Object* pTop = oKernel.GetObjectFactory()->CreateObject(0u, 0u);
    ASSERT_TRUE(aCrates[i]->UpdateDefaultObject(pTop));
    pTop->Release();
  }
  auto* pMover = static_cast<AIModel*>(
      oKernel.GetResourceFactory()->CreatePersistantResource(Resource::kTypeAIModel, "Tools/Mover"));
  ASSERT_NE(pMover, nullptr);
  ASSERT_TRUE(pMover->AddHandler("onInit", "", false, "",
                                 "scene.createRuntimeObject ( application.getCurrentUserScene ( ), \"Crate\" )"));
  unsigned int const iCrateID = pGame->GetNextRuntimeObjectID() + 1;
  Object* pTool = AddRuntimeObject();
  ASSERT_TRUE(pScene->AddObject(pTool));
  ASSERT_TRUE(pTool->CreateAIController());
  ASSERT_NE(pTool->GetAIController()->AddAIInstance(pMover), nullptr);
  pMover->Release();
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  Object* pMade = pScene->GetObjectWithID(iCrateID);
  ASSERT_NE(pMade, nullptr) << Report();
  EXPECT_EQ(pMade->GetModel(), aCrates[1]);
  for (ObjectModel* p : aCrates) p->Release();
}

TEST_F(AIScriptAPI_SceneTest, AnEmptyRuntimeObjectRefusedForItsIDIsToldByTheGameAndTheBinding) {
  ASSERT_NO_FATAL_FAILURE(OpenWith("SceneRuntimeIDTaken_onRun.lua"));
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  ASSERT_NE(pGame->CreateRuntimeObject(nullptr, 0xFFFFFFFF), nullptr);
  ASSERT_EQ(pGame->GetNextRuntimeObjectID(), 0xFFFFFFFFu);
  ASSERT_NO_FATAL_FAILURE(RunOnRun());
  std::string const sInUse = "1:Could not create a runtime object : ID already in use...";
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gWarnings, sInUse), 2) << Report();
}

TEST_F(AIScriptAPI_SceneTest, AMergedGroupJoinsTheSceneAndDestroyedSubObjectsLeaveTheirGroup) {
  ASSERT_NO_FATAL_FAILURE(OpenWith("SceneGroups_onRun.lua"));
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  Scene* pScene = pGame->GetCurrentPlayerScene();
  ASSERT_NE(pScene, nullptr) << Report();
  Object* pGroup = AddRuntimeObject();
  ASSERT_TRUE(pGroup->CreateAttributes(Object::kTypeGroup));
  GFXMaterial* pMaterial = GFXMaterial::CreateTemporary();
  for (int i = 0; i < 2; ++i) {
    Object* pShape = AddRuntimeObject();
    ASSERT_TRUE(pShape->CreateAttributes(Object::kTypeShape));
    auto* pMesh = static_cast<GFXMesh*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeMesh));
    ASSERT_TRUE(GFXMeshGenerator::GetInstance()->GenerateQuad(pMesh));
    ASSERT_TRUE(pShape->GetShapeAttributes()->CreateMeshInstance(pMesh));
    pMesh->Release();
    pShape->GetShapeAttributes()->GetMeshInstance()->SetMaterial(0, pMaterial);
    ASSERT_TRUE(pGroup->GetGroupAttributes()->AddSubObject(pShape, false));
  }
  pMaterial->Release();
  ASSERT_TRUE(pScene->AddObject(pGroup));
  unsigned int const iMergedID = pGame->GetNextRuntimeObjectID();
  unsigned int const aShapeIDs[2] = {gObjects[1]->GetID(), gObjects[2]->GetID()};

  ASSERT_NO_FATAL_FAILURE(RunOnRun());
  EXPECT_TRUE(gErrors.empty()) << Report();

  Object* pMerged = pScene->GetObjectWithID(iMergedID);
  ASSERT_NE(pMerged, nullptr);
  EXPECT_EQ(pMerged->GetType(), unsigned(Object::kTypeShape));
  // The sub-objects are gone at the frame's end; the group object stays, no longer a group.
  for (unsigned int iID : aShapeIDs) EXPECT_EQ(pScene->GetObjectWithID(iID), nullptr) << iID;
  ASSERT_EQ(pScene->GetObjectWithID(pGroup->GetID()), pGroup);
  EXPECT_EQ(pGroup->GetType() & Object::kTypeGroup, 0u);
  EXPECT_EQ(pGroup->GetGroupAttributes(), nullptr);
}

TEST_F(AIScriptAPI_SceneTest, TheTerrainRecordsAnswerFromTheScenesTerrain) {
  ASSERT_NO_FATAL_FAILURE(OpenWith("SceneTerrain_onRun.lua"));
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  Scene* pScene = pGame->GetCurrentPlayerScene();
  ASSERT_NE(pScene, nullptr) << Report();
  ASSERT_NO_FATAL_FAILURE(TerrainTesting::MakeSlopeTerrain(*pScene));
  Terrain& oTerrain = *pScene->GetTerrain();

  ASSERT_NO_FATAL_FAILURE(RunOnRun());
  EXPECT_TRUE(gErrors.empty()) << Report();

  EXPECT_EQ(oTerrain.GetNodeScreenSizeThreshold(), 0.25f);
  EXPECT_EQ(oTerrain.GetTextureFilteringMode(), 2);
  TerrainVegetationLayer const& oLayer = oTerrain.GetVegetationLayerAt(0);
  EXPECT_EQ(oLayer.GetMaxVisibleAnchors(), 7u);
  EXPECT_FALSE(oLayer.IsEnabled());
  EXPECT_EQ(oLayer.iGrassTextureFilteringMode, 1);
}

TEST_F(AIScriptAPI_SceneTest, TheOceansNormalsAreTheWavesUnderADeviceWithPrograms) {
  ASSERT_NO_FATAL_FAILURE(OpenWith("SceneOcean_onRun.lua"));
  GFXDevice* pDevice = oKernel.GetGraphicsDevice();
  ASSERT_TRUE(pDevice->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
  pDevice->EnableVertexPrograms(true);
  pDevice->EnableFragmentPrograms(true);
  if (!(pDevice->UseVertexPrograms() && pDevice->UseFragmentPrograms())) {
    pDevice->Shutdown();
    GTEST_SKIP() << "no programs";
  }
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  Scene* pScene = pGame->GetCurrentPlayerScene();
  ASSERT_NE(pScene, nullptr) << Report();
  // The user looks from above the origin (no frame is drawn here to hand the scene the user's camera).
  Object* pCamera = oKernel.GetObjectFactory()->CreateObject(Object::kTypeCamera, 0u);
  pCamera->GetTransform().SetTranslation(Vector3(0.0f, 5.0f, 0.0f), Transform::kSpaceParent);
  pCamera->Update(true);
  ASSERT_TRUE(pScene->AddObject(pCamera));
  pCamera->Release();
  pGame->GetCurrentPlayer()->SetActiveCamera(pCamera);
  pScene->SetActiveCamera(pCamera);
  ASSERT_TRUE(pScene->CreateOcean(32, 1.0f, 4.0f));
  // The scene's frames move the waves.
  ASSERT_NO_FATAL_FAILURE(RunFrames(2));
  ASSERT_NO_FATAL_FAILURE(RunOnRun());
  EXPECT_TRUE(gErrors.empty()) << Report();
  EXPECT_EQ(pScene->GetActiveCamera(), pCamera);
  pScene->DestroyOcean(false);
  pDevice->Shutdown();
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
