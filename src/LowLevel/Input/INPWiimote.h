#pragma once
// The process's one Wiimote as joypad 0: connection from the input device's joypad handling, and the
// values the reader thread publishes after every report (buttons, accelerations, Nunchuk stick,
// infrared points), which the main thread takes once a frame as one snapshot.
//
// Connection, disconnection, rumble and the sensor switches are called on the main thread; the
// snapshot is written by the reader thread and read by any, under one small lock held only to copy it.

#include "LowLevel/Core/Vector2.h"
#include "LowLevel/Core/Vector3.h"

namespace Veldra::EngineCore {

class INPWiimote {
public:
  // Joypad button numbers, as the published button flags are ordered.
  enum Button {
    kButtonA, kButtonB, kButtonOne, kButtonTwo, kButtonMinus, kButtonHome, kButtonPlus,
    kButtonUp, kButtonDown, kButtonLeft, kButtonRight, kButtonZ, kButtonC, kButtonCount
  };

  // The published values. At rest the accelerations are (0, 0, 1), the stick (0, 0) and each point
  // (0, 0, -1): x and y in -1..1, the size 0..1, -1 for no point.
  struct State {
    bool aButtons[kButtonCount];
    Vector3 vAcceleration;
    Vector2 vStick;
    Vector3 vNunchukAcceleration;
    Vector3 aIRPoints[4];
    bool bExtensionReady;
  };

  // Buttons up and points absent, then connects the first controller found and starts its reader
  // (reports every 5 ms). False when a Wiimote is already connected, when none is found ("No Wiimote
  // device found.", category 1) or when it does not answer; no device is kept then.
  static bool ConnectWiimote();
  // Stops the reader, then disconnects and forgets the device; nothing without one.
  static void DisconnectWiimote();
  static bool IsWiimoteConnected();
  // Nothing unless connected. Switching off puts the accelerations and stick (motion) or the points
  // (infrared) at rest. Both switches start off and outlive a connection.
  static void EnableWiimoteMotionSensors(bool bEnable);
  static void EnableWiimoteIRSensors(bool bEnable);
  static bool AreWiimoteMotionSensorsEnabled();
  static bool AreWiimoteIRSensorsEnabled();
  // The rumble bit, sent by the reader after its current read; nothing unless connected.
  static void SetWiimoteRumble(bool bOn);
  // One consistent copy of the published values.
  static State GetWiimoteState();
};

}  // namespace Veldra::EngineCore
