/*
 * Declares the callbacks in two groups, each defined in the source file named above it. All have
 * one and the same function type, even those that ignore their arguments or write nothing, so a
 * single pointer type can refer to any of them. Arguments are read from pArguments, counted from
 * 0, and a result goes into pResults. In the first group the returned int is the number of results
 * written: 1 for callbacks that answer and 0 for those that only act.
 */
#pragma once
// The native callbacks of the `application` package: plug-ins' way to the running game, its users,
// the current user's scene, cameras, viewport and environment, the overlay movie, the frame timer,
// the options, restart and quit. Each adapts the operation its script twin uses; without a current
// game or user every one writes its fallback and does nothing else.

#include "VoxX/VoxXValue.h"

namespace Veldra::EngineCore::NativeApplication {

// Game, users, scenes, cameras, viewport, movies and life cycle (AINativeAPI_Application.cpp).
int GetName(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
// Gives an empty text when no game is running, as GetName does.
int GetPackDirectory(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
// The count comes back as a float and is 0 without a game.
int GetUserCount(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
// Takes a number and answers with a user handle, null when there is no game.
int GetUserAt(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetUser(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
// The handle is null when there is no current user; test it before passing it on.
int GetCurrentUser(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
// A null handle means that there is no game or that the game has no current scene.
int GetCurrentUserScene(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetCurrentUserSceneName(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
// Argument 0 is the scene's name. Argument 1 is the terrain's streaming address and counts only
// when exactly two arguments are passed: with three it is ignored.
int SetCurrentUserScene(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
// Argument 0 is the tag, and the answer is an object handle, null when there is no current scene.
int GetCurrentUserSceneTaggedObject(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
// This and PlayOverlayMovie take the movie's name and answer with a boolean, false without a game.
int PlayOverlayExternalMovie(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int PlayOverlayMovie(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
// Writes no result and returns 0, so pResults must not be read after it.
int StopOverlayMovie(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int IsOverlayMoviePlaying(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int StartCurrentUserScenePreloading(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
// The answer is -1 when no game is running, so callers should test for a negative number before
// using it as a status.
int GetCurrentUserScenePreloadingStatus(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
// Takes the name and then a flag, and returns 0 results.
int ForceModelToStayLoaded(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
// The arguments are the name, the resource type as a number and the flag, in that order.
int ForceResourceToStayLoaded(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetCurrentUserMainCamera(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetCurrentUserActiveCamera(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
// Takes an object handle and writes no result; GetCurrentUserActiveCamera is the way to see what
// is set.
int SetCurrentUserActiveCamera(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
// Clears the active camera of the current user; without a user it does nothing.
int ResetCurrentUserActiveCamera(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
// This and the next two answer with a number and take no arguments.
int GetCurrentUserViewportAspectRatio(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetCurrentUserViewportWidth(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetCurrentUserViewportHeight(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
// Takes a name and two numbers read as 16-bit values, and answers with a boolean that is false
// without a game.
int SaveCurrentUserViewportToTexture(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
// This and Quit only leave a request for the next frame, so both return to the plug-in at once
// with 0 results.
int Restart(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int Quit(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);

// The current user's environment, the frame timer and the options
// (AINativeAPI_Application_Environment.cpp).
int GetCurrentUserEnvironmentVariableCount(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
// A definition must repeat this parameter list exactly and stand in this namespace. With other
// parameter types it would be a separate overload, and the function declared here would be missing
// at link time.
int GetCurrentUserEnvironmentVariableNameAt(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int SetCurrentUserEnvironmentVariable(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetCurrentUserEnvironmentVariable(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int UnsetCurrentUserEnvironmentVariable(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int ClearCurrentUserEnvironment(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int SaveCurrentUserEnvironment(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int SetCurrentUserEnvironmentName(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int SetCurrentUserEnvironmentTitle(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int SetCurrentUserEnvironmentDescription(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int LoadCurrentUserEnvironment(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetCurrentUserEnvironmentVariableStatus(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int SaveCurrentUserEnvironmentVariable(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int LoadCurrentUserEnvironmentVariable(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int SetCurrentUserEnvironmentURL(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetCurrentUserEnvironmentURL(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
// The five local-storage checks.
int CheckCurrentUserEnvironmentLocalStorage(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
// The frame timer's callbacks start here and run to GetFrameTimeFactor; the comment on local
// storage covers only the declaration before this one.
int GetLastFrameTime(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetAverageFrameTime(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int SetMinFrameTime(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int SetMaxFrameTime(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetTotalFrameTime(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int ResetTotalFrameTime(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int ResetAverageFrameTime(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int SetFrameTimeFactor(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetFrameTimeFactor(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
// The two option callbacks close the second group and belong to the same source file as the
// environment and the frame timer.
int SetOption(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetOption(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);

}  // namespace Veldra::EngineCore::NativeApplication
