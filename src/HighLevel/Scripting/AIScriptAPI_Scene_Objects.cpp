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

#include "HighLevel/AI/AIController.h"
#include "HighLevel/AI/AIInstance.h"
#include "HighLevel/AI/AIModel.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/MessageManager.h"
#include "HighLevel/Model/ObjectModel.h"
#include "HighLevel/Model/ObjectModelFactory.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectGroupAttributes.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneObjectIterator.h"
#include "HighLevel/Scripting/AIScriptAPI_Scene_Bindings.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "LowLevel/Core/Log.h"

namespace Veldra::EngineCore::SceneBindings {

namespace {

using B = ScriptBinding;

constexpr char const kUnsupportedHandle[] = "Unsupported handle argument type : only use object handles";
constexpr char const kUnsupportedArgument[] = "Unsupported argument : please contact support (because it should be)";

// The event name at iEvent and the values after it, for the next message.
void PushEventArguments(lua_State* L, MessageManager* pManager, int iEvent) {
  pManager->PushMessageArgument(B::ReadText(L, iEvent).GetBuffer());
  int const iTop = lua_gettop(L);
  for (int i = iEvent + 1; i <= iTop; ++i) {
    switch (B::GetArgumentType(L, i)) {
      case B::kArgumentNil: pManager->PushMessageArgument(static_cast<Object*>(nullptr)); break;
      case B::kArgumentBoolean: pManager->PushMessageArgument(B::ReadBoolean(L, i)); break;
      case B::kArgumentNumber: pManager->PushMessageArgument(B::ReadNumber(L, i)); break;
      case B::kArgumentString: pManager->PushMessageArgument(lua_tostring(L, i)); break;
      case B::kArgumentHandle:
        if (Object* pValue = ReadObject(L, i)) pManager->PushMessageArgument(pValue);
        else Log::Warning(kLogCategoryScripting, kUnsupportedHandle);
        break;
      default: Log::Warning(kLogCategoryScripting, kUnsupportedArgument); break;
    }
  }
}

MessageManager* Messages() {
  Game* pGame = B::GetGame();
  return pGame ? pGame->GetMessageManager() : nullptr;
}

bool IsOfScene(Object const* pObject, Scene const* pScene) { return pObject && pObject->GetScene() == pScene; }

}  // namespace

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
  Scene* pScene = ReadScene(L, 1);
  unsigned int const i = B::ReadUnsigned(L, 2);
  Game* pGame = B::GetGame();
  GamePlayer* pUser = pScene && pGame && i < pScene->GetPlayerCount() ? pGame->GetPlayer(pScene->GetPlayerIDAt(i)) : nullptr;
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
  String const* pTag = pScene && IsOfScene(pObject, pScene) ? pScene->GetObjectTag(pObject) : nullptr;
  B::PushText(L, pTag ? pTag->GetBuffer() : "");
  return 1;
}

// Only runtime objects of this scene; a tag another object carries is refused.
int SetRuntimeObjectTag(lua_State* L) {
  Scene* pScene = ReadScene(L, 1);
  Object* pObject = ReadObject(L, 2);
  String const sTag(B::ReadText(L, 3));
  bool bOK = false;
  if (pScene && pObject && pObject->IsRuntime() && IsOfScene(pObject, pScene)) {
    if (sTag.IsEmpty()) {
      if (String const* pTag = pScene->GetObjectTag(pObject)) {
        String const sOld = *pTag;
        pScene->RemoveObjectTag(sOld);
      }
      bOK = true;
    } else if (!pScene->GetTaggedObject(sTag)) {
      pScene->AddObjectTag(sTag, pObject->GetID());
      bOK = true;
    }
  }
  B::PushBoolean(L, bOK);
  return 1;
}

int CreateRuntimeObject(lua_State* L) {
  Scene* pScene = ReadScene(L, 1);
  Game* pGame = B::GetGame();
  if (!pScene || !pGame) return PushNils(L, 1);
  String const sModel(B::ReadText(L, 2));
  Object* pObject = nullptr;
  if (sModel.IsEmpty()) {
    pObject = pGame->CreateRuntimeObject(nullptr, Game::kAutomaticRuntimeObjectID);
    if (pObject) pObject->SetVisible(true);
  } else {
    ObjectModelFactory* pFactory = pScene->GetObjectModelFactory();
    ObjectModel* pModel = pFactory ? pFactory->GetObjectModel(B::BuildRunningModelResourceName(sModel)) : nullptr;
    if (!pModel) return PushNils(L, 1);
    pObject = pGame->CreateRuntimeObject(pModel, Game::kAutomaticRuntimeObjectID);
    pModel->Release();
  }
  if (!pObject) return PushNils(L, 1);
  pScene->AddObject(pObject);
  return PushObject(L, pObject);
}

// Deferred to the end of the frame, sub-objects included; the tag goes now.
int DestroyRuntimeObject(lua_State* L) {
  Scene* pScene = ReadScene(L, 1);
  Object* pObject = ReadObject(L, 2);
  Game* pGame = B::GetGame();
  if (!pScene || !pObject || !pObject->IsRuntime() || !pGame) return 0;
  if (String const* pTag = pScene->GetObjectTag(pObject)) {
    String const sTag = *pTag;
    pScene->RemoveObjectTag(sTag);
  }
  if (pObject->HasParent() && pObject->GetParent()) {
    Object* pParent = pObject->GetParent();
    pParent->AddRef();
    if (ObjectGroupAttributes* pGroup = pParent->GetGroupAttributes()) {
      pGroup->RemoveSubObject(pObject, false);
      if (pGroup->GetSubObjectCount() == 0) pParent->DestroyAttributes(Object::kTypeGroup);
    }
    pParent->Release();
  }
  pGame->DestroyRuntimeObject(pObject->GetID(), true, true);
  return 0;
}

int CombineRuntimeObjectsGroup(lua_State* L) {
  Scene* pScene = ReadScene(L, 1);
  Object* pGroup = ReadObject(L, 2);
  Game* pGame = B::GetGame();
  if (!pScene || !pGroup || !pGroup->IsRuntime() || !pGame) return PushNils(L, 1);
  Object* pMerged = pGame->CombineRuntimeObjectGroup(pGroup, Game::kAutomaticRuntimeObjectID);
  if (!pMerged) return PushNils(L, 1);
  pScene->AddObject(pMerged);
  return PushObject(L, pMerged);
}

int SendEventToAllUsers(lua_State* L) {
  Scene* pScene = ReadScene(L, 1);
  MessageManager* pManager = Messages();
  if (!pScene || !pManager) return 0;
  PushEventArguments(L, pManager, 3);
  ConstString const sModel = B::ReadText(L, 2);
  pManager->SendAIMessage(pScene, sModel.GetBuffer() ? sModel.GetBuffer() : "", MessageManager::kTypeSceneEvent);
  return 0;
}

int SendEventToAllObjects(lua_State* L) {
  Scene* pScene = ReadScene(L, 1);
  MessageManager* pManager = Messages();
  if (!pScene || !pManager) return 0;
  String const sModel(B::ReadText(L, 2));
  String const sEvent(B::ReadText(L, 3));
  bool const bEveryModel = sModel == String("*");
  SceneObjectIterator oIterator(pScene);
  for (Object* pObject = oIterator.GetFirstObjectWithAIController(Object::kTypeAll); pObject;
       pObject = oIterator.GetNextObject()) {
    AIController* pController = pObject->GetAIController();
    for (unsigned int i = 0; pController && i < pController->GetAIInstanceCount(); ++i) {
      AIInstance* pInstance = pController->GetAIInstanceAt(i);
      AIModel* pModel = pInstance ? pInstance->GetModel() : nullptr;
      if (!pModel) continue;
      if (bEveryModel ? !pModel->HasHandler(sEvent) : !(pModel->GetName() == sModel)) continue;
      PushEventArguments(L, pManager, 3);
      pManager->SendAIMessage(pObject, pModel->GetLuaName().GetBuffer(), MessageManager::kTypeObjectEvent);
    }
  }
  return 0;
}

}  // namespace Veldra::EngineCore::SceneBindings
