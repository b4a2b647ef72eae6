// The system half of the input device: starting and stopping the window's keyboard and mouse and the
// frame's reading of every device (the window's input itself is applied in INPDevice_Window.cpp).

#include <string.h>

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

void INPDevice::SetWindow(void* pWindow) {
  oSystem.SetWindow(pWindow);
  ForgetWindowState();
}

bool INPDevice::EnableKeyboardHandling() {
  if (oSystem.GetWindow() && !oSystem.IsKeyboardStarted() && !oSystem.StartKeyboard())
    Log::Warning(kLogCategoryNone, "Unable to handle keyboard events (SDL events unavailable)");
  bKeyboardHandled = true;
  bKeyboardEventQueueHandled = oSystem.IsKeyboardStarted();
  return true;
}

void INPDevice::DisableKeyboardHandling() {
  oSystem.StopKeyboard();
  // Releases made while the keyboard is not handled never come.
  memset(aScanCodeDown, 0, sizeof(aScanCodeDown));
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
  UpdateWindowInput();
}

}  // namespace Veldra::EngineCore
