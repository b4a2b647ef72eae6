#pragma once
// A shown SDL window on the display the tests run with (tools/test.sh runs them under xvfb-run), given
// SDL's keyboard focus, and the events a user would make in it, pushed into SDL's queue as the system
// would queue them.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "Support/SDLEvents.h"

namespace Veldra::Testing {

class SDLTestWindow {
public:
  SDLTestWindow() = default;
  ~SDLTestWindow() { Close(); }
  SDLTestWindow(SDLTestWindow const&) = delete;
  SDLTestWindow& operator=(SDLTestWindow const&) = delete;

  // False, with the reason reported to the test, when SDL's video or the window cannot be had.
  // A hidden window takes no focus from the tests that need it (joypads only ask for a window).
  bool Open(int iWidth = 320, int iHeight = 240, bool bShown = true) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      ADD_FAILURE() << "no display for SDL (run under xvfb-run, as tools/test.sh does): " << SDL_GetError();
      return false;
    }
    bVideo = true;
    pWindow = SDL_CreateWindow("input test", 0, 0, iWidth, iHeight, bShown ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    if (!pWindow) ADD_FAILURE() << "no SDL window: " << SDL_GetError();
    return pWindow != nullptr;
  }

  void Close() {
    if (pWindow) SDL_DestroyWindow(pWindow);
    pWindow = nullptr;
    if (bVideo) {
      SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bVideo = false;
  }

  // Asks the display for the keyboard focus and pumps SDL's events until SDL has given it; then
  // drops every event queued so far.
  bool Focus() {
    bool const bFocused = SDLEvents::TakeKeyboardFocus(pWindow);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    if (!bFocused || SDL_GetKeyboardFocus() != pWindow) ADD_FAILURE() << "the window never got the keyboard focus";
    return SDL_GetKeyboardFocus() == pWindow;
  }

  SDL_Window* Get() const { return pWindow; }
  Uint32 GetID() const { return SDL_GetWindowID(pWindow); }

  // A key going down or up; a press may come with the text the system typed for it.
  void PushKey(SDL_Scancode eCode, SDL_Keycode iSym, bool bDown, char const* pText = nullptr, bool bRepeat = false) {
    SDLEvents::PushKey(pWindow, eCode, iSym, bDown, pText, bRepeat);
  }

  void PushMotion(int x, int y) { SDLEvents::PushMotion(pWindow, x, y); }

  void PushButton(Uint8 iButton, bool bDown, int x, int y) { SDLEvents::PushButton(pWindow, iButton, bDown, x, y); }

  void PushWheel(float fTurns) { SDLEvents::PushWheel(pWindow, fTurns); }

  void PushWindowEvent(Uint8 iWhat) { SDLEvents::PushWindowEvent(pWindow, iWhat); }

private:
  SDL_Window* pWindow = nullptr;
  bool bVideo = false;
};

}  // namespace Veldra::Testing
