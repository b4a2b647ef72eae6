#pragma once
// A two-dimensional inverse radix-2 transform over a square grid of complex values, with the real
// result normalised into [0, 1]: the scene's ocean turns its wave spectrum into a height field with it.
// The result is not scaled by 1 / N; Normalize maps it into [0, 1] instead.

#include "LowLevel/Core/Vector2.h"

namespace Veldra::EngineCore {

class IFFTransform {
public:
  IFFTransform();
  IFFTransform(IFFTransform const&) = delete;
  ~IFFTransform();
  // Copies the fields and the contents of the arrays into arrays of its own; the source grid is the
  // caller's and stays shared.
  IFFTransform& operator=(IFFTransform const& other);

  // n must be a power of two (1, 2, 4, ...) whose grid fits 32-bit counts; otherwise false with the old
  // arrays kept. False, without arrays, when memory runs out.
  bool Initialize(int n);
  // The caller's grid of N x N values (x real, y imaginary), row by row; not owned. False for null.
  bool SetSource(Vector2 const* grid);
  // False without arrays or without a source grid.
  bool Execute();
  // Maps every real value v to (v + scale) / (2 scale), clamped to [0, 1]. A scale of 0 takes the
  // largest magnitude seen so far, by this call or an earlier one, plus 1e-6. False without arrays.
  bool Normalize(float scale);

  // No range check: row and column stay below N.
  float GetValue(int row, int column) const { return pReal[row * iN + column]; }
  float* GetData() const { return pReal; }
  int GetFFTResolution() const { return iN; }
  float GetMaximalValue() const { return fMaximalValue; }

private:
  void FreeArrays();
  // One inverse transform of n = 2^levels values spaced `stride` apart.
  static void Transform(float* x, float* y, unsigned int n, unsigned int stride, unsigned int levels);

  Vector2 const* pSource;
  float* pReal;
  float* pImaginary;
  int iN;
  float fMaximalValue;
};

}  // namespace Veldra::EngineCore
