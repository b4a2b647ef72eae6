#include "LowLevel/Graphics/GFXDeviceContext.h"

#include "LowLevel/Graphics/GFXDevice.h"

namespace Veldra::EngineCore {

GFXDeviceContext* GFXDeviceContext::pCurrent = nullptr;
int GFXDeviceContext::iDriverKind = GFXDevice::kDriverNone;

GFXDeviceContext::GFXDeviceContext()
    : pDevice(nullptr),
      hGLContext(nullptr),
      hSurface(nullptr),
      iWidth(0),
      iHeight(0),
      iSceneFlags(0),
      iViewportX(0),
      iViewportY(0),
      iViewportWidth(0),
      iViewportHeight(0) {
  Reset();
}

void GFXDeviceContext::Reset() { SetViewport(0, 0, 0, 0); }

void GFXDeviceContext::ApplyState() {
  if (iDriverKind == GFXDevice::kDriverOpenGL) ApplyState_GL();
}

void GFXDeviceContext::SetViewport(unsigned int iX, unsigned int iY, unsigned int iNewWidth, unsigned int iNewHeight) {
  iViewportX = iX;
  iViewportY = iY;
  iViewportWidth = iNewWidth;
  iViewportHeight = iNewHeight;
}

bool GFXDeviceContext::MakeCurrent(GFXDeviceContext* pContext) {
  if (iDriverKind == GFXDevice::kDriverOpenGL) return MakeCurrent_GL(pContext);
  return false;
}

bool GFXDeviceContext::BeginScene() {
  if (IsInScene() || iDriverKind != GFXDevice::kDriverOpenGL) return false;
  iSceneFlags |= kSceneOpen;
  return true;
}

bool GFXDeviceContext::EndScene() {
  if (!IsInScene() || iDriverKind != GFXDevice::kDriverOpenGL) return false;
  iSceneFlags &= ~kSceneOpen;
  return true;
}

bool GFXDeviceContext::Present() { return iDriverKind == GFXDevice::kDriverOpenGL && Present_GL(); }

bool GFXDeviceContext::Clear(bool bColor, bool bDepth, bool bStencil, unsigned int iColor) {
  return iDriverKind == GFXDevice::kDriverOpenGL && Clear_GL(bColor, bDepth, bStencil, iColor);
}

bool GFXDeviceContext::Flush(bool bWait) { return iDriverKind == GFXDevice::kDriverOpenGL && Flush_GL(bWait); }

}  // namespace Veldra::EngineCore
