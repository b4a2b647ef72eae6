/*
 * Cuts a scene's space into a binary tree of boxes, kept in one array and linked by index, then
 * uses it to place objects and answer visibility questions. Sectorize works out the root box,
 * splits it recursively and has the scene and its terrain look up their sectors again; RebuildPVS
 * does this first, then tests leaf sectors in pairs with rays against the ground. Lookups walk
 * down from the root and the overlap test climbs parent links, and both end because children have
 * higher indices than their parent. Load checks that order before it keeps stored sectors.
 */
#include "HighLevel/Scene/SceneSectorManager.h"

#include <cmath>
#include <cstring>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneObjectIterator.h"
#include "HighLevel/Terrain/Terrain.h"
#include "HighLevel/Terrain/TerrainChunkTree.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

namespace {

constexpr float kTolerance = 1e-6f;
// Three indices, the axis byte, the split, the set size and the box: the least a stored sector takes.
constexpr unsigned int kMinRecordSize = 3 * 4 + 1 + 4 + 4 + 6 * 4;

// Rounds up: 8 sectors take 1 byte, 9 take 2.
unsigned int ByteCountFor(unsigned int n) { return (n + 7) / 8; }

// Any value but kAxisX and kAxisY reads z, kAxisNone included, so callers rule out kAxisNone
// first.
float Axis(Vector3 const& v, unsigned char iAxis) { return iAxis == SceneSectorManager::kAxisX ? v.x : (iAxis == SceneSectorManager::kAxisY ? v.y : v.z); }

void SetAxis(Vector3& v, unsigned char iAxis, float f) {
  if (iAxis == SceneSectorManager::kAxisX) v.x = f;
  else if (iAxis == SceneSectorManager::kAxisY) v.y = f;
  else v.z = f;
}

// Never past the section or the data.
void Skip(File& oFile, unsigned int n) {
  // Comparing against what is left before adding keeps a huge stored size from wrapping the offset
  // round to an earlier position.
  unsigned int const iLeft = oFile.GetBytesLeft();
  oFile.Goto(oFile.GetOffset() + (n < iLeft ? n : iLeft));
}

// Faces may touch: a box counts as inside itself, and a box that ends exactly on a cut is inside
// the half it lies in.
bool ContainsBox(Box const& oOuter, Box const& oInner) {
  Vector3 const& a = oOuter.GetMin();
  Vector3 const& b = oOuter.GetMax();
  Vector3 const& c = oInner.GetMin();
  Vector3 const& d = oInner.GetMax();
  return a.x <= c.x + kTolerance && a.y <= c.y + kTolerance && a.z <= c.z + kTolerance && b.x >= d.x - kTolerance &&
         b.y >= d.y - kTolerance && b.z >= d.z - kTolerance;
}

}  // namespace

// Visibility sets -------------------------------------------------------------------------------------

SceneSectorPVS& SceneSectorPVS::operator=(SceneSectorPVS const& o) {
  // Destroy below would free the very bits a self-assignment is about to copy.
  if (this == &o) return *this;
  Destroy();
  // When the allocation fails the copy is left without bits, which reads as every sector visible,
  // so the result errs towards drawing too much.
  if (o.pBits && AllocArray(o.iByteCount, pBits)) {
    iByteCount = o.iByteCount;
    std::memcpy(pBits, o.pBits, iByteCount);
  }
  return *this;
}

bool SceneSectorPVS::Create(unsigned int n) {
  Destroy();
  if (n <= 7) return false;
  if (!AllocArray(ByteCountFor(n), pBits)) return false;
  iByteCount = ByteCountFor(n);
  // Starts with all sectors visible, so callers only need to clear what they find hidden. For 20
  // sectors this is 3 bytes, and the 4 spare bits are set too.
  std::memset(pBits, 0xFF, iByteCount);
  return true;
}

void SceneSectorPVS::Destroy() {
  FreeArray(pBits);
  iByteCount = 0;
}

void SceneSectorPVS::SetSectorVisible(unsigned int i, bool bVisible) {
  if (!pBits || (i >> 3) >= iByteCount) return;
  // The low three bits pick the bit, the rest the byte: sector 13 is bit 5 of byte 1, mask 0x20.
  unsigned char const iMask = static_cast<unsigned char>(1u << (i & 7));
  pBits[i >> 3] = bVisible ? (pBits[i >> 3] | iMask) : (pBits[i >> 3] & ~iMask);
}

// Manager ---------------------------------------------------------------------------------------------

SceneSectorManager::SceneSectorManager()
    : pScene(nullptr), iFlags(0), iMaxDepth(kDefaultMaxDepth), vMinLeafSize(16.0f, 16.0f, 16.0f) {}

bool SceneSectorManager::IsRootSectorFlat() const {
  if (aSectors.GetCount() == 0) return true;
  Box const& oRoot = aSectors[0].oBox;
  // Written as "not greater than zero" so that a NaN size counts as flat as well.
  return !(oRoot.GetSizeX() > 0.0f) || !(oRoot.GetSizeY() > 0.0f) || !(oRoot.GetSizeZ() > 0.0f);
}

Terrain const* SceneSectorManager::GetChunkedTerrain() const {
  Terrain const* pTerrain = pScene ? pScene->GetTerrain() : nullptr;
  return pTerrain && pTerrain->GetChunkCount() != 0 ? pTerrain : nullptr;
}

Box SceneSectorManager::ComputeRootSectorBoundingBox() const {
  Box oBox;
  oBox.Reset();
  bool bFirst = true;
  bool bVerticalOnly = false;
  if (Terrain const* pTerrain = GetChunkedTerrain()) {
    // Room above and below the ground for what stands on it or digs into it.
    oBox = pTerrain->GetBoundingBox();
    // A tenth of the terrain's height goes on each side: ground from 0 to 50 gives a box from -5
    // to 55.
    float const fMargin = 0.1f * std::fabs(oBox.GetMax().y - oBox.GetMin().y);
    oBox.GetMin().y -= fMargin;
    oBox.GetMax().y += fMargin;
    bFirst = false;
    // With the constraint set, shapes outside the terrain's horizontal bounds no longer widen the
    // root; they can still raise or lower it.
    bVerticalOnly = GetConstraintToTerrainHBounds();
  }
  SceneObjectIterator oIterator(pScene);
  for (Object* p = oIterator.GetFirstObject(Object::kTypeShape); p; p = oIterator.GetNextObject()) {
    // Only what the scene's file keeps shapes the sectors, which the file may store: a temporary
    // object would give a tree that the saved scene, loaded again, no longer gives.
    if (!Scene::IsWrittenBySave(p)) continue;
    Box const& oObject = p->GetBoundingBox();
    // Without terrain the first saved shape replaces the reset box instead of being merged into
    // it.
    if (bFirst) {
      oBox = oObject;
    } else if (bVerticalOnly) {
      if (oObject.GetMin().y < oBox.GetMin().y) oBox.GetMin().y = oObject.GetMin().y;
      if (oObject.GetMax().y > oBox.GetMax().y) oBox.GetMax().y = oObject.GetMax().y;
    } else {
      oBox.AddBox(oObject);
    }
    bFirst = false;
  }
  if (oBox.IsZero()) return oBox;
  for (unsigned char iAxis = kAxisX; iAxis <= kAxisZ; ++iAxis) {
    float const fMin = Axis(oBox.GetMin(), iAxis);
    float const fMax = Axis(oBox.GetMax(), iAxis);
    float const fLeaf = Axis(vMinLeafSize, iAxis);
    // An axis thinner than the smallest leaf is widened about its centre: 0 to 4 with a leaf of 16
    // becomes -6 to 10. This also gives a flat scene some thickness.
    if (fMax - fMin < fLeaf) {
      float const fCentre = (fMin + fMax) * 0.5f;
      SetAxis(oBox.GetMin(), iAxis, fCentre - fLeaf * 0.5f);
      SetAxis(oBox.GetMax(), iAxis, fCentre + fLeaf * 0.5f);
    }
  }
  return oBox;
}

unsigned char SceneSectorManager::FindBestSplitAxis(unsigned int i, bool bHorizontal, bool bVertical) const {
  Vector3 const vSize = aSectors[i].oBox.GetSize();
  unsigned char iAxis = kAxisNone;
  if (bHorizontal && !bVertical) {
    // The longer horizontal side is cut, and equal sides go to z.
    iAxis = vSize.x > vSize.z ? kAxisX : kAxisZ;
  } else if (bHorizontal && bVertical) {
    if (vSize.y < vSize.x) iAxis = vSize.x > vSize.z ? kAxisX : kAxisZ;
    else iAxis = vSize.y > vSize.z ? kAxisY : kAxisZ;
  } else if (bVertical) {
    iAxis = kAxisY;
  }
  // Each half must still be at least a minimum leaf long. With a leaf of 16, a side of 32 may be
  // cut into 16 and 16, but a side of 31 may not. Only the chosen axis is tested.
  if (iAxis != kAxisNone && Axis(vMinLeafSize, iAxis) > Axis(vSize, iAxis) * 0.5f) return kAxisNone;
  return iAxis;
}

void SceneSectorManager::RecursivelySectorize(unsigned int i, unsigned int iDepth) {
  if (iDepth == 0) return;
  Sector oChild;
  oChild.iParent = i;
  // Both children start with the parent's whole box and are trimmed once the cut is known. The
  // array is indexed afresh after each Add, since growing it may move the sectors.
  oChild.oBox = aSectors[i].oBox;
  unsigned int const iFirst = aSectors.Add(oChild);
  if (iFirst == Array<Sector>::kInvalidIndex) return;
  unsigned int const iSecond = aSectors.Add(oChild);
  if (iSecond == Array<Sector>::kInvalidIndex) {
    // A sector has two children or none: if the second cannot be added the first is taken back,
    // and the parent, not linked yet, stays a leaf.
    aSectors.RemoveAt(iFirst);
    return;
  }
  aSectors[i].iFirstChild = iFirst;
  aSectors[i].iSecondChild = iSecond;
  // Height is cut only once the horizontal sides are too short to halve, so the tree first divides
  // the ground plan and then each column.
  unsigned char iAxis = FindBestSplitAxis(i, true, false);
  if (iAxis == kAxisNone) iAxis = FindBestSplitAxis(i, false, true);
  if (iAxis == kAxisNone) return;
  float fSplit = (Axis(aSectors[i].oBox.GetMin(), iAxis) + Axis(aSectors[i].oBox.GetMax(), iAxis)) * 0.5f;
  if (iAxis == kAxisY && GetChunkedTerrain()) {
    // Over terrain the cut lies on the ground's top, so that what is under it is its own sector.
    float fTop = 0.0f;
    // The first child's box is still the parent's whole box here, so this looks at the chunks of
    // the entire column. When no chunk lies whole in it, the cut stays at mid-height.
    if (FindTerrainHeightMaxInBox(aSectors[iFirst].oBox, fTop)) {
      // A cut at the ceiling would leave the upper half without height. This is the case for the
      // part below an earlier ground cut, whose ceiling is already the ground's top.
      if (std::fabs(fTop - aSectors[i].oBox.GetMax().y) <= kTolerance) return;
      fSplit = fTop;
    }
  }
  aSectors[i].iSplitAxis = iAxis;
  aSectors[i].fSplitPosition = fSplit;
  // The first child is the upper half.
  SetAxis(aSectors[iFirst].oBox.GetMin(), iAxis, fSplit);
  SetAxis(aSectors[iSecond].oBox.GetMax(), iAxis, fSplit);
  RecursivelySectorize(iFirst, iDepth - 1);
  RecursivelySectorize(iSecond, iDepth - 1);
}

bool SceneSectorManager::Sectorize() {
  if (!pScene) return false;
  aSectors.RemoveAll(true);
  unsigned int const iDepth = iMaxDepth < kMaxFileDepth ? iMaxDepth : kMaxFileDepth;
  // A full binary tree of depth d has 2^(d+1) - 1 sectors: the default depth of 10 needs at most
  // 2047, and 2048 are reserved.
  aSectors.Reserve(1u << (iDepth + 1));
  Sector oRoot;
  oRoot.oBox = ComputeRootSectorBoundingBox();
  if (aSectors.Add(oRoot) == Array<Sector>::kInvalidIndex) return false;
  RecursivelySectorize(0, iMaxDepth);
  // Indices held by objects refer to the old tree, so they are looked up again once the new one is
  // complete; the terrain's nodes follow for the same reason.
  pScene->ForceUpdateAllObjectsSectors();
  if (Terrain* pTerrain = pScene->GetTerrain()) pTerrain->GetChunkTree().UpdateNodesSectors();
  Log::MessageF(0, "Scene '%s' successfully sectorized (%d sectors)", pScene->GetName().GetBuffer(),
                int(aSectors.GetCount()));
  return true;
}

bool SceneSectorManager::FindTerrainHeightMaxInBox(Box const& oBox, float& fTop) const {
  Terrain const* pTerrain = GetChunkedTerrain();
  if (!pTerrain) return false;
  bool bFound = false;
  for (unsigned int c = 0; c < pTerrain->GetChunkCount(); ++c) {
    Box const& oChunk = pTerrain->GetChunkBoundingBoxAt(c);
    // A chunk that sticks out of the box is passed over, so the top returned never lies above the
    // box by more than the tolerance.
    if (!ContainsBox(oBox, oChunk)) continue;
    if (!bFound || oChunk.GetMax().y > fTop) fTop = oChunk.GetMax().y;
    bFound = true;
  }
  return bFound;
}

bool SceneSectorManager::ComputeIfSectorsAreMutuallyVisible(unsigned int a, unsigned int b) const {
  // Only terrain hides one sector from another.
  Terrain const* pTerrain = GetChunkedTerrain();
  // Without chunks there is nothing to block a ray, so any pair counts as visible.
  if (!pTerrain) return true;
  Box const& oA = aSectors[a].oBox;
  Box const& oB = aSectors[b].oBox;
  Box const& oGround = pTerrain->GetBoundingBox();
  TerrainChunkTree const& oTree = pTerrain->GetChunkTree();
  // Points near the top of a sector: 3 x 3 across it, just under its ceiling.
  float const aFractions[3] = {0.01f, 0.5f, 0.99f};
  auto PointIn = [&](Box const& o, float fx, float fz) {
    Vector3 const vExtent = o.GetMax() - o.GetMin();
    return Vector3(o.GetMin().x + fx * std::fabs(vExtent.x), o.GetMin().y + 0.99f * std::fabs(vExtent.y),
                   o.GetMin().z + fz * std::fabs(vExtent.z));
  };
  // Tells "all rays were blocked" from "no sample ever lay over the ground between the sectors";
  // the two give opposite answers at the end.
  bool bSampledTerrain = false;
  for (float fAX : aFractions) {
    for (float fAZ : aFractions) {
      Vector3 const vFrom = PointIn(oA, fAX, fAZ);
      for (float fBX : aFractions) {
        for (float fBZ : aFractions) {
          Vector3 const vTo = PointIn(oB, fBX, fBZ);
          Vector3 const vRay = vTo - vFrom;
          float const fLength = vRay.Length();
          // Coinciding points have no direction, and dividing by their distance would give NaN.
          if (!(fLength > 0.0f)) continue;
          Vector3 const vStep = vRay / fLength;
          bool bBlocked = false;
          bool bOverTerrain = false;
          // Steps one unit at a time from the start: a ray 3.5 long is sampled at 0, 1, 2 and 3.
          for (unsigned int k = 0; float(k) < fLength; ++k) {
            Vector3 const v = vFrom + vStep * float(k);
            // Samples inside either sector say nothing about what lies between them, so ground
            // there does not block the ray.
            if (oA.Contains(v) || oB.Contains(v)) continue;
            if (v.x < oGround.GetMin().x || v.x > oGround.GetMax().x || v.z < oGround.GetMin().z ||
                v.z > oGround.GetMax().z) {
              continue;
            }
            bSampledTerrain = true;
            if (v.y <= oTree.GetVertexHeight(v.x, v.z, true)) {
              bBlocked = true;
              break;
            }
            bOverTerrain = true;
          }
          // One clear ray is enough, but it must have passed over the ground at least once. A ray
          // whose samples were all skipped proves nothing and leaves the decision to the others.
          if (!bBlocked && bOverTerrain) return true;
        }
      }
    }
  }
  // Reached when no ray was clear. If samples met the ground, the pair is hidden; if none could be
  // taken, as between touching sectors, it is taken as visible.
  return !bSampledTerrain;
}

bool SceneSectorManager::RebuildPVS() {
  if (!Sectorize()) return false;
  unsigned int const n = aSectors.GetCount();
  // The new tree stays in place in this case; only the sets are missing, so every sector counts as
  // visible.
  if (n <= 7) return false;
  // All sets must exist before the pair loop, which writes to both sectors of a pair at once.
  for (unsigned int i = 0; i < n; ++i) aSectors[i].oPVS.Create(n);
  for (unsigned int i = 0; i < n; ++i) {
    // Rays are cast between leaves only. Bits standing for inner sectors are not touched and keep
    // the 1 that Create gave them, as does a leaf's bit for itself.
    if (DoSectorHasChildren(i)) continue;
    for (unsigned int j = i + 1; j < n; ++j) {
      if (DoSectorHasChildren(j)) continue;
      bool const bVisible = ComputeIfSectorsAreMutuallyVisible(i, j);
      aSectors[i].oPVS.SetSectorVisible(j, bVisible);
      aSectors[j].oPVS.SetSectorVisible(i, bVisible);
    }
  }
  // Children come after their parent: from the last sector back, every child is done before it.
  for (unsigned int i = n; i-- > 0;) {
    Sector& o = aSectors[i];
    if (!DoSectorHasChildren(i)) continue;
    SceneSectorPVS const& a = aSectors[o.iFirstChild].oPVS;
    SceneSectorPVS const& b = aSectors[o.iSecondChild].oPVS;
    // A parent sees whatever either child sees: if the first sees sector 9 and the second does
    // not, the parent's bit 9 is set.
    for (unsigned int k = 0; k < n; ++k) o.oPVS.SetSectorVisible(k, a.IsSectorVisible(k) || b.IsSectorVisible(k));
  }
  return true;
}

void SceneSectorManager::ClearPVS() {
  // The tree itself stays; without bits every sector reads as visible again.
  for (unsigned int i = 0; i < aSectors.GetCount(); ++i) aSectors[i].oPVS.Destroy();
}

unsigned int SceneSectorManager::RecursivelyFindSector(unsigned int i, Vector3 const& vPoint) const {
  for (;;) {
    Sector const& o = aSectors[i];
    // The first child is asked first, so a point exactly on the cut, which both boxes hold, goes
    // to the upper half.
    if (o.iFirstChild != kNone && aSectors[o.iFirstChild].oBox.Contains(vPoint)) {
      i = o.iFirstChild;
    } else if (o.iSecondChild != kNone && aSectors[o.iSecondChild].oBox.Contains(vPoint)) {
      i = o.iSecondChild;
    } else {
      return i;
    }
  }
}

unsigned int SceneSectorManager::FindSector(Vector3 const& vPoint) const {
  if (aSectors.GetCount() == 0 || !aSectors[0].oBox.Contains(vPoint)) return kNone;
  return RecursivelyFindSector(0, vPoint);
}

unsigned int SceneSectorManager::RecursivelyFindBestSector(unsigned int i, Box const& oBox) const {
  for (;;) {
    Sector const& o = aSectors[i];
    // A box that crosses the cut fits neither child and stays with the parent. With a cut at x =
    // 50, a box from 48 to 52 stops here, while one from 50 to 60 goes on into the first child.
    if (o.iFirstChild != kNone && ContainsBox(aSectors[o.iFirstChild].oBox, oBox)) {
      i = o.iFirstChild;
    } else if (o.iSecondChild != kNone && ContainsBox(aSectors[o.iSecondChild].oBox, oBox)) {
      i = o.iSecondChild;
    } else {
      return i;
    }
  }
}

void SceneSectorManager::UpdateObject(Object* pObject, Box const* pBox) const {
  if (!pObject || aSectors.GetCount() == 0) return;
  Box const& oBox = pBox ? *pBox : pObject->GetBoundingBox();
  // The root is tested here because the walk starts from it and would return 0 even for a box
  // outside it.
  pObject->SetSector(ContainsBox(aSectors[0].oBox, oBox) ? RecursivelyFindBestSector(0, oBox) : kNone);
}

bool SceneSectorManager::AreSectorsOverlapping(unsigned int a, unsigned int b) const {
  // An unknown sector counts as overlapping, so objects outside the tree are not left out of the
  // caller's checks.
  if (a == b || a == kNone || b == kNone) return true;
  unsigned int const n = aSectors.GetCount();
  if (a >= n || b >= n) return true;
  // Parents come before their children: the deeper one is the later.
  unsigned int iDeep = a > b ? a : b;
  // Climbing stops once the index is no longer above the other. If 1 and 2 are the root's children
  // and 4 is a child of 1, then 4 against 1 reaches 1 and overlaps, while 4 against 2 reaches 1,
  // passes below 2 and does not.
  unsigned int const iHigh = a > b ? b : a;
  while (iDeep != kNone && iDeep > iHigh) iDeep = aSectors[iDeep].iParent;
  return iDeep == iHigh;
}

bool SceneSectorManager::AreSectorsMutuallyVisible(unsigned int a, unsigned int b) const {
  // Only a is checked against the count, since the set itself answers true for a b beyond its
  // bits. The answer comes from a's set alone.
  if (a == kNone || b == kNone || a >= aSectors.GetCount()) return true;
  return aSectors[a].oPVS.IsSectorVisible(b);
}

bool SceneSectorManager::IsTreeConsistent() const {
  unsigned int const n = aSectors.GetCount();
  for (unsigned int i = 0; i < n; ++i) {
    Sector const& o = aSectors[i];
    // The root must have no parent, and every other parent must come earlier, which rules out
    // cycles when climbing.
    if (i == 0 ? o.iParent != kNone : o.iParent >= i) return false;
    bool const bLeaf = o.iFirstChild == kNone && o.iSecondChild == kNone;
    if (bLeaf) continue;
    // A sector with a single child is refused here too, since kNone is beyond any count.
    if (o.iFirstChild <= i || o.iFirstChild >= n || o.iSecondChild <= i || o.iSecondChild >= n) return false;
    if (aSectors[o.iFirstChild].iParent != i || aSectors[o.iSecondChild].iParent != i) return false;
  }
  return true;
}

bool SceneSectorManager::Load(File& oFile, unsigned char iSceneVersion) {
  // Older scenes do not store the flags, and the current ones are then kept.
  if (iSceneVersion >= 30) oFile >> iFlags;
  unsigned int iCount = 0;
  oFile >> iMaxDepth >> vMinLeafSize >> iCount;
  if (iMaxDepth > kMaxFileDepth) {
    Log::WarningF(0, "Sectors deeper than %u levels asked: capped", kMaxFileDepth);
    iMaxDepth = kMaxFileDepth;
  }
  // Nothing is stored, so sectors already present stay as they are.
  if (iCount == 0 || oFile.HasReadPastEnd()) return true;
  aSectors.RemoveAll(true);
  // A count the data cannot hold bounds neither the loop nor the sets: the section is short and is
  // dropped below.
  unsigned int const iDeclared = iCount;
  unsigned int const iRoom = oFile.GetBytesLeft() / kMinRecordSize;
  // A stored sector takes at least 45 bytes: with 450 bytes left, a declared count of 1000 is cut
  // to 10 turns.
  if (iCount > iRoom) iCount = iRoom;
  unsigned int const iSetBytes = ByteCountFor(iCount);
  for (unsigned int i = 0; i < iCount && !oFile.HasReadPastEnd(); ++i) {
    Sector oSector;
    unsigned int iSetSize = 0;
    oFile >> oSector.iParent >> oSector.iFirstChild >> oSector.iSecondChild >> oSector.iSplitAxis >>
        oSector.fSplitPosition >> iSetSize;
    if (iSetSize > 0) {
      // Never more than the sector count's bytes go into the set; the rest of what is stored is skipped.
      unsigned int const iTaken = iSetSize < iSetBytes ? iSetSize : iSetBytes;
      // Create fills the set with ones before the read, so a stored set shorter than expected
      // leaves the remaining sectors visible. When no set can be made, its bytes are still passed
      // over so that the box is read from the right place.
      if (oSector.oPVS.Create(iCount)) oFile.ReadBuffer(oSector.oPVS.GetBytes(), 1, iTaken);
      else Skip(oFile, iTaken);
      Skip(oFile, iSetSize - iTaken);
    }
    oFile >> oSector.oBox.GetMin() >> oSector.oBox.GetMax();
    if (oFile.HasReadPastEnd() || aSectors.Add(oSector) == Array<Sector>::kInvalidIndex) break;
  }
  // Compares with the count as declared, not as capped, so a shortened section fails even if the
  // sectors that were read form a valid tree.
  if (aSectors.GetCount() != iDeclared || !IsTreeConsistent()) {
    Log::Warning(0, "Damaged scene sectors dropped: the scene is sectorized again");
    aSectors.RemoveAll(true);
  }
  return true;
}

bool SceneSectorManager::Save(File& oFile) const {
  oFile << iFlags << iMaxDepth << vMinLeafSize;
  // Sectors are rebuilt from the objects on load unless a terrain shapes them.
  bool const bStored = pScene && pScene->GetTerrain() && aSectors.GetCount() != 0;
  if (!bStored) {
    oFile << 0u;
    return true;
  }
  oFile << aSectors.GetCount();
  for (unsigned int i = 0; i < aSectors.GetCount(); ++i) {
    Sector const& o = aSectors[i];
    oFile << o.iParent << o.iFirstChild << o.iSecondChild;
    oFile.WriteBuffer(&o.iSplitAxis, 1, 1);
    // The set's size is written even when it is 0, because Load reads it to know whether set bytes
    // come before the box.
    oFile << o.fSplitPosition << o.oPVS.GetByteCount();
    if (o.oPVS.HasBits()) oFile.WriteBuffer(o.oPVS.GetBytes(), 1, o.oPVS.GetByteCount());
    oFile << o.oBox.GetMin() << o.oBox.GetMax();
  }
  return true;
}

void SceneSectorManager::Copy(SceneSectorManager const* pOther) {
  if (!pOther || pOther == this) return;
  aSectors.RemoveAll(true);
  // Each sector is copied along with its own visibility bits. The scene pointer is not copied, so
  // this manager goes on serving its own scene.
  for (unsigned int i = 0; i < pOther->aSectors.GetCount(); ++i) aSectors.Add(pOther->aSectors[i]);
  iFlags = pOther->iFlags;
  iMaxDepth = pOther->iMaxDepth;
  vMinLeafSize = pOther->vMinLeafSize;
}

}  // namespace Veldra::EngineCore
