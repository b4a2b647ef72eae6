// One user: its counted objects, sound settings, voice diffusion list and environment.

#include "HighLevel/Game/GamePlayer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "HighLevel/Game/GameTesting.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Sound/SNDDevice.h"
#include "LowLevel/Sound/SoundTestAccess.h"
#include "Support/SoundOutput.h"

namespace Veldra::EngineCore {
namespace {

// Checks the state a GamePlayer holds directly, through its setters and getters. Every test starts
// from a newly created user 5, which the game creates and pPlayer only points at, so the base
// fixture's SetUp has to run first to provide pGame. Reference counts, the list's modified flag
// and the stored variables' addresses serve as evidence of what a setter did besides storing a
// value. The capture test goes further and feeds samples through the kernel's sound device, then
// decodes what the user sends out.
class GamePlayerTest : public GameTesting::GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    pPlayer = pGame->CreatePlayer(5, 0, 0);
    // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
    // pPlayer without a null check.
    ASSERT_NE(pPlayer, nullptr);
  }

  GamePlayer* pPlayer = nullptr;
};

TEST_F(GamePlayerTest, ANewUserIsLocalInNoSceneWithTheDefaultEnvironment) {
  EXPECT_TRUE(pPlayer->IsLocal());
  EXPECT_EQ(pPlayer->GetCurrentSceneID(), 0u);
  EXPECT_NE(pPlayer->GetAIController(), nullptr);
  EXPECT_NE(pPlayer->GetHUDTree(), nullptr);
  EXPECT_TRUE(pPlayer->GetEnvironmentName() == "Default");
  EXPECT_TRUE(pPlayer->GetEnvironmentTitle().IsEmpty());
  EXPECT_EQ(pPlayer->GetSoundSourceReferenceDistance(), 1.0f);
  EXPECT_EQ(pPlayer->GetSoundSourceRolloffFactor(), 1.0f);
  EXPECT_FALSE(pPlayer->HasSoundDiffusionListBeenModified());
  pPlayer->SetLocal(false);
  EXPECT_FALSE(pPlayer->IsLocal());
}

TEST_F(GamePlayerTest, TheUsersObjectsAreCountedAndTheCamerasMustBeCameras) {
  Object* pBody = MakeObject(Object::kTypeShape);
  Object* pEye = MakeObject(Object::kTypeCamera);
  Object* pOtherEye = MakeObject(Object::kTypeCamera);

  pPlayer->SetMainObject(pBody);
  // Setting the same object again must neither add a reference nor drop the one held: the count
  // stays at 2, the test's own and the user's.
  pPlayer->SetMainObject(pBody);
  EXPECT_EQ(pBody->GetRefCount(), 2u);
  EXPECT_NE(pBody->GetFlags() & Object::kFlagTemporary, 0u);

  pPlayer->SetMainCamera(pEye);
  EXPECT_EQ(pPlayer->GetMainCamera(), pEye);
  EXPECT_EQ(pPlayer->GetActiveCamera(), pEye);  // the main camera while there is no active one
  pPlayer->SetMainCamera(pBody);                // not a camera: taken as none
  EXPECT_EQ(pPlayer->GetMainCamera(), nullptr);
  // The refused object still displaced the old camera, so pEye is back to the test's single
  // reference.
  EXPECT_EQ(pEye->GetRefCount(), 1u);

  // Switched off first, so that the next check proves SetActiveCamera itself activates the camera.
  pOtherEye->SetActive(false);
  pPlayer->SetActiveCamera(pOtherEye);
  EXPECT_TRUE(pOtherEye->IsActive());
  EXPECT_EQ(pPlayer->GetActiveCamera(), pOtherEye);
  // Unlike the main object above, an active camera is not marked temporary.
  EXPECT_EQ(pOtherEye->GetFlags() & Object::kFlagTemporary, 0u);

  pPlayer->SetSoundSourceObject(pBody);
  // Each role counts separately: one reference from the test, one as main object, one as sound
  // source.
  EXPECT_EQ(pBody->GetRefCount(), 3u);
  pGame->DestroyPlayer(5);  // the user gives back every reference
  EXPECT_EQ(pBody->GetRefCount(), 1u);
  EXPECT_EQ(pOtherEye->GetRefCount(), 1u);
  pBody->Release();
  pEye->Release();
  pOtherEye->Release();
}

TEST_F(GamePlayerTest, SoundSettingsAndTheDiffusionList) {
  // Negative settings are clamped to 0, while 2.5 below is kept, so the default of 1 is no upper
  // limit.
  pPlayer->SetSoundSourceRolloffFactor(-2.0f);
  pPlayer->SetSoundSourceReferenceDistance(-0.5f);
  EXPECT_EQ(pPlayer->GetSoundSourceRolloffFactor(), 0.0f);
  EXPECT_EQ(pPlayer->GetSoundSourceReferenceDistance(), 0.0f);
  pPlayer->SetSoundSourceRolloffFactor(2.5f);
  EXPECT_EQ(pPlayer->GetSoundSourceRolloffFactor(), 2.5f);

  pPlayer->EmptySoundDiffusionList();  // empty already: not a change
  EXPECT_FALSE(pPlayer->HasSoundDiffusionListBeenModified());
  EXPECT_TRUE(pPlayer->AddUserToSoundDiffusionList(8));
  EXPECT_TRUE(pPlayer->HasSoundDiffusionListBeenModified());
  // The flag stays set until it is cleared here; without this the repeated add below could not be
  // told from the first.
  pPlayer->SetSoundDiffusionListModified(false);
  // The result says that the user is in the list, not that the call added it.
  EXPECT_TRUE(pPlayer->AddUserToSoundDiffusionList(8));  // listed already
  EXPECT_FALSE(pPlayer->HasSoundDiffusionListBeenModified());
  EXPECT_TRUE(pPlayer->AddUserToSoundDiffusionList(9));
  EXPECT_EQ(pPlayer->GetSoundDiffusionListUserCount(), 2u);
  EXPECT_EQ(pPlayer->GetSoundDiffusionListUserIDAt(1), 9u);
  // Two entries make 1 the last valid index; index 2 answers kNoID.
  EXPECT_EQ(pPlayer->GetSoundDiffusionListUserIDAt(2), GamePlayer::kNoID);
  pPlayer->SetSoundDiffusionListModified(false);
  // Removing a user who is not listed leaves the flag alone, just as the repeated add did.
  pPlayer->RemoveUserFromSoundDiffusionList(3);
  EXPECT_FALSE(pPlayer->HasSoundDiffusionListBeenModified());
  pPlayer->RemoveUserFromSoundDiffusionList(8);
  EXPECT_TRUE(pPlayer->HasSoundDiffusionListBeenModified());
  EXPECT_FALSE(pPlayer->IsUserInSoundDiffusionList(8));
  EXPECT_TRUE(pPlayer->IsUserInSoundDiffusionList(9));

  // Nothing is recorded without a capture device: nothing goes out.
  Buffer oOut;
  unsigned char iFlag = 0;
  unsigned short iFrequency = 0;
  EXPECT_FALSE(pPlayer->FlushSoundDiffusionCaptureStream(oOut, iFlag, iFrequency));
  EXPECT_EQ(oOut.GetDataSize(), 0u);
  EXPECT_EQ(iFlag, 0);
}

// What the client sends to the diffusion list: sound captured while the device records a stream
// comes out as the stream's ADPCM, flagged 1 with the capture rate. The machine has no microphone:
// the sound enters the device as a capture poll would hand it over.
TEST_F(GamePlayerTest, TheDiffusionTakesTheCapturedSoundAsADPCM) {
  Testing::InChildProcess([&] {
    Testing::UseNullSoundOutput();
    SNDDevice* pSound = oKernel.GetSoundDevice();
    ASSERT_TRUE(pSound && pSound->Init());
    pSound->SetAudioCaptureFrequency(22050);
    ASSERT_TRUE(pSound->StartRecordingAsStream());
    // Half a second of sound: 11025 samples at 22050 per second.
    std::vector<short> aTone(11025);
    // The tone is about 1053 Hz (0.3 * 22050 / 2π), and its amplitude of 9000 fits a short with
    // room to spare.
    for (unsigned int i = 0; i < aTone.size(); ++i) aTone[i] = static_cast<short>(std::lround(9000.0 * std::sin(i * 0.3)));
    // Five polls of 2205 samples each, a tenth of a second apiece; the size is passed in bytes,
    // hence the factor of 2.
    for (unsigned int i = 0; i < aTone.size(); i += 2205) pSound->ProcessCapturedSamples(aTone.data() + i, 2205 * 2);

    Buffer oOut;
    unsigned char iFlag = 0;
    unsigned short iFrequency = 0;
    // The deadline turns a stream that never delivers into a failed check instead of a hanging
    // test.
    auto const oGiveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The output is polled because one flush may not bring everything, and the result is ignored
    // for the same reason. The tone is 22050 bytes of PCM, a quarter of which is 5512, so 5000
    // bytes is nearly all of it.
    while (oOut.GetDataSize() < 5000 && std::chrono::steady_clock::now() < oGiveUp) {
      pPlayer->FlushSoundDiffusionCaptureStream(oOut, iFlag, iFrequency);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Fatal, because the checks below read from the start of the buffer.
    ASSERT_GE(oOut.GetDataSize(), 5000u);
    EXPECT_EQ(iFlag, 1);
    EXPECT_EQ(iFrequency, 22050);
    EXPECT_EQ(*oOut.GetDataAt(0), 0x55) << "a sync header first";

    SNDStream oDecoder;
    // The decoder is given the channel count and rate by hand, matching the capture settings,
    // before it is opened.
    oDecoder.SetAudioChannelCount(1);
    oDecoder.SetAudioFrequency(22050);
    oDecoder.SetTask(SNDStream::kTaskDecode);
    ASSERT_TRUE(oDecoder.OpenStreamForDecode(nullptr, true));
    ASSERT_TRUE(oDecoder.AppendInput(oOut.GetDataAt(0), oOut.GetDataSize()));
    ASSERT_NO_FATAL_FAILURE(SoundTesting::DecodeAll(oDecoder));
    // The bound lies below the 22050 bytes fed in, since the loop may stop before the last of the
    // sound has come out.
    EXPECT_GT(oDecoder.GetOutputAudioBuffer().oBuffer.GetDataSize(), 18000u);
    // Coding is lossy, so the peak is only held to be well above silence, not equal to 9000.
    EXPECT_GT(oDecoder.GetPeakLevel(), 5000);
    pSound->Shutdown();
  });
}

TEST_F(GamePlayerTest, TheEnvironmentKeepsNamedValuesWithTheirStatus) {
  EXPECT_EQ(pPlayer->GetEnvironmentVariableStatus("Score"), GamePlayer::kVariableStatusAbsent);
  AIVariable oScore;
  oScore.Set(12.0f);
  AIVariable* pStored = pPlayer->SetEnvironmentVariableA("Score", oScore);
  ASSERT_NE(pStored, nullptr);
  oScore.Set(13.0f);
  // The same address comes back: an existing variable is overwritten in place, so pStored sees 13
  // without another lookup.
  EXPECT_EQ(pPlayer->SetEnvironmentVariableA("Score", oScore), pStored);
  EXPECT_EQ(pStored->GetNumberValue(), 13.0f);
  EXPECT_EQ(pPlayer->AddEnvironmentVariable("Score"), pStored);
  EXPECT_EQ(pPlayer->AddEnvironmentVariable("Armor")->GetType(), AIVariable::kTypeNil);

  // A present variable starts with status 0, which differs from the absent status, so callers can
  // tell the two apart.
  EXPECT_EQ(pPlayer->GetEnvironmentVariableStatus("Score"), 0u);
  pPlayer->SetEnvironmentVariableStatus("Score", 7);
  pPlayer->SetEnvironmentVariableStatus("Ghost", 7);  // absent: nothing
  EXPECT_EQ(pPlayer->GetEnvironmentVariableStatus("Score"), 7u);
  EXPECT_EQ(pPlayer->GetEnvironmentVariableStatus("Ghost"), GamePlayer::kVariableStatusAbsent);

  // Score and Armor only: setting the status of Ghost did not create it.
  ASSERT_EQ(pPlayer->GetEnvironmentVariableCount(), 2u);
  EXPECT_TRUE(*pPlayer->GetEnvironmentVariableNameAt(0) == "Armor");  // sorted by name
  EXPECT_EQ(pPlayer->GetEnvironmentVariableAt(2), nullptr);
  // Index 2 is one past the end and removes nothing; index 0 then takes out Armor.
  pPlayer->RemoveEnvironmentVariableAt(2);
  pPlayer->RemoveEnvironmentVariableAt(0);
  EXPECT_EQ(pPlayer->GetEnvironmentVariableA("Armor"), nullptr);
  pPlayer->RemoveAllEnvironmentVariables();
  EXPECT_EQ(pPlayer->GetEnvironmentVariableCount(), 0u);
}

}  // namespace
}  // namespace Veldra::EngineCore
