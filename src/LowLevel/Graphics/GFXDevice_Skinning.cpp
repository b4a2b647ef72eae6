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

// The 3 x 4 part of each skin matrix, by matrix index: indices the draw did not hand in (and null
// matrices) get zeros, so that they add nothing and the blend needs no test.
struct SkinTable {
  float a[256][12];
};

struct SkinLayout {
  unsigned int iSourceStride, iTargetStride;
  int iPosition, iNormal, iWeights, iIndices, iTexCoord, iColor;
  int iOutPosition, iOutNormal, iOutTexCoord, iOutColor;
  unsigned int iSlots;
  bool bTexCoords, bColors, bReverseColors;
};

// One pass over the vertices; kSlots is the number of weight slots in use, 0 standing for "any".
// The layout is copied into locals: the byte writes of the output could otherwise alias it and have
// it read again for every vertex.
template <bool kNormals, unsigned int kSlots>
void SkinVertices(SkinTable const& oTable, SkinLayout const& oLayout, unsigned char const* pIn, unsigned char* pOut,
                  unsigned int n) {
  unsigned int const iSourceStride = oLayout.iSourceStride, iTargetStride = oLayout.iTargetStride;
  int const iPosition = oLayout.iPosition, iNormal = oLayout.iNormal, iWeights = oLayout.iWeights;
  int const iIndices = oLayout.iIndices, iTexCoord = oLayout.iTexCoord, iColor = oLayout.iColor;
  int const iOutPosition = oLayout.iOutPosition, iOutNormal = oLayout.iOutNormal;
  int const iOutTexCoord = oLayout.iOutTexCoord, iOutColor = oLayout.iOutColor;
  unsigned int const iSlots = kSlots ? kSlots : oLayout.iSlots;
  bool const bTexCoords = oLayout.bTexCoords, bColors = oLayout.bColors, bReverseColors = oLayout.bReverseColors;
  float const(*const aMatrices)[12] = oTable.a;
  for (unsigned int v = 0; v < n; ++v, pIn += iSourceStride, pOut += iTargetStride) {
    float P[3], N[3] = {0.0f, 0.0f, 0.0f};
    std::memcpy(P, pIn + iPosition, 12);
    if (kNormals) std::memcpy(N, pIn + iNormal, 12);
    float S0 = 0.0f, S1 = 0.0f, S2 = 0.0f, T0 = 0.0f, T1 = 0.0f, T2 = 0.0f;
    unsigned char aWeights[4], aIndices[4];
    std::memcpy(aWeights, pIn + iWeights, 4);
    std::memcpy(aIndices, pIn + iIndices, 4);
    for (unsigned int s = 0; s < iSlots; ++s) {
      if (aWeights[s] == 0) break;
      float const* m = aMatrices[aIndices[s]];
      float const w = static_cast<float>(aWeights[s]);
      S0 += w * (m[0] * P[0] + m[3] * P[1] + m[6] * P[2] + m[9]);
      S1 += w * (m[1] * P[0] + m[4] * P[1] + m[7] * P[2] + m[10]);
      S2 += w * (m[2] * P[0] + m[5] * P[1] + m[8] * P[2] + m[11]);
      if (kNormals) {
        T0 += w * (m[0] * N[0] + m[3] * N[1] + m[6] * N[2]);
        T1 += w * (m[1] * N[0] + m[4] * N[1] + m[7] * N[2]);
        T2 += w * (m[2] * N[0] + m[5] * N[1] + m[8] * N[2]);
      }
    }
    float const aPosition[3] = {S0 * kWeightScale, S1 * kWeightScale, S2 * kWeightScale};
    std::memcpy(pOut + iOutPosition, aPosition, 12);
    if (kNormals) {
      float const fSqrLength = T0 * T0 + T1 * T1 + T2 * T2;
      float const fInv = fSqrLength > 1e-10f ? 1.0f / std::sqrt(fSqrLength) : 0.0f;
      float const aNormal[3] = {T0 * fInv, T1 * fInv, T2 * fInv};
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
}

}  // namespace

bool GFXDevice::SetupVPU_SkinningC(bool bLights) {
  GFXVertexBuffer* pSource = pVertexSource;
  if (!pSource || !pSource->HasPositionInfos()) return false;
  unsigned int const n = pSource->GetVertexCount();
  if (n == 0 || !CheckSkinningBuffer(n)) return false;
  // From here on the draw takes the skinning buffer, whatever could be written into it.
  bSkinningInProgram = false;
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
  SkinLayout o;
  o.iSourceStride = pSource->GetVertexSize();
  o.iTargetStride = pTarget->GetVertexSize();
  o.iPosition = pSource->GetPositionOffset(), o.iNormal = pSource->GetNormalOffset();
  o.iWeights = pSource->GetWeightOffset(), o.iIndices = pSource->GetMatrixOffset();
  o.iTexCoord = pSource->GetTexCoordOffset(0), o.iColor = pSource->GetColorOffset();
  o.iOutPosition = pTarget->GetPositionOffset(), o.iOutNormal = pTarget->GetNormalOffset();
  o.iOutTexCoord = pTarget->GetTexCoordOffset(0), o.iOutColor = pTarget->GetColorOffset();
  o.iSlots = pSource->HasSkinningInfos() ? pSource->GetSkinningMaxWeights() : 0;
  o.bTexCoords = pSource->HasTexCoordInfos(0);
  o.bColors = pSource->HasColorInfos();
  o.bReverseColors = eDriver == kDriverDirect3D9;
  // Thread-local: the table is too large for the stack of every caller, and drawing has one thread.
  static thread_local SkinTable oTable;
  std::memset(&oTable, 0, sizeof(oTable));
  for (unsigned int i = 0; i < aSkinMatrices.GetCount() && i < 256; ++i) {
    float const* m = aSkinMatrices[i] ? static_cast<float const*>(*aSkinMatrices[i]) : nullptr;
    if (!m) continue;
    float* t = oTable.a[i];
    t[0] = m[0], t[1] = m[1], t[2] = m[2];
    t[3] = m[4], t[4] = m[5], t[5] = m[6];
    t[6] = m[8], t[7] = m[9], t[8] = m[10];
    t[9] = m[12], t[10] = m[13], t[11] = m[14];
  }
  unsigned char const* pIn = pSource->GetLockedData(0);
  unsigned char* pOut = pTarget->GetLockedData(0);
  // Four slots, the common case of skinned meshes, gets a loop the compiler unrolls.
  if (bNormals && o.iSlots == 4) SkinVertices<true, 4>(oTable, o, pIn, pOut, n);
  else if (bNormals) SkinVertices<true, 0>(oTable, o, pIn, pOut, n);
  else if (o.iSlots == 4) SkinVertices<false, 4>(oTable, o, pIn, pOut, n);
  else SkinVertices<false, 0>(oTable, o, pIn, pOut, n);
  iSkinningBufferFirst = iFirst;
  iSkinningBufferNext = iFirst + n;
  pTarget->Unlock();
  pSource->Unlock();
  return true;
}

}  // namespace Veldra::EngineCore
