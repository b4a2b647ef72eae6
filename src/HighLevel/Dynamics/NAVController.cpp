/*
 * Moves an object from node to node over the scene's navigation graph. SetCurrentNode places it
 * and SetTargetNode names the goal; RunOneFrame then looks for a path when it holds none, gathers
 * speed and carries the object along until the goal becomes the current node. The path is stored
 * goal first and next node last, so progress takes nodes off its end. Occupied nodes are marked in
 * the scene's navigation manager, and SetCurrentNode and Reinit release these marks. The current
 * node has to be set before the target, because a target is accepted only within the current
 * node's cluster.
 */
#include "HighLevel/Dynamics/NAVController.h"

#include "HighLevel/Object/Object.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneNavigationManager.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Transform.h"

namespace Veldra::EngineCore {

namespace {

constexpr float kDefaultAcceleration = 1.0f;
constexpr float kDefaultSpeedLimit = 10.0f;

}  // namespace

NAVController::NAVController()
    : pObject(nullptr),
      fCurrentSpeed(0.0f),
      fProgress(0.0f),
      iPreviousNode(kNone),
      iCurrentNode(kNone),
      iNextNode(kNone),
      iTargetNode(kNone),
      fAcceleration(kDefaultAcceleration),
      fSpeedLimit(kDefaultSpeedLimit),
      vCurrentVelocity(0.0f),
      fTargetNodeDistance(0.0f),
      fYOffset(0.0f),
      fPathMaxLength(FLT_MAX),
      iCurrentCluster(kNone) {}

NAVController::~NAVController() { Reinit(); }

// Null while the controller has no object or the object is in no scene; callers test for this
// before touching the graph.
SceneNavigationManager* NAVController::GetManager() const {
  Scene* pScene = pObject ? pObject->GetScene() : nullptr;
  return pScene ? pScene->GetNavigationManager() : nullptr;
}

// An index outside the graph is ignored, so callers can pass nodes that are unset or left over
// from a larger graph. The manager itself must not be null.
void NAVController::MarkInUse(SceneNavigationManager* pManager, unsigned int iNode, bool bInUse) const {
  if (iNode < pManager->GetNodeCount()) pManager->SetNodeInUseAt(iNode, bInUse);
}

void NAVController::ResetMovement() {
  fCurrentSpeed = 0.0f;
  fProgress = 0.0f;
  vCurrentVelocity.SetNull();
  fTargetNodeDistance = 0.0f;
  aPath.RemoveAll(false);
}

void NAVController::SetCurrentNode(unsigned int iNode) {
  SceneNavigationManager* pManager = GetManager();
  if (iNode == iCurrentNode || !pManager) return;
  // The old marks go before the new one is set: the new node may be one of the old three and must
  // end up marked.
  MarkInUse(pManager, iPreviousNode, false);
  MarkInUse(pManager, iCurrentNode, false);
  MarkInUse(pManager, iNextNode, false);
  MarkInUse(pManager, iNode, true);
  iCurrentNode = iNode;
  ResetMovement();
  iPreviousNode = iNextNode = iTargetNode = iCurrentCluster = kNone;
  // With an index outside the graph the object stays where it is and no cluster is set.
  if (iNode >= pManager->GetNodeCount()) return;
  Transform& oTransform = pObject->GetTransform();
  oTransform.SetTranslation(pManager->GetNodePositionAt(iNode), Transform::kSpaceGlobal);
  oTransform.Translate(Vector3(0.0f, fYOffset, 0.0f), Transform::kSpaceGlobal);
  iCurrentCluster = pManager->GetNodeClusterAt(iNode);
}

void NAVController::SetNearestCurrentNode() {
  SceneNavigationManager* pManager = GetManager();
  if (!pManager) return;
  SetCurrentNode(pManager->FindNearestNode(pObject->GetTransform().GetTranslation(Transform::kSpaceParent)));
}

bool NAVController::SetTargetNode(unsigned int iNode) {
  SceneNavigationManager* pManager = GetManager();
  if (!pManager || iNode >= pManager->GetNodeCount()) return false;
  if (iNode != iTargetNode) {
    // A node in another cluster clears the target, and the call returns false. Asking again for
    // the present target changes nothing, so the movement under way goes on.
    iTargetNode = pManager->GetNodeClusterAt(iNode) == iCurrentCluster ? iNode : kNone;
    ResetMovement();
  }
  return iTargetNode == iNode;
}

void NAVController::SetYOffset(float fOffset) {
  if (fOffset == fYOffset) return;
  float const fChange = fOffset - fYOffset;
  fYOffset = fOffset;
  // Only the difference is applied: going from 1 to 3 lifts the object by 2. Without a scene the
  // offset is just stored for later placements.
  if (pObject && pObject->GetScene()) pObject->GetTransform().Translate(Vector3(0.0f, fChange, 0.0f), Transform::kSpaceGlobal);
}

void NAVController::SetPathMaxLength(float fLength) {
  fPathMaxLength = fLength;
  LimitCurrentPathLength();
}

void NAVController::LimitCurrentPathLength() {
  SceneNavigationManager* pManager = GetManager();
  if (!pManager || aPath.IsEmpty()) return;
  unsigned int const n = aPath.GetCount();
  unsigned int iKept = 1;
  float fLength = 0.0f;
  // Walks from the near end of the path towards the goal and keeps the nodes within the limit.
  // With segments of 4, 5 and 3 and a limit of 10, the sums are 4, 9 and 12: three of four nodes
  // stay, and the goal at index 0 is dropped. One node is kept even if the first segment is too
  // long.
  for (unsigned int i = n - 1; i > 0; --i) {
    fLength += pManager->GetNodePositionAt(aPath[i]).DistTo(pManager->GetNodePositionAt(aPath[i - 1]));
    if (!(fLength <= fPathMaxLength)) break;
    ++iKept;
  }
  if (iKept < n) aPath.RemoveAt(0, n - iKept);
  // The farthest node kept becomes the target, so that arrival is still recognised on a shortened
  // path.
  iTargetNode = aPath[0];
}

bool NAVController::RunOneFrame(float fElapsedSeconds) {
  if (fElapsedSeconds > 0.000001f) RunOneFramePathFinding(fElapsedSeconds);
  return true;
}

bool NAVController::RunOneFramePathFinding(float fElapsedSeconds) {
  // Arrival is handled here, one frame after the last node was reached.
  if (iTargetNode == iCurrentNode) {
    iTargetNode = kNone;
    fCurrentSpeed = 0.0f;
    fTargetNodeDistance = 0.0f;
    return true;
  }
  SceneNavigationManager* pManager = GetManager();
  if (!pManager || iCurrentNode == kNone || iTargetNode == kNone) return true;
  unsigned int const iNodeCount = pManager->GetNodeCount();
  // A graph rebuilt or reloaded under the controller may no longer hold its nodes.
  if (iCurrentNode >= iNodeCount || iTargetNode >= iNodeCount) return true;
  if (aPath.IsEmpty()) {
    if (pManager->FindPath(iCurrentNode, iTargetNode, aPath)) {
      // The limit is applied while the start node is still in the path, so that the first segment
      // counts. Afterwards the start is removed and the last entry is the next node to reach.
      LimitCurrentPathLength();
      fProgress = 0.0f;
      aPath.RemoveLast();
    }
  }
  if (aPath.IsEmpty()) return true;

  unsigned int const iNext = aPath.GetLast();
  if (iNext != iNextNode) {
    iNextNode = iNext;
    MarkInUse(pManager, iNextNode, true);
  }
  // Half the acceleration is added per second: with the defaults, the limit of 10 is reached after
  // 20 seconds.
  fCurrentSpeed = Math::Min(fSpeedLimit, fCurrentSpeed + fAcceleration * 0.5f * fElapsedSeconds);
  Transform& oTransform = pObject->GetTransform();
  if (fCurrentSpeed > 0.0f) {
    float fStep = fCurrentSpeed * fElapsedSeconds;
    float fSegment = pManager->GetNodePositionAt(iNextNode).DistTo(pManager->GetNodePositionAt(iCurrentNode));
    float fRemaining = fSegment * (1.0f - fProgress);
    // Reaching the last node ends the step: that frame the object stays where the previous one put
    // it, short of the node by less than one step, and keeps its heading.
    while (fRemaining < fStep) {
      // One step may pass several nodes. A step of 5 with 3 left on this segment carries 2 over;
      // on a following segment of 4 that gives a progress of 0.5.
      aPath.RemoveLast();
      fProgress = 0.0f;
      iPreviousNode = iCurrentNode;
      iCurrentNode = iNextNode;
      MarkInUse(pManager, iPreviousNode, false);
      MarkInUse(pManager, iCurrentNode, true);
      if (!aPath.IsEmpty()) {
        iNextNode = aPath.GetLast();
        MarkInUse(pManager, iNextNode, true);
      }
      // True once the path is empty, as the next node was not replaced; zeroing both values ends
      // the loop.
      if (iNextNode == iCurrentNode) {
        fStep = 0.0f;
        fRemaining = 0.0f;
      } else {
        fStep -= fRemaining;
        fRemaining = pManager->GetNodePositionAt(iNextNode).DistTo(pManager->GetNodePositionAt(iCurrentNode));
      }
    }
    fSegment = pManager->GetNodePositionAt(iNextNode).DistTo(pManager->GetNodePositionAt(iCurrentNode));
    fProgress = Math::Min(1.0f, fProgress + fStep * Math::InvIfNotNull(fSegment));
    if (fStep > 0.0f) {
      Vector3 vPosition = ComputeNextPosition(pManager, iNextNode);
      vPosition.y += fYOffset;
      // The direction comes from the move itself, so it must be taken before the object is placed;
      // the length is then set to the current speed.
      vCurrentVelocity = vPosition - oTransform.GetTranslation(Transform::kSpaceGlobal);
      vCurrentVelocity.SetLength(fCurrentSpeed);
      oTransform.SetTranslation(vPosition, Transform::kSpaceGlobal);
    }
  }
  fTargetNodeDistance = pManager->GetNodePositionAt(iTargetNode).DistTo(oTransform.GetTranslation(Transform::kSpaceParent));
  return true;
}

// Follows a Catmull-Rom curve in X and Z through the current and next nodes, shaped by their
// neighbours on the path; at either end the missing neighbour is replaced by the segment's own
// node. Height is linear: from 2 to 6 at progress 0.25 it is 3.
Vector3 NAVController::ComputeNextPosition(SceneNavigationManager const* pManager, unsigned int iNext) {
  fProgress = fProgress < 0.0f ? 0.0f : (fProgress > 1.0f ? 1.0f : fProgress);
  Vector3 const& p1 = pManager->GetNodePositionAt(iCurrentNode);
  if (iNext == iCurrentNode) return p1;
  Vector3 const& p2 = pManager->GetNodePositionAt(iNext);
  Vector3 const& p0 = iPreviousNode < pManager->GetNodeCount() ? pManager->GetNodePositionAt(iPreviousNode) : p1;
  Vector3 const& p3 = aPath.GetCount() >= 2 ? pManager->GetNodePositionAt(aPath[aPath.GetCount() - 2]) : p2;
  float const t = fProgress;
  return Vector3(Math::EvaluateCatmullRom(p0.x, p1.x, p2.x, p3.x, t), p1.y + (p2.y - p1.y) * t,
                 Math::EvaluateCatmullRom(p0.z, p1.z, p2.z, p3.z, t));
}

bool NAVController::Reinit() {
  // Marks are released before the indices are cleared, since afterwards the nodes could no longer
  // be found.
  if (SceneNavigationManager* pManager = GetManager()) {
    MarkInUse(pManager, iPreviousNode, false);
    MarkInUse(pManager, iCurrentNode, false);
    MarkInUse(pManager, iNextNode, false);
  }
  fCurrentSpeed = 0.0f;
  iPreviousNode = iCurrentNode = iNextNode = iTargetNode = kNone;
  fAcceleration = kDefaultAcceleration;
  fSpeedLimit = kDefaultSpeedLimit;
  fPathMaxLength = FLT_MAX;
  vCurrentVelocity.SetNull();
  aPath.RemoveAll(true);
  return true;
}

// The path is not copied, nor are nodes marked in use here.
bool NAVController::Copy(NAVController const* pOther) {
  if (!pOther) return false;
  iCurrentNode = pOther->iCurrentNode;
  fCurrentSpeed = pOther->fCurrentSpeed;
  iTargetNode = pOther->iTargetNode;
  fAcceleration = pOther->fAcceleration;
  fSpeedLimit = pOther->fSpeedLimit;
  return true;
}

// No state is stored: the empty section only mirrors the one Save writes, and both must change
// together.
bool NAVController::Load(File& oFile, unsigned char /*iVersion*/) {
  oFile.BeginReadSection();
  oFile.EndReadSection();
  return true;
}

bool NAVController::Save(File& oFile) const {
  oFile.BeginWriteSection();
  oFile.EndWriteSection();
  return true;
}

}  // namespace Veldra::EngineCore
