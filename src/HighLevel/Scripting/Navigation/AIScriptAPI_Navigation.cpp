/*
 * Binds the navigation operations to Lua and publishes them as a table of named functions. A call
 * goes through its row in kFunctions to a binding, which reads its arguments from the Lua stack by
 * position, finds the controller or graph, does the work and returns how many results it pushed.
 * Where a request takes more than one controller call, the binding leaves it to
 * NavigationOperations. The bindings keep no state between calls; what they change lives in the
 * controller and the graph.
 */
#include "HighLevel/Scripting/Navigation/AIScriptAPI_Navigation.h"

#include <lua.h>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Dynamics/NAVController.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneNavigationManager.h"
#include "HighLevel/Scripting/Navigation/AIScriptAPI_Navigation_Operations.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptBinding.h"

namespace Veldra::EngineCore {

AIScriptAPI_Navigation AIScriptAPI_Navigation::oThePackage;

namespace {

using B = ScriptBinding;
namespace O = NavigationOperations;
constexpr unsigned int kNone = SceneNavigationManager::kNone;

// The kind and the cast belong together: asking for another kind here would make the cast wrong
// for every binding that takes an object.
Object* ReadObject(lua_State* L, int i) { return static_cast<Object*>(B::ReadHandle(L, i, Handle::kKindObject)); }
Scene* ReadScene(lua_State* L) { return static_cast<Scene*>(B::ReadHandle(L, 1, Handle::kKindScene)); }

// The controller of the object of argument i; null without one.
NAVController* ReadController(lua_State* L, int i) { return O::GetController(ReadObject(L, i)); }

// The graph of the scene of argument 1 and the node number of argument 2 when it names a node.
SceneNavigationManager* ReadSceneNode(lua_State* L, unsigned int& iNode) {
  iNode = B::ReadUnsigned(L, 2);
  return O::GetGraphForNode(ReadScene(L), iNode);
}

// Only kNone becomes nil. Lua counts the number 0 as true, so a script can test the result with a
// plain if and still accept node 0.
int PushNode(lua_State* L, unsigned int iNode) {
  if (iNode == kNone) B::PushNil(L);
  else B::PushUnsigned(L, iNode);
  return 1;
}

// Controller bindings -----------------------------------------------------------------------------------

int SetTargetNode(lua_State* L) { return B::PushBoolean(L, O::SetTargetNode(ReadObject(L, 1), B::ReadUnsigned(L, 2))); }

// Pattern of the controller setters: without a controller the number is not even read, and the
// returned 0 tells Lua that there are no results.
int SetAcceleration(lua_State* L) {
  if (NAVController* pController = ReadController(L, 1)) pController->SetAcceleration(B::ReadNumber(L, 2));
  return 0;
}

int GetAcceleration(lua_State* L) {
  NAVController* pController = ReadController(L, 1);
  return B::PushNumber(L, pController ? pController->GetAcceleration() : 0.0f);
}

int SetSpeedLimit(lua_State* L) {
  if (NAVController* pController = ReadController(L, 1)) pController->SetSpeedLimit(B::ReadNumber(L, 2));
  return 0;
}

int GetSpeedLimit(lua_State* L) {
  NAVController* pController = ReadController(L, 1);
  return B::PushNumber(L, pController ? pController->GetSpeedLimit() : 0.0f);
}

int SetHeightOffset(lua_State* L) {
  if (NAVController* pController = ReadController(L, 1)) pController->SetYOffset(B::ReadNumber(L, 2));
  return 0;
}

int GetHeightOffset(lua_State* L) {
  NAVController* pController = ReadController(L, 1);
  return B::PushNumber(L, pController ? pController->GetYOffset() : 0.0f);
}

int GetNode(lua_State* L) {
  NAVController* pController = ReadController(L, 1);
  return PushNode(L, pController ? pController->GetCurrentNode() : kNone);
}

int GetTargetNode(lua_State* L) {
  NAVController* pController = ReadController(L, 1);
  return PushNode(L, pController ? pController->GetTargetNode() : kNone);
}

int GetTargetNodeDistance(lua_State* L) {
  NAVController* pController = ReadController(L, 1);
  return B::PushNumber(L, pController ? pController->GetTargetNodeDistance() : 0.0f);
}

int GetSpeed(lua_State* L) {
  NAVController* pController = ReadController(L, 1);
  // 0 is also the answer without a controller, so a script cannot take it as proof that the object
  // has one.
  return B::PushNumber(L, pController ? pController->GetCurrentSpeed() : 0.0f);
}

int GetVelocity(lua_State* L) {
  NAVController* pController = ReadController(L, 1);
  Vector3 const v = pController ? pController->GetCurrentVelocity() : Vector3(0.0f);
  // The first value pushed is the first result in Lua, so x has to go first. The returned 3 must
  // match the number of pushes.
  B::PushNumber(L, v.x);
  B::PushNumber(L, v.y);
  B::PushNumber(L, v.z);
  return 3;
}

int SetRandomTargetNode(lua_State* L) { return B::PushBoolean(L, O::SetRandomTargetNode(ReadObject(L, 1))); }

int SetNearestTargetNode(lua_State* L) { return B::PushBoolean(L, O::SetNearestTargetNode(ReadObject(L, 1), ReadObject(L, 2))); }

// Gives the object a controller when it has none.
int SetNearestNode(lua_State* L) { return B::PushBoolean(L, O::SetNearestNode(ReadObject(L, 1), ReadObject(L, 2))); }

int SetPathMaxLength(lua_State* L) {
  if (NAVController* pController = ReadController(L, 1)) pController->SetPathMaxLength(B::ReadNumber(L, 2));
  return 0;
}

// The operation supplies the default, FLT_MAX, rather than the 0 the other number getters fall
// back to.
int GetPathMaxLength(lua_State* L) { return B::PushNumber(L, O::GetPathMaxLength(ReadObject(L, 1))); }

int GetPathNodeCount(lua_State* L) {
  NAVController* pController = ReadController(L, 1);
  B::PushUnsigned(L, pController ? pController->GetCurrentPathNodeCount() : 0u);
  return 1;
}

// Graph bindings -----------------------------------------------------------------------------------------

int EnableNodesInBox(lua_State* L) {
  // The corners start at index 2 because the scene handle is at 1. The native twin reads the same
  // values one place lower, as its arguments start at 0.
  Vector3 const a(B::ReadNumber(L, 2), B::ReadNumber(L, 3), B::ReadNumber(L, 4));
  Vector3 const b(B::ReadNumber(L, 5), B::ReadNumber(L, 6), B::ReadNumber(L, 7));
  O::EnableNodesInBox(ReadScene(L), a, b, B::ReadBoolean(L, 8));
  return 0;
}

int EnableNode(lua_State* L) {
  unsigned int iNode = kNone;
  // ReadSceneNode overwrites iNode even when it answers null, so the number is good only together
  // with a graph. The setter takes disabled, so bEnable true is passed on as false.
  if (SceneNavigationManager* pGraph = ReadSceneNode(L, iNode)) pGraph->SetNodeDisabledAt(iNode, !B::ReadBoolean(L, 3));
  return 0;
}

int GetNodeTranslation(lua_State* L) {
  unsigned int iNode = kNone;
  SceneNavigationManager* pGraph = ReadSceneNode(L, iNode);
  if (!pGraph) {
    // The result count stays 3 whether or not the node resolves; nils keep a missing node distinct
    // from one at (0, 0, 0).
    B::PushNil(L);
    B::PushNil(L);
    B::PushNil(L);
    return 3;
  }
  Vector3 const& v = pGraph->GetNodePositionAt(iNode);
  B::PushNumber(L, v.x);
  B::PushNumber(L, v.y);
  B::PushNumber(L, v.z);
  return 3;
}

int IsNodeOnBorder(lua_State* L) {
  unsigned int iNode = kNone;
  SceneNavigationManager* pGraph = ReadSceneNode(L, iNode);
  return B::PushBoolean(L, pGraph && pGraph->IsNodeOnBorderAt(iNode));
}

int IsNodeEnabled(lua_State* L) {
  unsigned int iNode = kNone;
  SceneNavigationManager* pGraph = ReadSceneNode(L, iNode);
  // A node number that does not resolve gives false too, so a script cannot read false as "exists
  // but is disabled".
  return B::PushBoolean(L, pGraph && !pGraph->IsNodeDisabledAt(iNode));
}

// Each row holds the script name, the binding, its results and its arguments as text. Nothing here
// checks the text against the binding, so a change in what a binding reads or pushes has to be
// made in its row too. hNode is a plain node number, despite the h it shares with real handles,
// and the height offset rows lead to the controller's Y offset.
ScriptAPIFunction const kFunctions[] = {
    {"setTargetNode", &SetTargetNode, "bOK", "hObject, hNode", "", 0},
    {"setAcceleration", &SetAcceleration, "", "hObject, nAccel", "", 0},
    {"getAcceleration", &GetAcceleration, "nAccel", "hObject", "", 0},
    {"setSpeedLimit", &SetSpeedLimit, "", "hObject, nLimit", "", 0},
    {"getSpeedLimit", &GetSpeedLimit, "nLimit", "hObject", "", 0},
    {"setHeightOffset", &SetHeightOffset, "", "hObject, nHeight", "", 0},
    {"getHeightOffset", &GetHeightOffset, "nHeight", "hObject", "", 0},
    {"getNode", &GetNode, "hNode", "hObject", "", 0},
    {"getTargetNode", &GetTargetNode, "hNode", "hObject", "", 0},
    {"getTargetNodeDistance", &GetTargetNodeDistance, "nDistance", "hObject", "", 0},
    {"getSpeed", &GetSpeed, "nSpeed", "hObject", "", 0},
    {"getVelocity", &GetVelocity, "vx, vy, vz", "hObject", "", 0},
    {"setRandomTargetNode", &SetRandomTargetNode, "bOK", "hObject", "", 0},
    {"setNearestTargetNode", &SetNearestTargetNode, "bOK", "hObject, hOtherObject", "", 0},
    {"setNearestNode", &SetNearestNode, "bOK", "hObject, hOtherObject", "", 0},
    {"setPathMaxLength", &SetPathMaxLength, "", "hObject, nMaxLength", "", 0},
    {"getPathMaxLength", &GetPathMaxLength, "nMaxLength", "hObject", "", 0},
    {"getPathNodeCount", &GetPathNodeCount, "nCount", "hObject", "", 0},
    {"enableNodesInBox", &EnableNodesInBox, "", "hScene, nBoxMinX, nBoxMinY, nBoxMinZ, nBoxMaxX, nBoxMaxY, nBoxMaxZ, bEnable", "", 0},
    {"enableNode", &EnableNode, "", "hScene, hNode, bEnable", "", 0},
    {"getNodeTranslation", &GetNodeTranslation, "x, y, z", "hScene, hNode", "", 0},
    {"isNodeOnBorder", &IsNodeOnBorder, "bYes", "hScene, hNode", "", 0},
    {"isNodeEnabled", &IsNodeEnabled, "bYes", "hScene, hNode", "", 0},
};

}  // namespace

// Computed from the table's size, so a new row needs no change here.
unsigned int AIScriptAPI_Navigation::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }

// iIndex must be below GetFunctionCount(); it is used as it comes. The pointer stays valid for the
// whole run because the table is static.
ScriptAPIFunction const* AIScriptAPI_Navigation::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }

}  // namespace Veldra::EngineCore
