// A session user's record and its incoming voice: the voice stream it owns, opened by the format of
// the frames and panned by where the speaker's sound source is from the listener.

#include "Game/GameUser.h"

#include <algorithm>

#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Object/Object.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Sound/SNDDevice.h"
#include "LowLevel/Sound/SNDStream.h"

namespace Veldra::ClientCore {

using EngineCore::GamePlayer;
using EngineCore::Object;
using EngineCore::SNDStream;
using EngineCore::Transform;
using EngineCore::Vector3;

namespace {

constexpr float kFarthestVoice = 1000.0f;
constexpr float kQuietestSide = 0.2f;

float ClampGain(float f) { return std::min(std::max(f, kQuietestSide), 1.0f); }

void ComputePanning(GameUser const& oUser, float& fFirst, float& fSecond) {
  fFirst = fSecond = 1.0f;
  Object* pSource = oUser.pPlayer ? oUser.pPlayer->GetSoundSourceObject() : nullptr;
  GamePlayer* pListening = oUser.pGame ? oUser.pGame->GetCurrentPlayer() : nullptr;
  if (!pSource || !pListening) return;
  Object* pListener = pListening->GetSoundSourceObject();
  if (!pListener) pListener = pListening->GetActiveCamera();
  if (!pListener) return;
  Vector3 const oToSource = pSource->GetTransform().GetTranslation(Transform::kSpaceGlobal) -
                            pListener->GetTransform().GetTranslation(Transform::kSpaceGlobal);
  float const fReference = pListening->GetSoundSourceReferenceDistance();
  float const fRolloff = pListening->GetSoundSourceRolloffFactor();
  // Within the reference distance (even one beyond the farthest voice) the voice is at full level.
  float const fDistance = std::max(std::min(oToSource.Length(), kFarthestVoice), fReference);
  float const fDivisor = (fDistance - fReference) * fRolloff + fReference;
  // No reference distance and no rolloff: nothing fades.
  float const fAttenuation = fDivisor > 0.0f ? fReference / fDivisor : 1.0f;
  Vector3 oDirection = oToSource;
  // A source at the listener's own place has no side (the normalised null vector stays null).
  oDirection.Normalize();
  float const fSide = pListener->GetTransform().GetXAxis(Transform::kSpaceGlobal).DotProduct(oDirection);
  float const fTurn = fSide * std::abs(fSide);
  fFirst = ClampGain((1.0f - fTurn) * fAttenuation);
  fSecond = ClampGain((1.0f + fTurn) * fAttenuation);
}

}  // namespace

GameUser::~GameUser() { ReleaseUserAudioStream(this); }

void PlayUserAudioStream(GameUser* pUser, void const* pData, unsigned int iSize, unsigned int iFrequency,
                         unsigned int iChannelCount) {
  if (!pUser || !pData || iSize == 0) return;
  // A format no decoder opens would only pile the bytes up in a stream that never plays.
  if (iFrequency == 0 || iFrequency > 0xFFFF || iChannelCount == 0 || iChannelCount > 0xFF) return;
  EngineCore::SNDDevice* pDevice = EngineCore::Kernel::GetInstance()->GetSoundDevice();
  if (!pDevice) return;
  if (!pUser->pStream && !SNDStream::Create(pUser->pStream)) return;
  SNDStream* pStream = pUser->pStream;
  EngineCore::SNDConverterThread& oConverter = pDevice->GetConverterThread();
  bool const bRegistered = oConverter.IsStreamRegistered(pStream);
  // Either value differing is another format: the decoder must start over at the frame's.
  if (!bRegistered || pStream->GetAudioFrequency() != iFrequency || pStream->GetAudioChannelCount() != iChannelCount) {
    if (bRegistered) pDevice->UnregisterStream(pStream);
    pStream->SetTask(SNDStream::kTaskDecode | SNDStream::kTaskMix);
    pStream->SetAudioChannelCount(static_cast<unsigned char>(iChannelCount));
    pStream->SetAudioFrequency(static_cast<unsigned short>(iFrequency));
    pStream->LockInputAudioBuffer();
    // Sound of the old format cannot be decoded in the new one.
    pStream->GetInputAudioBuffer().Empty(false);
    pStream->GetInputAudioBuffer().AddData(iSize, pData);
    pStream->UnlockInputAudioBuffer();
    pDevice->RegisterStream(pStream);
    return;
  }
  float fFirst = 1.0f, fSecond = 1.0f;
  ComputePanning(*pUser, fFirst, fSecond);
  pStream->LockInputAudioBuffer();
  pStream->ClearInputAudioBuffer();
  pStream->SetAudioPanning(fFirst, fSecond);
  pStream->GetInputAudioBuffer().AddData(iSize, pData);
  pStream->UnlockInputAudioBuffer();
}

void ReleaseUserAudioStream(GameUser* pUser) {
  if (!pUser) return;
  SNDStream::Destroy(pUser->pStream);
  pUser->oStreamBuffer.Empty(true);
}

}  // namespace Veldra::ClientCore
