// The window menu: its items and their states, the labels a host renames them with, the options tool
// it starts (the player that came with the engine, never the host), and the mute command's effect on
// the levels and the sound device; and the menu as the embedded client's user
// meets it on Xvfb: a right click in the window shows it at the pointer, drawn with its check marks and
// greyed items, a click on an item runs its command, Escape or a click elsewhere closes it; the
// stand-alone player shows none.

#include "Engine/MenuContext.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Engine/ClientEngineFixture.h"
#include "Engine/OptionsManager.h"
#include "LowLevel/Input/INPDevice.h"
#include "LowLevel/Sound/SNDDevice.h"
#include "Platform/PopupMenu.h"
#include "Platform/Window.h"
#include "Support/SDLEvents.h"
#include "Support/ScreenInput.h"
#include "Support/WindowSystemSync.h"

namespace Veldra::ClientCore::Testing {
namespace {

using EngineCore::String;
namespace ScreenInput = Veldra::Testing::ScreenInput;

std::vector<std::string> Labels(MenuContext const& oMenu) {
  std::vector<std::string> aLabels;
  for (unsigned int i = 0; i < oMenu.GetItems().GetCount(); ++i) aLabels.push_back(oMenu.GetItems()[i].sLabel.GetBuffer());
  return aLabels;
}

TEST_F(ClientEngineTest, TheMenuIsBuiltWithItsLabelsAndStates) {
  ASSERT_TRUE(VoxClient_Init(oTemp.Path("root").c_str()));
  MenuContext* pMenu = Engine().GetMenuContext();
  ASSERT_NE(pMenu, nullptr);
  void* const hWindow = Platform::Window::CreateOpenGLWindow(0, 0, 64, 48);
  ASSERT_NE(hWindow, nullptr);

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
  EXPECT_FALSE(aItems[3].bEnabled) << "this program is a host, not the player, and no player came with its engine";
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
  VoxClient_Shutdown();
  Platform::Window::Destroy(hWindow);
}

// A program file that can be run, made by the test.
void WriteProgram(Veldra::Testing::TempFolder const& oTemp, std::string const& sPath) {
  oTemp.Write(sPath, "#!/bin/sh\n");
  std::filesystem::permissions(oTemp.Path(sPath), std::filesystem::perms::owner_all);
}

TEST_F(ClientEngineTest, TheOptionsToolIsThePlayerThatCameWithTheEngineNeverTheHost) {
  // The engine's library and the player beside it as the build leaves them.
  EXPECT_EQ(std::string(MenuContext::FindOptionsTool(String(VOX_CLIENT_LIBRARY_PATH)).GetBuffer()),
            std::filesystem::canonical(VOX_CLIENT_PATH).string());

  std::string const sHost = std::filesystem::canonical("/proc/self/exe").string();
  WriteProgram(oTemp, "tree/VoxClient");
  WriteProgram(oTemp, "prefix/bin/VoxClient");
  WriteProgram(oTemp, "both/lib/VoxClient");
  WriteProgram(oTemp, "both/bin/VoxClient");
  oTemp.Write("text/VoxClient", "not a program");
  oTemp.MakeFolder("folder/VoxClient");
  oTemp.MakeFolder("host/lib");
  std::filesystem::create_symlink(sHost, oTemp.Path("host/lib/VoxClient"));
  struct Case {
    char const* pEngineFile;  // in the test's folder
    char const* pTool;        // in the test's folder; empty: none
  };
  Case const aCases[] = {
      {"tree/libVoxClient.so", "tree/VoxClient"},
      {"prefix/lib/libVoxClient.so", "prefix/bin/VoxClient"},
      {"both/lib/libVoxClient.so", "both/lib/VoxClient"},  // beside it first
      {"text/libVoxClient.so", ""},                      // not a program
      {"folder/libVoxClient.so", ""},
      {"none/lib/libVoxClient.so", ""},
      {"host/lib/libVoxClient.so", ""},  // a link to the running program: the host itself
  };
  for (Case const& oCase : aCases) {
    oTemp.Write(oCase.pEngineFile, "");
    std::string const sExpected = *oCase.pTool ? std::filesystem::canonical(oTemp.Path(oCase.pTool)).string() : "";
    EXPECT_EQ(std::string(MenuContext::FindOptionsTool(String(oTemp.Path(oCase.pEngineFile).c_str())).GetBuffer()), sExpected)
        << oCase.pEngineFile;
  }
  EXPECT_TRUE(MenuContext::FindOptionsTool(String()).IsEmpty());

  // The engine running here is linked into this test program, a host beside which no player lies:
  // "Options..." is greyed, and neither it nor "About" starts anything (least of all this program).
  ASSERT_EQ(std::string(MenuContext::GetOptionsToolPath().GetBuffer()), "");
  ASSERT_TRUE(VoxClient_Init(oTemp.Path("root").c_str()));
  MenuContext* pMenu = Engine().GetMenuContext();
  void* const hWindow = Platform::Window::CreateOpenGLWindow(0, 0, 64, 48);
  ASSERT_NE(hWindow, nullptr);
  pMenu->ShowMenuContext(hWindow);
  ASSERT_EQ(pMenu->GetItems().GetCount(), 6u);
  EXPECT_EQ(pMenu->GetItems()[3].iCommand, static_cast<unsigned int>(MenuContext::kCommandOptions));
  EXPECT_FALSE(pMenu->GetItems()[3].bEnabled);
  for (unsigned int iCommand : {MenuContext::kCommandOptions, MenuContext::kCommandAbout}) {
    pMenu->OnMenuContextItem(iCommand);
    EXPECT_FALSE(pMenu->IsOptionsToolRunning()) << iCommand;
  }
  VoxClient_Shutdown();
  Platform::Window::Destroy(hWindow);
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

// The embedded client playing the demo game in a host window of its own, the sound device on the
// null output with the levels 80 and 60; the pointer and its buttons are the X server's, moved and
// pressed as a user would.
class WindowMenuTest : public ClientEngineTest {
protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;
  // Frames enough for a click the server has delivered to reach the engine, many times over.
  static constexpr int kFrames = 20;

  void SetUp() override {
    ClientEngineTest::SetUp();
    MakePack("Demo.zpa", true);
    ASSERT_TRUE(VoxClient_Init((oTemp.Path("root") + "/").c_str()));
    hHost = Platform::Window::CreateOpenGLWindow(0, 0, kWidth, kHeight);
    ASSERT_NE(hHost, nullptr);
    Platform::Window::Show(hHost, true);
    VoxClient_SetGraphicContainer(hHost, 0, 0, kWidth, kHeight);
    VoxClient_SetInputContainer(hHost, 0, 0, kWidth, kHeight);
    VoxClient_SetFullscreen(false);
    ASSERT_TRUE(RunAsEmbeddedClient("Demo.zpa"));
    ASSERT_TRUE(Veldra::Testing::SDLEvents::TakeKeyboardFocus(static_cast<SDL_Window*>(hHost)));
    // SDL drops a click that comes within 10 ms of the focus as the click that gave it; the test's
    // first click may come that soon.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SoundOptions& oSound = Engine().GetOptionsManager()->GetSoundOptions();
    oSound.SetSoundLevel(80);
    oSound.SetMusicLevel(60);
    Engine().ApplySoundOptions();
    Platform::Window::Rect oRect;
    ASSERT_TRUE(Platform::Window::GetRect(hHost, oRect));
    iHostX = oRect.iLeft;
    iHostY = oRect.iTop;
  }
  void TearDown() override {
    SDL_ResetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH);
    VoxClient_Shutdown();
    Platform::Window::Destroy(hHost);
    ClientEngineTest::TearDown();
  }

  MenuContext& Menu() { return *Engine().GetMenuContext(); }
  int SoundLevel() { return Engine().GetOptionsManager()->GetSoundOptions().GetSoundLevel(); }

  // Runs frames until the condition holds, at most kFrames; whether it held.
  bool RunFramesUntil(std::function<bool()> const& bDone) {
    for (int i = 0; i < kFrames; ++i) {
      Veldra::Testing::SyncWithWindowSystem(hHost);
      if (!VoxClient_RunOneFrame()) return false;
      if (bDone()) return true;
    }
    return false;
  }

  // The right button pressed at that place of the window, then released once the engine saw it.
  ::testing::AssertionResult RightClick(int x, int y) {
    if (!ScreenInput::MovePointer(iHostX + x, iHostY + y) || !ScreenInput::PressButton(3, true)) {
      return ::testing::AssertionFailure() << "no XTEST on the display";
    }
    EngineCore::INPDevice* pInput = EngineCore::Kernel::GetInstance()->GetInputDevice();
    bool const bSeen = RunFramesUntil([&] { return pInput->IsMouseRButtonDown(); });
    ScreenInput::PressButton(3, false);
    RunFramesUntil([&] { return !pInput->IsMouseRButtonDown(); });
    if (!bSeen) return ::testing::AssertionFailure() << "the engine never saw the right button";
    return ::testing::AssertionSuccess();
  }

  // Where an item of the menu shown lies on the screen.
  Platform::PopupMenu::Rect ItemRect(unsigned int iItem) {
    Platform::PopupMenu::Rect oRect{0, 0, 0, 0};
    EXPECT_TRUE(Platform::PopupMenu::GetItemRect(Menu().GetPopupMenu(), iItem, oRect)) << iItem;
    return oRect;
  }

  // Whether the colour shows in the item's check column, or in its label.
  bool Shows(unsigned int iItem, bool bCheckColumn, unsigned int iColor) {
    Platform::PopupMenu::Rect const o = ItemRect(iItem);
    int const iColumn = Platform::PopupMenu::kCheckColumnWidth;
    std::vector<unsigned int> const aPixels =
        bCheckColumn ? ScreenInput::ReadPixels(o.iLeft, o.iTop, iColumn, o.iHeight)
                     : ScreenInput::ReadPixels(o.iLeft + iColumn, o.iTop, o.iWidth - iColumn, o.iHeight);
    return std::find(aPixels.begin(), aPixels.end(), iColor) != aPixels.end();
  }

  // The menu drawn: its items' background is on the screen.
  bool Drawn() {
    Platform::PopupMenu::Rect const o = ItemRect(0);
    std::vector<unsigned int> const a = ScreenInput::ReadPixels(o.iLeft, o.iTop, 1, 1);
    return !a.empty() && a[0] == Platform::PopupMenu::kColorBackground;
  }

  void ClickItem(unsigned int iItem) {
    Platform::PopupMenu::Rect const o = ItemRect(iItem);
    ScreenInput::Click(o.iLeft + o.iWidth / 2, o.iTop + o.iHeight / 2, 1);
  }

  void* hHost = nullptr;
  int iHostX = 0;
  int iHostY = 0;
};

TEST_F(WindowMenuTest, ARightClickShowsTheMenuAtThePointerAndTheChosenItemRunsItsCommand) {
  using Platform::PopupMenu;
  ASSERT_TRUE(RightClick(20, 15));
  ASSERT_TRUE(Menu().IsMenuShown());
  PopupMenu::Rect const oFirst = ItemRect(0);
  EXPECT_GE(oFirst.iLeft, iHostX + 20);
  EXPECT_LE(oFirst.iLeft, iHostX + 20 + 4) << "at the pointer";
  EXPECT_GE(oFirst.iTop, iHostY + 15);
  EXPECT_LE(oFirst.iTop, iHostY + 15 + 4);
  ASSERT_TRUE(RunFramesUntil([&] { return Drawn(); }));
  EXPECT_TRUE(Shows(0, false, PopupMenu::kColorText)) << "FullScreen, allowed";
  EXPECT_FALSE(Shows(1, true, PopupMenu::kColorText)) << "Mute, not checked";
  EXPECT_TRUE(Shows(3, false, PopupMenu::kColorGreyedText)) << "Options..., no player came with the engine";

  // Each way of ending the menu, in turn: what it leaves, and the menu shown at the next right click.
  struct Case {
    char const* pWhat;
    std::function<void()> fEnd;
    bool bClosed;
    int iSoundLevel;
  };
  Case const aCases[] = {
      {"the click on Mute mutes", [&] { ClickItem(1); }, true, -80},
      {"Escape closes it", [&] { ScreenInput::PressEscape(); }, true, -80},
      {"a click on the greyed FullScreen leaves it open",
       [&] {
         ClickItem(0);
         ClickItem(2);
       },
       false, -80},
      {"a press elsewhere closes it",
       [&] { ScreenInput::Click(iHostX + kWidth - 5, iHostY + kHeight - 5, 1); }, true, -80},
      {"the click on Mute again unmutes", [&] { ClickItem(1); }, true, 80},
  };
  for (Case const& oCase : aCases) {
    SCOPED_TRACE(oCase.pWhat);
    oCase.fEnd();
    if (oCase.bClosed) {
      EXPECT_TRUE(RunFramesUntil([&] { return !Menu().IsMenuShown(); }));
    } else {
      EXPECT_FALSE(RunFramesUntil([&] { return !Menu().IsMenuShown(); }));
      ScreenInput::PressEscape();
      EXPECT_TRUE(RunFramesUntil([&] { return !Menu().IsMenuShown(); }));
    }
    EXPECT_EQ(SoundLevel(), oCase.iSoundLevel);
    EXPECT_EQ(EngineCore::Kernel::GetInstance()->GetSoundDevice()->GetMasterVolume(), oCase.iSoundLevel > 0 ? 1.0f : 0.0f);

    VoxClient_SetOption(VOXCLIENT_OPTION_ALLOW_FULLSCREEN, 0);
    ASSERT_TRUE(RightClick(20, 15));
    ASSERT_TRUE(Menu().IsMenuShown());
    ASSERT_TRUE(RunFramesUntil([&] { return Drawn(); }));
    EXPECT_EQ(Shows(1, true, PopupMenu::kColorText), oCase.iSoundLevel <= 0) << "Mute checked while muted";
    EXPECT_TRUE(Shows(0, false, PopupMenu::kColorGreyedText)) << "FullScreen greyed, not allowed";
    EXPECT_FALSE(Shows(0, false, PopupMenu::kColorText));
  }
}

TEST_F(WindowMenuTest, TheStandAlonePlayerShowsNoMenu) {
  VoxClient_SetClientType(VOXCLIENT_TYPE_PLAYER);
  ASSERT_TRUE(RightClick(20, 15));
  EXPECT_FALSE(Menu().IsMenuShown());
  EXPECT_EQ(Menu().GetPopupMenu(), nullptr);

  // The same click, once embedded, does.
  VoxClient_SetClientType(VOXCLIENT_TYPE_EMBEDDED);
  ASSERT_TRUE(RightClick(20, 15));
  EXPECT_TRUE(Menu().IsMenuShown());
}

}  // namespace
}  // namespace Veldra::ClientCore::Testing
