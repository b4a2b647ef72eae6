#pragma once
// A fresh folder under $TMPDIR (or /tmp) for one test, removed with everything in it at the end.
// Helpers write and read small files by path relative to it.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace Veldra::Testing {

class TempFolder {
public:
  TempFolder() {
    char const* pBase = getenv("TMPDIR");
    std::string pattern = std::string(pBase && *pBase ? pBase : "/tmp") + "/vox-test-XXXXXX";
    if (mkdtemp(pattern.data())) sRoot = pattern;
  }
  ~TempFolder() {
    if (sRoot.empty()) return;
    std::error_code error;
    std::filesystem::permissions(sRoot, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(sRoot, error);
  }
  TempFolder(TempFolder const&) = delete;
  TempFolder& operator=(TempFolder const&) = delete;

  bool IsValid() const { return !sRoot.empty(); }
  std::string const& Root() const { return sRoot; }
  std::string Path(std::string const& relative) const { return sRoot + "/" + relative; }

  // Creates the folders along the way.
  void Write(std::string const& relative, std::string const& content) const {
    std::filesystem::path path(Path(relative));
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
  void MakeFolder(std::string const& relative) const { std::filesystem::create_directories(Path(relative)); }
  std::string Read(std::string const& relative) const {
    std::ifstream in(Path(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Exists(std::string const& relative) const { return std::filesystem::exists(std::filesystem::symlink_status(Path(relative))); }

private:
  std::string sRoot;
};

}  // namespace Veldra::Testing
