// The window menu: its items and their states, the labels a host renames them with, and the mute
// command's effect on the levels and the sound device.

#include "Engine/MenuContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/ClientEngineFixture.h"
#include "Engine/OptionsManager.h"
#include "LowLevel/Sound/SNDDevice.h"

namespace Veldra::ClientCore::Testing {
namespace {

using EngineCore::String;

std::vector<std::string> Labels(MenuContext const& oMenu) {
  std::vector<std::string> aLabels;
  for (unsigned int i = 0; i < oMenu.GetItems().GetCount(); ++i) aLabels.push_back(oMenu.GetItems()[i].sLabel.GetBuffer());
  return aLabels;
}

TEST_F(ClientEngineTest, TheMenuIsBuiltWithItsLabelsAndStates) {
  ASSERT_TRUE(VoxClient_Init(oTemp.Path("root").c_str()));
  MenuContext* pMenu = Engine().GetMenuContext();
  ASSERT_NE(pMenu, nullptr);
  int iWindow = 0;
  void* const hWindow = &iWindow;  // the menu only needs to know there is one

  struct Case {
    char const* pLabels;
    std::vector<std::string> aExpected;
  };
  Case const aCases[] = {
      {"", {"FullScreen", "Mute", "", "Options...", "", "About Morvast..."}},
      {"Plein écran|Muet|Options…|À propos|", {"Plein écran", "Muet", "", "Options…", "", "À propos"}},
      // Without the last "|" the fourth label keeps its name.
      {"Full|Silent|Settings|About", {"Full", "Silent", "", "Settings", "", "About Morvast..."}},
      // The first "|" is looked for from the second character on.
      {"|A|B|C|D|", {"|A", "B", "", "C", "", "D"}},
      // The text is HTML-decoded first.
      {"Full &amp; screen|Mute|Options|About|", {"Full & screen", "Mute", "", "Options", "", "About"}},
  };
  for (Case const& oCase : aCases) {
    Engine().SetMenuLabels(String(oCase.pLabels));
    pMenu->ShowMenuContext(hWindow);
    EXPECT_EQ(Labels(*pMenu), oCase.aExpected) << oCase.pLabels;
  }
  auto const& aItems = pMenu->GetItems();
  ASSERT_EQ(aItems.GetCount(), 6u);
  std::vector<unsigned int> aCommands;
  for (unsigned int i = 0; i < aItems.GetCount(); ++i) aCommands.push_back(aItems[i].iCommand);
  EXPECT_EQ(aCommands, (std::vector<unsigned int>{101, 102, 0, 103, 0, 104}));
  EXPECT_TRUE(aItems[3].bEnabled) << "the options tool is the running program";
  EXPECT_TRUE(aItems[0].bEnabled);
  EXPECT_FALSE(aItems[0].bChecked) << "not in full screen";
  EXPECT_FALSE(aItems[1].bChecked);

  VoxClient_SetOption(VOXCLIENT_OPTION_ALLOW_FULLSCREEN, 0);
  pMenu->OnMenuContextItem(MenuContext::kCommandMute);
  pMenu->ShowMenuContext(hWindow);
  EXPECT_FALSE(pMenu->GetItems()[0].bEnabled) << "full screen not allowed";
  EXPECT_TRUE(pMenu->GetItems()[1].bChecked) << "muted";

  // No window: nothing is built.
  MenuContext oOther;
  oOther.InitControls(&Engine());
  oOther.ShowMenuContext(nullptr);
  EXPECT_TRUE(oOther.GetItems().IsEmpty());
}

TEST_F(ClientEngineTest, MuteNegatesBothLevelsAndSilencesTheMasterVolumeUntilUnmuted) {
  ASSERT_TRUE(VoxClient_Init(oTemp.Path("root").c_str()));
  EngineCore::SNDDevice* pSound = EngineCore::Kernel::GetInstance()->GetSoundDevice();
  ASSERT_NE(pSound, nullptr);
  ASSERT_TRUE(pSound->Init());
  SoundOptions& oSound = Engine().GetOptionsManager()->GetSoundOptions();
  oSound.SetSoundLevel(80);
  oSound.SetMusicLevel(60);
  MenuContext* pMenu = Engine().GetMenuContext();

  pMenu->OnMenuContextItem(MenuContext::kCommandMute);
  EXPECT_EQ(oSound.GetSoundLevel(), -80);
  EXPECT_EQ(oSound.GetMusicLevel(), -60);
  EXPECT_EQ(pSound->GetMasterVolume(), 0.0f);

  pMenu->OnMenuContextItem(MenuContext::kCommandMute);
  EXPECT_EQ(oSound.GetSoundLevel(), 80);
  EXPECT_EQ(oSound.GetMusicLevel(), 60);
  EXPECT_EQ(pSound->GetMasterVolume(), 1.0f);
  EXPECT_FLOAT_EQ(pSound->GetSoundsVolume(), 0.8f);
  EXPECT_FLOAT_EQ(pSound->GetMusicsVolume(), 0.6f);

  // Sound 0 and music 50: the master volume stays on, sounds at 0, musics at half.
  oSound.SetSoundLevel(0);
  oSound.SetMusicLevel(50);
  Engine().ApplySoundOptions();
  EXPECT_EQ(pSound->GetMasterVolume(), 1.0f);
  EXPECT_EQ(pSound->GetSoundsVolume(), 0.0f);
  EXPECT_FLOAT_EQ(pSound->GetMusicsVolume(), 0.5f);

  pMenu->OnMenuContextItem(999);
  EXPECT_FALSE(pMenu->IsOptionsToolRunning()) << "an unknown command does nothing";
}

}  // namespace
}  // namespace Veldra::ClientCore::Testing
