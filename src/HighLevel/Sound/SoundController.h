#pragma once
// The sound controller of an object: plays the sounds of its sound bank by identifier, either placed
// at the object and attenuated with distance (the back end's inverse-distance model, with the
// controller's reference distance and roll-off factor) or listener-relative at full level. It keeps,
// per identifier, the device channel that plays it (-1 none), so that play does not restart a sound
// that plays and a finished sound is forgotten at the next frame.
//
// Record (a section of the object record, read with the object record's version): the bank's name
// (u32 byte count and bytes, empty for none), then from version 42 the flags (bit 1 distance
// attenuation), the reference distance and the roll-off factor (f32 each). Names are looked up under
// the current pack's name.
//
// Main thread only. Sounds still playing when the controller goes play on to their end.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Resource/ResourceRef.h"

namespace Veldra::EngineCore {

class File;
class Object;
class SoundBank;

class SoundController {
public:
  enum Flags : unsigned int { kFlagDistanceAttenuation = 0x2 };

  // No bank, attenuation off, reference distance and roll-off factor 1.
  SoundController();
  // Releases the bank; channels are not stopped.
  virtual ~SoundController();
  SoundController(SoundController const&) = delete;
  SoundController& operator=(SoundController const&) = delete;

  Object* GetObject() const { return pObject; }
  void SetObject(Object* pOwner) { pObject = pOwner; }

  // ---- Playback by identifier ----
  // Starts the bank's sound under the identifier when it has no channel; resumes it (volume, looping
  // and, with attenuation, position set anew) when its channel is paused; leaves a playing one alone.
  // Nothing without a bank, for an identifier at or above the bank's limit, or without a sound there.
  // When no source is free the identifier keeps -1 and the next play tries again.
  void PlaySoundA(unsigned int iID, float fVolume, bool bLoop, float fPriority);
  void PauseSound(unsigned int iID);
  void ResumeSound(unsigned int iID);
  // Stops the channel and forgets it.
  void StopSound(unsigned int iID);
  void SetSoundVolume(unsigned int iID, float fVolume);
  void SetSoundPitch(unsigned int iID, float fPitch);
  void SetSoundPlaybackProgress(unsigned int iID, float fProgress);
  // From the channels known: false or 0 for an identifier without one.
  bool IsSoundPlaying(unsigned int iID) const;
  bool IsSoundPaused(unsigned int iID) const;
  float GetSoundPlaybackProgress(unsigned int iID) const;
  // The identifier's channel, -1 when none (also past the channels known).
  int GetSoundChannel(unsigned int iID) const;

  // ---- Settings ----
  // One reference held; the same bank changes nothing.
  void SetSoundBank(SoundBank* pBank);
  SoundBank* GetSoundBank() const { return pSoundBank; }
  // Changing these does not move sounds that already play.
  void EnableDistanceAttenuation(bool bEnable);
  bool UseDistanceAttenuation() const { return (iFlags & kFlagDistanceAttenuation) != 0; }
  void SetAttenuationReferenceDistance(float f) { fReferenceDistance = f; }
  float GetAttenuationReferenceDistance() const { return fReferenceDistance; }
  void SetAttenuationRolloffFactor(float f) { fRolloffFactor = f; }
  float GetAttenuationRolloffFactor() const { return fRolloffFactor; }

  // ---- With the object ----
  // Forgets every channel that no longer plays and is not paused (a looping one plays). True.
  bool RunOneFrame(float fElapsedSeconds);
  // With attenuation, moves the channels that still play to the object.
  virtual void OnObjectUpdate();
  // Stops and forgets every channel. True.
  bool Reinit();
  // Shares the other's bank and copies its attenuation settings; channels are not copied. False for
  // null.
  bool Copy(SoundController const* pOther);
  // Reads the record's section (bank looked up under the pack name). True.
  bool Load(File& oFile, unsigned char iVersion);
  // Writes the section. True.
  bool Save(File& oFile) const;
  // The bank (kind 18 or any) and what it refers to. False without a bank.
  bool SearchReferencedResources(int iType, Array<ResourceRef>& aList, bool bOnlyModified) const;

private:
  // Lengthens the channels to cover the identifier (new entries -1); false when they cannot grow, or
  // would take more than the largest decoded size (KernelSettings warns, naming the bank).
  bool CoverChannel(unsigned int iID);
  // The play family's gate: a bank and an identifier below its limit, channels covering it.
  bool CanAct(unsigned int iID);
  bool GetObjectPosition(float aPosition[3]) const;

  Object* pObject;         // the owner; not owned
  SoundBank* pSoundBank;   // counted
  unsigned int iFlags;
  Array<int> aChannels;    // device channel per identifier, -1 none
  float fReferenceDistance;
  float fRolloffFactor;
};

}  // namespace Veldra::EngineCore
