/*
 * Starts SDL's video subsystem if needed, switches its screen saver setting and reads it back as
 * the answer.
 */
#include "Platform/ScreenSaver.h"

#include <SDL2/SDL.h>

#include "Platform/SDLVideo.h"

namespace Veldra::Platform {

bool ScreenSaver::SetEnabled(bool bEnabled) {
  if (!SDLVideo::Start()) return false;
  if (bEnabled) SDL_EnableScreenSaver();
  else SDL_DisableScreenSaver();
  return SDL_IsScreenSaverEnabled() == (bEnabled ? SDL_TRUE : SDL_FALSE);
}

}  // namespace Veldra::Platform
