// Runs the built vox-demo program: a description of any name is read with the Scripts/ folder beside
// it, a fault of the description is reported as FILE:LINE: what, before anything is written, and the
// files a build writes are the ones it prints (the build's own demo run keeps its list in written.txt).

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "Support/TempFolder.h"

using namespace Veldra::Testing;

namespace {

struct Result {
  int iStatus;
  std::string sOut, sErr;
};

class VoxDemoTest : public ::testing::Test {
protected:
  // Runs vox-demo on the description (a path relative to the temporary folder) from that folder.
  Result Run(std::string const& sDescription) {
    std::string const sCommand = "cd '" + oFolder.Root() + "' && '" VOX_DEMO_PATH "' '" + sDescription +
                                 "' out > run.out 2> run.err";
    int const iStatus = std::system(sCommand.c_str());
    return {WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : -1, oFolder.Read("run.out"), oFolder.Read("run.err")};
  }

  TempFolder oFolder;
};

TEST_F(VoxDemoTest, AFaultOfTheDescriptionNamesItsFileAndLine) {
  struct Case {
    char const* pText;
    bool bScripts;
    char const* pError;
  };
  Case const aCases[] = {
      {"game MyGame\n# a comment\nbogus 1 2\n", true, "Game/My.txt:3: no feature knows the line kind bogus"},
      {"game\nscene MyScene\n", true, "Game/My.txt:1: game NAME"},
      {"game MyGame\n\nscene My Scene\n", true, "Game/My.txt:3: scene NAME"},
      // Without the scripts' folder it says so, and ends as for any fault rather than aborting.
      {"game MyGame\n", false, "no folder Game/Scripts"},
      {"# nothing but a comment\n", true, "no description in Game/My.txt"},
  };
  for (Case const& o : aCases) {
    std::filesystem::remove_all(oFolder.Path("Game"));
    oFolder.Write("Game/My.txt", o.pText);
    if (o.bScripts) oFolder.Write("Game/Scripts/MyUser_Handler_onInit.lua", "");
    Result const oResult = Run("Game/My.txt");
    EXPECT_EQ(oResult.iStatus, 1) << o.pText;
    EXPECT_NE(oResult.sErr.find(o.pError), std::string::npos) << o.pText << "\n" << oResult.sErr;
    EXPECT_EQ(oResult.sOut, "") << "nothing is written before the description is read whole";
  }
}

TEST_F(VoxDemoTest, TheDemoBuildPrintsEveryFileItWrites) {
  std::filesystem::path const oDemo = std::filesystem::path(VOX_DEMO_PACK).parent_path();
  std::set<std::string> aPrinted;
  std::ifstream oList(oDemo / "written.txt");
  for (std::string s; std::getline(oList, s);) aPrinted.insert(s);
  std::set<std::string> aTree;
  for (auto const& oEntry : std::filesystem::recursive_directory_iterator(oDemo / "src")) {
    if (oEntry.is_regular_file()) aTree.insert(oEntry.path().string());
  }
  EXPECT_EQ(aPrinted, aTree);
  EXPECT_TRUE(aPrinted.count((oDemo / "src/Games/Demo.gam").string()));
  EXPECT_TRUE(aPrinted.count((oDemo / "src/Resources/Scripts/DemoUser_Handler_onInit.lua").string()));
}

}  // namespace
