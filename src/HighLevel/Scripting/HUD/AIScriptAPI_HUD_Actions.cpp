// Writing action programs command by command, starting, stopping, pausing and querying actions by
// tag, timers' tick time and action, and what a user's interface has under the cursor, at a point,
// in focus and on its modal stack.
//
// The operations on one action by tag, modal mode and the default click actions work on the current
// user's interface whatever user they are given; the operations on all actions and the queries act
// only for a local user's own interface.

#include <lua.h>

#include <cstdint>

#include "HighLevel/Hud/HUDAction.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTimer.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Scripting/HUD/AIScriptAPI_HUD_Bindings.h"
#include "HighLevel/Scripting/HUD/AIScriptAPI_HUD_Operations.h"
#include "HighLevel/Scripting/ScriptBinding.h"

namespace Veldra::EngineCore::HUDBindings {

namespace {

using B = ScriptBinding;

// The tag of argument 2; a value that is no text is the empty tag.
char const* ReadTag(lua_State* L) {
  ConstString const sTag = B::ReadText(L, 2);
  return sTag.GetBuffer() ? sTag.GetBuffer() : "";
}

// Argument i as callAction takes it.
HUDOperations::CallArgument ReadCallArgument(void const* pContext, unsigned int i) {
  auto* L = static_cast<lua_State*>(const_cast<void*>(pContext));
  int const iIndex = static_cast<int>(i) + 3;
  HUDOperations::CallArgument a;
  switch (lua_type(L, iIndex)) {
    case LUA_TBOOLEAN:
      a.eType = HUDOperations::CallArgument::kTypeBoolean;
      a.b = lua_toboolean(L, iIndex) != 0;
      break;
    case LUA_TNUMBER:
      a.eType = HUDOperations::CallArgument::kTypeNumber;
      a.f = static_cast<float>(lua_tonumber(L, iIndex));
      break;
    case LUA_TSTRING:
      a.eType = HUDOperations::CallArgument::kTypeString;
      a.pText = lua_tostring(L, iIndex);
      break;
    default: break;
  }
  return a;
}

// The action of argument i when it belongs to that interface: an item of another user's interface,
// which this one would not forget when it goes, counts as none.
HUDAction* ReadOwnAction(lua_State* L, int i, HUDTree const* pTree) {
  HUDTree* pActionTree = nullptr;
  HUDAction* pAction = ReadAction(L, i, &pActionTree);
  return pAction && pActionTree == pTree ? pAction : nullptr;
}

}  // namespace

// Programs --------------------------------------------------------------------------------------------

int BeginActionCommand(lua_State* L) {
  if (HUDAction* pAction = ReadAction(L, 1)) pAction->BeginCommand(ReadByte(L, 2));
  return 0;
}

// The script's type decides the tag: "12" is written as a text, not a number. A handle is written as
// the address of its item, and anything that names no item as a null address.
int PushActionCommandArgument(lua_State* L) {
  HUDAction* pAction = ReadAction(L, 1);
  if (!pAction) return 0;
  switch (lua_type(L, 2)) {
    case LUA_TBOOLEAN:
      pAction->PushCommandArgument(HUDAction::kArgumentTypeBoolean, lua_toboolean(L, 2) ? 1u : 0u);
      break;
    case LUA_TNUMBER: HUDOperations::PushCommandNumber(pAction, static_cast<float>(lua_tonumber(L, 2))); break;
    case LUA_TSTRING:
      pAction->PushCommandArgument(HUDAction::kArgumentTypeString, reinterpret_cast<std::uintptr_t>(lua_tostring(L, 2)));
      break;
    case LUA_TLIGHTUSERDATA: {
      unsigned int iKind = 0;
      void* pItem = nullptr;
      B::ReadAnyHandle(L, 2, iKind, pItem);
      HUDOperations::PushCommandPointer(pAction, pItem);
      break;
    }
    default: HUDOperations::PushCommandPointer(pAction, nullptr); break;
  }
  return 0;
}

int PushActionCommandRuntimeArgument(lua_State* L) {
  if (HUDAction* pAction = ReadAction(L, 1)) pAction->PushCommandRuntimeArgument(ReadByte(L, 2));
  return 0;
}

// Also with no command open: the end mark is written all the same.
int EndActionCommand(lua_State* L) {
  if (HUDAction* pAction = ReadAction(L, 1)) pAction->EndCommand();
  return 0;
}

// Timers ------------------------------------------------------------------------------------------------

// An action that names nothing leaves the timer's action as it was.
int SetTimerOnTickAction(lua_State* L) {
  HUDTree* pTimerTree = nullptr;
  HUDTree* pActionTree = nullptr;
  HUDTimer* pTimer = ReadTimer(L, 1, &pTimerTree);
  HUDAction* pAction = ReadAction(L, 2, &pActionTree);
  HUDOperations::SetTimerOnTickAction(pTimer, pTimerTree, pAction, pActionTree);
  return 0;
}

int SetTimerTickTime(lua_State* L) {
  if (HUDTimer* pTimer = ReadTimer(L, 1)) pTimer->SetTickTime(B::ReadNumber(L, 2));
  return 0;
}

// One action by tag ---------------------------------------------------------------------------------

int CallAction(lua_State* L) {
  int const iTop = lua_gettop(L);
  B::PushBoolean(L, HUDOperations::CallAction(ReadTag(L), iTop > 2 ? static_cast<unsigned int>(iTop - 2) : 0u, &ReadCallArgument, L));
  return 1;
}

int StopAction(lua_State* L) {
  HUDOperations::StopAction(ReadTag(L));
  return 0;
}

int PauseAction(lua_State* L) {
  HUDOperations::SetActionPaused("pauseAction", ReadTag(L), true);
  return 0;
}

int ResumeAction(lua_State* L) {
  HUDOperations::SetActionPaused("resumeAction", ReadTag(L), false);
  return 0;
}

int IsActionRunning(lua_State* L) {
  B::PushBoolean(L, HUDOperations::IsActionRunning(ReadTag(L)));
  return 1;
}

int IsActionPaused(lua_State* L) {
  B::PushBoolean(L, HUDOperations::IsActionPaused(ReadTag(L)));
  return 1;
}

// All actions of a local user ------------------------------------------------------------------------

int StopAllActions(lua_State* L) {
  if (HUDTree* pTree = ReadUserTree(L, 1)) pTree->StopAllActions(false);
  return 0;
}

int PauseAllActions(lua_State* L) {
  if (HUDTree* pTree = ReadUserTree(L, 1)) pTree->PauseAllActions();
  return 0;
}

int ResumeAllActions(lua_State* L) {
  if (HUDTree* pTree = ReadUserTree(L, 1)) pTree->ResumeAllActions();
  return 0;
}

// Queries -----------------------------------------------------------------------------------------------

int GetUnderCursorComponent(lua_State* L) {
  HUDTree const* pTree = ReadUserTree(L, 1);
  return PushComponent(L, pTree ? pTree->GetUnderCursorElement() : nullptr);
}

int GetUnderCursorListItem(lua_State* L) {
  int iItem = -1;
  if (!HUDOperations::GetUnderCursorListItem(ReadUserTree(L, 1), iItem)) return B::PushNils(L, 1);
  B::PushInteger(L, iItem);
  return 1;
}

int GetFocusedComponent(lua_State* L) {
  HUDTree const* pTree = ReadUserTree(L, 1);
  return PushComponent(L, pTree ? pTree->GetFocusedElement() : nullptr);
}

int EnterModalMode(lua_State* L) {
  B::PushBoolean(L, HUDOperations::EnterModalMode(ReadComponent(L, 1)));
  return 1;
}

int LeaveModalMode(lua_State* L) {
  HUDOperations::LeaveModalMode(ReadComponent(L, 1));
  return 0;
}

int GetComponentAtPoint(lua_State* L) {
  HUDTree const* pTree = ReadUserTree(L, 1);
  if (!pTree) return B::PushNils(L, 1);
  return PushComponent(L, HUDOperations::GetComponentAtPoint(pTree, B::ReadNumber(L, 2), B::ReadNumber(L, 3)));
}

// Old records that name no parameters: their action is argument 1.
int SetDefaultOnClickAction(lua_State* L) {
  HUDTree* pTree = GetCurrentTree();
  if (HUDAction* pAction = pTree ? ReadOwnAction(L, 1, pTree) : nullptr) pTree->SetDefaultOnClickAction(pAction);
  return 0;
}

int SetDefaultOnClickedAction(lua_State* L) {
  HUDTree* pTree = GetCurrentTree();
  if (HUDAction* pAction = pTree ? ReadOwnAction(L, 1, pTree) : nullptr) pTree->SetDefaultOnClickedAction(pAction);
  return 0;
}

}  // namespace Veldra::EngineCore::HUDBindings
