#pragma once
// Reading UTF-8 one character at a time, as both the input layer (typed texts) and the engine's
// text functions do. Lead bytes of up to six bytes are accepted, as the original UTF-8 allowed.

namespace Veldra::Platform::UTF8 {

// The byte count of the sequence that the lead byte starts: 1 to 6, or 0 for a byte that starts none
// (a continuation byte, 0xFE, 0xFF) and for a null pointer.
inline unsigned char SequenceLength(char const* pLead) {
  if (!pLead) return 0;
  auto b = static_cast<unsigned char>(*pLead);
  if (b < 0x80) return 1;
  if ((b & 0xE0) == 0xC0) return 2;
  if ((b & 0xF0) == 0xE0) return 3;
  if ((b & 0xF8) == 0xF0) return 4;
  if ((b & 0xFC) == 0xF8) return 5;
  if ((b & 0xFE) == 0xFC) return 6;
  return 0;
}

// The code point of the sequence at pBytes and its byte count; 0 (code point 0) when the lead byte
// starts no sequence or a byte before its end does not continue it (the terminator among them).
// Overlong forms and surrogates are not refused.
inline unsigned char Decode(char const* pBytes, unsigned int& oCodePoint) {
  // Bits of the value carried by the lead byte of a sequence of n bytes.
  static constexpr unsigned char kLeadMask[7] = {0, 0x7F, 0x1F, 0x0F, 0x07, 0x03, 0x01};
  oCodePoint = 0;
  unsigned char const n = SequenceLength(pBytes);
  if (n == 0) return 0;
  unsigned int iValue = static_cast<unsigned char>(pBytes[0]) & kLeadMask[n];
  for (unsigned char i = 1; i < n; ++i) {
    auto b = static_cast<unsigned char>(pBytes[i]);
    if ((b & 0xC0) != 0x80) return 0;
    iValue = (iValue << 6) | (b & 0x3F);
  }
  oCodePoint = iValue;
  return n;
}

// What a text shows in place of a sequence that cannot be read.
constexpr unsigned int kReplacementCharacter = 0xFFFD;

}  // namespace Veldra::Platform::UTF8
