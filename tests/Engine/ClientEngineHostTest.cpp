// What the client engine tells its host while a game runs: the game's option changes reaching the
// display, the download channel and the options; the quit opening the exit URL and calling the quit
// callback; the version stamp of the embedded client; and Alt+Enter and Alt+F4, pressed in the
// engine's window as SDL events, acting once per press.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Cache/CacheManager.h"
#include "Engine/ClientEngineFixture.h"
#include "Engine/GraphicOptions.h"
#include "Engine/OptionsManager.h"
#include "HighLevel/Game/Game.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "Network/HTTPConnectionManager.h"
#include "Network/NetworkManager.h"
#include "Support/SDLEvents.h"

namespace Veldra::ClientCore::Testing {
namespace {

using EngineCore::Game;

// What the host's callbacks saw.
struct Host {
  std::vector<std::string> aOpened;  // "url target"
  int iQuits = 0;
};

void OpenURL(char const* pURL, char const* pTarget, void* pUser) {
  static_cast<Host*>(pUser)->aOpened.push_back(std::string(pURL) + " " + pTarget);
}
int Quit(void* pUser) {
  ++static_cast<Host*>(pUser)->iQuits;
  return 7;
}

class ClientEngineHostTest : public ClientEngineTest {
protected:
  // The pack "Demo.zpa" loaded and its game running (state 5), the host's callbacks installed.
  void Run() {
    MakePack("Demo.zpa", true);
    StartEngine();
    VoxClient_SetOpenURLCallback(&OpenURL, &oHost);
    Engine().SetQuitCallback(&Quit, &oHost);
    VoxClient_LoadPack(nullptr, oTemp.Path("Demo.zpa").c_str(), nullptr);
    VoxClient_RunOneFrame();
    ASSERT_TRUE(VoxClient_RunOneFrame());
    ASSERT_EQ(Engine().GetState(), ClientEngine::kStateRunGame);
  }
  static EngineCore::GFXDevice* Device() { return EngineCore::Kernel::GetInstance()->GetGraphicsDevice(); }
  static HTTPConnectionManager* HTTP() { return Engine().GetNetworkManager()->GetHTTPConnectionManager(); }
  static GraphicOptions& Graphics() { return Engine().GetOptionsManager()->GetGraphicOptions(); }

  Host oHost;
};

// Each option a game sets as the script package does (applied) reaches the client; an option the
// client does not take changes none of these.
TEST_F(ClientEngineHostTest, AGamesOptionChangesReachTheHost) {
  ASSERT_NO_FATAL_FAILURE(Run());
  struct Case {
    char const* pName;
    unsigned int iOption, iValue;
    std::function<bool()> fHolds;
  };
  Case const aCases[] = {
      {"full screen on", Game::kOptionFullscreen, 1,
       [] { return VoxClient_IsFullScreen() && Device()->GetFullScreenState(); }},
      {"full screen off", Game::kOptionFullscreen, 0,
       [] { return !VoxClient_IsFullScreen() && !Device()->GetFullScreenState(); }},
      {"three download channels, validated", Game::kOptionNetworkStreams, 3,
       [] { return HTTP()->GetHTTPChannel() == 3 && Engine().GetCacheManager()->UsingW3CValidation(); }},
      {"-1 in 16 bits: one channel, not validated", Game::kOptionNetworkStreams, 0xFFFF,
       [] { return HTTP()->GetHTTPChannel() == 1 && !Engine().GetCacheManager()->UsingW3CValidation(); }},
      {"only the low 16 bits count", Game::kOptionNetworkStreams, 0x10002,
       [] { return HTTP()->GetHTTPChannel() == 2 && Engine().GetCacheManager()->UsingW3CValidation(); }},
      {"the viewport turned", Game::kOptionViewportRotation, 2, [] { return Graphics().GetViewportRotation() == 2; }},
      {"the full-screen width", Game::kOptionFullscreenWidth, 800, [] { return Graphics().GetFullWidth() == 800; }},
      {"the full-screen height", Game::kOptionFullscreenHeight, 600, [] { return Graphics().GetFullHeight() == 600; }},
      {"another option", Game::kOptionTexturesQuality, 2,
       [] {
         return HTTP()->GetHTTPChannel() == 2 && Graphics().GetViewportRotation() == 2 &&
                Graphics().GetFullWidth() == 800 && Graphics().GetFullHeight() == 600 && !VoxClient_IsFullScreen();
       }},
  };
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.pName);
    Engine().GetGame()->SetOption(c.iOption, c.iValue, true);
    EXPECT_TRUE(c.fHolds());
    EXPECT_TRUE(VoxClient_RunOneFrame());
  }
}

// A game that quits leaves full screen, sends the host to the exit URL in its own page and calls
// the quit callback, once; a pack that never ran quits nothing.
TEST_F(ClientEngineHostTest, AQuittingGameLeavesFullScreenOpensTheExitURLAndCallsTheHostOnce) {
  ASSERT_NO_FATAL_FAILURE(Run());
  Engine().SetExitURL("http://127.0.0.1:1/bye");
  ASSERT_TRUE(VoxClient_SetFullscreen(true));
  Engine().GetGame()->StopNextFrame();
  EXPECT_FALSE(VoxClient_RunOneFrame());
  EXPECT_FALSE(VoxClient_RunOneFrame());
  EXPECT_TRUE(VoxClient_Stopped());
  EXPECT_FALSE(VoxClient_IsFullScreen());
  EXPECT_EQ(oHost.aOpened, std::vector<std::string>{"http://127.0.0.1:1/bye _self"});
  EXPECT_EQ(oHost.iQuits, 1);
  VoxClient_Shutdown();

  // The engine again, with a pack that does not open: it stops before any game runs.
  Host oFailed;
  oTemp.Write("Broken.zpa", "not a pack");
  StartEngine();
  VoxClient_SetOpenURLCallback(&OpenURL, &oFailed);
  Engine().SetQuitCallback(&Quit, &oFailed);
  Engine().SetExitURL("http://127.0.0.1:1/bye");
  VoxClient_LoadPack(nullptr, oTemp.Path("Broken.zpa").c_str(), nullptr);
  VoxClient_RunOneFrame();
  EXPECT_FALSE(VoxClient_RunOneFrame());
  EXPECT_TRUE(VoxClient_Stopped());
  EXPECT_TRUE(oFailed.aOpened.empty());
  EXPECT_EQ(oFailed.iQuits, 0);
}

// The version stamp goes into the player's configuration file for the embedded client only (its
// client type is the host's to set after Init, so at shut-down), beside the keys already there.
TEST_F(ClientEngineHostTest, OnlyTheEmbeddedClientStampsItsVersion) {
  for (int iType : {VOXCLIENT_TYPE_PLAYER, VOXCLIENT_TYPE_EMBEDDED}) {
    SCOPED_TRACE(iType);
    oTemp.Write(PlayerConfigPath(), "CurrentVersion=1.0\nSoundLevel=40\n");
    StartEngine();
    VoxClient_SetClientType(iType);
    VoxClient_Shutdown();
    std::string const sConfig = oTemp.Read(PlayerConfigPath());
    bool const bStamped = iType == VOXCLIENT_TYPE_EMBEDDED;
    EXPECT_EQ(sConfig.find("CurrentVersion=2.1.7.6\n") != std::string::npos, bStamped) << sConfig;
    EXPECT_EQ(sConfig.find("CurrentVersion=1.0\n") != std::string::npos, !bStamped) << sConfig;
    EXPECT_NE(sConfig.find("SoundLevel=40\n"), std::string::npos) << sConfig;
  }
}

// The stand-alone player's own keys, pressed in its window, a frame or more apart: a combination acts
// when it goes down, not again while it is held, and again at the next press; the embedded client
// leaves them to its host.
TEST_F(ClientEngineHostTest, AltEnterAndAltF4ActOncePerPressInThePlayersWindow) {
  ASSERT_NO_FATAL_FAILURE(Run());
  auto* pWindow = static_cast<SDL_Window*>(Device()->GetDefaultRenderTarget()->GetWindow());
  ASSERT_NE(pWindow, nullptr);
  ASSERT_TRUE(Veldra::Testing::SDLEvents::TakeKeyboardFocus(pWindow));
  auto Key = [&](SDL_Scancode eCode, SDL_Keycode iSym, bool bDown) {
    Veldra::Testing::SDLEvents::PushKey(pWindow, eCode, iSym, bDown);
  };
  auto Frames = [](int iCount) {
    for (int i = 0; i < iCount; ++i) {
      SDL_PumpEvents();
      SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
      VoxClient_RunOneFrame();
    }
  };
  struct Step {
    char const* pName;
    std::function<void()> fPress;
    bool bFullScreen;
    int iQuits;
  };
  Step const aSteps[] = {
      {"Alt+Enter",
       [&] {
         Key(SDL_SCANCODE_LALT, SDLK_LALT, true);
         Key(SDL_SCANCODE_RETURN, SDLK_RETURN, true);
       },
       true, 0},
      {"Enter held", [] {}, true, 0},
      {"Enter up", [&] { Key(SDL_SCANCODE_RETURN, SDLK_RETURN, false); }, true, 0},
      {"Enter again", [&] { Key(SDL_SCANCODE_RETURN, SDLK_RETURN, true); }, false, 0},
      {"Enter up again", [&] { Key(SDL_SCANCODE_RETURN, SDLK_RETURN, false); }, false, 0},
      {"Alt+F4", [&] { Key(SDL_SCANCODE_F4, SDLK_F4, true); }, false, 1},
      {"F4 held", [] {}, false, 1},
      {"F4 up", [&] { Key(SDL_SCANCODE_F4, SDLK_F4, false); }, false, 1},
      {"F4 again", [&] { Key(SDL_SCANCODE_F4, SDLK_F4, true); }, false, 2},
      {"Enter without Alt",
       [&] {
         Key(SDL_SCANCODE_F4, SDLK_F4, false);
         Key(SDL_SCANCODE_LALT, SDLK_LALT, false);
         Key(SDL_SCANCODE_RETURN, SDLK_RETURN, true);
       },
       false, 2},
  };
  for (Step const& s : aSteps) {
    SCOPED_TRACE(s.pName);
    s.fPress();
    Frames(3);
    EXPECT_EQ(VoxClient_IsFullScreen(), s.bFullScreen);
    EXPECT_EQ(Device()->GetFullScreenState(), s.bFullScreen);
    EXPECT_EQ(oHost.iQuits, s.iQuits);
  }
  Key(SDL_SCANCODE_RETURN, SDLK_RETURN, false);
  Frames(1);

  VoxClient_SetClientType(VOXCLIENT_TYPE_EMBEDDED);
  Key(SDL_SCANCODE_LALT, SDLK_LALT, true);
  Key(SDL_SCANCODE_RETURN, SDLK_RETURN, true);
  Key(SDL_SCANCODE_F4, SDLK_F4, true);
  Frames(3);
  EXPECT_FALSE(VoxClient_IsFullScreen()) << "the embedded client";
  EXPECT_EQ(oHost.iQuits, 2);
  for (SDL_Scancode e : {SDL_SCANCODE_F4, SDL_SCANCODE_RETURN, SDL_SCANCODE_LALT})
    Key(e, SDL_GetKeyFromScancode(e), false);
  Frames(1);
}

}  // namespace
}  // namespace Veldra::ClientCore::Testing
