// The Direct3D 9 render target's own members: the copy of its image into a texture, and its
// destruction with its device.

#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDevice/D3d/D3DObjectRegistry.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "Platform/Direct3D9.h"
#include "Platform/Window.h"

namespace Veldra::EngineCore {

namespace D3D9 = Platform::D3D9;

bool GFXRenderTarget::CopyToTexture_D3D(GFXTexture* pTexture) {
  GFXDevice* pDevice = pDeviceContext ? pDeviceContext->GetDevice() : nullptr;
  D3D9::Device* pD3DDevice = pDeviceContext ? pDeviceContext->GetD3DDevice() : nullptr;
  D3D9::Texture* pD3DTexture = pTexture ? D3DObjectRegistry::FindTexture(pTexture->GetDeviceTexture()) : nullptr;
  if (!pDevice || !pD3DDevice || !pD3DTexture) return false;

  GFXRenderTarget* pPrevious = pDevice->GetRenderTarget();
  if (pPrevious) pPrevious->AddRef();
  pDevice->SetRenderTarget(this);
  D3D9::Surface* pImage = nullptr;
  D3D9::Surface* pLevel = nullptr;
  bool bResult = pD3DDevice->GetRenderTarget(0, &pImage) >= 0 && pImage &&
                 pD3DTexture->GetSurfaceLevel(0, &pLevel) >= 0 && pLevel;
  if (bResult) {
    long iWidth = pTexture->GetWidth() < pDeviceContext->GetWidth() ? pTexture->GetWidth() : pDeviceContext->GetWidth();
    long iHeight =
        pTexture->GetHeight() < pDeviceContext->GetHeight() ? pTexture->GetHeight() : pDeviceContext->GetHeight();
    D3D9::Rect oRect = {0, 0, iWidth, iHeight};
    bResult = pD3DDevice->StretchRect(pImage, &oRect, pLevel, &oRect, 0) >= 0;
  }
  if (pLevel) pLevel->Release();
  if (pImage) pImage->Release();
  pDevice->SetRenderTarget(pPrevious);
  if (pPrevious) pPrevious->Release();
  return bResult;
}

void GFXRenderTarget::Destroy_D3D() {
  EnableFSFXSupport(false);
  if (pDeviceContext) {
    if (GFXDeviceContext::GetCurrent() == pDeviceContext) GFXDeviceContext::MakeCurrent(nullptr);
    pDeviceContext->ReleaseD3DDevice();
    DeleteObject(pDeviceContext);
  }
  if (hWindow && !hParentWindow) {
    Platform::Window::Destroy(hWindow);
    hWindow = nullptr;
  }
}

}  // namespace Veldra::EngineCore
