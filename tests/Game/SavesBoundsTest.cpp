#include "Game/SavesBounds.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "LowLevel/Core/Buffer.h"
#include "Network/NetworkTestSupport.h"
#include "Support/TempFolder.h"

namespace Veldra::ClientCore {
namespace {

using EngineCore::String;
using Testing::LogRecorder;

// A player's data folder with two games: ours ("0000000a") and another ("0000000b"), each with a cache
// and saves, ours with plug-ins too.
class SavesBoundsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(oTemp.IsValid());
    oTemp.Write("games/0000000a/Saves/slot.zps", std::string(5000, 's'));
    oTemp.Write("games/0000000a/Saves/shot.jpg", std::string(9000, 'j'));
    oTemp.Write("games/0000000a/loose.bin", std::string(100, 'l'));
    oTemp.Write("games/0000000a/Cache/big", std::string(50000, 'c'));
    oTemp.Write("games/0000000a/Plugins/lib.so", std::string(50000, 'p'));
    oTemp.Write("games/0000000b/Saves/other.zps", std::string(20000, 'o'));
    oTemp.Write("games/0000000b/Cache/big", std::string(50000, 'c'));
    // Neither a game's folder nor a game's data: the player's own folder and an older layout's.
    oTemp.Write("games/Player/VoxClient.log", std::string(50000, 'g'));
    oTemp.Write("games/.saves/old.zps", std::string(50000, 'z'));
    oBounds.SetGamesFolder(String(oTemp.Path("games").c_str()));
  }
  // What the file takes on the disk, as the bounds count it.
  std::uint64_t Disk(std::string const& sRelative) {
    struct stat oStat {};
    EXPECT_EQ(::stat(oTemp.Path(sRelative).c_str(), &oStat), 0) << sRelative;
    return std::uint64_t(oStat.st_blocks) * 512u;
  }
  bool Fits(std::string const& sRelative, std::uint64_t iBytes) {
    return oBounds.Fits(String(Work().c_str()), String(oTemp.Path(sRelative).c_str()), iBytes, "file");
  }
  std::string Work() { return oTemp.Path("games/0000000a/"); }

  Veldra::Testing::TempFolder oTemp;
  SavesBounds oBounds;
};

// Environments and script files count against the game's saves, player files of the saves folder
// against its screenshots, both against the saves of all games; the cache, the plug-ins and what is
// not a game's folder count nothing. Each bound holds at its value and refuses one byte past it, with
// the warning naming the file and the bound.
TEST_F(SavesBoundsTest, EachBoundHoldsAtItsValue) {
  std::uint64_t const iSaves = Disk("games/0000000a/Saves/slot.zps") + Disk("games/0000000a/loose.bin");
  std::uint64_t const iShots = Disk("games/0000000a/Saves/shot.jpg");
  std::uint64_t const iOther = Disk("games/0000000b/Saves/other.zps");
  std::uint64_t const iNew = SavesBounds::kBlockSize * 2;  // 5000 bytes take two blocks
  struct Case {
    char const* pWhat;
    char const* pFile;
    std::function<void(std::uint64_t)> oSetBound;
    std::uint64_t iAtBound;
    char const* pWarning;
  } const aCases[] = {
      {"an environment", "games/0000000a/Saves/new.zps", [&](std::uint64_t i) { oBounds.SetMaxGameBytes(i); },
       iSaves + iNew, "the game's saves would take more than"},
      {"a script's file", "games/0000000a/new.bin", [&](std::uint64_t i) { oBounds.SetMaxGameBytes(i); },
       iSaves + iNew, "MaxEnvironmentSize in VoxClient.cfg"},
      {"a screenshot", "games/0000000a/Saves/new.bmp", [&](std::uint64_t i) { oBounds.SetMaxScreenshotBytes(i); },
       iShots + iNew, "the game's screenshots would take more than"},
      {"all games, an environment", "games/0000000a/Saves/new.zps",
       [&](std::uint64_t i) { oBounds.SetMaxAllGamesBytes(i); }, iSaves + iShots + iOther + iNew,
       "the saves of all games would take more than"},
      {"all games, a screenshot", "games/0000000a/Saves/new.tga",
       [&](std::uint64_t i) { oBounds.SetMaxAllGamesBytes(i); }, iSaves + iShots + iOther + iNew,
       "(MaxSavesSize in VoxClient.cfg)"},
  };
  for (Case const& c : aCases) {
    for (std::uint64_t iPast : {0u, 1u}) {
      SCOPED_TRACE(std::string(c.pWhat) + (iPast ? ", one byte past" : ", at the bound"));
      oBounds = SavesBounds();
      oBounds.SetGamesFolder(String(oTemp.Path("games").c_str()));
      c.oSetBound(c.iAtBound - iPast);
      LogRecorder oLog;
      EXPECT_EQ(Fits(c.pFile, 5000), iPast == 0);
      EXPECT_EQ(oLog.Mentions(c.pWarning), iPast == 1);
      EXPECT_EQ(oLog.Mentions("Refused local file " + oTemp.Path(c.pFile) + " (5000 bytes)"), iPast == 1);
    }
  }
}

// A file a write replaces counts at its new size only, wherever the path spells its folder.
TEST_F(SavesBoundsTest, AReplacedFileCountsAtItsNewSize) {
  std::uint64_t const iSaves = Disk("games/0000000a/Saves/slot.zps") + Disk("games/0000000a/loose.bin");
  oBounds.SetMaxGameBytes(iSaves);
  EXPECT_TRUE(Fits("games/0000000a/Saves/slot.zps", 5000));
  EXPECT_TRUE(Fits("games/0000000a/./Saves/../Saves/slot.zps", 5000));
  EXPECT_FALSE(Fits("games/0000000a/Saves/slot.zps", 5000 + SavesBounds::kBlockSize));
  EXPECT_FALSE(Fits("games/0000000a/Saves/slot2.zps", 1));
}

// Tiny files take a block each, and a game keeps at most a thousand of them: the thousandth fits,
// the one after is refused whatever its size; a file it replaces is not one more.
TEST_F(SavesBoundsTest, TinyFilesCountTheirBlocksAndTheirNumber) {
  for (unsigned int i = 3; i < SavesBounds::kMostGameFiles; ++i) {
    oTemp.Write("games/0000000a/Saves/t" + std::to_string(i) + ".zps", "x");
  }
  SavesBounds::Usage oUsage;
  SavesBounds::Measure(String(Work().c_str()), String(), String(), false, oUsage);
  EXPECT_EQ(oUsage.iFiles, SavesBounds::kMostGameFiles);
  EXPECT_GE(oUsage.iSaveBytes, std::uint64_t(SavesBounds::kMostGameFiles - 3) * 512u);
  EXPECT_TRUE(Fits("games/0000000a/Saves/t3.zps", 1));
  LogRecorder oLog;
  EXPECT_FALSE(Fits("games/0000000a/Saves/t1000.zps", 0));
  EXPECT_TRUE(oLog.Mentions("the game's saves would be more than 1000 files"));
  ASSERT_EQ(::unlink(oTemp.Path("games/0000000a/Saves/t3.zps").c_str()), 0);
  EXPECT_TRUE(Fits("games/0000000a/Saves/t1000.zps", 0));
}

// The temporaries interrupted saves left are the engine's own (a name no save may hold): they go at
// the next save of the game and count nothing; a player file that merely ends like an older
// temporary stays, and another game's folder is never swept.
TEST_F(SavesBoundsTest, OnlyTheEnginesTemporariesAreSwept) {
  std::string const sPartial = EngineCore::Buffer::kPartialSuffix;
  oTemp.Write("games/0000000a/Saves/slot.zps" + sPartial, std::string(100000, 'h'));
  oTemp.Write("games/0000000a/copy.bin" + sPartial, std::string(100000, 'h'));
  oTemp.Write("games/0000000a/Saves/picture.part", "a player file");
  oTemp.Write("games/0000000b/Saves/other.zps" + sPartial, "another run's");
  std::uint64_t const iSaves = Disk("games/0000000a/Saves/slot.zps") + Disk("games/0000000a/loose.bin");
  oBounds.SetMaxGameBytes(iSaves + SavesBounds::kBlockSize);
  EXPECT_TRUE(Fits("games/0000000a/Saves/new.zps", 1));
  EXPECT_FALSE(oTemp.Exists("games/0000000a/Saves/slot.zps" + sPartial));
  EXPECT_FALSE(oTemp.Exists("games/0000000a/copy.bin" + sPartial));
  EXPECT_TRUE(oTemp.Exists("games/0000000a/Saves/picture.part"));
  EXPECT_TRUE(oTemp.Exists("games/0000000b/Saves/other.zps" + sPartial));
}

}  // namespace
}  // namespace Veldra::ClientCore
