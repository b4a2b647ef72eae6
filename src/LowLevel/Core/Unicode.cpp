#include "LowLevel/Core/Unicode.h"

namespace Veldra::EngineCore {

namespace {

// Bits of the value carried by the lead byte of a sequence of n bytes.
unsigned char const kLeadMask[7] = {0, 0x7F, 0x1F, 0x0F, 0x07, 0x03, 0x01};

}  // namespace

unsigned char Unicode::UTF8CharByteCount(char const* lead) {
  if (!lead) return 0;
  auto b = static_cast<unsigned char>(*lead);
  if (b < 0x80) return 1;
  if ((b & 0xE0) == 0xC0) return 2;
  if ((b & 0xF0) == 0xE0) return 3;
  if ((b & 0xF8) == 0xF0) return 4;
  if ((b & 0xFC) == 0xF8) return 5;
  if ((b & 0xFE) == 0xFC) return 6;
  return 0;
}

unsigned char Unicode::UTF8CharByteCount(unsigned short codePoint) {
  if (codePoint < 0x80) return 1;
  if (codePoint < 0x800) return 2;
  return 3;
}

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
  codePoint = 0;
  unsigned char n = UTF8CharByteCount(bytes);
  if (n == 0) return 0;
  unsigned int value = static_cast<unsigned char>(bytes[0]) & kLeadMask[n];
  for (unsigned char i = 1; i < n; ++i) {
    auto b = static_cast<unsigned char>(bytes[i]);
    // Stops at the first byte that does not continue the sequence (the terminator among them).
    if ((b & 0xC0) != 0x80) return 0;
    value = (value << 6) | (b & 0x3F);
  }
  codePoint = value;
  return n;
}

unsigned int Unicode::UTF8toUCS4(char const* bytes) {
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
  codePoint = value > 0xFFFF ? kReplacementCharacter : static_cast<unsigned short>(value);
  return n;
}

unsigned int Unicode::UTF8StringCharCount(char const* text) {
  if (!text) return 0;
  unsigned int count = 0;
  for (; *text; ++text) {
    if ((static_cast<unsigned char>(*text) & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace Veldra::EngineCore
