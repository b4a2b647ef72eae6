// Where a piece of loaded code comes from: the test program's own code lies in the program file, a
// library's code in the library's own file (the link it was loaded through resolved), and an address
// that no loaded file holds in none.

#include "Platform/ProgramFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Platform/DynamicLibrary.h"
#include "Support/TempFolder.h"

namespace Veldra::Platform {
namespace {

int OwnCode() { return 1; }

TEST(ProgramFileTest, CodeLiesInTheFileItWasLoadedFrom) {
  std::string sProgram;
  ASSERT_TRUE(ProgramFile::GetPath(sProgram));
  std::string sPath;
  EXPECT_TRUE(ProgramFile::GetModulePath(reinterpret_cast<void const*>(&OwnCode), sPath));
  EXPECT_EQ(sPath, sProgram);

  Veldra::Testing::TempFolder const oTemp;
  std::filesystem::create_symlink(VOX_SAMPLE_MODULE_PATH, oTemp.Path("link.so"));
  ModuleHandle* pModule = DynamicLibrary::Open(oTemp.Path("link.so").c_str());
  ASSERT_NE(pModule, nullptr);
  void const* pAdd = DynamicLibrary::GetSymbol(pModule, "VoxSampleModuleAdd");
  EXPECT_TRUE(ProgramFile::GetModulePath(pAdd, sPath));
  EXPECT_EQ(sPath, std::filesystem::canonical(VOX_SAMPLE_MODULE_PATH).string());
  DynamicLibrary::Close(pModule);

  int iOnTheStack = 0;
  EXPECT_FALSE(ProgramFile::GetModulePath(&iOnTheStack, sPath));
  EXPECT_EQ(sPath, "");
  EXPECT_FALSE(ProgramFile::GetModulePath(nullptr, sPath));
}

}  // namespace
}  // namespace Veldra::Platform
