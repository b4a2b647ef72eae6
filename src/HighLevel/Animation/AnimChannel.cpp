/*
 * Holds the tracks of one channel in a table by type, beside a 32-bit mask that rules out absent
 * types cheaply. AddTrack and RemoveTrackAt keep the two in step, and lookups test the mask before
 * the table, so an entry whose bit was missing would not be found. Optimize, Scale, Load and Save
 * walk the tracks and leave the real work to each track or its curve.
 */
#include "HighLevel/Animation/AnimChannel.h"

#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"

namespace Veldra::EngineCore {

bool AnimChannel::AddTrack(unsigned int iType) {
  if (!oTracks.AddEmpty(iType)) return false;
  iTrackMask |= MaskBit(iType);
  return true;
}

void AnimChannel::RemoveTrack(unsigned int iType) {
  unsigned int iIndex = 0;
  if (oTracks.GetIndex(iType, iIndex)) RemoveTrackAt(iIndex);
}

void AnimChannel::RemoveTrackAt(unsigned int iIndex) {
  if (iIndex >= oTracks.GetCount()) return;
  // Read before the removal, because the key goes with its entry. Types 2 and 34 both give bit 2,
  // so removing 34 leaves the bit set while 2 is there.
  unsigned int const iBit = MaskBit(*oTracks.GetKeyAt(iIndex));
  oTracks.RemoveAt(iIndex);
  // Types 32 apart share a bit: it stays while one of them remains, so that HasTrack and GetTrack
  // keep agreeing.
  for (unsigned int i = 0; i < oTracks.GetCount(); ++i) {
    if (MaskBit(*oTracks.GetKeyAt(i)) == iBit) return;
  }
  iTrackMask &= ~iBit;
}

void AnimChannel::RemoveAllTracks() {
  iTrackMask = 0;
  oTracks.RemoveAll(true);
}

bool AnimChannel::GetTrackIndex(unsigned int iType, unsigned int& iIndex) const {
  // The mask alone is no proof: with only type 34 present, HasTrack(2) is true and the table gives
  // the final answer.
  return HasTrack(iType) && oTracks.GetIndex(iType, iIndex);
}

void AnimChannel::Copy(AnimChannel const& other) {
  if (&other == this) return;
  iTrackMask = other.iTrackMask;
  oTracks.Copy(other.oTracks);
  sName = other.sName;
}

bool AnimChannel::Optimize() {
  for (unsigned int i = 0; i < oTracks.GetCount(); ++i) oTracks.GetAt(i)->GetCurve().Optimize();
  return true;
}

bool AnimChannel::Scale(float fFactor) {
  bool bResult = true;
  for (unsigned int i = 0; i < oTracks.GetCount(); ++i) {
    if (*oTracks.GetKeyAt(i) != AnimTrack::kTypeTranslation) continue;
    // A failure does not stop the loop, and curves already scaled stay scaled.
    if (!oTracks.GetAt(i)->GetCurve().Scale(fFactor)) bResult = false;
  }
  return bResult;
}

unsigned int AnimChannel::ComputeSystemMemoryUsed() const {
  unsigned int iUsed = 0;
  for (unsigned int i = 0; i < oTracks.GetCount(); ++i) iUsed += oTracks.GetAt(i)->GetCurve().ComputeSystemMemoryUsed();
  return iUsed;
}

bool AnimChannel::Load(File& oFile, unsigned char iClipVersion) {
  oFile.BeginReadSection();
  unsigned int iCount = 0;
  oFile >> iCount;
  // A track takes eight bytes at least (its type and its curve's section size).
  if (iCount > oFile.GetBytesLeft() / 8) {
    Log::Warning(kLogCategoryLoadSave, "Animation channel lists more tracks than its record holds: they are skipped");
    // With no tracks to read, control still reaches EndReadSection, which closes the channel's
    // section as usual.
    iCount = 0;
  }
  for (unsigned int i = 0; i < iCount && !oFile.HasReadPastEnd(); ++i) {
    unsigned int iType = 0;
    oFile >> iType;
    // The result is not needed: for a type already present AddTrack fails, yet the lookup below
    // finds the first track and the new keys go to it. The lookup gives null only when the track
    // could not be made.
    AddTrack(iType);
    if (AnimTrack* pTrack = oTracks.Get(iType)) {
      pTrack->Load(oFile, iClipVersion);
    } else {
      Log::Warning(kLogCategoryLoadSave, "Unable to add an animation track: its keys are skipped");
      // Opening and closing the curve's section steps over its keys, so that the next track's type
      // is read from the right place.
      oFile.BeginReadSection();
      oFile.EndReadSection();
    }
  }
  oFile.EndReadSection();
  return true;
}

bool AnimChannel::Save(File& oFile) const {
  oFile.BeginWriteSection();
  oFile << oTracks.GetCount();
  for (unsigned int i = 0; i < oTracks.GetCount(); ++i) {
    oFile << *oTracks.GetKeyAt(i);
    oTracks.GetAt(i)->Save(oFile);
  }
  oFile.EndWriteSection();
  return true;
}

}  // namespace Veldra::EngineCore
