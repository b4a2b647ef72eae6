#pragma once
// Conversions between Unicode code points (16-bit UCS-2, 32-bit UCS-4) and UTF-8 byte sequences, one
// character at a time, for drawing and typing text. Pure functions, safe on any thread.
//
// Decoding reads a sequence byte by byte and stops at the first byte that is not a continuation byte,
// so a zero-terminated text is never read past its terminator, however malformed. Overlong forms,
// surrogates and values up to 0x7FFFFFFF (the old five- and six-byte forms) are decoded as they stand.

namespace Veldra::EngineCore {

class Unicode {
public:
  // The length of the sequence a lead byte starts: 1 to 6, or 0 for a continuation byte, 0xFE, 0xFF
  // or a null pointer.
  static unsigned char UTF8CharByteCount(char const* lead);
  // The bytes UCS2toUTF8 writes: 1 to 3.
  static unsigned char UTF8CharByteCount(unsigned short codePoint);
  // The bytes UCS4toUTF8 writes: 1 to 4, or 0 above 0x1FFFFF (no four-byte form).
  static unsigned char UTF8CharByteCount(unsigned int codePoint);

  // Writes the UTF-8 form (no terminator; room for 4 bytes needed) and answers its length. A value
  // above 0x1FFFFF has no four-byte form: nothing is written and 0 answered. Surrogate values are
  // encoded like any other.
  static unsigned char UCS4toUTF8(unsigned int codePoint, char* out);
  static unsigned char UCS2toUTF8(unsigned short codePoint, char* out);

  // Decodes one sequence: its length, with the value in codePoint; 0 and 0 for an invalid sequence
  // (a bad lead byte or a missing continuation byte). Callers advance by at least one byte then.
  static unsigned char UTF8toUCS4(char const* bytes, unsigned int& codePoint);
  static unsigned int UTF8toUCS4(char const* bytes);
  // As UTF8toUCS4 for one 16-bit unit: a character beyond 0xFFFF (a four-byte sequence) has no UCS-2
  // form and gives the replacement character 0xFFFD.
  static unsigned short UTF8toUCS2(char const* bytes);
  static unsigned char UTF8toUCS2(char const* bytes, unsigned short& codePoint);

  // The characters of a zero-terminated UTF-8 text: the bytes that are not continuation bytes. 0 for
  // a null pointer.
  static unsigned int UTF8StringCharCount(char const* text);

  static constexpr unsigned short kReplacementCharacter = 0xFFFD;
};

}  // namespace Veldra::EngineCore
