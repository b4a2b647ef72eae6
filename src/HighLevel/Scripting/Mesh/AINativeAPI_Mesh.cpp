// The native callbacks of the `mesh` package, adapters over the operations the script bindings call.

#include "HighLevel/Scripting/Mesh/AINativeAPI_Mesh.h"

#include <cmath>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/Mesh/AIScriptAPI_Mesh_Operations.h"
#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore::NativeMesh {

namespace {

namespace M = MeshOperations;
using Value = VoxX::AIVariable;

// One plug-in call seen through its arguments and result slots. A callback builds it on the stack,
// reads its operands by position counted from 0, hands them to the shared operation, and returns
// what Boolean, Count or Numbers gives: how many results were written. Callbacks with nothing to
// answer return 0 themselves. The result array belongs to the caller, so the object must not
// outlive the callback.
struct Call {
  Call(int iCount, Value const* pArguments, Value* pResults) : a(iCount, pArguments), pResults(pResults) {}

  // Position 0 holds the mesh in every callback here but GetResourceHandle, which takes a name
  // there. The kind goes with the request so that a handle to something else is not cast to a
  // mesh.
  GFXMesh* Mesh() const { return static_cast<GFXMesh*>(a.GetHandle(0, Handle::kKindMesh)); }
  // A number as itself without a call: plug-ins write vertices one by one.
  float Float(unsigned int i) const {
    Value const& v = a[i];
    return v.iType == Value::kTypeNumber ? v.oValue.fNumber : a.GetFloat(i);
  }
  // Indices are small whole numbers: those truncate here as NativeFloatToUInt32 would.
  unsigned int UInt(unsigned int i) const {
    float const f = Float(i);
    // The range test comes before the cast because converting a float outside the unsigned range
    // is undefined in C++. NaN fails the first comparison and, like -1 or 4294967296, goes to the
    // function; 2.9 becomes 2 here.
    return f >= 0.0f && f < 4294967296.0f ? static_cast<unsigned int>(f) : NativeFloatToUInt32(f);
  }

  int Boolean(bool b) const {
    pResults[0].SetBooleanValue(b);
    return 1;
  }
  int Count(unsigned int i) const {
    // Results travel as single precision, exact for whole numbers up to 16777216; 16777217 would
    // come back as 16777216. Index values leave through here too.
    pResults[0].SetNumberValue(static_cast<float>(i));
    return 1;
  }
  // The numbers, or as many nils where nothing was read.
  int Numbers(bool bRead, float const* p, int iCount) const {
    // The numbers are touched only when bRead is true, since after a failed read the caller's
    // array is still uninitialised. The slot count is the same either way.
    for (int i = 0; i < iCount; ++i) {
      if (bRead) pResults[i].SetNumberValue(p[i]);
      else pResults[i].SetNil();
    }
    return iCount;
  }

  NativeArguments a;
  // The const methods above still write through this pointer: const fixes the pointer, not the
  // values it leads to.
  Value* pResults;
};

// Needs the enclosing function's parameters to bear exactly these names, and leaves a const local
// c for the rest of the body.
#define CALL Call const c(iArgumentCount, pArguments, pResults)

}  // namespace

int GetSubsetCount(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  return c.Count(M::GetSubsetCount(c.Mesh()));
}

int GetSubsetVertexCount(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  return c.Count(M::GetSubsetVertexCount(c.Mesh(), c.UInt(1)));
}

int GetSubsetIndexCount(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  return c.Count(M::GetSubsetIndexCount(c.Mesh(), c.UInt(1), c.UInt(2)));
}

int GetSubsetLODCount(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  return c.Count(M::GetSubsetLODCount(c.Mesh(), c.UInt(1)));
}

int AddSubset(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  return c.Boolean(M::AddSubset(c.Mesh()));
}

int RemoveSubset(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  M::RemoveSubset(c.Mesh(), c.UInt(1));
  return 0;
}

int CreateSubsetVertexBuffer(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  return c.Boolean(M::CreateSubsetVertexBuffer(c.Mesh(), c.UInt(1), c.UInt(2)));
}

int DestroySubsetVertexBuffer(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  M::DestroySubsetVertexBuffer(c.Mesh(), c.UInt(1));
  return 0;
}

// Comes before any vertex getter or setter, and UnlockSubsetVertexBuffer ends the access. Argument
// 2 is the mode: 1 reads, 2 writes, 3 does both, as in the script package's constants.
int LockSubsetVertexBuffer(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  return c.Boolean(M::LockSubsetVertexBuffer(c.Mesh(), c.UInt(1), c.UInt(2)));
}

int UnlockSubsetVertexBuffer(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  M::UnlockSubsetVertexBuffer(c.Mesh(), c.UInt(1));
  return 0;
}

// The level precedes the mode, which is therefore argument 3, one place later than for a vertex
// buffer.
int LockSubsetIndexBuffer(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  return c.Boolean(M::LockSubsetIndexBuffer(c.Mesh(), c.UInt(1), c.UInt(2), c.UInt(3)));
}

int UnlockSubsetIndexBuffer(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  M::UnlockSubsetIndexBuffer(c.Mesh(), c.UInt(1), c.UInt(2));
  return 0;
}

int SetSubsetVertexPosition(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  M::SetSubsetVertexPosition(c.Mesh(), c.UInt(1), c.UInt(2), c.Float(3), c.Float(4), c.Float(5));
  return 0;
}

int GetSubsetVertexPosition(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  float aValues[3];
  // The operation finishes before the body of Numbers starts, so the array is filled by the time
  // it is read; the second argument passes only its address.
  return c.Numbers(M::GetSubsetVertexPosition(c.Mesh(), c.UInt(1), c.UInt(2), aValues), aValues, 3);
}

int SetSubsetVertexNormal(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  M::SetSubsetVertexNormal(c.Mesh(), c.UInt(1), c.UInt(2), c.Float(3), c.Float(4), c.Float(5));
  return 0;
}

int GetSubsetVertexNormal(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  float aValues[3];
  return c.Numbers(M::GetSubsetVertexNormal(c.Mesh(), c.UInt(1), c.UInt(2), aValues), aValues, 3);
}

int SetSubsetVertexTexCoord(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  M::SetSubsetVertexTexCoord(c.Mesh(), c.UInt(1), c.UInt(2), c.UInt(3), c.Float(4), c.Float(5));
  return 0;
}

int GetSubsetVertexTexCoord(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  float aValues[2];
  return c.Numbers(M::GetSubsetVertexTexCoord(c.Mesh(), c.UInt(1), c.UInt(2), c.UInt(3), aValues), aValues, 2);
}

int SetSubsetIndexValue(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  M::SetSubsetIndexValue(c.Mesh(), c.UInt(1), c.UInt(2), c.UInt(3), c.UInt(4));
  return 0;
}

int GetSubsetIndexValue(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  unsigned int iValue = 0;
  // 0 is a valid index value, so the number alone could not show a failed read; the operation's
  // answer chooses between it and nil.
  if (M::GetSubsetIndexValue(c.Mesh(), c.UInt(1), c.UInt(2), c.UInt(3), iValue)) return c.Count(iValue);
  pResults[0].SetNil();
  return 1;
}

int GetResourceHandle(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // The temporary String lives until the end of the full statement, long enough for the search.
  SetNativeResultHandle(pResults[0], Handle::kKindMesh, M::FindLoadedMesh(String(c.a.GetString(0))));
  return 1;
}

int SetSubsetVertexBufferDynamic(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // NaN asks for dynamic use, since NaN != 0 is true.
  M::SetSubsetVertexBufferDynamic(c.Mesh(), c.UInt(1), c.a.GetFloat(2) != 0.0f);
  return 0;
}

int IsSubsetVertexBufferDynamic(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  return c.Boolean(M::IsSubsetVertexBufferDynamic(c.Mesh(), c.UInt(1)));
}

int SetSubsetIndexBufferDynamic(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  M::SetSubsetIndexBufferDynamic(c.Mesh(), c.UInt(1), c.UInt(2), c.a.GetFloat(3) != 0.0f);
  return 0;
}

int IsSubsetIndexBufferDynamic(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  return c.Boolean(M::IsSubsetIndexBufferDynamic(c.Mesh(), c.UInt(1), c.UInt(2)));
}

// A plug-in's angle that is not a number averages the normals, as 360 degrees does: smoothing within
// such an angle would leave every normal null.
int ComputeSubsetVertexNormals(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  float const fDegrees = c.a.GetFloat(2);
  // NaN fails every ordered comparison, so passed on as it is it would miss the operation's
  // full-circle test.
  M::ComputeSubsetVertexNormals(c.Mesh(), c.UInt(1), std::isnan(fDegrees) ? 360.0f : fDegrees);
  return 0;
}

int ComputeSubsetVertexTangents(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  M::ComputeSubsetVertexTangents(c.Mesh(), c.UInt(1));
  return 0;
}

// Meant for once after the last position is written, not once per vertex: it also walks the shapes
// of the current scene.
int UpdateBoundingVolumes(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  M::UpdateBoundingVolumes(c.Mesh());
  return 0;
}

}  // namespace Veldra::EngineCore::NativeMesh
