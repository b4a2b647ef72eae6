// Processor skinning of 10,000 vertices with four weights each, through the device's skinning into its
// skinning buffer, against a plain matrix-blend loop over the same vertices and matrices in the same
// run (positions and normals blended, normals normalised, texture coordinates copied). The counter
// "speed engine/baseline" is the baseline's time over the engine's; the goal is at least 0.8.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

using namespace Veldra::EngineCore;

namespace {

constexpr unsigned int kVertexCount = 10000;
// Vertices name their matrices by a byte, so this count must stay at or below 256.
constexpr unsigned int kMatrixCount = 32;

// One input vertex for the baseline: position, normal, texture coordinate, then four weights in
// 255ths, each paired with the matrix index in the same slot of m.
struct PlainVertex {
  float p[3];
  float n[3];
  float t[2];
  unsigned char w[4];
  unsigned char m[4];
};

// Holds the same vertices and matrices twice: as plain arrays for PlainBlend, and loaded into the
// device and its source buffer for the engine. Both sides must keep the same values, or the
// comparison at the end of the benchmark means nothing.
struct Scene {
  std::vector<Matrix44> aMatrices;
  std::vector<PlainVertex> aVertices;
  GFXDevice* pDevice = nullptr;
  GFXVertexBuffer* pSource = nullptr;

  Scene() : aMatrices(kMatrixCount), aVertices(kVertexCount) {
    // The fixed seed makes each run of the same build skin the same data.
    std::mt19937 oRandom(7);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    for (Matrix44& m : aMatrices) {
      Quaternion q(u(oRandom), u(oRandom), u(oRandom), u(oRandom));
      m.CreateTransfo(Vector3(u(oRandom), u(oRandom), u(oRandom)), q.Normalize());
    }
    for (PlainVertex& v : aVertices) {
      for (float& f : v.p) f = u(oRandom) * 10.0f;
      Vector3 n(u(oRandom), u(oRandom), u(oRandom));
      n.Normalize();
      // Copies three floats starting at x, so it relies on x, y and z lying next to each other in
      // Vector3.
      std::memcpy(v.n, &n.x, 12);
      v.t[0] = u(oRandom), v.t[1] = u(oRandom);
      // The weights add up to 255 (96 + 64 + 64 + 31), so scaling the blended position by 1/255
      // gives a true weighted average.
      unsigned char const aWeights[4] = {96, 64, 64, 31};
      for (unsigned int s = 0; s < 4; ++s) {
        v.w[s] = aWeights[s];
        v.m[s] = static_cast<unsigned char>(oRandom() % kMatrixCount);
      }
    }
    NewObject(pDevice);
    GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNTS, GFXVertexBuffer::kUsageStatic, kVertexCount, pSource);
    pSource->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0);
    for (unsigned int i = 0; i < kVertexCount; ++i) {
      PlainVertex const& v = aVertices[i];
      pSource->SetPosition(i, v.p);
      pSource->SetNormal(i, v.n);
      pSource->SetTexCoord(i, 0, v.t);
      for (unsigned char s = 0; s < 4; ++s) {
        pSource->SetSkinningWeight(i, s, v.w[s]);
        pSource->SetSkinningMatrixIndex(i, s, v.m[s]);
      }
    }
    pSource->Unlock();
    pSource->CalculateSkinningMaxWeights();
    // Added in array order, so that index k in a vertex means aMatrices[k] on both sides. The
    // vector is not resized afterwards, so the addresses handed over stay good while the Scene
    // lives.
    for (Matrix44 const& m : aMatrices) pDevice->AddSkinMatrix(&m);
    pDevice->SetVertexSource(pSource);
  }
  ~Scene() {
    // The source is detached from the device before it is released, and the device goes last.
    pDevice->SetVertexSource(nullptr);
    pSource->Release();
    DeleteObject(pDevice);
  }
};

// The baseline: the same blend, straight over the arrays.
void PlainBlend(Scene const& oScene, std::vector<float>& aOut) {
  float const* const* ppMatrices = nullptr;
  std::vector<float const*> aPointers(kMatrixCount);
  for (unsigned int i = 0; i < kMatrixCount; ++i) aPointers[i] = oScene.aMatrices[i];
  ppMatrices = aPointers.data();
  float* pOut = aOut.data();
  for (PlainVertex const& v : oScene.aVertices) {
    float S[3] = {0, 0, 0}, T[3] = {0, 0, 0};
    for (unsigned int s = 0; s < 4; ++s) {
      float const w = v.w[s];
      float const* m = ppMatrices[v.m[s]];
      // Elements 12 to 14 hold the translation, and each column takes four floats. The weight is
      // still in 255ths here; the scaling waits until the sum is complete.
      S[0] += w * (m[0] * v.p[0] + m[4] * v.p[1] + m[8] * v.p[2] + m[12]);
      S[1] += w * (m[1] * v.p[0] + m[5] * v.p[1] + m[9] * v.p[2] + m[13]);
      S[2] += w * (m[2] * v.p[0] + m[6] * v.p[1] + m[10] * v.p[2] + m[14]);
      // Normals are directions, so the translation is left out.
      T[0] += w * (m[0] * v.n[0] + m[4] * v.n[1] + m[8] * v.n[2]);
      T[1] += w * (m[1] * v.n[0] + m[5] * v.n[1] + m[9] * v.n[2]);
      T[2] += w * (m[2] * v.n[0] + m[6] * v.n[1] + m[10] * v.n[2]);
    }
    // Dividing by the length also cancels the factor of 255 left in T, so normals need no scaling
    // of their own.
    float const fInv = 1.0f / std::sqrt(T[0] * T[0] + T[1] * T[1] + T[2] * T[2]);
    pOut[0] = S[0] * (1.0f / 255.0f), pOut[1] = S[1] * (1.0f / 255.0f), pOut[2] = S[2] * (1.0f / 255.0f);
    pOut[3] = T[0] * fInv, pOut[4] = T[1] * fInv, pOut[5] = T[2] * fInv;
    pOut[6] = v.t[0], pOut[7] = v.t[1];
    pOut += 8;
  }
}

using Clock = std::chrono::steady_clock;

void BM_ProcessorSkinningAgainstPlainLoop(benchmark::State& state) {
  Scene oScene;
  std::vector<float> aPlain(8 * kVertexCount);
  Clock::duration oEngine{}, oBaseline{};
  for (auto _ : state) {
    Clock::time_point t0 = Clock::now();
    bool const bSkinned = oScene.pDevice->SetupVPU_SkinningC(true);
    Clock::time_point t1 = Clock::now();
    PlainBlend(oScene, aPlain);
    // Keeps the compiler from dropping the baseline's work, whose results are otherwise read only
    // after the loop.
    benchmark::DoNotOptimize(aPlain.data());
    benchmark::ClobberMemory();
    Clock::time_point t2 = Clock::now();
    oEngine += t1 - t0;
    oBaseline += t2 - t1;
    if (!bSkinned) {
      state.SkipWithError("the device did not skin");
      break;
    }
  }
  // Both wrote the same blend.
  GFXVertexBuffer* pOut = oScene.pDevice->GetSkinningBuffer();
  pOut->Lock(GFXVertexBuffer::kLockModeRead, 0, 0);
  // A stride of 997 samples eleven vertices, 0 to 9970, and compares their x positions; aPlain
  // holds eight floats a vertex, so x stands at 8 * i.
  for (unsigned int i = 0; i < kVertexCount; i += 997) {
    if (std::fabs(pOut->GetPosition(i)[0] - aPlain[8 * i]) > 1e-3f) state.SkipWithError("the blends disagree");
  }
  pOut->Unlock();
  state.SetItemsProcessed(state.iterations() * kVertexCount);
  if (oEngine.count() > 0) {
    state.counters["speed engine/baseline"] = static_cast<double>(oBaseline.count()) / static_cast<double>(oEngine.count());
  }
}
BENCHMARK(BM_ProcessorSkinningAgainstPlainLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
