// The C interface: each function forwards to the process's one client engine, and answers its
// neutral value (false, 0, null, "") while there is none.

#include "Engine/VoxClient.h"

#include "Engine/ClientEngine.h"
#include "Engine/OptionsManager.h"
#include "Game/GameManager.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GameFactory.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Xml/XMLEntityTable.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/CodeSigning.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXColor.h"
#include "LowLevel/Graphics/GFXPixelMap.h"
#include "Network/NetworkManager.h"

using Veldra::ClientCore::ClientEngine;
using Veldra::ClientCore::GraphicOptions;
using Veldra::ClientCore::OptionsManager;
using Veldra::EngineCore::Game;
using Veldra::EngineCore::GFXPixelMap;
using Veldra::EngineCore::String;

namespace {

ClientEngine* Engine() { return ClientEngine::GetInstance(); }

// The kernel's first game, while the kernel runs.
Game* FirstGame() {
  ClientEngine* pEngine = Engine();
  Veldra::EngineCore::Kernel* pKernel = pEngine ? pEngine->GetKernel() : nullptr;
  if (!pKernel || !pKernel->IsInitialized() || !pKernel->GetGameFactory()) return nullptr;
  return pKernel->GetGameFactory()->GetGameAt(0);
}

// The HUD tree of the game manager's current user.
Veldra::EngineCore::HUDTree* CurrentUserHUDTree() {
  ClientEngine* pEngine = Engine();
  Veldra::ClientCore::GameManager* pManager = pEngine ? pEngine->GetGameManager() : nullptr;
  Game* pGame = pManager ? pManager->GetGame() : nullptr;
  Veldra::EngineCore::GamePlayer* pUser = pGame ? pGame->GetCurrentPlayer() : nullptr;
  return pUser ? pUser->GetHUDTree() : nullptr;
}

// The edit box that has the focus in the current user's HUD, which the virtual keyboard types into.
Veldra::EngineCore::HUDElement* FocusedEditElement() {
  Veldra::EngineCore::HUDTree* pTree = CurrentUserHUDTree();
  Veldra::EngineCore::HUDElement* pFocused = pTree ? pTree->GetFocusedElement() : nullptr;
  return pFocused && pFocused->GetType() == Veldra::EngineCore::HUDElement::kTypeEdit ? pFocused : nullptr;
}

// A URI as the engine loads it: a text naming its scheme stays as it is, anything else is a local
// path.
String AsURI(char const* pText) {
  String sText(pText);
  if (sText.Contains(String("://"))) return sText;
  return String("file://") + sText;
}

// A configuration as the engine loads it: none stays "none", and the words that say there is none
// ("none", "LOCAL") stay words; anything else is a URI as a pack's path is.
String ConfigurationURI(char const* pConfiguration) {
  if (!pConfiguration) return String("none");
  String sText(pConfiguration);
  if (sText == "none" || sText == "LOCAL") return sText;
  return AsURI(pConfiguration);
}

// The text of one startup variable: its characters that would end or open markup become references,
// so that a path or URL cannot change the document it is carried in.
String Escaped(String const& sText) {
  String sEscaped;
  Veldra::EngineCore::XMLEntityTable::GetDefault().Entity2Ref(sText, sEscaped);
  return sEscaped;
}

// The environment handed to the startup pack: user 0's environment "Startup" with the pack and the
// configuration to load, as string variables.
String BuildStartupXML(char const* pPack, char const* pConfiguration) {
  String sXML("<VoxStartUp><VE i=\"0\" n=\"Startup\">");
  sXML += "<V t=\"2\" n=\"VoxStartUpOptions.PackURI\">";
  sXML += Escaped(AsURI(pPack));
  sXML += "</V><V t=\"2\" n=\"VoxStartUpOptions.ConfigURI\">";
  sXML += Escaped(ConfigurationURI(pConfiguration));
  sXML += "</V></VE></VoxStartUp>";
  return sXML;
}

// The map behind a handle this engine gave; null for any other pointer, and without an engine.
GFXPixelMap* PixelMap(void* pHandle) {
  ClientEngine* pEngine = Engine();
  return pEngine ? pEngine->FindPixelMapHandle(pHandle) : nullptr;
}

// A map the engine handed out and a pixel inside it.
GFXPixelMap* MapPixel(void* pHandle, unsigned short x, unsigned short y) {
  GFXPixelMap* pMap = PixelMap(pHandle);
  if (!pMap || !pMap->GetPixels() || x >= pMap->GetWidth() || y >= pMap->GetHeight()) return nullptr;
  return pMap;
}

// The same, locked: only a locked map takes changes, which its unlock then sends to its texture.
GFXPixelMap* LockedPixel(void* pHandle, unsigned short x, unsigned short y) {
  GFXPixelMap* pMap = MapPixel(pHandle, x, y);
  return pMap && pMap->IsLocked() ? pMap : nullptr;
}

}  // namespace

extern "C" {

// Life cycle and frame -------------------------------------------------------------------------

bool VoxClient_Init(const char* rootFolder) {
  if (Engine()) return false;
  ClientEngine* pEngine = nullptr;
  if (!Veldra::EngineCore::NewObject(pEngine)) return false;
  pEngine->SetRootFolder(rootFolder);
  ClientEngine::SetInstance(pEngine);
  return pEngine->Init();
}

int VoxClient_AddTrustRoot(const char* certificate) {
  if (!Engine() || !certificate) return 0;
  unsigned int const iAdded = Veldra::EngineCore::CodeSigning::AddTrustRoot(Veldra::EngineCore::String(certificate));
  Veldra::EngineCore::Log::MessageF(ClientEngine::kLogCategoryLoading, "Trusted root certificates added by the host : %u",
                                    iAdded);
  return static_cast<int>(iAdded);
}

void VoxClient_SetClientType(int type) {
  ClientEngine* pEngine = Engine();
  if (!pEngine) return;
  pEngine->SetClientType(type);
  if (pEngine->GetNetworkManager()) pEngine->GetNetworkManager()->SetClientType(type);
}

bool VoxClient_SetFullscreen(bool fullscreen) { return Engine() && Engine()->SetFullscreen(fullscreen); }

bool VoxClient_IsFullScreen(void) {
  OptionsManager* pOptions = Engine() ? Engine()->GetOptionsManager() : nullptr;
  return pOptions && pOptions->GetFullScreenState();
}

void VoxClient_SetGraphicContainer(void* window, int left, int top, int right, int bottom) {
  if (Engine()) Engine()->SetGraphicContainer(window, left, top, right, bottom);
}

void VoxClient_SetInputContainer(void* window, int left, int top, int right, int bottom) {
  if (Engine()) Engine()->SetInputContainer(window, left, top, right, bottom);
}

void VoxClient_SetOption(int bit, int value) {
  OptionsManager* pOptions = Engine() ? Engine()->GetOptionsManager() : nullptr;
  if (!pOptions) return;
  GraphicOptions& oGraphics = pOptions->GetGraphicOptions();
  switch (bit) {
    case VOXCLIENT_OPTION_WINDOW_X: oGraphics.SetPosX(static_cast<short>(value)); break;
    case VOXCLIENT_OPTION_WINDOW_Y: oGraphics.SetPosY(static_cast<short>(value)); break;
    case VOXCLIENT_OPTION_WINDOW_WIDTH: oGraphics.SetWidth(static_cast<unsigned short>(value)); break;
    case VOXCLIENT_OPTION_WINDOW_HEIGHT: oGraphics.SetHeight(static_cast<unsigned short>(value)); break;
    case VOXCLIENT_OPTION_ALLOW_FULLSCREEN: oGraphics.SetAllowFullScreen(value != 0); break;
    case VOXCLIENT_OPTION_FORCE_FAILSAFE: oGraphics.SetForceFailsafe(value != 0); break;
    case VOXCLIENT_OPTION_APP_ANTIALIAS: oGraphics.SetAppAALevel(static_cast<short>(value)); break;
    case VOXCLIENT_OPTION_APP_SHADOWS: oGraphics.SetAppShadowLevel(static_cast<GraphicOptions::eShadow>(value)); break;
    case VOXCLIENT_OPTION_APP_POST_RENDER_EFFECTS:
      oGraphics.SetAppPostRELevel(static_cast<GraphicOptions::ePostRE>(value));
      break;
    case VOXCLIENT_OPTION_APP_REFLECTIONS:
      oGraphics.SetAppReflectLevel(static_cast<GraphicOptions::eReflection>(value));
      break;
    default: break;
  }
}

void VoxClient_LoadPack(const char* startupPack, const char* pack, const char* configuration) {
  ClientEngine* pEngine = Engine();
  if (!pEngine) return;
  bool const bStartup = startupPack && *startupPack;
  // The configuration the host names is read wherever it lies, also when the startup pack's script
  // hands it on.
  String const sConfigURI = ConfigurationURI(configuration);
  pEngine->SetHostConfigURI(sConfigURI);
  if (pEngine->GetClientType() == ClientEngine::kClientTypePlayer && !bStartup && pack) {
    String const sPackURI = *pack ? AsURI(pack) : String();
    pEngine->SetLoadingPackURI(String());
    ClientEngine::LoadPack(sPackURI, sConfigURI, pEngine);
    return;
  }
  if (!bStartup) return;
  pEngine->SetLoadingPackURI(String(startupPack));
  if (pack && *pack) pEngine->SetStartupXML(BuildStartupXML(pack, configuration));
}

void VoxClient_DisplayOption(const char* panelPack) {
  ClientEngine* pEngine = Engine();
  if (!pEngine) return;
  VoxClient_SetClientType(ClientEngine::kClientTypeOptions);
  pEngine->SetLoadingPackURI(String(panelPack));
}

void VoxClient_DisplayAbout(const char* panelPack) {
  ClientEngine* pEngine = Engine();
  if (!pEngine) return;
  VoxClient_SetClientType(ClientEngine::kClientTypeAbout);
  pEngine->SetLoadingPackURI(String(panelPack));
}

bool VoxClient_RunOneFrame(void) { return Engine() && Engine()->RunOneFrame(); }

void VoxClient_Pause(bool pause) {
  Game* pGame = FirstGame();
  if (!pGame) return;
  if (pause) pGame->Pause();
  else pGame->Resume();
}

void VoxClient_Stop(void) {
  if (Engine()) Engine()->RequestStop();
}

bool VoxClient_Stopped(void) {
  ClientEngine* pEngine = Engine();
  if (!pEngine) return false;
  if (pEngine->IsStopped() || pEngine->HasEnded()) return true;
  Game* pGame = FirstGame();
  return pGame && !pGame->IsRunning() && !pGame->IsPaused();
}

const char* VoxClient_GetLoadFailure(void) {
  ClientEngine* pEngine = Engine();
  if (!pEngine || pEngine->GetLoadFailure().IsEmpty()) return "";
  return pEngine->GetLoadFailure().GetBuffer();
}

void VoxClient_Shutdown(void) {
  ClientEngine* pEngine = Engine();
  if (!pEngine) return;
  ClientEngine::SetInstance(nullptr);
  pEngine->RequestStop();
  Veldra::EngineCore::DeleteObject(pEngine);
}

// Callbacks and events --------------------------------------------------------------------------

void VoxClient_SetOpenURLCallback(VoxClient_OpenURLCallback callback, void* user) {
  Veldra::ClientCore::NetworkManager* pNetwork = Engine() ? Engine()->GetNetworkManager() : nullptr;
  if (pNetwork) pNetwork->GetHTTPConnectionManager()->SetOpenURLCallback(callback, user);
}

void VoxClient_SetWakeUpConnectionCallback(VoxClient_WakeUpConnectionCallback callback, void* user) {
  Veldra::ClientCore::NetworkManager* pNetwork = Engine() ? Engine()->GetNetworkManager() : nullptr;
  if (pNetwork) pNetwork->SetNetwork_WakeUpConnectionCallback(callback, user);
}

void VoxClient_SetPlayOverlayMovieCallback(VoxClient_PlayOverlayMovieCallback callback, void* user) {
  if (Engine()) Engine()->SetPlayOverlayMovieCallback(callback, user);
}

void VoxClient_SetStopOverlayMovieCallback(VoxClient_StopOverlayMovieCallback callback, void* user) {
  if (Engine()) Engine()->SetStopOverlayMovieCallback(callback, user);
}

void VoxClient_OnOverlayMovieStopped(void) {
  if (Game* pGame = FirstGame()) pGame->StopOverlayMovie();
}

void VoxClient_SetLogCallbacks(VoxClient_LogCallback message, VoxClient_LogCallback warning,
                               VoxClient_LogCallback error) {
  Veldra::EngineCore::Log::SetMessageCallback(message);
  Veldra::EngineCore::Log::SetWarningCallback(warning);
  Veldra::EngineCore::Log::SetErrorCallback(error);
}

bool VoxClient_CallHUDAction(const char* action, int count, const char** arguments) {
  Veldra::ClientCore::GameManager* pManager = Engine() ? Engine()->GetGameManager() : nullptr;
  if (!pManager || !action || count < 0 || (count > 0 && !arguments)) return false;
  return pManager->CallHUDAction(action, static_cast<unsigned short>(count), arguments);
}

bool VoxClient_InstallCurrentUserEventHook(const char* aiModel, const char* handler,
                                           VoxClient_UserEventHookCallback callback, void* user) {
  Veldra::ClientCore::GameManager* pManager = Engine() ? Engine()->GetGameManager() : nullptr;
  if (!pManager || !aiModel || !handler) return false;
  return pManager->InstallCurrentUserEventHook(aiModel, handler, callback, user);
}

void VoxClient_UninstallCurrentUserEventHook(const char* aiModel, const char* handler) {
  Veldra::ClientCore::GameManager* pManager = Engine() ? Engine()->GetGameManager() : nullptr;
  if (pManager && aiModel && handler) pManager->RemoveCurrentUserEventHook(aiModel, handler);
}

bool VoxClient_SendEventToCurrentUser(const char* aiModel, const char* handler, unsigned char count,
                                      const void* arguments) {
  Veldra::ClientCore::GameManager* pManager = Engine() ? Engine()->GetGameManager() : nullptr;
  if (!pManager || !aiModel || !handler || (count > 0 && !arguments)) return false;
  return pManager->AddAIMetaMessage(aiModel, handler, count, arguments);
}

// Virtual keyboard: the host types for the current user's focused edit box; without one the text is
// empty and changing or validating it reaches nothing.

bool VoxClient_IsVirtualKeyboardNeeded(void) {
  Veldra::EngineCore::HUDTree* pTree = CurrentUserHUDTree();
  return pTree && pTree->IsVirtualKeyboardNeeded();
}

void VoxClient_OnVirtualKeyboardTextChanged(const char* text) {
  if (Veldra::EngineCore::HUDElement* pEdit = FocusedEditElement()) pEdit->EditSetText(String(text));
}

const char* VoxClient_GetVirtualKeyboardText(void) {
  // The element's own buffer: it lives until the text changes, which no host call does in between.
  Veldra::EngineCore::HUDElement* pEdit = FocusedEditElement();
  return pEdit ? pEdit->GetText().GetBuffer() : "";
}

void VoxClient_OnVirtualKeyboardValidate(void) {
  // The typing is over: the edit box lets the focus go, and the tree's next frame tells it so.
  if (FocusedEditElement()) CurrentUserHUDTree()->SetFocusedElement(nullptr);
}

// Pixel maps -------------------------------------------------------------------------------------

void* VoxClient_GetPixelMapHandle(const char* name) {
  return Engine() ? Engine()->AcquirePixelMapHandle(name) : nullptr;
}

bool VoxClient_LockPixelMap(void* handle) {
  GFXPixelMap* pMap = PixelMap(handle);
  if (!pMap || !pMap->GetPixels() || pMap->GetWidth() == 0 || pMap->GetHeight() == 0) return false;
  return pMap->Lock();
}

unsigned short VoxClient_GetPixelMapWidth(void* handle) {
  GFXPixelMap* pMap = PixelMap(handle);
  return pMap ? pMap->GetWidth() : 0;
}

unsigned short VoxClient_GetPixelMapHeight(void* handle) {
  GFXPixelMap* pMap = PixelMap(handle);
  return pMap ? pMap->GetHeight() : 0;
}

bool VoxClient_GetPixelMapPixel(void* handle, unsigned short x, unsigned short y, unsigned char* c1,
                                unsigned char* c2, unsigned char* c3, unsigned char* c4) {
  // Reading changes nothing, so the map need not be locked for it.
  GFXPixelMap* pMap = MapPixel(handle, x, y);
  if (!pMap || !c1 || !c2 || !c3 || !c4) return false;
  unsigned int const iPixel = pMap->GetPixels()[static_cast<unsigned int>(y) * pMap->GetWidth() + x];
  unsigned char const* pBytes = reinterpret_cast<unsigned char const*>(&iPixel);
  *c1 = pBytes[0];
  *c2 = pBytes[1];
  *c3 = pBytes[2];
  *c4 = pBytes[3];
  return true;
}

bool VoxClient_SetPixelMapPixel(void* handle, unsigned short x, unsigned short y, unsigned char c1,
                                unsigned char c2, unsigned char c3, unsigned char c4) {
  GFXPixelMap* pMap = LockedPixel(handle, x, y);
  if (!pMap) return false;
  unsigned int const iColor = (static_cast<unsigned int>(c1) << 24) | (static_cast<unsigned int>(c2) << 16) |
                              (static_cast<unsigned int>(c3) << 8) | c4;
  pMap->SetPixel(x, y, Veldra::EngineCore::GFXColor(iColor));
  return true;
}

void VoxClient_UnlockPixelMap(void* handle) {
  if (GFXPixelMap* pMap = PixelMap(handle)) pMap->Unlock();
}

// Mobile platforms ------------------------------------------------------------------------------

void VoxClient_iPhone_OnMouseMoved(float, float) {}
void VoxClient_iPhone_OnMouseButtonPressed(void) {}
void VoxClient_iPhone_OnMouseButtonReleased(void) {}
void VoxClient_iPhone_OnDeviceMoved(float, float, float) {}
void VoxClient_iPhone_OnTouchesChanged(int, float, float, int, float, float, int, float, float, int, float, float, int,
                                       float, float) {}
bool VoxClient_iPhone_IsMultiTouchEnabled(void) { return false; }
void VoxClient_Android_SetSoundDeviceInitializeCallback(void*, void*) {}
void VoxClient_Android_SetSoundDeviceShutdownCallback(void*, void*) {}
void VoxClient_Android_SetSoundLoadCallback(void*, void*) {}
void VoxClient_Android_SetSoundUnloadCallback(void*, void*) {}
void VoxClient_Android_SetSoundPlayCallback(void*, void*) {}
void VoxClient_Android_SetSoundPauseCallback(void*, void*) {}
void VoxClient_Android_SetSoundResumeCallback(void*, void*) {}
void VoxClient_Android_SetSoundStopCallback(void*, void*) {}
void VoxClient_Android_SetSoundSetVolumeCallback(void*, void*) {}
void VoxClient_Android_SetSoundSetPitchCallback(void*, void*) {}
void VoxClient_Android_SetSoundSetLoopingCallback(void*, void*) {}
bool VoxClient_Android_InitializeSoundDevice(void) { return false; }
void VoxClient_Android_ShutdownSoundDevice(void) {}
void VoxClient_Android_SetVibrateCallback(void*, void*) {}
void VoxClient_Android_SetEnableLocationCallback(void*, void*) {}
void VoxClient_Android_SetEnableHeadingCallback(void*, void*) {}
void VoxClient_Android_SetLocationSupported(bool) {}
void VoxClient_Android_SetHeadingSupported(bool) {}
void VoxClient_Android_UpdateLocation(float, float, float) {}
void VoxClient_Android_UpdateHeading(float, float, float, float) {}
void VoxClient_Android_OnKeyboardKeyPressed(int, int) {}
void VoxClient_Android_OnKeyboardKeyReleased(int, int) {}

}  // extern "C"
