// The native callbacks of the `sound` package, called through the harness plug-in's table on an
// object whose sound controller plays on OpenAL Soft's null output (silent, but with real channels):
// play does not restart a playing sound and resumes a paused one with its new volume and loop flag,
// stop forgets the channel, numbers are truncated, and the two spatialization getters have no slot.

#include <AL/al.h>
#include <gtest/gtest.h>

#include <vector>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Scripting/NativeRowsGame.h"
#include "HighLevel/Sound/SoundController.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "LowLevel/Sound/SNDDevice.h"
#include "LowLevel/Sound/SNDSound.h"
#include "LowLevel/Sound/SoundBank.h"
#include "Support/SoundOutput.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using AINativeAPI_SoundTest = NativeRowsGame;

float Gain(int iChannel) {
  ALfloat fGain = -1.0f;
  alGetSourcef(SNDDevice::OpenAL_GetSourceName(iChannel), AL_GAIN, &fGain);
  return fGain;
}

bool Looping(int iChannel) {
  ALint iLooping = AL_FALSE;
  alGetSourcei(SNDDevice::OpenAL_GetSourceName(iChannel), AL_LOOPING, &iLooping);
  return iLooping == AL_TRUE;
}

TEST_F(AINativeAPI_SoundTest, PlayPauseStopAndSpatializationThroughTheController) {
  Testing::InChildProcess([this] {
    Testing::UseNullSoundOutput();
    ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
    SNDDevice* pDevice = oKernel.GetSoundDevice();
    ASSERT_TRUE(pDevice && (pDevice->IsInitialized() || pDevice->Init()));
    // A second of silence as raw mono PCM, under sound number 2 of the bank.
    std::vector<short> const aSilence(44100, 0);
    unsigned int iSample = 0;
    ASSERT_TRUE(pDevice->SampleLoad(iSample, aSilence.data(), static_cast<unsigned int>(aSilence.size() * 2), true, 1, 44100));
    ResourceFactory& oFactory = *oKernel.GetResourceFactory();
    auto* pTone = static_cast<SNDSound*>(oFactory.CreatePersistantResource(Resource::kTypeSound, "Tone"));
    auto* pBank = static_cast<SoundBank*>(oFactory.CreatePersistantResource(Resource::kTypeSoundBank, "Bank"));
    ASSERT_TRUE(pTone && pBank);
    pTone->SetSample(iSample, 1.0f);
    pBank->SetSound(2, pTone);
    Object* pObject = AddRuntimeObject();
    ASSERT_TRUE(pObject->CreateSoundController());
    SoundController& c = *pObject->GetSoundController();
    c.SetSoundBank(pBank);
    std::string const h = H(Handle::kKindObject, pObject);

    // The number 0 as the loop flag counts as true; 2.9 is sound 2.
    EXPECT_EQ(Rows("sound.isPlaying | $o, 2 | false |\n"
                   "sound.getPlaybackProgress | $o, 2 | 0 |\n"
                   "sound.play | $o, 2.9, 1, 0, 1 | |\n"
                   "sound.isPlaying | $o, 2 | true |\n"
                   "sound.getName | $o, 2.9 | \"Tone\" |\n"
                   "sound.getName | $o, 3 | \"\" |\n"
                   "sound.play | $o, 2, 0.2, false, 1 | |\n",
                   {{"o", h}}),
              "");
    int const iChannel = c.GetSoundChannel(2);
    ASSERT_GE(iChannel, 0);
    EXPECT_FLOAT_EQ(Gain(iChannel), 1.0f) << "a playing sound keeps its volume";
    EXPECT_TRUE(Looping(iChannel));
    // Paused, then played with nil as the loop flag: resumed at the new volume, no longer looping.
    EXPECT_EQ(Rows("sound.pause | $o, 2 | |\n"
                   "sound.isPaused | $o, 2 | true |\n"
                   "sound.play | $o, 2, 0.5, nil, 1 | |\n"
                   "sound.isPaused | $o, 2 | false |\n",
                   {{"o", h}}),
              "");
    EXPECT_EQ(c.GetSoundChannel(2), iChannel);
    EXPECT_FLOAT_EQ(Gain(iChannel), 0.5f);
    EXPECT_FALSE(Looping(iChannel));
    // Resumed, bent in pitch and moved to mid-way, on the same channel.
    EXPECT_EQ(Rows("sound.pause | $o, 2 | |\n"
                   "sound.resume | $o, 2 | |\n"
                   "sound.isPaused | $o, 2 | false |\n"
                   "sound.isPlaying | $o, 2 | true |\n"
                   "sound.setPitch | $o, 2, 1.5 | |\n"
                   "sound.setPlaybackProgress | $o, 2, 0.5 | |\n"
                   "sound.getPlaybackProgress | $o, 2 | 0.5 | 0.1\n",
                   {{"o", h}}),
              "");
    ALfloat fPitch = 0.0f;
    alGetSourcef(SNDDevice::OpenAL_GetSourceName(iChannel), AL_PITCH, &fPitch);
    EXPECT_FLOAT_EQ(fPitch, 1.5f);
    EXPECT_EQ(Rows("sound.setVolume | $o, 2, 0.25 | |\n"
                   "sound.pause | $o, 2 | |\n"
                   "sound.stop | $o, 2 | |\n"
                   "sound.isPaused | $o, 2 | false |\n"
                   "sound.isPlaying | $o, 2 | false |\n"
                   "sound.enableSpatialization | $o, 0 | |\n"
                   "sound.isSpatializationEnabled | $o | true |\n"
                   "sound.enableSpatialization | $o, false | |\n"
                   "sound.isSpatializationEnabled | $o | false |\n"
                   "sound.enableSpatialization | $o, true | |\n"
                   "sound.setSpatializationRolloffFactor | $o, -2 | |\n"
                   "sound.setSpatializationReferenceDistance | $o, 12.5 | |\n",
                   {{"o", h}}),
              "");
    EXPECT_EQ(c.GetSoundChannel(2), -1);
    EXPECT_FLOAT_EQ(c.GetAttenuationRolloffFactor(), -2.0f);
    EXPECT_FLOAT_EQ(c.GetAttenuationReferenceDistance(), 12.5f);
    // Nothing reads the two values back through the table.
    EXPECT_EQ(Rows("sound.getSpatializationRolloffFactor | $o | -2 |\n"
                   "sound.getSpatializationReferenceDistance | $o | 12.5 |\n",
                   {{"o", h}}),
              "row 1 (sound.getSpatializationRolloffFactor): the slot was never filled\n"
              "row 2 (sound.getSpatializationReferenceDistance): the slot was never filled\n");
    pBank->Release();
    pTone->Release();
  });
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
