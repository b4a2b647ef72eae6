#pragma once
// The animation clip resource (kind 9, "ani"): one recorded motion, a set of channels keyed by
// channel ID (the CRC-32 of the channel's name: a joint's name, or the name a controller gives its
// object channel), and the key-frame range that all its curves cover, recomputed after every load.
//
// The file (after the resource header, version 4): the channel count (u32), then per channel its ID
// (u32, version 2 and later), its name (a string, version 3 and later and version 1 or earlier) and
// its channel record, read with the file's version. Version 2 keeps no names; versions 1 and earlier
// keep only names, the ID being the name's CRC-32. Curves below version 4 have 16-bit key frames.

#include "HighLevel/Animation/AnimChannel.h"
#include "LowLevel/Core/IntegerHashTable.h"
#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore {

class ResourceFactory;

class AnimClip : public Resource {
public:
  static constexpr unsigned char kCurrentVersion = 4;

  // Gives the factory the creation function of clips.
  static void RegisterResourceKind(ResourceFactory& oFactory);
  // False, with "Not enougth memory to allocate anim clip" (category 0), when memory runs out.
  static bool Create(AnimClip*& pClip);

  AnimClip();
  ~AnimClip() override = default;
  AnimClip(AnimClip const&) = delete;
  AnimClip& operator=(AnimClip const&) = delete;

  void Release() override;
  unsigned int ComputeSystemMemoryUsed() override;
  // Replaces the channels with the file's. False when the file cannot be opened, its header is
  // refused, its channel count runs past the file, or a channel ID comes twice (the channels read
  // before it stay).
  bool Load() override;
  bool Reload() override { return Load(); }
  bool Save() override;

  bool HasChannels() const { return !oChannels.IsEmpty(); }
  unsigned int GetChannelCount() const { return oChannels.GetCount(); }
  bool HasChannel(unsigned int iID) const { return oChannels.Contains(iID); }
  // A bisection over the sorted IDs, inline: the controller asks once per joint and clip each frame.
  AnimChannel* GetChannel(unsigned int iID) {
    unsigned int i = 0;
    return SearchSortedKeys(oChannels.GetKeys().GetData(), oChannels.GetCount(), iID, i) ? oChannels.GetAt(i) : nullptr;
  }
  AnimChannel const* GetChannel(unsigned int iID) const {
    unsigned int i = 0;
    return SearchSortedKeys(oChannels.GetKeys().GetData(), oChannels.GetCount(), iID, i) ? oChannels.GetAt(i) : nullptr;
  }
  // The same, first trying the position iGuess, which becomes the channel's position when found.
  AnimChannel const* GetChannel(unsigned int iID, unsigned int& iGuess) const {
    unsigned int const iCount = oChannels.GetCount();
    if (iGuess < iCount && *oChannels.GetKeyAt(iGuess) == iID) return oChannels.GetAt(iGuess);
    unsigned int i = 0;
    if (!SearchSortedKeys(oChannels.GetKeys().GetData(), iCount, iID, i)) return nullptr;
    iGuess = i;
    return oChannels.GetAt(i);
  }
  bool GetChannelIndex(unsigned int iID, unsigned int& iIndex) const { return oChannels.GetIndex(iID, iIndex); }
  // By position in ascending ID order; no range check.
  AnimChannel* GetChannelAt(unsigned int iIndex) { return oChannels.GetAt(iIndex); }
  AnimChannel const* GetChannelAt(unsigned int iIndex) const { return oChannels.GetAt(iIndex); }
  unsigned int GetChannelIDAt(unsigned int iIndex) const { return *oChannels.GetKeyAt(iIndex); }

  // An empty channel under the name's CRC-32, or under the ID given, keeping the name. False when
  // the ID is present.
  bool AddChannel(String const& sName);
  bool AddChannel(unsigned int iID, String const& sName);
  void RemoveChannel(unsigned int iID);
  void RemoveChannelAt(unsigned int iIndex);
  void RemoveAllChannels();
  // Moves the channel at the index under the new name's ID. False for an index past the end or a
  // new ID already present.
  bool ChangeChannelNameAt(unsigned int iIndex, String const& sName);

  unsigned int GetKeyFrameRangeMin() const { return iKeyFrameRangeMin; }
  unsigned int GetKeyFrameRangeMax() const { return iKeyFrameRangeMax; }
  // The lowest first frame and the highest last frame of the curves that hold keys; 0..0 without
  // any. True.
  bool ComputeKeyFrameRange();
  // Every channel's Optimize and Scale; the logical and of their results.
  bool Optimize();
  bool Scale(float fFactor);

  static unsigned int ComputeChannelID(String const& sName);

private:
  IntegerHashTable<AnimChannel, kMemoryCategoryAnimation> oChannels;  // by ID
  unsigned int iKeyFrameRangeMin;
  unsigned int iKeyFrameRangeMax;
};

}  // namespace Veldra::EngineCore
