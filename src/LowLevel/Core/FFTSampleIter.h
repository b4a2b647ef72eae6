#pragma once
// The sample reader handed to FFTransform: one channel of a block of 8-bit or 16-bit PCM samples,
// interleaved in pairs when stereo. The caller fills it; the transform reads frames from the read
// position on and advances it.

namespace Veldra::EngineCore {

struct FFTSampleIter {
  // Frames in the block: size / bytes per sample, halved when stereo; 0 without data, with a size of 0
  // or less, or without a sample size.
  int GetFrameCount() const {
    if (!pData || iSize <= 0 || iBytesPerSample <= 0) return 0;
    int frames = iSize / iBytesPerSample;
    return bStereo ? frames / 2 : frames;
  }

  int iChannel = 0;  // 1 reads the second sample of a pair, anything else the first
  unsigned char const* pData = nullptr;
  int iSize = 0;  // bytes
  int iBytesPerSample = 2;
  bool bStereo = false;
  int iPosition = 0;  // bytes
};

}  // namespace Veldra::EngineCore
