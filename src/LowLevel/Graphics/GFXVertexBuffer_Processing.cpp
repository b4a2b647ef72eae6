// The vertex buffer's whole-buffer operations: ranges copied between buffers and layouts, the
// reversed layouts, texture flips, skinning weights, 16.16 values, colour analysis and vertex
// comparison. Each takes and releases its own lock.

#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::EngineCore {

namespace {

// Copies 12 bytes straight into the vector, so it relies on Vector3 holding x, y and z as three
// consecutive floats. Going through memcpy means the address inside a vertex needs no particular
// alignment.
Vector3 ReadVector(unsigned char const* p) {
  Vector3 v;
  std::memcpy(&v.x, p, 12);
  return v;
}

void WriteVector(unsigned char* p, Vector3 const& v) { std::memcpy(p, &v.x, 12); }

// The 32-bit words of a vertex that hold floats, by format, as a bit mask (bit n: word n).
unsigned int FloatWords(unsigned char iFormat) {
  // Word n covers bytes 4n to 4n + 3 of the vertex. Format 6 has its position in words 0 to 2,
  // colour in word 3 and texture set 0 in words 4 and 5, which gives 110111 in binary, 0x37.
  // Format 16 has its colour in word 2 instead, which gives 0x3B. For formats 2 and 10 the
  // skinning words lie above the mask and so stay bytes.
  switch (iFormat) {
    case GFXVertexBuffer::kVertexFormatPNT:
    case GFXVertexBuffer::kVertexFormatPNTS:
    case GFXVertexBuffer::kVertexFormatTNP: return 0xFFu;
    // The tangent's four words turn together, so that no tangent mixes floats and 16.16 values.
    case GFXVertexBuffer::kVertexFormatTangent: return 0xFu;
    case GFXVertexBuffer::kVertexFormatT: return 0x3u;
    case GFXVertexBuffer::kVertexFormatPC: return 0x7u;
    case GFXVertexBuffer::kVertexFormatPCT: return 0x37u;
    case GFXVertexBuffer::kVertexFormatPNT2:
    case GFXVertexBuffer::kVertexFormatPNT2S: return 0x3FFu;
    case GFXVertexBuffer::kVertexFormatTCP: return 0x3Bu;
    default: return 0;
  }
}

bool Near(float const* a, float const* b, unsigned int iCount, float fTolerance) {
  for (unsigned int i = 0; i < iCount; ++i) {
    // The test is strict, so a difference equal to the tolerance counts as apart. Writing it as a
    // negated less-than also makes a NaN on either side fail, where a plain greater-or-equal test
    // would let it pass.
    if (!(std::fabs(a[i] - b[i]) < fTolerance)) return false;
  }
  return true;
}

}  // namespace

bool GFXVertexBuffer::CopyRange(GFXVertexBuffer* pSource, unsigned int iSourceFirst, unsigned int iTargetFirst,
                                unsigned int iCount, Matrix44 const* pMatrix) {
  // A count of 0 locks to the end of the buffer, but the copies below still run over iCount, so
  // nothing is copied and the answer is true.
  if (!pSource || !pSource->Lock(kLockModeRead, iSourceFirst, iCount)) return false;
  // The source's data stays where it is when this buffer is the source and its lock is replaced.
  unsigned char const* pFrom = pSource->pLockedData;
  if (!Lock(kLockModeWrite, iTargetFirst, iCount)) {
    // The source is already locked at this point, so its lock must be given back before leaving.
    pSource->Unlock();
    return false;
  }
  unsigned char const aSkinning[] = {kWeights, kIndices};
  if (pSource->iVertexFormat == iVertexFormat && pSource->iVertexSize == iVertexSize) {
    // memmove rather than memcpy, because a buffer copied onto itself always takes this branch and
    // its two ranges may overlap.
    std::memmove(pLockedData, pFrom, iCount * iVertexSize);
  } else if (pSource->iVertexFormat == iVertexFormat) {
    // A wider loaded stride on either side: the format's own bytes of each vertex, the rest kept.
    unsigned int const iLayoutBytes = GetFormatStride(iVertexFormat);
    for (unsigned int i = 0; i < iCount; ++i) {
      // With format 1 and a source stride of 36, vertex 2 is read at byte 72, and its 32 layout
      // bytes are written at byte 64 of a target with stride 32. The source's 4 extra bytes are
      // not carried over.
      std::memmove(pLockedData + std::size_t(i) * iVertexSize, pFrom + std::size_t(i) * pSource->iVertexSize,
                   iLayoutBytes);
    }
  } else {
    struct Part {
      Component eComponent;
      unsigned int iBytes;
    };
    static constexpr Part kParts[] = {{kPosition, 12}, {kNormal, 12},    {kColor, 4},
                                      {kTexCoord0, 8}, {kTexCoord1, 8}, {kTexCoord2, 8}};
    // Testing the weights is enough for both skinning components: weights and matrix indices are
    // copied together or not at all, so a vertex never gets new weights with old joints.
    bool bSkinning = HasSkinningInfos() && pSource->HasSkinningInfos();
    for (unsigned int i = 0; i < iCount; ++i) {
      unsigned char* pVertex = pLockedData + i * iVertexSize;
      unsigned char const* pSourceVertex = pFrom + i * pSource->iVertexSize;
      for (Part const& oPart : kParts) {
        signed char iTo = aOffsets[oPart.eComponent];
        signed char iFrom = pSource->aOffsets[oPart.eComponent];
        // An offset of -1 marks an absent component. Both sides must have it, otherwise the
        // target's bytes stay as they were.
        if (iTo != -1 && iFrom != -1) std::memcpy(pVertex + iTo, pSourceVertex + iFrom, oPart.iBytes);
      }
      for (unsigned char iComponent : aSkinning) {
        if (bSkinning) std::memcpy(pVertex + aOffsets[iComponent], pSourceVertex + pSource->aOffsets[iComponent], 4);
      }
    }
  }
  // Shared by all three copy branches: it replaces the untransformed positions and normals they
  // wrote and leaves every other component as copied.
  if (pMatrix) {
    bool bPositions = HasPositionInfos() && pSource->HasPositionInfos();
    bool bNormals = HasNormalInfos() && pSource->HasNormalInfos();
    for (unsigned int i = 0; i < iCount; ++i) {
      unsigned char* pVertex = pLockedData + i * iVertexSize;
      unsigned char const* pSourceVertex = pFrom + i * pSource->iVertexSize;
      if (bPositions) {
        WriteVector(pVertex + aOffsets[kPosition],
                    pMatrix->TransformVector34(ReadVector(pSourceVertex + pSource->aOffsets[kPosition])));
      }
      if (bNormals) {
        WriteVector(pVertex + aOffsets[kNormal],
                    pMatrix->TransformVector33(ReadVector(pSourceVertex + pSource->aOffsets[kNormal])));
      }
    }
  }
  // Ending the write lock is what sends the copied range to the device copy; the source was locked
  // for reading and has nothing to upload.
  Unlock();
  pSource->Unlock();
  return true;
}

bool GFXVertexBuffer::ChangeVertexFormat(VertexFormat eFormat) {
  bool bPNT = iVertexFormat == kVertexFormatPNT && eFormat == kVertexFormatTNP;
  bool bPCT = iVertexFormat == kVertexFormatPCT && eFormat == kVertexFormatTCP;
  if ((!bPNT && !bPCT) || !Lock(kLockModeReadWrite, 0, 0)) return false;
  for (unsigned int i = 0; i < iVertexCount; ++i) {
    unsigned char* p = pLockedData + std::size_t(i) * iVertexSize;  // locked above: never null
    // Only the layout's own bytes move: those after it, in a wider loaded stride, stay where they are.
    unsigned char aOld[32];
    // The components trade places within the same bytes, so the old vertex is set aside first.
    // Format 1 takes 12 + 12 + 8 = 32 bytes, format 6 takes 12 + 4 + 8 = 24, and aOld fits the
    // larger.
    std::memcpy(aOld, p, bPNT ? 32 : 24);
    if (bPNT) {
      // Position, normal, texture set 0 become texture set 0, normal, position.
      std::memcpy(p, aOld + 24, 8);
      std::memcpy(p + 8, aOld + 12, 12);
      std::memcpy(p + 20, aOld, 12);
    } else {
      // Position, colour, texture set 0 become texture set 0, colour, position.
      std::memcpy(p, aOld + 16, 8);
      std::memcpy(p + 8, aOld + 12, 4);
      std::memcpy(p + 12, aOld, 12);
    }
  }
  // The format has to change before CalculateOffsets, which derives the offsets from it. The
  // stride stays, since both layouts of a pair have the same size.
  iVertexFormat = eFormat;
  CalculateOffsets();
  Unlock();
  return true;
}

void GFXVertexBuffer::FlipTexCoords(bool bFlipU, bool bFlipV) {
  // The lock is the last condition, so the earlier ways out leave no lock behind.
  if ((!bFlipU && !bFlipV) || !HasTexCoordInfos(0) || !Lock(kLockModeReadWrite, 0, 0)) return;
  for (unsigned int i = 0; i < iVertexCount; ++i) {
    float* p = GetTexCoord(i, 0);
    if (bFlipU) p[0] = 1.0f - p[0];
    if (bFlipV) p[1] = 1.0f - p[1];
  }
  Unlock();
}

void GFXVertexBuffer::OptimizeSkinningData() {
  if (!HasSkinningInfos()) return;
  Log::Message(kLogCategoryRendering, "Optimizing skinning data...");
  if (Lock(kLockModeReadWrite, 0, 0)) {
    // Reset only once the lock is held: when it fails, the earlier maximum survives and is the
    // number logged below.
    iSkinningMaxWeights = 0;
    for (unsigned int v = 0; v < iVertexCount; ++v) {
      unsigned char aWeights[4];
      unsigned char aIndices[4];
      for (unsigned char s = 0; s < 4; ++s) {
        aWeights[s] = GetSkinningWeight(v, s);
        aIndices[s] = GetSkinningMatrixIndex(v, s);
      }
      // An exchange sort, largest weight first: equal weights keep their order.
      bool bExchanged = false;
      for (unsigned int i = 0; i < 3; ++i) {
        for (unsigned int j = i + 1; j < 4; ++j) {
          // Weights 10, 200, 0, 45 with matrices 5, 7, 9, 2 become 200, 45, 10, 0 with 7, 2, 5, 9.
          // Each index moves with its weight, so every influence keeps its joint.
          if (aWeights[i] < aWeights[j]) {
            std::swap(aWeights[i], aWeights[j]);
            std::swap(aIndices[i], aIndices[j]);
            bExchanged = true;
          }
        }
      }
      // Slot 3 is left out, so in a reordered vertex it keeps its matrix index even at weight 0.
      for (unsigned int s = 0; s < 3; ++s) {
        if (aWeights[s] == 0) aIndices[s] = 0;
      }
      // A vertex already in order is left as it was, its unused slots included.
      if (bExchanged) {
        for (unsigned char s = 0; s < 4; ++s) {
          SetSkinningWeight(v, s, aWeights[s]);
          SetSkinningMatrixIndex(v, s, aIndices[s]);
        }
      }
      // After the sort the non-zero weights fill the slots from 0 up, so the highest one in use is
      // also their number.
      unsigned char iUsed = aWeights[3] ? 4 : aWeights[2] ? 3 : aWeights[1] ? 2 : aWeights[0] ? 1 : 0;
      if (iUsed > iSkinningMaxWeights) iSkinningMaxWeights = iUsed;
    }
    Unlock();
  }
  Log::MessageF(kLogCategoryRendering, "Done (%d).", int(iSkinningMaxWeights));
}

void GFXVertexBuffer::CalculateSkinningMaxWeights() {
  if (!HasSkinningInfos() || !Lock(kLockModeReadWrite, 0, 0)) return;
  iSkinningMaxWeights = 0;
  for (unsigned int v = 0; v < iVertexCount; ++v) {
    // The weights may be unsorted here, so slots are searched from the top down, and only those
    // that could raise the maximum. With a maximum of 2, just slots 3 and 2 are read; at 4 the
    // loop no longer runs.
    for (unsigned char s = 4; s > iSkinningMaxWeights; --s) {
      if (GetSkinningWeight(v, s - 1) != 0) {
        iSkinningMaxWeights = s;
        break;
      }
    }
  }
  Unlock();
}

void GFXVertexBuffer::SetUseFixedPointValues(bool bEnable) {
  // The flag records which form the words are in. Leaving when it already matches keeps values
  // from being converted twice.
  if (bEnable == UseFixedPointValues() || !Lock(kLockModeReadWrite, 0, 0)) return;
  unsigned int iWords = FloatWords(iVertexFormat);
  for (unsigned int v = 0; v < iVertexCount; ++v) {
    unsigned char* pVertex = GetLockedData(v);
    // Stops once no set bits remain above the current word; format 7, with mask 0x3, ends after
    // two words.
    for (unsigned int w = 0; w < 16 && (iWords >> w) != 0; ++w) {
      if (!((iWords >> w) & 1u)) continue;
      unsigned char* pWord = pVertex + 4 * w;
      if (bEnable) {
        float f;
        std::memcpy(&f, pWord, 4);
        // 1.5 becomes 98304. A signed 16.16 value reaches from -32768 to just under 32768, so
        // coordinates must lie in that range to survive.
        int iFixed = Math::FloatToInt(f * 65536.0f);
        std::memcpy(pWord, &iFixed, 4);
      } else {
        int iFixed;
        std::memcpy(&iFixed, pWord, 4);
        // The factor is exactly 1/65536, so 98304 turns back into 1.5. Fractions finer than that
        // step were lost on the way in.
        float f = static_cast<float>(iFixed) * 0.0000152587890625f;
        std::memcpy(pWord, &f, 4);
      }
    }
  }
  Unlock();
  // Set after the conversion and only if the lock succeeded. A format without float words still
  // changes its flag, though no vertex changes.
  iFlags = bEnable ? (iFlags | kFlagFixedPoint) : (iFlags & ~kFlagFixedPoint);
}

void GFXVertexBuffer::AnalyzeColorValues(bool& bHasColor, bool& bHasAlpha) {
  // Both answers are set before the first way out, so the caller gets defined values even without
  // colours or a lock.
  bHasColor = false;
  bHasAlpha = false;
  if (!HasColorInfos() || !Lock(kLockModeRead, 0, 0)) return;
  // Ends early once both answers are true, since later vertices cannot change them.
  for (unsigned int v = 0; v < iVertexCount && !(bHasColor && bHasAlpha); ++v) {
    unsigned char const* p = GetLockedData(v) + aOffsets[kColor];
    bHasColor = bHasColor || p[0] || p[1] || p[2];
    // Bytes 0, 0, 0, 255 set neither answer; 0, 0, 0, 128 set only bHasAlpha.
    bHasAlpha = bHasAlpha || p[3] != 255;
  }
  Unlock();
}

// Takes no lock itself: the caller must hold one covering both vertices, and the indices count
// from the start of the locked range. Reversed layouts share a case with their counterparts
// because the offsets, not the component order, locate the data.
bool GFXVertexBuffer::Compare(unsigned int iA, unsigned int iB) const {
  bool bPosition = false, bNormal = false, bColor = false, bSkinning = false;
  unsigned int iTexCoordSets = 0;
  switch (iVertexFormat) {
    case kVertexFormatPNT:
    case kVertexFormatTNP: bPosition = bNormal = true, iTexCoordSets = 1; break;
    case kVertexFormatPNTS: bPosition = bNormal = bSkinning = true, iTexCoordSets = 1; break;
    case kVertexFormatColor: bColor = true; break;
    case kVertexFormatPC:
    case kVertexFormatCP: bPosition = bColor = true; break;
    case kVertexFormatPCT:
    case kVertexFormatTCP: bPosition = bColor = true, iTexCoordSets = 1; break;
    case kVertexFormatT: iTexCoordSets = 1; break;
    case kVertexFormatPNT2: bPosition = bNormal = true, iTexCoordSets = 2; break;
    case kVertexFormatPNT2S: bPosition = bNormal = bSkinning = true, iTexCoordSets = 2; break;
    // Here even a vertex compared with itself is reported as different.
    default: return false;
  }
  unsigned char const* a = GetLockedData(iA);
  unsigned char const* b = GetLockedData(iB);
  auto FloatsAt = [](unsigned char const* p, signed char iOffset) { return reinterpret_cast<float const*>(p + iOffset); };
  if (bPosition && !Near(FloatsAt(a, aOffsets[kPosition]), FloatsAt(b, aOffsets[kPosition]), 3, 0.0001f)) return false;
  if (bNormal && !Near(FloatsAt(a, aOffsets[kNormal]), FloatsAt(b, aOffsets[kNormal]), 3, 0.001f)) return false;
  for (unsigned char s = 0; s < iTexCoordSets; ++s) {
    if (!Near(FloatsAt(a, TexCoordOffset(s)), FloatsAt(b, TexCoordOffset(s)), 2, 0.001f)) return false;
  }
  if (bColor && std::memcmp(a + aOffsets[kColor], b + aOffsets[kColor], 4) != 0) return false;
  // Compared slot by slot, so two vertices with the same weight and matrix pairs in a different
  // slot order count as different.
  if (bSkinning && (std::memcmp(a + aOffsets[kWeights], b + aOffsets[kWeights], 4) != 0 ||
                    std::memcmp(a + aOffsets[kIndices], b + aOffsets[kIndices], 4) != 0)) {
    return false;
  }
  return true;
}

}  // namespace Veldra::EngineCore
