// The Direct3D 9 render target's own members: the copies of its image into a texture and into a
// pixel buffer, and its destruction with its device.

#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDevice/D3d/D3DObjectRegistry.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Graphics/GFXPixelBuffer.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "Platform/Direct3D9.h"
#include "Platform/Display.h"
#include "Platform/Window.h"

namespace Veldra::EngineCore {

namespace D3D9 = Platform::D3D9;

bool GFXRenderTarget::CopyToTexture_D3D(GFXTexture* pTexture) {
  GFXDevice* pDevice = pDeviceContext ? pDeviceContext->GetDevice() : nullptr;
  D3D9::Device* pD3DDevice = pDeviceContext ? pDeviceContext->GetD3DDevice() : nullptr;
  D3D9::Texture* pD3DTexture = pTexture ? D3DObjectRegistry::FindTexture(pTexture->GetDeviceTexture()) : nullptr;
  if (!pDevice || !pD3DDevice || !pD3DTexture) return false;

  GFXRenderTarget* pPrevious = pDevice->GetRenderTarget();
  // Holds the previous target through the switch, in case the device had the last reference to it.
  if (pPrevious) pPrevious->AddRef();
  // This target is current while its image is fetched and copied; the previous one is put back
  // below after a failure as well as after a success.
  pDevice->SetRenderTarget(this);
  D3D9::Surface* pImage = nullptr;
  D3D9::Surface* pLevel = nullptr;
  bool bResult = pD3DDevice->GetRenderTarget(0, &pImage) >= 0 && pImage &&
                 pD3DTexture->GetSurfaceLevel(0, &pLevel) >= 0 && pLevel;
  if (bResult) {
    // The copy covers the area both images share, with the same rectangle on each side, so nothing
    // is scaled. A 1024 by 512 texture and an 800 by 600 target copy 800 by 512 pixels from the
    // upper left corner.
    long iWidth = pTexture->GetWidth() < pDeviceContext->GetWidth() ? pTexture->GetWidth() : pDeviceContext->GetWidth();
    long iHeight =
        pTexture->GetHeight() < pDeviceContext->GetHeight() ? pTexture->GetHeight() : pDeviceContext->GetHeight();
    D3D9::Rect oRect = {0, 0, iWidth, iHeight};
    // Direct3D 9 copies into a texture level this way when the texture was made as a render
    // target, which is usage 2 of CreateHardwareTexture2D_D3D.
    bResult = pD3DDevice->StretchRect(pImage, &oRect, pLevel, &oRect, 0) >= 0;
  }
  // GetSurfaceLevel and GetRenderTarget each added a reference that has to be given back, even
  // when the copy failed.
  if (pLevel) pLevel->Release();
  if (pImage) pImage->Release();
  pDevice->SetRenderTarget(pPrevious);
  if (pPrevious) pPrevious->Release();
  return bResult;
}

// Reads the image back by way of a surface in system memory, since the render target itself is in
// general not lockable, then converts it pixel by pixel into the buffer. The block starts at the
// image's upper left corner.
bool GFXRenderTarget::CopyToPixelBuffer_D3D(GFXPixelBuffer* pBuffer, unsigned short, unsigned short,
                                            unsigned short iWidth, unsigned short iHeight) {
  GFXDevice* pDevice = pDeviceContext ? pDeviceContext->GetDevice() : nullptr;
  D3D9::Device* pD3DDevice = pDeviceContext ? pDeviceContext->GetD3DDevice() : nullptr;
  if (!pDevice || !pD3DDevice || !pBuffer || !pBuffer->GetPixelSize()) return false;

  GFXRenderTarget* pPrevious = pDevice->GetRenderTarget();
  if (pPrevious) pPrevious->AddRef();
  pDevice->SetRenderTarget(this);
  bool bResult = true;
  D3D9::Surface* pImage = nullptr;
  D3D9::Surface* pCopy = nullptr;
  D3D9::SurfaceDesc oDesc = {};
  D3D9::LockedRect oLocked = {};
  // GetRenderTargetData needs a system-memory surface of the same size and format as the image, so
  // the copy is made from the image's own description. Each step depends on the one before, and
  // the chain stops at the first failure.
  if (pD3DDevice->GetRenderTarget(0, &pImage) >= 0 && pImage && pImage->GetDesc(&oDesc) >= 0 &&
      pD3DDevice->CreateOffscreenPlainSurface(oDesc.iWidth, oDesc.iHeight, oDesc.iFormat, D3D9::kPoolSystemMem,
                                              &pCopy, nullptr) >= 0 &&
      pCopy && pD3DDevice->GetRenderTargetData(pImage, pCopy) >= 0 &&
      pCopy->LockRect(&oLocked, nullptr, D3D9::kLockReadOnly) >= 0 && oLocked.pBits) {
    // The block never reaches past the image or the buffer, and rows follow the copy's own pitch.
    unsigned int w = iWidth < oDesc.iWidth ? iWidth : oDesc.iWidth;
    unsigned int h = iHeight < oDesc.iHeight ? iHeight : oDesc.iHeight;
    unsigned int iPitch = oLocked.iPitch > 0 ? static_cast<unsigned int>(oLocked.iPitch) : 0;
    // The loop below reads four bytes per pixel. A 640 pixel wide 16-bit image with a pitch of
    // 1280 falls short of the 2560 bytes needed, so h becomes 0 and nothing is copied.
    if (iPitch < oDesc.iWidth * 4u) h = 0;
    // The product is taken in 64 bits so that it cannot wrap. A block too large for the buffer is
    // refused whole instead of being cut.
    if (static_cast<unsigned long long>(w) * h > pBuffer->GetPixelCount()) {
      bResult = false;
    } else if (w && h && pBuffer->Lock(GFXPixelBuffer::kLockModeWrite, 0, 0)) {
      GFXPixelBuffer::PixelFormat eFormat = pBuffer->GetPixelFormat();
      unsigned int iPixelSize = pBuffer->GetPixelSize();
      for (unsigned int r = 0; r < h; ++r) {
        unsigned char const* pSource = static_cast<unsigned char const*>(oLocked.pBits) + std::size_t(r) * iPitch;
        // Rows are stored bottom up: with h = 4, image row 0 goes to buffer row 3, starting at
        // pixel 3 * w. Buffer rows are packed at the clipped width w, not at iWidth.
        unsigned char* pTarget = pBuffer->GetLockedData((h - 1 - r) * w);
        for (unsigned int x = 0; x < w; ++x, pSource += 4, pTarget += iPixelSize) {
          bool bBGR = eFormat == GFXPixelBuffer::kPixelFormatBGR || eFormat == GFXPixelBuffer::kPixelFormatBGRA;
          // The copy's bytes run blue, green, red. Bytes 10, 20, 30 stay in that order for the BGR
          // formats and become 30, 20, 10 for the others.
          pTarget[0] = bBGR ? pSource[0] : pSource[2];
          pTarget[1] = pSource[1];
          pTarget[2] = bBGR ? pSource[2] : pSource[0];
          // The image's own fourth byte is not carried over; the pixel becomes opaque.
          if (iPixelSize == 4) pTarget[3] = 255;
        }
      }
      pBuffer->Unlock();
    }
    pCopy->UnlockRect();
  }
  if (pCopy) pCopy->Release();
  if (pImage) pImage->Release();
  pDevice->SetRenderTarget(pPrevious);
  if (pPrevious) pPrevious->Release();
  return bResult;
}

void GFXRenderTarget::Destroy_D3D() {
  EnableFSFXSupport(false);
  if (pDeviceContext) {
    // The context is detached before it is deleted, so that the current context does not point to
    // a dead object. Its Direct3D device goes first, while the context is still there to release
    // it.
    if (GFXDeviceContext::GetCurrent() == pDeviceContext) GFXDeviceContext::MakeCurrent(nullptr);
    pDeviceContext->ReleaseD3DDevice();
    DeleteObject(pDeviceContext);
  }
  if (hWindow && !hParentWindow) {
    // A full-screen window takes its display mode with it.
    Platform::Window::Destroy(hWindow);
    hWindow = nullptr;
  }
  if (bFullScreen) {
    // Reached with a window when it has a parent and was therefore not destroyed above; its
    // display mode then has to be left explicitly.
    if (hWindow) Platform::Display::LeaveFullScreenMode(hWindow);
    Platform::Window::ShowCursor(true);
  }
}

}  // namespace Veldra::EngineCore
