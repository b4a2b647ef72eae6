#pragma once
// Input pushed into SDL's queue as the system would deliver it to a window: keys (with the text a
// press typed), pointer motion and buttons in window pixels, the wheel and window events; and the
// keyboard focus such events need, taken from the display.

#include <SDL2/SDL.h>

#include <cstring>

namespace Veldra::Testing::SDLEvents {

// Raises the window and asks for the keyboard focus until SDL has given it (two seconds at most): the
// display gives it once, and pushed keys and clicks count only for the focused window.
inline bool TakeKeyboardFocus(SDL_Window* pWindow) {
  for (int i = 0; i < 400 && SDL_GetKeyboardFocus() != pWindow; ++i) {
    SDL_RaiseWindow(pWindow);
    SDL_SetWindowInputFocus(pWindow);
    SDL_PumpEvents();
    SDL_Delay(5);
  }
  return SDL_GetKeyboardFocus() == pWindow;
}

inline void PushKey(SDL_Window* pWindow, SDL_Scancode eCode, SDL_Keycode iSym, bool bDown, char const* pText = nullptr,
                    bool bRepeat = false) {
  SDL_Event oEvent;
  std::memset(&oEvent, 0, sizeof oEvent);
  oEvent.type = bDown ? SDL_KEYDOWN : SDL_KEYUP;
  oEvent.key.windowID = SDL_GetWindowID(pWindow);
  oEvent.key.state = bDown ? SDL_PRESSED : SDL_RELEASED;
  oEvent.key.repeat = bRepeat ? 1 : 0;
  oEvent.key.keysym.scancode = eCode;
  oEvent.key.keysym.sym = iSym;
  SDL_PushEvent(&oEvent);
  if (!pText) return;
  std::memset(&oEvent, 0, sizeof oEvent);
  oEvent.type = SDL_TEXTINPUT;
  oEvent.text.windowID = SDL_GetWindowID(pWindow);
  std::strncpy(oEvent.text.text, pText, sizeof oEvent.text.text - 1);
  SDL_PushEvent(&oEvent);
}

inline void PushMotion(SDL_Window* pWindow, int x, int y) {
  SDL_Event oEvent;
  std::memset(&oEvent, 0, sizeof oEvent);
  oEvent.type = SDL_MOUSEMOTION;
  oEvent.motion.windowID = SDL_GetWindowID(pWindow);
  oEvent.motion.x = x;
  oEvent.motion.y = y;
  SDL_PushEvent(&oEvent);
}

inline void PushButton(SDL_Window* pWindow, Uint8 iButton, bool bDown, int x, int y) {
  SDL_Event oEvent;
  std::memset(&oEvent, 0, sizeof oEvent);
  oEvent.type = bDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  oEvent.button.windowID = SDL_GetWindowID(pWindow);
  oEvent.button.button = iButton;
  oEvent.button.state = bDown ? SDL_PRESSED : SDL_RELEASED;
  oEvent.button.x = x;
  oEvent.button.y = y;
  SDL_PushEvent(&oEvent);
}

// The pointer moved to the pixel, then the left button pressed and released there, as event kinds
// in turn: SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN or SDL_MOUSEBUTTONUP.
inline void PushPointer(SDL_Window* pWindow, Uint32 iType, int x, int y) {
  if (iType == SDL_MOUSEMOTION) {
    PushMotion(pWindow, x, y);
  } else {
    PushButton(pWindow, SDL_BUTTON_LEFT, iType == SDL_MOUSEBUTTONDOWN, x, y);
  }
}

inline void PushWheel(SDL_Window* pWindow, float fTurns) {
  SDL_Event oEvent;
  std::memset(&oEvent, 0, sizeof oEvent);
  oEvent.type = SDL_MOUSEWHEEL;
  oEvent.wheel.windowID = SDL_GetWindowID(pWindow);
  oEvent.wheel.y = int(fTurns);
  oEvent.wheel.preciseY = fTurns;
  oEvent.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  SDL_PushEvent(&oEvent);
}

inline void PushWindowEvent(SDL_Window* pWindow, Uint8 iWhat) {
  SDL_Event oEvent;
  std::memset(&oEvent, 0, sizeof oEvent);
  oEvent.type = SDL_WINDOWEVENT;
  oEvent.window.windowID = SDL_GetWindowID(pWindow);
  oEvent.window.event = iWhat;
  SDL_PushEvent(&oEvent);
}

}  // namespace Veldra::Testing::SDLEvents
