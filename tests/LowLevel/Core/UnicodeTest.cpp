// UTF-8 encoding and decoding of single characters, four-byte sequences included, and the handling
// of malformed input without reading past it.

#include <cstring>

#include <gtest/gtest.h>

#include "LowLevel/Core/Unicode.h"

using Veldra::EngineCore::Unicode;

namespace {

// One code point with its exact bytes and their number, used for both directions.
struct Sequence {
  unsigned int iCodePoint;
  char const* pBytes;  // zero-terminated UTF-8 form
  unsigned char iCount;
};

// The rows hold the first and last value of the two-, three- and four-byte forms. For 0x20AC the
// bits split into 0010, 000010 and 101100, which gives E2 82 AC.
Sequence const kSequences[] = {
    {0x41, "\x41", 1},
    {0x7F, "\x7F", 1},
    {0x80, "\xC2\x80", 2},
    {0xE9, "\xC3\xA9", 2},
    {0x7FF, "\xDF\xBF", 2},
    {0x800, "\xE0\xA0\x80", 3},
    {0x20AC, "\xE2\x82\xAC", 3},
    {0xD800, "\xED\xA0\x80", 3},  // surrogates are coded like any value
    {0xFFFF, "\xEF\xBF\xBF", 3},
    {0x10000, "\xF0\x90\x80\x80", 4},
    {0x1F600, "\xF0\x9F\x98\x80", 4},
    {0x10FFFF, "\xF4\x8F\xBF\xBF", 4},
    {0x1FFFFF, "\xF7\xBF\xBF\xBF", 4},
};

TEST(UnicodeTest, CodePointsEncodeAndDecodeBothWays) {
  for (Sequence const& s : kSequences) {
    // The filler shows how far the encoder writes; the byte after the sequence must stay, so no
    // terminator is added either.
    char out[8] = {'#', '#', '#', '#', '#', '#', '#', '#'};
    EXPECT_EQ(Unicode::UCS4toUTF8(s.iCodePoint, out), s.iCount) << std::hex << s.iCodePoint;
    EXPECT_EQ(std::memcmp(out, s.pBytes, s.iCount), 0) << std::hex << s.iCodePoint;
    EXPECT_EQ(out[s.iCount], '#') << "wrote past the sequence";
    EXPECT_EQ(Unicode::UTF8CharByteCount(s.iCodePoint), s.iCount);
    EXPECT_EQ(Unicode::UTF8CharByteCount(s.pBytes), s.iCount);

    unsigned int decoded = 0;
    EXPECT_EQ(Unicode::UTF8toUCS4(s.pBytes, decoded), s.iCount) << std::hex << s.iCodePoint;
    EXPECT_EQ(decoded, s.iCodePoint);
    EXPECT_EQ(Unicode::UTF8toUCS4(s.pBytes), s.iCodePoint);

    // UCS-2 units have 16 bits, so the short forms are compared up to 0xFFFF.
    if (s.iCodePoint <= 0xFFFF) {
      auto unit = static_cast<unsigned short>(s.iCodePoint);
      char out2[4];
      EXPECT_EQ(Unicode::UCS2toUTF8(unit, out2), s.iCount);
      EXPECT_EQ(std::memcmp(out2, s.pBytes, s.iCount), 0);
      EXPECT_EQ(Unicode::UTF8CharByteCount(unit), s.iCount);
      EXPECT_EQ(Unicode::UTF8toUCS2(s.pBytes), unit);
    } else {
      // No UCS-2 form: the replacement character, not the low 16 bits of another character.
      unsigned short unit = 0;
      // The full length is still returned, so a caller can step over the character it could not
      // represent.
      EXPECT_EQ(Unicode::UTF8toUCS2(s.pBytes, unit), s.iCount);
      EXPECT_EQ(unit, 0xFFFD);
      EXPECT_EQ(Unicode::UTF8toUCS2(s.pBytes), 0xFFFD);
    }
  }
}

TEST(UnicodeTest, LeadBytesGiveSequenceLengths) {
  struct Lead {
    unsigned char iByte;
    unsigned char iCount;
  } const leads[] = {{0x00, 1}, {0x61, 1}, {0x80, 0}, {0xBF, 0}, {0xC3, 2}, {0xE2, 3},
                     {0xF0, 4}, {0xF8, 5}, {0xFC, 6}, {0xFE, 0}, {0xFF, 0}};
  for (Lead const& l : leads) {
    // A single byte without a terminator: the length has to come from the lead byte alone.
    // Continuation bytes, 0xFE and 0xFF lead nothing and give 0.
    char byte = static_cast<char>(l.iByte);
    EXPECT_EQ(Unicode::UTF8CharByteCount(&byte), l.iCount) << std::hex << int(l.iByte);
  }
  // The cast selects the overload that takes a pointer.
  EXPECT_EQ(Unicode::UTF8CharByteCount(static_cast<char const*>(nullptr)), 0);
}

TEST(UnicodeTest, MalformedSequencesGiveZeroAndStopAtTheFirstBadByte) {
  struct Bad {
    char const* pBytes;
    unsigned int iSize;  // bytes that may be read, terminator included
  } const bad[] = {
      {"\xC3\x41", 3},      {"\xA9", 2},              {"\xE2\x82", 3},      {"\xF0\x9F\x98", 4},
      {"\xF0\x9F\x41\x80", 5}, {"\xFE\x80", 3},       {"\xFF", 2},          {"\xC3", 2},
  };
  for (Bad const& b : bad) {
    // Copied into a block of exactly its size, so that a read past the terminator is caught.
    char* block = new char[b.iSize];
    std::memcpy(block, b.pBytes, b.iSize);
    // A value other than zero, to show that a failed decode clears the output rather than leaving
    // it.
    unsigned int value = 1234;
    // In a cut-off sequence the terminator is the first byte that is no continuation, so decoding
    // must end there.
    EXPECT_EQ(Unicode::UTF8toUCS4(block, value), 0) << b.pBytes;
    EXPECT_EQ(value, 0u);
    unsigned short unit = 1234;
    EXPECT_EQ(Unicode::UTF8toUCS2(block, unit), 0);
    EXPECT_EQ(unit, 0);
    delete[] block;
  }
  unsigned int value = 1234;
  EXPECT_EQ(Unicode::UTF8toUCS4(nullptr, value), 0);
  EXPECT_EQ(value, 0u);
  // Five- and six-byte forms decode as they stand.
  EXPECT_EQ(Unicode::UTF8toUCS4("\xF8\x88\x80\x80\x80", value), 5);
  // The lead byte adds no bits here; 0x88 adds 8, shifted by three groups of six: 8 << 18 =
  // 0x200000.
  EXPECT_EQ(value, 0x200000u);
  EXPECT_EQ(Unicode::UTF8toUCS4("\xFD\xBF\xBF\xBF\xBF\xBF", value), 6);
  // One bit from the lead byte and five groups of six, all set, make 31 bits.
  EXPECT_EQ(value, 0x7FFFFFFFu);
}

TEST(UnicodeTest, ValuesWithoutAFourByteFormWriteNothing) {
  char out[4] = {'#', '#', '#', '#'};
  // Four bytes carry 21 bits and this value needs 22. The longer forms can be decoded but are not
  // written.
  EXPECT_EQ(Unicode::UCS4toUTF8(0x200000, out), 0);
  EXPECT_EQ(out[0], '#');
  EXPECT_EQ(Unicode::UTF8CharByteCount(0x200000u), 0);
  EXPECT_EQ(Unicode::UCS4toUTF8(0x41, nullptr), 0);
}

TEST(UnicodeTest, StringCharCountSkipsContinuationBytes) {
  // The literal is split because b is a hex digit and would otherwise be read as part of the
  // escape before it.
  EXPECT_EQ(Unicode::UTF8StringCharCount("a\xC3\xA9" "b"), 3u);
  EXPECT_EQ(Unicode::UTF8StringCharCount("\xF0\x9F\x98\x80!"), 2u);
  EXPECT_EQ(Unicode::UTF8StringCharCount(""), 0u);
  EXPECT_EQ(Unicode::UTF8StringCharCount(nullptr), 0u);

  // Walking a text sequence by sequence, advancing one byte past anything invalid.
  char const text[] = "x\xF0\x9F\x98\x80\xA9\xE2\x82\xACy";
  unsigned int const expected[] = {'x', 0x1F600, 0, 0x20AC, 'y'};
  unsigned int n = 0;
  for (char const* p = text; *p;) {
    unsigned int value;
    unsigned char count = Unicode::UTF8toUCS4(p, value);
    // Stops the test before the index leaves the array, should the walk yield too many characters.
    ASSERT_LT(n, 5u);
    EXPECT_EQ(value, expected[n++]);
    // The stray 0xA9 gives a count of 0; without the step of one the loop would stay on it
    // forever.
    p += count ? count : 1;
  }
  EXPECT_EQ(n, 5u);
}

}  // namespace
