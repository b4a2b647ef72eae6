/*
 * Holds a live stream's state between codec passes: opening, choosing the pass, dropping used
 * bytes and stopping. Channel count and frequency, and for encoding the quality, must be set
 * before an open call, which starts no codec while one of them is 0. From then on iCodec decides
 * which pass runs and whether the getters answer with the stream's values or 0. Passes advance
 * iConsumedInput without removing bytes, and ClearInputAudioBuffer drops them later.
 */
#include "LowLevel/Sound/SNDStream.h"

#include "LowLevel/Core/Memory.h"
#include "LowLevel/Sound/SNDConverterThread.h"

namespace Veldra::EngineCore {

// With iPendingInput at 0 the first decode pass just notes the clock and the waiting bytes.
// iEncoderGain starts at 1.0 and closes half the gap to the encoder's gain with each sample:
// 65536, 55357, 50268.
SNDStream::SNDStream()
    : iFlags(0),
      iTask(0),
      iConsumedInput(0),
      iOutputSkip(0),
      iPendingInput(0),
      fClock(0.0f),
      fCursor(0.0f),
      fLastInterval(0.0f),
      fDrift(0.0f),
      iChannelCount(0),
      iFrequency(0),
      fEncodeQuality(0.0f),
      iCodec(kCodecNone),
      bMixedThisPass(false),
      bHasDecoded(false),
      iLeftGain(65536),
      iRightGain(65536),
      iEncoderGain(65536),
      fNoiseFloor(0.0f),
      iPeakLevel(0),
      iPredictor(0),
      iStepIndex(0),
      iHeaderCounter(0),
      pConverter(nullptr),
      bOutputOnSlot(false) {}

SNDStream::~SNDStream() {
  if (SNDConverterThread* pThread = pConverter.load()) pThread->UnregisterStream(this);
  CloseCodec();
  oInput.Empty();
  oOutput.oBuffer.Empty();
}

bool SNDStream::Create(SNDStream*& pStream) { return NewObject(pStream); }

void SNDStream::Destroy(SNDStream*& pStream) {
  if (pStream) DeleteObject(pStream);
  pStream = nullptr;
}

void SNDStream::ReallyStop() {
  if (!IsClosed()) {
    fClock = 0.0f;
    if (SNDConverterThread* pThread = pConverter.load()) pThread->UnregisterStream(this);
    CloseCodec();
    LockOutputAudioBuffer();
    oOutput.oBuffer.Empty(false);
    UnlockOutputAudioBuffer();
  }
  // The pause bit that Stop also set stays up until Play.
  iFlags.fetch_and(~unsigned(kFlagStopWanted));
}

void SNDStream::CloseCodec() {
  // A stream that never had a codec is not marked closed, so ReallyStop does its full work on it
  // each time.
  if (iCodec.load() != kCodecNone) iFlags.fetch_or(kFlagClosed);
  iCodec.store(kCodecNone);
}

void SNDStream::CopyFormatToOutput() {
  oOutput.iChannelCount = iChannelCount;
  oOutput.iFrequency = iFrequency;
}

void SNDStream::SetAudioChannelCount(unsigned char iCount) {
  iChannelCount = iCount;
  oOutput.iChannelCount = iCount;
}

void SNDStream::SetAudioFrequency(unsigned short iHz) {
  iFrequency = iHz;
  oOutput.iFrequency = iHz;
}

void SNDStream::SetAudioPanning(float fLeft, float fRight) {
  // Truncated as the fixed-point conversion always was; out-of-range factors are kept in the int.
  auto ToFixed = [](float f) {
    double const v = static_cast<double>(f) * 65536.0;
    // The negated tests send NaN to the lowest int and keep the cast below in range. That int is
    // written as a subtraction because 2147483648 is no int literal and the lambda's returns must
    // agree in type.
    if (!(v > -2147483648.0)) return -2147483647 - 1;
    if (!(v < 2147483647.0)) return 2147483647;
    return static_cast<int>(v);
  };
  iLeftGain = ToFixed(fLeft);
  iRightGain = ToFixed(fRight);
}

unsigned int SNDStream::GetAudioChannelCount() const {
  unsigned int const iOpen = iCodec.load();
  return iOpen == kCodecADPCM || iOpen == kCodecRawPCM ? iChannelCount : 0;
}

unsigned int SNDStream::GetAudioFrequency() const {
  unsigned int const iOpen = iCodec.load();
  return iOpen == kCodecADPCM || iOpen == kCodecRawPCM ? iFrequency : 0;
}

bool SNDStream::AppendInput(void const* pData, unsigned int iSize) {
  Platform::CriticalSectionLock oGuard(oInputLock);
  return oInput.AddData(iSize, pData);
}

void SNDStream::ClearInputAudioBuffer() {
  unsigned int const iSize = oInput.GetDataSize();
  // With 1000 bytes held, 300 used leaves 700 and a count of 0; a count of 1200 empties the input
  // and carries 200 over to bytes still to come.
  if (iConsumedInput < iSize) {
    oInput.RemoveLeft(iConsumedInput);
    iConsumedInput = 0;
  } else {
    iConsumedInput -= iSize;
    oInput.Empty(false);
  }
}

void SNDStream::ClearOutputAudioBuffer(unsigned int iBytes) {
  Buffer& oData = oOutput.oBuffer;
  unsigned int const iSize = oData.GetDataSize();
  if (iBytes < iSize) {
    oData.RemoveLeft(iBytes);
    iOutputSkip = 0;
    return;
  }
  oData.Empty(false);
  iPeakLevel = 0;
  if (!bHasDecoded.load()) return;
  if (iSize == 0) {
    iOutputSkip = iBytes;
  } else {
    // The old skip counts as held: a skip of 100 and 400 bytes held against 800 taken leave a skip
    // of 300. The sum is 64-bit so that it cannot wrap.
    unsigned long long const iHeld = static_cast<unsigned long long>(iOutputSkip) + iSize;
    iOutputSkip = iBytes > iHeld ? static_cast<unsigned int>(iBytes - iHeld) : 0;
  }
}

bool SNDStream::OpenStreamForDecode(void const* /*pData*/, bool bFlag) {
  iConsumedInput = 0;
  if (bFlag && iChannelCount != 0 && iFrequency != 0) {
    // One second of 16-bit mono ahead: the decoder appends in real time.
    oOutput.oBuffer.Reserve(2u * iFrequency);
    // iCodec is stored last since passes are chosen by it; by then the closed flag is down and the
    // task is set.
    iFlags.fetch_and(~unsigned(kFlagClosed));
    iTask.fetch_or(kTaskDecode);
    iCodec.store(kCodecADPCM);
  }
  // Raw PCM is only tried when ADPCM refused, under the same conditions: it never opens where ADPCM
  // did not.
  if (iCodec.load() == kCodecNone) return false;
  CopyFormatToOutput();
  return true;
}

bool SNDStream::OpenStreamForEncode(void const* /*pData*/, bool bFlag) {
  if (bFlag && iChannelCount != 0 && iFrequency != 0 && fEncodeQuality != 0.0f) {
    oOutput.oBuffer.Reserve(iFrequency);
    aWork.Reserve(iFrequency);
    iFlags.fetch_and(~unsigned(kFlagClosed));
    iTask.fetch_or(kTaskEncode);
    iCodec.store(kCodecADPCM);
  }
  // Unlike the decode side, the output takes the format even when no codec is open.
  CopyFormatToOutput();
  return iCodec.load() != kCodecNone;
}

bool SNDStream::OnOpenStream() {
  CopyFormatToOutput();
  return true;
}

bool SNDStream::BufferAndDecodeAudio() {
  switch (iCodec.load()) {
    case kCodecADPCM:
      return ADPCMDecodePass();
    case kCodecRawPCM:
      return RawPCMPass();
    default:
      return false;
  }
}

bool SNDStream::BufferAndEncodeAudio() { return iCodec.load() == kCodecADPCM && ADPCMEncodePass(); }

float SNDStream::GetPlaybackCursorInSeconds() const {
  unsigned int const iOpen = iCodec.load();
  return iOpen == kCodecADPCM || iOpen == kCodecRawPCM ? fCursor : 0.0f;
}

float SNDStream::GetPlaybackProgress() const {
  unsigned int const iOpen = iCodec.load();
  if (iOpen != kCodecADPCM && iOpen != kCodecRawPCM) return 0.0f;
  unsigned int const iSize = oInput.GetDataSize();
  if (iSize == 0) return 0.0f;
  float const fProgress = static_cast<float>(static_cast<double>(iConsumedInput) / iSize);
  return fProgress < 0.99f ? fProgress : 0.99f;
}

// No fill level is measured; an open codec counts as fully buffered.
float SNDStream::GetBufferringProgress() const {
  unsigned int const iOpen = iCodec.load();
  return iOpen == kCodecADPCM || iOpen == kCodecRawPCM ? 1.0f : 0.0f;
}

}  // namespace Veldra::EngineCore
