#pragma once
// The movie resource (kind 16, "ogg"): an Ogg file with a Theora picture and an optional Vorbis sound,
// played in real time into a texture that anything drawing textures can show, its sound handed to the
// sound device. The resource side (controls, texture, pixel buffer, colour key) is MOVMovie.cpp; the
// Ogg decoding is MOVMovie_OGGStream.cpp.
//
// Threads: the frame thread calls the controls, the loaders and GetTexture; the movie thread
// (MOVPlayerThread) advances the clock, buffers and decodes under the decoder lock, which it only
// tries; the sound device reads the decoded samples under the audio lock. The flags and the "frame
// decoded" hand-over are written by both threads, so they are atomics: the movie thread fills the
// pixel buffer only while no decoded frame is pending, and the frame thread uploads it only while one
// is.
//
// The file may still be arriving while the movie plays (a streamed File): the open is deferred until
// the headers are in, and the stream waits when it runs dry.

#include <atomic>
#include <cstdint>

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Graphics/GFXColor.h"
#include "LowLevel/Resource/Resource.h"
#include "Platform/CriticalSection.h"

namespace Veldra::EngineCore {

class GFXTexture;
class MOVPlayerThread;
class ResourceFactory;
struct MOVMovieTestAccess;
struct MOVOggState;

class MOVMovie : public Resource {
public:
  // Gives the factory the creation function of movies.
  static void RegisterResourceKind(ResourceFactory& oFactory);

  // All flags clear (playing), no stream, no texture. The factory makes movies through Create.
  MOVMovie();
  // Leaves the sound device and the movie thread, then frees the stream, the pixels and the texture.
  ~MOVMovie() override;
  MOVMovie(MOVMovie const&) = delete;
  MOVMovie& operator=(MOVMovie const&) = delete;

  void Release() override;
  // Opens the movie's own file (in the movie folder). False, with "Error while opening movie '%s'"
  // (category 3), when it holds no Theora picture once complete, or its texture cannot be made.
  bool Load() override;
  // Lets go of the sound slot, the movie thread, the stream, the pixels and the texture, then loads.
  bool Reload() override;
  // A movie is never written: clears the modified flag.
  bool Save() override;
  // Opens "<alternative work path><path>". The path must end in a three-letter extension; "ogg" (any
  // case) opens, anything else warns "Error while opening movie '%s' : unsupported file extension."
  // (category 3). A path that would leave the folder (a ".." part, a leading '/') is refused with
  // "Error while opening movie '%s'", as is a file that holds no movie.
  bool LoadExternal(String const& sPath);

  // Controls. Stop rewinds at the next GetTexture; the movie then stays paused.
  bool Play();
  void Pause();
  void Stop();
  bool IsPaused() const { return HasFlag(kFlagPaused); }
  bool IsWaiting() const { return HasFlag(kFlagWaiting); }
  bool IsStopped() const { return HasFlag(kFlagStopRequested); }

  // The frame thread's entry, once a frame: rewinds a stopped movie, retries a deferred open, uploads
  // the decoded picture when it is due. Null without a texture.
  GFXTexture* GetTexture();

  unsigned short GetWidth() const { return iWidth; }
  unsigned short GetHeight() const { return iHeight; }
  float GetPlaybackCursorInSeconds();
  float GetPlaybackProgress();
  float GetBufferringProgress();
  // Whether the movie plays an Ogg stream (one is open or deferred).
  bool IsOGGStream() const { return iStreamKind == kStreamOgg; }
  // Consumed bytes over the file's size: 1.0 only once the last byte is consumed and the file is
  // complete, at most 0.99 until then.
  float OGGStreamGetPlaybackProgress();

  // The decoded pixels whose red, green and blue lie within the key colour's alpha byte of the key's
  // own get alpha 0, the others 255 (four-byte texture formats only).
  void EnableTransparentColorKey(GFXColor oColor);
  // Makes a four-byte pixel buffer opaque again; only clears the flag otherwise.
  void DisableTransparentColorKey();

  // Towards the sound device, which reads the samples under the audio lock and clears them once
  // queued. Without a Vorbis sound: 0 channels, 0 Hz, never ready.
  bool IsDecodedAudioBufferReady() const;
  void LockDecodedAudioBuffer() { oAudioLock.Enter(); }
  void UnlockDecodedAudioBuffer() { oAudioLock.Leave(); }
  Array<short> const& GetDecodedAudioBuffer() const { return aDecodedAudio; }
  void ClearDecodedAudioBuffer();
  unsigned int GetAudioChannelCount() const;
  unsigned int GetAudioFrequency() const;
  int GetAudioMinimalBitRate() const;
  int GetAudioNominalBitRate() const;
  int GetAudioMaximalBitRate() const;

  // The decoder lock, held by the movie thread around each step of the movie and by a rewind.
  void Lock() { oDecoderLock.Enter(); }
  bool TryLock() { return oDecoderLock.TryEnter(); }
  void Unlock() { oDecoderLock.Leave(); }

private:
  friend class MOVPlayerThread;
  friend struct MOVMovieTestAccess;

  enum Flags : unsigned int {
    kFlagPaused = 0x01,
    kFlagStopRequested = 0x02,
    kFlagWaiting = 0x04,
    kFlagOpenDeferred = 0x10,
    kFlagColorKey = 0x20,
  };
  enum StreamKind : int { kStreamNone = 0, kStreamOgg = 1 };

  // False, with the error "Not enougth memory to allocate movie" (category 0), when memory runs out.
  static bool Create(MOVMovie*& pMovie);

  bool HasFlag(unsigned int iFlag) const { return (iFlags.load(std::memory_order_acquire) & iFlag) != 0; }
  void SetFlag(unsigned int iFlag) { iFlags.fetch_or(iFlag, std::memory_order_acq_rel); }
  void ClearFlag(unsigned int iFlag) { iFlags.fetch_and(~iFlag, std::memory_order_acq_rel); }

  // Steps of the movie thread, dispatched on the stream kind.
  bool BufferAndDecodeAudio();
  bool BufferFrame();
  bool DecodeFrame();
  // Frame-thread steps.
  bool UploadFrame();
  void Clear();
  bool OnOpenStream();
  void ReallyStop();
  // What destruction and Reload let go of, the file aside.
  void Unload();
  // Leaves the sound device's movie slot (when the device plays).
  void UnregisterFromSoundDevice();
  // The movie thread sleeps while nothing plays: a change it must act on wakes it.
  void WakeMovieThread();
  // The largest texture side the graphics device takes (the fallback when none is open).
  static unsigned int GetLargestTextureSide();
  // A picture side raised to the texture's: the next power of two at or above it (a power of two
  // stays), in 64 bits, so that a side near 65,536 does not wrap to 0.
  static std::uint64_t PowerOfTwoAtLeast(std::uint64_t iSide);

  // The Ogg stream (MOVMovie_OGGStream.cpp). A null path opens the resource's own file.
  bool OGGStreamOpen(char const* pPath);
  void OGGStreamClose();
  // Frees the stream state (the stream closed).
  void OGGStreamFree();
  bool OGGStreamBufferFrame();
  bool OGGStreamDecodeFrame();
  bool OGGStreamBufferAndDecodeAudio();
  float OGGStreamGetPlaybackCursorInSeconds();
  float OGGStreamGetBufferProgress();
  int OGGGetAudioChannelCount() const;
  int OGGGetAudioFrequency() const;
  int OGGGetAudioMinimalBitRate() const;
  int OGGGetAudioNominalBitRate() const;
  int OGGGetAudioMaximalBitRate() const;
  bool OGGIsDecodedAudioBufferReady() const;
  void OGGClearDecodedAudioBuffer();
  // The sound resumes where the picture stands (the end of a wait for data).
  void OGGSetAudioTimeToVideoCursor();
  // Stream helpers.
  // Feeds the next chunk of the source to the sync state, cutting its pages into the streams when
  // asked; answers the bytes fed.
  unsigned int OGGFeedChunk(bool bCutPages);
  // Answers the pages cut.
  unsigned int OGGPutPagesIntoStreams();
  bool OGGRefill(bool bVideo);
  void OGGDropConsumedBytes();
  bool OGGReadHeaders();
  bool OGGStartDecoders();
  // Converts the decoder's three planes (a th_ycbcr_buffer) into the pixel buffer.
  void OGGConvertPicture(void const* pPlanes);
  // A decoded float sample as a 16-bit one: clamped to +-32767, rounded half up.
  static short OGGSampleOf(float s);

  std::atomic<unsigned int> iFlags;
  // Seconds of play, advanced by the movie thread under the movie's lock and read by the frame's
  // upload without it.
  std::atomic<float> fPlaybackTime;
  // Frames a second; 0 while no stream is open. The movie thread looks at it before taking the lock.
  std::atomic<float> fFrameRate;
  float fFrameDuration;   // seconds; 0 when the rate is below 0.000001
  float fLastUploadTime;  // the playback time of the last upload
  float fAudioLead;       // seconds of sound decoded ahead of the clock
  unsigned int iRecentSkipCount;
  unsigned short iWidth, iHeight;                // the coded picture
  unsigned short iTextureWidth, iTextureHeight;  // raised to powers of two
  GFXTexture* pTexture;                          // counted; a temporary resource
  unsigned char* pPixels;                        // the next image for the texture, bottom row first
  unsigned int iPixelsSize;
  unsigned char iPixelFormat;  // the texture's format, which orders the pixel buffer's bytes
  bool bFrameBuffered;
  std::atomic<bool> bFrameDecoded;
  GFXColor oColorKey;  // red, green, blue; the alpha byte is the tolerance
  int iStreamKind;
  Array<short> aDecodedAudio;  // interleaved samples waiting for the sound device
  Platform::CriticalSection oAudioLock;
  Platform::CriticalSection oDecoderLock;
  MOVOggState* pOgg;  // owned
  String sExternalPath;
  File oSource;
};

}  // namespace Veldra::EngineCore
