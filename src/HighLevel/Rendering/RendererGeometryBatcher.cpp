// Geometry batching: the batch buffers, the joining rule and the append of one subset.

#include "HighLevel/Rendering/RendererGeometryBatcher.h"

#include <cmath>
#include <cstring>

#include "HighLevel/Rendering/RenderInfo.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Core/Vector3.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::EngineCore {

namespace {

// Copies small subsets one after another into shared dynamic buffers, moving their vertices to
// world space on the way, so that a run of them can be drawn together. CreateBuffers has to run
// first, since an append only picks among buffers that exist. The caller pairs records with
// CanJoin, asks Fits, appends with AddToCurrentBatch, draws the current buffers and then calls
// ClearCurrentBatch. The first append chooses the target buffers and later ones continue in them.
// Fits and the append both count through CountAppended, so the room tested is the room used.
constexpr float kEpsilon = 0.000001f;

// A dynamic vertex buffer of the format with the batch's capacity and nothing in it yet; null when it
// cannot be made (the buffer class has logged why).
GFXVertexBuffer* MakeBatchVB(GFXVertexBuffer::VertexFormat eFormat) {
  GFXVertexBuffer* pBuffer = nullptr;
  if (!GFXVertexBuffer::Create(eFormat, GFXVertexBuffer::kUsageDynamic, RendererGeometryBatcher::kMaxVertexCount,
                               pBuffer)) {
    // A failed creation can still leave an object behind, which has to be released before null is
    // returned.
    if (pBuffer) pBuffer->Release();
    return nullptr;
  }
  // The usable count is the fill level at which the next append starts, so a new buffer begins at
  // 0 although its capacity is 1,024.
  pBuffer->SetUsableVertexCount(0);
  return pBuffer;
}

// Takes the pointer by reference so that the member itself becomes null: CreateBuffers then sees
// the buffer as missing and can make it again, and a second release does nothing.
template <typename T>
void ReleaseBuffer(T*& pBuffer) {
  if (pBuffer) pBuffer->Release();
  pBuffer = nullptr;
}

// True for the two batchable formats with a colour in each vertex; those colours are used when the
// caller gives no separate colour source.
bool HasOwnColors(GFXVertexBuffer const* pVB) {
  return pVB->GetVertexFormat() == GFXVertexBuffer::kVertexFormatPNCT ||
         pVB->GetVertexFormat() == GFXVertexBuffer::kVertexFormatTCNP;
}

}  // namespace

bool RendererGeometryBatcher::CreateBuffers(bool bReversedLayouts) {
  // Creation is tried only while there is no index buffer. One that exists, from an earlier call
  // or left by a failed creation, is kept only if it has its full 1,024 indices.
  if (!pIB && GFXIndexBuffer::Create(2, GFXIndexBuffer::kUsageDynamic, kMaxIndexCount, pIB)) {
    pIB->SetUsableIndexCount(0);
  } else if (pIB && pIB->GetIndexCount() != kMaxIndexCount) {
    // Made without its data: unusable.
    ReleaseBuffer(pIB);
  }
  if (bReversedLayouts) {
    if (!pReversedVB) pReversedVB = MakeBatchVB(GFXVertexBuffer::kVertexFormatTNP);
    if (!pReversedColorVB) pReversedColorVB = MakeBatchVB(GFXVertexBuffer::kVertexFormatTCNP);
  } else {
    if (!pVB) pVB = MakeBatchVB(GFXVertexBuffer::kVertexFormatPNT);
    if (!pColorVB) pColorVB = MakeBatchVB(GFXVertexBuffer::kVertexFormatPNCT);
  }
  return true;
}

void RendererGeometryBatcher::DestroyBuffers() {
  ReleaseBuffer(pIB);
  ReleaseBuffer(pVB);
  ReleaseBuffer(pColorVB);
  ReleaseBuffer(pReversedVB);
  ReleaseBuffer(pReversedColorVB);
  // These two only alias buffers released above; left set, IsOpen would still report a batch.
  pCurrentVB = nullptr;
  pCurrentIB = nullptr;
}

bool RendererGeometryBatcher::IsBatchableVertexBuffer(GFXVertexBuffer const* pSource) {
  // The limit applies to the buffer's whole vertex count, not its usable part: 32 vertices pass,
  // 33 do not.
  if (!pSource || pSource->GetVertexCount() > kMaxObjectVertexCount) return false;
  switch (pSource->GetVertexFormat()) {
    case GFXVertexBuffer::kVertexFormatPNT:
    case GFXVertexBuffer::kVertexFormatPNCT:
    case GFXVertexBuffer::kVertexFormatTNP:
    case GFXVertexBuffer::kVertexFormatTCNP:
      return true;
    default:
      return false;
  }
}

bool RendererGeometryBatcher::CanJoin(RenderInfo const& a, RenderInfo const& b, bool bTranslucent) {
  if (!a.IsBatchable() || !b.IsBatchable()) return false;
  // A batch has one material, and ChooseVertexBuffer picks its target by format and colour source,
  // so a difference in any of these needs a separate batch.
  if (a.pMaterial != b.pMaterial || a.iVertexFormat != b.iVertexFormat || a.HasColorVB() != b.HasColorVB()) {
    return false;
  }
  if (bTranslucent) {
    // One draw has one instance opacity, so 0.5 and 0.6 stay apart. A translucent record without a
    // mesh instance cannot be compared and does not join.
    GFXMeshInstance const* pA = a.GetMeshInstance();
    GFXMeshInstance const* pB = b.GetMeshInstance();
    if (!pA || !pB || std::fabs(pA->GetOpacity() - pB->GetOpacity()) >= kEpsilon) return false;
  }
  return true;
}

GFXVertexBuffer* RendererGeometryBatcher::ChooseVertexBuffer(GFXVertexBuffer const* pSource,
                                                             GFXVertexBuffer const* pColors) const {
  switch (pSource->GetVertexFormat()) {
    // A source without colours of its own still goes to the colour buffer when a separate colour
    // source comes with it, because the plain layout has no place for them.
    case GFXVertexBuffer::kVertexFormatPNT:
      return pColors ? pColorVB : pVB;
    case GFXVertexBuffer::kVertexFormatPNCT:
      return pColorVB;
    case GFXVertexBuffer::kVertexFormatTNP:
      return pColors ? pReversedColorVB : pReversedVB;
    case GFXVertexBuffer::kVertexFormatTCNP:
      return pReversedColorVB;
    default:
      return nullptr;
  }
}

// A subset joining a batch that has no index buffer (opened by a subset without one) is expanded to
// one vertex per index; a subset without indices joining an indexed batch gets consecutive ones.
void RendererGeometryBatcher::CountAppended(GFXVertexBuffer const* pSource, GFXIndexBuffer const* pIndices,
                                            bool bBatchIndexed, unsigned int& iVertices,
                                            unsigned int& iIndices) const {
  // For a subset of 20 vertices and 30 indices, an indexed batch grows by 20 vertices and 30
  // indices, an unindexed one by 30 vertices and no indices.
  unsigned int const iSourceVertices = pSource->GetUsableVertexCount();
  if (bBatchIndexed) {
    iVertices = iSourceVertices;
    iIndices = pIndices ? pIndices->GetUsableIndexCount() : iSourceVertices;
  } else {
    iVertices = pIndices ? pIndices->GetUsableIndexCount() : iSourceVertices;
    iIndices = 0;
  }
}

bool RendererGeometryBatcher::Fits(GFXVertexBuffer const* pSource, GFXIndexBuffer const* pIndices,
                                   GFXVertexBuffer const* pColors) const {
  if (!pSource) return false;
  // An open batch fixes the target, so the source's format is not looked at again here; keeping
  // the run to one layout is the job of CanJoin.
  GFXVertexBuffer const* pTarget = pCurrentVB ? pCurrentVB : ChooseVertexBuffer(pSource, pColors);
  if (!pTarget) return false;
  // If an indexed subset would open the batch but the index buffer could not be made, this is null
  // and the subset is counted as one vertex per index, which is also how AddToCurrentBatch stores
  // it.
  GFXIndexBuffer const* pTargetIB = pCurrentVB ? pCurrentIB : (pIndices ? pIB : nullptr);
  unsigned int iVertices, iIndices;
  CountAppended(pSource, pIndices, pTargetIB != nullptr, iVertices, iIndices);
  unsigned int const V = pCurrentVB ? pCurrentVB->GetUsableVertexCount() : 0;
  unsigned int const I = pCurrentIB ? pCurrentIB->GetUsableIndexCount() : 0;
  // Compares with the room left: after 1,000 vertices, 24 more fit and 25 do not. The fill level
  // never passes the capacity, so the unsigned subtraction cannot wrap.
  if (iVertices > pTarget->GetVertexCount() - V) return false;
  return !pTargetIB || iIndices <= pTargetIB->GetIndexCount() - I;
}

bool RendererGeometryBatcher::AddToCurrentBatch(GFXVertexBuffer* pSource, GFXIndexBuffer* pIndices,
                                                GFXVertexBuffer* pColors, Matrix44 const& oModel) {
  // Tested before the batch is opened, so a refused subset leaves the current buffers and their
  // counts untouched.
  if (!Fits(pSource, pIndices, pColors)) return false;
  if (!pCurrentVB) {
    pCurrentVB = ChooseVertexBuffer(pSource, pColors);
    pCurrentIB = pIndices ? pIB : nullptr;
  }
  unsigned int const V = pCurrentVB->GetUsableVertexCount();
  unsigned int const I = pCurrentIB ? pCurrentIB->GetUsableIndexCount() : 0;
  unsigned int const iSourceVertices = pSource->GetUsableVertexCount();
  bool const bExpanded = pIndices && !pCurrentIB;
  unsigned int iVertices, iIndices;
  CountAppended(pSource, pIndices, pCurrentIB != nullptr, iVertices, iIndices);

  if (pCurrentIB && iIndices > 0 && pCurrentIB->Lock(GFXIndexBuffer::kLockModeWrite, I, iIndices)) {
    if (pIndices && pIndices->Lock(GFXIndexBuffer::kLockModeRead, 0, 0)) {
      // V is the vertex count before this append, so source index 5 becomes 105 when the batch
      // already holds 100 vertices.
      for (unsigned int k = 0; k < iIndices; ++k) pCurrentIB->SetIndex(k, pIndices->GetIndex(k) + V);
      pIndices->Unlock();
    } else if (!pIndices) {
      for (unsigned int k = 0; k < iIndices; ++k) pCurrentIB->SetIndex(k, V + k);
    }
    pCurrentIB->Unlock();
    pCurrentIB->SetUsableIndexCount(I + iIndices);
  }

  // An empty source warns on its lock and contributes no vertices.
  if (pSource->Lock(GFXVertexBuffer::kLockModeRead, 0, 0)) {
    if (iVertices > 0 && iSourceVertices > 0 && pCurrentVB->Lock(GFXVertexBuffer::kLockModeWrite, V, iVertices)) {
      bool const bIndicesLocked = bExpanded && pIndices->Lock(GFXIndexBuffer::kLockModeRead, 0, 0);
      // The colour source: the one given (locked apart unless it is the source itself), or the
      // source's own colours.
      GFXVertexBuffer* pColorSource = pColors ? pColors : (HasOwnColors(pSource) ? pSource : nullptr);
      if (pColorSource && !pColorSource->HasColorInfos()) pColorSource = nullptr;
      // The source is already locked at this point, so only a different buffer gets its own lock,
      // and the matching unlock after the loop.
      GFXVertexBuffer* pLockedColors = pColorSource && pColorSource != pSource ? pColorSource : nullptr;
      if (pLockedColors && !pLockedColors->Lock(GFXVertexBuffer::kLockModeRead, 0, 0)) {
        pLockedColors = nullptr;
        pColorSource = nullptr;
      }
      bool const bTargetColors = pCurrentVB->HasColorInfos();

      bool const bTranslationOnly = oModel.IsIdentity33();
      Vector3 const oTranslation = oModel.GetTranslation();
      // A determinant other than 1 means the matrix changes volume: a uniform scale of 2 gives 8
      // and would leave normals twice as long, so they are normalised after the transform.
      bool const bRenormalize = std::fabs(oModel.Determinant33() - 1.0f) >= kEpsilon;
      for (unsigned int k = 0; k < iVertices; ++k) {
        unsigned int iFrom = k;
        // When expanding, vertex k of the batch is a copy of the source vertex that index k names,
        // so shared vertices are duplicated.
        if (bExpanded) iFrom = bIndicesLocked ? pIndices->GetIndex(k) : 0;
        // An index past the source's vertices would read past its data.
        if (iFrom >= iSourceVertices) iFrom = 0;
        float const* pPosition = pSource->GetPosition(iFrom);
        float const* pNormal = pSource->GetNormal(iFrom);
        Vector3 oPosition(pPosition[0], pPosition[1], pPosition[2]);
        Vector3 oNormal(pNormal[0], pNormal[1], pNormal[2]);
        if (bTranslationOnly) {
          oPosition += oTranslation;
        } else {
          oPosition = oModel.TransformVector34(oPosition);
          oNormal = oModel.TransformVector33(oNormal);
          if (bRenormalize) oNormal.Normalize();
        }
        pCurrentVB->SetPosition(k, oPosition.x, oPosition.y, oPosition.z);
        pCurrentVB->SetNormal(k, oNormal.x, oNormal.y, oNormal.z);
        pCurrentVB->SetTexCoord(k, 0, pSource->GetTexCoord(iFrom, 0));
        if (bTargetColors) {
          unsigned char* pTo = pCurrentVB->GetLockedData(k) + pCurrentVB->GetColorOffset();
          // A colour source may have fewer vertices than the subset. Vertices past its end, and
          // those with no colour source, get 0xFF in all four bytes.
          if (pColorSource && iFrom < pColorSource->GetVertexCount()) {
            std::memcpy(pTo, pColorSource->GetLockedData(iFrom) + pColorSource->GetColorOffset(), 4);
          } else {
            std::memset(pTo, 0xFF, 4);
          }
        }
      }
      if (pLockedColors) pLockedColors->Unlock();
      if (bIndicesLocked) pIndices->Unlock();
      pCurrentVB->Unlock();
      // Raised only after the vertices are written, so the next append starts right behind them.
      pCurrentVB->SetUsableVertexCount(V + iVertices);
    }
    pSource->Unlock();
  }

  unsigned int const iNewV = pCurrentVB->GetUsableVertexCount();
  unsigned int const iNewI = pCurrentIB ? pCurrentIB->GetUsableIndexCount() : 0;
  // The margin is 8 x 32 = 256, so 767 vertices still answer true and 768 answer false. The subset
  // stays in the batch either way; false here asks for a draw, not for another append.
  return iNewV + 8 * kMaxObjectVertexCount < kMaxVertexCount && iNewI + 8 * kMaxObjectIndexCount < kMaxIndexCount;
}

void RendererGeometryBatcher::ClearCurrentBatch() {
  // The counts are reset while the pointers still lead to the buffers; otherwise the next batch
  // would start behind the old contents. The buffers themselves are kept for reuse.
  if (pCurrentIB) pCurrentIB->SetUsableIndexCount(0);
  if (pCurrentVB) pCurrentVB->SetUsableVertexCount(0);
  pCurrentVB = nullptr;
  pCurrentIB = nullptr;
}

}  // namespace Veldra::EngineCore
