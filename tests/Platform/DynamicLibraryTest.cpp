#include "Platform/DynamicLibrary.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "Platform/Environment.h"

using Veldra::Platform::DynamicLibrary;
using Veldra::Platform::Environment;
using Veldra::Platform::ModuleHandle;

extern "C" __attribute__((visibility("default"), used)) int VoxPlatformTestExport() { return 7; }

namespace {

using AddFunction = int (*)(int, int);

bool IsLoaded(char const* path) {
  void* handle = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

TEST(DynamicLibraryTest, EachReferenceIsGivenBackByOneClose) {
  ASSERT_FALSE(IsLoaded(VOX_SAMPLE_MODULE_PATH));
  ModuleHandle* handle = DynamicLibrary::Open(VOX_SAMPLE_MODULE_PATH);
  ASSERT_NE(handle, nullptr);
  auto add = reinterpret_cast<AddFunction>(DynamicLibrary::GetSymbol(handle, "VoxSampleModuleAdd"));
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add(2, 3), 5);
  EXPECT_EQ(DynamicLibrary::GetSymbol(handle, "NoSuchSymbol"), nullptr);

  ASSERT_TRUE(DynamicLibrary::AddReference(handle));
  DynamicLibrary::Close(handle);
  EXPECT_TRUE(IsLoaded(VOX_SAMPLE_MODULE_PATH));
  EXPECT_EQ(add(4, 5), 9);
  DynamicLibrary::Close(handle);
  EXPECT_FALSE(IsLoaded(VOX_SAMPLE_MODULE_PATH));
}

TEST(DynamicLibraryTest, ProgramModuleFindsExportsAndIsNeverClosed) {
  ModuleHandle* program = DynamicLibrary::GetProgramModule();
  ASSERT_NE(program, nullptr);
  DynamicLibrary::Close(program);
  auto own = reinterpret_cast<int (*)()>(DynamicLibrary::GetSymbol(program, "VoxPlatformTestExport"));
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own(), 7);
  EXPECT_EQ(DynamicLibrary::Open(""), nullptr);
  EXPECT_EQ(DynamicLibrary::Open("/no/such/library.so"), nullptr);
  EXPECT_EQ(DynamicLibrary::GetSymbol(nullptr, "VoxPlatformTestExport"), nullptr);
}

std::string ReadFile(char const* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The file the system says the library holding the address was loaded from.
std::string LoadedFrom(void const* address) {
  Dl_info info{};
  return dladdr(address, &info) && info.dli_fname ? info.dli_fname : "";
}

// A library loaded from bytes runs those bytes: it is not the file they came from, each load is a
// library of its own, and it goes when its last reference is given back.
TEST(DynamicLibraryTest, ALibraryLoadedFromBytesRunsThoseBytes) {
  std::string const bytes = ReadFile(VOX_SAMPLE_MODULE_PATH);
  ASSERT_FALSE(bytes.empty());
  unsigned int const size = static_cast<unsigned int>(bytes.size());
  ModuleHandle* first = DynamicLibrary::OpenImage(bytes.data(), size, "SampleModule.so");
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(IsLoaded(VOX_SAMPLE_MODULE_PATH));
  auto add = reinterpret_cast<AddFunction>(DynamicLibrary::GetSymbol(first, "VoxSampleModuleAdd"));
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add(2, 3), 5);
  std::string const loaded = LoadedFrom(reinterpret_cast<void const*>(add));
  ASSERT_FALSE(loaded.empty());
  EXPECT_TRUE(ReadFile(loaded.c_str()) == bytes) << loaded;

  ModuleHandle* second = DynamicLibrary::OpenImage(bytes.data(), size, "SampleModule.so");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  ASSERT_TRUE(DynamicLibrary::AddReference(first));
  DynamicLibrary::Close(first);
  EXPECT_TRUE(IsLoaded(loaded.c_str()));
  DynamicLibrary::Close(first);
  EXPECT_FALSE(IsLoaded(loaded.c_str()));
  DynamicLibrary::Close(second);

  EXPECT_EQ(DynamicLibrary::OpenImage("not a library", 13, "bad.so"), nullptr);
  EXPECT_EQ(DynamicLibrary::OpenImage(nullptr, 0, "none.so"), nullptr);
}

// The system knows a loaded library by the path it was loaded from: while another holder keeps a
// library loaded after its last reference, that path is never used again, so a later load from
// bytes gives a new library and not the one still loaded.
TEST(DynamicLibraryTest, ALaterLoadFromBytesIsNotAnsweredWithALibraryStillLoaded) {
  std::string const bytes = ReadFile(VOX_SAMPLE_MODULE_PATH);
  unsigned int const size = static_cast<unsigned int>(bytes.size());
  ModuleHandle* first = DynamicLibrary::OpenImage(bytes.data(), size, "SampleModule.so");
  ASSERT_NE(first, nullptr);
  std::string const loaded = LoadedFrom(DynamicLibrary::GetSymbol(first, "VoxSampleModuleAdd"));
  void* holder = dlopen(loaded.c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_EQ(holder, static_cast<void*>(first));
  DynamicLibrary::Close(first);
  ModuleHandle* second = DynamicLibrary::OpenImage(bytes.data(), size, "SampleModule.so");
  EXPECT_NE(second, nullptr);
  EXPECT_NE(second, first);
  DynamicLibrary::Close(second);
  dlclose(holder);
}

TEST(EnvironmentTest, SetGetAndUnset) {
  std::string value("untouched");
  ASSERT_TRUE(Environment::Set("VOX_ENVIRONMENT_TEST", "a:b"));
  ASSERT_TRUE(Environment::Get("VOX_ENVIRONMENT_TEST", value));
  EXPECT_EQ(value, "a:b");
  ASSERT_TRUE(Environment::Unset("VOX_ENVIRONMENT_TEST"));
  value = "untouched";
  EXPECT_FALSE(Environment::Get("VOX_ENVIRONMENT_TEST", value));
  EXPECT_EQ(value, "untouched");
}

}  // namespace
