#pragma once
// The animation bank resource (kind 10, "anb"): a numbered collection of clips, each entry holding
// one counted reference to its clip. Controllers refer to a bank and choose clips in it by clip ID.
//
// The file (after the resource header, version 2): the entry count (u32), then per entry the clip ID
// (u32, version 2 and later; in version 1 the entry's position) and the clip's resource name (a
// string, relative to the pack). Loading fetches each clip from the factory; entries whose clip
// cannot be found, or whose name is empty, are skipped without a message.

#include "LowLevel/Core/IntegerHashTable.h"
#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore {

class AnimClip;
class ResourceFactory;

class AnimBank : public Resource {
public:
  static constexpr unsigned char kCurrentVersion = 2;

  // Gives the factory the creation function of banks.
  static void RegisterResourceKind(ResourceFactory& oFactory);
  // False, with "Not enougth memory to allocate anim Bank" (category 0), when memory runs out.
  static bool Create(AnimBank*& pBank);

  AnimBank();
  // Releases every clip.
  ~AnimBank() override;
  AnimBank(AnimBank const&) = delete;
  AnimBank& operator=(AnimBank const&) = delete;

  void Release() override;
  // Clips (kind 9, or any kind) not yet listed; with bOnlyModified only those that report a change.
  bool SearchReferencedResources(int iType, Array<ResourceRef>& aList, bool bOnlyModified, bool bNested) override;
  // Replaces the entries with the file's. False only when the file cannot be opened, its header is
  // refused or its entry count runs past the file.
  bool Load() override;
  bool Reload() override { return Load(); }
  bool Save() override;

  bool HasClips() const { return !oClips.IsEmpty(); }
  unsigned int GetClipCount() const { return oClips.GetCount(); }
  // By pointer, a linear search.
  bool HasClip(AnimClip const* pClip) const;
  AnimClip* GetClip(unsigned int iID) const {
    AnimClip* const* ppClip = oClips.Get(iID);
    return ppClip ? *ppClip : nullptr;
  }
  // By position in ascending ID order; no range check.
  AnimClip* GetClipAt(unsigned int iIndex) const { return *oClips.GetAt(iIndex); }
  unsigned int GetClipIDAt(unsigned int iIndex) const { return *oClips.GetKeyAt(iIndex); }
  // The entry's ID; 0 (as for a clip stored under 0) when the clip is not in the bank.
  unsigned int GetClipID(AnimClip const* pClip) const;

  // Stores the clip under the ID (one more reference), replacing and releasing the one there; null
  // removes the entry. True when the bank holds what was asked; false when an entry cannot be added.
  bool SetClip(unsigned int iID, AnimClip* pClip);
  void RemoveAllClips();
  // Entries leave only through SetClip with null: this does nothing.
  void RemoveClipEntryAt(unsigned int) {}

private:
  IntegerHashTable<AnimClip*, kMemoryCategoryAnimation> oClips;  // by ID, each counted
};

}  // namespace Veldra::EngineCore
