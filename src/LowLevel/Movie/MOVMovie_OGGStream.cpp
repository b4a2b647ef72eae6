// The Ogg side of MOVMovie: pages cut from the source File in 16 KB chunks feed a Theora and a Vorbis
// stream; pictures are decoded in step with the playback clock (late frames skipped, never
// converted, the post-processing level traded for speed) and converted from YCbCr into the pixel
// buffer; sound is decoded a little ahead of the clock into 16-bit samples for the sound device.
//
// The source may still be arriving: its buffer is read and trimmed only under the file's lock, the
// stream waits when it runs dry, and bytes already fed are dropped once past 1,179,648 so that a long
// movie does not hold its whole file. Everything here runs on the movie thread under the decoder
// lock, but the open (frame thread, before the movie is registered) and the audio hand-over (under
// the audio lock).
//
// The stream data is untrusted: the picture size is bounded by the largest texture and the largest
// decoded size before the decoder is made, and every picture plane is read within its own width,
// height and stride.

#include <ogg/ogg.h>
#include <theora/theoradec.h>
#include <vorbis/codec.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Movie/MOVMovie.h"

namespace Veldra::EngineCore {

struct MOVOggState {
  ogg_packet oPacket;
  ogg_sync_state oSync;
  ogg_page oPage;
  ogg_stream_state oVorbisStream;
  ogg_stream_state oTheoraStream;
  th_info oTheoraInfo;
  th_comment oTheoraComment;
  th_setup_info* pTheoraSetup = nullptr;
  th_dec_ctx* pTheoraDecoder = nullptr;
  vorbis_info oVorbisInfo;
  vorbis_dsp_state oVorbisDsp;
  vorbis_block oVorbisBlock;
  vorbis_comment oVorbisComment;
  int iTheoraHeaders = 0;  // 0 no Theora stream; 1 to 3 headers read
  int iVorbisHeaders = 0;
  bool bPagesBegun = false;
  bool bSyncReady = false;     // the sync state, infos and comments are initialised
  bool bVorbisDecoding = false;  // the synthesis and block are initialised
  unsigned int iReadOffset = 0;  // next byte of the source's buffer to feed
  bool bFrameBufferedNow = false;
  std::int64_t iLastGranule = 0;
  // The end time of the current frame: the player thread decodes, the frame reads the cursor.
  std::atomic<double> fVideoCursor{0.0};
  unsigned int iBytesConsumed = 0;  // a file's bytes, which a File counts in 32 bits
  int iPostProcessingMax = 0;
  int iPostProcessingCurrent = 0;
  int iPostProcessingChange = 0;
  std::atomic<bool> bAudioReady{false};
  double fAudioTime = 0.0;
};

namespace {

constexpr unsigned int kChunkSize = 16384;
constexpr unsigned int kDropThreshold = 1179648;
constexpr double kWaitingLag = 2.0;
constexpr float kProgressCap = 0.99f;
// Room reserved ahead for the decoded sound: a second of it, within reason.
constexpr std::uint64_t kMostReservedSamples = 1u << 20;

int ClampByte(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

}  // namespace

short MOVMovie::OGGSampleOf(float s) {
  if (s > 1.0f) return 32767;
  if (s < -1.0f) return -32767;
  return static_cast<short>(std::floor(s * 32767.0f + 0.5f));
}

// Feeding -------------------------------------------------------------------------------------------

unsigned int MOVMovie::OGGFeedChunk(bool bCutPages) {
  oSource.LockStream(true);
  unsigned int const iLength = oSource.GetLength();
  unsigned int n = iLength > pOgg->iReadOffset ? iLength - pOgg->iReadOffset : 0;
  if (n > kChunkSize) n = kChunkSize;
  if (n != 0) {
    char* pTarget = ogg_sync_buffer(&pOgg->oSync, static_cast<long>(n));
    if (pTarget) {
      std::memcpy(pTarget, oSource.GetStream().GetDataAt(pOgg->iReadOffset), n);
      ogg_sync_wrote(&pOgg->oSync, static_cast<long>(n));
    }
    pOgg->iReadOffset += n;
  }
  oSource.LockStream(false);
  if (n != 0 && bCutPages) OGGPutPagesIntoStreams();
  return n;
}

unsigned int MOVMovie::OGGPutPagesIntoStreams() {
  unsigned int iPages = 0;
  while (ogg_sync_pageout(&pOgg->oSync, &pOgg->oPage) > 0) {
    if (pOgg->iTheoraHeaders != 0) ogg_stream_pagein(&pOgg->oTheoraStream, &pOgg->oPage);
    if (pOgg->iVorbisHeaders != 0) ogg_stream_pagein(&pOgg->oVorbisStream, &pOgg->oPage);
    ++iPages;
  }
  return iPages;
}

void MOVMovie::OGGDropConsumedBytes() {
  oSource.LockStream(true);
  oSource.GetStream().RemoveLeft(pOgg->iReadOffset);
  pOgg->iReadOffset = 0;
  oSource.LockStream(false);
}

// Answers whether the stream may be tried again (a chunk was fed).
bool MOVMovie::OGGRefill(bool bVideo) {
  oSource.LockStream(true);
  unsigned int const iLength = oSource.GetLength();
  bool const bMore = oSource.IsStreaming();
  unsigned int const iFileSize = oSource.GetFileSize();
  if (pOgg->iBytesConsumed > 0 && iLength == 0) {
    oSource.LockStream(false);
    if (bMore) {
      SetFlag(kFlagWaiting);
    } else {
      SetFlag(kFlagPaused);
      pOgg->iBytesConsumed = iFileSize;
    }
    return false;
  }
  if (pOgg->iReadOffset >= iLength) {
    // Everything held was fed: the room goes back to the loader.
    oSource.GetStream().SetDataSize(0);
    pOgg->iReadOffset = 0;
    oSource.LockStream(false);
    return false;
  }
  oSource.LockStream(false);
  if (bMore && pOgg->iReadOffset > kDropThreshold) {
    OGGDropConsumedBytes();
    if (bVideo) return false;
  }
  unsigned int const iAhead = iLength > pOgg->iReadOffset ? iLength - pOgg->iReadOffset : 0;
  if (bVideo) {
    if (bMore && iAhead < kChunkSize) {
      if (fPlaybackTime - pOgg->fVideoCursor > kWaitingLag) {
        SetFlag(kFlagWaiting);
      } else {
        ClearFlag(kFlagWaiting);
      }
      return false;
    }
  } else if (iAhead < kChunkSize) {
    return false;
  }
  return OGGFeedChunk(true) != 0;
}

// Opening -----------------------------------------------------------------------------------------

bool MOVMovie::OGGStreamOpen(char const* pPath) {
  if (!pOgg && !NewObject(pOgg)) return false;
  pOgg->iReadOffset = 0;
  if (!oSource.IsOpen()) {
    bool const bOpened = pPath ? oSource.OpenForLoad(String(pPath), true, nullptr, true, true)
                               : OpenForLoad(oSource, true, "ogg");
    if (!bOpened) return false;
  }
  oSource.LockStream(true);
  bool const bEmpty = oSource.GetLength() == 0;
  bool const bMore = oSource.IsStreaming();
  oSource.LockStream(false);
  if (bEmpty) {
    // A complete empty file will never hold a movie.
    if (!bMore) {
      oSource.Close();
      return false;
    }
    SetFlag(kFlagOpenDeferred);
    return true;
  }
  ClearFlag(kFlagOpenDeferred);

  ogg_sync_init(&pOgg->oSync);
  vorbis_info_init(&pOgg->oVorbisInfo);
  vorbis_comment_init(&pOgg->oVorbisComment);
  th_info_init(&pOgg->oTheoraInfo);
  th_comment_init(&pOgg->oTheoraComment);
  pOgg->bSyncReady = true;

  if (!OGGReadHeaders() || pOgg->iTheoraHeaders == 0 || !OGGStartDecoders()) {
    if (!oSource.IsStreaming()) {
      OGGStreamClose();
      return false;
    }
    // More is to come: try again once more has arrived.
    SetFlag(kFlagOpenDeferred);
    OGGStreamClose();
    return true;
  }

  th_info const& oInfo = pOgg->oTheoraInfo;
  fFrameRate = oInfo.fps_denominator != 0 ? static_cast<float>(oInfo.fps_numerator) / oInfo.fps_denominator : 0.0f;
  fFrameDuration = fFrameRate < 0.000001f ? 0.0f : 1.0f / fFrameRate;
  fAudioLead = fFrameDuration;
  iWidth = static_cast<unsigned short>(oInfo.frame_width);
  iHeight = static_cast<unsigned short>(oInfo.frame_height);
  return true;
}

// The first pages name the logical streams; then the remaining headers of the Theora and Vorbis
// streams found. False when the data runs out or a header cannot be read.
bool MOVMovie::OGGReadHeaders() {
  MOVOggState& o = *pOgg;
  while (!o.bPagesBegun) {
    // The pages that begin streams are looked at one by one: none is cut before.
    OGGFeedChunk(false);
    bool bCut = false;
    while (!o.bPagesBegun && ogg_sync_pageout(&o.oSync, &o.oPage) > 0) {
      bCut = true;
      if (!ogg_page_bos(&o.oPage)) {
        if (o.iTheoraHeaders != 0) ogg_stream_pagein(&o.oTheoraStream, &o.oPage);
        if (o.iVorbisHeaders != 0) ogg_stream_pagein(&o.oVorbisStream, &o.oPage);
        o.bPagesBegun = true;
        break;
      }
      ogg_stream_state oTest;
      ogg_stream_init(&oTest, ogg_page_serialno(&o.oPage));
      ogg_stream_pagein(&oTest, &o.oPage);
      if (ogg_stream_packetout(&oTest, &o.oPacket) == 1) {
        if (o.iTheoraHeaders == 0 &&
            th_decode_headerin(&o.oTheoraInfo, &o.oTheoraComment, &o.pTheoraSetup, &o.oPacket) > 0) {
          std::memcpy(&o.oTheoraStream, &oTest, sizeof(oTest));
          o.iTheoraHeaders = 1;
          continue;
        }
        if (o.iVorbisHeaders == 0 && vorbis_synthesis_headerin(&o.oVorbisInfo, &o.oVorbisComment, &o.oPacket) == 0) {
          std::memcpy(&o.oVorbisStream, &oTest, sizeof(oTest));
          o.iVorbisHeaders = 1;
          continue;
        }
      }
      ogg_stream_clear(&oTest);
    }
    // Nothing cut and nothing left to feed: the data has run out before the first page of data.
    if (!bCut && !o.bPagesBegun) {
      oSource.LockStream(true);
      bool const bAllFed = o.iReadOffset >= oSource.GetLength();
      oSource.LockStream(false);
      if (bAllFed) return false;
    }
  }

  while ((o.iTheoraHeaders >= 1 && o.iTheoraHeaders <= 2) || (o.iVorbisHeaders >= 1 && o.iVorbisHeaders <= 2)) {
    bool bStarved = false;
    while (o.iTheoraHeaders >= 1 && o.iTheoraHeaders <= 2) {
      int const r = ogg_stream_packetout(&o.oTheoraStream, &o.oPacket);
      if (r < 0) return false;
      if (r == 0) {
        bStarved = true;
        break;
      }
      if (th_decode_headerin(&o.oTheoraInfo, &o.oTheoraComment, &o.pTheoraSetup, &o.oPacket) <= 0) return false;
      ++o.iTheoraHeaders;
    }
    while (o.iVorbisHeaders >= 1 && o.iVorbisHeaders <= 2) {
      int const r = ogg_stream_packetout(&o.oVorbisStream, &o.oPacket);
      if (r < 0) return false;
      if (r == 0) {
        bStarved = true;
        break;
      }
      if (vorbis_synthesis_headerin(&o.oVorbisInfo, &o.oVorbisComment, &o.oPacket) != 0) return false;
      ++o.iVorbisHeaders;
    }
    // Pages left in the sync state after the first ones come before new bytes.
    if (bStarved && OGGPutPagesIntoStreams() == 0 && OGGFeedChunk(true) == 0) return false;
  }
  return true;
}

// Makes the decoders once the headers are in. False for a picture larger than the largest texture:
// the decoder would take memory for a frame no texture can show. Within it, a few header bytes can
// still ask for a gigabyte: the picture as its texture holds it, four bytes a texel at sides raised
// to powers of two, is held to the largest decoded size before anything is made for it.
bool MOVMovie::OGGStartDecoders() {
  MOVOggState& o = *pOgg;
  std::uint64_t const iLargest = GetLargestTextureSide();
  if (o.oTheoraInfo.frame_width == 0 || o.oTheoraInfo.frame_height == 0 || o.oTheoraInfo.frame_width > iLargest ||
      o.oTheoraInfo.frame_height > iLargest) {
    return false;
  }
  std::uint64_t const iPicture =
      4 * PowerOfTwoAtLeast(o.oTheoraInfo.frame_width) * PowerOfTwoAtLeast(o.oTheoraInfo.frame_height);
  if (!KernelSettings::IsDecodedSizeAllowed(iPicture, kLogCategoryLoadSave, "Movie",
                                            oSource.GetRequestedName().GetBuffer())) {
    return false;
  }
  o.pTheoraDecoder = th_decode_alloc(&o.oTheoraInfo, o.pTheoraSetup);
  if (!o.pTheoraDecoder) return false;
  th_setup_free(o.pTheoraSetup);
  o.pTheoraSetup = nullptr;
  int iLevel = 0;
  th_decode_ctl(o.pTheoraDecoder, TH_DECCTL_GET_PPLEVEL_MAX, &iLevel, sizeof(iLevel));
  o.iPostProcessingMax = iLevel;
  o.iPostProcessingCurrent = iLevel;
  th_decode_ctl(o.pTheoraDecoder, TH_DECCTL_SET_PPLEVEL, &iLevel, sizeof(iLevel));
  o.iPostProcessingChange = 0;

  if (o.iVorbisHeaders != 0) {
    if (vorbis_synthesis_init(&o.oVorbisDsp, &o.oVorbisInfo) != 0) return false;
    vorbis_block_init(&o.oVorbisDsp, &o.oVorbisBlock);
    o.bVorbisDecoding = true;
    std::uint64_t iSamples = std::uint64_t(o.oVorbisInfo.rate > 0 ? o.oVorbisInfo.rate : 0) *
                             std::uint64_t(o.oVorbisInfo.channels > 0 ? o.oVorbisInfo.channels : 0);
    if (iSamples > kMostReservedSamples) iSamples = kMostReservedSamples;
    LockDecodedAudioBuffer();
    aDecodedAudio.Reserve(static_cast<unsigned int>(iSamples));
    UnlockDecodedAudioBuffer();
  } else {
    vorbis_info_clear(&o.oVorbisInfo);
    vorbis_comment_clear(&o.oVorbisComment);
    vorbis_info_init(&o.oVorbisInfo);
    vorbis_comment_init(&o.oVorbisComment);
  }
  OGGPutPagesIntoStreams();
  return true;
}

void MOVMovie::OGGStreamClose() {
  if (!pOgg) return;
  MOVOggState& o = *pOgg;
  LockDecodedAudioBuffer();
  aDecodedAudio.RemoveAll(false);
  o.bAudioReady.store(false, std::memory_order_release);
  UnlockDecodedAudioBuffer();

  if (o.iVorbisHeaders != 0) {
    ogg_stream_clear(&o.oVorbisStream);
    o.iVorbisHeaders = 0;
  }
  if (o.bVorbisDecoding) {
    vorbis_block_clear(&o.oVorbisBlock);
    vorbis_dsp_clear(&o.oVorbisDsp);
    o.bVorbisDecoding = false;
  }
  o.fAudioTime = 0.0;
  if (o.iTheoraHeaders != 0) {
    ogg_stream_clear(&o.oTheoraStream);
    o.iTheoraHeaders = 0;
  }
  if (o.pTheoraDecoder) {
    th_decode_free(o.pTheoraDecoder);
    o.pTheoraDecoder = nullptr;
  }
  if (o.pTheoraSetup) {
    th_setup_free(o.pTheoraSetup);
    o.pTheoraSetup = nullptr;
  }
  o.fVideoCursor = 0.0;
  o.bFrameBufferedNow = false;
  o.iLastGranule = 0;
  o.iBytesConsumed = 0;
  if (o.bSyncReady) {
    vorbis_comment_clear(&o.oVorbisComment);
    vorbis_info_clear(&o.oVorbisInfo);
    th_comment_clear(&o.oTheoraComment);
    th_info_clear(&o.oTheoraInfo);
    ogg_sync_clear(&o.oSync);
    o.bSyncReady = false;
  }
  if (!HasFlag(kFlagOpenDeferred)) oSource.Close();
  o.iReadOffset = 0;
  fFrameRate = 0.0f;
  o.bPagesBegun = false;
}

void MOVMovie::OGGStreamFree() { DeleteObject(pOgg); }

// Pictures ----------------------------------------------------------------------------------------

bool MOVMovie::OGGStreamBufferFrame() {
  MOVOggState& o = *pOgg;
  if (HasFlag(kFlagOpenDeferred) || !o.pTheoraDecoder || fPlaybackTime < o.fVideoCursor) return false;
  o.bFrameBufferedNow = false;
  int iLevel = 0;
  th_decode_ctl(o.pTheoraDecoder, TH_DECCTL_SET_PPLEVEL, &iLevel, sizeof(iLevel));
  o.iPostProcessingCurrent += o.iPostProcessingChange;
  if (o.iPostProcessingCurrent < 0) o.iPostProcessingCurrent = 0;
  if (o.iPostProcessingCurrent > o.iPostProcessingMax) o.iPostProcessingCurrent = o.iPostProcessingMax;
  unsigned int n = 1;
  bool bDecodedLate = false;

  while (o.iTheoraHeaders != 0 && !o.bFrameBufferedNow) {
    if (ogg_stream_packetout(&o.oTheoraStream, &o.oPacket) <= 0) {
      if (OGGRefill(true)) continue;
      // A whole clip that ends on late frames shows the last of them: skipping it too would leave
      // an older picture standing as the clip's end on a machine too slow for its frame rate.
      if (bDecodedLate && !oSource.IsStreaming()) o.bFrameBufferedNow = true;
      break;
    }
    // libtheora decodes and post-processes in one call: the level is chosen for the frame this
    // packet is expected to be, so that frames that will be skipped cost no post-processing.
    bool const bExpectedLate = o.fVideoCursor > 0.0 && o.fVideoCursor + fFrameDuration < fPlaybackTime;
    iLevel = bExpectedLate ? 0 : o.iPostProcessingCurrent;
    th_decode_ctl(o.pTheoraDecoder, TH_DECCTL_SET_PPLEVEL, &iLevel, sizeof(iLevel));
    ogg_int64_t iGranule = -1;
    int const r = th_decode_packetin(o.pTheoraDecoder, &o.oPacket, &iGranule);
    if (r != 0 && r != TH_DUPFRAME) continue;
    o.iBytesConsumed += static_cast<unsigned int>(o.oPacket.bytes);

    bool const bFirst = o.fVideoCursor <= 0.0;
    o.iLastGranule = iGranule;
    ogg_int64_t const iFrame = th_granule_frame(o.pTheoraDecoder, iGranule);
    o.fVideoCursor = static_cast<double>(iFrame + 1) * fFrameDuration;
    double const fLag = o.fVideoCursor - fPlaybackTime;
    if (!bFirst && fLag < 0.0) {
      // Late: not shown.
      o.iPostProcessingChange = o.iPostProcessingCurrent > 0 ? -1 : 0;
      bDecodedLate = true;
      ++n;
      continue;
    }
    th_info const& oInfo = o.oTheoraInfo;
    double const fQuarter = oInfo.fps_numerator ? 0.25 * oInfo.fps_denominator / oInfo.fps_numerator : 0.0;
    if (fLag > fQuarter) o.iPostProcessingChange = o.iPostProcessingCurrent < o.iPostProcessingMax ? 1 : 0;
    if (n < iRecentSkipCount) {
      fAudioLead = 0.0f;
      --iRecentSkipCount;
    } else if (static_cast<float>(n) < fFrameRate) {
      iRecentSkipCount = n;
      fAudioLead = static_cast<float>(n) * fFrameDuration;
    } else {
      fAudioLead = 0.0f;
      if (iRecentSkipCount > 0) --iRecentSkipCount;
    }
    o.bFrameBufferedNow = true;
  }

  if (oSource.IsStreaming() && o.iReadOffset > kDropThreshold) OGGDropConsumedBytes();
  return o.bFrameBufferedNow;
}

bool MOVMovie::OGGStreamDecodeFrame() {
  MOVOggState& o = *pOgg;
  if (HasFlag(kFlagOpenDeferred) || !o.bFrameBufferedNow || !pPixels || !o.pTheoraDecoder) return false;
  th_ycbcr_buffer aPlanes;
  if (th_decode_ycbcr_out(o.pTheoraDecoder, aPlanes) != 0) return false;
  unsigned int const iColumns = (iWidth < iTextureWidth ? iWidth : iTextureWidth) & ~1u;
  unsigned int const iRows = iHeight < iTextureHeight ? iHeight : iTextureHeight;
  if (iColumns < 2 || iRows == 0) return false;
  OGGConvertPicture(aPlanes);
  return true;
}

// Row i of the pixel buffer takes row (height - 1 - i) of the picture: textures are bottom-up. Each
// pair of pixels shares the chroma sample of its first one, in 16.16 fixed point.
void MOVMovie::OGGConvertPicture(void const* pPlanes) {
  th_img_plane const* aPlanes = static_cast<th_img_plane const*>(pPlanes);
  th_img_plane const& oY = aPlanes[0];
  th_img_plane const& oU = aPlanes[1];
  th_img_plane const& oV = aPlanes[2];
  if (!oY.data || !oU.data || !oV.data || oY.width <= 0 || oY.height <= 0 || oU.width <= 0 || oU.height <= 0 ||
      oV.width <= 0 || oV.height <= 0) {
    return;
  }
  unsigned int iColumns = (iWidth < iTextureWidth ? iWidth : iTextureWidth);
  if (iColumns > static_cast<unsigned int>(oY.width)) iColumns = static_cast<unsigned int>(oY.width);
  iColumns &= ~1u;
  unsigned int iRows = iHeight < iTextureHeight ? iHeight : iTextureHeight;
  if (iRows > static_cast<unsigned int>(oY.height)) iRows = static_cast<unsigned int>(oY.height);
  // Chroma planes of half the width or height are read at half the index; each within its own size.
  unsigned int const iShiftX = oU.width < oY.width ? 1 : 0;
  unsigned int const iShiftY = oU.height < oY.height ? 1 : 0;
  unsigned int const iChromaWidth = static_cast<unsigned int>(oU.width < oV.width ? oU.width : oV.width);
  unsigned int const iChromaHeight = static_cast<unsigned int>(oU.height < oV.height ? oU.height : oV.height);

  unsigned int const iTexel = GFXTexture::TexelSizeOf(iPixelFormat);
  bool const bBlueFirst = iPixelFormat == 2 || iPixelFormat == 5 || iPixelFormat == 6 || iPixelFormat == 9 ||
                          iPixelFormat == 10;
  unsigned int const iR = bBlueFirst ? 2 : 0;
  unsigned int const iB = bBlueFirst ? 0 : 2;
  std::size_t const iRowBytes = std::size_t(iTextureWidth) * iTexel;
  if (iTexel < 3 || std::size_t(iRows) * iRowBytes > iPixelsSize) return;

  bool const bKey = HasFlag(kFlagColorKey) && iTexel >= 4;
  int const t = oColorKey.GetA();
  int const aLow[3] = {ClampByte(oColorKey.GetR() - t), ClampByte(oColorKey.GetG() - t), ClampByte(oColorKey.GetB() - t)};
  int const aHigh[3] = {ClampByte(oColorKey.GetR() + t), ClampByte(oColorKey.GetG() + t),
                        ClampByte(oColorKey.GetB() + t)};

  for (unsigned int i = 0; i < iRows; ++i) {
    unsigned int const iSourceRow = static_cast<unsigned int>(oY.height) - 1 - i;
    unsigned int iChromaRow = iSourceRow >> iShiftY;
    if (iChromaRow >= iChromaHeight) iChromaRow = iChromaHeight - 1;
    unsigned char const* pY = oY.data + std::ptrdiff_t(iSourceRow) * oY.stride;
    unsigned char const* pU = oU.data + std::ptrdiff_t(iChromaRow) * oU.stride;
    unsigned char const* pV = oV.data + std::ptrdiff_t(iChromaRow) * oV.stride;
    unsigned char* pOut = pPixels + std::size_t(i) * iRowBytes;
    for (unsigned int x = 0; x < iColumns; x += 2) {
      unsigned int iChroma = x >> iShiftX;
      if (iChroma >= iChromaWidth) iChroma = iChromaWidth - 1;
      int const u = pU[iChroma];
      int const v = pV[iChroma];
      int const iRed = (v * 91881 - 11760768) >> 16;
      int const iGreen = ((v * 46801 - 5990528) >> 16) + ((u * 22553 - 2886784) >> 16);
      int const iBlue = (u * 116129 - 14864512) >> 16;
      for (unsigned int k = 0; k < 2; ++k) {
        int const y = pY[x + k];
        unsigned char* p = pOut + std::size_t(x + k) * iTexel;
        int const r = ClampByte(y + iRed);
        int const g = ClampByte(y - iGreen);
        int const b = ClampByte(y + iBlue);
        p[iR] = static_cast<unsigned char>(r);
        p[1] = static_cast<unsigned char>(g);
        p[iB] = static_cast<unsigned char>(b);
        if (bKey) {
          bool const bKeyed = r >= aLow[0] && r <= aHigh[0] && g >= aLow[1] && g <= aHigh[1] && b >= aLow[2] &&
                              b <= aHigh[2];
          p[3] = bKeyed ? 0 : 255;
        }
      }
    }
  }
}

// Sound -------------------------------------------------------------------------------------------

bool MOVMovie::OGGStreamBufferAndDecodeAudio() {
  MOVOggState& o = *pOgg;
  if (HasFlag(kFlagOpenDeferred)) return false;
  LockDecodedAudioBuffer();
  bool const bWaitingForDevice = !aDecodedAudio.IsEmpty();
  UnlockDecodedAudioBuffer();
  if (bWaitingForDevice) {
    o.bAudioReady.store(true, std::memory_order_release);
    return true;
  }
  if (o.fAudioTime == 0.0) {
    o.fAudioTime = static_cast<double>(fPlaybackTime) - fAudioLead;
    return true;
  }
  if (fPlaybackTime < o.fAudioTime - fAudioLead) {
    o.bAudioReady.store(false, std::memory_order_release);
    return true;
  }
  while (o.bVorbisDecoding && fPlaybackTime + fAudioLead > o.fAudioTime) {
    float** aChannels = nullptr;
    int const c = vorbis_synthesis_pcmout(&o.oVorbisDsp, &aChannels);
    if (c <= 0) {
      if (ogg_stream_packetout(&o.oVorbisStream, &o.oPacket) <= 0) {
        if (!OGGRefill(false)) break;
        continue;
      }
      o.iBytesConsumed += static_cast<unsigned int>(o.oPacket.bytes);
      if (vorbis_synthesis(&o.oVorbisBlock, &o.oPacket) == 0) vorbis_synthesis_blockin(&o.oVorbisDsp, &o.oVorbisBlock);
      continue;
    }
    bool const bLate = fPlaybackTime > fAudioLead + o.fAudioTime;
    if (!HasFlag(kFlagWaiting) && !bLate) {
      int const iChannels = o.oVorbisInfo.channels;
      LockDecodedAudioBuffer();
      unsigned int const iAt = aDecodedAudio.GetCount();
      unsigned int const iCount = static_cast<unsigned int>(c) * static_cast<unsigned int>(iChannels);
      if (aDecodedAudio.AddEmpty(iCount, false) != Array<short>::kInvalidIndex) {
        short* pOut = aDecodedAudio.GetData() + iAt;
        for (int i = 0; i < c; ++i) {
          for (int k = 0; k < iChannels; ++k) *pOut++ = OGGSampleOf(aChannels[k][i]);
        }
      }
      UnlockDecodedAudioBuffer();
    }
    vorbis_synthesis_read(&o.oVorbisDsp, c);
    o.fAudioTime += static_cast<double>(c) / o.oVorbisInfo.rate;
  }
  LockDecodedAudioBuffer();
  o.bAudioReady.store(!HasFlag(kFlagWaiting) && !aDecodedAudio.IsEmpty(), std::memory_order_release);
  UnlockDecodedAudioBuffer();
  return true;
}

bool MOVMovie::OGGIsDecodedAudioBufferReady() const { return pOgg && pOgg->bAudioReady.load(std::memory_order_acquire); }

void MOVMovie::OGGClearDecodedAudioBuffer() {
  LockDecodedAudioBuffer();
  aDecodedAudio.RemoveAll(false);
  if (pOgg) pOgg->bAudioReady.store(false, std::memory_order_release);
  UnlockDecodedAudioBuffer();
}

void MOVMovie::OGGSetAudioTimeToVideoCursor() {
  if (pOgg) pOgg->fAudioTime = pOgg->fVideoCursor;
}

int MOVMovie::OGGGetAudioChannelCount() const { return pOgg && pOgg->iVorbisHeaders ? pOgg->oVorbisInfo.channels : 0; }

int MOVMovie::OGGGetAudioFrequency() const {
  return pOgg && pOgg->iVorbisHeaders ? static_cast<int>(pOgg->oVorbisInfo.rate) : 0;
}

int MOVMovie::OGGGetAudioMinimalBitRate() const {
  return pOgg && pOgg->iVorbisHeaders ? static_cast<int>(pOgg->oVorbisInfo.bitrate_lower) : 0;
}

int MOVMovie::OGGGetAudioNominalBitRate() const {
  return pOgg && pOgg->iVorbisHeaders ? static_cast<int>(pOgg->oVorbisInfo.bitrate_nominal) : 0;
}

int MOVMovie::OGGGetAudioMaximalBitRate() const {
  return pOgg && pOgg->iVorbisHeaders ? static_cast<int>(pOgg->oVorbisInfo.bitrate_upper) : 0;
}

// Progress ----------------------------------------------------------------------------------------

float MOVMovie::OGGStreamGetPlaybackCursorInSeconds() { return pOgg ? static_cast<float>(pOgg->fVideoCursor) : 0.0f; }

float MOVMovie::OGGStreamGetPlaybackProgress() {
  if (!pOgg) return 0.0f;
  unsigned int const iTotal = oSource.GetFileSize();
  if (iTotal == 0) return 0.0f;
  if (pOgg->iBytesConsumed == iTotal && !oSource.IsStreaming()) return 1.0f;
  float const f = static_cast<float>(pOgg->iBytesConsumed) / static_cast<float>(iTotal);
  return f < kProgressCap ? f : kProgressCap;
}

float MOVMovie::OGGStreamGetBufferProgress() {
  if (!pOgg) return 0.0f;
  oSource.LockStream(true);
  Buffer const& oData = oSource.GetStream();
  unsigned int const iLength = oData.GetDataSize();
  unsigned int const iRoom = oData.GetAllocSize();
  bool const bWhole = !oSource.IsStreaming();
  bool const bAllFed = pOgg->iReadOffset >= iLength;
  oSource.LockStream(false);
  if (iLength == 0) return 0.0f;
  if (bWhole || bAllFed) return 1.0f;
  if (iRoom == 0) return 0.0f;
  float const f = static_cast<float>(iLength) / static_cast<float>(iRoom);
  return f < kProgressCap ? f : kProgressCap;
}

}  // namespace Veldra::EngineCore
