// The `scene` bindings of a scene's objects and users: enumeration by ID order and by tag, runtime
// objects (made from a model, or empty, tagged, merged and destroyed), and one event to every user
// or every selected AI model of the scene.
//
// Runtime objects take the game's next runtime IDs; a destroyed one is marked and stays in its
// scene until the end of the frame, but its tag goes at once. Event values are marshalled as
// object events marshal them; a value that cannot be is skipped with a warning, once per message.
// sendEventToAllObjects selects models by resource name (namespace folders included), or every
// model with a handler of the event's name for "*", and addresses each message by the model's
// script name, which is what delivery finds an instance by.

#include <lua.h>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/MessageManager.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scripting/Scene/AIScriptAPI_Scene_Bindings.h"
#include "HighLevel/Scripting/Scene/AIScriptAPI_Scene_Operations.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "LowLevel/Core/Log.h"

namespace Veldra::EngineCore::SceneBindings {

namespace {

using B = ScriptBinding;
namespace O = SceneOperations;

}  // namespace

void PushEventArguments(MessageManager* pManager, void* pContext) {
  auto const& o = *static_cast<EventCall const*>(pContext);
  lua_State* L = o.L;
  pManager->PushMessageArgument(B::ReadText(L, o.iEvent).GetBuffer());
  int const iTop = lua_gettop(L);
  for (int i = o.iEvent + 1; i <= iTop; ++i) {
    switch (B::GetArgumentType_Lua(L, i)) {
      case B::kArgumentNil: pManager->PushMessageArgument(static_cast<Object*>(nullptr)); break;
      case B::kArgumentBoolean: pManager->PushMessageArgument(B::ReadBoolean(L, i)); break;
      case B::kArgumentNumber: pManager->PushMessageArgument(B::ReadNumber(L, i)); break;
      case B::kArgumentString: pManager->PushMessageArgument(lua_tostring(L, i)); break;
      case B::kArgumentHandle:
        if (Object* pValue = ReadObject(L, i)) pManager->PushMessageArgument(pValue);
        else Log::Warning(kLogCategoryScripting, O::kUnsupportedHandle);
        break;
      default: Log::Warning(kLogCategoryScripting, O::kUnsupportedArgument); break;
    }
  }
}

int GetName(lua_State* L) {
  Scene* pScene = ReadScene(L, 1);
  B::PushText(L, pScene ? pScene->GetName().GetBuffer() : "");
  return 1;
}

int GetObjectCount(lua_State* L) {
  Scene* pScene = ReadScene(L, 1);
  B::PushUnsigned(L, pScene ? pScene->GetObjectCount() : 0u);
  return 1;
}

int GetObjectAt(lua_State* L) {
  Scene* pScene = ReadScene(L, 1);
  unsigned int const i = B::ReadUnsigned(L, 2);
  return PushObject(L, pScene && i < pScene->GetObjectCount() ? pScene->GetObjectAt(i) : nullptr);
}

int GetUserCount(lua_State* L) {
  Scene* pScene = ReadScene(L, 1);
  B::PushUnsigned(L, pScene ? pScene->GetPlayerCount() : 0u);
  return 1;
}

// Past the count: nil.
int GetUserAt(lua_State* L) {
  GamePlayer* pUser = O::GetUserAt(ReadScene(L, 1), B::ReadUnsigned(L, 2));
  if (pUser) B::PushHandle(L, Handle::kKindUser, pUser);
  else B::PushNil(L);
  return 1;
}

int GetTaggedObjectCount(lua_State* L) {
  Scene* pScene = ReadScene(L, 1);
  B::PushUnsigned(L, pScene ? pScene->GetTaggedObjectCount() : 0u);
  return 1;
}

// Past the count: nil.
int GetTaggedObjectAt(lua_State* L) {
  Scene* pScene = ReadScene(L, 1);
  unsigned int const i = B::ReadUnsigned(L, 2);
  return PushObject(L, pScene && i < pScene->GetTaggedObjectCount() ? pScene->GetTaggedObjectAt(i) : nullptr);
}

int GetTaggedObjectTagAt(lua_State* L) {
  Scene* pScene = ReadScene(L, 1);
  unsigned int const i = B::ReadUnsigned(L, 2);
  B::PushText(L, pScene && i < pScene->GetTaggedObjectCount() ? pScene->GetObjectTagAt(i).GetBuffer() : "");
  return 1;
}

int GetTaggedObject(lua_State* L) {
  Scene* pScene = ReadScene(L, 1);
  return PushObject(L, pScene ? pScene->GetTaggedObject(String(B::ReadText(L, 2))) : nullptr);
}

int GetObjectTag(lua_State* L) {
  Scene* pScene = ReadScene(L, 1);
  Object* pObject = ReadObject(L, 2);
  String const* pTag = pScene && O::IsOfScene(pObject, pScene) ? pScene->GetObjectTag(pObject) : nullptr;
  B::PushText(L, pTag ? pTag->GetBuffer() : "");
  return 1;
}

int SetRuntimeObjectTag(lua_State* L) {
  B::PushBoolean(L, O::SetRuntimeObjectTag(ReadScene(L, 1), ReadObject(L, 2), String(B::ReadText(L, 3))));
  return 1;
}

// An empty object refused because its ID is taken is told twice: by the game, then by the binding,
// as scripts' logs have always shown it.
int CreateRuntimeObject(lua_State* L) {
  Scene* pScene = ReadScene(L, 1);
  String const sModel(B::ReadText(L, 2));
  Game* pGame = O::GetGame();
  unsigned int const iID = pGame ? pGame->GetNextRuntimeObjectID() : 0;
  Object* pObject = O::CreateRuntimeObject(pScene, sModel);
  if (!pObject && pScene && pGame && sModel.IsEmpty()) {
    for (unsigned int i = 0; i < pGame->GetRuntimeObjectCount(); ++i) {
      Object const* pTaken = pGame->GetRuntimeObjectAt(i);
      if (!pTaken || pTaken->GetID() != iID) continue;
      Log::Warning(kLogCategoryDebug, "Could not create a runtime object : ID already in use...");
      break;
    }
  }
  return PushObject(L, pObject);
}

int DestroyRuntimeObject(lua_State* L) {
  O::DestroyRuntimeObject(ReadScene(L, 1), ReadObject(L, 2));
  return 0;
}

int CombineRuntimeObjectsGroup(lua_State* L) { return PushObject(L, O::CombineRuntimeObjectsGroup(ReadScene(L, 1), ReadObject(L, 2))); }

int SendEventToAllUsers(lua_State* L) {
  Scene* pScene = ReadScene(L, 1);
  MessageManager* pManager = O::GetEventManager(pScene);
  if (!pManager) return 0;
  EventCall oCall = {L, 3};
  PushEventArguments(pManager, &oCall);
  O::SendEventToAllUsers(pManager, pScene, B::ReadText(L, 2).GetBuffer());
  return 0;
}

int SendEventToAllObjects(lua_State* L) {
  Scene* pScene = ReadScene(L, 1);
  MessageManager* pManager = O::GetEventManager(pScene);
  if (!pManager) return 0;
  EventCall oCall = {L, 3};
  O::SendEventToAllObjects(pManager, pScene, String(B::ReadText(L, 2)), String(B::ReadText(L, 3)), &PushEventArguments, &oCall);
  return 0;
}

}  // namespace Veldra::EngineCore::SceneBindings
