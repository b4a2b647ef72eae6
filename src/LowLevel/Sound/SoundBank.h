#pragma once
// The sound bank resource (kind 18, "snb", tag "SNB"): sounds by numeric identifier, which object
// sound controllers and HUD trees play from. Identifiers need not be contiguous; the identifier limit
// is the largest identifier plus 1 (0 for an empty bank). The bank holds one reference on each sound.
//
// File, behind the resource header (version 2 written): u32 count, then per entry a u32 identifier
// (from version 2; version 1 numbers the entries 0, 1, 2 ...) and the sound's name (u32 byte count and
// bytes, 0 for an entry without sound). Names are read as bounded strings and looked up with the pack
// name in front; a count the bytes left cannot hold is refused, and an entry whose sound cannot be had
// is skipped.

#include "LowLevel/Core/IntegerHashTable.h"
#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore {

class ResourceFactory;
class SNDSound;

class SoundBank : public Resource {
public:
  static constexpr unsigned char kCurrentVersion = 2;

  static void RegisterResourceKind(ResourceFactory& oFactory);
  // Allocates and constructs; false, with an error (category 0), when memory is short.
  static bool Create(SoundBank*& pBank);

  // Empty; can be saved.
  SoundBank();
  ~SoundBank() override;
  SoundBank(SoundBank const&) = delete;
  SoundBank& operator=(SoundBank const&) = delete;

  void Release() override;
  bool Load() override;
  bool Reload() override { return Load(); }
  bool Save() override;
  // Sound references (kind 12 or any), each sound's name once.
  bool SearchReferencedResources(int iType, Array<ResourceRef>& aList, bool bOnlyModified, bool bNested) override;

  // Puts the sound under the identifier (one reference taken), replaces another (released) or, with
  // null, removes the entry; the same sound again changes nothing. False only when an entry cannot
  // be added.
  bool SetSound(unsigned int iID, SNDSound* pSound);
  // Does nothing: entries leave by SetSound with null.
  void RemoveSoundEntryAt(unsigned int) {}
  void RemoveAllSounds();

  bool HasSounds() const { return !oSounds.IsEmpty(); }
  unsigned int GetSoundCount() const { return oSounds.GetCount(); }
  // By position in identifier order; the caller keeps the index below the count.
  SNDSound* GetSoundAt(unsigned int iIndex) const { return *oSounds.GetAt(iIndex); }
  unsigned int GetSoundIDAt(unsigned int iIndex) const { return *oSounds.GetKeyAt(iIndex); }
  // Null when the bank has no sound under the identifier.
  SNDSound* GetSound(unsigned int iID) const;
  unsigned int GetSoundIDLimit() const { return iSoundIDLimit; }
  void ComputeSoundIDLimit();

private:
  IntegerHashTable<SNDSound*> oSounds;  // each counted
  unsigned int iSoundIDLimit;
};

}  // namespace Veldra::EngineCore
