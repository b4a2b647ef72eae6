/*
 * Turns a described clip into the bytes of a finished Ogg file, with no file on disk. A clip is a
 * set of sizes and rates plus a function that gives each pixel's colour; the two helpers fill in
 * such clips for plain pictures. EncodeMovie runs the whole video encode first, then the sound if
 * asked for, and keeps the data pages of each stream with their times. Only when both encoders are
 * freed does it join the headers and merge the two page lists into one string.
 */
#pragma once
// Makes Ogg Theora movie files in memory with libtheoraenc (and libvorbisenc for their sound), for the
// movie tests, benchmark and fuzz seeds: the engine has no encoder of its own, and an encoder
// independent of the decoding under test keeps the two honest. Programs that include this link
// theoraenc, vorbisenc, vorbis and ogg.

#include <ogg/ogg.h>
#include <theora/theoraenc.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Veldra::Testing {

struct YCbCr {
  unsigned char y, cb, cr;
};

struct MovieClip {
  unsigned int iWidth = 64;  // the picture; the coded frame is rounded up to 16
  unsigned int iHeight = 48;
  unsigned int iFrames = 25;
  // The rate is a fraction, so 30000 over 1001 can be given exactly. It also sets how long the
  // sound lasts.
  unsigned int iFpsNumerator = 25;
  unsigned int iFpsDenominator = 1;
  // The colour of picture pixel (x, y) of frame f, y = 0 the top row.
  std::function<YCbCr(unsigned int f, unsigned int x, unsigned int y)> fPixel = [](unsigned int, unsigned int,
                                                                                   unsigned int) {
    return YCbCr{128, 128, 128};
  };
  // A 440 Hz tone of this many channels beside the picture (0: no sound), at 44100 Hz.
  int iSoundChannels = 0;
  int iQuality = 48;  // 0..63
};

// A clip of one colour.
inline MovieClip SolidClip(YCbCr oColor, unsigned int iWidth = 64, unsigned int iHeight = 48, unsigned int iFrames = 25) {
  MovieClip o;
  o.iWidth = iWidth;
  o.iHeight = iHeight;
  o.iFrames = iFrames;
  o.fPixel = [oColor](unsigned int, unsigned int, unsigned int) { return oColor; };
  return o;
}

// A clip whose top half is one colour and bottom half another.
inline MovieClip TwoColourClip(YCbCr oTop, YCbCr oBottom, unsigned int iWidth = 64, unsigned int iHeight = 48) {
  MovieClip o;
  o.iWidth = iWidth;
  o.iHeight = iHeight;
  // For an odd height the extra row goes to the bottom: of 49 rows, 0 to 23 are top and 24 to 48
  // bottom.
  o.fPixel = [oTop, oBottom, iHeight](unsigned int, unsigned int, unsigned int y) { return y < iHeight / 2 ? oTop : oBottom; };
  return o;
}

// The file image of the clip: the Theora stream's first page, the Vorbis stream's, the other headers,
// then the pages of both interleaved by time, as a muxer writes them. Empty on failure.
inline std::string EncodeMovie(MovieClip const& oClip) {
  struct TimedPage {
    double fTime;
    std::string sBytes;
  };
  // Copies the page out, because an ogg_page only points into memory of its stream, which later
  // calls on that stream may reuse.
  auto PageBytes = [](ogg_page const& oPage) {
    return std::string(reinterpret_cast<char const*>(oPage.header), static_cast<std::size_t>(oPage.header_len)) +
           std::string(reinterpret_cast<char const*>(oPage.body), static_cast<std::size_t>(oPage.body_len));
  };

  th_info oInfo;
  th_info_init(&oInfo);
  // Theora codes whole 16 by 16 blocks: a height of 50 becomes 65 & ~15 = 64, while 48 stays 48.
  // The true size goes into pic_width and pic_height, so a player crops the padding.
  oInfo.frame_width = (oClip.iWidth + 15) & ~15u;
  oInfo.frame_height = (oClip.iHeight + 15) & ~15u;
  oInfo.pic_width = oClip.iWidth;
  oInfo.pic_height = oClip.iHeight;
  oInfo.pic_x = 0;
  oInfo.pic_y = 0;
  oInfo.fps_numerator = oClip.iFpsNumerator;
  oInfo.fps_denominator = oClip.iFpsDenominator;
  oInfo.aspect_numerator = 1;
  oInfo.aspect_denominator = 1;
  oInfo.colorspace = TH_CS_UNSPECIFIED;
  oInfo.pixel_fmt = TH_PF_420;
  // A bitrate of zero makes the encoder go by the quality below.
  oInfo.target_bitrate = 0;
  oInfo.quality = oClip.iQuality;
  th_enc_ctx* pEncoder = th_encode_alloc(&oInfo);
  if (!pEncoder) {
    th_info_clear(&oInfo);
    return std::string();
  }
  th_comment oComment;
  th_comment_init(&oComment);
  ogg_stream_state oVideo;
  // The serial number tells the streams' pages apart once they are mixed, so it must differ from
  // the sound stream's.
  ogg_stream_init(&oVideo, 0x7401);
  ogg_packet oPacket;
  ogg_page oPage;
  std::string sHeadFirst, sHeadRest;
  bool bFirstHeader = true;
  while (th_encode_flushheader(pEncoder, &oComment, &oPacket) > 0) {
    ogg_stream_packetin(&oVideo, &oPacket);
    // Flushing after the first header gives it a page of its own, since Ogg wants the opening page
    // of every stream before any other page.
    if (bFirstHeader) {
      while (ogg_stream_flush(&oVideo, &oPage) != 0) sHeadFirst += PageBytes(oPage);
      bFirstHeader = false;
    }
  }
  while (ogg_stream_flush(&oVideo, &oPage) != 0) sHeadRest += PageBytes(oPage);

  std::vector<TimedPage> aVideoPages;
  // 4:2:0 halves the colour planes both ways, 64 by 48 giving 32 by 24. The halves are exact
  // because the frame sides are multiples of 16.
  unsigned int const cw = oInfo.frame_width / 2, ch = oInfo.frame_height / 2;
  std::vector<unsigned char> aY(std::size_t(oInfo.frame_width) * oInfo.frame_height);
  std::vector<unsigned char> aCb(std::size_t(cw) * ch), aCr(std::size_t(cw) * ch);
  for (unsigned int f = 0; f < oClip.iFrames; ++f) {
    for (unsigned int y = 0; y < oInfo.frame_height; ++y) {
      for (unsigned int x = 0; x < oInfo.frame_width; ++x) {
        // Padding repeats the picture's last column and row, so fPixel is never asked for a pixel
        // outside the picture.
        YCbCr c = oClip.fPixel(f, x < oClip.iWidth ? x : oClip.iWidth - 1, y < oClip.iHeight ? y : oClip.iHeight - 1);
        aY[std::size_t(y) * oInfo.frame_width + x] = c.y;
        // Each 2 by 2 block takes its colour from its top left pixel; the other three add only
        // their luma.
        if ((x & 1) == 0 && (y & 1) == 0) {
          aCb[std::size_t(y / 2) * cw + x / 2] = c.cb;
          aCr[std::size_t(y / 2) * cw + x / 2] = c.cr;
        }
      }
    }
    th_ycbcr_buffer aPlanes;
    aPlanes[0] = {static_cast<int>(oInfo.frame_width), static_cast<int>(oInfo.frame_height),
                  static_cast<int>(oInfo.frame_width), aY.data()};
    aPlanes[1] = {static_cast<int>(cw), static_cast<int>(ch), static_cast<int>(cw), aCb.data()};
    aPlanes[2] = {static_cast<int>(cw), static_cast<int>(ch), static_cast<int>(cw), aCr.data()};
    th_encode_ycbcr_in(pEncoder, aPlanes);
    // Set on the last frame alone, so that the encoder marks its final packet as the end of the
    // stream.
    int const iLast = f + 1 == oClip.iFrames ? 1 : 0;
    while (th_encode_packetout(pEncoder, iLast, &oPacket) > 0) ogg_stream_packetin(&oVideo, &oPacket);
    // Gives out only pages that are due; the flush after the loop brings out what is left. Page
    // times need the live encoder, so they are worked out here, before it is freed.
    while (ogg_stream_pageout(&oVideo, &oPage) != 0)
      aVideoPages.push_back({th_granule_time(pEncoder, ogg_page_granulepos(&oPage)), PageBytes(oPage)});
  }
  while (ogg_stream_flush(&oVideo, &oPage) != 0)
    aVideoPages.push_back({th_granule_time(pEncoder, ogg_page_granulepos(&oPage)), PageBytes(oPage)});
  ogg_stream_clear(&oVideo);
  th_comment_clear(&oComment);
  th_encode_free(pEncoder);
  th_info_clear(&oInfo);

  std::string sSoundFirst, sSoundRest;
  std::vector<TimedPage> aSoundPages;
  if (oClip.iSoundChannels > 0) {
    int const iRate = 44100;
    vorbis_info oVorbis;
    vorbis_info_init(&oVorbis);
    vorbis_encode_init_vbr(&oVorbis, oClip.iSoundChannels, iRate, 0.3f);
    vorbis_comment oVorbisComment;
    vorbis_comment_init(&oVorbisComment);
    vorbis_dsp_state oDsp;
    vorbis_analysis_init(&oDsp, &oVorbis);
    vorbis_block oBlock;
    vorbis_block_init(&oDsp, &oBlock);
    ogg_stream_state oSound;
    ogg_stream_init(&oSound, 0x5601);
    ogg_packet aHeaders[3];
    vorbis_analysis_headerout(&oDsp, &oVorbisComment, &aHeaders[0], &aHeaders[1], &aHeaders[2]);
    ogg_stream_packetin(&oSound, &aHeaders[0]);
    while (ogg_stream_flush(&oSound, &oPage) != 0) sSoundFirst += PageBytes(oPage);
    ogg_stream_packetin(&oSound, &aHeaders[1]);
    ogg_stream_packetin(&oSound, &aHeaders[2]);
    while (ogg_stream_flush(&oSound, &oPage) != 0) sSoundRest += PageBytes(oPage);

    // The sound lasts as long as the picture: 25 frames at 25 a second give 25 * 44100 * 1 / 25 =
    // 44100 samples. The product is 64 bits wide because 32 would overflow from 97392 frames on.
    unsigned int const iTotal = static_cast<unsigned int>(
        std::uint64_t(oClip.iFrames) * iRate * oClip.iFpsDenominator / oClip.iFpsNumerator);
    unsigned int iDone = 0;
    bool bEnd = false;
    while (!bEnd) {
      unsigned int const iChunk = iTotal - iDone < 1024 ? iTotal - iDone : 1024;
      if (iChunk == 0) {
        // Writing zero samples tells the encoder that the sound is over. It then hands out its
        // remaining blocks, and the page with the end mark stops the loop.
        vorbis_analysis_wrote(&oDsp, 0);
      } else {
        float** aBuffers = vorbis_analysis_buffer(&oDsp, static_cast<int>(iChunk));
        for (unsigned int i = 0; i < iChunk; ++i) {
          // Counting from iDone keeps the sine's phase unbroken from one chunk to the next.
          float const s = 0.3f * static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * 440.0 * (iDone + i) / iRate));
          for (int c = 0; c < oClip.iSoundChannels; ++c) aBuffers[c][i] = s;
        }
        vorbis_analysis_wrote(&oDsp, static_cast<int>(iChunk));
        iDone += iChunk;
      }
      while (vorbis_analysis_blockout(&oDsp, &oBlock) == 1) {
        // No packet is taken here: it comes from the bitrate calls that follow.
        vorbis_analysis(&oBlock, nullptr);
        vorbis_bitrate_addblock(&oBlock);
        while (vorbis_bitrate_flushpacket(&oDsp, &oPacket) != 0) {
          ogg_stream_packetin(&oSound, &oPacket);
          while (ogg_stream_pageout(&oSound, &oPage) != 0) {
            aSoundPages.push_back({vorbis_granule_time(&oDsp, ogg_page_granulepos(&oPage)), PageBytes(oPage)});
            if (ogg_page_eos(&oPage)) bEnd = true;
          }
        }
      }
    }
    while (ogg_stream_flush(&oSound, &oPage) != 0)
      aSoundPages.push_back({vorbis_granule_time(&oDsp, ogg_page_granulepos(&oPage)), PageBytes(oPage)});
    ogg_stream_clear(&oSound);
    vorbis_block_clear(&oBlock);
    vorbis_dsp_clear(&oDsp);
    vorbis_comment_clear(&oVorbisComment);
    vorbis_info_clear(&oVorbis);
  }

  // Both opening pages come before the remaining headers, and all headers before any data. Without
  // sound its two strings are empty and add nothing.
  std::string sOut = sHeadFirst + sSoundFirst + sHeadRest + sSoundRest;
  std::size_t v = 0, s = 0;
  while (v < aVideoPages.size() || s < aSoundPages.size()) {
    // The earlier page goes first, and the video page on a tie. Testing for the end of the sound
    // first keeps aSoundPages[s] from being read past its end.
    bool const bVideo = s == aSoundPages.size() || (v < aVideoPages.size() && aVideoPages[v].fTime <= aSoundPages[s].fTime);
    sOut += bVideo ? aVideoPages[v++].sBytes : aSoundPages[s++].sBytes;
  }
  return sOut;
}

}  // namespace Veldra::Testing
