#include "Platform/DynamicLibrary.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "Platform/Environment.h"

using Veldra::EngineCore::String;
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

TEST(EnvironmentTest, SetGetAndUnset) {
  String value("untouched");
  ASSERT_TRUE(Environment::Set("VOX_ENVIRONMENT_TEST", "a:b"));
  ASSERT_TRUE(Environment::Get("VOX_ENVIRONMENT_TEST", value));
  EXPECT_STREQ(value.GetBuffer(), "a:b");
  ASSERT_TRUE(Environment::Unset("VOX_ENVIRONMENT_TEST"));
  value = "untouched";
  EXPECT_FALSE(Environment::Get("VOX_ENVIRONMENT_TEST", value));
  EXPECT_STREQ(value.GetBuffer(), "untouched");
}

}  // namespace
