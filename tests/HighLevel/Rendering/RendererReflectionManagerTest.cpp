// Reflections, refractions and the ocean on a hidden 64 by 64 window, pixels read back: a mirror's
// image shows the boxes standing on it; a viewer on or behind the plane draws no image; a
// refraction-only reflector shows what lies below its plane and not what lies above; the ocean is
// drawn over the background (never into a reflection) with the level of detail its thresholds pick,
// and shows the reflection image where the view sees each of its points, with or without programs;
// with programs its waves' normals and normal map ripple the Fresnel mix from pixel to pixel.

#include "HighLevel/Rendering/RendererReflectionManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectReflectorAttributes.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Rendering/RendererTestAccess.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneFactory.h"
#include "HighLevel/Scene/SceneRenderSettings.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Core/Timer.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshGenerator.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXPixelBuffer.h"
#include "LowLevel/Graphics/GFXRenderMap.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/RecordingD3D9.h"
#include "Support/SceneObjects.h"
#include "Support/TexturedQuad.h"

namespace Veldra::EngineCore {
namespace {

constexpr unsigned short kSide = 64;
constexpr int kRed = 16;
constexpr int kGreen = 8;

class RendererReflectionManagerTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pDevice = oKernel.GetGraphicsDevice();
    ASSERT_TRUE(pDevice->Init(0, 0, kSide, kSide, false, false, 0, false, nullptr, false, false));
    pRenderer = oKernel.GetMainRenderer();
    pScene = oKernel.GetSceneFactory()->CreateTemporaryScene();
    ASSERT_NE(pScene, nullptr);
    pScene->GetRenderSettings().SetBackgroundColor(GFXColor(0x000000FFu));
    pCamera = Add(Object::kTypeCamera, Vector3(0.0f, 2.0f, 0.0f));
    pScene->SetActiveCamera(pCamera);
  }
  void TearDown() override {
    if (pScene) pScene->Release();
    for (GFXRenderMap* p : aMaps) p->Release();
    if (pDevice) pDevice->Shutdown();
    KernelTest::TearDown();
  }
  Object* Add(unsigned int iType, Vector3 const& oAt) {
    return Testing::AddVisibleObject(oKernel, pScene, iType, oAt, true);
  }
  Object* Box(Vector3 const& oAt, float fSide, GFXColor oColour) {
    Object* p = Add(Object::kTypeShape, oAt);
    GFXMesh* pMesh = static_cast<GFXMesh*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeMesh));
    EXPECT_TRUE(GFXMeshGenerator::GetInstance()->GenerateBox(pMesh->CreateSubset(), Vector3(fSide), Vector3(0.0f)));
    pMesh->ComputeBoundingVolumes();
    EXPECT_TRUE(p->GetShapeAttributes()->CreateMeshInstance(pMesh));
    pMesh->Release();
    GFXMaterial* pPaint = GFXMaterial::CreateTemporary();
    pPaint->SetEmissive(oColour);
    pPaint->SetOpacity(1.0f);
    p->GetShapeAttributes()->GetMeshInstance()->SetMaterial(0, pPaint);
    pPaint->Release();
    p->Update(true);
    return p;
  }
  GFXRenderMap* Map() {
    auto* p = static_cast<GFXRenderMap*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeRenderMap));
    p->SetDesiredWidth(kSide);
    p->SetDesiredHeight(kSide);
    aMaps.push_back(p);
    return p;
  }
  // A flat reflector at the height, facing up, with the maps.
  ObjectReflectorAttributes* Reflector(float fHeight, GFXRenderMap* pReflection, GFXRenderMap* pRefraction) {
    Object* p = Add(Object::kTypeReflector, Vector3(0.0f, fHeight, 0.0f));
    p->GetTransform().SetRotation(Quaternion().SetAngles(-Math::kHalfPi, 0.0f, 0.0f), Transform::kSpaceParent);
    p->GetTransform().SetScale(Vector3(100.0f, 100.0f, 1.0f));
    p->Update(true);
    ObjectReflectorAttributes* pAttributes = p->GetReflectorAttributes();
    pAttributes->SetReflectionRenderMap(pReflection);
    pAttributes->SetRefractionRenderMap(pRefraction);
    return pAttributes;
  }
  // The map's image as 0xRRGGBB, bottom row first; empty when the map was never drawn.
  std::vector<unsigned int> Image(GFXRenderMap* pMap) {
    std::vector<unsigned int> a;
    GFXTexture* pColor = pMap->GetColorTexture();
    if (!pColor || pColor->GetWidth() == 0) return a;
    unsigned int const w = pColor->GetWidth(), h = pColor->GetHeight();
    bool const bTexture = pMap->GetRenderToTextureObject() && pDevice->EnableRenderToTexture(pMap->GetRenderToTextureObject());
    if (!bTexture) return a;
    a = Testing::TargetPixels(pDevice->GetRenderTarget(), static_cast<unsigned short>(w), static_cast<unsigned short>(h));
    pDevice->DisableRenderToTexture();
    return a;
  }
  // Pixels where the channel (16 red, 8 green) leads the two others by more than 100: the scene's
  // ambient light lifts them all a little.
  static bool Leads(unsigned int iPixel, int iShift) {
    int const c = int((iPixel >> iShift) & 0xFF);
    int iOthers = 0;
    for (int s : {16, 8, 0}) {
      if (s != iShift) iOthers = std::max(iOthers, int((iPixel >> s) & 0xFF));
    }
    return c - iOthers > 100;
  }
  static unsigned int Count(std::vector<unsigned int> const& a, int iShift) {
    unsigned int n = 0;
    for (unsigned int i : a) n += Leads(i, iShift);
    return n;
  }
  // Rows (from the bottom) that hold a pixel of the colour, lowest and highest.
  static std::pair<int, int> Rows(std::vector<unsigned int> const& a, int iShift, unsigned int w) {
    int lo = -1, hi = -1;
    for (size_t i = 0; i < a.size(); ++i) {
      if (!Leads(a[i], iShift)) continue;
      int const r = int(i / w);
      if (lo < 0 || r < lo) lo = r;
      if (r > hi) hi = r;
    }
    return {lo, hi};
  }
  // The frames as the game draws them: the reflections use the view's frustum of the frame before.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      ASSERT_TRUE(pRenderer->Draw(pScene, true));
      pDevice->Swap();
    }
  }
  GFXDevice* pDevice = nullptr;
  Renderer* pRenderer = nullptr;
  Scene* pScene = nullptr;
  Object* pCamera = nullptr;
  std::vector<GFXRenderMap*> aMaps;
};

TEST_F(RendererReflectionManagerTest, AMirrorShowsTheBoxStandingOnIt) {
  if (!pDevice->GetCaps()->Has(GFXDevice::Caps::kFramebufferObjects)) GTEST_SKIP() << "no render to texture";
  GFXRenderMap* pMap = Map();
  // The image has a clear colour of its own, which the frame's own clear does not take up.
  Reflector(0.0f, pMap, nullptr)->SetReflectionClearColor(GFXColor(0x0000FFFFu));
  // The box stands on the mirror ahead; its top half is red, its bottom half green.
  Box(Vector3(0.0f, 3.0f, -20.0f), 2.0f, GFXColor(0xFF0000FFu));
  Box(Vector3(0.0f, 1.0f, -20.0f), 2.0f, GFXColor(0x00FF00FFu));
  Frames(2);
  std::vector<unsigned int> const a = Image(pMap);
  ASSERT_FALSE(a.empty());
  unsigned int const w = pMap->GetColorTexture()->GetWidth();
  EXPECT_GT(Count(a, kRed), 20u);
  EXPECT_GT(Count(a, kGreen), 20u);
  // The mirrored camera keeps its up side: the image is upright (surfaces that show it sample it
  // upside down), the red half above the green one.
  auto const oRed = Rows(a, kRed, w);
  auto const oGreen = Rows(a, kGreen, w);
  EXPECT_LT(oGreen.second, oRed.first + 2);
  EXPECT_EQ(pRenderer->GetReflectionManager()->GetReflectors().GetCount(), 1u);
  EXPECT_GT(std::count(a.begin(), a.end(), 0x0000FFu), 0) << "the image's clear colour";
  ASSERT_TRUE(pRenderer->Draw(pScene, true));
  unsigned int const iSky = Testing::WindowPixel(pDevice, 2, kSide - 3);
  EXPECT_EQ(iSky, 0x000000u) << "the scene's background, not the image's clear colour: " << std::hex << iSky;
}

TEST_F(RendererReflectionManagerTest, AViewerOnOrBehindThePlaneDrawsNoImage) {
  if (!pDevice->GetCaps()->Has(GFXDevice::Caps::kFramebufferObjects)) GTEST_SKIP() << "no render to texture";
  Box(Vector3(0.0f, 3.0f, -10.0f), 2.0f, GFXColor(0xFF0000FFu));
  for (float fHeight : {2.0f, 4.0f}) {
    GFXRenderMap* pMap = Map();
    GFXRenderMap* pUnder = Map();
    Reflector(fHeight, pMap, pUnder);
    Frames(2);
    EXPECT_TRUE(Image(pMap).empty()) << fHeight;
    EXPECT_TRUE(Image(pUnder).empty()) << fHeight;
    pScene->RemoveObject(pScene->GetObjectAt(pScene->GetObjectCount() - 1), true);
  }
}

TEST_F(RendererReflectionManagerTest, ARefractionOnlyReflectorShowsWhatLiesBelowItsPlane) {
  if (!pDevice->GetCaps()->Has(GFXDevice::Caps::kFramebufferObjects)) GTEST_SKIP() << "no render to texture";
  GFXRenderMap* pMap = Map();
  Reflector(1.0f, nullptr, pMap);
  Box(Vector3(0.0f, 4.0f, -20.0f), 2.0f, GFXColor(0xFF0000FFu));
  Box(Vector3(0.0f, -1.0f, -20.0f), 2.0f, GFXColor(0x00FF00FFu));
  Frames(2);
  std::vector<unsigned int> const a = Image(pMap);
  ASSERT_FALSE(a.empty());
  EXPECT_GT(Count(a, kGreen), 20u);
  EXPECT_EQ(Count(a, kRed), 0u) << "clipped by the reversed plane";
}

// Direct3D 9 draws the images upside down: both passes send flipped projections, and the view drawn
// after them is upright again.
TEST_F(RendererReflectionManagerTest, UnderDirect3DTheImagesAreDrawnFlipped) {
  pScene->Release();
  pScene = nullptr;
  pDevice->Shutdown();
  Testing::RecordingD3D9 oD3D;
  ASSERT_TRUE(pDevice->Init(0, 0, kSide, kSide, false, false, 0, false, nullptr, true, false));
  ASSERT_EQ(pDevice->GetDriver(), GFXDevice::kDriverDirect3D9);
  pScene = oKernel.GetSceneFactory()->CreateTemporaryScene();
  ASSERT_NE(pScene, nullptr);
  pCamera = Add(Object::kTypeCamera, Vector3(0.0f, 2.0f, 0.0f));
  pScene->SetActiveCamera(pCamera);
  Reflector(0.0f, Map(), Map());
  Box(Vector3(0.0f, 1.0f, -6.0f), 1.0f, GFXColor(0xFF0000FFu));
  Frames(1);  // the reflectors are sought in the frustum of the frame before
  oD3D.aProjectionScalesY.clear();
  Frames(1);
  long const iFlipped =
      std::count_if(oD3D.aProjectionScalesY.begin(), oD3D.aProjectionScalesY.end(), [](float f) { return f < 0.0f; });
  EXPECT_EQ(iFlipped, 2) << "the reflection and the refraction";
  ASSERT_FALSE(oD3D.aProjectionScalesY.empty());
  EXPECT_GT(oD3D.aProjectionScalesY.back(), 0.0f);
  EXPECT_FALSE(pDevice->UseVerticalFlip());

  // The recorder goes with this test: its objects go first.
  pScene->Release();
  pScene = nullptr;
  for (GFXRenderMap* p : aMaps) p->Release();
  aMaps.clear();
  pDevice->Shutdown();
}

TEST_F(RendererReflectionManagerTest, TheOceanIsDrawnOverTheBackgroundAndNeverIntoAReflection) {
  pCamera->GetTransform().SetTranslation(Vector3(0.0f, 6.0f, 0.0f), Transform::kSpaceParent);
  pCamera->GetTransform().SetRotation(Quaternion().SetAngles(0.6f, 0.0f, 0.0f), Transform::kSpaceParent);
  pCamera->Update(true);
  pScene->GetOcean().SetUnderwaterFogColor(GFXColor(0x0000FFFFu));
  ASSERT_TRUE(pScene->CreateOcean(32, 1.0f, 4.0f));
  pScene->UpdateOcean(0.1f);
  Frames(2);
  GFXPixelBuffer* pBuffer = nullptr;
  ASSERT_TRUE(GFXPixelBuffer::Create(kSide * kSide, GFXPixelBuffer::kPixelFormatRGB, pBuffer));
  ASSERT_TRUE(pDevice->GetRenderTarget()->CopyToPixelBuffer(pBuffer, 0, 0, kSide, kSide));
  ASSERT_TRUE(pBuffer->Lock(GFXPixelBuffer::kLockModeRead, 0, kSide * kSide));
  // The lower rows see the water: not the black background.
  unsigned int iWater = 0;
  for (unsigned int i = 0; i < kSide * 8; ++i) {
    unsigned char const* p = pBuffer->GetLockedData(i);
    iWater += (p[0] + p[1] + p[2]) > 30;
  }
  pBuffer->Unlock();
  pBuffer->Release();
  EXPECT_GT(iWater, kSide * 6u);

  // The pass does nothing for a reflection image, picks the coarsest level above one and marks the
  // ocean seen.
  RendererTestAccess::SetDrawingReflection(pRenderer, true);
  pDevice->SetIndexSource(nullptr);
  EXPECT_TRUE(RendererTestAccess::DrawOcean(pRenderer, pScene));
  GFXIndexBuffer* pDrawn = nullptr;
  pDevice->GetIndexSource(pDrawn);
  EXPECT_EQ(pDrawn, nullptr);
  RendererTestAccess::SetDrawingReflection(pRenderer, false);
  GFXMeshSubset* pSubset = pScene->GetOcean().GetMeshInstance()->GetMesh()->GetSubsetAt(0);
  std::vector<GFXIndexBuffer*> aLevels;
  for (float fSize : {4.0f, 2.0f, 0.5f}) {
    GFXIndexBuffer* pLevel = nullptr;
    ASSERT_TRUE(GFXIndexBuffer::Create(2, GFXIndexBuffer::kUsageStatic, 3, pLevel));
    pSubset->AddLOD(pLevel, fSize);
    aLevels.push_back(pLevel);
  }
  GFXMeshInstance* pOcean = pScene->GetOcean().GetMeshInstance();
  pOcean->SetLastRenderTime(-100.0f);
  EXPECT_TRUE(RendererTestAccess::DrawOcean(pRenderer, pScene));
  pDevice->GetIndexSource(pDrawn);
  EXPECT_EQ(pDrawn, aLevels[1]);
  EXPECT_EQ(pOcean->GetLastRenderTime(), oKernel.GetMainTimer()->GetElapsed()) << "the drawn ocean is marked seen";
  pDevice->SetIndexSource(nullptr);
  for (GFXIndexBuffer* p : aLevels) p->Release();
}

// The ocean takes each point's texel of the reflection image where the view sees that point, divided
// by its depth as the view's projection divides: a red box above the water shows mirrored where the
// line to its mirror image crosses the surface, and the water beside it shows the image's clear
// colour (the reflection colour, white), not bands of the box repeated.
TEST_F(RendererReflectionManagerTest, TheOceanShowsTheReflectionWhereTheViewSeesIt) {
  if (!pDevice->GetCaps()->Has(GFXDevice::Caps::kFramebufferObjects)) GTEST_SKIP() << "no render to texture";
  pCamera->GetTransform().SetRotation(Quaternion().SetAngles(0.2f, 0.0f, 0.0f), Transform::kSpaceParent);
  pCamera->Update(true);
  SceneOcean& o = pScene->GetOcean();
  o.SetWavesAmplitude(0.0f);
  o.SetFresnelBias(1.0f);
  o.SetUnderwaterFogColor(GFXColor(0x0000FFFFu));
  ASSERT_TRUE(pScene->CreateOcean(32, 1.0f, 4.0f));
  Box(Vector3(0.0f, 4.0f, -20.0f), 4.0f, GFXColor(0xFF0000FFu));
  auto const Pixel = [&](Vector3 const& oPoint) {
    Vector3 oOut;
    pCamera->GetCameraAttributes()->ProjectPoint(oOut, oPoint);
    int const x = int((oOut.x + 1.0f) * 0.5f * kSide), y = int((oOut.y + 1.0f) * 0.5f * kSide);
    EXPECT_TRUE(x >= 0 && x < kSide && y >= 0 && y < kSide) << x << ", " << y;
    return Testing::WindowPixel(pDevice, static_cast<unsigned short>(x), static_cast<unsigned short>(y));
  };
  // The fixed function, then (where the driver has them) the ocean's programs show the same.
  for (bool bPrograms : {false, true}) {
    pDevice->EnableVertexPrograms(bPrograms);
    pDevice->EnableFragmentPrograms(bPrograms);
    if (bPrograms && !(pDevice->UseVertexPrograms() && pDevice->UseFragmentPrograms())) continue;
    pScene->UpdateOcean(0.1f);
    Frames(1);
    ASSERT_TRUE(pRenderer->Draw(pScene, true));
    // The camera stands 2 above the water and the box's middle 4 above it, 20 ahead: the mirror
    // image's middle is seen through the surface a third of the way there.
    unsigned int const iMirrored = Pixel(Vector3(0.0f, 0.0f, -20.0f / 3.0f));
    unsigned int const iBeside = Pixel(Vector3(2.0f, 0.0f, -20.0f / 3.0f));
    pDevice->Swap();
    EXPECT_TRUE(Leads(iMirrored, kRed)) << bPrograms << " " << std::hex << iMirrored;
    EXPECT_TRUE(Testing::NearColour(iBeside, 0xFFFFFFu, 24)) << bPrograms << " " << std::hex << iBeside;
    if (bPrograms) {
      EXPECT_NE(pDevice->GetSpecialVertexProgramDeviceID(3), 0u);
    }
  }
}

// The water between a white reflection and a blue refraction, each flat: only the surface's own
// tilt (its vertices' normals, its normal map) can make the mix differ between neighbouring pixels,
// and the waves move it from one moment to the next. A flat surface would give every row one smooth
// gradient.
TEST_F(RendererReflectionManagerTest, TheOceansProgramsRippleTheWater) {
  if (!pDevice->GetCaps()->Has(GFXDevice::Caps::kFramebufferObjects)) GTEST_SKIP() << "no render to texture";
  pDevice->EnableVertexPrograms(true);
  pDevice->EnableFragmentPrograms(true);
  if (!(pDevice->UseVertexPrograms() && pDevice->UseFragmentPrograms())) GTEST_SKIP() << "no programs";
  pCamera->GetTransform().SetTranslation(Vector3(0.0f, 6.0f, 0.0f), Transform::kSpaceParent);
  pCamera->GetTransform().SetRotation(Quaternion().SetAngles(0.6f, 0.0f, 0.0f), Transform::kSpaceParent);
  pCamera->Update(true);
  SceneOcean& o = pScene->GetOcean();
  o.SetUnderwaterFogColor(GFXColor(0x0000FFFFu));
  // The white share is 1 - |n . v|: every tilt of the surface shows.
  o.SetFresnelPower(1.0f);
  o.SetFresnelBias(0.0f);
  ASSERT_TRUE(pScene->CreateOcean(64, 1.0f, 4.0f));
  ASSERT_NE(o.GetNormalMap(), nullptr);
  auto const Water = [&] {
    pScene->UpdateOcean(0.5f);
    Frames(1);
    EXPECT_TRUE(pRenderer->Draw(pScene, true));
    std::vector<unsigned int> const a = Testing::TargetPixels(pDevice->GetRenderTarget(), kSide, kSide / 2);
    pDevice->Swap();
    return a;
  };
  // Turns of the white share along each row: where it stops growing and starts shrinking, or back.
  auto const Turns = [](std::vector<unsigned int> const& a) {
    unsigned int n = 0;
    for (unsigned int y = 0; y < kSide / 2; ++y) {
      int iLast = 0;
      for (unsigned int x = 1; x < kSide; ++x) {
        int const d = int((a[y * kSide + x] >> 16) & 0xFF) - int((a[y * kSide + x - 1] >> 16) & 0xFF);
        if (d > -3 && d < 3) continue;
        n += iLast != 0 && (d > 0) != (iLast > 0);
        iLast = d;
      }
    }
    return n;
  };
  std::vector<unsigned int> const aFirst = Water();
  std::vector<unsigned int> const aLater = Water();
  ASSERT_EQ(aFirst.size(), size_t(kSide) * kSide / 2);
  ASSERT_EQ(aLater.size(), aFirst.size());
  unsigned int iBlue = 0, iMoved = 0;
  for (size_t i = 0; i < aFirst.size(); ++i) {
    iBlue += (aFirst[i] & 0xFF) > 100;
    iMoved += std::abs(int((aFirst[i] >> 16) & 0xFF) - int((aLater[i] >> 16) & 0xFF)) > 8;
  }
  EXPECT_GT(iBlue, kSide * kSide / 4) << "the water fills the lower half";
  EXPECT_GT(Turns(aFirst), 100u);
  EXPECT_GT(iMoved, 200u);
}

}  // namespace
}  // namespace Veldra::EngineCore
