#pragma once
// The navigation controller of an object: it stands the object on a node of its scene's navigation
// graph, finds a path to a target node of the same cluster, and each frame walks the object along it,
// its speed growing by a constant acceleration up to a limit, on a Catmull-Rom course through the
// path's nodes with the height linear between nodes plus an offset.
//
// The path holds node indices, the target first and the next node to reach last, so it is consumed
// from its end without copying. The controller sets the in-use bit of the node it stands on and of
// the one it heads for, and clears it on nodes it leaves; the bit is one flag, not a count. Without a
// scene every operation that needs the graph does nothing. Main thread only.

#include <cfloat>

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/Vector3.h"

namespace Veldra::EngineCore {

class File;
class Object;
class SceneNavigationManager;

class NAVController {
public:
  static constexpr unsigned int kNone = 0xFFFFFFFF;

  NAVController();
  NAVController(NAVController const&) = delete;
  NAVController& operator=(NAVController const&) = delete;
  virtual ~NAVController();

  Object* GetObject() const { return pObject; }
  void SetObject(Object* pOwner) { pObject = pOwner; }

  // Places the object on the node (raised by the height offset), takes its cluster and resets the
  // movement and path. Nothing for the current node or an owner in no scene.
  void SetCurrentNode(unsigned int iNode);
  // The node nearest to the owner's own translation.
  void SetNearestCurrentNode();
  // The node becomes the target when it lies in the current cluster, else the target becomes none;
  // either way the movement and path reset. Nothing changes, false, for a node number at or past the
  // graph's node count (scripts pass any number) or an owner in no scene. Whether the target now is
  // the node.
  bool SetTargetNode(unsigned int iNode);
  // Values not above 0 store 0.
  void SetSpeedLimit(float fLimit) { fSpeedLimit = fLimit > 0.0f ? fLimit : 0.0f; }
  void SetAcceleration(float fValue) { fAcceleration = fValue; }
  // Moves the owner along Y by the change when it is in a scene.
  void SetYOffset(float fOffset);
  // Stores the length and cuts the current path to it.
  void SetPathMaxLength(float fLength);
  void ResetCurrentPath() { aPath.RemoveAll(false); }

  // Runs RunOneFramePathFinding when dt exceeds 1e-6. True.
  bool RunOneFrame(float fElapsedSeconds);
  // Plans when there is a target but no path, then moves the owner along the path. True.
  bool RunOneFramePathFinding(float fElapsedSeconds);
  // Back to idle: in-use bits cleared, nodes none, speed, acceleration, limit, path length and velocity
  // to their defaults, the path freed; progress, height offset, target distance and cluster stay. True.
  bool Reinit();
  // The current node, speed, target, acceleration and limit; false for null.
  bool Copy(NAVController const* pOther);
  // The controller's record is an empty section: saving writes one, loading skips one. True.
  bool Load(File& oFile, unsigned char iVersion);
  bool Save(File& oFile) const;

  unsigned int GetCurrentNode() const { return iCurrentNode; }
  unsigned int GetTargetNode() const { return iTargetNode; }
  unsigned int GetCurrentCluster() const { return iCurrentCluster; }
  float GetTargetNodeDistance() const { return fTargetNodeDistance; }
  float GetCurrentSpeed() const { return fCurrentSpeed; }
  Vector3 const& GetCurrentVelocity() const { return vCurrentVelocity; }
  float GetAcceleration() const { return fAcceleration; }
  float GetSpeedLimit() const { return fSpeedLimit; }
  float GetYOffset() const { return fYOffset; }
  float GetPathMaxLength() const { return fPathMaxLength; }
  unsigned int GetCurrentPathNodeCount() const { return aPath.GetCount(); }
  unsigned int GetCurrentPathNodeAt(unsigned int i) const { return aPath[i]; }

private:
  SceneNavigationManager* GetManager() const;
  // Sets or clears the node's in-use bit; nothing for none or a node the graph no longer has.
  void MarkInUse(SceneNavigationManager* pManager, unsigned int iNode, bool bInUse) const;
  void LimitCurrentPathLength();
  // The point at the progress (clamped to 0..1 and stored back) on the course toward the next node.
  Vector3 ComputeNextPosition(SceneNavigationManager const* pManager, unsigned int iNext);
  void ResetMovement();

  Object* pObject;  // the owner; not owned
  Array<unsigned int, kMemoryCategoryNavigation> aPath;  // the target first, the next node last (FindPath's order)
  float fCurrentSpeed;  // units per second
  float fProgress;      // 0..1 from the current node to the next
  unsigned int iPreviousNode;
  unsigned int iCurrentNode;
  unsigned int iNextNode;
  unsigned int iTargetNode;
  float fAcceleration;
  float fSpeedLimit;
  Vector3 vCurrentVelocity;
  float fTargetNodeDistance;
  float fYOffset;
  float fPathMaxLength;
  unsigned int iCurrentCluster;
};

}  // namespace Veldra::EngineCore
