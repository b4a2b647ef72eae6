// The sound libraries' complaints kept off the terminal, and what the user or the host chose kept:
// OpenAL Soft's log level is set only where none is, and ALSA's error handler is replaced only while
// it is ALSA's default, and given back only while it is the one put in its place.

#include "Platform/SoundLibraryMessages.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "Support/ScopedEnvironment.h"

namespace Veldra::Platform {
namespace {

using ErrorHandler = void (*)(char const*, int, char const*, int, char const*, ...);

void HostHandler(char const*, int, char const*, int, char const*, ...) {}

TEST(SoundLibraryMessagesTest, OnlyTheLibrariesDefaultsAreReplaced) {
  Veldra::Testing::ScopedEnvironment oEnvironment;
  oEnvironment.Unset("ALSOFT_LOGLEVEL");
  SoundLibraryMessages::Silence();
  ASSERT_NE(getenv("ALSOFT_LOGLEVEL"), nullptr);
  EXPECT_STREQ(getenv("ALSOFT_LOGLEVEL"), "0");
  oEnvironment.Set("ALSOFT_LOGLEVEL", "2");
  SoundLibraryMessages::Silence();
  EXPECT_STREQ(getenv("ALSOFT_LOGLEVEL"), "2") << "the user's own level";

  void* pALSA = dlopen("libasound.so.2", RTLD_NOW);
  ASSERT_NE(pALSA, nullptr);
  auto const fSetHandler = reinterpret_cast<int (*)(ErrorHandler)>(dlsym(pALSA, "snd_lib_error_set_handler"));
  auto const pHandler = static_cast<ErrorHandler*>(dlsym(pALSA, "snd_lib_error"));
  ASSERT_NE(fSetHandler, nullptr);
  ASSERT_NE(pHandler, nullptr);
  fSetHandler(nullptr);
  ErrorHandler const fDefault = *pHandler;

  SoundLibraryMessages::Silence();
  EXPECT_NE(*pHandler, fDefault);
  SoundLibraryMessages::Restore();
  EXPECT_EQ(*pHandler, fDefault);

  fSetHandler(&HostHandler);
  SoundLibraryMessages::Silence();
  EXPECT_EQ(*pHandler, &HostHandler) << "the host's handler stays";
  SoundLibraryMessages::Restore();
  EXPECT_EQ(*pHandler, &HostHandler);
  fSetHandler(nullptr);
  dlclose(pALSA);
}

}  // namespace
}  // namespace Veldra::Platform
