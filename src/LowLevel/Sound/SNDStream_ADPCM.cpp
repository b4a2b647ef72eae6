// The passes the converter thread runs over a stream: ADPCM decoding in real time, ADPCM encoding
// of whole power-of-two blocks with noise cleaning and a fixed gain, and the raw PCM pass-through.
//
// The decoder reads bytes from other players: every read is checked against the input it holds (a
// header cut short, or data that runs out, ends the pass where it is), and the output is grown once,
// before the loop, to what the pass can write at most, so the loop writes inside the block.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "LowLevel/Sound/SNDStream.h"

namespace Veldra::EngineCore {

namespace {

constexpr short kStepTable[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr signed char kIndexTable[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};
constexpr unsigned char kHeaderMark = 0x55;
constexpr unsigned int kHeaderSize = 4;
// The encoder's fixed gain, 16.16 (about 0.689).
constexpr int kEncoderTargetGain = 45179;
// Largest encode block (bytes of input): far beyond any microphone pass, and its floats still fit.
constexpr std::uint64_t kMaxEncodeBlock = 1u << 26;

int ClampIndex(int i) { return i < 0 ? 0 : (i > 88 ? 88 : i); }
int ClampSample(int v) { return v < -32768 ? -32768 : (v > 32767 ? 32767 : v); }

// One decoded code: moves the predictor and the index; the step is the one before the code.
inline void DecodeNibble(unsigned int iCode, int& iPredictor, int& iIndex, int& iStep) {
  int iDiff = ((iStep * static_cast<int>(iCode & 7)) >> 2) + (iStep >> 3);
  iPredictor = ClampSample((iCode & 8) ? iPredictor - iDiff : iPredictor + iDiff);
  iIndex = ClampIndex(iIndex + kIndexTable[iCode]);
  iStep = kStepTable[iIndex];
}

// Truncated toward zero and kept to its low 16 bits, without undefined conversions for values that
// do not fit an int.
short LowBits(double v) {
  if (!(v > -9.0e18 && v < 9.0e18)) return 0;
  return static_cast<short>(static_cast<std::uint16_t>(static_cast<std::int64_t>(v)));
}

}  // namespace

bool SNDStream::ADPCMDecodePass() {
  oInputLock.Enter();
  oOutput.Lock();
  bool const bDone = ADPCMDecodeLocked();
  oOutput.Unlock();
  oInputLock.Leave();
  return bDone;
}

bool SNDStream::ADPCMDecodeLocked() {
  float const fNow = fClock.load(std::memory_order_relaxed);
  unsigned int const iInputSize = oInput.GetDataSize();
  unsigned int const iAvailable = iInputSize > iConsumedInput ? iInputSize - iConsumedInput : 0;
  auto Resynchronise = [&] {
    iPendingInput = iAvailable;
    fCursor = fNow;
    return true;
  };
  if (iPendingInput <= 0) return Resynchronise();
  double const fDue = (static_cast<double>(fNow) - fCursor + fDrift) * iFrequency;
  // The count of samples that real time asks for, in 64 bits; more than the input could hold is more
  // than the pass can do anyway.
  if (!(fDue >= 2.0)) return true;
  std::uint64_t iDue = fDue < 1.0e15 ? static_cast<std::uint64_t>(fDue) : std::uint64_t(1.0e15);
  std::uint64_t const iBytes = iDue / 2;
  if (!(iBytes + (iBytes / 64) * kHeaderSize < iAvailable)) {
    fDrift = 0.0f;
    return Resynchronise();
  }
  iDue &= ~std::uint64_t(1);

  Buffer& oData = oOutput.oBuffer;
  unsigned int const iOutputStart = oData.GetDataSize();
  // Every data byte gives two samples of two bytes: four times the input bounds the pass.
  std::uint64_t const iRoom = std::uint64_t(iOutputStart) + 4ull * iAvailable;
  bool const bGrown = iRoom <= 0xFFFFFFFFull && oData.Reserve(static_cast<unsigned int>(iRoom));
  if (!bGrown) return true;
  unsigned char const* pIn = oInput.GetDataAt(0);
  unsigned char* pOut = oData.GetDataAt(0) + iOutputStart;
  unsigned int iPos = iConsumedInput;
  std::uint64_t iLeft = iDue;
  int iPred = iPredictor;
  int iIndex = ClampIndex(iStepIndex);
  int iStep = kStepTable[iIndex];
  unsigned char iCounter = iHeaderCounter;
  unsigned int iPeak = iPeakLevel;
  unsigned int iWritten = 0;
  auto Emit = [&](int iSample) {
    std::int16_t const s = static_cast<std::int16_t>(iSample);
    std::memcpy(pOut + iWritten, &s, 2);
    iWritten += 2;
    unsigned int const iMagnitude = static_cast<unsigned int>(iSample < 0 ? -iSample : iSample);
    if (iMagnitude > iPeak) iPeak = iMagnitude;
  };
  while (iLeft > 0 && iPos < iInputSize) {
    if (iCounter++ == 0) {
      if (pIn[iPos] == kHeaderMark) {
        if (iLeft < 9 || iInputSize - iPos < kHeaderSize) {
          // Too little left in this pass for the header's byte: the header is passed over here and
          // the decoder carries on from its own state. A header cut short waits for its bytes.
          if (iInputSize - iPos >= kHeaderSize) {
            iPos += kHeaderSize;
          } else {
            --iCounter;
          }
          break;
        }
        iIndex = ClampIndex(pIn[iPos + 1]);
        iPred = static_cast<std::int16_t>(static_cast<std::uint16_t>(pIn[iPos + 2] | (pIn[iPos + 3] << 8)));
        iStep = kStepTable[iIndex];
        iPos += kHeaderSize;
        if (iPos >= iInputSize) break;
      } else {
        // Not a header: taken as data, and the next byte is looked at again.
        iCounter = 0;
      }
    }
    unsigned int const iByte = pIn[iPos++];
    DecodeNibble(iByte >> 4, iPred, iIndex, iStep);
    Emit(iPred);
    --iLeft;
    if (iLeft == 0) break;
    DecodeNibble(iByte & 15, iPred, iIndex, iStep);
    Emit(iPred);
    --iLeft;
  }
  oData.SetDataSize(iOutputStart + iWritten);
  iConsumedInput = iPos;
  iPredictor = static_cast<short>(iPred);
  iStepIndex = static_cast<unsigned char>(iIndex);
  iHeaderCounter = iCounter;
  iPeakLevel = static_cast<unsigned short>(iPeak > 65535 ? 65535 : iPeak);
  bHasDecoded.store(true);
  iPendingInput = static_cast<long long>(iInputSize) - iConsumedInput;

  // Passes that come late catch up by the time they lost.
  float const fInterval = fNow - fCursor;
  if (fLastInterval > 0.0f && 2.0f * fLastInterval < fInterval + fDrift) fDrift += fInterval - fLastInterval;
  fLastInterval = fInterval;
  fCursor = fNow;
  return true;
}

bool SNDStream::ADPCMEncodePass() {
  if (IsClosed()) return false;
  oInputLock.Enter();
  oOutput.Lock();
  bool const bDone = ADPCMEncodeLocked();
  oOutput.Unlock();
  oInputLock.Leave();
  return bDone;
}

bool SNDStream::ADPCMEncodeLocked() {
  if (oOutput.oBuffer.GetDataSize() != 0) return false;  // the consumer has not taken the last block
  unsigned int const iInputSize = oInput.GetDataSize();
  std::uint64_t const iAvailable = iInputSize > iConsumedInput ? iInputSize - iConsumedInput : 0;
  std::uint64_t iBlock = 2;
  while (iBlock < iAvailable) iBlock <<= 1;
  if (iBlock / 2 <= iFrequency / 8u) return true;
  if (iBlock > kMaxEncodeBlock) return false;
  unsigned int const n = static_cast<unsigned int>(iBlock / 4);

  // The block's first half of bytes is n samples: iBlock / 2 <= iAvailable, inside the input.
  short* pSamples = reinterpret_cast<short*>(oInput.GetDataAt(iConsumedInput));
  CleanNoise(pSamples, n);

  Buffer& oData = oOutput.oBuffer;
  unsigned int const iOutputStart = oData.GetDataSize();
  // n / 2 data bytes (one more for an odd count) and a header for each 256 of them, plus one.
  std::uint64_t const iRoom = iOutputStart + n / 2 + 1 + (n / 512 + 2) * kHeaderSize;
  if (iRoom > 0xFFFFFFFFull || !oData.Reserve(static_cast<unsigned int>(iRoom))) return true;
  unsigned char* pOut = oData.GetDataAt(0) + iOutputStart;
  unsigned int iWritten = 0;
  int iGain = iEncoderGain;
  int iPred = iPredictor;
  int iIndex = ClampIndex(iStepIndex);
  int iStep = kStepTable[iIndex];
  unsigned char iCounter = iHeaderCounter;
  unsigned int iPendingByte = 0;
  for (unsigned int i = 0; i < n; ++i) {
    short iSample;
    std::memcpy(&iSample, pSamples + i, 2);
    iGain = (iGain + kEncoderTargetGain) >> 1;
    int const x = static_cast<short>((static_cast<std::int64_t>(iSample) * iGain) >> 16);
    if ((i & 1) == 0 && iCounter++ == 0) {
      pOut[iWritten++] = kHeaderMark;
      pOut[iWritten++] = static_cast<unsigned char>(iIndex);
      pOut[iWritten++] = static_cast<unsigned char>(iPred & 0xFF);
      pOut[iWritten++] = static_cast<unsigned char>((iPred >> 8) & 0xFF);
    }
    int const d = x - iPred;
    int const iMagnitude = d < 0 ? -d : d;
    int iCode = (iMagnitude * 4) / iStep;
    if (iCode > 7) iCode = 7;
    int const iDiff = ((iCode * iStep) >> 2) + (iStep >> 3);
    iPred = ClampSample(d < 0 ? iPred - iDiff : iPred + iDiff);
    if (d < 0) iCode |= 8;
    iIndex = ClampIndex(iIndex + kIndexTable[iCode]);
    iStep = kStepTable[iIndex];
    if ((i & 1) == 0) {
      iPendingByte = static_cast<unsigned int>(iCode) << 4;
    } else {
      pOut[iWritten++] = static_cast<unsigned char>(iPendingByte | static_cast<unsigned int>(iCode));
    }
  }
  if (n & 1) pOut[iWritten++] = static_cast<unsigned char>(iPendingByte);
  oData.SetDataSize(iOutputStart + iWritten);
  iEncoderGain = iGain;
  iPredictor = static_cast<short>(iPred);
  iStepIndex = static_cast<unsigned char>(iIndex);
  iHeaderCounter = iCounter;
  iConsumedInput += static_cast<unsigned int>(iBlock / 2);
  if (iChannelCount != 0 && iFrequency != 0) {
    fCursor += static_cast<float>(static_cast<double>(iBlock / 2) / (2.0 * iChannelCount * iFrequency));
  }
  return true;
}

// The spectrum of the block (its samples read as complex pairs, then as many zeros) gives the
// smallest real part as this block's noise measure. Once a floor is known, real parts below 1.5 times
// the floor are raised to it and the block goes back through the inverse transform.
void SNDStream::CleanNoise(short* pSamples, unsigned int n) {
  if (!aWork.Reserve(2 * n > aWork.GetCount() ? 2 * n - aWork.GetCount() : 0)) return;
  if (aWork.GetCount() < 2 * n) aWork.AddEmpty(2 * n - aWork.GetCount(), false);
  float* pWork = aWork.GetData();
  for (unsigned int i = 0; i < n; ++i) {
    short iSample;
    std::memcpy(&iSample, pSamples + i, 2);
    pWork[i] = iSample;
    pWork[n + i] = 0.0f;
  }
  ComplexFFT(pWork, n, 1);
  float fMin = 3.402823466e38f;
  for (unsigned int k = 0; k < (n + 1) / 2; ++k) {
    float const fReal = std::fabs(pWork[2 * k]);
    if (fReal < fMin) fMin = fReal;
  }
  if (fNoiseFloor > 0.0f && fNoiseFloor < 16000.0f) {
    fNoiseFloor = 0.8f * fNoiseFloor + 0.2f * fMin;
    float const t = 1.5f * fNoiseFloor;
    for (unsigned int k = 0; k < n / 2; ++k) {
      float& fReal = pWork[2 * k];
      if (std::fabs(fReal) < t) fReal = fReal < 0.0f ? -t : t;
    }
    ComplexFFT(pWork, n, -1);
    for (unsigned int i = 0; i < n; ++i) {
      short const iSample = LowBits(static_cast<double>(pWork[i]) / n);
      std::memcpy(pSamples + i, &iSample, 2);
    }
  } else {
    fNoiseFloor = fMin;
  }
}

bool SNDStream::RawPCMPass() {
  if (IsClosed()) return false;
  unsigned int const iInputSize = oInput.GetDataSize();
  unsigned int const iAvailable = iInputSize > iConsumedInput ? iInputSize - iConsumedInput : 0;
  if (iAvailable == 0 || IsWaiting()) return true;
  oInputLock.Enter();
  oOutput.Lock();
  if (oOutput.oBuffer.AddData(iAvailable, oInput.GetDataAt(iConsumedInput))) {
    iConsumedInput += iAvailable;
    if (iChannelCount != 0 && iFrequency != 0) {
      fCursor += static_cast<float>(static_cast<double>(iAvailable) / (2.0 * iChannelCount * iFrequency));
    }
  }
  oOutput.Unlock();
  oInputLock.Leave();
  return true;
}

void SNDStream::ComplexFFT(float* pValues, unsigned int n, int iSign) {
  if (!pValues || n < 2 || (n & (n - 1)) != 0) return;
  unsigned int const iFloats = 2 * n;
  // Bit-reversal reordering of the complex values.
  for (unsigned int i = 1, j = 1; i < iFloats; i += 2) {
    if (j > i) {
      std::swap(pValues[j - 1], pValues[i - 1]);
      std::swap(pValues[j], pValues[i]);
    }
    unsigned int m = n;
    while (m >= 2 && j > m) {
      j -= m;
      m >>= 1;
    }
    j += m;
  }
  // Butterflies; the twiddle factor advances by the recurrence, in double precision.
  for (unsigned int iSpan = 2; iSpan < iFloats; iSpan <<= 1) {
    unsigned int const iStepWidth = iSpan << 1;
    double const fTheta = iSign * (6.28318530717959 / iSpan);
    double const fHalf = std::sin(0.5 * fTheta);
    double const wpr = -2.0 * fHalf * fHalf;
    double const wpi = std::sin(fTheta);
    double wr = 1.0;
    double wi = 0.0;
    for (unsigned int m = 1; m < iSpan; m += 2) {
      for (unsigned int i = m; i <= iFloats; i += iStepWidth) {
        unsigned int const j = i + iSpan;
        if (j > iFloats) break;
        float const tempr = static_cast<float>(wr * pValues[j - 1] - wi * pValues[j]);
        float const tempi = static_cast<float>(wr * pValues[j] + wi * pValues[j - 1]);
        pValues[j - 1] = pValues[i - 1] - tempr;
        pValues[j] = pValues[i] - tempi;
        pValues[i - 1] += tempr;
        pValues[i] += tempi;
      }
      double const wtemp = wr;
      wr = wr * wpr - wi * wpi + wr;
      wi = wi * wpr + wtemp * wpi + wi;
    }
  }
}

}  // namespace Veldra::EngineCore
