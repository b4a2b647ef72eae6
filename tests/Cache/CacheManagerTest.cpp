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

// The caches hold at most the cache size, each file counting the blocks it takes: a new file makes room
// by removing the files least recently used (last written, or last asked for), the key settling ties,
// and only as many as it needs; a file that cannot fit is not made. Sizes here are whole blocks.
class CacheRoomTest : public CacheTest {
protected:
  static constexpr unsigned int kBlock = 4096;
  void SetUp() override {
    CacheTest::SetUp();
    oTemp.MakeFolder("cache");
  }
  std::string KeyFile(char const* pName) {
    return "cache/" + std::string(SystemInfo::ComputeKeyFileName(pName).GetBuffer());
  }
  // Writes the file with its last write time that many minutes ago.
  void WriteAged(std::string const& sFile, std::string const& sContent, int iMinutesAgo) {
    oTemp.Write(sFile, sContent);
    Age(sFile, iMinutesAgo);
  }
  void Age(std::string const& sFile, int iMinutesAgo) {
    std::filesystem::last_write_time(oTemp.Path(sFile), std::filesystem::file_time_type::clock::now() -
                                                            std::chrono::minutes(iMinutesAgo));
  }
  // An engine file of that many blocks, its header included.
  bool Make(char const* pName, unsigned int iBlocks, int iExtraBytes = 0) {
    unsigned int const iBytes = iBlocks * kBlock - 4 + iExtraBytes;
    EngineCore::Buffer oData;
    oData.AddData(iBytes, std::string(iBytes, 'm').data());
    return pCache->CreateCacheFile(pName, oData);
  }
  static std::string Blocks(unsigned int iBlocks, char c) { return std::string(iBlocks * kBlock, c); }
  // A download under the name, all of it in one delivery (total announced) and written.
  int Download(char const* pName, unsigned int iBytes, unsigned int iAnnounced) {
    pCache->SendFileRequest(pName, ("http://127.0.0.1/" + std::string(pName)).c_str(), "", "", nullptr, nullptr,
                            nullptr, false);
    int const iAnswer = CacheManager::ReceiveNamedFileCallback(
        std::string(iBytes, 'd').data(), int(iBytes), iAnnounced, iBytes == iAnnounced,
        iAnnounced ? ("Content-Length: " + std::to_string(iAnnounced) + "\r\n").c_str() : "X: y\r\n", Entry(pName),
        pCache);
    Pump();
    return iAnswer;
  }
};

TEST_F(CacheRoomTest, TheLeastRecentlyUsedFilesGoFirst) {
  pCache->SetMaxCacheSize(10 * kBlock);
  WriteAged("cache/a-newest", Blocks(1, 'n'), 60);
  WriteAged("cache/b-oldest", Blocks(2, 'o'), 180);
  WriteAged("cache/c-middle", Blocks(2, 'i'), 120);
  WriteAged("cache/d-tie", Blocks(2, 'i'), 120);
  // Asked for again, an engine file and a file fetched over HTTP count as used now, however old.
  WriteAged(KeyFile("asked.dat"), "VEC2" + std::string(2 * kBlock - 4, 'a'), 300);
  // Its header: 15 bytes, the name and the length " 4065".
  WriteAged(KeyFile("fetched.dat"), HTTPCachedFile(pCache->GetToday(), "fetched.dat", "", "", std::string(4065, 'f')),
            360);
  pCache->UseW3CValidation(false);
  EXPECT_FLOAT_EQ(pCache->GetCacheFileProgress("asked.dat", false), 1.0f);
  EXPECT_FLOAT_EQ(pCache->GetCacheFileProgress("fetched.dat", false), 1.0f);
  auto const oHourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(59);
  EXPECT_GT(std::filesystem::last_write_time(oTemp.Path(KeyFile("asked.dat"))), oHourAgo);
  EXPECT_GT(std::filesystem::last_write_time(oTemp.Path(KeyFile("fetched.dat"))), oHourAgo);
  Age(KeyFile("asked.dat"), 40);
  Age(KeyFile("fetched.dat"), 30);

  // Ten blocks hold ten: room for one more takes the oldest file only.
  EXPECT_TRUE(Make("one.dat", 1));
  Age(KeyFile("one.dat"), 20);
  EXPECT_FALSE(oTemp.Exists("cache/b-oldest"));
  for (char const* pKept : {"cache/a-newest", "cache/c-middle", "cache/d-tie"}) {
    EXPECT_TRUE(oTemp.Exists(pKept)) << pKept;
  }
  EXPECT_TRUE(oTemp.Exists(KeyFile("asked.dat")));

  // Of two files as old, the key decides.
  EXPECT_TRUE(Make("two.dat", 2));
  Age(KeyFile("two.dat"), 10);
  EXPECT_FALSE(oTemp.Exists("cache/c-middle"));
  EXPECT_TRUE(oTemp.Exists("cache/d-tie"));
  EXPECT_TRUE(Make("three.dat", 8));
  for (char const* pGone : {"cache/d-tie", "cache/a-newest"}) EXPECT_FALSE(oTemp.Exists(pGone)) << pGone;
  for (char const* pGone : {"asked.dat", "fetched.dat", "one.dat"}) EXPECT_FALSE(oTemp.Exists(KeyFile(pGone))) << pGone;
  // A removed file's entry goes with it: its name finds nothing now.
  EXPECT_EQ(Entry("one.dat"), nullptr);
  EXPECT_TRUE(oTemp.Exists(KeyFile("two.dat")));
  EXPECT_TRUE(oTemp.Exists(KeyFile("three.dat")));

  // A block larger than the cache: refused, and nothing goes for it.
  LogRecorder oLog;
  EXPECT_FALSE(Make("huge.dat", 10, 1));
  EXPECT_FALSE(oTemp.Exists(KeyFile("huge.dat")));
  EXPECT_EQ(Entry("huge.dat"), nullptr);
  EXPECT_TRUE(oTemp.Exists(KeyFile("two.dat")));
  EXPECT_TRUE(oLog.Mentions("102:huge.dat : the cache cannot make room for its 40961 bytes within 40960 bytes"));
}

// Tiny files take a block each: ten one-byte files fill ten blocks, and an eleventh takes one of them,
// whatever part of a block the cache has left.
TEST_F(CacheRoomTest, TinyFilesCountTheirBlocks) {
  pCache->SetMaxCacheSize(10 * kBlock + 100);
  for (int i = 0; i < 10; ++i) WriteAged("cache/tiny" + std::to_string(i), "t", 100 - i);
  EXPECT_TRUE(pCache->CreateCacheFile("eleventh.dat", EngineCore::Buffer()));
  EXPECT_FALSE(oTemp.Exists("cache/tiny0"));
  EXPECT_TRUE(oTemp.Exists("cache/tiny1"));
}

// The caches of all the player's games and the player's own count together against one size, and
// room is made in any of them, least recently used first; a folder that is no game's, and a game's
// saves, are no cache.
TEST_F(CacheRoomTest, TheCachesOfAllGamesShareTheSize) {
  pCache->SetGamesFolder(oTemp.Path("games").c_str());
  pCache->SetPlayerCacheFolder(oTemp.Path("player/Cache").c_str());
  pCache->SetMaxCacheSize(10 * kBlock);
  WriteAged("games/0000000a/Cache/x", Blocks(2, 'x'), 240);
  WriteAged("games/0000000b/Cache/y", Blocks(2, 'y'), 120);
  WriteAged("games/0000000b/Saves/save.zps", Blocks(5, 's'), 500);
  WriteAged("games/notagame/Cache/w", Blocks(5, 'w'), 500);
  WriteAged("player/Cache/z", Blocks(2, 'z'), 60);
  WriteAged("cache/c", Blocks(2, 'c'), 180);
  // At the bound, nothing goes.
  EXPECT_TRUE(Make("at.dat", 2));
  for (char const* pKept : {"games/0000000a/Cache/x", "games/0000000b/Cache/y", "player/Cache/z", "cache/c"}) {
    EXPECT_TRUE(oTemp.Exists(pKept)) << pKept;
  }
  // One block past it, the oldest file goes, another game's.
  EXPECT_TRUE(Make("past.dat", 1));
  EXPECT_FALSE(oTemp.Exists("games/0000000a/Cache/x"));
  for (char const* pKept : {"games/0000000b/Cache/y", "player/Cache/z", "cache/c", "games/0000000b/Saves/save.zps",
                            "games/notagame/Cache/w"}) {
    EXPECT_TRUE(oTemp.Exists(pKept)) << pKept;
  }
}

// A file in use stays, however old: one the file layer has open, one still downloading (which counts
// the size it announced), and a pack the running game reads. A file read or preloaded before is not
// in use: a game that reads more than the cache holds goes on fetching.
TEST_F(CacheRoomTest, AFileInUseNeverGoes) {
  pCache->Init(nullptr, nullptr);
  pCache->SetGameKey("game");
  pCache->SetMaxCacheSize(20 * kBlock);

  ASSERT_TRUE(Make("open.dat", 1));
  EngineCore::File oOpen;
  ASSERT_TRUE(oOpen.OpenForLoad("open.dat"));
  Age(KeyFile("open.dat"), 600);

  ASSERT_EQ(Download("loading.bin", 100, 1000), 103);
  Age(KeyFile("loading.bin"), 540);

  WriteAged(KeyFile("read.dat"), "VEC2" + std::string(kBlock - 4, 'h'), 480);
  for (int i = 0; i < 5000 && pCache->GetCacheFileProgress("read.dat", true) < 1.0f; ++i) {
    pFiles->Update();
    Platform::SystemThread::Sleep(1);
  }
  ASSERT_TRUE(Entry("read.dat")->HasFlag(CacheEntry::kFlagLoaded));
  Age(KeyFile("read.dat"), 480);

  // A pack the file manager reads, whatever the entries know of it.
  WriteAged("cache/pack.zpa", Blocks(1, 'p'), 420);
  EngineCore::PakFile* pPack = nullptr;
  ASSERT_TRUE(EngineCore::NewObject(pPack));
  pPack->SetPakFileName(oTemp.Path("cache/pack.zpa").c_str());
  ASSERT_TRUE(pFiles->AddPakFile(pPack));

  WriteAged("cache/loose1", Blocks(5, '1'), 300);
  WriteAged("cache/loose2", Blocks(5, '2'), 240);
  std::string const sOpen = oTemp.Read(KeyFile("open.dat"));

  // Everything not in use goes to make room; the files in use keep their bytes.
  EXPECT_TRUE(Make("new.dat", 17));
  for (char const* pGone : {"cache/loose1", "cache/loose2"}) EXPECT_FALSE(oTemp.Exists(pGone)) << pGone;
  EXPECT_FALSE(oTemp.Exists(KeyFile("read.dat")));
  EXPECT_EQ(oTemp.Read(KeyFile("open.dat")), sOpen);
  EXPECT_TRUE(oTemp.Exists(KeyFile("loading.bin")));
  EXPECT_TRUE(oTemp.Exists("cache/pack.zpa"));

  // One block more than the files in use leave: refused, the file made before stays.
  EXPECT_FALSE(Make("new2.dat", 18));
  EXPECT_TRUE(oTemp.Exists(KeyFile("new.dat")));

  // Once closed, the oldest file is no longer in use and goes first.
  oOpen.Close();
  EXPECT_TRUE(Make("new3.dat", 1));
  EXPECT_FALSE(oTemp.Exists(KeyFile("open.dat")));
  EXPECT_TRUE(oTemp.Exists(KeyFile("new.dat")));
}

// A game that fetches, reads and lets go of far more files than the cache holds goes on fetching; a
// read that fails after the cache answered lets the file go too.
TEST_F(CacheRoomTest, AGameReadsMoreThanTheCacheHolds) {
  pCache->Init(nullptr, nullptr);
  pCache->SetGameKey("game");
  pCache->SetMaxCacheSize(4 * kBlock);
  for (int i = 0; i < 12; ++i) {
    std::string const sName = "level" + std::to_string(i) + ".dat";
    SCOPED_TRACE(sName);
    ASSERT_EQ(Download(sName.c_str(), kBlock, kBlock), 0);
    float fStatus = pCache->GetCacheFileProgress(sName.c_str(), true);
    for (int j = 0; j < 5000 && fStatus < 1.0f; ++j) {
      pFiles->Update();
      Platform::SystemThread::Sleep(1);
      fStatus = pCache->GetCacheFileProgress(sName.c_str(), true);
    }
    EXPECT_FLOAT_EQ(fStatus, 1.0f);
    EngineCore::File oFile;
    ASSERT_TRUE(oFile.OpenForLoad(sName.c_str()));
    EXPECT_EQ(oFile.GetLength(), kBlock);
    oFile.Close();
  }
  ASSERT_TRUE(Make("gone.dat", 1));
  pFiles->InvalidateEntry(pCache->GetCacheFileLocalPath("gone.dat"));
  ASSERT_TRUE(std::filesystem::remove(oTemp.Path(KeyFile("gone.dat"))));
  EngineCore::File oFile;
  EXPECT_FALSE(oFile.OpenForLoad("gone.dat"));
  // The status the open asked for started a preload, which the file manager ends soon.
  for (int i = 0; i < 5000 && pFiles->IsFilePreloading(pCache->GetCacheFileLocalPath("gone.dat")); ++i) {
    pFiles->Update();
    Platform::SystemThread::Sleep(1);
  }
  EXPECT_FALSE(Entry("gone.dat")->IsInUse());
}

// One download larger than the whole cache is written once every file not in use has gone, when no
// other file is in use beside it: the cache then holds that file alone.
TEST_F(CacheRoomTest, ADownloadLargerThanTheCacheTakesItsPlace) {
  pCache->Init(nullptr, nullptr);
  pCache->SetGameKey("game");
  pCache->SetMaxCacheSize(4 * kBlock);
  WriteAged("cache/old1", Blocks(1, '1'), 60);
  WriteAged("cache/old2", Blocks(2, '2'), 30);
  // A small download that announces no size asks a write's worth of room ahead, more than the cache:
  // that is no download larger than the cache, and nothing goes for it.
  EXPECT_EQ(Download("small.bin", 100, 0), 103);
  for (char const* pKept : {"cache/old1", "cache/old2"}) EXPECT_TRUE(oTemp.Exists(pKept)) << pKept;
  EXPECT_EQ(CacheManager::ReceiveNamedFileCallback("", 0, 100, true, "", Entry("small.bin"), pCache), 0);
  Pump();
  EXPECT_EQ(Download("content.bin", 6 * kBlock, 6 * kBlock), 0);
  EXPECT_FLOAT_EQ(pCache->GetCacheFileProgress("content.bin", false), 1.0f);
  for (std::string const& sGone : {std::string("cache/old1"), std::string("cache/old2"), KeyFile("small.bin")}) {
    EXPECT_FALSE(oTemp.Exists(sGone)) << sGone;
  }

  // Beside a file in use (the one just fetched, read by the game), another is refused.
  EngineCore::File oOpen;
  ASSERT_TRUE(oOpen.OpenForLoad("content.bin"));
  LogRecorder oLog;
  EXPECT_EQ(Download("content2.bin", 6 * kBlock, 6 * kBlock), HTTPConnectionManager::kAnswerError);
  EXPECT_TRUE(oLog.Mentions("content2.bin : the cache cannot make room for the download"));
  EXPECT_FALSE(oTemp.Exists(KeyFile("content2.bin")));
  oOpen.Close();
}

// The cache keeps the last few packs the player asked for, the one asked for again counting as the
// most recent: a pack older than those is an ordinary file again, counted and removed as any other.
TEST_F(CacheRoomTest, OnlyThePlayersLastPacksPassTheCacheSize) {
  pCache->SetMaxCacheSize(2 * kBlock);
  std::string aPacks[CacheManager::kMostPlayerPacks + 1];
  for (unsigned int i = 0; i <= CacheManager::kMostPlayerPacks; ++i) {
    aPacks[i] = "http://127.0.0.1/pack" + std::to_string(i) + ".zpa";
    WriteAged(KeyFile(aPacks[i].c_str()), Blocks(1, 'p'), 10);
    if (i == CacheManager::kMostPlayerPacks) pCache->AddPlayerPack(aPacks[0].c_str());
    pCache->AddPlayerPack(aPacks[i].c_str());
  }
  // The second pack left the list: beside the new file it passes the size, and goes.
  EXPECT_TRUE(Make("new.dat", 2));
  for (unsigned int i = 0; i <= CacheManager::kMostPlayerPacks; ++i) {
    EXPECT_EQ(oTemp.Exists(KeyFile(aPacks[i].c_str())), i != 1) << aPacks[i];
  }
}

}  // namespace
}  // namespace Veldra::ClientCore::Testing
