#pragma once
// The movie's inner steps, for the movie tests, benchmark and fuzz target: the movie thread's steps
// run one at a time on the test's own thread against a chosen clock, the stream opened without a
// texture (so without a graphics device), and the pixel buffer and the thread's list read back.

#include <theora/codec.h>

#include <cstring>

#include "LowLevel/Core/Memory.h"
#include "LowLevel/Movie/MOVMovie.h"
#include "LowLevel/Movie/MOVPlayer.h"
#include "LowLevel/Movie/MOVPlayerThread.h"

namespace Veldra::EngineCore {

struct MOVMovieTestAccess {
  // Opens the stream of the file at the path, as LoadExternal does without its texture and
  // registrations.
  static bool Open(MOVMovie& o, char const* pPath) {
    o.iStreamKind = MOVMovie::kStreamOgg;
    if (o.OGGStreamOpen(pPath)) return true;
    o.iStreamKind = MOVMovie::kStreamNone;
    return false;
  }
  // A pixel buffer of the texture size for the coded picture, in that texture format, as though the
  // texture had been made.
  static bool AttachPixels(MOVMovie& o, unsigned char iFormat) {
    unsigned int w = 1, h = 1;
    while (w < o.iWidth) w <<= 1;
    while (h < o.iHeight) h <<= 1;
    o.iTextureWidth = static_cast<unsigned short>(w);
    o.iTextureHeight = static_cast<unsigned short>(h);
    o.iPixelFormat = iFormat;
    FreeArray(o.pPixels);
    o.iPixelsSize = w * h * (iFormat == 1 || iFormat == 2 ? 3u : 4u);
    if (!AllocArray(o.iPixelsSize, o.pPixels)) return false;
    std::memset(o.pPixels, 0, o.iPixelsSize);
    return true;
  }
  // One step of the movie thread at that clock: sound, then a frame, decoded when one is buffered.
  // Answers whether a picture was converted.
  static bool Step(MOVMovie& o, float fPlaybackTime, bool bWithSound = true) {
    o.fPlaybackTime = fPlaybackTime;
    if (bWithSound) o.BufferAndDecodeAudio();
    o.BufferFrame();
    bool const bDecoded = o.bFrameBuffered && o.DecodeFrame();
    o.bFrameBuffered = false;
    return bDecoded;
  }
  static bool BufferFrame(MOVMovie& o, float fPlaybackTime) {
    o.fPlaybackTime = fPlaybackTime;
    return o.BufferFrame();
  }
  static bool DecodeFrame(MOVMovie& o) { return o.DecodeFrame(); }
  static bool BufferAndDecodeAudio(MOVMovie& o, float fPlaybackTime) {
    o.fPlaybackTime = fPlaybackTime;
    return o.BufferAndDecodeAudio();
  }
  // Converts planes made by the test (one row each of Y, Cb and Cr at full width) into the pixels.
  static void Convert(MOVMovie& o, th_ycbcr_buffer aPlanes) { o.OGGConvertPicture(aPlanes); }
  static short SampleOf(float s) { return MOVMovie::OGGSampleOf(s); }
  static void SetPictureSize(MOVMovie& o, unsigned short w, unsigned short h) {
    o.iWidth = w;
    o.iHeight = h;
  }

  static unsigned char const* Pixels(MOVMovie const& o) { return o.pPixels; }
  static unsigned int PixelsSize(MOVMovie const& o) { return o.iPixelsSize; }
  static unsigned short TextureWidth(MOVMovie const& o) { return o.iTextureWidth; }
  static float FrameDuration(MOVMovie const& o) { return o.fFrameDuration; }
  static float FrameRate(MOVMovie const& o) { return o.fFrameRate; }
  static float AudioLead(MOVMovie const& o) { return o.fAudioLead; }
  static float PlaybackTime(MOVMovie const& o) { return o.fPlaybackTime; }
  static bool IsOpenDeferred(MOVMovie const& o) { return o.HasFlag(MOVMovie::kFlagOpenDeferred); }
  static bool IsFrameDecoded(MOVMovie const& o) { return o.bFrameDecoded.load(); }
  static unsigned int Flags(MOVMovie const& o) { return o.iFlags.load(); }
  // Red, green and blue of the transparent colour, its alpha byte the tolerance.
  static unsigned int ColorKey(MOVMovie const& o) { return o.oColorKey.GetValue(); }
  static void SetFlag(MOVMovie& o, unsigned int iFlag) { o.SetFlag(iFlag); }
  static void ClearFlag(MOVMovie& o, unsigned int iFlag) { o.ClearFlag(iFlag); }
  static constexpr unsigned int kFlagWaiting = MOVMovie::kFlagWaiting;
  static constexpr unsigned int kFlagColorKey = MOVMovie::kFlagColorKey;
  static constexpr unsigned int kFlagOpenDeferred = MOVMovie::kFlagOpenDeferred;

  // One pass of the movie thread over the movie, its clock moved by fElapsed.
  static void Advance(MOVMovie& o, float fElapsed) { MOVPlayerThread::AdvanceMovie(o, fElapsed); }
  // What the main thread does once it has uploaded the decoded picture.
  static void TakeDecodedFrame(MOVMovie& o) { o.bFrameDecoded.store(false); }
  static MOVPlayerThread& ThreadOf(MOVPlayer& o) { return o.oThread; }
  // The thread's decision to end, as it stands.
  static bool HasDecidedToEnd(MOVPlayerThread const& o) { return o.bStop.load(); }
};

}  // namespace Veldra::EngineCore
