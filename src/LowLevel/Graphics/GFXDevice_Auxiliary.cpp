// The resources the device owns for drawing whatever the scene holds: the white dummy texture and
// the empty dummy material to fall back on, the projector material with its two depth masks, the
// random-direction noise texture, the unit square of 2D drawing, and one dynamic scratch buffer per
// kind of procedural geometry. They are temporary resources: no file, not found by name.
//
// Scratch buffers only grow: a draw asks its Check for the vertices it needs before locking, so in
// steady state nothing is allocated. The texture coordinates of particle and grass quads never
// change, so they are written once, when vertices are added, and the drawing code writes only
// positions and colours.

#include <cmath>

#include "LowLevel/Core/Math.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::EngineCore {

namespace {

using VB = GFXVertexBuffer;

constexpr int kFixedOne = 65536;

void ReleaseBuffer(GFXVertexBuffer*& pBuffer) {
  if (pBuffer) pBuffer->Release();
  pBuffer = nullptr;
}

void ReleaseTexture(GFXTexture*& pTexture) {
  if (pTexture) pTexture->Release();
  pTexture = nullptr;
}

// A new dynamic buffer in the slot (what it held before released); false, slot empty, when it
// cannot be had.
bool MakeBuffer(GFXVertexBuffer*& pSlot, unsigned char iFormat, VB::Usage eUsage, unsigned int iCount) {
  ReleaseBuffer(pSlot);
  GFXVertexBuffer* pBuffer = nullptr;
  if (!VB::Create(static_cast<VB::VertexFormat>(iFormat), eUsage, iCount, pBuffer)) {
    if (pBuffer) pBuffer->Release();
    return false;
  }
  pSlot = pBuffer;
  return true;
}

// A 32 by 32 projector mask: rows 0 and 31 (the ends of the projection's depth range) transparent
// black, every other row the colour.
GFXTexture* MakeProjectorMask(unsigned char iGrey, unsigned char iAlpha) {
  GFXTexture* pTexture = GFXTexture::CreateTemporary();
  if (!pTexture) return nullptr;
  unsigned char aTexels[32][32][4];
  for (unsigned int y = 0; y < 32; ++y) {
    bool bEdge = y == 0 || y == 31;
    for (unsigned int x = 0; x < 32; ++x) {
      aTexels[y][x][0] = aTexels[y][x][1] = aTexels[y][x][2] = bEdge ? 0 : iGrey;
      aTexels[y][x][3] = bEdge ? 0 : iAlpha;
    }
  }
  pTexture->CreateColor32(32, 32, GFXTexture::kUsageStatic, GFXColor(0u), aTexels, GFXTexture::kFormatR8G8B8A8, false);
  return pTexture;
}

}  // namespace

// Opaque white, 8 by 8: what a draw samples where its map is missing. The texture stays stored even
// when the device would not take it.
bool GFXDevice::CreateDummyTexture() {
  ReleaseDummyTexture();
  pDummyTexture = GFXTexture::CreateTemporary();
  return pDummyTexture &&
         pDummyTexture->CreateColor32(8, 8, GFXTexture::kUsageStatic, GFXColor(0u), nullptr, GFXTexture::kFormatNone, false);
}

void GFXDevice::ReleaseDummyTexture() { ReleaseTexture(pDummyTexture); }

// A material with the default settings: what a draw without a material of its own is set up with.
bool GFXDevice::CreateDummyMaterial() {
  ReleaseDummyMaterial();
  pDummyMaterial = GFXMaterial::CreateTemporary();
  return pDummyMaterial != nullptr;
}

void GFXDevice::ReleaseDummyMaterial() {
  if (pDummyMaterial) pDummyMaterial->Release();
  pDummyMaterial = nullptr;
}

bool GFXDevice::CheckProjectorMaterial() { return pProjectorMaterial || CreateProjectorMaterial(); }

bool GFXDevice::CreateProjectorMaterial() {
  ReleaseProjectorMaterial();
  apProjectorMasks[0] = MakeProjectorMask(255, 255);
  apProjectorMasks[1] = MakeProjectorMask(127, 255);
  // Projectors draw mid grey lit by nothing, clamped at the mask's edges, the projected map as base
  // (mapping kind 5, the projection) modulated by the mask as effect (mapping kind 4).
  pProjectorMaterial = GFXMaterial::CreateTemporary();
  if (GFXMaterial* m = pProjectorMaterial) {
    m->SetEmissive(GFXColor(0x7F7F7FFFu));
    m->SetAmbient(GFXColor(0u));
    m->SetDiffuse(GFXColor(0u));
    m->SetSpecular(GFXColor(0u));
    m->SetUseDepthWrite(false);
    m->SetTextureAddressingMode(GFXMaterial::kTextureAddressingModeClamp);
    m->SetTextureFilteringMode(GFXMaterial::kTextureFilteringModeLinearNoBias);
    m->SetTextureEffectType(GFXMaterial::kTextureEffectTypeModulate);
    if (m->CreateBaseMapModifier()) m->GetBaseMapModifier()->iMappingType = 5;
    if (m->CreateEffectMapModifier()) m->GetEffectMapModifier()->iMappingType = 4;
  }
  return true;
}

void GFXDevice::ReleaseProjectorMaterial() {
  if (pProjectorMaterial) pProjectorMaterial->Release();
  pProjectorMaterial = nullptr;
  for (GFXTexture*& pMask : apProjectorMasks) ReleaseTexture(pMask);
  for (GFXTexture*& pSlot : apProjectorSlots) ReleaseTexture(pSlot);
}

bool GFXDevice::CheckNoiseTexture() { return pNoiseTexture || CreateNoiseTexture(); }

bool GFXDevice::CreateNoiseTexture() {
  ReleaseNoiseTexture();
  pNoiseTexture = GFXTexture::CreateTemporary();
  if (!pNoiseTexture) return false;
  static unsigned char aTexels[64 * 64][4];  // main thread only, like the device
  for (unsigned char* pTexel : aTexels) {
    float fAngle = Math::Rand(0.0f, 6.2831855f);
    auto c = static_cast<unsigned char>(static_cast<int>(std::cos(fAngle) * 127.0f + 127.0f));
    auto s = static_cast<unsigned char>(static_cast<int>(std::sin(fAngle) * 127.0f + 127.0f));
    pTexel[0] = c, pTexel[1] = s, pTexel[2] = c, pTexel[3] = s;
  }
  return pNoiseTexture->CreateColor32(64, 64, GFXTexture::kUsageStatic, GFXColor(0u), aTexels,
                                      GFXTexture::kFormatR8G8B8A8, false);
}

void GFXDevice::ReleaseNoiseTexture() { ReleaseTexture(pNoiseTexture); }

bool GFXDevice::Create2DQuadBuffer() {
  bool bReversed = oCaps.Has(Caps::kReversedVertexLayouts);
  if (!MakeBuffer(p2DQuadBuffer, bReversed ? VB::kVertexFormatTP : VB::kVertexFormatPT, VB::kUsageStatic, 5)) return false;
  GFXVertexBuffer* pBuffer = p2DQuadBuffer;
  if (pBuffer->Lock(VB::kLockModeWrite, 0, 0)) {
    static constexpr int kCorners[5][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    bool bFixed = pBuffer->UseFixedPointValues();
    for (unsigned int i = 0; i < 5; ++i) {
      int u = kCorners[i][0], v = kCorners[i][1];
      if (bFixed) {
        pBuffer->SetTexCoordFixed(i, 0, u * kFixedOne, v * kFixedOne);
        pBuffer->SetPositionFixed(i, u * kFixedOne, v * kFixedOne, 0);
      } else {
        pBuffer->SetTexCoord(i, 0, float(u), float(v));
        pBuffer->SetPosition(i, float(u), float(v), 0.0f);
      }
    }
    pBuffer->Unlock();
  }
  return true;
}

void GFXDevice::Destroy2DQuadBuffer() { ReleaseBuffer(p2DQuadBuffer); }

// Makes the buffer when missing, grows it when short; iGrownFrom receives the count it had (0 for a
// new one) so that the callers that pre-fill know which range is new.
static bool CheckScratchBuffer(GFXDevice* pDevice, GFXVertexBuffer* pBuffer, unsigned int iCount,
                               bool (GFXDevice::*pCreate)(unsigned int), unsigned int& iGrownFrom) {
  iGrownFrom = iCount;
  if (!pBuffer) {
    iGrownFrom = 0;
    return (pDevice->*pCreate)(iCount);
  }
  if (pBuffer->GetVertexCount() >= iCount) return true;
  iGrownFrom = pBuffer->GetVertexCount();
  return pBuffer->Resize(iCount);
}

bool GFXDevice::Check2DRenderingBuffer(unsigned int iCount) {
  unsigned int iFrom;
  return CheckScratchBuffer(this, p2DRenderingBuffer, iCount, &GFXDevice::Create2DRenderingBuffer, iFrom);
}

bool GFXDevice::Create2DRenderingBuffer(unsigned int iCount) {
  bool bReversed = oCaps.Has(Caps::kReversedVertexLayouts);
  return MakeBuffer(p2DRenderingBuffer, bReversed ? VB::kVertexFormatTP : VB::kVertexFormatPT, VB::kUsageDynamic, iCount);
}

void GFXDevice::Destroy2DRenderingBuffer() { ReleaseBuffer(p2DRenderingBuffer); }

bool GFXDevice::CheckSkinningBuffer(unsigned int iCount) {
  unsigned int iFrom;
  return CheckScratchBuffer(this, pSkinningBuffer, iCount, &GFXDevice::CreateSkinningBuffer, iFrom);
}

bool GFXDevice::CreateSkinningBuffer(unsigned int iCount) {
  bool bReversed = oCaps.Has(Caps::kReversedVertexLayouts) && !oCaps.Has(Caps::kMultitexture);
  return MakeBuffer(pSkinningBuffer, bReversed ? VB::kVertexFormatTCNP : VB::kVertexFormatPNCT2, VB::kUsageDynamic,
                    iCount);
}

void GFXDevice::DestroySkinningBuffer() { ReleaseBuffer(pSkinningBuffer); }

bool GFXDevice::CheckParticleBuffer(unsigned int iCount) {
  unsigned int iFrom;
  if (!CheckScratchBuffer(this, pParticleBuffer, iCount, &GFXDevice::CreateParticleBuffer, iFrom)) return false;
  return iFrom >= iCount || InitParticleBufferRange(iFrom, iCount - iFrom);
}

bool GFXDevice::CreateParticleBuffer(unsigned int iCount) {
  bool bReversed = oCaps.Has(Caps::kReversedVertexLayouts);
  return MakeBuffer(pParticleBuffer, bReversed ? VB::kVertexFormatTCP : VB::kVertexFormatPCT, VB::kUsageDynamic, iCount);
}

// The corners of a quad in the order the drawing code writes its positions; a quad of two triangles
// repeats the first and third corner.
static bool InitQuadTexCoords(GFXVertexBuffer* pBuffer, bool bQuads, unsigned int iFirst, unsigned int iCount) {
  if (!pBuffer || !pBuffer->Lock(VB::kLockModeWrite, iFirst, iCount)) return false;
  static constexpr int kCorners[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {1, 1}};
  unsigned int const iQuadSize = bQuads ? 4 : 6;
  bool bFixed = pBuffer->UseFixedPointValues();
  // The accessors count from the first locked vertex.
  for (unsigned int iQuad = 0; iQuad < iCount / iQuadSize; ++iQuad) {
    for (unsigned int k = 0; k < iQuadSize; ++k) {
      unsigned int i = iQuad * iQuadSize + k;
      if (bFixed) pBuffer->SetTexCoordFixed(i, 0, kCorners[k][0] * kFixedOne, kCorners[k][1] * kFixedOne);
      else pBuffer->SetTexCoord(i, 0, float(kCorners[k][0]), float(kCorners[k][1]));
    }
  }
  pBuffer->Unlock();
  return true;
}

bool GFXDevice::InitParticleBufferRange(unsigned int iFirst, unsigned int iCount) {
  return InitQuadTexCoords(pParticleBuffer, oCaps.Has(Caps::kQuads), iFirst, iCount);
}

void GFXDevice::DestroyParticleBuffer() { ReleaseBuffer(pParticleBuffer); }

bool GFXDevice::CheckTrailBuffer(unsigned int iCount) {
  unsigned int iFrom;
  return CheckScratchBuffer(this, pTrailBuffer, iCount, &GFXDevice::CreateTrailBuffer, iFrom);
}

bool GFXDevice::CreateTrailBuffer(unsigned int iCount) {
  bool bReversed = oCaps.Has(Caps::kReversedVertexLayouts);
  return MakeBuffer(pTrailBuffer, bReversed ? VB::kVertexFormatTCP : VB::kVertexFormatPCT, VB::kUsageDynamic, iCount);
}

void GFXDevice::DestroyTrailBuffer() { ReleaseBuffer(pTrailBuffer); }

bool GFXDevice::CheckGrassBuffer(unsigned int iCount) {
  unsigned int iFrom;
  if (!CheckScratchBuffer(this, pGrassBuffer, iCount, &GFXDevice::CreateGrassBuffer, iFrom)) return false;
  return iFrom >= iCount || InitGrassBufferRange(iFrom, iCount - iFrom);
}

bool GFXDevice::CreateGrassBuffer(unsigned int iCount) {
  bool bReversed = oCaps.Has(Caps::kReversedVertexLayouts);
  return MakeBuffer(pGrassBuffer, bReversed ? VB::kVertexFormatTCP : VB::kVertexFormatPCT, VB::kUsageDynamic, iCount);
}

bool GFXDevice::InitGrassBufferRange(unsigned int iFirst, unsigned int iCount) {
  return InitQuadTexCoords(pGrassBuffer, oCaps.Has(Caps::kQuads), iFirst, iCount);
}

void GFXDevice::DestroyGrassBuffer() { ReleaseBuffer(pGrassBuffer); }

bool GFXDevice::CheckCurveBuffer(unsigned int iCount) {
  unsigned int iFrom;
  return CheckScratchBuffer(this, pCurveBuffer, iCount, &GFXDevice::CreateCurveBuffer, iFrom);
}

bool GFXDevice::CreateCurveBuffer(unsigned int iCount) {
  bool bReversed = oCaps.Has(Caps::kReversedVertexLayouts);
  return MakeBuffer(pCurveBuffer, bReversed ? VB::kVertexFormatCP : VB::kVertexFormatPC, VB::kUsageDynamic, iCount);
}

void GFXDevice::DestroyCurveBuffer() { ReleaseBuffer(pCurveBuffer); }

}  // namespace Veldra::EngineCore
