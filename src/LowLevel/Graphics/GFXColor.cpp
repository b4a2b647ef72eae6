/*
 * Converts between float, 16.16 and packed byte channels and does the colour arithmetic. Float
 * results pass through one truncating, clamping conversion, while sums, differences and fades work
 * on the bytes directly. The compound operators change the colour in place; the others build a new
 * one.
 */
#include "LowLevel/Graphics/GFXColor.h"

#include <cmath>

#include "LowLevel/Core/Math.h"

namespace Veldra::EngineCore {

namespace {

// A byte from a value already scaled to 0..255: truncated in double precision (an integral value
// below 2^24 is exact as a float), then through the engine's one float-to-integer conversion.
unsigned char ClampToByte(double v) {
  int i = Math::FloatToInt(static_cast<float>(std::trunc(v)));
  return static_cast<unsigned char>(i < 0 ? 0 : (i > 255 ? 255 : i));
}

unsigned char SaturatedSum(unsigned char a, unsigned char b) {
  unsigned int s = static_cast<unsigned int>(a) + b;
  return static_cast<unsigned char>(s > 255 ? 255 : s);
}

unsigned char FlooredDifference(unsigned char a, unsigned char b) { return a > b ? a - b : 0; }

}  // namespace

unsigned char GFXColor::ToByte(float f) { return ClampToByte(static_cast<double>(f) * 255.0); }

fixed32 GFXColor::ToFixed(float f) {
  fixed32 x;
  x.SetFixedValue(Math::FloatToInt(f * 65536.0f));
  return x;
}

unsigned char GFXColor::ScaledByte(unsigned char c, float s) {
  // The byte-to-float constant lies slightly above 1/255, so truncation does not lose a step: a
  // factor of 1 gives each byte back unchanged.
  return ClampToByte(static_cast<double>(ByteToFloat(c)) * 255.0 * s);
}

void GFXColor::SetR5G6B5(unsigned short v) {
  // The low bits stay 0 rather than repeating the high ones, so 0xFFFF becomes 248, 252, 248 and
  // not full white.
  Set(static_cast<unsigned char>((v >> 8) & 0xF8), static_cast<unsigned char>((v >> 3) & 0xFC),
      static_cast<unsigned char>((v << 3) & 0xFF), 255);
}

GFXColor GFXColor::operator+(GFXColor const& other) const {
  GFXColor oSum(*this);
  return oSum += other;
}

GFXColor& GFXColor::operator+=(GFXColor const& other) {
  Set(SaturatedSum(GetR(), other.GetR()), SaturatedSum(GetG(), other.GetG()), SaturatedSum(GetB(), other.GetB()),
      SaturatedSum(GetA(), other.GetA()));
  return *this;
}

GFXColor& GFXColor::operator-=(GFXColor const& other) {
  Set(FlooredDifference(GetR(), other.GetR()), FlooredDifference(GetG(), other.GetG()),
      FlooredDifference(GetB(), other.GetB()), FlooredDifference(GetA(), other.GetA()));
  return *this;
}

GFXColor GFXColor::operator*(GFXColor const& other) const {
  // A byte of 255 reads as exactly 1.0, so multiplying by opaque white changes nothing; 128 times
  // 128 gives 64.
  return GFXColor(GetRF() * other.GetRF(), GetGF() * other.GetGF(), GetBF() * other.GetBF(), GetAF() * other.GetAF());
}

GFXColor GFXColor::operator*(float f) const {
  auto Capped = [f](float c) { return Math::Min(c * f, 1.0f); };
  return GFXColor(Capped(GetRF()), Capped(GetGF()), Capped(GetBF()), Capped(GetAF()));
}

GFXColor GFXColor::operator/(float f) const {
  float fInverse = 1.0f / f;
  return GFXColor(GetRF() * fInverse, GetGF() * fInverse, GetBF() * fInverse, GetAF() * fInverse);
}

GFXColor& GFXColor::operator*=(float f) {
  Set(ScaledByte(GetR(), f), ScaledByte(GetG(), f), ScaledByte(GetB(), f), ScaledByte(GetA(), f));
  return *this;
}

GFXColor& GFXColor::FadeToColor(GFXColor const& target, float t) {
  if (t < 1e-6f) return *this;
  if (t > 0.999999f) {
    iValue = target.iValue;
    return *this;
  }
  // Here k is at most 254, so only the branch above reaches the target exactly. At t = 0.5, k is
  // 127: 10 toward 20 gives 14, and 20 toward 10 gives 16, because the division truncates toward
  // zero in both directions.
  int k = Math::FloatToInt(t * 255.0f);
  auto Fade = [k](unsigned char c, unsigned char to) {
    return static_cast<unsigned char>(c + (k * (static_cast<int>(to) - c)) / 255);
  };
  Set(Fade(GetR(), target.GetR()), Fade(GetG(), target.GetG()), Fade(GetB(), target.GetB()),
      Fade(GetA(), target.GetA()));
  return *this;
}

}  // namespace Veldra::EngineCore
