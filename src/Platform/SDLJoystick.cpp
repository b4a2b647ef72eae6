/*
 * Wraps one SDL device and its rumble. Open takes one of two paths, SDL's game-controller mapping
 * where there is one and the plain joystick otherwise, and notes in iAxesMask which axes that path
 * can answer. GetAxis follows the mask and the path, while buttons, name and rumble go to the
 * joystick handle on both. Rumble leaves its strength and time behind for KeepRumbling, which has
 * to be called regularly. StartSubsystem comes before the rest.
 */
#include "Platform/SDLJoystick.h"

#include <math.h>

#include <SDL2/SDL.h>

namespace Veldra::Platform {

namespace {

// SDL limits one rumble's length; a rumble is sent for a minute and renewed after half of it.
constexpr Uint32 kRumbleMilliseconds = 60000;
constexpr Uint32 kRumbleRenewMilliseconds = 30000;

int ScaleAxis(Sint16 iValue) {
  // The division drops the fraction: 32767 gives 1024, 16384 gives 512, -32768 gives -1024, and
  // anything from -31 to 31 gives 0.
  int iScaled = int(iValue) * 1024 / 32767;
  return iScaled < -1024 ? -1024 : iScaled;
}

}  // namespace

bool SDLJoystick::StartSubsystem(std::string& oReason) {
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) == 0) return true;
  oReason = SDL_GetError();
  return false;
}

void SDLJoystick::StopSubsystem() { SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER); }

int SDLJoystick::GetCount() {
  int iCount = SDL_NumJoysticks();
  return iCount < 0 ? 0 : iCount;
}

char const* SDLJoystick::GetAxisName(unsigned int iAxis) {
  static char const* const kNames[kAxisCount] = {"X", "Y", "Z", "Rx", "Ry", "Rz", "Slider"};
  return iAxis < kAxisCount ? kNames[iAxis] : "";
}

SDLJoystick::SDLJoystick()
    : pJoystick(nullptr), pController(nullptr), iAxesMask(0), iRumble(0), iRumbleSentTicks(0) {}

SDLJoystick::~SDLJoystick() { Close(); }

bool SDLJoystick::Open(int iIndex) {
  // Releases the previous device first, so a failed open leaves the object closed.
  Close();
  if (SDL_IsGameController(iIndex)) {
    SDL_GameController* pPad = SDL_GameControllerOpen(iIndex);
    if (!pPad) return false;
    pController = pPad;
    // This handle belongs to the pad and goes with it, so Close must not close it separately.
    pJoystick = SDL_GameControllerGetJoystick(pPad);
    iAxesMask = (1u << kAxisX) | (1u << kAxisY) | (1u << kAxisZ) | (1u << kAxisRz);
    return true;
  }
  SDL_Joystick* pStick = SDL_JoystickOpen(iIndex);
  if (!pStick) return false;
  pJoystick = pStick;
  int iAxes = SDL_JoystickNumAxes(pStick);
  // SDL answers a negative count on error, which must not reach the shift below.
  if (iAxes < 0) iAxes = 0;
  if (iAxes > kAxisCount) iAxes = kAxisCount;
  // One bit for each axis from the lowest: 3 axes give 7, none gives 0.
  iAxesMask = (1u << iAxes) - 1;
  return true;
}

void SDLJoystick::Close() {
  // Once SDL's joystick support has stopped (SDL_Quit), it has closed every joystick itself.
  bool const bLive = SDL_WasInit(SDL_INIT_JOYSTICK) != 0;
  if (pController && bLive) SDL_GameControllerClose(static_cast<SDL_GameController*>(pController));
  else if (pJoystick && bLive) SDL_JoystickClose(static_cast<SDL_Joystick*>(pJoystick));
  // Cleared even when SDL has stopped, since the handles are dead by then.
  pController = pJoystick = nullptr;
  iAxesMask = 0;
  // Otherwise KeepRumbling would send the old strength to the next device opened.
  iRumble = 0;
}

char const* SDLJoystick::GetName() const {
  char const* pName = pJoystick ? SDL_JoystickName(static_cast<SDL_Joystick*>(pJoystick)) : nullptr;
  return pName ? pName : "";
}

void SDLJoystick::UpdateAll() { SDL_JoystickUpdate(); }

int SDLJoystick::GetAxis(unsigned int iAxis) const {
  // The range test comes before the shift. For a pad the mask lets through just X, Y, Z and Rz, so
  // the last case below is Rz.
  if (!pJoystick || iAxis >= kAxisCount || !(iAxesMask & (1u << iAxis))) return 0;
  if (pController) {
    SDL_GameControllerAxis eAxis = iAxis == kAxisX   ? SDL_CONTROLLER_AXIS_LEFTX
                                   : iAxis == kAxisY ? SDL_CONTROLLER_AXIS_LEFTY
                                   : iAxis == kAxisZ ? SDL_CONTROLLER_AXIS_RIGHTX
                                                     : SDL_CONTROLLER_AXIS_RIGHTY;
    return ScaleAxis(SDL_GameControllerGetAxis(static_cast<SDL_GameController*>(pController), eAxis));
  }
  return ScaleAxis(SDL_JoystickGetAxis(static_cast<SDL_Joystick*>(pJoystick), int(iAxis)));
}

unsigned short SDLJoystick::GetButtons() const {
  if (!pJoystick) return 0;
  SDL_Joystick* pStick = static_cast<SDL_Joystick*>(pJoystick);
  int iButtons = SDL_JoystickNumButtons(pStick);
  unsigned short iBits = 0;
  // An error gives a negative count and no pass; buttons from 16 on have no bit. A pad's buttons
  // keep their raw joystick numbers.
  for (int i = 0; i < iButtons && i < 16; ++i) {
    if (SDL_JoystickGetButton(pStick, i)) iBits = static_cast<unsigned short>(iBits | (1u << i));
  }
  return iBits;
}

bool SDLJoystick::HasRumble() const {
  return pJoystick && SDL_JoystickHasRumble(static_cast<SDL_Joystick*>(pJoystick)) == SDL_TRUE;
}

bool SDLJoystick::Rumble(float fMagnitude) {
  if (!pJoystick) return false;
  float fStrength = fabsf(fMagnitude);
  // Written as a negation so that NaN gets in too: NaN becomes 0, infinity 1.
  if (!(fStrength <= 1.0f)) fStrength = isnan(fStrength) ? 0.0f : 1.0f;
  Uint16 iStrength = static_cast<Uint16>(fStrength * 65535.0f);
  if (SDL_JoystickRumble(static_cast<SDL_Joystick*>(pJoystick), iStrength, iStrength, kRumbleMilliseconds) != 0)
    return false;
  // Recorded only on success: after a refusal KeepRumbling goes on with the earlier strength.
  iRumble = iStrength;
  iRumbleSentTicks = SDL_GetTicks();
  return true;
}

void SDLJoystick::KeepRumbling() {
  // Unsigned subtraction stays right when the tick counter wraps: sent at 0xFFFFFF00 and now at
  // 0x100 is 512 ms.
  if (!pJoystick || iRumble == 0 || SDL_GetTicks() - iRumbleSentTicks < kRumbleRenewMilliseconds) return;
  SDL_JoystickRumble(static_cast<SDL_Joystick*>(pJoystick), iRumble, iRumble, kRumbleMilliseconds);
  iRumbleSentTicks = SDL_GetTicks();
}

}  // namespace Veldra::Platform
