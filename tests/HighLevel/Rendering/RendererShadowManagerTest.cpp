// The renderer's dynamic shadows on a hidden 96 by 96 window of the test display (Mesa's llvmpipe):
// the settings' clamps, the method chosen by what the device can do with its log lines and depth
// maps, the cascades' split distances, depth range and light fits, the warp's angle and widths, a
// point light's six faces, and pictures: a box over a wall under a directional light (cascaded,
// warped and plain single maps, soft) and a point light between boxes darken the wall where the
// shadows fall, and nothing in software.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectLightAttributes.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Rendering/RendererShadowManager.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneFactory.h"
#include "HighLevel/Scene/SceneRenderSettings.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Vector4.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshGenerator.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/RecordingD3D9.h"
#include "Support/RecordingGL.h"
#include "Support/SceneObjects.h"
#include "Support/TexturedQuad.h"

namespace Veldra::EngineCore {

class RendererShadowManagerTestAccess {
public:
  using Source = RendererShadowManager::ShadowSource;
  static Source& SourceAt(RendererShadowManager& m, unsigned char i) { return m.aSources[i]; }
  // The cascades' depth range over the given receivers.
  static void NearFar(RendererShadowManager& m, Box const& oReceivers, bool bFixed, float fClipDistance) {
    m.oReceiversBox = oReceivers;
    m.bFixedResolution = bFixed;
    m.fClipDistance = fClipDistance;
    m.CSM_ComputeViewFrustumNearFar(0);
  }
  static bool LightMatrices(RendererShadowManager& m, Box const& oCasters, unsigned char c) {
    m.oCastersBox = oCasters;
    m.CSM_ComputeSplitDistances(0);
    return m.CSM_ComputeLightMatrices(0, c);
  }
  static unsigned short MapSize(RendererShadowManager const& m) { return m.iMapSize; }
  // The single map's matrices; with the warp, its trapezoid t0 to t3 from the projection before it.
  static bool SingleMap(RendererShadowManager& m, Vector3* t) {
    if (!m.TSM_ComputeLightMatrices(0)) return false;
    Source& s = m.aSources[0];
    if (!s.bTrapezoid) return true;
    Matrix44 oUnwarp = s.aTrapezoidMatrices[0];
    if (!oUnwarp.Invert()) return false;
    Matrix44 const oWarped = s.aProjMatrices[0];
    s.aProjMatrices[0] = oUnwarp * oWarped;
    m.TSM_ComputeLightPostPerspectiveTrapezoidal(0, t[0], t[1], t[2], t[3]);
    s.aProjMatrices[0] = oWarped;
    return true;
  }
};

namespace {

using Manager = RendererShadowManager;
using KernelTesting::CountOf;
using KernelTesting::gMessages;

constexpr unsigned short kSide = 96;
constexpr float kDegrees = 0.017453293f;

TEST(RendererShadowManagerSettingsTest, SettingsAreClamped) {
  Manager o;
  EXPECT_EQ(o.GetShadowMapSize(), 512u);
  EXPECT_EQ(o.GetShadowCascadeCount(), 4u);
  EXPECT_EQ(o.GetShadowPCFSampleCount(), 4u);
  struct Case {
    unsigned short iValue, iMapSize, iCascades, iSamples;
  };
  for (Case c : {Case{0, 128, 1, 0}, Case{3, 128, 3, 0}, Case{4, 128, 4, 4}, Case{7, 128, 4, 4}, Case{8, 128, 4, 8},
                 Case{100, 128, 4, 8}, Case{128, 128, 4, 8}, Case{4096, 4096, 4, 8}}) {
    o.SetShadowMapSize(c.iValue);
    o.SetShadowCascadeCount(c.iValue);
    o.SetShadowPCFSampleCount(c.iValue);
    EXPECT_EQ(o.GetShadowMapSizeRequested(), c.iMapSize) << c.iValue;
    EXPECT_EQ(o.GetShadowCascadeCountRequested(), c.iCascades) << c.iValue;
    EXPECT_EQ(o.GetShadowPCFSampleCount(), c.iSamples) << c.iValue;
  }
}

TEST(RendererShadowManagerSettingsTest, CascadesSplitTheirRangeEvenlyMixedWithTheTable) {
  struct Case {
    unsigned int n;
    float fNear, fFar;
    std::vector<float> aSplits;
  };
  for (Case const& c : {Case{4, 1.0f, 101.0f, {16.0f, 38.5f, 66.0f, 101.0f}}, Case{1, 0.5f, 50.5f, {50.5f}},
                        Case{4, 10.0f, 12.0f, {11.0f, 12.0f, 13.0f, 14.0f}}, Case{2, 0.0f, 80.0f, {30.0f, 80.0f}}}) {
    float aOut[4] = {};
    Manager::ComputeSplitDistances(c.n, c.fNear, c.fFar, aOut);
    for (unsigned int i = 0; i < c.n; ++i) EXPECT_FLOAT_EQ(aOut[i], c.aSplits[i]) << c.n << " cascade " << i;
  }
}

TEST(RendererShadowManagerSettingsTest, TheWarpStartsAbove25DegreesAndItsWidthsAreKept) {
  EXPECT_FALSE(Manager::IsTrapezoidAngle(25.0f));
  EXPECT_TRUE(Manager::IsTrapezoidAngle(25.1f));
  struct Case {
    float fTop, fBase, fTopOut, fBaseOut;
  };
  for (Case c : {Case{0.0f, 0.0f, 0.075f, 0.085f}, Case{1.0f, 2.0f, 0.3f, 0.51f}, Case{0.2f, 0.1f, 0.2f, 0.21f}}) {
    Manager::ClampTrapezoidWidths(c.fTop, c.fBase);
    EXPECT_FLOAT_EQ(c.fTop, c.fTopOut);
    EXPECT_FLOAT_EQ(c.fBase, c.fBaseOut);
  }
}

TEST(RendererShadowManagerSettingsTest, APointLightsSixFacesLookAlongItsSixAxes) {
  Vector3 const aExpected[6] = {Vector3(0, 0, -1), Vector3(-1, 0, 0), Vector3(0, 0, 1),
                                Vector3(1, 0, 0),  Vector3(0, 1, 0),  Vector3(0, -1, 0)};
  Quaternion oLight;
  oLight.SetAngles(0.0f, 0.0f, 0.0f);
  for (unsigned int f = 0; f < 6; ++f) {
    Vector3 const v = Manager::PointFaceOrientation(oLight, f).TransformVector(Vector3(0.0f, 0.0f, -1.0f));
    EXPECT_TRUE(v.IsEqualTo(aExpected[f], 0.0001f)) << "face " << f << ": " << v.x << ", " << v.y << ", " << v.z;
  }
  // A turned light turns its faces with it.
  Quaternion oTurned;
  oTurned.SetAngles(0.0f, 90.0f * kDegrees, 0.0f);
  Vector3 const v = Manager::PointFaceOrientation(oTurned, 4).TransformVector(Vector3(0.0f, 0.0f, -1.0f));
  EXPECT_TRUE(v.IsEqualTo(oTurned.TransformVector(Vector3(0, 1, 0)), 0.0001f));
}

class RendererShadowManagerTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pDevice = oKernel.GetGraphicsDevice();
  }
  void TearDown() override {
    if (pScene) pScene->Release();
    for (GFXMesh* p : aMeshes) p->Release();
    for (GFXMaterial* p : aMaterials) p->Release();
    if (pDevice) pDevice->Shutdown();
    KernelTest::TearDown();
  }
  bool Open(bool bSoftware) {
    if (!pDevice->Init(0, 0, kSide, kSide, false, false, 0, false, nullptr, false, bSoftware)) return false;
    pRenderer = oKernel.GetMainRenderer();
    pShadows = pRenderer ? pRenderer->GetShadowManager() : nullptr;
    return pShadows != nullptr;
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
  Object* Add(unsigned int iType, Vector3 const& oAt) {
    return Testing::AddVisibleObject(oKernel, pScene, iType, oAt, false);
  }
  Object* Box(Vector3 const& oAt, Vector3 const& oSize, GFXMaterial* pMaterial) {
    Object* p = Add(Object::kTypeShape, oAt);
    GFXMesh* pMesh = static_cast<GFXMesh*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeMesh));
    aMeshes.push_back(pMesh);
    EXPECT_TRUE(GFXMeshGenerator::GetInstance()->GenerateBox(pMesh->CreateSubset(), oSize, Vector3(0.0f)));
    pMesh->ComputeBoundingVolumes();
    EXPECT_TRUE(p->GetShapeAttributes()->CreateMeshInstance(pMesh));
    GFXMeshInstance* pInstance = p->GetShapeAttributes()->GetMeshInstance();
    pInstance->SetMaterial(0, pMaterial);
    pInstance->RebuildDynShadowProperties();
    p->Update(true);  // its bounding volumes from the mesh
    return p;
  }
  Object* Light(GFXLight::Kind eKind, Vector3 const& oAt, float fYaw) {
    Object* p = Add(Object::kTypeLight, oAt);
    ObjectLightAttributes* pLight = p->GetLightAttributes();
    pLight->SetType(eKind);
    pLight->SetColor(GFXColor(0xFFFFFFFFu));
    pLight->SetDynamic(true);
    pLight->SetActive(true);
    pLight->ProjectDynamicShadows(true);
    Quaternion q;
    q.SetAngles(0.0f, fYaw, 0.0f);
    p->GetTransform().SetRotation(q, Transform::kSpaceGlobal);
    return p;
  }
  // A camera at the origin looking down -Z at a white wall 10 units away; the scene's shadows are
  // its ambient grey.
  void MakeScene() {
    pScene = oKernel.GetSceneFactory()->CreateTemporaryScene();
    ASSERT_NE(pScene, nullptr);
    pScene->GetRenderSettings().SetBackgroundColor(GFXColor(0x0000FFFFu));
    pScene->GetRenderSettings().SetShadowAmbientColor(GFXColor(0x808080FFu));
    pScene->GetRenderSettings().SetClipShadowScreenSize(0.0f);
    pScene->GetRenderSettings().SetShadowClipDistance(1000.0f);
    pScene->GetRenderSettings().SetShadowFadeDistance(900.0f);
    pScene->SetActiveCamera(Add(Object::kTypeCamera, Vector3(0.0f)));
    Box(Vector3(0.0f, 0.0f, -10.0f), Vector3(30.0f, 30.0f, 0.2f), Material(0xFFFFFFFFu, false, true));
  }
  // How many pixels of the picture are the shadowed wall: grey, about half of white.
  unsigned int ShadowPixels() {
    EXPECT_TRUE(pRenderer->Draw(pScene, true));
    unsigned int n = 0;
    for (unsigned short y = 0; y < kSide; y += 2) {
      for (unsigned short x = 0; x < kSide; x += 2) {
        if (Testing::NearColour(Testing::WindowPixel(pDevice, x, y), 0x808080u, 24)) ++n;
      }
    }
    return n;
  }

  GFXDevice* pDevice = nullptr;
  Renderer* pRenderer = nullptr;
  Manager* pShadows = nullptr;
  Scene* pScene = nullptr;
  std::vector<GFXMesh*> aMeshes;
  std::vector<GFXMaterial*> aMaterials;
};

TEST_F(RendererShadowManagerTest, ADeviceWithCascadesSwitchesToThemAndMakesFourMaps) {
  ASSERT_TRUE(Open(false));
  ASSERT_TRUE(pShadows->SetupBestShadowingMethod());
  EXPECT_TRUE(pShadows->SupportCascadedShadows());
  EXPECT_TRUE(pShadows->IsCSMInUse());
  EXPECT_EQ(CountOf(gMessages, "2:Switching to CSM shadows"), 1);
  EXPECT_EQ(CountOf(gMessages, "2:Created Depth Shadow Texture : 512x512"), 4);
  for (unsigned int i = 0; i < 4; ++i) EXPECT_NE(pShadows->GetShadowDepthTexture(i), nullptr) << i;
  // Asked for no cascades: one map for the single-map method.
  gMessages.clear();
  pShadows->EnableCascadedShadows(false);
  ASSERT_TRUE(pShadows->SetupBestShadowingMethod());
  EXPECT_EQ(CountOf(gMessages, "2:Switching to TSM shadows"), 1);
  EXPECT_EQ(CountOf(gMessages, "2:Created Depth Shadow Texture : 512x512"), 1);
  EXPECT_EQ(pShadows->GetShadowDepthTexture(1), nullptr);
}

// A large map asked for is limited when it takes effect: to 1024 under cascades, to the device's
// largest texture with the single map.
TEST_F(RendererShadowManagerTest, TheMapSizeAskedForIsLimitedByTheMethod) {
  ASSERT_TRUE(Open(false));
  pShadows->SetShadowMapSize(4096);
  ASSERT_TRUE(pShadows->SetupBestShadowingMethod());
  ASSERT_TRUE(pShadows->IsCSMInUse());
  EXPECT_EQ(pShadows->GetShadowMapSize(), 1024u);
  EXPECT_EQ(CountOf(gMessages, "2:Created Depth Shadow Texture : 1024x1024"), 4);
  pShadows->EnableCascadedShadows(false);
  ASSERT_TRUE(pShadows->SetupBestShadowingMethod());
  unsigned int const iLimit = pDevice->GetCaps()->iMaxTextureSize;
  EXPECT_EQ(pShadows->GetShadowMapSize(), iLimit < 4096 ? iLimit : 4096u);
}

// Direct3D 9 has neither framebuffer objects nor depth-compare textures: no method, no map.
TEST_F(RendererShadowManagerTest, ADirect3DDeviceDrawsNoShadows) {
  Testing::RecordingD3D9 oD3D;
  ASSERT_TRUE(pDevice->Init(0, 0, kSide, kSide, false, false, 0, false, nullptr, true, false));
  ASSERT_EQ(pDevice->GetDriver(), GFXDevice::kDriverDirect3D9);
  pShadows = oKernel.GetMainRenderer()->GetShadowManager();
  EXPECT_FALSE(pShadows->SetupBestShadowingMethod()) << "its single map cannot be made";
  EXPECT_FALSE(pShadows->SupportDepthShadows());
  EXPECT_FALSE(pShadows->SupportCascadedShadows());
  EXPECT_FALSE(pShadows->SupportSoftShadows());
  EXPECT_FALSE(pShadows->IsCSMInUse());
  EXPECT_EQ(pShadows->GetShadowDepthTexture(0), nullptr);
  EXPECT_EQ(CountOf(gMessages, "2:Created Depth Shadow Texture : 512x512"), 0);
  pDevice->Shutdown();
}

// Without cascades the single map is needed by every source drawn: the first choice makes it.
TEST_F(RendererShadowManagerTest, WithoutCascadesTheFirstChoiceMakesTheSingleMap) {
  ASSERT_TRUE(Open(false));
  pDevice->EnableFragmentPrograms(false);
  ASSERT_TRUE(pShadows->SetupBestShadowingMethod());
  EXPECT_FALSE(pShadows->SupportCascadedShadows());
  EXPECT_FALSE(pShadows->IsCSMInUse());
  EXPECT_EQ(CountOf(gMessages, "2:Switching to CSM shadows") + CountOf(gMessages, "2:Switching to TSM shadows"), 0);
  EXPECT_EQ(CountOf(gMessages, "2:Switching to hard shadows"), 1);
  EXPECT_NE(pShadows->GetShadowDepthTexture(0), nullptr);
  EXPECT_EQ(CountOf(gMessages, "2:Created Depth Shadow Texture : 512x512"), 1);
}

TEST_F(RendererShadowManagerTest, ABoxShadowsTheWallUnderADirectionalLight) {
  ASSERT_TRUE(Open(false));
  MakeScene();
  Box(Vector3(0.0f, 0.0f, -7.0f), Vector3(1.5f), Material(0xFF0000FFu, true, false));
  Object* pLight = Light(GFXLight::kKindDirectional, Vector3(0.0f, 0.0f, 10.0f), 0.0f);
  struct Case {
    char const* pName;
    bool bCascades, bSoft;
    float fYaw;  // the light's angle from the view direction
  };
  for (Case c : {Case{"cascades", true, false, 35.0f}, Case{"single warped map", false, false, 35.0f},
                 Case{"single map", false, false, 20.0f}, Case{"soft", true, true, 35.0f}}) {
    Quaternion q;
    q.SetAngles(0.0f, c.fYaw * kDegrees, 0.0f);
    pLight->GetTransform().SetRotation(q, Transform::kSpaceGlobal);
    pShadows->EnableCascadedShadows(c.bCascades);
    pShadows->EnableSoftShadows(c.bSoft);
    // The second frame: soft shadows switch on once their images can be fitted.
    ShadowPixels();
    unsigned int const n = ShadowPixels();
    EXPECT_GT(n, 20u) << c.pName;
    EXPECT_LT(n, 600u) << c.pName << ": the whole wall is not in shadow";
    EXPECT_EQ(pShadows->IsCSMInUse(), c.bCascades) << c.pName;
    EXPECT_EQ(pShadows->IsSoftShadowsEnabled(), c.bSoft) << c.pName;
  }
  pShadows->Enable(false);
  EXPECT_EQ(ShadowPixels(), 0u) << "switched off";
}

// Soft shadows start in use without their images: the first frame cannot fit them and turns them
// off; the second switches them back on and makes the images at half the target's size.
TEST_F(RendererShadowManagerTest, SoftShadowsMakeTheirImagesOnTheSecondFrame) {
  ASSERT_TRUE(Open(false));
  MakeScene();
  Box(Vector3(0.0f, 0.0f, -7.0f), Vector3(1.5f), Material(0xFF0000FFu, true, false));
  Light(GFXLight::kKindDirectional, Vector3(0.0f, 0.0f, 10.0f), 35.0f * kDegrees);
  gMessages.clear();
  ShadowPixels();
  ASSERT_TRUE(pShadows->SupportSoftShadows());
  EXPECT_EQ(CountOf(gMessages, "2:Switching to hard shadows") + CountOf(gMessages, "2:Switching to soft shadows"), 0);
  EXPECT_FALSE(pShadows->IsSoftShadowsEnabled());
  gMessages.clear();
  ShadowPixels();
  EXPECT_EQ(CountOf(gMessages, "2:Switching to soft shadows"), 1);
  EXPECT_EQ(CountOf(gMessages, "2:Created Soft Shadow Textures : 48x48"), 1);
  EXPECT_TRUE(pShadows->IsSoftShadowsEnabled());
}

TEST_F(RendererShadowManagerTest, APointLightShadowsBoxesAboveAndBelowIt) {
  ASSERT_TRUE(Open(false));
  MakeScene();
  pShadows->EnableSoftShadows(false);
  Box(Vector3(0.0f, 1.5f, -8.0f), Vector3(0.6f), Material(0xFF0000FFu, true, false));
  Box(Vector3(0.0f, -1.5f, -8.0f), Vector3(0.6f), Material(0xFF0000FFu, true, false));
  Object* pLight = Light(GFXLight::kKindPoint, Vector3(0.0f, 0.0f, -6.0f), 0.0f);
  pLight->GetTransform().SetScale(Vector3(50.0f));  // the range grows with the scale
  unsigned int const n = ShadowPixels();
  EXPECT_GT(n, 20u);
  // Both shadows: above and below the middle row.
  unsigned int iAbove = 0, iBelow = 0;
  for (unsigned short y = 0; y < kSide; y += 2) {
    for (unsigned short x = 0; x < kSide; x += 2) {
      if (!Testing::NearColour(Testing::WindowPixel(pDevice, x, y), 0x808080u, 24)) continue;
      (y > kSide / 2 ? iAbove : iBelow) += 1;
    }
  }
  EXPECT_GT(iAbove, 5u);
  EXPECT_GT(iBelow, 5u);
}

// Casters of a warped map are drawn with a smaller depth bias than those of a plain one; each source
// keeps its own: a warped light and a plain one in the same frame each draw with theirs.
TEST_F(RendererShadowManagerTest, EachSourcesCastersAreDrawnWithItsOwnWarp) {
  ASSERT_TRUE(Open(false));
  MakeScene();
  pShadows->EnableCascadedShadows(false);
  pShadows->EnableSoftShadows(false);
  Box(Vector3(0.0f, 0.0f, -7.0f), Vector3(1.5f), Material(0xFF0000FFu, true, false));
  Light(GFXLight::kKindDirectional, Vector3(0.0f, 0.0f, 10.0f), 35.0f * kDegrees);
  Light(GFXLight::kKindDirectional, Vector3(0.0f, 0.0f, 10.0f), 10.0f * kDegrees);
  ASSERT_TRUE(pRenderer->Draw(pScene, true));  // the programs are made
  ASSERT_EQ(pShadows->GetSourcesInUse(), 2u);
  EXPECT_NE(pShadows->GetSource(0).bTrapezoid, pShadows->GetSource(1).bTrapezoid);
  Testing::RecordingGL oGL;
  ASSERT_TRUE(pRenderer->Draw(pScene, true));
  auto const Count = [&](std::string const& sCall) {
    return std::count(oGL.aDetailedCalls.begin(), oGL.aDetailedCalls.end(), sCall);
  };
  EXPECT_GT(Count("glPolygonOffset(1,1)"), 0) << "the warped source's casters";
  EXPECT_GT(Count("glPolygonOffset(2,2)"), 0) << "the plain source's casters";
}

// A directional light's cascades over a camera at the origin looking down -Z: the depth range the
// receivers cover, cut by the clip distance, and each slice's orthographic light fitted to the slice
// within the casters, or kept at one size and moved in whole texels with fixed resolution.
TEST_F(RendererShadowManagerTest, CascadesSpanTheReceiversAndEachLightFitsItsSlice) {
  using Access = RendererShadowManagerTestAccess;
  ASSERT_TRUE(Open(false));
  MakeScene();
  Box(Vector3(0.0f, 0.0f, -7.0f), Vector3(1.5f), Material(0xFF0000FFu, true, false));
  Light(GFXLight::kKindDirectional, Vector3(0.0f, 0.0f, 10.0f), 35.0f * kDegrees);
  ASSERT_TRUE(pRenderer->Draw(pScene, true));
  ASSERT_TRUE(pShadows->IsCSMInUse());
  ASSERT_GT(pShadows->GetSourcesInUse(), 0u);
  Access::Source& s = Access::SourceAt(*pShadows, 0);
  ASSERT_EQ(s.iKind, Manager::kSourceDirectional);
  ObjectCameraAttributes const* pCamera = pScene->GetActiveCamera()->GetCameraAttributes();
  float const m = pCamera->GetClipMin();
  ASSERT_GE(pCamera->GetClipMax(), 20.0f);

  struct Case {
    char const* pName;
    float fBack, fFront;  // the receivers' z span, x and y from -5 to 5
    bool bFixed;
    float fClipDistance, fNear, fFar;
  };
  for (Case c : {Case{"in front", -20.0f, -10.0f, false, 1000.0f, 10.0f, 20.0f},
                 Case{"cut by the clip distance", -20.0f, -10.0f, false, 4.0f, 10.0f, m + 4.0f},
                 Case{"around the camera", -10.0f, 5.0f, false, 1000.0f, m, 10.0f},
                 Case{"behind the camera", 5.0f, 10.0f, false, 1000.0f, m, m},
                 Case{"fixed resolution", -20.0f, -10.0f, true, 30.0f, m, m + 30.0f}}) {
    SCOPED_TRACE(c.pName);
    Access::NearFar(*pShadows, ::Veldra::EngineCore::Box(Vector3(-5.0f, -5.0f, c.fBack), Vector3(5.0f, 5.0f, c.fFront)),
                    c.bFixed, c.fClipDistance);
    EXPECT_NEAR(s.fCascadeNear, c.fNear, 0.001f);
    EXPECT_NEAR(s.fCascadeFar, c.fFar, 0.001f);
    // The cascade frustum's near and far planes lie at those depths.
    EXPECT_NEAR(s.oCascadeFrustum.GetPlane(5).ComputePointDistance(Vector3(1.0f, 1.0f, -c.fNear)), 0.0f, 0.001f);
    EXPECT_NEAR(s.oCascadeFrustum.GetPlane(4).ComputePointDistance(Vector3(1.0f, 1.0f, -c.fFar)), 0.0f, 0.001f);
  }

  // Casters wider than every slice: each slice fills its map's rectangle exactly.
  ::Veldra::EngineCore::Box const oReceivers(Vector3(-5.0f, -5.0f, -60.0f), Vector3(5.0f, 5.0f, -1.0f));
  ::Veldra::EngineCore::Box const oWide(Vector3(-500.0f), Vector3(500.0f));
  Access::NearFar(*pShadows, oReceivers, false, 1000.0f);
  for (unsigned char c = 0; c < 4; ++c) {
    SCOPED_TRACE(int(c));
    ASSERT_TRUE(Access::LightMatrices(*pShadows, oWide, c));
    Matrix44 const M = s.aProjMatrices[c] * s.aViewMatrices[c];
    float fX = 0.0f, fY = 0.0f;
    for (Vector3 const& p : s.aSliceCorners[c]) {
      Vector3 const q = M.TransformVector44(p);
      fX = std::max(fX, std::fabs(q.x));
      fY = std::max(fY, std::fabs(q.y));
    }
    EXPECT_NEAR(fX, 1.0f, 0.001f);
    EXPECT_NEAR(fY, 1.0f, 0.001f);
  }
  // Casters covering only part of the slice narrow the rectangle to them: the slice reaches beyond it.
  ASSERT_TRUE(Access::LightMatrices(*pShadows, ::Veldra::EngineCore::Box(Vector3(-0.5f), Vector3(0.5f)), 3));
  {
    Matrix44 const M = s.aProjMatrices[3] * s.aViewMatrices[3];
    float fX = 0.0f;
    for (Vector3 const& p : s.aSliceCorners[3]) fX = std::max(fX, std::fabs(M.TransformVector44(p).x));
    EXPECT_GT(fX, 2.0f);
  }

  // Fixed resolution: the light's view moves in whole texels of a map as wide as the slice.
  Access::NearFar(*pShadows, oReceivers, true, 40.0f);
  ASSERT_TRUE(Access::LightMatrices(*pShadows, oWide, 1));
  float const w = std::max((s.aSliceCorners[1][0] - s.aSliceCorners[1][6]).Length(),
                           (s.aSliceCorners[1][4] - s.aSliceCorners[1][6]).Length());
  float const fTexel = w / float(Access::MapSize(*pShadows));
  for (unsigned int k = 12; k < 15; ++k) {
    float const v = s.aViewMatrices[1][k] / fTexel;
    EXPECT_NEAR(v, std::round(v), 0.01f) << "element " << k << ": " << v;
  }
  // The map is the square of side w about the light's axis.
  Vector3 const oCorner = s.aProjMatrices[1].TransformVector44(Vector3(w * 0.5f, w * 0.5f, -1.0f));
  EXPECT_NEAR(oCorner.x, 1.0f, 0.001f);
  EXPECT_NEAR(oCorner.y, 1.0f, 0.001f);

  // Only directional lights have cascades.
  s.iKind = Manager::kSourcePointFace;
  EXPECT_FALSE(Access::LightMatrices(*pShadows, oWide, 0));
  s.iKind = Manager::kSourceDirectional;
}

// A single map's light: warped only for a directional light more than 25 degrees off the view
// direction, when its trapezoid goes onto the map's square corner for corner; a point light's face
// is a 90-degree square frustum from 0.01 to the light's range, never warped.
TEST_F(RendererShadowManagerTest, TheWarpTakesTheTrapezoidOntoTheMapsSquare) {
  using Access = RendererShadowManagerTestAccess;
  ASSERT_TRUE(Open(false));
  MakeScene();
  pShadows->EnableCascadedShadows(false);
  Box(Vector3(0.0f, 0.0f, -7.0f), Vector3(1.5f), Material(0xFF0000FFu, true, false));
  Object* pLight = Light(GFXLight::kKindDirectional, Vector3(0.0f, 0.0f, 10.0f), 0.0f);
  ASSERT_TRUE(pRenderer->Draw(pScene, true));
  ASSERT_FALSE(pShadows->IsCSMInUse());
  ASSERT_GT(pShadows->GetSourcesInUse(), 0u);
  Access::Source& s = Access::SourceAt(*pShadows, 0);
  ASSERT_EQ(s.iKind, Manager::kSourceDirectional);

  struct Case {
    float fDegrees;
    bool bWarped;
  };
  for (Case c : {Case{24.9f, false}, Case{25.2f, true}, Case{35.0f, true}, Case{60.0f, true}}) {
    SCOPED_TRACE(c.fDegrees);
    Quaternion q;
    q.SetAngles(0.0f, c.fDegrees * kDegrees, 0.0f);
    pLight->GetTransform().SetRotation(q, Transform::kSpaceGlobal);
    s.oOrientation = q;
    s.oDirection = q.TransformVector(Vector3(0.0f, 0.0f, -1.0f));
    Vector3 t[4];
    ASSERT_TRUE(Access::SingleMap(*pShadows, t));
    EXPECT_EQ(s.bTrapezoid, c.bWarped);
    if (!c.bWarped) continue;
    Vector2 const aCorners[4] = {Vector2(-1.0f, -1.0f), Vector2(1.0f, -1.0f), Vector2(1.0f, 1.0f), Vector2(-1.0f, 1.0f)};
    for (unsigned int i = 0; i < 4; ++i) {
      Vector4 const v = s.aTrapezoidMatrices[0].TransformVector44(Vector4(t[i].x, t[i].y, 0.0f, 1.0f));
      ASSERT_GT(v.w, 0.0f) << "t" << i;
      EXPECT_NEAR(v.x / v.w, aCorners[i].x, 0.001f) << "t" << i;
      EXPECT_NEAR(v.y / v.w, aCorners[i].y, 0.001f) << "t" << i;
    }
    // The base is the wide edge, within the clamps of both half-widths.
    float const fTop = (t[2] - t[3]).Length() * 0.5f, fBase = (t[0] - t[1]).Length() * 0.5f;
    EXPECT_GE(fTop, 0.075f - 0.0001f);
    EXPECT_LE(fTop, 0.3f + 0.0001f);
    EXPECT_GE(fBase, fTop + 0.0099f);
    EXPECT_LE(fBase, 0.51f + 0.0001f);
  }

  // A point light's face: never warped, whatever the angle.
  s.iKind = Manager::kSourcePointFace;
  s.oPosition = Vector3(0.0f, 0.0f, -5.0f);
  s.fRange = 40.0f;
  Vector3 t[4];
  ASSERT_TRUE(Access::SingleMap(*pShadows, t));
  EXPECT_FALSE(s.bTrapezoid);
  Matrix44 oExpected;
  oExpected.CreatePersp(0.7853982f, 0.7853982f, 0.01f, 40.0f);
  for (unsigned int k = 0; k < 16; ++k) EXPECT_NEAR(s.aProjMatrices[0][k], oExpected[k], 0.0001f) << k;
  // Its eye is the light's position.
  EXPECT_TRUE(s.aViewMatrices[0].TransformVector34(s.oPosition).IsEqualTo(Vector3(0.0f), 0.0001f));
  s.iKind = Manager::kSourceDirectional;
}

TEST_F(RendererShadowManagerTest, TheSoftwareRendererDrawsNoShadows) {
  ASSERT_TRUE(Open(true));
  MakeScene();
  Box(Vector3(0.0f, 0.0f, -7.0f), Vector3(1.5f), Material(0xFF0000FFu, true, false));
  Light(GFXLight::kKindDirectional, Vector3(0.0f, 0.0f, 10.0f), 35.0f * kDegrees);
  EXPECT_EQ(ShadowPixels(), 0u);
  EXPECT_GT(pShadows->GetCasterCount(), 0u);
  EXPECT_EQ(pShadows->GetSourcesInUse(), 0u);
}

}  // namespace
}  // namespace Veldra::EngineCore
