/*
 * Carries out the mesh edits that scripts and plug-ins ask for. Each operation walks from mesh to
 * subset to buffer through small lookups that give null when a step is missing, and then does
 * nothing or answers 0 or false. Element access also needs the buffer to be locked by an earlier
 * call, since the lock is kept in the buffer and not here. Normals, tangents and bounding volumes
 * are recomputed only when asked for, and new volumes are passed on to the shapes in the current
 * scene that use the mesh.
 */
#include "HighLevel/Scripting/Mesh/AIScriptAPI_Mesh_Operations.h"

#include "HighLevel/Game/Game.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Scene/SceneObjectIterator.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore::MeshOperations {

namespace {

// Pi / 180. In single precision 360 times this rounds to 6.2831855, the very limit
// ComputeSubsetVertexNormals compares with.
constexpr float kDegreesToRadians = 0.017453292f;

// Inside this file's per-vertex paths without a call: plug-ins and scripts write vertex by vertex.
inline GFXMeshSubset* SubsetOf(GFXMesh const* pMesh, unsigned int iSubset) {
  // The null test must come first, as the count is read from the mesh. Indices are unsigned, so
  // one upper bound is enough: a -1 that arrives as 4294967295 fails it.
  return pMesh && iSubset < pMesh->GetSubsetCount() ? pMesh->GetSubsetAt(iSubset) : nullptr;
}
inline GFXVertexBuffer* VBOf(GFXMesh const* pMesh, unsigned int iSubset) {
  GFXMeshSubset const* pSubset = SubsetOf(pMesh, iSubset);
  return pSubset ? pSubset->GetVB() : nullptr;
}

// The index buffer while it is locked and holds the index.
GFXIndexBuffer* LockedIB(GFXMesh const* pMesh, unsigned int iSubset, unsigned int iLOD, unsigned int iIndex) {
  GFXIndexBuffer* pIB = GetIB(pMesh, iSubset, iLOD);
  // A null GetLockedData(0) is how an unlocked buffer shows. The index is checked here as well, so
  // callers can use it without a test of their own.
  return pIB && iIndex < pIB->GetIndexCount() && pIB->GetLockedData(0) ? pIB : nullptr;
}

// Always true, so that it can end a chain of && tests: the copy runs only when every earlier test
// has passed, and the chain's value then reports success.
bool Read3(float const* p, float (&aOut)[3]) {
  for (int i = 0; i < 3; ++i) aOut[i] = p[i];
  return true;
}

}  // namespace

GFXMeshSubset* GetSubset(GFXMesh const* pMesh, unsigned int iSubset) { return SubsetOf(pMesh, iSubset); }

GFXVertexBuffer* GetVB(GFXMesh const* pMesh, unsigned int iSubset) { return VBOf(pMesh, iSubset); }

GFXIndexBuffer* GetIB(GFXMesh const* pMesh, unsigned int iSubset, unsigned int iLOD) {
  GFXMeshSubset const* pSubset = GetSubset(pMesh, iSubset);
  // Level 0 is the base and GetLODCount() counts only the levels beyond it, hence <= and not <.
  // With a count of 2, levels 0, 1 and 2 are valid and 3 gives null.
  return pSubset && iLOD <= pSubset->GetLODCount() ? pSubset->GetIB(iLOD) : nullptr;
}

unsigned int GetSubsetCount(GFXMesh const* pMesh) { return pMesh ? pMesh->GetSubsetCount() : 0u; }

unsigned int GetSubsetVertexCount(GFXMesh const* pMesh, unsigned int iSubset) {
  GFXVertexBuffer const* pVB = GetVB(pMesh, iSubset);
  return pVB ? pVB->GetVertexCount() : 0u;
}

unsigned int GetSubsetIndexCount(GFXMesh const* pMesh, unsigned int iSubset, unsigned int iLOD) {
  GFXIndexBuffer const* pIB = GetIB(pMesh, iSubset, iLOD);
  return pIB ? pIB->GetIndexCount() : 0u;
}

unsigned int GetSubsetLODCount(GFXMesh const* pMesh, unsigned int iSubset) {
  GFXMeshSubset const* pSubset = GetSubset(pMesh, iSubset);
  // The base level is added to the count, so 2 further levels give 3. Without a base index buffer
  // the answer is 0, not 1.
  return pSubset && pSubset->GetIB(0) ? pSubset->GetLODCount() + 1 : 0u;
}

bool AddSubset(GFXMesh* pMesh) { return pMesh && pMesh->CreateSubset() != nullptr; }

void RemoveSubset(GFXMesh* pMesh, unsigned int iSubset) {
  if (pMesh && iSubset < pMesh->GetSubsetCount()) pMesh->DestroySubsetAt(iSubset);
}

bool CreateSubsetVertexBuffer(GFXMesh* pMesh, unsigned int iSubset, unsigned int iVertexCount) {
  GFXMeshSubset* pSubset = GetSubset(pMesh, iSubset);
  constexpr unsigned int kStride = 32;
  // Keeps the size in bytes within 32 bits: 134217727 vertices take 4294967264 bytes and pass,
  // while 134217728 would take exactly 2^32 and are refused. Dividing the limit avoids the
  // overflow that multiplying the count could cause.
  if (!pSubset || iVertexCount > 0xFFFFFFFFu / kStride) return false;
  GFXVertexBuffer* pVB = nullptr;
  bool const bMade = GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNT, GFXVertexBuffer::kUsageStatic, iVertexCount, pVB);
  // Only a buffer that was really made replaces the old one; after a failure the subset keeps what
  // it had.
  if (bMade) pSubset->SetVB(pVB);
  // Gives up the reference that creation handed to this function, whether or not creation
  // succeeded. It comes after SetVB so that the subset has taken the buffer before this reference
  // goes.
  if (pVB) pVB->Release();
  return bMade;
}

void DestroySubsetVertexBuffer(GFXMesh* pMesh, unsigned int iSubset) {
  // The subset itself stays, without vertices: its vertex count then reads 0 and locking fails
  // until a new buffer is created.
  if (GFXMeshSubset* pSubset = GetSubset(pMesh, iSubset)) pSubset->SetVB(nullptr);
}

bool LockSubsetVertexBuffer(GFXMesh* pMesh, unsigned int iSubset, unsigned int iMode) {
  GFXVertexBuffer* pVB = GetVB(pMesh, iSubset);
  // Only the low byte of the mode reaches the buffer, so 257 locks as 1 does.
  return pVB && pVB->Lock(static_cast<GFXVertexBuffer::LockMode>(iMode & 0xFFu), 0, 0);
}

void UnlockSubsetVertexBuffer(GFXMesh* pMesh, unsigned int iSubset) {
  if (GFXVertexBuffer* pVB = GetVB(pMesh, iSubset)) pVB->Unlock();
}

bool LockSubsetIndexBuffer(GFXMesh* pMesh, unsigned int iSubset, unsigned int iLOD, unsigned int iMode) {
  GFXIndexBuffer* pIB = GetIB(pMesh, iSubset, iLOD);
  return pIB && pIB->Lock(static_cast<GFXIndexBuffer::LockMode>(iMode & 0xFFu), 0, 0);
}

void UnlockSubsetIndexBuffer(GFXMesh* pMesh, unsigned int iSubset, unsigned int iLOD) {
  if (GFXIndexBuffer* pIB = GetIB(pMesh, iSubset, iLOD)) pIB->Unlock();
}

void SetSubsetVertexBufferDynamic(GFXMesh* pMesh, unsigned int iSubset, bool bDynamic) {
  if (GFXVertexBuffer* pVB = GetVB(pMesh, iSubset)) {
    pVB->ChangeUsage(bDynamic ? GFXVertexBuffer::kUsageDynamic : GFXVertexBuffer::kUsageStatic);
  }
}

bool IsSubsetVertexBufferDynamic(GFXMesh const* pMesh, unsigned int iSubset) {
  GFXVertexBuffer const* pVB = GetVB(pMesh, iSubset);
  return pVB && pVB->GetUsage() == GFXVertexBuffer::kUsageDynamic;
}

void SetSubsetIndexBufferDynamic(GFXMesh* pMesh, unsigned int iSubset, unsigned int iLOD, bool bDynamic) {
  if (GFXIndexBuffer* pIB = GetIB(pMesh, iSubset, iLOD)) {
    pIB->ChangeUsage(bDynamic ? GFXIndexBuffer::kUsageDynamic : GFXIndexBuffer::kUsageStatic);
  }
}

bool IsSubsetIndexBufferDynamic(GFXMesh const* pMesh, unsigned int iSubset, unsigned int iLOD) {
  GFXIndexBuffer const* pIB = GetIB(pMesh, iSubset, iLOD);
  return pIB && pIB->GetUsage() == GFXIndexBuffer::kUsageDynamic;
}

bool GetSubsetVertexPosition(GFXMesh const* pMesh, unsigned int iSubset, unsigned int iVertex, float (&aOut)[3]) {
  GFXVertexBuffer const* pVB = GetLockedVB(pMesh, iSubset, iVertex);
  // The tests run from left to right, so the position is fetched only from a usable buffer whose
  // layout has one. On false aOut is left as it was.
  return pVB && pVB->HasPositionInfos() && Read3(pVB->GetPosition(iVertex), aOut);
}

void SetSubsetVertexNormal(GFXMesh* pMesh, unsigned int iSubset, unsigned int iVertex, float x, float y, float z) {
  GFXVertexBuffer* pVB = GetLockedVB(pMesh, iSubset, iVertex);
  if (pVB && pVB->HasNormalInfos()) pVB->SetNormal(iVertex, x, y, z);
}

bool GetSubsetVertexNormal(GFXMesh const* pMesh, unsigned int iSubset, unsigned int iVertex, float (&aOut)[3]) {
  GFXVertexBuffer const* pVB = GetLockedVB(pMesh, iSubset, iVertex);
  return pVB && pVB->HasNormalInfos() && Read3(pVB->GetNormal(iVertex), aOut);
}

void SetSubsetVertexTexCoord(GFXMesh* pMesh, unsigned int iSubset, unsigned int iVertex, unsigned int iSet, float u, float v) {
  GFXVertexBuffer* pVB = GetLockedVB(pMesh, iSubset, iVertex);
  // The set is narrowed once, so the layout test and the write below use the same number.
  auto const iByte = static_cast<unsigned char>(iSet);
  if (pVB && pVB->HasTexCoordInfos(iByte)) pVB->SetTexCoord(iVertex, iByte, u, v);
}

bool GetSubsetVertexTexCoord(GFXMesh const* pMesh, unsigned int iSubset, unsigned int iVertex, unsigned int iSet, float (&aOut)[2]) {
  GFXVertexBuffer const* pVB = GetLockedVB(pMesh, iSubset, iVertex);
  auto const iByte = static_cast<unsigned char>(iSet);
  if (!pVB || !pVB->HasTexCoordInfos(iByte)) return false;
  float const* p = pVB->GetTexCoord(iVertex, iByte);
  aOut[0] = p[0];
  aOut[1] = p[1];
  return true;
}

void SetSubsetIndexValue(GFXMesh* pMesh, unsigned int iSubset, unsigned int iLOD, unsigned int iIndex, unsigned int iValue) {
  if (GFXIndexBuffer* pIB = LockedIB(pMesh, iSubset, iLOD, iIndex)) pIB->SetIndex(iIndex, iValue);
}

bool GetSubsetIndexValue(GFXMesh const* pMesh, unsigned int iSubset, unsigned int iLOD, unsigned int iIndex, unsigned int& iOut) {
  GFXIndexBuffer const* pIB = LockedIB(pMesh, iSubset, iLOD, iIndex);
  if (!pIB) return false;
  iOut = pIB->GetIndex(iIndex);
  return true;
}

void ComputeSubsetVertexNormals(GFXMesh* pMesh, unsigned int iSubset, float fDegrees) {
  GFXMeshSubset* pSubset = GetSubset(pMesh, iSubset);
  // The subset's methods run only when there are vertices to work on.
  if (!pSubset || !pSubset->GetVB()) return;
  float const fRadians = fDegrees * kDegreesToRadians;
  // A full circle or more leaves no angle to limit the smoothing, so plain averaging is used. 360
  // degrees lands exactly on the limit; 359 gives about 6.266 and is smoothed.
  if (fRadians >= 6.2831855f) {
    pSubset->ComputeAverageNormals();
  } else {
    // The order matters: fresh normals are computed first, then smoothed within the angle, which
    // for 45 degrees is passed as about 0.785.
    pSubset->ComputeNormals();
    pSubset->SmoothNormals(fRadians);
  }
}

void ComputeSubsetVertexTangents(GFXMesh* pMesh, unsigned int iSubset) {
  GFXMeshSubset* pSubset = GetSubset(pMesh, iSubset);
  if (pSubset && pSubset->GetVB()) pSubset->BuildTangentSpace();
}

void UpdateBoundingVolumes(GFXMesh* pMesh) {
  if (!pMesh) return;
  // Done before the objects are visited, so that a box worked out again after being invalidated
  // uses the new volumes. It is also done when no game or scene is running.
  pMesh->ComputeBoundingVolumes();
  Game* pGame = Kernel::GetInstance()->GetCurrentGame();
  Scene* pScene = pGame ? pGame->GetCurrentPlayerScene() : nullptr;
  if (!pScene) return;
  SceneObjectIterator oObjects(pScene);
  for (Object* pObject = oObjects.GetFirstObject(Object::kTypeShape); pObject; pObject = oObjects.GetNextObject()) {
    ObjectShapeAttributes const* pShape = pObject->GetShapeAttributes();
    // Other shapes keep their boxes. Only the current player's scene is walked, so objects
    // elsewhere are not invalidated by this call.
    if (pShape && pShape->GetMesh() == pMesh) pObject->InvalidateBoundingBox();
  }
}

GFXMesh* FindLoadedMesh(String const& sName) {
  Kernel* pKernel = Kernel::GetInstance();
  ResourceFactory* pFactory = pKernel ? pKernel->GetResourceFactory() : nullptr;
  // An empty name is never searched for, and without a kernel or factory the answer is null as
  // well. Nothing is loaded, and no reference is taken here on the caller's behalf.
  Resource* pFound = pFactory && !sName.IsEmpty() ? pFactory->SearchResource(Resource::kTypeMesh, sName) : nullptr;
  return pFound ? static_cast<GFXMesh*>(pFound) : nullptr;
}

}  // namespace Veldra::EngineCore::MeshOperations
