/*
 * Wraps SDL's window calls behind opaque pointers. Create checks the size and the display
 * variables, starts video and then OpenGL, and makes the window hidden until ShowAndActivate. A
 * refusal at any of these steps leaves its reason in one shared string, which GetLastError hands
 * out. TakeEvent reduces SDL's event queue to the few kinds the player's loop reads.
 */
#include "Platform/PlayerWindow.h"

#include <SDL2/SDL.h>
#include <stdlib.h>

#include <string>

#include "Platform/GLWindowSystem.h"
#include "Platform/SDLVideo.h"

namespace Veldra::Platform {

namespace {

SDL_Window* AsWindow(void* hWindow) { return static_cast<SDL_Window*>(hWindow); }

std::string sLastError;

bool IsSet(char const* pName) {
  // A variable set to an empty string counts as not set.
  char const* pValue = getenv(pName);
  return pValue && *pValue;
}

// Notes why the window is not made, with SDL's own words when it has any; answers null.
void* Refuse(char const* pWhy) {
  char const* pSDL = SDL_GetError();
  sLastError = pWhy;
  if (pSDL && *pSDL) sLastError += std::string(" (") + pSDL + ")";
  return nullptr;
}

}  // namespace

void* PlayerWindow::Create(char const* pTitle, int iLeft, int iTop, int iWidth, int iHeight, bool bResizable) {
  sLastError.clear();
  // SDL keeps its last error until it is cleared; without this, Refuse could append words from an
  // earlier, unrelated failure.
  SDL_ClearError();
  if (iWidth <= 0 || iHeight <= 0) return Refuse("no window size");
  if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
    sLastError = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return nullptr;
  }
  if (!SDLVideo::Start()) return Refuse("the display cannot be reached");
  if (!GLWindowSystem::Start()) return Refuse("no OpenGL on the display");
  Uint32 const iFlags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | (bResizable ? SDL_WINDOW_RESIZABLE : 0);
  void* hWindow = SDL_CreateWindow(pTitle ? pTitle : "", iLeft, iTop, iWidth, iHeight, iFlags);
  return hWindow ? hWindow : Refuse("no OpenGL window could be made on the display");
}

// The pointer leads into sLastError itself, so it may go stale at the next Create.
char const* PlayerWindow::GetLastError() { return sLastError.c_str(); }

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
  // The event has already left the queue, so it counts as taken even when it belongs to another
  // window; false here would end the caller's round with events still waiting.
  if (oEvent.type != SDL_WINDOWEVENT || !hWindow || oEvent.window.windowID != SDL_GetWindowID(AsWindow(hWindow))) {
    return true;
  }
  switch (oEvent.window.event) {
    case SDL_WINDOWEVENT_CLOSE: oKind = EventKind::kClose; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: oKind = EventKind::kActivated; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: oKind = EventKind::kDeactivated; break;
    // SDL sends this one for size changes made by the program as well as by the user.
    case SDL_WINDOWEVENT_SIZE_CHANGED: oKind = EventKind::kResized; break;
    default: break;
  }
  return true;
}

}  // namespace Veldra::Platform
