#include "Platform/Clipboard.h"

#include <SDL2/SDL.h>

#include "Platform/SDLVideo.h"

namespace Veldra::Platform {

bool Clipboard::SetText(char const* pText) {
  if (!pText || !SDLVideo::Start()) return false;
  return SDL_SetClipboardText(pText) == 0;
}

bool Clipboard::GetText(std::string& oText) {
  oText.clear();
  if (!SDLVideo::Start() || !SDL_HasClipboardText()) return false;
  // SDL answers an empty text of its own when it fails; either way the block is SDL's to free.
  char* pText = SDL_GetClipboardText();
  if (!pText) return false;
  oText = pText;
  SDL_free(pText);
  return !oText.empty();
}

}  // namespace Veldra::Platform
