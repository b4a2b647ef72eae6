// The microphone package as scripts call it, on a started sound device (OpenAL Soft's null output,
// in a child process) and the current user's diffusion list. The script works in steps, one a frame;
// between them the test reads what the scripts cannot (the capture rate, the list's changed flag)
// and captures sound through the device, since the machine has no microphone.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "HighLevel/Scripting/Microphone/AIScriptAPI_Microphone.h"
#include "HighLevel/Scripting/Microphone/AIScriptAPI_Microphone_Operations.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "LowLevel/Sound/SNDDevice.h"
#include "Support/SoundOutput.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using AIScriptAPI_MicrophoneTest = ScriptGameTest;

std::vector<std::string> gStoredNames;
bool StoreCacheFile(String const& sPath, Buffer const& oData, void*) {
  if (oData.GetDataSize() != 0) gStoredNames.emplace_back(sPath.GetBuffer());
  return true;
}

TEST(AIScriptAPI_MicrophonePackageTest, TheEighteenRecordsInTheirOrder) {
  AIScriptAPI_Microphone const& o = AIScriptAPI_Microphone::oThePackage;
  std::vector<std::string> const aNames = {
      "setRate", "enable", "getActivityLevel", "enableSpectrumAnalyzer", "setSpectrumWidth", "getSpectrumWidth",
      "getSpectrumLevels", "setRecordingQuality", "startRecordingAsMusic", "stopRecording", "startDiffusion",
      "stopDiffusion", "addUserToDiffusionList", "removeUserFromDiffusionList", "isUserInDiffusionList",
      "emptyDiffusionList", "getDiffusionListUserCount", "getDiffusionListUserIDAt"};
  ASSERT_EQ(o.GetFunctionCount(), aNames.size());
  for (unsigned int i = 0; i < aNames.size(); ++i) {
    EXPECT_EQ(o.GetFunctionAt(i)->pName, aNames[i]);
    EXPECT_EQ(o.GetFunctionAt(i)->iDeprecated, 0);
  }
  EXPECT_EQ(o.GetConstantCount(), 0u);
  // Widths far apart from the script's: past 2^31 the power of two above no longer fits 32 bits.
  for (unsigned int w : {1u, 2u, 4u, 128u, 256u}) EXPECT_EQ(MicrophoneOperations::RoundSpectrumWidth(w), w);
  EXPECT_EQ(MicrophoneOperations::RoundSpectrumWidth(12), 8u);
  EXPECT_EQ(MicrophoneOperations::RoundSpectrumWidth(13), 16u);
  EXPECT_EQ(MicrophoneOperations::RoundSpectrumWidth(192), 128u);
  EXPECT_EQ(MicrophoneOperations::RoundSpectrumWidth(0x80000001u), 256u);
}

TEST_F(AIScriptAPI_MicrophoneTest, ScriptsDriveCaptureRecordingAndTheDiffusionList) {
  Testing::InChildProcess([&] {
    Testing::UseNullSoundOutput();
    ModelRecipe oRecipe({{"onEnterFrame", "MicrophonePackage.lua"}},
                        {{"nStep", AIVariable::kTypeNumber}, {"tLevels", AIVariable::kTypeTable}});
    ASSERT_NO_FATAL_FAILURE(Author(oRecipe));
    ASSERT_NO_FATAL_FAILURE(Open());
    SNDDevice* pSound = oKernel.GetSoundDevice();
    ASSERT_TRUE(pSound && pSound->Init());
    gStoredNames.clear();
    oKernel.SetCacheCreateFileCallback(&StoreCacheFile, nullptr);
    // The first frames start the game; step 0 has run once the list has a user.
    GamePlayer* pUser = nullptr;
    for (int i = 0; i < 5 && !(pUser && pUser->GetSoundDiffusionListUserCount() != 0); ++i) {
      ASSERT_NO_FATAL_FAILURE(RunFrames(1));
      pUser = pGame->GetCurrentPlayer();
    }
    ASSERT_NE(pUser, nullptr);
    ASSERT_TRUE(gFailures.empty()) << Report();
    EXPECT_EQ(pSound->GetAudioCaptureFrequency(), 11025u) << "16000";
    EXPECT_TRUE(pUser->HasSoundDiffusionListBeenModified());
    pUser->SetSoundDiffusionListModified(false);
    EXPECT_TRUE(pSound->IsRecording());
    EXPECT_FALSE(pSound->IsRecordingForStream());
    EXPECT_EQ(pSound->GetRecordingQuality(), 1.0f);
    std::vector<short> aTone(11025);
    for (unsigned int i = 0; i < aTone.size(); ++i) aTone[i] = static_cast<short>(std::lround(12000.0 * std::sin(i * 0.25)));
    pSound->ProcessCapturedSamples(aTone.data(), static_cast<unsigned int>(aTone.size() * 2));

    ASSERT_NO_FATAL_FAILURE(RunFrames(1));
    ASSERT_TRUE(gFailures.empty()) << Report();
    EXPECT_FALSE(pUser->HasSoundDiffusionListBeenModified()) << "7 was listed already; 8 never was";
    EXPECT_FALSE(pSound->IsRecording());
    ASSERT_EQ(gStoredNames.size(), 1u);
    EXPECT_EQ(gStoredNames[0].substr(gStoredNames[0].size() - 9), "Voice.mus") << gStoredNames[0];
    EXPECT_EQ(pSound->GetAudioCaptureFrequency(), 44100u) << "50000";

    ASSERT_NO_FATAL_FAILURE(RunFrames(1));
    EXPECT_EQ(pSound->GetAudioCaptureFrequency(), 5000u) << "0";
    EXPECT_TRUE(pUser->HasSoundDiffusionListBeenModified());
    EXPECT_EQ(gDoneCount, 1) << Report();
    EXPECT_TRUE(gFailures.empty()) << Report();
    oKernel.SetCacheCreateFileCallback(nullptr, nullptr);
    pSound->Shutdown();
  });
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
