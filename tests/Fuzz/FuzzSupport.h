#pragma once
// What the fuzz targets share: a folder of the run's own, removed at exit, and whole-file writes into
// it (readers that take a path read the input from there); and a reader of the input step by step.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace Veldra::Fuzzing {

// The folder, made at the first call and removed with the process's statics; its path ends without
// a separator. In memory when the system offers a memory file system: every input goes through it.
inline std::string const& RunFolder() {
  struct Folder {
    static std::filesystem::path Base() {
      std::error_code oError;
      if (std::filesystem::is_directory("/dev/shm", oError)) return "/dev/shm";
      return std::filesystem::temp_directory_path();
    }
    Folder() : sPath((Base() / "vox-fuzz-XXXXXX").string()) {
      if (!mkdtemp(sPath.data())) std::abort();
    }
    ~Folder() {
      std::error_code oError;
      std::filesystem::remove_all(sPath, oError);
    }
    std::string sPath;
  };
  static Folder const oFolder;
  return oFolder.sPath;
}

// Writes the bytes as the whole file at the path under the run's folder (its folders made) and answers
// the full path.
inline std::string WriteInput(std::string const& sRelative, std::uint8_t const* pData, std::size_t iSize) {
  std::filesystem::path oPath = std::filesystem::path(RunFolder()) / sRelative;
  std::filesystem::create_directories(oPath.parent_path());
  std::FILE* pFile = std::fopen(oPath.c_str(), "wb");
  if (!pFile) std::abort();
  if (iSize && std::fwrite(pData, 1, iSize, pFile) != iSize) std::abort();
  std::fclose(pFile);
  return oPath.string();
}

// The whole file at the path under the run's folder; empty when it cannot be read.
inline std::string ReadFile(std::string const& sRelative) {
  std::string sBytes;
  std::FILE* pFile = std::fopen((std::filesystem::path(RunFolder()) / sRelative).c_str(), "rb");
  if (!pFile) return sBytes;
  char aChunk[4096];
  for (std::size_t n; (n = std::fread(aChunk, 1, sizeof(aChunk), pFile)) > 0;) sBytes.append(aChunk, n);
  std::fclose(pFile);
  return sBytes;
}

// The input read step by step, for targets that draw their calls from it; past its end every read
// gives zeros.
struct InputReader {
  std::uint8_t const* p;
  std::size_t n;
  std::uint8_t Byte() {
    if (!n) return 0;
    --n;
    return *p++;
  }
  unsigned int Short() { return Byte() | (Byte() << 8u); }
  std::string Bytes(std::size_t iCount) {
    if (iCount > n) iCount = n;
    std::string s(reinterpret_cast<char const*>(p), iCount);
    p += iCount;
    n -= iCount;
    return s;
  }
};

}  // namespace Veldra::Fuzzing
