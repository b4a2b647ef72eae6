#pragma once
// What the `mesh` package does to a mesh, once for both of its callers: the script bindings and the
// native plug-in callbacks read their arguments their own way and then call these, so that a plug-in
// and a script asking the same thing get the same answer. A null mesh is allowed everywhere and
// answers the package's defaults; a subset, level, vertex or index past its count is no element.
//
// The accessors work through the lock a caller took: on an unlocked buffer, or for an element the
// buffer's layout does not hold (texture sets above 2 included), they write nothing and read
// nothing, so no caller can reach memory outside the buffer's data.

#include "LowLevel/Core/String.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::EngineCore {

class GFXIndexBuffer;

namespace MeshOperations {

// The vertex buffer of the subset while it is locked and holds the vertex. Inline, with the vertex
// setters: plug-ins and scripts write meshes vertex by vertex.
inline GFXVertexBuffer* GetLockedVB(GFXMesh const* pMesh, unsigned int iSubset, unsigned int iVertex) {
  GFXMeshSubset const* pSubset = pMesh && iSubset < pMesh->GetSubsetCount() ? pMesh->GetSubsetAt(iSubset) : nullptr;
  GFXVertexBuffer* pVB = pSubset ? pSubset->GetVB() : nullptr;
  return pVB && iVertex < pVB->GetVertexCount() && pVB->GetLockedData(0) ? pVB : nullptr;
}

GFXMeshSubset* GetSubset(GFXMesh const* pMesh, unsigned int iSubset);
GFXVertexBuffer* GetVB(GFXMesh const* pMesh, unsigned int iSubset);
// Level 0 is the subset's own index buffer, 1 to the level count its extra levels.
GFXIndexBuffer* GetIB(GFXMesh const* pMesh, unsigned int iSubset, unsigned int iLOD);

// Counts ---------------------------------------------------------------------------------------------

unsigned int GetSubsetCount(GFXMesh const* pMesh);
unsigned int GetSubsetVertexCount(GFXMesh const* pMesh, unsigned int iSubset);
unsigned int GetSubsetIndexCount(GFXMesh const* pMesh, unsigned int iSubset, unsigned int iLOD);
// The own index buffer counts as the first level: 0 without it.
unsigned int GetSubsetLODCount(GFXMesh const* pMesh, unsigned int iSubset);

// Subsets and buffers --------------------------------------------------------------------------------

bool AddSubset(GFXMesh* pMesh);
// Later subsets move down by one.
void RemoveSubset(GFXMesh* pMesh, unsigned int iSubset);
// A static buffer of 32-byte vertices (position, normal, one texture set) in place of the old one,
// which is released only once the new one exists. A count whose bytes would not fit in 32 bits is
// refused.
bool CreateSubsetVertexBuffer(GFXMesh* pMesh, unsigned int iSubset, unsigned int iVertexCount);
void DestroySubsetVertexBuffer(GFXMesh* pMesh, unsigned int iSubset);
// The whole buffer; the mode is the low byte of the number (1 read, 2 write, 3 both).
bool LockSubsetVertexBuffer(GFXMesh* pMesh, unsigned int iSubset, unsigned int iMode);
void UnlockSubsetVertexBuffer(GFXMesh* pMesh, unsigned int iSubset);
bool LockSubsetIndexBuffer(GFXMesh* pMesh, unsigned int iSubset, unsigned int iLOD, unsigned int iMode);
void UnlockSubsetIndexBuffer(GFXMesh* pMesh, unsigned int iSubset, unsigned int iLOD);
void SetSubsetVertexBufferDynamic(GFXMesh* pMesh, unsigned int iSubset, bool bDynamic);
bool IsSubsetVertexBufferDynamic(GFXMesh const* pMesh, unsigned int iSubset);
void SetSubsetIndexBufferDynamic(GFXMesh* pMesh, unsigned int iSubset, unsigned int iLOD, bool bDynamic);
bool IsSubsetIndexBufferDynamic(GFXMesh const* pMesh, unsigned int iSubset, unsigned int iLOD);

// Locked data: each getter answers false, leaving its output alone, where it reads nothing ---------

inline void SetSubsetVertexPosition(GFXMesh* pMesh, unsigned int iSubset, unsigned int iVertex, float x, float y, float z) {
  GFXVertexBuffer* pVB = GetLockedVB(pMesh, iSubset, iVertex);
  if (pVB && pVB->HasPositionInfos()) pVB->SetPosition(iVertex, x, y, z);
}
bool GetSubsetVertexPosition(GFXMesh const* pMesh, unsigned int iSubset, unsigned int iVertex, float (&aOut)[3]);
void SetSubsetVertexNormal(GFXMesh* pMesh, unsigned int iSubset, unsigned int iVertex, float x, float y, float z);
bool GetSubsetVertexNormal(GFXMesh const* pMesh, unsigned int iSubset, unsigned int iVertex, float (&aOut)[3]);
// The set is the low byte of the number.
void SetSubsetVertexTexCoord(GFXMesh* pMesh, unsigned int iSubset, unsigned int iVertex, unsigned int iSet, float u, float v);
bool GetSubsetVertexTexCoord(GFXMesh const* pMesh, unsigned int iSubset, unsigned int iVertex, unsigned int iSet, float (&aOut)[2]);
// A buffer of 2-byte indices keeps the low 16 bits.
void SetSubsetIndexValue(GFXMesh* pMesh, unsigned int iSubset, unsigned int iLOD, unsigned int iIndex, unsigned int iValue);
bool GetSubsetIndexValue(GFXMesh const* pMesh, unsigned int iSubset, unsigned int iLOD, unsigned int iIndex, unsigned int& iOut);

// Derived data ---------------------------------------------------------------------------------------

// 360 degrees or more averages the normals; any other angle (not a number included) computes them
// and smooths them across edges under the angle.
void ComputeSubsetVertexNormals(GFXMesh* pMesh, unsigned int iSubset, float fDegrees);
void ComputeSubsetVertexTangents(GFXMesh* pMesh, unsigned int iSubset);
// The mesh's volumes, then every shape of the running game's current scene drawing it is told its
// box is stale.
void UpdateBoundingVolumes(GFXMesh* pMesh);

// A mesh already loaded under exactly that name, or null: the call never reads a file.
GFXMesh* FindLoadedMesh(String const& sName);

}  // namespace MeshOperations

}  // namespace Veldra::EngineCore
