/*
 * Turns the SDL events of one window into an ordered queue that the reader empties with TakeItems.
 * SDL calls Watch as events are queued; it passes them to OnEvent, which drops those of other
 * windows or of a device that is not started and appends the others to a ring through AddItem.
 * Keyboard and mouse share one watch, added by the first start and removed when both are off.
 * Ring, key states and device flags change under oLock, because events may be queued on another
 * thread than the reader's. Nothing is recorded until SetWindow has named a window.
 */
#include "Platform/SDLInput.h"

#include <string.h>

#include <SDL2/SDL.h>

#include "Platform/UTF8.h"

namespace Veldra::Platform {

namespace {

// SDL's scan codes (USB usages) to the PC scan codes, set 1, with 0x80 added for the keys that come
// with the E0 prefix. Keys missing here have no number and are not reported.
struct ScanCodePair {
  SDL_Scancode eSDL;
  unsigned char iPC;
};

// The order of the pairs does not matter, as each fills the slot of its own SDL code. An extended
// key is its base number plus 128: right Control is 29 + 128 = 157. OnEvent names the Shift,
// Control and Alt numbers (42, 54, 29, 157, 56, 184) directly, so they must change together with
// this table.
constexpr ScanCodePair kScanCodes[] = {
    {SDL_SCANCODE_ESCAPE, 1},        {SDL_SCANCODE_1, 2},
    {SDL_SCANCODE_2, 3},             {SDL_SCANCODE_3, 4},
    {SDL_SCANCODE_4, 5},             {SDL_SCANCODE_5, 6},
    {SDL_SCANCODE_6, 7},             {SDL_SCANCODE_7, 8},
    {SDL_SCANCODE_8, 9},             {SDL_SCANCODE_9, 10},
    {SDL_SCANCODE_0, 11},            {SDL_SCANCODE_MINUS, 12},
    {SDL_SCANCODE_EQUALS, 13},       {SDL_SCANCODE_BACKSPACE, 14},
    {SDL_SCANCODE_TAB, 15},          {SDL_SCANCODE_Q, 16},
    {SDL_SCANCODE_W, 17},            {SDL_SCANCODE_E, 18},
    {SDL_SCANCODE_R, 19},            {SDL_SCANCODE_T, 20},
    {SDL_SCANCODE_Y, 21},            {SDL_SCANCODE_U, 22},
    {SDL_SCANCODE_I, 23},            {SDL_SCANCODE_O, 24},
    {SDL_SCANCODE_P, 25},            {SDL_SCANCODE_LEFTBRACKET, 26},
    {SDL_SCANCODE_RIGHTBRACKET, 27}, {SDL_SCANCODE_RETURN, 28},
    {SDL_SCANCODE_LCTRL, 29},        {SDL_SCANCODE_A, 30},
    {SDL_SCANCODE_S, 31},            {SDL_SCANCODE_D, 32},
    {SDL_SCANCODE_F, 33},            {SDL_SCANCODE_G, 34},
    {SDL_SCANCODE_H, 35},            {SDL_SCANCODE_J, 36},
    {SDL_SCANCODE_K, 37},            {SDL_SCANCODE_L, 38},
    {SDL_SCANCODE_SEMICOLON, 39},    {SDL_SCANCODE_APOSTROPHE, 40},
    {SDL_SCANCODE_GRAVE, 41},        {SDL_SCANCODE_LSHIFT, 42},
    {SDL_SCANCODE_BACKSLASH, 43},    {SDL_SCANCODE_NONUSHASH, 43},
    {SDL_SCANCODE_Z, 44},            {SDL_SCANCODE_X, 45},
    {SDL_SCANCODE_C, 46},            {SDL_SCANCODE_V, 47},
    {SDL_SCANCODE_B, 48},            {SDL_SCANCODE_N, 49},
    {SDL_SCANCODE_M, 50},            {SDL_SCANCODE_COMMA, 51},
    {SDL_SCANCODE_PERIOD, 52},       {SDL_SCANCODE_SLASH, 53},
    {SDL_SCANCODE_RSHIFT, 54},       {SDL_SCANCODE_KP_MULTIPLY, 55},
    {SDL_SCANCODE_LALT, 56},         {SDL_SCANCODE_SPACE, 57},
    {SDL_SCANCODE_CAPSLOCK, 58},     {SDL_SCANCODE_F1, 59},
    {SDL_SCANCODE_F2, 60},           {SDL_SCANCODE_F3, 61},
    {SDL_SCANCODE_F4, 62},           {SDL_SCANCODE_F5, 63},
    {SDL_SCANCODE_F6, 64},           {SDL_SCANCODE_F7, 65},
    {SDL_SCANCODE_F8, 66},           {SDL_SCANCODE_F9, 67},
    {SDL_SCANCODE_F10, 68},          {SDL_SCANCODE_NUMLOCKCLEAR, 69},
    {SDL_SCANCODE_SCROLLLOCK, 70},   {SDL_SCANCODE_KP_7, 71},
    {SDL_SCANCODE_KP_8, 72},         {SDL_SCANCODE_KP_9, 73},
    {SDL_SCANCODE_KP_MINUS, 74},     {SDL_SCANCODE_KP_4, 75},
    {SDL_SCANCODE_KP_5, 76},         {SDL_SCANCODE_KP_6, 77},
    {SDL_SCANCODE_KP_PLUS, 78},      {SDL_SCANCODE_KP_1, 79},
    {SDL_SCANCODE_KP_2, 80},         {SDL_SCANCODE_KP_3, 81},
    {SDL_SCANCODE_KP_0, 82},         {SDL_SCANCODE_KP_PERIOD, 83},
    {SDL_SCANCODE_NONUSBACKSLASH, 86}, {SDL_SCANCODE_F11, 87},
    {SDL_SCANCODE_F12, 88},          {SDL_SCANCODE_F13, 100},
    {SDL_SCANCODE_F14, 101},         {SDL_SCANCODE_F15, 102},
    {SDL_SCANCODE_INTERNATIONAL2, 112}, {SDL_SCANCODE_INTERNATIONAL1, 115},
    {SDL_SCANCODE_INTERNATIONAL4, 121}, {SDL_SCANCODE_INTERNATIONAL5, 123},
    {SDL_SCANCODE_INTERNATIONAL3, 125}, {SDL_SCANCODE_KP_EQUALS, 141},
    {SDL_SCANCODE_AUDIOPREV, 144},   {SDL_SCANCODE_AUDIONEXT, 153},
    {SDL_SCANCODE_KP_ENTER, 156},    {SDL_SCANCODE_RCTRL, 157},
    {SDL_SCANCODE_MUTE, 160},        {SDL_SCANCODE_CALCULATOR, 161},
    {SDL_SCANCODE_AUDIOPLAY, 162},   {SDL_SCANCODE_AUDIOSTOP, 164},
    {SDL_SCANCODE_VOLUMEDOWN, 174},  {SDL_SCANCODE_VOLUMEUP, 176},
    {SDL_SCANCODE_AC_HOME, 178},     {SDL_SCANCODE_KP_COMMA, 179},
    {SDL_SCANCODE_KP_DIVIDE, 181},   {SDL_SCANCODE_PRINTSCREEN, 183},
    {SDL_SCANCODE_RALT, 184},        {SDL_SCANCODE_PAUSE, 197},
    {SDL_SCANCODE_HOME, 199},        {SDL_SCANCODE_UP, 200},
    {SDL_SCANCODE_PAGEUP, 201},      {SDL_SCANCODE_LEFT, 203},
    {SDL_SCANCODE_RIGHT, 205},       {SDL_SCANCODE_END, 207},
    {SDL_SCANCODE_DOWN, 208},        {SDL_SCANCODE_PAGEDOWN, 209},
    {SDL_SCANCODE_INSERT, 210},      {SDL_SCANCODE_DELETE, 211},
    {SDL_SCANCODE_LGUI, 219},        {SDL_SCANCODE_RGUI, 220},
    {SDL_SCANCODE_APPLICATION, 221}, {SDL_SCANCODE_POWER, 222},
    {SDL_SCANCODE_SLEEP, 223},       {SDL_SCANCODE_AC_SEARCH, 229},
    {SDL_SCANCODE_AC_BOOKMARKS, 230}, {SDL_SCANCODE_AC_REFRESH, 231},
    {SDL_SCANCODE_AC_STOP, 232},     {SDL_SCANCODE_AC_FORWARD, 233},
    {SDL_SCANCODE_AC_BACK, 234},     {SDL_SCANCODE_COMPUTER, 235},
    {SDL_SCANCODE_MAIL, 236},        {SDL_SCANCODE_MEDIASELECT, 237},
};

// The table laid out by SDL scan code once; 0 for the codes it leaves out.
struct ScanCodeMap {
  unsigned char aPC[SDL_NUM_SCANCODES];
  // The array starts zeroed, so an SDL code without a pair reads as 0, which OnEvent takes as a
  // key to skip. Being constexpr, the map is complete before any event can arrive.
  constexpr ScanCodeMap() : aPC() {
    for (ScanCodePair const& oPair : kScanCodes) aPC[oPair.eSDL] = oPair.iPC;
  }
};
constexpr ScanCodeMap kScanCodeMap;

unsigned char ToPCScanCode(SDL_Scancode eCode) {
  // The range test keeps a code outside SDL's range, as a pushed event may carry, from indexing
  // past the table.
  return (eCode >= 0 && eCode < SDL_NUM_SCANCODES) ? kScanCodeMap.aPC[eCode] : 0;
}

// Adds the UTF-16 units of a UTF-8 text to iLength and keeps the first unit in iFirst. A malformed
// byte counts as one unit.
void CountUTF16(char const* pText, unsigned char& iLength, unsigned short& iFirst) {
  // Counted in a wider type so that a long text cannot wrap the byte; the total is cut to 255 at
  // the end. Starting from iLength lets a further text for the same press add to the first and
  // leave iFirst alone.
  unsigned int iUnits = iLength;
  for (char const* p = pText; *p;) {
    unsigned int iCode = 0;
    unsigned char iBytes = UTF8::Decode(p, iCode);
    // At least one byte is stepped over, or a malformed text would hold the loop at the same place
    // forever.
    if (iBytes == 0) iBytes = 1, iCode = UTF8::kReplacementCharacter;
    p += iBytes;
    // Above 0xFFFF a character takes two units, and this is the high surrogate: for U+1F600,
    // 0xF600 >> 10 is 0x3D, giving 0xD83D.
    unsigned short iUnit = iCode > 0xFFFF ? static_cast<unsigned short>(0xD800 + ((iCode - 0x10000) >> 10))
                                          : static_cast<unsigned short>(iCode);
    if (iUnits == 0) iFirst = iUnit;
    iUnits += iCode > 0xFFFF ? 2 : 1;
  }
  iLength = static_cast<unsigned char>(iUnits > 255 ? 255 : iUnits);
}

int SDLCALL Watch(void* pUserData, SDL_Event* pEvent) {
  static_cast<SDLInput*>(pUserData)->OnEvent(pEvent);
  // SDL ignores what an event watch returns; the event stays in its queue either way.
  return 0;
}

}  // namespace

SDLInput::SDLInput()
    : pWindow(nullptr), iWindowID(0), bKeyboard(false), bMouse(false), bWatching(false) {
  ForgetState();
}

// SDL holds this object's address while the watch is installed, so it must be removed before the
// object goes. Stopping both devices does that, and does nothing when neither was started.
SDLInput::~SDLInput() {
  StopKeyboard();
  StopMouse();
}

void SDLInput::SetWindow(void* pNewWindow) {
  // The number and the old items change under one lock, so that OnEvent never adds the new
  // window's events to the old one's. The started devices stay started.
  CriticalSectionLock oHold(oLock);
  pWindow = pNewWindow;
  iWindowID = pWindow ? SDL_GetWindowID(static_cast<SDL_Window*>(pWindow)) : 0;
  ForgetState();
}

bool SDLInput::HasFocus() const {
  // Without the first test, no window would equal the null that SDL gives when none of its windows
  // has the focus.
  return pWindow && SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetKeyboardFocus() == static_cast<SDL_Window*>(pWindow);
}

bool SDLInput::GetClientSize(int& iWidth, int& iHeight) const {
  iWidth = iHeight = 0;
  if (!pWindow) return false;
  SDL_GetWindowSize(static_cast<SDL_Window*>(pWindow), &iWidth, &iHeight);
  return true;
}

bool SDLInput::WarpMouse(int x, int y) {
  if (!pWindow) return false;
  SDL_WarpMouseInWindow(static_cast<SDL_Window*>(pWindow), x, y);
  return true;
}

bool SDLInput::StartKeyboard() {
  // StartWatch takes the lock itself and calls into SDL, so it comes before the lock here. Key
  // events that arrive before the flag is set are dropped.
  if (!StartWatch()) return false;
  CriticalSectionLock oHold(oLock);
  bKeyboard = true;
  return true;
}

void SDLInput::StopKeyboard() {
  {
    CriticalSectionLock oHold(oLock);
    bKeyboard = false;
  }
  StopWatchIfUnused();
}

bool SDLInput::StartMouse() {
  if (!StartWatch()) return false;
  CriticalSectionLock oHold(oLock);
  bMouse = true;
  return true;
}

void SDLInput::StopMouse() {
  {
    CriticalSectionLock oHold(oLock);
    bMouse = false;
  }
  StopWatchIfUnused();
}

// SDL calls the watch under its own lock; the watch then takes ours. So ours is never held while the
// watch is added or removed.
bool SDLInput::StartWatch() {
  // One watch serves both devices; a second would record each event twice. Starting the second
  // device therefore also keeps the items already queued.
  if (bWatching) return true;
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return false;
  {
    CriticalSectionLock oHold(oLock);
    // Keys released while no watch was installed would otherwise still count as down and give
    // false modifiers.
    ForgetState();
  }
  SDL_AddEventWatch(Watch, this);
  bWatching = true;
  return true;
}

void SDLInput::StopWatchIfUnused() {
  if (!bWatching || bKeyboard || bMouse) return;
  SDL_DelEventWatch(Watch, this);
  // SDL counts its subsystem starts; this gives back the one StartWatch took.
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
  bWatching = false;
}

// Takes no lock: the caller holds it, except in the constructor, where no other thread knows the
// object yet. Old items stay in the array, out of reach once the count is 0.
void SDLInput::ForgetState() {
  iFirstItem = 0;
  iItemCount = 0;
  bTextPending = false;
  memset(aDown, 0, sizeof(aDown));
}

SDLInput::Item& SDLInput::AddItem(unsigned char iKind) {
  // A full ring gives up its oldest item. With iFirstItem at 255 and 256 items, the start moves to
  // 0 and the count to 255, so the new item lands in slot 255, the one just freed.
  if (iItemCount == kMaxItems) {
    iFirstItem = (iFirstItem + 1) % kMaxItems;
    --iItemCount;
  }
  Item& oItem = aItems[(iFirstItem + iItemCount++) % kMaxItems];
  // Slots are reused, so fields that the new kind does not set must not show an earlier item's
  // values.
  memset(&oItem, 0, sizeof(oItem));
  oItem.iKind = iKind;
  // A text belongs to the newest item only, so any new item ends the wait for one; the key case
  // sets the flag again after this call.
  bTextPending = false;
  return oItem;
}

unsigned int SDLInput::TakeItems(Item* aOut) {
  CriticalSectionLock oHold(oLock);
  unsigned int const iCount = iItemCount;
  for (unsigned int i = 0; i < iCount; ++i) aOut[i] = aItems[(iFirstItem + i) % kMaxItems];
  iFirstItem = 0;
  iItemCount = 0;
  // The press has left the ring, so a text that comes later has no item to go to. The key states
  // stay, so that a Shift held across reads still marks the keys after it.
  bTextPending = false;
  return iCount;
}

void SDLInput::OnEvent(void const* pEventData) {
  SDL_Event const& oEvent = *static_cast<SDL_Event const*>(pEventData);
  CriticalSectionLock oHold(oLock);
  if (!iWindowID) return;
  switch (oEvent.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (!bKeyboard || oEvent.key.windowID != iWindowID) return;
      // Cleared before the repeat test below, so that the texts of a held key's repeats are not
      // added to its first press.
      bTextPending = false;
      unsigned char iScanCode = ToPCScanCode(oEvent.key.keysym.scancode);
      bool bDown = oEvent.key.state == SDL_PRESSED;
      // Held keys repeat their presses; a key's state changes only once.
      if (iScanCode == 0 || oEvent.key.repeat) return;
      // Set before the modifiers are worked out: a Shift press carries the Shift bit itself, and
      // its release does not unless the other Shift is still down.
      aDown[iScanCode] = bDown;
      Item& oItem = AddItem(Item::kKey);
      KeyItem& oKey = oItem.oKey;
      oKey.iScanCode = iScanCode;
      oKey.bDown = bDown;
      SDL_Keycode iSym = oEvent.key.keysym.sym;
      // Follows the keyboard layout, unlike the scan code: the key that types a on a French layout
      // gives letter 0 but scan code 16, the place of Q.
      oKey.iLetter = (iSym >= SDLK_a && iSym <= SDLK_z) ? static_cast<unsigned char>(iSym - SDLK_a) : 255;
      oKey.iTextLength = 0;
      oKey.iCharacter = 0;
      oKey.iModifiers = 0;
      if (aDown[42] || aDown[54]) oKey.iModifiers |= kModifierShift;
      if (aDown[29] || aDown[157]) oKey.iModifiers |= kModifierControl;
      if (aDown[56] || aDown[184]) oKey.iModifiers |= kModifierAlt;
      bTextPending = bDown;
      return;
    }
    case SDL_TEXTINPUT: {
      // SDL queues a press's text right behind the press, composed when the press ended a dead key.
      if (!bTextPending || iItemCount == 0 || oEvent.text.windowID != iWindowID) return;
      // The newest item is sure to be the press, since adding another would have cleared
      // bTextPending.
      KeyItem& oKey = aItems[(iFirstItem + iItemCount - 1) % kMaxItems].oKey;
      CountUTF16(oEvent.text.text, oKey.iTextLength, oKey.iCharacter);
      return;
    }
    case SDL_MOUSEMOTION: {
      if (!bMouse || oEvent.motion.windowID != iWindowID) return;
      // Only where the pointer is when something else happens counts: moves in a row are one.
      Item* pLast = iItemCount ? &aItems[(iFirstItem + iItemCount - 1) % kMaxItems] : nullptr;
      // Only the newest item is merged into, so a move, a click and a move stay separate and the
      // click keeps its place in the order.
      Item& oItem = (pLast && pLast->iKind == Item::kMotion) ? *pLast : AddItem(Item::kMotion);
      oItem.x = oEvent.motion.x;
      oItem.y = oEvent.motion.y;
      bTextPending = false;
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (!bMouse || oEvent.button.windowID != iWindowID) return;
      Item& oItem = AddItem(Item::kButton);
      // SDL numbers the middle button 2 and the right one 3, while the bits here are 4 and 2, so
      // its number cannot be used as it is.
      oItem.iButton = oEvent.button.button == SDL_BUTTON_LEFT     ? kButtonLeft
                      : oEvent.button.button == SDL_BUTTON_RIGHT  ? kButtonRight
                      : oEvent.button.button == SDL_BUTTON_MIDDLE ? kButtonMiddle
                                                                  : 0;
      oItem.bDown = oEvent.button.state == SDL_PRESSED;
      oItem.x = oEvent.button.x;
      oItem.y = oEvent.button.y;
      return;
    }
    case SDL_MOUSEWHEEL:
      if (!bMouse || oEvent.wheel.windowID != iWindowID) return;
      // A flipped wheel reports the opposite sign; negating it keeps positive as away from the
      // user.
      AddItem(Item::kWheel).fWheel =
          oEvent.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -oEvent.wheel.preciseY : oEvent.wheel.preciseY;
      return;
    case SDL_WINDOWEVENT:
      if (oEvent.window.windowID != iWindowID) return;
      // A release that happens in another window never reaches this one.
      if (oEvent.window.event == SDL_WINDOWEVENT_FOCUS_LOST && (bMouse || bKeyboard)) AddItem(Item::kFocusLost);
      if (oEvent.window.event == SDL_WINDOWEVENT_LEAVE && bMouse) AddItem(Item::kLeave);
      return;
    default:
      return;
  }
}

}  // namespace Veldra::Platform
