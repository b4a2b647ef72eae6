#include "Cache/CacheManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include "Cache/CacheTestSupport.h"
#include "Engine/SystemInfo.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/PakFile.h"
#include "Network/NetworkTestSupport.h"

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

// The file layer reads a temporary file from the cache's memory, and tells the cache when it closes.
TEST_F(CacheTest, TheFileLayerReadsTemporaryFilesFromMemory) {
  pCache->Init(nullptr, nullptr);
  EngineCore::Buffer oData;
  oData.AddData(5, "hello");
  ASSERT_TRUE(pCache->CreateCacheFile("temp/note.txt", oData));
  {
    EngineCore::File oFile;
    ASSERT_TRUE(oFile.OpenForLoad("temp/note.txt"));
    ASSERT_EQ(oFile.GetLength(), 5u);
    EXPECT_EQ(std::memcmp(oFile.GetStream().GetDataAt(0), "hello", 5), 0);
    oFile.Close();
  }
  EXPECT_TRUE(Entry("temp/note.txt")->HasFlag(CacheEntry::kFlagReaderClosed));
  EngineCore::File oMissing;
  EXPECT_FALSE(oMissing.OpenForLoad("temp/other.txt"));
}

// A file on the disk of the cache is read without its cache header, whether it comes from the
// pre-load cache or from the disk.
TEST_F(CacheTest, TheFileLayerReadsCachedFilesWithoutTheirHeader) {
  pCache->Init(nullptr, nullptr);
  EngineCore::Buffer oData;
  oData.AddData(5, "hello");
  ASSERT_TRUE(pCache->CreateCacheFile("save.dat", oData));
  std::string sName = "page.html";
  oTemp.Write("cache/" + std::string(SystemInfo::ComputeKeyFileName(sName.c_str()).GetBuffer()),
              HTTPCachedFile(pCache->GetToday(), sName, "", "", "<html/>"));
  pCache->UseW3CValidation(false);
  ASSERT_FLOAT_EQ(pCache->GetCacheFileProgress(sName.c_str(), false), 1.0f);
  for (bool bPreloaded : {true, false}) {
    SCOPED_TRACE(bPreloaded ? "pre-loaded" : "from the disk");
    if (!bPreloaded) {
      pFiles->InvalidateEntry(pCache->GetCacheFileLocalPath("save.dat"));
      pFiles->InvalidateEntry(pCache->GetCacheFileLocalPath(sName.c_str()));
    }
    for (auto const& [pName, sBody] : {std::pair<char const*, std::string>{"save.dat", "hello"},
                                       std::pair<char const*, std::string>{"page.html", "<html/>"}}) {
      EngineCore::File oFile;
      ASSERT_TRUE(oFile.OpenForLoad(pName)) << pName;
      EXPECT_EQ(std::string(reinterpret_cast<char const*>(oFile.GetStream().GetDataAt(0)), oFile.GetLength()), sBody);
      oFile.Close();
    }
  }
}

// The cache folder holds at most the cache size: a new file makes room by removing the files least
// recently used (last written, or last asked for), the name settling ties, and only as many as it
// needs; a file that cannot fit is not made.
class CacheRoomTest : public CacheTest {
protected:
  void SetUp() override {
    CacheTest::SetUp();
    oTemp.MakeFolder("cache");
  }
  std::string KeyFile(char const* pName) {
    return "cache/" + std::string(SystemInfo::ComputeKeyFileName(pName).GetBuffer());
  }
  // Writes the file with its last write time that many hours ago.
  void WriteAged(std::string const& sFile, std::string const& sContent, int iHoursAgo) {
    oTemp.Write(sFile, sContent);
    Age(sFile, iHoursAgo);
  }
  void Age(std::string const& sFile, int iHoursAgo) {
    std::filesystem::last_write_time(oTemp.Path(sFile),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(iHoursAgo));
  }
  bool Make(char const* pName, unsigned int iBytes) {
    EngineCore::Buffer oData;
    oData.AddData(iBytes, std::string(iBytes, 'm').data());
    return pCache->CreateCacheFile(pName, oData);
  }
};

TEST_F(CacheRoomTest, TheLeastRecentlyUsedFilesGoFirst) {
  pCache->SetMaxCacheSize(4000);
  std::string const sOld(1000, 'o'), sMiddle(1000, 'i'), sNew(500, 'n');
  WriteAged("cache/a-newest", sNew, 1);
  WriteAged("cache/b-oldest", sOld, 3);
  WriteAged("cache/c-middle", sMiddle, 2);
  WriteAged("cache/d-tie", sMiddle, 2);
  // Asked for again: the oldest file counts as used now.
  WriteAged(KeyFile("asked.dat"), "VEC2" + std::string(496, 'a'), 5);
  EXPECT_FLOAT_EQ(pCache->GetCacheFileProgress("asked.dat", false), 1.0f);

  // 4000 bytes hold 4000: room for 504 more takes the oldest file only.
  EXPECT_TRUE(Make("one.dat", 500));
  EXPECT_FALSE(oTemp.Exists("cache/b-oldest"));
  for (char const* pKept : {"cache/a-newest", "cache/c-middle", "cache/d-tie"}) {
    EXPECT_TRUE(oTemp.Exists(pKept)) << pKept;
  }
  EXPECT_TRUE(oTemp.Exists(KeyFile("asked.dat")));

  // Of two files as old, the name decides; the file just made is the last to go.
  EXPECT_TRUE(Make("two.dat", 1000));
  EXPECT_FALSE(oTemp.Exists("cache/c-middle"));
  EXPECT_TRUE(oTemp.Exists("cache/d-tie"));
  EXPECT_TRUE(Make("three.dat", 2500));
  for (char const* pGone : {"cache/d-tie", "cache/a-newest"}) EXPECT_FALSE(oTemp.Exists(pGone)) << pGone;
  EXPECT_FALSE(oTemp.Exists(KeyFile("asked.dat")));
  EXPECT_FALSE(oTemp.Exists(KeyFile("one.dat")));
  // A removed file's entry goes with it: its name finds nothing now.
  EXPECT_EQ(Entry("one.dat"), nullptr);
  EXPECT_TRUE(oTemp.Exists(KeyFile("two.dat")));
  EXPECT_TRUE(oTemp.Exists(KeyFile("three.dat")));

  // Larger than the cache: refused, and nothing goes for it.
  LogRecorder oLog;
  EXPECT_FALSE(Make("huge.dat", 4000));
  EXPECT_FALSE(oTemp.Exists(KeyFile("huge.dat")));
  EXPECT_EQ(Entry("huge.dat"), nullptr);
  EXPECT_TRUE(oTemp.Exists(KeyFile("two.dat")));
  EXPECT_TRUE(oLog.Mentions("102:huge.dat : the cache cannot make room for its 4004 bytes within 4000 bytes"));
}

// A file in use stays, however old: one the file layer has open, one still downloading (which counts
// the size it announced), and one the running game holds (a file it preloaded, a pack it reads).
TEST_F(CacheRoomTest, AFileInUseNeverGoes) {
  pCache->Init(nullptr, nullptr);
  pCache->SetGameKey("game");
  pCache->SetMaxCacheSize(10000);

  ASSERT_TRUE(Make("open.dat", 996));
  EngineCore::File oOpen;
  ASSERT_TRUE(oOpen.OpenForLoad("open.dat"));
  // Opening it also had it preloaded, which holds it too: only the reader keeps it here.
  Entry("open.dat")->SetFlag(CacheEntry::kFlagLoaded | CacheEntry::kFlagPreloading, false);
  Age(KeyFile("open.dat"), 10);

  pCache->SendFileRequest("loading.bin", "http://127.0.0.1/loading.bin", "", "", nullptr, nullptr, nullptr, false);
  ASSERT_EQ(CacheManager::ReceiveNamedFileCallback(std::string(100, 'l').data(), 100, 1000, false,
                                                   "Content-Length: 1000\r\n", Entry("loading.bin"), pCache),
            103);
  Pump();
  Age(KeyFile("loading.bin"), 9);
  unsigned int const iLoading = 15 + 11 + 5 + 1000;

  WriteAged(KeyFile("held.dat"), "VEC2" + std::string(996, 'h'), 8);
  pCache->GetCacheFileProgress("held.dat", true);
  ASSERT_TRUE(Entry("held.dat")->HasFlag(CacheEntry::kFlagLoaded | CacheEntry::kFlagPreloading));
  Age(KeyFile("held.dat"), 8);

  // A pack the file manager reads, whatever the entries know of it.
  WriteAged("cache/pack.zpa", std::string(1000, 'p'), 7);
  EngineCore::PakFile* pPack = nullptr;
  ASSERT_TRUE(EngineCore::NewObject(pPack));
  pPack->SetPakFileName(oTemp.Path("cache/pack.zpa").c_str());
  ASSERT_TRUE(pFiles->AddPakFile(pPack));

  WriteAged("cache/loose1", std::string(3000, '1'), 5);
  WriteAged("cache/loose2", std::string(3000, '2'), 4);
  std::string const sOpen = oTemp.Read(KeyFile("open.dat"));
  std::string const sHeld = oTemp.Read(KeyFile("held.dat"));

  // Everything not in use goes to make room; the files in use keep their bytes.
  unsigned int const iInUse = 1000 + iLoading + 1000 + 1000;
  EXPECT_TRUE(Make("new.dat", 10000 - iInUse - 4));
  for (char const* pGone : {"cache/loose1", "cache/loose2"}) EXPECT_FALSE(oTemp.Exists(pGone)) << pGone;
  EXPECT_EQ(oTemp.Read(KeyFile("open.dat")), sOpen);
  EXPECT_EQ(oTemp.Read(KeyFile("held.dat")), sHeld);
  EXPECT_TRUE(oTemp.Exists(KeyFile("loading.bin")));
  EXPECT_TRUE(oTemp.Exists("cache/pack.zpa"));

  // One byte more than the files in use leave: refused, the file made before stays.
  EXPECT_FALSE(Make("new2.dat", 10000 - iInUse - 3));
  EXPECT_TRUE(oTemp.Exists(KeyFile("new.dat")));

  // Once closed, the oldest file is no longer in use and goes first.
  oOpen.Close();
  EXPECT_TRUE(Make("new3.dat", 996));
  EXPECT_FALSE(oTemp.Exists(KeyFile("open.dat")));
  EXPECT_TRUE(oTemp.Exists(KeyFile("new.dat")));
}

// The cache keeps the last few packs the player asked for, the one asked for again counting as the
// most recent: a pack older than those is an ordinary file again, counted and removed as any other.
TEST_F(CacheRoomTest, OnlyThePlayersLastPacksPassTheCacheSize) {
  pCache->SetMaxCacheSize(1500);
  std::string aPacks[CacheManager::kMostPlayerPacks + 1];
  for (unsigned int i = 0; i <= CacheManager::kMostPlayerPacks; ++i) {
    aPacks[i] = "http://127.0.0.1/pack" + std::to_string(i) + ".zpa";
    WriteAged(KeyFile(aPacks[i].c_str()), std::string(1000, 'p'), 10);
    if (i == CacheManager::kMostPlayerPacks) pCache->AddPlayerPack(aPacks[0].c_str());
    pCache->AddPlayerPack(aPacks[i].c_str());
  }
  // The second pack left the list: beside the new file it passes the size, and goes.
  EXPECT_TRUE(Make("new.dat", 596));
  for (unsigned int i = 0; i <= CacheManager::kMostPlayerPacks; ++i) {
    EXPECT_EQ(oTemp.Exists(KeyFile(aPacks[i].c_str())), i != 1) << aPacks[i];
  }
}

}  // namespace
}  // namespace Veldra::ClientCore::Testing
