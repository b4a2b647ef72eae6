/*
 * Shows a popup menu as a bare X11 window on a display connection of its own, so its events never
 * mix with SDL's. Open converts and measures the items, places the menu at the pointer and maps
 * it. Update is then polled: it asks again for missing grabs, handles the waiting events and
 * reports the command once the menu has closed. Closing frees the X resources but keeps the Menu
 * object, which holds the choice until Destroy. Where SDL lacks X11, Open gives null and Update
 * reports an ended menu.
 */
#include "Platform/PopupMenu.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <new>
#include <string>
#include <vector>

#include "Platform/UTF8.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#endif

namespace Veldra::Platform {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// Layout, in pixels: a one-pixel frame, then the padding around the items.
constexpr int kFrame = 1;
constexpr int kPadding = 2;
constexpr int kItemSpacing = 6;  // above and below a label, together
constexpr int kSeparatorHeight = 7;
constexpr int kLabelRightMargin = 16;
constexpr int kMinimumWidth = 80;

// One row of the menu, laid out once in Open. Drawing, hit testing and GetItemRect all read the
// same iTop and iHeight, so they agree on where a row is.
struct Line {
  std::string sLabel;  // Latin-1; empty for a separator
  unsigned int iCommand = 0;
  bool bEnabled = false;
  bool bChecked = false;
  bool bSeparator = false;
  int iTop = 0;  // from the menu's top edge
  int iHeight = 0;
};

// The menu's colours, as the display's pixels once allocated.
enum Ink { kInkBackground, kInkFrame, kInkText, kInkGreyedText, kInkHighlight, kInkHighlightText, kInkCount };
// In the order of Ink, which indexes it; each value holds red, green and blue in eight bits
// apiece, red highest.
constexpr unsigned int kInkColors[kInkCount] = {
    PopupMenu::kColorBackground, PopupMenu::kColorFrame,     PopupMenu::kColorText,
    PopupMenu::kColorGreyedText, PopupMenu::kColorHighlight, PopupMenu::kColorHighlightText};

// The state behind the opaque handle. After Close the X handles are null or zero, while the lines
// and the choice remain.
struct Menu {
  Display* pDisplay = nullptr;  // the menu's own connection
  ::Window hWindow = 0;
  GC hGC = nullptr;
  XFontStruct* pFont = nullptr;  // null: the server's default font, measured by guess
  unsigned long aInks[kInkCount] = {};
  std::vector<Line> aLines;
  // The menu's top left corner in root window coordinates, the same ones the events' root
  // positions use.
  int x = 0;
  int y = 0;
  int iWidth = 0;
  int iHeight = 0;
  // An index into aLines, or -1 for none; SetHighlight admits only enabled items.
  int iHighlighted = -1;
  bool bPointerGrabbed = false;
  bool bKeyboardGrabbed = false;
  bool bOpen = false;
  // Stays 0 when the menu is dismissed, so an item whose command is 0 reads as a dismissal.
  unsigned int iChosen = 0;
};

// The label in the core font's Latin-1: a character past it, or a broken sequence, becomes '?'.
std::string ToLatin1(char const* pText) {
  std::string sOut;
  if (!pText) return sOut;
  while (*pText) {
    unsigned int iCode = 0;
    // Zero means nothing could be decoded. Stepping over a single byte keeps the loop moving and
    // lets it resume at the next good sequence.
    unsigned char const n = UTF8::Decode(pText, iCode);
    if (n == 0) {
      sOut += '?';
      ++pText;
      continue;
    }
    sOut += iCode <= 0xFF ? static_cast<char>(iCode) : '?';
    pText += n;
  }
  return sOut;
}

unsigned long AllocatePixel(Menu const& m, unsigned int iColor) {
  XColor oColor;
  // X colour channels have 16 bits; multiplying by 257 repeats the byte, so 0xFF becomes 0xFFFF
  // and 0x80 becomes 0x8080.
  oColor.red = static_cast<unsigned short>(((iColor >> 16) & 0xFF) * 257);
  oColor.green = static_cast<unsigned short>(((iColor >> 8) & 0xFF) * 257);
  oColor.blue = static_cast<unsigned short>((iColor & 0xFF) * 257);
  oColor.flags = DoRed | DoGreen | DoBlue;
  int const iScreen = DefaultScreen(m.pDisplay);
  // A colour the server cannot allocate turns black instead of failing, so Open needs no error
  // path for it.
  if (!XAllocColor(m.pDisplay, DefaultColormap(m.pDisplay, iScreen), &oColor)) return BlackPixel(m.pDisplay, iScreen);
  return oColor.pixel;
}

int TextWidth(Menu const& m, std::string const& sText) {
  if (m.pFont) return XTextWidth(m.pFont, sText.data(), static_cast<int>(sText.size()));
  // Without a font each character is taken as six pixels wide, so ten characters measure 60.
  return static_cast<int>(sText.size()) * 6;
}

int Ascent(Menu const& m) { return m.pFont ? m.pFont->ascent : 11; }
int Descent(Menu const& m) { return m.pFont ? m.pFont->descent : 2; }

// The line under a point of the screen; -1 for none (outside, on the padding).
int LineAt(Menu const& m, int iRootX, int iRootY) {
  int const x = iRootX - m.x;
  int const y = iRootY - m.y;
  // The left bound belongs to the row and the right one does not: a menu 80 pixels wide takes x
  // from 3 to 76.
  if (x < kFrame + kPadding || x >= m.iWidth - kFrame - kPadding) return -1;
  for (size_t i = 0; i < m.aLines.size(); ++i) {
    Line const& o = m.aLines[i];
    if (y >= o.iTop && y < o.iTop + o.iHeight) return static_cast<int>(i);
  }
  return -1;
}

// Covers the frame and the padding too, unlike LineAt, so a press there does not count as outside.
bool Inside(Menu const& m, int iRootX, int iRootY) {
  return iRootX >= m.x && iRootX < m.x + m.iWidth && iRootY >= m.y && iRootY < m.y + m.iHeight;
}

// Repaints the whole menu from its state, back to front: background, frame, then each row with its
// highlight beneath its tick and label.
void Draw(Menu& m) {
  XSetForeground(m.pDisplay, m.hGC, m.aInks[kInkBackground]);
  XFillRectangle(m.pDisplay, m.hWindow, m.hGC, 0, 0, static_cast<unsigned>(m.iWidth), static_cast<unsigned>(m.iHeight));
  XSetForeground(m.pDisplay, m.hGC, m.aInks[kInkFrame]);
  // XDrawRectangle covers one pixel more than the width and height it is given; less one, the
  // right and bottom edges stay inside the window.
  XDrawRectangle(m.pDisplay, m.hWindow, m.hGC, 0, 0, static_cast<unsigned>(m.iWidth - 1),
                 static_cast<unsigned>(m.iHeight - 1));
  int const iLeft = kFrame + kPadding;
  int const iInnerWidth = m.iWidth - 2 * iLeft;
  for (size_t i = 0; i < m.aLines.size(); ++i) {
    Line const& o = m.aLines[i];
    if (o.bSeparator) {
      int const yLine = o.iTop + o.iHeight / 2;
      XSetForeground(m.pDisplay, m.hGC, m.aInks[kInkFrame]);
      XDrawLine(m.pDisplay, m.hWindow, m.hGC, iLeft + 2, yLine, iLeft + iInnerWidth - 3, yLine);
      continue;
    }
    bool const bHighlighted = static_cast<int>(i) == m.iHighlighted;
    if (bHighlighted) {
      XSetForeground(m.pDisplay, m.hGC, m.aInks[kInkHighlight]);
      XFillRectangle(m.pDisplay, m.hWindow, m.hGC, iLeft, o.iTop, static_cast<unsigned>(iInnerWidth),
                     static_cast<unsigned>(o.iHeight));
    }
    Ink const eInk = bHighlighted ? kInkHighlightText : o.bEnabled ? kInkText : kInkGreyedText;
    XSetForeground(m.pDisplay, m.hGC, m.aInks[eInk]);
    if (o.bChecked) {
      // A tick two pixels thick, centred in the check column.
      int const cx = iLeft + PopupMenu::kCheckColumnWidth / 2;
      int const cy = o.iTop + o.iHeight / 2;
      // The second pass repeats the same stroke one pixel lower, which gives the thickness.
      for (int d = 0; d < 2; ++d) {
        XPoint aTick[3] = {{static_cast<short>(cx - 5), static_cast<short>(cy - 1 + d)},
                           {static_cast<short>(cx - 2), static_cast<short>(cy + 2 + d)},
                           {static_cast<short>(cx + 4), static_cast<short>(cy - 4 + d)}};
        XDrawLines(m.pDisplay, m.hWindow, m.hGC, aTick, 3, CoordModeOrigin);
      }
    }
    // XDrawString places text by its baseline, so the font's height is centred first and the
    // ascent added: ascent 11 and descent 2 in a row of 19 put the baseline 3 + 11 = 14 pixels
    // down.
    int const yBase = o.iTop + (o.iHeight - Ascent(m) - Descent(m)) / 2 + Ascent(m);
    XDrawString(m.pDisplay, m.hWindow, m.hGC, iLeft + PopupMenu::kCheckColumnWidth, yBase, o.sLabel.data(),
                static_cast<int>(o.sLabel.size()));
  }
  // Xlib buffers requests; without the flush the new picture could wait for a later call.
  XFlush(m.pDisplay);
}

void SetHighlight(Menu& m, int iLine) {
  // A separator or a greyed item counts as no line. The sign test comes first, since -1 must not
  // index aLines.
  if (iLine >= 0 && (m.aLines[static_cast<size_t>(iLine)].bSeparator || !m.aLines[static_cast<size_t>(iLine)].bEnabled)) {
    iLine = -1;
  }
  // Moving the pointer within one item changes nothing, so it costs no repaint.
  if (iLine == m.iHighlighted) return;
  m.iHighlighted = iLine;
  Draw(m);
}

// The pointer and the keyboard come to the menu once nobody else holds them: while the button that
// opened the menu is still down, the owner's window keeps the pointer until its release.
void TakeGrabs(Menu& m) {
  unsigned int const iPointerEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
  if (!m.bPointerGrabbed) {
    // With owner_events False, presses anywhere on the screen are reported to the menu's window,
    // which is how Handle learns of a press outside.
    m.bPointerGrabbed = XGrabPointer(m.pDisplay, m.hWindow, False, iPointerEvents, GrabModeAsync, GrabModeAsync, None,
                                     None, CurrentTime) == GrabSuccess;
  }
  if (!m.bKeyboardGrabbed) {
    m.bKeyboardGrabbed = XGrabKeyboard(m.pDisplay, m.hWindow, False, GrabModeAsync, GrabModeAsync, CurrentTime) ==
                         GrabSuccess;
  }
}

// The window and the connection go; what was chosen stays for Update.
void Close(Menu& m, unsigned int iChosen) {
  // Destroy calls this after a choice as well; returning here keeps iChosen and prevents a second
  // freeing.
  if (!m.bOpen) return;
  m.bOpen = false;
  m.iChosen = iChosen;
  // Grabs, font, graphics context and window all need the connection, so it closes last.
  if (m.bPointerGrabbed) XUngrabPointer(m.pDisplay, CurrentTime);
  if (m.bKeyboardGrabbed) XUngrabKeyboard(m.pDisplay, CurrentTime);
  if (m.pFont) XFreeFont(m.pDisplay, m.pFont);
  XFreeGC(m.pDisplay, m.hGC);
  XDestroyWindow(m.pDisplay, m.hWindow);
  XCloseDisplay(m.pDisplay);
  m.pDisplay = nullptr;
  m.pFont = nullptr;
  m.hGC = nullptr;
  m.hWindow = 0;
}

void Handle(Menu& m, XEvent const& oEvent) {
  switch (oEvent.type) {
    case Expose:
      // Exposures come in runs, and count tells how many still follow; drawing at the last one
      // repaints once for the run.
      if (oEvent.xexpose.count == 0) Draw(m);
      return;
    case MotionNotify:
      SetHighlight(m, LineAt(m, oEvent.xmotion.x_root, oEvent.xmotion.y_root));
      return;
    case LeaveNotify:
      SetHighlight(m, -1);
      return;
    case ButtonPress:
      // A press inside does nothing, because an item is chosen on the release.
      if (!Inside(m, oEvent.xbutton.x_root, oEvent.xbutton.y_root)) Close(m, 0);
      return;
    case ButtonRelease: {
      // A release over a separator, a greyed item or the padding leaves the menu open.
      int const iLine = LineAt(m, oEvent.xbutton.x_root, oEvent.xbutton.y_root);
      if (iLine < 0) return;
      Line const& o = m.aLines[static_cast<size_t>(iLine)];
      if (!o.bSeparator && o.bEnabled) Close(m, o.iCommand);
      return;
    }
    case KeyPress: {
      // XLookupKeysym takes a pointer to a non-const event, hence the copy.
      XKeyEvent oKey = oEvent.xkey;
      if (XLookupKeysym(&oKey, 0) == XK_Escape) Close(m, 0);
      return;
    }
    default:
      return;
  }
}

}  // namespace

void* PopupMenu::Open(void* hOwnerWindow, Item const* pItems, unsigned int iCount) {
  if (!hOwnerWindow || !pItems || iCount == 0) return nullptr;
  SDL_SysWMinfo oInfo;
  SDL_VERSION(&oInfo.version);
  if (!SDL_GetWindowWMInfo(static_cast<SDL_Window*>(hOwnerWindow), &oInfo) || oInfo.subsystem != SDL_SYSWM_X11 || !oInfo.info.x11.display) {
    return nullptr;
  }
  // Opened under the name of the owner's display, so the owner's window id used in the transient
  // hint below means the same window here.
  Display* pDisplay = XOpenDisplay(DisplayString(oInfo.info.x11.display));
  if (!pDisplay) return nullptr;
  Menu* pMenu = new (std::nothrow) Menu();
  if (!pMenu) {
    XCloseDisplay(pDisplay);
    return nullptr;
  }
  Menu& m = *pMenu;
  m.pDisplay = pDisplay;
  m.pFont = XLoadQueryFont(pDisplay, "fixed");
  for (int i = 0; i < kInkCount; ++i) m.aInks[i] = AllocatePixel(m, kInkColors[i]);

  // The default font's figures give 11 + 2 + 6 = 19 pixels.
  int const iLineHeight = Ascent(m) + Descent(m) + kItemSpacing;
  int iTop = kFrame + kPadding;
  int iLabelWidth = 0;
  for (unsigned int i = 0; i < iCount; ++i) {
    Line o;
    // Only a null label makes a separator; an empty one is an ordinary item without text.
    o.bSeparator = pItems[i].pLabel == nullptr;
    o.sLabel = ToLatin1(pItems[i].pLabel);
    o.iCommand = pItems[i].iCommand;
    o.bEnabled = pItems[i].bEnabled;
    o.bChecked = pItems[i].bChecked;
    o.iTop = iTop;
    o.iHeight = o.bSeparator ? kSeparatorHeight : iLineHeight;
    iTop += o.iHeight;
    if (TextWidth(m, o.sLabel) > iLabelWidth) iLabelWidth = TextWidth(m, o.sLabel);
    m.aLines.push_back(o);
  }
  // iTop is now the bottom of the last row: an item of 19 and a separator of 7 end at 29, and the
  // menu is 32 high.
  m.iHeight = iTop + kPadding + kFrame;
  m.iWidth = 2 * (kFrame + kPadding) + kCheckColumnWidth + iLabelWidth + kLabelRightMargin;
  if (m.iWidth < kMinimumWidth) m.iWidth = kMinimumWidth;

  int const iScreen = DefaultScreen(pDisplay);
  ::Window const hRoot = RootWindow(pDisplay, iScreen);
  ::Window hRootBack = 0;
  ::Window hChild = 0;
  int iWindowX = 0;
  int iWindowY = 0;
  unsigned int iButtons = 0;
  // The pointer's root position goes straight into m.x and m.y, so the menu's corner starts out
  // under it.
  XQueryPointer(pDisplay, hRoot, &hRootBack, &hChild, &m.x, &m.y, &iWindowX, &iWindowY, &iButtons);
  int const iScreenWidth = DisplayWidth(pDisplay, iScreen);
  int const iScreenHeight = DisplayHeight(pDisplay, iScreen);
  // Pulled back from the right and bottom edges first: at x 1900 on a screen 1920 wide, a menu of
  // 120 moves to 1800. The clamp to 0 comes last, so a menu larger than the screen keeps its top
  // left corner visible.
  if (m.x + m.iWidth > iScreenWidth) m.x = iScreenWidth - m.iWidth;
  if (m.y + m.iHeight > iScreenHeight) m.y = iScreenHeight - m.iHeight;
  if (m.x < 0) m.x = 0;
  if (m.y < 0) m.y = 0;

  XSetWindowAttributes oAttributes;
  oAttributes.override_redirect = True;
  oAttributes.background_pixel = m.aInks[kInkBackground];
  oAttributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | LeaveWindowMask |
                           KeyPressMask;
  m.hWindow = XCreateWindow(pDisplay, hRoot, m.x, m.y, static_cast<unsigned>(m.iWidth), static_cast<unsigned>(m.iHeight),
                            0, CopyFromParent, InputOutput, CopyFromParent,
                            CWOverrideRedirect | CWBackPixel | CWEventMask, &oAttributes);
  if (oInfo.info.x11.window) XSetTransientForHint(pDisplay, m.hWindow, oInfo.info.x11.window);
  m.hGC = XCreateGC(pDisplay, m.hWindow, 0, nullptr);
  if (m.pFont) XSetFont(pDisplay, m.hGC, m.pFont->fid);
  XMapRaised(pDisplay, m.hWindow);
  // Mapped once the server has it: an override-redirect window needs no window manager's consent.
  XSync(pDisplay, False);
  // Set only when the window and graphics context exist, as Close frees them on the strength of
  // this flag.
  m.bOpen = true;
  TakeGrabs(m);
  return pMenu;
}

bool PopupMenu::Update(void* hMenu, unsigned int& oCommand) {
  oCommand = 0;
  auto* pMenu = static_cast<Menu*>(hMenu);
  if (!pMenu) return true;
  Menu& m = *pMenu;
  // A grab refused in Open is asked for again at each poll until it is granted.
  if (m.bOpen) TakeGrabs(m);
  // Handle may close the menu and its connection in mid-loop, so bOpen is tested before pDisplay
  // is used.
  while (m.bOpen && XPending(m.pDisplay) > 0) {
    XEvent oEvent;
    XNextEvent(m.pDisplay, &oEvent);
    Handle(m, oEvent);
  }
  if (m.bOpen) return false;
  // Later calls give the same answer until Destroy.
  oCommand = m.iChosen;
  return true;
}

bool PopupMenu::IsOpen(void* hMenu) { return hMenu && static_cast<Menu*>(hMenu)->bOpen; }

bool PopupMenu::GetItemRect(void* hMenu, unsigned int iItem, Rect& oRect) {
  auto* pMenu = static_cast<Menu*>(hMenu);
  if (!pMenu || !pMenu->bOpen || iItem >= pMenu->aLines.size()) return false;
  Line const& o = pMenu->aLines[iItem];
  // Rows are stored relative to the menu, so its corner is added to give screen coordinates; the
  // sides leave out frame and padding, as LineAt does.
  oRect.iLeft = pMenu->x + kFrame + kPadding;
  oRect.iTop = pMenu->y + o.iTop;
  oRect.iWidth = pMenu->iWidth - 2 * (kFrame + kPadding);
  oRect.iHeight = o.iHeight;
  return true;
}

void PopupMenu::Destroy(void* hMenu) {
  auto* pMenu = static_cast<Menu*>(hMenu);
  if (!pMenu) return;
  // Takes down a menu still open; for one already closed it does nothing.
  Close(*pMenu, 0);
  delete pMenu;
}

#else

// Without X11 in SDL there is no window to show a menu in.
void* PopupMenu::Open(void*, Item const*, unsigned int) { return nullptr; }
// Answers true, so a loop polling for the menu's end stops at once.
bool PopupMenu::Update(void*, unsigned int& oCommand) {
  oCommand = 0;
  return true;
}
bool PopupMenu::IsOpen(void*) { return false; }
bool PopupMenu::GetItemRect(void*, unsigned int, Rect&) { return false; }
void PopupMenu::Destroy(void*) {}

#endif

}  // namespace Veldra::Platform
