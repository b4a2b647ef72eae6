// The renderer's sky box, mask bands, curves, trails and particles on a hidden 64 by 64 window of the
// test display: a sky box with only its upper face seen looking up and not sideways, the bands of
// mask mode 1 over exactly the top and bottom tenth, and a scene's emitter, trail and curve drawn
// where they are.

#include <gtest/gtest.h>

#include <vector>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectSfxAttributes.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneFactory.h"
#include "HighLevel/Scene/SceneRenderSettings.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Graphics/GFXCurve.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXParticleSystem.h"
#include "LowLevel/Graphics/GFXParticleSystemInstance.h"
#include "LowLevel/Graphics/GFXPolygonTrail.h"
#include "LowLevel/Graphics/GFXPolygonTrailInstance.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/SceneObjects.h"
#include "Support/TexturedQuad.h"

namespace Veldra::EngineCore {
namespace {

// Draws small scenes through the kernel's main renderer and judges them by the pixels read back
// from the device's render target. The fixture brings up the kernel, the device and a temporary
// scene with a blue background and an active camera at the origin, and the tests share these
// through its pointers. A test changes the scene or the mask mode, calls Draw and only then
// Pixels, which reads whatever the target holds at that moment. Expectations are stated as colours
// near to, or different from, the background blue.
constexpr unsigned short kSide = 64;
// The scene's background 0x0000FFFF without its last byte, the alpha, so it compares directly with
// the 0xRRGGBB values Pixels returns. Change both together.
constexpr unsigned int kClear = 0x0000FFu;

class RendererSfxTest : public KernelTesting::KernelTest {
protected:
  // A failed ASSERT returns from here at once and the test body is skipped, but TearDown still
  // runs, so the pointers not yet reached must still be null.
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pDevice = oKernel.GetGraphicsDevice();
    ASSERT_TRUE(pDevice->Init(0, 0, kSide, kSide, false, false, 0, false, nullptr, false, false));
    pRenderer = oKernel.GetMainRenderer();
    pScene = oKernel.GetSceneFactory()->CreateTemporaryScene();
    ASSERT_NE(pScene, nullptr);
    pScene->GetRenderSettings().SetBackgroundColor(GFXColor(0x0000FFFFu));
    pCamera = Add(Object::kTypeCamera, Vector3(0.0f));
    pScene->SetActiveCamera(pCamera);
  }
  // Resources go first, then the scene, then the device, and the kernel fixture last, since the
  // earlier steps still need what it set up. The null checks cover a SetUp that stopped halfway.
  void TearDown() override {
    for (Resource* p : aResources) p->Release();
    if (pScene) pScene->Release();
    if (pDevice) pDevice->Shutdown();
    KernelTest::TearDown();
  }
  Object* Add(unsigned int iType, Vector3 const& oAt) {
    return Testing::AddVisibleObject(oKernel, pScene, iType, oAt, false);
  }
  template <typename T>
  T* Make(Resource::Type eType) {
    // The cast is unchecked: T must be the class that eType stands for. The fixture releases the
    // result in TearDown, so a test must not release it too.
    auto* p = static_cast<T*>(oKernel.GetResourceFactory()->CreateTemporaryResource(eType));
    if (p) aResources.push_back(p);
    return p;
  }
  // Every pixel as 0xRRGGBB, bottom row first.
  std::vector<unsigned int> Pixels() {
    return Testing::TargetPixels(pDevice->GetRenderTarget(), kSide, kSide);
  }
  // No bounds check, so the tests assert the size of the vector first. Pixel (5, 2) is element 2 *
  // 64 + 5 = 133.
  static unsigned int At(std::vector<unsigned int> const& a, unsigned int x, unsigned int y) { return a[y * kSide + x]; }

  GFXDevice* pDevice = nullptr;
  Renderer* pRenderer = nullptr;
  Scene* pScene = nullptr;
  Object* pCamera = nullptr;
  std::vector<Resource*> aResources;
};

TEST_F(RendererSfxTest, ASkyBoxWithOnlyItsUpperFaceShowsLookingUp) {
  GFXTexture* pWhite = Make<GFXTexture>(Resource::kTypeTexture);
  ASSERT_NE(pWhite, nullptr);
  ASSERT_TRUE(pWhite->CreateColor24(4, 4, GFXTexture::kUsageStatic, GFXColor(0u), nullptr, GFXTexture::kFormatR8G8B8, false));
  pScene->GetRenderSettings().SetSkyBoxTexture(SceneRenderSettings::kSkyBoxPositiveY, pWhite);
  pScene->GetRenderSettings().SetSkyBoxColor(GFXColor(0xFF0000FFu));

  ASSERT_TRUE(pRenderer->Draw(pScene, true));
  std::vector<unsigned int> aPixels = Pixels();
  ASSERT_EQ(aPixels.size(), kSide * kSide);
  // The unturned camera looks along -Z, where no face was given a texture, so the centre pixel
  // must still show the background.
  EXPECT_TRUE(Testing::NearColour(At(aPixels, 32, 32), kClear)) << std::hex << At(aPixels, 32, 32) << " sideways";

  // Turned to look up: its -Z axis toward +Y in the scene.
  pCamera->GetTransform().SetRotation(Quaternion().SetAxisAngle(Vector3(1.0f, 0.0f, 0.0f), -Math::kHalfPi),
                                      Transform::kSpaceParent);
  Vector3 oLook(0.0f, 0.0f, -1.0f);
  pCamera->GetTransform().LocalToGlobal(oLook, false, true, false, false);
  // Proves that the negative angle really turns the view up. Without it, a wrong turn would look
  // like a missing sky box face below.
  ASSERT_NEAR(oLook.y, 1.0f, 1e-5f);
  ASSERT_TRUE(pRenderer->Draw(pScene, true));
  aPixels = Pixels();
  unsigned int const iUp = At(aPixels, 32, 32);
  // Checks only that something covers the background, not which colour the face has.
  EXPECT_FALSE(Testing::NearColour(iUp, kClear)) << std::hex << iUp << " looking up";

  pRenderer->GetEffectManager()->SetMaskMode(RendererEffectManager::kMaskModeNone);
}

// The bands cover 0.2 of the frame's extent of 2 on each of two opposite edges: a pixel is black
// exactly when its centre lies in a band, whatever else the frame showed. A mode beyond 2 draws none.
TEST_F(RendererSfxTest, MaskBandsCoverExactlyATenthOfTheViewOnTwoEdges) {
  // Maps a pixel's centre to -1..1. Index 5 gives 5.5 / 64 * 2 - 1 = -0.828, inside; index 6 gives
  // -0.797, outside. So indices 0 to 5 and 58 to 63 are in a band.
  auto const InBand = [](unsigned int i) {
    float const c = (float(i) + 0.5f) / float(kSide) * 2.0f - 1.0f;
    return c <= -0.8f || c >= 0.8f;
  };
  // The last case casts 3 to the enum to go past its modes; with bBands false its bRows is not
  // looked at.
  struct {
    RendererEffectManager::MaskMode eMode;
    bool bBands;
    bool bRows;  // the bands lie across the rows (top and bottom), else across the columns
  } const aCases[] = {{RendererEffectManager::kMaskModeHorizontal, true, true},
                      {RendererEffectManager::kMaskModeVertical, true, false},
                      {static_cast<RendererEffectManager::MaskMode>(3), false, true}};
  for (auto const& oCase : aCases) {
    SCOPED_TRACE(oCase.eMode);
    pRenderer->GetEffectManager()->SetMaskMode(oCase.eMode);
    ASSERT_TRUE(pRenderer->Draw(pScene, true));
    std::vector<unsigned int> const aPixels = Pixels();
    ASSERT_EQ(aPixels.size(), kSide * kSide);
    unsigned int iWrong = 0;
    for (unsigned int y = 0; y < kSide; ++y) {
      for (unsigned int x = 0; x < kSide; ++x) {
        // The && binds tighter than the outer ?:, so this reads as (bands and in a band) ? black :
        // background.
        unsigned int const iExpected = oCase.bBands && InBand(oCase.bRows ? y : x) ? 0x000000u : kClear;
        // Mismatches are counted, so a shifted band fails with one number instead of thousands of
        // messages.
        if (!Testing::NearColour(At(aPixels, x, y), iExpected)) ++iWrong;
      }
    }
    EXPECT_EQ(iWrong, 0u);
    // Index 5 is the innermost one in a band, so this pixel is black for rows and columns alike.
    EXPECT_EQ(At(aPixels, 5, 5), oCase.bBands ? 0x000000u : kClear) << "a corner lies in a band";
    EXPECT_EQ(At(aPixels, 32, 32), kClear);
  }
  pRenderer->GetEffectManager()->SetMaskMode(RendererEffectManager::kMaskModeNone);
  ASSERT_TRUE(pRenderer->Draw(pScene, true));
  EXPECT_EQ(At(Pixels(), 0, 0), kClear) << "no band without a mask";
}

TEST_F(RendererSfxTest, EmittersTrailsAndCurvesAreDrawnWhereTheyAre) {
  // An emitter 4 units ahead: particles that do not move, white and opaque, one unit across.
  auto* pSystem = Make<GFXParticleSystem>(Resource::kTypeParticleSystem);
  ASSERT_NE(pSystem, nullptr);
  pSystem->SetSystemUseSynchronousUpdate(true);
  pSystem->SetParticleMaxCount(8);
  // With a maximum of 8, the full share alive at the start gives the 8 particles asserted below.
  pSystem->SetParticleInitialyAlive(1.0f);
  pSystem->SetParticleInitialSpeed(0.0f);
  pSystem->SetParticleLifeTime(1.0f);
  pSystem->SetParticleLifeTimeRandom(0.0f);
  pSystem->SetParticleScaleRandom(0.0f);
  // The four colours are equal, as are the four sizes, so the picture does not depend on a
  // particle's age.
  pSystem->SetParticleColor0(GFXColor(0xFFFFFFFFu));
  pSystem->SetParticleColor1(GFXColor(0xFFFFFFFFu));
  pSystem->SetParticleColor2(GFXColor(0xFFFFFFFFu));
  pSystem->SetParticleColor3(GFXColor(0xFFFFFFFFu));
  pSystem->SetParticleSize0(0.5f);
  pSystem->SetParticleSize1(0.5f);
  pSystem->SetParticleSize2(0.5f);
  pSystem->SetParticleSize3(0.5f);
  Object* pSfx = Add(Object::kTypeSfx, Vector3(-1.0f, 0.0f, -4.0f));
  GFXParticleSystemInstance* pEmitter = pSfx->GetSfxAttributes()->CreateParticleEmitter(pSystem);
  ASSERT_NE(pEmitter, nullptr);
  pEmitter->RunOneFrame(0.0f, pScene);
  // A hundredth of the 1.0 life time, so the particles stay far from expiring.
  pEmitter->RunOneFrame(0.01f, pScene);
  ASSERT_EQ(pEmitter->GetParticleAliveCount(), 8);

  // A trail on the right, one unit wide, green.
  auto* pTrail = Make<GFXPolygonTrail>(Resource::kTypeTrail);
  pTrail->SetUseAutoStart(true);
  pTrail->SetSegmentGenerationStep(0.0f);
  // Far longer than the 0.4 the loop below runs for, so no segment expires before the picture is
  // taken.
  pTrail->SetSegmentLifeTime(100.0f);
  pTrail->SetSegmentEndSpacing(1.0f);
  // One green for start, middle and end, so the count below need not know which part of the trail
  // a pixel shows.
  for (auto f : {&GFXPolygonTrail::SetSegmentStartColor, &GFXPolygonTrail::SetSegmentMiddleColor,
                 &GFXPolygonTrail::SetSegmentEndColor}) {
    (pTrail->*f)(GFXColor(0x00FF00FFu));
  }
  Object* pMover = Add(Object::kTypeSfx, Vector3(1.0f, -0.5f, -4.0f));
  GFXPolygonTrailInstance* pRibbon = pMover->GetSfxAttributes()->CreatePolygonTrail(pTrail);
  // The anchors lie 1 apart along X while the object moves along Y, so the ribbon faces the camera
  // at full width instead of edge on.
  pRibbon->SetAnchorPosition0(Vector3(-0.5f, 0.0f, 0.0f));
  pRibbon->SetAnchorPosition1(Vector3(0.5f, 0.0f, 0.0f));
  pMover->Update(true);
  // Y goes through -0.5, -0.25, 0 and 0.25. The object is moved and updated before the trail's
  // step, so that the step sees the new place.
  for (int i = 0; i < 4; ++i) {
    pMover->GetTransform().SetTranslation(Vector3(1.0f, -0.5f + 0.25f * i, -4.0f), Transform::kSpaceParent);
    pMover->Update(true);
    pRibbon->RunOneFrame(0.1f);
  }
  ASSERT_GE(pRibbon->GetSegmentAliveCount(), 2);

  // A yellow polyline across the bottom.
  Object* pShape = Add(Object::kTypeShape, Vector3(0.0f, 0.0f, -4.0f));
  GFXCurve* pCurve = pShape->GetShapeAttributes()->AddCurve();
  ASSERT_NE(pCurve, nullptr);
  // Points are relative to the shape, which stands at z = -4, so the line runs 4 units ahead of
  // the camera.
  pCurve->AddPoint(Vector3(-2.0f, -1.2f, 0.0f));
  pCurve->AddPoint(Vector3(2.0f, -1.2f, 0.0f));
  pCurve->SetStartColor(GFXColor(0xFFFF00FFu));
  pCurve->SetEndColor(GFXColor(0xFFFF00FFu));

  ASSERT_TRUE(pRenderer->Draw(pScene, true));
  std::vector<unsigned int> const aPixels = Pixels();
  ASSERT_EQ(aPixels.size(), kSide * kSide);
  // Counts pixels within 24 of iColour in a rectangle whose x1 and y1 are excluded; y counts up
  // from the bottom row.
  auto fCount = [&](unsigned int iColour, unsigned int x0, unsigned int x1, unsigned int y0, unsigned int y1) {
    unsigned int n = 0;
    for (unsigned int y = y0; y < y1; ++y) {
      for (unsigned int x = x0; x < x1; ++x) n += Testing::NearColour(At(aPixels, x, y), iColour, 24);
    }
    return n;
  };
  EXPECT_GT(fCount(0xFFFFFFu, 0, 32, 16, 48), 20u) << "white particles on the left";
  // Starts at column 40, not 32, leaving a margin for particles that reach past the middle.
  EXPECT_EQ(fCount(0xFFFFFFu, 40, 64, 0, 64), 0u);
  EXPECT_GT(fCount(0x00FF00u, 32, 64, 16, 48), 20u) << "the green trail on the right";
  EXPECT_GT(fCount(0xFFFF00u, 0, 64, 0, 20), 10u) << "the yellow curve at the bottom";
  EXPECT_EQ(pRenderer->GetOpaqueRenderInfos().GetCount(), 0u);
}

}  // namespace
}  // namespace Veldra::EngineCore
