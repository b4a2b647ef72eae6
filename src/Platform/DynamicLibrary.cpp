#include "Platform/DynamicLibrary.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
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

// Loads, from the folder, each library this one needs that lies there (and, first, what that one
// needs there), and keeps a handle on each in oBeside; names with a "/" are paths of their own. Each
// name is looked at once, and the chain stops at a depth no real library reaches, so that libraries
// needing each other end.
constexpr int kMaxBesideDepth = 16;

struct Beside {
  std::string sFolder;
  std::vector<std::string> aSeen;
  std::vector<void*> aLoaded;
};

void LoadBeside(unsigned char const* pBytes, std::size_t iSize, Beside& oBeside, int iDepth);

void LoadFileBeside(std::string const& sPath, Beside& oBeside, int iDepth) {
  if (IsLoaded(sPath.c_str())) return;
  int const iFile = open(sPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (iFile < 0) return;
  struct stat oStatus;
  if (fstat(iFile, &oStatus) == 0 && S_ISREG(oStatus.st_mode) && oStatus.st_size > 0) {
    std::size_t const iSize = static_cast<std::size_t>(oStatus.st_size);
    void* pMap = mmap(nullptr, iSize, PROT_READ, MAP_PRIVATE, iFile, 0);
    if (pMap != MAP_FAILED) {
      LoadBeside(static_cast<unsigned char const*>(pMap), iSize, oBeside, iDepth);
      munmap(pMap, iSize);
    }
  }
  close(iFile);
}

void LoadBeside(unsigned char const* pBytes, std::size_t iSize, Beside& oBeside, int iDepth) {
  if (iDepth >= kMaxBesideDepth) return;
  for (std::string const& sName : DynamicLibrary::ListNeededLibraries(pBytes, iSize)) {
    if (sName.find('/') != std::string::npos) continue;
    bool bSeen = false;
    for (std::string const& s : oBeside.aSeen) bSeen = bSeen || s == sName;
    if (bSeen) continue;
    oBeside.aSeen.push_back(sName);
    std::string const sPath = oBeside.sFolder + "/" + sName;
    if (access(sPath.c_str(), F_OK) != 0 || IsLoaded(sPath.c_str())) continue;
    LoadFileBeside(sPath, oBeside, iDepth + 1);
    if (void* pHandle = dlopen(sPath.c_str(), RTLD_NOW | RTLD_LOCAL)) oBeside.aLoaded.push_back(pHandle);
  }
}

// The libraries loaded from beside a library are held only until it is loaded: from then on it holds
// them itself, as the libraries it needs, and they go when it goes (or at once, when it did not load).
void ReleaseBeside(Beside& oBeside) {
  for (auto i = oBeside.aLoaded.rbegin(); i != oBeside.aLoaded.rend(); ++i) dlclose(*i);
  oBeside.aLoaded.clear();
}

// Newer systems may make memory files unable to hold code unless they are made with this flag;
// older ones do not know it (and refuse it) and let any memory file hold code.
constexpr unsigned int kMemoryFileExecutable = 0x0010;

}  // namespace

// The names a library lists as needed (its DT_NEEDED entries), read from its bytes: an ELF file of
// this process's class and byte order, every offset checked against the bytes there are. Anything
// else lists nothing, and the system's own load then answers for it.
std::vector<std::string> DynamicLibrary::ListNeededLibraries(unsigned char const* pBytes, std::size_t iSize) {
  std::vector<std::string> aNames;
  ElfW(Ehdr) oHeader;
  if (!pBytes || iSize < sizeof oHeader) return aNames;
  std::memcpy(&oHeader, pBytes, sizeof oHeader);
  constexpr unsigned char kClass = __ELF_NATIVE_CLASS == 64 ? ELFCLASS64 : ELFCLASS32;
  if (std::memcmp(oHeader.e_ident, ELFMAG, SELFMAG) != 0 || oHeader.e_ident[EI_CLASS] != kClass ||
      oHeader.e_ident[EI_DATA] != (__BYTE_ORDER == __LITTLE_ENDIAN ? ELFDATA2LSB : ELFDATA2MSB) ||
      oHeader.e_phentsize != sizeof(ElfW(Phdr)) || oHeader.e_phoff > iSize ||
      oHeader.e_phnum > (iSize - oHeader.e_phoff) / sizeof(ElfW(Phdr))) {
    return aNames;
  }
  std::vector<ElfW(Phdr)> aSegments(oHeader.e_phnum);
  if (!aSegments.empty()) {
    std::memcpy(aSegments.data(), pBytes + oHeader.e_phoff, aSegments.size() * sizeof(ElfW(Phdr)));
  }
  ElfW(Phdr) const* pDynamic = nullptr;
  for (ElfW(Phdr) const& oSegment : aSegments) {
    if (oSegment.p_type == PT_DYNAMIC) pDynamic = &oSegment;
  }
  if (!pDynamic || pDynamic->p_offset > iSize || pDynamic->p_filesz > iSize - pDynamic->p_offset) return aNames;
  std::vector<ElfW(Xword)> aNeeded;
  ElfW(Addr) iTableAddress = 0;
  ElfW(Xword) iTableSize = 0;
  bool bTable = false;
  for (std::size_t i = 0; i + sizeof(ElfW(Dyn)) <= pDynamic->p_filesz; i += sizeof(ElfW(Dyn))) {
    ElfW(Dyn) oEntry;
    std::memcpy(&oEntry, pBytes + pDynamic->p_offset + i, sizeof oEntry);
    if (oEntry.d_tag == DT_NULL) break;
    if (oEntry.d_tag == DT_NEEDED) aNeeded.push_back(oEntry.d_un.d_val);
    if (oEntry.d_tag == DT_STRTAB) {
      iTableAddress = oEntry.d_un.d_ptr;
      bTable = true;
    }
    if (oEntry.d_tag == DT_STRSZ) iTableSize = oEntry.d_un.d_val;
  }
  if (!bTable) return aNames;
  // The table is named by its address once loaded: the loaded segment that holds it gives its place
  // in the file.
  std::size_t iTable = 0, iTableEnd = 0;
  bool bFound = false;
  for (ElfW(Phdr) const& oSegment : aSegments) {
    if (oSegment.p_type != PT_LOAD || iTableAddress < oSegment.p_vaddr ||
        iTableAddress - oSegment.p_vaddr >= oSegment.p_filesz || oSegment.p_offset > iSize) {
      continue;
    }
    iTable = oSegment.p_offset + (iTableAddress - oSegment.p_vaddr);
    std::size_t const iSegmentEnd =
        oSegment.p_filesz > iSize - oSegment.p_offset ? iSize : oSegment.p_offset + oSegment.p_filesz;
    if (iTable >= iSegmentEnd) continue;
    iTableEnd = iTableSize < iSegmentEnd - iTable ? iTable + iTableSize : iSegmentEnd;
    bFound = true;
    break;
  }
  if (!bFound) return aNames;
  for (ElfW(Xword) iName : aNeeded) {
    if (iName >= iTableEnd - iTable) continue;
    char const* pName = reinterpret_cast<char const*>(pBytes + iTable + iName);
    std::size_t const iLength = strnlen(pName, iTableEnd - iTable - iName);
    if (iLength == 0 || iLength == iTableEnd - iTable - iName) continue;  // empty, or not ended in the table
    aNames.emplace_back(pName, iLength);
  }
  return aNames;
}

static void* ProgramModule() {
  // dlopen of null always answers the same handle; it is asked once and never closed.
  static void* const pProgram = dlopen(nullptr, RTLD_NOW);
  return pProgram;
}

ModuleHandle* DynamicLibrary::Open(char const* pPath, char const* pFolder) {
  if (!pPath || !*pPath) return nullptr;
  Beside oBeside;
  if (pFolder && *pFolder) {
    try {
      oBeside.sFolder = pFolder;
      LoadFileBeside(pPath, oBeside, 0);
    } catch (std::bad_alloc const&) {
      // Without room for the lists the library loads by the system's rules alone.
    }
  }
  void* pHandle = dlopen(pPath, RTLD_NOW | RTLD_LOCAL);
  ReleaseBeside(oBeside);
  return static_cast<ModuleHandle*>(pHandle);
}

ModuleHandle* DynamicLibrary::OpenImage(void const* pBytes, unsigned int iSize, char const* pName,
                                        char const* pFolder) {
  if (!pBytes || iSize == 0) return nullptr;
  Beside oBeside;
  if (pFolder && *pFolder) {
    try {
      oBeside.sFolder = pFolder;
      LoadBeside(static_cast<unsigned char const*>(pBytes), iSize, oBeside, 0);
    } catch (std::bad_alloc const&) {
      // As in Open.
    }
  }
  ModuleHandle* pHandle = OpenImageFile(pBytes, iSize, pName);
  ReleaseBeside(oBeside);
  return pHandle;
}

ModuleHandle* DynamicLibrary::OpenImageFile(void const* pBytes, unsigned int iSize, char const* pName) {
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
