#pragma once
// A host window drawn anew by the window system, frame and contents, as when it is uncovered: under
// X11 the server clears the whole window and sends it an expose, which every client watching it (the
// host's toolkit, SDL) answers by redrawing. Main thread only.

namespace Veldra::Platform {

class WindowFrame {
public:
  // False for a null window, or one whose window system offers no such request (SDL's offscreen or
  // Wayland drivers): nothing is then asked.
  static bool Redraw(void* hWindow);
};

}  // namespace Veldra::Platform
