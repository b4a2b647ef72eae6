// The scene's ocean: the grids it accepts (and their index width), the grids whose buffers cannot be
// made or that pass the largest decoded size leaving the ocean there was, its waves (the same on
// every run, flat far from the camera), its reflector turned by the camera's side, its height
// queries up to the grid's far edge, its settings section across scene versions, the data it
// keeps for a device drawing with programs (wave normals, the refraction image, the normal map),
// built again whenever the device's choice changes, and the scene's own members over its settings.

#include "HighLevel/Scene/SceneOcean.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "HighLevel/Object/ObjectReflectorAttributes.h"
#include "HighLevel/Scene/SceneTesting.h"
#include "LowLevel/Core/CRuntimeRandom.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXRenderMap.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "Support/DecodedSizeBound.h"
#include "Support/MemoryBaseline.h"

namespace Veldra::EngineCore {
namespace {

std::vector<std::string> gErrors;

class SceneOceanTest : public SceneTesting::SceneTest {
protected:
  void SetUp() override {
    SceneTest::SetUp();
    gErrors.clear();
    Log::SetErrorCallback([](int iCategory, char const* pText) { gErrors.push_back(std::to_string(iCategory) + ":" + pText); });
  }
  void TearDown() override {
    Log::SetErrorCallback(nullptr);
    SceneTest::TearDown();
  }

  // An active camera at the point.
  Object* Camera(Vector3 const& oAt) {
    Object* pCamera = AddNew(Object::kTypeCamera);
    pCamera->GetTransform().SetTranslation(oAt, Transform::kSpaceParent);
    pCamera->Update(true);
    pScene->SetActiveCamera(pCamera);
    return pCamera;
  }
};

// With no bound on what a grid may take: what the buffers themselves allow.
TEST_F(SceneOceanTest, GridSizesAndFailures) {
  Testing::ScopedDecodedSizeBound oUnbounded(0xFFFFFFFFu);
  SceneOcean& o = pScene->GetOcean();
  EXPECT_FLOAT_EQ(o.GetWavesAmplitude(), 2.0f);
  EXPECT_EQ(o.GetGridSize(), 128);
  EXPECT_EQ(o.GetReflectionColor().GetR8G8B8A8(), 0xFFFFFF7Fu);
  EXPECT_EQ(o.GetUnderwaterFogColor().GetR8G8B8A8(), 0x405060FFu);
  ASSERT_TRUE(pScene->CreateOcean(16, 1.0f, 4.0f));
  ASSERT_NE(o.GetReflector(), nullptr);
  EXPECT_EQ(o.GetReflector()->GetReflectorAttributes()->GetReflectionClearColor().GetR8G8B8A8(), 0xFFFFFF7Fu);

  // Every power of two is a grid; past 65,536 vertices the indices take 32 bits.
  struct {
    unsigned short iSize;
    unsigned char iIndexSize;
  } const aGrids[] = {{2, 2}, {256, 2}, {512, 4}, {2048, 4}};
  for (auto const& c : aGrids) {
    unsigned int const N = c.iSize;
    ASSERT_TRUE(pScene->CreateOcean(c.iSize, 1.0f, 4.0f)) << N;
    EXPECT_EQ(o.GetGridSize(), N);
    GFXMeshSubset* pSubset = o.GetMeshInstance()->GetMesh()->GetSubsetAt(0);
    EXPECT_EQ(pSubset->GetVB()->GetVertexCount(), N * N);
    GFXIndexBuffer* pIB = pSubset->GetIB();
    ASSERT_EQ(pIB->GetIndexCount(), 6 * (N - 1) * (N - 1)) << N;
    EXPECT_EQ(pIB->GetIndexSize(), c.iIndexSize) << N;
    // The last cell's far corner is the last vertex, whatever its number needs.
    ASSERT_TRUE(pIB->Lock(GFXIndexBuffer::kLockModeRead, 0, 0));
    EXPECT_EQ(pIB->GetIndex(pIB->GetIndexCount() - 3), N * N - 1) << N;
    pIB->Unlock();
  }
  struct {
    unsigned short iSize;
    char const* pWhy;
  } const aRefused[] = {{100, "not a power of two"}, {0, "no grid"}, {1, "a single vertex has no cell"}};
  for (auto const& c : aRefused) {
    ASSERT_TRUE(pScene->CreateOcean(16, 1.0f, 4.0f));
    EXPECT_FALSE(pScene->CreateOcean(c.iSize, 1.0f, 4.0f)) << c.pWhy;
    EXPECT_FALSE(pScene->HasOcean()) << "the old ocean is gone: " << c.pWhy;
  }

  // A grid whose buffers cannot be made, from memory running out at any step of the making, or
  // that would take more than any bound can allow, leaves the ocean there was as it was.
  ASSERT_TRUE(pScene->CreateOcean(4, 2.0f, 3.0f));
  GFXMeshInstance* const pOld = o.GetMeshInstance();
  Object* const pOldReflector = o.GetReflector();
  auto const ExpectTheOldOcean = [&](std::string const& sWhy) {
    EXPECT_EQ(o.GetMeshInstance(), pOld) << sWhy;
    EXPECT_EQ(o.GetReflector(), pOldReflector) << sWhy;
    EXPECT_EQ(o.GetGridSize(), 4) << sWhy;
    EXPECT_FLOAT_EQ(o.GetUnitSize(), 2.0f) << sWhy;
    EXPECT_FLOAT_EQ(o.GetWavesTiling(), 3.0f) << sWhy;
  };
  // Past 4 GiB in a vertex buffer alone.
  for (unsigned short iSize : {16384, 32768}) {
    KernelTesting::gWarnings.clear();
    EXPECT_FALSE(pScene->CreateOcean(iSize, 1.0f, 4.0f)) << iSize;
    ExpectTheOldOcean("beyond a buffer: " + std::to_string(iSize));
    ASSERT_EQ(KernelTesting::gWarnings.size(), 1u);
    EXPECT_EQ(KernelTesting::gWarnings[0].rfind("2:Ocean too large (", 0), 0u) << KernelTesting::gWarnings[0];
  }
  bool bMade = false;
  for (unsigned int iAfter = 0; iAfter < 200 && !bMade; ++iAfter) {
    gErrors.clear();
    Memory::FailAllocations(1, iAfter);
    bMade = pScene->CreateOcean(8, 1.0f, 4.0f);
    Memory::FailAllocations(0);
    if (!bMade) {
      ExpectTheOldOcean("memory out after " + std::to_string(iAfter));
      EXPECT_EQ(std::count(gErrors.begin(), gErrors.end(),
                           "2:Could not create an ocean of 8 x 8 vertices: its buffers cannot be made"),
                1);
    }
  }
  EXPECT_TRUE(bMade);
  EXPECT_EQ(o.GetGridSize(), 8);
  pScene->DestroyOcean(false);
}

// A grid is made only within the largest decoded size: one byte past it, from a script's call or a
// scene file's section (read into a scene just cleared), is refused before anything is allocated,
// with a warning naming the scene, and the ocean there was stays. The size counted is what a grid
// takes: a grid of 128 and one of 2 differ in the allocator's counters by as much as in the sizes
// they are refused with (to within a hundredth: the containers round some blocks up).
TEST_F(SceneOceanTest, AGridPastTheLargestDecodedSizeIsRefusedBeforeAnythingIsAllocated) {
  SceneOcean& o = pScene->GetOcean();
  auto const RefusedSize = [&](unsigned short iGrid) {
    Testing::ScopedDecodedSizeBound oNothing(0);
    KernelTesting::gWarnings.clear();
    EXPECT_FALSE(pScene->CreateOcean(iGrid, 1.0f, 4.0f));
    unsigned long long iSize = 0;
    EXPECT_EQ(KernelTesting::gWarnings.size(), 1u);
    if (!KernelTesting::gWarnings.empty()) {
      std::sscanf(KernelTesting::gWarnings[0].c_str(), "2:Ocean too large (%llu bytes", &iSize);
    }
    return iSize;
  };
  auto const MadeSize = [&](unsigned short iGrid) {
    pScene->DestroyOcean(false);
    Testing::CounterDelta oDelta;
    EXPECT_TRUE(pScene->CreateOcean(iGrid, 1.0f, 4.0f));
    return static_cast<long long>(oDelta.Size());
  };
  unsigned long long const iLarge = RefusedSize(128), iSmall = RefusedSize(2);
  ASSERT_GT(iLarge, 1000000u) << "a grid of 128 holds 16,384 vertices and 96,774 indices";
  EXPECT_NEAR(double(MadeSize(128) - MadeSize(2)), double(iLarge - iSmall), 0.01 * double(iLarge - iSmall));

  struct {
    unsigned long long iBound;
    bool bMade;
  } const aCases[] = {{iLarge, true}, {iLarge - 1, false}};
  for (auto const& c : aCases) {
    SCOPED_TRACE(c.iBound);
    File oSection;
    {
      // The section of a scene whose ocean is a grid of 128.
      Scene* pSaved = oKernel.GetSceneFactory()->CreateTemporaryScene();
      ASSERT_TRUE(pSaved->CreateOcean(128, 1.0f, 4.0f));
      pSaved->GetOcean().Save(oSection);
      pSaved->Release();
    }
    Testing::ScopedDecodedSizeBound oBound(static_cast<unsigned int>(c.iBound));
    for (bool bFromFile : {false, true}) {
      SCOPED_TRACE(bFromFile ? "scene file" : "call");
      ASSERT_TRUE(pScene->CreateOcean(4, 2.0f, 3.0f));
      GFXMeshInstance* const pOld = o.GetMeshInstance();
      KernelTesting::gWarnings.clear();
      Testing::CounterDelta oDelta;
      if (bFromFile) {
        oSection.Goto(0);
        o.Load(oSection, Scene::kFileVersion);
      } else {
        EXPECT_EQ(pScene->CreateOcean(128, 1.0f, 4.0f), c.bMade);
      }
      if (c.bMade) {
        EXPECT_TRUE(o.HasOcean());
        EXPECT_EQ(o.GetGridSize(), 128);
        EXPECT_TRUE(KernelTesting::gWarnings.empty());
        continue;
      }
      EXPECT_EQ(oDelta.Count(), 0) << "nothing allocated for a refused grid";
      EXPECT_EQ(o.GetMeshInstance(), pOld);
      // The ocean there was stays whole: its grid still describes its surface.
      EXPECT_EQ(o.GetGridSize(), 4);
      pScene->UpdateOcean(0.25f);
      EXPECT_EQ(KernelTesting::gWarnings, Testing::TooLargeWarnings(true, "2:Ocean", iLarge, "Level"));
      EXPECT_TRUE(gErrors.empty());
    }
  }
  pScene->DestroyOcean(false);
}

TEST_F(SceneOceanTest, WavesAreTheSameOnEveryRunAndFlatFarFromTheCamera) {
  // Two scenes, each with its camera at the same place, each ocean made from the start of the
  // runtime's sequence.
  Scene* pOther = oKernel.GetSceneFactory()->CreateTemporaryScene();
  ASSERT_NE(pOther, nullptr);
  auto const Heights = [&](Scene* p) {
    Object* pCamera = MakeObject(Object::kTypeCamera);
    pCamera->GetTransform().SetTranslation(Vector3(0.3f, 10.0f, 0.7f), Transform::kSpaceParent);
    pCamera->Update(true);
    EXPECT_TRUE(p->AddObject(pCamera));
    p->SetActiveCamera(pCamera);
    pCamera->Release();
    CRuntimeRandom::Seed(1);
    EXPECT_TRUE(p->CreateOcean(64, 1.0f, 4.0f));
    for (int i = 0; i < 3; ++i) p->UpdateOcean(0.25f);
    std::vector<Vector3> a;
    GFXVertexBuffer* pVB = p->GetOcean().GetMeshInstance()->GetMesh()->GetSubsetAt(0)->GetVB();
    if (!pVB->Lock(GFXVertexBuffer::kLockModeRead, 0, 0)) return a;
    for (unsigned int i = 0; i < pVB->GetVertexCount(); ++i) a.emplace_back(pVB->GetPosition(i));
    pVB->Unlock();
    return a;
  };
  std::vector<Vector3> const aFirst = Heights(pScene);
  std::vector<Vector3> const aSecond = Heights(pOther);
  pOther->Release();
  ASSERT_EQ(aFirst.size(), 64u * 64u);
  ASSERT_EQ(aFirst.size(), aSecond.size());
  unsigned int iWaving = 0, iFar = 0;
  Vector3 const R = Vector3(0.3f, 10.0f, 0.7f) - pScene->GetOcean().GetOrigin();
  for (size_t i = 0; i < aFirst.size(); ++i) {
    EXPECT_EQ(aFirst[i].y, aSecond[i].y) << i;
    float const fDistance = (R - Vector3(aFirst[i].x, 0.0f, aFirst[i].z)).Length();
    if (fDistance >= 0.75f * 64.0f) {
      ++iFar;
      EXPECT_EQ(aFirst[i].y, 0.0f) << i;
    } else if (aFirst[i].y != 0.0f) {
      ++iWaving;
    }
  }
  EXPECT_GT(iFar, 0u);
  EXPECT_GT(iWaving, 1000u);
  // The grid sits on the unit grid below the camera; the waves' clock runs at the wind speed.
  EXPECT_FLOAT_EQ(pScene->GetOcean().GetOrigin().x, 0.0f);
  EXPECT_FLOAT_EQ(pScene->GetOcean().GetTime(), 0.15f);
}

TEST_F(SceneOceanTest, TheReflectorFacesTheCamerasSide) {
  Object* pCamera = Camera(Vector3(0.0f, 5.0f, 0.0f));
  pScene->GetOcean().SetWavesMeanHeight(1.0f);
  pScene->GetOcean().SetReflectorOffset(0.5f);
  ASSERT_TRUE(pScene->CreateOcean(16, 1.0f, 4.0f));
  pScene->UpdateOcean(0.1f);
  Plane oAbove = pScene->GetOcean().GetReflector()->GetReflectorAttributes()->GetPlane();
  EXPECT_NEAR(oAbove.GetNormal().y, 1.0f, 1e-5f);
  EXPECT_NEAR(oAbove.GetDistToOrigin(), -1.5f, 1e-5f);
  pCamera->GetTransform().SetTranslation(Vector3(0.0f, -3.0f, 0.0f), Transform::kSpaceParent);
  pCamera->Update(true);
  pScene->UpdateOcean(0.1f);
  Plane oBelow = pScene->GetOcean().GetReflector()->GetReflectorAttributes()->GetPlane();
  EXPECT_NEAR(oBelow.GetNormal().y, -1.0f, 1e-5f);
}

TEST_F(SceneOceanTest, HeightQueriesStayInsideTheGrid) {
  Camera(Vector3(0.0f, 5.0f, 0.0f));
  EXPECT_FLOAT_EQ(pScene->GetOceanHeightAtPoint(0.0f, 0.0f), 0.0f) << "no ocean: the mean height";
  EXPECT_TRUE(pScene->GetOceanNormalAtPoint(0.0f, 0.0f) == Vector3(0.0f, 1.0f, 0.0f));
  pScene->GetOcean().SetWavesMeanHeight(3.0f);
  ASSERT_TRUE(pScene->CreateOcean(16, 2.0f, 4.0f));
  pScene->UpdateOcean(0.5f);
  // Half the grid is 8 units of 2: the far edge is just below 16.
  struct {
    float x, z;
  } const aPoints[] = {{15.999f, 15.999f}, {15.999f, 0.0f}, {-15.999f, -15.999f}, {0.0f, 15.9999f}};
  for (auto const& p : aPoints) {
    float const h = pScene->GetOceanHeightAtPoint(p.x, p.z);
    EXPECT_TRUE(std::isfinite(h)) << p.x << ", " << p.z;
    EXPECT_NEAR(h, 3.0f, 2.0f) << p.x << ", " << p.z;
  }
  EXPECT_FLOAT_EQ(pScene->GetOceanHeightAtPoint(16.0f, 0.0f), 3.0f) << "outside: the mean height";
  EXPECT_FLOAT_EQ(pScene->GetOceanHeightAtPoint(0.0f, -40.0f), 3.0f);
}

TEST_F(SceneOceanTest, ProgramsGiveTheWavesNormalsAndANormalMapAndSwitchingRebuilds) {
  GFXDevice* pDevice = oKernel.GetGraphicsDevice();
  ASSERT_TRUE(pDevice->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
  auto const UsePrograms = [&](bool b) {
    pDevice->EnableVertexPrograms(b);
    pDevice->EnableFragmentPrograms(b);
    return pDevice->UseVertexPrograms() == b && pDevice->UseFragmentPrograms() == b;
  };
  if (!UsePrograms(true)) {
    pDevice->Shutdown();
    GTEST_SKIP() << "no programs";
  }
  // The camera over a vertex: the grid's origin snaps under it, whole coordinates are vertices.
  Camera(Vector3(0.0f, 5.0f, 0.0f));
  SceneOcean& o = pScene->GetOcean();
  GFXTexture* pFoam = GFXTexture::CreateTemporary();
  ASSERT_TRUE(pFoam->CreateColor24(4, 4, GFXTexture::kUsageStatic, GFXColor(0u), nullptr, GFXTexture::kFormatNone, false));
  o.SetFoamMap(pFoam);
  pFoam->Release();
  ASSERT_TRUE(pScene->CreateOcean(32, 1.0f, 4.0f));
  unsigned int const N = 32;

  for (bool bPrograms : {true, false, true}) {
    SCOPED_TRACE(bPrograms ? "programs" : "fixed function");
    ASSERT_TRUE(UsePrograms(bPrograms));
    float const fBefore = o.GetTime();
    pScene->UpdateOcean(0.5f);
    ASSERT_TRUE(o.HasOcean());
    EXPECT_FLOAT_EQ(o.GetTime(), fBefore + 0.1f) << "the rebuilt ocean's clock moved once";
    EXPECT_EQ(o.GetFoamMap(), pFoam);
    GFXVertexBuffer* pVB = o.GetMeshInstance()->GetMesh()->GetSubsetAt(0)->GetVB();
    EXPECT_EQ(pVB->HasNormalInfos(), bPrograms);
    EXPECT_EQ(pVB->HasColorInfos(), !bPrograms);
    EXPECT_EQ(o.GetNormalMap() != nullptr, bPrograms);
    EXPECT_EQ(o.GetReflector()->GetReflectorAttributes()->GetRefractionRenderMap() != nullptr, bPrograms);
    if (!bPrograms) {
      EXPECT_TRUE(pScene->GetOceanNormalAtPoint(2.0f, 3.0f) == Vector3(0.0f, 1.0f, 0.0f));
      continue;
    }
    EXPECT_EQ(o.GetNormalMap()->GetWidth(), N);
    EXPECT_EQ(o.GetNormalMap()->GetHeight(), N);
    // Every interior normal is a unit vector pointing up; the waves tilt most of them.
    ASSERT_TRUE(pVB->Lock(GFXVertexBuffer::kLockModeRead, 0, 0));
    unsigned int iTilted = 0;
    for (unsigned int a = 1; a + 1 < N; ++a) {
      for (unsigned int b = 1; b + 1 < N; ++b) {
        Vector3 const n(pVB->GetNormal(a * N + b));
        EXPECT_NEAR(n.Length(), 1.0f, 1e-5f) << a << ", " << b;
        EXPECT_GT(n.y, 0.0f) << a << ", " << b;
        iTilted += n.y < 0.9999f;
      }
    }
    pVB->Unlock();
    EXPECT_GT(iTilted, (N - 2) * (N - 2) / 2);
    // At a vertex the query answers that vertex's normal.
    unsigned int iQueriedTilted = 0;
    for (int x = -4; x <= 4; ++x) {
      Vector3 const n = pScene->GetOceanNormalAtPoint(float(x), 3.0f);
      EXPECT_NEAR(n.Length(), 1.0f, 1e-5f) << x;
      iQueriedTilted += n.y < 0.9999f;
    }
    EXPECT_GT(iQueriedTilted, 4u);
  }

  // Memory running out for good while the normal map is made leaves an ocean without one, which
  // still waves.
  unsigned int iWithoutMap = 0;
  bool bWhole = false;
  for (unsigned int iAfter = 0; iAfter < 400 && !bWhole; ++iAfter) {
    Memory::FailAllocations(1000000, iAfter);
    bool const bMade = pScene->CreateOcean(8, 1.0f, 4.0f);
    Memory::FailAllocations(0);
    ASSERT_TRUE(pScene->HasOcean()) << "the new ocean or the one before: " << iAfter;
    if (!bMade) continue;
    pScene->UpdateOcean(0.1f);
    bWhole = o.GetNormalMap() != nullptr;
    iWithoutMap += !bWhole;
  }
  EXPECT_TRUE(bWhole);
  EXPECT_GT(iWithoutMap, 0u);
  pScene->DestroyOcean(false);
  pDevice->Shutdown();
}

// The scene's own ocean members, on a scene without an ocean and on one with: every setting starts
// at a new scene's value and reads back what its setter stored (unclamped), each in its own field;
// the run-time parts and the grid are those of the last ocean made; the colours reach the reflector.
TEST_F(SceneOceanTest, TheScenesOceanMembersKeepEachSettingWithOrWithoutAnOcean) {
  struct {
    char const* pName;
    void (Scene::*pSet)(float);
    float (Scene::*pGet)() const;
    float fNew;
    float fSet;
  } const aFloats[] = {
      {"waves mean height", &Scene::SetOceanWavesMeanHeight, &Scene::GetOceanWavesMeanHeight, 0.0f, -3.5f},
      {"waves amplitude", &Scene::SetOceanWavesAmplitude, &Scene::GetOceanWavesAmplitude, 2.0f, 7.0f},
      {"waves wind speed", &Scene::SetOceanWavesWindSpeed, &Scene::GetOceanWavesWindSpeed, 0.2f, 1.5f},
      {"reflector offset", &Scene::SetOceanReflectorOffset, &Scene::GetOceanReflectorOffset, 0.0f, -0.25f},
      {"fog density", &Scene::SetOceanUnderwaterFogDensity, &Scene::GetOceanUnderwaterFogDensity, 0.05f, 0.5f},
      {"normal map tiling", &Scene::SetOceanNormalMapTiling, &Scene::GetOceanNormalMapTiling, 0.05f, 0.125f},
      {"foam map tiling", &Scene::SetOceanFoamMapTiling, &Scene::GetOceanFoamMapTiling, 0.25f, 3.0f},
      {"fresnel power", &Scene::SetOceanFresnelPower, &Scene::GetOceanFresnelPower, 8.0f, 2.5f},
      {"fresnel bias", &Scene::SetOceanFresnelBias, &Scene::GetOceanFresnelBias, 0.1f, 0.6f},
      {"reflection noise", &Scene::SetOceanReflectionNoiseScale, &Scene::GetOceanReflectionNoiseScale, 0.1f, 0.7f},
      {"refraction noise", &Scene::SetOceanRefractionNoiseScale, &Scene::GetOceanRefractionNoiseScale, 0.1f, 0.8f},
      {"full reflection", &Scene::SetOceanFullReflectionDistance, &Scene::GetOceanFullReflectionDistance, 1000.0f,
       -20.0f},
  };
  GFXTexture* pFoam = GFXTexture::CreateTemporary();
  ASSERT_NE(pFoam, nullptr);
  for (bool bOcean : {false, true}) {
    SCOPED_TRACE(bOcean ? "with an ocean" : "without an ocean");
    Scene* p = oKernel.GetSceneFactory()->CreateTemporaryScene();
    ASSERT_NE(p, nullptr);
    for (auto const& c : aFloats) EXPECT_FLOAT_EQ((p->*c.pGet)(), c.fNew) << c.pName;
    EXPECT_EQ(p->GetOceanReflectionColor().GetR8G8B8A8(), 0xFFFFFF7Fu);
    EXPECT_EQ(p->GetOceanUnderwaterFogColor().GetR8G8B8A8(), 0x405060FFu);
    EXPECT_EQ(p->GetOceanGridSize(), 128);
    EXPECT_FLOAT_EQ(p->GetOceanUnitSize(), 1.0f);
    EXPECT_FLOAT_EQ(p->GetOceanWavesTiling(), 4.0f);
    if (bOcean) ASSERT_TRUE(p->CreateOcean(16, 2.0f, 3.0f));
    EXPECT_EQ(p->GetOceanGridSize(), bOcean ? 16 : 128);
    EXPECT_FLOAT_EQ(p->GetOceanUnitSize(), bOcean ? 2.0f : 1.0f);
    EXPECT_FLOAT_EQ(p->GetOceanWavesTiling(), bOcean ? 3.0f : 4.0f);
    EXPECT_EQ(p->GetOceanMeshInstance() != nullptr, bOcean);
    EXPECT_EQ(p->GetOceanMeshInstance(), p->GetOcean().GetMeshInstance());
    EXPECT_EQ(p->GetOceanReflector() != nullptr, bOcean);
    EXPECT_EQ(p->GetOceanReflector(), p->GetOcean().GetReflector());
    EXPECT_EQ(p->GetOceanNormalMap(), p->GetOcean().GetNormalMap());
    if (!bOcean) EXPECT_EQ(p->GetOceanNormalMap(), nullptr);

    for (auto const& c : aFloats) (p->*c.pSet)(c.fSet);
    for (auto const& c : aFloats) EXPECT_FLOAT_EQ((p->*c.pGet)(), c.fSet) << c.pName;
    EXPECT_FLOAT_EQ(p->GetOceanOrigin().y, -3.5f) << "the mean height is the origin's y";
    p->SetOceanReflectionColor(GFXColor(0x10203040u));
    p->SetOceanUnderwaterFogColor(GFXColor(0x50607080u));
    EXPECT_EQ(p->GetOceanReflectionColor().GetR8G8B8A8(), 0x10203040u);
    EXPECT_EQ(p->GetOceanUnderwaterFogColor().GetR8G8B8A8(), 0x50607080u);
    if (bOcean) {
      ObjectReflectorAttributes const* pReflector = p->GetOceanReflector()->GetReflectorAttributes();
      EXPECT_EQ(pReflector->GetReflectionClearColor().GetR8G8B8A8(), 0x10203040u);
      EXPECT_EQ(pReflector->GetRefractionFogColor().GetR8G8B8A8(), 0x50607080u);
      EXPECT_FLOAT_EQ(pReflector->GetRefractionFogDensity(), 0.5f);
    }

    // The foam map holds one reference, whatever the times it is given.
    p->SetOceanFoamMap(pFoam);
    p->SetOceanFoamMap(pFoam);
    EXPECT_EQ(p->GetOceanFoamMap(), pFoam);
    EXPECT_EQ(pFoam->GetRefCount(), 2u);
    p->SetOceanFoamMap(nullptr);
    EXPECT_EQ(pFoam->GetRefCount(), 1u);
    p->Release();
  }
  pFoam->Release();
}

TEST_F(SceneOceanTest, SettingsSectionAcrossVersions) {
  SceneOcean& o = pScene->GetOcean();
  o.SetWavesAmplitude(5.0f);
  o.SetReflectorOffset(0.75f);
  o.SetFresnelBias(0.3f);
  o.SetUnderwaterFogColor(GFXColor(0x11223344u));
  ASSERT_TRUE(pScene->CreateOcean(8, 2.0f, 6.0f));
  File oFile;
  o.Save(oFile);

  Scene* pOther = oKernel.GetSceneFactory()->CreateTemporaryScene();
  ASSERT_NE(pOther, nullptr);
  SceneOcean& p = pOther->GetOcean();
  oFile.Goto(0);
  p.Load(oFile, Scene::kFileVersion);
  EXPECT_EQ(oFile.GetOffset(), oFile.GetLength());
  EXPECT_TRUE(p.HasOcean());
  EXPECT_EQ(p.GetGridSize(), 8);
  EXPECT_FLOAT_EQ(p.GetUnitSize(), 2.0f);
  EXPECT_FLOAT_EQ(p.GetWavesTiling(), 6.0f);
  EXPECT_FLOAT_EQ(p.GetWavesAmplitude(), 5.0f);
  EXPECT_FLOAT_EQ(p.GetFresnelBias(), 0.3f);
  EXPECT_FLOAT_EQ(p.GetReflectorOffset(), 0.75f);
  EXPECT_EQ(p.GetReflector()->GetReflectorAttributes()->GetRefractionFogColor().GetR8G8B8A8(), 0x11223344u);
  File oAgain;
  p.Save(oAgain);
  EXPECT_EQ(oAgain.GetLength(), oFile.GetLength());

  // A version 32 section has no reflector offset: the one the scene has stays.
  pOther->DestroyOcean(false);
  p.SetReflectorOffset(-2.0f);
  oFile.Goto(0);
  p.Load(oFile, 32);
  EXPECT_FLOAT_EQ(p.GetReflectorOffset(), -2.0f);
  EXPECT_EQ(oFile.GetOffset(), oFile.GetLength() - 4);
  pOther->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore
