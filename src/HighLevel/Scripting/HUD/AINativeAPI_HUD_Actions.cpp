// The native callbacks of the `hud` package that write action programs, wire timers, run actions by
// tag and ask about the focus, the modal stack and what lies under the cursor or a point. Units and
// users as in AINativeAPI_HUD.cpp: the callbacks by tag and of the modal stack act on the current
// user's interface whatever user they are given.

#include <cstdint>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Hud/HUDAction.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTimer.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/HUD/AINativeAPI_HUD.h"
#include "HighLevel/Scripting/HUD/AINativeAPI_HUD_Adapters.h"
#include "HighLevel/Scripting/HUD/AIScriptAPI_HUD_Operations.h"

namespace Veldra::EngineCore::NativeHUD {

namespace O = HUDOperations;

namespace {

using namespace Adapters;

int Component(Value* pResults, HUDElement* pElement) {
  SetNativeResultHandle(pResults[0], Handle::kKindHUDComponent, pElement);
  return 1;
}

// The tag of argument 1; no text is the empty tag.
char const* TagAt(NativeArguments const& a) {
  char const* pTag = a.GetString(1);
  return pTag ? pTag : "";
}

// Value i of callAction's list, which starts at argument 2.
O::CallArgument ReadCallArgument(void const* pContext, unsigned int i) {
  auto const& a = *static_cast<NativeArguments const*>(pContext);
  Value const& v = a[i + 2];
  O::CallArgument o;
  if (v.IsBoolean()) {
    o.eType = O::CallArgument::kTypeBoolean;
    o.b = v.GetBooleanValue();
  } else if (v.IsNumber()) {
    o.eType = O::CallArgument::kTypeNumber;
    o.f = NativeVariableToFloat(v);
  } else if (v.IsString()) {
    o.eType = O::CallArgument::kTypeString;
    o.pText = NativeVariableToString(v);
  }
  return o;
}

}  // namespace

// Programs ----------------------------------------------------------------------------------------------

int BeginActionCommand(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  if (HUDAction* pAction = ActionAt(a, 0)) pAction->BeginCommand(a.GetUInt8(1));
  return 0;
}

// The value's type decides the tag, as in a script. A handle is written as the address of its item
// whatever its kind, and anything that names no item, nil too, as a null address.
int PushActionCommandArgument(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  HUDAction* pAction = ActionAt(a, 0);
  if (!pAction) return 0;
  Value const& v = a[1];
  if (v.IsBoolean()) pAction->PushCommandArgument(HUDAction::kArgumentTypeBoolean, v.GetBooleanValue() ? 1u : 0u);
  else if (v.IsNumber()) O::PushCommandNumber(pAction, NativeVariableToFloat(v));
  else if (v.IsString())
    pAction->PushCommandArgument(HUDAction::kArgumentTypeString, reinterpret_cast<std::uintptr_t>(NativeVariableToString(v)));
  else {
    Handle const* pEntry = a.GetHandleEntry(1);
    O::PushCommandPointer(pAction, pEntry ? pEntry->GetValue() : nullptr);
  }
  return 0;
}

int PushActionCommandRuntimeArgument(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  if (HUDAction* pAction = ActionAt(a, 0)) pAction->PushCommandRuntimeArgument(a.GetUInt8(1));
  return 0;
}

// Also with no command open: the end mark is written all the same.
int EndActionCommand(int iArgumentCount, Value const* pArguments, Value* pResults) {
  if (HUDAction* pAction = ActionAt(NativeArguments(iArgumentCount, pArguments), 0)) pAction->EndCommand();
  return 0;
}

// Timers ------------------------------------------------------------------------------------------------

int SetTimerOnTickAction(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  HUDTree* pTimerTree = nullptr;
  HUDTree* pActionTree = nullptr;
  HUDTimer* pTimer = TimerAt(a, 0, &pTimerTree);
  HUDAction* pAction = ActionAt(a, 1, &pActionTree);
  O::SetTimerOnTickAction(pTimer, pTimerTree, pAction, pActionTree);
  return 0;
}

int SetTimerTickTime(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  if (HUDTimer* pTimer = TimerAt(a, 0)) pTimer->SetTickTime(a.GetFloat(1));
  return 0;
}

// One action by tag (current user) -----------------------------------------------------------------------

int CallAction(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  unsigned int const iValues = a.GetCount() > 2 ? a.GetCount() - 2 : 0;
  return PutBoolean(pResults, O::CallAction(TagAt(a), iValues, &ReadCallArgument, &a));
}

int StopAction(int iArgumentCount, Value const* pArguments, Value* pResults) {
  O::StopAction(TagAt(NativeArguments(iArgumentCount, pArguments)));
  return 0;
}

int PauseAction(int iArgumentCount, Value const* pArguments, Value* pResults) {
  O::SetActionPaused("pauseAction", TagAt(NativeArguments(iArgumentCount, pArguments)), true);
  return 0;
}

int ResumeAction(int iArgumentCount, Value const* pArguments, Value* pResults) {
  O::SetActionPaused("resumeAction", TagAt(NativeArguments(iArgumentCount, pArguments)), false);
  return 0;
}

int IsActionRunning(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return PutBoolean(pResults, O::IsActionRunning(TagAt(NativeArguments(iArgumentCount, pArguments))));
}

int IsActionPaused(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return PutBoolean(pResults, O::IsActionPaused(TagAt(NativeArguments(iArgumentCount, pArguments))));
}

// All actions of a local user -----------------------------------------------------------------------------

int StopAllActions(int iArgumentCount, Value const* pArguments, Value* pResults) {
  if (HUDTree* pTree = UserTreeAt(NativeArguments(iArgumentCount, pArguments), 0)) pTree->StopAllActions(false);
  return 0;
}

int PauseAllActions(int iArgumentCount, Value const* pArguments, Value* pResults) {
  if (HUDTree* pTree = UserTreeAt(NativeArguments(iArgumentCount, pArguments), 0)) pTree->PauseAllActions();
  return 0;
}

int ResumeAllActions(int iArgumentCount, Value const* pArguments, Value* pResults) {
  if (HUDTree* pTree = UserTreeAt(NativeArguments(iArgumentCount, pArguments), 0)) pTree->ResumeAllActions();
  return 0;
}

// Focus, modal stack and pointing -----------------------------------------------------------------------

int GetUnderCursorComponent(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDTree const* pTree = UserTreeAt(NativeArguments(iArgumentCount, pArguments), 0);
  return Component(pResults, pTree ? pTree->GetUnderCursorElement() : nullptr);
}

int GetUnderCursorListItem(int iArgumentCount, Value const* pArguments, Value* pResults) {
  int iItem = -1;
  if (O::GetUnderCursorListItem(UserTreeAt(NativeArguments(iArgumentCount, pArguments), 0), iItem))
    pResults[0].SetNumberValue(static_cast<float>(iItem));
  else
    pResults[0].SetNil();
  return 1;
}

int GetFocusedComponent(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDTree const* pTree = UserTreeAt(NativeArguments(iArgumentCount, pArguments), 0);
  return Component(pResults, pTree ? pTree->GetFocusedElement() : nullptr);
}

int EnterModalMode(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return PutBoolean(pResults, O::EnterModalMode(ComponentAt(NativeArguments(iArgumentCount, pArguments), 0)));
}

int LeaveModalMode(int iArgumentCount, Value const* pArguments, Value* pResults) {
  O::LeaveModalMode(ComponentAt(NativeArguments(iArgumentCount, pArguments), 0));
  return 0;
}

int GetComponentAtPoint(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  return Component(pResults, O::GetComponentAtPoint(UserTreeAt(a, 0), a.GetFloat(1), a.GetFloat(2)));
}

}  // namespace Veldra::EngineCore::NativeHUD
