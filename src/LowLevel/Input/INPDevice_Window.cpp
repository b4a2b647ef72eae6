// The window's keyboard and mouse, applied from what SDL delivered in the order it came, and the steps
// through a frame's share of it. The device counts as having focus while its window has SDL's keyboard
// focus; without it no key events are queued, keys read up and buttons do not go down, while the
// pointer's position keeps following the window's events.
//
// A frame at a low frame rate may hold a click (a press and its release) or a typed key whole: the
// state at the frame's end shows neither, so a reader who turns states into edges goes through the
// frame's steps (BeginInputSteps), each ending at one edge, and sees every one of them in its order.

#include <string.h>

#include "LowLevel/Core/Math.h"
#include "LowLevel/Input/INPDevice.h"

namespace Veldra::EngineCore {

using Platform::SDLInput;

unsigned char INPDevice::GetModifiers() const {
  unsigned char iModifiers = 0;
  if (aScanCodeDown[42] || aScanCodeDown[54]) iModifiers |= SDLInput::kModifierShift;
  if (aScanCodeDown[29] || aScanCodeDown[157]) iModifiers |= SDLInput::kModifierControl;
  if (aScanCodeDown[56] || aScanCodeDown[184]) iModifiers |= SDLInput::kModifierAlt;
  return iModifiers;
}

void INPDevice::SaveWindowState(WindowState& oState) const {
  memcpy(oState.aScanCodeDown, aScanCodeDown, sizeof(aScanCodeDown));
  oState.iMouseButtons = iMouseButtons;
  oState.vMousePos = vMousePos;
  oState.bMouseInsideWindow = bMouseInsideWindow;
}

void INPDevice::LoadWindowState(WindowState const& oState) {
  memcpy(aScanCodeDown, oState.aScanCodeDown, sizeof(aScanCodeDown));
  iMouseButtons = oState.iMouseButtons;
  vMousePos = oState.vMousePos;
  bMouseInsideWindow = oState.bMouseInsideWindow;
}

void INPDevice::ForgetWindowState() {
  memset(aScanCodeDown, 0, sizeof(aScanCodeDown));
  iMouseButtons = 0;
  bMouseInsideWindow = false;
  iWindowInputCount = iWindowInputNext = iWindowEventsQueued = 0;
  bWindowStepsReady = false;
}

bool INPDevice::ApplyWindowInput(WindowInput const& oInput, bool bFocus) {
  SDLInput::Item const& oItem = oInput.oItem;
  switch (oItem.iKind) {
    case SDLInput::Item::kKey:
      aScanCodeDown[oItem.oKey.iScanCode] = oItem.oKey.bDown;
      if (oInput.bEvent && oKeyboardEvents.PushBack(oInput.oEvent)) ++iWindowEventsQueued;
      return true;
    case SDLInput::Item::kMotion:
    case SDLInput::Item::kButton: {
      int iWidth = 0, iHeight = 0;
      if (oSystem.GetClientSize(iWidth, iHeight)) {
        vMousePos.x = float(oItem.x) * Math::InvIfNotNull(float(iWidth)) * 2.0f - 1.0f;
        vMousePos.y = (1.0f - float(oItem.y) * Math::InvIfNotNull(float(iHeight))) * 2.0f - 1.0f;
        bMouseInsideWindow = oItem.x >= 0 && oItem.x <= iWidth && oItem.y >= 0 && oItem.y <= iHeight;
      }
      if (oItem.iKind == SDLInput::Item::kMotion) return false;
      // The device's bits are SDLInput's: 1 left, 2 right, 4 middle.
      if (!oItem.bDown) iMouseButtons &= static_cast<unsigned char>(~oItem.iButton);
      else if (bFocus) iMouseButtons |= oItem.iButton;
      return true;
    }
    case SDLInput::Item::kWheel:
      // Turns made while the window had no focus are dropped with the others.
      if (bMouseHasWheel && bFocus) {
        bWheelUp = oItem.fWheel > 0.0f;
        bWheelDown = oItem.fWheel < 0.0f;
      }
      return true;
    case SDLInput::Item::kLeave:
      bMouseInsideWindow = false;
      return false;
    case SDLInput::Item::kFocusLost:
      iMouseButtons = 0;
      memset(aScanCodeDown, 0, sizeof(aScanCodeDown));
      return true;
    default:
      return false;
  }
}

void INPDevice::UpdateWindowInput() {
  bWindowStepsReady = false;
  iWindowEventsQueued = 0;
  SaveWindowState(oFrameStart);
  SDLInput::Item aItems[SDLInput::kMaxItems];
  iWindowInputCount = oSystem.TakeItems(aItems);
  iWindowInputNext = iWindowInputCount;
  bool const bFocus = oSystem.HasFocus();
  float fWheel = 0.0f;
  for (unsigned int i = 0; i < iWindowInputCount; ++i) {
    WindowInput& oInput = aWindowInput[i];
    oInput.oItem = aItems[i];
    oInput.bEvent = false;
    if (aItems[i].iKind == SDLInput::Item::kKey) {
      // Translated once, as it comes: a release names what its press named.
      oInput.bEvent = TranslateKeyItem(aItems[i].oKey, oInput.oEvent) && bFocus;
    }
    if (aItems[i].iKind == SDLInput::Item::kWheel) fWheel += aItems[i].fWheel;
    ApplyWindowInput(oInput, bFocus);
  }
  // Read as a whole, the frame's turns are their sum.
  if (bMouseHasWheel && bFocus && oSystem.IsMouseStarted()) {
    bWheelUp = fWheel > 0.0f;
    bWheelDown = fWheel < 0.0f;
  }
  bWindowStepsReady = iWindowInputCount != 0;
}

unsigned int INPDevice::BeginInputSteps() {
  if (!bWindowStepsReady) return 0;
  bWindowStepsReady = false;
  unsigned int iSteps = 0;
  bool bOpen = false;  // items past the last edge make a step of their own
  for (unsigned int i = 0; i < iWindowInputCount; ++i) {
    SDLInput::Item const& o = aWindowInput[i].oItem;
    bool const bEdge = o.iKind == SDLInput::Item::kKey || o.iKind == SDLInput::Item::kButton ||
                       o.iKind == SDLInput::Item::kWheel || o.iKind == SDLInput::Item::kFocusLost;
    if (bEdge) ++iSteps;
    bOpen = !bEdge;
  }
  if (bOpen) ++iSteps;
  // The window's events of the frame are the newest in the queue; those a reader already took stay
  // taken, the others come back with their steps.
  unsigned int const iCount = oKeyboardEvents.GetCount();
  unsigned int const iKept = iCount - (iWindowEventsQueued < iCount ? iWindowEventsQueued : iCount);
  KeyboardEvent aKept[kQueueCapacity];
  for (unsigned int i = 0; i < iKept && i < kQueueCapacity; ++i) aKept[i] = *oKeyboardEvents.GetAt(i);
  oKeyboardEvents.Empty();
  for (unsigned int i = 0; i < iKept && i < kQueueCapacity; ++i) oKeyboardEvents.PushBack(aKept[i]);
  iWindowEventsQueued = 0;
  LoadWindowState(oFrameStart);
  bWheelUp = bWheelDown = false;
  iWindowInputNext = 0;
  return iSteps;
}

void INPDevice::NextInputStep() {
  if (iWindowInputNext >= iWindowInputCount) return;
  bWheelUp = bWheelDown = false;
  bool const bFocus = oSystem.HasFocus();
  while (iWindowInputNext < iWindowInputCount) {
    if (ApplyWindowInput(aWindowInput[iWindowInputNext++], bFocus)) break;
  }
  // What the host injected on top of the window's input stays in the end state.
  if (iWindowInputNext == iWindowInputCount) LoadWindowState(oFrameEnd);
}

}  // namespace Veldra::EngineCore
