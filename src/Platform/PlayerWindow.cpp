#include "Platform/PlayerWindow.h"

#include <SDL2/SDL.h>

#include "Platform/GLWindowSystem.h"
#include "Platform/SDLVideo.h"

namespace Veldra::Platform {

namespace {

SDL_Window* AsWindow(void* hWindow) { return static_cast<SDL_Window*>(hWindow); }

}  // namespace

void* PlayerWindow::Create(char const* pTitle, int iLeft, int iTop, int iWidth, int iHeight, bool bResizable) {
  if (iWidth <= 0 || iHeight <= 0 || !SDLVideo::Start() || !GLWindowSystem::Start()) return nullptr;
  Uint32 const iFlags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | (bResizable ? SDL_WINDOW_RESIZABLE : 0);
  return SDL_CreateWindow(pTitle ? pTitle : "", iLeft, iTop, iWidth, iHeight, iFlags);
}

void PlayerWindow::Destroy(void* hWindow) {
  if (hWindow) SDL_DestroyWindow(AsWindow(hWindow));
}

void PlayerWindow::ShowAndActivate(void* hWindow) {
  if (!hWindow) return;
  SDL_ShowWindow(AsWindow(hWindow));
  SDL_RaiseWindow(AsWindow(hWindow));
  SDL_SetWindowInputFocus(AsWindow(hWindow));
}

void PlayerWindow::Minimize(void* hWindow) {
  if (hWindow) SDL_MinimizeWindow(AsWindow(hWindow));
}

void PlayerWindow::Restore(void* hWindow) {
  if (hWindow) SDL_RestoreWindow(AsWindow(hWindow));
}

bool PlayerWindow::GetClientSize(void* hWindow, int& oWidth, int& oHeight) {
  oWidth = oHeight = 0;
  if (!hWindow) return false;
  SDL_GetWindowSize(AsWindow(hWindow), &oWidth, &oHeight);
  return true;
}

bool PlayerWindow::TakeEvent(void* hWindow, EventKind& oKind) {
  oKind = EventKind::kNone;
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  SDL_Event oEvent;
  if (!SDL_PollEvent(&oEvent)) return false;
  if (oEvent.type == SDL_QUIT) {
    oKind = EventKind::kClose;
    return true;
  }
  if (oEvent.type != SDL_WINDOWEVENT || !hWindow || oEvent.window.windowID != SDL_GetWindowID(AsWindow(hWindow))) {
    return true;
  }
  switch (oEvent.window.event) {
    case SDL_WINDOWEVENT_CLOSE: oKind = EventKind::kClose; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: oKind = EventKind::kActivated; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: oKind = EventKind::kDeactivated; break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: oKind = EventKind::kResized; break;
    default: break;
  }
  return true;
}

}  // namespace Veldra::Platform
