// The `application` package in a running game: the scripts of Scripts/App*.lua run in the user's AI.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Scripting/Application/AIScriptAPI_Application_Operations.h"
#include "LowLevel/Core/Buffer.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Terrain/Terrain.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "LowLevel/Graphics/GFXDevice.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using AIScriptAPI_ApplicationTest = ScriptGameTest;

// Runs Lua scripts inside a game and then checks, from C++, what they reported and what they left
// behind. Most tests author a game around one script, run a frame or two, and expect one finished
// script and no failures. After that they look at the game, the log or the host callbacks for
// effects. Values that a script needs from the test go into gValues before the frame that runs it.
// The pack directory test runs no frame and calls the operation directly.
TEST_F(AIScriptAPI_ApplicationTest, EveryRecordAnswersItsDefaultsWithoutAScriptError) {
  ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", "AppDefaults.lua"}}, {}}));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Start());
  AddRuntimeObject();  // a dummy: no camera to make active
  ASSERT_NO_FATAL_FAILURE(RunFrames(2));
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gWarnings,
                                   "5:application.setCurrentUserEnvironmentVariable : invalid variable type."),
            1)
      << Report();
  EXPECT_TRUE(pGame->IsRunning());
}

TEST_F(AIScriptAPI_ApplicationTest, FrameTimeSettersClampTheirValues) {
  RunScripts({{{"onInit", "AppFrameTime.lua"}}, {}}, 1);
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  // The script leaves both limits at the ends of their ranges, and these are compared exactly, not
  // within a tolerance.
  EXPECT_EQ(pGame->GetMinFrameTime(), 0.0001f);
  EXPECT_EQ(pGame->GetMaxFrameTime(), 1.0f);
  EXPECT_EQ(pGame->GetFrameTimeSampleCapacity(), 64u);
}

TEST_F(AIScriptAPI_ApplicationTest, OptionsKeepEveryValueAndReadBackByTheirKind) {
  RunScripts({{{"onInit", "AppOptions.lua"}}, {}}, 1);
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  // Exactly one warning is expected: a refused buffer size must be reported, and the accepted ones
  // must stay silent.
  EXPECT_EQ(KernelTesting::CountOf(
                KernelTesting::gWarnings,
                "0:kOptionDynamicShadowsBufferSize : invalid parameter (use 128, 256, 512, 1024, 2048 or 4096)"),
            1)
      << Report();
}

TEST_F(AIScriptAPI_ApplicationTest, EnvironmentVariablesKeepNumbersTextsAndBooleansAndGoByPattern) {
  RunScripts({{{"onInit", "AppEnvironment.lua"}}, {}}, 1);
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  // One value of a kind that cannot be kept is reported once; the numbers, texts and booleans must
  // add no warning.
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gWarnings,
                                   "5:application.setCurrentUserEnvironmentVariable : invalid variable type."),
            1)
      << Report();
}

TEST_F(AIScriptAPI_ApplicationTest, TheCurrentUserMovesIntoAScene) {
  // The third part of the recipe names the scenes that the script can move the user into.
  ModelRecipe oRecipe{{{"onInit", "AppScene.lua"}}, {}, {"Level", "Ground"}};
  RunScripts(oRecipe, 1);
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  // The counts tell the two paths apart: Level is entered once and never preloaded, while Ground
  // is announced as preloading twice and entered once.
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gMessages, "5:Changing current user scene to : 'Level'"), 1) << Report();
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gMessages, "5:Preloading current user scene : 'Level'"), 0) << Report();
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gMessages, "5:Preloading current user scene : 'Ground'"), 2) << Report();
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gMessages, "5:Changing current user scene to : 'Ground'"), 1) << Report();
}

TEST_F(AIScriptAPI_ApplicationTest, ASecondArgumentGivesTheNewScenesTerrainItsStreamingAddress) {
  // Set before the frame runs, since the script uses it in onInit.
  gValues["url"] = "http://127.0.0.1:9/stream";
  ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", "AppSceneStream.lua"}}, {}, {"Level", "Ground"}}));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Start());
  // The scene's terrain, made once the scene is in memory (a loaded scene is not read again).
  Scene* pGround = pGame->GetReferencedScene("Ground");
  ASSERT_NE(pGround, nullptr);
  ASSERT_TRUE(pGround->Load());
  ASSERT_TRUE(pGround->CreateTerrain());
  // An older address, so that the check at the end shows a replacement and not just a first value.
  pGround->GetTerrain()->SetDatasURL("http://127.0.0.1:9/kept");
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  // The address is worth checking only if the user really moved into this scene.
  ASSERT_EQ(pGame->GetCurrentPlayerScene(), pGround);
  ASSERT_NE(pGround->GetTerrain(), nullptr);
  // The script's address has no slash at the end; the terrain gives it back with one added.
  EXPECT_STREQ(pGround->GetTerrain()->GetDatasURL().GetBuffer(), "http://127.0.0.1:9/stream/");
}

TEST_F(AIScriptAPI_ApplicationTest, AnActiveCameraOverridesTheMainOneUntilReset) {
  ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", "AppActiveCamera.lua"}}, {}}));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Start());
  Object* pCamera = AddRuntimeObject();
  ASSERT_TRUE(pCamera->CreateCameraAttributes());
  // An object without camera attributes stands between the two cameras.
  AddRuntimeObject();
  Object* pSecond = AddRuntimeObject();
  ASSERT_TRUE(pSecond->CreateCameraAttributes());
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  // After the script's final reset the active camera is the main one again, although two other
  // cameras exist.
  EXPECT_EQ(pGame->GetCurrentPlayer()->GetActiveCamera(), pGame->GetCurrentPlayer()->GetMainCamera());
}

// The pack's folder as scripts see it: slashes only, none at the end.
TEST_F(AIScriptAPI_ApplicationTest, ThePackDirectoryUsesSlashesWithoutATrailingOne) {
  ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", "AppFrameTime.lua"}}, {}}));  // a game to hold the path; no frame runs
  ASSERT_NO_FATAL_FAILURE(Open());
  // Doubled separators before the file name are dropped together, so "/srv/games/demo//pack.zpa"
  // gives "/srv/games/demo". In "/pack.zpa" the one slash is also the last, so nothing is left.
  struct Case {
    char const* pPackPath;
    char const* pDirectory;
  } const aCases[] = {
      {"C:\\Games\\Demo\\\\pack.zpa", "C:/Games/Demo"},
      {"/srv/games/demo//pack.zpa", "/srv/games/demo"},
      {"pack.zpa", ""},
      {"/pack.zpa", ""},
  };
  for (Case const& oCase : aCases) {
    pGame->SetPackPath(oCase.pPackPath);
    String const sDirectory = ApplicationOperations::GetPackDirectory(*pGame);
    // EXPECT_STREQ tells a null pointer from an empty text, so an empty string is compared as ""
    // without asking for its buffer.
    EXPECT_STREQ(sDirectory.IsEmpty() ? "" : sDirectory.GetBuffer(), oCase.pDirectory) << oCase.pPackPath;
  }
}

// The width and height of each screenshot handed to the host, by file name, from its BMP header.
std::map<std::string, std::pair<int, int>> gShotSizes;

// Stands in for the host's file storage: it reads the size from the BMP header and writes no file.
// A second shot of the same name replaces the first.
bool KeepShotSize(GamePlayer*, String const& sName, Buffer const& oData, void*) {
  auto const* pBytes = oData.GetDataAt(0);
  // Width and height are four bytes each at offsets 18 and 22, so 26 bytes is the least that holds
  // both.
  if (oData.GetDataSize() < 26) return false;
  auto const Read32 = [pBytes](int i) {
    // BMP numbers start with the lowest byte: 100, 0, 0, 0 reads as 100. The top byte is made
    // unsigned before the shift, so that it does not run into the sign of an int.
    return int(pBytes[i] | pBytes[i + 1] << 8 | pBytes[i + 2] << 16 | unsigned(pBytes[i + 3]) << 24);
  };
  gShotSizes[sName.GetBuffer()] = {Read32(18), Read32(22)};
  return true;
}

// Runs on a display (the test command gives it a virtual one).
TEST_F(AIScriptAPI_ApplicationTest, TheViewportIsTheRenderTargetsTurnedByTheRotationOption) {
  ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", "AppViewport.lua"}}, {}}));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_TRUE(oKernel.GetGraphicsDevice()->Init(0, 0, 320, 240, false, false, 0, false, nullptr, false, false));
  gShotSizes.clear();
  pGame->SetPlayerFileSaveCallback(&KeepShotSize, nullptr);
  // The script's screenshots need a main render target; it is lent for the frame and taken back
  // right after.
  oKernel.SetMainRenderTarget(oKernel.GetGraphicsDevice()->GetDefaultRenderTarget());
  // Not wrapped in ASSERT_NO_FATAL_FAILURE, so the render target is taken back even when the run
  // fails.
  RunFrames(1);
  oKernel.SetMainRenderTarget(nullptr);
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  using Size = std::pair<int, int>;
  // The rotation option must not swap the sides of the saved picture: both shots are 100 by 50. A
  // shot that was not saved reads as 0 by 0 and fails.
  EXPECT_EQ(gShotSizes["upright.bmp"], Size(100, 50));
  EXPECT_EQ(gShotSizes["turned.bmp"], Size(100, 50));
}

TEST_F(AIScriptAPI_ApplicationTest, ANativePluginIsNamedNeverReachedByAPath) {
  ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", "AppPlugin.lua"}}, {}}));
  ASSERT_NO_FATAL_FAILURE(Open());
  // A loadable plug-in library beside the game's plug-in folder, and its own folder by path.
  std::filesystem::create_directories(oTemp.Path("run/Loose"));
  std::filesystem::copy_file(VOX_TEST_PLUGIN_PATH, oTemp.Path("run/Loose/TestPlugin.so"));
  // The script gets both the library file and its folder, so that either path can be tried in
  // place of a plug-in name.
  gValues["library"] = oTemp.Path("run/Loose/TestPlugin.so");
  gValues["folder"] = oTemp.Path("run/Loose");
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  // A library loaded through one of the paths could add a package, so the total is checked as well
  // as the script's own report.
  EXPECT_EQ(oKernel.GetAIScriptAPI()->GetPackageCount(), 36u) << "the 35 and the test package, nothing else";
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
