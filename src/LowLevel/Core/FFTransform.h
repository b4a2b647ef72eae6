#pragma once
// A radix-2 transform of one block of PCM samples into a spectrum: the sound device reads the spectrum
// levels of captured microphone sound from it. The twiddle factors come from quarter-turn tables of
// 2048 cosines and sines, shared by every instance and filled by the first constructor.
//
// Blocks hold a power of two of frames; a block of any other length is transformed over its largest
// power-of-two prefix.

#include "LowLevel/Core/FFTSampleIter.h"

namespace Veldra::EngineCore {

class FFTransform {
public:
  static constexpr int kTableSize = 2048;

  FFTransform();
  FFTransform(FFTransform const&) = delete;
  ~FFTransform();
  // Copies the fields and the contents of the arrays into arrays of its own.
  FFTransform& operator=(FFTransform const& other);

  // Stores the sample rate (kept for the caller; the transform does not use it) and the capacity, and
  // allocates the three arrays of capacity floats; false, with no arrays, when memory runs out.
  bool Init(int sampleRate, int capacity);
  // Transforms the reader's frames (read from its position, which it advances). With raw, entry i of
  // the first half is 2 / N times the real part of bin i and the second half keeps the samples read;
  // without it, 1 / N times the magnitude of bin 0 and 2 / N times that of the others. False without
  // arrays or when the reader holds more frames than the capacity (nothing is touched then).
  bool fftTransformMag(FFTSampleIter& reader, bool raw);
  float* fftGetMagArray() const { return pMagnitudes; }
  int GetSampleRate() const { return iSampleRate; }
  // Frames of the last transform.
  int GetSampleCount() const { return iN; }
  int GetCapacity() const { return iCapacity; }

private:
  void FreeArrays();
  static void FillTables();
  // cos and sin of 2 pi h / n from the quarter-turn tables, the quadrant restored by symmetry.
  static void Twiddle(unsigned int h, unsigned int n, float& c, float& s);
  static float ReadSample(FFTSampleIter const& reader);

  int iSampleRate;
  int iN;
  int iCapacity;
  float* pMagnitudes;
  float* pReal;
  float* pImaginary;

  static float aCosines[kTableSize];
  static float aSines[kTableSize];
};

}  // namespace Veldra::EngineCore
