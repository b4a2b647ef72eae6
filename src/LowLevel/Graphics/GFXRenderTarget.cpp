/*
 * Manages the life and size of a drawing surface and passes back-end work on by driver kind. A
 * target is either a window, whose size lives in the device context, or an offscreen one, whose
 * size lives in its pixel buffer; GetWidth and GetHeight look in that order. The full-screen
 * effects own images that depend on this size, so they are released before the back end is
 * destroyed and made again after a resize.
 */
#include "LowLevel/Graphics/GFXRenderTarget.h"

#include "Kernel/Kernel.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXPBuffer.h"
#include "Platform/Window.h"

namespace Veldra::EngineCore {

namespace {

// The effect state bits on construction: both histories stale.
constexpr unsigned int kInitialFlags = GFXRenderTarget::kFSFXMotionBlurStale | GFXRenderTarget::kFSFXBloomStale;

}  // namespace

GFXRenderTarget::GFXRenderTarget()
    : oViewport(0.0f, 0.0f, 1.0f, 1.0f),
      iFlags(kInitialFlags),
      hWindow(nullptr),
      hParentWindow(nullptr),
      iX(0),
      iY(0),
      pDeviceContext(nullptr),
      bFullScreen(false),
      bVisible(false),
      pPixelBuffer(nullptr),
      aFSFXSupported{},
      aFSFXEnabled{},
      aFSFXParameters{} {
  oFSFXMatrix.SetIdentity();
  oFSFXViewProjMatrix.SetIdentity();
  oPreviousViewProjMatrix.SetIdentity();
  // These two start out as supported; EnableFSFX refuses the others until EnableFSFXSupport has
  // found that they can run.
  aFSFXSupported[kFSFXLevels] = true;
  aFSFXSupported[kFSFXSaturation] = true;
}

GFXRenderTarget::~GFXRenderTarget() {
  // The effect images and objects are let go while the context still exists, since the destroy
  // calls below take it away.
  EnableFSFXSupport(false);
  if (GFXDeviceContext::GetDriverKind() == GFXDevice::kDriverOpenGL) Destroy_GL();
  if (GFXDeviceContext::GetDriverKind() == GFXDevice::kDriverDirect3D9) Destroy_D3D();
}

void GFXRenderTarget::Release() {
  if (DropReference()) {
    GFXRenderTarget* pSelf = this;
    DeleteObject(pSelf);
  }
}

bool GFXRenderTarget::Create(unsigned short, unsigned short, unsigned short iWidth, unsigned short iHeight, bool, bool,
                             GFXRenderTarget*& pOut) {
  GFXDevice* pDevice = Kernel::GetInstance()->GetGraphicsDevice();
  if (!pDevice || !pDevice->GetCaps()->Has(GFXDevice::Caps::kPBufferRenderTextures)) {
    Log::Warning(kLogCategoryNone, "Driver doesn't support render targets.");
    return false;
  }
  if (NewObject(pOut) && GFXPBuffer::Create(iWidth, iHeight, false, pOut->pPixelBuffer)) return true;
  // When only the pixel buffer failed, the target exists already and is released here. Clearing
  // pOut keeps the caller from holding a freed pointer.
  if (pOut) pOut->Release();
  pOut = nullptr;
  Log::Error(kLogCategoryNone, "Not enougth memory to allocate render target.");
  return false;
}

bool GFXRenderTarget::Reposition(unsigned short iNewX, unsigned short iNewY) {
  // Only a window target with a context stores the position; others ignore it and still answer
  // true.
  if (hWindow && pDeviceContext && (iNewX != iX || iNewY != iY)) SetPosition(iNewX, iNewY);
  return true;
}

bool GFXRenderTarget::Resize(unsigned short iWidth, unsigned short iHeight) {
  if (!pDeviceContext) return false;
  // False here means that nothing changed, which also spares rebuilding the effect images.
  if (iWidth == pDeviceContext->GetWidth() && iHeight == pDeviceContext->GetHeight()) return false;
  // The context takes the new size first because GetWidth and GetHeight read it from there, and
  // the effect images are made again at the target's size.
  pDeviceContext->SetSize(iWidth, iHeight);
  // A window inside a host's window is not resized here; only its context's size changes.
  if (hWindow && !hParentWindow) Platform::Window::SetSize(hWindow, iWidth, iHeight);
  if (GFXDeviceContext::GetDriverKind() == GFXDevice::kDriverDirect3D9) Resize_D3D(iWidth, iHeight);
  // The effects' buffers take the new size.
  EnableFSFXSupport(false);
  // The result is not passed on: the resize has succeeded even if the effects can no longer run at
  // the new size.
  EnableFSFXSupport(true);
  return true;
}

bool GFXRenderTarget::CopyToTexture(GFXTexture* pTexture) {
  if (GFXDeviceContext::GetDriverKind() == GFXDevice::kDriverOpenGL) return CopyToTexture_GL(pTexture);
  if (GFXDeviceContext::GetDriverKind() == GFXDevice::kDriverDirect3D9) return CopyToTexture_D3D(pTexture);
  // A driver kind other than these two copies nothing and answers false.
  return false;
}

bool GFXRenderTarget::CopyToPixelBuffer(GFXPixelBuffer* pBuffer, unsigned short iX, unsigned short iY,
                                        unsigned short iWidth, unsigned short iHeight) {
  if (GFXDeviceContext::GetDriverKind() == GFXDevice::kDriverOpenGL) {
    return CopyToPixelBuffer_GL(pBuffer, iX, iY, iWidth, iHeight);
  }
  if (GFXDeviceContext::GetDriverKind() == GFXDevice::kDriverDirect3D9) {
    return CopyToPixelBuffer_D3D(pBuffer, iX, iY, iWidth, iHeight);
  }
  return false;
}

unsigned short GFXRenderTarget::GetWidth() const {
  return pDeviceContext ? pDeviceContext->GetWidth() : (pPixelBuffer ? pPixelBuffer->GetWidth() : 0);
}

unsigned short GFXRenderTarget::GetHeight() const {
  return pDeviceContext ? pDeviceContext->GetHeight() : (pPixelBuffer ? pPixelBuffer->GetHeight() : 0);
}

}  // namespace Veldra::EngineCore
