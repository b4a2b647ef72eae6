/*
 * Binds the `microphone` functions to Lua: a binding reads its arguments from the Lua stack, calls
 * the sound device or the current user, and returns how many results it pushed. The device and the
 * user are looked up again on each call, so no pointer outlives a call and either may be null.
 * Width rounding, level copying and the list's index check are left to MicrophoneOperations, which
 * the native callbacks share. The package object hands out the bindings through the constant table
 * at the end.
 */
#include "HighLevel/Scripting/Microphone/AIScriptAPI_Microphone.h"

#include <lua.h>

#include "HighLevel/AI/AIVariable.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Scripting/Microphone/AIScriptAPI_Microphone_Operations.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "LowLevel/Sound/SNDDevice.h"

namespace Veldra::EngineCore {

AIScriptAPI_Microphone AIScriptAPI_Microphone::oThePackage;

namespace {

namespace O = MicrophoneOperations;
using B = ScriptBinding;

// Shorthands for the bindings below. Both results can be null and are tested before use, here or
// in the operation they are passed to.
SNDDevice* Device() { return O::GetDevice(); }
GamePlayer* CurrentUser() { return O::GetCurrentUser(); }

// Lua arguments count from 1, so the first is 1 here where the native twin reads 0.
int SetRate(lua_State* L) {
  if (SNDDevice* p = Device()) p->SetAudioCaptureFrequency(B::ReadUnsigned(L, 1));
  return 0;
}

// The argument is read only once a device is found; without one the script gets false.
int Enable(lua_State* L) {
  SNDDevice* p = Device();
  return B::PushBoolean(L, p && p->EnableAudioCapture(B::ReadBoolean(L, 1)));
}

// PushNumber is followed by an explicit 1, the result count Lua expects. Forgetting it would lose
// the pushed value.
int GetActivityLevel(lua_State* L) {
  SNDDevice* p = Device();
  B::PushNumber(L, p ? p->GetAudioCaptureActivityLevel() : 0.0f);
  return 1;
}

int EnableSpectrumAnalyzer(lua_State* L) {
  SNDDevice* p = Device();
  return B::PushBoolean(L, p && p->EnableAudioCaptureSpectrumAnalyzer(B::ReadBoolean(L, 1)));
}

int SetSpectrumWidth(lua_State* L) {
  O::SetSpectrumWidth(Device(), B::ReadUnsigned(L, 1));
  return 0;
}

int GetSpectrumWidth(lua_State* L) {
  SNDDevice* p = Device();
  B::PushUnsigned(L, p ? p->GetAudioCaptureSpectrumLevelCount() : 0);
  return 1;
}

// The script supplies the table and gets only a boolean back. Levels go after what the table
// holds, so two calls on the same table at width 64 leave 128 new items unless the script empties
// it in between.
int GetSpectrumLevels(lua_State* L) {
  return B::PushBoolean(L, O::AppendSpectrumLevels(Device(), static_cast<Array<AIVariable>*>(B::ReadHandle(L, 1, Handle::kKindTable))));
}

int SetRecordingQuality(lua_State* L) {
  if (SNDDevice* p = Device()) p->SetRecordingQuality(B::ReadNumber(L, 1));
  return 0;
}

int StartRecordingAsMusic(lua_State* L) {
  SNDDevice* p = Device();
  return B::PushBoolean(L, p && p->StartRecordingAsMusic(String(B::ReadText(L, 1))));
}

int StopRecording(lua_State*) {
  if (SNDDevice* p = Device()) p->StopRecording();
  return 0;
}

// Starts the same device's recording as a stream instead of a named music; StopRecording ends
// either.
int StartDiffusion(lua_State* L) {
  SNDDevice* p = Device();
  return B::PushBoolean(L, p && p->StartRecordingAsStream());
}

int AddUserToDiffusionList(lua_State* L) {
  GamePlayer* pUser = CurrentUser();
  return B::PushBoolean(L, pUser && pUser->AddUserToSoundDiffusionList(B::ReadUnsigned(L, 1)));
}

int RemoveUserFromDiffusionList(lua_State* L) {
  if (GamePlayer* pUser = CurrentUser()) pUser->RemoveUserFromSoundDiffusionList(B::ReadUnsigned(L, 1));
  return 0;
}

int IsUserInDiffusionList(lua_State* L) {
  GamePlayer* pUser = CurrentUser();
  return B::PushBoolean(L, pUser && pUser->IsUserInSoundDiffusionList(B::ReadUnsigned(L, 1)));
}

int EmptyDiffusionList(lua_State*) {
  if (GamePlayer* pUser = CurrentUser()) pUser->EmptySoundDiffusionList();
  return 0;
}

int GetDiffusionListUserCount(lua_State* L) {
  GamePlayer* pUser = CurrentUser();
  B::PushUnsigned(L, pUser ? pUser->GetSoundDiffusionListUserCount() : 0);
  return 1;
}

// The operation checks the index against the list's count, so a script may walk from 0 until it
// gets nil. One value is pushed on both paths, which is why the 1 is shared.
int GetDiffusionListUserIDAt(lua_State* L) {
  unsigned int iUserID = 0;
  if (O::GetDiffusionListUserIDAt(CurrentUser(), B::ReadUnsigned(L, 1), iUserID)) {
    B::PushUnsigned(L, iUserID);
  } else {
    B::PushNil(L);
  }
  return 1;
}

// Pairs a script name with its binding and the names of its result and parameters. stopRecording
// and stopDiffusion share one binding on purpose, so a change to StopRecording reaches both. Being
// constexpr, the table is ready before any dynamic initialisation runs.
constexpr ScriptAPIFunction kFunctions[] = {
    {"setRate", &SetRate, "", "nRate", "", 0},
    {"enable", &Enable, "bOK", "bEnable", "", 0},
    {"getActivityLevel", &GetActivityLevel, "nLevel", "", "", 0},
    {"enableSpectrumAnalyzer", &EnableSpectrumAnalyzer, "bOK", "bEnable", "", 0},
    {"setSpectrumWidth", &SetSpectrumWidth, "", "nWidth", "", 0},
    {"getSpectrumWidth", &GetSpectrumWidth, "nWidth", "", "", 0},
    {"getSpectrumLevels", &GetSpectrumLevels, "bOK", "tSpectrum", "", 0},
    {"setRecordingQuality", &SetRecordingQuality, "", "nQuality", "", 0},
    {"startRecordingAsMusic", &StartRecordingAsMusic, "bOK", "sMusicName", "", 0},
    {"stopRecording", &StopRecording, "", "", "", 0},
    {"startDiffusion", &StartDiffusion, "bOK", "", "", 0},
    {"stopDiffusion", &StopRecording, "", "", "", 0},
    {"addUserToDiffusionList", &AddUserToDiffusionList, "bOK", "nUserID", "", 0},
    {"removeUserFromDiffusionList", &RemoveUserFromDiffusionList, "", "nUserID", "", 0},
    {"isUserInDiffusionList", &IsUserInDiffusionList, "bYes", "nUserID", "", 0},
    {"emptyDiffusionList", &EmptyDiffusionList, "", "", "", 0},
    {"getDiffusionListUserCount", &GetDiffusionListUserCount, "nCount", "", "", 0},
    {"getDiffusionListUserIDAt", &GetDiffusionListUserIDAt, "nUserID", "nIndex", "", 0},
};

}  // namespace

// Taken from the table's size, so adding a row needs no second edit.
unsigned int AIScriptAPI_Microphone::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }

// The index is not checked: it must be below GetFunctionCount().
ScriptAPIFunction const* AIScriptAPI_Microphone::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }

}  // namespace Veldra::EngineCore
