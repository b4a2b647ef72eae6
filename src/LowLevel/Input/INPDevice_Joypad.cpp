// Joypads: a Wiimote, when one connects as joypad handling starts, in slot 0, then up to four of SDL's
// joysticks in SDL's order in the free slots (the rest are left alone), read once a frame into their
// slots. Without a Wiimote slot 0 holds a joystick like the others.

#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Input/INPDevice.h"
#include "LowLevel/Input/INPWiimote.h"

namespace Veldra::EngineCore {

namespace {

using Platform::SDLJoystick;

// Keeps the joypad slots and their rumble requests in step with the hardware. Enabling fills the
// slots and records which can rumble; until that has succeeded, the per-frame update returns at
// once. Each update then copies the Wiimote's published state into slot 0 and polls the open SDL
// devices, scaling both to the same -1 to 1 stick range. Rumble goes the other way: a changed
// magnitude waits in aForceFeedback until the update hands it to the device. Disabling closes
// everything and puts the slots back at rest, so that enabling can scan again.
constexpr unsigned int kMaskXYZRz = 0x27;
// Bit n stands for axis n, so 0x1F is axes 0 to 4 and 0x27 is axes 0, 1, 2 and 5. The masks are
// compared whole: a device with axes 0 to 5 has 0x3F and matches neither.
constexpr unsigned int kMaskXYZRxRy = 0x1F;

}  // namespace

// Rest is not all zeros: the motion vectors keep 1 on z, and an IR point's z of -1 marks it as not
// seen.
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
  // Tracked apart from bJoypadHandled: when no device is found the subsystem stays started, and
  // the next call scans again without starting it twice.
  if (!bJoysticksStarted) {
    std::string sReason;
    if (!SDLJoystick::StartSubsystem(sReason)) {
      Log::WarningF(kLogCategoryRendering, "Joysticks are unavailable: SDL could not start its joystick support (%s)",
                    sReason.c_str());
      return false;
    }
    bJoysticksStarted = true;
  }
  unsigned int iNextSlot = 0;
  if (ConnectWiimote()) iNextSlot = 1;
  int const iCount = SDLJoystick::GetCount();
  for (int i = 0; i < iCount && iNextSlot < kJoypadCount; ++i) {
    JoypadSlot& oSlot = aSlots[iNextSlot];
    // A joystick that fails to open uses up no slot. With a Wiimote in slot 0 and joystick 1
    // failing, joysticks 0 and 2 land in slots 1 and 2.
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
  // The Wiimote rumbles.
  if (IsWiimoteConnected()) aForceFeedback[0].bAvailable = true;
  bJoypadHandled = iNextSlot > 0;
  return bJoypadHandled;
}

bool INPDevice::ConnectWiimote() { return INPWiimote::ConnectWiimote(); }

bool INPDevice::IsWiimoteConnected() const { return INPWiimote::IsWiimoteConnected(); }

void INPDevice::EnableJoypadMotionSensors(unsigned char iJoypad, bool bEnable) {
  // Only slot 0 can be the Wiimote, so a request for any other joypad is ignored.
  if (bJoypadHandled && iJoypad == 0 && IsWiimoteConnected()) INPWiimote::EnableWiimoteMotionSensors(bEnable);
}

void INPDevice::EnableJoypadIRMotionSensors(unsigned char iJoypad, bool bEnable) {
  if (bJoypadHandled && iJoypad == 0 && IsWiimoteConnected()) INPWiimote::EnableWiimoteIRSensors(bEnable);
}

void INPDevice::DisableJoypadHandling() {
  INPWiimote::DisconnectWiimote();
  // The slots close their devices here, before the SDL subsystem those devices belong to is
  // stopped below.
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
  if (IsWiimoteConnected()) UpdateWiimote();
  SDLJoystick::UpdateAll();
  for (unsigned int i = 0; i < kJoypadCount; ++i) {
    JoypadSlot& oSlot = aSlots[i];
    // This also passes over slot 0 when the Wiimote has it, since no SDL device was opened there,
    // and so keeps what UpdateWiimote just wrote.
    if (!oSlot.oDevice.IsOpen()) continue;
    float aAxes[SDLJoystick::kAxisCount];
    for (unsigned int iAxis = 0; iAxis < SDLJoystick::kAxisCount; ++iAxis)
      aAxes[iAxis] = Math::Clamp(float(oSlot.oDevice.GetAxis(iAxis)) / 1024.0f, -1.0f, 1.0f);
    // Y is negated to turn the device's direction round: a raw -512 is scaled to -0.5 and stored
    // as 0.5.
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
    // An unchanged magnitude is not sent again; the device is only asked to keep its present
    // rumble going.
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

void INPDevice::UpdateWiimote() {
  INPWiimote::State const oState = INPWiimote::GetWiimoteState();
  JoypadSlot& oSlot = aSlots[0];
  oSlot.vStick0.Set(Math::Clamp(oState.vStick.x, -1.0f, 1.0f), Math::Clamp(oState.vStick.y, -1.0f, 1.0f));
  oSlot.vMotion0 = oState.vAcceleration;
  oSlot.vMotion1 = oState.vNunchukAcceleration;
  // Rebuilt from zero each frame, bit i for button i: A (0) and One (2) held together give 5.
  oSlot.iButtons = 0;
  for (unsigned int i = 0; i < INPWiimote::kButtonCount; ++i) {
    if (oState.aButtons[i]) oSlot.iButtons = static_cast<unsigned short>(oSlot.iButtons | (1u << i));
  }
  for (unsigned int i = 0; i < 4; ++i) {
    Vector3 const& vPoint = oState.aIRPoints[i];
    // The z is copied unclamped, as it carries the point's size or the -1 of a missing point.
    oSlot.aIRPoints[i].Set(Math::Clamp(vPoint.x, -1.0f, 1.0f), Math::Clamp(vPoint.y, -1.0f, 1.0f), vPoint.z);
  }
  ForceFeedback& oFeedback = aForceFeedback[0];
  if (!oFeedback.bChanged) return;
  // The motor is only on or off here: -0.8 turns it on, exactly 0.5 leaves it off.
  INPWiimote::SetWiimoteRumble(Math::Abs(oFeedback.fMagnitude) > 0.5f);
  oFeedback.bChanged = false;
}

}  // namespace Veldra::EngineCore
