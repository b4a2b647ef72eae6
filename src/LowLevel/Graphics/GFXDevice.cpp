// The device's life cycle: construction, Init with the choice of the driver, Shutdown and Reset.

#include "LowLevel/Graphics/GFXDevice.h"

#include <cstdint>
#include <cstring>

#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/SystemUtils.h"
#include "LowLevel/Graphics/GFXDevice/D3d/GFXDeviceD3D_Detection.h"
#include "LowLevel/Graphics/GFXDevice/Gl/GFXDeviceGL_Detection.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"

namespace Veldra::EngineCore {

namespace {

constexpr char const kDashes[] = "--------------------------------------------";
static_assert(sizeof(kDashes) == 45, "a line of 44 dashes");

void LogDashes() { Log::Message(kLogCategoryRendering, kDashes); }

}  // namespace

GFXDevice::GFXDevice()
    : eDriver(kDriverNone),
      oCaps(),
      bInitialized(false),
      pDefaultRenderTarget(nullptr),
      pRenderTarget(nullptr),
      pDummyMaterial(nullptr),
      pDummyTexture(nullptr),
      p2DQuadBuffer(nullptr),
      oClearColor(0x000000FFu),
      iTextureAnisotropy(1),
      fTextureMipmapBias(0.0f),
      iViewportRotation(0),
      bUseMultiSampling(false),
      bUseVertexPrograms(false),
      bUseFragmentPrograms(false),
      iViewportX(0),
      iViewportY(0),
      iViewportWidth(0),
      iViewportHeight(0),
      iSwapInterval(1),
      iPassFlags(0),
      fAnimTime(0.0f) {
  oAnimTimer.Reset();
}

GFXDevice::~GFXDevice() {
  if (bInitialized) Shutdown();
  // A device that never opened may still hold a target that a failed start left current.
  RefCounter::SetHeld(pRenderTarget, static_cast<GFXRenderTarget*>(nullptr));
  RefCounter::SetHeld(pDefaultRenderTarget, static_cast<GFXRenderTarget*>(nullptr));
  aDisplayModes.RemoveAll(true);
}

GFXDevice::Driver GFXDevice::DetectBestDriver(bool bCompatibility, bool bSoftware) {
  if (bSoftware) return kDriverOpenGL;
  if (bCompatibility) return GFXDeviceD3D::DetectDirect3D9() ? kDriverDirect3D9 : kDriverOpenGL;
  if (GFXDeviceGL::DetectHardwareOpenGL(KernelSettings::GetMode() == KernelSettings::kModePlayer)) return kDriverOpenGL;
  return GFXDeviceD3D::DetectDirect3D9() ? kDriverDirect3D9 : kDriverOpenGL;
}

bool GFXDevice::Init(unsigned short iX, unsigned short iY, unsigned short iWidth, unsigned short iHeight,
                     bool bFullScreen, bool bVisible, unsigned char iMultiSampling, bool bFullScreenEffects,
                     void* hParentWindow, bool bCompatibility, bool bSoftware) {
  LogDashes();
  Log::MessageF(kLogCategoryRendering, "size of uint8   : %d", int(sizeof(std::uint8_t)));
  Log::MessageF(kLogCategoryRendering, "size of uint16  : %d", int(sizeof(std::uint16_t)));
  Log::MessageF(kLogCategoryRendering, "size of uint32  : %d", int(sizeof(std::uint32_t)));
  Log::MessageF(kLogCategoryRendering, "size of uint64  : %d", int(sizeof(std::uint64_t)));
  // The size this build really has: pointers are 8 bytes here.
  Log::MessageF(kLogCategoryRendering, "size of uintptr : %d", int(sizeof(std::uintptr_t)));
  LogDashes();

  Log::MessageF(kLogCategoryRendering, "Primary display adapter : %s", DetectPrimaryDisplayAdapter());
  char const* pDriverVersion = SystemUtils::GetDeviceVideoDriverVersionString();
  if (pDriverVersion && *pDriverVersion) {
    Log::MessageF(kLogCategoryRendering, "Primary display adapter driver infos : %s", pDriverVersion);
  }
  if (unsigned int iMemory = SystemUtils::GetDeviceVideoMemorySize()) {
    Log::MessageF(kLogCategoryRendering, "Primary display adapter memory size : %dMb", int(iMemory));
  }
  DisplayMode oCurrentMode;
  if (DetectCurrentDisplayMode(oCurrentMode)) {
    Log::MessageF(kLogCategoryRendering, "Current display mode : %d x %d", oCurrentMode.iWidth, oCurrentMode.iHeight);
  }
  if (DetectValidDisplayModes(aDisplayModes)) {
    LogDashes();
    Log::Message(kLogCategoryRendering, "Valid display modes :");
    for (unsigned int i = 0; i < aDisplayModes.GetCount(); ++i) {
      Log::MessageF(kLogCategoryRendering, "%.2d) %d x %d", int(i), aDisplayModes[i].iWidth, aDisplayModes[i].iHeight);
    }
  }

  eDriver = DetectBestDriver(bCompatibility, bSoftware);

  GFXRenderTarget* pWindowTarget =
      CreateWindowRenderTarget(iX, iY, iWidth, iHeight, bFullScreen, bVisible, bCompatibility ? 0 : iMultiSampling,
                               hParentWindow, bSoftware);
  if (!pWindowTarget) {
    Log::Warning(kLogCategoryRendering, "Could not create 3D window");
    return false;
  }
  // The creation's reference is the current render target's.
  RefCounter::SetHeld(pRenderTarget, static_cast<GFXRenderTarget*>(nullptr));
  pRenderTarget = pWindowTarget;

  switch (eDriver) {
    case kDriverOpenGL:
      Init_GL(iX, iY, iWidth, iHeight, bFullScreen, bVisible, iMultiSampling, bFullScreenEffects, hParentWindow,
              bCompatibility, bSoftware);
      break;
    case kDriverDirect3D9:
      Init_D3D(iX, iY, iWidth, iHeight, bFullScreen, bVisible, iMultiSampling, bFullScreenEffects, hParentWindow,
               bCompatibility, bSoftware);
      break;
    default: break;
  }

  if (bInitialized) {
    // Whether the effects could be had does not decide the start.
    pDefaultRenderTarget->EnableFSFXSupport(bFullScreenEffects);
    Log::Message(kLogCategoryRendering, "Graphic device initialized !");
  }
  return bInitialized;
}

bool GFXDevice::Shutdown() {
  if (!bInitialized) return true;
  Log::Message(kLogCategoryRendering, "Graphic device shutting down...");
  if (GetFullScreenState()) SwitchToWindowed();
  ReleaseDummyTexture();
  ReleaseDummyMaterial();
  Destroy2DQuadBuffer();
  Reset();
  SetRenderTarget(pDefaultRenderTarget);
  switch (eDriver) {
    case kDriverOpenGL: return Shutdown_GL();
    case kDriverDirect3D9: return Shutdown_D3D();
    default: return false;
  }
}

bool GFXDevice::Reset() {
  // Nothing is held from frame to frame yet: the sources, the material and the lights that a frame
  // sets are dropped here once drawing keeps them.
  return true;
}

}  // namespace Veldra::EngineCore
