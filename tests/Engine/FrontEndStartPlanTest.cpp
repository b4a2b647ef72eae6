// From the settings to what the engine is told: the pack found or named, its folder, the startup and
// configuration files beside it, the options panel's pack, the title; and the exits before the
// engine starts (the usage text, no pack and no options pack).

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Engine/FrontEndStartPlan.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TempFolder.h"

namespace Veldra::ClientCore::FrontEnd {
namespace {

using EngineCore::String;

// Gives each test a temporary folder as its world: "here" is the current folder, "program" takes
// the place of the program's folder, and "data" that of the user's. The current folder belongs to
// the whole process, so TearDown has to put it back for the tests that follow.
class FrontEndStartPlanTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Nothing of the user's own: the per-user folder and the current folder are the test's.
    oEnvironment.Set("XDG_DATA_HOME", oTemp.Path("data"));
    oTemp.MakeFolder("here");
    oTemp.MakeFolder("program");
    sPrevious = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(oTemp.Path("here").c_str()), 0);
  }
  void TearDown() override {
    // TearDown runs before the members are destroyed, so the process leaves the folder while oTemp
    // still exists. sPrevious is null when getcwd failed, which free accepts.
    if (sPrevious) EXPECT_EQ(chdir(sPrevious), 0);
    free(sPrevious);
  }

  // PlanStart with the test's program folder; the exit code when it ends the start, else -1.
  int Plan(FrontEndSettings& o) {
    int iExitCode = -1;
    bool const bStart = PlanStart(o, String((oTemp.Path("program") + "/").c_str()), oPlan, iExitCode);
    return bStart ? -1 : iExitCode;
  }
  std::string Program(std::string const& sName) { return oTemp.Path("program/" + sName); }

  Testing::TempFolder oTemp;
  Testing::ScopedEnvironment oEnvironment;
  char* sPrevious = nullptr;
  // Tests that plan twice use this same object, so the second plan has to replace what the first
  // left in the fields they check.
  StartPlan oPlan;
};

// One file path gives everything: "games/Demo-1.0.zpa" yields the folder "games/", the startup
// pack found there, the .xml of the same name, and the title "Demo-1.0", where only the ending is
// cut and the earlier dot stays.
TEST_F(FrontEndStartPlanTest, ANamedPackGivesItsFolderItsStartupPackItsConfigurationAndItsTitle) {
  oTemp.Write("games/Demo-1.0.zpa", "pack");
  oTemp.Write("games/Demo-1.0.xml", "<x/>");
  oTemp.Write("games/VoxStartup.zpa", "startup");
  FrontEndSettings o;
  o.bHasPack = true;
  o.sPack = oTemp.Path("games/Demo-1.0.zpa").c_str();
  ASSERT_EQ(Plan(o), -1);
  EXPECT_EQ(o.iMode, FrontEndSettings::kModePlayer);
  EXPECT_EQ(oPlan.sRootFolder, oTemp.Path("games/").c_str());
  EXPECT_EQ(oPlan.sStartupURI, ("file://" + oTemp.Path("games/VoxStartup.zpa")).c_str());
  EXPECT_EQ(oPlan.sDataURI, ("file://" + oTemp.Path("games/Demo-1.0.zpa")).c_str());
  EXPECT_EQ(oPlan.sConfigURI, ("file://" + oTemp.Path("games/Demo-1.0.xml")).c_str());
  EXPECT_STREQ(oPlan.sTitle.GetBuffer(), "Demo-1.0");

  // A configuration named on the command line wins over the file beside the pack.
  o.bHasConfiguration = true;
  o.sConfiguration = "http://localhost/Demo.xml";
  ASSERT_EQ(Plan(o), -1);
  EXPECT_STREQ(oPlan.sConfigURI.GetBuffer(), "http://localhost/Demo.xml");
}

TEST_F(FrontEndStartPlanTest, APackByURLOrNameIsLookedForBesideTheProgram) {
  FrontEndSettings o;
  o.bHasPack = true;
  // A URL names no local folder, so the root is the program's folder; no startup pack or .xml lies
  // there, so both URIs are empty.
  o.sPack = "http://example.org/games/Racer.zpa";
  ASSERT_EQ(Plan(o), -1);
  EXPECT_EQ(oPlan.sRootFolder, (oTemp.Path("program") + "/").c_str());
  EXPECT_STREQ(oPlan.sDataURI.GetBuffer(), "http://example.org/games/Racer.zpa");
  EXPECT_TRUE(oPlan.sStartupURI.IsEmpty());
  EXPECT_TRUE(oPlan.sConfigURI.IsEmpty());
  EXPECT_STREQ(oPlan.sTitle.GetBuffer(), "Racer");

  oTemp.Write("program/Racer.zpa", "pack");
  // The current folder "here" is empty, so the bare name is found only beside the program and
  // becomes a full path in the plan.
  o.sPack = "Racer.zpa";
  ASSERT_EQ(Plan(o), -1);
  EXPECT_EQ(oPlan.sDataURI, ("file://" + Program("Racer.zpa")).c_str());
}

TEST_F(FrontEndStartPlanTest, WithoutAPackTheFirstPackBesideTheProgramRuns) {
  // "b.zpa" is written before "A.ZPA", so the order of creation is not the order expected. In byte
  // order ".zpa" and the folder "0.zpa" come before "A.ZPA", so they would win if a bare ending or
  // a folder counted as a pack.
  for (char const* p : {"b.zpa", "A.ZPA", "VoxStartup.zpa", "VoxOptions.zpa", ".zpa", "notes.txt"}) oTemp.Write(std::string("program/") + p, "x");
  oTemp.MakeFolder("program/0.zpa");
  EXPECT_STREQ(FindFirstPackFile(String((oTemp.Path("program") + "/").c_str())).GetBuffer(), "A.ZPA");
  FrontEndSettings o;
  ASSERT_EQ(Plan(o), -1);
  EXPECT_TRUE(o.bHasPack);
  EXPECT_EQ(o.iMode, FrontEndSettings::kModePlayer);
  EXPECT_EQ(oPlan.sDataURI, ("file://" + Program("A.ZPA")).c_str());
  EXPECT_EQ(oPlan.sStartupURI, ("file://" + Program("VoxStartup.zpa")).c_str());
  EXPECT_STREQ(oPlan.sTitle.GetBuffer(), "A.ZPA") << "only a lower-case ending is cut from the title";
}

TEST_F(FrontEndStartPlanTest, ThePanelsAndAStartWithoutPackNeedTheOptionsPack) {
  FrontEndSettings o;
  EXPECT_EQ(Plan(o), 1) << "no pack and no options pack anywhere";

  oTemp.Write("data/Morvast/Player/VoxOptions.zpa", "options");
  // Plan writes to the settings, as the mode below shows, so each further start begins with fresh
  // ones.
  o = FrontEndSettings();
  ASSERT_EQ(Plan(o), -1);
  // No mode was asked for: lacking a pack, the plan itself turned the start into the options
  // panel.
  EXPECT_EQ(o.iMode, FrontEndSettings::kModeOptions);
  EXPECT_EQ(oPlan.sDataURI, ("file://" + oTemp.Path("data/Morvast/Player/VoxOptions.zpa")).c_str());
  EXPECT_STREQ(oPlan.sTitle.GetBuffer(), "VoxOptions");

  // A panel asked for while a pack is found: the panel's pack, from the first of its three places
  // (the current folder).
  oTemp.Write("program/Game.zpa", "pack");
  oTemp.Write("program/VoxOptions.zpa", "options");
  oTemp.Write("here/VoxOptions.zpa", "options");
  o = FrontEndSettings();
  o.iMode = FrontEndSettings::kModeAbout;
  ASSERT_EQ(Plan(o), -1);
  EXPECT_EQ(o.iMode, FrontEndSettings::kModeAbout);
  // All three places now hold an options pack. The name without a folder shows that the current
  // folder's was taken, as a pack from the per-user folder came with its full path above.
  EXPECT_STREQ(oPlan.sDataURI.GetBuffer(), "file://VoxOptions.zpa");
}

TEST_F(FrontEndStartPlanTest, HelpPrintsTheUsageAndEndsWithZero) {
  char const* const argv[] = {"VoxClient", "-w=800", "-?"};
  FrontEndSettings o;
  ::testing::internal::CaptureStdout();
  int const iExit = PrepareStart(3, argv, o, oPlan);
  std::string const sOut = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(iExit, 0);
  std::ifstream oGolden(std::string(VOX_ENGINE_GOLDEN_FOLDER) + "/Usage.txt", std::ios::binary);
  ASSERT_TRUE(oGolden);
  EXPECT_EQ(sOut, std::string(std::istreambuf_iterator<char>(oGolden), std::istreambuf_iterator<char>()));
}

TEST_F(FrontEndStartPlanTest, AStartWithoutPackAndWithoutOptionsPackEndsWithOne) {
  // The program here is the test program, whose folder holds no pack.
  char const* const argv[] = {"VoxClient", "-w=800", "-f=0"};
  FrontEndSettings o;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(PrepareStart(3, argv, o, oPlan), 1);
  std::string const sErr = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(sErr.find("VoxClient: "), std::string::npos) << sErr;
  EXPECT_NE(sErr.find(": no game pack found there"), std::string::npos) << sErr;
  // The options were read before the search for a pack failed, so the settings are already filled.
  EXPECT_EQ(o.iWindowWidth, 800);
  EXPECT_FALSE(o.bFullScreen);
}

TEST_F(FrontEndStartPlanTest, APackPathWithEqualsSignsBlanksAndQuotesReachesThePlanIntact) {
  std::string const sName = "my games/a=b \"c\" 'd'.zpa";
  oTemp.Write(sName, "pack");
  std::string const sPack = oTemp.Path(sName);
  // Both option forms stand beside the path: "-w=800" is split at its equals sign, while the path,
  // which does not begin with a dash, keeps its own.
  char const* const argv[] = {"VoxClient", "-w=800", "-h", "600", "-f=0", sPack.c_str()};
  FrontEndSettings o;
  ASSERT_EQ(PrepareStart(6, argv, o, oPlan), kStart);
  EXPECT_EQ(o.iWindowWidth, 800);
  EXPECT_EQ(o.iWindowHeight, 600);
  EXPECT_FALSE(o.bFullScreen);
  EXPECT_EQ(std::string(o.sPack.GetBuffer()), sPack);
  EXPECT_EQ(std::string(oPlan.sDataURI.GetBuffer()), "file://" + sPack);
  EXPECT_EQ(std::string(oPlan.sRootFolder.GetBuffer()), oTemp.Path("my games/"));
}

TEST_F(FrontEndStartPlanTest, AStartThatCannotGoOnSaysWhyInOneLineAndEndsWithNonZero) {
  // A folder with a pack's ending, so the name alone cannot tell it from a file.
  oTemp.MakeFolder("games/folder.zpa");
  std::string const sMissing = oTemp.Path("games/missing.zpa");
  std::string const sFolder = oTemp.Path("games/folder.zpa");
  std::string const sMissingURI = "file://" + sMissing;
  struct Row {
    std::vector<char const*> aArguments;
    int iExitCode;
    std::string sLine;  // the line on standard error
    bool bUsage;        // the usage text follows it
  };
  std::vector<Row> const aRows = {
      {{sMissing.c_str()}, kExitFailure, "VoxClient: " + sMissing + ": no such file", false},
      {{"-f=0", sFolder.c_str()}, kExitFailure, "VoxClient: " + sFolder + ": is a folder, not a game pack", false},
      {{sMissingURI.c_str()}, kExitFailure, "VoxClient: " + sMissingURI + ": no such file", false},
      {{"--windowed", "1", sMissing.c_str()}, kExitBadCommandLine, "VoxClient: unknown option \"--windowed\"", true},
      {{"-w"}, kExitBadCommandLine, "VoxClient: option \"-w\" needs a value", true},
  };
  for (Row const& oRow : aRows) {
    std::vector<char const*> aArgv = {"VoxClient"};
    aArgv.insert(aArgv.end(), oRow.aArguments.begin(), oRow.aArguments.end());
    FrontEndSettings o;
    ::testing::internal::CaptureStderr();
    int const iExit = PrepareStart(int(aArgv.size()), aArgv.data(), o, oPlan);
    std::string const sErr = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(iExit, oRow.iExitCode) << oRow.sLine;
    EXPECT_EQ(sErr.substr(0, sErr.find('\n')), oRow.sLine);
    // Here the usage goes to standard error, whereas "-?" prints it to standard output.
    EXPECT_EQ(sErr.find("Usage : ") != std::string::npos, oRow.bUsage) << sErr;
  }
}

}  // namespace
}  // namespace Veldra::ClientCore::FrontEnd
