/*
 * Answers questions about SDL's display 0 and switches a window in and out of full screen. Queries
 * go through SDLVideo::Start first and give null, false or 0 when it fails. TestMode reads its
 * modes through GetModeCount and GetMode, which share a replaceable list; the desktop size,
 * current mode and full-screen switch ask SDL whatever that list holds.
 */
#include "Platform/Display.h"

#include <SDL2/SDL.h>

#include "Platform/SDLVideo.h"

namespace Veldra::Platform {

namespace {

constexpr int kPrimaryDisplay = 0;

// Borrowed, not copied: the array must outlive its use here. Non-null is what selects it over
// SDL's modes.
Display::Mode const* pTestModes = nullptr;
unsigned int iTestModeCount = 0;

// Bytes are those stored per pixel, so SDL's 24-bit RGB888, padded to 32, gives 4.
Display::Mode ModeOf(SDL_DisplayMode const& oMode) {
  return {static_cast<unsigned short>(oMode.w), static_cast<unsigned short>(oMode.h),
          static_cast<unsigned char>(SDL_BYTESPERPIXEL(oMode.format)),
          static_cast<unsigned short>(oMode.refresh_rate > 0 ? oMode.refresh_rate : 0)};
}

}  // namespace

char const* Display::GetName() {
  return SDLVideo::Start() ? SDL_GetDisplayName(kPrimaryDisplay) : nullptr;
}

bool Display::GetDesktopSize(int& oWidth, int& oHeight) {
  oWidth = oHeight = 0;
  SDL_DisplayMode oMode;
  if (!SDLVideo::Start() || SDL_GetDesktopDisplayMode(kPrimaryDisplay, &oMode) != 0) return false;
  oWidth = oMode.w;
  oHeight = oMode.h;
  return true;
}

bool Display::GetCurrentMode(Mode& oMode) {
  oMode = {0, 0, 0, 0};
  SDL_DisplayMode oCurrent;
  if (!SDLVideo::Start() || SDL_GetCurrentDisplayMode(kPrimaryDisplay, &oCurrent) != 0) return false;
  oMode = ModeOf(oCurrent);
  return true;
}

unsigned int Display::GetModeCount() {
  if (pTestModes) return iTestModeCount;
  if (!SDLVideo::Start()) return 0;
  int iCount = SDL_GetNumDisplayModes(kPrimaryDisplay);
  return iCount > 0 ? static_cast<unsigned int>(iCount) : 0;
}

bool Display::GetMode(unsigned int iIndex, Mode& oMode) {
  oMode = {0, 0, 0, 0};
  if (pTestModes) {
    if (iIndex >= iTestModeCount) return false;
    oMode = pTestModes[iIndex];
    return true;
  }
  SDL_DisplayMode oDisplayMode;
  if (!SDLVideo::Start() || SDL_GetDisplayMode(kPrimaryDisplay, static_cast<int>(iIndex), &oDisplayMode) != 0) {
    return false;
  }
  oMode = ModeOf(oDisplayMode);
  return true;
}

bool Display::TestMode(int iWidth, int iHeight) {
  unsigned int iCount = GetModeCount();
  for (unsigned int i = 0; i < iCount; ++i) {
    Mode oMode;
    if (GetMode(i, oMode) && oMode.iWidth == iWidth && oMode.iHeight == iHeight && oMode.iBytesPerPixel == 4) {
      return true;
    }
  }
  return false;
}

bool Display::EnterFullScreenMode(void* hWindow, int iWidth, int iHeight) {
  if (!hWindow || !SDLVideo::Start()) return false;
  SDL_Window* pWindow = static_cast<SDL_Window*>(hWindow);
  // Format and refresh rate stay 0, which lets SDL fall back to the desktop's.
  SDL_DisplayMode oWanted = {};
  oWanted.w = iWidth;
  oWanted.h = iHeight;
  SDL_DisplayMode oMode;
  // SDL may answer with a larger mode, such as 1024x768 for 1000x700, so only an exact size is
  // accepted.
  if (!SDL_GetClosestDisplayMode(kPrimaryDisplay, &oWanted, &oMode) || oMode.w != iWidth || oMode.h != iHeight) {
    return false;
  }
  // The mode is set first because SDL_WINDOW_FULLSCREEN switches to the window's stored mode.
  return SDL_SetWindowDisplayMode(pWindow, &oMode) == 0 && SDL_SetWindowFullscreen(pWindow, SDL_WINDOW_FULLSCREEN) == 0;
}

bool Display::LeaveFullScreenMode(void* hWindow) {
  // Only looks whether video is running; leaving never starts it.
  if (!hWindow || !SDL_WasInit(SDL_INIT_VIDEO)) return false;
  return SDL_SetWindowFullscreen(static_cast<SDL_Window*>(hWindow), 0) == 0;
}

void Display::SetModesForTesting(Mode const* pModes, unsigned int iCount) {
  pTestModes = iCount ? pModes : nullptr;
  iTestModeCount = pTestModes ? iCount : 0;
}

}  // namespace Veldra::Platform
