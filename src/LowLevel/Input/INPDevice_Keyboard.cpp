// Key presses and releases into keyboard events, and the key-down test.
//
// A key with a place of its own (Escape, the arrows, the keypad digits...) has a fixed code. Any other
// key is named by what the user's layout makes of it: a letter by SDL's key code, everything else by
// the one character SDL typed for the press (composed by the system when a dead key came first, so
// the dead key itself makes no event). A release repeats what its press made; the key-down test of a
// character key also asks for the Shift, Control and Alt that the press was made with.

#include "LowLevel/Input/INPDevice.h"

namespace Veldra::EngineCore {

namespace {

struct FixedKey {
  unsigned char iScanCode;
  unsigned char iKey;
  unsigned short iCharacter;
};

constexpr FixedKey kFixedKeys[] = {
    {1, INPDevice::kKeyEscape, 0},    {14, INPDevice::kKeyBackspace, 0}, {15, INPDevice::kKeyTab, 0},
    {28, INPDevice::kKeyReturn, 0},   {29, INPDevice::kKeyLControl, 0},  {42, INPDevice::kKeyLShift, 0},
    {54, INPDevice::kKeyRShift, 0},   {56, INPDevice::kKeyLAlt, 0},      {57, INPDevice::kKeySpace, 0},
    {59, 44, 0}, {60, 45, 0}, {61, 46, 0}, {62, 47, 0}, {63, 48, 0},
    {64, 49, 0}, {65, 50, 0}, {66, 51, 0}, {67, 52, 0}, {68, 53, 0},
    {71, 73, '7'}, {72, 74, '8'}, {73, 75, '9'},
    {75, 70, '4'}, {76, 71, '5'}, {77, 72, '6'},
    {79, 67, '1'}, {80, 68, '2'}, {81, 69, '3'},
    {82, 66, '0'},
    {87, 54, 0},  {88, INPDevice::kKeyF12, 0},
    {157, INPDevice::kKeyRControl, 0}, {184, INPDevice::kKeyRAlt, 0},
    {199, INPDevice::kKeyHome, 0},     {200, INPDevice::kKeyUp, 0},       {201, INPDevice::kKeyPageUp, 0},
    {203, INPDevice::kKeyLeft, 0},     {205, INPDevice::kKeyRight, 0},    {207, INPDevice::kKeyEnd, 0},
    {208, INPDevice::kKeyDown, 0},     {209, INPDevice::kKeyPageDown, 0}, {210, INPDevice::kKeyInsert, 0},
    {211, INPDevice::kKeyDelete, 0},
};

// The characters of codes 77 to 111, then 114.
constexpr unsigned short kCharacterKeys[] = {
    ',', '!', ':', ';', '<', '=', '>', '?', '@', '[', ']', '{', '}', '(', ')', '_', '.', '#',
    '/', '\\', '$', 0x20AC, '&', '-', '+', '*', '\'', '`', '"', '|', 0xE8, 0xE9, 0xE0, 0xE7, 0xF9,
};
constexpr unsigned short kPercentCharacter = '%';

FixedKey const* FindFixedKey(unsigned char iScanCode) {
  for (FixedKey const& oKey : kFixedKeys) {
    if (oKey.iScanCode == iScanCode) return &oKey;
  }
  return nullptr;
}

// The code a typed character names, or the code found so far for any other character.
unsigned char KeyOfCharacter(unsigned short iCharacter, unsigned char iKeySoFar) {
  if (iCharacter == ' ') return INPDevice::kKeySpace;
  if (iCharacter >= '0' && iCharacter <= '9') return static_cast<unsigned char>(INPDevice::kKey0 + (iCharacter - '0'));
  if (iCharacter == kPercentCharacter) return INPDevice::kKeyPercent;
  for (unsigned int i = 0; i < sizeof(kCharacterKeys) / sizeof(kCharacterKeys[0]); ++i) {
    if (kCharacterKeys[i] == iCharacter) return static_cast<unsigned char>(INPDevice::kKeyComma + i);
  }
  return iKeySoFar;
}

bool IsCharacterKey(unsigned char iKey) {
  return (iKey >= INPDevice::kKey0 && iKey <= INPDevice::kKey9) ||
         (iKey >= INPDevice::kKeyComma && iKey <= INPDevice::kKeyUGrave) || iKey == INPDevice::kKeyPercent;
}

}  // namespace

bool INPDevice::TranslateKeyItem(Platform::SDLInput::KeyItem const& oItem, KeyboardEvent& oEvent) {
  oEvent.iDown = oItem.bDown ? 0x80 : 0;
  if (FixedKey const* pFixed = FindFixedKey(oItem.iScanCode)) {
    oEvent.iKey = pFixed->iKey;
    oEvent.iCharacter = pFixed->iCharacter;
    return true;
  }
  unsigned char const iScanCode = oItem.iScanCode;
  if (!oItem.bDown) {
    // SDL types nothing on a release: it names what its press named.
    if (aScanCodeKeys[iScanCode] == kKeyNone && aScanCodeCharacters[iScanCode] == 0) return false;
    oEvent.iKey = aScanCodeKeys[iScanCode];
    oEvent.iCharacter = aScanCodeCharacters[iScanCode];
    return true;
  }
  oEvent.iKey = oItem.iLetter < 26 ? oItem.iLetter : static_cast<unsigned char>(kKeyNone);
  oEvent.iCharacter = 0;
  bool bTranslated = oItem.iLetter < 26;
  if (oItem.iTextLength == 1) {
    oEvent.iCharacter = oItem.iCharacter;
    oEvent.iKey = KeyOfCharacter(oItem.iCharacter, oEvent.iKey);
    bTranslated = true;
  }
  aScanCodeKeys[iScanCode] = bTranslated ? oEvent.iKey : static_cast<unsigned char>(kKeyNone);
  aScanCodeCharacters[iScanCode] = bTranslated ? oEvent.iCharacter : 0;
  aScanCodeModifiers[iScanCode] = oItem.iModifiers;
  return bTranslated;
}

bool INPDevice::IsKeyDown(unsigned char iKey) const {
  if (!bKeyboardHandled || !oSystem.HasFocus() || iKey > kKeyPercent) return false;
  for (FixedKey const& oFixed : kFixedKeys) {
    if (oFixed.iKey == iKey) return aScanCodeDown[oFixed.iScanCode];
  }
  bool const bCharacter = IsCharacterKey(iKey);
  unsigned char const iModifiers = GetModifiers();
  for (unsigned int iScanCode = 1; iScanCode < 256; ++iScanCode) {
    if (aScanCodeKeys[iScanCode] != iKey || !aScanCodeDown[iScanCode]) continue;
    if (!bCharacter || aScanCodeModifiers[iScanCode] == iModifiers) return true;
  }
  return false;
}

}  // namespace Veldra::EngineCore
