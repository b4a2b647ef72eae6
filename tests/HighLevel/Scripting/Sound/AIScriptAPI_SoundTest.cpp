// The sound and music packages as scripts call them: the sound bindings on an object with a sound
// controller and one without, and the music bindings on the current user's scene (no sound device
// runs there: what they start plays nowhere, and what they read is their defaults); then the sound
// bindings playing through OpenAL Soft's null output, in a child process.

#include <AL/al.h>
#include <gtest/gtest.h>

#include <vector>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneSoundManager.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "HighLevel/Sound/SoundController.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "LowLevel/Sound/SNDDevice.h"
#include "LowLevel/Sound/SNDMusic.h"
#include "LowLevel/Sound/SNDSound.h"
#include "LowLevel/Sound/SoundBank.h"
#include "LowLevel/Sound/SoundKernel.h"
#include "Support/SoundOutput.h"
#include "Support/VorbisEncoder.h"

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

// The sound device is started in a child process, where OpenAL has not chosen its output yet.
TEST_F(AIScriptAPI_SoundTest, SoundsOfTheBankPlayPauseResumeAndStopOnTheDevice) {
  Testing::InChildProcess([&] {
    Testing::UseNullSoundOutput();
    // The pack carries a tone of four seconds, long enough to be found half-way, and a bank of it.
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    oKernel.SetWorkPath((oTemp.Path("src") + "/").c_str());
    oTemp.MakeFolder("src/Resources/Sounds");
    oTemp.MakeFolder("src/Resources/SoundBanks");
    std::vector<short> const aTone = Testing::SineSamples(4 * 22050, 1, 22050, 440.0, 10000.0);
    oTemp.Write("src/Resources/Sounds/Tone.snd", SoundTesting::WavImage(aTone, 22050));
    ResourceFactory* pFactory = oKernel.GetResourceFactory();
    auto* pAuthored = static_cast<SoundBank*>(pFactory->CreatePersistantResource(Resource::kTypeSoundBank, "Bank"));
    auto* pTone = static_cast<SNDSound*>(pFactory->CreatePersistantResource(Resource::kTypeSound, "Tone"));
    ASSERT_TRUE(pAuthored && pTone);
    ASSERT_TRUE(pAuthored->SetSound(0, pTone) && pAuthored->SetSound(2, pTone) && pAuthored->SetSound(5, pTone));
    ASSERT_TRUE(pAuthored->Save());
    pTone->Release();
    pAuthored->Release();
    oKernel.Shutdown();

    ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", "SoundPlayback.lua"}}, {}}));
    ASSERT_NO_FATAL_FAILURE(Open());
    SNDDevice* pDevice = oKernel.GetSoundDevice();
    ASSERT_TRUE(pDevice && pDevice->Init());
    ASSERT_NO_FATAL_FAILURE(Start());
    auto* pBank = static_cast<SoundBank*>(oKernel.GetResourceFactory()->GetResource(Resource::kTypeSoundBank, "Bank"));
    ASSERT_NE(pBank, nullptr);
    Object* pObject = AddRuntimeObject();
    ASSERT_TRUE(pObject && pObject->CreateSoundController());
    SoundController* pController = pObject->GetSoundController();
    pController->SetSoundBank(pBank);
    pBank->Release();
    ASSERT_NO_FATAL_FAILURE(RunFrames(1));
    EXPECT_EQ(gDoneCount, 1) << Report();
    EXPECT_TRUE(gFailures.empty()) << Report();

    auto Source = [&](unsigned int iID) { return SNDDevice::OpenAL_GetSourceName(pController->GetSoundChannel(iID)); };
    auto Float = [](ALuint iSource, ALenum eParameter) {
      float f = -1.0f;
      alGetSourcef(iSource, eParameter, &f);
      return f;
    };
    auto Looping = [](ALuint iSource) {
      ALint i = -1;
      alGetSourcei(iSource, AL_LOOPING, &i);
      return i;
    };
    ASSERT_GE(pController->GetSoundChannel(0), 0);
    ASSERT_GE(pController->GetSoundChannel(2), 0);
    EXPECT_FLOAT_EQ(Float(Source(0), AL_GAIN), 0.75f) << "resumed by play at its volume";
    EXPECT_EQ(Looping(Source(0)), AL_FALSE);
    EXPECT_FLOAT_EQ(Float(Source(2), AL_GAIN), 0.25f);
    EXPECT_FLOAT_EQ(Float(Source(2), AL_PITCH), 2.0f);
    EXPECT_EQ(Looping(Source(2)), AL_FALSE);
    EXPECT_EQ(pController->GetSoundChannel(5), -1) << "stopped";
    pController->SetSoundBank(nullptr);
    pDevice->Shutdown();
  });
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
