#pragma once
// One ribbon trail placed on an object: its trail (counted), the object's transform as its parent,
// and the two anchors relative to it. A stand-in until the trails issue gives trails their segments:
// a frame grows nothing. Its record keeps the trail's name and both anchors.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Vector3.h"
#include "LowLevel/Resource/ResourceRef.h"

namespace Veldra::EngineCore {

class File;
class GFXPolygonTrail;
class Transform;

class GFXPolygonTrailInstance {
public:
  GFXPolygonTrailInstance();
  // Releases the trail.
  virtual ~GFXPolygonTrailInstance();
  GFXPolygonTrailInstance(GFXPolygonTrailInstance const&) = delete;
  GFXPolygonTrailInstance& operator=(GFXPolygonTrailInstance const&) = delete;

  // Holds one reference.
  void SetPolygonTrail(GFXPolygonTrail* pTrail);
  GFXPolygonTrail* GetPolygonTrail() const { return pPolygonTrail; }
  void SetParentTransform(Transform const* pTransform) { pParentTransform = pTransform; }
  Transform const* GetParentTransform() const { return pParentTransform; }
  // i is 0 or 1.
  void SetAnchorPosition(unsigned int i, Vector3 const& v) { aAnchors[i & 1] = v; }
  Vector3 const& GetAnchorPosition(unsigned int i) const { return aAnchors[i & 1]; }

  void RunOneFrame(float fElapsedSeconds);
  void Reinit();
  // False, with a warning, when the named trail cannot be had; an empty name is a trail without one.
  bool Load(File& oFile);
  bool Save(File& oFile);
  bool SearchReferencedResources(int iType, Array<ResourceRef>& aFound, bool bOnlyModified) const;

private:
  GFXPolygonTrail* pPolygonTrail;    // counted
  Transform const* pParentTransform;  // not owned
  Vector3 aAnchors[2];
};

}  // namespace Veldra::EngineCore
