#include "HighLevel/Scripting/AI/AIScriptAPI_AI.h"

#include <lauxlib.h>
#include <lua.h>

#include <cstdint>

#include "HighLevel/AI/AIInstance.h"
#include "HighLevel/AI/AIModel.h"
#include "HighLevel/AI/AIStack.h"
#include "HighLevel/AI/AIVariable.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/MessageManager.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scripting/AINativeStringPool.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "VoxX/VoxXSDK.h"
#include "LowLevel/Core/Log.h"

namespace Veldra::EngineCore {

AIScriptAPI_AI AIScriptAPI_AI::oThePackage;

namespace {

using B = ScriptBinding;

// A plug-in function takes at most this many arguments and gives at most this many results.
constexpr int kNativeArgumentCount = static_cast<int>(VoxX::kMaxArgumentCount);
constexpr int kNativeResultCount = static_cast<int>(VoxX::kMaxResultCount);

// ai.set / ai.setBaseVariable (sName [, value]): the running instance's variable, written first when
// the call has exactly two arguments and the second fits the variable's type.
int Set(lua_State* L) {
  AIInstance* pInstance = AIInstance::GetRunningInstance();
  AIVariable* pVariable = pInstance ? pInstance->GetVariable(B::ReadText(L, 1)) : nullptr;
  if (!pVariable) {
    B::PushNil(L);
    return 1;
  }
  if (lua_gettop(L) == 2) {
    int const iKind = B::GetArgumentType_Lua(L, 2);
    switch (pVariable->GetType()) {
      case AIVariable::kTypeNumber: {
        float fValue = 0.0f;
        if (iKind == B::kArgumentNumber || (iKind == B::kArgumentString && B::TextToNumber(lua_tostring(L, 2), fValue))) {
          pVariable->Set(B::ReadNumber(L, 2));
        }
        break;
      }
      case AIVariable::kTypeString:
        if (iKind == B::kArgumentNumber || iKind == B::kArgumentString) pVariable->SetStringValue(B::ReadText(L, 2));
        break;
      case AIVariable::kTypeBoolean:
        if (iKind == B::kArgumentBoolean) pVariable->Set(B::ReadBoolean(L, 2));
        break;
      case AIVariable::kTypeTable: {
        auto* pTable = static_cast<Array<AIVariable>*>(B::ReadHandle(L, 2, Handle::kKindTable));
        if (pTable && pTable != pVariable->GetTableValue()) pVariable->SetTableValue(pTable);
        break;
      }
      case AIVariable::kTypeObject:
        if (iKind == B::kArgumentNil) {
          pVariable->SetObjectValue(nullptr);
        } else if (auto* pObject = static_cast<Object*>(B::ReadHandle(L, 2, Handle::kKindObject))) {
          pVariable->SetObjectValue(pObject);
        }
        break;
      case AIVariable::kTypeHashTable: {
        auto* pTable = static_cast<StringHashTable<AIVariable>*>(B::ReadHandle(L, 2, Handle::kKindHashTable));
        if (pTable && pTable != pVariable->GetHashTableValue()) pVariable->SetHashTableValue(pTable);
        break;
      }
      case AIVariable::kTypeXML: {
        auto* pXML = static_cast<XMLObject*>(B::ReadHandle(L, 2, Handle::kKindXMLObject));
        if (pXML && pXML != pVariable->GetXMLValue()) pVariable->SetXMLValue(pXML);
        break;
      }
      default: break;
    }
  }
  B::PushVariable(L, *pVariable);
  return 1;
}

int GetLinkedObject(lua_State* L) {
  AIInstance* pInstance = AIInstance::GetRunningInstance();
  B::PushHandle(L, Handle::kKindObject, pInstance ? pInstance->GetObjectA() : nullptr);
  return 1;
}

int GetLinkedUser(lua_State* L) {
  AIInstance* pInstance = AIInstance::GetRunningInstance();
  B::PushHandle(L, Handle::kKindUser, pInstance ? pInstance->GetPlayer() : nullptr);
  return 1;
}

// The running instance's owner and the message type for it (object or user), with the game's
// message manager; false when there is no running instance or no manager. Checked before anything
// is pushed, so that no argument is left pending for someone else's message.
bool FindSelf(AIInstance*& pInstance, void*& pTarget, MessageManager*& pManager, unsigned char iObjectType,
              unsigned char iUserType, unsigned char& iType) {
  Game* pGame = B::GetGame();
  pManager = pGame ? pGame->GetMessageManager() : nullptr;
  pInstance = AIInstance::GetRunningInstance();
  if (!pManager || !pInstance || !pInstance->GetModel()) return false;
  if (pInstance->GetObjectA()) {
    pTarget = pInstance->GetObjectA();
    iType = iObjectType;
  } else if (pInstance->GetPlayer()) {
    pTarget = pInstance->GetPlayer();
    iType = iUserType;
  } else {
    return false;
  }
  return true;
}

// The state change to the running AI itself: sent now, or posted after the delay.
int StateChange(lua_State* L, bool bPosted) {
  AIInstance* pInstance;
  void* pTarget;
  MessageManager* pManager;
  unsigned char iType;
  if (!FindSelf(pInstance, pTarget, pManager, MessageManager::kTypeObjectStateChange,
                MessageManager::kTypeUserStateChange, iType)) {
    return 0;
  }
  int const iName = bPosted ? 2 : 1;
  pManager->PushMessageArgument(B::ReadText(L, iName).GetBuffer());
  char const* pModel = pInstance->GetModel()->GetLuaName().GetBuffer();
  if (bPosted) pManager->PostAIMessage(pTarget, pModel, iType, B::ReadNumber(L, 1));
  else pManager->SendAIMessage(pTarget, pModel, iType);
  return 0;
}

int SendStateChange(lua_State* L) { return StateChange(L, false); }
int PostStateChange(lua_State* L) { return StateChange(L, true); }

// The event to the running AI itself, its values after the handler name.
int Event(lua_State* L, bool bPosted) {
  AIInstance* pInstance;
  void* pTarget;
  MessageManager* pManager;
  unsigned char iType;
  if (!FindSelf(pInstance, pTarget, pManager, MessageManager::kTypeObjectEvent, MessageManager::kTypeUserEvent, iType)) {
    return 0;
  }
  int const iHandler = bPosted ? 2 : 1;
  // The delay is read before the handler name, whose conversion may change the stack slot.
  float const fDelay = bPosted ? B::ReadNumber(L, 1) : 0.0f;
  pManager->PushMessageArgument(B::ReadText(L, iHandler).GetBuffer());
  int const iTop = lua_gettop(L);
  for (int i = iHandler + 1; i <= iTop; ++i) {
    switch (B::GetArgumentType_Lua(L, i)) {
      case B::kArgumentNil: pManager->PushMessageArgument(static_cast<Object*>(nullptr)); break;
      case B::kArgumentBoolean: pManager->PushMessageArgument(B::ReadBoolean(L, i)); break;
      case B::kArgumentNumber: pManager->PushMessageArgument(B::ReadNumber(L, i)); break;
      case B::kArgumentString: pManager->PushMessageArgument(lua_tostring(L, i)); break;
      case B::kArgumentHandle: {
        auto* pObject = static_cast<Object*>(B::ReadHandle(L, i, Handle::kKindObject));
        if (!pObject) Log::Error(kLogCategoryScripting, "Unsupported handle argument type : only use object handles");
        pManager->PushMessageArgument(pObject);
        break;
      }
      default:
        Log::Error(kLogCategoryScripting, "Unsupported argument : please contact support (because it should be)");
        break;
    }
  }
  char const* pModel = pInstance->GetModel()->GetLuaName().GetBuffer();
  if (bPosted) pManager->PostAIMessage(pTarget, pModel, iType, fDelay);
  else pManager->SendAIMessage(pTarget, pModel, iType);
  return 0;
}

int SendEvent(lua_State* L) { return Event(L, false); }
int PostEvent(lua_State* L) { return Event(L, true); }

VoxX::AIVariable ToNative(lua_State* L, int iIndex) {
  VoxX::AIVariable oValue{};
  switch (B::GetArgumentType_Lua(L, iIndex)) {
    case B::kArgumentBoolean:
      oValue.iType = VoxX::AIVariable::kTypeBoolean;
      oValue.oValue.bBoolean = B::ReadBoolean(L, iIndex) ? 1 : 0;
      break;
    case B::kArgumentNumber:
      oValue.iType = VoxX::AIVariable::kTypeNumber;
      oValue.oValue.fNumber = B::ReadNumber(L, iIndex);
      break;
    case B::kArgumentString:
      oValue.iType = VoxX::AIVariable::kTypeString;
      oValue.oValue.pString = lua_tostring(L, iIndex);
      break;
    case B::kArgumentHandle: {
      // A value past 32 bits names no entry: it travels as the number that names none.
      unsigned long long const iNumber = B::ReadHandleNumber(L, iIndex);
      oValue.iType = VoxX::AIVariable::kTypeHandle;
      oValue.oValue.iHandle = iNumber > 0xFFFFFFFFull ? AIStack::kInvalidHandle : static_cast<unsigned int>(iNumber);
      break;
    }
    default:  // nil, and what a plug-in cannot take
      break;
  }
  return oValue;
}

// Pushes the value; false for a type that ends the results.
bool PushNative(lua_State* L, VoxX::AIVariable const& oValue) {
  switch (oValue.iType) {
    case VoxX::AIVariable::kTypeNil: lua_pushnil(L); return true;
    case VoxX::AIVariable::kTypeNumber: B::PushNumber(L, oValue.oValue.fNumber); return true;
    case VoxX::AIVariable::kTypeString: B::PushText(L, oValue.oValue.pString); return true;
    case VoxX::AIVariable::kTypeBoolean: lua_pushboolean(L, oValue.oValue.bBoolean); return true;
    case VoxX::AIVariable::kTypeHandle:
      lua_pushlightuserdata(L, reinterpret_cast<void*>(static_cast<std::uintptr_t>(oValue.oValue.iHandle)));
      return true;
    default: return false;
  }
}

// ai.callNativePluginFunction (nFunction, then up to 32 arguments): the plug-in function of that
// number in the running game's AI stack, with its results.
int CallNativePluginFunction(lua_State* L) {
  AIStack* pStack = B::GetAIStack();
  if (!pStack) return 0;
  VoxX::AIFunction const* pFunction = pStack->GetNativePluginFunction(B::ReadUnsigned(L, 1));
  if (!pFunction || !pFunction->pCallback) return 0;
  VoxX::AIVariable aArguments[kNativeArgumentCount] = {};
  VoxX::AIVariable aResults[kNativeResultCount] = {};
  int const iConsidered = lua_gettop(L) < kNativeArgumentCount + 1 ? lua_gettop(L) : kNativeArgumentCount + 1;
  for (int i = 2; i <= iConsidered; ++i) aArguments[i - 2] = ToNative(L, i);
  // The texts the plug-in is handed during the call stay whole until it returns, and those of its
  // results until they are pushed. The call ends before the pushes, which may raise a script error.
  AIVariableStringPool::BeginCall();
  int iCount = pFunction->pCallback(iConsidered > 1 ? iConsidered - 1 : 0, aArguments, aResults);
  AIVariableStringPool::EndCall();
  // The results array holds 32: a plug-in that reports more gives 32.
  if (iCount > kNativeResultCount) iCount = kNativeResultCount;
  int iPushed = 0;
  if (iCount > 0 && lua_checkstack(L, iCount)) {
    while (iPushed < iCount && PushNative(L, aResults[iPushed])) ++iPushed;
  }
  AIVariableStringPool::ReleaseEndedCall();
  return iPushed;
}

ScriptAPIFunction const kFunctions[] = {
    {"set", &Set, "", "", "", 1},
    {"setBaseVariable", &Set, "", "", "", 1},
    {"getLinkedObject", &GetLinkedObject, "", "", "", 1},
    {"getLinkedUser", &GetLinkedUser, "", "", "", 1},
    {"changeState", &SendStateChange, "", "", "", 1},
    {"sendStateChange", &SendStateChange, "", "", "", 1},
    {"postStateChange", &PostStateChange, "", "", "", 1},
    {"sendEvent", &SendEvent, "", "", "", 1},
    {"postEvent", &PostEvent, "", "", "", 1},
    {"callNativePluginFunction", &CallNativePluginFunction, "", "", "", 1},
};

}  // namespace

unsigned int AIScriptAPI_AI::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }

ScriptAPIFunction const* AIScriptAPI_AI::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }

}  // namespace Veldra::EngineCore
