#pragma once
// Sound produced and consumed piecewise: microphone sound on its way to the network, and the voices
// of other players on their way to the speakers. A producer appends bytes to the input; the converter
// thread (SNDConverterThread) runs the stream's codec over the new input in small passes and appends
// what comes out to the output; a consumer (the network, the converter's mixer, or a PCM stream slot
// of the sound device) takes the output.
//
// The codec of live streams is 4-bit IMA ADPCM, mono, with a 4-byte sync header (0x55, step index,
// predictor as a little-endian s16) before data byte 0 and every 256th data byte after it, counted
// over the stream's whole life; the earlier sample of a byte is its high nibble. Raw PCM streams pass
// their bytes through. An encode pass also cleans the microphone sound in the frequency domain and
// applies a fixed gain (about 0.689).
//
// ADPCM input comes from other players: a decode pass never reads past the input it holds, whatever
// the bytes say, and every size and sample count is worked out in 64 bits; a header's step index is
// clamped to 0..88.
//
// Threads: the producer appends to the input under the input lock, the consumer takes the output
// under the output lock; passes run on the converter thread and take the input lock before the output
// lock (see SNDConverterThread.h for the whole order). The flags and the task, which the converter and
// the frame thread share, are atomics; the clock is written by the converter thread only.

#include <atomic>

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Buffer.h"
#include "Platform/CriticalSection.h"

namespace Veldra::EngineCore {

class SNDConverterThread;

class SNDStream {
public:
  // 16-bit PCM at iFrequency with iChannelCount interleaved channels. The producer appends under the
  // lock; the sound device takes the whole data as one piece under the same lock and sets the data
  // size back to 0.
  struct AudioBuffer {
    void Lock() { oLock.Enter(); }
    bool TryLock() { return oLock.TryEnter(); }
    void Unlock() { oLock.Leave(); }

    Buffer oBuffer;
    unsigned short iFrequency = 0;  // Hz
    unsigned char iChannelCount = 0;
    unsigned char iSpare = 0;
    Platform::CriticalSection oLock;
  };

  enum Flags : unsigned int {
    kFlagPaused = 0x1,
    kFlagStopWanted = 0x2,
    kFlagWaiting = 0x4,  // the raw PCM passes do nothing while set
    kFlagClosed = 0x10,  // the codec was closed: encode and raw passes answer false
  };
  enum Task : unsigned int {
    kTaskEncode = 0x1,
    kTaskDecode = 0x2,
    kTaskMix = 0x4,  // the converter mixes the decoded sound into its stereo output
  };
  enum Codec : unsigned int {
    kCodecNone = 0,
    kCodecADPCM = 1,
    kCodecRawPCM = 2,
  };

  // Gains 1 (65536 in 16.16), no codec, no task.
  SNDStream();
  // Leaves the converter thread, closes the codec and frees both buffers.
  ~SNDStream();
  SNDStream(SNDStream const&) = delete;
  SNDStream& operator=(SNDStream const&) = delete;

  // Allocates and constructs a stream; false, with null, when memory is short.
  static bool Create(SNDStream*& pStream);
  static void Destroy(SNDStream*& pStream);

  // ---- State ----
  void Play() { iFlags.fetch_and(~unsigned(kFlagPaused)); }
  void Pause() { iFlags.fetch_or(kFlagPaused); }
  // Paused, and the owner is asked to ReallyStop.
  void Stop() { iFlags.fetch_or(kFlagPaused | kFlagStopWanted); }
  bool IsPaused() const { return (iFlags.load() & kFlagPaused) != 0; }
  bool WantStop() const { return (iFlags.load() & kFlagStopWanted) != 0; }
  bool IsWaiting() const { return (iFlags.load() & kFlagWaiting) != 0; }
  void SetWaiting(bool bWaiting) {
    if (bWaiting) {
      iFlags.fetch_or(kFlagWaiting);
    } else {
      iFlags.fetch_and(~unsigned(kFlagWaiting));
    }
  }
  bool IsClosed() const { return (iFlags.load() & kFlagClosed) != 0; }
  // Unless closed: clock to 0, leaves the converter, closes the codec and empties the output. Then
  // clears stop-wanted.
  void ReallyStop();

  // ---- Settings ----
  void SetTask(unsigned int iNewTask) { iTask.store(iNewTask); }
  unsigned int GetTask() const { return iTask.load(); }
  // Both also set the output's values.
  void SetAudioChannelCount(unsigned char iCount);
  void SetAudioFrequency(unsigned short iHz);
  void SetAudioEncodeQuality(float fQuality) { fEncodeQuality = fQuality; }
  // Factors, stored in 16.16 fixed point (truncated).
  void SetAudioPanning(float fLeft, float fRight);
  // The stream's values while a codec is open, else 0.
  unsigned int GetAudioChannelCount() const;
  unsigned int GetAudioFrequency() const;
  unsigned int GetAudioMinimalBitRate() const { return 0; }
  unsigned int GetAudioNominalBitRate() const { return 0; }
  unsigned int GetAudioMaximalBitRate() const { return 0; }
  Codec GetCodec() const { return static_cast<Codec>(iCodec.load()); }
  int GetLeftGain() const { return iLeftGain; }
  int GetRightGain() const { return iRightGain; }

  // ---- Buffers ----
  Buffer& GetInputAudioBuffer() { return oInput; }
  AudioBuffer& GetOutputAudioBuffer() { return oOutput; }
  void LockInputAudioBuffer() { oInputLock.Enter(); }
  bool TryLockInputAudioBuffer() { return oInputLock.TryEnter(); }
  void UnlockInputAudioBuffer() { oInputLock.Leave(); }
  void LockOutputAudioBuffer() { oOutput.Lock(); }
  bool TryLockOutputAudioBuffer() { return oOutput.TryLock(); }
  void UnlockOutputAudioBuffer() { oOutput.Unlock(); }
  bool IsOutputAudioBufferReady() const { return oOutput.oBuffer.GetDataSize() != 0; }
  // Appends producer bytes to the input under the input lock; false when the input cannot grow.
  bool AppendInput(void const* pData, unsigned int iSize);
  // Drops the input bytes already used. Caller holds the input lock, or no pass runs.
  void ClearInputAudioBuffer();
  // Drops n bytes from the front of the output. More than the output holds empties it and resets the
  // peak level; a stream that has decoded before then remembers the bytes it still owes the consumer
  // as a skip, so that sound arriving late is dropped rather than played late. Caller holds the output
  // lock, or no pass runs.
  void ClearOutputAudioBuffer(unsigned int iBytes);
  unsigned int GetOutputSkip() const { return iOutputSkip; }
  unsigned short GetPeakLevel() const { return iPeakLevel; }
  bool HasDecoded() const { return bHasDecoded.load(); }
  unsigned int GetConsumedInput() const { return iConsumedInput; }

  // ---- Codec ----
  // ADPCM when the flag is set and channel count and frequency are not 0 (the output reserves one
  // second of 16-bit sound); raw PCM only when ADPCM refuses under the same conditions. Answers
  // whether a codec is open; the output takes the stream's channel count and frequency.
  bool OpenStreamForDecode(void const* pData, bool bFlag);
  // ADPCM, which also needs an encode quality. Same answer.
  bool OpenStreamForEncode(void const* pData, bool bFlag);
  bool OnOpenStream();
  // One pass of the open codec over the new input; false without one or when closed.
  bool BufferAndDecodeAudio();
  bool BufferAndEncodeAudio();

  // ---- Progress ----
  float GetPlaybackCursorInSeconds() const;
  // Consumed over held input, at most 0.99: a live stream never reports that it has ended.
  float GetPlaybackProgress() const;
  float GetBufferringProgress() const;

  // Streams have no Ogg codec: these answer false or 0.
  bool OGGStreamOpenForDecode(void const*, bool) { return false; }
  bool OGGStreamOpenForEncode(void const*, bool) { return false; }
  bool OGGStreamClose() { return false; }
  bool OGGStreamBufferAndDecodeAudio() { return false; }
  bool OGGStreamBufferAndEncodeAudio() { return false; }
  float OGGStreamGetPlaybackCursorInSeconds() const { return 0.0f; }
  float OGGStreamGetPlaybackProgress() const { return 0.0f; }
  unsigned int OGGStreamGetAudioChannelCount() const { return 0; }
  unsigned int OGGStreamGetAudioFrequency() const { return 0; }

  // In-place radix-2 transform of n complex values (2n floats, real then imaginary); sign +1 or -1,
  // no scaling. n must be a power of two (others, and 0, are left alone).
  static void ComplexFFT(float* pValues, unsigned int n, int iSign);

  // ---- Converter side ----
  // The converter thread advances the clock before each pass (seconds).
  void AdvanceClock(float fSeconds) { fClock.store(fClock.load(std::memory_order_relaxed) + fSeconds, std::memory_order_relaxed); }
  float GetClock() const { return fClock.load(std::memory_order_relaxed); }
  void SetMixedThisPass(bool bMixed) { bMixedThisPass = bMixed; }
  bool IsMixedThisPass() const { return bMixedThisPass; }
  // The converter the stream is registered with (null when none): the stream leaves it when it goes.
  void SetConverter(SNDConverterThread* pThread) { pConverter.store(pThread); }
  // Whether the output plays on a PCM slot of the sound device of its own.
  void SetOutputOnSlot(bool bOnSlot) { bOutputOnSlot = bOnSlot; }
  bool IsOutputOnSlot() const { return bOutputOnSlot; }

private:
  friend struct SNDStreamTestAccess;

  // The passes (SNDStream_ADPCM.cpp).
  bool ADPCMDecodePass();
  bool ADPCMEncodePass();
  // The passes' work, with the input and output locks held: the capture path shifts and empties the
  // input, and the consumer takes the output, under those locks, so sizes are read under them too.
  bool ADPCMDecodeLocked();
  bool ADPCMEncodeLocked();
  bool RawPCMPass();
  // Reduces the input noise under the measured floor over n samples at pSamples (see the encoder).
  void CleanNoise(short* pSamples, unsigned int n);
  void CloseCodec();
  // Output channel count and frequency follow the stream's.
  void CopyFormatToOutput();

  std::atomic<unsigned int> iFlags;
  std::atomic<unsigned int> iTask;
  unsigned int iConsumedInput;  // bytes at the front of the input already used
  unsigned int iOutputSkip;     // bytes the next consumer must skip at the front of the output
  long long iPendingInput;      // input bytes left after the last decode pass
  std::atomic<float> fClock;    // seconds, advanced by the converter, reset by a stop
  float fCursor;                // seconds
  float fLastInterval;          // seconds between the last two decode passes
  float fDrift;                 // seconds the decoder is behind
  unsigned char iChannelCount;
  unsigned short iFrequency;  // Hz
  float fEncodeQuality;
  std::atomic<unsigned int> iCodec;
  Buffer oInput;
  Platform::CriticalSection oInputLock;
  AudioBuffer oOutput;
  bool bMixedThisPass;              // set by the converter, under its list lock
  std::atomic<bool> bHasDecoded;
  int iLeftGain;     // 16.16
  int iRightGain;    // 16.16
  int iEncoderGain;  // 16.16, moves toward the encoder's fixed gain
  float fNoiseFloor;
  unsigned short iPeakLevel;  // largest absolute decoded sample since the output was last emptied
  Array<float> aWork;         // the encoder's transform
  short iPredictor;
  unsigned char iStepIndex;
  unsigned char iHeaderCounter;
  std::atomic<SNDConverterThread*> pConverter;
  bool bOutputOnSlot;
};

}  // namespace Veldra::EngineCore
