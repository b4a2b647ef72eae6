#include "LowLevel/Core/SharedLibrary.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

using Veldra::EngineCore::Buffer;
using Veldra::EngineCore::SharedLibrary;
using Veldra::EngineCore::String;

extern "C" __attribute__((visibility("default"), used)) int VoxCoreTestExport() { return 42; }

namespace {

using AddFunction = int (*)(int, int);
constexpr char const* kSearchPath = "LD_LIBRARY_PATH";

bool IsLoaded(char const* path) {
  void* handle = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

std::string SearchPath() {
  char const* value = getenv(kSearchPath);
  return value ? value : "<unset>";
}

// Each test starts from a known library search path, which no library opened or closed may change (a
// program the engine starts would inherit it), and leaves the process's own value as it found it.
class SharedLibraryTest : public ::testing::Test {
protected:
  void SetUp() override {
    char const* value = getenv(kSearchPath);
    bHadValue = value != nullptr;
    if (value) sSaved = value;
    setenv(kSearchPath, "/opt/vox", 1);
  }
  void TearDown() override {
    if (bHadValue) setenv(kSearchPath, sSaved.c_str(), 1);
    else unsetenv(kSearchPath);
  }
  bool bHadValue = false;
  std::string sSaved;
};

TEST_F(SharedLibraryTest, OpensALibraryAndFindsItsFunction) {
  SharedLibrary library;
  EXPECT_FALSE(library.IsOpen());
  EXPECT_EQ(library.GetSymbol(String("VoxSampleModuleAdd")), nullptr);
  ASSERT_TRUE(library.Open(String(VOX_SAMPLE_MODULE_PATH)));
  EXPECT_TRUE(library.IsOpen());
  auto add = reinterpret_cast<AddFunction>(library.GetSymbol(String("VoxSampleModuleAdd")));
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add(20, 22), 42);
  EXPECT_EQ(library.GetSymbol(String("NoSuchFunction")), nullptr);
  EXPECT_EQ(SearchPath(), "/opt/vox");

  library.Close();
  EXPECT_FALSE(library.IsOpen());
  EXPECT_FALSE(IsLoaded(VOX_SAMPLE_MODULE_PATH));
  EXPECT_EQ(library.GetSymbol(String("VoxSampleModuleAdd")), nullptr);
  EXPECT_EQ(SearchPath(), "/opt/vox");
}

TEST_F(SharedLibraryTest, AFileUrlIsOpenedByItsPath) {
  SharedLibrary library;
  ASSERT_TRUE(library.Open(String((std::string("file://") + VOX_SAMPLE_MODULE_PATH).c_str())));
  EXPECT_NE(library.GetSymbol(String("VoxSampleModuleAdd")), nullptr);
  EXPECT_EQ(SearchPath(), "/opt/vox");
}

// Opening touches no environment variable, whether the library loads or not, with or without a
// search path set before.
TEST_F(SharedLibraryTest, OpeningALibraryLeavesTheSearchPathAlone) {
  struct Row {
    char const* pBefore;  // null: unset
    std::string sPath;
  } const aRows[] = {
      {"/opt/vox", "Plugins/Foo/Foo.so"},
      {nullptr, "Plugins/Foo/Foo.so"},
      {"/opt/vox", VOX_SAMPLE_MODULE_PATH},
      {nullptr, VOX_SAMPLE_MODULE_PATH},
  };
  for (Row const& row : aRows) {
    SCOPED_TRACE(row.sPath);
    if (row.pBefore) setenv(kSearchPath, row.pBefore, 1);
    else unsetenv(kSearchPath);
    std::string const before = SearchPath();
    SharedLibrary library;
    library.Open(String(row.sPath.c_str()));
    EXPECT_EQ(SearchPath(), before);
    library.Close();
    EXPECT_EQ(SearchPath(), before);
  }
}

// A library opened from a folder finds what it needs there first, by path or from its bytes (as a
// plug-in is), and closing it lets those libraries go with it; the environment stays as it was.
TEST_F(SharedLibraryTest, ALibraryFindsTheLibrariesBesideIt) {
  Buffer image;
  ASSERT_TRUE(image.LoadFromFile(VOX_BESIDE_MODULE_PATH, 0, 0));
  struct Row {
    char const* pWhat;
    std::string sPath;
    bool bImage;
  } const aRows[] = {
      {"by path", VOX_BESIDE_MODULE_PATH, false},
      {"by file URL", std::string("file://") + VOX_BESIDE_MODULE_PATH, false},
      {"from its bytes", VOX_BESIDE_MODULE_PATH, true},
  };
  ASSERT_FALSE(IsLoaded(VOX_BESIDE_DEPENDENCY_PATH));
  for (Row const& row : aRows) {
    SCOPED_TRACE(row.pWhat);
    {
      SharedLibrary library;
      String const path(row.sPath.c_str());
      ASSERT_TRUE(row.bImage ? library.Open(path, image) : library.Open(path));
      auto value = reinterpret_cast<int (*)()>(library.GetSymbol(String("VoxBesideModuleValue")));
      ASSERT_NE(value, nullptr);
      EXPECT_EQ(value(), 42);
      EXPECT_TRUE(IsLoaded(VOX_BESIDE_DEPENDENCY_PATH));
      SharedLibrary copy(library);
      library.Close();
      EXPECT_TRUE(IsLoaded(VOX_BESIDE_DEPENDENCY_PATH)) << "the copy still needs it";
      EXPECT_EQ(SearchPath(), "/opt/vox");
    }
    EXPECT_FALSE(IsLoaded(VOX_BESIDE_DEPENDENCY_PATH));
    EXPECT_FALSE(IsLoaded(VOX_BESIDE_MODULE_PATH));
  }
  // Away from its folder the library does not find what it needs.
  SharedLibrary library;
  EXPECT_FALSE(library.Open(String("Elsewhere/BesideModule.so"), image));
  EXPECT_FALSE(IsLoaded(VOX_BESIDE_DEPENDENCY_PATH));
  // Bytes cut within the headers are refused, their list of needed libraries read no further than
  // they go.
  for (unsigned int iSize : {1u, 16u, 63u, 64u, 100u, 300u}) {
    Buffer cut;
    ASSERT_TRUE(cut.AddData(iSize, image.GetDataAt(0)));
    EXPECT_FALSE(library.Open(String(VOX_BESIDE_MODULE_PATH), cut)) << iSize;
  }
  EXPECT_FALSE(IsLoaded(VOX_BESIDE_DEPENDENCY_PATH));
}

TEST_F(SharedLibraryTest, OpeningAgainClosesTheFirstLibrary) {
  SharedLibrary library;
  ASSERT_TRUE(library.Open(String(VOX_SAMPLE_MODULE_PATH)));
  EXPECT_FALSE(library.Open(String("Plugins/Bar/Bar.so")));
  EXPECT_FALSE(IsLoaded(VOX_SAMPLE_MODULE_PATH));
}

// Opened from an image, the library is the image's bytes, whatever lies at its path.
TEST_F(SharedLibraryTest, AnImageIsLoadedInPlaceOfTheFileAtItsPath) {
  Buffer image;
  ASSERT_TRUE(image.LoadFromFile(VOX_SAMPLE_MODULE_PATH, 0, 0));
  SharedLibrary library;
  ASSERT_TRUE(library.Open(String("Plugins/Foo/Foo.so"), image));
  EXPECT_FALSE(IsLoaded(VOX_SAMPLE_MODULE_PATH));
  EXPECT_EQ(SearchPath(), "/opt/vox");
  SharedLibrary copy(library);
  library.Close();
  auto add = reinterpret_cast<AddFunction>(copy.GetSymbol(String("VoxSampleModuleAdd")));
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add(40, 2), 42);
  copy.Close();
  EXPECT_EQ(SearchPath(), "/opt/vox");

  EXPECT_FALSE(library.Open(String("Plugins/Foo/Foo.so"), Buffer()));
  EXPECT_FALSE(library.IsOpen());
  EXPECT_EQ(SearchPath(), "/opt/vox");
}

TEST_F(SharedLibraryTest, AnEmptyPathOpensTheProgramItselfForGood) {
  SharedLibrary library;
  ASSERT_TRUE(library.Open(String()));
  auto own = reinterpret_cast<int (*)()>(library.GetSymbol(String("VoxCoreTestExport")));
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own(), 42);
  library.Close();
  EXPECT_TRUE(library.IsOpen());
  EXPECT_NE(library.GetSymbol(String("VoxCoreTestExport")), nullptr);
  EXPECT_EQ(SearchPath(), "/opt/vox");
}

TEST_F(SharedLibraryTest, EveryCopyClosesOnItsOwn) {
  AddFunction add = nullptr;
  {
    SharedLibrary original;
    ASSERT_TRUE(original.Open(String(VOX_SAMPLE_MODULE_PATH)));
    SharedLibrary copy(original);
    SharedLibrary assigned;
    assigned = copy;
    EXPECT_EQ(SearchPath(), "/opt/vox");
    original.Close();
    copy.Close();
    add = reinterpret_cast<AddFunction>(assigned.GetSymbol(String("VoxSampleModuleAdd")));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add(1, 1), 2);
  }
  EXPECT_FALSE(IsLoaded(VOX_SAMPLE_MODULE_PATH));
  EXPECT_EQ(SearchPath(), "/opt/vox");
}

}  // namespace
