/*
 * Owns an object's particle emitters and polygon trails: it creates, loads, saves, copies, runs
 * and deletes them, and builds their part of the object's box. The two lists hold plain pointers
 * to instances allocated here, so an instance leaves its list only together with its deletion.
 * Each one is given the address of the owner's transform as its parent, or null without an owner.
 * In a file each list is a count byte followed by that many records, emitters first, and Load
 * relies on that order.
 */
#include "HighLevel/Object/ObjectSfxAttributes.h"

#include "HighLevel/Object/Object.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXParticleSystemInstance.h"
#include "LowLevel/Graphics/GFXPolygonTrailInstance.h"

namespace Veldra::EngineCore {

namespace {

constexpr unsigned int kMaxStoredCount = 255;

// The count byte of a list: the list's length, or 255 with a warning when it is longer.
unsigned char StoredCount(unsigned int iCount, char const* pKind) {
  // The count is stored in one byte, so a list of 300 is written as 255 and Save stops after the
  // first 255 records.
  if (iCount <= kMaxStoredCount) return static_cast<unsigned char>(iCount);
  Log::WarningF(kLogCategoryLoadSave, "Too many %s to save: %u, the first %u are saved", pKind, iCount,
                kMaxStoredCount);
  return static_cast<unsigned char>(kMaxStoredCount);
}

// A count no longer than the bytes left: every instance record takes at least one.
bool CountFits(File& oFile, unsigned char iCount, char const* pKind) {
  // A count of 200 with 50 bytes left is refused before any instance is allocated. Passing does
  // not prove the records whole, so the loops in Load also stop when the bytes run out.
  if (iCount <= oFile.GetBytesLeft()) return true;
  Log::WarningF(kLogCategoryLoadSave, "Damaged effects record: %u %s in %u bytes", iCount, pKind,
                oFile.GetBytesLeft());
  return false;
}

}  // namespace

ObjectSfxAttributes::~ObjectSfxAttributes() {
  DestroyAllParticleEmitters();
  DestroyAllPolygonTrails();
}

bool ObjectSfxAttributes::Load(File& oFile, unsigned char iVersion) {
  Transform const* pParent = GetObject() ? &GetObject()->GetTransform() : nullptr;
  unsigned char iCount = 0;
  oFile >> iCount;
  if (!CountFits(oFile, iCount, "particle emitters")) return false;
  for (unsigned int i = 0; i < iCount && oFile.GetBytesLeft(); ++i) {
    GFXParticleSystemInstance* pEmitter = nullptr;
    // Running out of memory ends the load; the instances added so far stay in the list and are
    // freed with it.
    if (!NewObject(pEmitter)) return false;
    if (!pEmitter->Load(oFile) || aParticleEmitters.Add(pEmitter) == Array<GFXParticleSystemInstance*>::kInvalidIndex) {
      // Whether the record failed or the list could not grow, the list does not hold this
      // instance, so it must be deleted here. Only this one is lost: the loop goes on and the
      // result is not affected.
      DeleteObject(pEmitter);
      continue;
    }
    pEmitter->SetEmitterParentTransform(pParent);
  }
  // Records before version 25 end after the emitters, so reading on would take other data for a
  // trail count.
  if (iVersion < 25) return true;
  // Cleared so that the emitter count cannot pass for a trail count if the read leaves the
  // variable untouched.
  iCount = 0;
  oFile >> iCount;
  if (!CountFits(oFile, iCount, "trails")) return false;
  for (unsigned int i = 0; i < iCount && oFile.GetBytesLeft(); ++i) {
    GFXPolygonTrailInstance* pTrail = nullptr;
    if (!NewObject(pTrail)) return false;
    if (!pTrail->Load(oFile) || aPolygonTrails.Add(pTrail) == Array<GFXPolygonTrailInstance*>::kInvalidIndex) {
      DeleteObject(pTrail);
      continue;
    }
    pTrail->SetParentTransform(pParent);
  }
  return true;
}

bool ObjectSfxAttributes::Save(File& oFile) {
  // An emitter or trail without its resource has no record: it is left out of the count.
  Array<GFXParticleSystemInstance*> aEmitters;
  // The list is filtered first because the count byte goes out ahead of the records and must match
  // them: three emitters, one of them without a system, are saved as a count of 2.
  for (unsigned int i = 0; i < aParticleEmitters.GetCount(); ++i) {
    if (aParticleEmitters[i]->GetParticleSystem()) aEmitters.Add(aParticleEmitters[i]);
  }
  Array<GFXPolygonTrailInstance*> aTrails;
  for (unsigned int i = 0; i < aPolygonTrails.GetCount(); ++i) {
    if (aPolygonTrails[i]->GetPolygonTrail()) aTrails.Add(aPolygonTrails[i]);
  }
  bool bSaved = true;
  unsigned char const iEmitters = StoredCount(aEmitters.GetCount(), "particle emitters");
  oFile << iEmitters;
  // Save stands left of the && so that it still runs after an earlier failure; the count is
  // already written, and the remaining records are due.
  for (unsigned int i = 0; i < iEmitters; ++i) bSaved = aEmitters[i]->Save(oFile) && bSaved;
  unsigned char const iTrails = StoredCount(aTrails.GetCount(), "trails");
  oFile << iTrails;
  for (unsigned int i = 0; i < iTrails; ++i) bSaved = aTrails[i]->Save(oFile) && bSaved;
  return bSaved;
}

bool ObjectSfxAttributes::Copy(Object const* pSource) {
  ObjectSfxAttributes const* pOther = pSource ? pSource->GetSfxAttributes() : nullptr;
  if (!pOther || pOther == this) return true;
  DestroyAllParticleEmitters();
  DestroyAllPolygonTrails();
  bool bCopied = true;
  for (unsigned int i = 0; i < pOther->GetParticleEmitterCount(); ++i) {
    GFXParticleSystemInstance const* pFrom = pOther->GetParticleEmitterAt(i);
    // The copy is a new instance sharing the source's particle system and attached to this
    // object's transform, not the source's. Only its position and orientation are carried over,
    // not the particles now alive.
    GFXParticleSystemInstance* pTo = CreateParticleEmitter(pFrom->GetParticleSystem());
    if (!pTo) {
      // One failure does not stop the rest, but later copies then sit at lower indices than in the
      // source.
      bCopied = false;
      continue;
    }
    pTo->SetEmitterPosition(pFrom->GetEmitterPosition());
    pTo->SetEmitterOrientation(pFrom->GetEmitterOrientation());
  }
  for (unsigned int i = 0; i < pOther->GetPolygonTrailCount(); ++i) {
    GFXPolygonTrailInstance const* pFrom = pOther->GetPolygonTrailAt(i);
    GFXPolygonTrailInstance* pTo = CreatePolygonTrail(pFrom->GetPolygonTrail());
    if (!pTo) {
      bCopied = false;
      continue;
    }
    pTo->SetAnchorPosition0(pFrom->GetAnchorPosition0());
    pTo->SetAnchorPosition1(pFrom->GetAnchorPosition1());
  }
  return bCopied;
}

bool ObjectSfxAttributes::SearchReferencedResources(int iType, Array<ResourceRef>& aFound, bool bOnlyModified,
                                                    bool /*bSkipModelObjects*/) const {
  bool bAdded = false;
  for (unsigned int i = 0; i < aParticleEmitters.GetCount(); ++i) {
    // Every instance is asked, even after one has added something, because the call itself fills
    // aFound.
    if (aParticleEmitters[i]->SearchReferencedResources(iType, aFound, bOnlyModified)) bAdded = true;
  }
  for (unsigned int i = 0; i < aPolygonTrails.GetCount(); ++i) {
    if (aPolygonTrails[i]->SearchReferencedResources(iType, aFound, bOnlyModified)) bAdded = true;
  }
  return bAdded;
}

GFXParticleSystemInstance* ObjectSfxAttributes::CreateParticleEmitter(GFXParticleSystem* pSystem) {
  GFXParticleSystemInstance* pEmitter = nullptr;
  if (!NewObject(pEmitter)) return nullptr;
  if (aParticleEmitters.Add(pEmitter) == Array<GFXParticleSystemInstance*>::kInvalidIndex) {
    // The instance never reached the list, so nothing else would free it. On success the list owns
    // it, and the caller must not delete the returned pointer.
    DeleteObject(pEmitter);
    return nullptr;
  }
  pEmitter->SetParticleSystem(pSystem);
  pEmitter->SetEmitterParentTransform(GetObject() ? &GetObject()->GetTransform() : nullptr);
  return pEmitter;
}

GFXPolygonTrailInstance* ObjectSfxAttributes::CreatePolygonTrail(GFXPolygonTrail* pTrail) {
  GFXPolygonTrailInstance* pInstance = nullptr;
  if (!NewObject(pInstance)) return nullptr;
  if (aPolygonTrails.Add(pInstance) == Array<GFXPolygonTrailInstance*>::kInvalidIndex) {
    DeleteObject(pInstance);
    return nullptr;
  }
  pInstance->SetPolygonTrail(pTrail);
  pInstance->SetParentTransform(GetObject() ? &GetObject()->GetTransform() : nullptr);
  return pInstance;
}

void ObjectSfxAttributes::DestroyParticleEmitterAt(unsigned int iIndex) {
  // The instance goes before its slot, which holds the only pointer to it kept here. The index is
  // not tested, and later emitters move down by one, so indices held by callers go stale.
  DeleteObject(aParticleEmitters[iIndex]);
  aParticleEmitters.RemoveAt(iIndex);
}

void ObjectSfxAttributes::DestroyPolygonTrailAt(unsigned int iIndex) {
  DeleteObject(aPolygonTrails[iIndex]);
  aPolygonTrails.RemoveAt(iIndex);
}

void ObjectSfxAttributes::DestroyAllParticleEmitters() {
  while (!aParticleEmitters.IsEmpty()) DestroyParticleEmitterAt(0);
  aParticleEmitters.RemoveAll();
}

void ObjectSfxAttributes::DestroyAllPolygonTrails() {
  while (!aPolygonTrails.IsEmpty()) DestroyPolygonTrailAt(0);
  aPolygonTrails.RemoveAll();
}

bool ObjectSfxAttributes::ComputeBoundingBox(Box& oBox) const {
  Transform const* pTransform = GetObject() ? &GetObject()->GetTransform() : nullptr;
  bool bAdded = false;
  auto fAddPoint = [&](Vector3 v) {
    if (pTransform) pTransform->LocalToGlobal(v, true, true, true, true);
    // The first point replaces what the caller's box held; with no emitters and no trails the box
    // is left untouched and the result is false.
    if (bAdded) {
      oBox.AddPoint(v);
    } else {
      oBox = Box(v, v);
      bAdded = true;
    }
  };
  for (unsigned int i = 0; i < aParticleEmitters.GetCount(); ++i) {
    GFXParticleSystemInstance const* pEmitter = aParticleEmitters[i];
    fAddPoint(pEmitter->GetEmitterPosition());
    // This has to follow fAddPoint, which for the first emitter clears the caller's old box. The
    // particle box goes in as it is, without the owner's transform.
    if (pEmitter->GetParticleAliveCount() > 0) oBox.AddBox(pEmitter->GetParticleBoundingBox());
  }
  for (unsigned int i = 0; i < aPolygonTrails.GetCount(); ++i) {
    // A trail counts by its two anchors alone, so the strip it draws behind them may reach outside
    // the box.
    fAddPoint(aPolygonTrails[i]->GetAnchorPosition0());
    fAddPoint(aPolygonTrails[i]->GetAnchorPosition1());
  }
  return bAdded;
}

void ObjectSfxAttributes::OnObjectReinit() {
  for (unsigned int i = 0; i < aParticleEmitters.GetCount(); ++i) aParticleEmitters[i]->Reinit();
  for (unsigned int i = 0; i < aPolygonTrails.GetCount(); ++i) aPolygonTrails[i]->Reinit();
}

void ObjectSfxAttributes::OnObjectRunOneFrame(float fElapsedSeconds) {
  Object* pObject = GetObject();
  // Without an owner the emitters still run, with a null scene and no box to invalidate.
  Scene const* pScene = pObject ? pObject->GetScene() : nullptr;
  for (unsigned int i = 0; i < aParticleEmitters.GetCount(); ++i) {
    // Live particles move the object's box: its next update takes them in.
    if (aParticleEmitters[i]->RunOneFrame(fElapsedSeconds, pScene) && pObject) pObject->InvalidateBoundingBox();
  }
  // No invalidation follows here, as the box takes in nothing of a trail but its anchors.
  for (unsigned int i = 0; i < aPolygonTrails.GetCount(); ++i) aPolygonTrails[i]->RunOneFrame(fElapsedSeconds);
}

}  // namespace Veldra::EngineCore
