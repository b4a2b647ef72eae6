// Writing action programs command by command, starting, stopping, pausing and querying actions by
// tag, timers' tick time and action, and what a user's interface has under the cursor, at a point,
// in focus and on its modal stack.
//
// The operations on one action by tag, modal mode and the default click actions work on the current
// user's interface whatever user they are given; the operations on all actions and the queries act
// only for a local user's own interface.

#include <lua.h>

#include <cstdint>
#include <cstring>

#include "HighLevel/Hud/HUDAction.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTimer.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Scripting/AIScriptAPI_HUD_Bindings.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Vector2.h"

namespace Veldra::EngineCore::HUDBindings {

namespace {

using B = ScriptBinding;

int PushFalse(lua_State* L) {
  B::PushBoolean(L, false);
  return 1;
}

// The tag of argument 2; a value that is no text is the empty tag.
char const* ReadTag(lua_State* L) {
  ConstString const sTag = B::ReadText(L, 2);
  return sTag.GetBuffer() ? sTag.GetBuffer() : "";
}

// The action of the current interface that bears the tag of argument 2; null, with the binding's
// warning, when there is none.
HUDAction* FindTaggedAction(lua_State* L, char const* pBinding, HUDTree** ppTree) {
  *ppTree = GetCurrentTree();
  if (!*ppTree) return nullptr;
  char const* pTag = ReadTag(L);
  HUDAction* pAction = (*ppTree)->GetActionFromTag(pTag);
  if (!pAction) Log::WarningF(kLogCategoryScripting, "hud.%s : action '%s' not found", pBinding, pTag);
  return pAction;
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
    case LUA_TNUMBER: {
      float const f = static_cast<float>(lua_tonumber(L, 2));
      std::uint32_t iBits = 0;
      std::memcpy(&iBits, &f, sizeof iBits);
      pAction->PushCommandArgument(HUDAction::kArgumentTypeNumber, iBits);
      break;
    }
    case LUA_TSTRING:
      pAction->PushCommandArgument(HUDAction::kArgumentTypeString, reinterpret_cast<std::uintptr_t>(lua_tostring(L, 2)));
      break;
    case LUA_TLIGHTUSERDATA: {
      unsigned int iKind = 0;
      void* pItem = nullptr;
      B::ReadAnyHandle(L, 2, iKind, pItem);
      pAction->PushCommandArgument(HUDAction::kArgumentTypePointer, reinterpret_cast<std::uintptr_t>(pItem));
      break;
    }
    default: pAction->PushCommandArgument(HUDAction::kArgumentTypePointer, 0u); break;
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
  HUDTree* pTree = nullptr;
  HUDTimer* pTimer = ReadTimer(L, 1, &pTree);
  HUDAction* pAction = pTimer ? ReadOwnAction(L, 2, pTree) : nullptr;
  if (pAction) pTimer->SetOnTickAction(pAction);
  return 0;
}

int SetTimerTickTime(lua_State* L) {
  if (HUDTimer* pTimer = ReadTimer(L, 1)) pTimer->SetTickTime(B::ReadNumber(L, 2));
  return 0;
}

// One action by tag ---------------------------------------------------------------------------------

// The call arguments are the booleans, numbers and texts from argument 3 on, each in the next free
// slot; anything else is skipped with a warning. The action has four slots: what comes after the
// fourth accepted value is dropped, with one warning for the call.
int CallAction(lua_State* L) {
  HUDTree* pTree = nullptr;
  HUDAction* pAction = FindTaggedAction(L, "callAction", &pTree);
  if (!pAction) return PushFalse(L);
  if (pAction->IsRunning()) {
    Log::WarningF(kLogCategoryScripting, "hud.callAction : action '%s' already running", ReadTag(L));
    return PushFalse(L);
  }
  pAction->ClearCallArguments();
  unsigned int iAccepted = 0;
  bool bOverflowWarned = false;
  int const iTop = lua_gettop(L);
  for (int i = 3; i <= iTop; ++i) {
    int const iType = lua_type(L, i);
    if (iType != LUA_TBOOLEAN && iType != LUA_TNUMBER && iType != LUA_TSTRING) {
      Log::Warning(kLogCategoryScripting, "Unsupported argument type");
      continue;
    }
    if (iAccepted++ >= HUDAction::kSlotCount) {
      if (!bOverflowWarned) {
        Log::WarningF(kLogCategoryScripting, "hud.callAction : action '%s' takes %u arguments at most, the rest are ignored",
                      ReadTag(L), HUDAction::kSlotCount);
        bOverflowWarned = true;
      }
      continue;
    }
    if (iType == LUA_TBOOLEAN) pAction->PushCallArgumentBoolean(lua_toboolean(L, i) != 0);
    else if (iType == LUA_TNUMBER) pAction->PushCallArgumentNumber(static_cast<float>(lua_tonumber(L, i)));
    else pAction->PushCallArgumentString(lua_tostring(L, i));
  }
  B::PushBoolean(L, pTree->CallAction(pAction));
  return 1;
}

// At once: the rest of its program is never run.
int StopAction(lua_State* L) {
  HUDTree* pTree = nullptr;
  HUDAction* pAction = FindTaggedAction(L, "stopAction", &pTree);
  if (pAction && pAction->IsRunning()) pTree->StopAction(pAction, false);
  return 0;
}

int PauseAction(lua_State* L) {
  HUDTree* pTree = nullptr;
  HUDAction* pAction = FindTaggedAction(L, "pauseAction", &pTree);
  if (pAction && pAction->IsRunning()) pAction->SetPaused(true);
  return 0;
}

int ResumeAction(lua_State* L) {
  HUDTree* pTree = nullptr;
  HUDAction* pAction = FindTaggedAction(L, "resumeAction", &pTree);
  if (pAction && pAction->IsRunning()) pAction->SetPaused(false);
  return 0;
}

int IsActionRunning(lua_State* L) {
  HUDTree* pTree = nullptr;
  HUDAction const* pAction = FindTaggedAction(L, "isActionRunning", &pTree);
  B::PushBoolean(L, pAction && pAction->IsRunning());
  return 1;
}

// An action paused and ended since is not paused any more.
int IsActionPaused(lua_State* L) {
  HUDTree* pTree = nullptr;
  HUDAction const* pAction = FindTaggedAction(L, "isActionPaused", &pTree);
  B::PushBoolean(L, pAction && pAction->IsPaused() && pAction->IsRunning());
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

// Over a list's scroll bar, below its last row or over a list whose selection is off, the last input
// pass found no row.
int GetUnderCursorListItem(lua_State* L) {
  HUDTree const* pTree = ReadUserTree(L, 1);
  HUDElement const* pElement = pTree ? pTree->GetUnderCursorElement() : nullptr;
  if (!pElement || pElement->GetType() != HUDElement::kTypeList ||
      pTree->GetUnderCursorSubElement() != HUDTree::kSubElementListItems || pTree->GetUnderCursorSubElementParam() < 0)
    return PushNils(L, 1);
  B::PushInteger(L, pTree->GetUnderCursorSubElementParam());
  return 1;
}

int GetFocusedComponent(lua_State* L) {
  HUDTree const* pTree = ReadUserTree(L, 1);
  return PushComponent(L, pTree ? pTree->GetFocusedElement() : nullptr);
}

int EnterModalMode(lua_State* L) {
  HUDTree* pTree = GetCurrentTree();
  B::PushBoolean(L, pTree && pTree->EnterModalLoop(ReadComponent(L, 1)));
  return 1;
}

int LeaveModalMode(lua_State* L) {
  HUDTree* pTree = GetCurrentTree();
  HUDElement* pElement = ReadComponent(L, 1);
  if (pTree && pElement) pTree->LeaveModalLoop(pElement);
  return 0;
}

// The point is in percent of the viewport, 50, 50 its middle.
int GetComponentAtPoint(lua_State* L) {
  HUDTree const* pTree = ReadUserTree(L, 1);
  if (!pTree) return PushNils(L, 1);
  Vector2 const vPoint(PercentToViewport(B::ReadNumber(L, 2)), PercentToViewport(B::ReadNumber(L, 3)));
  unsigned char iSubElement = HUDTree::kSubElementNone;
  int iParam = -1;
  return PushComponent(L, pTree->FindUnderCursorElement(vPoint, iSubElement, iParam));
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
