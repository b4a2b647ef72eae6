// The options and about panels driven as the front end drives them: their pack runs as the loading
// pack, the engine fills the "VoxOption.*" variables of the panel's player, and the panel's edits come
// back into the options and the configuration file when it confirms.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "Cache/CacheManager.h"
#include "Engine/ClientEngine.h"
#include "Engine/ClientEngineFixture.h"
#include "Engine/OptionsManager.h"
#include "Engine/SystemInfo.h"
#include "HighLevel/AI/AIVariable.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Graphics/GFXDevice.h"

namespace Veldra::ClientCore::Testing {
namespace {

using EngineCore::AIVariable;
using EngineCore::GamePlayer;
using EngineCore::String;

class OptionsPanelTest : public ClientEngineTest {
protected:
  // The panel pack loaded and run for one frame, as the front end's "--options" or "--about" starts it.
  void OpenPanel(bool bAbout, std::function<void()> const& fBeforeLoad = {}) {
    MakePack("Panel.zpa", true, "Panel");
    StartEngine();
    std::string const sURI = "file://" + oTemp.Path("Panel.zpa");
    if (bAbout) VoxClient_DisplayAbout(sURI.c_str());
    else VoxClient_DisplayOption(sURI.c_str());
    if (fBeforeLoad) fBeforeLoad();
    EXPECT_FALSE(VoxClient_RunOneFrame());
    ASSERT_TRUE(VoxClient_RunOneFrame());
    ASSERT_EQ(Engine().GetState(), ClientEngine::kStateRunLoadingPack);
    ASSERT_NE(Engine().GetGame(), nullptr);
    pPlayer = Engine().GetGame()->GetCurrentPlayer();
    ASSERT_NE(pPlayer, nullptr);
  }

  AIVariable* Variable(std::string const& sName) { return pPlayer->GetEnvironmentVariable(String(sName.c_str())); }
  std::string Text(std::string const& sName) {
    AIVariable* pVariable = Variable(sName);
    if (!pVariable || pVariable->GetType() != AIVariable::kTypeString) return "<missing>";
    return pVariable->GetStringValue().GetBuffer();
  }
  float Number(std::string const& sName) {
    AIVariable* pVariable = Variable(sName);
    EXPECT_TRUE(pVariable && pVariable->GetType() == AIVariable::kTypeNumber) << sName;
    return pVariable && pVariable->GetType() == AIVariable::kTypeNumber ? pVariable->GetNumberValue() : -12345.0f;
  }
  bool Boolean(std::string const& sName) {
    AIVariable* pVariable = Variable(sName);
    EXPECT_TRUE(pVariable && pVariable->GetType() == AIVariable::kTypeBoolean) << sName;
    return pVariable && pVariable->GetBooleanValue();
  }
  void Raise(char const* pMessage) { Variable(pMessage)->Set(true); }
  bool ConfigHolds(std::string const& sLine) const {
    return oTemp.Read(PlayerConfigPath()).find(sLine + "\n") != std::string::npos;
  }
  // The options were written to the configuration file (the full-screen width is always among them).
  bool OptionsSaved() const { return oTemp.Read(PlayerConfigPath()).find("ResWidth=") != std::string::npos; }

  GamePlayer* pPlayer = nullptr;
};

class PanelModeTest : public OptionsPanelTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PanelModeTest, ThePanelFindsTheSystemAndTheOptionsInItsPlayersEnvironment) {
  bool const bAbout = GetParam();
  oTemp.Write(PlayerConfigPath(), "AALevel=2\nShadowLevel=1\nReflectLevel=1\nMusicLevel=30\nEmptyCacheOnQuit=1\n");
  // A muted sound level is shown as it is, negative.
  OpenPanel(bAbout, [] { Engine().GetOptionsManager()->GetSoundOptions().SetSoundLevel(-40); });
  OptionsManager& oOptions = *Engine().GetOptionsManager();
  GraphicOptions const& oGraphics = oOptions.GetGraphicOptions();

  EXPECT_EQ(Text("VoxOption.Mode"), bAbout ? "about" : "options");
  EXPECT_EQ(Text("VoxOption.Language"), "US");
  EXPECT_EQ(Text("VoxOption.Engine"), "2.1.7.6");
  EXPECT_EQ(Text("VoxOption.OS"), SystemInfo::GetOSVersion().GetBuffer());
  EXPECT_EQ(Text("VoxOption.Memory"), SystemInfo::GetTotalRAM().GetBuffer());
  std::string const sProcessor = Text("VoxOption.Processor");
  ASSERT_FALSE(sProcessor.empty());
  EXPECT_TRUE(sProcessor.front() != ' ' && sProcessor.front() != '\t' && sProcessor.back() != ' ' &&
              sProcessor.back() != '\t')
      << "trimmed: '" << sProcessor << "'";
  EXPECT_EQ(Text("VoxOption.Video"), EngineCore::GFXDevice::DetectPrimaryDisplayAdapter());

  EngineCore::GFXDevice* pDevice = Engine().GetKernel()->GetGraphicsDevice();
  bool const bDirect3D = pDevice && pDevice->GetDriver() == EngineCore::GFXDevice::kDriverDirect3D9;
  EXPECT_EQ(Boolean("VoxOption.FailSafeForced"), bDirect3D || oGraphics.GetForceSoftRender());
  EXPECT_EQ(Number("VoxOption.AALevel"), 2.0f);
  EXPECT_EQ(Number("VoxOption.ShadowLevel"), 1.0f);
  EXPECT_EQ(Number("VoxOption.PostRELevel"), 0.0f);
  EXPECT_EQ(Number("VoxOption.ReflectLevel"), 1.0f);
  EXPECT_EQ(Number("VoxOption.RenderType"), static_cast<float>(oOptions.GetRenderLevel()));
  // No full-screen size in the file: the desktop's stands in.
  EXPECT_EQ(Number("VoxOption.FullWidth"), static_cast<float>(oGraphics.GetDesktopWidth()));
  EXPECT_EQ(Number("VoxOption.FullHeight"), static_cast<float>(oGraphics.GetDesktopHeight()));
  auto const& aModes = oGraphics.GetDisplayModes();
  for (unsigned int i = 0; i < aModes.GetCount(); ++i) {
    EXPECT_EQ(Text("VoxOption.Res" + std::to_string(i)),
              std::to_string(aModes[i].iWidth) + "x" + std::to_string(aModes[i].iHeight));
  }
  EXPECT_EQ(Variable("VoxOption.Res" + std::to_string(aModes.GetCount())), nullptr);
  EXPECT_EQ(Number("VoxOption.SoundLevel"), -40.0f);
  EXPECT_EQ(Number("VoxOption.MusicLevel"), 30.0f);
  EXPECT_TRUE(Boolean("VoxOption.EmptyCacheOnQuit"));
  EXPECT_FALSE(Boolean("VoxOption.Message_QuitOnOK"));
  EXPECT_FALSE(Boolean("VoxOption.Message_ClearCacheNow"));

  // Frames go by with both messages down: nothing is saved.
  EXPECT_TRUE(VoxClient_RunOneFrame());
  EXPECT_FALSE(OptionsSaved());
}

INSTANTIATE_TEST_SUITE_P(OptionsAndAbout, PanelModeTest, ::testing::Values(false, true),
                         [](auto const& oInfo) { return std::string(oInfo.param ? "About" : "Options"); });

// One edit of the panel, and the line the confirmed configuration file holds for it afterwards.
struct PanelEdit {
  char const* pVariable;
  std::function<void(AIVariable*)> fEdit;  // null: the variable is deleted
  char const* pSavedLine;                  // null: checked below
};

TEST_F(OptionsPanelTest, ConfirmingTakesThePanelsEditsBackAndSavesThemOnce) {
  oTemp.Write(PlayerConfigPath(), "AALevel=1\nShadowLevel=1\n");
  OpenPanel(false, [] {
    Engine().GetOptionsManager()->GetSoundOptions().SetSoundLevel(-40);
    Engine().GetOptionsManager()->GetSoundOptions().SetMusicLevel(-60);
  });
  PanelEdit const aEdits[] = {
      {"VoxOption.FullWidth", [](AIVariable* p) { p->Set(1024.7f); }, "ResWidth=1024"},
      {"VoxOption.FullHeight", [](AIVariable* p) { p->Set(767.9f); }, "ResHeight=767"},
      // Deleted, or turned into text, the option stays as it was.
      {"VoxOption.AALevel", nullptr, "AALevel=1"},
      {"VoxOption.ShadowLevel", [](AIVariable* p) { p->Set(String("0")); }, "ShadowLevel=1"},
      {"VoxOption.PostRELevel", [](AIVariable* p) { p->Set(1.5f); }, "PostRELevel=1"},
      // Out of its range, a level becomes what reading the file would make of it.
      {"VoxOption.ReflectLevel", [](AIVariable* p) { p->Set(-3.0f); }, "ReflectLevel=0"},
      {"VoxOption.RenderType", [](AIVariable* p) { p->Set(std::nanf("")); }, nullptr},
      // Muted and left alone, the sound level is saved muted; the music level as the panel set it.
      {"VoxOption.SoundLevel", [](AIVariable*) {}, "SoundLevel=-40"},
      {"VoxOption.MusicLevel", [](AIVariable* p) { p->Set(-20.9f); }, "MusicLevel=-20"},
      {"VoxOption.EmptyCacheOnQuit", [](AIVariable* p) { p->Set(true); }, "EmptyCacheOnQuit=1"},
  };
  int const iRenderLevelBefore = Engine().GetOptionsManager()->GetGraphicOptions().GetStoredRenderLevel();
  for (PanelEdit const& oEdit : aEdits) {
    ASSERT_NE(Variable(oEdit.pVariable), nullptr) << oEdit.pVariable;
    if (oEdit.fEdit) oEdit.fEdit(Variable(oEdit.pVariable));
    else pPlayer->RemoveEnvironmentVariable(String(oEdit.pVariable));
  }
  EXPECT_TRUE(VoxClient_RunOneFrame());
  EXPECT_FALSE(OptionsSaved()) << "nothing before the panel confirms";

  Raise("VoxOption.Message_QuitOnOK");
  EXPECT_TRUE(VoxClient_RunOneFrame()) << "ending the panel is left to its scripts";
  EXPECT_FALSE(VoxClient_Stopped());
  EXPECT_FALSE(Boolean("VoxOption.Message_QuitOnOK")) << "the message is put down";
  std::string const sSaved = oTemp.Read(PlayerConfigPath());
  for (PanelEdit const& oEdit : aEdits) {
    if (oEdit.pSavedLine) {
      EXPECT_TRUE(ConfigHolds(oEdit.pSavedLine)) << oEdit.pSavedLine << " in\n" << sSaved;
    }
  }
  GraphicOptions const& oGraphics = Engine().GetOptionsManager()->GetGraphicOptions();
  EXPECT_EQ(oGraphics.GetFullWidth(), 1024);
  EXPECT_EQ(oGraphics.GetStoredRenderLevel(), iRenderLevelBefore) << "a number that is none changes nothing";

  // Confirmed once, saved once: a later change of the options is not written by the next frames.
  Engine().GetOptionsManager()->GetGraphicOptions().SetFullWidth(800);
  EXPECT_TRUE(VoxClient_RunOneFrame());
  EXPECT_EQ(oTemp.Read(PlayerConfigPath()), sSaved);
}

TEST_F(OptionsPanelTest, ClearingTheCacheNowEmptiesTheWholeCacheOnce) {
  OpenPanel(false);
  std::string const sCache = Engine().GetCacheManager()->GetCachePath().GetBuffer();
  ASSERT_FALSE(sCache.empty());
  std::filesystem::create_directories(sCache);
  std::string const sFile = sCache + "0123456789abcdef1";
  std::ofstream(sFile) << "cached bytes";
  EXPECT_TRUE(VoxClient_RunOneFrame());
  EXPECT_TRUE(std::filesystem::exists(sFile)) << "nothing happens before the panel asks";

  Raise("VoxOption.Message_ClearCacheNow");
  EXPECT_TRUE(VoxClient_RunOneFrame());
  EXPECT_FALSE(std::filesystem::exists(sFile));
  EXPECT_FALSE(Boolean("VoxOption.Message_ClearCacheNow"));
  EXPECT_FALSE(OptionsSaved()) << "clearing saves no options";
}

}  // namespace
}  // namespace Veldra::ClientCore::Testing
