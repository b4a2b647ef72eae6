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

}  // namespace Veldra::Platform
