#pragma once
// The native callbacks of the `mesh` package: a plug-in edits a mesh's subsets, buffers, vertices
// and indices as a script does, through the same operations. A handle that names no mesh, or a
// subset, level, vertex or index past its count, changes nothing; getters then write nils (counts 0,
// switches false).

#include "VoxX/VoxXValue.h"

namespace Veldra::EngineCore::NativeMesh {

int GetSubsetCount(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetSubsetVertexCount(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetSubsetIndexCount(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetSubsetLODCount(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int AddSubset(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int RemoveSubset(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int CreateSubsetVertexBuffer(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int DestroySubsetVertexBuffer(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int LockSubsetVertexBuffer(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int UnlockSubsetVertexBuffer(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int LockSubsetIndexBuffer(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int UnlockSubsetIndexBuffer(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int SetSubsetVertexPosition(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetSubsetVertexPosition(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int SetSubsetVertexNormal(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetSubsetVertexNormal(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int SetSubsetVertexTexCoord(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetSubsetVertexTexCoord(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int SetSubsetIndexValue(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetSubsetIndexValue(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
// Only a mesh already loaded; the handle does not keep it alive.
int GetResourceHandle(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
// The flag is read as a number: 1 asks for dynamic use, and a boolean, read as 0, for static.
int SetSubsetVertexBufferDynamic(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int IsSubsetVertexBufferDynamic(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int SetSubsetIndexBufferDynamic(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int IsSubsetIndexBufferDynamic(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int ComputeSubsetVertexNormals(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int ComputeSubsetVertexTangents(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int UpdateBoundingVolumes(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);

}  // namespace Veldra::EngineCore::NativeMesh
