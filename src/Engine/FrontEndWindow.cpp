#include "Engine/FrontEndWindow.h"

#include <chrono>
#include <thread>

#include "Engine/FrontEndStartPlan.h"
#include "LowLevel/Core/FileUtils.h"
#include "Platform/DebugOutput.h"
#include "Platform/Display.h"
#include "Platform/QuitSignals.h"

namespace Veldra::ClientCore::FrontEnd {

using Platform::DebugOutput;
using Platform::PlayerWindow;

namespace {

// The option bits of the engine's SetOption.
constexpr int kOptionForceFailsafe = 32;
constexpr int kOptionAntialiasLevel = 256;
constexpr int kOptionShadowLevel = 512;
constexpr int kOptionPostRenderEffectsLevel = 1024;
constexpr int kOptionReflectionLevel = 2048;

// The client types of the engine's SetClientType.
constexpr int kClientPlayer = 1;
constexpr int kClientOptionsPanel = 2;
constexpr int kClientAboutPanel = 3;

constexpr int kPanelWidth = 500;
constexpr int kPanelHeight = 370;
constexpr char kPanelTitle[] = "Korvane3D Options";

// Raises the busy count for one handler.
class Busy {
public:
  explicit Busy(int& iCount) : iCount(iCount) { ++iCount; }
  ~Busy() { --iCount; }
  Busy(Busy const&) = delete;
  Busy& operator=(Busy const&) = delete;

private:
  int& iCount;
};

}  // namespace

PlayerLoop::~PlayerLoop() {
  if (hWindow) PlayerWindow::Destroy(hWindow);
}

void PlayerLoop::SetContainers() {
  int iWidth = 0, iHeight = 0;
  PlayerWindow::GetClientSize(hWindow, iWidth, iHeight);
  oEngine.SetInputContainer(hWindow, 0, 0, iWidth, iHeight);
  oEngine.SetGraphicContainer(hWindow, 0, 0, iWidth, iHeight);
}

bool PlayerLoop::CreatePlayerWindow(int iWidth, int iHeight, char const* pTitle, bool bResizable) {
  int W = 0, H = 0;
  if (!Platform::Display::GetDesktopSize(W, H)) W = H = 0;
  int x = 0, y = 0;
  if (iWidth < 1 || iHeight < 1) {
    iWidth = W / 2;
    iHeight = H / 2;
    x = W / 4;
    y = H / 4;
  } else {
    x = (W - iWidth) / 2;
    y = (H - iHeight) / 2;
  }
  hWindow = PlayerWindow::Create(pTitle, x, y, iWidth, iHeight, bResizable);
  if (!hWindow) return false;
  SetContainers();
  PlayerWindow::ShowAndActivate(hWindow);
  return true;
}

unsigned int PlayerLoop::PumpMessages() {
  // SDL reads the window system anew only once the events it read last time are all taken: a pass
  // that took one event while the pointer or the keyboard made more fell further behind every
  // frame, and the input device's watch saw the user's input seconds late. Taking every waiting
  // event ends at the end of what SDL read for this pass, so the loop cannot be held here.
  unsigned int iCount = 0;
  while (PumpOneMessage()) ++iCount;
  return iCount;
}

bool PlayerLoop::PumpOneMessage() {
  PlayerWindow::EventKind eKind = PlayerWindow::EventKind::kNone;
  if (!PlayerWindow::TakeEvent(hWindow, eKind)) return false;
  HandleEvent(eKind);
  return true;
}

void PlayerLoop::HandleEvent(PlayerWindow::EventKind eKind) {
  using Kind = PlayerWindow::EventKind;
  if (eKind == Kind::kClose) {
    bQuitRequested = true;
    return;
  }
  if (iBusy != 0 || oEngine.Stopped() || bQuitRequested) return;
  Busy const oBusy(iBusy);
  switch (eKind) {
    case Kind::kDeactivated:
      bWasFullScreen = oEngine.IsFullScreen();
      DebugOutput::Write(bWasFullScreen ? "inactive detect Fullscreen\n" : "inactive detect windowed\n");
      if (bWasFullScreen) {
        // A reactivation that has not been applied yet is simply forgotten.
        if (bRequestPending) {
          bRestore = false;
          bRequestPending = false;
        } else {
          bRequestPending = true;
          bRestore = false;
        }
        iCountdown = kCountdown;
      }
      break;
    case Kind::kActivated:
      if (bWasFullScreen) {
        DebugOutput::Write(oEngine.IsFullScreen() ? "active would  detect Fullscreen\n" : "active would detect windowed\n");
        if (bRequestPending) {
          bRestore = false;
          bRequestPending = false;
        } else {
          bRequestPending = true;
          bRestore = true;
        }
        iCountdown = kCountdown;
      }
      break;
    case Kind::kResized: SetContainers(); break;
    default: break;
  }
}

void PlayerLoop::HandleMinimizeRestore() {
  if (iBusy != 0 || oEngine.Stopped() || bQuitRequested) return;
  Busy const oBusy(iBusy);
  if (bRestore) {
    DebugOutput::Write(bWasFullScreen ? "restore from Fullscreen\n" : "restore from windowed\n");
    PlayerWindow::Restore(hWindow);
    if (bWasFullScreen) {
      if (oEngine.IsFullScreen()) oEngine.SetFullscreen(false);
      oEngine.SetFullscreen(true);
    } else {
      SetContainers();
    }
    oEngine.Pause(false);
    iFrameSleep = 0;
  } else {
    DebugOutput::Write(bWasFullScreen ? "reduce from Fullscreen\n" : "reduce from windowed\n");
    if (bWasFullScreen) oEngine.SetFullscreen(false);
    oEngine.SetGraphicContainer(hWindow, 0, 0, 0, 0);
    PlayerWindow::Minimize(hWindow);
    oEngine.Pause(true);
    iFrameSleep = kReducedFrameSleep;
  }
  bRequestPending = false;
}

bool PlayerLoop::RunOnePass() {
  if (Platform::QuitSignals::IsRequested()) bQuitRequested = true;
  PumpMessages();
  if (bRequestPending && --iCountdown <= 0) {
    HandleMinimizeRestore();
    iCountdown = kCountdown;
  }
  if (iFrameSleep != 0) std::this_thread::sleep_for(std::chrono::milliseconds(iFrameSleep));
  oEngine.RunOneFrame();
  if (oEngine.Stopped()) bQuitRequested = true;
  return !bQuitRequested;
}

unsigned int PlayerLoop::Run(unsigned int iMaxPasses) {
  unsigned int iPasses = 0;
  if (Platform::QuitSignals::IsRequested()) bQuitRequested = true;
  while (!bQuitRequested && (iMaxPasses == 0 || iPasses < iMaxPasses)) {
    RunOnePass();
    ++iPasses;
  }
  return iPasses;
}

int RunPlayer(EngineCalls const& oEngine, FrontEndSettings const& o, StartPlan const& oPlan) {
  EngineCore::String const sPack = EngineCore::FileUtils::WithoutFileScheme(oPlan.sDataURI);
  EngineCore::String sFailure;
  if (!oEngine.Init(o.sWorkingFolder.GetBuffer())) {
    DebugOutput::Write("Could not initialize engine\n");
    sFailure.Format("%s: cannot be played: the engine could not be started (working folder \"%s\")",
                    sPack.GetBuffer(), o.sWorkingFolder.GetBuffer());
    ReportFailure(sFailure.GetBuffer());
    // The engine object stays after a failed start: only the shut-down frees it.
    oEngine.Shutdown();
    return kExitFailure;
  }
  {
    PlayerLoop oLoop(oEngine);
    bool bWindow = false;
    if (o.iMode == FrontEndSettings::kModePlayer) {
      bWindow = o.bFullScreen ? oLoop.CreatePlayerWindow(o.iFullScreenWidth, o.iFullScreenHeight, oPlan.sTitle.GetBuffer(), true)
                              : oLoop.CreatePlayerWindow(o.iWindowWidth, o.iWindowHeight, oPlan.sTitle.GetBuffer(), true);
      if (bWindow) {
        oEngine.SetFullscreen(o.bFullScreen);
        oEngine.SetClientType(kClientPlayer);
        oEngine.SetOption(kOptionForceFailsafe, o.iForceFailsafe);
        oEngine.SetOption(kOptionAntialiasLevel, o.iAntialiasLevel);
        oEngine.SetOption(kOptionShadowLevel, o.iShadowLevel);
        oEngine.SetOption(kOptionPostRenderEffectsLevel, o.iPostRenderEffectsLevel);
        oEngine.SetOption(kOptionReflectionLevel, o.iReflectionLevel);
        oEngine.LoadPack(oPlan.sStartupURI.GetBuffer(), oPlan.sDataURI.GetBuffer(),
                         oPlan.sConfigURI.IsEmpty() ? nullptr : oPlan.sConfigURI.GetBuffer());
      }
    } else {
      bWindow = oLoop.CreatePlayerWindow(kPanelWidth, kPanelHeight, kPanelTitle, false);
      if (bWindow) {
        oEngine.SetFullscreen(false);
        bool const bOptions = o.iMode == FrontEndSettings::kModeOptions;
        oEngine.SetClientType(bOptions ? kClientOptionsPanel : kClientAboutPanel);
        if (bOptions) oEngine.DisplayOption(oPlan.sDataURI.GetBuffer());
        else oEngine.DisplayAbout(oPlan.sDataURI.GetBuffer());
      }
    }
    if (bWindow) {
      oLoop.Run();
      // Read before the shut-down, which takes the engine and its text away.
      char const* pFailure = oEngine.GetLoadFailure ? oEngine.GetLoadFailure() : nullptr;
      if (pFailure) sFailure = pFailure;
    } else {
      sFailure.Format("%s: cannot be played: no window could be opened: %s", sPack.GetBuffer(),
                      PlayerWindow::GetLastError());
    }
    // The shut-down runs in order, whatever signal asked for it.
    Platform::QuitSignals::LoopEnded();
    // The engine draws into the window: it lets go of it before the window goes.
    oEngine.Shutdown();
  }
  if (sFailure.IsEmpty()) return 0;
  ReportFailure(sFailure.GetBuffer());
  return kExitFailure;
}

}  // namespace Veldra::ClientCore::FrontEnd
