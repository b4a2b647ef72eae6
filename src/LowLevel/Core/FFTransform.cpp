/*
 * Turns PCM samples into scaled spectrum values. fftTransformMag loads the samples as real parts,
 * runs the butterfly stages in place, swaps the results into natural bin order and writes the
 * first half of the magnitude array. It needs the arrays that Init allocates, and each call
 * overwrites them, so calls on one instance must not overlap. The cosine and sine tables are
 * shared by all instances and only read once filled.
 */
#include "LowLevel/Core/FFTransform.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

float FFTransform::aCosines[kTableSize];
float FFTransform::aSines[kTableSize];

namespace {

// Reverses the lowest `bits` bits and ignores the rest: 001 becomes 100 for 3 bits.
unsigned int ReverseBits(unsigned int v, unsigned int bits) {
  unsigned int r = 0;
  for (unsigned int b = 0; b < bits; ++b) {
    r = (r << 1) | (v & 1u);
    v >>= 1;
  }
  return r;
}

// The approximate magnitude of one bin: one Newton step on a bit-level guess of 1 / sqrt(sum).
float ApproximateMagnitude(float re, float im) {
  float sum = re * re + im * im;
  std::uint32_t bits;
  std::memcpy(&bits, &sum, sizeof bits);
  bits = 0x5F375A84u - (bits >> 1);
  float y;
  std::memcpy(&y, &bits, sizeof y);
  y = y * (1.5f - sum * 0.5f * y * y);
  // A sum of 0 still leaves y finite and positive, so silence gives a tiny positive magnitude
  // instead of a division by zero.
  return 1.0f / y;
}

}  // namespace

FFTransform::FFTransform()
    : iSampleRate(0), iN(0), iCapacity(0), pMagnitudes(nullptr), pReal(nullptr), pImaginary(nullptr) {
  FillTables();
}

FFTransform::~FFTransform() { FreeArrays(); }

FFTransform& FFTransform::operator=(FFTransform const& other) {
  if (&other == this) return *this;
  FreeArrays();
  iSampleRate = other.iSampleRate;
  iN = other.iN;
  iCapacity = 0;
  // Init allocates fresh arrays, so the two objects never share memory; if it fails, this object
  // is left with capacity 0 and later transforms return false.
  if (other.pMagnitudes && Init(other.iSampleRate, other.iCapacity)) {
    std::size_t bytes = std::size_t(iCapacity) * sizeof(float);
    std::memcpy(pMagnitudes, other.pMagnitudes, bytes);
    std::memcpy(pReal, other.pReal, bytes);
    std::memcpy(pImaginary, other.pImaginary, bytes);
  }
  iN = other.iN;
  return *this;
}

// Filled once, on first use; the local static makes that safe from any thread. The angle accumulates
// in double precision.
void FFTransform::FillTables() {
  static bool const filled = [] {
    double const step = 2.0 * 3.14159265358979323846 / 8192.0;
    double angle = 0.0;
    for (int i = 0; i < kTableSize; ++i) {
      aCosines[i] = static_cast<float>(std::cos(angle));
      aSines[i] = static_cast<float>(std::sin(angle));
      angle += step;
    }
    return true;
  }();
  (void)filled;
}

void FFTransform::FreeArrays() {
  FreeArray(pMagnitudes);
  FreeArray(pReal);
  FreeArray(pImaginary);
}

bool FFTransform::Init(int sampleRate, int capacity) {
  FreeArrays();
  iSampleRate = sampleRate;
  iCapacity = capacity > 0 ? capacity : 0;
  unsigned int n = static_cast<unsigned int>(iCapacity);
  // The extra pointer test makes Init fail should the allocations report success without handing
  // out memory.
  if (AllocArray(n, pMagnitudes) && AllocArray(n, pReal) && AllocArray(n, pImaginary) && pImaginary) return true;
  FreeArrays();
  iCapacity = 0;
  return false;
}

void FFTransform::Twiddle(unsigned int h, unsigned int n, float& c, float& s) {
  // The angle in 8192ths of a turn, truncated to the table's step.
  auto position = static_cast<std::uint64_t>(double(h) * 8192.0 / double(n));
  // For h = 3 and n = 8 the position is 3072: quadrant 1, entry 1024, an eighth of a turn. Case 1
  // then gives (-sin, cos) of 45 degrees, which is the cosine and sine of 135.
  unsigned int quadrant = static_cast<unsigned int>(position / kTableSize) & 3u;
  unsigned int i = static_cast<unsigned int>(position % kTableSize);
  float tc = aCosines[i];
  float ts = aSines[i];
  switch (quadrant) {
    case 0: c = tc; s = ts; break;
    case 1: c = -ts; s = tc; break;
    case 2: c = -tc; s = -ts; break;
    default: c = ts; s = -tc; break;
  }
}

// A sample whose bytes lie outside the block reads as 0.
float FFTransform::ReadSample(FFTSampleIter const& reader) {
  int bytes = reader.iBytesPerSample;
  if (bytes != 1 && bytes != 2) return -1.0f;
  // Summed in 64 bits, so a position near the int limit cannot wrap round and pass the range test.
  std::int64_t offset = std::int64_t(reader.iPosition) + (reader.iChannel == 1 ? bytes : 0);
  if (offset < 0 || offset + bytes > reader.iSize) return 0.0f;
  if (bytes == 1) return static_cast<float>(static_cast<signed char>(reader.pData[offset]));
  std::int16_t v;
  std::memcpy(&v, reader.pData + offset, sizeof v);
  return static_cast<float>(v);
}

bool FFTransform::fftTransformMag(FFTSampleIter& reader, bool raw) {
  if (!pMagnitudes || !pReal || !pImaginary) return false;
  // Counts the whole block whatever the read position, so a reader that starts part way in
  // supplies zeros once it runs past the end.
  int frames = reader.GetFrameCount();
  if (frames > iCapacity) return false;

  // Stages counted exactly: a logarithm in single precision comes out just below 13 for 8192.
  unsigned int stages = 0;
  while (stages < 30 && (2u << stages) <= static_cast<unsigned int>(frames)) ++stages;
  // 1000 frames give 9 stages and n = 512; the reader is then left at the first frame that was not
  // used.
  unsigned int n = frames > 0 ? 1u << stages : 0u;
  iN = static_cast<int>(n);

  int step = reader.iBytesPerSample * (reader.bStereo ? 2 : 1);
  for (unsigned int k = 0; k < n; ++k) {
    float sample = ReadSample(reader);
    pReal[k] = sample;
    if (raw) pMagnitudes[k] = sample;
    pImaginary[k] = 0.0f;
    reader.iPosition += step;
  }

  unsigned int half = n / 2;
  for (unsigned int s = 0; s < stages; ++s) {
    for (unsigned int start = 0; start < n; start += 2 * half) {
      for (unsigned int l = start; l < start + half; ++l) {
        // The shift gives twice the group's number, the same for every l of the group. With n = 8
        // in stage 1, l = 4 and 5 both give 2, whose reversal is 2 again: a quarter turn.
        unsigned int h = ReverseBits(l >> (stages - 1 - s), stages);
        float c, sn;
        Twiddle(h, n, c, sn);
        unsigned int p = l + half;
        // Multiplies entry p by c - i * sn, the forward direction. Both products are taken before
        // p is overwritten, and p is written before l changes, since it needs the old l.
        float tr = pReal[p] * c + pImaginary[p] * sn;
        float ti = pImaginary[p] * c - pReal[p] * sn;
        pReal[p] = pReal[l] - tr;
        pImaginary[p] = pImaginary[l] - ti;
        pReal[l] += tr;
        pImaginary[l] += ti;
      }
    }
    half /= 2;
  }

  for (unsigned int k = 0; k < n; ++k) {
    unsigned int r = ReverseBits(k, stages);
    // Swaps each pair once; without the test the second visit would undo the first. For n = 8,
    // entries 1 and 4 and entries 3 and 6 change places.
    if (k < r) {
      float t = pReal[k];
      pReal[k] = pReal[r];
      pReal[r] = t;
      t = pImaginary[k];
      pImaginary[k] = pImaginary[r];
      pImaginary[r] = t;
    }
  }

  float fn = static_cast<float>(n);
  // The spectrum of real samples mirrors itself in the upper half, hence the doubling here; bin 0
  // has no mirror image and is not doubled in the magnitude form. For n of 0 or 1 the loop does
  // not run, so nothing is divided by a zero fn.
  for (unsigned int i = 0; i < n / 2; ++i) {
    if (raw) {
      pMagnitudes[i] = pReal[i] / fn * 2.0f;
    } else {
      float m = ApproximateMagnitude(pReal[i], pImaginary[i]);
      pMagnitudes[i] = i == 0 ? m / fn : m * 2.0f / fn;
    }
  }
  return true;
}

}  // namespace Veldra::EngineCore
