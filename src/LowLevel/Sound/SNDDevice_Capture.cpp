// Microphone capture: its rate, opening the capture device, and what each poll's samples become (the
// recording's input, the activity level and the spectrum levels).
//
// Spectrum layout: the transform's N / 2 bins are walked in groups of w + 1, w = (N / 2) / (L + 1)
// for L levels. The first group (the lowest frequencies, mostly hum and the DC offset) is dropped,
// each later complete group gives one level, and the incomplete rest gives the next level while one
// is left. A level is its group's largest bin (whole units, never below 0) over 255; levels are not
// smoothed between polls.

#include "LowLevel/Core/FFTransform.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Sound/SNDDevice.h"

namespace Veldra::EngineCore {

namespace {

constexpr int kSpectrumTransformSize = 2048;
constexpr unsigned int kMaxAnalysedSamples = 1024;
constexpr unsigned int kMinAnalysedBytes = 256;

}  // namespace

void SNDDevice::SetAudioCaptureFrequency(unsigned int iHz) {
  if (!bInitialized || bSuspended) return;
  if (iHz >= 44100) {
    iAudioCaptureFrequency = 44100;
  } else if (iHz >= 22050) {
    iAudioCaptureFrequency = 22050;
  } else if (iHz >= 11025) {
    iAudioCaptureFrequency = 11025;
  } else if (iHz >= 8000) {
    iAudioCaptureFrequency = 8000;
  } else {
    iAudioCaptureFrequency = 5000;
  }
}

bool SNDDevice::EnableAudioCapture(bool bEnable) {
  if (!bInitialized || bSuspended) return false;
  if (!bEnable && bRecording) StopRecording();
  return eDriver == kDriverOpenAL && OpenAL_EnableAudioCapture(bEnable);
}

bool SNDDevice::EnableAudioCaptureSpectrumAnalyzer(bool bEnable) {
  if (!bEnable) {
    DeleteObject(pSpectrumTransform);
    return true;
  }
  if (!oCaps.bCapture) return false;
  if (pSpectrumTransform) return true;
  if (!NewObject(pSpectrumTransform)) return false;
  if (!pSpectrumTransform->Init(static_cast<int>(iAudioCaptureFrequency), kSpectrumTransformSize)) {
    DeleteObject(pSpectrumTransform);
    return false;
  }
  oSpectrumSamples = FFTSampleIter();
  return true;
}

void SNDDevice::SetAudioCaptureSpectrumLevelCount(unsigned int iCount) {
  iSpectrumLevelCount = iCount < kMaxSpectrumLevels ? iCount : kMaxSpectrumLevels;
}

void SNDDevice::ProcessCapturedSamples(void const* pSamples, unsigned int iSize) {
  if (!pSamples || iSize == 0) return;
  if (bRecording) {
    if (pRecordingStream) {
      // The converter thread has encoded the input up to its consumed mark: that part goes first.
      pRecordingStream->LockInputAudioBuffer();
      pRecordingStream->ClearInputAudioBuffer();
      pRecordingStream->GetInputAudioBuffer().AddData(iSize, pSamples);
      pRecordingStream->UnlockInputAudioBuffer();
    } else {
      Platform::CriticalSectionLock oGuard(oRecordingLock);
      oCapturedData.AddData(iSize, pSamples);
    }
  }
  ComputeActivityAndSpectrumLevels(pSamples, iSize);
}

void SNDDevice::ComputeActivityAndSpectrumLevels(void const* pSamples, unsigned int iSize) {
  auto const* pShorts = static_cast<short const*>(pSamples);
  unsigned int const n = iSize / 2;
  int iPeak = 0;
  for (unsigned int i = 0; i < n; ++i) {
    int const iMagnitude = pShorts[i] < 0 ? -static_cast<int>(pShorts[i]) : pShorts[i];
    if (iMagnitude > iPeak) iPeak = iMagnitude;
  }
  fAudioCaptureActivityLevel = static_cast<float>(iPeak) / 32768.0f;

  if (!pSpectrumTransform || iSize < kMinAnalysedBytes) return;
  unsigned int iAnalysed = 1;
  while (iAnalysed * 2 <= n && iAnalysed * 2 <= kMaxAnalysedSamples) iAnalysed *= 2;
  oSpectrumSamples = FFTSampleIter();
  oSpectrumSamples.pData = static_cast<unsigned char const*>(pSamples);
  oSpectrumSamples.iSize = static_cast<int>(iAnalysed * 2);
  oSpectrumSamples.iBytesPerSample = 2;
  oSpectrumSamples.bStereo = false;
  if (!pSpectrumTransform->fftTransformMag(oSpectrumSamples, true)) return;
  float const* pBins = pSpectrumTransform->fftGetMagArray();
  unsigned int const iBins = iAnalysed / 2;

  unsigned int const iLevels = iSpectrumLevelCount;
  for (float& fLevel : aSpectrumLevels) fLevel = 0.0f;
  if (iLevels == 0) return;
  unsigned int const iGroup = iBins / (iLevels + 1) + 1;
  // Group g starts at bin g * iGroup; group 0 is dropped, group g gives level g - 1.
  for (unsigned int iStart = iGroup, iLevel = 0; iStart < iBins && iLevel < iLevels; iStart += iGroup, ++iLevel) {
    unsigned int const iEnd = iStart + iGroup < iBins ? iStart + iGroup : iBins;
    int iValue = 0;
    for (unsigned int b = iStart; b < iEnd; ++b) {
      if (pBins[b] > 0.0f && static_cast<int>(pBins[b]) > iValue) iValue = static_cast<int>(pBins[b]);
    }
    aSpectrumLevels[iLevel] = static_cast<float>(iValue) / 255.0f;
  }
}

}  // namespace Veldra::EngineCore
