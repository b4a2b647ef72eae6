#pragma once
// Whether the desktop may blank the screen or start its screen saver while the engine runs, through
// SDL's video subsystem (see SDLVideo). Main thread only.

namespace Veldra::Platform {

class ScreenSaver {
public:
  // Allows the screen saver again (true) or holds it off (false) for as long as the process runs or
  // until the next call. False when there is no display, where there is nothing to hold off.
  static bool SetEnabled(bool bEnabled);
};

}  // namespace Veldra::Platform
