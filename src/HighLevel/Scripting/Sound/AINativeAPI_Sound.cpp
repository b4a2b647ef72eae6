// The native callbacks of the `sound` package: the object's sound controller plays, pauses, places
// and reports the sounds of its bank, as for the script twin. Without a sound controller setters do
// nothing and getters answer false, 0 or "".

#include "HighLevel/Scripting/Sound/AINativeAPI_Sound.h"

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Sound/SoundController.h"
#include "LowLevel/Sound/SNDSound.h"
#include "LowLevel/Sound/SoundBank.h"

namespace Veldra::EngineCore::NativeSound {

namespace {

using Value = VoxX::AIVariable;

// Unpacks what the callbacks have in common: argument 0 is the object, and its controller is
// looked up once per call. The pointer is null when the handle finds no object or the object has
// no sound controller, so each callback has to test it before use. Indices count from 0 here, one
// less than the Lua positions of the script twin.
struct Call {
  Call(int iCount, Value const* pArguments) : a(iCount, pArguments) {
    auto* pObject = static_cast<Object*>(a.GetHandle(0, Handle::kKindObject));
    pController = pObject && pObject->HasSoundController() ? pObject->GetSoundController() : nullptr;
  }
  // Read on demand, because the spatialization callbacks take no sound index: their argument 1 is
  // the flag or the value itself.
  unsigned int Sound() const { return a.GetUInt32(1); }

  NativeArguments a;
  SoundController* pController;
};

}  // namespace

// Arguments 2 to 4 are the volume, the loop flag and the priority. The return value is the number
// of results written, so this and the other setters return 0 and leave pResults alone.
int Play(int iArgumentCount, Value const* pArguments, Value* pResults) {
  Call const c(iArgumentCount, pArguments);
  if (c.pController) c.pController->PlaySoundA(c.Sound(), c.a.GetFloat(2), c.a.GetBoolean(3), c.a.GetFloat(4));
  return 0;
}

int Pause(int iArgumentCount, Value const* pArguments, Value* pResults) {
  Call const c(iArgumentCount, pArguments);
  if (c.pController) c.pController->PauseSound(c.Sound());
  return 0;
}

int Resume(int iArgumentCount, Value const* pArguments, Value* pResults) {
  Call const c(iArgumentCount, pArguments);
  if (c.pController) c.pController->ResumeSound(c.Sound());
  return 0;
}

int Stop(int iArgumentCount, Value const* pArguments, Value* pResults) {
  Call const c(iArgumentCount, pArguments);
  if (c.pController) c.pController->StopSound(c.Sound());
  return 0;
}

// The volume goes to the controller as it was read; no range is applied here.
int SetVolume(int iArgumentCount, Value const* pArguments, Value* pResults) {
  Call const c(iArgumentCount, pArguments);
  if (c.pController) c.pController->SetSoundVolume(c.Sound(), c.a.GetFloat(2));
  return 0;
}

int SetPitch(int iArgumentCount, Value const* pArguments, Value* pResults) {
  Call const c(iArgumentCount, pArguments);
  if (c.pController) c.pController->SetSoundPitch(c.Sound(), c.a.GetFloat(2));
  return 0;
}

// The null test comes first in the condition, so without a controller the sound is never asked for
// and the answer is false.
int IsPlaying(int iArgumentCount, Value const* pArguments, Value* pResults) {
  Call const c(iArgumentCount, pArguments);
  return PutBoolean(pResults, c.pController && c.pController->IsSoundPlaying(c.Sound()));
}

int IsPaused(int iArgumentCount, Value const* pArguments, Value* pResults) {
  Call const c(iArgumentCount, pArguments);
  return PutBoolean(pResults, c.pController && c.pController->IsSoundPaused(c.Sound()));
}

// The result slot is written on both paths, since the returned 1 promises the caller a value
// there.
int GetPlaybackProgress(int iArgumentCount, Value const* pArguments, Value* pResults) {
  Call const c(iArgumentCount, pArguments);
  pResults[0].SetNumberValue(c.pController ? c.pController->GetSoundPlaybackProgress(c.Sound()) : 0.0f);
  return 1;
}

int SetPlaybackProgress(int iArgumentCount, Value const* pArguments, Value* pResults) {
  Call const c(iArgumentCount, pArguments);
  if (c.pController) c.pController->SetSoundPlaybackProgress(c.Sound(), c.a.GetFloat(2));
  return 0;
}

// The name comes from the controller's bank, and each step may end the search: no controller, no
// bank, or no sound under that index all give the empty text. The buffer is used within the same
// expression that fetches the name, so it is still valid while the result is being set.
int GetName(int iArgumentCount, Value const* pArguments, Value* pResults) {
  Call const c(iArgumentCount, pArguments);
  SoundBank* pBank = c.pController ? c.pController->GetSoundBank() : nullptr;
  SNDSound* pSound = pBank ? pBank->GetSound(c.Sound()) : nullptr;
  SetNativeResultString(pResults[0], pSound ? pSound->GetName().GetBuffer() : "");
  return 1;
}

// Acts on the controller and not on one sound: argument 1 is the flag, and what it switches is the
// distance attenuation.
int EnableSpatialization(int iArgumentCount, Value const* pArguments, Value* pResults) {
  Call const c(iArgumentCount, pArguments);
  if (c.pController) c.pController->EnableDistanceAttenuation(c.a.GetBoolean(1));
  return 0;
}

int IsSpatializationEnabled(int iArgumentCount, Value const* pArguments, Value* pResults) {
  Call const c(iArgumentCount, pArguments);
  return PutBoolean(pResults, c.pController && c.pController->UseDistanceAttenuation());
}

// Any value, negative ones too: it only changes what later starts pass to the sound device.
int SetSpatializationRolloffFactor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  Call const c(iArgumentCount, pArguments);
  if (c.pController) c.pController->SetAttenuationRolloffFactor(c.a.GetFloat(1));
  return 0;
}

// Like the rolloff factor, one value for the whole controller, handed on without a range check.
int SetSpatializationReferenceDistance(int iArgumentCount, Value const* pArguments, Value* pResults) {
  Call const c(iArgumentCount, pArguments);
  if (c.pController) c.pController->SetAttenuationReferenceDistance(c.a.GetFloat(1));
  return 0;
}

}  // namespace Veldra::EngineCore::NativeSound
