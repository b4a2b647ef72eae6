// The native callbacks of the `user` package. A handle that names no user changes nothing, sends
// nothing and reads "", false, 0 or nil.

#include "HighLevel/Scripting/User/AINativeAPI_User.h"

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/User/AIScriptAPI_User_Operations.h"

namespace Veldra::EngineCore::NativeUser {

namespace {

using Value = VoxX::AIVariable;

// Asking for the user kind is what makes the cast valid; callers must allow for null.
GamePlayer* UserOf(NativeArguments const& a) { return static_cast<GamePlayer*>(a.GetHandle(0, Handle::kKindUser)); }

// A short form for callbacks that need nothing but the user. Those that read further arguments
// build one NativeArguments and pass it to the form above.
GamePlayer* UserOf(int iArgumentCount, Value const* pArguments) {
  return UserOf(NativeArguments(iArgumentCount, pArguments));
}

// The event's name at iEvent, its model's name just before, its values after.
void QueueEvent(NativeArguments const& a, unsigned int iEvent, bool bPosted) {
  // The event is opened with the user and its name before any value is read. If it does not open,
  // the function leaves without pushing, sending or posting anything.
  UserOperations::Event oEvent(UserOf(a), a.GetString(iEvent));
  if (!oEvent.IsOpen()) return;
  // Values are pushed in argument order. With no arguments after the name the loop does not run
  // and the event goes out without values.
  for (unsigned int i = iEvent + 1; i < a.GetCount(); ++i) {
    switch (a[i].iType) {
      case Value::kTypeNil: oEvent.PushNil(); break;
      case Value::kTypeBoolean: oEvent.PushBoolean(a.GetBoolean(i)); break;
      case Value::kTypeNumber: oEvent.PushNumber(a.GetFloat(i)); break;
      case Value::kTypeString: oEvent.PushText(a[i].oValue.pString); break;
      case Value::kTypeHandle: oEvent.PushObject(static_cast<Object*>(a.GetHandle(i, Handle::kKindObject))); break;
      // A value of any other type is reported to the event, which decides what becomes of its
      // place among the values.
      default: oEvent.SkipUnsupported(); break;
    }
  }
  // Argument 1 is the delay only in a posted event; in a sent one the model's name stands there,
  // so the delay is read in this branch alone.
  if (bPosted) oEvent.Post(a.GetString(iEvent - 1), a.GetFloat(1));
  else oEvent.Send(a.GetString(iEvent - 1));
}

}  // namespace

int GetSceneName(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // The user is passed on untested, null included, because the shared operation settles what a
  // missing user gives, as it does for the script binding.
  SetNativeResultString(pResults[0], UserOperations::GetSceneName(UserOf(iArgumentCount, pArguments)).GetBuffer());
  return 1;
}

int IsLocal(int iArgumentCount, Value const* pArguments, Value* pResults) {
  GamePlayer const* p = UserOf(iArgumentCount, pArguments);
  // The return value counts the results written to pResults. Callbacks that only set or send
  // return 0 and leave pResults alone.
  pResults[0].SetBooleanValue(p && p->IsLocal());
  return 1;
}

// As an unsigned number: identifiers from 2^31 stay positive.
int GetID(int iArgumentCount, Value const* pArguments, Value* pResults) {
  GamePlayer const* p = UserOf(iArgumentCount, pArguments);
  return PutNumber(pResults, p ? static_cast<float>(p->GetID()) : 0.0f);
}

int SendEvent(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // The arguments are user, model, event and then values, so the event's name is at 2.
  QueueEvent(NativeArguments(iArgumentCount, pArguments), 2, false);
  return 0;
}

int PostEvent(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // The delay at 1 moves the rest up by one. For user, 0.5, "Main", "onHit", 7 the model is at 2,
  // the event at 3, and the single value 7 at 4.
  QueueEvent(NativeArguments(iArgumentCount, pArguments), 3, true);
  return 0;
}

// A handle that names no object clears the sound source.
int SetLocalSoundSourceObject(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  if (GamePlayer* p = UserOf(a)) p->SetSoundSourceObject(static_cast<Object*>(a.GetHandle(1, Handle::kKindObject)));
  return 0;
}

int GetLocalSoundSourceObject(int iArgumentCount, Value const* pArguments, Value* pResults) {
  GamePlayer const* p = UserOf(iArgumentCount, pArguments);
  // Without a user a null object is stored under the object kind, so the callback still gives one
  // result.
  SetNativeResultHandle(pResults[0], Handle::kKindObject, p ? p->GetSoundSourceObject() : nullptr);
  return 1;
}

int SetLocalSoundSourceRolloffFactor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  // The factor is handed over as read, with no range check on this side.
  if (GamePlayer* p = UserOf(a)) p->SetSoundSourceRolloffFactor(a.GetFloat(1));
  return 0;
}

int GetLocalSoundSourceRolloffFactor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  GamePlayer const* p = UserOf(iArgumentCount, pArguments);
  return PutNumber(pResults, p ? p->GetSoundSourceRolloffFactor() : 0.0f);
}

int SetLocalSoundSourceReferenceDistance(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  if (GamePlayer* p = UserOf(a)) p->SetSoundSourceReferenceDistance(a.GetFloat(1));
  return 0;
}

int GetLocalSoundSourceReferenceDistance(int iArgumentCount, Value const* pArguments, Value* pResults) {
  GamePlayer const* p = UserOf(iArgumentCount, pArguments);
  return PutNumber(pResults, p ? p->GetSoundSourceReferenceDistance() : 0.0f);
}

}  // namespace Veldra::EngineCore::NativeUser
