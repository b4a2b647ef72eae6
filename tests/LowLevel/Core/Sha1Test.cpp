/*
 * Checks SHA-1 digests in text form through two overloads, one taking a String and one a size with
 * a pointer, which must agree. Known answers cover plain text, the empty message and digests that
 * come out short; other cases hash a zero byte in the middle and a null pointer.
 */
#include "LowLevel/Core/Sha1.h"

#include <gtest/gtest.h>

#include "Support/MemoryBaseline.h"

using Veldra::EngineCore::Sha1;
using Veldra::EngineCore::String;

namespace {

using Sha1Test = Veldra::Testing::MemoryBaselineTest;

// The text form drops the leading zeros of each word, which is what signed plug-ins are signed over.
TEST_F(Sha1Test, KnownAnswersWriteEachWordWithoutLeadingZeros) {
  struct Case {
    char const* text;
    // Shorter than the usual 40 characters when a word starts with zeros: 39 for "i", 38 for
    // "msg17".
    char const* digest;
  } const aCases[] = {
      {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      // first word 0x042DC451
      {"i", "42dc4512fa3d391c5170cf3aa61e6a638f84342"},
      // third word 0x00225008
      {"msg17", "179f1a0bd8fe2d942250088921b4c879215765"},
  };
  for (auto const& c : aCases) {
    EXPECT_STREQ(Sha1::Compute(String(c.text)).GetBuffer(), c.digest) << c.text;
    unsigned int size = 0;
    while (c.text[size]) ++size;
    EXPECT_STREQ(Sha1::Compute(size, c.text).GetBuffer(), c.digest) << c.text;
  }
}

TEST_F(Sha1Test, ByteFormCoversZeroBytes) {
  static char const aBytes[] = {'a', 'x', 0, 'y'};
  EXPECT_STREQ(Sha1::Compute(4, aBytes).GetBuffer(), "7bf9d2ab6c3d395bd48a5a1769a0c6d32fcf5d78");
  String sText("a");
  // A C string would end at the zero, so these bytes are added with an explicit length.
  sText.AddData(3, "x\0y");
  EXPECT_STREQ(Sha1::Compute(sText).GetBuffer(), "7bf9d2ab6c3d395bd48a5a1769a0c6d32fcf5d78");
}

TEST_F(Sha1Test, NullDataIsTheEmptyMessage) {
  EXPECT_STREQ(Sha1::Compute(5, nullptr).GetBuffer(), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

}  // namespace
