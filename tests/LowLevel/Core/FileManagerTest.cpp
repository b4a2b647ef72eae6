#include "LowLevel/Core/FileManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "LowLevel/Core/File.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/PakFile.h"
#include "Platform/SystemThread.h"
#include "Support/MemoryBaseline.h"
#include "Support/TempFolder.h"
#include "Support/ThreadActivity.h"

namespace Veldra::EngineCore {
namespace {

std::string Text(Buffer const& oData) {
  if (oData.GetDataSize() == 0) return {};
  return std::string(reinterpret_cast<char const*>(oData.GetDataAt(0)), oData.GetDataSize());
}

std::mutex gWarningsLock;
std::vector<std::string> gWarnings;

void RecordWarning(int category, char const* text) {
  std::lock_guard<std::mutex> guard(gWarningsLock);
  gWarnings.push_back(std::to_string(category) + ":" + text);
}

// Each test has its own file manager (the worker stops with it) and must give back every block.
class FileManagerTest : public Testing::MemoryBaselineTest {
protected:
  void SetUp() override {
    ASSERT_TRUE(oTemp.IsValid());
    {
      std::lock_guard<std::mutex> guard(gWarningsLock);
      gWarnings.clear();
    }
    Log::SetWarningCallback(&RecordWarning);
    MemoryBaselineTest::SetUp();
    ASSERT_TRUE(NewObject(pManager));
  }
  void TearDown() override {
    KernelSettings::SetFileManager(nullptr);
    KernelSettings::SetWorkPath("");
    DeleteObject(pManager);
    Log::SetWarningCallback(nullptr);
    MemoryBaselineTest::TearDown();
  }

  String PathOf(char const* pName) const { return String(oTemp.Path(pName).c_str()); }

  // Runs frames (Update, as the main loop does) until the condition holds; false after ten seconds.
  bool RunFramesUntil(std::function<bool()> const& fCondition) {
    for (int i = 0; i < 10000; ++i) {
      pManager->Update();
      if (fCondition()) return true;
      Platform::SystemThread::Sleep(1);
    }
    return false;
  }

  // Builds a scrambled pack of the given files into the temp folder, loads it, switches it on and
  // registers it; the file manager destroys it.
  PakFile* RegisterPack(char const* pName, std::vector<std::pair<std::string, std::string>> const& aFiles,
                        char const* pFriendlyName = "", bool bStore = false) {
    {
      PakFile oBuilder;
      oBuilder.SetPakFileName(pName);
      for (auto const& oFile : aFiles) {
        Buffer oData;
        oData.AddData(static_cast<unsigned int>(oFile.second.size()), oFile.second.data());
        EXPECT_TRUE(oBuilder.AddFile(oFile.first.c_str(), oData, bStore));
      }
      EXPECT_TRUE(oBuilder.BuildPakFile("", oTemp.Root().c_str(), false, true));
    }
    PakFile* pPack = nullptr;
    EXPECT_TRUE(NewObject(pPack));
    EXPECT_TRUE(pPack->LoadPakFile(PathOf((std::string(pName) + ".zpa").c_str()), nullptr, "", 0, nullptr));
    pPack->SetUsePakSystem(true);
    pPack->SetFriendlyName(pFriendlyName);
    EXPECT_TRUE(pManager->AddPakFile(pPack));
    return pPack;
  }

  std::vector<std::string> Warnings() {
    std::lock_guard<std::mutex> guard(gWarningsLock);
    return gWarnings;
  }

  Testing::TempFolder oTemp;
  FileManager* pManager = nullptr;
};

// Pre-load cache ----------------------------------------------------------------------------------------

TEST_F(FileManagerTest, PreloadRequestsAreQueuedOnceAndBoundedBySixtyFour) {
  EXPECT_TRUE(pManager->PreloadFile("dup"));
  EXPECT_TRUE(pManager->PreloadFile("dup"));
  for (int i = 1; i < 64; ++i) EXPECT_TRUE(pManager->PreloadFile(String(i)));
  EXPECT_FALSE(pManager->PreloadFile("one too many"));
  EXPECT_TRUE(pManager->PreloadFile("dup"));
  EXPECT_TRUE(pManager->IsFilePreloading("dup"));
  EXPECT_FALSE(pManager->IsFilePreloading("one too many"));
}

TEST_F(FileManagerTest, TheWorkerPreloadsFilesAndCompletesMissingOnesEmpty) {
  oTemp.Write("level.scn", "scene bytes");
  String sLevel = PathOf("level.scn");
  String sMissing = PathOf("missing.scn");
  ASSERT_TRUE(pManager->PreloadFile(sLevel));
  ASSERT_TRUE(pManager->PreloadFile(sMissing));
  ASSERT_TRUE(RunFramesUntil([&] { return !pManager->IsFilePreloading(sMissing); }));

  Buffer oData;
  ASSERT_TRUE(pManager->OpenFileInPrecache(sLevel, oData, 0, 0));
  EXPECT_EQ(Text(oData), "scene bytes");
  ASSERT_TRUE(pManager->OpenFileInPrecache(sLevel, oData, 6, 3));
  EXPECT_EQ(Text(oData), "byt");
  EXPECT_FALSE(pManager->OpenFileInPrecache(sLevel, oData, 12, 0));

  FileManager::FileEntry* pMissing = pManager->GetPreloadedFile(sMissing);
  ASSERT_NE(pMissing, nullptr);
  EXPECT_FALSE(pMissing->IsReady());
  EXPECT_FALSE(pManager->OpenFileInPrecache(sMissing, oData, 0, 0));

  pManager->InvalidateEntry(sLevel);
  EXPECT_FALSE(pManager->OpenFileInPrecache(sLevel, oData, 0, 0));
  EXPECT_TRUE(pManager->PushEntry(sLevel, 0, nullptr));  // valid again, with its data
  EXPECT_TRUE(pManager->OpenFileInPrecache(sLevel, oData, 0, 0));
}

// With nothing to do the worker sleeps: over a second it hardly wakes (a worker that looks every
// millisecond wakes hundreds of times). Requests made then are read at once, the second after Update
// has taken the first; a wake-up that went missing would leave them unread for good.
TEST_F(FileManagerTest, AnIdleWorkerSleepsUntilItIsGivenWork) {
  oTemp.Write("first.txt", "one");
  oTemp.Write("second.txt", "two");
  oTemp.Write("third.txt", "three");
  ASSERT_TRUE(pManager->PreloadFile(PathOf("first.txt")));
  ASSERT_TRUE(RunFramesUntil([&] { return !pManager->IsFilePreloading(PathOf("first.txt")); }));

  Testing::ThreadActivity const oIdle = Testing::WatchThreads("FileManagerThread", std::chrono::seconds(1));
  ASSERT_EQ(oIdle.iThreads, 1u);
  EXPECT_LT(oIdle.iVoluntarySleeps, 20u);
  EXPECT_LT(oIdle.fCpuSeconds, 0.05);

  ASSERT_TRUE(pManager->PreloadFile(PathOf("second.txt")));
  ASSERT_TRUE(pManager->PreloadFile(PathOf("third.txt")));
  ASSERT_TRUE(RunFramesUntil([&] { return !pManager->IsFilePreloading(PathOf("third.txt")); }));
  Buffer oData;
  ASSERT_TRUE(pManager->OpenFileInPrecache(PathOf("third.txt"), oData, 0, 0));
  EXPECT_EQ(Text(oData), "three");
}

// What the worker may not cache still completes, as an entry that is not ready: a disk file above
// 4.5 MiB (the packs are not asked then, although one holds the name) and a name too long for its
// buffer.
TEST_F(FileManagerTest, FilesTheCacheCannotTakeCompleteAsEntriesThatAreNotReady) {
  KernelSettings::SetWorkPath((oTemp.Root() + "/").c_str());
  oTemp.Write("big.bin", std::string(FileManager::kChunkSize + 1, 'b'));
  RegisterPack("p", {{"big.bin", "pack copy"}});
  std::string sDeep;
  for (int i = 0; i < 6; ++i) sDeep += std::string(200, char('a' + i)) + "/";
  oTemp.Write(sDeep + "long.txt", "long");
  String aNames[] = {PathOf("big.bin"), PathOf((sDeep + "long.txt").c_str())};
  ASSERT_GE(aNames[1].GetLength(), FileManager::kMaxNameLength);
  for (String const& sName : aNames) ASSERT_TRUE(pManager->PreloadFile(sName));
  ASSERT_TRUE(RunFramesUntil([&] { return !pManager->IsFilePreloading(aNames[1]); }));
  for (String const& sName : aNames) {
    FileManager::FileEntry* pEntry = pManager->GetPreloadedFile(sName);
    ASSERT_NE(pEntry, nullptr) << sName.GetBuffer();
    EXPECT_FALSE(pEntry->IsReady()) << sName.GetBuffer();
    EXPECT_EQ(pEntry->oData.GetDataSize(), 0u) << sName.GetBuffer();
  }
  EXPECT_EQ(pManager->GetPreloadBudget(), FileManager::kPreloadBudget);
}

TEST_F(FileManagerTest, TheCacheEvictsTheOldestByBudgetAndByCount) {
  std::vector<unsigned char> aFourMiB(4u << 20, 0x5A);
  for (int i = 0; i < 16; ++i) ASSERT_TRUE(pManager->PushEntry(String(i), aFourMiB.size(), aFourMiB.data()));
  EXPECT_EQ(pManager->GetPreloadBudget(), 0u);
  EXPECT_EQ(pManager->GetPreloadedFileCount(), 16u);
  ASSERT_TRUE(pManager->PushEntry("17th", aFourMiB.size(), aFourMiB.data()));
  EXPECT_EQ(pManager->GetPreloadedFileCount(), 16u);
  EXPECT_EQ(pManager->GetPreloadedFile(String(0)), nullptr);
  EXPECT_NE(pManager->GetPreloadedFile(String(1)), nullptr);

  // Growing an entry past the budget gives its old data back: the budget never wraps.
  ASSERT_TRUE(pManager->PushEntry(String(5), 10, "0123456789"));
  EXPECT_EQ(pManager->GetPreloadBudget(), (4u << 20) - 10u);
  ASSERT_TRUE(pManager->PushEntry(String(5), aFourMiB.size() + 5, std::vector<unsigned char>(aFourMiB.size() + 5).data()));
  EXPECT_LE(pManager->GetPreloadBudget(), FileManager::kPreloadBudget);
  Buffer oData;
  ASSERT_TRUE(pManager->OpenFileInPrecache(String(5), oData, 0, 0));
  EXPECT_EQ(oData.GetDataSize(), aFourMiB.size() + 5);

  EXPECT_FALSE(pManager->PushEntry("too big", FileManager::kChunkSize + 1, aFourMiB.data()));
}

TEST_F(FileManagerTest, TheCacheHoldsAtMostSixtyFourEntries) {
  for (int i = 0; i < 65; ++i) ASSERT_TRUE(pManager->PushEntry(String(i), 1, "x"));
  EXPECT_EQ(pManager->GetPreloadedFileCount(), 64u);
  EXPECT_EQ(pManager->GetPreloadedFile(String(0)), nullptr);
  EXPECT_EQ(pManager->GetPreloadBudget(), FileManager::kPreloadBudget - 64u);
}

// Pre-write queue ---------------------------------------------------------------------------------------

TEST_F(FileManagerTest, PrewritesReplaceOrAppendOnTheWorker) {
  oTemp.Write("log.txt", "start;");
  String sLog = PathOf("log.txt");
  String sSave = PathOf("save.dat");
  ASSERT_TRUE(pManager->PrewriteFile(sSave));
  ASSERT_TRUE(pManager->PrewriteFile(sSave));
  EXPECT_FALSE(pManager->PrewriteFile(""));
  FileManager::FileEntry* pSave = pManager->GetPrewroteFile(sSave);
  ASSERT_NE(pSave, nullptr);
  pSave->oData.AddData(5, "saved");
  pSave->SetReady(true);

  ASSERT_TRUE(pManager->PrewriteFile(sLog));
  FileManager::FileEntry* pLog = pManager->GetPrewroteFile(sLog);
  pLog->oData.AddData(4, "more");
  pLog->iAppend = 1;
  pLog->SetReady(true);

  ASSERT_TRUE(RunFramesUntil([&] { return !pManager->IsFilePrewriting(sSave) && !pManager->IsFilePrewriting(sLog); }));
  EXPECT_EQ(oTemp.Read("save.dat"), "saved");
  EXPECT_EQ(oTemp.Read("log.txt"), "start;more");
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(FileManagerTest, AFailedPrewriteIsReportedNotDroppedSilently) {
  FileManager::FileEntry* pKept = nullptr;
  ASSERT_TRUE(NewObject(pKept));
  pKept->sName = PathOf("no-such-folder/cache.bin");
  pKept->iKeptByCaller = 1;
  pKept->oData.AddData(3, "abc");
  pKept->SetReady(true);
  FileManager::FileEntry oNotKept;
  EXPECT_FALSE(pManager->AddPrewriteFile(&oNotKept));
  EXPECT_FALSE(pManager->AddPrewriteFile(nullptr));
  ASSERT_TRUE(pManager->AddPrewriteFile(pKept));
  EXPECT_EQ(pKept->iDoneOrInvalid, 0);

  ASSERT_TRUE(RunFramesUntil([&] { return pKept->iDoneOrInvalid != 0; }));
  EXPECT_EQ(pKept->iWriteFailed, 1);
  std::vector<std::string> aWarnings = Warnings();
  ASSERT_EQ(aWarnings.size(), 1u);
  EXPECT_EQ(aWarnings[0], std::string("3:Could not write file '") + pKept->sName.GetBuffer() + "'");
  DeleteObject(pKept);
}

TEST_F(FileManagerTest, APreloadWaitsForAQueuedPrewriteOfTheSameName) {
  oTemp.Write("profile.dat", "old profile");
  String sName = PathOf("profile.dat");
  ASSERT_TRUE(pManager->PrewriteFile(sName));
  ASSERT_TRUE(pManager->PreloadFile(sName));
  // The pre-write is not ready yet, so it holds the queue and the pre-load with it.
  for (int i = 0; i < 50; ++i) {
    pManager->Update();
    Platform::SystemThread::Sleep(1);
  }
  EXPECT_TRUE(pManager->IsFilePreloading(sName));
  EXPECT_EQ(pManager->GetPreloadedFile(sName), nullptr);

  FileManager::FileEntry* pEntry = pManager->GetPrewroteFile(sName);
  pEntry->oData.AddData(11, "new profile");
  pEntry->SetReady(true);
  ASSERT_TRUE(RunFramesUntil([&] { return !pManager->IsFilePreloading(sName); }));
  Buffer oData;
  ASSERT_TRUE(pManager->OpenFileInPrecache(sName, oData, 0, 0));
  EXPECT_EQ(Text(oData), "new profile");
}

TEST_F(FileManagerTest, ReadyPrewritesStillQueuedAtShutdownAreWritten) {
  // A front entry that never becomes ready holds the worker back; the two behind it are ready.
  ASSERT_TRUE(pManager->PrewriteFile(PathOf("never.bin")));
  for (char const* pName : {"a.bin", "b.bin"}) {
    ASSERT_TRUE(pManager->PrewriteFile(PathOf(pName)));
    FileManager::FileEntry* pEntry = pManager->GetPrewroteFile(PathOf(pName));
    pEntry->oData.AddData(1, pName);
    pEntry->SetReady(true);
  }
  DeleteObject(pManager);
  EXPECT_EQ(oTemp.Read("a.bin"), "a");
  EXPECT_EQ(oTemp.Read("b.bin"), "b");
  EXPECT_FALSE(oTemp.Exists("never.bin"));
}

// A pre-write whose entry cannot be made is refused, so that its caller knows the save is not queued.
TEST_F(FileManagerTest, APrewriteWhoseEntryCannotBeMadeIsRefused) {
  ASSERT_TRUE(pManager->PrewriteFile(PathOf("first.bin")));
  Memory::FailAllocations(1);
  EXPECT_FALSE(pManager->PrewriteFile(PathOf("second.bin")));
  Memory::FailAllocations(0);
  EXPECT_FALSE(pManager->IsFilePrewriting(PathOf("second.bin")));
  EXPECT_EQ(Warnings().size(), 1u);
}

TEST_F(FileManagerTest, PrewriteQueueHoldsSixtyFour) {
  for (int i = 0; i < 64; ++i) ASSERT_TRUE(pManager->PrewriteFile(PathOf(std::to_string(i).c_str())));
  EXPECT_FALSE(pManager->PrewriteFile(PathOf("65")));
  EXPECT_TRUE(pManager->PrewriteFile(PathOf("3")));
}

// Packs -------------------------------------------------------------------------------------------------

TEST_F(FileManagerTest, PacksAreAskedNewestFirst) {
  PakFile* pOld = RegisterPack("old", {{"Games/demo.gam", "old game"}, {"Scripts/only-old.lua", "print(1)"}});
  PakFile* pNew = RegisterPack("new", {{"Games/demo.gam", "new game"}});
  EXPECT_EQ(pManager->GetPakFileCount(), 2u);
  EXPECT_EQ(pManager->GetPakFileAt(1), pNew);

  Buffer oData;
  unsigned int iSize = 0;
  String sName("Games/demo.gam");
  ASSERT_TRUE(pManager->OpenFileInPackFile(sName, oData, iSize, 0, 0));
  EXPECT_EQ(Text(oData), "new game");
  EXPECT_EQ(iSize, 8u);
  sName = "Scripts/only-old.lua";
  ASSERT_TRUE(pManager->OpenFileInPackFile(sName, oData, iSize, 0, 0));
  EXPECT_EQ(Text(oData), "print(1)");
  sName = "nowhere";
  EXPECT_FALSE(pManager->OpenFileInPackFile(sName, oData, iSize, 0, 0));

  EXPECT_EQ(pManager->GetCRCInPackFile("Games/demo.gam"), pNew->GetCRCFile("Games/demo.gam"));
  EXPECT_NE(pManager->GetCRCInPackFile("Games/demo.gam"), pOld->GetCRCFile("Games/demo.gam"));
  EXPECT_EQ(pManager->GetCRCInPackFile("nowhere"), 0u);

  // The stream finds files through the kernel's file manager the same way.
  KernelSettings::SetFileManager(pManager);
  EXPECT_EQ(File::GetCRC("Games/demo.gam"), pNew->GetCRCFile("Games/demo.gam"));
  File oFile;
  ASSERT_TRUE(oFile.OpenForLoad("Games/demo.gam"));
  EXPECT_EQ(Text(oFile.GetStream()), "new game");
  oFile.Close();

  // Taking the newest pack off brings the older copy back; false removals change nothing.
  EXPECT_TRUE(pManager->RemovePakFile(pNew));
  EXPECT_FALSE(pManager->RemovePakFileAt(5));
  pManager->RemoveAllPakFile(false);
  EXPECT_EQ(pManager->GetPakFileCount(), 1u);
  sName = "Games/demo.gam";
  ASSERT_TRUE(pManager->OpenFileInPackFile(sName, oData, iSize, 0, 0));
  EXPECT_EQ(Text(oData), "old game");
  DeleteObject(pNew);

  // A pack destroyed while registered leaves the kernel's file manager.
  DeleteObject(pOld);
  EXPECT_EQ(pManager->GetPakFileCount(), 0u);
}

TEST_F(FileManagerTest, AFriendlyNamedPackServesOnlyNamesUnderItsName) {
  RegisterPack("base", {{"levels/b.scn", "base b"}});
  RegisterPack("demo", {{"levels/a.scn", "demo a"}}, "demo");
  Buffer oData;
  unsigned int iSize = 0;
  String sName("levels/a.scn");
  EXPECT_FALSE(pManager->OpenFileInPackFile(sName, oData, iSize, 0, 0));
  EXPECT_STREQ(sName.GetBuffer(), "levels/a.scn");

  sName = "demo/levels/a.scn";
  ASSERT_TRUE(pManager->OpenFileInPackFile(sName, oData, iSize, 0, 0));
  EXPECT_EQ(Text(oData), "demo a");
  EXPECT_STREQ(sName.GetBuffer(), "levels/a.scn");

  // Older packs are asked for the shortened name as well.
  sName = "demo/levels/b.scn";
  ASSERT_TRUE(pManager->OpenFileInPackFile(sName, oData, iSize, 0, 0));
  EXPECT_EQ(Text(oData), "base b");
  EXPECT_STREQ(sName.GetBuffer(), "levels/b.scn");

  // The cut follows "demo/", not an earlier "demo" inside another folder name.
  sName = "demos/demo/levels/a.scn";
  ASSERT_TRUE(pManager->OpenFileInPackFile(sName, oData, iSize, 0, 0));
  EXPECT_STREQ(sName.GetBuffer(), "levels/a.scn");
}

TEST_F(FileManagerTest, AddingAPackEmptiesThePreloadCache) {
  ASSERT_TRUE(pManager->PushEntry("Games/demo.gam", 4, "disk"));
  RegisterPack("p", {{"Games/demo.gam", "pack"}});
  EXPECT_EQ(pManager->GetPreloadedFileCount(), 0u);
  EXPECT_EQ(pManager->GetPreloadBudget(), FileManager::kPreloadBudget);
}

TEST_F(FileManagerTest, TheWorkerPreloadsFromTheNewestPackUnlessTheDiskHasTheFile) {
  // Pack look-ups drop the work path from a name, so one name can be on the disk and in a pack.
  KernelSettings::SetWorkPath((oTemp.Root() + "/").c_str());
  RegisterPack("old", {{"Games/demo.gam", "old game"}});
  RegisterPack("new", {{"Games/demo.gam", "new game"}, {"both.txt", "in the pack"}, {"pack.txt", "pack only"}});
  oTemp.Write("both.txt", "on the disk");
  for (char const* pName : {"Games/demo.gam", "both.txt", "pack.txt"}) ASSERT_TRUE(pManager->PreloadFile(PathOf(pName)));
  ASSERT_TRUE(RunFramesUntil([&] { return !pManager->IsFilePreloading(PathOf("pack.txt")); }));
  Buffer oData;
  ASSERT_TRUE(pManager->OpenFileInPrecache(PathOf("Games/demo.gam"), oData, 0, 0));
  EXPECT_EQ(Text(oData), "new game");
  ASSERT_TRUE(pManager->OpenFileInPrecache(PathOf("both.txt"), oData, 0, 0));
  EXPECT_EQ(Text(oData), "on the disk");
  ASSERT_TRUE(pManager->OpenFileInPrecache(PathOf("pack.txt"), oData, 0, 0));
  EXPECT_EQ(Text(oData), "pack only");
}

TEST_F(FileManagerTest, AStoredEntryStreamsWholeFromAFriendlyNamedPack) {
  std::string sMovie(File::kStreamChunkSize + 123457, '\0');
  for (size_t i = 0; i < sMovie.size(); ++i) sMovie[i] = static_cast<char>((i * 13) ^ (i >> 9));
  RegisterPack("movies", {{"Movies/intro.ogg", sMovie}}, "demo", true);
  KernelSettings::SetFileManager(pManager);

  File oFile;
  ASSERT_TRUE(oFile.OpenForLoad("demo/Movies/intro.ogg", true, nullptr, true, true));
  EXPECT_TRUE(oFile.IsStreaming());
  EXPECT_EQ(oFile.GetStreamFlags(), File::kStreamFlagStreaming | File::kStreamFlagPack);
  EXPECT_EQ(oFile.GetFileSize(), sMovie.size());
  std::string sReceived;
  for (int iPass = 0; iPass < 10000; ++iPass) {
    oFile.LockStream(true);
    sReceived += Text(oFile.GetStream());
    oFile.GetStream().RemoveLeft(oFile.GetLength());
    bool bMore = oFile.IsStreaming();
    oFile.LockStream(false);
    if (!bMore) break;
    Platform::SystemThread::Sleep(1);
  }
  EXPECT_FALSE(oFile.IsStreaming());
  EXPECT_TRUE(sReceived == sMovie);
  oFile.Close();
}

// Download-cache streams --------------------------------------------------------------------------------

// The download cache answers for "http/song.ogg" a disk file it is still downloading, and for
// "http/live.ogg" pieces it supplies itself, one a call up to three.
std::atomic<float> gDownloadProgress{0.0f};
std::string gDownloadPath;
std::atomic<int> gLivePieces{0};

bool OpenFromDownloadCache(String& sName, Buffer& oData, float& fProgress, unsigned int&, unsigned int& iSize,
                           void*) {
  std::string const sAsked = sName.GetBuffer();
  if (sAsked == "http/song.ogg") {
    sName = gDownloadPath.c_str();
    fProgress = gDownloadProgress.load();
    iSize = 1000;  // the length the download announced
    return true;
  }
  if (sAsked != "http/live.ogg") return false;
  int iPiece = gLivePieces.load();
  if (iPiece < 3 && gLivePieces.compare_exchange_strong(iPiece, iPiece + 1)) oData.AddData(1, &"abc"[iPiece]);
  fProgress = 0.5f;
  return true;
}

class FileManagerCacheStreamTest : public FileManagerTest {
protected:
  void SetUp() override {
    FileManagerTest::SetUp();
    KernelSettings::SetFileManager(pManager);
    File::SetOpenCacheFileCallback(&OpenFromDownloadCache, nullptr);
  }
  void TearDown() override {
    File::SetOpenCacheFileCallback(nullptr, nullptr);
    FileManagerTest::TearDown();
  }

  // Takes what arrived; whether the stream goes on.
  static bool Drain(File& oFile, std::string& sReceived) {
    oFile.LockStream(true);
    sReceived += Text(oFile.GetStream());
    oFile.GetStream().RemoveLeft(oFile.GetLength());
    bool bMore = oFile.IsStreaming();
    oFile.LockStream(false);
    return bMore;
  }

  bool DrainUntil(File& oFile, std::string& sReceived, std::function<bool()> const& fCondition) {
    for (int i = 0; i < 10000; ++i) {
      Drain(oFile, sReceived);
      if (fCondition()) return true;
      Platform::SystemThread::Sleep(1);
    }
    return false;
  }
};

// While the download goes on, a pass that finds nothing new on the disk keeps the stream; bytes that
// arrive later are streamed, and the stream ends once a pass finds nothing with the download done.
TEST_F(FileManagerCacheStreamTest, ADownloadingDiskFileStreamsUntilTheDownloadIsDone) {
  gDownloadPath = oTemp.Path("song.part");
  gDownloadProgress = 0.5f;
  oTemp.Write("song.part", "first;");
  File oFile;
  ASSERT_TRUE(oFile.OpenForLoad("http/song.ogg", true, nullptr, true, true));
  EXPECT_EQ(oFile.GetStreamFlags(), File::kStreamFlagStreaming | File::kStreamFlagDisk | File::kStreamFlagCache);
  std::string sReceived;
  // The worker's first pass finds nothing new and takes the larger of the announced and the disk's
  // length as the file's size.
  auto const FileSize = [&] {
    oFile.LockStream(true);
    unsigned int iSize = oFile.GetFileSize();
    oFile.LockStream(false);
    return iSize;
  };
  ASSERT_TRUE(DrainUntil(oFile, sReceived, [&] { return FileSize() == 1000u; }));
  EXPECT_TRUE(Drain(oFile, sReceived));

  std::ofstream(gDownloadPath, std::ios::binary | std::ios::app) << "second;";
  ASSERT_TRUE(DrainUntil(oFile, sReceived, [&] { return sReceived.size() >= 13; }));
  EXPECT_TRUE(oFile.IsStreaming());
  gDownloadProgress = 1.0f;
  ASSERT_TRUE(DrainUntil(oFile, sReceived, [&] { return !oFile.IsStreaming(); }));
  Drain(oFile, sReceived);
  EXPECT_EQ(sReceived, "first;second;");
  oFile.Close();
}

// A file the cache supplies itself gets its next bytes from the cache on every pass; once the cache
// has gone (its hook removed), nothing can supply the stream and it ends.
TEST_F(FileManagerCacheStreamTest, ACacheSuppliedStreamIsFedByTheCacheAndEndsWhenTheCacheGoes) {
  gLivePieces = 0;
  File oFile;
  ASSERT_TRUE(oFile.OpenForLoad("http/live.ogg", true, nullptr, true, true));
  EXPECT_EQ(oFile.GetStreamFlags(), File::kStreamFlagStreaming | File::kStreamFlagCache);
  std::string sReceived;
  ASSERT_TRUE(DrainUntil(oFile, sReceived, [&] { return sReceived.size() >= 3; }));
  EXPECT_EQ(sReceived, "abc");
  EXPECT_TRUE(oFile.IsStreaming());

  File::SetOpenCacheFileCallback(nullptr, nullptr);
  ASSERT_TRUE(DrainUntil(oFile, sReceived, [&] { return !oFile.IsStreaming(); }));
  oFile.Close();
}

}  // namespace
}  // namespace Veldra::EngineCore
