#pragma once
// A popup menu at the pointer, over a window of the process: a small window of its own, drawn with
// Xlib on its own connection to the owner's X display (so that SDL's event pump never takes its
// events), above every other window and outside the window manager's hands. It takes the pointer and
// the keyboard while it is open: a click on an enabled item chooses it, a press outside the menu or
// Escape closes it without a choice. The menu lives between frames: its owner reads what happened with
// Update once a frame. A menu is an opaque pointer. Main thread only.

namespace Veldra::Platform {

class PopupMenu {
public:
  // One line of the menu; a separator has no label.
  struct Item {
    char const* pLabel;  // UTF-8; drawn in Latin-1, other characters as '?'
    unsigned int iCommand;
    bool bEnabled;
    bool bChecked;
  };
  struct Rect {
    int iLeft;
    int iTop;
    int iWidth;
    int iHeight;
  };

  // How the menu looks, as 0xRRGGBB: a frame around a background, item labels in the text colour (the
  // greyed colour when disabled), the item under the pointer on the highlight with its label in the
  // highlight text colour, and a check mark in the label's colour in the column left of the labels.
  static constexpr unsigned int kColorBackground = 0xF0F0F0;
  static constexpr unsigned int kColorFrame = 0x808080;
  static constexpr unsigned int kColorText = 0x000000;
  static constexpr unsigned int kColorGreyedText = 0x909090;
  static constexpr unsigned int kColorHighlight = 0x3465A4;
  static constexpr unsigned int kColorHighlightText = 0xFFFFFF;
  // The check-mark column, from an item's left edge; the labels begin where it ends.
  static constexpr int kCheckColumnWidth = 20;

  // Shows the items with the menu's top left corner at the pointer (moved in when it would leave the
  // screen), over the owner: an SDL window (a host's, or one of this layer's). Null when the owner is
  // not on X11 (another video driver) or its display cannot be reached, and for no items.
  static void* Open(void* hOwnerWindow, Item const* pItems, unsigned int iCount);
  // Reads what the user did since the last call and draws what needs drawing. True once the menu has
  // closed, with the chosen command in oCommand (0 when it closed without a choice); false while it
  // stays open. A closed menu answers the same again.
  static bool Update(void* hMenu, unsigned int& oCommand);
  static bool IsOpen(void* hMenu);
  // Where an item (separators counted) lies on the screen, while the menu is open.
  static bool GetItemRect(void* hMenu, unsigned int iItem, Rect& oRect);
  // Closes the menu when it is open, without a choice, and frees it. Nothing for null.
  static void Destroy(void* hMenu);
};

}  // namespace Veldra::Platform
