/*
 * Gives Lua scripts the `sound` package, a thin layer over the sound controller of an object. Each
 * binding resolves argument 1 to a controller, reads its remaining arguments from fixed stack
 * positions and forwards them; the controller keeps all the state. Without a controller setters do
 * nothing, while getters still push one value: false, 0 or an empty text. A table pairs the script
 * names with the bindings, and the package object hands it out by count and index.
 */
#include "HighLevel/Scripting/Sound/AIScriptAPI_Sound.h"

#include <lua.h>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "HighLevel/Sound/SoundController.h"
#include "LowLevel/Sound/SNDSound.h"
#include "LowLevel/Sound/SoundBank.h"

namespace Veldra::EngineCore {

// The one instance of the package defined here; it needs no set-up, as the function table behind
// it is a compile-time constant.
AIScriptAPI_Sound AIScriptAPI_Sound::oThePackage;

namespace {

using B = ScriptBinding;

// The controller of the object of argument 1, or null (bad handle, no sound controller).
SoundController* ReadController(lua_State* L) {
  // The object is asked whether it has a controller before the controller is fetched, and a null
  // object stops the test first.
  auto* pObject = static_cast<Object*>(B::ReadHandle(L, 1, Handle::kKindObject));
  return pObject && pObject->HasSoundController() ? pObject->GetSoundController() : nullptr;
}

// Volume, loop flag and priority are arguments 3 to 5. They are read only once a controller is
// found, so without one the other arguments are never looked at.
int Play(lua_State* L) {
  if (SoundController* p = ReadController(L)) {
    p->PlaySoundA(B::ReadUnsigned(L, 2), B::ReadNumber(L, 3), B::ReadBoolean(L, 4), B::ReadNumber(L, 5));
  }
  return 0;
}

int Pause(lua_State* L) {
  if (SoundController* p = ReadController(L)) p->PauseSound(B::ReadUnsigned(L, 2));
  return 0;
}

int Resume(lua_State* L) {
  if (SoundController* p = ReadController(L)) p->ResumeSound(B::ReadUnsigned(L, 2));
  return 0;
}

int Stop(lua_State* L) {
  if (SoundController* p = ReadController(L)) p->StopSound(B::ReadUnsigned(L, 2));
  return 0;
}

int SetVolume(lua_State* L) {
  if (SoundController* p = ReadController(L)) p->SetSoundVolume(B::ReadUnsigned(L, 2), B::ReadNumber(L, 3));
  return 0;
}

int SetPitch(lua_State* L) {
  if (SoundController* p = ReadController(L)) p->SetSoundPitch(B::ReadUnsigned(L, 2), B::ReadNumber(L, 3));
  return 0;
}

// A sound that is not playing and an object without a controller both answer false; the script
// always gets a boolean, not nil.
int IsPlaying(lua_State* L) {
  SoundController* p = ReadController(L);
  B::PushBoolean(L, p && p->IsSoundPlaying(B::ReadUnsigned(L, 2)));
  return 1;
}

int IsPaused(lua_State* L) {
  SoundController* p = ReadController(L);
  B::PushBoolean(L, p && p->IsSoundPaused(B::ReadUnsigned(L, 2)));
  return 1;
}

// Pushes a number on both paths because the returned 1 tells Lua to take one value from the stack.
int GetPlaybackProgress(lua_State* L) {
  SoundController* p = ReadController(L);
  B::PushNumber(L, p ? p->GetSoundPlaybackProgress(B::ReadUnsigned(L, 2)) : 0.0f);
  return 1;
}

int SetPlaybackProgress(lua_State* L) {
  if (SoundController* p = ReadController(L)) p->SetSoundPlaybackProgress(B::ReadUnsigned(L, 2), B::ReadNumber(L, 3));
  return 0;
}

// "" rather than nil for every case without a name.
int GetName(lua_State* L) {
  // The lookup runs from controller to bank to sound, and a null at any step carries through to
  // the end, where it becomes the empty text.
  SoundController* p = ReadController(L);
  SoundBank* pBank = p ? p->GetSoundBank() : nullptr;
  SNDSound* pSound = pBank ? pBank->GetSound(B::ReadUnsigned(L, 2)) : nullptr;
  B::PushText(L, pSound ? pSound->GetName().GetBuffer() : "");
  return 1;
}

// Argument 2 is the flag here, not a sound index: the distance attenuation is switched for the
// controller as a whole.
int EnableSpatialization(lua_State* L) {
  if (SoundController* p = ReadController(L)) p->EnableDistanceAttenuation(B::ReadBoolean(L, 2));
  return 0;
}

int IsSpatializationEnabled(lua_State* L) {
  SoundController* p = ReadController(L);
  B::PushBoolean(L, p && p->UseDistanceAttenuation());
  return 1;
}

// The factor is forwarded as read, with no limit on its sign or size.
int SetSpatializationRolloffFactor(lua_State* L) {
  if (SoundController* p = ReadController(L)) p->SetAttenuationRolloffFactor(B::ReadNumber(L, 2));
  return 0;
}

// 0 without a controller, not the controller's default of 1.
int GetSpatializationRolloffFactor(lua_State* L) {
  SoundController* p = ReadController(L);
  B::PushNumber(L, p ? p->GetAttenuationRolloffFactor() : 0.0f);
  return 1;
}

int SetSpatializationReferenceDistance(lua_State* L) {
  if (SoundController* p = ReadController(L)) p->SetAttenuationReferenceDistance(B::ReadNumber(L, 2));
  return 0;
}

// A 0 may mean that there is no controller, so it does not prove that the distance was set to 0.
int GetSpatializationReferenceDistance(lua_State* L) {
  SoundController* p = ReadController(L);
  B::PushNumber(L, p ? p->GetAttenuationReferenceDistance() : 0.0f);
  return 1;
}

// The short form of play: volume 1, no loop and priority 1, so that playSound(h, 3) does what
// play(h, 3, 1, false, 1) does. Further arguments are ignored.
int PlaySound(lua_State* L) {
  if (SoundController* p = ReadController(L)) p->PlaySoundA(B::ReadUnsigned(L, 2), 1.0f, false, 1.0f);
  return 0;
}

// Each row holds the script name, the binding, the names of its results and then of its arguments;
// these texts have to be kept in step with the stack positions the binding reads, as nothing here
// checks one against the other. The closing 1 appears only in the row marked as deprecated. A
// binding that is missing from this table cannot be reached through the package.
constexpr ScriptAPIFunction kFunctions[] = {
    {"play", &Play, "", "hObject, nSoundIndex, nVolume, bLoop, nPriority", "", 0},
    {"pause", &Pause, "", "hObject, nSoundIndex", "", 0},
    {"resume", &Resume, "", "hObject, nSoundIndex", "", 0},
    {"stop", &Stop, "", "hObject, nSoundIndex", "", 0},
    {"setVolume", &SetVolume, "", "hObject, nSoundIndex, nVolume", "", 0},
    {"setPitch", &SetPitch, "", "hObject, nSoundIndex, nPitch", "", 0},
    {"isPlaying", &IsPlaying, "bPlaying", "hObject, nSoundIndex", "", 0},
    {"isPaused", &IsPaused, "bPaused", "hObject, nSoundIndex", "", 0},
    {"getPlaybackProgress", &GetPlaybackProgress, "nValue", "hObject, nSoundIndex", "", 0},
    {"setPlaybackProgress", &SetPlaybackProgress, "", "hObject, nSoundIndex, nValue", "", 0},
    {"getName", &GetName, "sName", "hObject, nSoundIndex", "", 0},
    {"enableSpatialization", &EnableSpatialization, "", "hObject, bEnable", "", 0},
    {"isSpatializationEnabled", &IsSpatializationEnabled, "bYes", "hObject", "", 0},
    {"setSpatializationRolloffFactor", &SetSpatializationRolloffFactor, "", "hObject, nFactor", "", 0},
    {"getSpatializationRolloffFactor", &GetSpatializationRolloffFactor, "nFactor", "hObject", "", 0},
    {"setSpatializationReferenceDistance", &SetSpatializationReferenceDistance, "", "hObject, nDistance", "", 0},
    {"getSpatializationReferenceDistance", &GetSpatializationReferenceDistance, "nDistance", "hObject", "", 0},
    {"playSound", &PlaySound, "", "hObject, nSoundIndex", "Deprecated...", 1},
};

}  // namespace

// Derived from the table, so a new row is counted without a change here; the 18 rows give 18.
unsigned int AIScriptAPI_Sound::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }

// The index is not checked: it must be below GetFunctionCount(), so 0 to 17 with the present rows.
// The pointer refers to static data and stays valid for the whole run; the caller must not free
// it.
ScriptAPIFunction const* AIScriptAPI_Sound::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }

}  // namespace Veldra::EngineCore
