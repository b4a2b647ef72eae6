#include "Platform/SoundLibraryMessages.h"

#include <string>

#include "Platform/DynamicLibrary.h"
#include "Platform/Environment.h"

namespace Veldra::Platform {

namespace {

// ALSA's error handler: printf-like, with the place of the complaint first.
using ALSAErrorHandler = void (*)(char const* pFile, int iLine, char const* pFunction, int iError, char const* pFormat,
                                  ...);
using ALSASetErrorHandler = int (*)(ALSAErrorHandler);

void SayNothing(char const*, int, char const*, int, char const*, ...) {}

// The ALSA library OpenAL Soft talks to, when there is one on the machine: the same library object
// however often it is opened. Kept open for the process once found.
struct ALSA {
  ModuleHandle* pLibrary = nullptr;
  ALSASetErrorHandler fSetHandler = nullptr;
  ALSAErrorHandler* pHandler = nullptr;  // the library's current handler ("snd_lib_error")

  bool Reach() {
    if (fSetHandler && pHandler) return true;
    if (!pLibrary) pLibrary = DynamicLibrary::Open("libasound.so.2");
    if (!pLibrary) return false;
    fSetHandler =
        reinterpret_cast<ALSASetErrorHandler>(DynamicLibrary::GetSymbol(pLibrary, "snd_lib_error_set_handler"));
    pHandler = static_cast<ALSAErrorHandler*>(DynamicLibrary::GetSymbol(pLibrary, "snd_lib_error"));
    return fSetHandler && pHandler;
  }
};
ALSA gALSA;

}  // namespace

void SoundLibraryMessages::Silence() {
  std::string sLevel;
  if (!Environment::Get("ALSOFT_LOGLEVEL", sLevel)) Environment::Set("ALSOFT_LOGLEVEL", "0");
  if (!gALSA.Reach()) return;
  // ALSA names no default to compare with: a null handler puts the default back, and a handler
  // other than that was set by someone else, whose it stays.
  ALSAErrorHandler const fCurrent = *gALSA.pHandler;
  if (fCurrent == &SayNothing) return;
  gALSA.fSetHandler(nullptr);
  if (*gALSA.pHandler != fCurrent) {
    gALSA.fSetHandler(fCurrent);
    return;
  }
  gALSA.fSetHandler(&SayNothing);
}

void SoundLibraryMessages::Restore() {
  if (gALSA.pHandler && *gALSA.pHandler == &SayNothing) gALSA.fSetHandler(nullptr);
}

}  // namespace Veldra::Platform
