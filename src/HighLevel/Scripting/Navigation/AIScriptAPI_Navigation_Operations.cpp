/*
 * Chooses target and current nodes for an object's navigation controller and switches graph nodes
 * on or off by box. Choosing a target takes the controller, then the graph of the object's scene,
 * then a search in the controller's current cluster, and a gap at any step ends it with false.
 * SetNearestNode differs: it creates a missing controller and does not limit its search to a
 * cluster.
 */
#include "HighLevel/Scripting/Navigation/AIScriptAPI_Navigation_Operations.h"

#include <cfloat>

#include "HighLevel/Dynamics/NAVController.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneNavigationManager.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/Transform.h"

namespace Veldra::EngineCore::NavigationOperations {

namespace {

constexpr unsigned int kNone = SceneNavigationManager::kNone;

SceneNavigationManager* GraphOf(Object const* pObject) {
  Scene* pScene = pObject ? pObject->GetScene() : nullptr;
  return pScene ? pScene->GetNavigationManager() : nullptr;
}

// pController must not be null. The searches answer kNone when they find nothing, so it is stopped
// here before it reaches the controller as a node number.
bool Target(NAVController* pController, unsigned int iNode) { return iNode != kNone && pController->SetTargetNode(iNode); }

}  // namespace

NAVController* GetController(Object const* pObject) {
  return pObject && pObject->HasNAVController() ? pObject->GetNAVController() : nullptr;
}

SceneNavigationManager* GetGraphForNode(Scene const* pScene, unsigned int iNode) {
  SceneNavigationManager* pGraph = pScene ? pScene->GetNavigationManager() : nullptr;
  // With 10 nodes, 9 passes and 10 gives null; an empty graph gives null for any number.
  return pGraph && iNode < pGraph->GetNodeCount() ? pGraph : nullptr;
}

// The controller refuses a node past the graph's count itself.
bool SetTargetNode(Object const* pObject, unsigned int iNode) {
  NAVController* pController = GetController(pObject);
  return pController && pController->SetTargetNode(iNode);
}

bool SetRandomTargetNode(Object const* pObject) {
  NAVController* pController = GetController(pObject);
  SceneNavigationManager* pGraph = pController ? GraphOf(pObject) : nullptr;
  // The graph is looked up only when there is a controller, so testing pGraph covers both.
  return pGraph && Target(pController, pGraph->FindRandomNodeInCluster(pController->GetCurrentCluster()));
}

bool SetNearestTargetNode(Object const* pObject, Object const* pOther) {
  NAVController* pController = GetController(pObject);
  SceneNavigationManager* pGraph = pController && pOther ? GraphOf(pObject) : nullptr;
  if (!pGraph) return false;
  Vector3 const vPoint = pOther->GetTransform().GetTranslation(Transform::kSpaceGlobal);
  return Target(pController, pGraph->FindNearestNodeInCluster(vPoint, pController->GetCurrentCluster()));
}

bool SetNearestNode(Object* pObject, Object const* pOther) {
  SceneNavigationManager* pGraph = pOther ? GraphOf(pObject) : nullptr;
  if (!pGraph) return false;
  // pObject cannot be null here, since GraphOf would have answered null for it. A controller
  // created now stays on the object even if no node is found below.
  if (!pObject->HasNAVController() && !pObject->CreateNAVController()) return false;
  Vector3 const vPoint = pOther->GetTransform().GetTranslation(Transform::kSpaceGlobal);
  unsigned int iNode = pGraph->FindNearestNodeUsingLookupTable(vPoint);
  if (iNode == kNone) return false;
  // The lookup table can answer a disabled node, which calls for a second search. Its result is
  // tested for kNone but not for being disabled, so that search has to pass over disabled nodes
  // itself.
  if (pGraph->IsNodeDisabledAt(iNode)) iNode = pGraph->FindNearestNodeUsingBruteForce(vPoint);
  if (iNode == kNone) return false;
  pObject->GetNAVController()->SetCurrentNode(iNode);
  return true;
}

float GetPathMaxLength(Object const* pObject) {
  NAVController const* pController = GetController(pObject);
  return pController ? pController->GetPathMaxLength() : FLT_MAX;
}

void EnableNodesInBox(Scene const* pScene, Vector3 const& a, Vector3 const& b, bool bEnable) {
  SceneNavigationManager* pGraph = pScene ? pScene->GetNavigationManager() : nullptr;
  if (!pGraph) return;
  // Sorted per axis: corners (5, 0, 2) and (1, 3, 2) give the box from (1, 0, 2) to (5, 3, 2).
  Box const oBox(Vector3(a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z),
                 Vector3(a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y, a.z < b.z ? b.z : a.z));
  pGraph->EnableNodesInBox(oBox, bEnable);
}

}  // namespace Veldra::EngineCore::NavigationOperations
