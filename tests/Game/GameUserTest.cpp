#include "Game/GameUser.h"

#include <gtest/gtest.h>

#include <string>

#include "Game/GameManager.h"
#include "HighLevel/AI/AIRuntimeTesting.h"
#include "LowLevel/Sound/SNDDevice.h"
#include "LowLevel/Sound/SNDStream.h"
#include "Network/NetworkManager.h"

namespace Veldra::ClientCore {
namespace {

using EngineCore::GamePlayer;
using EngineCore::Object;
using EngineCore::SNDStream;
using EngineCore::Transform;

// A few bytes of voice: an ADPCM sync header and silence.
std::string const kVoice("\x55\0\0\0\0\0\0\0", 8);

// The remote user 9 speaks; the fixture's current player listens.
class GameUserVoiceTest : public EngineCore::AIRuntimeTesting::AIRuntimeTest {
protected:
  void SetUp() override {
    AIRuntimeTest::SetUp();
    ASSERT_TRUE(EngineCore::NewObject(pNetwork));
    ASSERT_TRUE(EngineCore::NewObject(pManager));
    pNetwork->Init(&oKernel, pManager);
    pManager->InitGame(pGame, "");
    pManager->AddNewGameUser(9, 0);
    pSpeaker = pManager->GetGameUser(9);
    ASSERT_NE(pSpeaker, nullptr);
    ASSERT_NE(pSpeaker->pPlayer, nullptr);
    ASSERT_NE(pGame->GetCurrentPlayer(), nullptr);
  }
  void TearDown() override {
    EngineCore::DeleteObject(pManager);
    EngineCore::DeleteObject(pNetwork);
    AIRuntimeTest::TearDown();
  }
  void Play(unsigned int iFrequency, unsigned int iChannels, std::string const& sData = kVoice) {
    PlayUserAudioStream(pSpeaker, sData.data(), static_cast<unsigned int>(sData.size()), iFrequency, iChannels);
  }
  bool IsRegistered() {
    return oKernel.GetSoundDevice()->GetConverterThread().IsStreamRegistered(pSpeaker->pStream);
  }

  NetworkManager* pNetwork = nullptr;
  GameManager* pManager = nullptr;
  GameUser* pSpeaker = nullptr;
};

TEST_F(GameUserVoiceTest, TheFirstFrameOpensTheStreamAndAnotherFormatOpensItAfresh) {
  Play(11025, 0);
  Play(0, 1);
  Play(11025, 1, "");
  EXPECT_EQ(pSpeaker->pStream, nullptr) << "no format, no data: nothing to play";

  Play(11025, 1);
  SNDStream* pStream = pSpeaker->pStream;
  ASSERT_NE(pStream, nullptr);
  EXPECT_TRUE(IsRegistered());
  EXPECT_EQ(pStream->GetTask(), unsigned(SNDStream::kTaskDecode | SNDStream::kTaskMix));
  EXPECT_EQ(pStream->GetAudioFrequency(), 11025u);
  EXPECT_EQ(pStream->GetAudioChannelCount(), 1u);

  // Only the frequency changes: the stream takes the frame's (its old one would play the voice at the
  // wrong speed), and drops the sound it held in the old one.
  Play(8000, 1, "\x55\x01\x02\x03");
  EXPECT_EQ(pSpeaker->pStream, pStream);
  EXPECT_TRUE(IsRegistered());
  EXPECT_EQ(pStream->GetAudioFrequency(), 8000u);
  pStream->LockInputAudioBuffer();
  EXPECT_EQ(std::string(reinterpret_cast<char const*>(pStream->GetInputAudioBuffer().GetDataAt(0)),
                        pStream->GetInputAudioBuffer().GetDataSize()),
            "\x55\x01\x02\x03");
  pStream->UnlockInputAudioBuffer();
  // Only the channel count changes.
  Play(8000, 2);
  EXPECT_EQ(pStream->GetAudioChannelCount(), 2u);
  EXPECT_TRUE(IsRegistered());
  Play(0, 2);
  EXPECT_EQ(pStream->GetAudioFrequency(), 8000u);

  ReleaseUserAudioStream(pSpeaker);
  EXPECT_EQ(pSpeaker->pStream, nullptr);
  EXPECT_FALSE(oKernel.GetSoundDevice()->GetConverterThread().IsStreamRegistered(pStream));
}

// The listener stands at the origin facing -Z (its x axis is +X), reference distance 5, rolloff 1.
TEST_F(GameUserVoiceTest, TheVoiceIsPannedBySideAndFadedByDistance) {
  GamePlayer* pListening = pGame->GetCurrentPlayer();
  Object* pListener = MakeObject(1, nullptr);
  Object* pSource = MakeObject(2, nullptr);
  Object* pCamera = oKernel.GetObjectFactory()->CreateObject(Object::kTypeCamera, 3);
  ASSERT_NE(pCamera, nullptr);
  aObjects.push_back(pCamera);
  pListening->SetSoundSourceReferenceDistance(5.0f);
  pListening->SetSoundSourceRolloffFactor(1.0f);
  struct Case {
    float x, y, z;
    float fFirst, fSecond;
  };
  // Straight ahead both gains are the attenuation a = r / ((d - r) f + r); from the +X side the first
  // is 0.2 and the second min(2a, 1).
  for (Case const& c : {Case{0, 0, -20, 0.25f, 0.25f}, Case{20, 0, 0, 0.2f, 0.5f}, Case{-20, 0, 0, 0.5f, 0.2f},
                        Case{10, 0, 0, 0.2f, 1.0f}, Case{0, 0, -3, 1.0f, 1.0f}, Case{0, 0, 0, 1.0f, 1.0f},
                        Case{0, 0, -2000, 0.2f, 0.2f}}) {
    pSource->GetTransform().SetTranslation(c.x, c.y, c.z, Transform::kSpaceGlobal);
    for (int iSetting = 0; iSetting < 2; ++iSetting) {
      // First the listener is the current player's sound source object, then its camera.
      pListening->SetSoundSourceObject(iSetting == 0 ? pListener : nullptr);
      pListening->SetMainCamera(iSetting == 0 ? nullptr : pCamera);
      pSpeaker->pPlayer->SetSoundSourceObject(pSource);
      Play(11025, 1);
      Play(11025, 1);
      ASSERT_NE(pSpeaker->pStream, nullptr);
      EXPECT_NEAR(pSpeaker->pStream->GetLeftGain() / 65536.0, c.fFirst, 1e-4) << c.x << " " << c.z;
      EXPECT_NEAR(pSpeaker->pStream->GetRightGain() / 65536.0, c.fSecond, 1e-4) << c.x << " " << c.z;
    }
  }
  // Without a sound source of the speaker's, or without anyone listening, nothing is panned.
  pSpeaker->pPlayer->SetSoundSourceObject(nullptr);
  Play(11025, 1);
  EXPECT_EQ(pSpeaker->pStream->GetLeftGain(), 65536);
  EXPECT_EQ(pSpeaker->pStream->GetRightGain(), 65536);
  pSpeaker->pPlayer->SetSoundSourceObject(pSource);
  pListening->SetSoundSourceObject(nullptr);
  pListening->SetMainCamera(nullptr);
  pSource->GetTransform().SetTranslation(20, 0, 0, Transform::kSpaceGlobal);
  Play(11025, 1);
  EXPECT_EQ(pSpeaker->pStream->GetLeftGain(), 65536);
  pSpeaker->pPlayer->SetSoundSourceObject(nullptr);
}

}  // namespace
}  // namespace Veldra::ClientCore
