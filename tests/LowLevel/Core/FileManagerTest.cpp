#include "LowLevel/Core/FileManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "Platform/SystemThread.h"
#include "Support/MemoryBaseline.h"
#include "Support/TempFolder.h"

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

TEST_F(FileManagerTest, PrewriteQueueHoldsSixtyFour) {
  for (int i = 0; i < 64; ++i) ASSERT_TRUE(pManager->PrewriteFile(PathOf(std::to_string(i).c_str())));
  EXPECT_FALSE(pManager->PrewriteFile(PathOf("65")));
  EXPECT_TRUE(pManager->PrewriteFile(PathOf("3")));
}

}  // namespace
}  // namespace Veldra::EngineCore
