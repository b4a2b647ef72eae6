// The renderer's terrain passes on a hidden 64 by 64 window of the test display: a 2 x 2-chunk
// terrain whose root shows its green node map, with a layer of red grass standing on it, the node an
// occluder of the frame; the same in wireframe; a scene without terrain; which of a layer's visible
// instances are drawn; a projector over the ground tinting what it reaches as its terrain flag says; and the
// surface lit by a directional light and its light map, with vertex and fragment programs and with
// the fixed function, from the first frame on, matching the golden Targa of each within 3 a channel
// on all but 0.5% of the pixels. Under a white sun and black ambients, the ground, a mesh
// vegetation instance and a normal-mapped node show the colour the test computes from the sun, the
// diffuse colour and the normal (or the map's) that the pixel shows; the ground takes the lights that
// light the terrain and no others. The terrain follows the camera once a frame, even when a HUD panel
// hides the scene, and before a render map is drawn.
//
// Goldens change only on an explicit switch: VOX_WRITE_GOLDENS=1 writes the pictures the test draws
// into tests/HighLevel/Rendering/Goldens/ instead of comparing (then look at them before committing).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Model/ObjectModel.h"
#include "HighLevel/Model/ObjectModelFactory.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectLightAttributes.h"
#include "HighLevel/Object/ObjectProjectorAttributes.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Rendering/RendererHUDManager.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneFactory.h"
#include "HighLevel/Scene/SceneRenderSettings.h"
#include "HighLevel/Terrain/TerrainTesting.h"
#include "HighLevel/Terrain/TerrainTextureSourceDouble.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXLight.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshGenerator.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXRenderMap.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "HighLevel/Rendering/RendererTestAccess.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "Support/GoldenPicture.h"
#include "Support/RecordingD3D9.h"
#include "Support/SceneObjects.h"
#include "Support/TexturedQuad.h"

namespace Veldra::EngineCore {
namespace {

constexpr unsigned short kSide = 64;
constexpr unsigned int kClear = 0x0000FFu;

class RendererTerrainTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pDevice = oKernel.GetGraphicsDevice();
    ASSERT_TRUE(pDevice->Init(0, 0, kSide, kSide, false, false, 0, false, nullptr, false, false));
    pRenderer = oKernel.GetMainRenderer();
    pScene = oKernel.GetSceneFactory()->CreateTemporaryScene();
    ASSERT_NE(pScene, nullptr);
    pScene->GetRenderSettings().SetBackgroundColor(GFXColor(0x0000FFFFu));
    pScene->GetRenderSettings().SetAmbientColor(GFXColor(0xFFFFFFFFu));
    pCamera = oKernel.GetObjectFactory()->CreateObject(Object::kTypeCamera, 0);
    pCamera->SetVisible(true);
    // Behind the terrain's far edge, looking along -Z and down.
    pCamera->GetTransform().SetTranslation(Vector3(32.0f, 30.0f, 110.0f), Transform::kSpaceParent);
    pCamera->GetTransform().SetRotation(Quaternion().SetAxisAngle(Vector3(1, 0, 0), 0.45f), Transform::kSpaceParent);
    ASSERT_TRUE(pScene->AddObject(pCamera));
    pCamera->Release();
    pScene->SetActiveCamera(pCamera);
  }
  void TearDown() override {
    if (pScene && pScene->GetTerrain()) pScene->GetTerrain()->GetChunkTree().SetTextureSource(nullptr);
    for (GFXTexture* p : aTextures) p->Release();
    if (pScene) pScene->Release();
    if (pDevice) pDevice->Shutdown();
    KernelTest::TearDown();
  }
  GFXTexture* Texture(unsigned int iRGB) {
    auto* p = static_cast<GFXTexture*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeTexture));
    unsigned char aTexels[4 * 4 * 3];
    for (unsigned int i = 0; i < 16; ++i) {
      aTexels[3 * i] = static_cast<unsigned char>(iRGB >> 16);
      aTexels[3 * i + 1] = static_cast<unsigned char>(iRGB >> 8);
      aTexels[3 * i + 2] = static_cast<unsigned char>(iRGB);
    }
    EXPECT_TRUE(p->CreateColor24(4, 4, GFXTexture::kUsageStatic, GFXColor(0u), aTexels, GFXTexture::kFormatR8G8B8, false));
    aTextures.push_back(p);
    return p;
  }
  // The terrain: 2 x 2 flat chunks of 32, the root naming its green map; with grass, 64 red blades.
  // A shape model drawing a 16-unit box, for a mesh vegetation layer to repeat.
  ObjectModel* BoxModel() {
    ObjectModel* pModel = oKernel.GetObjectModelFactory()->CreateObjectModel(Object::kTypeShape);
    auto* pMesh = static_cast<GFXMesh*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeMesh));
    EXPECT_TRUE(GFXMeshGenerator::GetInstance()->GenerateBox(pMesh->CreateSubset(), Vector3(16.0f), Vector3(0.0f)));
    pMesh->ComputeBoundingVolumes();
    EXPECT_TRUE(pModel->GetDefaultObject()->GetShapeAttributes()->CreateMeshInstance(pMesh));
    pMesh->Release();
    return pModel;
  }
  // A mesh vegetation layer of the model, seen out to 500 units; the layer takes the caller's reference.
  unsigned int AddMeshLayer(Terrain& oTerrain, ObjectModel* pModel) {
    unsigned int iLayer = 0;
    EXPECT_TRUE(oTerrain.AddVegetationLayer(iLayer));
    oTerrain.SetVegetationLayerTypeAt(iLayer, TerrainVegetationLayer::kTypeMesh);
    oTerrain.SetVegetationLayerGrassViewDistanceAt(iLayer, 500.0f);
    oTerrain.SetVegetationLayerMeshModelAt(iLayer, pModel);
    pModel->Release();
    return iLayer;
  }
  Terrain& MakeTerrain(bool bGrass) {
    EXPECT_TRUE(pScene->CreateTerrain());
    Terrain& oTerrain = *pScene->GetTerrain();
    oTerrain.SetChunkSize(8);
    TerrainTesting::MakeGrid(oTerrain, 2, 2);
    oTerrain.SetNodeScreenSizeThreshold(2.0f);  // never refined: the root is drawn
    EXPECT_TRUE(oTerrain.RebuildChunkTree());
    TerrainChunkTree& oTree = oTerrain.GetChunkTree();
    oTree.SetTextureSource(&oSource);
    oTree.SetNodeMapNameAt(oTree.GetRootNodeAt(0), TerrainChunkTree::kMapAlbedo, String("ground"));
    oSource.oTextures["Pack/ground"] = Texture(0x00FF00u);
    if (bGrass) {
      unsigned int iLayer = 0;
      EXPECT_TRUE(oTerrain.AddVegetationLayer(iLayer));
      oTerrain.SetVegetationLayerGrassViewDistanceAt(iLayer, 500.0f);
      oTerrain.SetVegetationLayerGrassSizeAt(iLayer, Vector2(3.0f, 6.0f));
      oTerrain.GetVegetationLayerAt(iLayer).fGrassWindAmplitude = 0.0f;
      for (unsigned int c = 0; c < 4; ++c) {
        EXPECT_TRUE(oTerrain.AddChunkVegetationLayerInfluence(c, iLayer));
        for (int k = 0; k < 16; ++k) {
          Vector3 const vAt(float(k % 4) * 8.0f - 12.0f, 0.0f, float(k / 4) * 8.0f - 12.0f);
          oTerrain.AddChunkVegetationAnchor(c, iLayer, vAt, Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1), 1.0f,
                                            GFXColor(0xFF0000FFu));
        }
      }
    }
    return oTerrain;
  }
  // Every pixel as 0xRRGGBB, bottom row first.
  std::vector<unsigned int> Pixels() {
    return Testing::TargetPixels(pDevice->GetRenderTarget(), kSide, kSide);
  }
  // Pixels mostly of one channel: red, green.
  static int Count(std::vector<unsigned int> const& a, int iShift) {
    int n = 0;
    for (unsigned int p : a) {
      int const v = int((p >> iShift) & 0xFF), r = int(p >> 16), g = int((p >> 8) & 0xFF), b = int(p & 0xFF);
      n += v > 100 && v >= r && v >= g && v >= b && (r + g + b - v) < v / 2;
    }
    return n;
  }

  // The terrain with grass, a sun from above and in front, a dim ambient, and a grey light map on the
  // root; the first frame drawn before any map has been streamed, the third with all of them.
  void DrawLit(bool bPrograms, std::vector<unsigned int>& aFirst, std::vector<unsigned int>& aLoaded) {
    pDevice->EnableVertexPrograms(bPrograms);
    pDevice->EnableFragmentPrograms(bPrograms);
    ASSERT_EQ(pDevice->UseVertexPrograms(), bPrograms);
    ASSERT_EQ(pDevice->UseFragmentPrograms(), bPrograms);
    Terrain& oTerrain = MakeTerrain(true);
    oTerrain.SetStaticLightingReceiver(true);
    oTerrain.SetDynamicLightingReceiver(true);
    TerrainChunkTree& oTree = oTerrain.GetChunkTree();
    oTree.SetNodeMapNameAt(oTree.GetRootNodeAt(0), TerrainChunkTree::kMapLight, String("shade"));
    oSource.oTextures["Pack/shade"] = Texture(0x707070u);
    oSource.oTextures["Pack/ground"] = Texture(0x40A040u);
    pScene->GetRenderSettings().SetAmbientColor(GFXColor(0x303030FFu));
    AddSun(0.9f, 0x909090FFu);
    ASSERT_TRUE(pRenderer->Draw(pScene, true));
    aFirst = Pixels();
    ASSERT_TRUE(pRenderer->Draw(pScene, true));
    ASSERT_TRUE(pRenderer->Draw(pScene, true));
    ASSERT_NE(oTree.GetActiveNodeLightMapAt(0), nullptr);
    aLoaded = Pixels();
  }
  // Compares with the golden of the branch, or writes it when asked.
  static void CompareWithGolden(std::vector<unsigned int> const& aPixels, char const* pName) {
    Testing::CompareWithGolden(aPixels, kSide, std::string(VOX_GOLDEN_FOLDER) + "/" + pName + ".tga");
  }
  void CheckLit(bool bPrograms, char const* pGolden) {
    std::vector<unsigned int> aFirst, aLoaded;
    DrawLit(bPrograms, aFirst, aLoaded);
    ASSERT_EQ(aLoaded.size(), size_t(kSide) * kSide);
    unsigned int const F = Ground(aFirst), G = Ground(aLoaded);
    EXPECT_GT(Channel(F, 8), 40) << std::hex << F;
    EXPECT_NEAR(Channel(F, 16), Channel(F, 8), 8) << std::hex << F;
    EXPECT_GT(Channel(G, 8), 90) << std::hex << G;
    EXPECT_GT(Channel(G, 8), Channel(G, 16) + 50) << std::hex << G;
    EXPECT_LT(Channel(G, 8), 240) << "the light map keeps the sunlit ground below white " << std::hex << G;
    EXPECT_GT(Count(aLoaded, 16), 100) << "the grass";
    CompareWithGolden(aLoaded, pGolden);
  }
  // The lit ground just above the middle of the view, as 0xRRGGBB.
  static unsigned int Ground(std::vector<unsigned int> const& a) { return a[36 * kSide + 30]; }
  static int Channel(unsigned int p, int iShift) { return int((p >> iShift) & 0xFF); }
  // The pixel that shows the point of the scene.
  unsigned int PixelAt(std::vector<unsigned int> const& aPixels, Vector3 const& oPoint) {
    Vector3 oOut;
    pCamera->GetCameraAttributes()->ProjectPoint(oOut, oPoint);
    int const x = int((oOut.x + 1.0f) * 0.5f * kSide), y = int((oOut.y + 1.0f) * 0.5f * kSide);
    EXPECT_TRUE(x >= 0 && x < kSide && y >= 0 && y < kSide) << x << ", " << y;
    return aPixels[size_t(y < 0 ? 0 : y) * kSide + size_t(x < 0 ? 0 : x)];
  }

  // The ground for the sun: a white node map, the terrain's diffuse grey and every ambient and
  // emissive colour black, so that only the dynamic lights show.
  Terrain& MakeSunlitTerrain() {
    Terrain& oTerrain = MakeTerrain(false);
    oTerrain.SetDynamicLightingReceiver(true);
    oTerrain.SetMaterialAmbient(GFXColor(0x000000FFu));
    oTerrain.SetMaterialDiffuse(GFXColor(kDiffuse << 8 | 0xFFu));
    oSource.oTextures["Pack/ground"] = Texture(0xFFFFFFu);
    pScene->GetRenderSettings().SetAmbientColor(GFXColor(0x000000FFu));
    return oTerrain;
  }
  // A dynamic, active directional light (white unless told) turned about X by the angle, toward +Z.
  ObjectLightAttributes* AddSun(float fAngle, unsigned int iColour = 0xFFFFFFFFu) {
    pSun = oKernel.GetObjectFactory()->CreateObject(Object::kTypeLight, 0);
    pSun->SetVisible(true);
    ObjectLightAttributes* pLight = pSun->GetLightAttributes();
    pLight->SetType(GFXLight::kKindDirectional);
    pLight->SetColor(GFXColor(iColour));
    pLight->SetDynamic(true);
    pLight->SetActive(true);
    pSun->GetTransform().SetRotation(Quaternion().SetAxisAngle(Vector3(1, 0, 0), fAngle), Transform::kSpaceParent);
    pSun->Update(true);
    EXPECT_TRUE(pScene->AddObject(pSun));
    pSun->Release();
    EXPECT_GT(TowardTheSun().y, 0.5f) << "the sun stands over the ground";
    return pLight;
  }
  // Toward the sun: it shines along its -Z axis.
  Vector3 TowardTheSun() const {
    Vector3 v = pSun->GetTransform().GetZAxis(Transform::kSpaceGlobal);
    return v.Normalize();
  }
  // A white-mapped surface of that diffuse colour under the white sun, facing it by the term: the
  // pipeline doubles the diffuse colour times the term on the way out.
  static unsigned int Sunlit(unsigned int iDiffuse, float fTerm) {
    auto const Byte = [&](int iShift) {
      float const f = 2.0f * float((iDiffuse >> iShift) & 0xFF) / 255.0f * std::clamp(fTerm, 0.0f, 1.0f);
      return unsigned(std::lround(std::min(f, 1.0f) * 255.0f)) << iShift;
    };
    return Byte(16) | Byte(8) | Byte(0);
  }
  // Two frames, so that the node maps have arrived.
  std::vector<unsigned int> DrawStreamed() {
    EXPECT_TRUE(pRenderer->Draw(pScene, true));
    EXPECT_TRUE(pRenderer->Draw(pScene, true));
    EXPECT_NE(pScene->GetTerrain()->GetChunkTree().GetActiveNodeAlbedoMapAt(0), nullptr);
    return Pixels();
  }

  // 96 of 255: twice a full light stays below white.
  static constexpr unsigned int kDiffuse = 0x606060u;

  GFXDevice* pDevice = nullptr;
  Renderer* pRenderer = nullptr;
  Scene* pScene = nullptr;
  Object* pCamera = nullptr;
  Object* pSun = nullptr;
  TerrainTesting::TextureSourceDouble oSource;
  std::vector<GFXTexture*> aTextures;
};

TEST_F(RendererTerrainTest, ASceneWithoutTerrainDrawsOnlyItsBackground) {
  ASSERT_TRUE(pRenderer->Draw(pScene, true));
  for (unsigned int p : Pixels()) ASSERT_TRUE(Testing::NearColour(p, kClear)) << std::hex << p;
  EXPECT_FALSE(pRenderer->GetOcclusionManager()->HasOccluders());
}

TEST_F(RendererTerrainTest, TheSurfaceShowsItsNodeMapAndTheGrassStandsOnIt) {
  Terrain& oTerrain = MakeTerrain(true);
  // The terrain follows the camera before the first view sets it up: the frame gives the camera its
  // projection first, so that a camera never drawn yet sees its grass on its first frame.
  ASSERT_TRUE(pRenderer->Draw(pScene, true));
  EXPECT_EQ(oTerrain.GetChunkTree().GetActiveNodeCount(), 1u);
  EXPECT_NE(oTerrain.GetChunkTree().GetRootNodeAlbedoMapAt(0), nullptr);
  EXPECT_EQ(oTerrain.GetVegetationLayerVisibleAnchors(0).GetCount(), 64u);
  EXPECT_TRUE(pRenderer->GetOcclusionManager()->HasOccluders()) << "the drawn node hides what is behind it";
  std::vector<unsigned int> const aPixels = Pixels();
  ASSERT_EQ(aPixels.size(), size_t(kSide) * kSide);
  // The ground covers the lower half of the view below the horizon; the grass stands on it.
  int iGround = 0;
  for (unsigned int y = 0; y < kSide / 2; ++y) {
    for (unsigned int x = 0; x < kSide; ++x) iGround += !Testing::NearColour(aPixels[(kSide / 2 - 1 - y) * kSide + x], kClear);
  }
  EXPECT_GT(iGround, 600) << "the ground";
  EXPECT_GT(Count(aPixels, 16), 100) << "the grass";
  // The sky above the terrain stays clear.
  EXPECT_TRUE(Testing::NearColour(aPixels[(kSide - 1) * kSide + kSide / 2], kClear));

  // A layer that is not reflectable is missing from reflections only; one not refractable, from
  // refractions only. The pass alone, over a cleared frame, from the view's camera.
  struct Case {
    char const* pName;
    bool bReflectable, bRefractable, bReflection, bRefraction, bDrawn;
  };
  for (Case const& c : {Case{"not reflectable, a reflection", false, true, true, false, false},
                        Case{"not reflectable, a refraction", false, true, false, true, true},
                        Case{"not refractable, a refraction", true, false, false, true, false},
                        Case{"not refractable, a reflection", true, false, true, false, true}}) {
    oTerrain.SetVegetationLayerReflectableAt(0, c.bReflectable);
    oTerrain.SetVegetationLayerRefractableAt(0, c.bRefractable);
    ASSERT_TRUE(pDevice->BeginScene(true));
    ASSERT_TRUE(RendererTestAccess::SetupCamera(pRenderer, pCamera));
    RendererTestAccess::SetDrawingReflection(pRenderer, c.bReflection);
    RendererTestAccess::SetDrawingRefraction(pRenderer, c.bRefraction);
    EXPECT_TRUE(RendererTestAccess::DrawTerrainVegetation(pRenderer, pScene, pCamera));
    RendererTestAccess::SetDrawingReflection(pRenderer, false);
    RendererTestAccess::SetDrawingRefraction(pRenderer, false);
    pDevice->EndScene();
    EXPECT_EQ(Count(Pixels(), 16) > 100, c.bDrawn) << c.pName;
  }

  // A disabled layer is not drawn.
  oTerrain.SetVegetationLayerEnabledAt(0, false);
  ASSERT_TRUE(pRenderer->Draw(pScene, true));
  EXPECT_LT(Count(Pixels(), 16), 10);
}

TEST_F(RendererTerrainTest, DisplayModeOneDrawsTheSurfaceAsWireframe) {
  MakeTerrain(false);
  ASSERT_TRUE(pRenderer->Draw(pScene, true));
  std::vector<unsigned int> const aSolid = Pixels();
  int const iSolidClear = int(std::count_if(aSolid.begin(), aSolid.end(), [](unsigned int p) { return Testing::NearColour(p, kClear); }));
  pRenderer->SetDisplayMode(Renderer::kDisplayModeWireframe);
  ASSERT_TRUE(pRenderer->Draw(pScene, true));
  std::vector<unsigned int> const aWire = Pixels();
  int const iWireClear = int(std::count_if(aWire.begin(), aWire.end(), [](unsigned int p) { return Testing::NearColour(p, kClear); }));
  pRenderer->SetDisplayMode(Renderer::kDisplayModeNormal);
  // The lines let the background through between them.
  EXPECT_GT(iWireClear, iSolidClear + 200);
  EXPECT_LT(iWireClear, int(kSide) * kSide);
}

// The sun, the light map and the node map all show, whichever pipeline draws: the ground is green,
// brighter than the ambient alone makes it, and darker where the light map darkens it; the first
// frame, before the maps arrive, shows the lit surface in grey rather than black.
TEST_F(RendererTerrainTest, TheLitTexturedSurfaceShowsWithPrograms) { CheckLit(true, "RendererTerrain_Programs"); }

TEST_F(RendererTerrainTest, TheLitTexturedSurfaceShowsWithTheFixedFunction) {
  CheckLit(false, "RendererTerrain_FixedFunction");
}

// A red projector looking straight down onto the far half of the ground: the ground under it turns
// yellow and the near half stays green, as long as it lights the terrain, whether it lights objects
// or not.
TEST_F(RendererTerrainTest, AProjectorTintsTheGroundItReachesWhenItLightsTheTerrain) {
  MakeTerrain(false);
  GFXTexture* pWhite = nullptr;
  ASSERT_TRUE(pDevice->GetDummyTexture(pWhite));
  Object* pProjector = oKernel.GetObjectFactory()->CreateObject(Object::kTypeProjector, 0);
  pProjector->SetVisible(true);
  pProjector->GetTransform().SetTranslation(Vector3(32.0f, 20.0f, 16.0f), Transform::kSpaceParent);
  pProjector->GetTransform().SetRotation(Quaternion().SetAngles(Math::kHalfPi, 0.0f, 0.0f), Transform::kSpaceParent);
  ObjectProjectorAttributes* a = pProjector->GetProjectorAttributes();
  a->SetPerspFov(0.6f);
  a->SetAspect(1.0f);
  a->SetClipMax(40.0f);
  a->SetColor(GFXColor(0xFF0000FFu));
  a->SetBlendMode(2);
  a->SetMapAsTexture(pWhite);
  pProjector->Update(true);
  ASSERT_TRUE(pScene->AddObject(pProjector));
  pProjector->Release();
  ASSERT_TRUE(pRenderer->Draw(pScene, true));
  struct {
    char const* pName;
    bool bObjects, bTerrain;
  } const aCases[] = {
      {"lighting everything", true, true},
      {"lighting no objects", false, true},
      {"lighting no terrain", true, false},
  };
  for (auto const& oCase : aCases) {
    SCOPED_TRACE(oCase.pName);
    a->AffectObjects(oCase.bObjects);
    a->AffectTerrain(oCase.bTerrain);
    ASSERT_TRUE(pRenderer->Draw(pScene, true));
    std::vector<unsigned int> const aPixels = Pixels();
    ASSERT_EQ(aPixels.size(), size_t(kSide) * kSide);
    unsigned int const iUnder = PixelAt(aPixels, Vector3(32.0f, 0.0f, 16.0f));
    unsigned int const iNear = PixelAt(aPixels, Vector3(32.0f, 0.0f, 56.0f));
    EXPECT_EQ(Channel(iUnder, 16) > 150, oCase.bTerrain) << std::hex << iUnder;
    EXPECT_GT(Channel(iUnder, 8), 100) << std::hex << iUnder;
    EXPECT_LT(Channel(iNear, 16), 60) << std::hex << iNear;
    EXPECT_GT(Channel(iNear, 8), 100) << std::hex << iNear;
  }
}

// The ground answers to a light's terrain flag alone: a sun for objects only leaves it black, one
// for the terrain only lights it, and those that pick their parent or their group light it too.
TEST_F(RendererTerrainTest, TheGroundIsLitByTheLightsThatLightTheTerrainAndByNoOthers) {
  MakeSunlitTerrain();
  ObjectLightAttributes* pLight = AddSun(0.7f);
  float const fFacing = TowardTheSun().y;
  Vector3 const oGround(30.0f, 0.0f, 40.0f);
  struct Case {
    char const* pName;
    bool bObjects, bTerrain;
    void (ObjectLightAttributes::*pChoice)();
    bool bLit;
  };
  for (Case const& c : {Case{"lighting objects only", true, false, &ObjectLightAttributes::AffectAllObjects, false},
                        Case{"lighting the terrain only", false, true, &ObjectLightAttributes::AffectAllObjects, true},
                        Case{"lighting its parent only", true, true, &ObjectLightAttributes::AffectParentOnly, true},
                        Case{"lighting its group only", true, true, &ObjectLightAttributes::AffectGroupOnly, true}}) {
    SCOPED_TRACE(c.pName);
    pLight->AffectObjects(c.bObjects);
    pLight->AffectTerrain(c.bTerrain);
    (pLight->*c.pChoice)();
    unsigned int const iPixel = PixelAt(DrawStreamed(), oGround);
    unsigned int const iExpected = c.bLit ? Sunlit(kDiffuse, fFacing) : 0u;
    EXPECT_TRUE(Testing::NearColour(iPixel, iExpected, 3)) << std::hex << iPixel << " not " << iExpected;
  }
}

// A mesh vegetation layer's instance under the sun: the top of a box standing on the ground, its
// material lit by dynamic lights and of its own blue-green diffuse colour, faces the sun as the
// ground does.
TEST_F(RendererTerrainTest, AMeshVegetationInstanceIsLitByTheSun) {
  Terrain& oTerrain = MakeSunlitTerrain();
  AddSun(0.7f);
  unsigned int const iLeaves = 0x306090u;
  ObjectModel* pModel = BoxModel();
  ASSERT_NE(pModel, nullptr);
  ObjectShapeAttributes* pShape = pModel->GetDefaultObject()->GetShapeAttributes();
  GFXMaterial* pMaterial = GFXMaterial::CreateTemporary();
  pMaterial->SetEmissive(GFXColor(0x000000FFu));
  pMaterial->SetAmbient(GFXColor(0x000000FFu));
  pMaterial->SetDiffuse(GFXColor(iLeaves << 8 | 0xFFu));
  pMaterial->SetSpecular(GFXColor(0x000000FFu));
  pMaterial->SetOpacity(1.0f);
  pMaterial->SetDynLightingReceiver(true);
  pShape->GetMeshInstance()->SetMaterial(0, pMaterial);
  pMaterial->Release();
  unsigned int const iLayer = AddMeshLayer(oTerrain, pModel);
  // On chunk 3 (x and z from 32 to 64), at (36, 0, 52).
  Vector3 const oFoot(36.0f, 0.0f, 52.0f);
  ASSERT_TRUE(oTerrain.AddChunkVegetationLayerInfluence(3, iLayer));
  ASSERT_TRUE(oTerrain.AddChunkVegetationAnchor(3, iLayer, oFoot - oTerrain.GetChunkPositionAt(3), Vector3(1, 0, 0),
                                                Vector3(0, 1, 0), Vector3(0, 0, 1), 1.0f, GFXColor(0xFFFFFFFFu)));
  std::vector<unsigned int> const aPixels = DrawStreamed();
  ASSERT_EQ(oTerrain.GetVegetationLayerVisibleAnchors(iLayer).GetCount(), 1u);
  unsigned int const iTop = PixelAt(aPixels, oFoot + Vector3(0.0f, 8.0f, 0.0f));
  unsigned int const iExpected = Sunlit(iLeaves, TowardTheSun().y);
  EXPECT_TRUE(Testing::NearColour(iTop, iExpected, 3)) << std::hex << iTop << " not " << iExpected;
}

// Where the device draws instances from their interleaved buffers (Direct3D 9), a mesh vegetation
// instance whose colours live in its own buffer is drawn from its interleaved buffer, not from the
// mesh's, as a shape is.
TEST_F(RendererTerrainTest, UnderDirect3DAMeshInstanceIsDrawnFromItsInterleavedBuffer) {
  pDevice->Shutdown();
  Testing::RecordingD3D9 oD3D;
  ASSERT_TRUE(pDevice->Init(0, 0, kSide, kSide, false, false, 0, false, nullptr, true, false));
  ASSERT_TRUE(pDevice->GetCaps()->Has(GFXDevice::Caps::kInterleavedInstanceBuffers));
  Terrain& oTerrain = MakeTerrain(false);
  ObjectModel* pModel = BoxModel();
  ASSERT_NE(pModel, nullptr);
  ObjectShapeAttributes* pShape = pModel->GetDefaultObject()->GetShapeAttributes();
  GFXMesh* pMesh = pShape->GetMeshInstance()->GetMesh();
  GFXMeshInstance* pInstance = pShape->GetMeshInstance();
  GFXVertexBuffer* pColours = nullptr;
  ASSERT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatColor, GFXVertexBuffer::kUsageStatic,
                                      pMesh->GetSubsetAt(0)->GetVB()->GetVertexCount(), pColours));
  pInstance->SetColorVB(0, pColours);
  pColours->Release();
  unsigned int const iLayer = AddMeshLayer(oTerrain, pModel);
  ASSERT_TRUE(oTerrain.AddChunkVegetationLayerInfluence(3, iLayer));
  ASSERT_TRUE(oTerrain.AddChunkVegetationAnchor(3, iLayer, Vector3(4.0f, 0.0f, 20.0f), Vector3(1, 0, 0),
                                                Vector3(0, 1, 0), Vector3(0, 0, 1), 1.0f, GFXColor(0xFFFFFFFFu)));
  EXPECT_TRUE(pRenderer->Draw(pScene, true));
  ASSERT_EQ(oTerrain.GetVegetationLayerVisibleAnchors(iLayer).GetCount(), 1u);
  GFXVertexBuffer* pInterleaved = pInstance->GetRuntimeInterleavedVB(0);
  ASSERT_NE(pInterleaved, pMesh->GetSubsetAt(0)->GetVB());
  pDevice->SetVertexSource(nullptr);
  EXPECT_TRUE(RendererTestAccess::DrawTerrainVegetation(pRenderer, pScene, pCamera));
  GFXVertexBuffer* pDrawn = nullptr;
  pDevice->GetVertexSource(pDrawn);
  EXPECT_EQ(pDrawn, pInterleaved);

  // The recorder goes with this test: its objects go first.
  pDevice->SetVertexSource(nullptr);
  oTerrain.GetChunkTree().SetTextureSource(nullptr);
  pScene->Release();
  pScene = nullptr;
  for (GFXTexture* p : aTextures) p->Release();
  aTextures.clear();
  pDevice->Shutdown();
}

// A node with a normal map is lit per pixel through it. The node's first texture axis runs along
// +Z, its second along +X: a map tilted toward the first axis turns the ground toward a sun that
// stands over +Z, the tangent frame being (+Z, +Z x up = -X, up).
TEST_F(RendererTerrainTest, ANormalMappedNodeIsShadedByItsMap) {
  Terrain& oTerrain = MakeSunlitTerrain();
  AddSun(0.7f);
  TerrainChunkTree& oTree = oTerrain.GetChunkTree();
  oTree.SetNodeMapNameAt(oTree.GetRootNodeAt(0), TerrainChunkTree::kMapNormal, String("bumps"));
  unsigned char const aTexel[3] = {204, 128, 255};
  oSource.oTextures["Pack/bumps"] = Texture(unsigned(aTexel[0]) << 16 | unsigned(aTexel[1]) << 8 | aTexel[2]);
  std::vector<unsigned int> const aPixels = DrawStreamed();
  ASSERT_NE(oTree.GetActiveNodeNormalMapAt(0), nullptr);
  auto const Unpack = [](unsigned char i) { return i * 2.0f / 255.0f - 1.0f; };
  Vector3 oMapped = Vector3(0.0f, 0.0f, 1.0f) * Unpack(aTexel[0]) + Vector3(-1.0f, 0.0f, 0.0f) * Unpack(aTexel[1]) +
                    Vector3(0.0f, 1.0f, 0.0f) * Unpack(aTexel[2]);
  oMapped.Normalize();
  Vector3 const L = TowardTheSun();
  float const fMapped = oMapped.DotProduct(L);
  ASSERT_GT(fMapped - L.y, 0.1f) << "the map turns the ground toward the sun";
  unsigned int const iPixel = PixelAt(aPixels, Vector3(30.0f, 0.0f, 40.0f));
  unsigned int const iExpected = Sunlit(kDiffuse, fMapped);
  EXPECT_TRUE(Testing::NearColour(iPixel, iExpected, 3)) << std::hex << iPixel << " not " << iExpected;

  // The editor's shading lights the normal-mapped node per pixel too, in the view drawn to the screen.
  pRenderer->SetDisplayMode(Renderer::kDisplayModeWireframe);
  ASSERT_TRUE(pRenderer->Draw(pScene, true));
  pRenderer->SetDisplayMode(Renderer::kDisplayModeNormal);
  EXPECT_TRUE(RendererTestAccess::TerrainMaterial(pRenderer)->UsePerPixelDynLighting());
}

// An opaque panel of the HUD over the whole screen hides the scene: the terrain still follows the
// camera, once a frame. The four leaves' maps are ready in the pack and one streams in per update:
// one with the first frame, which is drawn so that the camera has its projection, then one a frame
// under the HUD; and the grass goes out of view when the camera looks up.
TEST_F(RendererTerrainTest, TheTerrainFollowsTheCameraOnceAFrameUnderAFullScreenHUD) {
  Terrain& oTerrain = MakeTerrain(true);
  TerrainChunkTree& oTree = oTerrain.GetChunkTree();
  oTree.SetScreenSizeThreshold(0.0f);  // the leaves are drawn
  std::vector<unsigned int> aLeaves;
  for (unsigned int n = 0; n < oTree.GetNodeCount(); ++n) {
    if (oTree.GetNodeChunkAt(n) == -1) continue;
    std::string const sName = "leaf" + std::to_string(n);
    oTree.SetNodeMapNameAt(n, TerrainChunkTree::kMapAlbedo, String(sName.c_str()));
    oSource.oPreloads["Pack/Resources/Textures/" + sName + ".dds"] = TerrainTesting::TextureSourceDouble::kPreloadReady;
    oSource.oTextures["Pack/" + sName] = Texture(0x00FF00u);
    aLeaves.push_back(n);
  }
  ASSERT_EQ(aLeaves.size(), 4u);
  auto const Streamed = [&] {
    unsigned int k = 0;
    for (unsigned int n : aLeaves) k += oTree.GetNodeTextureAt(n, TerrainChunkTree::kMapAlbedo) ? 1 : 0;
    return k;
  };
  HUDTree* pTree = nullptr;
  ASSERT_TRUE(NewObject(pTree));
  HUDElement* pPanel = pTree->CreateElement(HUDElement::kTypePicture, "panel");
  pPanel->SetSize(Vector2(2.0f, 2.0f));
  pPanel->SetBackgroundColor(GFXColor(0x204060FFu));
  RendererHUDManager* pHUD = pRenderer->GetHUDManager();
  ASSERT_TRUE(pRenderer->Draw(pScene, true));
  EXPECT_EQ(Streamed(), 1u);
  for (unsigned int iFrame = 2; iFrame <= 4; ++iFrame) {
    pHUD->DrawTree(pTree);
    ASSERT_TRUE(pHUD->IsEntireScreenCovered());
    ASSERT_TRUE(pRenderer->Draw(pScene, true));
    EXPECT_EQ(Streamed(), iFrame);
  }
  EXPECT_EQ(oTerrain.GetVegetationLayerVisibleAnchors(0).GetCount(), 64u);
  pCamera->GetTransform().SetRotation(Quaternion().SetAxisAngle(Vector3(1, 0, 0), -1.2f), Transform::kSpaceParent);
  pCamera->Update(true);
  pHUD->DrawTree(pTree);
  ASSERT_TRUE(pRenderer->Draw(pScene, true));
  EXPECT_EQ(oTerrain.GetVegetationLayerVisibleAnchors(0).GetCount(), 0u);
  pTree->Release();
}

// A camera's render map is drawn before the main view: on the very first frame it shows the ground
// the frame's camera makes active.
TEST_F(RendererTerrainTest, ARenderMapDrawsTheTerrainOfItsOwnFrame) {
  if (!pDevice->GetCaps()->Has(GFXDevice::Caps::kFramebufferObjects)) GTEST_SKIP() << "no render to texture";
  MakeTerrain(false);
  Object* pMapCamera =
      Testing::AddVisibleObject(oKernel, pScene, Object::kTypeCamera, Vector3(32.0f, 30.0f, 110.0f), false);
  // Where the main camera stands, looking as it does.
  pMapCamera->GetTransform().SetRotation(pCamera->GetTransform().GetRotation(Transform::kSpaceParent),
                                         Transform::kSpaceParent);
  pMapCamera->Update(true);
  auto* pMap = static_cast<GFXRenderMap*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeRenderMap));
  ASSERT_NE(pMap, nullptr);
  pMap->SetDesiredWidth(kSide);
  pMap->SetDesiredHeight(kSide);
  pMapCamera->GetCameraAttributes()->SetRenderMap(pMap);
  ASSERT_TRUE(pRenderer->Draw(pScene, true));
  std::vector<unsigned int> aImage;
  ASSERT_NE(pMap->GetColorTexture(), nullptr);
  if (pDevice->EnableRenderToTexture(pMap->GetRenderToTextureObject())) {
    aImage = Testing::TargetPixels(pDevice->GetRenderTarget(), kSide, kSide);
    pDevice->DisableRenderToTexture();
  }
  pMapCamera->GetCameraAttributes()->SetRenderMap(nullptr);
  pMap->Release();
  ASSERT_EQ(aImage.size(), size_t(kSide) * kSide);
  int const iGround =
      int(std::count_if(aImage.begin(), aImage.end(), [](unsigned int p) { return !Testing::NearColour(p, kClear); }));
  EXPECT_GT(iGround, 600);
}

TEST(RendererVegetationRangeTest, TheLastInstancesUpToTheMaximumAreDrawn) {
  struct Case {
    unsigned int iVisible, iMax, iFirst, iCount;
  };
  for (Case c : {Case{500, 300, 200, 300}, Case{100, 300, 0, 100}, Case{0, 300, 0, 0}, Case{500, 0, 500, 0}}) {
    unsigned int iFirst = 99;
    EXPECT_EQ(Renderer::GetVegetationDrawRange(c.iVisible, c.iMax, iFirst), c.iCount) << c.iVisible;
    EXPECT_EQ(iFirst, c.iFirst) << c.iVisible;
  }
}

}  // namespace
}  // namespace Veldra::EngineCore
