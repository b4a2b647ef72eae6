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

int PushEmptyText(lua_State* L) {
  B::PushText(L, "");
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

// Movie, map, progress and slider components.
int SetMovieClip(lua_State* L) { return PushFalse(L); }
int SetMovieExternalClip(lua_State* L) { return PushFalse(L); }
int SetMovieOnStopAction(lua_State*) { return 0; }
int GetMovieBufferingProgress(lua_State* L) { return PushZeros(L, 1); }
int GetMoviePlaybackProgress(lua_State* L) { return PushZeros(L, 1); }
int GetMoviePlaybackCursor(lua_State* L) { return PushZeros(L, 1); }
int SetMovieTransparentColor(lua_State*) { return 0; }
int PlayMovie(lua_State*) { return 0; }
int PauseMovie(lua_State*) { return 0; }
int StopMovie(lua_State*) { return 0; }
int SetRenderMap(lua_State*) { return 0; }
int GetRenderMapName(lua_State* L) { return PushEmptyText(L); }
int SetPixelMap(lua_State*) { return 0; }
int GetPixelMapName(lua_State* L) { return PushEmptyText(L); }
int GetPixelMap(lua_State* L) { return PushNils(L, 1); }
int SetProgressValue(lua_State*) { return 0; }
int GetProgressValue(lua_State* L) { return PushZeros(L, 1); }
int SetProgressType(lua_State*) { return 0; }
int GetProgressType(lua_State* L) { return PushZeros(L, 1); }
int SetSliderType(lua_State*) { return 0; }
int GetSliderType(lua_State* L) { return PushZeros(L, 1); }
int SetSliderRange(lua_State*) { return 0; }
int GetSliderRange(lua_State* L) { return PushNils(L, 2); }
int SetSliderValue(lua_State*) { return 0; }
int GetSliderValue(lua_State* L) { return PushZeros(L, 1); }
int SetSliderThumbImage(lua_State* L) { return PushFalse(L); }
int SetSliderOnChangedAction(lua_State*) { return 0; }

}  // namespace Veldra::EngineCore::HUDBindings
