#include "Cache/CacheManager.h"

#include <gtest/gtest.h>

#include <string>

#include "Cache/CacheTestSupport.h"
#include "Engine/SystemInfo.h"

namespace Veldra::ClientCore::Testing {
namespace {

struct ValidityCase {
  char const* pWhat;
  int iToday;
  std::string sContent;
  bool bKept;
};

// A clean-up keeps exactly the files whose header is usable: "VWC2" headers for 30 days (counted
// across the new year), "VEC2" files for ever, nothing else.
TEST_F(CacheTest, CleanUpKeepsOnlyUsableFiles) {
  ValidityCase const aCases[] = {
      {"stamped 30 days ago", 100, HTTPCachedFile(70, "a", "", "", "body"), true},
      {"stamped 31 days ago", 100, HTTPCachedFile(69, "a", "", "", "body"), false},
      {"day 360 read on day 5 (age 10)", 5, HTTPCachedFile(360, "a", "", "", "body"), true},
      {"day 330 read on day 5 (age 40)", 5, HTTPCachedFile(330, "a", "", "", "body"), false},
      {"engine file", 100, "VEC2body", true},
      {"neither magic", 100, "ABCDbody", false},
      {"empty", 100, "", false},
      {"header size 255", 100, HTTPCachedFile(100, "a", "", "", "body", 255), false},
      {"last header byte not 0x0A", 100, HTTPCachedFile(100, "a", "", "", "body", -1, 0x0B), false},
      {"header size past the bytes", 100, HTTPCachedFile(100, "a", "", "", "", 60), false},
      {"header size 0", 100, HTTPCachedFile(100, "a", "", "", "body", 0), false},
      {"stamp not a day of the year", 100, HTTPCachedFile(100000, "a", "", "", "body"), false},
  };
  for (ValidityCase const& oCase : aCases) {
    SCOPED_TRACE(oCase.pWhat);
    oTemp.Write("cache/f", oCase.sContent);
    pCache->SetToday(oCase.iToday);
    EXPECT_EQ(pCache->IsCacheFileValid(oTemp.Path("cache/f").c_str()), oCase.bKept);
    pCache->CleanCache(false);
    EXPECT_EQ(oTemp.Exists("cache/f"), oCase.bKept);
  }
}

TEST_F(CacheTest, CleanCacheTakesTheDerivedFolderAlong) {
  oTemp.Write("cache/f", "ABCD");
  oTemp.Write("cache/f0/derived.bin", "x");
  oTemp.Write("cache/g", "VEC2");
  oTemp.Write("cache/g0/derived.bin", "x");
  pCache->CleanCache(false);
  EXPECT_FALSE(oTemp.Exists("cache/f0"));
  EXPECT_TRUE(oTemp.Exists("cache/g0/derived.bin"));
  pCache->CleanCurrentCache(true);
  EXPECT_FALSE(oTemp.Exists("cache/g"));
  EXPECT_TRUE(oTemp.Exists("cache/g0/derived.bin"));
}

TEST_F(CacheTest, LocalPathsOfNames) {
  EXPECT_EQ(std::string(pCache->GetCacheFileLocalPath("file:///tmp/pack.zpa").GetBuffer()), "/tmp/pack.zpa");
  EXPECT_EQ(std::string(pCache->GetCacheFileLocalPath("file://pack.zpa").GetBuffer()), "pack.zpa");
  std::string sCached = CachedPath("http://example.org/game.zpa");
  EXPECT_EQ(sCached, oTemp.Path("cache/") + SystemInfo::ComputeKeyFileName("http://example.org/game.zpa").GetBuffer());
  EXPECT_EQ(sCached.size(), oTemp.Path("cache/").size() + 17);
  EXPECT_EQ(sCached.back(), '1');
}

TEST_F(CacheTest, AnEngineFileIsVEC2AndItsBytes) {
  EngineCore::Buffer oData;
  oData.AddData(5, "hello");
  ASSERT_TRUE(pCache->CreateCacheFile("save.dat", oData));
  EXPECT_EQ(ReadAt(CachedPath("save.dat")), "VEC2hello");
  EXPECT_EQ(pCache->GetCacheFileHeaderSize("save.dat"), 4u);
  EXPECT_FLOAT_EQ(pCache->GetCacheFileProgress("save.dat", false), 1.0f);

  // A temporary file stays in memory.
  ASSERT_TRUE(pCache->CreateCacheFile("temp/note.txt", oData));
  EXPECT_FALSE(oTemp.Exists("cache/" + std::string(SystemInfo::ComputeKeyFileName("temp/note.txt").GetBuffer())));
  EXPECT_FLOAT_EQ(pCache->GetCacheFileProgress("temp/note.txt", false), 1.0f);

  // An engine file copies out to a file URL; a file fetched by HTTP does not.
  std::string sCopy = oTemp.Path("app/copy.dat");
  EXPECT_TRUE(pCache->SendCacheFile("save.dat", ("file://" + sCopy).c_str()));
  EXPECT_EQ(oTemp.Read("app/copy.dat"), "hello");
  EXPECT_FLOAT_EQ(pCache->GetSendCacheFileProgress("save.dat"), 1.0f);
  oTemp.Write("cache/" + std::string(SystemInfo::ComputeKeyFileName("page.html").GetBuffer()),
              HTTPCachedFile(pCache->GetToday(), "page.html", "", "", "<html/>"));
  pCache->UseW3CValidation(false);
  EXPECT_FLOAT_EQ(pCache->GetCacheFileProgress("page.html", false), 1.0f);
  EXPECT_FALSE(pCache->SendCacheFile("page.html", ("file://" + oTemp.Path("app/page.html")).c_str()));
  EXPECT_FALSE(pCache->SendCacheFile("unknown.bin", ("file://" + sCopy).c_str()));
}

TEST_F(CacheTest, AFileCachedByHTTPIsUsableAtOnceOnlyWithoutValidation) {
  std::string sName = "level.bin";
  std::string sFile = "cache/" + std::string(SystemInfo::ComputeKeyFileName(sName.c_str()).GetBuffer());
  oTemp.Write(sFile, HTTPCachedFile(pCache->GetToday(), sName, " Mon, 01 Jan 2026", " \"e1\"", "0123456789"));
  EXPECT_FLOAT_EQ(pCache->GetCacheFileProgress(sName.c_str(), false), -1.0f);
  EXPECT_TRUE(Entry("level.bin")->HasFlag(CacheEntry::kFlagStale) == false);
  EXPECT_EQ(std::string(Entry("level.bin")->GetETag().GetBuffer()), " \"e1\"");

  pCache->SetGameKey("");
  pCache->UseW3CValidation(false);
  EXPECT_FLOAT_EQ(pCache->GetCacheFileProgress(sName.c_str(), false), 1.0f);
  EXPECT_EQ(pCache->GetCacheFileHeaderSize(sName.c_str()), 15u + 9u + 17u + 5u + 3u);
}

}  // namespace
}  // namespace Veldra::ClientCore::Testing
