// The sound and music packages as scripts call them: the sound bindings on an object with a sound
// controller and one without, and the music bindings on the current user's scene (no sound device
// runs here: what they start plays nowhere, and what they read is their defaults).

#include <gtest/gtest.h>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "HighLevel/Sound/SoundController.h"
#include "LowLevel/Resource/ResourceFactory.h"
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

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
