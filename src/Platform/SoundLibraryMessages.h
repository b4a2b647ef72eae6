#pragma once
// The sound libraries' own complaints kept off the terminal. On a machine without a sound device,
// opening the output makes ALSA print its configuration errors and OpenAL Soft its failure to open a
// device, several lines on standard error from libraries the player does not speak for; the engine
// says in its log that it plays without sound instead. What a user or the host chose is left alone:
// an ALSOFT_LOGLEVEL already set, an ALSA error handler of the host's. Main thread only.

namespace Veldra::Platform {

class SoundLibraryMessages {
public:
  // Before the process's first OpenAL call (OpenAL Soft reads its log level then): OpenAL Soft logs
  // nothing unless ALSOFT_LOGLEVEL says otherwise, and ALSA's error messages go nowhere while ALSA
  // still has its default handler.
  static void Silence();
  // ALSA's default handler back, when the one in place is Silence's: before the code that holds it
  // may be unloaded.
  static void Restore();
};

}  // namespace Veldra::Platform
