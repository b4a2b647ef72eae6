#pragma once
// SDL's video subsystem, which the window, the clipboard and the screen saver share. Whoever needs
// it first starts it; it then stays up for the life of the process (a clipboard text the engine
// set lives only as long as its owner does). Main thread only, as SDL's video calls are.

namespace Veldra::Platform {

class SDLVideo {
public:
  // True when the video subsystem is up with a display behind it. Without a display (neither
  // DISPLAY nor WAYLAND_DISPLAY set, or SDL could open neither) it answers false and leaves SDL as
  // it was, so that a machine without a desktop never gets SDL's stand-in drivers. A subsystem that
  // someone else started is taken as it is.
  static bool Start();

  // The mode the primary display shows now: its size, its bits per pixel as the pixels are stored
  // (32 for 8-bit red, green and blue in 4 bytes) and its refresh rate in hertz (0 when the display
  // does not say). False (all 0) without a display.
  static bool GetCurrentDisplayMode(int& oWidth, int& oHeight, int& oBitsPerPixel, int& oRefreshRate);
  // The size of the primary display's desktop. False (0, 0) without a display.
  static bool GetDesktopSize(int& oWidth, int& oHeight);
};

}  // namespace Veldra::Platform
