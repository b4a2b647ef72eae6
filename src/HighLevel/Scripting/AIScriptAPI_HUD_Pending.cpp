// The bindings whose own files have not come yet: each answers what it answers for a handle that
// names nothing, so that a script calling them sees a quiet failure and never a success.

#include <lua.h>

#include "HighLevel/Scripting/AIScriptAPI_HUD_Bindings.h"

namespace Veldra::EngineCore::HUDBindings {

namespace {

using B = ScriptBinding;

int PushFalse(lua_State* L) {
  B::PushBoolean(L, false);
  return 1;
}

}  // namespace

// Actions, timers and user queries.
int BeginActionCommand(lua_State*) { return 0; }
int PushActionCommandArgument(lua_State*) { return 0; }
int PushActionCommandRuntimeArgument(lua_State*) { return 0; }
int EndActionCommand(lua_State*) { return 0; }
int SetTimerOnTickAction(lua_State*) { return 0; }
int SetTimerTickTime(lua_State*) { return 0; }
int CallAction(lua_State* L) { return PushFalse(L); }
int StopAction(lua_State*) { return 0; }
int PauseAction(lua_State*) { return 0; }
int ResumeAction(lua_State*) { return 0; }
int IsActionRunning(lua_State* L) { return PushFalse(L); }
int IsActionPaused(lua_State* L) { return PushFalse(L); }
int StopAllActions(lua_State*) { return 0; }
int PauseAllActions(lua_State*) { return 0; }
int ResumeAllActions(lua_State*) { return 0; }
int GetUnderCursorComponent(lua_State* L) { return PushNils(L, 1); }
int GetUnderCursorListItem(lua_State* L) { return PushNils(L, 1); }
int GetFocusedComponent(lua_State* L) { return PushNils(L, 1); }
int EnterModalMode(lua_State* L) { return PushFalse(L); }
int LeaveModalMode(lua_State*) { return 0; }
int GetComponentAtPoint(lua_State* L) { return PushNils(L, 1); }
int SetDefaultOnClickAction(lua_State*) { return 0; }
int SetDefaultOnClickedAction(lua_State*) { return 0; }

}  // namespace Veldra::EngineCore::HUDBindings
