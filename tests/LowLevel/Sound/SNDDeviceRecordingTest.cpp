// Microphone recording: a music recording stored as an Ogg Vorbis cache file that libvorbisfile opens,
// its normalisation, and a stream recording whose ADPCM output the network would take. Captured
// sound enters through ProcessCapturedSamples (the machine has no microphone).

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "LowLevel/Sound/SNDDevice.h"
#include "LowLevel/Sound/SoundKernel.h"
#include "LowLevel/Sound/SoundTestAccess.h"
#include "Support/SoundOutput.h"

namespace Veldra::EngineCore {
namespace {

using SoundTesting::SoundKernel;
using Testing::InChildProcess;

// Sample i is fPeak * sin(2 * pi * fFrequency * i / iRate), rounded to the nearest integer, so the
// tone starts at 0. fPeak must stay within 32767 or the cast to short no longer holds the value.
std::vector<short> Tone(unsigned int iCount, unsigned int iRate, double fPeak, double fFrequency = 440.0) {
  std::vector<short> a(iCount);
  for (unsigned int i = 0; i < iCount; ++i) {
    a[i] = static_cast<short>(std::lround(fPeak * std::sin(2.0 * M_PI * fFrequency * i / iRate)));
  }
  return a;
}

// Buffer sizes are in bytes: two for each 16-bit sample.
Buffer ToBuffer(std::vector<short> const& a) {
  Buffer o;
  o.AddData(static_cast<unsigned int>(a.size() * 2), a.data());
  return o;
}

std::vector<short> Samples(Buffer const& o) {
  std::vector<short> a(o.GetDataSize() / 2);
  // An empty buffer is not asked for the address of its first byte; it gives an empty vector.
  if (!a.empty()) std::memcpy(a.data(), o.GetDataAt(0), a.size() * 2);
  return a;
}

// Captures the samples in polls of iPoll samples.
void Capture(SNDDevice& o, std::vector<short> const& a, unsigned int iPoll = 1000) {
  for (unsigned int i = 0; i < a.size(); i += iPoll) {
    // The last poll takes what is left: 11025 samples in polls of 1100 make ten full polls and one
    // of 25.
    unsigned int const n = a.size() - i < iPoll ? static_cast<unsigned int>(a.size() - i) : iPoll;
    o.ProcessCapturedSamples(a.data() + i, n * 2);
  }
}

// An Ogg Vorbis image opened from memory with libvorbisfile: its format, comments and samples.
struct OpenedVorbis {
  bool bOpened = false;
  int iChannels = 0;
  long iRate = 0;
  std::vector<std::string> aComments;
  std::vector<short> aSamples;
};

// Only the read callback is set. Without a seek callback libvorbisfile treats the image as a plain
// stream and reads it once from front to back. oSource holds the position between reads, so it has
// to live as long as oFile.
OpenedVorbis OpenVorbis(std::string const& sImage) {
  struct Source {
    std::string const* pImage;
    std::size_t iPosition;
  } oSource{&sImage, 0};
  ov_callbacks oCallbacks{};
  oCallbacks.read_func = [](void* p, std::size_t iSize, std::size_t iCount, void* pSource) -> std::size_t {
    auto* s = static_cast<Source*>(pSource);
    // A read past the end is cut to the bytes that remain; at the end that is 0, which
    // libvorbisfile takes as the end of the file.
    std::size_t n = std::min(iSize * iCount, s->pImage->size() - s->iPosition);
    std::memcpy(p, s->pImage->data() + s->iPosition, n);
    s->iPosition += n;
    // Like fread, the callback answers whole items, not bytes; an item size of 0 must not be
    // divided by.
    return iSize ? n / iSize : 0;
  };
  OpenedVorbis o;
  OggVorbis_File oFile;
  // A failed open leaves nothing to clear, so the result goes back with bOpened false and no
  // samples.
  if (ov_open_callbacks(&oSource, &oFile, nullptr, 0, oCallbacks) != 0) return o;
  o.bOpened = true;
  vorbis_info* pInfo = ov_info(&oFile, -1);
  o.iChannels = pInfo->channels;
  o.iRate = pInfo->rate;
  vorbis_comment* pComment = ov_comment(&oFile, -1);
  for (int i = 0; i < pComment->comments; ++i) o.aComments.emplace_back(pComment->user_comments[i]);
  char aPiece[4096];
  int iSection = 0;
  long n;
  // The arguments ask for little-endian, 16-bit, signed samples. ov_read answers the bytes it
  // wrote, often fewer than the piece holds; 0 (the end) and negative values (an error) both end
  // the loop, so a damaged image shows up as too few samples.
  while ((n = ov_read(&oFile, aPiece, sizeof aPiece, 0, 2, 1, &iSection)) > 0) {
    std::size_t const iAt = o.aSamples.size();
    o.aSamples.resize(iAt + static_cast<std::size_t>(n) / 2);
    std::memcpy(o.aSamples.data() + iAt, aPiece, static_cast<std::size_t>(n) / 2 * 2);
  }
  ov_clear(&oFile);
  return o;
}

int Peak(std::vector<short> const& a) {
  int iPeak = 0;
  // The sample is widened to int before abs, so -32768 counts as 32768.
  for (short s : a) iPeak = std::max(iPeak, std::abs(static_cast<int>(s)));
  return iPeak;
}

// The cache files the kernel was asked to create: path and bytes.
std::vector<std::pair<std::string, std::string>> gStored;
bool StoreCacheFile(String const& sPath, Buffer const& oData, void*) {
  // The bytes are copied, because the tests decode them after the device has emptied its own
  // buffer.
  gStored.emplace_back(sPath.GetBuffer(), std::string(reinterpret_cast<char const*>(oData.GetDataAt(0)), oData.GetDataSize()));
  return true;
}

// The factor is 32767 over the largest absolute sample, and results are cut toward zero. For a
// peak of 16384 it is about 1.99994: -8192 becomes -16383.5, stored as -16383, and 3 becomes
// 5.9998, stored as 5. A buffer already at 32767 or -32768 is left as it is, and silence stays
// silence instead of dividing by 0.
TEST(SNDDeviceRecordingTest, NormalisationScalesTheLoudestSampleToFullScale) {
  struct Case {
    std::vector<short> aIn, aOut;
  };
  for (Case const& c : {Case{{16384, -8192, 3}, {32767, -16383, 5}}, Case{{-16384, 100}, {-32767, 199}},
                        Case{{32767, -5, 7}, {32767, -5, 7}}, Case{{-32768, 1000}, {-32768, 1000}}, Case{{0, 0}, {0, 0}}}) {
    Buffer o = ToBuffer(c.aIn);
    SNDDevice::NormalizeCapturedData(o);
    EXPECT_EQ(Samples(o), c.aOut) << c.aIn[0];
  }
}

TEST(SNDDeviceRecordingTest, TheVorbisImageIsMonoAtTheRateAndSignedByTheEncoder) {
  std::vector<short> const aTone = Tone(11025, 11025, 20000);
  Buffer oEncoded;
  ASSERT_TRUE(SNDDevice::VorbisEncodeCapturedData(ToBuffer(aTone), 11025, 0.1f, oEncoded));
  OpenedVorbis const o = OpenVorbis(std::string(reinterpret_cast<char const*>(oEncoded.GetDataAt(0)), oEncoded.GetDataSize()));
  ASSERT_TRUE(o.bOpened);
  EXPECT_EQ(o.iChannels, 1);
  EXPECT_EQ(o.iRate, 11025);
  EXPECT_EQ(o.aComments, std::vector<std::string>{"ENCODER=Korvane/Tavrel"});
  // The codec is lossy in values but not in length: one second at 11025 Hz comes back as exactly
  // 11025 samples. The peak below therefore gets a tolerance and the count does not.
  EXPECT_EQ(o.aSamples.size(), aTone.size());
  EXPECT_NEAR(Peak(o.aSamples), 20000, 2500);
  // An encoder libvorbis cannot set up (it has a setup for every capture rate, not for 0 Hz).
  EXPECT_FALSE(SNDDevice::VorbisEncodeCapturedData(ToBuffer(aTone), 0, 0.1f, oEncoded));
  // oEncoded still held the image made above, so a size of 0 shows that a failed encode empties
  // its output.
  EXPECT_EQ(oEncoded.GetDataSize(), 0u);
}

TEST(SNDDeviceRecordingTest, AMusicRecordingBecomesANormalisedCacheFile) {
  InChildProcess([] {
    SoundKernel k;
    ASSERT_TRUE(k.bStarted);
    gStored.clear();
    // Finished recordings reach the test through this callback, so it has to be in place before
    // the first StopRecording.
    k.oKernel.SetCacheCreateFileCallback(&StoreCacheFile, nullptr);
    SNDDevice& o = k.Device();
    // Sound captured before a recording is not kept.
    Capture(o, Tone(500, 11025, 30000));
    ASSERT_TRUE(o.StartRecordingAsMusic("Voice"));
    EXPECT_TRUE(o.IsRecording());
    EXPECT_FALSE(o.IsRecordingForStream());
    // One recording runs at a time: while it does, a second start of either kind is refused and
    // the running one goes on.
    EXPECT_FALSE(o.StartRecordingAsMusic("Other"));
    EXPECT_FALSE(o.StartRecordingAsStream());
    std::vector<short> const aTone = Tone(2 * 11025, 11025, 16384);
    Capture(o, aTone);
    o.LockRecordingBuffer();
    // 22050 samples make 44100 bytes. The 500 samples captured before the start would show up here
    // as 1000 more.
    EXPECT_EQ(o.GetRecordingBuffer().GetDataSize(), aTone.size() * 2);
    o.UnlockRecordingBuffer();
    // A suspended device does not stop.
    o.Suspend(true);
    o.StopRecording();
    // The refused stop loses nothing: the recording is still running and is stored by the next
    // stop, once the device is awake.
    EXPECT_TRUE(o.IsRecording());
    o.Suspend(false);
    o.StopRecording();
    EXPECT_FALSE(o.IsRecording());
    ASSERT_EQ(gStored.size(), 1u);
    std::string const& sPath = gStored[0].first;
    EXPECT_EQ(sPath.substr(sPath.size() - 9), "Voice.mus") << sPath;
    OpenedVorbis const oFile = OpenVorbis(gStored[0].second);
    ASSERT_TRUE(oFile.bOpened);
    EXPECT_EQ(oFile.iRate, 11025);
    EXPECT_EQ(oFile.aComments, std::vector<std::string>{"ENCODER=Korvane/Tavrel"});
    EXPECT_EQ(oFile.aSamples.size(), aTone.size());
    EXPECT_GT(Peak(oFile.aSamples), 29000) << "scaled by 32767 / 16384 before encoding";
    o.LockRecordingBuffer();
    // Storing a recording empties the buffer, so the next one does not begin with old sound.
    EXPECT_EQ(o.GetRecordingBuffer().GetDataSize(), 0u);
    o.UnlockRecordingBuffer();

    // Nothing captured: nothing stored. Disabling capture stops the recording as StopRecording does.
    ASSERT_TRUE(o.StartRecordingAsMusic("Empty"));
    o.StopRecording();
    EXPECT_EQ(gStored.size(), 1u);
    // The rate in force is the one written to the file: the same samples at 5000 Hz must be stored
    // as a 5000 Hz image.
    o.SetAudioCaptureFrequency(5000);
    ASSERT_TRUE(o.StartRecordingAsMusic("Slow"));
    Capture(o, Tone(5000, 5000, 10000));
    EXPECT_TRUE(o.EnableAudioCapture(false));
    EXPECT_FALSE(o.IsRecording());
    ASSERT_EQ(gStored.size(), 2u);
    EXPECT_EQ(OpenVorbis(gStored[1].second).iRate, 5000);
    o.LockRecordingBuffer();
    EXPECT_EQ(o.GetRecordingBuffer().GetDataSize(), 0u);
    o.UnlockRecordingBuffer();

    // A game restart ends a recording as StopRecording does: stored, and the next one can start.
    ASSERT_TRUE(o.StartRecordingAsMusic("Restart"));
    Capture(o, Tone(5000, 5000, 10000));
    // Reset answers false here although it did end and store the recording, so its result says
    // nothing about success.
    EXPECT_FALSE(o.Reset());
    EXPECT_FALSE(o.IsRecording());
    ASSERT_EQ(gStored.size(), 3u);
    EXPECT_EQ(gStored[2].first.substr(gStored[2].first.size() - 11), "Restart.mus");
    ASSERT_TRUE(o.StartRecordingAsMusic("AfterRestart"));
    o.StopRecording();

    // Shutdown stores a recording still running.
    o.SetAudioCaptureFrequency(22050);
    ASSERT_TRUE(o.StartRecordingAsMusic("Last"));
    Capture(o, Tone(22050, 22050, 10000));
    o.Shutdown();
    ASSERT_EQ(gStored.size(), 4u);
    EXPECT_EQ(OpenVorbis(gStored[3].second).iRate, 22050);
    k.oKernel.SetCacheCreateFileCallback(nullptr, nullptr);
  });
}

TEST(SNDDeviceRecordingTest, AStreamRecordingEncodesTheCapturedSoundToADPCM) {
  InChildProcess([] {
    SoundKernel k;
    ASSERT_TRUE(k.bStarted);
    SNDDevice& o = k.Device();
    o.SetRecordingQuality(0.5f);
    ASSERT_TRUE(o.StartRecordingAsStream());
    EXPECT_TRUE(o.IsRecordingForStream());
    EXPECT_FALSE(o.StartRecordingAsMusic("Voice"));
    SNDStream* pStream = o.GetRecordingStream();
    ASSERT_NE(pStream, nullptr);
    EXPECT_TRUE(o.GetConverterThread().IsStreamRegistered(pStream));
    // The stream takes its format from the capture settings: the default rate of 11025 Hz and one
    // channel.
    EXPECT_EQ(pStream->GetAudioFrequency(), 11025u);
    EXPECT_EQ(pStream->GetAudioChannelCount(), 1u);

    // The network's way: lock, take the whole output, empty it, unlock; until the converter thread
    // has encoded (nearly) all of it.
    std::vector<short> const aTone = Tone(11025, 11025, 8000.0, 1000.0);
    Capture(o, aTone, 1100);
    std::string sEncoded;
    auto const oGiveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The converter thread works in its own time, so the loop collects output until it has 5000
    // bytes; the 20 seconds only keep a stalled thread from hanging the test.
    while (sEncoded.size() < 5000 && std::chrono::steady_clock::now() < oGiveUp) {
      // Taking the output and clearing it happen under one lock. Were it released in between,
      // bytes encoded in the gap would be cleared without having been read.
      o.LockRecordingBuffer();
      Buffer const& oOut = o.GetRecordingBuffer();
      sEncoded.append(reinterpret_cast<char const*>(oOut.GetDataAt(0)), oOut.GetDataSize());
      o.ClearRecordingBuffer();
      // oOut is a reference to the device's own buffer, so it shows the clearing at once.
      EXPECT_EQ(oOut.GetDataSize(), 0u);
      o.UnlockRecordingBuffer();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_GE(sEncoded.size(), 5000u);
    EXPECT_EQ(sEncoded.substr(0, 4), std::string("\x55\0\0\0", 4));
    SNDStream oDecoder;
    oDecoder.SetAudioChannelCount(1);
    oDecoder.SetAudioFrequency(11025);
    oDecoder.SetTask(SNDStream::kTaskDecode);
    ASSERT_TRUE(oDecoder.OpenStreamForDecode(nullptr, true));
    ASSERT_TRUE(oDecoder.AppendInput(sEncoded.data(), static_cast<unsigned int>(sEncoded.size())));
    ASSERT_NO_FATAL_FAILURE(SoundTesting::DecodeAll(oDecoder));
    std::vector<short> const aDecoded = Samples(oDecoder.GetOutputAudioBuffer().oBuffer);
    ASSERT_GT(aDecoded.size(), 9000u);
    double fSignal = 0.0, fNoise = 0.0;
    for (unsigned int i = 32; i < aDecoded.size() && i < aTone.size(); ++i) {
      // The source is scaled by 45179 / 65536, about 0.69, before it is compared: a peak of 8000
      // is expected as about 5515. The first 32 samples are left out of the sums.
      double const fExpected = aTone[i] * (45179.0 / 65536.0);
      fSignal += fExpected * fExpected;
      fNoise += (aDecoded[i] - fExpected) * (aDecoded[i] - fExpected);
    }
    // 20 dB means that the energy of the error is at most a hundredth of the signal's.
    EXPECT_GE(10.0 * std::log10(fSignal / fNoise), 20.0);

    // Stopping keeps the stream, out of the converter thread; a new diffusion replaces it.
    o.StopRecording();
    EXPECT_FALSE(o.IsRecording());
    EXPECT_EQ(o.GetRecordingStream(), pStream);
    EXPECT_FALSE(o.GetConverterThread().IsStreamRegistered(pStream));
    EXPECT_TRUE(pStream->IsClosed());
    // This start replaces the stream, so pStream must not be used from here on; the new one is
    // fetched again from the device.
    ASSERT_TRUE(o.StartRecordingAsStream());
    ASSERT_NE(o.GetRecordingStream(), nullptr);
    EXPECT_FALSE(o.GetRecordingStream()->IsClosed());
    EXPECT_TRUE(o.GetConverterThread().IsStreamRegistered(o.GetRecordingStream()));
    o.StopRecording();

    // A music recording after a diffusion collects the captured sound itself.
    ASSERT_TRUE(o.StartRecordingAsMusic("Voice"));
    // With no recording stream left, captured sound goes into the recording buffer as plain 16-bit
    // samples, which is why its size below is two bytes a sample.
    EXPECT_EQ(o.GetRecordingStream(), nullptr);
    Capture(o, aTone);
    o.LockRecordingBuffer();
    EXPECT_EQ(o.GetRecordingBuffer().GetDataSize(), aTone.size() * 2);
    o.UnlockRecordingBuffer();
    o.Shutdown();
  });
}

}  // namespace
}  // namespace Veldra::EngineCore
