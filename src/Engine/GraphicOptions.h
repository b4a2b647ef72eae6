#pragma once
// The player's display options: window and full-screen geometry, the viewport rotation, the
// full-screen switches, the graphics quality levels the user chose and the ones the application or
// the command line imposes, and the clear colour; with the getters that decide what the device is
// made with (the effective full screen, render and antialias levels). The display's modes and the
// desktop size are found when the options manager starts; the desktop size stands in for a
// full-screen size of 0.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Graphics/GFXColor.h"
#include "LowLevel/Graphics/GFXDevice.h"

namespace Veldra::ClientCore {

class GraphicOptions {
public:
  // 0 asks for the software renderer, 1 for the failsafe back end.
  enum eRender : int { kRenderSoftware = 0, kRenderFailsafe = 1, kRenderFull = 2 };
  // 2 draws with 2 samples a pixel, 3 with 4; 0 and 1 without multisampling.
  enum eAA : int { kAALevel0 = 0, kAALevel1 = 1, kAALevel2 = 2, kAALevel3 = 3 };
  enum eShadow : int { kShadowOff = 0, kShadowOn = 1 };
  enum ePostRE : int { kPostREOff = 0, kPostREOn = 1 };
  enum eReflection : int { kReflectionOff = 0, kReflectionOn = 1 };

  GraphicOptions() = default;

  void SetPosX(short iX) { iPosX = iX; }
  void SetPosY(short iY) { iPosY = iY; }
  void SetWidth(unsigned short iValue) { iWidth = iValue; }
  void SetHeight(unsigned short iValue) { iHeight = iValue; }
  // 0 stands for the desktop's size.
  void SetFullWidth(unsigned short iValue) { iFullWidth = iValue; }
  void SetFullHeight(unsigned short iValue) { iFullHeight = iValue; }
  // 0 to 3: 0, -90, 180 and 90 degrees.
  void SetViewportRotation(int iRotation) { iViewportRotation = iRotation; }
  // Stores only: OptionsManager::SetFullScreenState also tells the running game.
  void SetFullScreenState(bool bState) { bFullScreenState = bState; }
  void SetAllowFullScreen(bool bAllow) { bFullScreenAllow = bAllow; }
  void SetForceFailsafe(bool bForce) { bForceFailsafe = bForce; }
  void SetForceSoftRender(bool bForce) { bForceSoftRender = bForce; }
  void SetRenderLevel(eRender eLevel) { eRenderLevel = eLevel; }
  void SetAALevel(eAA eLevel) { eAALevel = eLevel; }
  void SetShadowLevel(eShadow eLevel) { eShadowLevel = eLevel; }
  void SetPostRELevel(ePostRE eLevel) { ePostRELevel = eLevel; }
  void SetReflectLevel(eReflection eLevel) { eReflectLevel = eLevel; }
  // -1 asks for no antialiasing at all, so that effects that read the depth buffer work.
  void SetAppAALevel(short iLevel) { iAppAALevel = iLevel; }
  void SetAppShadowLevel(eShadow eLevel) { eAppShadowLevel = eLevel; }
  void SetAppPostRELevel(ePostRE eLevel) { eAppPostRELevel = eLevel; }
  void SetAppReflectLevel(eReflection eLevel) { eAppReflectLevel = eLevel; }
  // Alpha stays as it is.
  void SetClearColor(unsigned char iRed, unsigned char iGreen, unsigned char iBlue) {
    oClearColor.Set(iRed, iGreen, iBlue, oClearColor.GetA());
  }
  void SetDesktopSize(unsigned short iDesktopWidthValue, unsigned short iDesktopHeightValue) {
    iDesktopWidth = iDesktopWidthValue;
    iDesktopHeight = iDesktopHeightValue;
  }

  short GetPosX() const { return iPosX; }
  short GetPosY() const { return iPosY; }
  unsigned short GetWidth() const { return iWidth; }
  unsigned short GetHeight() const { return iHeight; }
  // The desktop's width or height while the stored one is 0.
  unsigned short GetFullWidth() const { return iFullWidth ? iFullWidth : iDesktopWidth; }
  unsigned short GetFullHeight() const { return iFullHeight ? iFullHeight : iDesktopHeight; }
  int GetViewportRotation() const { return iViewportRotation; }
  // Effective: full screen is allowed and asked for.
  bool GetFullScreenState() const { return bFullScreenAllow && bFullScreenState; }
  bool GetFullScreenAllow() const { return bFullScreenAllow; }
  bool GetFailsafe() const { return bForceFailsafe; }
  bool GetForceSoftRender() const { return bForceSoftRender; }
  // Effective: the software level under forced software rendering, at most the failsafe level under
  // forced failsafe, else the stored level.
  eRender GetRenderLevel() const;
  // The stored level, whatever is forced.
  eRender GetStoredRenderLevel() const { return eRenderLevel; }
  eAA GetAALevel() const { return eAALevel; }
  eShadow GetShadowLevel() const { return eShadowLevel; }
  ePostRE GetPostRELevel() const { return ePostRELevel; }
  eReflection GetReflectLevel() const { return eReflectLevel; }
  // Effective: with the application's level at -1, the message "Antialias disabled to enable Post
  // Render Effects based on Zbuffer." (category 0) and 1; else the user's level when not 0, else the
  // application's.
  int GetAppAALevel() const;
  // Effective: the user's level when not 0, else the application's.
  eShadow GetAppShadowLevel() const { return eShadowLevel != kShadowOff ? eShadowLevel : eAppShadowLevel; }
  ePostRE GetAppPostRELevel() const { return ePostRELevel != kPostREOff ? ePostRELevel : eAppPostRELevel; }
  eReflection GetAppReflectLevel() const {
    return eReflectLevel != kReflectionOff ? eReflectLevel : eAppReflectLevel;
  }
  EngineCore::GFXColor GetClearColor() const { return oClearColor; }
  unsigned short GetDesktopWidth() const { return iDesktopWidth; }
  unsigned short GetDesktopHeight() const { return iDesktopHeight; }
  // The display's valid full-screen modes, in the order the device lists them (filled at start).
  EngineCore::Array<EngineCore::GFXDevice::DisplayMode>& GetDisplayModes() { return aDisplayModes; }
  EngineCore::Array<EngineCore::GFXDevice::DisplayMode> const& GetDisplayModes() const { return aDisplayModes; }

private:
  short iPosX = 0;
  short iPosY = 0;
  unsigned short iWidth = 0;
  unsigned short iHeight = 0;
  unsigned short iFullWidth = 0;
  unsigned short iFullHeight = 0;
  int iViewportRotation = 0;
  bool bFullScreenState = false;
  bool bFullScreenAllow = true;
  bool bForceFailsafe = false;
  bool bForceSoftRender = false;
  eRender eRenderLevel = kRenderFull;
  eAA eAALevel = kAALevel0;
  eShadow eShadowLevel = kShadowOff;
  ePostRE ePostRELevel = kPostREOff;
  eReflection eReflectLevel = kReflectionOff;
  short iAppAALevel = 1;
  eShadow eAppShadowLevel = kShadowOff;
  ePostRE eAppPostRELevel = kPostREOff;
  eReflection eAppReflectLevel = kReflectionOff;
  EngineCore::GFXColor oClearColor{0x000000FFu};  // opaque black
  unsigned short iDesktopWidth = 0;
  unsigned short iDesktopHeight = 0;
  EngineCore::Array<EngineCore::GFXDevice::DisplayMode> aDisplayModes;
};

}  // namespace Veldra::ClientCore
