/*
 * Converts single characters between code points and UTF-8 without keeping any state. Encoding is
 * done here, with the 16-bit form widened into the 32-bit one, while decoding and lead byte
 * lengths come from Platform::UTF8 and are only adapted to the result types.
 */
#include "LowLevel/Core/Unicode.h"

#include "Platform/UTF8.h"

namespace Veldra::EngineCore {

unsigned char Unicode::UTF8CharByteCount(char const* lead) { return Platform::UTF8::SequenceLength(lead); }

unsigned char Unicode::UTF8CharByteCount(unsigned short codePoint) {
  if (codePoint < 0x80) return 1;
  if (codePoint < 0x800) return 2;
  return 3;
}

// The bounds must stay the same as in UCS4toUTF8, or a length computed beforehand would differ
// from the bytes written.
unsigned char Unicode::UTF8CharByteCount(unsigned int codePoint) {
  if (codePoint < 0x80) return 1;
  if (codePoint < 0x800) return 2;
  if (codePoint <= 0xFFFF) return 3;
  if (codePoint <= 0x1FFFFF) return 4;
  return 0;
}

unsigned char Unicode::UCS4toUTF8(unsigned int codePoint, char* out) {
  if (!out) return 0;
  unsigned int c = codePoint;
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<char>(0xC0 | (c >> 6));
    out[1] = static_cast<char>(0x80 | (c & 0x3F));
    return 2;
  }
  // Sixteen bits split 4 + 6 + 6: 0x20AC gives E2 82 AC.
  if (c <= 0xFFFF) {
    out[0] = static_cast<char>(0xE0 | (c >> 12));
    out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
  }
  if (c <= 0x1FFFFF) {
    out[0] = static_cast<char>(0xF0 | (c >> 18));
    out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (c & 0x3F));
    return 4;
  }
  return 0;
}

unsigned char Unicode::UCS2toUTF8(unsigned short codePoint, char* out) {
  return UCS4toUTF8(static_cast<unsigned int>(codePoint), out);
}

unsigned char Unicode::UTF8toUCS4(char const* bytes, unsigned int& codePoint) {
  return Platform::UTF8::Decode(bytes, codePoint);
}

unsigned int Unicode::UTF8toUCS4(char const* bytes) {
  // Left unset because decoding writes it even on failure; a result of 0 may therefore mean an
  // invalid sequence or a real zero character.
  unsigned int codePoint;
  UTF8toUCS4(bytes, codePoint);
  return codePoint;
}

unsigned short Unicode::UTF8toUCS2(char const* bytes) {
  unsigned short codePoint;
  UTF8toUCS2(bytes, codePoint);
  return codePoint;
}

unsigned char Unicode::UTF8toUCS2(char const* bytes, unsigned short& codePoint) {
  unsigned int value;
  unsigned char n = UTF8toUCS4(bytes, value);
  // The length still covers the whole sequence, so a caller steps over the character it could not
  // represent: 0x1F600 gives 0xFFFD and 4.
  codePoint = value > 0xFFFF ? kReplacementCharacter : static_cast<unsigned short>(value);
  return n;
}

unsigned int Unicode::UTF8StringCharCount(char const* text) {
  if (!text) return 0;
  unsigned int count = 0;
  for (; *text; ++text) {
    // C3 A9 counts once, for C3; a lead byte missing its continuation bytes still counts.
    if ((static_cast<unsigned char>(*text) & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace Veldra::EngineCore
