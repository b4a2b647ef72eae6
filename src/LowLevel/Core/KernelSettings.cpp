/*
 * Keeps the engine-wide settings in static storage and checks decoded sizes against a shared
 * limit. The plain fields hold their start values before any code here runs, while the two work
 * paths are function-local strings reached through private accessors. Setting the main path also
 * passes it on to the packs; the alternative path stays here.
 */
#include "LowLevel/Core/KernelSettings.h"

#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/PakFile.h"

namespace Veldra::EngineCore {

int KernelSettings::iMode = KernelSettings::kModePlayer;
FileManager* KernelSettings::pFileManager = nullptr;
ResourceFactory* KernelSettings::pResourceFactory = nullptr;
bool KernelSettings::bWillShutdown = false;
KernelSettings::ObjectAccess KernelSettings::oObjectAccess = {nullptr, nullptr, nullptr};
KernelSettings::AIModelUnregisterFunction KernelSettings::pAIModelUnregister = nullptr;

// Made at its first use, after the string pool exists, so it is released before the pool is.
String& KernelSettings::WorkPath() {
  static String sWorkPath;
  return sWorkPath;
}

String& KernelSettings::AlternativeWorkPath() {
  static String sAlternativeWorkPath;
  return sAlternativeWorkPath;
}

String const& KernelSettings::GetWorkPath() { return WorkPath(); }

String const& KernelSettings::GetAlternativeWorkPath() { return AlternativeWorkPath(); }

void KernelSettings::SetAlternativeWorkPath(String const& sPath) { AlternativeWorkPath() = sPath; }

// The packs keep their own copy, for the worker's look-ups.
void KernelSettings::SetWorkPath(String const& sPath) {
  WorkPath() = sPath;
  PakFile::SetWorkPath(sPath);
}

bool KernelSettings::IsDecodedSizeAllowed(unsigned long long iBytes, int iLogCategory, char const* pWhat,
                                          char const* pName) {
  // Read once, so the test and the warning quote the same limit even if another thread changes it
  // in between.
  unsigned int const iLargest = GetLargestDecodedSize();
  // The limit itself passes: at the default, an 8192 x 8192 picture of 4 bytes a pixel takes
  // exactly 268435456 bytes and is accepted.
  if (iBytes <= iLargest) return true;
  Log::WarningF(iLogCategory, "%s too large (%llu bytes, more than the %u allowed) : '%s'", pWhat, iBytes, iLargest,
                pName ? pName : "");
  return false;
}

}  // namespace Veldra::EngineCore
