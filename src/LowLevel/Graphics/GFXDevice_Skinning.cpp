// Processor skinning: when skinning cannot run in the vertex program, every vertex of the vertex
// source is blended on the processor with the skin matrices and written into the device's skinning
// buffer, which the stream setup then draws from. The buffer is used as a ring: each skinned draw
// writes behind the previous one and starts again at vertex 0, discarding, when it does not fit.

#include <cmath>
#include <cstring>

#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::EngineCore {

namespace {

constexpr float kWeightScale = 1.0f / 255.0f;

}  // namespace

bool GFXDevice::CheckSkinningBuffer(unsigned int iVertexCount) {
  if (iVertexCount == 0) return false;
  if (pSkinningBuffer && pSkinningBuffer->GetVertexCount() >= iVertexCount) return true;
  DestroySkinningBuffer();
  GFXVertexBuffer* pBuffer = nullptr;
  if (!GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNCT, GFXVertexBuffer::kUsageDynamic, iVertexCount, pBuffer)) {
    if (pBuffer) pBuffer->Release();
    return false;
  }
  pSkinningBuffer = pBuffer;
  return true;
}

void GFXDevice::DestroySkinningBuffer() {
  if (pSkinningBuffer) pSkinningBuffer->Release();
  pSkinningBuffer = nullptr;
  iSkinningBufferFirst = 0;
  iSkinningBufferNext = 0;
}

bool GFXDevice::SetupVPU_SkinningC(bool bLights) {
  GFXVertexBuffer* pSource = pVertexSource;
  if (!pSource || !pSource->HasPositionInfos()) return false;
  unsigned int const n = pSource->GetVertexCount();
  if (!CheckSkinningBuffer(n)) return false;
  if (aSkinMatrices.GetCount() == 0) return true;
  if (!pSource->Lock(GFXVertexBuffer::kLockModeRead, 0, 0)) return true;

  GFXVertexBuffer* pTarget = pSkinningBuffer;
  bool const bFits = iSkinningBufferNext + static_cast<unsigned long long>(n) < pTarget->GetVertexCount();
  unsigned int const iFirst = bFits ? iSkinningBufferNext : 0;
  if (!pTarget->Lock(GFXVertexBuffer::kLockModeWrite, iFirst, n,
                     bFits ? GFXVertexBuffer::kLockOptionNoOverwrite : GFXVertexBuffer::kLockOptionDiscard)) {
    pSource->Unlock();
    return true;
  }

  bool const bNormals = bLights && pSource->HasNormalInfos();
  bool const bSkinned = pSource->HasSkinningInfos();
  bool const bTexCoords = pSource->HasTexCoordInfos(0);
  bool const bColors = pSource->HasColorInfos();
  bool const bReverseColors = eDriver == kDriverDirect3D9;
  unsigned int const iSlots = bSkinned ? pSource->GetSkinningMaxWeights() : 0;
  unsigned int const iMatrices = aSkinMatrices.GetCount();
  Matrix44 const* const* ppMatrices = &aSkinMatrices[0];
  unsigned int const iSourceStride = pSource->GetVertexSize();
  unsigned int const iTargetStride = pTarget->GetVertexSize();
  unsigned char const* pIn = pSource->GetLockedData(0);
  unsigned char* pOut = pTarget->GetLockedData(0);
  int const iPosition = pSource->GetPositionOffset(), iNormal = pSource->GetNormalOffset();
  int const iWeights = pSource->GetWeightOffset(), iIndices = pSource->GetMatrixOffset();
  int const iTexCoord = pSource->GetTexCoordOffset(0), iColor = pSource->GetColorOffset();
  int const iOutPosition = pTarget->GetPositionOffset(), iOutNormal = pTarget->GetNormalOffset();
  int const iOutTexCoord = pTarget->GetTexCoordOffset(0), iOutColor = pTarget->GetColorOffset();

  for (unsigned int v = 0; v < n; ++v, pIn += iSourceStride, pOut += iTargetStride) {
    float P[3], N[3] = {0.0f, 0.0f, 0.0f};
    std::memcpy(P, pIn + iPosition, 12);
    if (bNormals) std::memcpy(N, pIn + iNormal, 12);
    float S[3] = {0.0f, 0.0f, 0.0f}, T[3] = {0.0f, 0.0f, 0.0f};
    for (unsigned int s = 0; s < iSlots; ++s) {
      unsigned int const iWeight = pIn[iWeights + s];
      if (iWeight == 0) break;
      unsigned int const iMatrix = pIn[iIndices + s];
      // A matrix index the draw did not hand in adds nothing.
      if (iMatrix >= iMatrices || !ppMatrices[iMatrix]) continue;
      float const* m = *ppMatrices[iMatrix];
      float const w = static_cast<float>(iWeight);
      S[0] += w * (m[0] * P[0] + m[4] * P[1] + m[8] * P[2] + m[12]);
      S[1] += w * (m[1] * P[0] + m[5] * P[1] + m[9] * P[2] + m[13]);
      S[2] += w * (m[2] * P[0] + m[6] * P[1] + m[10] * P[2] + m[14]);
      if (bNormals) {
        T[0] += w * (m[0] * N[0] + m[4] * N[1] + m[8] * N[2]);
        T[1] += w * (m[1] * N[0] + m[5] * N[1] + m[9] * N[2]);
        T[2] += w * (m[2] * N[0] + m[6] * N[1] + m[10] * N[2]);
      }
    }
    float const aPosition[3] = {S[0] * kWeightScale, S[1] * kWeightScale, S[2] * kWeightScale};
    std::memcpy(pOut + iOutPosition, aPosition, 12);
    if (bNormals) {
      float const fSqrLength = T[0] * T[0] + T[1] * T[1] + T[2] * T[2];
      float const fInv = fSqrLength > 1e-10f ? 1.0f / std::sqrt(fSqrLength) : 0.0f;
      float const aNormal[3] = {T[0] * fInv, T[1] * fInv, T[2] * fInv};
      std::memcpy(pOut + iOutNormal, aNormal, 12);
    }
    if (bTexCoords) std::memcpy(pOut + iOutTexCoord, pIn + iTexCoord, 8);
    if (bColors) {
      unsigned char const* c = pIn + iColor;
      if (bReverseColors) {
        unsigned char const aReversed[4] = {c[3], c[2], c[1], c[0]};
        std::memcpy(pOut + iOutColor, aReversed, 4);
      } else {
        std::memcpy(pOut + iOutColor, c, 4);
      }
    }
  }
  iSkinningBufferFirst = iFirst;
  iSkinningBufferNext = iFirst + n;
  pTarget->Unlock();
  pSource->Unlock();
  return true;
}

}  // namespace Veldra::EngineCore
