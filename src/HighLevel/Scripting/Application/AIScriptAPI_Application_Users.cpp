// The `application` bindings of the game's identity, its users, the current user's scene, cameras
// and viewport, viewport captures, overlay movies, native plug-ins, restart and quit, and the
// operations of those that the native callbacks share.

#include <lua.h>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scripting/Application/AIScriptAPI_Application_Bindings.h"
#include "HighLevel/Scripting/Application/AIScriptAPI_Application_Operations.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "HighLevel/Terrain/Terrain.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Crc32.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Graphics/GFXViewport.h"

namespace Veldra::EngineCore {

namespace {

// A scene named with a path is added to the game's referenced scenes first.
Scene* FindScene(Game& oGame, String const& sName) {
  if (sName.Contains('/')) oGame.AddReferencedScene(sName, Game::kSceneRefExternal | Game::kSceneRefRuntime);
  return oGame.GetReferencedScene(sName);
}

// The user's view: the current render target's size in pixels, the viewport's fractions of it and
// whether the view is turned a quarter; false without a device or a target.
struct View {
  float fWidth;
  float fHeight;
  float fViewportWidth;
  float fViewportHeight;
  bool bQuarterTurn;
};

bool GetView(View& oView) {
  GFXDevice* pDevice = Kernel::GetInstance()->GetGraphicsDevice();
  GFXRenderTarget* pTarget = pDevice ? pDevice->GetRenderTarget() : nullptr;
  if (!pTarget) return false;
  oView.fWidth = pTarget->GetWidth();
  oView.fHeight = pTarget->GetHeight();
  oView.fViewportWidth = pTarget->GetViewport()->fWidth;
  oView.fViewportHeight = pTarget->GetViewport()->fHeight;
  short const iRotation = pDevice->GetViewportRotation();
  oView.bQuarterTurn = iRotation == 90 || iRotation == -90;
  return true;
}

bool QuarterTurn() {
  GFXDevice* pDevice = Kernel::GetInstance()->GetGraphicsDevice();
  short const iRotation = pDevice ? pDevice->GetViewportRotation() : 0;
  return iRotation == 90 || iRotation == -90;
}

}  // namespace

namespace ApplicationOperations {

Game* CurrentGame() { return Kernel::GetInstance()->GetCurrentGame(); }

GamePlayer* CurrentUser() {
  Game* pGame = CurrentGame();
  return pGame ? pGame->GetCurrentPlayer() : nullptr;
}

String GetPackDirectory(Game const& oGame) {
  String sFolder = oGame.GetPackDirectory();
  for (unsigned int i = 0; i < sFolder.GetLength(); ++i) {
    if (sFolder.GetAt(i) == '\\') sFolder.SetAt(i, '/');
  }
  unsigned int iLength = sFolder.GetLength();
  while (iLength > 0 && sFolder.GetAt(iLength - 1) == '/') --iLength;
  return sFolder.Left(iLength);
}

// The current scene is queued for clearing at the end of the frame (which rebuilds the script
// state); the named one is loaded and becomes the user's scene, or the user is left without one.
bool SetCurrentUserScene(Game& oGame, String const& sName, char const* pStreamingURL) {
  Scene* pScene = FindScene(oGame, sName);
  Scene* pCurrent = oGame.GetCurrentPlayerScene();
  // A name that finds no scene is never the current one, even for a user without a scene: that
  // would answer true for a switch that did not happen.
  if (pScene && pScene == pCurrent) return true;
  Log::MessageF(kLogCategoryScripting, "Changing current user scene to : '%s'", sName.IsEmpty() ? "" : sName.GetBuffer());
  if (pCurrent) oGame.UnloadReferencedScene(pCurrent->GetID());
  if (!pScene || !pScene->Load()) {
    oGame.SetCurrentPlayerScene(nullptr);
    return false;
  }
  oGame.SetCurrentPlayerScene(pScene);
  if (pStreamingURL && pScene->GetTerrain()) pScene->GetTerrain()->SetDatasURL(String(pStreamingURL));
  return true;
}

bool StartCurrentUserScenePreloading(Game& oGame, String const& sName) {
  Scene* pScene = FindScene(oGame, sName);
  if (!pScene) return false;
  if (pScene == oGame.GetCurrentPlayerScene()) return true;
  if (!oGame.StartCurrentPlayerScenePreloading(pScene)) return false;
  Log::MessageF(kLogCategoryScripting, "Preloading current user scene : '%s'", sName.IsEmpty() ? "" : sName.GetBuffer());
  return true;
}

void SetCurrentUserActiveCamera(Object* pCamera) {
  GamePlayer* pUser = CurrentUser();
  if (pCamera && pUser && (pCamera->GetType() & Object::kTypeCamera)) pUser->SetActiveCamera(pCamera);
}

float GetViewportAspectRatio() {
  View oView;
  float fRatio = 1.0f;
  if (GetView(oView) && oView.fWidth != 0.0f && oView.fHeight != 0.0f) {
    if (oView.fViewportHeight > 0.0f) {
      fRatio = (oView.fViewportWidth * oView.fWidth) / (oView.fViewportHeight * oView.fHeight);
    }
    if (oView.bQuarterTurn) fRatio = Math::InvIfNotNull(fRatio);
  }
  return fRatio;
}

float GetViewportWidth() {
  View oView;
  if (!GetView(oView)) return 0.0f;
  return oView.bQuarterTurn ? oView.fHeight * oView.fViewportHeight : oView.fWidth * oView.fViewportWidth;
}

float GetViewportHeight() {
  View oView;
  if (!GetView(oView)) return 0.0f;
  return oView.bQuarterTurn ? oView.fWidth * oView.fViewportWidth : oView.fHeight * oView.fViewportHeight;
}

bool SaveViewport(Game& oGame, String const& sName, bool bToCache, unsigned short iWidth, unsigned short iHeight) {
  if (QuarterTurn()) {
    unsigned short const iSwap = iWidth;
    iWidth = iHeight;
    iHeight = iSwap;
  }
  return oGame.TakeScreenshot(sName, bToCache, iWidth, iHeight);
}

}  // namespace ApplicationOperations

}  // namespace Veldra::EngineCore

namespace Veldra::EngineCore::ApplicationBindings {

namespace {

using B = ScriptBinding;
using ApplicationOperations::CurrentUser;

int PushObject(lua_State* L, Object* pObject) {
  B::PushHandle(L, Handle::kKindObject, pObject);
  return 1;
}

}  // namespace

// Identity and users ---------------------------------------------------------------------------------------

int GetName(lua_State* L) {
  Game* pGame = B::GetGame();
  B::PushText(L, pGame ? pGame->GetName() : String());
  return 1;
}

int GetPackDirectory(lua_State* L) {
  Game* pGame = B::GetGame();
  B::PushText(L, pGame ? ApplicationOperations::GetPackDirectory(*pGame) : String());
  return 1;
}

int GetUserCount(lua_State* L) {
  Game* pGame = B::GetGame();
  B::PushUnsigned(L, pGame ? pGame->GetPlayerCount() : 0);
  return 1;
}

int GetUserAt(lua_State* L) {
  Game* pGame = B::GetGame();
  B::PushHandle(L, Handle::kKindUser, pGame ? pGame->GetPlayerAt(B::ReadUnsigned(L, 1)) : nullptr);
  return 1;
}

int GetUser(lua_State* L) {
  Game* pGame = B::GetGame();
  B::PushHandle(L, Handle::kKindUser, pGame ? pGame->GetPlayer(B::ReadUnsigned(L, 1)) : nullptr);
  return 1;
}

int GetCurrentUser(lua_State* L) {
  B::PushHandle(L, Handle::kKindUser, CurrentUser());
  return 1;
}

// The current user's scene ------------------------------------------------------------------------------------

int GetCurrentUserScene(lua_State* L) {
  Game* pGame = B::GetGame();
  B::PushHandle(L, Handle::kKindScene, pGame ? pGame->GetCurrentPlayerScene() : nullptr);
  return 1;
}

int GetCurrentUserSceneName(lua_State* L) {
  Game* pGame = B::GetGame();
  Scene* pScene = pGame ? pGame->GetCurrentPlayerScene() : nullptr;
  B::PushText(L, pScene ? pScene->GetName() : String());
  return 1;
}

// Only a call with exactly two arguments gives the terrain a streaming address.
int SetCurrentUserScene(lua_State* L) {
  Game* pGame = B::GetGame();
  String sURL;
  bool const bWithURL = lua_gettop(L) == 2;
  if (bWithURL) sURL = String(B::ReadText(L, 2));
  char const* pURL = bWithURL ? (sURL.IsEmpty() ? "" : sURL.GetBuffer()) : nullptr;
  B::PushBoolean(L, pGame && ApplicationOperations::SetCurrentUserScene(*pGame, String(B::ReadText(L, 1)), pURL));
  return 1;
}

// The object of the current scene that carries the tag, exactly.
int GetCurrentUserSceneTaggedObject(lua_State* L) {
  Game* pGame = B::GetGame();
  Scene* pScene = pGame ? pGame->GetCurrentPlayerScene() : nullptr;
  return PushObject(L, pScene ? pScene->GetTaggedObject(String(B::ReadText(L, 1))) : nullptr);
}

int StartCurrentUserScenePreloading(lua_State* L) {
  Game* pGame = B::GetGame();
  B::PushBoolean(L, pGame && ApplicationOperations::StartCurrentUserScenePreloading(*pGame, String(B::ReadText(L, 1))));
  return 1;
}

int GetCurrentUserScenePreloadingStatus(lua_State* L) {
  Game* pGame = B::GetGame();
  B::PushNumber(L, pGame ? pGame->GetCurrentPlayerScenePreloadingStatus() : -1.0f);
  return 1;
}

int ForceModelToStayLoaded(lua_State* L) {
  if (Game* pGame = B::GetGame()) pGame->ForceObjectModelToBeLoaded(String(B::ReadText(L, 1)), B::ReadBoolean(L, 2));
  return 0;
}

int ForceResourceToStayLoaded(lua_State* L) {
  if (Game* pGame = B::GetGame()) {
    pGame->ForceResourceToBeLoaded(static_cast<Resource::Type>(B::ReadInteger(L, 2)), String(B::ReadText(L, 1)),
                                   B::ReadBoolean(L, 3));
  }
  return 0;
}

// Cameras and viewport ---------------------------------------------------------------------------------------

int GetCurrentUserMainObject(lua_State* L) {
  GamePlayer* pUser = CurrentUser();
  return PushObject(L, pUser ? pUser->GetMainObject() : nullptr);
}

int GetCurrentUserMainCamera(lua_State* L) {
  GamePlayer* pUser = CurrentUser();
  return PushObject(L, pUser ? pUser->GetMainCamera() : nullptr);
}

int GetCurrentUserActiveCamera(lua_State* L) {
  GamePlayer* pUser = CurrentUser();
  return PushObject(L, pUser ? pUser->GetActiveCamera() : nullptr);
}

int SetCurrentUserActiveCamera(lua_State* L) {
  ApplicationOperations::SetCurrentUserActiveCamera(static_cast<Object*>(B::ReadHandle(L, 1, Handle::kKindObject)));
  return 0;
}

int ResetCurrentUserActiveCamera(lua_State*) {
  if (GamePlayer* pUser = CurrentUser()) pUser->SetActiveCamera(nullptr);
  return 0;
}

int GetCurrentUserViewportAspectRatio(lua_State* L) {
  B::PushNumber(L, ApplicationOperations::GetViewportAspectRatio());
  return 1;
}

int GetCurrentUserViewportWidth(lua_State* L) {
  B::PushNumber(L, ApplicationOperations::GetViewportWidth());
  return 1;
}

int GetCurrentUserViewportHeight(lua_State* L) {
  B::PushNumber(L, ApplicationOperations::GetViewportHeight());
  return 1;
}

namespace {

// The capture's size as 16-bit values.
bool TakeScreenshot(lua_State* L, bool bToCache) {
  Game* pGame = B::GetGame();
  return pGame && ApplicationOperations::SaveViewport(*pGame, String(B::ReadText(L, 1)), bToCache,
                                                      static_cast<unsigned short>(B::ReadInteger(L, 2)),
                                                      static_cast<unsigned short>(B::ReadInteger(L, 3)));
}

}  // namespace

int SaveCurrentUserViewportToTexture(lua_State* L) {
  B::PushBoolean(L, TakeScreenshot(L, true));
  return 1;
}

int SaveCurrentUserScreen(lua_State* L) {
  TakeScreenshot(L, false);
  return 0;
}

// Movies, plug-ins, restart and quit ------------------------------------------------------------------------

int PlayOverlayExternalMovie(lua_State* L) { return PushGameAnswer<&Game::PlayOverlayExternalMovie>(L); }
int PlayOverlayMovie(lua_State* L) { return PushGameAnswer<&Game::PlayOverlayMovie>(L); }

int StopOverlayMovie(lua_State*) {
  if (Game* pGame = B::GetGame()) pGame->StopOverlayMovie();
  return 0;
}

int IsOverlayMoviePlaying(lua_State* L) {
  Game* pGame = B::GetGame();
  B::PushBoolean(L, pGame && pGame->IsOverlayMoviePlaying());
  return 1;
}

// A script names a plug-in of the game's plug-in folder, and it goes through the same manifest and
// signature checks as those of the game file: a path that leads anywhere else loads nothing.
int RegisterNativePlugin(lua_State* L) { return PushGameAnswer<&Game::RegisterNativePlugin>(L); }

int Restart(lua_State*) {
  if (Game* pGame = B::GetGame()) pGame->RestartNextFrame();
  return 0;
}

int Quit(lua_State*) {
  if (Game* pGame = B::GetGame()) pGame->StopNextFrame();
  return 0;
}

}  // namespace Veldra::EngineCore::ApplicationBindings
