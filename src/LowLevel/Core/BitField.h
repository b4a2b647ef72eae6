#pragma once
// Flag sets of 8 to 256 bits, held by value. Bit n is bit (n mod 32) of 32-bit word (n div 32); the
// wide fields are halves of the next smaller one, lower half first. A bit number past the width is
// the caller's error but never reaches outside the field: the wide fields send it to the last word,
// the 8- and 16-bit fields ignore it.

namespace Veldra::EngineCore {

// The one-word fields: the whole word is readable and settable; bit n is bit (n mod 32) of the word,
// so a number at or past the width changes nothing and reads false.
template <typename Word>
class NarrowBitField {
public:
  explicit NarrowBitField(Word iValue = 0) : iBits(iValue) {}
  void Set(unsigned int n, bool b) {
    unsigned int mask = 1u << (n % 32);
    iBits = static_cast<Word>(b ? (iBits | mask) : (iBits & ~mask));
  }
  bool Get(unsigned int n) const { return (iBits & (1u << (n % 32))) != 0; }
  void SetAll(bool b) { iBits = b ? static_cast<Word>(~Word(0)) : Word(0); }
  Word GetBits() const { return iBits; }
  void SetBits(Word iValue) { iBits = iValue; }

private:
  Word iBits;
};

class BitField8 : public NarrowBitField<unsigned char> {
public:
  using NarrowBitField::NarrowBitField;
};

class BitField16 : public NarrowBitField<unsigned short> {
public:
  using NarrowBitField::NarrowBitField;
};

class BitField32 {
public:
  explicit BitField32(unsigned int iValue = 0) : iBits(iValue) {}
  void SetAll(bool b) { iBits = b ? 0xFFFFFFFFu : 0; }
  unsigned int GetBits() const { return iBits; }

private:
  unsigned int iBits;
};

// Multi-word fields: halving keeps every bit number inside the field (see the file comment).
template <unsigned int kWords>
class WideBitField {
public:
  WideBitField() : aWords{} {}
  void Set(unsigned int n, bool b) {
    unsigned int& word = aWords[WordOf(n)];
    unsigned int mask = 1u << (n % 32);
    word = b ? (word | mask) : (word & ~mask);
  }
  bool Get(unsigned int n) const { return (aWords[WordOf(n)] & (1u << (n % 32))) != 0; }
  void SetAll(bool b) {
    for (unsigned int& word : aWords) word = b ? 0xFFFFFFFFu : 0;
  }
  unsigned int GetWord(unsigned int i) const { return aWords[i]; }

private:
  static unsigned int WordOf(unsigned int n) {
    unsigned int word = 0;
    for (unsigned int half = kWords * 16; half >= 32; half /= 2) {
      if (n >= half) {
        n -= half;
        word += half / 32;
      }
    }
    return word;
  }

  unsigned int aWords[kWords];
};

class BitField64 : public WideBitField<2> {};
class BitField128 : public WideBitField<4> {};
class BitField256 : public WideBitField<8> {};

}  // namespace Veldra::EngineCore
