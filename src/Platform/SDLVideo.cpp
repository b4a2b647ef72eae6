#include "Platform/SDLVideo.h"

#include <stdlib.h>
#include <string.h>

#include <SDL2/SDL.h>

namespace Veldra::Platform {

static bool HasDisplay() {
  char const* pX11 = getenv("DISPLAY");
  char const* pWayland = getenv("WAYLAND_DISPLAY");
  return (pX11 && *pX11) || (pWayland && *pWayland);
}

bool SDLVideo::Start() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  if (!HasDisplay()) return false;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // When the desktop cannot be reached SDL falls back to drivers that draw nowhere; their clipboard
  // is a text inside this process, which no other program would see.
  char const* pDriver = SDL_GetCurrentVideoDriver();
  if (!pDriver || (strcmp(pDriver, "x11") != 0 && strcmp(pDriver, "wayland") != 0)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  return true;
}

bool SDLVideo::GetCurrentDisplayMode(int& oWidth, int& oHeight, int& oBitsPerPixel, int& oRefreshRate) {
  oWidth = oHeight = oBitsPerPixel = oRefreshRate = 0;
  SDL_DisplayMode oMode;
  if (!Start() || SDL_GetCurrentDisplayMode(0, &oMode) != 0) return false;
  oWidth = oMode.w;
  oHeight = oMode.h;
  oBitsPerPixel = SDL_BYTESPERPIXEL(oMode.format) * 8;
  oRefreshRate = oMode.refresh_rate;
  return true;
}

bool SDLVideo::GetDesktopSize(int& oWidth, int& oHeight) {
  oWidth = oHeight = 0;
  SDL_DisplayMode oMode;
  if (!Start() || SDL_GetDesktopDisplayMode(0, &oMode) != 0) return false;
  oWidth = oMode.w;
  oHeight = oMode.h;
  return true;
}

}  // namespace Veldra::Platform
