#pragma once
// The keyboard and mouse of one SDL window, seen through an SDL event watch: whoever pumps SDL's
// events (the window's owner, or a test pushing them), the watch sees each event as it is queued and
// keeps, in the order they came, what the input device reads once a frame: key presses and releases
// with the text SDL produced for each press, pointer moves, button presses and releases, wheel turns,
// the pointer leaving the window and the window losing the focus. Nothing is summed up into a state
// here, so that a press and its release between two reads are both read, in their order.
//
// Keys are numbered as the classic PC scan codes (set 1, extended keys + 0x80: Home is 199, right
// Control 157); a key without such a number is not reported. The watch runs on whichever thread
// queues an event; every member takes the watch's lock. Window, focus and warp calls are main-thread
// calls, as SDL's video calls are.

#include "Platform/CriticalSection.h"

namespace Veldra::Platform {

class SDLInput {
public:
  // Modifier bits of KeyItem::iModifiers and GetModifiers: either Shift, either Control, either Alt.
  static constexpr unsigned char kModifierShift = 1;
  static constexpr unsigned char kModifierControl = 2;
  static constexpr unsigned char kModifierAlt = 4;
  // Bits of GetMouseButtons: left, right, middle.
  static constexpr unsigned char kButtonLeft = 1;
  static constexpr unsigned char kButtonRight = 2;
  static constexpr unsigned char kButtonMiddle = 4;
  // What one read hands out at most. Past it the oldest item goes: input older than a frame that
  // nobody read (the engine was loading) matters least, and a key's release outlives its press.
  static constexpr unsigned int kMaxItems = 256;

  struct KeyItem {
    unsigned char iScanCode;     // 1 to 255
    bool bDown;
    unsigned char iLetter;       // 0 to 25 when SDL's key code is a letter a to z, else 255
    unsigned char iModifiers;    // the modifiers down when the key went down or up
    unsigned char iTextLength;   // UTF-16 units of the text SDL produced for a press (0: none)
    unsigned short iCharacter;   // the first of them
  };

  // One thing the window's keyboard or mouse did. Pointer positions are in client-area units.
  struct Item {
    enum Kind : unsigned char {
      kKey,        // oKey
      kMotion,     // the pointer moved to (x, y); moves in a row are one item, at the last place
      kButton,     // iButton (kButtonLeft, kButtonRight, kButtonMiddle; 0 for another) went
                   // down or up at (x, y)
      kWheel,      // fWheel turns, positive away from the user
      kLeave,      // the pointer left the window
      kFocusLost,  // the window lost the keyboard focus: its buttons' releases will not come
    };
    unsigned char iKind;
    bool bDown;
    unsigned char iButton;
    KeyItem oKey;
    int x, y;
    float fWheel;
  };

  SDLInput();
  // Removes the watch when it is still installed.
  ~SDLInput();
  SDLInput(SDLInput const&) = delete;
  SDLInput& operator=(SDLInput const&) = delete;

  // The SDL_Window whose events count; null for none. Changing it forgets what was seen.
  void SetWindow(void* pWindow);
  void* GetWindow() const { return pWindow; }
  // True when the window has SDL's keyboard focus.
  bool HasFocus() const;
  // The size of the window's client area in the units of its mouse events; false without a window.
  bool GetClientSize(int& iWidth, int& iHeight) const;
  // Moves the pointer to (x, y) of the client area; false without a window.
  bool WarpMouse(int x, int y);

  // The watch serves the keyboard, the mouse or both; it is installed while either is on. False when
  // SDL's event loop cannot be started.
  bool StartKeyboard();
  void StopKeyboard();
  bool StartMouse();
  void StopMouse();
  bool IsKeyboardStarted() const { return bKeyboard; }
  bool IsMouseStarted() const { return bMouse; }

  // Moves the items seen since the last read into aItems (kMaxItems slots), oldest first, and answers
  // their count.
  unsigned int TakeItems(Item* aItems);

  // Called by the watch with each queued event (an SDL_Event).
  void OnEvent(void const* pEvent);

private:
  bool StartWatch();
  void StopWatchIfUnused();
  void ForgetState();
  // The slot of a new item, the oldest one given up when all are taken.
  Item& AddItem(unsigned char iKind);

  mutable CriticalSection oLock;
  void* pWindow;               // SDL_Window, not owned
  unsigned int iWindowID;      // SDL's number of the window, 0 without one
  bool bKeyboard;
  bool bMouse;
  bool bWatching;              // the watch is installed and SDL's event loop held
  Item aItems[kMaxItems];      // a ring: iItemCount items from iFirstItem on
  unsigned int iFirstItem;
  unsigned int iItemCount;
  bool bTextPending;           // the newest item is a press that SDL may still give a text for
  bool aDown[256];             // by scan code: for the modifiers of a key item, and its repeats
};

}  // namespace Veldra::Platform
