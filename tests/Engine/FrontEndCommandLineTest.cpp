// The player's command line: the arguments joined into the player's line, split by its tokenizer
// and read by its parser. Each table row is one command line and what the player makes of it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/FrontEndCommandLine.h"
#include "Support/ScopedEnvironment.h"

namespace Veldra::ClientCore::FrontEnd {
namespace {

using EngineCore::Array;
using EngineCore::String;

std::vector<std::string> Tokens(char const* pLine) {
  Array<String> aTokens;
  TokenizeCommandLine(pLine, aTokens);
  std::vector<std::string> a;
  for (unsigned int i = 0; i < aTokens.GetCount(); ++i) a.emplace_back(aTokens[i].GetBuffer());
  return a;
}

FrontEndSettings Parse(char const* pLine, ParseResult eExpected = ParseResult::kRun) {
  Array<String> aTokens;
  TokenizeCommandLine(pLine, aTokens);
  FrontEndSettings o;
  EXPECT_EQ(ParseCommandLineOptions(aTokens, o), eExpected) << pLine;
  return o;
}

TEST(FrontEndCommandLineTest, TheTokenizerSplitsAtBlanksAndAtTheFirstEqualsSignOfAnOption) {
  struct Row {
    char const* pLine;
    std::vector<std::string> aTokens;
  };
  std::vector<Row> const aRows = {
      {"-w=800 -h=600 -f=0 Demo-1.0.zpa", {"-w", "800", "-h", "600", "-f", "0", "Demo-1.0.zpa"}},
      {"-w 800", {"-w", "800"}},
      {"   -w   800  ", {"-w", "800"}},
      // After " =" the value is whole, its own "=" signs included; the next option splits again.
      {"--config =http://localhost/a.xml?x=1&y=2 --width=800 Demo-2.0.zpa",
       {"--config", "http://localhost/a.xml?x=1&y=2", "--width", "800", "Demo-2.0.zpa"}},
      {"-c ==a=b", {"-c", "a=b"}},
      // Quotes keep blanks and "=" inside one token and are not part of it.
      {"-wd=\"/home/me/My Games\" \"/data/a=b c.zpa\"", {"-wd", "/home/me/My Games", "/data/a=b c.zpa"}},
      {"\"\" x", {"", "x"}},
      {"ab\"c d\"", {"abc d"}},
      // A quote left open runs to the end of the line.
      {"-wd \"/open quote", {"-wd", "/open quote"}},
      {"", {}},
  };
  for (Row const& oRow : aRows) EXPECT_EQ(Tokens(oRow.pLine), oRow.aTokens) << oRow.pLine;
}

TEST(FrontEndCommandLineTest, ThirtyTokensAreKeptAndNoLineIsTooLong) {
  std::string sLine;
  for (int i = 0; i < 40; ++i) sLine += "t" + std::to_string(i) + " ";
  std::vector<std::string> const a = Tokens(sLine.c_str());
  ASSERT_EQ(a.size(), kMaxTokens);
  EXPECT_EQ(a.back(), "t29");
  // Far past the player's old 511 characters: a path is a path.
  std::string const sPath = "/games/" + std::string(2000, 'p') + ".zpa";
  EXPECT_EQ(Tokens(("-w 800 " + sPath).c_str()), (std::vector<std::string>{"-w", "800", sPath}));
}

TEST(FrontEndCommandLineTest, ArgumentsAreJoinedWithTheOnesHoldingABlankQuoted) {
  char const* const argv[] = {"VoxClient", "-w=800", "--config", "=http://h/x?a=b", "/My Games/Demo.zpa", ""};
  String const sLine = JoinArguments(6, argv);
  EXPECT_STREQ(sLine.GetBuffer(), "-w=800 --config =http://h/x?a=b \"/My Games/Demo.zpa\" \"\"");
  EXPECT_EQ(Tokens(sLine.GetBuffer()),
            (std::vector<std::string>{"-w", "800", "--config", "http://h/x?a=b", "/My Games/Demo.zpa", ""}));
  EXPECT_STREQ(JoinArguments(1, argv).GetBuffer(), "");
}

TEST(FrontEndCommandLineTest, TheParserReadsOptionsValuesAndTheLastToken) {
  FrontEndSettings const oSpaced = Parse("-w 800 -h 600 -f 0 Demo.zpa");
  FrontEndSettings const oEquals = Parse("-w=800 -h=600 -f=0 Demo.zpa");
  for (FrontEndSettings const& o : {oSpaced, oEquals}) {
    EXPECT_EQ(o.iWindowWidth, 800);
    EXPECT_EQ(o.iWindowHeight, 600);
    EXPECT_FALSE(o.bFullScreen);
    EXPECT_TRUE(o.bHasPack);
    EXPECT_STREQ(o.sPack.GetBuffer(), "Demo.zpa");
    EXPECT_EQ(o.iMode, FrontEndSettings::kModePlayer);
  }

  FrontEndSettings o = Parse("--fullwidth 1280 -fh=1024 -F 1 -a 3 --shadows 1 -p 1 --appreflectlevel 1 -f 2");
  EXPECT_EQ(o.iFullScreenWidth, 1280);
  EXPECT_EQ(o.iFullScreenHeight, 1024);
  EXPECT_EQ(o.iForceFailsafe, 1);
  EXPECT_EQ(o.iAntialiasLevel, 3);
  EXPECT_EQ(o.iShadowLevel, 1);
  EXPECT_EQ(o.iPostRenderEffectsLevel, 1);
  EXPECT_EQ(o.iReflectionLevel, 1);
  EXPECT_TRUE(o.bFullScreen);
  EXPECT_FALSE(o.bHasPack);

  // Integers are their leading digits; none read as 0.
  o = Parse("-w 12abc -h abc -f x");
  EXPECT_EQ(o.iWindowWidth, 12);
  EXPECT_EQ(o.iWindowHeight, 0);
  EXPECT_FALSE(o.bFullScreen);

  o = Parse("--config =http://localhost/Demo.xml?user=me&key=1 Demo.zpa");
  EXPECT_TRUE(o.bHasConfiguration);
  EXPECT_STREQ(o.sConfiguration.GetBuffer(), "http://localhost/Demo.xml?user=me&key=1");
  EXPECT_STREQ(o.sPack.GetBuffer(), "Demo.zpa");
}

TEST(FrontEndCommandLineTest, OnlyTheLastTokenIsThePackOrAPanel) {
  struct Row {
    char const* pLine;
    int iMode;
    char const* pPack;  // null: no pack
    int iWidth;
  };
  Row const aRows[] = {
      {"-o", FrontEndSettings::kModeOptions, nullptr, 0},
      {"--options", FrontEndSettings::kModeOptions, nullptr, 0},
      {"--about", FrontEndSettings::kModeAbout, nullptr, 0},
      {"-w 640 -o", FrontEndSettings::kModeOptions, nullptr, 640},
      // "-o" anywhere else is an unknown option that swallows the token after it.
      {"-o Demo.zpa", FrontEndSettings::kModePlayer, nullptr, 0},
      {"-o -w 640", FrontEndSettings::kModePlayer, "640", 0},
      // A pack followed by one more token is an unknown option too.
      {"Demo.zpa -w", FrontEndSettings::kModePlayer, nullptr, 0},
      {"-w 640 Demo.zpa", FrontEndSettings::kModePlayer, "Demo.zpa", 640},
      {"-x 1 -w 640 http://host/Demo.zpa", FrontEndSettings::kModePlayer, "http://host/Demo.zpa", 640},
  };
  for (Row const& oRow : aRows) {
    FrontEndSettings const o = Parse(oRow.pLine);
    EXPECT_EQ(o.iMode, oRow.iMode) << oRow.pLine;
    EXPECT_EQ(o.bHasPack, oRow.pPack != nullptr) << oRow.pLine;
    if (oRow.pPack) {
      EXPECT_STREQ(o.sPack.GetBuffer(), oRow.pPack) << oRow.pLine;
    }
    EXPECT_EQ(o.iWindowWidth, oRow.iWidth) << oRow.pLine;
  }
}

TEST(FrontEndCommandLineTest, HelpAnywhereAsksForTheUsage) {
  Parse("-?", ParseResult::kShowUsage);
  Parse("-w 800 --help Demo.zpa", ParseResult::kShowUsage);
  Parse("Demo.zpa -?", ParseResult::kShowUsage);
}

TEST(FrontEndCommandLineTest, WorkingFoldersAreTakenAsGivenOrUnderTheUserDataFolder) {
  Testing::ScopedEnvironment oEnvironment;
  oEnvironment.Set("XDG_DATA_HOME", "/data/home/");
  EXPECT_STREQ(GetUserDataFolder().GetBuffer(), "/data/home");
  EXPECT_STREQ(Parse("-wd /srv/games").sWorkingFolder.GetBuffer(), "/srv/games");
  // The value follows the folder directly, as the player has always joined them.
  EXPECT_STREQ(Parse("-uwd /Vox").sWorkingFolder.GetBuffer(), "/data/home/Vox");
}

}  // namespace
}  // namespace Veldra::ClientCore::FrontEnd
