// The engine as a host author gets it: `cmake --install` into a prefix of the test's own, the SDK's
// example host built from that prefix with `pkg-config --cflags --libs voxclient` alone, then run on
// the example game for a bounded number of frames, once adding the plug-in's root through the C
// interface and once without it.

#include <gtest/gtest.h>

#include <string>

#include "Sdk/ExampleGame.h"

namespace Veldra::EngineCore {
namespace {

using namespace SdkTesting;

// The sanitizer build's library needs its runtime in the program: a host built outside the build
// takes the same flags.
#if defined(__SANITIZE_ADDRESS__)
char const kSanitizerFlags[] = " -fsanitize=address,undefined";
#elif defined(__SANITIZE_THREAD__)
char const kSanitizerFlags[] = " -fsanitize=thread";
#else
char const kSanitizerFlags[] = "";
#endif

class HostExampleTest : public ExampleGameTest {};

TEST_F(HostExampleTest, TheInstalledHostExampleBuildsWithPkgConfigAndPlaysAPack) {
  std::string const sPrefix = oTemp.Path("prefix");
  ASSERT_TRUE(Shell(oTemp.Root(), "'" VOX_CMAKE_COMMAND "' --install '" VOX_BUILD_DIR "' --prefix '" + sPrefix + "'"));
  for (char const* pFile : {"bin/VoxClient", "bin/vox-pack", "include/VoxClient.h", "lib/libVoxClient.so",
                            "include/VoxX/VoxXSDK.h", "include/VoxX/VoxXValue.h", "lib/pkgconfig/voxclient.pc",
                            "share/doc/voxclient/sdk/README.md", "share/doc/voxclient/sdk/examples/plugin/sign-plugin.sh"}) {
    EXPECT_TRUE(oTemp.Exists("prefix/" + std::string(pFile))) << pFile;
  }
  // The installed player finds the installed library.
  EXPECT_TRUE(Shell(oTemp.Root(), "ldd '" + sPrefix + "/bin/VoxClient' | grep -F '" + sPrefix + "/bin/../lib/libVoxClient.so'"));

  std::string const sBuild = "PKG_CONFIG_PATH='" + sPrefix + "/lib/pkgconfig' && cc -std=c99 -Wall -Werror '" + sPrefix +
                             "/share/doc/voxclient/sdk/examples/host/ExampleHost.c' $(pkg-config --cflags --libs voxclient)" +
                             kSanitizerFlags + " -o example-host";
  ASSERT_TRUE(Shell(oTemp.Root(), "export " + sBuild));

  ASSERT_NO_FATAL_FAILURE(AuthorGame());
  ASSERT_NO_FATAL_FAILURE(AddSignedPlugin(false));
  // No roots of the user's: only the host's own.
  std::string const sRun = "LD_LIBRARY_PATH='" + sPrefix + "/lib' XDG_DATA_HOME='" + oTemp.Path("data") +
                           "' LSAN_OPTIONS=\"${LSAN_OPTIONS:-}:intercept_tls_get_addr=0\" ./example-host Demo.zpa 500";
  ASSERT_TRUE(Shell(oTemp.Root(), sRun + " '" + Keys().Path("root.pem") + "' > with-root.out"));
  std::string const sWithRoot = oTemp.Read("with-root.out");
  EXPECT_NE(sWithRoot.find("Trusted root certificates added by the host : 1"), std::string::npos) << sWithRoot;
  EXPECT_NE(sWithRoot.find(kResultLine), std::string::npos) << sWithRoot;
  // The game quit from its first frames: the host stopped before its 500.
  EXPECT_EQ(sWithRoot.find("example-host: 500 frames played"), std::string::npos) << sWithRoot;
  EXPECT_NE(sWithRoot.find("frames played"), std::string::npos) << sWithRoot;

  ASSERT_TRUE(Shell(oTemp.Root(), sRun + " > without-root.out"));
  std::string const sWithoutRoot = oTemp.Read("without-root.out");
  EXPECT_NE(sWithoutRoot.find("the example package is missing"), std::string::npos) << sWithoutRoot;
  EXPECT_EQ(sWithoutRoot.find(kResultLine), std::string::npos) << sWithoutRoot;
}

}  // namespace
}  // namespace Veldra::EngineCore
