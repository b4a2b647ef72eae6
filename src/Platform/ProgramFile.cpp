#include "Platform/ProgramFile.h"

#include <unistd.h>

#include <vector>

namespace Veldra::Platform {

bool ProgramFile::GetPath(EngineCore::String& oPath) {
  oPath.Empty();
  // The link's length is not known beforehand: grow until the whole target fits.
  for (std::size_t iSize = 256; iSize <= (1u << 20); iSize *= 4) {
    std::vector<char> aPath(iSize);
    ssize_t const n = readlink("/proc/self/exe", aPath.data(), iSize);
    if (n < 0) return false;
    if (static_cast<std::size_t>(n) < iSize) {
      oPath.AddData(static_cast<unsigned int>(n), aPath.data());
      return !oPath.IsEmpty();
    }
  }
  return false;
}

bool ProgramFile::GetFolder(EngineCore::String& oFolder) {
  oFolder.Empty();
  EngineCore::String sPath;
  if (!GetPath(sPath)) return false;
  int const iSlash = sPath.FindLast("/");
  if (iSlash < 0) return false;
  oFolder = sPath.Left(static_cast<unsigned int>(iSlash) + 1);
  return true;
}

}  // namespace Veldra::Platform
