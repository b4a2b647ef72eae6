// Matrix product, vector transform and quaternion slerp, each against the same operation written as a
// plain loop over floats in the same run. The engine's product and transforms run once on the
// four-wide path and once on the scalar path.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Core/Vector3.h"

using namespace Veldra::EngineCore;

namespace {

// Times math operations over one shared set of random inputs, built once on first use and
// read-only afterwards. A case fetches that set and sizes its output before the timed loop, then
// handles kCount elements per pass and reports them as items, so engine and plain-loop rates
// compare directly. The wide and scalar variants share one body, which sets the process-wide path
// flag before timing starts.
constexpr int kCount = 1024;

// The fixed seed repeats the same inputs from run to run. Rotations are normalized because the
// plain slerp takes the arc cosine of their dot product, which is the angle only for unit
// quaternions.
struct Data {
  std::vector<Matrix44> matrices;
  std::vector<Vector3> points;
  std::vector<Quaternion> rotations;
  Data() {
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> u(-1, 1);
    for (int i = 0; i < kCount; ++i) {
      float values[16];
      for (float& v : values) v = u(rng);
      matrices.emplace_back(values);
      points.emplace_back(u(rng) * 10, u(rng) * 10, u(rng) * 10);
      Quaternion q(u(rng), u(rng), u(rng), u(rng));
      rotations.push_back(q.Normalize());
    }
  }
};

Data const& GetData() {
  static Data const data;
  return data;
}

// Asking for the wide path is not enough: where detection fails, the flag stays false and the wide
// cases run scalar code too. The flag outlives the call.
void SelectPath(bool wide) { Math::bSupportSSE = wide && Math::DetectSSE(); }

void MatrixMultiplyEngine(benchmark::State& state, bool wide) {
  SelectPath(wide);
  Data const& d = GetData();
  std::vector<Matrix44> out(kCount);
  for (auto _ : state) {
    // Pairs each matrix with its mirror, 0 with 1023 and 511 with 512, so with an even count none
    // is multiplied by itself.
    for (int i = 0; i < kCount; ++i) out[i] = d.matrices[i] * d.matrices[kCount - 1 - i];
    // Exposing the buffer and clobbering memory makes the compiler treat the results as read;
    // otherwise it could drop the stores.
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_MatrixMultiply_EngineSSE(benchmark::State& state) { MatrixMultiplyEngine(state, true); }
void BM_MatrixMultiply_EngineScalar(benchmark::State& state) { MatrixMultiplyEngine(state, false); }

void BM_MatrixMultiply_PlainLoop(benchmark::State& state) {
  Data const& d = GetData();
  std::vector<float> out(16 * kCount);
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) {
      float const* a = d.matrices[i];
      float const* b = d.matrices[kCount - 1 - i];
      float* r = &out[16 * i];
      for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
          float sum = 0.0f;
          // Column-major product: element 4 * c + row is row of a times column c of b. For c = 3
          // and row = 1, r[13] sums a[1], a[5], a[9], a[13] times b[12] to b[15].
          for (int k = 0; k < 4; ++k) sum += a[4 * k + row] * b[4 * c + k];
          r[4 * c + row] = sum;
        }
      }
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

void TransformEngine(benchmark::State& state, bool wide) {
  SelectPath(wide);
  Data const& d = GetData();
  Matrix44 const& m = d.matrices[0];
  std::vector<Vector3> out(kCount);
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) out[i] = m.TransformVector34(d.points[i]);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_TransformVector34_EngineSSE(benchmark::State& state) { TransformEngine(state, true); }
void BM_TransformVector34_EngineScalar(benchmark::State& state) { TransformEngine(state, false); }

void BM_BatchTransformVector34_Engine(benchmark::State& state) {
  Data const& d = GetData();
  std::vector<Vector3> out(kCount);
  for (auto _ : state) {
    // One call covers the whole array; both strides are sizeof(Vector3) because the vectors lie
    // packed.
    d.matrices[0].BatchTransformVector34(kCount, d.points.data(), sizeof(Vector3), out.data(), sizeof(Vector3));
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_TransformVector34_PlainLoop(benchmark::State& state) {
  Data const& d = GetData();
  float const* m = d.matrices[0];
  std::vector<float> out(3 * kCount);
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) {
      float const* p = d.points[i];
      for (int row = 0; row < 3; ++row) {
        // Starts from the translation in elements 12 to 14, which treats the point's fourth
        // component as 1. The matrix's bottom row is not read and nothing is divided by w.
        float sum = m[12 + row];
        for (int k = 0; k < 3; ++k) sum += m[4 * k + row] * p[k];
        out[3 * i + row] = sum;
      }
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_Slerp_Engine(benchmark::State& state) {
  Data const& d = GetData();
  std::vector<Quaternion> out(kCount);
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) out[i].Slerp(d.rotations[i], d.rotations[kCount - 1 - i], 0.3f);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_Slerp_PlainLoop(benchmark::State& state) {
  Data const& d = GetData();
  std::vector<float> out(4 * kCount);
  float const t = 0.3f;
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) {
      float const* p = d.rotations[i];
      float const* q = d.rotations[kCount - 1 - i];
      float dot = 0.0f;
      for (int k = 0; k < 4; ++k) dot += p[k] * q[k];
      // q and -q are the same rotation, so a negative dot flips q to take the shorter arc.
      float sign = dot < 0.0f ? -1.0f : 1.0f;
      dot *= sign;
      float a = 1.0f - t, b = t;
      // Nearly equal rotations keep the linear weights, since the sine would approach zero as a
      // divisor. A dot rounded above 1 also lands here and never reaches acos. Traced for a raw
      // dot of -0.5: sign is -1, theta about 1.047, a about 0.773 and b about 0.357, so q is
      // weighted by -0.357.
      if (1.0f - dot > 1e-6f) {
        float theta = std::acos(dot);
        float s = std::sin(theta);
        a = std::sin((1.0f - t) * theta) / s;
        b = std::sin(t * theta) / s;
      }
      for (int k = 0; k < 4; ++k) out[4 * i + k] = a * p[k] + b * sign * q[k];
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

}  // namespace

// Registered in groups, so the engine's figures print beside the plain loop they are measured
// against.
BENCHMARK(BM_MatrixMultiply_EngineSSE);
BENCHMARK(BM_MatrixMultiply_EngineScalar);
BENCHMARK(BM_MatrixMultiply_PlainLoop);
BENCHMARK(BM_TransformVector34_EngineSSE);
BENCHMARK(BM_TransformVector34_EngineScalar);
BENCHMARK(BM_BatchTransformVector34_Engine);
BENCHMARK(BM_TransformVector34_PlainLoop);
BENCHMARK(BM_Slerp_Engine);
BENCHMARK(BM_Slerp_PlainLoop);
