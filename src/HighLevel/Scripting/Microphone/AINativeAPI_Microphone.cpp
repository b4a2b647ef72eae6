// The native callbacks of the `microphone` package. tSpectrum resolves only to a table entry; the
// levels are appended after what the table holds.

#include "HighLevel/Scripting/Microphone/AINativeAPI_Microphone.h"

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/Microphone/AIScriptAPI_Microphone_Operations.h"
#include "LowLevel/Sound/SNDDevice.h"

namespace Veldra::EngineCore::NativeMicrophone {

namespace {

namespace O = MicrophoneOperations;
using Value = VoxX::AIVariable;

}  // namespace

// Without a sound device the rate is dropped unread and nothing is kept for later. The 0 goes with
// an untouched pResults; a callback that fills slot 0 itself, as the nil case of
// GetDiffusionListUserIDAt does, returns 1.
int SetRate(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  if (SNDDevice* p = O::GetDevice()) p->SetAudioCaptureFrequency(a.GetUInt32(0));
  return 0;
}

// The && stops at a null device, so false means either that there is no device or that the device
// answered false.
int Enable(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  SNDDevice* p = O::GetDevice();
  return PutBoolean(pResults, p && p->EnableAudioCapture(a.GetBoolean(0)));
}

// A missing device reads as level 0, which a caller cannot tell from a device reporting 0.
int GetActivityLevel(int iArgumentCount, Value const* pArguments, Value* pResults) {
  SNDDevice const* p = O::GetDevice();
  return PutNumber(pResults, p ? p->GetAudioCaptureActivityLevel() : 0.0f);
}

// A switch of its own beside Enable: GetSpectrumLevels tests this one, not whether capture is on.
int EnableSpectrumAnalyzer(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  SNDDevice* p = O::GetDevice();
  return PutBoolean(pResults, p && p->EnableAudioCaptureSpectrumAnalyzer(a.GetBoolean(0)));
}

// The number goes on as given and the operation rounds it: 100 lies between 64 and 128, 36 from
// one and 28 from the other, so the device is handed 128. A null device may be passed, as the
// operation checks for it.
int SetSpectrumWidth(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  O::SetSpectrumWidth(O::GetDevice(), a.GetUInt32(0));
  return 0;
}

// The device's own count, hence the rounded width rather than the number once asked for. It is
// also how many items a successful GetSpectrumLevels appends.
int GetSpectrumWidth(int iArgumentCount, Value const* pArguments, Value* pResults) {
  SNDDevice const* p = O::GetDevice();
  return PutNumber(pResults, static_cast<float>(p ? p->GetAudioCaptureSpectrumLevelCount() : 0));
}

// The cast from the untyped handle pointer holds only because the kind asked for is kKindTable;
// change the two together. A null table needs no test here, since the operation answers false for
// it.
int GetSpectrumLevels(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  auto* pTable = static_cast<Array<AIVariable>*>(a.GetHandle(0, Handle::kKindTable));
  return PutBoolean(pResults, O::AppendSpectrumLevels(O::GetDevice(), pTable));
}

int SetRecordingQuality(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  if (SNDDevice* p = O::GetDevice()) p->SetRecordingQuality(a.GetFloat(0));
  return 0;
}

int StartRecordingAsMusic(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  SNDDevice* p = O::GetDevice();
  return PutBoolean(pResults, p && p->StartRecordingAsMusic(String(a.GetString(0))));
}

int StopRecording(int iArgumentCount, Value const* pArguments, Value* pResults) {
  if (SNDDevice* p = O::GetDevice()) p->StopRecording();
  return 0;
}

// Only the device is asked, so this can succeed without a current user. The diffusion list belongs
// to the GamePlayer and is edited separately by the callbacks below.
int StartDiffusion(int iArgumentCount, Value const* pArguments, Value* pResults) {
  SNDDevice* p = O::GetDevice();
  return PutBoolean(pResults, p && p->StartRecordingAsStream());
}

int AddUserToDiffusionList(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  GamePlayer* pUser = O::GetCurrentUser();
  return PutBoolean(pResults, pUser && pUser->AddUserToSoundDiffusionList(a.GetUInt32(0)));
}

int RemoveUserFromDiffusionList(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  if (GamePlayer* pUser = O::GetCurrentUser()) pUser->RemoveUserFromSoundDiffusionList(a.GetUInt32(0));
  return 0;
}

// False stands for an absent user as well as for an identifier that is not in the list.
int IsUserInDiffusionList(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  GamePlayer const* pUser = O::GetCurrentUser();
  return PutBoolean(pResults, pUser && pUser->IsUserInSoundDiffusionList(a.GetUInt32(0)));
}

int EmptyDiffusionList(int iArgumentCount, Value const* pArguments, Value* pResults) {
  if (GamePlayer* pUser = O::GetCurrentUser()) pUser->EmptySoundDiffusionList();
  return 0;
}

int GetDiffusionListUserCount(int iArgumentCount, Value const* pArguments, Value* pResults) {
  GamePlayer const* pUser = O::GetCurrentUser();
  return PutNumber(pResults, static_cast<float>(pUser ? pUser->GetSoundDiffusionListUserCount() : 0));
}

// Indices are 0-based: with 3 users listed, 0 to 2 give an identifier, while 3 gives nil. Nil
// keeps "no such entry" apart from any number an identifier could be.
int GetDiffusionListUserIDAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  unsigned int iUserID = 0;
  // iUserID is written only when the operation answers true, so it is used only past this branch.
  if (!O::GetDiffusionListUserIDAt(O::GetCurrentUser(), a.GetUInt32(0), iUserID)) {
    pResults[0].SetNil();
    return 1;
  }
  return PutNumber(pResults, static_cast<float>(iUserID));
}

}  // namespace Veldra::EngineCore::NativeMicrophone
