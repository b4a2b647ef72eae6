/*
 * Declares functions of one shape: each takes the Lua state, reads its arguments from the stack,
 * pushes its results and returns how many it pushed. The package's function table stores their
 * addresses, which is why they have external linkage and are not hidden in the files that define
 * them. The template serves requests to the game that need just one text and answer yes or no.
 */
#pragma once
// The bindings of the `application` package, shared by the files that split it by concern: users,
// scenes, cameras, captures, movies and plug-ins (AIScriptAPI_Application_Users.cpp), and the
// environment, frame time and options (AIScriptAPI_Application_Environment.cpp).

#include "HighLevel/Game/Game.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "LowLevel/Core/String.h"

// Declared outside the namespace so that it names the same global type as lua.h; inside, it would
// be a new type. A pointer needs no more than this, which keeps lua.h out of the header.
struct lua_State;

namespace Veldra::EngineCore::ApplicationBindings {

// The running game's answer to a request naming argument 1's text; false without a game. 1.
template <bool (Game::*Request)(String const&)>
int PushGameAnswer(lua_State* L) {
  // The request is a template argument, so each use, such as
  // PushGameAnswer<&Game::LoadCurrentPlayerEnvironment>, becomes a function of its own with no
  // pointer to pass at run time.
  Game* pGame = ScriptBinding::GetGame();
  ScriptBinding::PushBoolean(L, pGame && (pGame->*Request)(String(ScriptBinding::ReadText(L, 1))));
  return 1;
}

int GetName(lua_State* L);
int GetPackDirectory(lua_State* L);
int GetUserCount(lua_State* L);
int GetUserAt(lua_State* L);
int GetUser(lua_State* L);
int GetCurrentUser(lua_State* L);
int GetCurrentUserScene(lua_State* L);
int GetCurrentUserSceneName(lua_State* L);
int SetCurrentUserScene(lua_State* L);
int GetCurrentUserSceneTaggedObject(lua_State* L);
int StartCurrentUserScenePreloading(lua_State* L);
int GetCurrentUserScenePreloadingStatus(lua_State* L);
int ForceModelToStayLoaded(lua_State* L);
int ForceResourceToStayLoaded(lua_State* L);
int GetCurrentUserMainObject(lua_State* L);
int GetCurrentUserMainCamera(lua_State* L);
int GetCurrentUserActiveCamera(lua_State* L);
int SetCurrentUserActiveCamera(lua_State* L);
int ResetCurrentUserActiveCamera(lua_State* L);
int GetCurrentUserViewportAspectRatio(lua_State* L);
int GetCurrentUserViewportWidth(lua_State* L);
int GetCurrentUserViewportHeight(lua_State* L);
int SaveCurrentUserViewportToTexture(lua_State* L);
int SaveCurrentUserScreen(lua_State* L);
int PlayOverlayExternalMovie(lua_State* L);
int PlayOverlayMovie(lua_State* L);
int StopOverlayMovie(lua_State* L);
int IsOverlayMoviePlaying(lua_State* L);
int RegisterNativePlugin(lua_State* L);
int Restart(lua_State* L);
int Quit(lua_State* L);
int GetEnvironmentVariableCount(lua_State* L);
int GetEnvironmentVariableNameAt(lua_State* L);
int SetEnvironmentVariable(lua_State* L);
int GetEnvironmentVariable(lua_State* L);
// Serves both the unset and the remove name of the script package.
int UnsetEnvironmentVariable(lua_State* L);
int ClearEnvironment(lua_State* L);
int SaveEnvironment(lua_State* L);
int LoadEnvironment(lua_State* L);
int SetEnvironmentName(lua_State* L);
int SetEnvironmentTitle(lua_State* L);
int SetEnvironmentDescription(lua_State* L);
int GetEnvironmentVariableStatus(lua_State* L);
int SaveEnvironmentVariable(lua_State* L);
int LoadEnvironmentVariable(lua_State* L);
int SetEnvironmentURL(lua_State* L);
int GetEnvironmentURL(lua_State* L);
int CheckLocalStorage(lua_State* L);
int GetLastFrameTime(lua_State* L);
int GetAverageFrameTime(lua_State* L);
int SetMinFrameTime(lua_State* L);
int SetMaxFrameTime(lua_State* L);
int GetTotalFrameTime(lua_State* L);
int ResetTotalFrameTime(lua_State* L);
int ResetAverageFrameTime(lua_State* L);
int GetFrameTimeFactor(lua_State* L);
int SetFrameTimeFactor(lua_State* L);
int SetOption(lua_State* L);
int GetOption(lua_State* L);

}  // namespace Veldra::EngineCore::ApplicationBindings
