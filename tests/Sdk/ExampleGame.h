#pragma once
// The game the SDK examples' tests play: "Demo", whose user runs the model Example; its onInit calls
// the example plug-in's package when the game registered it ("the example package is missing"
// otherwise) and quits, so that a player or host ends by itself either way. The example plug-in is
// signed by the SDK's own scripts with keys they make once per test program, and packed with vox-pack.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "HighLevel/AI/AIModel.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GameFactory.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/GameFiles.h"
#include "Support/PackRun.h"
#include "Support/TempFolder.h"

namespace Veldra::EngineCore::SdkTesting {

inline std::string const kExamples = VOX_SDK_EXAMPLES_DIR;
// What the game's script logs when the plug-in answered.
inline char const kResultLine[] = "example.sum ( 2, 3, 4 ) = 9 (3 numbers); Hello from the example plug-in";

// Runs a shell command in the folder; its output goes to "command.log" there. True on exit 0.
inline ::testing::AssertionResult Shell(std::string const& sFolder, std::string const& sCommand) {
  std::string const sLine = "cd '" + sFolder + "' && ( " + sCommand + " ) > command.log 2>&1";
  if (std::system(sLine.c_str()) == 0) return ::testing::AssertionSuccess();
  std::ifstream oIn(sFolder + "/command.log");
  std::stringstream oText;
  oText << oIn.rdbuf();
  return ::testing::AssertionFailure() << sCommand << ":\n" << oText.str();
}

// The signing keys, made once by the SDK's script in a folder of the test program's own.
inline Testing::TempFolder const& Keys() {
  static Testing::TempFolder const oKeys;
  static bool const bMade = [] {
    ::testing::AssertionResult oMade = Shell(oKeys.Root(), "'" + kExamples + "/plugin/make-signing-keys.sh' .");
    EXPECT_TRUE(oMade);
    return bool(oMade);
  }();
  (void)bMade;
  return oKeys;
}

class ExampleGameTest : public KernelTesting::KernelTest {
protected:
  enum class Roots { kUserFolder, kConfiguredFolder, kNone };

  // The game "Demo": its user runs the model Example, whose onInit calls the plug-in (when the game
  // registered it) and quits, so that the player ends by itself either way.
  void AuthorGame() {
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    oKernel.SetWorkPath((oTemp.Path("src") + "/").c_str());
    oTemp.MakeFolder("src/Resources/AIModels");
    oTemp.MakeFolder("src/Resources/Scripts");
    auto* pModel = static_cast<AIModel*>(
        oKernel.GetResourceFactory()->CreatePersistantResource(Resource::kTypeAIModel, "Example"));
    ASSERT_NE(pModel, nullptr);
    ASSERT_TRUE(pModel->AddHandler("onInit", "", false, "", "local x = 1"));
    ASSERT_TRUE(pModel->Save());
    oTemp.Write("src/Games/Demo.gam", GameFiles::EmptyGame());
    Game* pGame = oKernel.GetGameFactory()->GetGame("Demo");
    ASSERT_NE(pGame, nullptr);
    ASSERT_TRUE(pGame->AddPlayerMainAIModel(pModel));
    pGame->AddNativePluginReference("Example");
    ASSERT_TRUE(pGame->Save());
    pGame->Release();
    pModel->Release();
    oKernel.Shutdown();
    std::filesystem::remove_all(oTemp.Path("src/Resources/Scripts"));
    oTemp.Write("src/Resources/Scripts/Example_Handler_onInit.lua",
                "function Example.onInit ( )\n"
                "\tif example then\n"
                "\t\tlocal nSum, nCount = example.sum ( 2, 3, 4, \"four\" )\n"
                "\t\tlog.message ( \"example.sum ( 2, 3, 4 ) = \", nSum, \" (\", nCount, \" numbers); \", "
                "example.kGreeting )\n"
                "\telse\n"
                "\t\tlog.message ( \"the example package is missing\" )\n"
                "\tend\n"
                "\tapplication.quit ( )\n"
                "end\n");
  }

  // The built plug-in in the game's plug-in folder, signed by the SDK's script; with bTamper one byte
  // of the library is changed after the signing.
  void AddSignedPlugin(bool bTamper) {
    std::string const sFolder = oTemp.Path("src/Plugins/Example");
    std::filesystem::create_directories(sFolder + "/Contents/Linux");
    std::filesystem::copy_file(VOX_EXAMPLE_PLUGIN_PATH, sFolder + "/Contents/Linux/Example.so");
    ASSERT_TRUE(Shell(oTemp.Root(), "'" + kExamples + "/plugin/sign-plugin.sh' src/Plugins/Example Example.so '" +
                                        Keys().Path("signer.pem") + "' '" + Keys().Path("signer.key") + "'"));
    if (bTamper) {
      std::fstream oLibrary(sFolder + "/Contents/Linux/Example.so", std::ios::in | std::ios::out | std::ios::binary);
      oLibrary.seekg(100);
      char c = 0;
      oLibrary.get(c);
      oLibrary.seekp(100);
      oLibrary.put(char(c ^ 0x01));
    }
    ASSERT_TRUE(Testing::BuildPack(oTemp, "Demo.zpa"));
  }

  // The per-user player folder of the player's run, with the root where the case puts it.
  void PlaceRoot(Roots eRoots) {
    std::string const sPlayer = "data/Morvast/Player/";
    oTemp.MakeFolder(sPlayer);
    if (eRoots == Roots::kUserFolder) {
      oTemp.Write(sPlayer + "TrustedRoots/example-root.pem", Keys().Read("root.pem"));
    } else if (eRoots == Roots::kConfiguredFolder) {
      oTemp.Write("roots/example-root.pem", Keys().Read("root.pem"));
      oTemp.Write(sPlayer + "VoxClient.cfg", "TrustedRootsDirectory=" + oTemp.Path("roots") + "\n");
    }
  }

  void ExpectHolds(std::string const& sLog, std::string const& sText) const {
    EXPECT_NE(sLog.find(sText), std::string::npos) << "no \"" << sText << "\" in the log:\n" << sLog;
  }
  void ExpectLacks(std::string const& sLog, std::string const& sText) const {
    EXPECT_EQ(sLog.find(sText), std::string::npos) << "\"" << sText << "\" in the log:\n" << sLog;
  }

  Testing::TempFolder oTemp;
};

}  // namespace Veldra::EngineCore::SdkTesting
