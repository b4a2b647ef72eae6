// Fuzz target of the desktop's user-dirs file: any bytes as $XDG_CONFIG_HOME/user-dirs.dirs, read for
// the documents and pictures folders. Whatever the file holds, an answer is an absolute path without
// a trailing slash (the home folder at worst, which is set to one).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "Platform/UserFolders.h"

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
  std::string sPath;
  for (bool (*pGet)(std::string&) : {&UserFolders::GetDocuments, &UserFolders::GetPictures}) {
    sPath.clear();
    if (!pGet(sPath)) std::abort();
    // A path holds no zero byte: its C length is its whole length.
    std::size_t const iLength = std::strlen(sPath.c_str());
    if (iLength != sPath.size()) std::abort();
    if (!iLength || sPath[0] != '/' || (iLength > 1 && sPath[iLength - 1] == '/')) std::abort();
  }
  return 0;
}
