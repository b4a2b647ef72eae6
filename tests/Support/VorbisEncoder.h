#pragma once
// Makes Ogg Vorbis files in memory with libvorbisenc, for the tests, benchmarks and fuzz seeds of the
// sound decoders: an encoder independent of the decoding code under test. Programs that include this
// link vorbisenc.

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Veldra::Testing {

// Interleaved 16-bit samples of a sine of the given frequency and amplitude on every channel.
inline std::vector<short> SineSamples(unsigned int iFrames, unsigned int iChannels, unsigned int iRate, double fFrequency,
                                      double fAmplitude) {
  std::vector<short> aSamples(static_cast<std::size_t>(iFrames) * iChannels);
  for (unsigned int i = 0; i < iFrames; ++i) {
    short iValue = static_cast<short>(std::lround(fAmplitude * std::sin(2.0 * 3.14159265358979323846 * fFrequency * i / iRate)));
    for (unsigned int c = 0; c < iChannels; ++c) aSamples[static_cast<std::size_t>(i) * iChannels + c] = iValue;
  }
  return aSamples;
}

// The file image of the samples (interleaved, iChannels channels at iRate Hz), variable bit rate at
// the given quality. iEndGranuleShift is added to the granule position of the last audio packet, so
// that the file claims that many samples more than it holds (a crafted length); empty on failure.
inline std::string EncodeVorbis(std::vector<short> const& aSamples, int iChannels, int iRate, float fQuality = 0.3f,
                                long long iEndGranuleShift = 0) {
  std::string sOut;
  vorbis_info oInfo;
  vorbis_info_init(&oInfo);
  if (vorbis_encode_init_vbr(&oInfo, iChannels, iRate, fQuality) != 0) {
    vorbis_info_clear(&oInfo);
    return sOut;
  }
  vorbis_comment oComment;
  vorbis_comment_init(&oComment);
  vorbis_dsp_state oDsp;
  vorbis_analysis_init(&oDsp, &oInfo);
  vorbis_block oBlock;
  vorbis_block_init(&oDsp, &oBlock);
  ogg_stream_state oStream;
  ogg_stream_init(&oStream, 1234);

  auto WritePage = [&](ogg_page const& oPage) {
    sOut.append(reinterpret_cast<char const*>(oPage.header), static_cast<std::size_t>(oPage.header_len));
    sOut.append(reinterpret_cast<char const*>(oPage.body), static_cast<std::size_t>(oPage.body_len));
  };

  ogg_packet oHeader, oHeaderComment, oHeaderCode;
  vorbis_analysis_headerout(&oDsp, &oComment, &oHeader, &oHeaderComment, &oHeaderCode);
  ogg_stream_packetin(&oStream, &oHeader);
  ogg_stream_packetin(&oStream, &oHeaderComment);
  ogg_stream_packetin(&oStream, &oHeaderCode);
  ogg_page oPage;
  while (ogg_stream_flush(&oStream, &oPage) != 0) WritePage(oPage);

  std::size_t const iFrames = aSamples.size() / static_cast<std::size_t>(iChannels);
  std::size_t iDone = 0;
  bool bEnd = false;
  while (!bEnd) {
    std::size_t const iChunk = std::min<std::size_t>(4096, iFrames - iDone);
    if (iChunk == 0) {
      vorbis_analysis_wrote(&oDsp, 0);
    } else {
      float** aBuffers = vorbis_analysis_buffer(&oDsp, static_cast<int>(iChunk));
      for (std::size_t i = 0; i < iChunk; ++i) {
        for (int c = 0; c < iChannels; ++c) aBuffers[c][i] = aSamples[(iDone + i) * iChannels + c] / 32768.0f;
      }
      vorbis_analysis_wrote(&oDsp, static_cast<int>(iChunk));
      iDone += iChunk;
    }
    while (vorbis_analysis_blockout(&oDsp, &oBlock) == 1) {
      vorbis_analysis(&oBlock, nullptr);
      vorbis_bitrate_addblock(&oBlock);
      ogg_packet oPacket;
      while (vorbis_bitrate_flushpacket(&oDsp, &oPacket) != 0) {
        if (oPacket.e_o_s) oPacket.granulepos += iEndGranuleShift;
        ogg_stream_packetin(&oStream, &oPacket);
        while (ogg_stream_pageout(&oStream, &oPage) != 0) {
          WritePage(oPage);
          if (ogg_page_eos(&oPage)) bEnd = true;
        }
      }
    }
  }
  while (ogg_stream_flush(&oStream, &oPage) != 0) WritePage(oPage);

  ogg_stream_clear(&oStream);
  vorbis_block_clear(&oBlock);
  vorbis_dsp_clear(&oDsp);
  vorbis_comment_clear(&oComment);
  vorbis_info_clear(&oInfo);
  return sOut;
}

}  // namespace Veldra::Testing
