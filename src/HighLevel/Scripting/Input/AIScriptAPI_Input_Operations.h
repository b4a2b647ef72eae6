#pragma once
// What the `input` package does to the kernel's input device on behalf of a local user, once for both
// of its callers: the script bindings and the native plug-in callbacks read their arguments their
// own way and then call these. Every operation but the first takes the device that
// GetLocalUserDevice found.

namespace Veldra::EngineCore {

class GamePlayer;
class INPDevice;

namespace InputOperations {

// The kernel's input device when the user is local; null for no user and a remote one.
INPDevice* GetLocalUserDevice(GamePlayer const* pUser);
// The magnitude held in [-1, 1]; NaN counts as -1.
void SetJoypadVibrationsMagnitude(INPDevice& oDevice, unsigned char iJoypad, float fMagnitude);
// Only the first joypad can be a Wiimote with sensors, and only while joypads are handled; the
// device checks that one is connected.
void EnableJoypadMotionSensors(INPDevice& oDevice, unsigned char iJoypad, bool bEnable);
void EnableJoypadIRMotionSensors(INPDevice& oDevice, unsigned char iJoypad, bool bEnable);
// The device has no multi-touch: enabling answers false, disabling succeeds.
bool EnableMultiTouch(INPDevice& oDevice, bool bEnable);
// Always true.
bool EnableVirtualMouse(INPDevice& oDevice, bool bEnable);
// Button 0 left, 1 right, 2 middle; 8 and above change nothing.
void SetVirtualMouseButtonDown(INPDevice& oDevice, unsigned int iButton, bool bDown);

}  // namespace InputOperations
}  // namespace Veldra::EngineCore
