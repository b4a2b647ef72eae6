/*
 * Pins the number type by its raw 32-bit integer, in which 65536 stands for 1.0, so that rounding,
 * wrapping and saturation show to the last bit. Tables list the conversions and the arithmetic,
 * and a few conversions back to plain types follow them.
 */
#include <gtest/gtest.h>

#include "LowLevel/Core/fixed32.h"

namespace Veldra::EngineCore {
namespace {

// Stores the integer without any scaling, which reaches values the converting constructors would
// not give, such as a single step of 1/65536.
fixed32 Raw(int raw) {
  fixed32 f;
  f.SetFixedValue(raw);
  return f;
}

TEST(fixed32Test, ConversionsFromAndToNumbers) {
  struct Case {
    char const* name;
    fixed32 value;
    int raw;
  } const cases[] = {
      {"float 1.5", fixed32(1.5f), 98304},
      {"float -1.5", fixed32(-1.5f), -98304},
      {"float below the resolution", fixed32(0.00001f), 0},
      {"float beyond the range saturates", fixed32(1e6f), 0x7FFFFFFF},
      {"signed char keeps its sign", fixed32(static_cast<signed char>(-3)), -3 * 65536},
      {"unsigned char", fixed32(static_cast<unsigned char>(200)), 200 * 65536},
      {"unsigned short of 40000 wraps", fixed32(static_cast<unsigned short>(40000)), -25536 * 65536},
      {"int keeps only its low 16 bits", fixed32(65537), 65536},
      {"unsigned int", fixed32(7u), 7 * 65536},
  };
  // Whole numbers keep their low 16 bits as a signed value: 40000 becomes 40000 - 65536 = -25536,
  // and 65537 becomes 1. Floats saturate instead.
  for (Case const& c : cases) EXPECT_EQ(c.value.GetFixedValue(), c.raw) << c.name;

  // Raw -32768 is -0.5, a value on which rounding down and truncating toward zero differ.
  fixed32 half = Raw(-32768);
  EXPECT_EQ(static_cast<int>(half), -1);  // the shift rounds toward minus infinity
  EXPECT_EQ(static_cast<float>(half), -0.5f);
  // The whole part is the upper half, 0x0123; the narrower unsigned char then keeps its low byte,
  // 0x23.
  fixed32 big = Raw(0x01234567);
  EXPECT_EQ(static_cast<unsigned char>(big), 0x23);
  EXPECT_EQ(static_cast<unsigned short>(big), 0x0123);
  EXPECT_EQ(static_cast<short>(Raw(-65536)), -1);
}

TEST(fixed32Test, Arithmetic) {
  struct Case {
    char const* name;
    fixed32 result;
    int raw;
  } const cases[] = {
      {"1.5 * 2 through the whole-number shortcut", fixed32(1.5f) * fixed32(2), 3 * 65536},
      {"1.5 * 1.5", fixed32(1.5f) * fixed32(1.5f), 147456},
      {"-1.5 * 1.5", fixed32(-1.5f) * fixed32(1.5f), -147456},
      {"-1.5 * -1.5", fixed32(-1.5f) * fixed32(-1.5f), 147456},
      {"times an int", fixed32(1.5f) * 3, 3 * 98304},
      {"times an unsigned char", fixed32(1.5f) * static_cast<unsigned char>(200), 200 * 98304},
      {"times a float", fixed32(2.0f) * 0.25f, 32768},
      {"1 / 3", fixed32(1) / fixed32(3), 21845},
      {"7 / 2", fixed32(7) / fixed32(2), 3 * 65536 + 32768},
      {"-7 / 2", fixed32(-7) / 2, -(3 * 65536 + 32768)},
      {"2.25 / 1.5", fixed32(2.25f) / 1.5f, 98304},
      {"plus", fixed32(1.5f) + fixed32(2), 3 * 65536 + 32768},
      {"minus a float", fixed32(1) - 0.25f, 49152},
      {"negation", -fixed32(1.5f), -98304},
      {"sums wrap at 32 bits", Raw(0x7FFFFFFF) + Raw(1), static_cast<int>(0x80000000u)},
      {"division by zero saturates", fixed32(3) / fixed32(0), 0x7FFFFFFF},
      {"negative division by zero", fixed32(-3) / 0, -0x7FFFFFFF},
      {"zero by zero", fixed32(0) / fixed32(0), 0},
  };
  // Quotients drop what lies below one step: 65536 / 3 = 21845.33 gives 21845. Division by zero
  // saturates by the sign of the dividend, the negative limit being -0x7FFFFFFF, one above the
  // smallest int.
  for (Case const& c : cases) EXPECT_EQ(c.result.GetFixedValue(), c.raw) << c.name;
  // 21845 / 65536 = 0.33332825, so the lost fraction shows in the float as well.
  EXPECT_FLOAT_EQ(static_cast<float>(fixed32(1) / fixed32(3)), 0.33332825f);
}

}  // namespace
}  // namespace Veldra::EngineCore
