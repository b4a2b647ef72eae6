#include "Engine/OptionsManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GameFactory.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Log.h"
#include "Platform/Display.h"
#include "Support/GameFiles.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TempFolder.h"

using Veldra::ClientCore::GraphicOptions;
using Veldra::ClientCore::OptionsManager;
using Veldra::EngineCore::Game;
using Veldra::EngineCore::Kernel;
using Veldra::EngineCore::Log;
using Veldra::EngineCore::String;
using Veldra::EngineCore::KernelTesting::CountOf;
using Veldra::EngineCore::KernelTesting::gMessages;
using Veldra::Testing::ScopedEnvironment;
using Veldra::Testing::TempFolder;

namespace {

// Options over a configuration file of the test's own folder, which is also the user's data home.
class OptionsManagerTest : public Veldra::EngineCore::KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oFolder.IsValid());
    oEnvironment.Set("XDG_DATA_HOME", oFolder.Root());
  }

  String PathOf(char const* pName) const { return String(oFolder.Path(pName).c_str()); }

  TempFolder oFolder;
  ScopedEnvironment oEnvironment;
};

char const kDefaultsSaved[] =
    "ResWidth=1920\nResHeight=1080\nRenderLevel=2\nAALevel=0\nShadowLevel=0\nPostRELevel=0\nReflectLevel=0\n"
    "MusicLevel=100\nSoundLevel=100\nEmptyCacheOnQuit=0\nCacheSize=100\n";

TEST_F(OptionsManagerTest, LoadedLevelsAreBounded) {
  using Getter = std::function<int(OptionsManager const&)>;
  Getter const render = [](OptionsManager const& o) { return int(o.GetGraphicOptions().GetStoredRenderLevel()); };
  Getter const aa = [](OptionsManager const& o) { return int(o.GetGraphicOptions().GetAALevel()); };
  Getter const post = [](OptionsManager const& o) { return int(o.GetGraphicOptions().GetPostRELevel()); };
  Getter const shadow = [](OptionsManager const& o) { return int(o.GetGraphicOptions().GetShadowLevel()); };
  Getter const reflect = [](OptionsManager const& o) { return int(o.GetGraphicOptions().GetReflectLevel()); };
  Getter const sound = [](OptionsManager const& o) { return o.GetSoundOptions().GetSoundLevel(); };
  Getter const music = [](OptionsManager const& o) { return o.GetSoundOptions().GetMusicLevel(); };
  Getter const log = [](OptionsManager const& o) { return int(o.GetToolsOptions().GetShowLog()); };
  Getter const empty = [](OptionsManager const& o) { return int(o.GetCacheOptions().GetEmptyCacheOnQuit()); };
  Getter const width = [](OptionsManager const& o) { return int(o.GetGraphicOptions().GetFullWidth()); };
  Getter const download = [](OptionsManager const& o) { return int(o.GetCacheOptions().GetMaxDownloadSizeInMB()); };
  Getter const script = [](OptionsManager const& o) { return int(o.GetMaxScriptMemoryInMB()); };
  Getter const cache = [](OptionsManager const& o) { return int(o.GetCacheOptions().GetCacheSizeInMB()); };
  Getter const saves = [](OptionsManager const& o) { return int(o.GetMaxEnvironmentSizeInMB()); };
  Getter const shots = [](OptionsManager const& o) { return int(o.GetMaxScreenshotsSizeInMB()); };
  Getter const all = [](OptionsManager const& o) { return int(o.GetMaxSavesSizeInMB()); };
  struct Case {
    char const* pLine;
    Getter const& oGet;
    int iExpected;
  } const aCases[] = {
      {"RenderLevel=7", render, 2},   {"RenderLevel=-1", render, 2},  {"RenderLevel=1", render, 1},
      {"AALevel=-1", aa, 0},          {"AALevel=4", aa, 0},           {"AALevel=3", aa, 3},
      {"PostRELevel=2", post, 0},     {"PostRELevel=1", post, 1},     {"ShadowLevel=-1", shadow, 0},
      {"ShadowLevel=1", shadow, 1},   {"ReflectLevel=5", reflect, 0}, {"ReflectLevel=1", reflect, 1},
      {"SoundLevel=-40", sound, 40},  {"SoundLevel=150", sound, 100}, {"SoundLevel=0", sound, 0},
      {"SoundLevel=-2147483648", sound, 100},                         {"SoundLevel=-99999999999", sound, 100},
      {"MusicLevel=-60", music, 60},  {"MusicLevel=abc", music, 0},   {"ShowLog=0", log, 0},
      {"ShowLog=2", log, 1},          {"ShowLog=-1", log, 0},         {"EmptyCacheOnQuit=2", empty, 0},
      {"EmptyCacheOnQuit=1", empty, 1},                               {"ResWidth=1280", width, 1280},
      {"CacheSize=5", download, 256}, {"MaxDownloadSize=0", download, 256}, {"MaxDownloadSize=1", download, 1},
      {"MaxDownloadSize=4095", download, 4095},                       {"MaxDownloadSize=4096", download, 256},
      {"MaxDownloadSize=-1", download, 256},
      {"CacheSize=5", script, 256},   {"MaxScriptMemory=0", script, 256}, {"MaxScriptMemory=1", script, 1},
      {"MaxScriptMemory=4095", script, 4095},                         {"MaxScriptMemory=4096", script, 256},
      {"MaxScriptMemory=-1", script, 256},
      {"ResWidth=1", cache, 100},     {"CacheSize=0", cache, 100},    {"CacheSize=1", cache, 1},
      {"CacheSize=4095", cache, 4095},                                {"CacheSize=4096", cache, 100},
      {"ResWidth=1", saves, 64},      {"MaxEnvironmentSize=0", saves, 64}, {"MaxEnvironmentSize=1", saves, 1},
      {"MaxEnvironmentSize=4095", saves, 4095},                       {"MaxEnvironmentSize=4096", saves, 64},
      {"MaxEnvironmentSize=-1", saves, 64},
      {"ResWidth=1", shots, 64},      {"MaxScreenshotsSize=1", shots, 1}, {"MaxScreenshotsSize=4096", shots, 64},
      {"ResWidth=1", all, 256},       {"MaxSavesSize=0", all, 256},   {"MaxSavesSize=4095", all, 4095},
      {"MaxSavesSize=4096", all, 256},
  };
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.pLine);
    oFolder.Write("VoxClient.cfg", std::string(c.pLine) + "\n");
    OptionsManager oOptions;
    oOptions.LoadRegistryState(PathOf("VoxClient.cfg"), false);
    EXPECT_EQ(c.oGet(oOptions), c.iExpected);
    EXPECT_EQ(oOptions.GetStickyKeysFlags(), OptionsManager::kStickyKeysShortcutOff);
  }
}

TEST_F(OptionsManagerTest, OnlyAFileWithRecordsOrAGivenNameIsRead) {
  OptionsManager oOptions;
  oOptions.SetSpecifigConfig(PathOf("missing.cfg"));
  oOptions.GetSoundOptions().SetSoundLevel(30);
  oOptions.GetToolsOptions().SetShowLog(false);
  oOptions.LoadRegistryState(String(), true);
  EXPECT_EQ(oOptions.GetSoundOptions().GetSoundLevel(), 30) << "no record, no name given: nothing read";
  oFolder.Write("empty.cfg", "");
  oOptions.SetSpecifigConfig(PathOf("empty.cfg"));
  EXPECT_EQ(oOptions.GetSoundOptions().GetSoundLevel(), 100) << "a given name reads every option";
  EXPECT_TRUE(oOptions.GetToolsOptions().GetShowLog());
  oOptions.GetSoundOptions().SetSoundLevel(30);
  oOptions.LoadRegistryState(String(), false);
  EXPECT_EQ(oOptions.GetSoundOptions().GetSoundLevel(), 30);
  EXPECT_FALSE(oFolder.Exists("missing.cfg"));
}

TEST_F(OptionsManagerTest, AForcedSaveWritesTheElevenKeysAndAnUnforcedOneCreatesNothing) {
  {
    OptionsManager oOptions;
    oOptions.SetSpecifigConfig(PathOf("VoxClient.cfg"));
    oOptions.GetGraphicOptions().SetFullWidth(1920);
    oOptions.GetGraphicOptions().SetFullHeight(1080);
    oOptions.SaveRegistryState(String(), false);
    oOptions.SaveRegistryState(PathOf("VoxClient.cfg"), false);
    EXPECT_FALSE(oFolder.Exists("VoxClient.cfg"));
    oOptions.SaveRegistryState(String(), true);
    EXPECT_EQ(oFolder.Read("VoxClient.cfg"), kDefaultsSaved);
    oFolder.Write("VoxClient.cfg", "");
  }
  EXPECT_EQ(oFolder.Read("VoxClient.cfg"), "") << "the destructor's save is unforced";

  // An existing file keeps its other keys and gets the options replaced in place or appended.
  oFolder.Write("VoxClient.cfg", "CurrentVersion=2.1.7.6\nSoundLevel=5\n");
  {
    OptionsManager oOptions;
    oOptions.SetSpecifigConfig(PathOf("VoxClient.cfg"));
    oOptions.GetGraphicOptions().SetDesktopSize(800, 600);
    oOptions.GetGraphicOptions().SetForceFailsafe(true);
    oOptions.GetSoundOptions().SetSoundLevel(-80);
    oOptions.GetCacheOptions().SetEmptyCacheOnQuit(true);
    oOptions.GetCacheOptions().SetCacheSizeInMB(250);
  }
  EXPECT_EQ(oFolder.Read("VoxClient.cfg"),
            "CurrentVersion=2.1.7.6\nSoundLevel=-80\nResWidth=800\nResHeight=600\nRenderLevel=1\nAALevel=0\n"
            "ShadowLevel=0\nPostRELevel=0\nReflectLevel=0\nMusicLevel=100\nEmptyCacheOnQuit=1\nCacheSize=250\n");
}

TEST_F(OptionsManagerTest, AMutedPlayerStartsUnmutedWithTheSameLevels) {
  {
    OptionsManager oOptions;
    oOptions.SetSpecifigConfig(PathOf("VoxClient.cfg"));
    oOptions.GetSoundOptions().SetSoundLevel(-80);
    oOptions.GetSoundOptions().SetMusicLevel(-60);
    oOptions.SaveRegistryState(String(), true);
  }
  OptionsManager oOptions;
  oOptions.SetSpecifigConfig(PathOf("VoxClient.cfg"));
  EXPECT_EQ(oOptions.GetSoundOptions().GetSoundLevel(), 80);
  EXPECT_EQ(oOptions.GetSoundOptions().GetMusicLevel(), 60);
}

TEST_F(OptionsManagerTest, EffectiveRenderLevelAndFullScreen) {
  struct Case {
    GraphicOptions::eRender eStored;
    bool bFailsafe;
    bool bSoftware;
    GraphicOptions::eRender eEffective;
  } const aCases[] = {
      {GraphicOptions::kRenderFull, false, false, GraphicOptions::kRenderFull},
      {GraphicOptions::kRenderFull, true, false, GraphicOptions::kRenderFailsafe},
      {GraphicOptions::kRenderSoftware, true, false, GraphicOptions::kRenderSoftware},
      {GraphicOptions::kRenderFull, false, true, GraphicOptions::kRenderSoftware},
      {GraphicOptions::kRenderFailsafe, true, true, GraphicOptions::kRenderSoftware},
  };
  for (Case const& c : aCases) {
    SCOPED_TRACE(int(c.eStored) * 100 + c.bFailsafe * 10 + c.bSoftware);
    OptionsManager oOptions;
    oOptions.GetGraphicOptions().SetRenderLevel(c.eStored);
    oOptions.GetGraphicOptions().SetForceFailsafe(c.bFailsafe);
    oOptions.GetGraphicOptions().SetForceSoftRender(c.bSoftware);
    EXPECT_EQ(oOptions.GetRenderLevel(), c.eEffective);
    EXPECT_EQ(oOptions.GetGraphicOptions().GetStoredRenderLevel(), c.eStored);
  }

  OptionsManager oOptions;
  oOptions.SetFullScreenState(true);
  EXPECT_TRUE(oOptions.GetFullScreenState());
  oOptions.GetGraphicOptions().SetAllowFullScreen(false);
  EXPECT_FALSE(oOptions.GetFullScreenState());
  EXPECT_EQ(oOptions.GetGraphicOptions().GetFullWidth(), 0) << "no desktop size known before Init";
}

TEST_F(OptionsManagerTest, ApplicationAntialiasMinusOneDisablesItWithAMessage) {
  struct Case {
    short iApplication;
    GraphicOptions::eAA eUser;
    int iEffective;
    bool bMessage;
  } const aCases[] = {
      {-1, GraphicOptions::kAALevel3, 1, true},
      {1, GraphicOptions::kAALevel2, 2, false},
      {3, GraphicOptions::kAALevel0, 3, false},
      {0, GraphicOptions::kAALevel0, 0, false},
  };
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.iApplication);
    gMessages.clear();
    OptionsManager oOptions;
    oOptions.GetGraphicOptions().SetAppAALevel(c.iApplication);
    oOptions.GetGraphicOptions().SetAALevel(c.eUser);
    EXPECT_EQ(oOptions.GetAppAALevel(), c.iEffective);
    EXPECT_EQ(CountOf(gMessages, "0:Antialias disabled to enable Post Render Effects based on Zbuffer."), c.bMessage);
  }
}

TEST_F(OptionsManagerTest, ShowLogOpensTheLogFileAtInit) {
  for (bool bShow : {true, false}) {
    SCOPED_TRACE(bShow);
    oFolder.Write("VoxClient.cfg", bShow ? "ShowLog=1\n" : "ShowLog=0\n");
    std::string const sLog = bShow ? "shown.log" : "hidden.log";
    {
      OptionsManager oOptions;
      oOptions.SetSpecifigConfig(PathOf("VoxClient.cfg"));
      oOptions.GetToolsOptions().SetLogPath(PathOf(sLog.c_str()));
      oOptions.GetToolsOptions().SetShowLog(true);
      oOptions.Init(nullptr);
      EXPECT_EQ(oOptions.GetToolsOptions().IsLogOpen(), bShow);
      Log::Message(0, "while open");
    }
    Log::Message(0, "after the options are gone");
    EXPECT_EQ(oFolder.Exists(sLog), bShow);
    if (bShow) {
      std::string const sText = oFolder.Read(sLog);
      EXPECT_NE(sText.find("] ... while open\n"), std::string::npos) << sText;
      EXPECT_EQ(sText.find("after"), std::string::npos) << sText;
    }
  }
}

TEST_F(OptionsManagerTest, ACopyNeverClosesTheLogItDidNotOpen) {
  OptionsManager oOptions;
  oOptions.GetToolsOptions().SetLogPath(PathOf("VoxClient.log"));
  oOptions.GetToolsOptions().SetShowLog(true);
  ASSERT_TRUE(oOptions.OpenLog());
  {
    OptionsManager oCopy(oOptions);
    OptionsManager oAssigned;
    oAssigned = oOptions;
    EXPECT_FALSE(oCopy.GetToolsOptions().IsLogOpen());
    EXPECT_STREQ(oAssigned.GetToolsOptions().GetLogPath().GetBuffer(), PathOf("VoxClient.log").GetBuffer());
  }
  Log::Message(0, "still logged");
  oOptions.CloseLog();
  EXPECT_NE(oFolder.Read("VoxClient.log").find("still logged"), std::string::npos);
}

TEST_F(OptionsManagerTest, InitTakesTheDisplayModesTheDesktopSizeAndTheFullScreenStateReachesTheFirstGame) {
  ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
  oKernel.SetWorkPath((oFolder.Root() + "/").c_str());
  Veldra::EngineCore::GameFiles::WriteEmptyGame(oFolder, "Game");
  Game* pGame = oKernel.GetGameFactory()->GetGame("Game");
  ASSERT_NE(pGame, nullptr);
  Veldra::Platform::Display::Mode const aOffered[] = {{1280, 1024, 4, 0}, {640, 480, 4, 0}, {800, 600, 2, 0}};
  Veldra::Platform::Display::SetModesForTesting(aOffered, 3);
  {
    OptionsManager oOptions;
    oOptions.Init(&oKernel);
    Veldra::Platform::Display::SetModesForTesting(nullptr, 0);
    EXPECT_EQ(oOptions.GetCoreKernel(), &oKernel);
    // The device's valid full-screen modes, in its order.
    auto const& aModes = oOptions.GetGraphicOptions().GetDisplayModes();
    ASSERT_EQ(aModes.GetCount(), 2u);
    EXPECT_EQ(aModes[0].iWidth, 640);
    EXPECT_EQ(aModes[1].iHeight, 1024);
    // Without a display the desktop is 0 by 0, which a stored full-screen size of 0 then gives.
    GraphicOptions const& oGraphics = oOptions.GetGraphicOptions();
    EXPECT_EQ(oGraphics.GetFullWidth(), oGraphics.GetDesktopWidth());
    EXPECT_EQ(oGraphics.GetFullHeight(), oGraphics.GetDesktopHeight());
    oOptions.SetFullScreenState(true);
    EXPECT_EQ(pGame->GetOption(Game::kOptionFullscreen), 1u);
    oOptions.SetFullScreenState(false);
    EXPECT_EQ(pGame->GetOption(Game::kOptionFullscreen), 0u);
  }
  pGame->Release();
}

}  // namespace
