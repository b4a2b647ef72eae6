#pragma once
// One animated thing of a clip (a skeleton joint, or the object itself): up to one track per track
// type, kept sorted by type, and a mask with bit (type mod 32) set for each type present. The clip
// keys its channels by ID, the CRC-32 of the channel's name.
//
// The record (inside the clip file, after the channel's ID and name): a section holding the track
// count (u32), then per track its type (u32) and its curve record, read with the clip's version. A
// type met twice in one record gives one track holding both key runs (the curve appends).

#include "HighLevel/Animation/AnimTrack.h"
#include "LowLevel/Core/IntegerHashTable.h"
#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

class File;

class AnimChannel {
public:
  // No tracks, mask 0, empty name.
  AnimChannel() : iTrackMask(0) {}
  AnimChannel(AnimChannel const& other) : AnimChannel() { Copy(other); }
  AnimChannel& operator=(AnimChannel const& other) {
    Copy(other);
    return *this;
  }

  // An empty track of the type; false, nothing changed, when the type is present or room runs out.
  bool AddTrack(unsigned int iType);
  // Each removes one track; the type's mask bit goes with its last track.
  void RemoveTrack(unsigned int iType);
  void RemoveTrackAt(unsigned int iIndex);
  void RemoveAllTracks();

  bool HasTracks() const { return !oTracks.IsEmpty(); }
  // The mask bit alone.
  bool HasTrack(unsigned int iType) const { return (iTrackMask & MaskBit(iType)) != 0; }
  // Null unless the mask bit is set and the table holds the type.
  AnimTrack* GetTrack(unsigned int iType) { return const_cast<AnimTrack*>(static_cast<AnimChannel const*>(this)->GetTrack(iType)); }
  AnimTrack const* GetTrack(unsigned int iType) const {
    if (!HasTrack(iType)) return nullptr;
    // A channel holds a few tracks: a scan, inline, since the controller asks for each every frame.
    for (unsigned int i = 0; i < oTracks.GetCount(); ++i) {
      if (*oTracks.GetKeyAt(i) == iType) return oTracks.GetAt(i);
    }
    return nullptr;
  }
  bool GetTrackIndex(unsigned int iType, unsigned int& iIndex) const;
  // By position, in ascending type order; no range check.
  AnimTrack* GetTrackAt(unsigned int iIndex) { return oTracks.GetAt(iIndex); }
  AnimTrack const* GetTrackAt(unsigned int iIndex) const { return oTracks.GetAt(iIndex); }
  unsigned int GetTrackTypeAt(unsigned int iIndex) const { return *oTracks.GetKeyAt(iIndex); }
  unsigned int GetTracksCount() const { return oTracks.GetCount(); }
  unsigned int GetTrackMask() const { return iTrackMask; }
  String const& GetName() const { return sName; }

  // The mask, the tracks and the name of the other.
  void Copy(AnimChannel const& other);
  // Removes redundant keys of every curve. True.
  bool Optimize();
  // Scales the translation curves only; the logical and of their results, true without any.
  bool Scale(float fFactor);
  unsigned int ComputeSystemMemoryUsed() const;

private:
  friend class AnimClip;

  static unsigned int MaskBit(unsigned int iType) { return 1u << (iType % 32u); }
  void SetName(String const& sNewName) { sName = sNewName; }
  // Reads the record into the channel's tracks. A track count past the section, or a track that
  // cannot be added, skips the rest of the record or that track's curve (warning category 3). True.
  bool Load(File& oFile, unsigned char iClipVersion);
  bool Save(File& oFile) const;

  unsigned int iTrackMask;
  IntegerHashTable<AnimTrack, kMemoryCategoryAnimation> oTracks;  // by type
  String sName;
};

}  // namespace Veldra::EngineCore
