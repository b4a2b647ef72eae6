/*
 * Checks the CRC-32 computation in its two forms, zero-terminated text and bytes with a count,
 * against known results and each other. Init runs once for the suite, before any Compute.
 */
#include "LowLevel/Core/Crc32.h"

#include <gtest/gtest.h>

using Veldra::EngineCore::Crc32;

namespace {

class Crc32Test : public ::testing::Test {
protected:
  static void SetUpTestSuite() { Crc32::Init(); }
};

TEST_F(Crc32Test, KnownAnswersOfTexts) {
  struct Case {
    char const* text;
    unsigned int crc;
  } const aCases[] = {
      {"123456789", 0xCBF43926u},
      {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
      {"", 0u},
  };
  for (auto const& c : aCases) {
    EXPECT_EQ(Crc32::Compute(c.text), c.crc) << c.text;
    // The count leaves out the terminating zero, so "123456789" gives 9.
    unsigned int size = 0;
    while (c.text[size]) ++size;
    EXPECT_EQ(Crc32::Compute(size, c.text), c.crc) << c.text;
  }
}

TEST_F(Crc32Test, NullTextAndNoBytesGiveZero) {
  EXPECT_EQ(Crc32::Compute(nullptr), 0u);
  EXPECT_EQ(Crc32::Compute(0, "123456789"), 0u);
  EXPECT_EQ(Crc32::Compute(9, nullptr), 0u);
}

TEST_F(Crc32Test, ByteFormCoversZeroBytesWhereTheTextFormStops) {
  // The text form sees "ax" here, while a count of 4 also takes in the zero and the 'y'.
  static char const aBytes[] = {'a', 'x', 0, 'y'};
  EXPECT_EQ(Crc32::Compute(4, aBytes), 0xD1E5BF0Au);
  EXPECT_EQ(Crc32::Compute(aBytes), Crc32::Compute("ax"));
}

}  // namespace
