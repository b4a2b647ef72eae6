#pragma once
// One piece of a mesh drawn with one material: a vertex buffer, a full-detail index buffer and
// coarser level-of-detail index buffers over the same vertices, an optional tangent buffer, the
// skeleton joints its skinned vertices use, a bounding box and, on request, a culling tree. The mesh
// makes, owns and destroys its subsets.
//
// Every buffer is held by one counted reference. The skinning matrix indices stored in the vertex
// buffer index the influencing-joint list, whose entries carry the joint's key (the CRC-32 of its
// name) and its index in the mesh's skeleton (0xFF until resolved). Geometry and level-of-detail
// operations (GFXMeshSubset_Geometry.cpp, GFXMeshSubset_LOD.cpp) work on triangle lists, take their
// own locks and are called on unlocked buffers.
//
// The record inside mesh files (little-endian; the mesh hands down its file's version): flags (bit
// 0x40 never written), primitive type, vertex buffer record, index buffer record (flag 0x01), tangent
// buffer record (flag 0x10, version 8 on), one discarded string (version 1), the level-of-detail list
// (flag 0x02: count, then per level its screen size and index buffer record), the influencing joints
// (flag 0x04, version 6 on: count, then per joint its key from version 7, its name before) and the
// bounding box (version 9 on). Saving always writes the version 9 layout.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Core/Vector3.h"

namespace Veldra::EngineCore {

class File;
class GFXCullingTree;
class GFXIndexBuffer;
class GFXSkeleton;
class GFXVertexBuffer;

class GFXMeshSubset {
public:
  // The device's numbering of primitive types.
  enum PrimitiveType : unsigned int {
    kPrimitiveTypeTriangleList = 0,
    kPrimitiveTypeTriangleStrip = 1,
    kPrimitiveTypeTriangleFan = 2,
    kPrimitiveTypeLineList = 3,
    kPrimitiveTypeLineStrip = 4,
    kPrimitiveTypeQuadList = 5,
  };
  struct GFXLODInfo {
    GFXIndexBuffer* pIB;  // counted
    float fScreenSize;
  };
  struct GFXJointInfo {
    unsigned int iJointKey;
    unsigned char iJointIndex;  // in the skeleton; 0xFF until resolved
  };
  // Collapsing the edge moves every reference to the from-vertex onto the to-vertex.
  struct GFXLODEdge {
    unsigned int iFrom;
    unsigned int iTo;
  };

  // Every field zero or null. Made by the mesh only (GFXMesh::CreateSubset).
  GFXMeshSubset();
  // Releases every buffer, the levels of detail, the joint list and the culling tree.
  ~GFXMeshSubset();
  GFXMeshSubset(GFXMeshSubset const&) = delete;
  GFXMeshSubset& operator=(GFXMeshSubset const&) = delete;

  // The record. A buffer record that fails costs that record only, after its own warning: the
  // vertex buffer stays empty, the full-detail index buffer is emptied (also when an index is not
  // below the vertex count: "Mesh subset indices reach past its %d vertices"), a level of detail is
  // dropped, and so are tangents of another layout ("Mesh subset record is damaged"). False, with
  // that warning (category 3), when a count runs past the bytes left or above 255 joints or the
  // record runs past the stream's end. The buffers read so far stay in the subset.
  bool Load(File& oFile, unsigned char iVersion);
  // Runs CheckNullAreaPolygons first. False when the vertex buffer (or another present buffer)
  // writes no record.
  bool Save(File& oFile);
  // Whether Save can write every buffer: none of them is empty.
  bool CanSave() const;

  // Accessors --------------------------------------------------------------------------------------
  GFXVertexBuffer* GetVB() const { return pVB; }
  // Null unless flag 0x10.
  GFXVertexBuffer* GetTangentSpaceVB() const { return HasTangentSpace() ? pTangentVB : nullptr; }
  // Null unless flag 0x40.
  GFXCullingTree* GetCullingTree() const { return HasCullingTree() ? pCullingTree : nullptr; }
  Box const& GetBoundingBox() const { return oBoundingBox; }
  PrimitiveType GetPrimitiveType() const { return static_cast<PrimitiveType>(iPrimitiveType); }
  // Level 0 is the full-detail buffer, level n the level-of-detail entry n - 1; null past the list.
  GFXIndexBuffer* GetIB(unsigned int iLOD = 0) const;
  bool HasIB() const { return (iFlags & kFlagHasIB) != 0; }
  // The number of level-of-detail entries (the full-detail buffer not counted).
  unsigned int GetLODCount() const { return (iFlags & kFlagHasLOD) ? aLODInfos.GetCount() : 0; }
  // Entry i counted from 0 (unlike GetIB); 0 past the list.
  float GetLODScreenSize(unsigned int i) const { return i < aLODInfos.GetCount() ? aLODInfos[i].fScreenSize : 0.0f; }
  bool HasTangentSpace() const { return (iFlags & kFlagHasTangentSpace) != 0; }
  bool HasCullingTree() const { return (iFlags & kFlagHasCullingTree) != 0; }
  bool HasInfluencingJoints() const { return (iFlags & kFlagHasInfluencingJoints) != 0; }
  bool HasNullAreaPolygons() const { return (iFlags & kFlagNoNullAreaPolygons) == 0; }
  unsigned char GetInfluencingJointsCount() const {
    return HasInfluencingJoints() ? static_cast<unsigned char>(aJoints.GetCount()) : 0;
  }
  // No range check: i below GetInfluencingJointsCount.
  unsigned int GetInfluencingJointAt(unsigned char i) const { return aJoints[i].iJointKey; }
  unsigned char GetInfluencingJointIndexAt(unsigned char i) const { return aJoints[i].iJointIndex; }
  unsigned int GetFlags() const { return iFlags; }

  // Setters ----------------------------------------------------------------------------------------
  void SetVB(GFXVertexBuffer* pBuffer);
  // Flag 0x01 follows whether a buffer is set.
  void SetIB(GFXIndexBuffer* pBuffer);
  void SetPrimitiveType(PrimitiveType eType) { iPrimitiveType = eType; }
  // Appends {key, 0xFF}; false (nothing added) at 255 joints, the most 8-bit indices can address.
  bool AddInfluencingJoint(unsigned int iKey);
  // The key is the CRC-32 of the name's characters.
  bool AddInfluencingJoint(String const& sName);
  void RemoveAllInfluencingJoints();
  // Each entry's key looked up in the skeleton; entries not found keep their index.
  void ComputeInfluencingJointsIndices(GFXSkeleton const* pSkeleton);
  void RemoveTangentSpace();
  void RemoveCullingTree();

  // Bytes of every index and vertex buffer; system memory counts 0.
  unsigned int ComputeDeviceMemoryUsed() const;
  unsigned int ComputeSystemMemoryUsed() const { return 0; }

  // Geometry (GFXMeshSubset_Geometry.cpp) ------------------------------------------------------
  // Flat normals: de-indexes, writes each triangle's normal on its corners, then rebuilds and welds.
  bool ComputeNormals();
  // The normals of coincident vertices averaged.
  bool AverageNormals();
  // Smooth normals from face normals, one per vertex appended to aNormals (which the caller passes
  // empty); the parameterless form writes them into the vertex buffer.
  bool ComputeAverageNormals(Array<Vector3>& aNormals);
  bool ComputeAverageNormals();
  // The normals of coincident vertices whose normals lie within fAngle radians averaged.
  bool SmoothNormals(float fAngle);
  // A tangent buffer of format 4 from positions, normals and texture set 0.
  bool BuildTangentSpace();
  // Box projection into texture set 0.
  bool ComputeTexCoordsCubic(float fScale);
  // These projections change nothing.
  bool ComputeTexCoordsPlanar(float) { return true; }
  bool ComputeTexCoordsSpherical(float) { return true; }
  bool ComputeTexCoordsCylindrical(float) { return true; }
  bool ComputeBoundingBox();
  // An index per vertex in order, when the subset has no index buffer.
  bool BuildIB();
  // Welds vertices alike in every component and drops the unreferenced ones.
  bool OptimizeIB();
  // One vertex per index; the index buffer, the levels and the tangent buffer go.
  void RemoveIB();
  // True when some triangle has an area below 1e-6 (flag 0x20 then cleared).
  bool CheckNullAreaPolygons();
  // Joint list entries that no weighted vertex uses removed, matrix indices renumbered.
  void RemoveUnusedInfluencingJoints();
  bool BuildCullingTree(unsigned char iMaxDepth);

  // Level of detail (GFXMeshSubset_LOD.cpp) ------------------------------------------------------
  void AddLOD(GFXIndexBuffer* pBuffer, float fScreenSize);
  void RemoveLOD(unsigned int i);
  void RemoveAllLOD();
  // The buffer for a subset that size on screen: the full-detail one, or the last level in a row
  // of levels whose screen size is above it.
  GFXIndexBuffer* ChooseIB(float fScreenSize) const;
  // Appends a coarser level keeping about fKeepRatio of the triangles; answers the collapsible edges
  // left.
  unsigned int GenerateLOD(float fScreenSize, float fKeepRatio);

private:
  enum Flag : unsigned int {
    kFlagHasIB = 0x01,
    kFlagHasLOD = 0x02,
    kFlagHasInfluencingJoints = 0x04,
    kFlagHasTangentSpace = 0x10,
    kFlagNoNullAreaPolygons = 0x20,
    kFlagHasCullingTree = 0x40,
  };

  bool LoadVB(File& oFile);
  bool LoadIB(File& oFile);
  bool LoadTangentSpaceVB(File& oFile);
  bool LoadLODInfos(File& oFile);
  bool LoadSkinningInfos(File& oFile, unsigned char iVersion);
  void LoadBoundingBox(File& oFile);
  bool SaveVB(File& oFile);
  bool SaveIB(File& oFile);
  bool SaveTangentSpaceVB(File& oFile);
  bool SaveLODInfos(File& oFile);
  void SaveSkinningInfos(File& oFile);
  void SaveBoundingBox(File& oFile);
  // Whether every index of the buffer is below the vertex count.
  bool IndicesStayInside(GFXIndexBuffer* pBuffer) const;

  bool FindCollapsableEdgeList(Array<GFXLODEdge>& aEdges, Array<unsigned int>& aBorder);
  bool CollapseEdge(Array<GFXLODEdge>& aEdges, Array<unsigned int>& aBorder, Array<unsigned int>& aIndices,
                    GFXVertexBuffer* pVertices, Array<unsigned int>& aRemoved);
  static Vector3 CalculateTangentSpaceVector(Vector3 const& p0, Vector3 const& p1, Vector3 const& p2, float U0,
                                             float V0, float U1, float V1, float U2, float V2);

  unsigned int iFlags;
  unsigned int iPrimitiveType;
  Box oBoundingBox;
  GFXIndexBuffer* pIB;         // counted
  GFXVertexBuffer* pVB;        // counted
  GFXVertexBuffer* pTangentVB; // counted; format 4
  Array<GFXLODInfo> aLODInfos;
  Array<GFXJointInfo> aJoints;
  GFXCullingTree* pCullingTree;  // owned
};

}  // namespace Veldra::EngineCore
