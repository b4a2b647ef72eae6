// The lists a view of a scene builds, on a hidden 64 by 64 window: shapes and sfx objects whose
// sector's visibility set leaves out the camera's sector are not listed, while those of a sector
// that sees it, of a sector without a set or outside the sectors are; a camera in another sector, or
// outside them all, sees what its own sector is allowed to, and the view sets the camera's sector.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Rendering/RendererTestAccess.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneFactory.h"
#include "HighLevel/Scene/SceneFileTesting.h"
#include "HighLevel/Scene/SceneSectorManager.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshGenerator.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/SceneObjects.h"

namespace Veldra::EngineCore {
namespace {

using Access = RendererTestAccess;
using namespace SceneFileTesting;
constexpr std::uint32_t kNo = SceneSectorManager::kNone;

// A stored sector: its links, no split, its visibility set's bytes and its box.
std::string Sector(std::uint32_t iParent, std::uint32_t iFirst, std::uint32_t iSecond, std::string const& sSet,
                   Vector3 const& a, Vector3 const& b) {
  return U32(iParent) + U32(iFirst) + U32(iSecond) + U8(0) + F32(0.0f) + U32(static_cast<std::uint32_t>(sSet.size())) +
         sSet + F32(a.x) + F32(a.y) + F32(a.z) + F32(b.x) + F32(b.y) + F32(b.z);
}

class RendererDisplayListsTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pDevice = oKernel.GetGraphicsDevice();
    ASSERT_TRUE(pDevice->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
    pRenderer = oKernel.GetMainRenderer();
    pScene = oKernel.GetSceneFactory()->CreateTemporaryScene();
    ASSERT_NE(pScene, nullptr);
    pMaterial = GFXMaterial::CreateTemporary();
    pMaterial->SetOpacity(1.0f);
    // Looking along -Z from the origin.
    pCamera = Testing::AddVisibleObject(oKernel, pScene, Object::kTypeCamera, Vector3(0.0f), true);
    pScene->SetActiveCamera(pCamera);
  }
  void TearDown() override {
    if (pScene) pScene->Release();
    for (GFXMesh* p : aMeshes) p->Release();
    if (pMaterial) pMaterial->Release();
    if (pDevice) pDevice->Shutdown();
    KernelTest::TearDown();
  }
  // A unit box with the fixture's material.
  Object* Shape(Vector3 const& oAt) {
    Object* p = Testing::AddVisibleObject(oKernel, pScene, Object::kTypeShape, oAt, false);
    GFXMesh* pMesh = static_cast<GFXMesh*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeMesh));
    aMeshes.push_back(pMesh);
    EXPECT_TRUE(GFXMeshGenerator::GetInstance()->GenerateBox(pMesh->CreateSubset(), Vector3(1.0f), Vector3(0.0f)));
    pMesh->ComputeBoundingVolumes();
    EXPECT_TRUE(p->GetShapeAttributes()->CreateMeshInstance(pMesh));
    p->GetShapeAttributes()->GetMeshInstance()->SetMaterial(0, pMaterial);
    p->Update(true);
    return p;
  }
  // Nine sectors in a box of 100 about the origin, cut across Z at -20 and -5 and across X at 0
  // and -25. The camera's sector is 6 (z above -5); sector 8 (x between -25 and 0, z below -20)
  // cannot see it, sector 4 (x above 0, z below -20) can, sector 5 (z between -20 and -5) has no
  // set. The sets say the same both ways.
  void LoadSectors() {
    Vector3 const L(-50.0f), H(50.0f);
    std::string const sAll = "\xFF\x01";
    std::string const sNotEight("\xFF\x00", 2);
    std::string const sNotSix = "\xBF\x01";
    std::string const sSection =
        U32(0) + U32(10) + F32(16.0f) + F32(16.0f) + F32(16.0f) + U32(9) +
        Sector(kNo, 1, 2, sAll, L, H) +                                                       // 0
        Sector(0, 3, 4, sAll, L, Vector3(H.x, H.y, -20.0f)) +                                 // 1
        Sector(0, 5, 6, sAll, Vector3(L.x, L.y, -20.0f), H) +                                 // 2
        Sector(1, 7, 8, sAll, L, Vector3(0.0f, H.y, -20.0f)) +                                // 3
        Sector(1, kNo, kNo, sAll, Vector3(0.0f, L.y, L.z), Vector3(H.x, H.y, -20.0f)) +       // 4
        Sector(2, kNo, kNo, "", Vector3(L.x, L.y, -20.0f), Vector3(H.x, H.y, -5.0f)) +         // 5
        Sector(2, kNo, kNo, sNotEight, Vector3(L.x, L.y, -5.0f), H) +                         // 6
        Sector(3, kNo, kNo, sAll, L, Vector3(-25.0f, H.y, -20.0f)) +                          // 7
        Sector(3, kNo, kNo, sNotSix, Vector3(-25.0f, L.y, L.z), Vector3(0.0f, H.y, -20.0f));  // 8
    File oFile;
    oFile.GetStream().AddData(static_cast<unsigned int>(sSection.size()), sSection.data());
    SceneSectorManager& oSectors = *pScene->GetSectorManager();
    ASSERT_TRUE(oSectors.Load(oFile, Scene::kFileVersion));
    ASSERT_EQ(oSectors.GetSectorsCount(), 9u);
    pScene->ForceUpdateAllObjectsSectors();
  }
  void MoveCamera(Vector3 const& oAt) {
    pCamera->GetTransform().SetTranslation(oAt, Transform::kSpaceParent);
    pCamera->Update(true);
  }
  static std::vector<Object*> Listed(Array<Object*> const& a) {
    std::vector<Object*> v;
    for (unsigned int i = 0; i < a.GetCount(); ++i) v.push_back(a[i]);
    std::sort(v.begin(), v.end());
    return v;
  }
  static std::vector<Object*> Sorted(std::vector<Object*> v) {
    std::sort(v.begin(), v.end());
    return v;
  }

  GFXDevice* pDevice = nullptr;
  Renderer* pRenderer = nullptr;
  Scene* pScene = nullptr;
  Object* pCamera = nullptr;
  GFXMaterial* pMaterial = nullptr;
  std::vector<GFXMesh*> aMeshes;
};

TEST_F(RendererDisplayListsTest, WhatASectorCannotSeeFromTheCamerasSectorIsNotListed) {
  Object* pHiddenShape = Shape(Vector3(-2.0f, 0.0f, -30.0f));
  Object* pSeenShape = Shape(Vector3(2.0f, 0.0f, -30.0f));
  Object* pShapeWithoutSet = Shape(Vector3(0.0f, 0.0f, -12.0f));
  Object* pHiddenSfx = Testing::AddVisibleObject(oKernel, pScene, Object::kTypeSfx, Vector3(-4.0f, 0.0f, -30.0f), true);
  Object* pSeenSfx = Testing::AddVisibleObject(oKernel, pScene, Object::kTypeSfx, Vector3(4.0f, 0.0f, -30.0f), true);
  LoadSectors();
  ASSERT_EQ(pHiddenShape->GetSector(), 8u);
  ASSERT_EQ(pHiddenSfx->GetSector(), 8u);
  ASSERT_EQ(pSeenShape->GetSector(), 4u);
  ASSERT_EQ(pSeenSfx->GetSector(), 4u);
  ASSERT_EQ(pShapeWithoutSet->GetSector(), 5u);
  ASSERT_EQ(pScene->GetSectorManager()->FindSector(Vector3(0.0f)), 6u);

  struct {
    char const* pWhere;
    Vector3 oCamera;
    std::uint32_t iCameraSector;
    std::vector<Object*> aShapes, aSfx;
  } const aCases[] = {
      {"in sector 6", Vector3(0.0f), 6u, {pSeenShape, pShapeWithoutSet}, {pSeenSfx}},
      {"in sector 5, which sector 8 sees", Vector3(0.0f, 0.0f, -8.0f), 5u,
       {pHiddenShape, pSeenShape, pShapeWithoutSet}, {pHiddenSfx, pSeenSfx}},
      {"outside the sectors", Vector3(0.0f, 0.0f, 60.0f), kNo, {pHiddenShape, pSeenShape, pShapeWithoutSet},
       {pHiddenSfx, pSeenSfx}},
  };
  for (auto const& oCase : aCases) {
    SCOPED_TRACE(oCase.pWhere);
    MoveCamera(oCase.oCamera);
    for (bool bMain : {true, false}) {
      // The camera's own sector is brought up to date by the view, whatever it was left at.
      pCamera->SetSector(8u);
      ASSERT_TRUE(Access::SetupView(pRenderer, pScene, pCamera, bMain));
      EXPECT_EQ(pCamera->GetSector(), oCase.iCameraSector) << "main " << bMain;
      EXPECT_EQ(Listed(Access::VisibleShapes(pRenderer)), Sorted(oCase.aShapes)) << "main " << bMain;
      EXPECT_EQ(Listed(Access::VisibleSfx(pRenderer)), Sorted(oCase.aSfx)) << "main " << bMain;
    }
  }
}

}  // namespace
}  // namespace Veldra::EngineCore
