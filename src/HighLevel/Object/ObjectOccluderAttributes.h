#pragma once
// Occluding geometry of an object: triangles in its local frame, and the local box that bounds
// them. The renderer takes the object for an occluder when it meets it in a view. Triangles are
// authored data: they are only added while the object record loads.

#include "HighLevel/Object/ObjectAttributes.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/Vector3.h"

namespace Veldra::EngineCore {

class ObjectOccluderAttributes : public ObjectAttributes {
public:
  struct Triangle {
    Vector3 p0, p1, p2;
  };

  ObjectOccluderAttributes() = default;
  ObjectOccluderAttributes(ObjectOccluderAttributes const&) = delete;
  // The owner, the triangles (into an emptied list) and the local box.
  ObjectOccluderAttributes& operator=(ObjectOccluderAttributes const& other);

  // A count larger than what the section holds is cut to the triangles it has room for.
  bool Load(File& oFile, unsigned char iVersion) override;
  bool Save(File& oFile) override;
  bool Copy(Object const* pSource) override;

  unsigned int GetTriangleCount() const { return aTriangles.GetCount(); }
  // No range check: the index stays below the count.
  Vector3 const& GetTrianglePoint0(unsigned int i) const { return aTriangles[i].p0; }
  Vector3 const& GetTrianglePoint1(unsigned int i) const { return aTriangles[i].p1; }
  Vector3 const& GetTrianglePoint2(unsigned int i) const { return aTriangles[i].p2; }
  // The local box is not recomputed: loading recomputes it once after all triangles.
  void AddTriangle(Vector3 const& p0, Vector3 const& p1, Vector3 const& p2);
  Box const& GetLocalBoundingBox() const { return oLocalBox; }

  // False, the box all zero, when the local box is all zero (no triangles, or all at the origin);
  // otherwise the box of the local box's corners carried to scene space.
  bool ComputeBoundingBox(Box& oBox) const override;

private:
  void ComputeLocalBoundingBox();

  Array<Triangle> aTriangles;
  Box oLocalBox;
};

}  // namespace Veldra::EngineCore
