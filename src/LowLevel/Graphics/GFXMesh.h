#pragma once
// The mesh resource (kind 2, "msh"), as far as the game runtime uses one today: an ordered list of
// subsets that the mesh owns, its bounding volumes and whether it has a skeleton. Mesh files,
// skeletons and the geometry operations come with the graphics subsystem: a mesh is built by code
// (the game's merge of runtime shapes) and loads from no file yet.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/Sphere.h"
#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore {

class GFXMeshSubset;
class ResourceFactory;

class GFXMesh : public Resource {
public:
  // Gives the factory the creation function of meshes.
  static void RegisterResourceKind(ResourceFactory& oFactory);

  // Kind 2, can be saved, no subsets, zero volumes.
  GFXMesh();
  ~GFXMesh() override;
  GFXMesh(GFXMesh const&) = delete;
  GFXMesh& operator=(GFXMesh const&) = delete;

  void Release() override;
  // Mesh files are not read or written yet: false.
  bool Load() override { return false; }
  bool Reload() override { return false; }
  bool Save() override { return false; }

  // An empty subset appended to the list; null when memory runs out.
  GFXMeshSubset* CreateSubset();
  // Nothing for an index past the count; the later subsets move down.
  void DestroySubsetAt(unsigned int iIndex);
  void DestroyAllSubsets();
  unsigned int GetSubsetCount() const { return aSubsets.GetCount(); }
  // The index is not tested.
  GFXMeshSubset* GetSubsetAt(unsigned int iIndex) const { return aSubsets[iIndex]; }

  bool HasSkeleton() const { return (iMeshFlags & kFlagHasSkeleton) != 0; }
  // The box around every vertex position of every subset and the sphere around the box; zero
  // without positions.
  void ComputeBoundingVolumes();
  Box const& GetBoundingBox() const { return oBoundingBox; }
  Sphere const& GetBoundingSphere() const { return oBoundingSphere; }

private:
  // Makes an empty mesh; false, with the error "Not enougth memory to allocate mesh.", when memory
  // runs out.
  static bool Create(GFXMesh*& pMesh);

  enum Flag : unsigned int { kFlagHasSkeleton = 0x1 };

  unsigned int iMeshFlags;
  Sphere oBoundingSphere;
  Box oBoundingBox;
  Array<GFXMeshSubset*> aSubsets;  // owned
};

}  // namespace Veldra::EngineCore
