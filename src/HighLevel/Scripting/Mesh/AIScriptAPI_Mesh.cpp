/*
 * Exposes the mesh operations to Lua as the `mesh` package. Each binding reads its arguments from
 * the Lua stack, calls the shared operation of the same purpose, pushes any answer and returns how
 * many values it pushed. The bindings keep no state between calls: a lock taken by one call stays
 * with the mesh's buffer, and later calls find it there. A script therefore locks a buffer, reads
 * or writes its elements one call at a time, then unlocks it. Two constant tables list the
 * functions and lock modes, and the package object serves them by index.
 */
#include "HighLevel/Scripting/Mesh/AIScriptAPI_Mesh.h"

#include <lua.h>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Scripting/Mesh/AIScriptAPI_Mesh_Operations.h"
#include "HighLevel/Scripting/ScriptAPIConstant.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptBinding.h"

namespace Veldra::EngineCore {

// The object adds no fields of its own; its answers come from the constant tables further down.
AIScriptAPI_Mesh AIScriptAPI_Mesh::oThePackage;

namespace {

using B = ScriptBinding;
namespace M = MeshOperations;

// The mesh is looked up again from its handle on every call, so no binding holds a mesh pointer
// across calls.
GFXMesh* ReadMesh(lua_State* L) { return static_cast<GFXMesh*>(B::ReadHandle(L, 1, Handle::kKindMesh)); }
// Lua positions start at 1, so the subset is 2 here where the native callbacks read it at 1.
unsigned int Subset(lua_State* L) { return B::ReadUnsigned(L, 2); }

// Lua takes the last iCount pushed values as the results, the earliest pushed being the first, so
// counting upwards hands a script x, y, z in that order.
int PushNumbers(lua_State* L, float const* p, int iCount) {
  for (int i = 0; i < iCount; ++i) B::PushNumber(L, p[i]);
  return iCount;
}

int GetSubsetCount(lua_State* L) {
  // The arguments are read before the result is pushed, here and in the other getters. The other
  // way round, the position of a missing argument could hold the result instead.
  B::PushUnsigned(L, M::GetSubsetCount(ReadMesh(L)));
  return 1;
}

int GetSubsetVertexCount(lua_State* L) {
  B::PushUnsigned(L, M::GetSubsetVertexCount(ReadMesh(L), Subset(L)));
  return 1;
}

int GetSubsetIndexCount(lua_State* L) {
  B::PushUnsigned(L, M::GetSubsetIndexCount(ReadMesh(L), Subset(L), B::ReadUnsigned(L, 3)));
  return 1;
}

int GetSubsetLODCount(lua_State* L) {
  B::PushUnsigned(L, M::GetSubsetLODCount(ReadMesh(L), Subset(L)));
  return 1;
}

int AddSubset(lua_State* L) {
  B::PushBoolean(L, M::AddSubset(ReadMesh(L)));
  return 1;
}

int RemoveSubset(lua_State* L) {
  M::RemoveSubset(ReadMesh(L), Subset(L));
  return 0;
}

// A count of -1 reads as 4294967295, far above the largest the operation accepts, so the script
// gets false.
int CreateSubsetVertexBuffer(lua_State* L) {
  B::PushBoolean(L, M::CreateSubsetVertexBuffer(ReadMesh(L), Subset(L), B::ReadUnsigned(L, 3)));
  return 1;
}

int DestroySubsetVertexBuffer(lua_State* L) {
  M::DestroySubsetVertexBuffer(ReadMesh(L), Subset(L));
  return 0;
}

// The buffer stays locked after this returns, because the accessors are separate calls that depend
// on it. A script that gets true owes an unlockSubsetVertexBuffer.
int LockSubsetVertexBuffer(lua_State* L) {
  B::PushBoolean(L, M::LockSubsetVertexBuffer(ReadMesh(L), Subset(L), B::ReadUnsigned(L, 3)));
  return 1;
}

int UnlockSubsetVertexBuffer(lua_State* L) {
  M::UnlockSubsetVertexBuffer(ReadMesh(L), Subset(L));
  return 0;
}

int LockSubsetIndexBuffer(lua_State* L) {
  B::PushBoolean(L, M::LockSubsetIndexBuffer(ReadMesh(L), Subset(L), B::ReadUnsigned(L, 3), B::ReadUnsigned(L, 4)));
  return 1;
}

int UnlockSubsetIndexBuffer(lua_State* L) {
  M::UnlockSubsetIndexBuffer(ReadMesh(L), Subset(L), B::ReadUnsigned(L, 3));
  return 0;
}

// Any number but 0 is dynamic; a boolean reads as the number 0, so true asks for static.
bool ReadDynamic(lua_State* L, int i) { return B::ReadNumber(L, i) != 0.0f; }

int SetSubsetVertexBufferDynamic(lua_State* L) {
  M::SetSubsetVertexBufferDynamic(ReadMesh(L), Subset(L), ReadDynamic(L, 3));
  return 0;
}

// False also stands for a subset without a vertex buffer, so it does not prove that a static one
// exists.
int IsSubsetVertexBufferDynamic(lua_State* L) {
  B::PushBoolean(L, M::IsSubsetVertexBufferDynamic(ReadMesh(L), Subset(L)));
  return 1;
}

int SetSubsetIndexBufferDynamic(lua_State* L) {
  M::SetSubsetIndexBufferDynamic(ReadMesh(L), Subset(L), B::ReadUnsigned(L, 3), ReadDynamic(L, 4));
  return 0;
}

int IsSubsetIndexBufferDynamic(lua_State* L) {
  B::PushBoolean(L, M::IsSubsetIndexBufferDynamic(ReadMesh(L), Subset(L), B::ReadUnsigned(L, 3)));
  return 1;
}

int SetSubsetVertexPosition(lua_State* L) {
  M::SetSubsetVertexPosition(ReadMesh(L), Subset(L), B::ReadUnsigned(L, 3), B::ReadNumber(L, 4), B::ReadNumber(L, 5),
                             B::ReadNumber(L, 6));
  return 0;
}

int GetSubsetVertexPosition(lua_State* L) {
  float a[3];
  // The array is still unset when the read fails, so the nils are pushed without looking at it.
  // Three of them keep the number of results the same as on success.
  if (!M::GetSubsetVertexPosition(ReadMesh(L), Subset(L), B::ReadUnsigned(L, 3), a)) return B::PushNils(L, 3);
  return PushNumbers(L, a, 3);
}

int SetSubsetVertexNormal(lua_State* L) {
  M::SetSubsetVertexNormal(ReadMesh(L), Subset(L), B::ReadUnsigned(L, 3), B::ReadNumber(L, 4), B::ReadNumber(L, 5),
                           B::ReadNumber(L, 6));
  return 0;
}

int GetSubsetVertexNormal(lua_State* L) {
  float a[3];
  if (!M::GetSubsetVertexNormal(ReadMesh(L), Subset(L), B::ReadUnsigned(L, 3), a)) return B::PushNils(L, 3);
  return PushNumbers(L, a, 3);
}

// The texture set comes between the vertex and the coordinates, which puts u and v at positions 5
// and 6.
int SetSubsetVertexTexCoord(lua_State* L) {
  M::SetSubsetVertexTexCoord(ReadMesh(L), Subset(L), B::ReadUnsigned(L, 3), B::ReadUnsigned(L, 4), B::ReadNumber(L, 5),
                             B::ReadNumber(L, 6));
  return 0;
}

int GetSubsetVertexTexCoord(lua_State* L) {
  float a[2];
  if (!M::GetSubsetVertexTexCoord(ReadMesh(L), Subset(L), B::ReadUnsigned(L, 3), B::ReadUnsigned(L, 4), a)) return B::PushNils(L, 2);
  return PushNumbers(L, a, 2);
}

int SetSubsetIndexValue(lua_State* L) {
  M::SetSubsetIndexValue(ReadMesh(L), Subset(L), B::ReadUnsigned(L, 3), B::ReadUnsigned(L, 4), B::ReadUnsigned(L, 5));
  return 0;
}

int GetSubsetIndexValue(lua_State* L) {
  unsigned int iValue = 0;
  // One value is pushed on either path, as the return of 1 promises; nil keeps a failed read apart
  // from a stored 0.
  if (M::GetSubsetIndexValue(ReadMesh(L), Subset(L), B::ReadUnsigned(L, 3), B::ReadUnsigned(L, 4), iValue)) B::PushUnsigned(L, iValue);
  else B::PushNil(L);
  return 1;
}

// The angle is in degrees. At 360 or more the operation averages the normals; below that it
// smooths them within the angle.
int ComputeSubsetVertexNormals(lua_State* L) {
  M::ComputeSubsetVertexNormals(ReadMesh(L), Subset(L), B::ReadNumber(L, 3));
  return 0;
}

// Tangents derive from normals and texture coordinates, so a script that changes either should
// call this afterwards.
int ComputeSubsetVertexTangents(lua_State* L) {
  M::ComputeSubsetVertexTangents(ReadMesh(L), Subset(L));
  return 0;
}

int UpdateBoundingVolumes(lua_State* L) {
  M::UpdateBoundingVolumes(ReadMesh(L));
  return 0;
}

// The handle does not hold the mesh.
int GetResourceHandle(lua_State* L) {
  B::PushHandle(L, Handle::kKindMesh, M::FindLoadedMesh(String(B::ReadText(L, 1))));
  return 1;
}

// Each row gives the name scripts use, the binding, then the names of its results and of its
// arguments as text. The text is not tied to the code: a binding that gains an argument or result
// needs its row edited by hand. A new row is counted automatically by GetFunctionCount.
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

// The values are written as the bits of single-precision numbers. For 0x40400000 the exponent
// field is 128, giving 2^(128 - 127) = 2, and the fraction gives 1.5, so the number is 1.5 * 2 =
// 3. Read and write are separate bits, and 3 is both: 1 | 2.
ScriptAPIConstant const kConstants[] = {
    {"kLockModeRead", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},   // 1
    {"kLockModeWrite", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},  // 2
    {"kLockReadWrite", ScriptAPIConstant::kTypeNumber, {0x40400000u}, 0},  // 3
};

}  // namespace

// The count is worked out from the array's size at compile time, so it cannot drift from the
// table.
unsigned int AIScriptAPI_Mesh::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }
unsigned int AIScriptAPI_Mesh::GetConstantCount() const { return sizeof(kConstants) / sizeof(kConstants[0]); }
// The index is not tested: the caller keeps it below GetFunctionCount(), so 28 rows allow 0 to 27.
// The pointer leads into the static table and is not to be freed.
ScriptAPIFunction const* AIScriptAPI_Mesh::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }
ScriptAPIConstant const* AIScriptAPI_Mesh::GetConstantAt(unsigned int iIndex) const { return &kConstants[iIndex]; }

}  // namespace Veldra::EngineCore
