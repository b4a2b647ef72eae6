#pragma once
// The animation controller of an object: it refers to one animation bank and plays up to eight of
// its clips at once on eight playback channels (0 to 7), each with its own clip, cursor (in key
// frames), speed (key frames per second), level, key-frame range and playback mode. Once a frame it
// evaluates the channels that take part at their cursors, blends the results into the owner's own
// transform (through the object channel) and into the joints of the owner's skinned mesh
// (AnimController_Blend.cpp), then moves the cursors on. A screen-size throttle can make evaluation
// rarer for objects that look small; the cursors still move every frame, so playback timing does not
// depend on the evaluation rate.
//
// The blend caches are process-wide: main thread only, and two controllers are never evaluated at
// once.
//
// The record (in the object record, read with the object's version; AnimController_File.cpp): a
// section holding the bank's name, the object channel's name (version > 29), the controller flags
// and the four throttle settings (version > 36). Playback state is never stored.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Core/Vector3.h"
#include "LowLevel/Resource/ResourceRef.h"

namespace Veldra::EngineCore {

class AnimBank;
class AnimClip;
class File;
class Object;

class AnimController {
public:
  enum PlaybackMode : unsigned int {
    kPlaybackModeOnce = 0,
    kPlaybackModeOnceReversed = 1,
    kPlaybackModeLoop = 2,
    kPlaybackModeLoopReversed = 3,
    kPlaybackModeLoopMirrored = 4,
  };
  enum Flag : unsigned int {
    kFlagUpdateJointsEvenIfNotVisible = 0x1,
    kFlagIgnoreScaleTracks = 0x2,
    kFlagOldRecord = 0x8,  // set on records of object versions 37 to 39; no effect
  };
  enum PlaybackFlag : unsigned char {
    kPlaybackFlagForward = 0x1,  // the direction of mirrored looping
    kPlaybackFlagFinished = 0x2,
    kPlaybackFlagIgnoreNotAnimatedChannels = 0x4,
    kPlaybackFlagIgnoreIfCursorOutOfRange = 0x8,
  };
  static constexpr unsigned char kPlaybackChannelCount = 8;

  struct JointTBlendKey {
    float fLevel;
    Vector3 oTranslation;
  };
  struct JointRBlendKey {
    float fLevel;
    Quaternion oRotation;
  };
  struct JointSBlendKey {
    float fLevel;
    Vector3 oScale;
  };

  // No owner, no bank, flags 0, no object channel, never evaluated, intervals 0 and 0.1 s, sizes 0;
  // every playback channel looping clip 0 forward over 0..1 at cursor 1, speed 60, skeleton scale 1,
  // ignoring not-animated joints and a cursor out of range; level 1 on channel 0, 0 elsewhere.
  AnimController();
  AnimController(AnimController const&) = delete;
  AnimController& operator=(AnimController const&) = delete;
  // Releases the bank.
  virtual ~AnimController();

  Object* GetObject() const { return pObject; }
  void SetObject(Object* pOwner) { pObject = pOwner; }
  // Holds one reference on the bank; a new bank's first clip (lowest ID) gives channel 0 its range
  // and cursor, its clip ID unchanged. Setting the bank already held changes nothing.
  void SetAnimBank(AnimBank* pNewBank);
  AnimBank* GetAnimBank() const { return pBank; }

  // Change and set operations ignore a channel above 7.
  // A new clip ID: forward, not finished, and the bank's clip of that ID (when there is one) gives
  // the range and the cursor. The same ID changes nothing.
  void ChangeClip(unsigned char iChannel, unsigned int iClipID);
  void ChangePlaybackSpeed(unsigned char iChannel, float fSpeed);
  // Clamped to 0..1; not above 0 (NaN included) gives 0.
  void ChangePlaybackLevel(unsigned char iChannel, float fLevel);
  // The range's start, the cursor raised to it when below; or its end, the cursor lowered to it.
  void ChangePlaybackKeyFrameBegin(unsigned char iChannel, unsigned int iFrame);
  void ChangePlaybackKeyFrameEnd(unsigned char iChannel, unsigned int iFrame);
  // Any value; clears the finished bit.
  void ChangePlaybackMode(unsigned char iChannel, unsigned int iMode);
  // Clears the finished bit.
  void SetPlaybackCursor(unsigned char iChannel, float fCursor);
  void ChangeSkeletonScale(unsigned char iChannel, float fScale);
  void ChangePlaybackIgnoreNotAnimatedChannels(unsigned char iChannel, bool bIgnore);
  void ChangePlaybackIgnoreIfCursorOutOfRange(unsigned char iChannel, bool bIgnore);

  // Getters: the channel must be 0 to 7.
  unsigned int GetCurrentClip(unsigned char iChannel) const { return aPlayback[iChannel].iClipID; }
  float GetPlaybackSpeed(unsigned char iChannel) const { return aPlayback[iChannel].fSpeed; }
  float GetPlaybackLevel(unsigned char iChannel) const { return aPlayback[iChannel].fLevel; }
  unsigned int GetPlaybackKeyFrameBegin(unsigned char iChannel) const { return aPlayback[iChannel].iKeyFrameBegin; }
  unsigned int GetPlaybackKeyFrameEnd(unsigned char iChannel) const { return aPlayback[iChannel].iKeyFrameEnd; }
  unsigned int GetPlaybackMode(unsigned char iChannel) const { return aPlayback[iChannel].iMode; }
  float GetPlaybackCursor(unsigned char iChannel) const { return aPlayback[iChannel].fCursor; }
  float GetSkeletonScale(unsigned char iChannel) const { return aPlayback[iChannel].fSkeletonScale; }
  bool DoPlaybackIgnoreNotAnimatedChannels(unsigned char iChannel) const {
    return (aPlayback[iChannel].iFlags & kPlaybackFlagIgnoreNotAnimatedChannels) != 0;
  }
  bool DoPlaybackIgnoreIfCursorOutOfRange(unsigned char iChannel) const {
    return (aPlayback[iChannel].iFlags & kPlaybackFlagIgnoreIfCursorOutOfRange) != 0;
  }
  bool IsPlaybackFinished(unsigned char iChannel) const {
    return (aPlayback[iChannel].iFlags & kPlaybackFlagFinished) != 0;
  }
  bool IsPlaybackMovingForward(unsigned char iChannel) const {
    return (aPlayback[iChannel].iFlags & kPlaybackFlagForward) != 0;
  }

  // The name and its CRC-32 (0 for an empty name).
  void SetObjectChannel(String const& sName);
  unsigned int GetObjectChannelID() const { return iObjectChannelID; }
  String const& GetObjectChannel() const { return sObjectChannel; }
  void SetUpdateJointsEvenIfNotVisible(bool b) { SetFlag(kFlagUpdateJointsEvenIfNotVisible, b); }
  bool GetUpdateJointsEvenIfNotVisible() const { return (iFlags & kFlagUpdateJointsEvenIfNotVisible) != 0; }
  void SetIgnoreScaleTracks(bool b) { SetFlag(kFlagIgnoreScaleTracks, b); }
  bool GetIgnoreScaleTracks() const { return (iFlags & kFlagIgnoreScaleTracks) != 0; }
  unsigned int GetFlags() const { return iFlags; }

  // Throttle settings, stored without tests: at or above the first screen size the interval is the
  // minimum, at or below the second the maximum, and in between it moves linearly.
  void SetMinUpdateInterval(float f) { fMinUpdateInterval = f; }
  void SetMaxUpdateInterval(float f) { fMaxUpdateInterval = f; }
  void SetMinUpdateIntervalScreenSize(float f) { fMinUpdateIntervalScreenSize = f; }
  void SetMaxUpdateIntervalScreenSize(float f) { fMaxUpdateIntervalScreenSize = f; }
  float GetMinUpdateInterval() const { return fMinUpdateInterval; }
  float GetMaxUpdateInterval() const { return fMaxUpdateInterval; }
  float GetMinUpdateIntervalScreenSize() const { return fMinUpdateIntervalScreenSize; }
  float GetMaxUpdateIntervalScreenSize() const { return fMaxUpdateIntervalScreenSize; }
  // The seconds between evaluations for an owner of that screen size.
  float ComputeUpdateInterval(float fScreenSize) const;

  // One frame: evaluation (unless throttled; the throttle applies only with a camera and without
  // bForce), then the cursors move by dt. Nothing at all without a bank or an owner. True.
  bool RunOneFrame(float fElapsedSeconds, Object const* pCamera, bool bForce);
  // Nothing to put back. True.
  bool Reinit() { return true; }
  // The other's bank, object channel, flags and throttle settings; not its playback. False for null.
  bool Copy(AnimController const* pOther);
  // The bank (kind 10, or any kind) when not yet listed (with bOnlyModified, only when it changed),
  // then what the bank refers to. True when anything was added; false without a bank.
  bool SearchReferencedResources(int iType, Array<ResourceRef>& aList, bool bOnlyModified) const;
  // The record. Loading releases the bank first and looks the named one up under the kernel's pack;
  // a bank that is not found leaves the controller without one. True.
  bool Load(File& oFile, unsigned char iObjectVersion);
  bool Save(File& oFile) const;

  // The process-wide blend caches and their fill counts.
  static JointTBlendKey aTBlendKeyCache[kPlaybackChannelCount];
  static JointRBlendKey aRBlendKeyCache[kPlaybackChannelCount];
  static JointSBlendKey aSBlendKeyCache[kPlaybackChannelCount];
  static unsigned char iTBlendKeyCacheSize;
  static unsigned char iRBlendKeyCacheSize;
  static unsigned char iSBlendKeyCacheSize;

  // Blends of the first iCount keys (at least 1): levels normalised in place, translations and
  // scales summed by level, rotations by successive spherical interpolation.
  static Vector3 ComputeFinalTranslation(unsigned char iCount, JointTBlendKey* pKeys);
  static Quaternion ComputeFinalRotation(unsigned char iCount, JointRBlendKey* pKeys);
  static Vector3 ComputeFinalScale(unsigned char iCount, JointSBlendKey* pKeys);

private:
  struct PlaybackChannel {
    unsigned char iFlags;
    unsigned int iMode;
    unsigned int iClipID;
    float fCursor;
    float fSpeed;
    float fLevel;
    unsigned int iKeyFrameBegin;
    unsigned int iKeyFrameEnd;
    float fSkeletonScale;
  };

  void SetFlag(unsigned int iBit, bool b) { iFlags = b ? (iFlags | iBit) : (iFlags & ~iBit); }
  void SetPlaybackFlag(unsigned char iChannel, unsigned char iBit, bool b);
  // The clip a channel takes part with (not finished, level at least 1e-6, its clip in the bank and
  // holding channels), or null.
  AnimClip const* GetContributingClip(unsigned char iChannel) const;
  void UpdateCursors(float fElapsedSeconds);
  bool RunOneFrame_Object(float fElapsedSeconds, bool bForce);
  bool RunOneFrame_Joints(float fElapsedSeconds, bool bForce);

  Object* pObject;  // the owner; not counted
  AnimBank* pBank;  // counted
  unsigned int iFlags;
  PlaybackChannel aPlayback[kPlaybackChannelCount];
  unsigned int iObjectChannelID;
  String sObjectChannel;
  float fTimeSinceLastUpdate;  // seconds
  float fMinUpdateInterval;    // seconds
  float fMaxUpdateInterval;    // seconds
  float fMinUpdateIntervalScreenSize;
  float fMaxUpdateIntervalScreenSize;
  // Per playback channel and joint, where the joint's channel was last found in its clip and the key
  // its curves were last found after: the clip rarely changes, and the cursor usually stays between
  // the same two keys from one frame to the next. Guesses only, checked before use.
  struct JointGuess {
    unsigned int iChannel;
    unsigned int iKey;
  };
  Array<JointGuess> aJointGuesses;
};

}  // namespace Veldra::EngineCore
