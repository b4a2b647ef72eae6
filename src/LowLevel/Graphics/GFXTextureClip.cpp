/*
 * Holds an ordered list of textures and picks one by the fraction of a time. Every entry owns one
 * reference: AddTexture takes its own, Load keeps the one the factory's look-up gave, and the
 * removers give it back. Load only appends, so Reload empties the list first. Save writes the
 * count, the names and the loop time in the order Load reads them, and the two must change
 * together.
 */
#include "LowLevel/Graphics/GFXTextureClip.h"

#include <cmath>

#include "Kernel/Kernel.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

void GFXTextureClip::RegisterResourceKind(ResourceFactory& oFactory) {
  oFactory.RegisterResourceCreator(kTypeTextureClip, [](Resource*& pResource) {
    GFXTextureClip* pClip = nullptr;
    bool bCreated = Create(pClip);
    pResource = pClip;
    return bCreated;
  });
}

bool GFXTextureClip::Create(GFXTextureClip*& pClip) {
  if (NewObject(pClip)) return true;
  Log::Error(kLogCategoryNone, "Not enougth memory to allocate texture clip.");
  return false;
}

GFXTextureClip::GFXTextureClip() : Resource(kTypeTextureClip), fLoopTime(1.0f) { SetFlag(kFlagCanBeSaved, true); }

GFXTextureClip::~GFXTextureClip() { RemoveAllTextures(); }

void GFXTextureClip::Release() {
  if (DropReference()) {
    GFXTextureClip* pSelf = this;
    DeleteObject(pSelf);
  }
}

bool GFXTextureClip::AddTexture(GFXTexture* pTexture) {
  unsigned int iIndex = 0;
  return AddTexture(pTexture, iIndex);
}

bool GFXTextureClip::AddTexture(GFXTexture* pTexture, unsigned int& iIndex) {
  if (!pTexture) return false;
  // The reference is taken only once the entry is in the list, so a failed add leaves the
  // texture's count and the caller's index as they were.
  unsigned int const iAdded = aTextures.Add(pTexture);
  if (iAdded == Array<GFXTexture*>::kInvalidIndex) return false;
  pTexture->AddRef();
  iIndex = iAdded;
  return true;
}

void GFXTextureClip::RemoveTexture(GFXTexture* pTexture) {
  if (!pTexture) return;
  // Runs from the end because a removal moves the later entries down, and those have been looked
  // at already. With A, B, A and texture A, entries 2 and 0 go and B remains.
  for (unsigned int i = aTextures.GetCount(); i-- > 0;) {
    if (aTextures[i] == pTexture) RemoveTextureAt(i);
  }
}

void GFXTextureClip::RemoveTextureAt(unsigned int iIndex) {
  if (iIndex >= aTextures.GetCount()) return;
  // The pointer is read before its entry goes, and released last: the release may destroy the
  // texture.
  GFXTexture* pTexture = aTextures[iIndex];
  aTextures.RemoveAt(iIndex);
  pTexture->Release();
}

void GFXTextureClip::RemoveAllTextures() {
  // Emptied first: a texture that goes with its last reference finds the list as it will stay.
  Array<GFXTexture*> aGone(aTextures);
  aTextures.RemoveAll(true);
  for (unsigned int i = 0; i < aGone.GetCount(); ++i) aGone[i]->Release();
}

GFXTexture* GFXTextureClip::GetTextureAt(unsigned int iIndex) const {
  return iIndex < aTextures.GetCount() ? aTextures[iIndex] : nullptr;
}

GFXTexture* GFXTextureClip::GetTextureAtTime(float fTime) const {
  unsigned int const iCount = aTextures.GetCount();
  if (iCount == 0) return nullptr;
  // Floor, not truncation, keeps the fraction from 0 up for negative times too. With four
  // textures, 1.75 gives 0.75 and entry 3, and -0.25 also gives 0.75 and entry 3.
  double const fFraction = static_cast<double>(fTime) - std::floor(static_cast<double>(fTime));
  double const fIndex = fFraction * static_cast<double>(iCount);
  // Rounding can give the count itself at the top of the unit; anything not a number gives 0.
  unsigned int const iIndex = fIndex >= 0.0 && fIndex < static_cast<double>(iCount) ? static_cast<unsigned int>(fIndex) : 0;
  return aTextures[iIndex];
}

bool GFXTextureClip::SearchReferencedResources(int iType, Array<ResourceRef>& aList, bool bOnlyModified, bool) {
  if (iType != kTypeTexture && iType != kTypeAny) return false;
  bool bAdded = false;
  for (unsigned int i = 0; i < aTextures.GetCount(); ++i) {
    GFXTexture const* pTexture = aTextures[i];
    if (bOnlyModified && !pTexture->HasBeenModified()) continue;
    ResourceRef const oRef(kTypeTexture, pTexture->GetName());
    // A texture listed several times in the clip, or already in the caller's list, is added once.
    // The result is true only when this call added something.
    if (aList.Search(oRef)) continue;
    aList.Add(oRef);
    bAdded = true;
  }
  return bAdded;
}

bool GFXTextureClip::Load() {
  File oFile;
  unsigned char iVersion = 0;
  if (!OpenForLoadAndCheckHeader(oFile, iVersion, kCurrentVersion)) return false;
  unsigned int iCount = 0;
  oFile >> iCount;
  // Each name takes four bytes at least: a count past that is a damaged file, not a long loop.
  if (iCount > oFile.GetBytesLeftInFile() / 4) {
    oFile.Close();
    Log::WarningF(kLogCategoryLoadSave, "Trying to load corrupted resource file '%s'", GetName().GetBuffer());
    return false;
  }
  ResourceFactory* pFactory = GetFactory();
  String const& sPackName = Kernel::GetInstance()->GetPackName();
  for (unsigned int i = 0; i < iCount; ++i) {
    String sName;
    oFile >> sName;
    Resource* pTexture = pFactory ? pFactory->GetResource(kTypeTexture, sPackName + sName) : nullptr;
    // A missing texture leaves no gap: the entries after it move up by one. Without a factory
    // every name ends here.
    if (!pTexture) {
      Log::Warning(kLogCategoryLoadSave, "Could not load texture");
      continue;
    }
    // The look-up's reference is the entry's.
    if (aTextures.Add(static_cast<GFXTexture*>(pTexture)) == Array<GFXTexture*>::kInvalidIndex) pTexture->Release();
  }
  // A version 1 file ends after the names, so the loop time keeps its value: 1 in a new clip, the
  // former one on a reload.
  if (iVersion > 1) oFile >> fLoopTime;
  if (!CloseLoadedFile(oFile)) return false;
  SetModified(false);
  return true;
}

bool GFXTextureClip::Reload() {
  RemoveAllTextures();
  return Load();
}

bool GFXTextureClip::Save() {
  File oFile;
  if (!OpenForSaveAndSaveHeader(oFile, kCurrentVersion)) return false;
  oFile << aTextures.GetCount();
  // Without the import marker an editor's names carry, as every saver writes names.
  for (unsigned int i = 0; i < aTextures.GetCount(); ++i) oFile << aTextures[i]->GetNameForSave();
  oFile << fLoopTime;
  // The clip counts as saved only when the file closes without error; until then it stays
  // modified.
  if (!oFile.Close()) return false;
  SetModified(false);
  return true;
}

}  // namespace Veldra::EngineCore
