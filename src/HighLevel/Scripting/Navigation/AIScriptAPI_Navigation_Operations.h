#pragma once
// What the `navigation` package does, once for both of its callers: the script bindings and the
// native plug-in callbacks read their arguments their own way and then call these. Nodes are plain
// indices into the scene's node table, SceneNavigationManager::kNone for none. A null object or
// scene is allowed wherever the caller may have found none, and answers the package's defaults.

#include "LowLevel/Core/Vector3.h"

namespace Veldra::EngineCore {

class NAVController;
class Object;
class Scene;
class SceneNavigationManager;

namespace NavigationOperations {

// The object's navigation controller; null without an object or a controller.
NAVController* GetController(Object const* pObject);
// The scene's graph when iNode is one of its nodes; null otherwise.
SceneNavigationManager* GetGraphForNode(Scene const* pScene, unsigned int iNode);

// False without a controller and for an index at or past the graph's node count.
bool SetTargetNode(Object const* pObject, unsigned int iNode);
// A node of the controller's cluster chosen at random, or nearest the other object: false without
// a controller, a graph or such a node.
bool SetRandomTargetNode(Object const* pObject);
bool SetNearestTargetNode(Object const* pObject, Object const* pOther);
// The object (given a controller when it has none) placed on the enabled node nearest the other
// object; false when either does not resolve, the object is in no scene, no controller can be had
// or no enabled node is found.
bool SetNearestNode(Object* pObject, Object const* pOther);
// The largest float without a controller: no path is cut short.
float GetPathMaxLength(Object const* pObject);
// The box spans the two corners in either order.
void EnableNodesInBox(Scene const* pScene, Vector3 const& vCorner, Vector3 const& vOther, bool bEnable);

}  // namespace NavigationOperations
}  // namespace Veldra::EngineCore
