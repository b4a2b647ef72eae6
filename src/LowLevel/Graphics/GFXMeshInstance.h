#pragma once
// What a shape object draws, as far as the game runtime uses one today: one mesh and, per subset,
// the material to draw it with and an optional per-vertex colour buffer. Lightmaps, material
// overrides, skinning and the instance record come with the graphics subsystem; an instance has
// neither a lightmap texture nor overridden material parameters yet. Not counted: its owner makes
// and deletes it.

#include "LowLevel/Core/Array.h"

namespace Veldra::EngineCore {

class GFXMaterial;
class GFXMesh;
class GFXTexture;
class GFXVertexBuffer;

class GFXMeshInstance {
public:
  GFXMeshInstance() : iFlags(0), pMesh(nullptr) {}
  // Releases the colour buffers, the materials and the mesh.
  ~GFXMeshInstance();
  GFXMeshInstance(GFXMeshInstance const&) = delete;
  GFXMeshInstance& operator=(GFXMeshInstance const&) = delete;

  // Holds one reference of the mesh; the same mesh changes nothing.
  void SetMesh(GFXMesh* pNewMesh);
  GFXMesh* GetMesh() const { return pMesh; }

  // The list grows with empty entries up to the index; each entry holds one reference; null empties
  // it. Nothing when memory runs out.
  void SetMaterial(unsigned int iIndex, GFXMaterial* pMaterial);
  // Null past the count.
  GFXMaterial* GetMaterial(unsigned int iIndex) const;
  void ClearMaterials();

  // Colour buffers are of vertex format 3 (another format is ignored). Setting one marks the
  // instance as having colour buffers; when the last one goes the list is emptied.
  void SetColorVB(unsigned int iIndex, GFXVertexBuffer* pBuffer);
  bool HasColorVBs() const { return (iFlags & kFlagHasColorVBs) != 0; }
  bool HasColorVB(unsigned int iIndex) const { return GetColorVB(iIndex) != nullptr; }
  // Null without colour buffers or past the count.
  GFXVertexBuffer* GetColorVB(unsigned int iIndex) const;
  void ClearColorVBs();

  GFXTexture* GetLightMapTexture() const { return nullptr; }
  bool HasOverriddenMaterialParameters() const { return (iFlags & kFlagHasOverrides) != 0; }

  // The other instance's mesh, materials and colour buffers (shared, counted); false for null.
  bool Copy(GFXMeshInstance const* pOther);

private:
  enum Flag : unsigned char { kFlagHasOverrides = 0x02, kFlagHasColorVBs = 0x04 };

  unsigned char iFlags;
  GFXMesh* pMesh;                       // counted
  Array<GFXMaterial*> aMaterials;       // each counted, or null
  Array<GFXVertexBuffer*> aColorVBs;    // each counted, or null
};

}  // namespace Veldra::EngineCore
