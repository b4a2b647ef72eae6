// The player's command line: the program's arguments as tokens, a whole line split by the tokenizer,
// and both read by the parser. Each table row is one command line and what the player makes of it.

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

TEST(FrontEndCommandLineTest, ArgumentsAreTokensAsTheyStandButForTheOptionForms) {
  struct Row {
    std::vector<char const*> aArguments;
    std::vector<std::string> aTokens;
  };
  std::vector<Row> const aRows = {
      {{"-w=800", "--config", "=http://h/x?a=b", "/My Games/Demo.zpa", ""},
       {"-w", "800", "--config", "http://h/x?a=b", "/My Games/Demo.zpa", ""}},
      // A path keeps its "=" signs, blanks and quotes: nothing is split or taken out of it.
      {{"-w", "800", "/data/a=b c \"q\" 'x'.zpa"}, {"-w", "800", "/data/a=b c \"q\" 'x'.zpa"}},
      {{"-wd", "/home/me/My=Games", "x=y.zpa"}, {"-wd", "/home/me/My=Games", "x=y.zpa"}},
      {{"-c==a=b", "-w", "=640", "-f=0", "Demo.zpa"}, {"-c", "a=b", "-w", "640", "-f", "0", "Demo.zpa"}},
      {{"-w="}, {"-w", ""}},
      {{}, {}},
  };
  for (Row const& oRow : aRows) {
    std::vector<char const*> aArgv = {"VoxClient"};
    aArgv.insert(aArgv.end(), oRow.aArguments.begin(), oRow.aArguments.end());
    Array<String> aTokens;
    ArgumentsToTokens(int(aArgv.size()), aArgv.data(), aTokens);
    std::vector<std::string> a;
    for (unsigned int i = 0; i < aTokens.GetCount(); ++i) a.emplace_back(aTokens[i].GetBuffer());
    EXPECT_EQ(a, oRow.aTokens) << (oRow.aArguments.empty() ? "" : oRow.aArguments[0]);
  }
  // As many as the tokenizer keeps.
  std::vector<std::string> aMany;
  for (int i = 0; i < 40; ++i) aMany.push_back("-t" + std::to_string(i) + "=" + std::to_string(i));
  std::vector<char const*> aArgv = {"VoxClient"};
  for (std::string const& s : aMany) aArgv.push_back(s.c_str());
  Array<String> aTokens;
  ArgumentsToTokens(int(aArgv.size()), aArgv.data(), aTokens);
  ASSERT_EQ(aTokens.GetCount(), kMaxTokens);
  EXPECT_STREQ(aTokens[kMaxTokens - 1].GetBuffer(), "14");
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
      {"-w 640 Demo.zpa", FrontEndSettings::kModePlayer, "Demo.zpa", 640},
      {"-c x -w 640 http://host/Demo.zpa", FrontEndSettings::kModePlayer, "http://host/Demo.zpa", 640},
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

TEST(FrontEndCommandLineTest, AnOptionThePlayerDoesNotKnowOrWithoutItsValueIsRefused) {
  struct Row {
    char const* pLine;
    char const* pProblem;
  };
  Row const aRows[] = {
      {"-x 1 -w 640 Demo.zpa", "unknown option \"-x\""},
      // "-o" anywhere but last is no option either.
      {"-o Demo.zpa", "unknown option \"-o\""},
      // A pack followed by one more token stands where an option is read.
      {"Demo.zpa -w 640", "unknown option \"Demo.zpa\""},
      {"Demo.zpa -w", "unknown option \"Demo.zpa\""},
      {"-w 640 -h", "option \"-h\" needs a value"},
      {"--fullscreen", "option \"--fullscreen\" needs a value"},
      {"-w 640 --windowed", "unknown option \"--windowed\""},
  };
  for (Row const& oRow : aRows) {
    Array<String> aTokens;
    TokenizeCommandLine(oRow.pLine, aTokens);
    FrontEndSettings o;
    String sProblem;
    EXPECT_EQ(ParseCommandLineOptions(aTokens, o, &sProblem), ParseResult::kBadOption) << oRow.pLine;
    EXPECT_STREQ(sProblem.GetBuffer(), oRow.pProblem) << oRow.pLine;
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
