#include "Platform/DynamicLibrary.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <new>
#include <vector>

#include "Platform/CriticalSection.h"

namespace Veldra::Platform {

namespace {

// A library loaded from bytes is loaded from a sealed memory file through its path
// "/proc/self/fd/<n>". The system knows a loaded library by its path and would answer the loaded
// one to a later load of the same path, so the memory file stays open (its number taken) while
// the library is loaded, and is closed once the last reference is given back and the library is
// gone. A library that the system keeps loaded all the same keeps its file for good.
struct ImageFile {
  void* pHandle;
  int iFile;
  unsigned int iReferences;
};

CriticalSection& ImageLock() {
  static CriticalSection oLock;
  return oLock;
}

std::vector<ImageFile>& ImageFiles() {
  static std::vector<ImageFile> aFiles;
  return aFiles;
}

ImageFile* FindImageFile(void* pHandle) {
  for (ImageFile& oFile : ImageFiles()) {
    if (oFile.pHandle == pHandle) return &oFile;
  }
  return nullptr;
}

bool AddImageFile(ImageFile const& oFile) {
  try {
    ImageFiles().push_back(oFile);
    return true;
  } catch (std::bad_alloc const&) {
    return false;
  }
}

struct ImagePath {
  explicit ImagePath(int iFile) { std::snprintf(aText, sizeof(aText), "/proc/self/fd/%d", iFile); }
  char aText[32];
};

bool IsLoaded(char const* pPath) {
  void* pHandle = dlopen(pPath, RTLD_LAZY | RTLD_NOLOAD);
  if (pHandle) dlclose(pHandle);
  return pHandle != nullptr;
}

// Closes the memory file of a library given back for the last time, unless it is still loaded.
void ReleaseImageFile(int iFile) {
  if (!IsLoaded(ImagePath(iFile).aText)) close(iFile);
}

bool WriteAll(int iFile, unsigned char const* pBytes, unsigned int iSize) {
  while (iSize > 0) {
    ssize_t iWritten = write(iFile, pBytes, iSize);
    if (iWritten < 0 && errno == EINTR) continue;
    if (iWritten <= 0) return false;
    pBytes += iWritten;
    iSize -= static_cast<unsigned int>(iWritten);
  }
  return true;
}

// Newer systems may make memory files unable to hold code unless they are made with this flag;
// older ones do not know it (and refuse it) and let any memory file hold code.
constexpr unsigned int kMemoryFileExecutable = 0x0010;

}  // namespace

static void* ProgramModule() {
  // dlopen of null always answers the same handle; it is asked once and never closed.
  static void* const pProgram = dlopen(nullptr, RTLD_NOW);
  return pProgram;
}

ModuleHandle* DynamicLibrary::Open(char const* pPath) {
  if (!pPath || !*pPath) return nullptr;
  return static_cast<ModuleHandle*>(dlopen(pPath, RTLD_NOW | RTLD_LOCAL));
}

ModuleHandle* DynamicLibrary::OpenImage(void const* pBytes, unsigned int iSize, char const* pName) {
  if (!pBytes || iSize == 0) return nullptr;
  char const* pLabel = pName && *pName ? pName : "library";
  int iFile = memfd_create(pLabel, MFD_CLOEXEC | MFD_ALLOW_SEALING | kMemoryFileExecutable);
  if (iFile < 0 && errno == EINVAL) iFile = memfd_create(pLabel, MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (iFile < 0) return nullptr;
  ImagePath oPath(iFile);
  CriticalSectionLock oLock(ImageLock());
  void* pHandle = nullptr;
  // Sealed, the file can no longer change; a library already known by its path is never answered.
  if (WriteAll(iFile, static_cast<unsigned char const*>(pBytes), iSize) &&
      fcntl(iFile, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) == 0 &&
      !IsLoaded(oPath.aText)) {
    pHandle = dlopen(oPath.aText, RTLD_NOW | RTLD_LOCAL);
  }
  if (!pHandle) {
    close(iFile);
    return nullptr;
  }
  if (!AddImageFile({pHandle, iFile, 1})) {
    dlclose(pHandle);
    ReleaseImageFile(iFile);
    return nullptr;
  }
  return static_cast<ModuleHandle*>(pHandle);
}

ModuleHandle* DynamicLibrary::GetProgramModule() { return static_cast<ModuleHandle*>(ProgramModule()); }

bool DynamicLibrary::AddReference(ModuleHandle* pHandle) {
  if (!pHandle) return false;
  if (pHandle == ProgramModule()) return true;
  link_map* pMap = nullptr;
  if (dlinfo(pHandle, RTLD_DI_LINKMAP, &pMap) != 0 || !pMap || !pMap->l_name) return false;
  // Opening a loaded library again by its own file name gives the same handle one more reference.
  void* pAgain = dlopen(pMap->l_name, RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
  if (pAgain != pHandle) {
    if (pAgain) dlclose(pAgain);
    return false;
  }
  CriticalSectionLock oLock(ImageLock());
  if (ImageFile* pImage = FindImageFile(pHandle)) ++pImage->iReferences;
  return true;
}

void DynamicLibrary::Close(ModuleHandle* pHandle) {
  if (!pHandle || pHandle == ProgramModule()) return;
  CriticalSectionLock oLock(ImageLock());
  ImageFile* pImage = FindImageFile(pHandle);
  dlclose(pHandle);
  if (!pImage || --pImage->iReferences > 0) return;
  ReleaseImageFile(pImage->iFile);
  std::vector<ImageFile>& aFiles = ImageFiles();
  aFiles.erase(aFiles.begin() + (pImage - aFiles.data()));
  // The table's storage goes back with its last library.
  if (aFiles.empty()) std::vector<ImageFile>().swap(aFiles);
}

void* DynamicLibrary::GetSymbol(ModuleHandle* pHandle, char const* pName) {
  if (!pHandle || !pName) return nullptr;
  return dlsym(pHandle, pName);
}

}  // namespace Veldra::Platform
