// The options turned into the devices' state: the graphic and input containers, the graphics device
// made with the option-derived quality settings, full screen and window, the viewport rotation,
// sound volumes, the cache and download channel, and the system cursor.

#include "Cache/CacheManager.h"
#include "Engine/ClientEngine.h"
#include "Engine/MenuContext.h"
#include "Engine/OptionsManager.h"
#include "Game/GameManager.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Rendering/Renderer.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Input/INPDevice.h"
#include "LowLevel/Sound/SNDDevice.h"
#include "Network/NetworkManager.h"
#include "Platform/Cursor.h"
#include "Platform/DebugOutput.h"

namespace Veldra::ClientCore {

using EngineCore::GFXDevice;
using EngineCore::GFXRenderTarget;
using EngineCore::INPDevice;

namespace {

// The viewport rotation as the device's angle: 0, 1, 2, 3 give 0, -90, 180, 90 degrees.
bool RotationAngle(int iRotation, short& oDegrees) {
  static short const kAngles[4] = {0, -90, 180, 90};
  // An index outside 0 to 3 leaves oDegrees untouched and answers false; the callers then skip the
  // device call, so the rotation in force stays.
  if (iRotation < 0 || iRotation > 3) return false;
  oDegrees = kAngles[iRotation];
  return true;
}

// The device made with multisampling for the effective antialias level: 2 and 4 samples for levels
// 2 and 3, none otherwise.
unsigned char SampleCount(int iAntialias) { return iAntialias == 2 ? 2 : (iAntialias == 3 ? 4 : 0); }

}  // namespace

// Asks the device and not the options, so a full-screen request that was only stored does not
// count. Without an initialized device the answer is false.
bool ClientEngine::IsInFullScreen() const {
  GFXDevice* pDevice = pKernel ? pKernel->GetGraphicsDevice() : nullptr;
  return pDevice && pDevice->IsInitialized() && pDevice->GetFullScreenState();
}

// Turns the edges into a position and a size for the options, which every later windowed switch
// reads back: edges 10, 20, 650, 500 become position 10, 20 and size 640 by 480.
void ClientEngine::SetGraphicContainer(void* hWindow, int iLeft, int iTop, int iRight, int iBottom) {
  int const iWidth = iRight - iLeft;
  int const iHeight = iBottom - iTop;
  // Without the options manager there is nowhere to keep the rectangle, and the window handle is
  // not taken over either.
  if (!pOptionsManager) return;
  GraphicOptions& oGraphics = pOptionsManager->GetGraphicOptions();
  if (hWindow != hGraphicWindow) {
    // The device is made in this window when the pack loads.
    hGraphicWindow = hWindow;
    oGraphics.SetPosX(static_cast<short>(iLeft));
    oGraphics.SetPosY(static_cast<short>(iTop));
    oGraphics.SetWidth(static_cast<unsigned short>(iWidth));
    oGraphics.SetHeight(static_cast<unsigned short>(iHeight));
    return;
  }
  // The comparison has to come before the setters below overwrite the old values. It narrows the
  // new values just as they are stored, so that a repeated call with the same rectangle compares
  // equal.
  bool const bChanged = oGraphics.GetPosX() != static_cast<short>(iLeft) ||
                        oGraphics.GetPosY() != static_cast<short>(iTop) ||
                        oGraphics.GetWidth() != static_cast<unsigned short>(iWidth) ||
                        oGraphics.GetHeight() != static_cast<unsigned short>(iHeight);
  oGraphics.SetPosX(static_cast<short>(iLeft));
  oGraphics.SetPosY(static_cast<short>(iTop));
  oGraphics.SetWidth(static_cast<unsigned short>(iWidth));
  oGraphics.SetHeight(static_cast<unsigned short>(iHeight));
  GFXDevice* pDevice = pKernel ? pKernel->GetGraphicsDevice() : nullptr;
  // In full screen the rectangle is only recorded; leaving full screen later places the render
  // target by it. Before the device exists, the recorded values become the geometry
  // CreateGraphicsDevice passes on.
  if (!bChanged || !pDevice || !pDevice->IsInitialized() || IsInFullScreen()) return;
  if (GFXRenderTarget* pTarget = pDevice->GetDefaultRenderTarget()) {
    pTarget->Reposition(static_cast<unsigned short>(iLeft), static_cast<unsigned short>(iTop));
    pTarget->Resize(static_cast<unsigned short>(iWidth), static_cast<unsigned short>(iHeight));
  }
}

// The window handle is kept whatever state the input device is in, because OnContextClick opens
// the menu in it. The rectangle is kept in full screen, or once an initialized device has been
// given the window.
void ClientEngine::SetInputContainer(void* hWindow, int iLeft, int iTop, int iRight, int iBottom) {
  hInputWindow = hWindow;
  int const aRect[4] = {iLeft, iTop, iRight, iBottom};
  // In full screen the input device is left as it is: only the handle and the rectangle are
  // remembered.
  if (IsInFullScreen()) {
    for (int i = 0; i < 4; ++i) aInputRect[i] = aRect[i];
    return;
  }
  INPDevice* pInput = pKernel ? pKernel->GetInputDevice() : nullptr;
  if (!pInput || !pInput->IsInitialized()) return;
  pInput->SetWindow(hWindow);
  pInput->EnableMouseHandling();
  pInput->EnableKeyboardHandling();
  pInput->EnableJoypadHandling();
  for (int i = 0; i < 4; ++i) aInputRect[i] = aRect[i];
}

// Picks the geometry for InitGraphicsDevice from the options: origin 0, 0 with the full-screen
// size, or the rectangle SetGraphicContainer recorded. The quality levels are the same in both
// cases.
GFXDevice* ClientEngine::CreateGraphicsDevice(void* hWindow) {
  if (!pOptionsManager || !pKernel) return nullptr;
  GraphicOptions const& oGraphics = pOptionsManager->GetGraphicOptions();
  int const iAntialias = oGraphics.GetAppAALevel();
  int const iShadows = oGraphics.GetAppShadowLevel();
  int const iPost = oGraphics.GetAppPostRELevel();
  if (pOptionsManager->GetFullScreenState()) {
    if (INPDevice* pInput = pKernel->GetInputDevice()) pInput->SetFocus(true);
    return InitGraphicsDevice(iAntialias, 0, 0, oGraphics.GetFullWidth(), oGraphics.GetFullHeight(), iShadows, iPost,
                              hWindow);
  }
  return InitGraphicsDevice(iAntialias, oGraphics.GetPosX(), oGraphics.GetPosY(), oGraphics.GetWidth(),
                            oGraphics.GetHeight(), iShadows, iPost, hWindow);
}

// Makes the device once, then corrects the options to what the device turned out to be and applies
// shadows and rotation. Null means that there is no device object, no options manager, or that its
// Init failed; after a failed Init none of the later steps run.
GFXDevice* ClientEngine::InitGraphicsDevice(int iAntialias, int iX, int iY, int iWidth, int iHeight, int iShadowLevel,
                                            int iPostLevel, void* hWindow) {
  GFXDevice* pDevice = pKernel ? pKernel->GetGraphicsDevice() : nullptr;
  if (!pDevice || !pOptionsManager) return nullptr;
  // A device that is already running is reset and reused. The geometry and quality arguments of
  // this call are then ignored, so changed options have to reach it through ApplyDisplayOptions or
  // the other setters.
  if (pDevice->IsInitialized()) {
    pDevice->Reset();
    return pDevice;
  }
  GraphicOptions& oGraphics = pOptionsManager->GetGraphicOptions();
  pDevice->SetClearColor(oGraphics.GetClearColor());
  // The last two arguments of Init come from this level: 1 gives true, false; 0 gives false, true;
  // any other level gives false for both.
  int const iRenderLevel = oGraphics.GetRenderLevel();
  // Level 1 asks for the failsafe back end, level 0 for the software renderer.
  if (!pDevice->Init(static_cast<unsigned short>(iX), static_cast<unsigned short>(iY), static_cast<unsigned short>(iWidth),
                     static_cast<unsigned short>(iHeight), false, true, SampleCount(iAntialias), iPostLevel == 0, hWindow,
                     iRenderLevel == 1, iRenderLevel == 0)) {
    return nullptr;
  }
  // True when the device came up without hardware acceleration although the stored render level is
  // not 0 and software rendering was not being forced already. It can only be told after Init,
  // since the capabilities come from the device.
  bool const bSoft = !pDevice->GetCaps()->Has(GFXDevice::Caps::kHardwareAcceleration) &&
                     !oGraphics.GetForceSoftRender() && oGraphics.GetStoredRenderLevel() != 0;
  oGraphics.SetForceSoftRender(bSoft);
  auto const& aModes = oGraphics.GetDisplayModes();
  // Software rendering gets a smaller full-screen size: a stored width of 1024 is replaced by the
  // second display mode, while 640 or less stays. The count is checked because index 1 is read.
  // The device above was made with the earlier size; the new one serves later switches to full
  // screen.
  if (bSoft && oGraphics.GetFullWidth() > 640 && aModes.GetCount() >= 2) {
    oGraphics.SetFullWidth(aModes[1].iWidth);
    oGraphics.SetFullHeight(aModes[1].iHeight);
  }
  pKernel->SetMainRenderTarget(pDevice->GetDefaultRenderTarget());
  if (EngineCore::Renderer* pRenderer = pKernel->GetMainRenderer()) {
    // The shadow level counts downwards: 0 switches the shadow manager on, any other level
    // switches it off.
    pRenderer->GetShadowManager()->Enable(iShadowLevel == 0);
  }
  short iDegrees = 0;
  if (RotationAngle(oGraphics.GetViewportRotation(), iDegrees)) pDevice->SetViewportRotation(iDegrees);
  return pDevice;
}

// Brings a running device in line with the options. It does nothing before the device is
// initialized, as CreateGraphicsDevice reads the same options when it makes one.
void ClientEngine::ApplyDisplayOptions() {
  GFXDevice* pDevice = pKernel ? pKernel->GetGraphicsDevice() : nullptr;
  if (!pDevice || !pDevice->IsInitialized() || !pOptionsManager) return;
  GraphicOptions const& oGraphics = pOptionsManager->GetGraphicOptions();
  INPDevice* pInput = pKernel->GetInputDevice();
  bool const bFull = pOptionsManager->GetFullScreenState();
  bool const bDeviceFull = pDevice->GetFullScreenState();
  // While the loading pack is awaited the mode is set even if options and device agree, so that
  // size, position and rotation are applied afresh. In the other states only a difference causes a
  // switch, which spares a running game a needless one.
  if (iState == kStateWaitLoadingPack || bFull != bDeviceFull) {
    Platform::DebugOutput::Write(bFull ? "GetOptionsManager true\n" : "GetOptionsManager false\n");
    Platform::DebugOutput::Write(bDeviceFull ? "GetGraphicDevice true\n" : "GetGraphicDevice false\n");
    if (bFull) {
      pDevice->SwitchToFullScreen(oGraphics.GetFullWidth(), oGraphics.GetFullHeight());
      if (pInput) pInput->SetFocus(true);
    } else {
      pDevice->SwitchToWindowed();
      if (GFXRenderTarget* pTarget = pDevice->GetDefaultRenderTarget()) {
        // The target goes back to the options' rectangle, which SetGraphicContainer kept up to
        // date while the screen was full.
        pTarget->Reposition(static_cast<unsigned short>(oGraphics.GetPosX()), static_cast<unsigned short>(oGraphics.GetPosY()));
        pTarget->Resize(oGraphics.GetWidth(), oGraphics.GetHeight());
      }
    }
    short iDegrees = 0;
    if (RotationAngle(oGraphics.GetViewportRotation(), iDegrees)) {
      pDevice->SetViewportRotation(iDegrees);
      if (pInput) pInput->SetViewportRotation(iDegrees);
    }
  }
  // Shadows lie outside the mode test, so a changed shadow level takes effect without any switch
  // of the display.
  if (EngineCore::Renderer* pRenderer = pKernel->GetMainRenderer()) {
    pRenderer->GetShadowManager()->Enable(oGraphics.GetAppShadowLevel() == 0);
  }
}

void ClientEngine::ApplySoundOptions() {
  EngineCore::SNDDevice* pSound = pKernel ? pKernel->GetSoundDevice() : nullptr;
  if (!pSound || !pOptionsManager) return;
  SoundOptions const& oSound = pOptionsManager->GetSoundOptions();
  // Levels are percentages and may be negative. With sounds 80 and musics 50 the volumes are 0.8
  // and 0.5; with 80 and -50 they are 0.8 and 0, the master staying at 1.
  int const iSounds = oSound.GetSoundLevel();
  int const iMusics = oSound.GetMusicLevel();
  // A muted player keeps its levels negated: the master volume goes off and the magnitudes stay.
  if (iSounds > 0 || iMusics > 0) {
    pSound->SetMasterVolume(1.0f);
    pSound->SetSoundsVolume(iSounds > 0 ? iSounds / 100.0f : 0.0f);
    pSound->SetMusicsVolume(iMusics > 0 ? iMusics / 100.0f : 0.0f);
  } else {
    // Reached when neither level is above zero, as with -80 and -50 or with 0 and 0. The two
    // separate volumes keep their last values in the device, and the master alone silences it.
    pSound->SetMasterVolume(0.0f);
  }
}

void ClientEngine::ApplyCacheOptions() {
  if (!pOptionsManager) return;
  CacheOptions const& oCache = pOptionsManager->GetCacheOptions();
  if (pCacheManager) {
    pCacheManager->SetClearCacheOnQuit(oCache.GetEmptyCacheOnQuit());
    // Any channel other than 0 turns the validation on; the same number is handed to the HTTP
    // connection manager below.
    pCacheManager->UseW3CValidation(oCache.GetDownloadChannel() != 0);
    pCacheManager->SetMaxCacheSize(oCache.GetCacheSize());
  }
  // Called outside the test for the cache manager, because the bound also concerns the network and
  // the decoding of data.
  ApplyDownloadBound(oCache.GetMaxDownloadSize());
  if (pNetworkManager) pNetworkManager->GetHTTPConnectionManager()->SetHTTPChannel(static_cast<short>(oCache.GetDownloadChannel()));
}

// One bound for all that outside input may make the player hold at once: a download, an answer a
// callback gathers whole, and a pack entry or a picture once unpacked or decoded (a download within
// the bound may declare far more).
void ClientEngine::ApplyDownloadBound(unsigned int iBytes) {
  if (pCacheManager) pCacheManager->SetMaxDownloadSize(iBytes);
  if (pNetworkManager) pNetworkManager->GetHTTPConnectionManager()->GetTransportSettings().iMostGatheredBytes = iBytes;
  // Set even when neither manager exists, so the limit on decoded data does not depend on their
  // creation.
  EngineCore::KernelSettings::SetLargestDecodedSize(iBytes);
}

bool ClientEngine::SetFullscreen(bool bFullscreen) {
  if (!pOptionsManager) return false;
  GFXDevice* pDevice = pKernel ? pKernel->GetGraphicsDevice() : nullptr;
  if (!pDevice || !pDevice->IsInitialized()) {
    // The request is only stored: CreateGraphicsDevice reads it when it chooses the geometry.
    pOptionsManager->SetFullScreenState(bFullscreen);
    return false;
  }
  bool const bWasFull = pOptionsManager->GetFullScreenState();
  pOptionsManager->SetFullScreenState(bFullscreen);
  // Read back instead of trusting the argument, since the options may not allow full screen and
  // then still answer false.
  bool const bFull = pOptionsManager->GetFullScreenState();
  // Nothing to switch. Asking for full screen answers true if it was on already and false if it is
  // not allowed; asking for a window while in one answers false.
  if (bFull == bWasFull) return bFull;
  GraphicOptions const& oGraphics = pOptionsManager->GetGraphicOptions();
  if (bFull) {
    bool const bSwitched = pDevice->SwitchToFullScreen(oGraphics.GetFullWidth(), oGraphics.GetFullHeight());
    if (INPDevice* pInput = pKernel->GetInputDevice()) pInput->SetFocus(true);
    return bSwitched;
  }
  pDevice->SwitchToWindowed();
  GFXRenderTarget* pTarget = pDevice->GetDefaultRenderTarget();
  if (!pTarget) return false;
  pTarget->Reposition(static_cast<unsigned short>(oGraphics.GetPosX()), static_cast<unsigned short>(oGraphics.GetPosY()));
  // On the way back to a window the answer is that of the resize, so true here means that the
  // target was fitted and not that the screen is full.
  return pTarget->Resize(oGraphics.GetWidth(), oGraphics.GetHeight());
}

// Goes by what the device shows, where SetFullscreen compares the option before and after. If the
// option says full screen but the device is still windowed, this asks for full screen and makes
// the switch.
void ClientEngine::ToggleFullScreen() {
  GFXDevice* pDevice = pKernel ? pKernel->GetGraphicsDevice() : nullptr;
  if (!pDevice || !pDevice->IsInitialized() || !pOptionsManager) return;
  bool const bDeviceFull = pDevice->GetFullScreenState();
  pOptionsManager->SetFullScreenState(!bDeviceFull);
  bool const bFull = pOptionsManager->GetFullScreenState();
  // Full screen not allowed: the request is kept and nothing changes on screen.
  if (bFull == bDeviceFull) return;
  GraphicOptions const& oGraphics = pOptionsManager->GetGraphicOptions();
  if (bFull) {
    pDevice->SwitchToFullScreen(oGraphics.GetFullWidth(), oGraphics.GetFullHeight());
    if (INPDevice* pInput = pKernel->GetInputDevice()) pInput->SetFocus(true);
    return;
  }
  pDevice->SwitchToWindowed();
  if (GFXRenderTarget* pTarget = pDevice->GetDefaultRenderTarget()) {
    pTarget->Reposition(static_cast<unsigned short>(oGraphics.GetPosX()), static_cast<unsigned short>(oGraphics.GetPosY()));
    pTarget->Resize(oGraphics.GetWidth(), oGraphics.GetHeight());
  }
}

void ClientEngine::SetViewportRotation(int iRotation) {
  if (!pOptionsManager) return;
  GraphicOptions& oGraphics = pOptionsManager->GetGraphicOptions();
  GFXDevice* pDevice = pKernel ? pKernel->GetGraphicsDevice() : nullptr;
  if (!pDevice || !pDevice->IsInitialized()) {
    // Kept for InitGraphicsDevice, which applies it once the device is made.
    oGraphics.SetViewportRotation(iRotation);
    return;
  }
  if (iRotation == oGraphics.GetViewportRotation()) return;
  oGraphics.SetViewportRotation(iRotation);
  short iDegrees = 0;
  if (!RotationAngle(iRotation, iDegrees)) return;
  pDevice->SetViewportRotation(iDegrees);
  // The input device gets the same angle as the graphics device, so that both work in the same
  // orientation.
  if (INPDevice* pInput = pKernel->GetInputDevice()) pInput->SetViewportRotation(iDegrees);
}

void ClientEngine::LoadCursors() {
  // The order must follow the CursorShape enumeration, because SetCursorShape uses its value as
  // the index into aCursors.
  static Platform::Cursor::Shape const kShapes[kCursorCount] = {
      Platform::Cursor::kShapeArrow, Platform::Cursor::kShapeHand, Platform::Cursor::kShapeIBeam,
      Platform::Cursor::kShapeCross, Platform::Cursor::kShapeWait};
  for (int i = 0; i < kCursorCount; ++i) {
    // Only empty slots are loaded, so a repeated call neither replaces a cursor in use nor loses
    // its handle, and it tries again for one that did not load.
    if (!aCursors[i]) aCursors[i] = Platform::Cursor::Load(kShapes[i]);
  }
}

void ClientEngine::FreeCursors() {
  for (void*& hCursor : aCursors) {
    Platform::Cursor::Free(hCursor);
    // Cleared so that no freed handle can be set again and LoadCursors can fill the slot anew.
    hCursor = nullptr;
  }
}

void ClientEngine::SetCursorShape(CursorShape eShape) {
  // The bound also keeps out kCursorCount, which is a value of the enumeration but lies one past
  // the last slot.
  if (eShape >= 0 && eShape < kCursorCount) Platform::Cursor::Set(aCursors[eShape]);
}

// The engine's own show and hide calls are counted by its flag, so that the cursor's state moves by
// one step at most whatever the frames ask.
void ClientEngine::ShowSystemCursor(bool bShow) {
  if (bShow == bCursorShown) return;
  Platform::Cursor::Show(bShow);
  bCursorShown = bShow;
}

// The cases are tried in order and the first that fits decides: a panel with a user, a game
// stopped or ended in the run state, no game at all, and last the HUD of the current player.
void ClientEngine::UpdateCursor() {
  EngineCore::Game* pTheGame = pGame;
  // A panel whose user does not exist yet has no HUD to follow: it goes on as the player does, which
  // shows the system cursor.
  if ((iClientType == kClientTypeOptions || iClientType == kClientTypeAbout) && pTheGame &&
      pTheGame->GetCurrentPlayer()) {
    SetCursorShape(kCursorArrow);
    return;
  }
  // A stopped game no longer steers the cursor; without this a cursor it had hidden would stay
  // hidden over the host's window.
  if ((bStopped || bEnded) && iState == kStateRunGame) {
    SetCursorShape(kCursorArrow);
    ShowSystemCursor(true);
    return;
  }
  if (!pGameManager || !pTheGame) return;
  EngineCore::GamePlayer* pUser = pTheGame->GetCurrentPlayer();
  EngineCore::HUDTree* pTree = pUser ? pUser->GetHUDTree() : nullptr;
  INPDevice* pInput = pKernel ? pKernel->GetInputDevice() : nullptr;
  // The HUD decides only while the input device has the focus and the pointer is inside; in full
  // screen the pointer counts as inside wherever it is. In all other cases the system cursor is
  // shown and its shape left alone.
  bool const bNeeded = pTree && pInput && pInput->HasFocus() && (pTree->IsCursorInside() || IsInFullScreen());
  if (!bNeeded) {
    bCursorWanted = true;
    ShowSystemCursor(true);
  } else if (pTree->IsCursorVisible()) {
    ShowSystemCursor(true);
    // The HUD numbers its shapes differently from CursorShape, so they are translated and not
    // cast: 2 is the hand here, while the enumeration's 2 is the I-beam. Unlisted numbers give the
    // arrow.
    switch (pTree->GetCursorShape()) {
      case 2: SetCursorShape(kCursorHand); break;
      case 5: SetCursorShape(kCursorCross); break;
      case 6: SetCursorShape(kCursorWait); break;
      case 7: SetCursorShape(kCursorIBeam); break;
      default: SetCursorShape(kCursorArrow); break;
    }
  } else {
    // The game draws its own cursor.
    bCursorWanted = false;
    ShowSystemCursor(false);
  }
}

// Needs a player with a HUD tree, and the pointer inside it.
void ClientEngine::OnContextClick() {
  if (!pGame || !pGameManager || !bMenuEnabled || !hInputWindow || !pKernel) return;
  EngineCore::GamePlayer* pUser = pGame->GetCurrentPlayer();
  EngineCore::HUDTree* pTree = pUser ? pUser->GetHUDTree() : nullptr;
  INPDevice* pInput = pKernel->GetInputDevice();
  // While the HUD's cursor is hidden the right button is left to the game, and neither the menu
  // nor the window switch happens.
  if (!pTree || !pTree->IsCursorVisible() || !pTree->IsCursorInside() || !pInput || !pInput->IsMouseRButtonDown()) return;
  // One click does one thing: in full screen it only returns to the window, and the menu takes
  // another click.
  if (IsInFullScreen()) SetFullscreen(false);
  else if (pMenu) pMenu->ShowMenuContext(hInputWindow);
}

void ClientEngine::UpdateContextMenu() {
  INPDevice* pInput = pKernel ? pKernel->GetInputDevice() : nullptr;
  bool const bDown = pInput && pInput->IsInitialized() && pInput->IsMouseRButtonDown();
  // Only the change from up to down counts. Over four frames of up, down, down, up this is true in
  // the second alone, so a held button does not open the menu again and again.
  bool const bPressed = bDown && !bRightButtonDown;
  // Recorded before the early returns below, so that a button still held when the menu closes is
  // not taken for a new press in the next frame.
  bRightButtonDown = bDown;
  if (!pMenu) return;
  // A menu shown keeps being read whatever the client type has become since: it holds the pointer.
  if (pMenu->IsMenuShown()) {
    pMenu->UpdateMenu();
    return;
  }
  // The stand-alone player and the panels never show it.
  if (bPressed && iClientType == kClientTypeEmbedded) OnContextClick();
}

}  // namespace Veldra::ClientCore
