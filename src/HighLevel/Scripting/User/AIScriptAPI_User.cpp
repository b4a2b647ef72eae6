/*
 * Lets Lua scripts query a game user and its AI models, set its local sound source and queue
 * events for it. Each binding starts from ReadUser, directly or through ReadController and
 * ReadInstance, and a null at any step passes down the chain until it becomes a default result.
 * Both event functions share QueueEvent, which opens a UserOperations::Event, pushes the values
 * and then sends or posts it. The package object publishes the bindings through kFunctions.
 */
#include "HighLevel/Scripting/User/AIScriptAPI_User.h"

#include <lua.h>

#include "HighLevel/AI/AIController.h"
#include "HighLevel/AI/AIInstance.h"
#include "HighLevel/AI/AIModel.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "HighLevel/Scripting/User/AIScriptAPI_User_Operations.h"

namespace Veldra::EngineCore {

AIScriptAPI_User AIScriptAPI_User::oThePackage;

namespace {

using B = ScriptBinding;

// Null is an expected answer here, and each binding has to allow for it. Asking for the user kind
// is what makes the cast valid.
GamePlayer* ReadUser(lua_State* L) { return static_cast<GamePlayer*>(B::ReadHandle(L, 1, Handle::kKindUser)); }

AIController* ReadController(lua_State* L) {
  GamePlayer* pUser = ReadUser(L);
  // A user without a controller looks the same to callers as no user at all.
  return pUser ? pUser->GetAIController() : nullptr;
}

// The instance of the model whose script name argument 2 gives.
AIInstance* ReadInstance(lua_State* L) {
  AIController* pController = ReadController(L);
  // The name is read only once there is a controller to ask.
  return pController ? pController->GetAIInstance(String(B::ReadText(L, 2))) : nullptr;
}

int PushObject(lua_State* L, Object* pObject) {
  // A null object is pushed too, so a binding that ends here gives one result whatever it found.
  B::PushHandle(L, Handle::kKindObject, pObject);
  return 1;
}

int GetSceneName(lua_State* L) {
  B::PushText(L, UserOperations::GetSceneName(ReadUser(L)));
  return 1;
}

int IsLocal(lua_State* L) {
  GamePlayer* pUser = ReadUser(L);
  return B::PushBoolean(L, pUser && pUser->IsLocal());
}

int GetID(lua_State* L) {
  GamePlayer* pUser = ReadUser(L);
  B::PushUnsigned(L, pUser ? pUser->GetID() : 0u);
  return 1;
}

// Queues a user event: the model's name at iModel, the event's name after it, then its values.
int QueueEvent(lua_State* L, bool bPosted) {
  // Lua counts arguments from 1. sendEvent has the user at 1, the model at 2, the event at 3 and
  // values from 4; postEvent has the delay at 2, so its model is at 3, its event at 4 and its
  // values start at 5.
  int const iModel = bPosted ? 3 : 2;
  int const iEvent = iModel + 1;
  UserOperations::Event oEvent(ReadUser(L), String(B::ReadText(L, iEvent)).GetBuffer());
  // An event that did not open ends the call here, before any value is read or pushed.
  if (!oEvent.IsOpen()) return 0;
  // lua_gettop counts an explicit nil at the end of the call, so that nil is pushed as a value
  // like the others.
  int const iTop = lua_gettop(L);
  for (int i = iEvent + 1; i <= iTop; ++i) {
    switch (B::GetArgumentType_Lua(L, i)) {
      case B::kArgumentNil: oEvent.PushNil(); break;
      case B::kArgumentBoolean: oEvent.PushBoolean(B::ReadBoolean(L, i)); break;
      case B::kArgumentNumber: oEvent.PushNumber(B::ReadNumber(L, i)); break;
      // The type is known to be a string, so lua_tostring leaves the stack slot as it is. On a
      // number it would change the slot to text.
      case B::kArgumentString: oEvent.PushText(lua_tostring(L, i)); break;
      // A value that names no entry is never read as one.
      case B::kArgumentHandle: oEvent.PushObject(static_cast<Object*>(B::ReadHandle(L, i, Handle::kKindObject))); break;
      default: oEvent.SkipUnsupported(); break;
    }
  }
  // The model's name is needed only when the event goes out. The local String keeps the buffer
  // alive through the call below.
  String const sModel(B::ReadText(L, iModel));
  // Argument 2 is the delay only for a posted event; in sendEvent it is the model's name.
  if (bPosted) oEvent.Post(sModel.GetBuffer(), B::ReadNumber(L, 2));
  else oEvent.Send(sModel.GetBuffer());
  return 0;
}

int SendEvent(lua_State* L) { return QueueEvent(L, false); }

int PostEvent(lua_State* L) { return QueueEvent(L, true); }

// An object handle that names nothing clears the sound source.
int SetLocalSoundSourceObject(lua_State* L) {
  if (GamePlayer* pUser = ReadUser(L)) {
    pUser->SetSoundSourceObject(static_cast<Object*>(B::ReadHandle(L, 2, Handle::kKindObject)));
  }
  return 0;
}

int GetLocalSoundSourceObject(lua_State* L) {
  GamePlayer* pUser = ReadUser(L);
  // Without a user this pushes the null object, the same as for a user whose sound source is not
  // set to one.
  return PushObject(L, pUser ? pUser->GetSoundSourceObject() : nullptr);
}

int SetLocalSoundSourceRolloffFactor(lua_State* L) {
  // The factor is passed on as read; no range is enforced here.
  if (GamePlayer* pUser = ReadUser(L)) pUser->SetSoundSourceRolloffFactor(B::ReadNumber(L, 2));
  return 0;
}

int GetLocalSoundSourceRolloffFactor(lua_State* L) {
  GamePlayer* pUser = ReadUser(L);
  return B::PushNumber(L, pUser ? pUser->GetSoundSourceRolloffFactor() : 0.0f);
}

int SetLocalSoundSourceReferenceDistance(lua_State* L) {
  if (GamePlayer* pUser = ReadUser(L)) pUser->SetSoundSourceReferenceDistance(B::ReadNumber(L, 2));
  return 0;
}

int GetLocalSoundSourceReferenceDistance(lua_State* L) {
  GamePlayer* pUser = ReadUser(L);
  return B::PushNumber(L, pUser ? pUser->GetSoundSourceReferenceDistance() : 0.0f);
}

int GetAIModelCount(lua_State* L) {
  AIController* pController = ReadController(L);
  // This count is the limit for the index of getAIModelNameAt, and 0 without a user or controller
  // leaves no valid index.
  B::PushUnsigned(L, pController ? pController->GetAIInstanceCount() : 0u);
  return 1;
}

// The resource name, folders included.
int GetAIModelNameAt(lua_State* L) {
  AIController* pController = ReadController(L);
  unsigned int const iIndex = B::ReadUnsigned(L, 2);
  // The index is compared with the count before the instance is fetched, and the controller is
  // tested before either. A negative index arrives as a large unsigned number and fails the
  // comparison.
  AIInstance* pInstance =
      pController && iIndex < pController->GetAIInstanceCount() ? pController->GetAIInstanceAt(iIndex) : nullptr;
  AIModel* pModel = pInstance ? pInstance->GetModel() : nullptr;
  // No user, no controller, an index past the end and an instance without a model all give the
  // same empty text.
  B::PushText(L, pModel ? pModel->GetName() : String());
  return 1;
}

// The instance alone decides; whether it has a model is not looked at here.
int HasAIModel(lua_State* L) { return B::PushBoolean(L, ReadInstance(L) != nullptr); }

int HasAIEventHandler(lua_State* L) {
  AIInstance* pInstance = ReadInstance(L);
  AIModel* pModel = pInstance ? pInstance->GetModel() : nullptr;
  // The model is asked for the handler, not the instance. Without a model the answer is false and
  // the handler's name in argument 3 is not read.
  return B::PushBoolean(L, pModel && pModel->HasHandler(String(B::ReadText(L, 3))));
}

// Only a local user shows its main camera and object.
int GetMainCamera(lua_State* L) {
  GamePlayer* pUser = ReadUser(L);
  // A user that is not local gives the same null object as a missing one, so scripts cannot tell
  // the two apart by this result.
  return PushObject(L, pUser && pUser->IsLocal() ? pUser->GetMainCamera() : nullptr);
}

int GetMainObject(lua_State* L) {
  GamePlayer* pUser = ReadUser(L);
  return PushObject(L, pUser && pUser->IsLocal() ? pUser->GetMainObject() : nullptr);
}

// A record's place is its index for GetFunctionAt. Where arguments are listed, their order is the
// one the binding reads: for postEvent the delay is second and the model third, which must stay in
// step with QueueEvent.
ScriptAPIFunction const kFunctions[] = {
    {"getSceneName", &GetSceneName, "sName", "hUser", "", 0},
    {"isLocal", &IsLocal, "bLocal", "hUser", "", 0},
    {"getID", &GetID, "nID", "hUser", "", 0},
    {"sendEvent", &SendEvent, "", "hUser, sAIModel, sEvent, ...", "", 0},
    {"postEvent", &PostEvent, "", "hUser, nDelay, sAIModel, sEvent, ...", "", 0},
    {"setLocalSoundSourceObject", &SetLocalSoundSourceObject, "", "hUser, hObject", "", 0},
    {"getLocalSoundSourceObject", &GetLocalSoundSourceObject, "hObject", "hUser", "", 0},
    {"setLocalSoundSourceRolloffFactor", &SetLocalSoundSourceRolloffFactor, "", "hUser, nFactor", "", 0},
    {"getLocalSoundSourceRolloffFactor", &GetLocalSoundSourceRolloffFactor, "nFactor", "hUser", "", 0},
    {"setLocalSoundSourceReferenceDistance", &SetLocalSoundSourceReferenceDistance, "", "hUser, nDistance", "", 0},
    {"getLocalSoundSourceReferenceDistance", &GetLocalSoundSourceReferenceDistance, "nDistance", "hUser", "", 0},
    {"getAIModelCount", &GetAIModelCount, "nCount", "hUser", "", 0},
    {"getAIModelNameAt", &GetAIModelNameAt, "sName", "hUser, nIndex", "", 0},
    {"hasAIModel", &HasAIModel, "bYes", "hUser, sAIModel", "", 0},
    {"hasAIEventHandler", &HasAIEventHandler, "bYes", "hUser, sAIModel, sHandler", "", 0},
    // Old records without names, kept for old scripts.
    {"getMainCamera", &GetMainCamera, "", "", "", 1},
    {"getMainObject", &GetMainObject, "", "", "", 1},
};

}  // namespace

// The count follows the size of the table, so a new record needs no change here.
unsigned int AIScriptAPI_User::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }

// The index must be below GetFunctionCount. The pointer leads into the static table and is not the
// caller's to free.
ScriptAPIFunction const* AIScriptAPI_User::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }

}  // namespace Veldra::EngineCore
