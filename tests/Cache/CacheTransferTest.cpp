// Transfers played through the receive callbacks as the HTTP client calls them, and the file the
// cache writes for them.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "Cache/CacheManager.h"
#include "Cache/CacheTestSupport.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/PakFile.h"
#include "Network/NetworkTestSupport.h"
#include "Support/DebugOutputCapture.h"

namespace Veldra::ClientCore::Testing {
namespace {

std::string Pattern(unsigned int iSize, char cSalt) {
  std::string s(iSize, '\0');
  for (unsigned int i = 0; i < iSize; ++i) s[i] = char('a' + (i * 7 + cSalt) % 26);
  return s;
}

class CacheTransferTest : public CacheTest {
protected:
  static constexpr unsigned int kBlock = 4096;
  int Deliver(char const* pName, std::string const& sPiece, unsigned int iTotal, bool bComplete,
              char const* pHeaders = "") {
    return CacheManager::ReceiveNamedFileCallback(sPiece.data(), int(sPiece.size()), iTotal, bComplete, pHeaders,
                                                   Entry(pName), pCache);
  }
  void Request(char const* pName) {
    pCache->SendFileRequest(pName, (std::string("http://127.0.0.1/") + pName).c_str(), "", "", nullptr, nullptr,
                            nullptr, false);
    ASSERT_NE(Entry(pName), nullptr);
  }
  // Progress queries hand what is left to the disk; the ratio reaches 1 once all of it is written.
  float WaitUntilWritten(char const* pName) {
    float fRatio = pCache->GetCacheFileProgress(pName, false);
    for (int i = 0; i < 10 && fRatio == 0.99f; ++i) {
      Pump();
      fRatio = pCache->GetCacheFileProgress(pName, false);
    }
    return fRatio;
  }
  std::string KeyFileOf(char const* pName) {
    return "cache/" + std::string(SystemInfo::ComputeKeyFileName(pName).GetBuffer());
  }
  // Writes the file with its last write time that many hours ago.
  void WriteAged(std::string const& sFile, std::string const& sContent, int iHoursAgo) {
    oTemp.Write(sFile, sContent);
    std::filesystem::last_write_time(oTemp.Path(sFile),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(iHoursAgo));
  }
  // A pack fetched as the client engine fetches its own, named by its URL, in two pieces with its size
  // announced: the answer to the last piece.
  int FetchPlayersPack(char const* pURI, std::string const& sBody) {
    pCache->AddPlayerPack(pURI);
    pCache->SendFileRequest(pURI, pURI, "", "", nullptr, nullptr, nullptr, false);
    if (!Entry(pURI)) return -1;
    unsigned int const iTotal = unsigned(sBody.size());
    std::string const sHeaders = "Content-Length: " + std::to_string(iTotal) + "\r\n";
    std::string const sFirst = sBody.substr(0, iTotal / 2), sRest = sBody.substr(iTotal / 2);
    int const iFirst = CacheManager::ReceivePackFileCallback(sFirst.data(), int(sFirst.size()), iTotal, false,
                                                             sHeaders.c_str(), Entry(pURI), pCache);
    if (iFirst < 0) return iFirst;
    Pump();
    int const iLast =
        CacheManager::ReceivePackFileCallback(sRest.data(), int(sRest.size()), iTotal, true, "", Entry(pURI), pCache);
    Pump();
    return iLast;
  }
  long long DiskSize(char const* pName) {
    std::string s = ReadAt(CachedPath(pName));
    return (long long)s.size();
  }
};

char const kHeaders1MiB[] = "HTTP/1.1 200 OK\r\nLast-Modified: Tue, 01 Dec 2026\r\nContent-Length: 1048576\r\n";

TEST_F(CacheTransferTest, OneMebibyteReachesTheDiskInPiecesAboveAQuarterMebibyte) {
  std::string sBody = Pattern(1048576, 3);
  Request("music.ogg");
  EXPECT_FLOAT_EQ(pCache->GetCacheFileProgress("music.ogg", false), 0.0f);

  std::vector<long long> aSizes;
  unsigned int const kPiece = 16384;
  for (unsigned int iAt = 0; iAt < sBody.size(); iAt += kPiece) {
    bool bLast = iAt + kPiece >= sBody.size();
    int iAnswer = Deliver("music.ogg", sBody.substr(iAt, kPiece), 1048576, bLast, iAt == 0 ? kHeaders1MiB : "");
    if (bLast) {
      EXPECT_EQ(iAnswer, 0);
      // Everything arrived, but the last piece is still on its way to the disk.
      EXPECT_FLOAT_EQ(pCache->GetCacheFileProgress("music.ogg", false), 0.99f);
    } else {
      EXPECT_EQ(iAnswer, int(iAt + kPiece + 3));
    }
    Pump();
    long long iSize = DiskSize("music.ogg");
    if (aSizes.empty() || aSizes.back() != iSize) aSizes.push_back(iSize);
  }
  EXPECT_FLOAT_EQ(pCache->GetCacheFileProgress("music.ogg", false), 1.0f);

  unsigned int iHeader = Entry("music.ogg")->GetHeaderSize();
  // The new file starts with its header and the first piece; the rest is appended in pieces above
  // 256 KiB, the last one at the end.
  ASSERT_GE(aSizes.size(), 3u);
  EXPECT_EQ(aSizes[0], (long long)(iHeader + kPiece));
  for (size_t i = 1; i + 1 < aSizes.size(); ++i) EXPECT_GT(aSizes[i] - aSizes[i - 1], 262144) << i;
  std::string sFile = ReadAt(CachedPath("music.ogg"));
  ASSERT_EQ(sFile.size(), iHeader + sBody.size());
  EXPECT_EQ(sFile.substr(0, 4), "VWC2");
  EXPECT_TRUE(sFile.substr(iHeader) == sBody);

  // The file reads back as a valid cached copy of this day.
  pCache->SetGameKey("");
  pCache->UseW3CValidation(false);
  EXPECT_FLOAT_EQ(pCache->GetCacheFileProgress("music.ogg", false), 1.0f);
  EXPECT_EQ(Entry("music.ogg")->GetDayStamp(), unsigned(pCache->GetToday()));
}

TEST_F(CacheTransferTest, AHundredKibibytesAreAppendedOnceAtTheEnd) {
  std::string sBody = Pattern(102400, 5);
  Request("page.bin");
  std::vector<long long> aSizes;
  for (unsigned int iAt = 0; iAt < sBody.size(); iAt += 10240) {
    Deliver("page.bin", sBody.substr(iAt, 10240), 102400, iAt + 10240 >= sBody.size(),
            iAt == 0 ? "Content-Length: 102400\r\n" : "");
    Pump();
    long long iSize = DiskSize("page.bin");
    if (aSizes.empty() || aSizes.back() != iSize) aSizes.push_back(iSize);
  }
  unsigned int iHeader = Entry("page.bin")->GetHeaderSize();
  EXPECT_EQ(aSizes, (std::vector<long long>{iHeader + 10240, iHeader + 102400}));
}

TEST_F(CacheTransferTest, APausedTransferWaitsAtItsNextDelivery) {
  Request("clip.ogv");
  EXPECT_EQ(Deliver("clip.ogv", "0123456789", 40, false, "Content-Length: 40\r\n"), 13);
  pCache->PauseFile("clip.ogv");
  EXPECT_TRUE(CacheManager::PauseQueryCallback(Entry("clip.ogv"), pCache));
  EXPECT_EQ(Deliver("clip.ogv", "0123456789", 40, false), -256);
  pCache->ResumeFile("clip.ogv");
  EXPECT_EQ(Deliver("clip.ogv", "0123456789", 40, false), 33);
  EXPECT_EQ(Deliver("clip.ogv", "0123456789", 40, true), 0);
  EXPECT_FLOAT_EQ(WaitUntilWritten("clip.ogv"), 1.0f);
}

TEST_F(CacheTransferTest, ATransferErrorLeavesTheEntryInError) {
  Request("broken.bin");
  EXPECT_EQ(CacheManager::ReceiveNamedFileCallback(nullptr, -2, 0, false, "", Entry("broken.bin"), pCache), -2);
  EXPECT_FLOAT_EQ(pCache->GetCacheFileProgress("broken.bin", false), -2.0f);
}

// A download is bounded: at the bound it arrives; one byte past it, announced or brought without an
// announcement, it fails, its bytes in memory are freed and what it wrote is removed. A refetch refused
// before its first byte has written nothing: the copy cached before stays.
TEST_F(CacheTransferTest, ADownloadPastTheBoundFailsAndLeavesNothingOfItsOwn) {
  pCache->SetMaxDownloadSize(1000);
  struct Case {
    char const* pName;
    unsigned int iAnnounced;  // 0: no Content-Length
    unsigned int iSecond;     // the second piece, after 600 bytes
    bool bArrives;
    bool bCachedBefore = false;
  } const aCases[] = {
      {"at.bin", 1000, 400, true},          {"announced-past.bin", 1001, 401, false},
      {"counted-at.bin", 0, 400, true},     {"counted-past.bin", 0, 401, false},
      {"temp/counted-at.txt", 0, 400, true}, {"temp/counted-past.txt", 0, 401, false},
      {"refetched-past.bin", 1001, 401, false, true},
  };
  std::string const sOldCopy(100, 'O');
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.pName);
    LogRecorder oLog;
    std::string const sFile = "cache/" + std::string(SystemInfo::ComputeKeyFileName(c.pName).GetBuffer());
    // A copy of today, used without asking the server whether it changed: this fetch is a refetch.
    pCache->UseW3CValidation(!c.bCachedBefore);
    if (c.bCachedBefore) {
      oTemp.Write(sFile, HTTPCachedFile(pCache->GetToday(), c.pName, "", "", sOldCopy));
      ASSERT_FLOAT_EQ(pCache->GetCacheFileProgress(c.pName, false), 1.0f);
    }
    Request(c.pName);
    std::string const sHeaders = c.iAnnounced ? "Content-Length: " + std::to_string(c.iAnnounced) + "\r\n" : "X: y\r\n";
    int const iFirst = Deliver(c.pName, Pattern(600, 2), c.iAnnounced, false, sHeaders.c_str());
    int const iSecond = iFirst == -2 ? -2 : Deliver(c.pName, Pattern(c.iSecond, 4), c.iAnnounced, true);
    Pump();
    if (c.bArrives) {
      EXPECT_EQ(iFirst, 603);
      EXPECT_EQ(iSecond, 0);
      // Without an announced total the ratio reads 0 until the last write is done.
      float fRatio = pCache->GetCacheFileProgress(c.pName, false);
      for (int i = 0; i < 10 && fRatio != 1.0f; ++i) {
        Pump();
        fRatio = pCache->GetCacheFileProgress(c.pName, false);
      }
      EXPECT_FLOAT_EQ(fRatio, 1.0f);
      continue;
    }
    EXPECT_EQ(iFirst, c.iAnnounced ? -2 : 603) << "an announced size past the bound fails before any byte is kept";
    EXPECT_EQ(iSecond, -2);
    EXPECT_EQ(Entry(c.pName)->GetContentBufferCount(), 0u);
    EXPECT_FLOAT_EQ(pCache->GetCacheFileProgress(c.pName, false), -2.0f);
    if (c.bCachedBefore) {
      EXPECT_EQ(oTemp.Read(sFile), HTTPCachedFile(pCache->GetToday(), c.pName, "", "", sOldCopy));
    } else {
      EXPECT_FALSE(oTemp.Exists(sFile));
    }
    EXPECT_TRUE(oLog.Has(std::string("102:") + c.pName + " : the download is larger than 1000 bytes, the most allowed"));
  }
}

// A download makes room in the caches for the size it announces before its first byte is written
// (the least recently used file goes); one that cannot fit beside the files in use, announced or
// brought without an announcement, fails as a download past the bound does and leaves nothing of its
// own, and nothing else goes for it. Sizes are whole blocks of the disk.
TEST_F(CacheTransferTest, ADownloadMakesRoomInTheCacheOrFails) {
  pCache->Init(nullptr, nullptr);
  pCache->SetMaxCacheSize(6 * kBlock);
  WriteAged("cache/older", std::string(2 * kBlock, 'o'), 6);
  WriteAged("cache/old", std::string(3 * kBlock, 'n'), 5);

  // 15 + 8 + 5 header bytes and 8092 announced, two blocks: the older file goes, the other stays.
  Request("song.ogg");
  std::string const sSong = Pattern(8092, 6);
  EXPECT_EQ(Deliver("song.ogg", sSong.substr(0, 500), 8092, false, "Content-Length: 8092\r\n"), 503);
  EXPECT_FALSE(oTemp.Exists("cache/older"));
  EXPECT_TRUE(oTemp.Exists("cache/old"));
  EXPECT_EQ(Deliver("song.ogg", sSong.substr(500), 8092, true), 0);
  EXPECT_FLOAT_EQ(WaitUntilWritten("song.ogg"), 1.0f);
  EXPECT_EQ(ReadAt(CachedPath("song.ogg")).substr(Entry("song.ogg")->GetHeaderSize()), sSong);
  // Played while the rest comes: in use.
  EngineCore::File oSong;
  ASSERT_TRUE(oSong.OpenForLoad("song.ogg"));

  struct Case {
    char const* pName;
    char const* pHeaders;
    unsigned int iAnnounced;
    unsigned int iFirst;
    unsigned int iSecond;
    bool bOldStays;  // whether its first bytes fitted without it
  } const aCases[] = {
      // Larger than the whole cache, beside a file in use.
      {"big.ogg", "Content-Length: 30000\r\n", 30000, 100, 0, true},
      // Two blocks, then five beside the song's two.
      {"grows.ogg", "X: y\r\n", 0, 5000, 12000, false},
  };
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.pName);
    LogRecorder oLog;
    Request(c.pName);
    int iAnswer = Deliver(c.pName, Pattern(c.iFirst, 1), c.iAnnounced, false, c.pHeaders);
    if (c.iSecond) {
      EXPECT_EQ(iAnswer, int(c.iFirst + 3));
      Pump();
      iAnswer = Deliver(c.pName, Pattern(c.iSecond, 2), c.iAnnounced, true);
    }
    EXPECT_EQ(iAnswer, -2);
    Pump();
    EXPECT_FLOAT_EQ(pCache->GetCacheFileProgress(c.pName, false), -2.0f);
    EXPECT_FALSE(oTemp.Exists(KeyFileOf(c.pName)));
    EXPECT_EQ(oTemp.Exists("cache/old"), c.bOldStays);
    EXPECT_TRUE(oTemp.Exists(KeyFileOf("song.ogg")));
    EXPECT_TRUE(oLog.Has(std::string("102:") + c.pName +
                         " : the cache cannot make room for the download within 24576 bytes "
                         "(CacheSize in VoxClient.cfg)"));
  }
  oSong.Close();
}

// The packs the client engine fetches for the player may be larger than the cache: the download of
// one takes the files not in use, least recently used first and only as many as it needs, and past
// them it is written whole all the same; another of the player's packs in the folder never goes for
// it, and a file in use stays.
TEST_F(CacheTransferTest, APlayersPackTakesTheFilesNotInUseAndIsWrittenPastTheCacheSize) {
  pCache->SetMaxCacheSize(6 * kBlock);
  WriteAged("cache/older", std::string(2 * kBlock, 'o'), 6);
  WriteAged("cache/old", std::string(2 * kBlock, 'n'), 5);
  WriteAged("cache/newer", std::string(kBlock, 'w'), 1);
  // In use: a download under way that announced its size, a block.
  Request("song.ogg");
  ASSERT_EQ(Deliver("song.ogg", Pattern(100, 1), 4000, false, "Content-Length: 4000\r\n"), 103);
  Pump();

  // Room for the startup pack, three blocks: the two oldest files go, the newer stays.
  char const* pStartup = "http://127.0.0.1/startup.zpa";
  std::string const sStartup = Pattern(12000, 2);
  ASSERT_EQ(FetchPlayersPack(pStartup, sStartup), 0);
  for (char const* pGone : {"cache/older", "cache/old"}) EXPECT_FALSE(oTemp.Exists(pGone)) << pGone;
  EXPECT_TRUE(oTemp.Exists("cache/newer"));

  // A game pack larger than the cache: everything not in use goes, and it is written.
  char const* pGame = "http://127.0.0.1/game.zpa";
  std::string const sGame = Pattern(28000, 3);
  LogRecorder oLog;
  ASSERT_EQ(FetchPlayersPack(pGame, sGame), 0);
  EXPECT_FLOAT_EQ(WaitUntilWritten(pGame), 1.0f);
  EXPECT_EQ(ReadAt(CachedPath(pGame)).substr(Entry(pGame)->GetHeaderSize()), sGame);
  EXPECT_FALSE(oTemp.Exists("cache/newer"));
  EXPECT_EQ(ReadAt(CachedPath(pStartup)).substr(Entry(pStartup)->GetHeaderSize()), sStartup);
  EXPECT_TRUE(oTemp.Exists(KeyFileOf("song.ogg")));
  EXPECT_FALSE(oLog.Mentions("cannot make room"));
}

// A player's pack counts nothing against what the game fetches later, held by the game or not, under
// any game key: the game's downloads keep the whole cache size beside it, and it never goes for them.
// A pack a script asks for has no such right: it fails when it cannot fit beside the files in use.
TEST_F(CacheTransferTest, APlayersPackLeavesTheCacheToTheGameAndAScriptsPackGetsNoExemption) {
  pCache->SetMaxCacheSize(6 * kBlock);
  // Found in the cache, where a run before fetched it: used as it is.
  char const* pGame = "http://127.0.0.1/game.zpa";
  std::string const sGameFile = HTTPCachedFile(pCache->GetToday(), pGame, "", "", Pattern(28000, 3));
  oTemp.Write(KeyFileOf(pGame), sGameFile);
  pCache->UseW3CValidation(false);
  pCache->AddPlayerPack(pGame);
  ASSERT_FLOAT_EQ(pCache->GetCacheFileProgress(pGame, false), 1.0f);
  // Loaded: the file manager reads it, and the new game key drops the entries.
  EngineCore::PakFile* pPack = nullptr;
  ASSERT_TRUE(EngineCore::NewObject(pPack));
  pPack->SetPakFileName(CachedPath(pGame).c_str());
  ASSERT_TRUE(pFiles->AddPakFile(pPack));
  pCache->SetGameKey(pGame);

  // The game's download takes four blocks of the cache beside the pack; it stays in use, announced.
  pCache->SendScriptFileRequest("data.bin", "http://127.0.0.1/data.bin", "", false);
  ASSERT_NE(Entry("data.bin"), nullptr);
  EXPECT_EQ(Deliver("data.bin", Pattern(100, 4), 16000, false, "Content-Length: 16000\r\n"), 103);
  Pump();
  EXPECT_TRUE(oTemp.Exists(KeyFileOf("data.bin")));

  // A script's own pack past what is left fails, however it is named; one that fits arrives.
  struct Case {
    char const* pName;
    unsigned int iAnnounced;
    bool bArrives;
  } const aCases[] = {
      {"mod.zpa", 12000, false}, {"http://127.0.0.1/other.zpa", 12000, false}, {"small.zpa", 4000, true}};
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.pName);
    LogRecorder oLog;
    pCache->SendScriptFileRequest(c.pName, (std::string("http://127.0.0.1/x/") + c.pName).c_str(), "", false);
    ASSERT_NE(Entry(c.pName), nullptr);
    std::string const sHeaders = "Content-Length: " + std::to_string(c.iAnnounced) + "\r\n";
    int const iAnswer = CacheManager::ReceivePackFileCallback(Pattern(c.iAnnounced, 5).data(), int(c.iAnnounced),
                                                              c.iAnnounced, true, sHeaders.c_str(), Entry(c.pName),
                                                              pCache);
    Pump();
    EXPECT_EQ(iAnswer, c.bArrives ? 0 : -2);
    EXPECT_EQ(oTemp.Exists(KeyFileOf(c.pName)), c.bArrives);
    EXPECT_EQ(oLog.Mentions("cannot make room for the download within 24576 bytes"), !c.bArrives);
  }
  // Nor has a file a script makes under the pack's own name: only the pack's download is the player's.
  EngineCore::Buffer oData;
  oData.AddData(12000, std::string(12000, 'e').data());
  EXPECT_FALSE(pCache->CreateCacheFile(pGame, oData));
  EXPECT_TRUE(ReadAt(CachedPath(pGame)) == sGameFile);
  EXPECT_TRUE(oTemp.Exists(KeyFileOf("data.bin")));
}

// A file cached today is asked for again under its name, without validation: the new body must
// replace the old one, header first.
TEST_F(CacheTransferTest, ARefetchRewritesTheFile) {
  std::string sFile = "cache/" + std::string(SystemInfo::ComputeKeyFileName("notes.txt").GetBuffer());
  oTemp.Write(sFile, HTTPCachedFile(pCache->GetToday(), "notes.txt", "", "", std::string(1000, 'O')));
  pCache->UseW3CValidation(false);
  EXPECT_FLOAT_EQ(pCache->GetCacheFileProgress("notes.txt", false), 1.0f);

  Request("notes.txt");
  std::string sNew = Pattern(200, 1);
  Deliver("notes.txt", sNew.substr(0, 100), 200, false, "Content-Length: 200\r\n");
  Deliver("notes.txt", sNew.substr(100), 200, true);
  EXPECT_FLOAT_EQ(WaitUntilWritten("notes.txt"), 1.0f);
  unsigned int iHeader = Entry("notes.txt")->GetHeaderSize();
  std::string sDisk = oTemp.Read(sFile);
  ASSERT_EQ(sDisk.size(), iHeader + 200);
  EXPECT_EQ(sDisk.substr(iHeader), sNew);
  EXPECT_EQ(sDisk.substr(0, 4), "VWC2");
}

TEST_F(CacheTransferTest, AnUnchangedFileStopsAtTheFirstResponse) {
  std::string sFile = "cache/" + std::string(SystemInfo::ComputeKeyFileName("map.bin").GetBuffer());
  int iOldDay = (pCache->GetToday() + 360) % 365;  // five days ago
  std::string sCached = HTTPCachedFile(iOldDay, "map.bin", " Mon, 02 Nov 2026", "", "0123456789");
  oTemp.Write(sFile, sCached);
  EXPECT_FLOAT_EQ(pCache->GetCacheFileProgress("map.bin", false), -1.0f);

  Request("map.bin");
  EXPECT_EQ(Deliver("map.bin", "0123456789", 10, true, "Last-Modified: Mon, 02 Nov 2026\r\nContent-Length: 10\r\n"),
            0);
  Pump();
  EXPECT_EQ(oTemp.Read(sFile), sCached);
  EXPECT_FLOAT_EQ(pCache->GetCacheFileProgress("map.bin", false), 1.0f);

  // A changed date, or no Content-Length at all, makes it a new download.
  EXPECT_FALSE(Entry("map.bin")->CheckCacheHeader("Last-Modified: Mon, 02 Nov 2026\r\n"));
  EXPECT_FALSE(Entry("map.bin")->CheckCacheHeader("Last-Modified: Tue, 03 Nov 2026\r\nContent-Length: 10\r\n"));
}

// A streamed file never reaches the disk: its reader takes the bytes waiting for it, in order and
// each once, while the rest still arrives; a reader asking for more than has come is told to wait.
TEST_F(CacheTransferTest, AStreamsReaderTakesTheBytesAsTheyCome) {
  pCache->SendFileRequest("radio", "http://127.0.0.1/radio", "", "", nullptr, nullptr, nullptr, true);
  ASSERT_NE(Entry("radio"), nullptr);
  ASSERT_TRUE(Entry("radio")->IsStreamFile());
  std::string const sBody = Pattern(100000, 9);
  EXPECT_EQ(Deliver("radio", sBody.substr(0, 40000), 100000, false, "Content-Length: 100000\r\n"), 40003);

  EngineCore::Buffer oRead;
  String sName("radio");
  float fProgress = 0.5f;
  unsigned int iOffset = 0, iSize = 0;
  EXPECT_FALSE(pCache->OpenCacheFile(sName, oRead, fProgress, iOffset, iSize));
  fProgress = 0.0f;
  ASSERT_TRUE(pCache->OpenCacheFile(sName, oRead, fProgress, iOffset, iSize));
  EXPECT_FLOAT_EQ(fProgress, 0.4f);
  EXPECT_EQ(iSize, 100000u);
  ASSERT_EQ(oRead.GetDataSize(), 40000u);

  EXPECT_EQ(Deliver("radio", sBody.substr(40000), 100000, true), 0);
  ASSERT_TRUE(pCache->OpenCacheFile(sName, oRead, fProgress, iOffset, iSize));
  EXPECT_FLOAT_EQ(fProgress, 1.0f);
  ASSERT_EQ(oRead.GetDataSize(), 100000u);
  EXPECT_TRUE(std::string(reinterpret_cast<char const*>(oRead.GetDataAt(0)), oRead.GetDataSize()) == sBody);
  ASSERT_TRUE(pCache->OpenCacheFile(sName, oRead, fProgress, iOffset, iSize));
  EXPECT_EQ(oRead.GetDataSize(), 100000u);  // nothing taken twice
  EXPECT_FALSE(oTemp.Exists(KeyFileOf("radio")));
}

}  // namespace
}  // namespace Veldra::ClientCore::Testing

namespace Veldra::ClientCore::Testing {
namespace {

// A pack built by the engine's builder; its bytes.
std::string BuildPack(Veldra::Testing::TempFolder const& oFolder) {
  EngineCore::PakFile oBuilder;
  EngineCore::Buffer oData;
  oData.AddData(5, "hello");
  EXPECT_TRUE(oBuilder.AddFile("hello.txt", oData, true));
  oBuilder.SetPakFileName("demo");
  testing::internal::CaptureStderr();
  EXPECT_TRUE(oBuilder.BuildPakFile(String(), String(oFolder.Path("packs").c_str()), false, true));
  testing::internal::GetCapturedStderr();
  return oFolder.Read("packs/demo.zpa");
}

// The client engine's own pack comes as a file URL: usable at once, where it lies, without header.
TEST_F(CacheTransferTest, ALocalPackIsUsedWhereItLies) {
  oTemp.MakeFolder("packs");
  ASSERT_FALSE(BuildPack(oTemp).empty());
  std::string sURI = "file://" + oTemp.Path("packs/demo.zpa");
  pCache->SendFileRequest(sURI.c_str(), sURI.c_str(), "", "", nullptr, nullptr, nullptr, false);
  EXPECT_FLOAT_EQ(pCache->GetCacheFileProgress(sURI.c_str(), true), 1.0f);
  EXPECT_EQ(std::string(pCache->GetCacheFileLocalPath(sURI.c_str()).GetBuffer()), oTemp.Path("packs/demo.zpa"));
  EXPECT_EQ(pCache->GetCacheFileHeaderSize(sURI.c_str()), 0u);
  // The engine opens its pack itself: the cache has not.
  EXPECT_EQ(pFiles->GetPakFileCount(), 0u);
}

// A pack fetched for a running game is loaded from behind its cache header once it is whole.
TEST_F(CacheTransferTest, AFetchedPackLoadsFromBehindItsHeader) {
  oTemp.MakeFolder("packs");
  std::string sPack = BuildPack(oTemp);
  ASSERT_FALSE(sPack.empty());
  pCache->SetGameKey("game");
  char const* pName = "http://127.0.0.1/extra.zpa";
  pCache->SendFileRequest("", pName, "", "", nullptr, nullptr, nullptr, false);
  ASSERT_NE(Entry(pName), nullptr);
  std::string sHeaders = "Content-Length: " + std::to_string(sPack.size()) + "\r\n";
  EXPECT_EQ(CacheManager::ReceivePackFileCallback(sPack.data(), int(sPack.size()), unsigned(sPack.size()), true,
                                                  sHeaders.c_str(), Entry(pName), pCache),
            0);
  EXPECT_FLOAT_EQ(WaitUntilWritten(pName), 1.0f);
  EXPECT_EQ(pFiles->GetPakFileCount(), 0u);
  // The progress query that may load it does.
  EXPECT_FLOAT_EQ(pCache->GetCacheFileProgress(pName, true), 1.0f);
  EXPECT_EQ(pFiles->GetPakFileCount(), 1u);
  EXPECT_EQ(ReadAt(CachedPath(pName)).substr(Entry(pName)->GetHeaderSize()), sPack);
}

// The headers of a response may carry cookies, secrets of the player's session: what the cache tells
// the terminal about them names the file only.
TEST_F(CacheTransferTest, AResponsesCookiesNeverReachTheTerminal) {
  oTemp.MakeFolder("packs");
  std::string sPack = BuildPack(oTemp);
  ASSERT_FALSE(sPack.empty());
  pCache->SetGameKey("game");
  char const* pName = "http://127.0.0.1/cookie.zpa";
  pCache->SendFileRequest("", pName, "", "", nullptr, nullptr, nullptr, false);
  ASSERT_NE(Entry(pName), nullptr);
  std::string sHeaders = "Content-Length: " + std::to_string(sPack.size()) + "\r\nSet-Cookie: session=hush-4242\r\n";
  Veldra::Testing::CaptureDebugOutput();
  int const iAnswer = CacheManager::ReceivePackFileCallback(sPack.data(), int(sPack.size()), unsigned(sPack.size()), true,
                                                            sHeaders.c_str(), Entry(pName), pCache);
  std::string const sTerminal = Veldra::Testing::TakeDebugOutput();
  EXPECT_EQ(iAnswer, 0);
  EXPECT_EQ(sTerminal.find("hush-4242"), std::string::npos) << sTerminal;
}

}  // namespace
}  // namespace Veldra::ClientCore::Testing
