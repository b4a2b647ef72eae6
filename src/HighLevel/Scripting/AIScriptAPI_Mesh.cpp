/*
 * Lets scripts inspect, build and edit the subsets of a mesh, down to single vertices and indices.
 * Most bindings resolve their arguments through a chain of Read helpers, from mesh handle to
 * subset to buffer to locked element, where a failure at one step gives null and the binding then
 * answers false, 0 or nil, or does nothing. Vertex and index values can be reached only while
 * their buffer is locked, and that lock lives in the buffer from one script call to the next. A
 * script thus locks, edits and unlocks, then recomputes normals or bounding volumes if it needs
 * them.
 */
#include "HighLevel/Scripting/AIScriptAPI_Mesh.h"

#include <lua.h>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Scene/SceneObjectIterator.h"
#include "HighLevel/Scripting/ScriptAPIConstant.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

AIScriptAPI_Mesh AIScriptAPI_Mesh::oThePackage;

namespace {

using B = ScriptBinding;

// The cast itself checks nothing: the kind passed to ReadHandle is what ties the handle to a
// GFXMesh. Callers test for null.
GFXMesh* ReadMesh(lua_State* L) { return static_cast<GFXMesh*>(B::ReadHandle(L, 1, Handle::kKindMesh)); }

// Subsets count from 0: with two of them, 0 and 1 are accepted and 2 gives null.
GFXMeshSubset* ReadSubset(lua_State* L) {
  GFXMesh* pMesh = ReadMesh(L);
  unsigned int const iSubset = B::ReadUnsigned(L, 2);
  // The mesh is tested before the count and the count before the access, so GetSubsetAt gets only
  // an index in range.
  return pMesh && iSubset < pMesh->GetSubsetCount() ? pMesh->GetSubsetAt(iSubset) : nullptr;
}

// Null also stands for a subset that has no vertex buffer, so callers need a single test for every
// failure.
GFXVertexBuffer* ReadVB(lua_State* L) {
  GFXMeshSubset const* pSubset = ReadSubset(L);
  return pSubset ? pSubset->GetVB() : nullptr;
}

// Argument 3 is the level: 0 the base buffer, 1 to the level count the extra levels.
GFXIndexBuffer* ReadIB(lua_State* L) {
  GFXMeshSubset const* pSubset = ReadSubset(L);
  unsigned int const iLOD = B::ReadUnsigned(L, 3);
  // The comparison takes in the level count itself because level 0 is the base buffer: with two
  // extra levels, 0, 1 and 2 are valid.
  return pSubset && iLOD <= pSubset->GetLODCount() ? pSubset->GetIB(iLOD) : nullptr;
}

// The vertex buffer when it is locked and argument 3 names one of its vertices.
GFXVertexBuffer* ReadLockedVertex(lua_State* L, unsigned int& iVertex) {
  GFXVertexBuffer* pVB = ReadVB(L);
  iVertex = B::ReadUnsigned(L, 3);
  // iVertex is written even when the result is null, so callers must test the pointer before using
  // it. Locked data is how a lock is recognised, which makes an unlocked buffer look the same as a
  // bad index.
  return pVB && iVertex < pVB->GetVertexCount() && pVB->GetLockedData(0) ? pVB : nullptr;
}

// The index buffer when it is locked and argument 4 names one of its indices.
GFXIndexBuffer* ReadLockedIndex(lua_State* L, unsigned int& iIndex) {
  // The level takes argument 3, which moves the element to argument 4, one place later than for
  // vertices.
  GFXIndexBuffer* pIB = ReadIB(L);
  iIndex = B::ReadUnsigned(L, 4);
  return pIB && iIndex < pIB->GetIndexCount() && pIB->GetLockedData(0) ? pIB : nullptr;
}

// Getters return this on failure so that a script receives as many values as on success.
int PushNils(lua_State* L, int iCount) {
  for (int i = 0; i < iCount; ++i) B::PushNil(L);
  return iCount;
}

int GetSubsetCount(lua_State* L) {
  GFXMesh const* pMesh = ReadMesh(L);
  // A bad handle gives 0, the same answer as a mesh without subsets.
  B::PushUnsigned(L, pMesh ? pMesh->GetSubsetCount() : 0u);
  return 1;
}

int GetSubsetVertexCount(lua_State* L) {
  GFXVertexBuffer const* pVB = ReadVB(L);
  B::PushUnsigned(L, pVB ? pVB->GetVertexCount() : 0u);
  return 1;
}

int GetSubsetIndexCount(lua_State* L) {
  GFXIndexBuffer const* pIB = ReadIB(L);
  B::PushUnsigned(L, pIB ? pIB->GetIndexCount() : 0u);
  return 1;
}

int GetSubsetLODCount(lua_State* L) {
  GFXMeshSubset const* pSubset = ReadSubset(L);
  // One is added for the base buffer: two extra levels answer 3, and the valid level arguments are
  // then 0 to 2. Without a base buffer the answer is 0, whatever the extra levels.
  B::PushUnsigned(L, pSubset && pSubset->GetIB(0) ? pSubset->GetLODCount() + 1 : 0u);
  return 1;
}

int AddSubset(lua_State* L) {
  GFXMesh* pMesh = ReadMesh(L);
  // The script learns only whether a subset was made, not its index.
  B::PushBoolean(L, pMesh && pMesh->CreateSubset() != nullptr);
  return 1;
}

int RemoveSubset(lua_State* L) {
  GFXMesh* pMesh = ReadMesh(L);
  unsigned int const iSubset = B::ReadUnsigned(L, 2);
  // An index out of range is ignored, and the script gets no sign of it.
  if (pMesh && iSubset < pMesh->GetSubsetCount()) pMesh->DestroySubsetAt(iSubset);
  return 0;
}

int CreateSubsetVertexBuffer(lua_State* L) {
  GFXMeshSubset* pSubset = ReadSubset(L);
  unsigned int const iCount = B::ReadUnsigned(L, 3);
  // Position, normal and one texture set: 32 bytes a vertex, whose total must fit in 32 bits.
  constexpr unsigned int kStride = 32;
  // The limit is 134217727 vertices, or 4294967264 bytes; one vertex more would make 2^32 bytes,
  // which wraps to 0 in 32 bits.
  if (!pSubset || iCount > 0xFFFFFFFFu / kStride) {
    B::PushBoolean(L, false);
    return 1;
  }
  GFXVertexBuffer* pVB = nullptr;
  bool const bMade = GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNT, GFXVertexBuffer::kUsageStatic, iCount, pVB);
  if (bMade) pSubset->SetVB(pVB);
  // Drops the reference held here, whether or not the buffer was handed over; the subset must hold
  // its own through SetVB. Without this the buffer would outlive its subset.
  if (pVB) pVB->Release();
  B::PushBoolean(L, bMade);
  return 1;
}

int DestroySubsetVertexBuffer(lua_State* L) {
  // The subset stays and only loses its buffer; from then on ReadVB gives null for it and its
  // vertex count reads 0.
  if (GFXMeshSubset* pSubset = ReadSubset(L)) pSubset->SetVB(nullptr);
  return 0;
}

int LockSubsetVertexBuffer(lua_State* L) {
  GFXVertexBuffer* pVB = ReadVB(L);
  // Only the low byte of the number is kept as the mode, and the package's lock constants 1 to 3
  // fit in it.
  auto const eMode = static_cast<GFXVertexBuffer::LockMode>(B::ReadUnsigned(L, 3) & 0xFFu);
  // Scripts should test this answer: without a lock the vertex setters do nothing and the getters
  // return nil.
  B::PushBoolean(L, pVB && pVB->Lock(eMode, 0, 0));
  return 1;
}

int UnlockSubsetVertexBuffer(lua_State* L) {
  if (GFXVertexBuffer* pVB = ReadVB(L)) pVB->Unlock();
  return 0;
}

int LockSubsetIndexBuffer(lua_State* L) {
  GFXIndexBuffer* pIB = ReadIB(L);
  // The mode is argument 4 here, since argument 3 is the level. Each level has its own buffer and
  // so its own lock.
  auto const eMode = static_cast<GFXIndexBuffer::LockMode>(B::ReadUnsigned(L, 4) & 0xFFu);
  B::PushBoolean(L, pIB && pIB->Lock(eMode, 0, 0));
  return 1;
}

int UnlockSubsetIndexBuffer(lua_State* L) {
  if (GFXIndexBuffer* pIB = ReadIB(L)) pIB->Unlock();
  return 0;
}

// Any number but 0 is dynamic; a boolean reads as the number 0, so true asks for static.
bool ReadDynamic(lua_State* L, int i) { return B::ReadNumber(L, i) != 0.0f; }

int SetSubsetVertexBufferDynamic(lua_State* L) {
  if (GFXVertexBuffer* pVB = ReadVB(L)) {
    pVB->ChangeUsage(ReadDynamic(L, 3) ? GFXVertexBuffer::kUsageDynamic : GFXVertexBuffer::kUsageStatic);
  }
  return 0;
}

int IsSubsetVertexBufferDynamic(lua_State* L) {
  GFXVertexBuffer const* pVB = ReadVB(L);
  // False means either a static buffer or none at all.
  B::PushBoolean(L, pVB && pVB->GetUsage() == GFXVertexBuffer::kUsageDynamic);
  return 1;
}

int SetSubsetIndexBufferDynamic(lua_State* L) {
  if (GFXIndexBuffer* pIB = ReadIB(L)) {
    // Applies to the buffer of the one level named by argument 3; other levels keep their usage.
    pIB->ChangeUsage(ReadDynamic(L, 4) ? GFXIndexBuffer::kUsageDynamic : GFXIndexBuffer::kUsageStatic);
  }
  return 0;
}

int IsSubsetIndexBufferDynamic(lua_State* L) {
  GFXIndexBuffer const* pIB = ReadIB(L);
  B::PushBoolean(L, pIB && pIB->GetUsage() == GFXIndexBuffer::kUsageDynamic);
  return 1;
}

int SetSubsetVertexPosition(lua_State* L) {
  unsigned int iVertex = 0;
  GFXVertexBuffer* pVB = ReadLockedVertex(L, iVertex);
  // The format is tested as well as the lock, since a buffer need not carry positions. The
  // coordinates are read only once both hold.
  if (pVB && pVB->HasPositionInfos()) pVB->SetPosition(iVertex, B::ReadNumber(L, 4), B::ReadNumber(L, 5), B::ReadNumber(L, 6));
  return 0;
}

int GetSubsetVertexPosition(lua_State* L) {
  unsigned int iVertex = 0;
  GFXVertexBuffer const* pVB = ReadLockedVertex(L, iVertex);
  // Three nils, to match the three coordinates returned otherwise.
  if (!pVB || !pVB->HasPositionInfos()) return PushNils(L, 3);
  float const* p = pVB->GetPosition(iVertex);
  for (int i = 0; i < 3; ++i) B::PushNumber(L, p[i]);
  return 3;
}

int SetSubsetVertexNormal(lua_State* L) {
  unsigned int iVertex = 0;
  GFXVertexBuffer* pVB = ReadLockedVertex(L, iVertex);
  // The vector is stored as given; nothing here brings it to unit length.
  if (pVB && pVB->HasNormalInfos()) pVB->SetNormal(iVertex, B::ReadNumber(L, 4), B::ReadNumber(L, 5), B::ReadNumber(L, 6));
  return 0;
}

int GetSubsetVertexNormal(lua_State* L) {
  unsigned int iVertex = 0;
  GFXVertexBuffer const* pVB = ReadLockedVertex(L, iVertex);
  if (!pVB || !pVB->HasNormalInfos()) return PushNils(L, 3);
  float const* p = pVB->GetNormal(iVertex);
  for (int i = 0; i < 3; ++i) B::PushNumber(L, p[i]);
  return 3;
}

int SetSubsetVertexTexCoord(lua_State* L) {
  unsigned int iVertex = 0;
  GFXVertexBuffer* pVB = ReadLockedVertex(L, iVertex);
  // Only the low byte names the texture set, so 256 would mean set 0.
  auto const iSet = static_cast<unsigned char>(B::ReadUnsigned(L, 4));
  if (pVB && pVB->HasTexCoordInfos(iSet)) pVB->SetTexCoord(iVertex, iSet, B::ReadNumber(L, 5), B::ReadNumber(L, 6));
  return 0;
}

int GetSubsetVertexTexCoord(lua_State* L) {
  unsigned int iVertex = 0;
  GFXVertexBuffer const* pVB = ReadLockedVertex(L, iVertex);
  auto const iSet = static_cast<unsigned char>(B::ReadUnsigned(L, 4));
  // A set the vertex format lacks gives two nils, in place of u and v.
  if (!pVB || !pVB->HasTexCoordInfos(iSet)) return PushNils(L, 2);
  float const* p = pVB->GetTexCoord(iVertex, iSet);
  B::PushNumber(L, p[0]);
  B::PushNumber(L, p[1]);
  return 2;
}

int SetSubsetIndexValue(lua_State* L) {
  unsigned int iIndex = 0;
  // Argument 5 is the value, after the mesh, subset, level and index position.
  if (GFXIndexBuffer* pIB = ReadLockedIndex(L, iIndex)) pIB->SetIndex(iIndex, B::ReadUnsigned(L, 5));
  return 0;
}

int GetSubsetIndexValue(lua_State* L) {
  unsigned int iIndex = 0;
  GFXIndexBuffer const* pIB = ReadLockedIndex(L, iIndex);
  // Failure gives nil and not 0, because 0 is a valid index value.
  if (pIB) B::PushUnsigned(L, pIB->GetIndex(iIndex));
  else B::PushNil(L);
  return 1;
}

int ComputeSubsetVertexNormals(lua_State* L) {
  GFXMeshSubset* pSubset = ReadSubset(L);
  if (!pSubset || !pSubset->GetVB()) return 0;
  float const fRadians = B::ReadNumber(L, 3) * B::kDegreesToRadians;
  // The limit is a full turn, 2 pi radians. An angle of 400 degrees is about 6.98 and takes the
  // plain average; 90 degrees is about 1.57 and takes the other branch.
  if (fRadians >= 6.2831855f) {
    pSubset->ComputeAverageNormals();
  } else {
    // The normals are computed afresh first, so smoothing starts from the current geometry and not
    // from the result of an earlier call.
    pSubset->ComputeNormals();
    pSubset->SmoothNormals(fRadians);
  }
  return 0;
}

int ComputeSubsetVertexTangents(lua_State* L) {
  GFXMeshSubset* pSubset = ReadSubset(L);
  if (pSubset && pSubset->GetVB()) pSubset->BuildTangentSpace();
  return 0;
}

// The mesh's volumes, then every shape of the current scene drawing it is told its box is stale.
int UpdateBoundingVolumes(lua_State* L) {
  GFXMesh* pMesh = ReadMesh(L);
  if (!pMesh) return 0;
  // Done before the scene is looked up, so the mesh's own volumes are refreshed even when there is
  // no current scene.
  pMesh->ComputeBoundingVolumes();
  Game* pGame = B::GetGame();
  Scene* pScene = pGame ? pGame->GetCurrentPlayerScene() : nullptr;
  if (!pScene) return 0;
  SceneObjectIterator oObjects(pScene);
  for (Object* pObject = oObjects.GetFirstObject(Object::kTypeShape); pObject; pObject = oObjects.GetNextObject()) {
    ObjectShapeAttributes const* pShape = pObject->GetShapeAttributes();
    // Shapes are matched by mesh pointer, so all the objects sharing this mesh are marked.
    if (pShape && pShape->GetMesh() == pMesh) pObject->InvalidateBoundingBox();
  }
  return 0;
}

// Only a mesh already loaded: the call never reads a file, and the handle does not hold the mesh.
int GetResourceHandle(lua_State* L) {
  Kernel* pKernel = Kernel::GetInstance();
  ResourceFactory* pFactory = pKernel ? pKernel->GetResourceFactory() : nullptr;
  String const sName(B::ReadText(L, 1));
  // An empty name is not searched for. The result is not released, since this call takes no
  // reference of its own.
  Resource* pFound = pFactory && !sName.IsEmpty() ? pFactory->SearchResource(Resource::kTypeMesh, sName) : nullptr;
  // A miss still pushes a handle, made from null, so the script always gets one result.
  B::PushHandle(L, Handle::kKindMesh, pFound ? static_cast<GFXMesh*>(pFound) : nullptr);
  return 1;
}

// The argument names mirror the stack positions read above. Bindings on index buffers carry nLOD
// in third place, which shifts their later arguments by one.
constexpr ScriptAPIFunction kFunctions[] = {
    {"getSubsetCount", &GetSubsetCount, "nCount", "hMesh", "", 0},
    {"getSubsetVertexCount", &GetSubsetVertexCount, "nCount", "hMesh, nSubset", "", 0},
    {"getSubsetIndexCount", &GetSubsetIndexCount, "nCount", "hMesh, nSubset, nLOD", "", 0},
    {"getSubsetLODCount", &GetSubsetLODCount, "nCount", "hMesh, nSubset", "", 0},
    {"addSubset", &AddSubset, "bOK", "hMesh", "", 0},
    {"removeSubset", &RemoveSubset, "", "hMesh, nSubset", "", 0},
    {"createSubsetVertexBuffer", &CreateSubsetVertexBuffer, "bOK", "hMesh, nSubset, nVertexCount", "", 0},
    {"destroySubsetVertexBuffer", &DestroySubsetVertexBuffer, "", "hMesh, nSubset", "", 0},
    {"lockSubsetVertexBuffer", &LockSubsetVertexBuffer, "bOK", "hMesh, nSubset, kLockMode", "", 0},
    {"unlockSubsetVertexBuffer", &UnlockSubsetVertexBuffer, "", "hMesh, nSubset", "", 0},
    {"lockSubsetIndexBuffer", &LockSubsetIndexBuffer, "bOK", "hMesh, nSubset, nLOD, kLockMode", "", 0},
    {"unlockSubsetIndexBuffer", &UnlockSubsetIndexBuffer, "", "hMesh, nSubset, nLOD", "", 0},
    {"setSubsetVertexBufferDynamic", &SetSubsetVertexBufferDynamic, "", "hMesh, nSubset, bDynamic", "", 0},
    {"isSubsetVertexBufferDynamic", &IsSubsetVertexBufferDynamic, "bDynamic", "hMesh, nSubset", "", 0},
    {"setSubsetIndexBufferDynamic", &SetSubsetIndexBufferDynamic, "", "hMesh, nSubset, nLOD, bDynamic", "", 0},
    {"isSubsetIndexBufferDynamic", &IsSubsetIndexBufferDynamic, "bDynamic", "hMesh, nSubset, nLOD", "", 0},
    {"setSubsetVertexPosition", &SetSubsetVertexPosition, "", "hMesh, nSubset, nVertex, x, y, z", "", 0},
    {"getSubsetVertexPosition", &GetSubsetVertexPosition, "x, y, z", "hMesh, nSubset, nVertex", "", 0},
    {"setSubsetVertexNormal", &SetSubsetVertexNormal, "", "hMesh, nSubset, nVertex, i, j, k", "", 0},
    {"getSubsetVertexNormal", &GetSubsetVertexNormal, "i, j, k", "hMesh, nSubset, nVertex", "", 0},
    {"setSubsetVertexTexCoord", &SetSubsetVertexTexCoord, "", "hMesh, nSubset, nVertex, nSet, u, v", "", 0},
    {"getSubsetVertexTexCoord", &GetSubsetVertexTexCoord, "u, v", "hMesh, nSubset, nVertex, nSet", "", 0},
    {"setSubsetIndexValue", &SetSubsetIndexValue, "", "hMesh, nSubset, nLOD, nIndex, nValue", "", 0},
    {"getSubsetIndexValue", &GetSubsetIndexValue, "nValue", "hMesh, nSubset, nLOD, nIndex", "", 0},
    {"computeSubsetVertexNormals", &ComputeSubsetVertexNormals, "", "hMesh, nSubset, nAngle", "", 0},
    {"computeSubsetVertexTangents", &ComputeSubsetVertexTangents, "", "hMesh, nSubset", "", 0},
    {"updateBoundingVolumes", &UpdateBoundingVolumes, "", "hMesh", "", 0},
    {"getResourceHandle", &GetResourceHandle, "hMesh", "sName", "", 0},
};

// Stored as the bits of floats, since script numbers are floats; the lock bindings turn them back
// into integers. The last is the sum of the first two.
ScriptAPIConstant const kConstants[] = {
    {"kLockModeRead", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},   // 1
    {"kLockModeWrite", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},  // 2
    {"kLockReadWrite", ScriptAPIConstant::kTypeNumber, {0x40400000u}, 0},  // 3
};

}  // namespace

unsigned int AIScriptAPI_Mesh::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }
unsigned int AIScriptAPI_Mesh::GetConstantCount() const { return sizeof(kConstants) / sizeof(kConstants[0]); }
ScriptAPIFunction const* AIScriptAPI_Mesh::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }
ScriptAPIConstant const* AIScriptAPI_Mesh::GetConstantAt(unsigned int iIndex) const { return &kConstants[iIndex]; }

}  // namespace Veldra::EngineCore
