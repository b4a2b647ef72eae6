// The keys of the focused element: its key handlers, Return as a click or a change, the mouse wheel
// on a list, and typing into an edit box (the device's characters in UTF-8 boxes, else the key
// table with its Windows-1252 bytes).

#include "HighLevel/Hud/HUDAction.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "LowLevel/Core/Unicode.h"
#include "LowLevel/Input/INPDevice.h"

namespace Veldra::EngineCore {

namespace {

using K = INPDevice;

// The byte a key types without Shift in an ASCII box (0 for none), keys 77 to 111 and 114.
unsigned char PunctuationByte(unsigned char k) {
  static unsigned char const aBytes[] = {
      0x2C, 0x21, 0x3A, 0x3B,                    // 77 to 80
      0x3C, 0x3D, 0x3E, 0x3F, 0x40,              // 81 to 85
      0x5B, 0x5D, 0x7B, 0x7D,                    // 86 to 89
      0x28, 0x29, 0x5F, 0x2E, 0x23,              // 90 to 94
      0x2F, 0x5C, 0x24, 0x80, 0x26,              // 95 to 99
      0x2D, 0x2B, 0x2A, 0x27,                    // 100 to 103
      0x60, 0x22, 0x7C,                          // 104 to 106
      0xE8, 0xE9, 0xE0, 0xE7, 0xF9,              // 107 to 111
  };
  if (k >= K::kKeyComma && k <= K::kKeyUGrave) return aBytes[k - K::kKeyComma];
  if (k == K::kKeyPercent) return 0x25;
  return 0;
}

// Keys that never type a character into a UTF-8 box: controls, shifts, arrows, Escape, Return,
// page keys, Tab and the Alt keys.
bool IsSilentKey(unsigned char k) {
  return (k >= K::kKeyLControl && k <= K::kKeyDown) || k == K::kKeyEscape || k == K::kKeyReturn ||
         k == K::kKeyPageUp || k == K::kKeyPageDown || k == K::kKeyTab || k == K::kKeyLAlt || k == K::kKeyRAlt;
}

}  // namespace

void HUDTree::UpdateFromInput_Keys() {
  HUDElement* p = pFocused;
  if (aKeyPressed[K::kKeyUp]) AddCall(p->GetEventHandlerOnKeyUp());
  if (aKeyPressed[K::kKeyDown]) AddCall(p->GetEventHandlerOnKeyDown());
  if (aKeyPressed[K::kKeyRight]) AddCall(p->GetEventHandlerOnKeyRight());
  if (aKeyPressed[K::kKeyLeft]) AddCall(p->GetEventHandlerOnKeyLeft());
  if (aKeyPressed[K::kKeyReturn]) {
    if (p->GetType() == HUDElement::kTypeButton) AddCall(p->ButtonGetOnClickedAction());
    else if (p->GetType() == HUDElement::kTypeEdit) AddCall(p->EditGetOnChangedAction());
  }
  if (p->GetType() == HUDElement::kTypeEdit) {
    UpdateFromInput_Text(p);
  } else if (p->GetType() == HUDElement::kTypeList && p->ListIsMouseScrollWheelEnabled()) {
    if (iWheelStep == 1) p->ListScrollUp();
    else if (iWheelStep == -1) p->ListScrollDown();
  }
}

void HUDTree::UpdateFromInput_Text(HUDElement* pEdit) {
  if (bKeyboardEventsHandled) {
    for (unsigned int i = 0; i < aKeyEvents.GetCount(); ++i) {
      if (aKeyEvents[i].iDown) TypeKey(pEdit, aKeyEvents[i].iKey, aKeyEvents[i].iCharacter, true);
    }
    return;
  }
  auto type = [&](unsigned int k) {
    if (aKeyPressed[k]) TypeKey(pEdit, static_cast<unsigned char>(k), 0, false);
  };
  for (unsigned int k = K::kKeyA; k <= K::kKeyZ; ++k) type(k);
  for (unsigned int d = 0; d < 10; ++d) {
    if (aKeyPressed[K::kKey0 + d]) TypeKey(pEdit, static_cast<unsigned char>(K::kKey0 + d), 0, false);
    else type(K::kKeyNumpad0 + d);
  }
  type(K::kKeySpace);
  for (unsigned int k = K::kKeyComma; k <= K::kKeyUGrave; ++k) type(k);
  type(K::kKeyPercent);
  for (unsigned int k : {K::kKeyBackspace, K::kKeyDelete, K::kKeyLeft, K::kKeyRight, K::kKeyEnd, K::kKeyHome}) type(k);
}

void HUDTree::TypeKey(HUDElement* p, unsigned char k, unsigned short iCharacter, bool bWithEvents) {
  switch (k) {
    case K::kKeyRight: p->EditIncreaseCursorPos(); return;
    case K::kKeyLeft: p->EditDecreaseCursorPos(); return;
    case K::kKeyHome: p->EditSetCursorPos(0); return;
    case K::kKeyEnd: p->EditSetCursorPos(static_cast<unsigned short>(p->GetText().GetLength())); return;
    case K::kKeyDelete: p->EditRemoveCharAfterCursor(); return;
    case K::kKeyBackspace: p->EditRemoveCharBeforeCursor(); return;
    case K::kKeySpace: p->EditAddCharAfterCursor(' '); return;
    default: break;
  }
  if (p->GetTextEncoding() == HUDElement::kEncodingUTF8 && bWithEvents) {
    if (IsSilentKey(k) || iCharacter == 0) return;
    char aBytes[4];
    unsigned char const n = Unicode::UCS4toUTF8(iCharacter, aBytes);
    if (n) p->EditAddCharAfterCursor(aBytes, n);
    return;
  }
  bool const bShift = aKeyDown[K::kKeyLShift] || aKeyDown[K::kKeyRShift];
  unsigned char iByte = 0;
  if (k <= K::kKeyZ) iByte = static_cast<unsigned char>((bShift ? 0x41 : 0x61) + k);
  else if (k >= K::kKey0 && k <= K::kKey9) iByte = static_cast<unsigned char>(0x30 + k - K::kKey0);
  else if (k >= K::kKeyNumpad0 && k <= K::kKeyNumpad9) iByte = static_cast<unsigned char>(0x30 + k - K::kKeyNumpad0);
  else iByte = PunctuationByte(k);
  if (iByte) p->EditAddCharAfterCursor(static_cast<char>(iByte));
}

}  // namespace Veldra::EngineCore
