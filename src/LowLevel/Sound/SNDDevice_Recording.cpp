// Microphone recording: as music (the captured sound collects in memory and becomes an Ogg Vorbis
// cache file when the recording stops) or as a stream (an ADPCM encode stream on the converter
// thread, whose output the network takes for the voice diffusion).
//
// The recording stream outlives its recording, and the network may still take its last output: it is
// destroyed only by the next recording or Shutdown.

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <cstdlib>
#include <cstring>
#include <ctime>

#include "Kernel/Kernel.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "LowLevel/Sound/SNDDevice.h"

namespace Veldra::EngineCore {

namespace {

// Bytes of captured sound handed to the encoder per step: 8192 mono 16-bit samples.
constexpr unsigned int kEncodeChunkBytes = 16384;
// Caps only the memory reserved up front, at 64 MiB; a longer encoding still grows page by page.
constexpr unsigned int kMaxEncodedReserve = 67108864;

// An Ogg page arrives as two separate pieces of memory, and the header must land directly before
// its body. The result is false as soon as either piece does not fit.
bool AppendPage(ogg_page const& oPage, Buffer& oOut) {
  return oOut.AddData(static_cast<unsigned int>(oPage.header_len), oPage.header) &&
         oOut.AddData(static_cast<unsigned int>(oPage.body_len), oPage.body);
}

// Without a resource factory the extension falls back to "mus", so a recording named "take"
// targets "take.mus".
String MusicExtension() {
  ResourceFactory* pFactory = Kernel::GetInstance()->GetResourceFactory();
  return pFactory ? pFactory->GetExtension(Resource::kTypeMusic, 0) : String("mus");
}

}  // namespace

// Clamps to 0..1, the range both encoders are later given. A NaN fails the first comparison and
// ends up as 0.
void SNDDevice::SetRecordingQuality(float fQuality) {
  fRecordingQuality = fQuality > 0.0f ? (fQuality < 1.0f ? fQuality : 1.0f) : 0.0f;
}

// A stream kept from an earlier diffusion goes: while it stood, the captured sound would flow into it
// instead of into the music.
bool SNDDevice::StartRecordingAsMusic(String const& sName) {
  if (!bInitialized || bSuspended || bRecording) return false;
  if (pRecordingStream) {
    // The converter lets go of the stream before it is destroyed, as its thread works on
    // registered streams.
    oConverter.UnregisterStream(pRecordingStream);
    SNDStream::Destroy(pRecordingStream);
  }
  // A target that is not empty is what later tells StopRecording to write a file.
  sRecordingTarget = sName + "." + MusicExtension();
  {
    Platform::CriticalSectionLock oGuard(oRecordingLock);
    oCapturedData.Empty();
  }
  oEncodedData.Empty();
  bRecording = true;
  return true;
}

bool SNDDevice::StartRecordingAsStream() {
  if (!bInitialized || bSuspended || bRecording) return false;
  sRecordingTarget.Empty();
  {
    Platform::CriticalSectionLock oGuard(oRecordingLock);
    oCapturedData.Empty();
  }
  oEncodedData.Empty();
  if (pRecordingStream) {
    oConverter.UnregisterStream(pRecordingStream);
    SNDStream::Destroy(pRecordingStream);
  }
  if (!SNDStream::Create(pRecordingStream)) return false;
  // The stream is fully configured before RegisterStream hands it to the converter, and bRecording
  // is raised last. Any failure before that leaves the device not recording.
  pRecordingStream->SetTask(SNDStream::kTaskEncode);
  pRecordingStream->SetAudioChannelCount(1);
  pRecordingStream->SetAudioFrequency(static_cast<unsigned short>(iAudioCaptureFrequency));
  pRecordingStream->SetAudioEncodeQuality(fRecordingQuality);
  oConverter.RegisterStream(pRecordingStream);
  bRecording = true;
  return true;
}

void SNDDevice::StopRecording() {
  if (!bInitialized || !bRecording || bSuspended) return;
  bRecording = false;
  // A stream recording ends here: it is only taken off the converter, and its output stays
  // readable through GetRecordingBuffer.
  if (pRecordingStream) {
    oConverter.UnregisterStream(pRecordingStream);
    return;
  }
  // Held through normalizing, encoding and storing, so that the captured samples cannot change
  // while they are read. With nothing captured, no file is created.
  Platform::CriticalSectionLock oGuard(oRecordingLock);
  if (!sRecordingTarget.IsEmpty() && oCapturedData.GetDataSize() != 0) {
    NormalizeCapturedData(oCapturedData);
    if (VorbisEncodeCapturedData(oCapturedData, iAudioCaptureFrequency, fRecordingQuality, oEncodedData)) {
      Kernel::GetInstance()->CreateCacheFile(sRecordingTarget, oEncodedData);
    }
  }
  sRecordingTarget.Empty();
  oCapturedData.Empty();
  oEncodedData.Empty();
}

void SNDDevice::ShutdownRecording() {
  // Stopping first lets a music recording in progress still become its file. StopRecording returns
  // early on a suspended device, so the flag and the buffers are cleared again below.
  StopRecording();
  bRecording = false;
  if (pRecordingStream) {
    oConverter.UnregisterStream(pRecordingStream);
    SNDStream::Destroy(pRecordingStream);
  }
  sRecordingTarget.Empty();
  Platform::CriticalSectionLock oGuard(oRecordingLock);
  oCapturedData.Empty();
  oEncodedData.Empty();
}

// ---- Recording buffer ----

void SNDDevice::LockRecordingBuffer() {
  // The presence of the stream selects which lock is taken, and UnlockRecordingBuffer repeats the
  // same test. The stream must therefore not be created or destroyed between the two calls.
  if (pRecordingStream) {
    pRecordingStream->LockOutputAudioBuffer();
  } else {
    oRecordingLock.Enter();
  }
}

// Returns the live buffer, not a copy: keep it locked with LockRecordingBuffer for as long as the
// reference is read.
Buffer const& SNDDevice::GetRecordingBuffer() const {
  return pRecordingStream ? pRecordingStream->GetOutputAudioBuffer().oBuffer : oCapturedData;
}

void SNDDevice::ClearRecordingBuffer() {
  if (pRecordingStream) {
    pRecordingStream->ClearOutputAudioBuffer(pRecordingStream->GetOutputAudioBuffer().oBuffer.GetDataSize());
  } else {
    oCapturedData.Empty();
  }
}

void SNDDevice::UnlockRecordingBuffer() {
  if (pRecordingStream) {
    pRecordingStream->UnlockOutputAudioBuffer();
  } else {
    oRecordingLock.Leave();
  }
}

// ---- Music encoding ----

void SNDDevice::NormalizeCapturedData(Buffer& oSamples) {
  // Scales the samples so that the loudest one reaches 32767. With a peak of 8192 the factor is
  // just under 4, and a sample of 4096 becomes 16383, the fraction being cut off.
  unsigned int const n = oSamples.GetDataSize() / 2;
  auto* pShorts = reinterpret_cast<short*>(oSamples.GetDataAt(0));
  int iPeak = 0;
  for (unsigned int i = 0; i < n; ++i) {
    // Negated as an int, because 32768, the magnitude of the lowest sample, does not fit in a
    // short.
    int const iMagnitude = pShorts[i] < 0 ? -static_cast<int>(pShorts[i]) : pShorts[i];
    if (iMagnitude > iPeak) iPeak = iMagnitude;
  }
  // Silence would divide by zero, and a peak already at full scale leaves nothing to gain.
  if (iPeak == 0 || iPeak >= 32767) return;
  float const fScale = 32767.0f / static_cast<float>(iPeak);
  for (unsigned int i = 0; i < n; ++i) pShorts[i] = static_cast<short>(static_cast<float>(pShorts[i]) * fScale);
}

// An output that could not grow for every page answers false as well: a truncated image is no file
// to store.
bool SNDDevice::VorbisEncodeCapturedData(Buffer const& oSamples, unsigned int iFrequency, float fQuality, Buffer& oEncoded) {
  oEncoded.Empty();
  unsigned int const iSize = oSamples.GetDataSize();
  // A rough guess that saves regrowth: 1,000,000 bytes at quality 0.5 reserve 500,000. Quality 0
  // reserves nothing and relies on growth alone.
  float const fReserve = static_cast<float>(iSize) * fQuality;
  oEncoded.Reserve(fReserve < static_cast<float>(kMaxEncodedReserve) ? static_cast<unsigned int>(fReserve)
                                                                     : kMaxEncodedReserve);

  vorbis_info oInfo;
  vorbis_info_init(&oInfo);
  // The encoder refuses rates or settings it has no mode for; the info still has to be cleared
  // then.
  if (vorbis_encode_init_vbr(&oInfo, 1, static_cast<long>(iFrequency), fQuality) != 0) {
    vorbis_info_clear(&oInfo);
    return false;
  }
  vorbis_comment oComment;
  vorbis_comment_init(&oComment);
  vorbis_comment_add_tag(&oComment, "ENCODER", "Korvane/Tavrel");
  vorbis_dsp_state oDsp;
  vorbis_analysis_init(&oDsp, &oInfo);
  vorbis_block oBlock;
  vorbis_block_init(&oDsp, &oBlock);
  ogg_stream_state oStream;
  // The serial number identifies the logical stream inside the Ogg data, so it is drawn at random
  // for each encoding.
  std::srand(static_cast<unsigned int>(std::time(nullptr)));
  ogg_stream_init(&oStream, std::rand());

  // Stays false once an append has failed. Encoding still runs to its end, so that every path from
  // here reaches the same cleanup.
  bool bWritten = true;
  ogg_packet oHeader, oHeaderComment, oHeaderCode;
  // Vorbis requires these three headers, in this order, before any audio. Flushing forces them out
  // at once, so the first audio packet begins on a fresh page.
  vorbis_analysis_headerout(&oDsp, &oComment, &oHeader, &oHeaderComment, &oHeaderCode);
  ogg_stream_packetin(&oStream, &oHeader);
  ogg_stream_packetin(&oStream, &oHeaderComment);
  ogg_stream_packetin(&oStream, &oHeaderCode);
  ogg_page oPage;
  while (ogg_stream_flush(&oStream, &oPage) != 0) bWritten = AppendPage(oPage, oEncoded) && bWritten;

  auto const* pBytes = oSamples.GetDataAt(0);
  bool bEnd = false;
  for (unsigned int iOffset = 0; !bEnd;) {
    // Takes the next chunk or what remains: 40,000 bytes go in as 16384, 16384 and 7232, and then
    // an empty round ends the stream. An odd last byte makes no sample and counts as empty.
    unsigned int iChunk = iSize - iOffset < kEncodeChunkBytes ? iSize - iOffset : kEncodeChunkBytes;
    unsigned int const iCount = iChunk / 2;
    if (iCount == 0) {
      // Writing zero samples declares the end of the input, which makes the encoder mark its last
      // packet as the end of the stream.
      vorbis_analysis_wrote(&oDsp, 0);
    } else {
      float** ppChannels = vorbis_analysis_buffer(&oDsp, static_cast<int>(iCount));
      for (unsigned int i = 0; i < iCount; ++i) {
        short iSample;
        // Copied bytewise, so the raw byte buffer is never read through a short pointer. The
        // division maps samples to -1.0 up to just below 1.0.
        std::memcpy(&iSample, pBytes + iOffset + 2 * i, 2);
        ppChannels[0][i] = static_cast<float>(iSample) / 32768.0f;
      }
      vorbis_analysis_wrote(&oDsp, static_cast<int>(iCount));
      iOffset += iCount * 2;
    }
    bool bEndOfStream = false;
    // Each write can yield several blocks or none, each block several packets, and packets gather
    // until a page is full. All that is ready is drained before more samples go in.
    while (!bEndOfStream && vorbis_analysis_blockout(&oDsp, &oBlock) == 1) {
      vorbis_analysis(&oBlock, nullptr);
      vorbis_bitrate_addblock(&oBlock);
      ogg_packet oPacket;
      while (!bEndOfStream && vorbis_bitrate_flushpacket(&oDsp, &oPacket) == 1) {
        ogg_stream_packetin(&oStream, &oPacket);
        while (!bEndOfStream && ogg_stream_pageout(&oStream, &oPage) != 0) {
          bWritten = AppendPage(oPage, oEncoded) && bWritten;
          bEndOfStream = ogg_page_eos(&oPage) != 0;
        }
      }
    }
    bEnd = iCount == 0 || bEndOfStream;
  }

  // Torn down in reverse order of setup: the block and the analysis state refer to the info, which
  // therefore goes last.
  ogg_stream_clear(&oStream);
  vorbis_block_clear(&oBlock);
  vorbis_dsp_clear(&oDsp);
  vorbis_comment_clear(&oComment);
  vorbis_info_clear(&oInfo);
  if (!bWritten) oEncoded.Empty();
  return bWritten;
}

}  // namespace Veldra::EngineCore
