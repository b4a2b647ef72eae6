#pragma once
// The platform's loadable libraries. Each successful Open, OpenImage or AddReference holds one
// reference on the library, given back by one Close; the library is unloaded when the last is given
// back. The program's own module is never unloaded.

#include <cstddef>
#include <string>
#include <vector>

namespace Veldra::Platform {

// Opaque: the system's handle of a loaded library.
struct ModuleHandle;

class DynamicLibrary {
public:
  // Loads the library file with every symbol it needs resolved now; null when it cannot be loaded.
  // The symbols of one library are not visible to the others. With a folder, the libraries it needs
  // (and they in turn) are taken from that folder first where they lie there; they stay loaded as
  // long as the library does, and go with it.
  static ModuleHandle* Open(char const* pPath, char const* pFolder = nullptr);
  // Loads a library from its bytes, as Open loads a file: what is loaded is exactly these bytes,
  // whatever becomes of the file they were read from. Each such load is a library of its own, even
  // for bytes loaded before. The name labels it for the system's tools only; the folder is as for
  // Open. Null when the bytes cannot be loaded.
  static ModuleHandle* OpenImage(void const* pBytes, unsigned int iSize, char const* pName,
                                 char const* pFolder = nullptr);
  // The program's own module: its exported symbols and those of the libraries it was linked with.
  static ModuleHandle* GetProgramModule();
  // One more reference on a loaded library; false when the library is no longer loaded.
  static bool AddReference(ModuleHandle* pHandle);
  // Gives one reference back; null and the program's module are ignored.
  static void Close(ModuleHandle* pHandle);
  // The address of the exported symbol, or null.
  static void* GetSymbol(ModuleHandle* pHandle, char const* pName);
  // The names of the libraries a library's bytes list as needed, as Open reads them to look beside
  // it: only from an ELF file of this process's class and byte order, each name whole within the bytes.
  static std::vector<std::string> ListNeededLibraries(unsigned char const* pBytes, std::size_t iSize);

private:
  static ModuleHandle* OpenImageFile(void const* pBytes, unsigned int iSize, char const* pName);
};

}  // namespace Veldra::Platform
