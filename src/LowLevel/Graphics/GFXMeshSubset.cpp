/*
 * Holds a mesh subset's buffers, joints and culling tree, and reads and writes its record in mesh
 * files. The flag word drives both directions: it says which optional parts follow, so the setters
 * and removers keep it in step with the pointers and lists. Load reads the vertex buffer first,
 * because index buffers are then checked against its vertex count, and Save writes the parts in
 * the same order. A refused buffer leaves the subset usable with less in it, while an impossible
 * count or an overrun makes Load fail.
 */
#include "LowLevel/Graphics/GFXMeshSubset.h"

#include "LowLevel/Core/Crc32.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXCullingTree.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXSkeleton.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::EngineCore {

namespace {

// Joint indices and the joint count are 8-bit (the matrix indices of the vertices, 0xFF meaning
// unresolved): a longer list would wrap them.
constexpr unsigned int kMaxJoints = 255;
// The smallest records a count can announce: a level is a float and an index buffer record of the
// older layout (count and size); a joint is a key or a string's length.
constexpr unsigned int kMinLODRecordSize = 4 + 5;
constexpr unsigned int kMinJointRecordSize = 4;

// The constant false lets a reader log and fail in one statement, as in "return Damaged()".
bool Damaged() {
  Log::Warning(kLogCategoryLoadSave, "Mesh subset record is damaged");
  return false;
}

}  // namespace

// With all flags clear, HasNullAreaPolygons answers true: a new subset counts as possibly having
// such triangles until flag 0x20 is set.
GFXMeshSubset::GFXMeshSubset()
    : iFlags(0),
      iPrimitiveType(kPrimitiveTypeTriangleList),
      oBoundingBox(Vector3(0.0f), Vector3(0.0f)),
      pIB(nullptr),
      pVB(nullptr),
      pTangentVB(nullptr),
      pCullingTree(nullptr) {}

// Buffers are given back through their counts and may live on with other holders; the culling tree
// has no count and is destroyed outright.
GFXMeshSubset::~GFXMeshSubset() {
  SetVB(nullptr);
  SetIB(nullptr);
  RemoveTangentSpace();
  RemoveAllLOD();
  RemoveAllInfluencingJoints();
  RemoveCullingTree();
}

GFXIndexBuffer* GFXMeshSubset::GetIB(unsigned int iLOD) const {
  if (iLOD == 0) return pIB;
  return iLOD - 1 < aLODInfos.GetCount() ? aLODInfos[iLOD - 1].pIB : nullptr;
}

// SetHeld takes a reference of the subset's own, so a caller that created the buffer still has to
// release the one it got from creation.
void GFXMeshSubset::SetVB(GFXVertexBuffer* pBuffer) { RefCounter::SetHeld(pVB, pBuffer); }

void GFXMeshSubset::SetIB(GFXIndexBuffer* pBuffer) {
  RefCounter::SetHeld(pIB, pBuffer);
  iFlags = pBuffer ? (iFlags | kFlagHasIB) : (iFlags & ~kFlagHasIB);
}

// Keys are not checked for duplicates, and a new joint goes to the end, so the positions that the
// vertices' matrix indices refer to do not shift.
bool GFXMeshSubset::AddInfluencingJoint(unsigned int iKey) {
  if (aJoints.GetCount() >= kMaxJoints) return false;
  if (aJoints.Add(GFXJointInfo{iKey, 0xFF}) == Array<GFXJointInfo>::kInvalidIndex) return false;
  iFlags |= kFlagHasInfluencingJoints;
  return true;
}

bool GFXMeshSubset::AddInfluencingJoint(String const& sName) {
  return AddInfluencingJoint(Crc32::Compute(sName.GetLength(), sName.GetBuffer()));
}

void GFXMeshSubset::RemoveAllInfluencingJoints() {
  aJoints.RemoveAll(true);
  iFlags &= ~kFlagHasInfluencingJoints;
}

void GFXMeshSubset::ComputeInfluencingJointsIndices(GFXSkeleton const* pSkeleton) {
  if (!pSkeleton || !HasInfluencingJoints()) return;
  for (unsigned int i = 0; i < aJoints.GetCount(); ++i) {
    // The lookup writes to a local, so a key the skeleton lacks cannot disturb the index already
    // stored.
    unsigned char iIndex = 0;
    if (pSkeleton->GetJointIndex(aJoints[i].iJointKey, iIndex)) aJoints[i].iJointIndex = iIndex;
  }
}

// Pointer and flag go together: Save tests the flag and would fail on a set flag with no buffer
// behind it.
void GFXMeshSubset::RemoveTangentSpace() {
  RefCounter::SetHeld(pTangentVB, static_cast<GFXVertexBuffer*>(nullptr));
  iFlags &= ~kFlagHasTangentSpace;
}

void GFXMeshSubset::RemoveCullingTree() {
  if (pCullingTree) {
    pCullingTree->Clear();
    DeleteObject(pCullingTree);
  }
  iFlags &= ~kFlagHasCullingTree;
}

// Counts only what the subset itself holds; the buffers an instance builds at run time are not in
// this sum.
unsigned int GFXMeshSubset::ComputeDeviceMemoryUsed() const {
  unsigned int iBytes = 0;
  if (pIB) iBytes += pIB->GetBufferSize();
  if (pVB) iBytes += pVB->GetBufferSize();
  if (pTangentVB) iBytes += pTangentVB->GetBufferSize();
  for (unsigned int i = 0; i < aLODInfos.GetCount(); ++i) {
    if (aLODInfos[i].pIB) iBytes += aLODInfos[i].pIB->GetBufferSize();
  }
  return iBytes;
}

// Record ------------------------------------------------------------------------------------------

bool GFXMeshSubset::IndicesStayInside(GFXIndexBuffer* pBuffer) const {
  // An empty buffer passes, having no index to check. Without a vertex buffer the count below is
  // 0, so any index at all is refused.
  if (!pBuffer || pBuffer->GetIndexCount() == 0) return true;
  unsigned int const iVertexCount = pVB ? pVB->GetVertexCount() : 0;
  // A buffer that can't be locked can't be checked, and is treated like one with bad indices.
  if (!pBuffer->Lock(GFXIndexBuffer::kLockModeRead, 0, 0)) return false;
  bool bInside = true;
  // Stops at the first bad index. With 24 vertices, 23 passes and 24 does not.
  for (unsigned int i = 0; bInside && i < pBuffer->GetIndexCount(); ++i) bInside = pBuffer->GetIndex(i) < iVertexCount;
  pBuffer->Unlock();
  if (!bInside) Log::WarningF(kLogCategoryLoadSave, "Mesh subset indices reach past its %d vertices", int(iVertexCount));
  return bInside;
}

// Reads the parts in file order, with the flags just read and the version deciding which are
// present. A part that the version lacks has its flag cleared before the test that would read it,
// since reading it would consume the bytes of the next part.
bool GFXMeshSubset::Load(File& oFile, unsigned char iVersion) {
  oFile >> iFlags >> iPrimitiveType;
  // The record holds no tree, so a stored bit would claim one that was never read.
  iFlags &= ~kFlagHasCullingTree;
  // A buffer record that fails costs that record only: the subset keeps an empty buffer in its place
  // (an empty index buffer draws nothing) and reading goes on after it.
  if (!LoadVB(oFile)) return false;
  if ((iFlags & kFlagHasIB) && !LoadIB(oFile)) return false;
  if (iVersion < 8) {
    iFlags &= ~kFlagHasTangentSpace;
  } else if ((iFlags & kFlagHasTangentSpace) && !LoadTangentSpaceVB(oFile)) {
    return false;
  }
  if (iVersion == 1) {
    // Read only to move past it; the text is not kept.
    String sObsoleteName;
    oFile >> sObsoleteName;
  }
  if (iVersion < 6) iFlags &= ~kFlagHasInfluencingJoints;
  if ((iFlags & kFlagHasLOD) && !LoadLODInfos(oFile)) return false;
  if ((iFlags & kFlagHasInfluencingJoints) && !LoadSkinningInfos(oFile, iVersion)) return false;
  if (iVersion > 8) LoadBoundingBox(oFile);
  // Tangents are matched to vertices by position in the buffer, so differing counts make them
  // useless. This also drops them when the vertex record was refused and left no vertices.
  if (pTangentVB && pVB && pTangentVB->GetVertexCount() != pVB->GetVertexCount()) RemoveTangentSpace();
  // The single reads above are not checked one by one; an overrun in any of them shows up here.
  if (oFile.HasReadPastEnd()) return Damaged();
  return true;
}

bool GFXMeshSubset::LoadVB(File& oFile) {
  GFXVertexBuffer* pBuffer = nullptr;
  if (!GFXVertexBuffer::CreateEmpty(pBuffer)) return false;
  SetVB(pBuffer);
  // Creation gave one reference and SetVB took a second; releasing the first leaves the subset as
  // the one holder.
  pBuffer->Release();
  pVB->Load(oFile);  // a refused record leaves the buffer empty
  return true;
}

bool GFXMeshSubset::LoadIB(File& oFile) {
  GFXIndexBuffer* pBuffer = nullptr;
  if (!GFXIndexBuffer::CreateEmpty(pBuffer)) return false;
  SetIB(pBuffer);
  pBuffer->Release();
  // The buffer is emptied, not removed: SetIB(nullptr) would clear flag 0x01 and turn the subset
  // into an unindexed one.
  if (!pIB->Load(oFile) || !IndicesStayInside(pIB)) pIB->Resize(0);
  return true;
}

bool GFXMeshSubset::LoadTangentSpaceVB(File& oFile) {
  GFXVertexBuffer* pBuffer = nullptr;
  if (!GFXVertexBuffer::CreateEmpty(pBuffer)) return false;
  RefCounter::SetHeld(pTangentVB, pBuffer);
  pBuffer->Release();
  // Tangents of another layout would be read as four floats a vertex: the record goes.
  if (pTangentVB->Load(oFile) && pTangentVB->GetVertexFormat() != GFXVertexBuffer::kVertexFormatTangent) Damaged();
  // Catches both a failed load, which leaves no tangent layout, and a loaded buffer of another
  // layout.
  if (pTangentVB->GetVertexFormat() != GFXVertexBuffer::kVertexFormatTangent) RemoveTangentSpace();
  return true;
}

bool GFXMeshSubset::LoadLODInfos(File& oFile) {
  RemoveAllLOD();
  unsigned int iCount = 0;
  oFile >> iCount;
  // Dividing the bytes left avoids the overflow that multiplying a huge count could cause. With 90
  // bytes left, at most 10 levels of 9 bytes are believable.
  if (iCount > oFile.GetBytesLeftInFile() / kMinLODRecordSize) return Damaged();
  for (unsigned int i = 0; i < iCount; ++i) {
    float fScreenSize = 0.0f;
    oFile >> fScreenSize;
    GFXIndexBuffer* pBuffer = nullptr;
    if (!GFXIndexBuffer::CreateEmpty(pBuffer)) break;  // the buffer logged it
    // A level that fails to load is dropped; the next one reads after its record.
    if (pBuffer->Load(oFile) && IndicesStayInside(pBuffer) && pBuffer->GetIndexCount() > 0) {
      AddLOD(pBuffer, fScreenSize);
    }
    // Drops the creation's reference for kept and refused levels alike, so a kept level lives on
    // the reference held by the list.
    pBuffer->Release();
  }
  return true;
}

bool GFXMeshSubset::LoadSkinningInfos(File& oFile, unsigned char iVersion) {
  aJoints.RemoveAll(true);
  unsigned int iCount = 0;
  oFile >> iCount;
  // Both limits are tested before the loop: 100 bytes left allow at most 25 joints, and 300 joints
  // are refused however long the file is.
  if (iCount > kMaxJoints || iCount > oFile.GetBytesLeftInFile() / kMinJointRecordSize) return Damaged();
  for (unsigned int i = 0; i < iCount; ++i) {
    unsigned int iKey = 0;
    if (iVersion >= 7) {
      oFile >> iKey;
    } else {
      String sName;
      oFile >> sName;
      // The same hash as in AddInfluencingJoint for names, so joints from older files get the keys
      // that newer files store.
      iKey = Crc32::Compute(sName.GetLength(), sName.GetBuffer());
    }
    AddInfluencingJoint(iKey);
  }
  // Set even for a count of 0; Save clears it again when the list is empty.
  iFlags |= kFlagHasInfluencingJoints;
  return true;
}

void GFXMeshSubset::LoadBoundingBox(File& oFile) {
  Vector3 oMin, oMax;
  oFile >> oMin >> oMax;
  oBoundingBox = Box(oMin, oMax);
}

// Changes the subset before writing: flags of empty lists are cleared, and CheckNullAreaPolygons
// may change flag 0x20. Both must come before the flag word is written, because Load trusts it to
// say what follows. On failure, the parts already written stay in the stream.
bool GFXMeshSubset::Save(File& oFile) {
  if (aJoints.GetCount() == 0) iFlags &= ~kFlagHasInfluencingJoints;
  if (aLODInfos.GetCount() == 0) iFlags &= ~kFlagHasLOD;
  CheckNullAreaPolygons();
  oFile << (iFlags & ~kFlagHasCullingTree) << iPrimitiveType;
  if (!SaveVB(oFile)) return false;
  if ((iFlags & kFlagHasIB) && !SaveIB(oFile)) return false;
  if ((iFlags & kFlagHasTangentSpace) && !SaveTangentSpaceVB(oFile)) return false;
  if ((iFlags & kFlagHasLOD) && !SaveLODInfos(oFile)) return false;
  if (iFlags & kFlagHasInfluencingJoints) SaveSkinningInfos(oFile);
  SaveBoundingBox(oFile);
  return true;
}

// Worth asking before Save, which writes the flags before it finds a buffer missing, and whose
// level loop uses each index buffer without a null test.
bool GFXMeshSubset::CanSave() const {
  if (!pVB || pVB->GetVertexCount() == 0) return false;
  if ((iFlags & kFlagHasIB) && (!pIB || pIB->GetIndexCount() == 0)) return false;
  if ((iFlags & kFlagHasTangentSpace) && (!pTangentVB || pTangentVB->GetVertexCount() == 0)) return false;
  for (unsigned int i = 0; i < aLODInfos.GetCount(); ++i) {
    if (!aLODInfos[i].pIB || aLODInfos[i].pIB->GetIndexCount() == 0) return false;
  }
  return true;
}

bool GFXMeshSubset::SaveVB(File& oFile) { return pVB && pVB->Save(oFile); }

bool GFXMeshSubset::SaveIB(File& oFile) { return pIB && pIB->Save(oFile); }

bool GFXMeshSubset::SaveTangentSpaceVB(File& oFile) { return pTangentVB && pTangentVB->Save(oFile); }

bool GFXMeshSubset::SaveLODInfos(File& oFile) {
  oFile << aLODInfos.GetCount();
  for (unsigned int i = 0; i < aLODInfos.GetCount(); ++i) {
    oFile << aLODInfos[i].fScreenSize;
    if (!aLODInfos[i].pIB->Save(oFile)) return false;
  }
  return true;
}

// Only the keys are stored. After loading, each index is 0xFF again until
// ComputeInfluencingJointsIndices looks it up in a skeleton.
void GFXMeshSubset::SaveSkinningInfos(File& oFile) {
  oFile << aJoints.GetCount();
  for (unsigned int i = 0; i < aJoints.GetCount(); ++i) oFile << aJoints[i].iJointKey;
}

void GFXMeshSubset::SaveBoundingBox(File& oFile) { oFile << oBoundingBox.GetMin() << oBoundingBox.GetMax(); }

}  // namespace Veldra::EngineCore
