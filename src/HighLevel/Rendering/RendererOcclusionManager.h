#pragma once
// Culls shapes and reflectors that were hidden behind occluders in recent frames, with the device's
// hardware occlusion queries. Each frame, in the view drawn to the screen, it reads the answers of
// the queries issued the frame before, tells the display lists which objects count as occluded,
// queues this frame's candidates and, once the occluders are drawn, draws each candidate's world box
// inside a query. An object counts as occluded after four answers of zero samples in a row; one
// visible answer shows it again.
//
// Answers are never waited for: an answer that is not ready puts the manager in a pending state in
// which it queues and submits nothing, keeps answering from the counts it has, and resumes reading
// at that answer in the next collection. Candidates are shuffled every frame (Math::Rand), so that
// the objects whose queries a failed creation leaves out differ from frame to frame.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/PointerHashTable.h"

namespace Veldra::EngineCore {

class Box;
class GFXMaterial;
class GFXMesh;
class Object;
class Renderer;

class RendererOcclusionManager {
public:
  // Zero answers in a row after which an object counts as occluded.
  static constexpr unsigned int kZeroAnswersToCull = 4;
  // A box needs two sides longer than this to pass any sample: a point's or a line's (a curve's)
  // would answer zero wherever it stands, and its visible object would be culled. The display lists
  // queue no object whose box fails HasArea.
  static constexpr float kMinQueryExtent = 0.0001f;
  static bool HasArea(Box const& oBox);

  // Makes the unit box and its material through the resource factory (each left missing when it
  // cannot be made: no box is then drawn, so nothing is ever culled).
  RendererOcclusionManager();
  // Releases the box and its material, and deletes the pooled queries while the device is open.
  ~RendererOcclusionManager();
  RendererOcclusionManager(RendererOcclusionManager const&) = delete;
  RendererOcclusionManager& operator=(RendererOcclusionManager const&) = delete;

  void SetRenderer(Renderer* pOwner) { pRenderer = pOwner; }
  Renderer* GetRenderer() const { return pRenderer; }
  // The hardware occlusion option: off, nothing is occluded and the next submission drops every count.
  void Enable(bool b) { bEnabled = b; }
  bool IsEnabled() const { return bEnabled; }

  // A main view's calls, outside the pending state: an occluder was met (the object is not kept);
  // the object is a candidate for a query.
  void AddOccluder(Object* pObject);
  void AddQuery(Object* pObject);
  // False when disabled or when the object has fewer than four zero answers in a row.
  bool IsOccluded(Object const* pObject) const;
  // Reads the answers of the last submission, stopping at the first that is not ready.
  void CollectResults();
  // Issues this frame's queries: the candidates' boxes, drawn after the occluders.
  void SubmitQueries();

  bool IsCollectPending() const { return bCollectPending; }
  bool HasOccluders() const { return bHasOccluders; }
  // Zero answers in a row counted for the object (0 without an entry).
  unsigned int GetZeroSampleCount(Object const* pObject) const;
  unsigned int GetSubmittedQueryCount() const { return oSubmittedQueries.GetCount(); }
  unsigned int GetPendingObjectCount() const { return aPendingObjects.GetCount(); }
  unsigned int GetQueryPoolSize() const { return aQueryPool.GetCount(); }

private:
  void DrawObjectBox(Object const* pObject);

  Renderer* pRenderer = nullptr;  // the owner
  bool bEnabled = true;
  bool bHasOccluders = false;
  bool bCollectPending = false;
  unsigned int iNextResult = 0;                      // first submitted query still to be read
  PointerHashTable<unsigned int> oZeroSampleCounts;  // by object; no entry after a visible answer
  PointerHashTable<unsigned int> oSubmittedQueries;  // by object: the query handle of the last submission
  Array<unsigned int> aQueryPool;                    // device queries, reused every frame
  Array<Object*> aPendingObjects;                    // this frame's candidates; not counted
  GFXMesh* pBoxMesh = nullptr;                       // counted; a unit box about the origin
  GFXMaterial* pBoxMaterial = nullptr;               // counted; no depth writes, double-sided
};

}  // namespace Veldra::EngineCore
