// The pixel viewport of the destination drawing goes to: the enabled render-to-texture or
// framebuffer object's texture, the pixel buffer being drawn into, or the window render target, with
// the window target's viewport fractions applied to its size.

#include "LowLevel/Core/Math.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXPBuffer.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Graphics/GFXTexture.h"

namespace Veldra::EngineCore {

namespace {

// A fraction of a size in pixels, truncated into 0 to 65535 through the engine's one conversion.
unsigned short ToPixels(float fFraction, unsigned int iSize) {
  int iPixels = Math::FloatToInt(fFraction * static_cast<float>(iSize));
  return static_cast<unsigned short>(iPixels < 0 ? 0 : (iPixels > 0xFFFF ? 0xFFFF : iPixels));
}

}  // namespace

void GFXDevice::SetupViewport() {
  unsigned int iWidth = 0, iHeight = 0;
  if (GFXTexture* pTexture = pRTTColor ? pRTTColor : pRTTDepth) {
    iWidth = pTexture->GetWidth();
    iHeight = pTexture->GetHeight();
  } else if (pFBOColor && pFBODepth) {
    iWidth = pFBOColor->GetWidth();
    iHeight = pFBOColor->GetHeight();
  } else if (pCurrentPBuffer) {
    iWidth = pCurrentPBuffer->GetWidth();
    iHeight = pCurrentPBuffer->GetHeight();
  } else if (pDefaultRenderTarget) {
    iWidth = pDefaultRenderTarget->GetWidth();
    iHeight = pDefaultRenderTarget->GetHeight();
  } else if (pRenderTarget) {
    // A device whose start has not finished draws into the window target it is making.
    iWidth = pRenderTarget->GetWidth();
    iHeight = pRenderTarget->GetHeight();
  }
  GFXRenderTarget const* pWindowTarget = pDefaultRenderTarget ? pDefaultRenderTarget : pRenderTarget;
  GFXViewport oFractions = pWindowTarget ? *pWindowTarget->GetViewport() : GFXViewport(0.0f, 0.0f, 1.0f, 1.0f);
  iViewportX = ToPixels(oFractions.fX, iWidth);
  iViewportY = ToPixels(oFractions.fY, iHeight);
  iViewportWidth = ToPixels(oFractions.fWidth, iWidth);
  iViewportHeight = ToPixels(oFractions.fHeight, iHeight);
  oViewportPixelSizeInv = Vector2(static_cast<float>(iViewportWidth), static_cast<float>(iViewportHeight));
  oViewportPixelSize = Vector2(Math::InvIfNotNull(oViewportPixelSizeInv.x), Math::InvIfNotNull(oViewportPixelSizeInv.y));
  if (GFXDeviceContext* pContext = GFXDeviceContext::GetCurrent()) {
    pContext->SetViewport(iViewportX, iViewportY, iViewportWidth, iViewportHeight);
  }
  float fWidth = static_cast<float>(iWidth) * oFractions.fWidth;
  float fAspect = fWidth < 1e-6f ? 0.0f : static_cast<float>(iHeight) * oFractions.fHeight / fWidth;
  if (!(fAspect >= 0.01f)) {
    fAspect = 1.0f;
  } else if (iViewportRotation == 90 || iViewportRotation == -90) {
    fAspect = 1.0f / fAspect;
  }
  fViewportAspect = fAspect;
}

}  // namespace Veldra::EngineCore
