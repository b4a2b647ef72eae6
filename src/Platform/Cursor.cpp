/*
 * Maps the client's shapes to SDL system cursors and passes the opaque pointers back to SDL. Each
 * call first asks whether SDL's video subsystem is up, since it may not be started yet or may have
 * ended while a caller still keeps a cursor.
 */
#include "Platform/Cursor.h"

#include <SDL2/SDL.h>

namespace Veldra::Platform {

void* Cursor::Load(Shape eShape) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return nullptr;
  // Stays the choice for kShapeArrow and for values outside the enum.
  SDL_SystemCursor eSystem = SDL_SYSTEM_CURSOR_ARROW;
  switch (eShape) {
    case kShapeHand: eSystem = SDL_SYSTEM_CURSOR_HAND; break;
    case kShapeIBeam: eSystem = SDL_SYSTEM_CURSOR_IBEAM; break;
    case kShapeCross: eSystem = SDL_SYSTEM_CURSOR_CROSSHAIR; break;
    case kShapeWait: eSystem = SDL_SYSTEM_CURSOR_WAIT; break;
    default: break;
  }
  return SDL_CreateSystemCursor(eSystem);
}

void Cursor::Free(void* hCursor) {
  if (hCursor && SDL_WasInit(SDL_INIT_VIDEO)) SDL_FreeCursor(static_cast<SDL_Cursor*>(hCursor));
}

void Cursor::Set(void* hCursor) {
  if (hCursor && SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetCursor(static_cast<SDL_Cursor*>(hCursor));
}

void Cursor::Show(bool bShow) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(bShow ? SDL_ENABLE : SDL_DISABLE);
}

bool Cursor::IsShown() { return SDL_WasInit(SDL_INIT_VIDEO) && SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }

}  // namespace Veldra::Platform
