// Kept out of the tests' own files: Xlib's macros (None, Bool, Status) clash with GoogleTest's names.
#include "Support/WindowSystemSync.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace Veldra::Testing {

void SyncWithWindowSystem(void* hWindow) {
  SDL_SysWMinfo oInfo;
  SDL_VERSION(&oInfo.version);
  if (hWindow && SDL_GetWindowWMInfo(static_cast<SDL_Window*>(hWindow), &oInfo)) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (oInfo.subsystem == SDL_SYSWM_X11) XSync(oInfo.info.x11.display, False);
#endif
  }
  SDL_PumpEvents();
}

}  // namespace Veldra::Testing
