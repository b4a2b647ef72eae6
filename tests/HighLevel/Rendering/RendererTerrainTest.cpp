// The renderer's terrain passes on a hidden 64 by 64 window of the test display: a 2 x 2-chunk
// terrain whose root shows its green node map, with a layer of red grass standing on it; the same
// in wireframe; a scene without terrain; and which of a layer's visible instances are drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneFactory.h"
#include "HighLevel/Scene/SceneRenderSettings.h"
#include "HighLevel/Terrain/TerrainTesting.h"
#include "HighLevel/Terrain/TerrainTextureSourceDouble.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXPixelBuffer.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"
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
      TerrainVegetationLayer& oLayer = oTerrain.GetVegetationLayerAt(iLayer);
      oLayer.fGrassViewDistance = 500.0f;
      oLayer.vGrassSize = Vector2(3.0f, 6.0f);
      oLayer.fGrassWindAmplitude = 0.0f;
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
    std::vector<unsigned int> aPixels;
    GFXPixelBuffer* pBuffer = nullptr;
    if (!GFXPixelBuffer::Create(kSide * kSide, GFXPixelBuffer::kPixelFormatRGB, pBuffer)) return aPixels;
    if (pDevice->GetRenderTarget()->CopyToPixelBuffer(pBuffer, 0, 0, kSide, kSide) &&
        pBuffer->Lock(GFXPixelBuffer::kLockModeRead, 0, kSide * kSide)) {
      for (unsigned int i = 0; i < kSide * kSide; ++i) {
        unsigned char const* p = pBuffer->GetLockedData(i);
        aPixels.push_back((unsigned(p[0]) << 16) | (unsigned(p[1]) << 8) | p[2]);
      }
      pBuffer->Unlock();
    }
    pBuffer->Release();
    return aPixels;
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

  GFXDevice* pDevice = nullptr;
  Renderer* pRenderer = nullptr;
  Scene* pScene = nullptr;
  Object* pCamera = nullptr;
  TerrainTesting::TextureSourceDouble oSource;
  std::vector<GFXTexture*> aTextures;
};

TEST_F(RendererTerrainTest, ASceneWithoutTerrainDrawsOnlyItsBackground) {
  ASSERT_TRUE(pRenderer->Draw(pScene, true));
  for (unsigned int p : Pixels()) ASSERT_TRUE(Testing::NearColour(p, kClear)) << std::hex << p;
}

TEST_F(RendererTerrainTest, TheSurfaceShowsItsNodeMapAndTheGrassStandsOnIt) {
  Terrain& oTerrain = MakeTerrain(true);
  ASSERT_TRUE(pRenderer->Draw(pScene, true));
  EXPECT_EQ(oTerrain.GetChunkTree().GetActiveNodeCount(), 1u);
  EXPECT_NE(oTerrain.GetChunkTree().GetRootNodeAlbedoMapAt(0), nullptr);
  EXPECT_EQ(oTerrain.GetVegetationLayerVisibleAnchors(0).GetCount(), 64u);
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
