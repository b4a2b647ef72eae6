#pragma once
// The navigation graph of a scene: walkable nodes on a square horizontal grid whose spacing is the
// precision, each linked to at most eight grid neighbours, with two derived tables: the lookup table
// of node columns that nearest-node queries bisect, and the cluster table of connected regions.
//
// Invariants after building or loading: nodes are sorted by x, then z, then from the highest down, so
// each lookup column is a contiguous run of nodes sorted by z; a node's cluster is the index of the
// cluster entry that lists it; every link, column and cluster entry is in range (records read from
// packs are checked and repaired on load). Links are indices, so the graph copies and saves without
// pointer fixing.
//
// Node access takes valid indices and makes no range tests. Main thread only: path searches share the
// mark bytes, the nodes' scratch fields and the open list, so they run strictly one after another.
// SceneNavigationManager.cpp holds management and node access, _Queries the nearest-node and random
// queries, _PathFinding the A* search, _Building the mesh building and _File the record.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/Vector3.h"

namespace Veldra::EngineCore {

class Box;
class File;
class Object;
class Ray3;
class Scene;
class String;

class SceneNavigationManager {
public:
  static constexpr unsigned int kNone = 0xFFFFFFFF;
  static constexpr unsigned char kFileVersion = 6;
  // The memory figures count these sizes, whatever the structures take here.
  static constexpr unsigned int kNodeMemorySize = 72;
  static constexpr unsigned int kLookupEntryMemorySize = 12;

  enum NodeFlag : unsigned short {
    kNodeFlagBorder = 0x1,     // lacks at least one straight neighbour
    kNodeFlagInUse = 0x100,    // held by a navigation controller
    kNodeFlagDisabled = 0x200  // path finding never enters it
  };
  // Grid steps (x, z): N (0, -1), S (0, +1), E (+1, 0), W (-1, 0), NE (+1, -1), SE (+1, +1),
  // NW (-1, -1), SW (-1, +1).
  enum Direction : unsigned char { kDirN, kDirS, kDirE, kDirW, kDirNE, kDirSE, kDirNW, kDirSW, kDirectionCount };

  struct Node {
    unsigned short iFlags;
    unsigned char iSelection;  // bit 0: selected (scene editor)
    unsigned char iMark;       // path finding's open or closed mark
    unsigned int iCluster;
    // Path finding's scratch: meaningful only while the mark is one of the current search's.
    float f;
    float g;
    float h;
    unsigned int iParent;
    Vector3 vPosition;
    unsigned int aLinks[kDirectionCount];
  };

  struct NodeLookupInfo {
    float x;  // the column's x
    unsigned int iFirstNode;
    unsigned int iNodeCount;
  };

  // Node indices, the goal first.
  using Path = Array<unsigned int, kMemoryCategoryNavigation>;

  struct NodeClusterInfo {
    Array<unsigned int, kMemoryCategoryNavigation> aNodes;
  };

  SceneNavigationManager();
  SceneNavigationManager(SceneNavigationManager const&) = delete;
  SceneNavigationManager& operator=(SceneNavigationManager const&) = delete;
  ~SceneNavigationManager() = default;

  // Management ------------------------------------------------------------------------------------

  void SetScene(Scene* pNewScene) { pScene = pNewScene; }
  Scene* GetScene() const { return pScene; }
  // Empties the nodes, the lookup table and the open list and resets the marks; the cluster table
  // stays.
  void Clear();
  float GetPrecision() const { return fPrecision; }
  // A value within 1e-6 of the current one is ignored; any other is stored and empties the graph as
  // Clear does.
  void SetPrecision(float fNewPrecision);
  // The nodes, both tables and the precision.
  void Copy(SceneNavigationManager const* pOther);
  // 72 bytes a node and 12 a lookup entry.
  unsigned int ComputeSystemMemoryUsed() const;
  // Neither does anything: false and true.
  bool LaunchRay(Ray3 const&) const { return false; }
  bool BuildLODs() { return true; }

  // The navigation record at the cursor, bounded by the bytes the innermost open section (or the
  // data) still holds. A record whose counts run past those bytes leaves the graph empty, with a
  // warning (category 3); one whose links, columns or cluster entries fall out of range is repaired
  // (links cut, tables rebuilt), with a warning. Records before version 6 are rebuilt by Remesh; an
  // empty section is an empty graph. True.
  bool Load(File& oFile);
  // Version 6. True.
  bool Save(File& oFile) const;

  // Node access (valid indices only) --------------------------------------------------------------

  unsigned int GetNodeCount() const { return aNodes.GetCount(); }
  Vector3 const& GetNodePositionAt(unsigned int i) const { return aNodes[i].vPosition; }
  unsigned short GetNodeFlagsAt(unsigned int i) const { return aNodes[i].iFlags; }
  unsigned int GetNodeClusterAt(unsigned int i) const { return aNodes[i].iCluster; }
  unsigned int GetNodeNConnectedNodeAt(unsigned int i) const { return aNodes[i].aLinks[kDirN]; }
  unsigned int GetNodeSConnectedNodeAt(unsigned int i) const { return aNodes[i].aLinks[kDirS]; }
  unsigned int GetNodeEConnectedNodeAt(unsigned int i) const { return aNodes[i].aLinks[kDirE]; }
  unsigned int GetNodeWConnectedNodeAt(unsigned int i) const { return aNodes[i].aLinks[kDirW]; }
  unsigned int GetNodeNEConnectedNodeAt(unsigned int i) const { return aNodes[i].aLinks[kDirNE]; }
  unsigned int GetNodeSEConnectedNodeAt(unsigned int i) const { return aNodes[i].aLinks[kDirSE]; }
  unsigned int GetNodeNWConnectedNodeAt(unsigned int i) const { return aNodes[i].aLinks[kDirNW]; }
  unsigned int GetNodeSWConnectedNodeAt(unsigned int i) const { return aNodes[i].aLinks[kDirSW]; }
  bool IsNodeOnBorderAt(unsigned int i) const { return (aNodes[i].iFlags & kNodeFlagBorder) != 0; }
  bool IsNodeSelectedAt(unsigned int i) const { return (aNodes[i].iSelection & 1) != 0; }
  void SetNodeSelectedAt(unsigned int i, bool b);
  bool IsNodeInUseAt(unsigned int i) const { return (aNodes[i].iFlags & kNodeFlagInUse) != 0; }
  void SetNodeInUseAt(unsigned int i, bool b) { SetNodeFlag(i, kNodeFlagInUse, b); }
  bool IsNodeDisabledAt(unsigned int i) const { return (aNodes[i].iFlags & kNodeFlagDisabled) != 0; }
  void SetNodeDisabledAt(unsigned int i, bool b) { SetNodeFlag(i, kNodeFlagDisabled, b); }
  // The link in that direction; none for a direction number above 7.
  unsigned int GetNodeConnectedNodeIndex(unsigned int i, unsigned int iDirection) const;
  // The linked node, or null.
  Node const* GetNodeConnectedNode(unsigned int i, unsigned int iDirection) const;
  // Node tags are not supported: 0 and none.
  unsigned int GetTaggedNodeCount() const { return 0; }
  unsigned int GetTaggedNodeAt(unsigned int) const { return kNone; }
  unsigned int GetTaggedNode(String const&) const { return kNone; }
  unsigned int GetLookupEntryCount() const { return aLookup.GetCount(); }
  NodeLookupInfo const& GetLookupEntryAt(unsigned int i) const { return aLookup[i]; }
  unsigned int GetClusterCount() const { return aClusters.GetCount(); }
  NodeClusterInfo const& GetClusterAt(unsigned int i) const { return aClusters[i]; }
  // Path finding's marks, for those who check that searches need no clearing.
  unsigned char GetOpenMark() const { return iOpenMark; }
  unsigned char GetClosedMark() const { return iClosedMark; }
  unsigned char GetNodeMarkAt(unsigned int i) const { return aNodes[i].iMark; }

  // Queries: none (0xFFFFFFFF) or false on an empty graph, a bad cluster, or when every candidate is
  // disabled -------------------------------------------------------------------------------------

  // The lookup-table answer, or the brute-force one when that node is disabled.
  unsigned int FindNearestNode(Vector3 const& vPoint) const;
  // One pass over the columns, one bisection, a short scan of the cell; disabled nodes included.
  unsigned int FindNearestNodeUsingLookupTable(Vector3 const& vPoint) const;
  // The nearest enabled node in 3D; the lower index on equal distances.
  unsigned int FindNearestNodeUsingBruteForce(Vector3 const& vPoint) const;
  // Cluster none: FindNearestNode. The nearest enabled node the cluster lists.
  unsigned int FindNearestNodeInCluster(Vector3 const& vPoint, unsigned int iCluster) const;
  // Uniform over all nodes (over the cluster's list), from Math::NextRandom.
  unsigned int FindRandomNode() const;
  unsigned int FindRandomNodeInCluster(unsigned int iCluster) const;
  // The nearest point of the nearest node's links (segments to its linked nodes); false without one.
  bool FindNearestPoint(Vector3 const& vPoint, Vector3& vResult) const;
  // Clears (enable) or sets the disabled bit of every node inside the box, bounds included.
  void EnableNodesInBox(Box const& oBox, bool bEnable);
  // The normalised sum of the straight neighbour pairs' normals; (0, 1, 0) when that sum is zero.
  Vector3 GetNodeNormalVector(unsigned int i) const;

  // Path finding: A* over grid steps (10 straight, 14 diagonal) with a Manhattan estimate, stopping
  // when the goal is first reached. Appends the path from the goal back to the start, both included,
  // behind what aPath holds. Start = goal: true, nothing appended. No path: false, nothing appended.
  bool FindPath(unsigned int iStart, unsigned int iGoal, Path& aPath);

  // Building (tools): each answers Remesh's result, false for an object without a shape.
  bool Add(Object* pObject);
  bool Remove(Object* pObject);
  bool RemoveSelection();
  // False when any link is neither none nor a node index; with bRepair those links become none and
  // their nodes' border bits are recomputed.
  bool CheckIntegrity(bool bRepair);

private:
  // The open list's element: the node pointer the heap orders by f.
  using OpenList = Array<Node*, kMemoryCategoryNavigation>;

  void SetNodeFlag(unsigned int i, unsigned short iFlag, bool b);
  void ResetSearchState();
  float GetF(unsigned int iPosition) const { return aOpenList[iPosition]->f; }
  void SiftDown(unsigned int iPosition);
  void SiftUpInserted(unsigned int iPosition);
  void SiftUpDecreased(unsigned int iPosition);
  unsigned int NodeIndexOf(Node const* pNode) const { return static_cast<unsigned int>(pNode - aNodes.GetData()); }

  // The rebuild: sort, clean, connect, borders, lookup table, clusters, integrity; logs each step.
  bool Remesh();
  static bool NodeSortFunc(Node const& a, Node const& b, float q);
  void SortNodes(float q);
  void CleanNodes(float q);
  void ConnectNodes(float q);
  void FindBorderNodes();
  bool BuildLookupTable();
  bool BuildClusterTable();
  // The flood of one cluster in depth-first pre-order, by an explicit stack: a recursion per node
  // would overflow the call stack on large graphs.
  void BuildClusterTableRecursive(unsigned int iStart, unsigned int iCluster, NodeClusterInfo& oCluster);
  // Whether the loaded tables are in range; false names what is not.
  bool AreTablesInRange() const;

  Scene* pScene;  // not counted
  Array<Node, kMemoryCategoryNavigation> aNodes;
  Array<NodeLookupInfo, kMemoryCategoryNavigation> aLookup;
  Array<NodeClusterInfo, kMemoryCategoryNavigation> aClusters;
  float fPrecision;
  OpenList aOpenList;
  unsigned char iOpenMark;    // even, from 2
  unsigned char iClosedMark;  // odd, from 3
};

}  // namespace Veldra::EngineCore
