// What the client engine tells its host while a game runs: the game's option changes reaching the
// display, the download channel and the options; the quit opening the exit URL and calling the quit
// callback; the version stamp of the embedded client; Alt+Enter and Alt+F4, pressed in the engine's
// window as SDL events, acting once per press; the graphic container and the viewport rotation
// reaching the devices; and the system cursor following the HUD's.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Cache/CacheManager.h"
#include "Engine/ClientEngineFixture.h"
#include "Engine/GraphicOptions.h"
#include "Engine/OptionsManager.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Hud/HUDTree.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Input/INPDevice.h"
#include "Network/HTTPConnectionManager.h"
#include "Network/NetworkManager.h"
#include "Platform/Cursor.h"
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
// leaves them to its host. Alt+Enter while full screen is not allowed keeps the request and leaves the
// window as it is; once allowed, the player counts as full screen while the window is still one, and
// the next Alt+Enter goes by what the screen shows.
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
    bool bFullScreen;  // as the host is told
    bool bOnScreen;    // as the device shows it
    int iQuits;
  };
  Step const aSteps[] = {
      {"Alt+Enter",
       [&] {
         Key(SDL_SCANCODE_LALT, SDLK_LALT, true);
         Key(SDL_SCANCODE_RETURN, SDLK_RETURN, true);
       },
       true, true, 0},
      {"Enter held", [] {}, true, true, 0},
      {"Enter up", [&] { Key(SDL_SCANCODE_RETURN, SDLK_RETURN, false); }, true, true, 0},
      {"Enter again", [&] { Key(SDL_SCANCODE_RETURN, SDLK_RETURN, true); }, false, false, 0},
      {"Enter up again", [&] { Key(SDL_SCANCODE_RETURN, SDLK_RETURN, false); }, false, false, 0},
      {"Alt+F4", [&] { Key(SDL_SCANCODE_F4, SDLK_F4, true); }, false, false, 1},
      {"F4 held", [] {}, false, false, 1},
      {"F4 up", [&] { Key(SDL_SCANCODE_F4, SDLK_F4, false); }, false, false, 1},
      {"F4 again", [&] { Key(SDL_SCANCODE_F4, SDLK_F4, true); }, false, false, 2},
      {"Enter without Alt",
       [&] {
         Key(SDL_SCANCODE_F4, SDLK_F4, false);
         Key(SDL_SCANCODE_LALT, SDLK_LALT, false);
         Key(SDL_SCANCODE_RETURN, SDLK_RETURN, true);
       },
       false, false, 2},
      {"Alt+Enter, full screen not allowed",
       [&] {
         VoxClient_SetOption(VOXCLIENT_OPTION_ALLOW_FULLSCREEN, 0);
         Key(SDL_SCANCODE_RETURN, SDLK_RETURN, false);
         Key(SDL_SCANCODE_LALT, SDLK_LALT, true);
         Key(SDL_SCANCODE_RETURN, SDLK_RETURN, true);
       },
       false, false, 2},
      {"allowed again: the request was kept",
       [&] {
         Key(SDL_SCANCODE_RETURN, SDLK_RETURN, false);
         VoxClient_SetOption(VOXCLIENT_OPTION_ALLOW_FULLSCREEN, 1);
       },
       true, false, 2},
      {"Alt+Enter from the window that shows", [&] { Key(SDL_SCANCODE_RETURN, SDLK_RETURN, true); }, true, true, 2},
      {"Enter up once more", [&] { Key(SDL_SCANCODE_RETURN, SDLK_RETURN, false); }, true, true, 2},
      {"Alt+Enter back to the window", [&] { Key(SDL_SCANCODE_RETURN, SDLK_RETURN, true); }, false, false, 2},
  };
  for (Step const& s : aSteps) {
    SCOPED_TRACE(s.pName);
    s.fPress();
    Frames(3);
    EXPECT_EQ(VoxClient_IsFullScreen(), s.bFullScreen);
    EXPECT_EQ(Device()->GetFullScreenState(), s.bOnScreen);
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

// The graphic container moves and sizes the device's window only while it is the same window and the
// player is in a window: in full screen, or for another window, the rectangle is only recorded. The
// viewport rotation turns the device and the input at once; a rotation of 4 or more is only stored;
// stored before the device exists, the device is made turned. The application's antialias -1 is
// said at the device's creation.
TEST_F(ClientEngineHostTest, TheContainersAndTheRotationReachTheDevicesOnlyWhereTheyApply) {
  StartEngine();
  VoxClient_SetOption(VOXCLIENT_OPTION_APP_ANTIALIAS, -1);
  Engine().SetViewportRotation(2);
  EXPECT_EQ(Graphics().GetViewportRotation(), 2);
  ASSERT_FALSE(Device()->IsInitialized());
  gMessages.clear();
  ASSERT_EQ(Engine().CreateGraphicsDevice(nullptr), Device());
  EXPECT_EQ(Device()->GetViewportRotation(), 180) << "the device is made turned";
  ASSERT_NE(Device()->GetDefaultRenderTarget(), nullptr);
  EXPECT_EQ(Device()->GetDefaultRenderTarget()->GetWidth(), 64) << "in a window, at the container's size";
  EXPECT_EQ(Device()->GetDefaultRenderTarget()->GetHeight(), 48);
  EXPECT_TRUE(Holds(gMessages, "0:Antialias disabled to enable Post Render Effects based on Zbuffer."));

  EngineCore::INPDevice* pInput = EngineCore::Kernel::GetInstance()->GetInputDevice();
  struct Turn {
    char const* pName;
    int iRotation;
    short iDegrees;  // the device's and the input's angle afterwards
  };
  Turn const aTurns[] = {
      {"a quarter turn", 1, -90}, {"three quarters", 3, 90}, {"none", 0, 0},
      {"4: only stored", 4, 0},   {"a half turn", 2, 180},   {"a half turn again", 2, 180},
  };
  for (Turn const& t : aTurns) {
    SCOPED_TRACE(t.pName);
    Engine().SetViewportRotation(t.iRotation);
    EXPECT_EQ(Graphics().GetViewportRotation(), t.iRotation);
    EXPECT_EQ(Device()->GetViewportRotation(), t.iDegrees);
    EXPECT_EQ(pInput->GetViewportRotation(), t.iDegrees);
  }

  EngineCore::GFXRenderTarget* pTarget = Device()->GetDefaultRenderTarget();
  ASSERT_NE(pTarget, nullptr);
  VoxClient_SetGraphicContainer(nullptr, 0, 0, 80, 60);
  EXPECT_EQ(pTarget->GetWidth(), 80);
  EXPECT_EQ(pTarget->GetHeight(), 60);

  ASSERT_TRUE(VoxClient_SetFullscreen(true));
  unsigned short const iFullWidth = pTarget->GetWidth();
  VoxClient_SetGraphicContainer(nullptr, 0, 0, 96, 72);
  EXPECT_EQ(pTarget->GetWidth(), iFullWidth) << "full screen: nothing moves";
  EXPECT_EQ(Graphics().GetWidth(), 96);
  VoxClient_SetFullscreen(false);
  EXPECT_EQ(pTarget->GetWidth(), 96) << "back in the window the container gave last";
  EXPECT_EQ(pTarget->GetHeight(), 72);

  int iOtherWindow = 0;
  VoxClient_SetGraphicContainer(&iOtherWindow, 0, 0, 40, 30);
  EXPECT_EQ(pTarget->GetWidth(), 96) << "another window: only recorded";
  EXPECT_EQ(Graphics().GetWidth(), 40);
  EXPECT_EQ(Graphics().GetHeight(), 30);
  VoxClient_SetGraphicContainer(nullptr, 0, 0, 64, 48);
  EXPECT_EQ(pTarget->GetWidth(), 96);
}

// The system cursor over the player's window follows the current user's HUD, first thing of each
// frame: while the pointer is inside the window, or the player is full screen, it is shown with the
// HUD cursor's shape, or hidden when the game draws its own; elsewhere it is shown. The panels only
// take the arrow once their user exists; a stopped game shows the arrow.
TEST_F(ClientEngineHostTest, TheSystemCursorFollowsTheHUDsCursor) {
  ASSERT_NO_FATAL_FAILURE(Run());
  EngineCore::HUDTree* pTree = Engine().GetGame()->GetCurrentPlayer()->GetHUDTree();
  EngineCore::INPDevice* pInput = EngineCore::Kernel::GetInstance()->GetInputDevice();
  ASSERT_NE(pTree, nullptr);
  ASSERT_NE(pInput, nullptr);
  // The pointer placed for the HUD's next frame, then the HUD's cursor as the game leaves it.
  auto Frame = [&](bool bInside, bool bVisible, unsigned char iShape) {
    pInput->ExternalSetMousePos(bInside ? EngineCore::Vector2(0.0f, 0.0f) : EngineCore::Vector2(3.0f, 3.0f));
    VoxClient_RunOneFrame();
    if (!VoxClient_IsFullScreen()) { EXPECT_EQ(pTree->IsCursorInside(), bInside); }
    pTree->SetCursorVisible(bVisible);
    pTree->SetCursorShape(iShape);
    Engine().UpdateCursor();
  };

  // The HUD's shapes: 2 hand, 5 cross, 6 wait, 7 I-beam, each its own; any other the arrow.
  Frame(true, true, 0);
  SDL_Cursor* const pArrow = SDL_GetCursor();
  ASSERT_NE(pArrow, nullptr);
  std::vector<SDL_Cursor*> aOwn;
  for (unsigned char iShape : {1, 2, 3, 4, 5, 6, 7, 8, 255}) {
    SCOPED_TRACE(int(iShape));
    Frame(true, true, iShape);
    bool const bOwn = iShape == 2 || iShape == 5 || iShape == 6 || iShape == 7;
    EXPECT_EQ(SDL_GetCursor() != pArrow, bOwn);
    if (bOwn) {
      EXPECT_EQ(std::count(aOwn.begin(), aOwn.end(), SDL_GetCursor()), 0);
      aOwn.push_back(SDL_GetCursor());
    }
  }

  SDL_Cursor* const pHand = aOwn.empty() ? nullptr : aOwn.front();
  struct Case {
    char const* pName;
    std::function<void()> fSet;
    bool bInside, bVisible;
    bool bShown, bWanted;  // the system cursor, and whether the engine wants it
  };
  Case const aCases[] = {
      {"inside, the HUD's cursor shown", [] {}, true, true, true, true},
      {"inside, the game draws its own", [] {}, true, false, false, false},
      {"outside, in a window", [] {}, false, false, true, true},
      {"full screen, the game draws its own", [] { ASSERT_TRUE(VoxClient_SetFullscreen(true)); }, false, false, false,
       false},
      {"full screen, the HUD's cursor shown: the wish is left as it was", [] {}, false, true, true, false},
      {"in a window again, the game draws its own",
       [] {
         VoxClient_SetFullscreen(false);
         ASSERT_FALSE(VoxClient_IsFullScreen());
       },
       true, false, false, false},
      {"the options panel: the arrow, nothing shown", [] { VoxClient_SetClientType(VOXCLIENT_TYPE_OPTIONS); }, true,
       true, false, false},
      {"the about panel, the game drawing its own: nothing hidden",
       [&] {
         VoxClient_SetClientType(VOXCLIENT_TYPE_PLAYER);
         Frame(false, false, 0);
         VoxClient_SetClientType(VOXCLIENT_TYPE_ABOUT);
       },
       true, false, true, true},
  };
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.pName);
    c.fSet();
    Frame(c.bInside, c.bVisible, 2);
    EXPECT_EQ(Engine().IsCursorShown(), c.bShown);
    EXPECT_EQ(Platform::Cursor::IsShown(), c.bShown);
    EXPECT_EQ(Engine().IsCursorWanted(), c.bWanted);
    // The HUD asks for the hand: the panels take the arrow; a cursor hidden, or shown for want of a
    // HUD's, keeps the shape it had.
    if (Engine().GetClientType() >= VOXCLIENT_TYPE_OPTIONS) {
      EXPECT_EQ(SDL_GetCursor(), pArrow);
    } else if (c.bVisible && c.bShown) {
      EXPECT_EQ(SDL_GetCursor(), pHand);
    }
  }

  // A panel whose user does not exist yet has no HUD to follow: the system cursor is shown.
  Game* pGame = Engine().GetGame();
  unsigned int const iUser = pGame->GetCurrentPlayerID();
  VoxClient_SetClientType(VOXCLIENT_TYPE_PLAYER);
  Frame(true, false, 2);
  ASSERT_FALSE(Platform::Cursor::IsShown());
  VoxClient_SetClientType(VOXCLIENT_TYPE_OPTIONS);
  pGame->SetCurrentPlayer(iUser + 1000);
  ASSERT_EQ(pGame->GetCurrentPlayer(), nullptr);
  Engine().UpdateCursor();
  EXPECT_TRUE(Engine().IsCursorShown());
  EXPECT_TRUE(Platform::Cursor::IsShown());
  EXPECT_TRUE(Engine().IsCursorWanted());
  pGame->SetCurrentPlayer(iUser);

  // Stopped while the game runs: the arrow, shown, whatever the HUD wants.
  VoxClient_SetClientType(VOXCLIENT_TYPE_PLAYER);
  Frame(true, false, 2);
  ASSERT_FALSE(Platform::Cursor::IsShown());
  VoxClient_Stop();
  Engine().UpdateCursor();
  EXPECT_TRUE(Engine().IsCursorShown());
  EXPECT_TRUE(Platform::Cursor::IsShown());
  EXPECT_EQ(SDL_GetCursor(), pArrow);
}

}  // namespace
}  // namespace Veldra::ClientCore::Testing
