#pragma once
// A texture drawn for the picture tests: a quad of the device's vertex buffers, its corners given in
// the window's -1 to 1 frame, with texture coordinates 0 to 1 from its lower-left corner, bound on
// stage 0 of the current device context, texels replacing the colour with nearest filtering (or the
// minification asked for), and
// drawn through the render-state setup and the OpenGL draw. And the pixels of the window read back.

#include <cstdlib>
#include <vector>

#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXPixelBuffer.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::Testing {

using EngineCore::GFXDevice;
using EngineCore::GFXDeviceContext;
using EngineCore::GFXTexture;

// False when the quad cannot be made or the device refuses a step.
inline bool DrawTexturedQuad(GFXDevice* pDevice, GFXTexture const* pTexture, float fLeft, float fBottom, float fRight,
                             float fTop, unsigned int iMinFilter = GFXDeviceContext::kMinNearest) {
  using EngineCore::GFXVertexBuffer;
  GFXVertexBuffer* pQuad = nullptr;
  if (!GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNT, GFXVertexBuffer::kUsageStatic, 4, pQuad)) return false;
  // A strip: lower-left, lower-right, upper-left, upper-right.
  float const aCorners[4][4] = {{fLeft, fBottom, 0, 0}, {fRight, fBottom, 1, 0}, {fLeft, fTop, 0, 1}, {fRight, fTop, 1, 1}};
  if (pQuad->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0)) {
    for (unsigned int i = 0; i < 4; ++i) {
      pQuad->SetPosition(i, aCorners[i][0], aCorners[i][1], 0.0f);
      pQuad->SetNormal(i, 0.0f, 0.0f, 1.0f);
      pQuad->SetTexCoord(i, 0, aCorners[i][2], aCorners[i][3]);
    }
    pQuad->Unlock();
  }
  EngineCore::Matrix44 oIdentity;
  oIdentity.SetIdentity();
  pDevice->SetVertexSource(pQuad);
  pDevice->SetColorSource(nullptr);
  pDevice->SetIndexSource(nullptr);
  pDevice->SetPrimitiveType(GFXDevice::kPrimitiveTriangleStrip);
  pDevice->SetModelMatrix(oIdentity);
  pDevice->SetupViewport();
  pDevice->FillPassLights(0, 0);
  bool bDrawn = pDevice->SetupRS() && pDevice->SetupVPU_Streams();
  GFXDeviceContext* pContext = GFXDeviceContext::GetCurrent();
  if (bDrawn && pContext) {
    pContext->SetTexture(0, pTexture->GetDeviceTexture(), !pTexture->IsRectangle());
    pContext->SetTextureStageState(0, GFXDeviceContext::kTSColorOp, GFXDeviceContext::kOpSelectArg1);
    pContext->SetTextureStageState(0, GFXDeviceContext::kTSColorArg1, GFXDeviceContext::kSourceTexture);
    pContext->SetTextureStageState(0, GFXDeviceContext::kTSAlphaOp, GFXDeviceContext::kOpSelectArg1);
    pContext->SetTextureStageState(0, GFXDeviceContext::kTSAlphaArg1, GFXDeviceContext::kSourceTexture);
    pContext->SetTextureStageState(0, GFXDeviceContext::kTSMinFilter, iMinFilter);
    pContext->SetTextureStageState(0, GFXDeviceContext::kTSMagFilter, GFXDeviceContext::kMagNearest);
    pContext->SetTextureStageState(0, GFXDeviceContext::kTSAddressU, GFXDeviceContext::kAddressClamp);
    pContext->SetTextureStageState(0, GFXDeviceContext::kTSAddressV, GFXDeviceContext::kAddressClamp);
    pDevice->DrawPrimitives_GL();
    pContext->SetTexture(0, 0, true);
  }
  pDevice->SetVertexSource(nullptr);
  pQuad->Release();
  return bDrawn && pContext;
}

// The window's pixel at (x, y) from its lower-left corner as 0xRRGGBB, read through a pixel buffer;
// 0xFFFFFFFF when it cannot be read.
inline unsigned int WindowPixel(GFXDevice* pDevice, unsigned short iX, unsigned short iY) {
  using EngineCore::GFXPixelBuffer;
  GFXPixelBuffer* pBuffer = nullptr;
  if (!GFXPixelBuffer::Create(1, GFXPixelBuffer::kPixelFormatRGB, pBuffer)) return 0xFFFFFFFFu;
  unsigned int iPixel = 0xFFFFFFFFu;
  if (pDevice->GetRenderTarget()->CopyToPixelBuffer(pBuffer, iX, iY, 1, 1) &&
      pBuffer->Lock(GFXPixelBuffer::kLockModeRead, 0, 1)) {
    unsigned char const* p = pBuffer->GetLockedData(0);
    iPixel = (unsigned(p[0]) << 16) | (unsigned(p[1]) << 8) | p[2];
    pBuffer->Unlock();
  }
  pBuffer->Release();
  return iPixel;
}

// The target's pixels from its lower-left corner as 0xRRGGBB, bottom row first; empty when they
// cannot be read.
inline std::vector<unsigned int> TargetPixels(EngineCore::GFXRenderTarget* pTarget, unsigned short iWidth,
                                              unsigned short iHeight) {
  using EngineCore::GFXPixelBuffer;
  std::vector<unsigned int> aPixels;
  unsigned int const iCount = unsigned(iWidth) * iHeight;
  GFXPixelBuffer* pBuffer = nullptr;
  if (!GFXPixelBuffer::Create(iCount, GFXPixelBuffer::kPixelFormatRGB, pBuffer)) return aPixels;
  if (pTarget->CopyToPixelBuffer(pBuffer, 0, 0, iWidth, iHeight) && pBuffer->Lock(GFXPixelBuffer::kLockModeRead, 0, iCount)) {
    for (unsigned int i = 0; i < iCount; ++i) {
      unsigned char const* p = pBuffer->GetLockedData(i);
      aPixels.push_back((unsigned(p[0]) << 16) | (unsigned(p[1]) << 8) | p[2]);
    }
    pBuffer->Unlock();
  }
  pBuffer->Release();
  return aPixels;
}

// Every channel of two 0xRRGGBB colours within the tolerance.
inline bool NearColour(unsigned int iPixel, unsigned int iExpected, int iTolerance = 2) {
  for (int iShift : {0, 8, 16}) {
    if (std::abs(int((iPixel >> iShift) & 0xFF) - int((iExpected >> iShift) & 0xFF)) > iTolerance) return false;
  }
  return true;
}

}  // namespace Veldra::Testing
