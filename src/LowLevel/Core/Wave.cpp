/*
 * Turns a time into a modulated value: the time gives a position in the period, the shape maps
 * that to a factor, and amplitude and base scale and shift it.
 */
#include "LowLevel/Core/Wave.h"

#include <cmath>

#include "LowLevel/Core/Math.h"

namespace Veldra::EngineCore {

float Wave::Evaluate(float t) const {
  float a = std::fmod(fFrequency * t + fPhase, 1.0f);
  float f;
  switch (iShapeType) {
    case kWaveTypeConstant: f = 1.0f; break;
    case kWaveTypeSinus: f = std::sin(Math::kTwoPi * a); break;
    // Rises from -1 at 0 to 1 at 0.5, then falls back: 0.25 and 0.75 both give 0.
    case kWaveTypeTriangle: f = a < 0.5f ? 4.0f * a - 1.0f : 3.0f - 4.0f * a; break;
    case kWaveTypeSquare: f = a < 0.5f ? 1.0f : -1.0f; break;
    case kWaveTypeSawtooth: f = a; break;
    case kWaveTypeSawtoothInv: f = 1.0f - a; break;
    case kWaveTypeSinusNoise:
      f = std::sin(10.0f * Math::kTwoPi * a) * (std::sin(Math::kTwoPi * a) * std::sin(2.0f * Math::kTwoPi * a));
      break;
    default: f = 0.0f; break;
  }
  return fAmplitude * f + fBase;
}

}  // namespace Veldra::EngineCore
