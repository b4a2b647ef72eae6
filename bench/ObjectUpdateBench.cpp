// Object::Update over 10,000 objects in three levels (one root, 99 groups under it, 100 objects
// under each group), every transform recomputed, against the same Matrix44 work (the local
// placement, the product with the parent's global matrix and the inverse) in a plain loop over
// arrays, in the same run. The engine's time over the loop's is printed; the goal is at most 1.25
// (the engine at least 0.8 times the loop's speed).

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectGroupAttributes.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Matrix44.h"
#include "SideBySide.h"

using namespace Veldra::EngineCore;

namespace {

constexpr unsigned int kGroups = 99;
constexpr unsigned int kLeavesPerGroup = 100;
constexpr unsigned int kObjects = 1 + kGroups + kGroups * kLeavesPerGroup;

// One node's placement and the index of its parent (-1 for the root), parents before children.
struct Placement {
  Vector3 oTranslation;
  Quaternion oRotation;
  Vector3 oScale;
  int iParent;
};

std::vector<Placement> MakePlacements() {
  std::mt19937 oRandom(7);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  std::vector<Placement> a;
  auto fAdd = [&](int iParent) {
    Quaternion q(u(oRandom), u(oRandom), u(oRandom), u(oRandom) + 2.0f);
    a.push_back({Vector3(u(oRandom), u(oRandom), u(oRandom)) * 10.0f, q.Normalize(),
                 Vector3(1.0f + 0.5f * u(oRandom)), iParent});
  };
  fAdd(-1);
  for (unsigned int g = 0; g < kGroups; ++g) {
    int const iGroup = int(a.size());
    fAdd(0);
    for (unsigned int l = 0; l < kLeavesPerGroup; ++l) fAdd(iGroup);
  }
  return a;
}

void BM_ObjectUpdateAgainstMatrixLoop(benchmark::State& oState) {
  Kernel* pKernel = Kernel::GetInstance();
  if (!pKernel->Init(Kernel::kModePlayer)) {
    oState.SkipWithError("the kernel did not start");
    return;
  }
  std::vector<Placement> const aPlacements = MakePlacements();
  ObjectFactory* pFactory = pKernel->GetObjectFactory();
  std::vector<Object*> aObjects;
  bool bBuilt = true;
  for (Placement const& p : aPlacements) {
    // The root and the groups hold the level below them.
    bool const bGroup = p.iParent < 0 || aPlacements[p.iParent].iParent < 0;
    Object* pObject = pFactory->CreateObject(bGroup ? Object::kTypeGroup : 0u, 0u);
    if (!pObject) {
      bBuilt = false;
      break;
    }
    Transform& oTransform = pObject->GetTransform();
    oTransform.SetTranslation(p.oTranslation, Transform::kSpaceParent);
    oTransform.SetRotation(p.oRotation, Transform::kSpaceParent);
    oTransform.SetScale(p.oScale);
    if (p.iParent >= 0) {
      bool const bAttached = aObjects[p.iParent]->GetGroupAttributes()->AddSubObject(pObject, false);
      pObject->Release();  // the parent's link holds it
      if (!bAttached) {
        bBuilt = false;
        break;
      }
    }
    aObjects.push_back(pObject);
  }
  if (!bBuilt) {
    oState.SkipWithError("the hierarchy could not be built");
  } else {
    std::vector<Matrix44> aGlobal(aPlacements.size()), aInverse(aPlacements.size());
    Object* pRoot = aObjects[0];
    Veldra::Bench::SideBySide(
        oState,
        [&] {
          bool bChanged = pRoot->Update(true);
          benchmark::DoNotOptimize(aObjects.back()->GetTransform().GetGlobalMatrixInv());
          return bChanged;
        },
        [&] {
          Matrix44 oLocal;
          for (size_t i = 0; i < aPlacements.size(); ++i) {
            Placement const& p = aPlacements[i];
            if (p.iParent < 0) {
              aGlobal[i].CreateTransfo(p.oTranslation, p.oRotation, p.oScale, Vector3(0.0f));
            } else {
              oLocal.CreateTransfo(p.oTranslation, p.oRotation, p.oScale, Vector3(0.0f));
              aGlobal[i].SetProduct(aGlobal[p.iParent], oLocal);
            }
            aInverse[i] = aGlobal[i];
            aInverse[i].Invert();
          }
          benchmark::DoNotOptimize(aInverse.data());
          benchmark::ClobberMemory();
          return true;
        });
    oState.SetItemsProcessed(int64_t(oState.iterations()) * kObjects);
  }
  if (!aObjects.empty()) aObjects[0]->Release();
  pKernel->Shutdown();
}
BENCHMARK(BM_ObjectUpdateAgainstMatrixLoop)->Unit(benchmark::kMillisecond);

}  // namespace
