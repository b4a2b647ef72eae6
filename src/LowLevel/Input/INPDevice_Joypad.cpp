// Joypads: up to four of SDL's joysticks, taken in SDL's order when joypad handling starts (a fifth is
// left alone), read once a frame into their slots. Slot 0 would belong to a connected Wiimote; none
// connects yet, so every slot holds a joystick or nothing.

#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Input/INPDevice.h"

namespace Veldra::EngineCore {

namespace {

using Platform::SDLJoystick;

constexpr unsigned int kMaskXYZRz = 0x27;
constexpr unsigned int kMaskXYZRxRy = 0x1F;

}  // namespace

void INPDevice::ResetSlot(JoypadSlot& oSlot) {
  oSlot.oDevice.Close();
  oSlot.iAxesMask = 0;
  oSlot.vStick0.Set(0.0f, 0.0f);
  oSlot.vStick1.Set(0.0f, 0.0f);
  oSlot.iButtons = 0;
  oSlot.vMotion0.Set(0.0f, 0.0f, 1.0f);
  oSlot.vMotion1.Set(0.0f, 0.0f, 1.0f);
  for (Vector3& vPoint : oSlot.aIRPoints) vPoint.Set(0.0f, 0.0f, -1.0f);
}

bool INPDevice::EnableJoypadHandling() {
  if (bJoypadHandled) return true;
  if (!oSystem.GetWindow()) {
    Log::Warning(kLogCategoryDebug, "Unable to handle Joypad : window must be attached first");
    return false;
  }
  if (!bJoysticksStarted) {
    String sReason;
    if (!SDLJoystick::StartSubsystem(sReason)) {
      Log::WarningF(kLogCategoryRendering, "Joysticks are unavailable: SDL could not start its joystick support (%s)",
                    sReason.GetBuffer());
      return false;
    }
    bJoysticksStarted = true;
  }
  unsigned int iNextSlot = 0;
  if (ConnectWiimote()) iNextSlot = 1;
  int const iCount = SDLJoystick::GetCount();
  for (int i = 0; i < iCount && iNextSlot < kJoypadCount; ++i) {
    JoypadSlot& oSlot = aSlots[iNextSlot];
    if (!oSlot.oDevice.Open(i)) continue;
    oSlot.iAxesMask = oSlot.oDevice.GetAxesMask();
    Log::Message(kLogCategoryNone, "--------------------------------------------");
    Log::MessageF(kLogCategoryNone, "Joypad device %u detected : %s", iNextSlot, oSlot.oDevice.GetName());
    Log::Message(kLogCategoryNone, "Scanning axis configuration :");
    for (unsigned int iAxis = 0; iAxis < SDLJoystick::kAxisCount; ++iAxis) {
      if (oSlot.iAxesMask & (1u << iAxis))
        Log::MessageF(kLogCategoryNone, "    - found axis : %s", SDLJoystick::GetAxisName(iAxis));
    }
    Log::Message(kLogCategoryNone, oSlot.oDevice.HasRumble() ? "Force feedback : rumble" : "Force feedback not supported");
    ++iNextSlot;
  }
  for (unsigned int i = 0; i < kJoypadCount; ++i) {
    aForceFeedback[i] = ForceFeedback{aSlots[i].oDevice.HasRumble(), 0.0f, false};
  }
  bJoypadHandled = iNextSlot > 0;
  return bJoypadHandled;
}

void INPDevice::DisableJoypadHandling() {
  for (unsigned int i = 0; i < kJoypadCount; ++i) {
    ResetSlot(aSlots[i]);
    aForceFeedback[i] = ForceFeedback{false, 0.0f, false};
  }
  if (bJoysticksStarted) SDLJoystick::StopSubsystem();
  bJoysticksStarted = false;
  bJoypadHandled = false;
}

void INPDevice::UpdateJoypads() {
  if (!bJoypadHandled) return;
  SDLJoystick::UpdateAll();
  for (unsigned int i = 0; i < kJoypadCount; ++i) {
    JoypadSlot& oSlot = aSlots[i];
    if (!oSlot.oDevice.IsOpen()) continue;
    float aAxes[SDLJoystick::kAxisCount];
    for (unsigned int iAxis = 0; iAxis < SDLJoystick::kAxisCount; ++iAxis)
      aAxes[iAxis] = Math::Clamp(float(oSlot.oDevice.GetAxis(iAxis)) / 1024.0f, -1.0f, 1.0f);
    oSlot.vStick0.Set(aAxes[SDLJoystick::kAxisX], -aAxes[SDLJoystick::kAxisY]);
    if (oSlot.iAxesMask == kMaskXYZRz)
      oSlot.vStick1.Set(aAxes[SDLJoystick::kAxisZ], -aAxes[SDLJoystick::kAxisRz]);
    else if (oSlot.iAxesMask == kMaskXYZRxRy)
      oSlot.vStick1.Set(aAxes[SDLJoystick::kAxisRx], -aAxes[SDLJoystick::kAxisRy]);
    else
      oSlot.vStick1.Set(aAxes[SDLJoystick::kAxisRz], -aAxes[SDLJoystick::kAxisSlider]);
    oSlot.iButtons = oSlot.oDevice.GetButtons();

    ForceFeedback& oFeedback = aForceFeedback[i];
    if (!oFeedback.bAvailable) continue;
    if (!oFeedback.bChanged) {
      oSlot.oDevice.KeepRumbling();
    } else if (oSlot.oDevice.Rumble(oFeedback.fMagnitude)) {
      oFeedback.bChanged = false;
    } else {
      // Tried again next frame.
      Log::Warning(kLogCategoryRendering, "Error while updating force feedback effect...");
    }
  }
}

}  // namespace Veldra::EngineCore
