// The sound and music packages as scripts call them: the sound bindings on an object with a sound
// controller and one without, and the music bindings on the current user's scene (no sound device
// runs here: what they start plays nowhere, and what they read is their defaults).

#include <gtest/gtest.h>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneSoundManager.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "HighLevel/Sound/SoundController.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "LowLevel/Sound/SNDMusic.h"
#include "LowLevel/Sound/SNDSound.h"
#include "LowLevel/Sound/SoundBank.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using AIScriptAPI_SoundTest = ScriptGameTest;

TEST_F(AIScriptAPI_SoundTest, SoundBindingsActOnTheObjectsSoundController) {
  ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", "SoundPackage.lua"}}, {}}));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Start());
  ResourceFactory& oFactory = *oKernel.GetResourceFactory();
  auto* pSteps = static_cast<SNDSound*>(oFactory.CreatePersistantResource(Resource::kTypeSound, "Steps"));
  auto* pDoor = static_cast<SNDSound*>(oFactory.CreatePersistantResource(Resource::kTypeSound, "Door"));
  auto* pBank = static_cast<SoundBank*>(oFactory.CreatePersistantResource(Resource::kTypeSoundBank, "Bank"));
  ASSERT_TRUE(pSteps && pDoor && pBank);
  pBank->SetSound(2, pSteps);
  pBank->SetSound(7, pDoor);
  Object* pBanked = AddRuntimeObject();
  ASSERT_NE(pBanked, nullptr);
  ASSERT_TRUE(pBanked->CreateSoundController());
  pBanked->GetSoundController()->SetSoundBank(pBank);
  ASSERT_NE(AddRuntimeObject(), nullptr);
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  pBank->Release();
  pDoor->Release();
  pSteps->Release();
}

TEST_F(AIScriptAPI_SoundTest, MusicBindingsActOnTheScenesMusicPlayer) {
  ModelRecipe oRecipe{{{"onInit", "MusicPackage.lua"}}, {}, {"Level"}};
  RunScripts(oRecipe, 1);
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gWarnings, "5:music.pause : not yet implemented"), 1) << Report();
}

// What each binding chose, read on the scene's player between the script's steps: the music it fades
// to (it plays nowhere) and the volume, reached at once with no ramp time.
TEST_F(AIScriptAPI_SoundTest, MusicBindingsChooseTheScenesMusicAndVolume) {
  ASSERT_NO_FATAL_FAILURE(Author(ModelRecipe({{"onEnterFrame", "MusicSteps.lua"}}, {{"nStep", AIVariable::kTypeNumber}}, {"Level"})));
  ASSERT_NO_FATAL_FAILURE(Open());
  ResourceFactory& oFactory = *oKernel.GetResourceFactory();
  auto* pRain = static_cast<SNDMusic*>(oFactory.CreatePersistantResource(Resource::kTypeMusic, "Rain"));
  auto* pTheme = static_cast<SNDMusic*>(oFactory.CreatePersistantResource(Resource::kTypeMusic, "Theme"));
  ASSERT_TRUE(pRain && pTheme);
  // The first frames start the game; step 0 has run once the user is in the scene.
  Scene* pScene = nullptr;
  for (int i = 0; i < 5 && !pScene; ++i) {
    ASSERT_NO_FATAL_FAILURE(RunFrames(1));
    pScene = pGame->GetCurrentPlayerScene();
  }
  ASSERT_NE(pScene, nullptr) << Report();
  SceneSoundManager& oPlayer = *pScene->GetSoundManager();
  oPlayer.AddReferencedMusic(pRain);
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  EXPECT_EQ(oPlayer.GetCurrentMusic(), pRain) << "index 0";
  EXPECT_FLOAT_EQ(oPlayer.GetMusicVolume(), 0.25f);
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  EXPECT_EQ(oPlayer.GetCurrentMusic(), pTheme) << "by name";
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  EXPECT_EQ(oPlayer.GetCurrentMusic(), nullptr) << "stopped";
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  oPlayer.Clear();
  pTheme->Release();
  pRain->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
