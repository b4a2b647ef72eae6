#pragma once
// One piece of a mesh drawn with one material, as far as the game runtime uses one today: its vertex
// buffer and its full-detail index buffer. Levels of detail, the tangent buffer, skinning joints,
// the bounding box and the culling tree come with the graphics subsystem. The mesh owns its subsets.

namespace Veldra::EngineCore {

class GFXIndexBuffer;
class GFXVertexBuffer;

class GFXMeshSubset {
public:
  GFXMeshSubset() : iFlags(0), pIB(nullptr), pVB(nullptr) {}
  // Releases both buffers.
  ~GFXMeshSubset();
  GFXMeshSubset(GFXMeshSubset const&) = delete;
  GFXMeshSubset& operator=(GFXMeshSubset const&) = delete;

  // Each holds one reference of its buffer; the same buffer changes nothing, null lets it go.
  void SetVB(GFXVertexBuffer* pBuffer);
  void SetIB(GFXIndexBuffer* pBuffer);
  GFXVertexBuffer* GetVB() const { return pVB; }
  // The full-detail index buffer (levels of detail do not exist yet: any other level answers null).
  GFXIndexBuffer* GetIB(unsigned int iLOD = 0) const { return iLOD == 0 ? pIB : nullptr; }
  bool HasIB() const { return (iFlags & kFlagHasIB) != 0; }

private:
  enum Flag : unsigned int { kFlagHasIB = 0x1 };

  unsigned int iFlags;
  GFXIndexBuffer* pIB;   // counted
  GFXVertexBuffer* pVB;  // counted
};

}  // namespace Veldra::EngineCore
