#pragma once
// One joystick or game pad through SDL, read as the classic joystick interface read them: axes ranged
// -1024..1024 and named X, Y, Z, Rx, Ry, Rz and slider in SDL's order, buttons by number, and a
// rumble whose strength can be changed. A pad that SDL knows as a game controller has its sticks as
// X/Y (left) and Z/Rz (right) and no other axis. Main thread only.

#include <string>

namespace Veldra::Platform {

class SDLJoystick {
public:
  // Axis numbers: bit (1 << axis) of GetAxesMask.
  enum Axis { kAxisX, kAxisY, kAxisZ, kAxisRx, kAxisRy, kAxisRz, kAxisSlider, kAxisCount };

  // SDL's joystick and game-controller support, held while joypads are handled: false, with SDL's
  // reason in oReason, when it cannot start.
  static bool StartSubsystem(std::string& oReason);
  static void StopSubsystem();
  // Joysticks attached now, found by Open's index.
  static int GetCount();
  static char const* GetAxisName(unsigned int iAxis);

  SDLJoystick();
  ~SDLJoystick();
  SDLJoystick(SDLJoystick const&) = delete;
  SDLJoystick& operator=(SDLJoystick const&) = delete;

  // Opens joystick iIndex (0 to GetCount() - 1); false when SDL cannot.
  bool Open(int iIndex);
  void Close();
  bool IsOpen() const { return pJoystick != nullptr; }
  char const* GetName() const;
  unsigned int GetAxesMask() const { return iAxesMask; }

  // Brings SDL's view of every open joystick up to date (SDL does it too when its events are pumped).
  static void UpdateAll();
  // Axis iAxis in -1024..1024, 0 for an axis the device does not have.
  int GetAxis(unsigned int iAxis) const;
  // Bit i set while button i (0 to 15) is down.
  unsigned short GetButtons() const;

  bool HasRumble() const;
  // Rumbles with a strength of |fMagnitude| (at most 1; 0 stops it) until the next call. False when
  // the device refused it.
  bool Rumble(float fMagnitude);
  // Renews a running rumble before SDL's own time limit ends it.
  void KeepRumbling();

private:
  void* pJoystick;     // SDL_Joystick, owned (through pController when that is set)
  void* pController;   // SDL_GameController or null
  unsigned int iAxesMask;
  unsigned short iRumble;          // the strength last sent, 0 when still
  unsigned int iRumbleSentTicks;   // SDL's milliseconds then
};

}  // namespace Veldra::Platform
