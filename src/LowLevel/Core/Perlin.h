#pragma once
// Classic gradient noise in one, two and three dimensions, and turbulence sums of octaves over it.
// Init fills the tables once at kernel start from the C runtime's rand() sequence seeded with 0
// (CRuntimeRandom), so the same inputs give the same noise on every run and every machine; games rely
// on that for repeatable procedural effects. Afterwards the tables are only read.
//
// Lattice lookups are masked to 256 cells although the tables hold 4096 entries, so the noise repeats
// every 256 units along each axis (for coordinates from -4096 up). Noise is 0 at integer points.

#include "LowLevel/Core/Vector2.h"
#include "LowLevel/Core/Vector3.h"

namespace Veldra::EngineCore {

class Perlin {
public:
  Perlin& operator=(Perlin const&) { return *this; }

  // Always true; calling it again rebuilds the same tables.
  static bool Init();

  // About in [-1, 1].
  static float Noise(float x);
  static float Noise(float x, float y);
  static float Noise(float x, float y, float z);
  // Sum of Noise (coordinates * f) / f for f = frequency, frequency / 2, ... down to 1; the first
  // octave is always taken. Signed sums, no absolute values.
  static float Turbulence(float x, float frequency);
  static float Turbulence(float x, float y, float frequency);
  static float Turbulence(float x, float y, float z, float frequency);

  // Smooth step t^2 (3 - 2t) and the linear blends (1 - t) a + t b.
  static float SCurve(float t) { return t * t * (3.0f - 2.0f * t); }
  static float Lerp(float t, float a, float b) { return (1.0f - t) * a + t * b; }
  static Vector2 Lerp(float t, Vector2 const& a, Vector2 const& b) { return a * (1.0f - t) + b * t; }
  static Vector3 Lerp(float t, Vector3 const& a, Vector3 const& b) { return a * (1.0f - t) + b * t; }

private:
  static constexpr int kSize = 4096;
  static constexpr int kTableSize = kSize + kSize + 2;

  // Entries 0 to 4095 are filled by Init; 4096 to 8193 repeat entries 0 to 4097.
  static int aPermutation[kTableSize];
  static float aGradient1[kTableSize];
  static float aGradient2[kTableSize][2];
  static float aGradient3[kTableSize][3];
};

}  // namespace Veldra::EngineCore
