/*
 * Holds the channels of one motion by ID, with the range of key frames they span, and reads and
 * writes them as a versioned resource file. The methods that add, remove or rename channels mark
 * the clip modified but leave the range alone; it changes only in ComputeKeyFrameRange, which Load
 * calls once the channels are in and which other callers must run after edits that move the first
 * or last frame. Optimize and Scale pass down through the channels to the curves.
 */
#include "HighLevel/Animation/AnimClip.h"

#include "LowLevel/Core/Crc32.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

void AnimClip::RegisterResourceKind(ResourceFactory& oFactory) {
  oFactory.RegisterResourceCreator(kTypeAnimClip, [](Resource*& pResource) {
    AnimClip* pClip = nullptr;
    bool bCreated = Create(pClip);
    pResource = pClip;
    return bCreated;
  });
}

bool AnimClip::Create(AnimClip*& pClip) {
  if (NewObject(pClip)) return true;
  Log::Error(kLogCategoryNone, "Not enougth memory to allocate anim clip");
  return false;
}

AnimClip::AnimClip() : Resource(kTypeAnimClip), iKeyFrameRangeMin(0), iKeyFrameRangeMax(0) {
  SetFlag(kFlagCanBeSaved, true);
}

void AnimClip::Release() {
  if (DropReference()) {
    AnimClip* pSelf = this;
    DeleteObject(pSelf);
  }
}

// AnimController::SetObjectChannel computes its ID from a name in the same way, and files up to
// version 1 rely on this for their IDs. Both places must change together, or names no longer lead
// to their channels.
unsigned int AnimClip::ComputeChannelID(String const& sName) {
  return Crc32::Compute(sName.GetLength(), sName.GetBuffer());
}

unsigned int AnimClip::ComputeSystemMemoryUsed() {
  // The sum starts from a fixed 32 and adds what the curves report; channel names and the tables'
  // own storage are not counted.
  unsigned int iUsed = 32;
  for (unsigned int i = 0; i < oChannels.GetCount(); ++i) iUsed += oChannels.GetAt(i)->ComputeSystemMemoryUsed();
  return iUsed;
}

bool AnimClip::AddChannel(String const& sName) { return AddChannel(ComputeChannelID(sName), sName); }

// The ID is not checked against the name, since Load passes the IDs the file holds, with an empty
// name for version 2.
bool AnimClip::AddChannel(unsigned int iID, String const& sName) {
  if (!oChannels.AddEmpty(iID)) return false;
  oChannels.Get(iID)->SetName(sName);
  SetModified(true);
  return true;
}

void AnimClip::RemoveChannel(unsigned int iID) {
  oChannels.Remove(iID);
  SetModified(true);
}

void AnimClip::RemoveChannelAt(unsigned int iIndex) {
  if (iIndex >= oChannels.GetCount()) return;
  oChannels.RemoveAt(iIndex);
  SetModified(true);
}

void AnimClip::RemoveAllChannels() {
  oChannels.RemoveAll(true);
  SetModified(true);
}

bool AnimClip::ChangeChannelNameAt(unsigned int iIndex, String const& sName) {
  if (iIndex >= oChannels.GetCount()) return false;
  unsigned int const iNewID = ComputeChannelID(sName);
  // Also refuses a rename to the present name, because the channel's own ID is then found.
  if (oChannels.Contains(iNewID)) return false;
  unsigned int const iOldID = *oChannels.GetKeyAt(iIndex);
  // Taken aside first: adding moves the entries.
  AnimChannel const oMoved(*oChannels.GetAt(iIndex));
  if (!oChannels.Add(iNewID, oMoved)) return false;
  oChannels.Get(iNewID)->SetName(sName);
  // Removed by ID, since the addition may have shifted the index: with IDs 10 and 20, moving index
  // 1 to ID 5 puts the old entry at index 2. Removing it last keeps the channel under its old ID
  // if the addition fails.
  oChannels.Remove(iOldID);
  SetModified(true);
  return true;
}

bool AnimClip::ComputeKeyFrameRange() {
  iKeyFrameRangeMin = 0;
  iKeyFrameRangeMax = 0;
  bool bFirst = true;
  for (unsigned int c = 0; c < oChannels.GetCount(); ++c) {
    AnimChannel const& oChannel = *oChannels.GetAt(c);
    for (unsigned int t = 0; t < oChannel.GetTracksCount(); ++t) {
      AnimCurve const& oCurve = oChannel.GetTrackAt(t)->GetCurve();
      unsigned int const iCount = oCurve.GetKeysCount();
      // Besides having no frames to offer, an empty curve would make iCount - 1 wrap around.
      if (iCount == 0) continue;
      unsigned int const iFirst = oCurve.GetKeyFrameAt(0);
      // Only the two end keys are read, which relies on the curve keeping its keys in frame order.
      unsigned int const iLast = oCurve.GetKeyFrameAt(iCount - 1);
      // The first curve sets both bounds whatever they hold, as the starting 0 would otherwise win
      // every minimum. Curves over 10..50 and 5..30 give 5..50.
      if (bFirst || iFirst < iKeyFrameRangeMin) iKeyFrameRangeMin = iFirst;
      if (bFirst || iLast > iKeyFrameRangeMax) iKeyFrameRangeMax = iLast;
      bFirst = false;
    }
  }
  return true;
}

bool AnimClip::Optimize() {
  bool bResult = true;
  for (unsigned int i = 0; i < oChannels.GetCount(); ++i) {
    if (!oChannels.GetAt(i)->Optimize()) bResult = false;
  }
  SetModified(true);
  return bResult;
}

bool AnimClip::Scale(float fFactor) {
  bool bResult = true;
  for (unsigned int i = 0; i < oChannels.GetCount(); ++i) {
    if (!oChannels.GetAt(i)->Scale(fFactor)) bResult = false;
  }
  SetModified(true);
  return bResult;
}

bool AnimClip::Load() {
  // Empties the clip before the file is opened and marks it modified; a load that fails early
  // leaves it without channels.
  RemoveAllChannels();
  File oFile;
  unsigned char iVersion = 0;
  if (!OpenForLoadAndCheckHeader(oFile, iVersion, kCurrentVersion)) return false;
  unsigned int iCount = 0;
  oFile >> iCount;
  // A channel takes eight bytes at least: its ID or name and its record's section size.
  if (iCount > oFile.GetBytesLeft() / 8) {
    oFile.Close();
    Log::WarningF(kLogCategoryLoadSave, "Trying to load corrupted resource file '%s'", GetName().GetBuffer());
    return false;
  }
  for (unsigned int i = 0; i < iCount; ++i) {
    unsigned int iID = 0;
    String sChannelName;
    if (iVersion >= 2) oFile >> iID;
    if (iVersion >= 3 || iVersion <= 1) oFile >> sChannelName;
    if (iVersion <= 1) iID = ComputeChannelID(sChannelName);
    // Tested before AddChannel, so a refusal there no longer means a repeated ID and can be
    // treated as a record to skip.
    if (oChannels.Contains(iID)) {
      oFile.Close();
      Log::WarningF(kLogCategoryLoadSave, "Animation clip '%s' holds the channel %#.8x twice", GetName().GetBuffer(), iID);
      return false;
    }
    if (!AddChannel(iID, sChannelName)) {
      Log::Warning(kLogCategoryLoadSave, "Unable to add an animation channel: its record is skipped");
      // The ID and name are already read; passing over the record's section brings the file to the
      // next channel.
      oFile.BeginReadSection();
      oFile.EndReadSection();
      continue;
    }
    oChannels.Get(iID)->Load(oFile, iVersion);
  }
  if (!CloseLoadedFile(oFile)) {
    RemoveAllChannels();
    return false;
  }
  SetModified(false);
  // The range is not stored in the file, so it is worked out from the curves just read.
  ComputeKeyFrameRange();
  LoadEditionData();
  return true;
}

bool AnimClip::Save() {
  File oFile;
  if (!OpenForSaveAndSaveHeader(oFile, kCurrentVersion)) return false;
  oFile << oChannels.GetCount();
  for (unsigned int i = 0; i < oChannels.GetCount(); ++i) {
    AnimChannel const& oChannel = *oChannels.GetAt(i);
    // The stored ID is written, not one computed from the name: channels read from a version 2
    // file have empty names and would otherwise all get the same ID.
    oFile << *oChannels.GetKeyAt(i) << oChannel.GetName();
    oChannel.Save(oFile);
  }
  if (!oFile.Close()) return false;
  // Reached only when the file closed without failure, so a failed save leaves the clip marked as
  // it was.
  SetModified(false);
  SaveEditionData();
  return true;
}

}  // namespace Veldra::EngineCore
