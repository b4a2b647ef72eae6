/*
 * Drives a ribbon trail from a ring of segments described by a first index, an alive count and a
 * capacity. RunOneFrame is the centre: it brings the ring into line with the trail, then honours a
 * pending restart, and after that records, ages and moves segments. Setting a trail, pausing or
 * stopping leaves the ring's memory as it is, and the next frame adjusts it. Load and Save carry
 * the trail's name and the anchors, not the recorded segments.
 */
#include "LowLevel/Graphics/GFXPolygonTrailInstance.h"

#include "Kernel/Kernel.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/Transform.h"
#include "LowLevel/Graphics/GFXPolygonTrail.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

namespace {

constexpr unsigned char kRecordVersion = 1;

}  // namespace

GFXPolygonTrailInstance::GFXPolygonTrailInstance()
    : iFlags(0),
      pPolygonTrail(nullptr),
      pSegments(nullptr),
      iCapacity(0),
      iAliveCount(0),
      iAliveFirst(0),
      fGenerationTime(0.0f),
      oAnchor0(0.0f),
      oAnchor1(0.0f, 0.0f, -1.0f),
      pParentTransform(nullptr) {}

GFXPolygonTrailInstance::~GFXPolygonTrailInstance() {
  DestroySegmentList();
  if (pPolygonTrail) pPolygonTrail->Release();
}

void GFXPolygonTrailInstance::SetPolygonTrail(GFXPolygonTrail* pTrail) {
  // Setting the same trail again is a no-op, so it neither stops a running trail nor touches the
  // reference count.
  if (pTrail == pPolygonTrail) return;
  if (pPolygonTrail) pPolygonTrail->Release();
  pPolygonTrail = pTrail;
  if (!pTrail) return;
  pTrail->AddRef();
  // Stop leaves the paused flag set, so such a trail records nothing until Play is called.
  if (!pTrail->UseAutoStart()) Stop();
}

void GFXPolygonTrailInstance::Pause() {
  iFlags |= kFlagPaused;
  // The newest segment sits at first + count - 1, wrapped: with capacity 8, first 6 and 4 alive it
  // is (6 + 4 - 1) % 8 = 1. It stays frozen after Play too, so the strip breaks there and goes on
  // with the next segment recorded.
  if (iAliveCount > 0 && pSegments) pSegments[(iAliveFirst + iAliveCount - 1) % iCapacity].iFrozen = 1;
}

void GFXPolygonTrailInstance::Stop() {
  // The restart is left to the next RunOneFrame, which resets the timer and the first index.
  // Restart clears the request but not the pause.
  iFlags |= kFlagPaused | kFlagReinitRequested;
  iAliveCount = 0;
}

void GFXPolygonTrailInstance::Restart() {
  fGenerationTime = 0.0f;
  iAliveCount = 0;
  iAliveFirst = 0;
  iFlags &= ~kFlagReinitRequested;
}

void GFXPolygonTrailInstance::Reinit() { Restart(); }

bool GFXPolygonTrailInstance::CreateSegmentList() {
  unsigned short const n = pPolygonTrail ? pPolygonTrail->GetSegmentMaxCount() : 0;
  GFXPolygonTrailSegment* pList = nullptr;
  // A trail that allows 0 segments gets no ring. RunOneFrame then returns before reaching the
  // modulo operations, which would divide by a zero capacity.
  if (n == 0 || !AllocArray(n, pList) || !pList) {
    iCapacity = 0;
    return false;
  }
  pSegments = pList;
  iCapacity = n;
  return true;
}

void GFXPolygonTrailInstance::DestroySegmentList() {
  if (pSegments) FreeArray(pSegments);
  pSegments = nullptr;
  iCapacity = 0;
  iAliveCount = 0;
  iAliveFirst = 0;
}

Vector3 GFXPolygonTrailInstance::ToScene(Vector3 v) const {
  if (pParentTransform) pParentTransform->LocalToGlobal(v, true, true, true, true);
  return v;
}

void GFXPolygonTrailInstance::CreateSomeSegments(float dt) {
  fGenerationTime += dt;
  // The step must be exceeded, not just reached: with a step of 0.1 and frames of 0.04 the sum
  // passes it on the third frame, at 0.12.
  if (!(fGenerationTime > pPolygonTrail->GetSegmentGenerationStep())) return;
  // The remainder is dropped: at most one segment a frame.
  fGenerationTime = 0.0f;
  // In a full ring this slot is the oldest one: with capacity 4, first 1 and 4 alive, (1 + 4) % 4
  // is 1 again. The first index then moves on to 2 and the count stays 4.
  GFXPolygonTrailSegment& S = pSegments[(iAliveFirst + iAliveCount) % iCapacity];
  if (iAliveCount < iCapacity) {
    ++iAliveCount;
  } else {
    // A full ring records over its oldest.
    iAliveFirst = static_cast<unsigned short>((iAliveFirst + 1) % iCapacity);
  }
  S.oPoint0 = ToScene(oAnchor0);
  S.oPoint1 = ToScene(oAnchor1);
  S.fAge = 0.0f;
  S.iFrozen = 0;
}

void GFXPolygonTrailInstance::RunOneFrame(float dt) {
  if (!pPolygonTrail) {
    DestroySegmentList();
    return;
  }
  // A changed segment limit, or no ring yet, means a new ring, and the recorded segments are lost.
  // The frame ends here, so recording starts with the next one.
  if (iCapacity != pPolygonTrail->GetSegmentMaxCount() || !pSegments) {
    DestroySegmentList();
    if (CreateSegmentList()) Restart();
    return;
  }
  if (iFlags & kFlagReinitRequested) {
    Restart();
    return;
  }
  // Recording comes before ageing, so a new segment already has an age of dt at the end of its
  // first frame.
  if (!IsPaused()) CreateSomeSegments(dt);
  if (iAliveCount == 0) return;
  float const fLifeTime = pPolygonTrail->GetSegmentLifeTime();
  // The count is copied because the loop lowers iAliveCount as segments expire.
  unsigned int const n = iAliveCount;
  unsigned int iIndex = iAliveFirst;
  for (unsigned int k = 0; k < n; ++k) {
    // Each segment alive at the start once, oldest first, wrapping round the ring.
    GFXPolygonTrailSegment& S = pSegments[iIndex];
    iIndex = (iIndex + 1) % iCapacity;
    S.fAge += dt;
    // Segments lie in order of recording, so the expired ones are at the front, and dropping one
    // only moves the first index and lowers the count.
    if (S.fAge > fLifeTime) {
      --iAliveCount;
      iAliveFirst = static_cast<unsigned short>((iAliveFirst + 1) % iCapacity);
    }
  }
  if (iAliveCount > 0 && !IsPaused()) {
    GFXPolygonTrailSegment& oNewest = pSegments[(iAliveFirst + iAliveCount - 1) % iCapacity];
    if (!oNewest.iFrozen) {
      oNewest.oPoint0 = ToScene(oAnchor0);
      oNewest.oPoint1 = ToScene(oAnchor1);
    }
  }
}

bool GFXPolygonTrailInstance::Load(File& oFile) {
  oFile.BeginReadSection();
  unsigned char iVersion = 0;
  String sName;
  oFile >> iVersion >> sName;
  GFXPolygonTrail* pFound = nullptr;
  if (!sName.IsEmpty()) {
    ResourceFactory* pFactory = Kernel::GetInstance()->GetResourceFactory();
    pFound = pFactory ? static_cast<GFXPolygonTrail*>(
                            pFactory->GetResource(Resource::kTypeTrail, Kernel::GetInstance()->GetPackName() + sName))
                      : nullptr;
    if (pFound) {
      SetPolygonTrail(pFound);
      pFound->Release();  // the instance holds its own reference
    }
  }
  // The anchors are read even when the trail was not found, so the whole record is consumed and
  // the anchors take the file's values. The instance then keeps the trail it had.
  oFile >> oAnchor0 >> oAnchor1;
  oFile.EndReadSection();
  return pFound != nullptr;
}

bool GFXPolygonTrailInstance::Save(File& oFile) {
  // A record without a trail's name would only be dropped when read back.
  if (!pPolygonTrail) return false;
  oFile.BeginWriteSection();
  oFile << kRecordVersion << pPolygonTrail->GetNameForSave() << oAnchor0 << oAnchor1;
  oFile.EndWriteSection();
  return true;
}

bool GFXPolygonTrailInstance::SearchReferencedResources(int iType, Array<ResourceRef>& aFound,
                                                        bool bOnlyModified) const {
  if (!pPolygonTrail) return false;
  bool bAdded = false;
  if ((iType == Resource::kTypeTrail || iType == Resource::kTypeAny) &&
      (!bOnlyModified || pPolygonTrail->HasBeenModified())) {
    ResourceRef const oRef(Resource::kTypeTrail, pPolygonTrail->GetName());
    if (!aFound.Search(oRef)) bAdded = aFound.Add(oRef) != Array<ResourceRef>::kInvalidIndex;
  }
  // The trail's own search stands first in the expression so that it runs even when the trail
  // itself has just been added.
  return pPolygonTrail->SearchReferencedResources(iType, aFound, bOnlyModified, false) || bAdded;
}

}  // namespace Veldra::EngineCore
