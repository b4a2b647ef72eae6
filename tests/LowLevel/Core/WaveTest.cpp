/*
 * Evaluates waves at chosen times and compares the results with values worked out by hand or by
 * formula. MakeWave sets all five parameters, and the expected numbers follow base + amplitude *
 * f(a), where a is phase + frequency * t with its whole part dropped and f depends on the shape.
 * The default wave and a wave of zero amplitude are compared exactly, the others within 1e-5.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "LowLevel/Core/Wave.h"

namespace Veldra::EngineCore {
namespace {

Wave MakeWave(Wave::ShapeType shape, float base, float amplitude, float phase, float frequency) {
  Wave w;
  w.SetShapeType(shape);
  w.SetBase(base);
  w.SetAmplitude(amplitude);
  w.SetPhase(phase);
  w.SetFrequency(frequency);
  return w;
}

TEST(WaveTest, ShapesEvaluateAtTheirDocumentedPoints) {
  struct Case {
    Wave::ShapeType shape;
    float phase, frequency, t, expected;
  };
  // base 1, amplitude 2 throughout
  Case const cases[] = {
      {Wave::kWaveTypeConstant, 0.0f, 1.0f, 0.3f, 3.0f},
      {Wave::kWaveTypeSquare, 0.0f, 1.0f, 0.25f, 3.0f},
      {Wave::kWaveTypeSquare, 0.0f, 1.0f, 0.75f, -1.0f},
      {Wave::kWaveTypeSquare, 0.0f, 1.0f, 0.5f, -1.0f},  // a = 0.5 takes the second branch
      {Wave::kWaveTypeTriangle, 0.0f, 1.0f, 0.0f, -1.0f},
      {Wave::kWaveTypeTriangle, 0.0f, 1.0f, 0.5f, 3.0f},
      {Wave::kWaveTypeTriangle, 0.0f, 1.0f, 0.25f, 1.0f},
      {Wave::kWaveTypeSawtooth, 0.0f, -1.0f, 0.25f, 0.5f},  // a = -0.25 keeps the dividend's sign
      {Wave::kWaveTypeSawtooth, 0.5f, 2.0f, 1.0f, 2.0f},    // 2.5 wraps to 0.5
      {Wave::kWaveTypeSawtoothInv, 0.0f, 1.0f, 0.25f, 2.5f},
      {Wave::kWaveTypeSinus, 0.0f, 1.0f, 0.25f, 3.0f},
      {Wave::kWaveTypeSinus, 0.25f, 1.0f, 0.5f, -1.0f},
      {static_cast<Wave::ShapeType>(7), 0.0f, 1.0f, 0.3f, 1.0f},
  };
  // The second sawtooth row gives a = 0.5 + 2 * 1 = 2.5, wrapped to 0.5, hence 1 + 2 * 0.5 = 2.
  // The last row's shape, 7, must contribute nothing and leave the bare base of 1.
  for (Case const& c : cases) {
    Wave w = MakeWave(c.shape, 1.0f, 2.0f, c.phase, c.frequency);
    EXPECT_NEAR(w.Evaluate(c.t), c.expected, 1e-5f) << "shape " << int(c.shape) << " t " << c.t;
  }
}

TEST(WaveTest, SinusNoiseIsTheProductOfThreeSines) {
  Wave w = MakeWave(Wave::kWaveTypeSinusNoise, 0.5f, 2.0f, 0.0f, 1.0f);
  float const twoPi = 6.2831855f;
  for (float a : {0.05f, 0.13f, 0.4f, 0.77f}) {
    // With phase 0 and frequency 1, a is the time itself, so it goes straight into the formula.
    float f = std::sin(10 * twoPi * a) * (std::sin(twoPi * a) * std::sin(2 * twoPi * a));
    EXPECT_NEAR(w.Evaluate(a), 2.0f * f + 0.5f, 1e-5f) << a;
  }
}

TEST(WaveTest, DefaultWaveIsTheConstantZero) {
  Wave w;
  EXPECT_EQ(w.GetShapeType(), Wave::kWaveTypeConstant);
  EXPECT_EQ(w.Evaluate(12.5f), 0.0f);
  // Zero amplitude cancels the sine whatever the phase, which leaves exactly the base.
  Wave flat = MakeWave(Wave::kWaveTypeSinus, 4.0f, 0.0f, 0.1f, 3.0f);
  EXPECT_EQ(flat.Evaluate(0.37f), 4.0f);
}

}  // namespace
}  // namespace Veldra::EngineCore
