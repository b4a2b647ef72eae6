// Display modes, the window render target and its switch between windowed and full screen.

#include "Kernel/Kernel.h"
#include "Kernel/KernelDisplay.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDevice/Gl/GLFunctionTable.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "Platform/Display.h"
#include "Platform/SystemThread.h"
#include "Platform/Window.h"

namespace Veldra::EngineCore {

namespace {

using Platform::Window;

// What the window was before it went full screen. One window render target can be full screen at a
// time, so the state is the process's.
struct WindowedState {
  void* hParent;
  unsigned int iStyle;
  bool bShown;
  Window::Rect oRect;
  bool bWatchingFocus;  // the focus-loss watch stands in for the replaced window procedure
};
WindowedState oWindowed = {};

// The swap after the switch is made from the window as it now is: the driver finishes what it was
// given and the desktop settles first.
constexpr unsigned int kSwitchDelay = 100;  // milliseconds

void FinishDrawing(GFXDevice::Driver eDriver) {
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  if (eDriver == GFXDevice::kDriverOpenGL && oGL.glFinish) oGL.glFinish();
  Platform::SystemThread::Sleep(kSwitchDelay);
}

}  // namespace

bool GFXDevice::DetectCurrentDisplayMode(DisplayMode& oMode) {
  Platform::Display::Mode oCurrent;
  bool bRead = Platform::Display::GetCurrentMode(oCurrent);
  oMode = {oCurrent.iWidth, oCurrent.iHeight};
  return bRead;
}

bool GFXDevice::DetectValidDisplayModes(Array<DisplayMode>& aModes) {
  aModes.RemoveAll(true);
  unsigned int iCount = Platform::Display::GetModeCount();
  for (unsigned int i = 0; i < iCount; ++i) {
    Platform::Display::Mode oMode;
    if (Platform::Display::GetMode(i, oMode) && oMode.iBytesPerPixel == 4) {
      aModes.AddIfNotPresent(DisplayMode{oMode.iWidth, oMode.iHeight});
    }
  }
  // By width, then height: a few dozen modes at most.
  for (unsigned int i = 1; i < aModes.GetCount(); ++i) {
    for (unsigned int j = i; j > 0; --j) {
      DisplayMode const& oBefore = aModes[j - 1];
      DisplayMode const& oAfter = aModes[j];
      bool bOrdered = oBefore.iWidth < oAfter.iWidth || (oBefore.iWidth == oAfter.iWidth && oBefore.iHeight <= oAfter.iHeight);
      if (bOrdered) break;
      aModes.Swap(j - 1, j);
    }
  }
  return !aModes.IsEmpty();
}

char const* GFXDevice::DetectPrimaryDisplayAdapter() {
  char const* pName = Platform::Display::GetName();
  return pName && *pName ? pName : "Unknown";
}

GFXRenderTarget* GFXDevice::CreateWindowRenderTarget(unsigned short iX, unsigned short iY, unsigned short iWidth,
                                                     unsigned short iHeight, bool bFullScreen, bool bVisible,
                                                     unsigned char iMultiSampling, void* hParentWindow, bool bSoftware) {
  switch (eDriver) {
    case kDriverOpenGL:
      return CreateWindowRenderTarget_GL(iX, iY, iWidth, iHeight, bFullScreen, bVisible, iMultiSampling, hParentWindow,
                                         bSoftware);
    case kDriverDirect3D9:
      return CreateWindowRenderTarget_D3D(iX, iY, iWidth, iHeight, bFullScreen, bVisible, iMultiSampling, hParentWindow,
                                          bSoftware);
    default: return nullptr;
  }
}

bool GFXDevice::GetFullScreenState() const { return pDefaultRenderTarget && pDefaultRenderTarget->IsFullScreen(); }

bool GFXDevice::SwitchToFullScreen(unsigned short iWidth, unsigned short iHeight) {
  GFXRenderTarget* pTarget = pDefaultRenderTarget;
  void* hWindow = pTarget ? pTarget->GetWindow() : nullptr;
  if (!hWindow) return false;
  if (pTarget->IsFullScreen()) return true;
  int iDesktopWidth = 0;
  int iDesktopHeight = 0;
  if (!Platform::Display::GetDesktopSize(iDesktopWidth, iDesktopHeight)) return false;

  int iTargetWidth = iWidth;
  int iTargetHeight = iHeight;
  bool bChangeMode = true;
  if (iWidth == 0 || iHeight == 0 || !oCaps.Has(Caps::kDisplayModeChanges)) {
    iTargetWidth = iDesktopWidth;
    iTargetHeight = iDesktopHeight;
    bChangeMode = false;
  } else if (iTargetWidth == iDesktopWidth && iTargetHeight == iDesktopHeight) {
    bChangeMode = false;
  }

  FinishDrawing(eDriver);

  // Windows have no parents of their own here: a host's window is saved as any other, in either mode
  // of the kernel.
  Window::GetRect(hWindow, oWindowed.oRect);
  oWindowed.hParent = pTarget->GetWindowParentWindow();
  oWindowed.iStyle = Window::GetStyle(hWindow);
  oWindowed.bShown = Window::IsShown(hWindow);
  Log::MessageF(kLogCategoryDebug, "Switching from windowed %dx%d at (%d,%d) to fullscreen %dx%d (window=%p, parent=%p)",
                oWindowed.oRect.iWidth, oWindowed.oRect.iHeight, oWindowed.oRect.iLeft, oWindowed.oRect.iTop,
                iTargetWidth, iTargetHeight, hWindow, oWindowed.hParent);

  if (bChangeMode && !Platform::Display::TestMode(iTargetWidth, iTargetHeight)) {
    // The display does not offer that size: the desktop's is the one it surely has.
    iTargetWidth = iDesktopWidth;
    iTargetHeight = iDesktopHeight;
    if (!Platform::Display::TestMode(iTargetWidth, iTargetHeight)) return false;
    bChangeMode = false;
  }

  Window::SetStyle(hWindow, Window::kStyleBorderless | Window::kStyleTopMost);
  Window::SetRect(hWindow, Window::Rect{0, 0, iTargetWidth, iTargetHeight});
  Window::Show(hWindow, true);
  Window::Activate(hWindow);
  Window::CaptureMouse(true);

  if (Kernel::GetInstance()->GetClientType() != Kernel::kClientTypeStandalone) {
    Window::WatchFocusLoss(hWindow, &OnFocusLoss, this);
    oWindowed.bWatchingFocus = true;
  }

  pTarget->SetFullScreen(true);
  pTarget->Resize(static_cast<unsigned short>(iTargetWidth), static_cast<unsigned short>(iTargetHeight));

  if (bChangeMode && !Platform::Display::EnterFullScreenMode(hWindow, iTargetWidth, iTargetHeight)) {
    SwitchToWindowed();
    return false;
  }
  Swap();
  return true;
}

bool GFXDevice::SwitchToWindowed() {
  GFXRenderTarget* pTarget = pDefaultRenderTarget;
  void* hWindow = pTarget ? pTarget->GetWindow() : nullptr;
  if (!hWindow) return false;
  if (!pTarget->IsFullScreen()) return true;

  FinishDrawing(eDriver);
  Window::CaptureMouse(false);
  if (oWindowed.bWatchingFocus) {
    Window::WatchFocusLoss(nullptr, nullptr, nullptr);
    oWindowed.bWatchingFocus = false;
  }

  Window::SetStyle(hWindow, oWindowed.iStyle);
  pTarget->SetFullScreen(false);
  pTarget->Resize(static_cast<unsigned short>(oWindowed.oRect.iWidth), static_cast<unsigned short>(oWindowed.oRect.iHeight));

  if (oCaps.Has(Caps::kDisplayModeChanges) && !Platform::Display::LeaveFullScreenMode(hWindow)) return false;

  Swap();
  Window::SetRect(hWindow, oWindowed.oRect);
  Window::Show(hWindow, oWindowed.bShown);
  return true;
}

void GFXDevice::OnFocusLoss(void* pDevice) {
  // The game decides, so that a host that takes the full-screen option hears of it.
  if (KernelDisplay::SwitchGameToWindowed()) return;
  static_cast<GFXDevice*>(pDevice)->SwitchToWindowed();
}

}  // namespace Veldra::EngineCore
