// A scene frame of 10,000 objects activated by an active camera's frustum and distance, against a
// plain loop doing the same frustum and distance tests over an array of spheres. The engine also
// sends the activation events, runs each active object's frame and walks its table by ID; the goal
// is at most twice the baseline's time (the engine at half the loop's speed or better).

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "BenchGame.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneFactory.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/Frustum.h"
#include "LowLevel/Core/Sphere.h"
#include "LowLevel/Core/Vector3.h"
#include "SideBySide.h"

namespace Veldra::Bench {
namespace {

using namespace EngineCore;

constexpr unsigned int kObjectCount = 10000;
constexpr float kActivationDistance = 60.0f;

struct FrameSetup {
  BenchFolder oFolder;
  bool bKernel = false;
  Scene* pScene = nullptr;
  Object* pCamera = nullptr;
  // The baseline's copy of what the engine tests: each object's sphere and its answer.
  std::vector<Sphere> aSpheres;
  std::vector<Box> aBoxes;
  std::vector<unsigned char> aActive;
  char const* pFailure = nullptr;

  FrameSetup() { pFailure = Build(); }
  ~FrameSetup() {
    if (pScene) pScene->Release();
    if (bKernel) Kernel::GetInstance()->Shutdown();
  }

  char const* Build() {
    if (!oFolder.IsValid()) return "no work folder";
    Kernel* pKernel = Kernel::GetInstance();
    if (!(bKernel = pKernel->Init(Kernel::kModePlayer))) return "the kernel did not start";
    pKernel->SetWorkPath(oFolder.WorkPath().c_str());
    pScene = pKernel->GetSceneFactory()->GetScene("Bench");
    if (!pScene) return "no scene";
    // Objects on a grid around the camera, half of them behind it or beyond the distance.
    for (unsigned int i = 0; i < kObjectCount; ++i) {
      Object* pObject = pScene->CreateObject(0u);
      if (!pObject) return "no object";
      float const x = float(int(i % 100) - 50) * 2.0f, z = float(int(i / 100) - 50) * 2.0f;
      pObject->GetTransform().SetTranslation(Vector3(x, 0.0f, z), Transform::kSpaceParent);
      pObject->SetDistanceAutoActivation(true);
      pObject->SetFrustumAutoActivation(true);
      pObject->SetAutoActivationDistance(kActivationDistance);
      pObject->Update(true);
    }
    pCamera = pScene->CreateObject(Object::kTypeCamera);
    if (!pCamera || !pCamera->GetCameraAttributes()) return "no camera";
    pCamera->Update(true);
    pCamera->GetCameraAttributes()->ComputeMatrices(1.0f, 0);
    pScene->SetActiveCamera(pCamera);
    pScene->RunOneFrame(0.0f);
    for (unsigned int i = 0; i < pScene->GetObjectCount(); ++i) {
      Object* pObject = pScene->GetObjectAt(i);
      if (pObject == pCamera) continue;
      aSpheres.push_back(pObject->GetBoundingSphere());
      aBoxes.push_back(pObject->GetBoundingBox());
    }
    aActive.resize(aSpheres.size());
    return nullptr;
  }
};

void SceneFrame(benchmark::State& oState) {
  static FrameSetup oSetup;
  if (oSetup.pFailure) {
    oState.SkipWithError(oSetup.pFailure);
    return;
  }
  Frustum const& oFrustum = oSetup.pCamera->GetCameraAttributes()->GetFrustum();
  Vector3 const oEye = oSetup.pCamera->GetTransform().GetTranslation(Transform::kSpaceParent);
  SideBySide(
      oState,
      [&] {
        oSetup.pScene->RunOneFrame(0.016f);
        return true;
      },
      [&] {
        for (std::size_t i = 0; i < oSetup.aSpheres.size(); ++i) {
          Sphere const& s = oSetup.aSpheres[i];
          float const d = (s.GetCenter() - oEye).Length();
          bool const bInFrustum = oFrustum.IntersectFast(s) && oFrustum.IntersectFast(oSetup.aBoxes[i]);
          oSetup.aActive[i] = bInFrustum && d < kActivationDistance;
        }
        benchmark::DoNotOptimize(oSetup.aActive.data());
        return true;
      });
  oState.SetItemsProcessed(oState.iterations() * kObjectCount);
}

BENCHMARK(SceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Veldra::Bench
