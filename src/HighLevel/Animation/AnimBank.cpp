/*
 * Keeps clips in a table by ID, with one counted reference per entry, and reads and writes that
 * table as a resource file. Single entries are added, swapped or taken out in SetClip, which pairs
 * each change with the matching AddRef or Release; RemoveAllClips empties the table for both the
 * destructor and Load. Load asks the factory for each clip by pack name plus stored name and hands
 * it to SetClip, so loaded entries follow the same counting rule as those set by hand.
 */
#include "HighLevel/Animation/AnimBank.h"

#include "HighLevel/Animation/AnimClip.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

void AnimBank::RegisterResourceKind(ResourceFactory& oFactory) {
  // The local has the bank's own type because Create takes an AnimBank*&, to which a Resource*&
  // cannot bind.
  oFactory.RegisterResourceCreator(kTypeAnimBank, [](Resource*& pResource) {
    AnimBank* pBank = nullptr;
    bool bCreated = Create(pBank);
    pResource = pBank;
    return bCreated;
  });
}

bool AnimBank::Create(AnimBank*& pBank) {
  if (NewObject(pBank)) return true;
  Log::Error(kLogCategoryNone, "Not enougth memory to allocate anim Bank");
  return false;
}

AnimBank::AnimBank() : Resource(kTypeAnimBank) { SetFlag(kFlagCanBeSaved, true); }

AnimBank::~AnimBank() { RemoveAllClips(); }

void AnimBank::Release() {
  if (DropReference()) {
    AnimBank* pSelf = this;
    DeleteObject(pSelf);
  }
}

bool AnimBank::HasClip(AnimClip const* pClip) const {
  for (unsigned int i = 0; i < oClips.GetCount(); ++i) {
    if (*oClips.GetAt(i) == pClip) return true;
  }
  return false;
}

// The search runs in ascending ID order and stops at the first match: a clip stored under 3 and 7
// gives 3.
unsigned int AnimBank::GetClipID(AnimClip const* pClip) const {
  for (unsigned int i = 0; i < oClips.GetCount(); ++i) {
    if (*oClips.GetAt(i) == pClip) return *oClips.GetKeyAt(i);
  }
  return 0;
}

bool AnimBank::SetClip(unsigned int iID, AnimClip* pClip) {
  unsigned int iIndex = 0;
  if (oClips.GetIndex(iID, iIndex)) {
    AnimClip* pOld = *oClips.GetAt(iIndex);
    // Leaving here keeps both the reference count and the modified flag as they were.
    if (pOld == pClip) return true;
    if (pClip) {
      pClip->AddRef();
      oClips.SetAt(iIndex, pClip);
    } else {
      oClips.RemoveAt(iIndex);
    }
    // Released only after the table has changed, so a clip that goes with this reference is no
    // longer listed.
    pOld->Release();
    SetModified(true);
    return true;
  }
  if (!pClip) return true;
  if (!oClips.Add(iID, pClip)) return false;
  // Counted only once the entry exists: a failed Add leaves the clip's count alone.
  pClip->AddRef();
  SetModified(true);
  return true;
}

void AnimBank::RemoveAllClips() {
  // Emptied first: a clip that goes with its last reference finds the bank as it will stay.
  Array<AnimClip*, kMemoryCategoryAnimation> aGone(oClips.GetValues());
  oClips.RemoveAll(true);
  // One release per entry, not per clip: a clip stored under two IDs is in the list twice and
  // gives back two references.
  for (unsigned int i = 0; i < aGone.GetCount(); ++i) aGone[i]->Release();
}

bool AnimBank::SearchReferencedResources(int iType, Array<ResourceRef>& aList, bool bOnlyModified, bool) {
  if (iType != kTypeAnimClip && iType != kTypeAny) return false;
  bool bAdded = false;
  for (unsigned int i = 0; i < oClips.GetCount(); ++i) {
    AnimClip const* pClip = *oClips.GetAt(i);
    if (bOnlyModified && !pClip->HasBeenModified()) continue;
    ResourceRef const oRef(kTypeAnimClip, pClip->GetName());
    if (aList.Search(oRef)) continue;
    aList.Add(oRef);
    bAdded = true;
  }
  return bAdded;
}

bool AnimBank::Load() {
  // Runs before the file is opened, so a load that fails leaves the bank without its former clips.
  RemoveAllClips();
  File oFile;
  unsigned char iVersion = 0;
  if (!OpenForLoadAndCheckHeader(oFile, iVersion, kCurrentVersion)) return false;
  unsigned int iCount = 0;
  oFile >> iCount;
  // An entry takes four bytes at least (its name's length), eight with its ID.
  if (iCount > oFile.GetBytesLeft() / (iVersion >= 2 ? 8u : 4u)) {
    oFile.Close();
    Log::WarningF(kLogCategoryLoadSave, "Trying to load corrupted resource file '%s'", GetName().GetBuffer());
    return false;
  }
  ResourceFactory* pFactory = GetFactory();
  String const& sPackName = Kernel::GetInstance()->GetPackName();
  for (unsigned int i = 0; i < iCount; ++i) {
    // Version 1 IDs are file positions, so a skipped entry leaves a gap: if entry 1 is not found,
    // entries 0 and 2 keep the IDs 0 and 2.
    unsigned int iID = i;
    if (iVersion >= 2) oFile >> iID;
    String sClipName;
    oFile >> sClipName;
    if (sClipName.IsEmpty() || !pFactory) continue;
    Resource* pClip = pFactory->GetResource(kTypeAnimClip, sPackName + sClipName);
    if (!pClip) continue;
    SetClip(iID, static_cast<AnimClip*>(pClip));
    // The table has taken its own reference in SetClip; this gives back the one that came with
    // GetResource.
    pClip->Release();
  }
  if (!CloseLoadedFile(oFile)) return false;
  // SetClip marked the bank modified for each clip it stored, so the flag is cleared last.
  SetModified(false);
  return true;
}

bool AnimBank::Save() {
  File oFile;
  if (!OpenForSaveAndSaveHeader(oFile, kCurrentVersion)) return false;
  oFile << oClips.GetCount();
  for (unsigned int i = 0; i < oClips.GetCount(); ++i) oFile << *oClips.GetKeyAt(i) << (*oClips.GetAt(i))->GetNameForSave();
  if (!oFile.Close()) return false;
  SetModified(false);
  return true;
}

}  // namespace Veldra::EngineCore
