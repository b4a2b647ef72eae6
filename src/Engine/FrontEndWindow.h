#pragma once
// The player's window and loop: the one top-level window the engine draws into, the loop that takes
// every waiting window event a pass and runs one engine frame, and the minimise and restore of a full-screen
// player that loses the focus: the engine was in full screen when its window was deactivated, so the
// window is reduced (and the game paused, the loop slowed to a pass per 100 ms) on the third pass
// after, unless the window is activated again before; reactivation restores it the same way.
//
// The engine is reached through a table of its C interface's calls, so that another host can run the
// same loop over its own forms of them.

#include "Engine/FrontEndSettings.h"
#include "Platform/PlayerWindow.h"

namespace Veldra::ClientCore::FrontEnd {

// The calls of the engine's C interface that the front end makes.
struct EngineCalls {
  bool (*Init)(char const* pRootFolder);
  bool (*SetFullscreen)(bool bFullScreen);
  bool (*IsFullScreen)();
  void (*SetGraphicContainer)(void* hWindow, int iLeft, int iTop, int iRight, int iBottom);
  void (*SetInputContainer)(void* hWindow, int iLeft, int iTop, int iRight, int iBottom);
  void (*SetClientType)(int iType);
  void (*SetOption)(int iBit, int iValue);
  void (*LoadPack)(char const* pStartup, char const* pPack, char const* pConfiguration);
  void (*DisplayOption)(char const* pURI);
  void (*DisplayAbout)(char const* pURI);
  bool (*RunOneFrame)();
  void (*Pause)(bool bPause);
  bool (*Stopped)();
  void (*Shutdown)();
  // Why the engine stopped without running its pack; "" (or no such call) when it did not.
  char const* (*GetLoadFailure)();
};

class PlayerLoop {
public:
  static constexpr int kCountdown = 3;
  static constexpr int kReducedFrameSleep = 100;  // milliseconds

  explicit PlayerLoop(EngineCalls const& oEngine) : oEngine(oEngine) {}
  ~PlayerLoop();
  PlayerLoop(PlayerLoop const&) = delete;
  PlayerLoop& operator=(PlayerLoop const&) = delete;

  // Makes the window: with a size below 1 half the desktop's at a quarter of it, else centred; hands
  // it to the engine as its input and graphic container and shows it. False without a window.
  bool CreatePlayerWindow(int iWidth, int iHeight, char const* pTitle, bool bResizable);
  void* GetWindow() const { return hWindow; }

  // One pass: the waiting window events, the pending minimise or restore when its countdown runs out, the
  // sleep of a reduced player, one engine frame; false once the loop is to end (the window closed,
  // the process asked to quit by a window event or a watched signal, or the engine stopped).
  bool RunOnePass();
  // Passes until the loop ends, or iMaxPasses when that is above 0; answers the passes run.
  unsigned int Run(unsigned int iMaxPasses = 0);
  bool IsQuitRequested() const { return bQuitRequested; }
  void RequestQuit() { bQuitRequested = true; }

  // What the loop holds, for its host.
  bool IsRequestPending() const { return bRequestPending; }
  bool IsRestoreRequested() const { return bRestore; }
  int GetCountdown() const { return iCountdown; }
  int GetFrameSleep() const { return iFrameSleep; }

  // Takes and handles every window event waiting at the pass's start; answers their count.
  unsigned int PumpMessages();
  // Takes and handles one waiting window event; false when none waited.
  bool PumpOneMessage();
  // One event, as the window's own handler sees it.
  void HandleEvent(Platform::PlayerWindow::EventKind eKind);
  void HandleMinimizeRestore();

private:
  void SetContainers();

  EngineCalls const oEngine;
  void* hWindow = nullptr;
  bool bQuitRequested = false;
  int iBusy = 0;
  bool bWasFullScreen = false;
  bool bRequestPending = false;
  bool bRestore = false;
  int iCountdown = kCountdown;
  int iFrameSleep = 0;
};

// The whole player after PrepareStart: the engine started with the plan and the settings, the window
// for the mode, the loop, the engine shut down. Answers the process's exit code: 0 when the game (or
// panel) ran and ended, or the player was asked to quit; kExitFailure when the engine cannot start,
// no window can be opened, or the engine stopped because its pack cannot run, after one line on
// standard error that names the pack and the reason.
struct StartPlan;
int RunPlayer(EngineCalls const& oEngine, FrontEndSettings const& oSettings, StartPlan const& oPlan);

}  // namespace Veldra::ClientCore::FrontEnd
