#pragma once
// One running ribbon trail of an object's effects: at its trail's generation step it records the two
// anchors (in scene space) as a new segment of a fixed ring, ages the segments and drops those older
// than the trail's life time; the newest segment follows the anchors until the next one is recorded.
// Main thread only.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Vector3.h"
#include "LowLevel/Graphics/GFXRenderable.h"
#include "LowLevel/Resource/ResourceRef.h"

namespace Veldra::EngineCore {

class File;
class GFXPolygonTrail;
class Transform;

// One segment of the ring, as the device draws it.
struct GFXPolygonTrailSegment {
  unsigned char iFrozen;  // 1: no longer follows the anchors (paused); the strip ends after it
  float fAge;             // seconds since it was recorded
  Vector3 oPoint0;        // scene space when a parent transform is set
  Vector3 oPoint1;
};

class GFXPolygonTrailInstance : public GFXRenderable {
public:
  enum Flag : unsigned int { kFlagPaused = 0x02, kFlagReinitRequested = 0x04 };

  // No trail; anchor 1 at (0, 0, -1).
  GFXPolygonTrailInstance();
  // Releases the trail and frees the ring.
  ~GFXPolygonTrailInstance() override;
  GFXPolygonTrailInstance(GFXPolygonTrailInstance const&) = delete;
  GFXPolygonTrailInstance& operator=(GFXPolygonTrailInstance const&) = delete;

  // Holds one reference. A new trail without auto start is stopped.
  void SetPolygonTrail(GFXPolygonTrail* pTrail);
  GFXPolygonTrail* GetPolygonTrail() const { return pPolygonTrail; }
  GFXPolygonTrailSegment const* GetSegmentList() const { return pSegments; }
  unsigned short GetSegmentCount() const { return iCapacity; }
  unsigned short GetSegmentAliveCount() const { return iAliveCount; }
  unsigned short GetSegmentAliveFirst() const { return iAliveFirst; }
  void SetParentTransform(Transform const* pTransform) { pParentTransform = pTransform; }
  Transform const* GetParentTransform() const { return pParentTransform; }
  // In the parent transform's space.
  Vector3 const& GetAnchorPosition0() const { return oAnchor0; }
  Vector3 const& GetAnchorPosition1() const { return oAnchor1; }
  void SetAnchorPosition0(Vector3 const& v) { oAnchor0 = v; }
  void SetAnchorPosition1(Vector3 const& v) { oAnchor1 = v; }

  void RunOneFrame(float dt);
  void Reinit();
  void Play() { iFlags &= ~kFlagPaused; }
  // No new segment; the newest stops following the anchors.
  void Pause();
  // Empty at once; nothing is recorded until Play.
  void Stop();
  bool IsPaused() const { return (iFlags & kFlagPaused) != 0; }

  // One record: a section with version 1, the trail's name and both anchors. Load reads the whole
  // record and answers false, with a warning, when the named trail cannot be had (or the name is
  // empty); Save writes nothing and answers false without a trail.
  bool Load(File& oFile);
  bool Save(File& oFile);
  bool SearchReferencedResources(int iType, Array<ResourceRef>& aFound, bool bOnlyModified) const;

private:
  bool CreateSegmentList();
  void DestroySegmentList();
  void CreateSomeSegments(float dt);
  // A single segment is never made alone: segments come in runs from CreateSomeSegments.
  void CreateOneSegment() {}
  void Restart();
  Vector3 ToScene(Vector3 v) const;

  unsigned int iFlags;
  GFXPolygonTrail* pPolygonTrail;  // counted
  GFXPolygonTrailSegment* pSegments;  // owned ring
  unsigned short iCapacity;
  unsigned short iAliveCount;
  unsigned short iAliveFirst;
  float fGenerationTime;
  Vector3 oAnchor0;
  Vector3 oAnchor1;
  Transform const* pParentTransform;  // not owned
};

}  // namespace Veldra::EngineCore
