/*
 * Puts the device's state in front of the OpenAL back end and scales gains by the sounds or musics
 * volume on the way. Init sets the started flag, Suspend masks it and Shutdown clears it;
 * IsPlaying joins both flags with the selected driver, and a call that fails this test returns its
 * neutral value without reaching OpenAL. Closing a stream, movie or PCM slot uses a looser test
 * that ignores suspension. Streams to be converted skip the test and go to the embedded converter
 * thread, which comes back to the device to play its mix on a PCM slot.
 */
#include "LowLevel/Sound/SNDDevice.h"

#include "LowLevel/Core/FFTransform.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "Platform/SoundLibraryMessages.h"

namespace Veldra::EngineCore {

// The converter is declared last, so it is built after the other members and receives a device
// whose fields are already set. Handing it the pointer starts nothing: its thread runs only once a
// stream is registered, and no output is opened before Init.
SNDDevice::SNDDevice()
    : eDriver(kDriverOpenAL),
      bInitialized(false),
      bSuspended(false),
      bRecording(false),
      bSaidSilent(false),
      fMasterVolume(0.5f),
      fMusicsVolume(1.0f),
      fSoundsVolume(1.0f),
      iAudioCaptureFrequency(11025),
      fAudioCaptureActivityLevel(0.0f),
      pSpectrumTransform(nullptr),
      iSpectrumLevelCount(kMaxSpectrumLevels),
      aSpectrumLevels(),
      fRecordingQuality(0.1f),
      pRecordingStream(nullptr),
      oConverter(this) {}

SNDDevice::~SNDDevice() {
  // Must happen in the body, while the members still exist; they are destroyed afterwards in
  // reverse order of declaration, the converter first.
  if (bInitialized) Shutdown();
  DeleteObject(pSpectrumTransform);
  Platform::SoundLibraryMessages::Restore();
}

bool SNDDevice::Init() {
  switch (eDriver) {
    case kDriverOpenAL:
      // A failed open leaves the device not started, so the gated calls answer their neutral
      // values and Init can be tried again later.
      bInitialized = OpenAL_Init();
      break;
    case kDriverOpenSL:
      // Started here does not mean playing: IsPlaying also demands the OpenAL driver, so the
      // forwarded operations still answer their defaults.
      bInitialized = true;
      break;
    default:
      bInitialized = false;
      break;
  }
  // The flag outlives a failed Init, so repeated attempts on a machine without sound log the
  // message once.
  if (!bInitialized && eDriver == kDriverOpenAL && !bSaidSilent) {
    Log::Message(kLogCategorySound, "No sound output could be opened: the game plays without sound");
    bSaidSilent = true;
  }
  return bInitialized;
}

bool SNDDevice::Shutdown() {
  // A repeated call, or one on a device that was not started, has nothing to close and counts as
  // success.
  if (!bInitialized) return true;
  EnableAudioCaptureSpectrumAnalyzer(false);
  ShutdownRecording();
  if (eDriver == kDriverOpenAL) {
    if (!bSuspended) OpenAL_EnableAudioCapture(false);
    OpenAL_Shutdown();
  }
  // Cleared only after the steps above, because stopping a recording works only while the device
  // counts as started.
  bInitialized = false;
  return true;
}

// A recording running across a restart ends as StopRecording ends it: a music recording is stored and
// the device is free for the next one.
bool SNDDevice::Reset() {
  StopRecording();
  if (!bInitialized) return false;
  if (!bSuspended) {
    if (eDriver == kDriverOpenAL) OpenAL_StopAllChannels();
    EnableAudioCapture(false);
  }
  return false;
}

void SNDDevice::Suspend(bool bSuspend) {
  // A request before Init is dropped rather than remembered, and repeating the current state does
  // not log a second line.
  if (!bInitialized || bSuspend == bSuspended) return;
  bSuspended = bSuspend;
  Log::Message(kLogCategorySound, bSuspend ? "Audio device suspended" : "Audio device resumed");
}

// ---- Playback ----

int SNDDevice::PlaySoundA(SNDSound* pSound, float fVolume, bool bLoop, float fPriority, float const* pPosition,
                          float fRolloffFactor, float fReferenceDistance, float fOffset) {
  if (!IsPlaying() || !pSound) return -1;
  // The product is taken once, at the call: a volume of 0.8 with a sounds volume of 0.5 starts at
  // gain 0.4, and a later SetSoundsVolume does not reach this channel until SetSoundChannelVolume
  // is called for it.
  return OpenAL_PlaySound(pSound, fVolume * fSoundsVolume, bLoop, fPriority, pPosition, fRolloffFactor,
                          fReferenceDistance, fOffset);
}

int SNDDevice::PlayMusic(SNDMusic* pMusic, float fVolume, bool bLoop, float fPitch) {
  if (!IsPlaying() || !pMusic) return -1;
  return OpenAL_PlayMusic(pMusic, fVolume * fMusicsVolume, bLoop, fPitch);
}

// The tests run left to right and stop at the first that fails, so the -1 from a failed play can
// be passed here, and to the channel operations below, without a check by the caller.
bool SNDDevice::IsChannelPlaying(int iChannel) { return IsPlaying() && iChannel >= 0 && OpenAL_IsChannelPlaying(iChannel); }

bool SNDDevice::IsChannelPaused(int iChannel) { return IsPlaying() && iChannel >= 0 && OpenAL_IsChannelPaused(iChannel); }

float SNDDevice::GetChannelPlaybackProgress(int iChannel) {
  return IsPlaying() && iChannel >= 0 ? OpenAL_GetChannelPlaybackProgress(iChannel) : 0.0f;
}

bool SNDDevice::SetChannelPlaybackProgress(int iChannel, float fProgress) {
  return IsPlaying() && iChannel >= 0 && OpenAL_SetChannelPlaybackProgress(iChannel, fProgress);
}

bool SNDDevice::PauseChannel(int iChannel, bool bPause) {
  return IsPlaying() && iChannel >= 0 && OpenAL_PauseChannel(iChannel, bPause);
}

bool SNDDevice::PauseAllChannels(bool bPause) { return IsPlaying() && OpenAL_PauseAllChannels(bPause); }

bool SNDDevice::StopChannel(int iChannel) { return IsPlaying() && iChannel >= 0 && OpenAL_StopChannel(iChannel); }

bool SNDDevice::StopAllChannels() { return IsPlaying() && OpenAL_StopAllChannels(); }

bool SNDDevice::SetChannelPitch(int iChannel, float fPitch) {
  return IsPlaying() && iChannel >= 0 && OpenAL_SetChannelPitch(iChannel, fPitch);
}

bool SNDDevice::SetChannelLooping(int iChannel, bool bLoop) {
  return IsPlaying() && iChannel >= 0 && OpenAL_SetChannelLooping(iChannel, bLoop);
}

bool SNDDevice::SetChannelPosition(int iChannel, Vector3 const& oPosition) {
  return IsPlaying() && iChannel >= 0 && OpenAL_SetChannelPosition(iChannel, oPosition);
}

bool SNDDevice::SetChannelRolloffFactor(int iChannel, float fRolloffFactor) {
  return IsPlaying() && iChannel >= 0 && OpenAL_SetChannelRolloffFactor(iChannel, fRolloffFactor);
}

bool SNDDevice::SetMusicChannelVolume(int iChannel, float fVolume) {
  // Nothing here checks what the channel plays, so the caller must pick this method for musics and
  // the next one for sounds; otherwise the wrong category volume scales the gain.
  return IsPlaying() && iChannel >= 0 && OpenAL_SetChannelVolume(iChannel, fVolume * fMusicsVolume);
}

bool SNDDevice::SetSoundChannelVolume(int iChannel, float fVolume) {
  return IsPlaying() && iChannel >= 0 && OpenAL_SetChannelVolume(iChannel, fVolume * fSoundsVolume);
}

bool SNDDevice::SetAllChannelsVolume(float fVolume) { return IsPlaying() && OpenAL_SetAllChannelsVolume(fVolume); }

bool SNDDevice::Mute(bool bMute) { return IsPlaying() && OpenAL_Mute(bMute); }

// ---- Samples and streams ----

bool SNDDevice::SampleLoad(unsigned int& iHandle, void const* pData, unsigned int iSize, bool bRaw,
                           unsigned int iChannelCount, unsigned int iFrequency) {
  if (!IsPlaying()) return false;
  return OpenAL_SampleLoad(iHandle, pData, iSize, bRaw, iChannelCount, iFrequency);
}

bool SNDDevice::SampleFree(unsigned int iHandle) { return IsPlaying() && OpenAL_SampleFree(iHandle); }

float SNDDevice::SampleGetLength(unsigned int iHandle) { return IsPlaying() ? OpenAL_SampleGetLength(iHandle) : 0.0f; }

bool SNDDevice::StreamOpen(unsigned int& iHandle, void const* pData, unsigned int iSize) {
  return IsPlaying() && OpenAL_StreamOpen(iHandle, pData, iSize);
}

// Also while suspended: the music that owns the decoded image may be freed before the device resumes.
bool SNDDevice::StreamClose(unsigned int iHandle) {
  return bInitialized && eDriver == kDriverOpenAL && OpenAL_StreamClose(iHandle);
}

float SNDDevice::StreamGetLength(unsigned int iHandle) { return IsPlaying() ? OpenAL_StreamGetLength(iHandle) : 0.0f; }

// A closed gate also gives 0, so the value alone cannot tell a stream at its start from a device
// that is not playing.
float SNDDevice::StreamGetCursor(unsigned int iHandle) { return IsPlaying() ? OpenAL_StreamGetCursor(iHandle) : 0.0f; }

bool SNDDevice::RegisterMovie(MOVMovie* pMovie) { return IsPlaying() && pMovie && OpenAL_RegisterMovie(pMovie); }

// A suspended device keeps its slots: a movie that goes must leave its slot all the same.
bool SNDDevice::UnregisterMovie(MOVMovie* pMovie) {
  return bInitialized && eDriver == kDriverOpenAL && pMovie && OpenAL_UnregisterMovie(pMovie);
}

float SNDDevice::GetMovieQueuedTime(MOVMovie* pMovie) {
  return IsPlaying() && pMovie ? OpenAL_GetMovieQueuedTime(pMovie) : 0.0f;
}

bool SNDDevice::RegisterPCMStream(SNDStream::AudioBuffer* pBuffer) {
  return IsPlaying() && OpenAL_RegisterPCMStream(pBuffer);
}

bool SNDDevice::UnregisterPCMStream(SNDStream::AudioBuffer* pBuffer) {
  // Also while suspended: the producer may be freed before the device resumes.
  return bInitialized && eDriver == kDriverOpenAL && pBuffer && OpenAL_UnregisterPCMStream(pBuffer);
}

bool SNDDevice::RegisterStream(SNDStream* pStream) {
  oConverter.RegisterStream(pStream);
  return true;
}

// ---- Listener and volumes ----

bool SNDDevice::Update(Vector3 const& oPosition, Vector3 const& oForward, Vector3 const& oUp) {
  return IsPlaying() && OpenAL_Update(oPosition, oForward, oUp);
}

bool SNDDevice::SetMasterVolume(float fVolume) {
  // Tests the flags itself instead of calling IsPlaying, which would turn OpenSL away; that driver
  // only stores the clamped value, while OpenAL gets the volume as passed.
  if (!bInitialized || bSuspended) return false;
  switch (eDriver) {
    case kDriverOpenAL:
      return OpenAL_SetMasterVolume(fVolume);
    case kDriverOpenSL:
      fMasterVolume = ClampVolume(fVolume);
      return true;
    default:
      return false;
  }
}

bool SNDDevice::SetMusicsVolume(float fVolume) {
  if (!bInitialized) return false;
  // Accepted while suspended too, since only the stored factor changes. ClampVolume turns 1.7 into
  // 1 and -0.2 into 0; NaN fails its first comparison and also becomes 0.
  fMusicsVolume = ClampVolume(fVolume);
  return true;
}

bool SNDDevice::SetSoundsVolume(float fVolume) {
  if (!bInitialized) return false;
  // Kept within 0 to 1, so this factor can lower the volume a caller asks for but not raise it.
  fSoundsVolume = ClampVolume(fVolume);
  return true;
}

}  // namespace Veldra::EngineCore
