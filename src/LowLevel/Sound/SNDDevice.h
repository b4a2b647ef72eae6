#pragma once
// The engine's one sound output: effects on a pool of OpenAL sources, Ogg Vorbis musics, movie sound
// and producer-filled PCM through eight stream slots, the listener and the volumes. The kernel makes
// it at start and the host starts it (Init) once a pack is loaded; a machine without a usable sound
// output leaves it not started and the game runs on in silence.
//
// The device is a thin front: each operation checks the device's state and forwards to the member of
// the selected back end with the same name (OpenAL_..., the only back end that does work). While the
// device is not started, or is suspended, every operation does nothing and answers its neutral value
// (false, 0, or -1 for a channel), and nothing reaches OpenAL; a negative channel never does either.
//
// Channels are small integers the device hands out: 0 to 7 the stream slots (musics, movies, PCM
// streams; slot k plays on source k), 8 and above effect sources, -1 none. Samples (OpenAL buffer
// names) and streams (slot + 1) are 32-bit handles, 0 for none.
//
// Threads: the main thread makes the calls. The stream-slot table is changed and walked only under the
// device lock (re-entrant), which the back end's slot operations take themselves, so that a producer
// thread may register its PCM buffer directly. The back end's state is process-wide: one device.

#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/FFTSampleIter.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Core/Vector3.h"
#include "LowLevel/Sound/SNDConverterThread.h"
#include "LowLevel/Sound/SNDStream.h"
#include "Platform/CriticalSection.h"

namespace Veldra::EngineCore {

class FFTransform;
class MOVMovie;
class SNDMusic;
class SNDSound;
struct SNDStreamSlot;

class SNDDevice {
public:
  enum Driver : unsigned int {
    kDriverOpenAL = 1,  // set at construction; the only back end that plays
    kDriverOpenSL = 2,  // starts without opening anything; every operation then answers its default
  };
  static constexpr unsigned int kMaxSpectrumLevels = 256;
  // Nothing applies a reverb: SetReverbPropertiesByPreset does nothing for any preset.
  enum ReverbPreset : int { kReverbPresetNone = 0 };

  // Filled by the back end when it starts. Only the capture flag and the Ogg flag are read by the
  // engine; EAX, EFX and ASA are only reported in the log.
  struct Caps {
    unsigned int aReserved[2] = {0, 0};
    unsigned int iBackEndValue = 0;  // 2 with OpenAL
    bool bCapture = false;
    bool bOggFilesAsIs = false;  // never with OpenAL: sounds decode their Ogg data themselves
    bool bEFX = false;
    bool bEAX20 = false;
    bool bEAX30 = false;
    bool bEAX40 = false;
    bool bEAX50 = false;
    bool bASA = false;
  };

  // Not started, OpenAL, master volume 0.5, musics and sounds volumes 1, capture at 11025 Hz with 256
  // spectrum levels, recording quality 0.1.
  SNDDevice();
  // Shuts down first when still started.
  ~SNDDevice();
  SNDDevice(SNDDevice const&) = delete;
  SNDDevice& operator=(SNDDevice const&) = delete;

  // ---- Life cycle ----
  // OpenAL: opens the default output; its answer is the started flag. OpenSL: started. Answers the
  // started flag. The first time no output opens, the log says (category 7) that the game plays
  // without sound; the sound libraries' own complaints stay off the terminal.
  bool Init();
  // Switches the spectrum analyser off, stops a recording (a music recording is stored), destroys the
  // recording stream, closes capture and the output; true.
  bool Shutdown();
  // When a game restarts: stops a recording (a music recording is stored), every channel and capture.
  // False in every case.
  bool Reset();
  // Silences the device (every gated operation becomes a no-op) or wakes it; logged in category 7.
  void Suspend(bool bSuspend);
  bool IsInitialized() const { return bInitialized; }
  bool IsSuspended() const { return bSuspended; }
  Caps const& GetCaps() const { return oCaps; }
  Driver GetDriver() const { return eDriver; }

  // ---- Playback ----
  // Plays the sound's sample on a free effect source at volume times the sounds volume; a position
  // (three floats) places it in the world, null puts it at the origin. A roll-off factor not above
  // 0.000001 makes it listener-relative (never attenuated). The priority is not used. The channel,
  // or -1 (no sound, no free source).
  int PlaySoundA(SNDSound* pSound, float fVolume, bool bLoop, float fPriority, float const* pPosition,
                 float fRolloffFactor, float fReferenceDistance, float fOffset);
  // Streams the music on its slot's channel at volume times the musics volume; musics always repeat
  // (the loop flag and the pitch are not used). The channel, or -1.
  int PlayMusic(SNDMusic* pMusic, float fVolume, bool bLoop, float fPitch);
  // A looping channel counts as playing.
  bool IsChannelPlaying(int iChannel);
  bool IsChannelPaused(int iChannel);
  // Where a playing or looping channel is in its buffer, 0 to 1; 0 otherwise.
  float GetChannelPlaybackProgress(int iChannel);
  bool SetChannelPlaybackProgress(int iChannel, float fProgress);
  bool PauseChannel(int iChannel, bool bPause);
  bool PauseAllChannels(bool bPause);
  // Stops the channel and forgets what it played; a stream slot on it goes back to its start.
  bool StopChannel(int iChannel);
  bool StopAllChannels();
  // Pitch is never below 0.03125.
  bool SetChannelPitch(int iChannel, float fPitch);
  bool SetChannelLooping(int iChannel, bool bLoop);
  bool SetChannelPosition(int iChannel, Vector3 const& oPosition);
  bool SetChannelRolloffFactor(int iChannel, float fRolloffFactor);
  // Gain = volume times the musics (or sounds) volume of the moment.
  bool SetMusicChannelVolume(int iChannel, float fVolume);
  bool SetSoundChannelVolume(int iChannel, float fVolume);
  // Gain of every source, unscaled.
  bool SetAllChannelsVolume(float fVolume);
  // Listener gain 0, or back to the master volume.
  bool Mute(bool bMute);
  // Does nothing; false.
  bool SetReverbPropertiesByPreset(ReverbPreset ePreset) { return false; }

  // ---- Samples ----
  // Makes a sample of the data: raw 16-bit PCM (mono for one channel, else stereo, at iFrequency), a
  // "VAGp" file (mono at 44100 Hz whatever its header says), or a file image for freealut's loader
  // (WAV, AU, raw). False, with iHandle 0 and a "SND Driver Error" warning, when none is made.
  bool SampleLoad(unsigned int& iHandle, void const* pData, unsigned int iSize, bool bRaw,
                  unsigned int iChannelCount, unsigned int iFrequency);
  // Detaches the sample from every source that plays it, then deletes it.
  bool SampleFree(unsigned int iHandle);
  // Seconds; 0 for an unknown or empty sample.
  float SampleGetLength(unsigned int iHandle);

  // ---- Stream slots ----
  // Opens an Ogg Vorbis image on a free slot; the image must stay alive until StreamClose.
  bool StreamOpen(unsigned int& iHandle, void const* pData, unsigned int iSize);
  bool StreamClose(unsigned int iHandle);
  // Seconds; 0 for a slot without a seekable decoder.
  float StreamGetLength(unsigned int iHandle);
  float StreamGetCursor(unsigned int iHandle);
  // A movie's sound on a slot of its own; false for a movie without sound or when no slot is free.
  bool RegisterMovie(MOVMovie* pMovie);
  // Closes the movie's slot, even while the device is suspended (the movie may be going).
  bool UnregisterMovie(MOVMovie* pMovie);
  // Seconds of the movie's sound queued in OpenAL.
  float GetMovieQueuedTime(MOVMovie* pMovie);
  // A producer-filled PCM buffer played on a slot of its own; each update takes its whole data.
  bool RegisterPCMStream(SNDStream::AudioBuffer* pBuffer);
  bool UnregisterPCMStream(SNDStream::AudioBuffer* pBuffer);
  // Hands a stream to the converter thread (decoded, encoded, mixed; see SNDConverterThread.h),
  // whatever the device's state. True.
  bool RegisterStream(SNDStream* pStream);
  void UnregisterStream(SNDStream* pStream) { oConverter.UnregisterStream(pStream); }
  SNDConverterThread& GetConverterThread() { return oConverter; }

  // ---- Listener and volumes ----
  // Once a game frame: places the listener and refills the stream slots.
  bool Update(Vector3 const& oPosition, Vector3 const& oForward, Vector3 const& oUp);
  // Clamped to 0..1 (NaN gives 0) and applied as the listener gain; only while started and awake.
  bool SetMasterVolume(float fVolume);
  float GetMasterVolume() const { return fMasterVolume; }
  // Clamped the same way; only while started. They scale later plays and channel volumes: what
  // already plays keeps its gain.
  bool SetMusicsVolume(float fVolume);
  bool SetSoundsVolume(float fVolume);
  float GetMusicsVolume() const { return fMusicsVolume; }
  float GetSoundsVolume() const { return fSoundsVolume; }

  // ---- Microphone capture ----
  // Mono 16-bit, polled at the end of every Update while the capture device is open. The analyser
  // and the levels live on the main thread only.
  //
  // When started and awake: 44100, 22050, 11025 or 8000 Hz for values at least that high, else 5000;
  // used from the next EnableAudioCapture.
  void SetAudioCaptureFrequency(unsigned int iHz);
  unsigned int GetAudioCaptureChannels() const { return 1; }
  // The rate asked for, or the one the capture device could open (OpenAL_EnableAudioCapture).
  unsigned int GetAudioCaptureFrequency() const { return iAudioCaptureFrequency; }
  // Opens or closes the capture device; disabling stops a recording first. False when not started,
  // suspended, not on OpenAL, without the capture capability or when no rate opens.
  bool EnableAudioCapture(bool bEnable);
  // The loudest sample of the last poll, 0 to 1.
  float GetAudioCaptureActivityLevel() const { return fAudioCaptureActivityLevel; }
  // Makes (a 2048-sample transform at the capture frequency) or frees the spectrum analyser. Enabling
  // answers false without the capture capability; otherwise true.
  bool EnableAudioCaptureSpectrumAnalyzer(bool bEnable);
  bool IsAudioCaptureSpectrumAnalyzerEnabled() const { return pSpectrumTransform != nullptr; }
  // At most kMaxSpectrumLevels.
  void SetAudioCaptureSpectrumLevelCount(unsigned int iCount);
  unsigned int GetAudioCaptureSpectrumLevelCount() const { return iSpectrumLevelCount; }
  // 0 for an index past the levels.
  float GetAudioCaptureSpectrumLevelAt(unsigned int iIndex) const {
    return iIndex < kMaxSpectrumLevels ? aSpectrumLevels[iIndex] : 0.0f;
  }
  // One poll's captured sound (16-bit mono, iSize bytes): goes to the recording when one runs, then
  // sets the activity and spectrum levels. The back end hands it what the capture device read; it is
  // also where sound from elsewhere (a test's samples) enters as if captured. Main thread.
  void ProcessCapturedSamples(void const* pSamples, unsigned int iSize);

  // ---- Recording ----
  // Music: the captured sound collects until StopRecording encodes it to Ogg Vorbis and stores it as
  // a cache file. Stream (voice diffusion): the captured sound goes to an ADPCM encode stream on the
  // converter thread, whose output the network takes through the recording buffer below.
  //
  // Clamped to 0..1 (NaN gives 0); the Vorbis base quality and the next stream's encode quality.
  void SetRecordingQuality(float fQuality);
  float GetRecordingQuality() const { return fRecordingQuality; }
  // False when not started, suspended or already recording. Records for the cache file
  // sName + "." + the music extension; earlier captured sound is dropped, and so is a stream kept
  // from an earlier diffusion (the captured sound would flow into it).
  bool StartRecordingAsMusic(String const& sName);
  // False under the same conditions. Replaces the recording stream by a new one (mono, capture
  // frequency, recording quality) and hands it to the converter thread.
  bool StartRecordingAsStream();
  // Only while started, awake and recording. A stream leaves the converter thread and is kept until
  // the next recording starts or Shutdown; a music recording with a name and captured sound is
  // normalised, encoded and stored (nothing is stored when the encoder cannot be set up), and its
  // sound dropped either way.
  void StopRecording();
  bool IsRecording() const { return bRecording; }
  bool IsRecordingForStream() const { return bRecording && pRecordingStream != nullptr; }
  // The stream of the last diffusion; null before any and once a music recording starts.
  SNDStream* GetRecordingStream() const { return pRecordingStream; }
  // With a recording stream: its encoded ADPCM output under its output lock; otherwise the captured
  // PCM under the recording lock. Lock, take, clear, unlock.
  void LockRecordingBuffer();
  Buffer const& GetRecordingBuffer() const;
  void ClearRecordingBuffer();
  void UnlockRecordingBuffer();

  // Scales 16-bit samples so that the loudest reaches 32767; silence and sound that already reaches
  // full scale stay as they are.
  static void NormalizeCapturedData(Buffer& oSamples);
  // An Ogg Vorbis image of 16-bit mono samples at iFrequency, variable bit rate at fQuality, with the
  // one comment ENCODER=Korvane/Tavrel, in oEncoded (emptied first). False when the encoder cannot be
  // set up for the rate and quality.
  static bool VorbisEncodeCapturedData(Buffer const& oSamples, unsigned int iFrequency, float fQuality, Buffer& oEncoded);

  // ---- Whole-file decoders ----
  // A "VAGp" sample (PlayStation ADPCM) to 16-bit little-endian mono PCM, at most iCapacity bytes;
  // blocks with an undefined filter number (5 to 15) end the sample. True; bFlag is left as it was.
  static bool DecompressVAG(void const* pData, unsigned int iSize, unsigned int iCapacity, void* pOutput,
                            unsigned int& iOutputSize, bool& bFlag);
  // Channels, rate, length in seconds and decoded PCM bytes of an Ogg Vorbis image (the largest
  // unsigned value when unknown, or when it does not fit 32 bits). False when it is not one.
  static bool ReadHeaderInfosOGG(void const* pData, unsigned int iSize, unsigned int& iChannelCount,
                                 unsigned int& iRate, float& fLength, unsigned int& iPCMBytes);
  // Decodes the whole image into at most iCapacity bytes; a piece that would not fit is dropped and
  // sets bOverflow. False for data that is not Ogg Vorbis, otherwise whether nothing was dropped.
  static bool DecompressOGG(void const* pData, unsigned int iSize, unsigned int iCapacity, void* pOutput,
                            unsigned int& iOutputSize, bool& bOverflow);

  // ---- OpenAL back end ----
  // The work behind the front; public because the sound controller and the converter thread call a
  // few directly. Channels here are trusted to be 0 or more; one past the sources made reaches no
  // source and answers as a stopped one.
  bool OpenAL_Init();
  bool OpenAL_Shutdown();
  void OpenAL_Suspend() {}
  int OpenAL_PlaySound(SNDSound* pSound, float fGain, bool bLoop, float fPriority, float const* pPosition,
                       float fRolloffFactor, float fReferenceDistance, float fOffset);
  int OpenAL_PlayMusic(SNDMusic* pMusic, float fGain, bool bLoop, float fPitch);
  bool OpenAL_IsChannelPlaying(int iChannel);
  bool OpenAL_IsChannelPaused(int iChannel);
  float OpenAL_GetChannelPlaybackProgress(int iChannel);
  bool OpenAL_SetChannelPlaybackProgress(int iChannel, float fProgress);
  bool OpenAL_PauseChannel(int iChannel, bool bPause);
  bool OpenAL_PauseAllChannels(bool bPause);
  bool OpenAL_StopChannel(int iChannel);
  bool OpenAL_StopAllChannels();
  bool OpenAL_SetChannelVolume(int iChannel, float fGain);
  bool OpenAL_SetAllChannelsVolume(float fGain);
  bool OpenAL_SetChannelPitch(int iChannel, float fPitch);
  bool OpenAL_SetChannelLooping(int iChannel, bool bLoop);
  bool OpenAL_SetChannelPosition(int iChannel, Vector3 const& oPosition);
  bool OpenAL_SetChannelRolloffFactor(int iChannel, float fRolloffFactor);
  bool OpenAL_SetMasterVolume(float fVolume);
  bool OpenAL_Mute(bool bMute);
  bool OpenAL_SetReverbPropertiesByPreset(ReverbPreset ePreset) { return false; }
  bool OpenAL_SampleLoad(unsigned int& iHandle, void const* pData, unsigned int iSize, bool bRaw,
                         unsigned int iChannelCount, unsigned int iFrequency);
  bool OpenAL_SampleFree(unsigned int iHandle);
  float OpenAL_SampleGetLength(unsigned int iHandle);
  bool OpenAL_StreamOpen(unsigned int& iHandle, void const* pData, unsigned int iSize);
  bool OpenAL_StreamClose(unsigned int iHandle);
  float OpenAL_StreamGetLength(unsigned int iHandle);
  float OpenAL_StreamGetCursor(unsigned int iHandle);
  bool OpenAL_RegisterMovie(MOVMovie* pMovie);
  bool OpenAL_UnregisterMovie(MOVMovie* pMovie);
  float OpenAL_GetMovieQueuedTime(MOVMovie* pMovie);
  bool OpenAL_RegisterPCMStream(SNDStream::AudioBuffer* pBuffer);
  bool OpenAL_UnregisterPCMStream(SNDStream::AudioBuffer* pBuffer);
  bool OpenAL_Update(Vector3 const& oPosition, Vector3 const& oForward, Vector3 const& oUp);
  // Opens the default capture device (mono 16-bit) at the capture frequency, else at the first of
  // 44100, 22050, 11025, 8000 and 5000 Hz that opens, which becomes the capture frequency; or closes
  // it. False without the capture capability or when no rate opens.
  bool OpenAL_EnableAudioCapture(bool bEnable);
  // Reads what the capture device holds and hands it to ProcessCapturedSamples.
  void OpenAL_PollAudioCapture();
  // The OpenAL source name behind a channel, 0 for none: for tests and tools that read OpenAL's own
  // state.
  static unsigned int OpenAL_GetSourceName(int iChannel);

private:
  // Initialized, awake and OpenAL: the gate of every forwarded operation.
  bool IsPlaying() const { return bInitialized && !bSuspended && eDriver == kDriverOpenAL; }
  static float ClampVolume(float fVolume) { return fVolume > 0.0f ? (fVolume < 1.0f ? fVolume : 1.0f) : 0.0f; }

  // Back-end helpers (SNDDevice_OpenALStreams.cpp).
  static int OpenAL_FindFreeEffectSource();
  static int OpenAL_FindFreeSlot();
  // A new slot record with its ring of buffers, stored at index k; false when it cannot be made.
  static bool OpenAL_CreateSlot(int k, SNDStream::AudioBuffer* pProducer, MOVMovie* pMovie);
  // Stops the slot's channel, deletes its ring, closes its decoder and frees it.
  void OpenAL_CloseSlot(int k);
  // Puts every slot playing on the channel back to open, its decoder at the start.
  static void OpenAL_ResetSlotsOn(int iChannel);
  // Binds slot k to source k as an unattenuated stream source, plays it and pauses it at once.
  static void OpenAL_StartSlotPaused(int k);
  // Fills one ring buffer from the slot's producer, movie or decoder; false when nothing was put in.
  static bool OpenAL_FillStreamBuffer(SNDStreamSlot& oSlot, unsigned int iBuffer);
  // The activity level and, with the analyser, the spectrum levels of one poll's samples.
  void ComputeActivityAndSpectrumLevels(void const* pSamples, unsigned int iSize);
  // Stops a running recording before the device closes and destroys the recording stream.
  void ShutdownRecording();

  // One "SND Driver Error : ..." warning (category 1) for an OpenAL or freealut error code.
  static void LogDriverError(int iCode);

  Caps oCaps;
  Driver eDriver;
  bool bInitialized;
  bool bSuspended;
  bool bRecording;
  bool bSaidSilent;  // the log has said that no output opened: once for the device's life
  float fMasterVolume;
  float fMusicsVolume;
  float fSoundsVolume;
  unsigned int iAudioCaptureFrequency;  // Hz; replaced by the rate capture could open
  float fAudioCaptureActivityLevel;
  FFTransform* pSpectrumTransform;  // owned; the analyser exists while it does
  FFTSampleIter oSpectrumSamples;
  unsigned int iSpectrumLevelCount;
  float aSpectrumLevels[kMaxSpectrumLevels];
  float fRecordingQuality;
  String sRecordingTarget;       // cache file name of a music recording; empty otherwise
  SNDStream* pRecordingStream;   // owned; kept after its recording stops
  Buffer oCapturedData;          // captured PCM of a music recording, under oRecordingLock
  Buffer oEncodedData;           // the Vorbis image being stored
  Buffer oCaptureScratch;        // one poll's samples, back end only
  Platform::CriticalSection oRecordingLock;
  Platform::CriticalSection oLock;  // guards the back end's stream-slot table
  // Declared last: it goes first, while the device it closes its slot on still stands.
  SNDConverterThread oConverter;
};

}  // namespace Veldra::EngineCore
