#pragma once
// A periodic modulator evaluated over time: a shape, a base value, an amplitude, a phase and a
// frequency. The HUD animates element size, opacity and luminance with it; files store it whole.

namespace Veldra::EngineCore {

class File;

class Wave {
public:
  enum ShapeType : unsigned char {
    kWaveTypeConstant = 0,
    kWaveTypeSinus = 1,
    kWaveTypeTriangle = 2,
    kWaveTypeSquare = 3,
    kWaveTypeSawtooth = 4,
    kWaveTypeSawtoothInv = 5,
    kWaveTypeSinusNoise = 6,
  };

  Wave()
      : iShapeType(kWaveTypeConstant),
        iReserved8(0),
        iReserved16(0),
        fBase(0.0f),
        fAmplitude(0.0f),
        fPhase(0.0f),
        fFrequency(0.0f) {}

  ShapeType GetShapeType() const { return iShapeType; }
  void SetShapeType(ShapeType shape) { iShapeType = shape; }
  float GetBase() const { return fBase; }
  void SetBase(float base) { fBase = base; }
  float GetAmplitude() const { return fAmplitude; }
  void SetAmplitude(float amplitude) { fAmplitude = amplitude; }
  float GetPhase() const { return fPhase; }
  void SetPhase(float phase) { fPhase = phase; }
  float GetFrequency() const { return fFrequency; }
  void SetFrequency(float frequency) { fFrequency = frequency; }

  // amplitude * shape(a) + base, a being the fractional part of frequency * t + phase with the sign
  // of that sum. An unknown shape contributes 0, leaving the base.
  float Evaluate(float t) const;

private:
  // The stream stores the two reserved fields with the wave; nothing else reads them.
  friend class File;

  ShapeType iShapeType;
  unsigned char iReserved8;
  unsigned short iReserved16;
  float fBase;
  float fAmplitude;
  float fPhase;
  float fFrequency;
};

}  // namespace Veldra::EngineCore
