// The front end's own reading of "VoxClient.cfg": the keys it takes, the quirks it keeps, and the
// order in which it reads the current folder's, the per-user and the working folder's files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "Engine/FrontEndConfigFile.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TempFolder.h"

namespace Veldra::ClientCore::FrontEnd {
namespace {

// Settings come in by value, so a test can read a second text over the result of a first. The
// length goes along with the text because a row below has a zero byte inside.
FrontEndSettings Read(std::string const& sText, FrontEndSettings o = FrontEndSettings()) {
  ReadClientConfigText(sText.data(), sText.size(), o);
  return o;
}

TEST(FrontEndConfigFileTest, SizesAreStoredOnlyAboveZero) {
  FrontEndSettings o = Read("WindowResWidth=800\nWindowResHeight=600\nResWidth=1280\nResHeight=1024\n");
  EXPECT_EQ(o.iWindowWidth, 800);
  EXPECT_EQ(o.iWindowHeight, 600);
  EXPECT_EQ(o.iFullScreenWidth, 1280);
  EXPECT_EQ(o.iFullScreenHeight, 1024);
  // Read over the first text's result: 0, -5 and "abc", which has no digits and reads as 0, are
  // not above zero, so 1280, 1024 and 800 stay.
  o = Read("ResWidth=0\nResHeight=-5\nWindowResWidth=abc\n", o);
  EXPECT_EQ(o.iFullScreenWidth, 1280);
  EXPECT_EQ(o.iFullScreenHeight, 1024);
  EXPECT_EQ(o.iWindowWidth, 800);
}

TEST(FrontEndConfigFileTest, TheQuirksOfThePlayersReaderStand) {
  struct Row {
    char const* pWhat;
    std::string sText;
    bool bFullScreen;
    int iWindowHeight;
  };
  // Full screen is on when no line sets it, so a row expecting false shows that a line was taken,
  // and the row "the value 1" first turns it off to show it coming on again. A height of 0 means
  // that no height was stored.
  Row const aRows[] = {
      {"only the value 1 is full screen", "Fullscreen=true\n", false, 0},
      {"the value 1", "Fullscreen=0\nFullscreen=1\n", true, 0},
      {"keys and values are not trimmed", "Fullscreen=1 \nWindowResHeight =600\n", false, 0},
      {"a carriage return stays in the value", "Fullscreen=1\r\n", false, 0},
      {"keys are compared with their case", "fullscreen=0\nwindowresheight=600\n", true, 0},
      {"the key after a blank line begins with a line feed", "Fullscreen=0\n\nFullscreen=1\nWindowResHeight=600\n", false,
       600},
      {"a last line without a line feed is not read", "Fullscreen=0\nFullscreen=1", false, 0},
      {"sections and lines without = are skipped", "[Player]\nFullscreen\nFullscreen=0\n", false, 0},
      {"the value is everything after the first =", "WindowResHeight=7=8\n", true, 7},
      {"a zero byte ends the line's text", std::string("Fullscreen=0\0\nFullscreen=1\n", 27), true, 0},
  };
  for (Row const& oRow : aRows) {
    FrontEndSettings const o = Read(oRow.sText);
    EXPECT_EQ(o.bFullScreen, oRow.bFullScreen) << oRow.pWhat;
    EXPECT_EQ(o.iWindowHeight, oRow.iWindowHeight) << oRow.pWhat;
  }
}

TEST(FrontEndConfigFileTest, WorkingFoldersAreTakenAsGivenOrUnderTheUserDataFolder) {
  Testing::ScopedEnvironment oEnvironment;
  oEnvironment.Set("XDG_DATA_HOME", "/data/home");
  EXPECT_STREQ(Read("WorkingDirectory=/srv/games\n").sWorkingFolder.GetBuffer(), "/srv/games");
  // The value is joined without a separator, so it brings its own slash.
  EXPECT_STREQ(Read("UserWorkingDirectory=/Vox\n").sWorkingFolder.GetBuffer(), "/data/home/Vox");
}

// The process's current folder for one test.
class CurrentFolder {
public:
  // getcwd with a null buffer allocates one, which the destructor frees. It runs in the
  // initializer, before chdir, or the new folder would be the one remembered.
  explicit CurrentFolder(std::string const& sFolder) : sPrevious(getcwd(nullptr, 0)) { EXPECT_EQ(chdir(sFolder.c_str()), 0); }
  ~CurrentFolder() {
    if (sPrevious) EXPECT_EQ(chdir(sPrevious), 0);
    free(sPrevious);
  }
  // A copy would free the same buffer a second time.
  CurrentFolder(CurrentFolder const&) = delete;
  CurrentFolder& operator=(CurrentFolder const&) = delete;

private:
  char* sPrevious;
};

TEST(FrontEndConfigFileTest, TheCurrentFoldersFileComesFirstAndTheWorkingFoldersOverIt) {
  Testing::TempFolder oTemp;
  Testing::ScopedEnvironment oEnvironment;
  oEnvironment.Set("XDG_DATA_HOME", oTemp.Path("data"));
  oTemp.Write("data/Morvast/Player/VoxClient.cfg", "WindowResWidth=111\nResWidth=222\n");
  // This file sets the width to 800 and names the working folder, whose own file is read later and
  // makes it 640.
  oTemp.Write("here/VoxClient.cfg", "WindowResWidth=800\nWorkingDirectory=" + oTemp.Path("work") + "\n");
  oTemp.Write("work/VoxClient.cfg", "WindowResHeight=600\nWindowResWidth=640\n");
  {
    // The inner block ends first, so the process has left the folder before oTemp is destroyed.
    CurrentFolder const oHere(oTemp.Path("here"));
    FrontEndSettings o;
    ReadClientConfigFiles(o);
    EXPECT_EQ(o.iWindowWidth, 640);
    EXPECT_EQ(o.iWindowHeight, 600);
    EXPECT_EQ(o.iFullScreenWidth, 0) << "the per-user file is read only when the current folder has none";
  }
  {
    oTemp.MakeFolder("empty");
    CurrentFolder const oEmpty(oTemp.Path("empty"));
    FrontEndSettings o;
    ReadClientConfigFiles(o);
    EXPECT_EQ(o.iWindowWidth, 111);
    EXPECT_EQ(o.iFullScreenWidth, 222);
  }
}

}  // namespace
}  // namespace Veldra::ClientCore::FrontEnd
