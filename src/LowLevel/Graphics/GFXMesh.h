#pragma once
// The mesh resource (kind 2, "msh"): an ordered list of subsets that the mesh owns, its bounding
// sphere (always centred on the mesh origin) and box in mesh space, and an optional skeleton shared by
// all subsets. Meshes are drawn through mesh instances, which add materials and per-instance data;
// the mesh also answers which subsets a ray segment hits and which triangles overlap a box.
//
// The file (after the resource header, version 9): flags (u32; bit 0 the skeleton), the sphere's
// centre and radius (version 3 on), the box (version 9 on), the subset count and each subset's record
// (GFXMeshSubset.h) read with the file's version, then the skeleton's name when bit 0 is set. Files
// without a stored box get their volumes computed after loading.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/Ray3.h"
#include "LowLevel/Core/Sphere.h"
#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore {

class GFXMeshSubset;
class GFXSkeleton;
class ResourceFactory;

class GFXMesh : public Resource {
public:
  static constexpr unsigned char kCurrentVersion = 9;

  // Gives the factory the creation function of meshes.
  static void RegisterResourceKind(ResourceFactory& oFactory);

  // Kind 2, can be saved, no subsets, zero volumes.
  GFXMesh();
  ~GFXMesh() override;
  GFXMesh(GFXMesh const&) = delete;
  GFXMesh& operator=(GFXMesh const&) = delete;

  void Release() override;
  // False when the file cannot be opened, its header is refused, the subset count runs past the
  // bytes left ("Trying to load corrupted resource file '%s'") or a subset record fails; the subsets
  // read so far stay. A skeleton that cannot be found warns "Could not load skeleton" (category 3)
  // and the mesh loads without one.
  bool Load() override;
  // Destroys the subsets and lets the skeleton go first.
  bool Reload() override;
  // Recomputes the volumes and writes version 9; false when the file cannot be opened or a subset
  // writes no record (an empty vertex buffer writes none).
  bool Save() override;
  // Bytes of every subset's buffers.
  unsigned int ComputeDeviceMemoryUsed() override;
  unsigned int ComputeSystemMemoryUsed() override { return 32; }

  // An empty subset appended to the list; null when memory runs out.
  GFXMeshSubset* CreateSubset();
  // Nothing for an index past the count; the later subsets move down.
  void DestroySubsetAt(unsigned int iIndex);
  void DestroyAllSubsets();
  unsigned int GetSubsetCount() const { return aSubsets.GetCount(); }
  // The index is not tested.
  GFXMeshSubset* GetSubsetAt(unsigned int iIndex) const { return aSubsets[iIndex]; }

  bool HasSkeleton() const { return (iMeshFlags & kFlagHasSkeleton) != 0; }
  GFXSkeleton* GetSkeleton() const { return pSkeleton; }
  // Holds one reference; subsets resolve their joints against a new skeleton. Null clears the flag.
  void SetSkeleton(GFXSkeleton* pNewSkeleton);
  unsigned int GetFlags() const { return iMeshFlags; }

  // The box of every subset's box and the sphere about the origin through the farthest vertex
  // (radius 0.01 at least). Warns "Mesh '%s' has no subsets" (category 0) for a mesh without any.
  void ComputeBoundingVolumes();
  Box const& GetBoundingBox() const { return oBoundingBox; }
  Sphere const& GetBoundingSphere() const { return oBoundingSphere; }

  // Forwarded to every subset; true when every subset answered true. Each marks the mesh modified.
  bool Optimize();
  bool ComputeNormals();
  bool ComputeAverageNormals();
  bool AverageNormals();
  bool ComputeTexCoordsCubic(float fScale);
  bool ComputeTexCoordsPlanar(float fScale);
  bool ComputeTexCoordsSpherical(float fScale);
  bool ComputeTexCoordsCylindrical(float fScale);

  // Appends, for each triangle-list subset the segment hits from the front, the subset's index (once
  // per subset when neither optional list is given, else once per hit triangle with its squared
  // distance and triangle number). The lists are only appended to. True when anything was appended.
  bool SearchIntersectingSubsets(Ray3 const& oRay, Array<unsigned int>& aSubsets, Array<float>* pDistances,
                                 Array<unsigned int>* pTriangles) const;
  // Appends the three corners of every triangle that overlaps the box.
  bool SearchIntersectingTriangles(Box const& oBox, Array<Vector3>& aCorners) const;

private:
  // Makes an empty mesh; false, with the error "Not enougth memory to allocate mesh.", when memory
  // runs out.
  static bool Create(GFXMesh*& pMesh);

  enum Flag : unsigned int { kFlagHasSkeleton = 0x1 };

  unsigned int iMeshFlags;
  Sphere oBoundingSphere;
  Box oBoundingBox;
  Array<GFXMeshSubset*> aSubsets;  // owned
  GFXSkeleton* pSkeleton;          // counted
};

}  // namespace Veldra::EngineCore
