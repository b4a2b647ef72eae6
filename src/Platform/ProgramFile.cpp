#include "Platform/ProgramFile.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <vector>

#include "Platform/FileSystem.h"

namespace Veldra::Platform {

bool ProgramFile::GetPath(std::string& oPath) {
  oPath.clear();
  // The link's length is not known beforehand: grow until the whole target fits.
  for (std::size_t iSize = 256; iSize <= (1u << 20); iSize *= 4) {
    std::vector<char> aPath(iSize);
    ssize_t const n = readlink("/proc/self/exe", aPath.data(), iSize);
    if (n < 0) return false;
    if (static_cast<std::size_t>(n) < iSize) {
      oPath.assign(aPath.data(), static_cast<std::size_t>(n));
      return !oPath.empty();
    }
  }
  return false;
}

bool ProgramFile::GetFolder(std::string& oFolder) {
  oFolder.clear();
  std::string sPath;
  if (!GetPath(sPath)) return false;
  std::size_t const iSlash = sPath.rfind('/');
  if (iSlash == std::string::npos) return false;
  oFolder = sPath.substr(0, iSlash + 1);
  return true;
}

bool ProgramFile::GetModulePath(void const* pCode, std::string& oPath) {
  oPath.clear();
  Dl_info oInfo{};
  link_map* pMap = nullptr;
  if (!pCode || !dladdr1(pCode, &oInfo, reinterpret_cast<void**>(&pMap), RTLD_DL_LINKMAP) || !pMap) return false;
  // The program's own entry has no name (the loader would answer its argv[0], which may be relative
  // to a folder long left, or any text its starter chose).
  if (!pMap->l_name || !*pMap->l_name) return GetPath(oPath);
  oPath = FileSystem::GetCanonicalPath(pMap->l_name);
  return !oPath.empty();
}

}  // namespace Veldra::Platform
