#pragma once
// The player's own top-level window, through SDL2: a decorated OpenGL window with a title, shown on
// the task bar, that the engine draws into as its host's window; and the window events the player's
// loop takes one at a time. A window is an opaque pointer (the SDL window). Main thread only.

namespace Veldra::Platform {

class PlayerWindow {
public:
  // What one event means to the player's loop.
  enum class EventKind {
    kNone,         // an event for nobody here, or one the loop does not read
    kClose,        // the window's close button, or the process asked to quit (SIGINT, SIGTERM)
    kActivated,    // the window got the keyboard focus
    kDeactivated,  // the window lost it
    kResized,      // its client area changed size
  };

  // A hidden OpenGL window of that client size at that place, with the title, resizable or not;
  // null without a display or when SDL refuses.
  static void* Create(char const* pTitle, int iLeft, int iTop, int iWidth, int iHeight, bool bResizable);
  // Why the last Create made no window, for people: no display named, the display or its OpenGL
  // out of reach, or what the window system said.
  static char const* GetLastError();
  static void Destroy(void* hWindow);
  // Shows it, raises it and gives it the keyboard focus.
  static void ShowAndActivate(void* hWindow);
  // Shown as an icon, without taking the focus; and back.
  static void Minimize(void* hWindow);
  static void Restore(void* hWindow);
  // The client area's size; false (0, 0) for no window.
  static bool GetClientSize(void* hWindow, int& oWidth, int& oHeight);

  // Takes one waiting event, when there is one: true when one was taken. SDL reads the window system
  // into its queue when a round of taking begins and answers false at the round's end, so taking
  // until false takes what was waiting and no more. Events of other windows are taken as kNone.
  static bool TakeEvent(void* hWindow, EventKind& oKind);
};

}  // namespace Veldra::Platform
