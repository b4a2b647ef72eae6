// The input state and the order of one frame. The joypad, stick, button, point and touch numbers come
// from scripts and hosts: past their ranges they answer neutral values and change nothing.

#include "LowLevel/Input/INPDevice.h"

#include <string.h>

namespace Veldra::EngineCore {

namespace {

// Holds the input state the getters read and folds queued mouse events into it once per frame.
// Mouse calls from a host go into oMouseEvents; Update reads the system, applies those events and
// then saves the result as the frame's end state. Keyboard events have their own queue and leave
// it one per PeekNextKeyboardEvent call, while touches are written straight into their table.
// Injected mouse and touch positions pass through Rotate on entry, so a later change of rotation
// does not turn values already stored.
INPDevice::Touch const kNoTouch = {0, 0, 0.0f, 0.0f};

}  // namespace

INPDevice::INPDevice()
    : bInitialized(false),
      bMouseHandled(false),
      bKeyboardHandled(false),
      bKeyboardEventQueueHandled(false),
      bJoypadHandled(false),
      bMultiTouchHandled(false),
      bVirtualMouseHandled(false),
      bMouseInsideWindow(false),
      bHasFocus(true),
      bHostFocus(false),
      bMouseHasWheel(false),
      bWheelUp(false),
      bWheelDown(false),
      oCurrentKeyboardEvent{0, kKeyNone, 0},
      iViewportRotation(0),
      vMousePos(0.0f, 0.0f),
      vVirtualMousePos(0.0f, 0.0f),
      iMouseButtons(0),
      iVirtualMouseButtons(0),
      bJoysticksStarted(false),
      iWindowInputCount(0),
      iWindowInputNext(0),
      iWindowEventsQueued(0),
      bWindowStepsReady(false) {
  for (Touch& oTouch : aTouches) oTouch = kNoTouch;
  for (ForceFeedback& oFeedback : aForceFeedback) oFeedback = ForceFeedback{false, 0.0f, false};
  memset(aKeyStates, 0, sizeof(aKeyStates));
  // Filling bytes with kKeyNone (255) works because the elements are single bytes; a wider key
  // type would need a loop.
  memset(aScanCodeKeys, kKeyNone, sizeof(aScanCodeKeys));
  memset(aScanCodeCharacters, 0, sizeof(aScanCodeCharacters));
  memset(aScanCodeModifiers, 0, sizeof(aScanCodeModifiers));
  memset(aScanCodeDown, 0, sizeof(aScanCodeDown));
  // Needs the scan-code table cleared above, since the snapshot is taken from the live fields; the
  // copy then gives both snapshots defined contents before any frame has run.
  SaveWindowState(oFrameStart);
  oFrameEnd = oFrameStart;
  // A queue whose block cannot be had keeps capacity 0 and refuses every push.
  oKeyboardEvents.Create(kQueueCapacity);
  oMouseEvents.Create(kQueueCapacity);
  Init();
}

INPDevice::~INPDevice() {
  if (bInitialized) Shutdown();
}

// Drops only the waiting keyboard events; queued mouse events, key states and buttons stay as they
// are.
bool INPDevice::Reset() {
  oKeyboardEvents.Empty();
  return false;
}

bool INPDevice::EnableVirtualMouseHandling() {
  bVirtualMouseHandled = true;
  return true;
}

// Quarter turns about the window's centre: with 90, (1, 0) becomes (0, 1); with -90 it becomes (0,
// -1). Any other number, 270 and -180 included, leaves the vector unturned.
Vector2 INPDevice::Rotate(Vector2 const& v) const {
  switch (iViewportRotation) {
    case -90:
      return Vector2(v.y, -v.x);
    case 90:
      return Vector2(-v.y, v.x);
    case 180:
      return Vector2(-v.x, -v.y);
    default:
      return v;
  }
}

void INPDevice::SetVirtualMouseButtonState(unsigned char iButton, bool bDown) {
  if (iButton >= 8) return;
  // Button 2 gives mask 4, the bit IsMouseMButtonDown tests.
  unsigned char iBit = static_cast<unsigned char>(1u << iButton);
  iVirtualMouseButtons = bDown ? (iVirtualMouseButtons | iBit) : (iVirtualMouseButtons & ~iBit);
}

void INPDevice::ExternalSetMousePos(Vector2 const& vPosition) {
  // Tested first so that a move the queue would refuse does not change the inside flag either.
  if (oMouseEvents.IsFull()) return;
  Vector2 v = Rotate(vPosition);
  // Takes effect at once, while the position itself waits in the queue for Update; the edges count
  // as inside.
  bMouseInsideWindow = v.x >= -1.0f && v.x <= 1.0f && v.y >= -1.0f && v.y <= 1.0f;
  oMouseEvents.PushBack(MouseEvent{MouseEvent::kMove, 0, v.x, v.y});
}

void INPDevice::ExternalSetMouseButtonState(unsigned char iButton, bool bDown) {
  oMouseEvents.PushBack(MouseEvent{bDown ? MouseEvent::kButtonDown : MouseEvent::kButtonUp, iButton, 0.0f, 0.0f});
}

void INPDevice::ExternalSetMouseWheelDelta(float fDelta) {
  oMouseEvents.PushBack(MouseEvent{MouseEvent::kWheel, 0, 0.0f, fDelta});
}

void INPDevice::Update() {
  // Must come before the system is read, or a wheel turn reported there would be lost.
  bWheelUp = bWheelDown = false;
  Update_SystemSpecific();
  ApplyMouseEvents();
  // Saved last, so the end state includes the injected events too.
  SaveWindowState(oFrameEnd);
}

// Moves and wheel turns apply as they come; the first button change (or an event of no known kind)
// ends the frame's share, so that a press and its release queued together are each seen for a frame.
void INPDevice::ApplyMouseEvents() {
  while (MouseEvent const* pEvent = oMouseEvents.GetFirst()) {
    // Copied before the pop, because the pointer refers to the queue's own entry.
    MouseEvent const oEvent = *pEvent;
    oMouseEvents.PopFirst();
    if (oEvent.iKind == MouseEvent::kMove) {
      vMousePos.Set(oEvent.fValue0, oEvent.fValue1);
      continue;
    }
    if (oEvent.iKind == MouseEvent::kWheel) {
      // Each turn overwrites both flags: +1 then -1 in one frame reads as down only, and a delta
      // of 0 clears both.
      bWheelUp = oEvent.fValue1 > 0.0f;
      bWheelDown = oEvent.fValue1 < 0.0f;
      continue;
    }
    if (oEvent.iButton < 8) {
      unsigned char iBit = static_cast<unsigned char>(1u << oEvent.iButton);
      if (oEvent.iKind == MouseEvent::kButtonDown) iMouseButtons |= iBit;
      else if (oEvent.iKind == MouseEvent::kButtonUp) iMouseButtons &= static_cast<unsigned char>(~iBit);
    }
    // Later events stay queued: move, press, release gives the move and press in this Update and
    // the release in the next.
    break;
  }
}

bool INPDevice::PushKeyboardEvent(KeyboardEvent const* pEvent) {
  return pEvent && oKeyboardEvents.PushBack(*pEvent);
}

INPDevice::KeyboardEvent const* INPDevice::PeekNextKeyboardEvent() {
  // Withholds events without removing them from the queue.
  if (!bKeyboardEventQueueHandled) return nullptr;
  KeyboardEvent const* pFirst = oKeyboardEvents.GetFirst();
  if (!pFirst) return nullptr;
  oCurrentKeyboardEvent = *pFirst;
  oKeyboardEvents.PopFirst();
  return &oCurrentKeyboardEvent;
}

bool INPDevice::IsJoypadButtonDown(unsigned char iJoypad, unsigned char iButton) const {
  if (!bJoypadHandled || iJoypad >= kJoypadCount || iButton >= 16) return false;
  return (aSlots[iJoypad].iButtons & (1u << iButton)) != 0;
}

Vector2 INPDevice::GetJoypadStickAxis(unsigned char iJoypad, unsigned char iStick) const {
  // Unlike the button test, this does not ask whether joypads are handled; it answers what the
  // slot holds.
  if (iJoypad >= kJoypadCount) return Vector2(0.0f, 0.0f);
  return iStick == 0 ? aSlots[iJoypad].vStick0 : aSlots[iJoypad].vStick1;
}

Vector3 INPDevice::GetJoypadAxis(unsigned char iJoypad, unsigned char iAxis) const {
  if (iJoypad >= kJoypadCount) return Vector3(0.0f, 0.0f, 1.0f);
  return iAxis == 0 ? aSlots[iJoypad].vMotion0 : aSlots[iJoypad].vMotion1;
}

Vector3 INPDevice::GetJoypadIRPoint(unsigned char iJoypad, unsigned char, unsigned char iPoint) const {
  if (iJoypad >= kJoypadCount || iPoint >= 4) return Vector3(0.0f, 0.0f, -1.0f);
  return aSlots[iJoypad].aIRPoints[iPoint];
}

unsigned char INPDevice::GetJoypadType(unsigned char iJoypad) const {
  if (!bJoypadHandled || iJoypad >= kJoypadCount) return kJoypadTypeNone;
  // The Wiimote holds slot 0; joysticks fill the slots after it.
  if (iJoypad == 0 && IsWiimoteConnected()) return kJoypadTypeWiimote;
  return aSlots[iJoypad].oDevice.IsOpen() ? kJoypadTypeStandard : kJoypadTypeNone;
}

bool INPDevice::SetForceFeedbackMagnitude(unsigned char iJoypad, float fMagnitude) {
  if (iJoypad >= kJoypadCount || !aForceFeedback[iJoypad].bAvailable) return false;
  ForceFeedback& oFeedback = aForceFeedback[iJoypad];
  // Only a different magnitude marks a change, so repeating the same value each frame requests
  // nothing new, yet still answers true.
  if (oFeedback.fMagnitude != fMagnitude) {
    oFeedback.fMagnitude = fMagnitude;
    oFeedback.bChanged = true;
  }
  return true;
}

INPDevice::Touch const* INPDevice::GetTouchAt(unsigned char iIndex) const {
  // Never null; a valid index gives a pointer into the live table, so its contents follow later
  // touch changes.
  return iIndex < kTouchCount ? &aTouches[iIndex] : &kNoTouch;
}

void INPDevice::ExternalSetTouchState(unsigned char iIndex, unsigned char iValue2, unsigned char iValue,
                                      Vector2 const& vPosition) {
  if (iIndex >= kTouchCount) return;
  Vector2 v = Rotate(vPosition);
  // The record's order is iValue, then iValue2, the reverse of the parameters.
  aTouches[iIndex] = Touch{iValue, iValue2, v.x, v.y};
}

}  // namespace Veldra::EngineCore
