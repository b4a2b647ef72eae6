// The terrain in the dynamic shadows of a main view, on a hidden 128 by 128 window of the test
// display (Mesa's llvmpipe): the drawn nodes join the shadow manager's casters and receivers as the
// terrain's two flags say; a box floating over the flat terrain under a slanting sun darkens the
// ground exactly where the box's outline, carried along the light to the ground, falls and nowhere
// else; and a cliff of the terrain throws its shadow on a plate standing at its foot.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Object/ObjectLightAttributes.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Rendering/RendererShadowManager.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneFactory.h"
#include "HighLevel/Scene/SceneRenderSettings.h"
#include "HighLevel/Terrain/TerrainTesting.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshGenerator.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/SceneObjects.h"
#include "Support/TexturedQuad.h"

namespace Veldra::EngineCore {
namespace {

constexpr unsigned short kSide = 128;
// The shadows are the scene's shadow ambient grey over white ground.
constexpr unsigned int kShadowGrey = 0x808080u;

class RendererShadowsTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pDevice = oKernel.GetGraphicsDevice();
    ASSERT_TRUE(pDevice->Init(0, 0, kSide, kSide, false, false, 0, false, nullptr, false, false));
    pRenderer = oKernel.GetMainRenderer();
    pShadows = pRenderer->GetShadowManager();
    pShadows->EnableSoftShadows(false);
    pScene = oKernel.GetSceneFactory()->CreateTemporaryScene();
    ASSERT_NE(pScene, nullptr);
    SceneRenderSettings& r = pScene->GetRenderSettings();
    r.SetBackgroundColor(GFXColor(0x0000FFFFu));
    r.SetShadowAmbientColor(GFXColor(0x808080FFu));
    r.SetClipShadowScreenSize(0.0f);
    r.SetShadowClipDistance(1000.0f);
    r.SetShadowFadeDistance(900.0f);
  }
  void TearDown() override {
    if (pScene) pScene->Release();
    for (GFXMesh* p : aMeshes) p->Release();
    for (GFXMaterial* p : aMaterials) p->Release();
    if (pDevice) pDevice->Shutdown();
    KernelTest::TearDown();
  }

  // The rotation that turns an object's -Z (where cameras look and lights shine) along the
  // direction, its X axis level.
  static Quaternion Facing(Vector3 oDirection) {
    oDirection.Normalize();
    Vector3 const Z = -oDirection;
    Vector3 X = Vector3(0.0f, 1.0f, 0.0f).CrossProduct(Z);
    X.Normalize();
    return Quaternion().SetAxis(X, Z.CrossProduct(X), Z);
  }
  void Camera(Vector3 const& oAt, Vector3 const& oLooking) {
    pCamera = Testing::AddVisibleObject(oKernel, pScene, Object::kTypeCamera, oAt, false);
    pCamera->GetTransform().SetRotation(Facing(oLooking), Transform::kSpaceGlobal);
    pScene->SetActiveCamera(pCamera);
  }
  // 2 x 2 chunks of 32 from the origin, a sample every 4 units at the height the function gives, in
  // plain white: emissive only, so that light and shade do not tint it.
  Terrain& MakeTerrain(TerrainTesting::HeightFunction fHeight = nullptr) {
    EXPECT_TRUE(pScene->CreateTerrain());
    Terrain& oTerrain = *pScene->GetTerrain();
    oTerrain.SetChunkSize(8);
    TerrainTesting::MakeGrid(oTerrain, 2, 2, 32.0f, 9, fHeight);
    for (unsigned int c = 0; c < oTerrain.GetChunkCount(); ++c) {
      // Heights are the scene's own: a chunk stands at height 0.
      Vector3 const vCentre = oTerrain.GetChunkPositionAt(c);
      oTerrain.SetChunkPositionAt(c, Vector3(vCentre.x, 0.0f, vCentre.z));
      oTerrain.GetChunkGeometryMapAt(c).SetUnitSize(4);
      oTerrain.GetChunkGeometryMapAt(c).ComputeNormals(false);
    }
    oTerrain.SetMaterialEmissive(GFXColor(0xFFFFFFFFu));
    oTerrain.SetMaterialAmbient(GFXColor(0x000000FFu));
    oTerrain.SetMaterialDiffuse(GFXColor(0x000000FFu));
    oTerrain.SetMaterialSpecular(GFXColor(0x000000FFu));
    EXPECT_TRUE(oTerrain.RebuildChunkTree());
    oTerrain.SetNodeScreenSizeThreshold(0.0f);  // every chunk its own node
    return oTerrain;
  }
  GFXMaterial* Material(unsigned int iColor, bool bCaster, bool bReceiver) {
    GFXMaterial* p = GFXMaterial::CreateTemporary();
    p->SetEmissive(GFXColor(iColor));
    p->SetAmbient(GFXColor(0x000000FFu));
    p->SetDiffuse(GFXColor(0x000000FFu));
    p->SetSpecular(GFXColor(0x000000FFu));
    p->SetOpacity(1.0f);
    p->SetDynLightingShadowCaster(bCaster);
    p->SetDynLightingShadowReceiver(bReceiver);
    aMaterials.push_back(p);
    return p;
  }
  Object* Box(Vector3 const& oAt, Vector3 const& oSize, GFXMaterial* pMaterial) {
    Object* p = Testing::AddVisibleObject(oKernel, pScene, Object::kTypeShape, oAt, false);
    auto* pMesh = static_cast<GFXMesh*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeMesh));
    aMeshes.push_back(pMesh);
    EXPECT_TRUE(GFXMeshGenerator::GetInstance()->GenerateBox(pMesh->CreateSubset(), oSize, Vector3(0.0f)));
    pMesh->ComputeBoundingVolumes();
    EXPECT_TRUE(p->GetShapeAttributes()->CreateMeshInstance(pMesh));
    GFXMeshInstance* pInstance = p->GetShapeAttributes()->GetMeshInstance();
    pInstance->SetMaterial(0, pMaterial);
    pInstance->RebuildDynShadowProperties();
    p->Update(true);
    return p;
  }
  // A directional light whose light travels along the direction.
  void Sun(Vector3 oDirection) {
    oDirection.Normalize();
    Object* p = Testing::AddVisibleObject(oKernel, pScene, Object::kTypeLight, Vector3(0.0f, 50.0f, 0.0f), false);
    ObjectLightAttributes* pLight = p->GetLightAttributes();
    pLight->SetType(GFXLight::kKindDirectional);
    pLight->SetColor(GFXColor(0xFFFFFFFFu));
    pLight->SetDynamic(true);
    pLight->SetActive(true);
    pLight->ProjectDynamicShadows(true);
    p->GetTransform().SetRotation(Facing(oDirection), Transform::kSpaceGlobal);
    Vector3 const oTravels = -p->GetTransform().GetZAxis(Transform::kSpaceGlobal);
    ASSERT_TRUE(oTravels.IsEqualTo(oDirection, 0.001f)) << oTravels.x << " " << oTravels.y << " " << oTravels.z;
  }

  // Two frames (the terrain chooses its nodes in the first), then the picture, bottom row first.
  std::vector<unsigned int> Draw() {
    EXPECT_TRUE(pRenderer->Draw(pScene, true));
    EXPECT_TRUE(pRenderer->Draw(pScene, true));
    return Testing::TargetPixels(pDevice->GetRenderTarget(), kSide, kSide);
  }
  // The picture's pixel where the point shows; false when it lies outside the view.
  bool PixelAt(std::vector<unsigned int> const& aPixels, Vector3 const& oPoint, unsigned int& iPixel) const {
    Vector3 oOut;
    pCamera->GetCameraAttributes()->ProjectPoint(oOut, oPoint);
    int const x = int((oOut.x + 1.0f) * 0.5f * kSide), y = int((oOut.y + 1.0f) * 0.5f * kSide);
    if (x < 0 || x >= kSide || y < 0 || y >= kSide || aPixels.size() != size_t(kSide) * kSide) return false;
    iPixel = aPixels[size_t(y) * kSide + size_t(x)];
    return true;
  }

  GFXDevice* pDevice = nullptr;
  Renderer* pRenderer = nullptr;
  RendererShadowManager* pShadows = nullptr;
  Scene* pScene = nullptr;
  Object* pCamera = nullptr;
  std::vector<GFXMesh*> aMeshes;
  std::vector<GFXMaterial*> aMaterials;
};

// Each drawn node casts; it receives only where the camera sees it. The camera over the near left
// chunk looks away from the two far chunks, which stay behind it.
TEST_F(RendererShadowsTest, TheTerrainsNodesJoinTheListsItsFlagsName) {
  Camera(Vector3(16.0f, 20.0f, 40.0f), Vector3(0.0f, -1.0f, 1.0f));
  Terrain& oTerrain = MakeTerrain();
  Box(Vector3(16.0f, 5.0f, 58.0f), Vector3(2.0f), Material(0xFF0000FFu, true, true));
  Sun(Vector3(-1.0f, -1.0f, 0.0f));
  struct Case {
    bool bCaster, bReceiver;
  };
  for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(std::string(c.bCaster ? "casts" : "casts not") + ", " + (c.bReceiver ? "receives" : "receives not"));
    oTerrain.SetDynamicShadowCaster(c.bCaster);
    oTerrain.SetDynamicShadowReceiver(c.bReceiver);
    Draw();
    unsigned int const iNodes = oTerrain.GetChunkTree().GetActiveNodeCount();
    ASSERT_EQ(iNodes, 4u);
    // The box casts and receives whatever the terrain does.
    EXPECT_EQ(pShadows->GetCasterCount(), (c.bCaster ? iNodes : 0u) + 1u);
    unsigned int const iReceivers = pShadows->GetReceiverCount() - 1u;
    if (c.bReceiver) {
      EXPECT_GE(iReceivers, 1u);
      EXPECT_LT(iReceivers, iNodes) << "a node out of view receives nothing";
    } else {
      EXPECT_EQ(iReceivers, 0u);
    }
  }
}

// A box 6 a side floating 7 to 13 over the flat ground, the sun going down at 45 degrees along -X:
// its shadow is the box carried along the light to y = 0, x from 29 - 13 to 35 - 7 and z from 29 to
// 35, beside the box rather than under it. Every ground point more than a unit inside that outline is
// in shadow, every point more than a unit outside it is lit, where the box itself does not hide the
// ground; and without the terrain's receiver flag no ground is shaded at all.
TEST_F(RendererShadowsTest, ABoxsShadowFallsOnTheTerrainWhereTheLightCarriesIt) {
  Camera(Vector3(24.0f, 50.0f, 85.0f), Vector3(0.0f, -0.84f, -1.0f));
  Terrain& oTerrain = MakeTerrain();
  oTerrain.SetDynamicShadowReceiver(true);
  Vector3 const oBoxAt(32.0f, 10.0f, 32.0f), oHalf(3.0f);
  Box(oBoxAt, oHalf * 2.0f, Material(0xFF0000FFu, true, false));
  Vector3 const oLight(-1.0f, -1.0f, 0.0f);
  Sun(oLight);
  // The shadow's outline: along the light, a point at height y lands y further along -X.
  float const x0 = oBoxAt.x - oHalf.x - (oBoxAt.y + oHalf.y), x1 = oBoxAt.x + oHalf.x - (oBoxAt.y - oHalf.y);
  float const z0 = oBoxAt.z - oHalf.z, z1 = oBoxAt.z + oHalf.z;
  auto const Inside = [&](float x, float z, float fMargin) {
    return x > x0 + fMargin && x < x1 - fMargin && z > z0 + fMargin && z < z1 - fMargin;
  };
  auto const Outside = [&](float x, float z, float fMargin) {
    return x < x0 - fMargin || x > x1 + fMargin || z < z0 - fMargin || z > z1 + fMargin;
  };

  for (bool bReceiver : {true, false}) {
    SCOPED_TRACE(bReceiver ? "the terrain receives" : "the terrain receives not");
    oTerrain.SetDynamicShadowReceiver(bReceiver);
    std::vector<unsigned int> const aPixels = Draw();
    int iShaded = 0, iLit = 0, iHidden = 0;
    for (float z = 22.0f; z <= 42.0f; z += 1.0f) {
      for (float x = 10.0f; x <= 40.0f; x += 1.0f) {
        unsigned int p = 0;
        ASSERT_TRUE(PixelAt(aPixels, Vector3(x, 0.0f, z), p)) << x << ", " << z << " is out of view";
        // The red box standing in front of the ground.
        if (((p >> 16) & 0xFF) > 150 && (p & 0xFF) < 100) {
          ++iHidden;
          continue;
        }
        if (bReceiver && Inside(x, z, 1.0f)) {
          EXPECT_TRUE(Testing::NearColour(p, kShadowGrey, 24)) << "in the shadow at " << x << ", " << z << ": " << std::hex << p;
          ++iShaded;
        } else if (!bReceiver || Outside(x, z, 1.0f)) {
          EXPECT_TRUE(Testing::NearColour(p, 0xFFFFFFu, 8)) << "lit at " << x << ", " << z << ": " << std::hex << p;
          ++iLit;
        }
      }
    }
    // The box hides little of the ground, and the shadow is in view and in front of it.
    EXPECT_LT(iHidden, 60);
    if (bReceiver) {
      EXPECT_GT(iShaded, 20);
    }
    EXPECT_GT(iLit, 400);
  }
}

// A plateau 16 high over the far left chunk (samples every 4 units, the last one at x = 28, the
// right chunk's flat ground from x = 32), and a white plate 3 high lying on the right chunk from x = 36
// on, the sun going down at 45 degrees along +X: the light carries the plateau's top edge to the
// plate's top at x = 28 + (16 - 3) = 41. The plate is shaded before that and lit after it, as long as
// the terrain casts.
TEST_F(RendererShadowsTest, TheTerrainsCliffShadowsAPlateAtItsFoot) {
  Camera(Vector3(44.0f, 30.0f, 50.0f), Vector3(0.0f, -0.68f, -1.0f));
  float const fPlateau = 16.0f, fEdge = 28.0f, fTop = 3.0f;
  Terrain& oTerrain = MakeTerrain([&](unsigned int c, unsigned int r, unsigned int, unsigned int) {
    return c == 0 && r == 0 ? fPlateau : 0.0f;
  });
  Box(Vector3(48.0f, fTop * 0.5f, 16.0f), Vector3(24.0f, fTop, 12.0f), Material(0xFFFFFFFFu, false, true));
  Sun(Vector3(1.0f, -1.0f, 0.0f));
  float const fShadowEnd = fEdge + (fPlateau - fTop);
  for (bool bCaster : {true, false}) {
    SCOPED_TRACE(bCaster ? "the terrain casts" : "the terrain casts not");
    oTerrain.SetDynamicShadowCaster(bCaster);
    std::vector<unsigned int> const aPixels = Draw();
    for (float x = 37.0f; x <= 59.0f; x += 0.5f) {
      unsigned int p = 0;
      ASSERT_TRUE(PixelAt(aPixels, Vector3(x, fTop, 16.0f), p)) << x;
      if (bCaster && x < fShadowEnd - 1.0f) {
        EXPECT_TRUE(Testing::NearColour(p, kShadowGrey, 24)) << "in the shadow at " << x << ": " << std::hex << p;
      } else if (!bCaster || x > fShadowEnd + 1.0f) {
        EXPECT_TRUE(Testing::NearColour(p, 0xFFFFFFu, 8)) << "lit at " << x << ": " << std::hex << p;
      }
    }
  }
}

}  // namespace
}  // namespace Veldra::EngineCore
