// Fuzz target of the desktop's user-dirs file: any bytes as $XDG_CONFIG_HOME/user-dirs.dirs, read for
// the documents and pictures folders. Whatever the file holds, an answer is an absolute path without
// a trailing slash (the home folder at worst, which is set to one).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "FuzzSupport.h"
#include "LowLevel/Core/String.h"
#include "Platform/UserFolders.h"

using Veldra::EngineCore::String;
using Veldra::Platform::UserFolders;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (setenv("XDG_CONFIG_HOME", Veldra::Fuzzing::RunFolder().c_str(), 1) != 0) std::abort();
  if (setenv("HOME", "/home/fuzz/", 1) != 0) std::abort();
  unsetenv("XDG_DOCUMENTS_DIR");
  unsetenv("XDG_PICTURES_DIR");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  Veldra::Fuzzing::WriteInput("user-dirs.dirs", data, size);
  String sPath;
  for (bool (*pGet)(String&) : {&UserFolders::GetDocuments, &UserFolders::GetPictures}) {
    sPath.Empty();
    if (!pGet(sPath)) std::abort();
    char const* p = sPath.GetBuffer();
    std::size_t const iLength = p ? std::strlen(p) : 0;
    if (!iLength || p[0] != '/' || (iLength > 1 && p[iLength - 1] == '/')) std::abort();
  }
  return 0;
}
