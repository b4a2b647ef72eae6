/*
 * Applies the `input` package's limits and then calls the device, so script and native callers get
 * the same behaviour. A caller gets the device from GetLocalUserDevice, tests it for null and
 * passes it by reference to the other functions. No state is kept here.
 */
#include "HighLevel/Scripting/Input/AIScriptAPI_Input_Operations.h"

#include "HighLevel/Game/GamePlayer.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Input/INPDevice.h"

namespace Veldra::EngineCore::InputOperations {

INPDevice* GetLocalUserDevice(GamePlayer const* pUser) {
  return pUser && pUser->IsLocal() ? Kernel::GetInstance()->GetInputDevice() : nullptr;
}

void SetJoypadVibrationsMagnitude(INPDevice& oDevice, unsigned char iJoypad, float fMagnitude) {
  // The negated tests catch NaN, which fails the first comparison and becomes -1. 2.5 becomes 1.
  if (!(fMagnitude > -1.0f)) fMagnitude = -1.0f;
  else if (!(fMagnitude < 1.0f)) fMagnitude = 1.0f;
  oDevice.SetForceFeedbackMagnitude(iJoypad, fMagnitude);
}

void EnableJoypadMotionSensors(INPDevice& oDevice, unsigned char iJoypad, bool bEnable) {
  if (oDevice.IsJoypadHandled() && iJoypad == 0) oDevice.EnableJoypadMotionSensors(0, bEnable);
}

void EnableJoypadIRMotionSensors(INPDevice& oDevice, unsigned char iJoypad, bool bEnable) {
  if (oDevice.IsJoypadHandled() && iJoypad == 0) oDevice.EnableJoypadIRMotionSensors(0, bEnable);
}

bool EnableMultiTouch(INPDevice& oDevice, bool bEnable) {
  if (bEnable) return oDevice.EnableMultiTouchHandling();
  oDevice.DisableMultiTouchHandling();
  return true;
}

bool EnableVirtualMouse(INPDevice& oDevice, bool bEnable) {
  if (bEnable) oDevice.EnableVirtualMouseHandling();
  else oDevice.DisableVirtualMouseHandling();
  return true;
}

void SetVirtualMouseButtonDown(INPDevice& oDevice, unsigned int iButton, bool bDown) {
  // The range is tested before the cast, as 256 would otherwise turn into 0, the left button.
  if (iButton < 8) oDevice.SetVirtualMouseButtonState(static_cast<unsigned char>(iButton), bDown);
}

}  // namespace Veldra::EngineCore::InputOperations
