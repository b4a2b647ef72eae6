// Kept out of the tests' own files: Xlib's macros (None, Bool, Status) clash with GoogleTest's names.
#include "Support/ScreenInput.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace Veldra::Testing::ScreenInput {

namespace {

// One connection for the test program, opened at the first use; null without a display or XTEST.
Display* Connection() {
  // The initialiser runs once, so a failed opening is remembered as well: later calls get the same
  // null and never try again.
  static Display* pDisplay = [] {
    Display* p = XOpenDisplay(nullptr);
    int iEvent = 0, iError = 0, iMajor = 0, iMinor = 0;
    // Without the extension the connection is dropped, so callers need only the one null check.
    if (p && !XTestQueryExtension(p, &iEvent, &iError, &iMajor, &iMinor)) {
      XCloseDisplay(p);
      p = nullptr;
    }
    return p;
  }();
  return pDisplay;
}

// One channel of a pixel, by its mask, scaled to 0..255.
unsigned int Channel(unsigned long iPixel, unsigned long iMask) {
  // A zero mask has no set bit, and the shift search below would never find an end.
  if (!iMask) return 0;
  unsigned int iShift = 0;
  while (!((iMask >> iShift) & 1)) ++iShift;
  unsigned long const iMax = iMask >> iShift;
  // With mask 0xF800 the shift is 11 and the maximum 31, so a field of 16 gives 16 * 255 / 31 =
  // 131, and a full field gives 255.
  return static_cast<unsigned int>(((iPixel & iMask) >> iShift) * 255 / iMax);
}

}  // namespace

bool MovePointer(int x, int y) {
  Display* p = Connection();
  if (!p) return false;
  XTestFakeMotionEvent(p, DefaultScreen(p), x, y, CurrentTime);
  // Waits until the server has processed the request; False keeps events already queued.
  XSync(p, False);
  return true;
}

bool PressButton(unsigned int iButton, bool bDown) {
  Display* p = Connection();
  if (!p) return false;
  XTestFakeButtonEvent(p, iButton, bDown ? True : False, CurrentTime);
  XSync(p, False);
  return true;
}

bool Click(int x, int y, unsigned int iButton) {
  // The button event carries no position and acts where the pointer is, so the move comes first.
  // The first failure stops the rest.
  return MovePointer(x, y) && PressButton(iButton, true) && PressButton(iButton, false);
}

bool PressEscape() {
  Display* p = Connection();
  if (!p) return false;
  // XTEST takes key codes, which depend on the server's keyboard mapping, so the symbol is looked
  // up.
  KeyCode const iCode = XKeysymToKeycode(p, XK_Escape);
  XTestFakeKeyEvent(p, iCode, True, CurrentTime);
  XTestFakeKeyEvent(p, iCode, False, CurrentTime);
  XSync(p, False);
  return true;
}

std::vector<unsigned int> ReadPixels(int x, int y, int iWidth, int iHeight) {
  std::vector<unsigned int> aPixels;
  Display* p = Connection();
  if (!p || iWidth <= 0 || iHeight <= 0) return aPixels;
  XImage* pImage = XGetImage(p, DefaultRootWindow(p), x, y, static_cast<unsigned>(iWidth),
                             static_cast<unsigned>(iHeight), AllPlanes, ZPixmap);
  if (!pImage) return aPixels;
  Visual const* pVisual = DefaultVisual(p, DefaultScreen(p));
  for (int j = 0; j < iHeight; ++j) {
    for (int i = 0; i < iWidth; ++i) {
      unsigned long const iPixel = XGetPixel(pImage, i, j);
      // The visual's masks say where each channel lies, so the result is 0xRRGGBB whatever the
      // screen's own layout.
      aPixels.push_back(Channel(iPixel, pVisual->red_mask) << 16 | Channel(iPixel, pVisual->green_mask) << 8 |
                        Channel(iPixel, pVisual->blue_mask));
    }
  }
  XDestroyImage(pImage);
  return aPixels;
}

}  // namespace Veldra::Testing::ScreenInput
