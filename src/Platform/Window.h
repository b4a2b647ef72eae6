#pragma once
// The render windows, through SDL2: an OpenGL window without decorations, its place, size, style and
// visibility, the mouse capture and cursor, and a watch on the loss of its keyboard focus. A window
// is an opaque pointer; a host hands its own SDL window in the same form. Main thread only.

namespace Veldra::Platform {

class Window {
public:
  struct Rect {
    int iLeft;
    int iTop;
    int iWidth;
    int iHeight;
  };
  // Style bits, as far as the render windows change them.
  enum Style : unsigned int {
    kStyleBorderless = 1,
    kStyleTopMost = 2,
  };
  using FocusLossHandler = void (*)(void* pUserData);

  // A hidden OpenGL window without decorations at the place, of the size, made with the pixel format
  // last set (GLWindowSystem::SetPixelFormat). Null when there is no display or SDL refuses.
  static void* CreateOpenGLWindow(int iLeft, int iTop, int iWidth, int iHeight);
  static void Destroy(void* hWindow);
  static bool IsOpenGLWindow(void* hWindow);
  // How many windows this layer has made in the process.
  static unsigned int GetCreatedCount();

  static void Show(void* hWindow, bool bShow);
  static bool IsShown(void* hWindow);
  // Raises the window and gives it the keyboard focus.
  static void Activate(void* hWindow);
  static bool GetRect(void* hWindow, Rect& oRect);
  static void SetRect(void* hWindow, Rect const& oRect);
  static void SetSize(void* hWindow, int iWidth, int iHeight);
  static unsigned int GetStyle(void* hWindow);
  static void SetStyle(void* hWindow, unsigned int iStyle);

  // The mouse stays with the window (true) or goes free.
  static void CaptureMouse(bool bCapture);
  static void ShowCursor(bool bShow);

  // One watch for the process: the handler runs when that window loses the keyboard focus, while
  // events are pumped or pushed. A null window removes the watch.
  static void WatchFocusLoss(void* hWindow, FocusLossHandler pHandler, void* pUserData);
};

}  // namespace Veldra::Platform
