#pragma once
// The primary display, through SDL2: its name, the desktop's size, the display modes it offers and
// the full-screen mode of a render window. Main thread only.
//
// Tests can give the layer a list of modes in place of the display's own (Xvfb offers one mode):
// the listing and the test of a mode then read that list.

namespace Veldra::Platform {

class Display {
public:
  struct Mode {
    unsigned short iWidth;
    unsigned short iHeight;
    unsigned char iBytesPerPixel;
    unsigned short iRefreshRate;  // hertz; 0 when the display does not say
  };

  // The display's name, or null when there is none.
  static char const* GetName();
  // The desktop's size; false (0, 0) without a display.
  static bool GetDesktopSize(int& oWidth, int& oHeight);
  // The mode the display shows now; false without a display.
  static bool GetCurrentMode(Mode& oMode);
  // The modes the display offers; 0 without a display.
  static unsigned int GetModeCount();
  static bool GetMode(unsigned int iIndex, Mode& oMode);
  // Whether the display offers that size at 4 bytes a pixel.
  static bool TestMode(int iWidth, int iHeight);
  // The window covers the display in the mode of that size; false when the mode cannot be set.
  static bool EnterFullScreenMode(void* hWindow, int iWidth, int iHeight);
  // The window leaves the full-screen mode and the display shows the desktop's mode again.
  static bool LeaveFullScreenMode(void* hWindow);

  // Tests: the modes read in place of the display's own; null (or 0) gives the display's back.
  static void SetModesForTesting(Mode const* pModes, unsigned int iCount);
};

}  // namespace Veldra::Platform
