/*
 * Runs an inverse FFT over an N x N grid of complex values and rescales the real part into a
 * height map. A caller sizes the work arrays with Initialize, hands over a grid with SetSource,
 * then calls Execute and Normalize in that order. Execute reloads both arrays from the caller's
 * grid on each run, so that grid must stay alive. Normalize overwrites the real values in place,
 * so it needs a fresh Execute before it is applied again.
 */
#include "LowLevel/Core/IFFTransform.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

IFFTransform::IFFTransform() : pSource(nullptr), pReal(nullptr), pImaginary(nullptr), iN(-1), fMaximalValue(-1.0f) {}

IFFTransform::~IFFTransform() { FreeArrays(); }

IFFTransform& IFFTransform::operator=(IFFTransform const& other) {
  // The arrays are freed before anything is copied, so without this return a self-assignment would
  // destroy its own values.
  if (&other == this) return *this;
  FreeArrays();
  iN = -1;
  if (other.pReal && Initialize(other.iN)) {
    std::size_t bytes = std::size_t(iN) * std::size_t(iN) * sizeof(float);
    std::memcpy(pReal, other.pReal, bytes);
    std::memcpy(pImaginary, other.pImaginary, bytes);
  }
  iN = other.iN;
  pSource = other.pSource;
  fMaximalValue = other.fMaximalValue;
  return *this;
}

void IFFTransform::FreeArrays() {
  FreeArray(pReal);
  FreeArray(pImaginary);
}

bool IFFTransform::Initialize(int n) {
  // Tested before anything is freed, so a refused size keeps the old grid. A side of 32768 gives
  // 2^30 cells; the next power, 65536, would give 2^32 and wrap to 0.
  if (n <= 0 || n > 32768 || !Math::IsPowerOf2(static_cast<unsigned int>(n))) return false;
  FreeArrays();
  iN = n;
  unsigned int cells = static_cast<unsigned int>(n) * static_cast<unsigned int>(n);
  if (AllocArray(cells, pReal) && AllocArray(cells, pImaginary)) return true;
  FreeArrays();
  iN = -1;
  return false;
}

bool IFFTransform::SetSource(Vector2 const* grid) {
  if (!grid) return false;
  pSource = grid;
  return true;
}

// The radix-2 recurrence: (c1, c2) is the root of unity of the current level, reached by half-angle
// steps from -1; its positive sine makes the transform the inverse one.
void IFFTransform::Transform(float* x, float* y, unsigned int n, unsigned int stride, unsigned int levels) {
  double c1 = -1.0, c2 = 0.0;
  unsigned int l2 = 1;
  for (unsigned int level = 0; level < levels; ++level) {
    unsigned int l1 = l2;
    l2 <<= 1;
    double u1 = 1.0, u2 = 0.0;
    for (unsigned int j = 0; j < l1; ++j) {
      for (unsigned int i = j; i < n; i += l2) {
        float* xi = x + std::size_t(i) * stride;
        float* yi = y + std::size_t(i) * stride;
        float* xi1 = x + std::size_t(i + l1) * stride;
        float* yi1 = y + std::size_t(i + l1) * stride;
        double t1 = u1 * *xi1 - u2 * *yi1;
        double t2 = u1 * *yi1 + u2 * *xi1;
        *xi1 = static_cast<float>(*xi - t1);
        *yi1 = static_cast<float>(*yi - t2);
        *xi = static_cast<float>(*xi + t1);
        *yi = static_cast<float>(*yi + t2);
      }
      // z holds the new u1 because the next line still needs the old one.
      double z = u1 * c1 - u2 * c2;
      u2 = u1 * c2 + u2 * c1;
      u1 = z;
    }
    // c2 goes first since both lines read the old c1. From (-1, 0) the steps give (0, 1), then
    // (0.707, 0.707): a half, a quarter and an eighth of a turn.
    c2 = std::sqrt((1.0 - c1) / 2.0);
    c1 = std::sqrt((1.0 + c1) / 2.0);
  }
}

bool IFFTransform::Execute() {
  if (!pReal || !pImaginary || !pSource) return false;
  unsigned int levels = 0;
  while ((1u << levels) < static_cast<unsigned int>(iN)) ++levels;
  unsigned int n = 1u << levels;
  iN = static_cast<int>(n);
  unsigned int cells = n * n;
  for (unsigned int i = 0; i < cells; ++i) {
    pReal[i] = pSource[i].x;
    pImaginary[i] = pSource[i].y;
  }

  // Bit-reversal order, rows first, then the columns within every row.
  auto swapCells = [this](unsigned int a, unsigned int b) {
    float t = pReal[a];
    pReal[a] = pReal[b];
    pReal[b] = t;
    t = pImaginary[a];
    pImaginary[a] = pImaginary[b];
    pImaginary[b] = t;
  };
  // j is i with its bits reversed, stepped by adding one from the top bit down. For n = 8 it runs
  // 0, 4, 2, 6, 1, 5, 3, 7. Swapping only when i < j exchanges each pair once instead of swapping
  // it back.
  unsigned int j = 0;
  for (unsigned int i = 0; i + 1 < n; ++i) {
    if (i < j) {
      for (unsigned int c = 0; c < n; ++c) swapCells(i * n + c, j * n + c);
    }
    unsigned int m = n >> 1;
    while (m >= 1 && j >= m) {
      j -= m;
      m >>= 1;
    }
    j += m;
  }
  for (unsigned int row = 0; row < n; ++row) {
    j = 0;
    for (unsigned int i = 0; i + 1 < n; ++i) {
      if (i < j) swapCells(row * n + i, row * n + j);
      unsigned int m = n >> 1;
      while (m >= 1 && j >= m) {
        j -= m;
        m >>= 1;
      }
      j += m;
    }
  }

  for (unsigned int row = 0; row < n; ++row) Transform(pReal + row * n, pImaginary + row * n, n, 1, levels);
  for (unsigned int column = 0; column < n; ++column) Transform(pReal + column, pImaginary + column, n, n, levels);

  for (unsigned int row = 0; row < n; ++row) {
    for (unsigned int column = 0; column < n; ++column) {
      // Alternating signs put zero frequency at source cell (n/2, n/2) instead of (0, 0). The even
      // cells take the minus, so the whole field is negated as well.
      if (((row + column) & 1u) == 0) pReal[row * n + column] = -pReal[row * n + column];
    }
  }
  return true;
}

bool IFFTransform::Normalize(float scale) {
  if (!pReal) return false;
  unsigned int cells = static_cast<unsigned int>(iN) * static_cast<unsigned int>(iN);
  if (scale == 0.0f) {
    float lo = 10000000.0f, hi = -10000000.0f;
    for (unsigned int i = 0; i < cells; ++i) {
      if (pReal[i] < lo) lo = pReal[i];
      if (pReal[i] > hi) hi = pReal[i];
    }
    float largest = Math::Max(std::fabs(lo), std::fabs(hi));
    if (largest > fMaximalValue) fMaximalValue = largest;
    // The small addend keeps the division below finite for a grid of zeros.
    scale = fMaximalValue + 1e-6f;
  }
  float factor = 1.0f / (2.0f * scale);
  for (unsigned int i = 0; i < cells; ++i) pReal[i] = Math::Clamp((pReal[i] + scale) * factor, 0.0f, 1.0f);
  return true;
}

}  // namespace Veldra::EngineCore
