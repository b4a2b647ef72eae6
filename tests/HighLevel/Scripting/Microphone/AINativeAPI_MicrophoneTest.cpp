// The native callbacks of the `microphone` package, called through the harness plug-in's table on
// the kernel's sound device started on OpenAL Soft's null output (in a child process): it offers no
// capture device, so the microphone does not open, while the spectrum analyser, the recordings and
// the current user's diffusion list work as for the script twin.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HighLevel/AI/AIVariable.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Scripting/NativeCalls.h"
#include "HighLevel/Scripting/NativeRowsGame.h"
#include "LowLevel/Sound/SNDDevice.h"
#include "Support/SoundOutput.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using AINativeAPI_MicrophoneTest = NativeRowsGame;

TEST_F(AINativeAPI_MicrophoneTest, TheDeviceCapturesNothingButAnalysesAndRecordsAsTheScriptTwinDoes) {
  Testing::InChildProcess([this] {
    Testing::UseNullSoundOutput();
    ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
    SNDDevice* pDevice = oKernel.GetSoundDevice();
    ASSERT_TRUE(pDevice && (pDevice->IsInitialized() || pDevice->Init()));

    // The width moves to the nearer power of two (the lower one on a tie), 0 to 2, and stops at 256.
    struct Width {
      char const* pGiven;
      unsigned int iStored;
    };
    Width const aWidths[] = {{"0", 2}, {"3", 2}, {"5", 4}, {"6", 4}, {"7", 8}, {"300", 256}, {"-1", 256}, {"64.9", 64}};
    std::string sRows;
    for (Width const& o : aWidths) {
      sRows += std::string("microphone.setSpectrumWidth | ") + o.pGiven + " | |\n";
      sRows += "microphone.getSpectrumWidth | | " + std::to_string(o.iStored) + " |\n";
    }
    EXPECT_EQ(Rows(sRows, {}), "");
    EXPECT_EQ(pDevice->GetAudioCaptureSpectrumLevelCount(), 64u);

    // Levels go after what the table holds; off, or given no table, nothing is appended.
    Array<AIVariable> aTable;
    for (float f : {7.0f, 8.0f, 9.0f}) aTable.GetAt(aTable.AddEmpty(1, true)).Set(f);
    EXPECT_EQ(Rows("microphone.enable | true | false |\n"
                   "microphone.getActivityLevel | | 0 |\n"
                   "microphone.enableSpectrumAnalyzer | false | true |\n"
                   "microphone.getSpectrumLevels | $t | false |\n"
                   "microphone.enableSpectrumAnalyzer | 0 | true |\n"
                   "microphone.getSpectrumLevels | $s | false |\n"
                   "microphone.getSpectrumLevels | $t | true |\n",
                   {{"t", H(Handle::kKindTable, &aTable)}, {"s", H(Handle::kKindScene, pScene)}}),
              "");
    ASSERT_EQ(aTable.GetCount(), 67u);
    EXPECT_EQ(aTable[2].GetNumberValue(), 9.0f);
    for (unsigned int i = 3; i < aTable.GetCount(); ++i) EXPECT_EQ(aTable[i].GetType(), AIVariable::kTypeNumber) << i;
    EXPECT_EQ(Rows("microphone.enableSpectrumAnalyzer | false | true |\n", {}), "");
    EXPECT_FALSE(pDevice->IsAudioCaptureSpectrumAnalyzerEnabled());

    // A diffusion blocks a music recording until it is stopped, and the other way round.
    EXPECT_EQ(Rows("microphone.setRate | 22050 | |\n"
                   "microphone.setRecordingQuality | 2 | |\n"
                   "microphone.startDiffusion | | true |\n"
                   "microphone.startRecordingAsMusic | \"Voice\" | false |\n",
                   {}),
              "");
    EXPECT_EQ(pDevice->GetAudioCaptureFrequency(), 22050u);
    EXPECT_EQ(pDevice->GetRecordingQuality(), 1.0f);
    EXPECT_TRUE(pDevice->IsRecordingForStream());
    EXPECT_EQ(Rows("microphone.stopDiffusion | | |\n"
                   "microphone.startRecordingAsMusic | \"Voice\" | true |\n"
                   "microphone.startDiffusion | | false |\n",
                   {}),
              "");
    EXPECT_TRUE(pDevice->IsRecording());
    EXPECT_FALSE(pDevice->IsRecordingForStream());
    EXPECT_EQ(Rows("microphone.stopRecording | | |\n", {}), "");
    EXPECT_FALSE(pDevice->IsRecording());
    pDevice->Shutdown();
  });
}

TEST_F(AINativeAPI_MicrophoneTest, TheDiffusionListIsTheCurrentUsers) {
  ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
  GamePlayer* pUser = pGame->GetCurrentPlayer();
  ASSERT_NE(pUser, nullptr);
  pUser->SetSoundDiffusionListModified(false);
  // 7.9 is user 7, listed once however often it is added.
  EXPECT_EQ(Rows("microphone.getDiffusionListUserCount | | 0 |\n"
                 "microphone.addUserToDiffusionList | 7.9 | true |\n"
                 "microphone.addUserToDiffusionList | 7 | true |\n"
                 "microphone.addUserToDiffusionList | 9 | true |\n"
                 "microphone.getDiffusionListUserCount | | 2 |\n"
                 "microphone.isUserInDiffusionList | 7 | true |\n"
                 "microphone.isUserInDiffusionList | 8 | false |\n"
                 "microphone.getDiffusionListUserIDAt | 1 | 9 |\n"
                 "microphone.getDiffusionListUserIDAt | 2 | nil |\n"
                 "microphone.getDiffusionListUserIDAt | -1 | nil |\n",
                 {}),
            "");
  pUser->SetSoundDiffusionListModified(false);
  EXPECT_EQ(Rows("microphone.removeUserFromDiffusionList | 8 | |\n", {}), "");
  EXPECT_FALSE(pUser->HasSoundDiffusionListBeenModified()) << "8 was never listed";
  EXPECT_EQ(Rows("microphone.removeUserFromDiffusionList | 7 | |\n"
                 "microphone.getDiffusionListUserIDAt | 0 | 9 |\n",
                 {}),
            "");
  EXPECT_TRUE(pUser->HasSoundDiffusionListBeenModified());
  pUser->SetSoundDiffusionListModified(false);
  EXPECT_EQ(Rows("microphone.emptyDiffusionList | | |\n"
                 "microphone.getDiffusionListUserCount | | 0 |\n"
                 "microphone.isUserInDiffusionList | 9 | false |\n",
                 {}),
            "");
  EXPECT_TRUE(pUser->HasSoundDiffusionListBeenModified());

  // Without a current game there is no current user.
  oKernel.SetCurrentGame(nullptr);
  using namespace NativeTesting;
  std::vector<VoxX::AIVariable> aOut = Call(Slot("microphone.addUserToDiffusionList"), {Number(7)});
  ASSERT_EQ(aOut.size(), 1u);
  EXPECT_TRUE(aOut[0].IsBoolean() && !aOut[0].GetBooleanValue());
  aOut = Call(Slot("microphone.getDiffusionListUserCount"), {});
  ASSERT_EQ(aOut.size(), 1u);
  EXPECT_TRUE(aOut[0].IsNumber() && aOut[0].oValue.fNumber == 0.0f);
  aOut = Call(Slot("microphone.getDiffusionListUserIDAt"), {Number(0)});
  ASSERT_EQ(aOut.size(), 1u);
  EXPECT_TRUE(aOut[0].IsNil());
  EXPECT_EQ(pUser->GetSoundDiffusionListUserCount(), 0u);
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
