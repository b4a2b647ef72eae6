// The `cache` package in a running game: its records, its answers without the host's cache, and its
// calls into a cache the test plays, with names from scripts kept inside the cache.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HighLevel/Scripting/Cache/AIScriptAPI_Cache.h"
#include "HighLevel/Scripting/GoldenRecords.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "LowLevel/Core/Buffer.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using AIScriptAPI_CacheTest = ScriptGameTest;

TEST(AIScriptAPI_CacheRecordsTest, TheRecordsAreTheGoldenOnes) {
  EXPECT_EQ(GoldenRecords::Records(AIScriptAPI_Cache::oThePackage), GoldenRecords::Golden("cache"));
}

TEST_F(AIScriptAPI_CacheTest, WithoutTheHostsCacheEveryRecordAnswersItsDefault) {
  RunScripts({{{"onInit", "CacheDefaults.lua"}}, {}}, 1);
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gWarnings, "0:Cache system not available..."), 5) << Report();
}

std::vector<std::string> gCalls;

void AddFile(String const& sPath, String const& sURI, String const& sHeader, bool bStream, void*) {
  gCalls.push_back(std::string("add ") + sPath.GetBuffer() + " " + sURI.GetBuffer() + " [" + sHeader.GetBuffer() +
                   "] " + (bStream ? "stream" : "whole"));
}
float Status(String const& sPath, void*) { return std::string(sPath.GetBuffer()) == "done.txt" ? 1.0f : 0.25f; }
float SendStatus(String const&, void*) { return 0.5f; }
bool Delete(String const& sPath, void*) {
  gCalls.push_back(std::string("delete ") + sPath.GetBuffer());
  return true;
}
bool Send(String const& sPath, String const& sURI, void*) {
  gCalls.push_back(std::string("send ") + sPath.GetBuffer() + " " + sURI.GetBuffer());
  return true;
}
void Clear(void*) { gCalls.push_back("clear"); }

TEST_F(AIScriptAPI_CacheTest, CallsReachTheHostsCacheWithNamesThatStayInsideIt) {
  ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", "CacheFiles.lua"}}, {}}));
  ASSERT_NO_FATAL_FAILURE(Open());
  // The file layer finds the cache's files in the work folder; a file beside it must stay unread.
  oTemp.Write("run/words.txt", "  first second\n");
  oTemp.Write("run/README", "readme");
  oTemp.Write("run/words.text", "other");
  oTemp.Write("secret.txt", "password");
  gValues["secret"] = oTemp.Path("secret.txt");
  gCalls.clear();
  oKernel.SetCacheAddFileCallback(&AddFile, nullptr);
  oKernel.SetCacheGetFileStatusCallback(&Status, nullptr);
  oKernel.SetCacheGetFileSendStatusCallback(&SendStatus, nullptr);
  oKernel.SetCacheDeleteFileCallback(&Delete, nullptr);
  oKernel.SetCacheSendFileCallback(&Send, nullptr);
  oKernel.SetCacheClearCallback(&Clear, nullptr);
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();
  std::vector<std::string> const aCalls = {
      "send done.txt http://127.0.0.1:9/up",
      "add pack.zpa http://127.0.0.1:9/pack [] whole",
      // Only movies arrive as streams.
      "add " + std::string(oKernel.GetResourceFactory()->GetRootDirectory().GetBuffer()) +
          oKernel.GetResourceFactory()->GetDirectory(Resource::kTypeTexture).GetBuffer() +
          "picture.jpg http://127.0.0.1:9/picture [] whole",
      // The file still arriving is cancelled, the one complete stays until it is removed.
      "delete half.txt",
      "delete done.txt",
      "clear",
  };
  EXPECT_EQ(gCalls, aCalls);
  std::string const sWarning = "1:Cache : invalid file name ( '%s' ) : format must be 'filename.ext'";
  // The kernel's operations warn of a name of another form; reading the content refuses a name outside
  // the cache quietly, and takes any other name.
  struct Case {
    std::string sName;
    long iWarnings;
  };
  for (Case const& c : {Case{"noext", 1}, Case{"/etc/passwd.txt", 1}, Case{"../../outside.zpa", 1},
                        Case{"../secret.txt", 0}, Case{gValues["secret"], 0}, Case{"README", 0}, Case{"words.text", 0}}) {
    std::string sExpected = sWarning;
    sExpected.replace(sExpected.find("%s"), 2, c.sName);
    EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gWarnings, sExpected), c.iWarnings) << c.sName << "\n" << Report();
  }
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
