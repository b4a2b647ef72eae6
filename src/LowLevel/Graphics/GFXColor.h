#pragma once
// The engine's packed colour: one 32-bit value 0xRRGGBBAA, red in the high byte and alpha in the low
// byte, so that in memory (little-endian) and in files its bytes run alpha, blue, green, red.
//
// Channels built from floats are scaled by 255, their fraction dropped and clamped to 0..255; a NaN
// channel gives 0, so colours read from outside always have defined bytes.

namespace Veldra::EngineCore {

class GFXColor {
public:
  GFXColor() : iValue(0) {}
  explicit GFXColor(unsigned int rgba) : iValue(rgba) {}
  GFXColor(float r, float g, float b, float a)
      : iValue(Pack(ToByte(r), ToByte(g), ToByte(b), ToByte(a))) {}

  void Set(unsigned char r, unsigned char g, unsigned char b, unsigned char a) { iValue = Pack(r, g, b, a); }
  void SetValue(unsigned int rgba) { iValue = rgba; }

  unsigned int GetValue() const { return iValue; }
  unsigned char GetR() const { return static_cast<unsigned char>(iValue >> 24); }
  unsigned char GetG() const { return static_cast<unsigned char>(iValue >> 16); }
  unsigned char GetB() const { return static_cast<unsigned char>(iValue >> 8); }
  unsigned char GetA() const { return static_cast<unsigned char>(iValue); }
  float GetRF() const { return GetR() / 255.0f; }
  float GetGF() const { return GetG() / 255.0f; }
  float GetBF() const { return GetB() / 255.0f; }
  float GetAF() const { return GetA() / 255.0f; }

  bool operator==(GFXColor const& other) const { return iValue == other.iValue; }
  bool operator!=(GFXColor const& other) const { return iValue != other.iValue; }

private:
  static unsigned int Pack(unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
    return (static_cast<unsigned int>(r) << 24) | (static_cast<unsigned int>(g) << 16) | (static_cast<unsigned int>(b) << 8) | a;
  }
  static unsigned char ToByte(float f) {
    float scaled = f * 255.0f;
    if (!(scaled > 0.0f)) return 0;  // negative or NaN
    if (scaled >= 255.0f) return 255;
    return static_cast<unsigned char>(scaled);
  }

  unsigned int iValue;  // 0xRRGGBBAA
};

}  // namespace Veldra::EngineCore
