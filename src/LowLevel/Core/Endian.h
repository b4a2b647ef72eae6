#pragma once
// Byte-order conversion between the machine and little- or big-endian data. The engine's own files are
// little-endian, so on this platform the little-endian forms change nothing and the big-endian forms
// reverse the bytes. ToBig and FromBig are the same operation, as are ToLittle and FromLittle.

namespace Veldra::EngineCore {

class Endian {
public:
  Endian& operator=(Endian const&) { return *this; }

  // Asked at run time: whether the first byte of the integer 1 holds the 1.
  static bool IsLittle();
  static bool IsBig() { return !IsLittle(); }

  static float FromLittle(float v) { return IsLittle() ? v : FlipFloat(v); }
  static unsigned int FromLittle(unsigned int v) { return IsLittle() ? v : Flip32(v); }
  static int FromLittle(int v) { return IsLittle() ? v : Flip32(v); }
  static unsigned short FromLittle(unsigned short v) { return IsLittle() ? v : Flip16(v); }
  static short FromLittle(short v) { return IsLittle() ? v : Flip16(v); }
  static float ToLittle(float v) { return FromLittle(v); }
  static unsigned int ToLittle(unsigned int v) { return FromLittle(v); }
  static int ToLittle(int v) { return FromLittle(v); }
  static unsigned short ToLittle(unsigned short v) { return FromLittle(v); }
  static short ToLittle(short v) { return FromLittle(v); }

  static float FromBig(float v) { return IsBig() ? v : FlipFloat(v); }
  static unsigned int FromBig(unsigned int v) { return IsBig() ? v : Flip32(v); }
  static int FromBig(int v) { return IsBig() ? v : Flip32(v); }
  static unsigned short FromBig(unsigned short v) { return IsBig() ? v : Flip16(v); }
  static short FromBig(short v) { return IsBig() ? v : Flip16(v); }
  static float ToBig(float v) { return FromBig(v); }
  static unsigned int ToBig(unsigned int v) { return FromBig(v); }
  static int ToBig(int v) { return FromBig(v); }
  static unsigned short ToBig(unsigned short v) { return FromBig(v); }
  static short ToBig(short v) { return FromBig(v); }

  // In place over count elements.
  template <typename T>
  static void FromLittle(unsigned int count, T* values) {
    if (IsLittle()) return;
    for (unsigned int i = 0; i < count; ++i) values[i] = FromLittle(values[i]);
  }
  template <typename T>
  static void ToLittle(unsigned int count, T* values) { FromLittle(count, values); }
  template <typename T>
  static void FromBig(unsigned int count, T* values) {
    if (IsBig()) return;
    for (unsigned int i = 0; i < count; ++i) values[i] = FromBig(values[i]);
  }
  template <typename T>
  static void ToBig(unsigned int count, T* values) { FromBig(count, values); }

private:
  static unsigned int Flip32(unsigned int v);
  static int Flip32(int v);
  static unsigned short Flip16(unsigned short v);
  static short Flip16(short v);
  // Through the bit pattern, so no value is touched by a float conversion.
  static float FlipFloat(float v);
};

}  // namespace Veldra::EngineCore
