/*
 * Keeps sounds in a table ordered by numeric identifier and moves that table to and from a
 * resource file. SetSound is where a sound enters the table, during Load as well, so the bank's
 * own reference is taken there; it is given back there or in RemoveAllSounds, which the destructor
 * also uses. Both keep the identifier limit and the modified flag in step with the table, and Load
 * and Save clear the flag once table and file agree.
 */
#include "LowLevel/Sound/SoundBank.h"

#include "Kernel/Kernel.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "LowLevel/Sound/SNDSound.h"

namespace Veldra::EngineCore {

void SoundBank::RegisterResourceKind(ResourceFactory& oFactory) {
  oFactory.RegisterResourceCreator(kTypeSoundBank, [](Resource*& pResource) {
    // Create takes a reference to a SoundBank pointer, which cannot bind to the Resource pointer,
    // hence the typed local.
    SoundBank* pBank = nullptr;
    bool const bCreated = Create(pBank);
    pResource = pBank;
    return bCreated;
  });
}

bool SoundBank::Create(SoundBank*& pBank) {
  if (NewObject(pBank)) return true;
  Log::Error(kLogCategoryNone, "Not enougth memory to allocate sound bank");
  return false;
}

SoundBank::SoundBank() : Resource(kTypeSoundBank), iSoundIDLimit(0) { SetFlag(kFlagCanBeSaved, true); }

SoundBank::~SoundBank() { RemoveAllSounds(); }

void SoundBank::Release() {
  if (DropReference()) {
    SoundBank* pSelf = this;
    // The object frees itself here, so no member may be touched afterwards.
    DeleteObject(pSelf);
  }
}

bool SoundBank::SetSound(unsigned int iID, SNDSound* pSound) {
  unsigned int iIndex = 0;
  if (oSounds.GetIndex(iID, iIndex)) {
    SNDSound* pOld = *oSounds.GetAt(iIndex);
    if (pOld != pSound) {
      if (pSound) {
        // The new reference is taken and the table changed before the old sound is released below,
        // because that release may destroy the old sound while the table must no longer point to
        // it.
        pSound->AddRef();
        oSounds.SetAt(iIndex, pSound);
      } else {
        oSounds.RemoveAt(iIndex);
      }
      if (pOld) pOld->Release();
      SetModified(true);
    }
  } else if (pSound) {
    // The reference is taken only after the entry is in, so a failed add has nothing to give back.
    if (!oSounds.Add(iID, pSound)) return false;
    pSound->AddRef();
    SetModified(true);
  }
  // Identifiers 2 and 7 give a limit of 8; removing 7 brings it down to 3.
  ComputeSoundIDLimit();
  return true;
}

void SoundBank::RemoveAllSounds() {
  // Emptied first: a sound that goes with its last reference finds the bank as it will stay.
  Array<SNDSound*> aGone(oSounds.GetValues());
  oSounds.RemoveAll(true);
  for (unsigned int i = 0; i < aGone.GetCount(); ++i) {
    if (aGone[i]) aGone[i]->Release();
  }
  SetModified(true);
  iSoundIDLimit = 0;
}

SNDSound* SoundBank::GetSound(unsigned int iID) const {
  SNDSound* const* ppSound = oSounds.Get(iID);
  return ppSound ? *ppSound : nullptr;
}

void SoundBank::ComputeSoundIDLimit() {
  unsigned int const iCount = oSounds.GetCount();
  // Keys are ascending: the last is the largest. An identifier of 0xFFFFFFFF keeps the limit there.
  iSoundIDLimit = iCount == 0 ? 0 : (*oSounds.GetKeyAt(iCount - 1) == 0xFFFFFFFFu ? 0xFFFFFFFFu
                                                                                  : *oSounds.GetKeyAt(iCount - 1) + 1);
}

bool SoundBank::Load() {
  RemoveAllSounds();
  File oFile;
  unsigned char iVersion = 0;
  if (!OpenForLoadAndCheckHeader(oFile, iVersion, kCurrentVersion)) return false;
  unsigned int iCount = 0;
  oFile >> iCount;
  // Each entry takes four bytes at least (its name's count), eight from version 2: a count past the
  // bytes left is a damaged file, not a long loop.
  unsigned int const iEntrySize = iVersion >= 2 ? 8 : 4;
  // Dividing the bytes left avoids a product that could overflow. With 100 bytes left, version 2
  // accepts up to 12 entries and refuses 13.
  if (iCount > oFile.GetBytesLeftInFile() / iEntrySize) {
    oFile.Close();
    Log::WarningF(kLogCategoryLoadSave, "Trying to load corrupted resource file '%s'", GetName().GetBuffer());
    SetModified(false);
    return false;
  }
  ResourceFactory* pFactory = GetFactory();
  String const& sPackName = Kernel::GetInstance()->GetPackName();
  for (unsigned int i = 0; i < iCount; ++i) {
    // The position counts skipped entries too: in a version 1 file whose second entry is empty,
    // the third still gets identifier 2.
    unsigned int iID = i;
    if (iVersion >= 2) oFile >> iID;
    String sName;
    // The name is read before any skip, so that the next entry starts at the right byte.
    oFile.GetSecureString(sName, oFile.GetBytesLeftInFile());
    if (sName.IsEmpty() || !pFactory) continue;
    Resource* pSound = pFactory->GetResource(kTypeSound, sPackName + sName);
    if (!pSound) continue;
    // When an identifier occurs twice in the file, the later sound replaces the earlier one.
    SetSound(iID, static_cast<SNDSound*>(pSound));
    // The bank holds its own reference by now, so the one from the lookup is given up.
    pSound->Release();
  }
  // A failure reported at closing discards the entries read so far, so no half-loaded bank
  // remains.
  if (!CloseLoadedFile(oFile)) {
    RemoveAllSounds();
    return false;
  }
  ComputeSoundIDLimit();
  // RemoveAllSounds and SetSound have marked the bank modified on the way.
  SetModified(false);
  return true;
}

bool SoundBank::Save() {
  File oFile;
  if (!OpenForSaveAndSaveHeader(oFile, kCurrentVersion)) return false;
  oFile << oSounds.GetCount();
  for (unsigned int i = 0; i < oSounds.GetCount(); ++i) {
    SNDSound const* pSound = *oSounds.GetAt(i);
    oFile << *oSounds.GetKeyAt(i);
    if (pSound) {
      oFile << pSound->GetNameForSave();
    } else {
      // A zero byte count alone is an empty name, which Load skips.
      oFile << 0u;
    }
  }
  // The bank stays marked as modified when closing fails, since the file may be incomplete.
  if (!oFile.Close()) return false;
  SetModified(false);
  return true;
}

bool SoundBank::SearchReferencedResources(int iType, Array<ResourceRef>& aList, bool bOnlyModified, bool) {
  if (iType != kTypeSound && iType != kTypeAny) return false;
  bool bAdded = false;
  for (unsigned int i = 0; i < oSounds.GetCount(); ++i) {
    SNDSound const* pSound = *oSounds.GetAt(i);
    if (!pSound || (bOnlyModified && !pSound->HasBeenModified())) continue;
    ResourceRef const oRef(kTypeSound, pSound->GetName());
    // The list may hold references from before this call; those do not count as added, so the
    // answer can be false for a bank full of sounds.
    if (aList.Contains(oRef)) continue;
    if (aList.Add(oRef) != Array<ResourceRef>::kInvalidIndex) bAdded = true;
  }
  return bAdded;
}

}  // namespace Veldra::EngineCore
