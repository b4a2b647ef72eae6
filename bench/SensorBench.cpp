// The scene's sensor pass over 2,000 moving sensor objects (one sphere sensor each, half of them
// running AI so that every pair counts), against a plain all-pairs sphere test of the same objects
// in the same run. Both sides move every object a step each batch; the engine also brings the moved
// objects' boxes up to date, sorts them by distance from the origin and keeps its contact table. The
// sweep exists to avoid the n-squared pass: the goal is the engine at the baseline's speed or better
// (time engine/baseline at most 1).

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "BenchGame.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectSensorAttributes.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneFactory.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Sphere.h"
#include "LowLevel/Core/Vector3.h"
#include "SideBySide.h"

namespace Veldra::Bench {
namespace {

using namespace EngineCore;

constexpr unsigned int kObjectCount = 2000;
constexpr float kArea = 400.0f;  // objects are spread over a square of this side
constexpr float kRadius = 1.0f;

void Quiet(int, char const*) {}

struct SensorSetup {
  BenchFolder oFolder;
  bool bKernel = false;
  Game* pGame = nullptr;
  Scene* pScene = nullptr;
  std::vector<Object*> aObjects;
  std::vector<Vector3> aPlaces;
  std::vector<Vector3> aSteps;
  std::vector<unsigned char> aContacts;
  unsigned int iFrame = 0;
  char const* pFailure = nullptr;

  SensorSetup() { pFailure = Build(); }
  ~SensorSetup() {
    if (pScene) pScene->Release();
    if (pGame) {
      Kernel::GetInstance()->SetCurrentGame(nullptr);
      pGame->Release();
    }
    if (bKernel) Kernel::GetInstance()->Shutdown();
  }

  char const* Build() {
    if (!oFolder.IsValid()) return "no work folder";
    Log::SetMessageCallback(&Quiet);
    Kernel* pKernel = Kernel::GetInstance();
    if (!(bKernel = pKernel->Init(Kernel::kModePlayer))) return "the kernel did not start";
    pKernel->SetWorkPath(oFolder.WorkPath().c_str());
    // The sensor pass queues its events with the current game.
    pGame = LoadSavedGame("Bench");
    if (!pGame) return "no game";
    pKernel->SetCurrentGame(pGame);
    pScene = pKernel->GetSceneFactory()->GetScene("Bench");
    if (!pScene) return "no scene";
    std::mt19937 oRandom(7);
    std::uniform_real_distribution<float> oPlace(-kArea * 0.5f, kArea * 0.5f);
    std::uniform_real_distribution<float> oStep(-0.05f, 0.05f);
    for (unsigned int i = 0; i < kObjectCount; ++i) {
      Object* pObject = pScene->CreateObject(Object::kTypeSensor);
      unsigned int iIndex = 0;
      if (!pObject || !pObject->GetSensorAttributes()->CreateSensor(iIndex)) return "no sensor object";
      if (i % 2 == 0 && !pObject->CreateAIController()) return "no AI controller";
      Vector3 const v(oPlace(oRandom), 0.0f, oPlace(oRandom));
      pObject->GetTransform().SetTranslation(v, Transform::kSpaceParent);
      pObject->Update(true);
      aObjects.push_back(pObject);
      aPlaces.push_back(v);
      aSteps.emplace_back(oStep(oRandom), 0.0f, oStep(oRandom));
    }
    aContacts.resize(std::size_t(kObjectCount) * kObjectCount);
    // One frame gathers the active sensor objects; the batches then run the sensor pass alone.
    pScene->RunOneFrame(0.016f);
    return nullptr;
  }

  // Back and forth, so that the objects stay where they were spread.
  float Direction() const { return (iFrame / 50) % 2 == 0 ? 1.0f : -1.0f; }
};

void SensorPass(benchmark::State& oState) {
  static SensorSetup oSetup;
  if (oSetup.pFailure) {
    oState.SkipWithError(oSetup.pFailure);
    return;
  }
  SideBySide(
      oState,
      [&] {
        float const f = oSetup.Direction();
        for (std::size_t i = 0; i < oSetup.aObjects.size(); ++i) {
          oSetup.aObjects[i]->GetTransform().Translate(oSetup.aSteps[i] * f, Transform::kSpaceParent);
        }
        oSetup.pScene->UpdateSensors();
        return true;
      },
      [&] {
        float const f = oSetup.Direction();
        std::size_t const n = oSetup.aPlaces.size();
        for (std::size_t i = 0; i < n; ++i) oSetup.aPlaces[i] += oSetup.aSteps[i] * f;
        for (std::size_t i = 0; i < n; ++i) {
          Sphere const a(oSetup.aPlaces[i], kRadius);
          for (std::size_t j = i + 1; j < n; ++j) {
            oSetup.aContacts[i * n + j] = a.Intersect(Sphere(oSetup.aPlaces[j], kRadius));
          }
        }
        benchmark::DoNotOptimize(oSetup.aContacts.data());
        ++oSetup.iFrame;
        return true;
      });
  oState.SetItemsProcessed(oState.iterations() * kObjectCount);
}

BENCHMARK(SensorPass)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Veldra::Bench
