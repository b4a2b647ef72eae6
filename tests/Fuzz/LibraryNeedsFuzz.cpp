// Fuzz target of what a plug-in library's bytes are read for before it is loaded: any bytes as an ELF
// file whose list of needed libraries is read, to load those lying beside it first. Every name found
// lies whole within the bytes, ended there, and is never empty.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/DynamicLibrary.h"

using Veldra::Platform::DynamicLibrary;

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  // Bytes of exactly their size, so that a read past them is seen.
  std::vector<unsigned char> aBytes(data, data + size);
  std::vector<std::string> const aNames = DynamicLibrary::ListNeededLibraries(aBytes.empty() ? nullptr : aBytes.data(), aBytes.size());
  for (std::string const& sName : aNames) {
    if (sName.empty() || sName.size() >= size || std::memchr(sName.data(), '\0', sName.size())) __builtin_trap();
  }
  return 0;
}
