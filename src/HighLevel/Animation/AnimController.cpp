/*
 * Plays the clips of one bank on an object and its joints through a fixed set of playback
 * channels, each with its own clip ID, cursor, speed, level, frame range and mode. The setters
 * change these between frames; RunOneFrame runs the object and joint steps first and moves the
 * cursors afterwards, so a cursor just set is used before it advances. Given a camera, it can run
 * those steps less often for objects that are small on screen, while UpdateCursors still runs on
 * the skipped frames to keep playback in time.
 */
#include "HighLevel/Animation/AnimController.h"

#include <cfloat>
#include <cmath>

#include "HighLevel/Animation/AnimBank.h"
#include "HighLevel/Animation/AnimClip.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "LowLevel/Core/Crc32.h"
#include "LowLevel/Core/Math.h"

namespace Veldra::EngineCore {

// The time since the last update starts at FLT_MAX, so that the first frame counts as overdue
// under any ordinary interval and is not skipped.
AnimController::AnimController()
    : pObject(nullptr),
      pBank(nullptr),
      iFlags(0),
      aPlayback{},
      iObjectChannelID(0),
      fTimeSinceLastUpdate(FLT_MAX),
      fMinUpdateInterval(0.0f),
      fMaxUpdateInterval(0.1f),
      fMinUpdateIntervalScreenSize(0.0f),
      fMaxUpdateIntervalScreenSize(0.0f) {
  for (unsigned char c = 0; c < kPlaybackChannelCount; ++c) {
    PlaybackChannel& oChannel = aPlayback[c];
    oChannel.iFlags = kPlaybackFlagForward | kPlaybackFlagIgnoreNotAnimatedChannels | kPlaybackFlagIgnoreIfCursorOutOfRange;
    oChannel.iMode = kPlaybackModeLoop;
    oChannel.iClipID = 0;
    oChannel.fCursor = 1.0f;
    oChannel.fSpeed = 60.0f;
    // Channel 0 alone starts at full level; the others stay at 0 until ChangePlaybackLevel raises
    // them.
    oChannel.fLevel = c == 0 ? 1.0f : 0.0f;
    oChannel.iKeyFrameBegin = 0;
    oChannel.iKeyFrameEnd = 1;
    oChannel.fSkeletonScale = 1.0f;
  }
}

AnimController::~AnimController() { SetAnimBank(nullptr); }

void AnimController::SetAnimBank(AnimBank* pNewBank) {
  // Setting the same bank again must not send channel 0 back to its first frame.
  if (pNewBank == pBank) return;
  RefCounter::SetHeld(pBank, pNewBank);
  if (!pBank || !pBank->HasClips()) return;
  // Position 0 is the clip with the lowest ID. Channel 0 takes its range and start, while its clip
  // ID and the other channels stay as they are.
  AnimClip const* pFirst = pBank->GetClipAt(0);
  PlaybackChannel& oChannel = aPlayback[0];
  oChannel.iKeyFrameBegin = pFirst->GetKeyFrameRangeMin();
  oChannel.iKeyFrameEnd = pFirst->GetKeyFrameRangeMax();
  oChannel.fCursor = static_cast<float>(oChannel.iKeyFrameBegin);
}

// Does no range check: callers test iChannel first or pass a loop index.
void AnimController::SetPlaybackFlag(unsigned char iChannel, unsigned char iBit, bool b) {
  unsigned char& iBits = aPlayback[iChannel].iFlags;
  iBits = b ? static_cast<unsigned char>(iBits | iBit) : static_cast<unsigned char>(iBits & ~iBit);
}

void AnimController::ChangeClip(unsigned char iChannel, unsigned int iClipID) {
  if (iChannel >= kPlaybackChannelCount) return;
  PlaybackChannel& oChannel = aPlayback[iChannel];
  // Asking for the clip already chosen does not restart it; SetPlaybackCursor does that.
  if (oChannel.iClipID == iClipID) return;
  oChannel.iClipID = iClipID;
  SetPlaybackFlag(iChannel, kPlaybackFlagForward, true);
  SetPlaybackFlag(iChannel, kPlaybackFlagFinished, false);
  AnimClip const* pClip = pBank ? pBank->GetClip(iClipID) : nullptr;
  // The new ID is kept even when the bank has no such clip; the range and cursor then remain those
  // of the clip before.
  if (!pClip) return;
  oChannel.iKeyFrameBegin = pClip->GetKeyFrameRangeMin();
  oChannel.iKeyFrameEnd = pClip->GetKeyFrameRangeMax();
  // The cursor goes to the first frame in every mode. For kPlaybackModeOnceReversed that is where
  // playback stops, so a caller who wants the whole clip sets the cursor to the end afterwards.
  oChannel.fCursor = static_cast<float>(oChannel.iKeyFrameBegin);
}

void AnimController::ChangePlaybackSpeed(unsigned char iChannel, float fSpeed) {
  if (iChannel < kPlaybackChannelCount) aPlayback[iChannel].fSpeed = fSpeed;
}

void AnimController::ChangePlaybackLevel(unsigned char iChannel, float fLevel) {
  if (iChannel >= kPlaybackChannelCount) return;
  // Clamps to 0..1: 1.7 gives 1 and -0.2 gives 0. A NaN fails the first comparison and also gives
  // 0.
  aPlayback[iChannel].fLevel = fLevel > 0.0f ? (fLevel < 1.0f ? fLevel : 1.0f) : 0.0f;
}

void AnimController::ChangePlaybackKeyFrameBegin(unsigned char iChannel, unsigned int iFrame) {
  if (iChannel >= kPlaybackChannelCount) return;
  PlaybackChannel& oChannel = aPlayback[iChannel];
  oChannel.iKeyFrameBegin = iFrame;
  float const fBegin = static_cast<float>(iFrame);
  // Moves the cursor only when the new start has passed it: at 12, a start of 20 takes it to 20
  // and a start of 5 leaves it. The start is not compared with the range's end.
  if (oChannel.fCursor < fBegin) oChannel.fCursor = fBegin;
}

void AnimController::ChangePlaybackKeyFrameEnd(unsigned char iChannel, unsigned int iFrame) {
  if (iChannel >= kPlaybackChannelCount) return;
  PlaybackChannel& oChannel = aPlayback[iChannel];
  oChannel.iKeyFrameEnd = iFrame;
  float const fEnd = static_cast<float>(iFrame);
  if (oChannel.fCursor > fEnd) oChannel.fCursor = fEnd;
}

void AnimController::ChangePlaybackMode(unsigned char iChannel, unsigned int iMode) {
  if (iChannel >= kPlaybackChannelCount) return;
  aPlayback[iChannel].iMode = iMode;
  // Clears the finished mark left by the former mode, so the new one is not taken as already done.
  SetPlaybackFlag(iChannel, kPlaybackFlagFinished, false);
}

void AnimController::SetPlaybackCursor(unsigned char iChannel, float fCursor) {
  if (iChannel >= kPlaybackChannelCount) return;
  // Stored as given, without clamping to the channel's range.
  aPlayback[iChannel].fCursor = fCursor;
  SetPlaybackFlag(iChannel, kPlaybackFlagFinished, false);
}

void AnimController::ChangeSkeletonScale(unsigned char iChannel, float fScale) {
  if (iChannel < kPlaybackChannelCount) aPlayback[iChannel].fSkeletonScale = fScale;
}

void AnimController::ChangePlaybackIgnoreNotAnimatedChannels(unsigned char iChannel, bool bIgnore) {
  if (iChannel < kPlaybackChannelCount) SetPlaybackFlag(iChannel, kPlaybackFlagIgnoreNotAnimatedChannels, bIgnore);
}

void AnimController::ChangePlaybackIgnoreIfCursorOutOfRange(unsigned char iChannel, bool bIgnore) {
  if (iChannel < kPlaybackChannelCount) SetPlaybackFlag(iChannel, kPlaybackFlagIgnoreIfCursorOutOfRange, bIgnore);
}

void AnimController::SetObjectChannel(String const& sName) {
  sObjectChannel = sName;
  iObjectChannelID = sName.IsEmpty() ? 0 : Crc32::Compute(sName.GetLength(), sName.GetBuffer());
}

float AnimController::ComputeUpdateInterval(float fScreenSize) const {
  if (fScreenSize >= fMinUpdateIntervalScreenSize) return fMinUpdateInterval;
  if (fScreenSize <= fMaxUpdateIntervalScreenSize) return fMaxUpdateInterval;
  // Reached only for a size strictly between the two thresholds, so the difference inverted here
  // is positive. With intervals 0 and 0.1 and thresholds 0.5 (shortest interval) and 0.1
  // (longest), a size of 0.3 gives t = 0.5 and an interval of 0.05.
  float const t = (fScreenSize - fMaxUpdateIntervalScreenSize) *
                  Math::InvIfNotNull(fMinUpdateIntervalScreenSize - fMaxUpdateIntervalScreenSize);
  return fMinUpdateInterval + (1.0f - t) * (fMaxUpdateInterval - fMinUpdateInterval);
}

bool AnimController::RunOneFrame(float fElapsedSeconds, Object const* pCamera, bool bForce) {
  // Without a bank or an object nothing runs, and the cursors stand still too.
  if (!pBank || !pObject) return true;
  // Frames are skipped only when the two intervals differ: equal ones, even long ones, mean an
  // update on each call. A forced call or one without a camera also goes straight to the update.
  if (!bForce && pCamera && fMaxUpdateInterval - fMinUpdateInterval > Math::kEpsilon) {
    fTimeSinceLastUpdate += fElapsedSeconds;
    ObjectCameraAttributes const* pCameraAttributes = pCamera->GetCameraAttributes();
    float const fScreenSize = pCameraAttributes ? pCameraAttributes->ComputeScreenSize(pObject->GetBoundingBox()) : 0.0f;
    // With an interval of 0.1 and frames of 0.04 seconds, the sums 0.04 and 0.08 are skipped and
    // 0.12 updates.
    if (ComputeUpdateInterval(fScreenSize) > fTimeSinceLastUpdate) {
      UpdateCursors(fElapsedSeconds);
      return true;
    }
  }
  RunOneFrame_Object(fElapsedSeconds, bForce);
  RunOneFrame_Joints(fElapsedSeconds, bForce);
  // Reset after forced updates as well, so the next interval is counted from the latest update of
  // any kind.
  fTimeSinceLastUpdate = 0.0f;
  UpdateCursors(fElapsedSeconds);
  return true;
}

namespace {

// Where a mirrored cursor really stands after moving freely to fCursor in its direction: the back and
// forth over the range unfolds into one forward run of twice its length, forward positions in the
// first half and backward ones in the second, so any number of reflections is one remainder. An
// empty or upside-down range holds the cursor at its start.
float FoldMirrored(float fCursor, float fBegin, float fEnd, bool& bForward) {
  float const fLength = fEnd - fBegin;
  // Written as a negation so that a NaN length is caught too; past this point the period is
  // positive and can divide.
  if (!(fLength > 0.0f)) return fBegin;
  float const fPeriod = 2.0f * fLength;
  // Range 10..20 has period 20. A forward cursor at 47 has run 37, which leaves 17: second half,
  // so backward at 10 + (20 - 17) = 13. A backward cursor at 4 has run 26, which leaves 6: forward
  // at 16.
  float fRun = bForward ? fCursor - fBegin : fPeriod - (fCursor - fBegin);
  if (!std::isfinite(fRun)) return fBegin;
  fRun = std::fmod(fRun, fPeriod);
  // fmod keeps the sign of its first argument: -6 stays -6 and becomes 14 here.
  if (fRun < 0.0f) fRun += fPeriod;
  if (fRun >= fPeriod) fRun = 0.0f;  // a tiny negative remainder rounded up to the period
  bForward = fRun < fLength;
  return bForward ? fBegin + fRun : fBegin + (fPeriod - fRun);
}

}  // namespace

// A negative speed moves every mode the other way: the once modes then stop at the other end of the
// range and the plain loops wrap from the other end, so that no cursor ever leaves its range.
void AnimController::UpdateCursors(float fElapsedSeconds) {
  for (unsigned char c = 0; c < kPlaybackChannelCount; ++c) {
    PlaybackChannel& oChannel = aPlayback[c];
    // Speed is in key frames per second: 60 over 0.02 seconds moves 1.2 frames.
    float const fStep = oChannel.fSpeed * fElapsedSeconds;
    float const fBegin = static_cast<float>(oChannel.iKeyFrameBegin);
    float const fEnd = static_cast<float>(oChannel.iKeyFrameEnd);
    bool const bStopAtEnd = (oChannel.iFlags & kPlaybackFlagIgnoreIfCursorOutOfRange) != 0;
    switch (oChannel.iMode) {
      case kPlaybackModeOnce:
        // The finished bit follows one frame after the cursor reached the end.
        if (oChannel.fCursor == fEnd) {
          // The mark is set only for channels with kPlaybackFlagIgnoreIfCursorOutOfRange; for the
          // others this call clears it.
          SetPlaybackFlag(c, kPlaybackFlagFinished, bStopAtEnd);
        } else {
          oChannel.fCursor += fStep;
          if (oChannel.fCursor > fEnd) {
            // Storing fEnd itself is what makes the exact comparison above succeed on the next
            // frame.
            oChannel.fCursor = fEnd;
          } else if (fStep < 0.0f && oChannel.fCursor < fBegin) {
            oChannel.fCursor = fBegin;
          }
        }
        break;
      case kPlaybackModeOnceReversed:
        if (oChannel.fCursor == fBegin) {
          SetPlaybackFlag(c, kPlaybackFlagFinished, bStopAtEnd);
        } else {
          oChannel.fCursor -= fStep;
          if (oChannel.fCursor < fBegin) {
            oChannel.fCursor = fBegin;
          } else if (fStep < 0.0f && oChannel.fCursor > fEnd) {
            oChannel.fCursor = fEnd;
          }
        }
        break;
      case kPlaybackModeLoop:
        oChannel.fCursor += fStep;
        if (oChannel.fCursor >= fEnd) {
          // The overshoot is dropped: in 0..10, a cursor at 9.5 moved by 1.2 restarts at 0, not at
          // 0.7.
          oChannel.fCursor = fBegin;
        } else if (fStep < 0.0f && oChannel.fCursor <= fBegin) {
          // Needs the test for a negative step: without it a cursor resting at the start with a
          // step of 0 would jump to the end.
          oChannel.fCursor = fEnd;
        }
        break;
      case kPlaybackModeLoopReversed:
        oChannel.fCursor -= fStep;
        if (oChannel.fCursor <= fBegin) {
          oChannel.fCursor = fEnd;
        } else if (fStep < 0.0f && oChannel.fCursor >= fEnd) {
          oChannel.fCursor = fBegin;
        }
        break;
      case kPlaybackModeLoopMirrored: {
        bool bForward = (oChannel.iFlags & kPlaybackFlagForward) != 0;
        float fCursor = bForward ? oChannel.fCursor + fStep : oChannel.fCursor - fStep;
        if (bForward && fCursor >= fEnd) {
          bForward = false;
          // One reflection covers ordinary steps: with the end at 20, a move from 18 by 5 reaches
          // 23 and comes back to 17, now going backward.
          fCursor = fEnd - (fCursor - fEnd);
        } else if (!bForward && fCursor <= fBegin) {
          bForward = true;
          fCursor = fBegin + (fBegin - fCursor);
        }
        // A step longer than the range, or a negative one, reflects more than once or at the other end.
        if (!(fCursor >= fBegin && fCursor <= fEnd)) fCursor = FoldMirrored(fCursor, fBegin, fEnd, bForward);
        oChannel.fCursor = fCursor;
        SetPlaybackFlag(c, kPlaybackFlagForward, bForward);
        break;
      }
      // ChangePlaybackMode stores any number, and a mode not listed here leaves the cursor where
      // it is.
      default: break;
    }
  }
}

// Takes over the bank, the object channel, the flags and the update intervals. The playback
// channels are not copied, though a change of bank resets channel 0's range and cursor through
// SetAnimBank; the object stays this controller's own.
bool AnimController::Copy(AnimController const* pOther) {
  if (!pOther) return false;
  SetAnimBank(pOther->pBank);
  iObjectChannelID = pOther->iObjectChannelID;
  sObjectChannel = pOther->sObjectChannel;
  iFlags = pOther->iFlags;
  fMinUpdateInterval = pOther->fMinUpdateInterval;
  fMaxUpdateInterval = pOther->fMaxUpdateInterval;
  fMinUpdateIntervalScreenSize = pOther->fMinUpdateIntervalScreenSize;
  fMaxUpdateIntervalScreenSize = pOther->fMaxUpdateIntervalScreenSize;
  return true;
}

bool AnimController::SearchReferencedResources(int iType, Array<ResourceRef>& aList, bool bOnlyModified) const {
  if (!pBank) return false;
  bool bAdded = false;
  if (iType == Resource::kTypeAnimBank || iType == Resource::kTypeAny) {
    ResourceRef const oRef(Resource::kTypeAnimBank, pBank->GetName());
    if (!aList.Search(oRef) && (!bOnlyModified || pBank->HasBeenModified())) {
      aList.Add(oRef);
      bAdded = true;
    }
  }
  // Asked even when the bank itself was left out as unchanged, since one of its clips may have
  // been modified.
  if (pBank->SearchReferencedResources(iType, aList, bOnlyModified, false)) bAdded = true;
  return bAdded;
}

}  // namespace Veldra::EngineCore
