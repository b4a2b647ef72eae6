// The native callbacks of the `navigation` package. Nodes travel as plain indices, nil for none, not
// as temporary handles; hObject resolves only to objects and hScene only to scenes. Every getter
// writes its whole result count, with the package's defaults when nothing resolves.

#include "HighLevel/Scripting/Navigation/AINativeAPI_Navigation.h"

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Dynamics/NAVController.h"
#include "HighLevel/Scene/SceneNavigationManager.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/Navigation/AIScriptAPI_Navigation_Operations.h"

namespace Veldra::EngineCore::NativeNavigation {

namespace {

namespace O = NavigationOperations;
using C = NAVController;
using Value = VoxX::AIVariable;

// The cast relies on the kind asked for: only kKindObject makes the result an Object, so the two
// must change together. Plug-in arguments count from 0, where the script bindings count from 1.
Object* ObjectAt(NativeArguments const& a, unsigned int i) { return static_cast<Object*>(a.GetHandle(i, Handle::kKindObject)); }
Scene* SceneAt(NativeArguments const& a) { return static_cast<Scene*>(a.GetHandle(0, Handle::kKindScene)); }
// Null for a handle that does not resolve and for an object without a controller alike, so one
// test covers both in the callbacks below.
C* ControllerAt(NativeArguments const& a) { return O::GetController(ObjectAt(a, 0)); }

// Writes one result and returns that count, so a callback can end with it. Node 0 is a real node
// and comes out as the number 0; kNone becomes nil, which keeps the two apart.
int Node(Value* pResults, unsigned int iNode) {
  if (iNode == SceneNavigationManager::kNone) pResults[0].SetNil();
  else pResults[0].SetNumberValue(static_cast<float>(iNode));
  return 1;
}

// Shared body of the plain setters: the controller member is a template argument, so
// SetAcceleration and SetSpeedLimit differ only in the member they name. Argument 1 is read only
// once a controller is found. Nothing is written to the results, hence the count 0.
template <void (C::*Setter)(float)>
int SetNumber(int iArgumentCount, Value const* pArguments) {
  NativeArguments const a(iArgumentCount, pArguments);
  if (C* pController = ControllerAt(a)) (pController->*Setter)(a.GetFloat(1));
  return 0;
}

// Counterpart of SetNumber for getters that answer a float and default to 0. A getter with another
// default or result type needs its own callback, as GetPathMaxLength and GetPathNodeCount have.
template <float (C::*Getter)() const>
int GetNumber(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  C const* pController = ControllerAt(a);
  pResults[0].SetNumberValue(pController ? (pController->*Getter)() : 0.0f);
  return 1;
}

// Like GetNumber, but a missing controller becomes kNone and goes through Node, so it reads as
// nil, just like a controller whose getter answers kNone.
template <unsigned int (C::*Getter)() const>
int GetNodeOf(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  C const* pController = ControllerAt(a);
  return Node(pResults, pController ? (pController->*Getter)() : SceneNavigationManager::kNone);
}

// The scene's graph when argument 1 names one of its nodes.
SceneNavigationManager* GraphAt(NativeArguments const& a, unsigned int& iNode) {
  iNode = a.GetUInt32(1);
  return O::GetGraphForNode(SceneAt(a), iNode);
}

}  // namespace

// The controller ----------------------------------------------------------------------------------

int SetTargetNode(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  return PutBoolean(pResults, O::SetTargetNode(ObjectAt(a, 0), a.GetUInt32(1)));
}

int SetAcceleration(int iArgumentCount, Value const* pArguments, Value*) {
  return SetNumber<&C::SetAcceleration>(iArgumentCount, pArguments);
}
int GetAcceleration(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetNumber<&C::GetAcceleration>(iArgumentCount, pArguments, pResults);
}
int SetSpeedLimit(int iArgumentCount, Value const* pArguments, Value*) {
  return SetNumber<&C::SetSpeedLimit>(iArgumentCount, pArguments);
}
int GetSpeedLimit(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetNumber<&C::GetSpeedLimit>(iArgumentCount, pArguments, pResults);
}
int SetHeightOffset(int iArgumentCount, Value const* pArguments, Value*) {
  return SetNumber<&C::SetYOffset>(iArgumentCount, pArguments);
}
int GetHeightOffset(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetNumber<&C::GetYOffset>(iArgumentCount, pArguments, pResults);
}
int GetNode(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetNodeOf<&C::GetCurrentNode>(iArgumentCount, pArguments, pResults);
}
int GetTargetNode(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetNodeOf<&C::GetTargetNode>(iArgumentCount, pArguments, pResults);
}
int GetTargetNodeDistance(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetNumber<&C::GetTargetNodeDistance>(iArgumentCount, pArguments, pResults);
}
int GetSpeed(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetNumber<&C::GetCurrentSpeed>(iArgumentCount, pArguments, pResults);
}

// Writes three results, so pResults needs room for three values. Without a controller they are
// zeros, not the nils of GetNodeTranslation.
int GetVelocity(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  C const* pController = ControllerAt(a);
  Vector3 const v = pController ? pController->GetCurrentVelocity() : Vector3(0.0f);
  pResults[0].SetNumberValue(v.x);
  pResults[1].SetNumberValue(v.y);
  pResults[2].SetNumberValue(v.z);
  return 3;
}

int SetRandomTargetNode(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  return PutBoolean(pResults, O::SetRandomTargetNode(ObjectAt(a, 0)));
}

// Argument 0 is the object to steer, argument 1 the one whose position picks the node; swapped,
// they would steer the other object.
int SetNearestTargetNode(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  return PutBoolean(pResults, O::SetNearestTargetNode(ObjectAt(a, 0), ObjectAt(a, 1)));
}

// Passes the object itself instead of going through ControllerAt, because the operation creates a
// controller for an object that has none.
int SetNearestNode(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  return PutBoolean(pResults, O::SetNearestNode(ObjectAt(a, 0), ObjectAt(a, 1)));
}

int SetPathMaxLength(int iArgumentCount, Value const* pArguments, Value*) {
  return SetNumber<&C::SetPathMaxLength>(iArgumentCount, pArguments);
}

// Not a GetNumber instance: without a controller the operation answers FLT_MAX, where GetNumber
// would give 0.
int GetPathMaxLength(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  pResults[0].SetNumberValue(O::GetPathMaxLength(ObjectAt(a, 0)));
  return 1;
}

int GetPathNodeCount(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  C const* pController = ControllerAt(a);
  pResults[0].SetNumberValue(static_cast<float>(pController ? pController->GetCurrentPathNodeCount() : 0u));
  return 1;
}

// The graph ---------------------------------------------------------------------------------------

int EnableNodesInBox(int iArgumentCount, Value const* pArguments, Value*) {
  NativeArguments const a(iArgumentCount, pArguments);
  // Arguments 1 to 3 are one corner and 4 to 6 the opposite one. The operation sorts them per
  // axis, so neither has to be the smaller; argument 7 is the enable flag.
  Vector3 const vCorner(a.GetFloat(1), a.GetFloat(2), a.GetFloat(3));
  Vector3 const vOther(a.GetFloat(4), a.GetFloat(5), a.GetFloat(6));
  O::EnableNodesInBox(SceneAt(a), vCorner, vOther, a.GetBoolean(7));
  return 0;
}

int EnableNode(int iArgumentCount, Value const* pArguments, Value*) {
  NativeArguments const a(iArgumentCount, pArguments);
  unsigned int iNode;
  // GraphAt sets iNode before it returns, and a non-null graph means that number is in range, so
  // iNode is good only inside this branch. The flag is turned round because the graph's setter
  // takes disabled: enable true becomes false.
  if (SceneNavigationManager* pGraph = GraphAt(a, iNode)) pGraph->SetNodeDisabledAt(iNode, !a.GetBoolean(2));
  return 0;
}

int GetNodeTranslation(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  unsigned int iNode;
  SceneNavigationManager const* pGraph = GraphAt(a, iNode);
  if (!pGraph) {
    // Nils rather than zeros, so that a node at the origin can be told from no node at all.
    for (int i = 0; i < 3; ++i) pResults[i].SetNil();
    return 3;
  }
  Vector3 const& v = pGraph->GetNodePositionAt(iNode);
  pResults[0].SetNumberValue(v.x);
  pResults[1].SetNumberValue(v.y);
  pResults[2].SetNumberValue(v.z);
  return 3;
}

int IsNodeOnBorder(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  unsigned int iNode;
  SceneNavigationManager const* pGraph = GraphAt(a, iNode);
  return PutBoolean(pResults, pGraph && pGraph->IsNodeOnBorderAt(iNode));
}

int IsNodeEnabled(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  unsigned int iNode;
  SceneNavigationManager const* pGraph = GraphAt(a, iNode);
  // False covers a disabled node as well as a scene or node number that does not resolve, so it
  // does not prove that the node exists.
  return PutBoolean(pResults, pGraph && !pGraph->IsNodeDisabledAt(iNode));
}

}  // namespace Veldra::EngineCore::NativeNavigation
