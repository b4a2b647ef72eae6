#pragma once
// The space-partitioning tree a large static mesh subset builds over its triangles, so that each
// frame only the triangles of regions inside the view frustum are drawn. Every node has a box and at
// most two children (the upper and the lower side of its splitting plane) and owns the triangles of
// its region that fit entirely in neither child. The tree keeps its own copy of the triangle indices,
// grouped per node, and refills a dynamic index buffer with those of the visible nodes.
//
// Indices are 16-bit: trees are built for vertex buffers of at most 65,535 vertices and fill index
// buffers of 2-byte indices. The index list is taken as a triangle list; a trailing partial triangle
// is left out. Main thread only.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Box.h"

namespace Veldra::EngineCore {

class Frustum;
class GFXIndexBuffer;
class GFXVertexBuffer;
class Matrix44;

class GFXCullingTree {
public:
  enum SplitAxis : unsigned int { kSplitAxisNone = 0, kSplitAxisX = 1, kSplitAxisY = 2, kSplitAxisZ = 3 };
  static constexpr unsigned int kNoNode = 0xFFFFFFFF;
  // Nodes with at most this many indices are leaves.
  static constexpr unsigned int kLeafIndexCount = 48;

  struct Node {
    float fSplitValue;
    SplitAxis eSplitAxis;  // none in a leaf
    unsigned int iFirstChild;   // upper side of the plane
    unsigned int iSecondChild;  // lower side
    unsigned int iParent;
    unsigned int iFirstIndex;   // in the index copy
    unsigned int iIndexCount;   // three per triangle
    Box oBox;
  };

  GFXCullingTree() : iDepth(0) {}
  ~GFXCullingTree() { Clear(); }
  GFXCullingTree(GFXCullingTree const&) = delete;
  GFXCullingTree& operator=(GFXCullingTree const& other);

  void Clear();
  // False, the tree left empty, without vertices, with an index buffer without indices, with more than
  // 65,535 vertices or when every corner lies at the origin.
  bool Build(GFXVertexBuffer* pVB, GFXIndexBuffer* pIB, unsigned int iMaxDepth);
  // Writes the indices of every node whose box touches the frustum (moved by pToLocal first when
  // given) into the target, never more than it holds, and sets its usable count. False for a null or
  // empty target.
  bool UpdateIB(GFXIndexBuffer* pTarget, Frustum const& oFrustum, Matrix44 const* pToLocal) const;

  unsigned int GetDepth() const { return iDepth; }
  unsigned int GetNodeCount() const { return aNodes.GetCount(); }
  Node const& GetNodeAt(unsigned int i) const { return aNodes[i]; }
  unsigned int GetIndexCount() const { return aIndices.GetCount(); }

protected:
  void UpdateIBRecursive(unsigned int iNode, GFXIndexBuffer* pTarget, Frustum const& oFrustum) const;
  bool ComputeRootNodeBoundingBox(GFXVertexBuffer* pVB, GFXIndexBuffer* pIB, Box& oBox) const;
  void BuildRecursive(unsigned int iNode, unsigned int iRemainingDepth, GFXVertexBuffer* pVB, unsigned int* pList,
                      unsigned int iStart, unsigned int iCount, unsigned int* pUpper, unsigned int* pLower);
  static SplitAxis FindBestSplitAxis(Box const& oBox);

private:
  unsigned int AddNode(unsigned int iParent, Box const& oBox);

  Array<Node> aNodes;  // node 0 is the root
  Array<unsigned short> aIndices;
  unsigned int iDepth;  // levels reached by the last build
};

}  // namespace Veldra::EngineCore
