#pragma once
// The work of the `application` functions that is more than one engine call, done once for the
// script bindings and the native callbacks alike: each side reads its own arguments, calls these and
// writes its own results.

namespace Veldra::EngineCore {

class AIVariable;
class Game;
class GamePlayer;
class Object;
class String;

namespace ApplicationOperations {

// The kernel's current game, and its current user; null when there is none.
Game* CurrentGame();
GamePlayer* CurrentUser();

// The pack folder with slashes only and no trailing slash: "" for a pack path without a folder.
String GetPackDirectory(Game const& oGame);

// The named scene becomes the user's scene; the current one is queued for unloading at the end of
// the frame. With pStreamingURL, a scene with a terrain streams it from there. False, and the user
// left without scene, when the scene is unknown or does not load; true at once, logging nothing,
// when it is the current scene already.
bool SetCurrentUserScene(Game& oGame, String const& sName, char const* pStreamingURL);
bool StartCurrentUserScenePreloading(Game& oGame, String const& sName);

// Only a camera object becomes the active camera; anything else changes nothing.
void SetCurrentUserActiveCamera(Object* pCamera);

// The user's view on the graphics device's current render target, as the user sees it when the
// viewport is turned a quarter. The ratio is 1 and the sizes 0 without a target.
float GetViewportAspectRatio();
float GetViewportWidth();
float GetViewportHeight();
// The sizes are exchanged when the viewport is turned a quarter.
bool SaveViewport(Game& oGame, String const& sName, bool bToCache, unsigned short iWidth, unsigned short iHeight);

// What a value given for an environment variable is.
enum class ValueKind { kBoolean, kNumber, kText, kOther };
// Adds the variable when missing, then stores the value; a value of another kind logs
// "application.setCurrentUserEnvironmentVariable : invalid variable type." and leaves the variable
// as it was (nil when just added).
void SetEnvironmentVariable(GamePlayer& oUser, String const& sName, ValueKind eKind, bool bValue, float fValue,
                            String const& sText);
// The variable when it holds a number, a text or a boolean; null otherwise.
AIVariable const* GetEnvironmentValue(GamePlayer& oUser, String const& sName);
// A name with a "*" is a pattern: every variable it matches goes.
void UnsetEnvironmentVariable(GamePlayer& oUser, String const& sName);

// Option 24 keeps the bits of the float itself, the others the number truncated toward zero; read
// back, option 10 is signed and the rest unsigned. An option past the game's 32 reads 0.
void SetOption(Game& oGame, unsigned int iOption, float fValue);
float GetOption(Game const& oGame, unsigned int iOption);

}  // namespace ApplicationOperations

}  // namespace Veldra::EngineCore
