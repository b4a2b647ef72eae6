/*
 * Makes a pixel buffer through the device, keeps its handles in a device context and binds its
 * colour or depth buffer as a texture. Create checks what the device offers, asks it for the
 * window-system objects and stores them in the context only once they exist. The binds, UnBind and
 * the destructor then work from that context, so it has to keep the device and the handles for the
 * object's whole life. The two bound flags tell UnBind what there is to release.
 */
#include "LowLevel/Graphics/GFXPBuffer.h"

#include "Kernel/Kernel.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXDevice.h"

namespace Veldra::EngineCore {

bool GFXPBuffer::Create(unsigned int iWidth, unsigned int iHeight, bool bDepth, GFXPBuffer*& pOut) {
  pOut = nullptr;
  GFXDevice* pDevice = Kernel::GetInstance()->GetGraphicsDevice();
  GFXDevice::Caps const* pCaps = pDevice ? pDevice->GetCaps() : nullptr;
  if (!pCaps || !pCaps->Has(GFXDevice::Caps::kPBufferRenderTextures)) {
    Log::Warning(kLogCategoryNone, "Driver doesn't support pbuffers.");
    return false;
  }
  if (bDepth && !pCaps->Has(GFXDevice::Caps::kDepthRenderTextures)) {
    Log::Warning(kLogCategoryNone, "Driver doesn't support depth pbuffers.");
    return false;
  }
  if (!NewObject(pOut)) {
    Log::Warning(kLogCategoryNone, "Not enougth memory to allocate pbuffer");
    return false;
  }
  GFXDeviceContext& oContext = pOut->oContext;
  oContext.SetDevice(pDevice);
  void* hSurface = nullptr;
  void* hGLContext = nullptr;
  unsigned int iTexture = 0;
  // The context keeps 16-bit sizes: a larger one would be made at a size it cut short.
  void* hPBuffer = iWidth <= 0xFFFF && iHeight <= 0xFFFF
                       ? pDevice->CreatePBuffer_GL(hSurface, hGLContext, static_cast<unsigned short>(iWidth),
                                                   static_cast<unsigned short>(iHeight), &iTexture)
                       : nullptr;
  if (!hPBuffer) {
    Log::Warning(kLogCategoryNone, "Could not create pbuffer.");
    // Only the device has been stored in the context so far: the destructor tests GetPBuffer
    // before it calls DestroyPBuffer_GL, and both bound flags are still false.
    pOut->Release();
    pOut = nullptr;
    return false;
  }
  oContext.SetPBuffer(hPBuffer);
  oContext.SetSurface(hSurface);
  oContext.SetGLContext(hGLContext);
  oContext.SetPBufferTexture(iTexture);
  // Sizes above 0xFFFF were refused above, so the casts lose nothing; 70000 would have become
  // 4464.
  oContext.SetSize(static_cast<unsigned short>(iWidth), static_cast<unsigned short>(iHeight));
  return true;
}

GFXPBuffer::~GFXPBuffer() {
  // Releasing the bindings needs the pixel buffer, so it comes before the destroy call.
  UnBind();
  if (GFXDeviceContext::GetCurrent() == &oContext) GFXDeviceContext::MakeCurrent(nullptr);
  if (GFXDevice* pDevice = oContext.GetDevice(); pDevice && oContext.GetPBuffer()) {
    unsigned int iTexture = oContext.GetPBufferTexture();
    void* hPBuffer = oContext.GetPBuffer();
    void* hGLContext = oContext.GetGLContext();
    void* hSurface = oContext.GetSurface();
    pDevice->DestroyPBuffer_GL(iTexture, hPBuffer, hGLContext, hSurface);
  }
  oContext.RemoveAllLights();
}

void GFXPBuffer::Release() {
  if (DropReference()) {
    GFXPBuffer* pSelf = this;
    DeleteObject(pSelf);
  }
}

bool GFXPBuffer::BindColorToTexture() {
  // A refused bind also clears the flag, so UnBind leaves that buffer alone.
  bColorBound = BindBuffer(GFXDevice::kPBufferColor, true);
  return bColorBound;
}

bool GFXPBuffer::BindDepthToTexture() {
  bDepthBound = BindBuffer(GFXDevice::kPBufferDepth, true);
  return bDepthBound;
}

void GFXPBuffer::UnBind() {
  if (bColorBound) BindBuffer(GFXDevice::kPBufferColor, false);
  if (bDepthBound) BindBuffer(GFXDevice::kPBufferDepth, false);
}

bool GFXPBuffer::BindBuffer(unsigned char iBuffer, bool bBind) {
  GFXDevice* pDevice = oContext.GetDevice();
  return pDevice && pDevice->BindPBufferTexture_GL(oContext.GetPBuffer(), oContext.GetPBufferTexture(), iBuffer, bBind);
}

}  // namespace Veldra::EngineCore
