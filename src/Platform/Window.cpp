/*
 * Wraps SDL2 windows behind opaque pointers that are cast back to SDL_Window at each call, so a
 * window SDL made elsewhere works the same way. Creation starts the GL window system, then video,
 * and hands back a hidden window that Show must reveal. A null window is ignored or answered with
 * false or zero, except in WatchFocusLoss, where it ends the watch. The watch is one process-wide
 * set of variables, shared by WatchFocusLoss, the event callback and Destroy.
 */
#include "Platform/Window.h"

#include <SDL2/SDL.h>

#include "Platform/GLWindowSystem.h"
#include "Platform/SDLVideo.h"

namespace Veldra::Platform {

namespace {

// Only goes up: Destroy does not lower it, and a failed creation does not count.
unsigned int iCreatedCount = 0;

SDL_Window* pWatchedWindow = nullptr;
Window::FocusLossHandler pFocusLossHandler = nullptr;
void* pFocusLossUserData = nullptr;
bool bWatching = false;

SDL_Window* AsWindow(void* hWindow) { return static_cast<SDL_Window*>(hWindow); }

// SDL calls this as an event is queued, not when it is polled. SDL ignores the result of an event
// watch, so returning 1 filters nothing.
int WatchEvents(void*, SDL_Event* pEvent) {
  if (pEvent->type != SDL_WINDOWEVENT || pEvent->window.event != SDL_WINDOWEVENT_FOCUS_LOST) return 1;
  if (!pWatchedWindow || pEvent->window.windowID != SDL_GetWindowID(pWatchedWindow)) return 1;
  // The handler may end the watch: take what it needs first.
  Window::FocusLossHandler pHandler = pFocusLossHandler;
  void* pUserData = pFocusLossUserData;
  if (pHandler) pHandler(pUserData);
  return 1;
}

SDL_Window* MakeWindow(int iLeft, int iTop, int iWidth, int iHeight, Uint32 iFlags) {
  // The size is tested first, so a bad one is refused without starting video.
  if (iWidth <= 0 || iHeight <= 0 || !SDLVideo::Start()) return nullptr;
  SDL_Window* pWindow = SDL_CreateWindow("", iLeft, iTop, iWidth, iHeight, iFlags | SDL_WINDOW_HIDDEN);
  if (pWindow) ++iCreatedCount;
  return pWindow;
}

}  // namespace

void* Window::CreateOpenGLWindow(int iLeft, int iTop, int iWidth, int iHeight) {
  if (!GLWindowSystem::Start()) return nullptr;
  return MakeWindow(iLeft, iTop, iWidth, iHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS);
}

void Window::Destroy(void* hWindow) {
  if (!hWindow) return;
  // The watch must end before the window does, or WatchEvents would ask SDL for the ID of a
  // destroyed window.
  if (AsWindow(hWindow) == pWatchedWindow) WatchFocusLoss(nullptr, nullptr, nullptr);
  SDL_DestroyWindow(AsWindow(hWindow));
}

bool Window::IsOpenGLWindow(void* hWindow) {
  return hWindow && (SDL_GetWindowFlags(AsWindow(hWindow)) & SDL_WINDOW_OPENGL) != 0;
}

unsigned int Window::GetCreatedCount() { return iCreatedCount; }

void Window::Show(void* hWindow, bool bShow) {
  if (!hWindow) return;
  if (bShow) SDL_ShowWindow(AsWindow(hWindow));
  else SDL_HideWindow(AsWindow(hWindow));
}

bool Window::IsShown(void* hWindow) {
  return hWindow && (SDL_GetWindowFlags(AsWindow(hWindow)) & SDL_WINDOW_SHOWN) != 0;
}

void Window::Activate(void* hWindow) {
  if (!hWindow) return;
  SDL_RaiseWindow(AsWindow(hWindow));
  SDL_SetWindowInputFocus(AsWindow(hWindow));
}

bool Window::GetRect(void* hWindow, Rect& oRect) {
  // Cleared first, so a null window leaves zeros beside the false answer.
  oRect = {0, 0, 0, 0};
  if (!hWindow) return false;
  SDL_GetWindowPosition(AsWindow(hWindow), &oRect.iLeft, &oRect.iTop);
  SDL_GetWindowSize(AsWindow(hWindow), &oRect.iWidth, &oRect.iHeight);
  return true;
}

void Window::SetRect(void* hWindow, Rect const& oRect) {
  if (!hWindow) return;
  SDL_SetWindowPosition(AsWindow(hWindow), oRect.iLeft, oRect.iTop);
  SDL_SetWindowSize(AsWindow(hWindow), oRect.iWidth, oRect.iHeight);
}

void Window::SetSize(void* hWindow, int iWidth, int iHeight) {
  if (hWindow) SDL_SetWindowSize(AsWindow(hWindow), iWidth, iHeight);
}

unsigned int Window::GetStyle(void* hWindow) {
  if (!hWindow) return 0;
  Uint32 iFlags = SDL_GetWindowFlags(AsWindow(hWindow));
  return ((iFlags & SDL_WINDOW_BORDERLESS) ? kStyleBorderless : 0u) | ((iFlags & SDL_WINDOW_ALWAYS_ON_TOP) ? kStyleTopMost : 0u);
}

void Window::SetStyle(void* hWindow, unsigned int iStyle) {
  if (!hWindow) return;
  // Both bits are applied each time, so a bit left out is switched off: style 2 gives the window
  // its border back and keeps it on top.
  SDL_SetWindowBordered(AsWindow(hWindow), (iStyle & kStyleBorderless) ? SDL_FALSE : SDL_TRUE);
  SDL_SetWindowAlwaysOnTop(AsWindow(hWindow), (iStyle & kStyleTopMost) ? SDL_TRUE : SDL_FALSE);
}

void Window::CaptureMouse(bool bCapture) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_CaptureMouse(bCapture ? SDL_TRUE : SDL_FALSE);
}

void Window::ShowCursor(bool bShow) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(bShow ? SDL_ENABLE : SDL_DISABLE);
}

void Window::WatchFocusLoss(void* hWindow, FocusLossHandler pHandler, void* pUserData) {
  pWatchedWindow = AsWindow(hWindow);
  pFocusLossHandler = hWindow ? pHandler : nullptr;
  pFocusLossUserData = hWindow ? pUserData : nullptr;
  // Moving the watch to another window only swaps the variables above; a second registration would
  // run the handler twice per loss.
  if (hWindow && !bWatching) {
    SDL_AddEventWatch(&WatchEvents, nullptr);
    bWatching = true;
  } else if (!hWindow && bWatching) {
    SDL_DelEventWatch(&WatchEvents, nullptr);
    bWatching = false;
  }
}

}  // namespace Veldra::Platform
