// The ocean's frame at a grid of 128: the scene's UpdateOcean (the spectrum step, the inverse FFT,
// the heights written into the mesh, then the vertex colours from the slopes) against a plain loop
// doing the same spectrum step, the engine's inverse FFT, the height writes into a plain array and
// the same colours from the slopes into another, in the same run. The goal is the engine at 0.8 of the loop's speed or better (a time ratio of at
// most 1.25).

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "BenchGame.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneFactory.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/IFFTransform.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Vector2.h"
#include "LowLevel/Core/Vector3.h"
#include "SideBySide.h"

namespace Veldra::Bench {
namespace {

using namespace EngineCore;

constexpr unsigned int N = 128;
constexpr float kStep = 1.0f / 60.0f;

// The baseline's copy of the ocean: the same kind of spectrum, the engine's transform, plain heights.
struct PlainOcean {
  std::vector<Vector2> aInitial, aSpectrum;
  std::vector<float> aFrequencies, aHeights, aX, aZ;
  std::vector<unsigned int> aColours;
  IFFTransform oTransform;
  float fTime = 0.0f;

  bool Build() {
    std::mt19937 oRandom(11);
    std::normal_distribution<float> oNormal;
    aInitial.resize(N * N);
    aSpectrum.resize(N * N);
    aFrequencies.resize(N * N);
    aHeights.resize(N * N);
    aX.resize(N * N);
    aZ.resize(N * N);
    aColours.resize(N * N);
    for (unsigned int e = 0; e < N * N; ++e) {
      aInitial[e] = Vector2(oNormal(oRandom) * 0.01f, oNormal(oRandom) * 0.01f);
      aFrequencies[e] = std::sqrt(9.81f * float(e % N + 1) * 0.1f);
      aX[e] = float(e / N) - 63.5f;
      aZ[e] = float(e % N) - 63.5f;
    }
    return oTransform.Initialize(int(N)) && oTransform.SetSource(aSpectrum.data());
  }

  bool Update(float dt) {
    fTime += 0.2f * dt;
    for (unsigned int i = 0; i < N; ++i) {
      for (unsigned int j = 0; j < N; ++j) {
        unsigned int const e = i * N + j, m = (N - 1 - i) * N + (N - 1 - j);
        float const t = Math::WrapBetweenMinusPiAndPi(aFrequencies[e] * fTime);
        float const s = Math::FastSin(t), c = Math::FastSin(Math::WrapBetweenMinusPiAndPi(t + Math::kHalfPi));
        Vector2 const& a = aInitial[e];
        Vector2 const& b = aInitial[m];
        aSpectrum[e] = Vector2(a.x * c - a.y * s + b.x * c - b.y * s, a.x * s + a.y * c - b.x * s - b.y * c);
      }
    }
    if (!oTransform.Execute() || !oTransform.Normalize(0.0f)) return false;
    float const fReach = 1.0f / (1.5f * float(N) * 0.5f);
    for (unsigned int a = 0; a < N; ++a) {
      for (unsigned int b = 0; b < N; ++b) {
        unsigned int const e = a * N + b;
        float const fDistance = std::sqrt(aX[e] * aX[e] + 100.0f + aZ[e] * aZ[e]);
        float fAtt = 1.0f - fReach * fDistance;
        if (!(fAtt > 0.0f)) fAtt = 0.0f;
        aHeights[e] = (oTransform.GetValue(int(a), int(b)) - 0.5f) * fAtt * 2.0f;
      }
    }
    // The water's colour with an alpha from the slope's Fresnel term and the distance, as the
    // fixed-function surface needs it; the camera's z axis is up and back.
    Vector3 const Z(0.0f, 0.6f, 0.8f);
    for (unsigned int a = 1; a + 1 < N; ++a) {
      for (unsigned int b = 1; b + 1 < N; ++b) {
        unsigned int const c = a * N + b;
        Vector3 A(aX[c + N] - aX[c - N], aHeights[c + N] - aHeights[c - N], aZ[c + N] - aZ[c - N]);
        Vector3 B(aX[c + 1] - aX[c - 1], aHeights[c + 1] - aHeights[c - 1], aZ[c + 1] - aZ[c - 1]);
        A.Normalize();
        B.Normalize();
        Vector3 const n = B.CrossProduct(A);
        float fFresnel = std::pow(1.0f - n.DotProduct(Z), 8.0f) + 0.1f;
        fFresnel = fFresnel < 0.0f ? 0.0f : (fFresnel > 1.0f ? 1.0f : fFresnel);
        float fFar = std::sqrt(aX[c] * aX[c] + 100.0f + aZ[c] * aZ[c]) / 1000.0f;
        if (!(fFar < 1.0f)) fFar = 1.0f;
        float fAlpha = fFar + fFresnel;
        if (!(fAlpha < 1.0f)) fAlpha = 1.0f;
        aColours[c] = 0x40506000u | static_cast<unsigned int>(fAlpha * 255.0f);
      }
    }
    return true;
  }
};

void UpdateOcean(benchmark::State& oState) {
  BenchFolder oFolder;
  Kernel* pKernel = Kernel::GetInstance();
  if (!oFolder.IsValid() || !pKernel->Init(Kernel::kModePlayer)) {
    oState.SkipWithError("the kernel did not start");
    return;
  }
  pKernel->SetWorkPath(oFolder.WorkPath().c_str());
  Scene* pScene = pKernel->GetSceneFactory()->GetScene("Bench");
  Object* pCamera = pScene ? pScene->CreateObject(Object::kTypeCamera) : nullptr;
  PlainOcean oPlain;
  if (!pCamera || !pScene->CreateOcean(N, 1.0f, 4.0f) || !oPlain.Build()) {
    oState.SkipWithError("the ocean cannot be made");
  } else {
    pCamera->GetTransform().SetTranslation(Vector3(0.3f, 10.0f, 0.7f), Transform::kSpaceParent);
    pCamera->Update(true);
    pScene->SetActiveCamera(pCamera);
    SideBySide(
        oState,
        [&] {
          pScene->UpdateOcean(kStep);
          return pScene->HasOcean();
        },
        [&] { return oPlain.Update(kStep); });
  }
  if (pScene) pScene->Release();
  pKernel->Shutdown();
}

}  // namespace

BENCHMARK(UpdateOcean)->Unit(benchmark::kMicrosecond);

}  // namespace Veldra::Bench
