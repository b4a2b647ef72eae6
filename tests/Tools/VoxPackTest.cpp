// Runs the built vox-pack program on temporary folders and checks what it prints and writes.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/PakFile.h"
#include "Support/PackMaker.h"
#include "Support/TempFolder.h"

using namespace Veldra::EngineCore;
using namespace Veldra::Testing;

namespace {

// Drives the packer as a separate process through the shell and compares its exit status, its two
// output streams and the files it leaves with what each test expects. A test first fills its
// temporary folder, either with plain files for the program to pack or with a pack made by the
// engine's own builder, then calls Run and reads the returned Result. Every Run overwrites the
// same two capture files, so Result carries their texts as copies that outlive the next run.
struct Result {
  int iStatus;
  std::string sOut, sErr;
};

class VoxPackTest : public ::testing::Test {
protected:
  // Runs vox-pack with the arguments (each quoted) from the temporary folder.
  Result Run(std::vector<std::string> const& aArguments) {
    // The path macro is a string literal joined to its neighbours. Single quotes keep spaces in
    // paths whole, so no argument may itself contain a single quote.
    std::string sCommand = "cd '" + oFolder.Root() + "' && '" VOX_PACK_PATH "'";
    for (std::string const& s : aArguments) sCommand += " '" + s + "'";
    sCommand += " > run.out 2> run.err";
    int iStatus = std::system(sCommand.c_str());
    // std::system gives a wait status, not the exit code, so the code has to be extracted. The -1
    // for a shell that did not exit normally matches none of the expected 0, 1 or 2.
    return {WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : -1, oFolder.Read("run.out"), oFolder.Read("run.err")};
  }

  // Every file below the folder, by path relative to it.
  std::map<std::string, std::string> Tree(std::string const& sFolder) const {
    std::map<std::string, std::string> aFiles;
    std::filesystem::path oRoot(oFolder.Path(sFolder));
    // A missing folder counts as an empty tree, as iterating over it would throw.
    if (!std::filesystem::exists(oRoot)) return aFiles;
    for (auto const& oEntry : std::filesystem::recursive_directory_iterator(oRoot)) {
      // Directories are skipped, so an empty one goes unnoticed in comparisons.
      if (!oEntry.is_regular_file()) continue;
      std::string sName = std::filesystem::relative(oEntry.path(), oRoot).string();
      aFiles[sName] = oFolder.Read(sFolder + "/" + sName);
    }
    return aFiles;
  }

  // Builds a pack of the given entries with the engine's builder, in the temporary folder.
  void BuildWithEngine(std::string const& sName, std::vector<std::pair<std::string, bool>> const& aEntries) {
    PakFile oBuilder;
    for (auto const& oEntry : aEntries) {
      Buffer oData;
      // Each entry's content is its own name, so a test knows the expected bytes and size without
      // keeping them: kept.bin holds 8 bytes.
      oData.AddData(static_cast<unsigned int>(oEntry.first.size()), oEntry.first.data());
      ASSERT_TRUE(oBuilder.AddFile(String(oEntry.first.c_str()), oData, oEntry.second));
    }
    oBuilder.SetPakFileName(String(sName.c_str()));
    // Keeps what the builder writes to stderr out of the test's own output.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(oBuilder.BuildPakFile(String(), String(oFolder.Root().c_str()), false, true));
    testing::internal::GetCapturedStderr();
  }

  TempFolder oFolder;
};

TEST_F(VoxPackTest, BuildThenListAndExtractGiveBackEveryFileExactly) {
  std::string const sScript = ToText(SampleBytes(30000, 1));
  // The same script under two names exercises duplicate detection; the others cover an empty file,
  // a large one and nested folders.
  std::map<std::string, std::string> const aSource = {
      {"Games/Demo.gam", "demo game"},
      {"Scripts/a.lua", sScript},
      {"Scripts/copy.lua", sScript},
      {"empty.bin", ""},
      {"Textures/noise.tga", ToText(SampleBytes(100000, 2))},
      {"a/b/c/deep.txt", "deep"},
  };
  for (auto const& oFile : aSource) oFolder.Write("src/" + oFile.first, oFile.second);

  Result oBuild = Run({"build", "src", "out/demo.zpa"});
  ASSERT_EQ(oBuild.iStatus, 1) << "the output folder does not exist yet: " << oBuild.sErr;
  oFolder.MakeFolder("out");
  // The trailing slash must not change the entry names, which are checked below relative to src.
  oBuild = Run({"build", "src/", "out/demo.zpa"});
  ASSERT_EQ(oBuild.iStatus, 0) << oBuild.sErr;

  Result oList = Run({"list", "out/demo.zpa"});
  ASSERT_EQ(oList.iStatus, 0) << oList.sErr;
  std::map<std::string, std::vector<std::string>> aLines;
  std::istringstream oLines(oList.sOut);
  for (std::string sLine; std::getline(oLines, sLine);) {
    std::vector<std::string> aFields;
    std::istringstream oFields(sLine);
    for (std::string sField; std::getline(oFields, sField, '\t');) aFields.push_back(sField);
    // The fields are size, packed size, kind and name.
    ASSERT_EQ(aFields.size(), 4u) << sLine;
    aLines[aFields[3]] = aFields;
  }
  ASSERT_EQ(aLines.size(), aSource.size()) << oList.sOut;
  for (auto const& oFile : aSource) {
    ASSERT_EQ(aLines.count(oFile.first), 1u) << oFile.first;
    EXPECT_EQ(aLines[oFile.first][0], std::to_string(oFile.second.size())) << oFile.first;
  }
  EXPECT_EQ(aLines["Games/Demo.gam"][2], "zlib");
  std::vector<std::string> const& oA = aLines["Scripts/a.lua"];
  std::vector<std::string> const& oCopy = aLines["Scripts/copy.lua"];
  // Either copy may be the one that holds the data, so both orders pass.
  EXPECT_TRUE((oA[2] == "zlib" && oCopy[2] == "duplicate") || (oA[2] == "duplicate" && oCopy[2] == "zlib"));
  EXPECT_EQ(oA[1], oCopy[1]);
  EXPECT_LT(std::stoul(oA[1]), sScript.size()) << "compressed";

  Result oExtract = Run({"extract", "out/demo.zpa", "ex"});
  ASSERT_EQ(oExtract.iStatus, 0) << oExtract.sErr;
  EXPECT_EQ(Tree("ex"), aSource);
}

TEST_F(VoxPackTest, ListNamesStoredEntries) {
  BuildWithEngine("stored", {{"kept.bin", true}, {"packed.bin", false}});
  Result oList = Run({"list", "stored.zpa"});
  ASSERT_EQ(oList.iStatus, 0) << oList.sErr;
  // Stored data is not compressed, so both sizes are 8, the length of kept.bin.
  EXPECT_NE(oList.sOut.find("8\t8\tstored\tkept.bin\n"), std::string::npos) << oList.sOut;
  EXPECT_NE(oList.sOut.find("\tzlib\tpacked.bin\n"), std::string::npos) << oList.sOut;
}

TEST_F(VoxPackTest, RefusedPackPrintsTheReadersMessageAndWritesNothing) {
  BuildWithEngine("good", {{"Games/Demo.gam", false}});
  std::string sPack = oFolder.Read("good.zpa");
  sPack[30] ^= 0x20;  // a byte of the table
  oFolder.Write("bad.zpa", sPack);
  for (std::vector<std::string> const& aArguments :
       {std::vector<std::string>{"list", "bad.zpa"}, std::vector<std::string>{"extract", "bad.zpa", "ex"}}) {
    SCOPED_TRACE(aArguments[0]);
    Result oRun = Run(aArguments);
    EXPECT_EQ(oRun.iStatus, 1);
    EXPECT_NE(oRun.sErr.find("LoadPakFile CRC Check failed."), std::string::npos) << oRun.sErr;
    EXPECT_TRUE(oRun.sOut.empty());
  }
  // A refused pack must not even leave the output folder behind.
  EXPECT_FALSE(oFolder.Exists("ex"));
  Result oMissing = Run({"list", "missing.zpa"});
  EXPECT_EQ(oMissing.iStatus, 1);
  EXPECT_NE(oMissing.sErr.find("LoadPakFile : fopen failed"), std::string::npos) << oMissing.sErr;
  // An unknown command gives 2, distinct from the 1 of a failed operation.
  EXPECT_EQ(Run({"unpack", "good.zpa"}).iStatus, 2);
}

TEST_F(VoxPackTest, ExtractNeverWritesOutsideItsFolder) {
  std::string const sAbsolute = oFolder.Path("absolute.txt");
  // From box/ex the first name resolves to box/escape.txt; in the second, a/.. cancels out and the
  // remaining .. leads to box/escape2.txt.
  BuildWithEngine("escape", {{"../escape.txt", false}, {"a/../../escape2.txt", true}, {sAbsolute, false},
                             {"inside/ok.txt", false}});
  // The extra level keeps both relative escapes inside the temporary folder, where the checks can
  // see them.
  oFolder.MakeFolder("box/ex");
  Result oRun = Run({"extract", "escape.zpa", "box/ex"});
  EXPECT_EQ(oRun.iStatus, 1);
  EXPECT_NE(oRun.sErr.find("../escape.txt would be written outside box/ex"), std::string::npos) << oRun.sErr;
  // Refused entries make the status 1, yet the harmless entry is still extracted.
  EXPECT_EQ(oFolder.Read("box/ex/inside/ok.txt"), "inside/ok.txt");
  EXPECT_FALSE(oFolder.Exists("box/escape.txt"));
  EXPECT_FALSE(oFolder.Exists("box/escape2.txt"));
  EXPECT_FALSE(oFolder.Exists("absolute.txt"));
  // Counting the whole box also catches a stray file under an unexpected name.
  EXPECT_EQ(Tree("box").size(), 1u);
}

}  // namespace
