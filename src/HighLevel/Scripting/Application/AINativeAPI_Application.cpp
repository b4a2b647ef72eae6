// The native callbacks of the `application` package for the game, its users, the current user's
// scene, cameras and viewport, the overlay movie, resources kept loaded, restart and quit.

#include "HighLevel/Scripting/Application/AINativeAPI_Application.h"

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/Application/AIScriptAPI_Application_Operations.h"

namespace Veldra::EngineCore::NativeApplication {

namespace {

using VoxX::AIVariable;
using ApplicationOperations::CurrentGame;
using ApplicationOperations::CurrentUser;

// Null stands both for no game and for a game that gives no scene, so callers need one test for
// the two cases.
Scene* CurrentScene() {
  Game* pGame = CurrentGame();
  return pGame ? pGame->GetCurrentPlayerScene() : nullptr;
}

// Like the three writers after it, this fills result slot 0 and returns 1, the number of results
// written, so a callback can end with a single return. Callbacks without a result leave pResults
// alone and return 0.
int WriteBoolean(AIVariable* pResults, bool bValue) {
  pResults[0].SetBooleanValue(bValue);
  return 1;
}

int WriteNumber(AIVariable* pResults, float fValue) {
  pResults[0].SetNumberValue(fValue);
  return 1;
}

// Callers pass a null pItem when there is nothing to hand out; it still goes through
// SetNativeResultHandle, so slot 0 is written in either case. iKind must match the real type
// behind pItem, because the void pointer no longer carries it.
int WriteHandle(AIVariable* pResults, unsigned int iKind, void* pItem) {
  SetNativeResultHandle(pResults[0], iKind, pItem);
  return 1;
}

// An empty text is written as a literal "" and its buffer is never asked for. The String a caller
// passes is often a temporary, which lives until this call has returned.
int WriteText(AIVariable* pResults, String const& sText) {
  SetNativeResultString(pResults[0], sText.IsEmpty() ? "" : sText.GetBuffer());
  return 1;
}

}  // namespace

// Game and users ---------------------------------------------------------------------------------------

int GetName(int, AIVariable const*, AIVariable* pResults) {
  Game* pGame = CurrentGame();
  return WriteText(pResults, pGame ? pGame->GetName() : String());
}

int GetPackDirectory(int, AIVariable const*, AIVariable* pResults) {
  Game* pGame = CurrentGame();
  // The operation takes the game by reference, so the null test has to come before the
  // dereference.
  return WriteText(pResults, pGame ? ApplicationOperations::GetPackDirectory(*pGame) : String());
}

int GetUserCount(int, AIVariable const*, AIVariable* pResults) {
  Game* pGame = CurrentGame();
  // Plug-in numbers are floats, hence the cast of the count; 0 means no users or no game.
  return WriteNumber(pResults, pGame ? static_cast<float>(pGame->GetPlayerCount()) : 0.0f);
}

int GetUserAt(int iArgumentCount, AIVariable const* pArguments, AIVariable* pResults) {
  Game* pGame = CurrentGame();
  // Native arguments are counted from 0, unlike the Lua bindings, where the first one has index 1.
  // The wrapper keeps the count together with the array.
  NativeArguments const oArguments(iArgumentCount, pArguments);
  return WriteHandle(pResults, Handle::kKindUser, pGame ? pGame->GetPlayerAt(oArguments.GetUInt32(0)) : nullptr);
}

int GetUser(int iArgumentCount, AIVariable const* pArguments, AIVariable* pResults) {
  Game* pGame = CurrentGame();
  NativeArguments const oArguments(iArgumentCount, pArguments);
  // Differs from GetUserAt only in the lookup: the number goes to GetPlayer instead of
  // GetPlayerAt, so the two callbacks must not be swapped.
  return WriteHandle(pResults, Handle::kKindUser, pGame ? pGame->GetPlayer(oArguments.GetUInt32(0)) : nullptr);
}

int GetCurrentUser(int, AIVariable const*, AIVariable* pResults) {
  // No test is needed, as a missing user is simply written as a null handle.
  return WriteHandle(pResults, Handle::kKindUser, CurrentUser());
}

// The current user's scene ------------------------------------------------------------------------------

int GetCurrentUserScene(int, AIVariable const*, AIVariable* pResults) {
  return WriteHandle(pResults, Handle::kKindScene, CurrentScene());
}

int GetCurrentUserSceneName(int, AIVariable const*, AIVariable* pResults) {
  Scene* pScene = CurrentScene();
  return WriteText(pResults, pScene ? pScene->GetName() : String());
}

// Only a call with exactly two arguments gives the terrain a streaming address.
int SetCurrentUserScene(int iArgumentCount, AIVariable const* pArguments, AIVariable* pResults) {
  Game* pGame = CurrentGame();
  NativeArguments const oArguments(iArgumentCount, pArguments);
  // Null tells the operation that no address was given, which is different from an empty one.
  char const* pURL = nullptr;
  if (iArgumentCount == 2) {
    // With two arguments the address counts as given even if it cannot be read as text, so null
    // becomes "". One argument, or three, leaves pURL null.
    pURL = oArguments.GetString(1);
    if (!pURL) pURL = "";
  }
  // The && stops before the dereference when there is no game, and the plug-in then gets false.
  return WriteBoolean(pResults, pGame && ApplicationOperations::SetCurrentUserScene(*pGame, String(oArguments.GetString(0)), pURL));
}

int GetCurrentUserSceneTaggedObject(int iArgumentCount, AIVariable const* pArguments, AIVariable* pResults) {
  Scene* pScene = CurrentScene();
  NativeArguments const oArguments(iArgumentCount, pArguments);
  // The tag is looked up in the current user's scene only; without a scene the result is a null
  // handle.
  return WriteHandle(pResults, Handle::kKindObject, pScene ? pScene->GetTaggedObject(String(oArguments.GetString(0))) : nullptr);
}

int StartCurrentUserScenePreloading(int iArgumentCount, AIVariable const* pArguments, AIVariable* pResults) {
  Game* pGame = CurrentGame();
  NativeArguments const oArguments(iArgumentCount, pArguments);
  // False covers both a missing game and an operation that reports failure.
  return WriteBoolean(pResults,
                      pGame && ApplicationOperations::StartCurrentUserScenePreloading(*pGame, String(oArguments.GetString(0))));
}

int GetCurrentUserScenePreloadingStatus(int, AIVariable const*, AIVariable* pResults) {
  Game* pGame = CurrentGame();
  // The fallback is -1 here, not the 0 that GetUserCount uses, so a missing game does not look
  // like a status of 0.
  return WriteNumber(pResults, pGame ? pGame->GetCurrentPlayerScenePreloadingStatus() : -1.0f);
}

// Overlay movie and resources kept loaded -------------------------------------------------------------------

int PlayOverlayExternalMovie(int iArgumentCount, AIVariable const* pArguments, AIVariable* pResults) {
  Game* pGame = CurrentGame();
  NativeArguments const oArguments(iArgumentCount, pArguments);
  // The same shape as PlayOverlayMovie, with a different method of the game; the result is false
  // without a game.
  return WriteBoolean(pResults, pGame && pGame->PlayOverlayExternalMovie(String(oArguments.GetString(0))));
}

int PlayOverlayMovie(int iArgumentCount, AIVariable const* pArguments, AIVariable* pResults) {
  Game* pGame = CurrentGame();
  NativeArguments const oArguments(iArgumentCount, pArguments);
  return WriteBoolean(pResults, pGame && pGame->PlayOverlayMovie(String(oArguments.GetString(0))));
}

int StopOverlayMovie(int, AIVariable const*, AIVariable*) {
  // Writes no result, so a plug-in that wants to know the outcome has to call
  // IsOverlayMoviePlaying.
  if (Game* pGame = CurrentGame()) pGame->StopOverlayMovie();
  return 0;
}

int IsOverlayMoviePlaying(int, AIVariable const*, AIVariable* pResults) {
  Game* pGame = CurrentGame();
  return WriteBoolean(pResults, pGame && pGame->IsOverlayMoviePlaying());
}

int ForceModelToStayLoaded(int iArgumentCount, AIVariable const* pArguments, AIVariable*) {
  NativeArguments const oArguments(iArgumentCount, pArguments);
  // Argument 0 is the model's name and argument 1 the flag passed on with it.
  if (Game* pGame = CurrentGame()) pGame->ForceObjectModelToBeLoaded(String(oArguments.GetString(0)), oArguments.GetBoolean(1));
  return 0;
}

int ForceResourceToStayLoaded(int iArgumentCount, AIVariable const* pArguments, AIVariable*) {
  NativeArguments const oArguments(iArgumentCount, pArguments);
  if (Game* pGame = CurrentGame()) {
    // The plug-in's order is name, type, flag, while the game's method takes the type first. The
    // number is cast as it comes, so it must be a value of Resource::Type.
    pGame->ForceResourceToBeLoaded(static_cast<Resource::Type>(oArguments.GetUInt32(1)), String(oArguments.GetString(0)),
                                   oArguments.GetBoolean(2));
  }
  return 0;
}

// Cameras and viewport ------------------------------------------------------------------------------------------

int GetCurrentUserMainCamera(int, AIVariable const*, AIVariable* pResults) {
  GamePlayer* pUser = CurrentUser();
  // This depends on the user, not the game: CurrentUser() being null gives a null handle, as in
  // GetCurrentUserActiveCamera.
  return WriteHandle(pResults, Handle::kKindObject, pUser ? pUser->GetMainCamera() : nullptr);
}

int GetCurrentUserActiveCamera(int, AIVariable const*, AIVariable* pResults) {
  GamePlayer* pUser = CurrentUser();
  return WriteHandle(pResults, Handle::kKindObject, pUser ? pUser->GetActiveCamera() : nullptr);
}

int SetCurrentUserActiveCamera(int iArgumentCount, AIVariable const* pArguments, AIVariable*) {
  NativeArguments const oArguments(iArgumentCount, pArguments);
  // The user is not tested here because the operation receives only the camera and finds the user
  // itself.
  ApplicationOperations::SetCurrentUserActiveCamera(static_cast<Object*>(oArguments.GetHandle(0, Handle::kKindObject)));
  return 0;
}

int ResetCurrentUserActiveCamera(int, AIVariable const*, AIVariable*) {
  // Resetting means storing a null active camera directly on the user, without going through the
  // operation above.
  if (GamePlayer* pUser = CurrentUser()) pUser->SetActiveCamera(nullptr);
  return 0;
}

int GetCurrentUserViewportAspectRatio(int, AIVariable const*, AIVariable* pResults) {
  // The three viewport getters pass no game or user, so the fallback value is chosen inside the
  // operations and not here.
  return WriteNumber(pResults, ApplicationOperations::GetViewportAspectRatio());
}

int GetCurrentUserViewportWidth(int, AIVariable const*, AIVariable* pResults) {
  return WriteNumber(pResults, ApplicationOperations::GetViewportWidth());
}

int GetCurrentUserViewportHeight(int, AIVariable const*, AIVariable* pResults) {
  return WriteNumber(pResults, ApplicationOperations::GetViewportHeight());
}

int SaveCurrentUserViewportToTexture(int iArgumentCount, AIVariable const* pArguments, AIVariable* pResults) {
  Game* pGame = CurrentGame();
  NativeArguments const oArguments(iArgumentCount, pArguments);
  // Arguments 1 and 2 are read as 16-bit numbers, so what reaches the operation lies between 0 and
  // 65535. The true is fixed here and cannot be chosen by the plug-in.
  return WriteBoolean(pResults, pGame && ApplicationOperations::SaveViewport(*pGame, String(oArguments.GetString(0)), true,
                                                                             oArguments.GetUInt16(1), oArguments.GetUInt16(2)));
}

// Life cycle -----------------------------------------------------------------------------------------------------

int Restart(int, AIVariable const*, AIVariable*) {
  // Only a request to the game: the restart is left to its next frame, so this callback still
  // returns normally to the plug-in that called it.
  if (Game* pGame = CurrentGame()) pGame->RestartNextFrame();
  return 0;
}

int Quit(int, AIVariable const*, AIVariable*) {
  // Works like Restart, by a request for the next frame, so code after the call in the plug-in can
  // still run.
  if (Game* pGame = CurrentGame()) pGame->StopNextFrame();
  return 0;
}

}  // namespace Veldra::EngineCore::NativeApplication
