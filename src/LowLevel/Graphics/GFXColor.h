#pragma once
// The engine's packed colour: one 32-bit value 0xRRGGBBAA, red in the high byte and alpha in the low
// byte, so that in memory (little-endian) and in files its bytes run alpha, blue, green, red. Float
// and 16.16 views are conversions of the bytes.
//
// A byte reads as the float byte * 0.003921568859368563. A float becomes its byte as the float * 255
// taken in double precision, truncated toward zero and clamped to 0..255 (a NaN gives 0), so that
// colours read from outside always have defined bytes: 0.5 gives 127 and 1.0 gives 255. Operations
// that scale bytes (ScaleRF, operator*=) convert the byte times the factor the same way.

#include "LowLevel/Core/fixed32.h"

namespace Veldra::EngineCore {

class GFXColor {
public:
  GFXColor() : iValue(0) {}
  explicit GFXColor(unsigned int rgba) : iValue(rgba) {}
  GFXColor(float r, float g, float b, float a) : iValue(Pack(ToByte(r), ToByte(g), ToByte(b), ToByte(a))) {}

  void Set(unsigned char r, unsigned char g, unsigned char b, unsigned char a) { iValue = Pack(r, g, b, a); }
  void SetValue(unsigned int rgba) { iValue = rgba; }
  unsigned int GetValue() const { return iValue; }

  unsigned char GetR() const { return static_cast<unsigned char>(iValue >> 24); }
  unsigned char GetG() const { return static_cast<unsigned char>(iValue >> 16); }
  unsigned char GetB() const { return static_cast<unsigned char>(iValue >> 8); }
  unsigned char GetA() const { return static_cast<unsigned char>(iValue); }

  // Float channels.
  float GetRF() const { return ByteToFloat(GetR()); }
  float GetGF() const { return ByteToFloat(GetG()); }
  float GetBF() const { return ByteToFloat(GetB()); }
  float GetAF() const { return ByteToFloat(GetA()); }
  void SetRF(float f) { SetByte(kShiftR, ToByte(f)); }
  void SetGF(float f) { SetByte(kShiftG, ToByte(f)); }
  void SetBF(float f) { SetByte(kShiftB, ToByte(f)); }
  void SetAF(float f) { SetByte(kShiftA, ToByte(f)); }

  // 16.16 channels: the float channel * 65536 truncated toward zero; set from the value / 65536.
  fixed32 GetRX() const { return ToFixed(GetRF()); }
  fixed32 GetGX() const { return ToFixed(GetGF()); }
  fixed32 GetBX() const { return ToFixed(GetBF()); }
  fixed32 GetAX() const { return ToFixed(GetAF()); }
  void SetRX(fixed32 x) { SetRF(FromFixed(x)); }
  void SetGX(fixed32 x) { SetGF(FromFixed(x)); }
  void SetBX(fixed32 x) { SetBF(FromFixed(x)); }
  void SetAX(fixed32 x) { SetAF(FromFixed(x)); }

  // One channel times a factor.
  void ScaleRF(float s) { SetByte(kShiftR, ScaledByte(GetR(), s)); }
  void ScaleGF(float s) { SetByte(kShiftG, ScaledByte(GetG(), s)); }
  void ScaleBF(float s) { SetByte(kShiftB, ScaledByte(GetB(), s)); }
  void ScaleAF(float s) { SetByte(kShiftA, ScaledByte(GetA(), s)); }
  void ScaleRX(fixed32 s) { ScaleRF(FromFixed(s)); }
  void ScaleGX(fixed32 s) { ScaleGF(FromFixed(s)); }
  void ScaleBX(fixed32 s) { ScaleBF(FromFixed(s)); }
  void ScaleAX(fixed32 s) { ScaleAF(FromFixed(s)); }

  // Packed forms, named from the most significant byte; the three-channel forms in the low 24 bits.
  unsigned int GetR8G8B8A8() const { return iValue; }
  unsigned int GetR8G8B8() const { return iValue >> 8; }
  unsigned int GetB8G8R8A8() const { return Pack(GetB(), GetG(), GetR(), GetA()); }
  unsigned int GetB8G8R8() const { return Pack(GetB(), GetG(), GetR(), GetA()) >> 8; }
  unsigned int GetA8R8G8B8() const { return Pack(GetA(), GetR(), GetG(), GetB()); }
  unsigned int GetA8B8G8R8() const { return Pack(GetA(), GetB(), GetG(), GetR()); }
  void SetR8G8B8A8(unsigned int v) { iValue = v; }
  // Red, green and blue from the low 24 bits; alpha 255.
  void SetR8G8B8(unsigned int v) { iValue = (v << 8) | 0xFFu; }
  // Each channel's bits at the top of its byte, the low bits 0; alpha 255.
  void SetR5G6B5(unsigned short v);

  // Every channel, alpha included: sums capped at 255, differences floored at 0, the product of two
  // colours as the product of their float channels; times and divided by a factor as the float
  // channel times the factor (operator* caps the product at 1.0 first).
  GFXColor operator+(GFXColor const& other) const;
  GFXColor& operator+=(GFXColor const& other);
  GFXColor& operator-=(GFXColor const& other);
  GFXColor operator*(GFXColor const& other) const;
  GFXColor operator*(float f) const;
  GFXColor operator/(float f) const;
  GFXColor& operator*=(float f);
  GFXColor& operator/=(float f) { return *this *= 1.0f / f; }

  // Every byte complemented, alpha included.
  GFXColor GetInverse() const { return GFXColor(~iValue); }
  // Moves toward the target by t: below 1e-6 nothing changes, above 0.999999 the colour becomes the
  // target; otherwise each channel c becomes c + (k * (target - c)) / 255 with k = t * 255 truncated
  // and the division truncating toward zero.
  GFXColor& FadeToColor(GFXColor const& target, float t);

  bool operator==(GFXColor const& other) const { return iValue == other.iValue; }
  bool operator!=(GFXColor const& other) const { return iValue != other.iValue; }

  static constexpr float kByteToFloat = 0.003921568859368563f;
  // The conversion of every float channel.
  static unsigned char ToByte(float f);

private:
  enum : unsigned int { kShiftR = 24, kShiftG = 16, kShiftB = 8, kShiftA = 0 };

  static unsigned int Pack(unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
    return (static_cast<unsigned int>(r) << 24) | (static_cast<unsigned int>(g) << 16) |
           (static_cast<unsigned int>(b) << 8) | a;
  }
  static float ByteToFloat(unsigned char c) { return static_cast<float>(c) * kByteToFloat; }
  static fixed32 ToFixed(float f);
  static float FromFixed(fixed32 x) { return static_cast<float>(x.GetFixedValue()) / 65536.0f; }
  // The byte of (c as a float) * 255 * s.
  static unsigned char ScaledByte(unsigned char c, float s);
  void SetByte(unsigned int iShift, unsigned char c) {
    iValue = (iValue & ~(0xFFu << iShift)) | (static_cast<unsigned int>(c) << iShift);
  }

  unsigned int iValue;  // 0xRRGGBBAA
};

}  // namespace Veldra::EngineCore
