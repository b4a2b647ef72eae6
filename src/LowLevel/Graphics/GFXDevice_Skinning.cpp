// Processor skinning: when skinning cannot run in the vertex program, every vertex of the vertex
// source is blended on the processor with the skin matrices and written into the device's skinning
// buffer, which the stream setup then draws from. The buffer is used as a ring: each skinned draw
// writes behind the previous one and starts again at vertex 0, discarding, when it does not fit.
//
// A skinning buffer that holds 16.16 fixed-point values is filled by integer arithmetic alone, the
// source being converted to the same form first; the sums of the weighted products are kept in 64
// bits so that a position of a few hundred units, times weights that add up to 255, does not wrap.

#include <cmath>
#include <cstdint>
#include <cstring>

#include "LowLevel/Core/fixed32.h"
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

// The same in 16.16 raw values.
struct SkinTableFixed {
  std::int32_t a[256][12];
};

// A 16.16 product, truncated toward minus infinity as the fixed-point type's own arithmetic is.
inline std::int64_t MulFixed(std::int32_t a, std::int32_t b) { return (std::int64_t(a) * b) >> 16; }

// A 16.16 value that fits the 32 bits of a vertex component, saturated otherwise.
inline std::int32_t ToComponent(std::int64_t v) {
  return v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : static_cast<std::int32_t>(v));
}

// The largest r with r * r <= v.
std::uint64_t SquareRoot(std::uint64_t v) {
  std::uint64_t r = 0;
  for (std::uint64_t b = std::uint64_t(1) << 62; b != 0; b >>= 2) {
    if (v >= r + b) {
      v -= r + b;
      r = (r >> 1) + b;
    } else {
      r >>= 1;
    }
  }
  return r;
}

// What both forms copy unchanged: texture coordinates (the same form as the positions) and colours.
inline void CopyAttributes(SkinLayout const& o, unsigned char const* pIn, unsigned char* pOut) {
  if (o.bTexCoords) std::memcpy(pOut + o.iOutTexCoord, pIn + o.iTexCoord, 8);
  if (o.bColors) {
    unsigned char const* c = pIn + o.iColor;
    if (o.bReverseColors) {
      unsigned char const aReversed[4] = {c[3], c[2], c[1], c[0]};
      std::memcpy(pOut + o.iOutColor, aReversed, 4);
    } else {
      std::memcpy(pOut + o.iOutColor, c, 4);
    }
  }
}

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

// The 16.16 pass: weights as whole numbers (w x 65536), each matrix applied in 16.16, the weighted
// sums scaled by 257 / 65536 for 1 / 255. Normals are made unit length by an integer square root; one
// whose squared length is not above 1e-10 (0 in 32.32) becomes 0.
template <bool kNormals, unsigned int kSlots>
void SkinVerticesFixed(SkinTableFixed const& oTable, SkinLayout const& oLayout, unsigned char const* pIn,
                       unsigned char* pOut, unsigned int n) {
  unsigned int const iSourceStride = oLayout.iSourceStride, iTargetStride = oLayout.iTargetStride;
  int const iPosition = oLayout.iPosition, iNormal = oLayout.iNormal, iWeights = oLayout.iWeights;
  int const iIndices = oLayout.iIndices, iOutPosition = oLayout.iOutPosition, iOutNormal = oLayout.iOutNormal;
  unsigned int const iSlots = kSlots ? kSlots : oLayout.iSlots;
  SkinLayout const oCopy = oLayout;
  std::int32_t const(*const aMatrices)[12] = oTable.a;
  for (unsigned int v = 0; v < n; ++v, pIn += iSourceStride, pOut += iTargetStride) {
    std::int32_t P[3], N[3] = {0, 0, 0};
    std::memcpy(P, pIn + iPosition, 12);
    if (kNormals) std::memcpy(N, pIn + iNormal, 12);
    std::int64_t S[3] = {0, 0, 0}, T[3] = {0, 0, 0};
    unsigned char aWeights[4], aIndices[4];
    std::memcpy(aWeights, pIn + iWeights, 4);
    std::memcpy(aIndices, pIn + iIndices, 4);
    for (unsigned int s = 0; s < iSlots; ++s) {
      if (aWeights[s] == 0) break;
      std::int32_t const* m = aMatrices[aIndices[s]];
      std::int64_t const w = aWeights[s];
      for (int k = 0; k < 3; ++k) {
        S[k] += w * (MulFixed(m[k], P[0]) + MulFixed(m[3 + k], P[1]) + MulFixed(m[6 + k], P[2]) + m[9 + k]);
        if (kNormals) T[k] += w * (MulFixed(m[k], N[0]) + MulFixed(m[3 + k], N[1]) + MulFixed(m[6 + k], N[2]));
      }
    }
    std::int32_t const aPosition[3] = {ToComponent((S[0] * 257) >> 16), ToComponent((S[1] * 257) >> 16),
                                       ToComponent((S[2] * 257) >> 16)};
    std::memcpy(pOut + iOutPosition, aPosition, 12);
    if (kNormals) {
      // The sums themselves are normalised, which keeps the precision of a small blend; only a normal
      // whose T / 255 is 0 in 32.32 (squared length not above 1e-10) becomes 0.
      std::int64_t U[3] = {T[0], T[1], T[2]};
      std::int32_t aNormal[3] = {0, 0, 0};
      if (((U[0] * 257) >> 16) != 0 || ((U[1] * 257) >> 16) != 0 || ((U[2] * 257) >> 16) != 0) {
        // Halved together until the squares cannot overflow; the direction stays.
        auto const Large = [](std::int64_t u) { return u >= (std::int64_t(1) << 30) || -u >= (std::int64_t(1) << 30); };
        while (Large(U[0]) || Large(U[1]) || Large(U[2])) {
          for (std::int64_t& u : U) u /= 2;
        }
        std::uint64_t const iSquared =
            std::uint64_t(U[0] * U[0]) + std::uint64_t(U[1] * U[1]) + std::uint64_t(U[2] * U[2]);
        std::int64_t const iLength = static_cast<std::int64_t>(SquareRoot(iSquared));
        for (int k = 0; k < 3; ++k) aNormal[k] = ToComponent(U[k] * 65536 / iLength);
      }
      std::memcpy(pOut + iOutNormal, aNormal, 12);
    }
    CopyAttributes(oCopy, pIn, pOut);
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
  GFXVertexBuffer* pTarget = pSkinningBuffer;
  // The blend reads the source in the form it writes: a fixed-point skinning buffer has the source
  // converted to fixed point, and a fixed-point source is brought back to floats for a float buffer,
  // whose blend would otherwise read its raw values as floats.
  bool const bFixed = pTarget->UseFixedPointValues();
  if (pSource->UseFixedPointValues() != bFixed) pSource->SetUseFixedPointValues(bFixed);
  if (aSkinMatrices.GetCount() == 0) return true;
  if (!pSource->Lock(GFXVertexBuffer::kLockModeRead, 0, 0)) return true;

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
  // Thread-local: the tables are too large for the stack of every caller, and drawing has one thread.
  static thread_local SkinTable oTable;
  static thread_local SkinTableFixed oTableFixed;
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
  if (bFixed) {
    std::memset(&oTableFixed, 0, sizeof(oTableFixed));
    for (unsigned int i = 0; i < aSkinMatrices.GetCount() && i < 256; ++i) {
      for (unsigned int k = 0; k < 12; ++k) oTableFixed.a[i][k] = fixed32(oTable.a[i][k]).GetFixedValue();
    }
  }
  unsigned char const* pIn = pSource->GetLockedData(0);
  unsigned char* pOut = pTarget->GetLockedData(0);
  // Four slots, the common case of skinned meshes, gets a loop the compiler unrolls.
  if (bFixed) {
    if (bNormals && o.iSlots == 4) SkinVerticesFixed<true, 4>(oTableFixed, o, pIn, pOut, n);
    else if (bNormals) SkinVerticesFixed<true, 0>(oTableFixed, o, pIn, pOut, n);
    else if (o.iSlots == 4) SkinVerticesFixed<false, 4>(oTableFixed, o, pIn, pOut, n);
    else SkinVerticesFixed<false, 0>(oTableFixed, o, pIn, pOut, n);
  } else if (bNormals && o.iSlots == 4) {
    SkinVertices<true, 4>(oTable, o, pIn, pOut, n);
  } else if (bNormals) {
    SkinVertices<true, 0>(oTable, o, pIn, pOut, n);
  } else if (o.iSlots == 4) {
    SkinVertices<false, 4>(oTable, o, pIn, pOut, n);
  } else {
    SkinVertices<false, 0>(oTable, o, pIn, pOut, n);
  }
  iSkinningBufferFirst = iFirst;
  iSkinningBufferNext = iFirst + n;
  pTarget->Unlock();
  pSource->Unlock();
  return true;
}

}  // namespace Veldra::EngineCore
