/*
 * Checks conversion between the machine's byte order and big or little endian, for single values
 * and for arrays changed in place. The tests expect a little-endian machine, where the big-endian
 * forms reverse the bytes and the little-endian forms change nothing.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "LowLevel/Core/Endian.h"

namespace Veldra::EngineCore {
namespace {

// Copying with memcpy avoids the alignment and aliasing trouble of a pointer cast. A byte count
// that differs from the size of T does not compile.
template <typename T, unsigned int N>
T FromBytes(unsigned char const (&bytes)[N]) {
  static_assert(sizeof(T) == N);
  T v;
  std::memcpy(&v, bytes, N);
  return v;
}

TEST(EndianTest, BigEndianValuesAreReversedOnThisMachine) {
  EXPECT_TRUE(Endian::IsLittle());
  EXPECT_FALSE(Endian::IsBig());

  unsigned char const stored[] = {0x11, 0x22, 0x33, 0x44};
  unsigned char const reversed[] = {0x44, 0x33, 0x22, 0x11};
  EXPECT_EQ(Endian::FromBig(FromBytes<unsigned int>(stored)), FromBytes<unsigned int>(reversed));
  EXPECT_EQ(Endian::ToBig(FromBytes<int>(stored)), FromBytes<int>(reversed));
  // The bytes of 1.0f, most significant first.
  unsigned char const one[] = {0x3F, 0x80, 0x00, 0x00};
  EXPECT_EQ(Endian::FromBig(FromBytes<float>(one)), 1.0f);
  unsigned char const shortBytes[] = {0x12, 0x80};
  unsigned char const shortReversed[] = {0x80, 0x12};
  EXPECT_EQ(Endian::FromBig(FromBytes<short>(shortBytes)), FromBytes<short>(shortReversed));
  EXPECT_EQ(Endian::ToBig(FromBytes<unsigned short>(shortBytes)), FromBytes<unsigned short>(shortReversed));

  EXPECT_EQ(Endian::FromLittle(0x11223344u), 0x11223344u);
  EXPECT_EQ(Endian::ToLittle(-2.5f), -2.5f);
  EXPECT_EQ(Endian::FromLittle(static_cast<short>(-7)), -7);
}

TEST(EndianTest, ArrayFormsWorkInPlace) {
  short values[5] = {0x0102, 0x0304, 0x0506, 0x0708, -2};
  Endian::ToBig(5, values);
  // -2 is 0xFFFE, reversed 0xFEFF; that exceeds the range of short, so the braces need the cast.
  short const expected[5] = {0x0201, 0x0403, 0x0605, 0x0807, static_cast<short>(0xFEFF)};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(values[i], expected[i]) << i;
  Endian::FromBig(5, values);
  EXPECT_EQ(values[0], 0x0102);
  Endian::FromLittle(5, values);
  EXPECT_EQ(values[4], -2);
  float floats[2] = {1.0f, -2.0f};
  Endian::ToBig(2, floats);
  Endian::FromBig(2, floats);
  EXPECT_EQ(floats[1], -2.0f);
}

}  // namespace
}  // namespace Veldra::EngineCore
