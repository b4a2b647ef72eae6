#include "Platform/WindowFrame.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace Veldra::Platform {

bool WindowFrame::Redraw(void* hWindow) {
  if (!hWindow) return false;
  SDL_SysWMinfo oInfo;
  SDL_VERSION(&oInfo.version);
  if (!SDL_GetWindowWMInfo(static_cast<SDL_Window*>(hWindow), &oInfo)) return false;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (oInfo.subsystem == SDL_SYSWM_X11 && oInfo.info.x11.display && oInfo.info.x11.window) {
    // A width and height of 0 reach the window's far edges; the exposure is what makes the owner
    // redraw, whatever the window's background.
    XClearArea(oInfo.info.x11.display, oInfo.info.x11.window, 0, 0, 0, 0, True);
    XFlush(oInfo.info.x11.display);
    return true;
  }
#endif
  return false;
}

}  // namespace Veldra::Platform
