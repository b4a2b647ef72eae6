#include "LowLevel/Graphics/GFXDevice.h"

#include "LowLevel/Graphics/GFXRenderTarget.h"

namespace Veldra::EngineCore {

GFXDevice::GFXDevice()
    : pRenderTarget(nullptr),
      bInitialized(false),
      iDriver(kDriverNone),
      bVertexProgramsEnabled(true),
      bFragmentProgramsEnabled(true),
      iSwapInterval(0),
      iTextureAnisotropy(1),
      fTextureMipmapBias(0.0f),
      iViewportRotation(0),
      bFullScreen(false),
      iFullScreenWidth(0),
      iFullScreenHeight(0) {}

GFXDevice::~GFXDevice() { SetRenderTarget(nullptr); }

bool GFXDevice::Init() {
  bInitialized = true;
  return true;
}

bool GFXDevice::Shutdown() {
  if (bInitialized) SwitchToWindowed();
  bInitialized = false;
  return true;
}

bool GFXDevice::SetRenderTarget(GFXRenderTarget* pTarget) {
  if (pTarget == pRenderTarget) return true;
  // The new one first: the two may share their last reference holder.
  if (pTarget) pTarget->AddRef();
  if (pRenderTarget) pRenderTarget->Release();
  pRenderTarget = pTarget;
  return true;
}

bool GFXDevice::SetSwapInterval(int iInterval) {
  if (iInterval < 0 || iInterval > 3) return false;
  iSwapInterval = iInterval;
  return true;
}

// The swap-control extension arrives with the OpenGL back end; until then there is nothing to hand
// the interval to.
void GFXDevice::SetSwapIntervalDirect(int iInterval) { iSwapInterval = iInterval; }

bool GFXDevice::SwitchToFullScreen(unsigned short iWidth, unsigned short iHeight) {
  if (!bInitialized) return false;
  bFullScreen = true;
  iFullScreenWidth = iWidth;
  iFullScreenHeight = iHeight;
  return true;
}

bool GFXDevice::SwitchToWindowed() {
  if (!bInitialized) return false;
  bFullScreen = false;
  return true;
}

}  // namespace Veldra::EngineCore
