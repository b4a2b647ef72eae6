// The system half of the input device: the window's keyboard and mouse through SDL's events, and the
// frame's reading of every device. The device counts as having focus while its window has SDL's
// keyboard focus; without it no key events are taken and the buttons read up, while the pointer's
// position keeps following the window's events.

#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Input/INPDevice.h"

namespace Veldra::EngineCore {

bool INPDevice::Init() {
  if (bInitialized) return true;
  for (JoypadSlot& oSlot : aSlots) ResetSlot(oSlot);
  bInitialized = true;
  return true;
}

bool INPDevice::Shutdown() {
  DisableKeyboardHandling();
  DisableMouseHandling();
  DisableJoypadHandling();
  return true;
}

void INPDevice::SetWindow(void* pWindow) { oSystem.SetWindow(pWindow); }

bool INPDevice::EnableKeyboardHandling() {
  if (oSystem.GetWindow() && !oSystem.IsKeyboardStarted() && !oSystem.StartKeyboard())
    Log::Warning(kLogCategoryNone, "Unable to handle keyboard events (SDL events unavailable)");
  bKeyboardHandled = true;
  bKeyboardEventQueueHandled = oSystem.IsKeyboardStarted();
  return true;
}

void INPDevice::DisableKeyboardHandling() {
  oSystem.StopKeyboard();
  bKeyboardHandled = false;
  bKeyboardEventQueueHandled = false;
}

bool INPDevice::EnableMouseHandling() {
  if (oSystem.GetWindow() && !oSystem.IsMouseStarted()) {
    if (oSystem.StartMouse()) bMouseHasWheel = true;
    else Log::Warning(kLogCategoryNone, "Unable to handle mouse (SDL events unavailable)");
  }
  bMouseHandled = true;
  return true;
}

void INPDevice::DisableMouseHandling() {
  oSystem.StopMouse();
  bMouseHandled = false;
}

// Both ways use the window's client area, so that a position set is the position read back.
void INPDevice::SetMousePos(Vector2 const& vPosition) {
  if (!bMouseHandled || !oSystem.GetWindow() || !oSystem.HasFocus()) return;
  int iWidth, iHeight;
  if (!oSystem.GetClientSize(iWidth, iHeight)) return;
  vMousePos = Rotate(vPosition);
  oSystem.WarpMouse(Math::FloatToInt((vMousePos.x * 0.5f + 0.5f) * float(iWidth)),
                    Math::FloatToInt((1.0f - (vMousePos.y * 0.5f + 0.5f)) * float(iHeight)));
}

void INPDevice::Update_SystemSpecific() {
  UpdateJoypads();
  UpdateMouse();
  UpdateKeyboard();
}

void INPDevice::UpdateMouse() {
  bool const bFocus = oSystem.HasFocus();
  // Turns made while the window had no focus are dropped with the others.
  float const fWheel = oSystem.TakeWheel();
  if (oSystem.IsMouseStarted() && bMouseHasWheel && bFocus) {
    bWheelUp = fWheel > 0.0f;
    bWheelDown = fWheel < 0.0f;
  }
  if (!bMouseHandled || !oSystem.GetWindow()) return;
  int iWidth, iHeight, x, y;
  if (!oSystem.GetClientSize(iWidth, iHeight) || !oSystem.GetMousePosition(x, y)) {
    bMouseInsideWindow = false;
  } else {
    vMousePos.x = float(x) * Math::InvIfNotNull(float(iWidth)) * 2.0f - 1.0f;
    vMousePos.y = (1.0f - float(y) * Math::InvIfNotNull(float(iHeight))) * 2.0f - 1.0f;
    bMouseInsideWindow = x >= 0 && x <= iWidth && y >= 0 && y <= iHeight;
  }
  iMouseButtons = 0;
  if (bFocus) {
    unsigned char iButtons = oSystem.GetMouseButtons();
    if (iButtons & Platform::SDLInput::kButtonLeft) iMouseButtons |= 1;
    if (iButtons & Platform::SDLInput::kButtonRight) iMouseButtons |= 2;
    if (iButtons & Platform::SDLInput::kButtonMiddle) iMouseButtons |= 4;
  }
}

}  // namespace Veldra::EngineCore
