/*
 * Checks bit fields of 8 to 256 bits, the small ones through their whole value and the wide ones
 * through their 32-bit words. The wide rows share one generic lambda, which sets a bit, compares
 * each word with the expected mask and clears the bit again. An index past the width is ignored by
 * the 8-bit field, but lands in the last word of the 128-bit and 256-bit ones.
 */
#include "LowLevel/Core/BitField.h"

#include <gtest/gtest.h>

using namespace Veldra::EngineCore;

namespace {

TEST(BitFieldTest, SmallFields) {
  BitField8 b(0x81);
  EXPECT_TRUE(b.Get(0));
  EXPECT_TRUE(b.Get(7));
  for (unsigned int i = 1; i < 7; ++i) EXPECT_FALSE(b.Get(i));
  EXPECT_EQ(b.GetBits(), 0x81);
  b.Set(9, true);  // past the width: ignored
  EXPECT_EQ(b.GetBits(), 0x81);
  EXPECT_FALSE(b.Get(9));
  b.Set(7, false);
  EXPECT_EQ(b.GetBits(), 0x01);

  BitField16 w;
  w.SetAll(true);
  EXPECT_EQ(w.GetBits(), 0xFFFF);
  w.SetAll(false);
  EXPECT_EQ(w.GetBits(), 0);
  w.Set(15, true);
  EXPECT_EQ(w.GetBits(), 0x8000);

  BitField32 d(5);
  d.SetAll(true);
  EXPECT_EQ(d.GetBits(), 0xFFFFFFFFu);
}

// Each row sets one bit in a fresh field and checks the one word and bit it lands in.
TEST(BitFieldTest, WideFieldsSetTheSpecifiedWordAndBit) {
  struct Row {
    unsigned int iBit, iWord, iMask;
  };
  auto check = [](auto field, unsigned int words, Row row) {
    field.Set(row.iBit, true);
    EXPECT_TRUE(field.Get(row.iBit)) << row.iBit;
    for (unsigned int w = 0; w < words; ++w)
      EXPECT_EQ(field.GetWord(w), w == row.iWord ? row.iMask : 0u) << "bit " << row.iBit << " word " << w;
    field.Set(row.iBit, false);
    for (unsigned int w = 0; w < words; ++w) EXPECT_EQ(field.GetWord(w), 0u);
  };
  for (Row row : {Row{0, 0, 1}, Row{31, 0, 0x80000000u}, Row{32, 1, 1}, Row{63, 1, 0x80000000u}})
    check(BitField64(), 2, row);
  for (Row row : {Row{64, 2, 1}, Row{127, 3, 0x80000000u}, Row{200, 3, 1u << 8}})  // past 128: last word
    check(BitField128(), 4, row);
  // For bit 300, 300 / 32 gives word 9, which is held to the last word, 7, while the bit inside it
  // stays 300 % 32 = 12.
  for (Row row : {Row{200, 6, 1u << 8}, Row{255, 7, 0x80000000u}, Row{300, 7, 1u << 12}, Row{128, 4, 1}})
    check(BitField256(), 8, row);

  BitField256 a, b;
  EXPECT_FALSE(BitField128().Get(100));
  a.Set(3, true);
  a.Set(250, true);
  b = a;
  EXPECT_TRUE(b.Get(3));
  EXPECT_TRUE(b.Get(250));
  b.SetAll(true);
  for (unsigned int w = 0; w < 8; ++w) EXPECT_EQ(b.GetWord(w), 0xFFFFFFFFu);
}

}  // namespace
