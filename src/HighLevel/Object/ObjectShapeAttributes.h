#pragma once
// What gives an object visible geometry: one mesh instance (owned; it holds its mesh) and any number
// of curves. The renderer draws it, the scene's ray queries ask it which mesh subsets a ray hits, and
// the object's bounding box comes first from it.
//
// The record keeps a flags byte, the mesh instance and, in a section of their own, the curves (their
// kinds, end colours and points).

#include "HighLevel/Object/ObjectAttributes.h"
#include "LowLevel/Graphics/GFXCurve.h"

namespace Veldra::EngineCore {

class GFXMesh;
class GFXMeshInstance;
class Ray3;

class ObjectShapeAttributes : public ObjectAttributes {
public:
  enum Flag : unsigned char { kFlagHasMeshInstance = 0x2, kFlagHasCurves = 0x4 };

  ObjectShapeAttributes() : iFlags(0), pMeshInstance(nullptr) {}
  // Destroys the mesh instance and the curves.
  ~ObjectShapeAttributes() override;
  // A copy would share the owned instance and destroy it twice: shapes copy through Copy.
  ObjectShapeAttributes(ObjectShapeAttributes const&) = delete;
  ObjectShapeAttributes& operator=(ObjectShapeAttributes const&) = delete;

  // An empty section changes nothing. False, the instance destroyed and a warning logged, when the
  // mesh instance cannot be read.
  bool Load(File& oFile, unsigned char iVersion) override;
  bool Save(File& oFile) override;
  // The source's mesh instance, copied; a source without one leaves this shape as it is. Curves are
  // not copied.
  bool Copy(Object const* pSource) override;
  // The mesh, its skeleton, and each material the instance gives a subset with what it refers to.
  bool SearchReferencedResources(int iType, Array<ResourceRef>& aFound, bool bOnlyModified,
                                 bool bSkipModelObjects) const override;

  GFXMeshInstance* GetMeshInstance() { return pMeshInstance; }
  GFXMeshInstance const* GetMeshInstance() const { return pMeshInstance; }
  GFXMesh* GetMesh() const;
  // Replaces any instance by a new one on the mesh (none for null); false when memory runs out.
  bool CreateMeshInstance(GFXMesh* pMesh);
  void DestroyMeshInstance();
  // The instance stays, emptied: its colour buffers and materials gone, its mesh released (and with
  // it any skinning). Nothing without an instance.
  void ResetMeshInstance();

  // Null when the list cannot grow.
  GFXCurve* AddCurve();
  // The index must be below the count; the later curves move down.
  void RemoveCurveAt(unsigned int iIndex);
  unsigned int GetCurveCount() const { return aCurves.GetCount(); }
  GFXCurve* GetCurveAt(unsigned int iIndex) { return &aCurves[iIndex]; }
  GFXCurve const* GetCurveAt(unsigned int iIndex) const { return &aCurves[iIndex]; }
  bool HasCurves() const { return (iFlags & kFlagHasCurves) != 0; }
  unsigned char GetFlags() const { return iFlags; }

  // The ray is in scene space. Per hit triangle: the subset, and when asked the squared scene-space
  // distance from the ray's start and the triangle's number in its subset.
  bool SearchIntersectingMeshSubsets(Ray3 const& oRay, Array<unsigned int>& aSubsets, Array<float>* pSquaredDistances,
                                     Array<unsigned int>* pTriangles) const;
  // The nearest hit (the first among equals).
  bool SearchNearestIntersectingMeshSubset(Ray3 const& oRay, unsigned int& iSubset, float* pSquaredDistance,
                                           unsigned int* pTriangle) const;

  // The scene-space box of the mesh (with a skinned pose's joints) and the curves; false, all zeros,
  // without either. Public here: the renderer and the scene queries ask shapes for it.
  bool ComputeBoundingBox(Box& oBox) const override;

protected:
  // A skinned instance goes back to its initial pose.
  void OnObjectReinit() override;

private:
  void LoadCurves(File& oFile);
  void SaveCurves(File& oFile) const;

  unsigned char iFlags;
  GFXMeshInstance* pMeshInstance;  // owned
  Array<GFXCurve> aCurves;
};

}  // namespace Veldra::EngineCore
