#pragma once
// Geometry batching of the shape pass: runs of consecutive draw records that are small, unlit and
// share a material are copied on the processor, already in world space, into one dynamic vertex
// buffer (and one dynamic index buffer when the run is indexed) and drawn with one draw call under an
// identity model matrix.
//
// The batch's fill level lives in the buffers themselves: the usable vertex count of the current
// vertex buffer and the usable index count of the current index buffer are what has been appended.
// The room test after each append keeps a margin of eight of the largest batchable subsets, which
// bounds the batch only in steps of 256; a subset may still bring more than that (many indices, or
// one vertex per index when an indexed subset joins a batch opened without indices). So whoever
// appends asks Fits first, and draws the open batch (or the subset alone) when it does not: nothing
// is ever written past the buffers' 1,024 vertices and indices.
//
// Only position, normal, texture coordinate 0 and colour reach the batch, which is why only the
// vertex formats 1, 15, 17 and 18 are batchable. Main thread only.

namespace Veldra::EngineCore {

class GFXIndexBuffer;
class GFXVertexBuffer;
class Matrix44;
class RenderInfo;

class RendererGeometryBatcher {
public:
  static constexpr unsigned int kMaxVertexCount = 1024;
  static constexpr unsigned int kMaxIndexCount = 1024;
  // The largest vertex count of a batchable subset, and the unit of the room test's margin.
  static constexpr unsigned int kMaxObjectVertexCount = 32;
  static constexpr unsigned int kMaxObjectIndexCount = 32;

  // No buffers, no batch open.
  RendererGeometryBatcher() = default;
  // Releases the buffers.
  ~RendererGeometryBatcher() { DestroyBuffers(); }
  RendererGeometryBatcher(RendererGeometryBatcher const&) = delete;
  RendererGeometryBatcher& operator=(RendererGeometryBatcher const&) = delete;

  // Makes each buffer still missing: the 16-bit index buffer, then the vertex buffers of formats 1
  // and 15 (or, for a device that wants reversed layouts, 17 and 18), all dynamic and empty. A
  // buffer that cannot be made stays missing (the buffer class has said why); true.
  bool CreateBuffers(bool bReversedLayouts);
  // Releases every buffer and closes the batch.
  void DestroyBuffers();

  // Whether a subset drawn from this vertex buffer is small enough and of a batchable format.
  static bool IsBatchableVertexBuffer(GFXVertexBuffer const* pVB);
  // Whether record a may join a batch with the record b after it: both batchable, the same material,
  // vertex format and colour-buffer bit, and in the translucent list instance opacities within
  // 0.000001. Projectors on a record keep it out (the caller tests that).
  static bool CanJoin(RenderInfo const& a, RenderInfo const& b, bool bTranslucent);

  // Whether the subset can be appended to the open batch (or open a new one) without passing either
  // buffer's capacity, and a buffer of its layout exists.
  bool Fits(GFXVertexBuffer const* pVB, GFXIndexBuffer const* pIB, GFXVertexBuffer const* pColorVB) const;
  // Appends the subset (its vertex buffer, the index buffer drawn or null, the colour source or null,
  // which may be the vertex buffer itself) transformed by the model matrix. Opens the batch by the
  // subset's layout when none is open. True when the batch has room for more; false when it must be
  // drawn now, or when no buffer of the layout exists (nothing appended). A subset that does not Fit
  // is not appended.
  bool AddToCurrentBatch(GFXVertexBuffer* pVB, GFXIndexBuffer* pIB, GFXVertexBuffer* pColorVB, Matrix44 const& oModel);
  // Empties and closes the batch.
  void ClearCurrentBatch();

  bool IsOpen() const { return pCurrentVB != nullptr; }
  // The batch's buffers to draw; null when closed (the index buffer also when it is not indexed).
  GFXVertexBuffer* GetCurrentVB() const { return pCurrentVB; }
  GFXIndexBuffer* GetCurrentIB() const { return pCurrentIB; }
  GFXIndexBuffer* GetIndexBuffer() const { return pIB; }
  GFXVertexBuffer* GetVertexBuffer(bool bColor, bool bReversed) const {
    return bReversed ? (bColor ? pReversedColorVB : pReversedVB) : (bColor ? pColorVB : pVB);
  }

private:
  // The batch buffer a subset of this format (with or without a separate colour source) goes to.
  GFXVertexBuffer* ChooseVertexBuffer(GFXVertexBuffer const* pVB, GFXVertexBuffer const* pColorVB) const;
  // What appending the subset adds, by the open batch (or the one it would open).
  void CountAppended(GFXVertexBuffer const* pVB, GFXIndexBuffer const* pIB, bool bBatchIndexed,
                     unsigned int& iVertices, unsigned int& iIndices) const;

  GFXIndexBuffer* pIB = nullptr;               // counted, as every buffer here
  GFXVertexBuffer* pVB = nullptr;              // format 1
  GFXVertexBuffer* pColorVB = nullptr;         // format 15
  GFXVertexBuffer* pReversedVB = nullptr;      // format 17
  GFXVertexBuffer* pReversedColorVB = nullptr;  // format 18
  GFXVertexBuffer* pCurrentVB = nullptr;       // one of the above while a batch is open; not counted
  GFXIndexBuffer* pCurrentIB = nullptr;        // pIB while the open batch is indexed; not counted
};

}  // namespace Veldra::EngineCore
