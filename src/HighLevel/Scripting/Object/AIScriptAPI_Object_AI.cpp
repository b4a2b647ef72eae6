// The `object` bindings that talk to an object's AI: events sent now or after a delay to one of its
// AI models, and the models it runs, their handlers, variables and states.
//
// Event values become message arguments by their script type: nil an object argument with no object,
// booleans, numbers and texts as themselves, an object handle its object. Anything else is skipped
// with an error: a handle of another kind, a light user value that names no entry (it is never read
// as one), and tables, functions and full user values.

#include <lua.h>

#include "HighLevel/AI/AIController.h"
#include "HighLevel/AI/AIInstance.h"
#include "HighLevel/AI/AIModel.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/MessageManager.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scripting/Object/AIScriptAPI_Object_Bindings.h"
#include "HighLevel/Scripting/Object/AIScriptAPI_Object_Operations.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "LowLevel/Core/Log.h"

namespace Veldra::EngineCore::ObjectBindings {

namespace {

using B = ScriptBinding;

namespace O = ObjectOperations;

// Queues the event: its name at iEvent, its values after it, the model's name at iModel.
int QueueEvent(lua_State* L, bool bPosted) {
  Object* pObject = ReadObject(L, 1);
  MessageManager* pManager = O::GetEventManager(pObject);
  if (!pManager) return 0;
  O::EventTexts const& oTexts = bPosted ? O::kPostEventTexts : O::kSendEventTexts;
  int const iModel = bPosted ? 3 : 2;
  int const iEvent = iModel + 1;
  pManager->PushMessageArgument(B::ReadText(L, iEvent).GetBuffer());
  int const iTop = lua_gettop(L);
  for (int i = iEvent + 1; i <= iTop; ++i) {
    switch (B::GetArgumentType_Lua(L, i)) {
      case B::kArgumentNil: pManager->PushMessageArgument(static_cast<Object*>(nullptr)); break;
      case B::kArgumentBoolean: pManager->PushMessageArgument(B::ReadBoolean(L, i)); break;
      case B::kArgumentNumber: pManager->PushMessageArgument(B::ReadNumber(L, i)); break;
      case B::kArgumentString: pManager->PushMessageArgument(lua_tostring(L, i)); break;
      case B::kArgumentHandle:
        if (Object* pValue = ReadObject(L, i)) pManager->PushMessageArgument(pValue);
        else Log::Error(kLogCategoryScripting, oTexts.pHandleError);
        break;
      default: Log::Error(kLogCategoryScripting, oTexts.pArgumentError); break;
    }
  }
  float const fDelay = bPosted ? B::ReadNumber(L, 2) : 0.0f;
  O::SendEvent(pManager, pObject, B::ReadText(L, iModel).GetBuffer(), bPosted, fDelay);
  return 0;
}

AIController* ReadController(lua_State* L, int i) { return O::GetAIController(ReadObject(L, i)); }

AIInstance* ReadInstance(lua_State* L) { return O::GetAIInstance(ReadObject(L, 1), String(B::ReadText(L, 2))); }

}  // namespace

int SendEvent(lua_State* L) { return QueueEvent(L, false); }
int PostEvent(lua_State* L) { return QueueEvent(L, true); }

int AddAIModel(lua_State* L) {
  B::PushBoolean(L, O::AddAIModel(ReadObject(L, 1), String(B::ReadText(L, 2))));
  return 1;
}

int RemoveAIModel(lua_State* L) {
  O::RemoveAIModel(ReadObject(L, 1), String(B::ReadText(L, 2)));
  return 0;
}

int GetAIModelCount(lua_State* L) {
  AIController* pController = ReadController(L, 1);
  B::PushUnsigned(L, pController ? pController->GetAIInstanceCount() : 0);
  return 1;
}

int GetAIModelNameAt(lua_State* L) {
  AIController* pController = ReadController(L, 1);
  unsigned int const iIndex = B::ReadUnsigned(L, 2);
  AIInstance* pInstance = pController && iIndex < pController->GetAIInstanceCount() ? pController->GetAIInstanceAt(iIndex) : nullptr;
  B::PushText(L, pInstance && pInstance->GetModel() ? pInstance->GetModel()->GetName() : String());
  return 1;
}

int HasAIModel(lua_State* L) {
  B::PushBoolean(L, ReadInstance(L) != nullptr);
  return 1;
}

int HasAIEventHandler(lua_State* L) {
  AIInstance* pInstance = ReadInstance(L);
  B::PushBoolean(L, pInstance && pInstance->GetModel() && pInstance->GetModel()->HasHandler(String(B::ReadText(L, 3))));
  return 1;
}

int GetAIVariable(lua_State* L) {
  AIInstance* pInstance = ReadInstance(L);
  AIVariable const* pVariable = pInstance ? pInstance->GetVariable(String(B::ReadText(L, 3))) : nullptr;
  if (pVariable) B::PushVariable(L, *pVariable);
  else B::PushNil(L);
  return 1;
}

int GetAIState(lua_State* L) {
  AIInstance* pInstance = ReadInstance(L);
  B::PushText(L, pInstance ? pInstance->GetCurrentStateName() : nullptr);
  return 1;
}

}  // namespace Veldra::EngineCore::ObjectBindings
