#pragma once
// SDL's video subsystem, which the window, the clipboard and the screen saver share. Whoever needs
// it first starts it; it then stays up for the life of the process (a clipboard text the engine
// set lives only as long as its owner does). Main thread only, as SDL's video calls are.

namespace Veldra::Platform {

class SDLVideo {
public:
  // True when the video subsystem is up with a display behind it. Without a display (neither
  // DISPLAY nor WAYLAND_DISPLAY set, or SDL could open neither) it answers false and leaves SDL as
  // it was, so that a machine without a desktop never gets SDL's stand-in drivers. A subsystem that
  // someone else started is taken as it is.
  static bool Start();

};

}  // namespace Veldra::Platform
