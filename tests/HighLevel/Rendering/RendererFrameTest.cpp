// The renderer's frame on a hidden 64 by 64 window of the test display: what a frame without a scene
// leaves on screen, the fade, the frames that draw nothing (fade modes other than 0 and 1, a
// shut-down, no target), the warning of a scene without a camera, and the managers the renderer
// owns in each kernel mode.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Rendering/RendererHUDManager.h"
#include "EditionLevel/Rendering/RendererEditionManager.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneFactory.h"
#include "HighLevel/Scene/SceneRenderSettings.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMeshGenerator.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "Support/RecordingGL.h"
#include "Support/TexturedQuad.h"

namespace Veldra::EngineCore {
namespace {

using KernelTesting::CountOf;
using KernelTesting::gWarnings;

// Side of the square window in pixels. Row and column 32 give index 32 * 64 + 32 = 2080, the pixel
// the tests read as the centre.
constexpr unsigned short kSide = 64;

// Gives each test its own player-mode kernel, with the device open on a small window. Both
// pointers are borrowed from the kernel.
class RendererFrameTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pDevice = oKernel.GetGraphicsDevice();
    ASSERT_TRUE(pDevice->Init(0, 0, kSide, kSide, false, false, 0, false, nullptr, false, false));
    pRenderer = oKernel.GetMainRenderer();
    ASSERT_NE(pRenderer, nullptr);
  }
  // The device goes down before the kernel that owns it. The pointer is null when a test has
  // already shut the device down itself.
  void TearDown() override {
    if (pDevice) pDevice->Shutdown();
    KernelTest::TearDown();
  }
  // Every pixel of the window as 0xRRGGBB, bottom row first; empty when it cannot be read.
  std::vector<unsigned int> Pixels() {
    return Testing::TargetPixels(pDevice->GetRenderTarget(), kSide, kSide);
  }
  // Pixels off the colour by more than 2 in a channel.
  static unsigned int CountUnlike(std::vector<unsigned int> const& aPixels, unsigned int iColour) {
    // An empty vector also counts 0, so a result of 0 means something only once the size is known
    // to be right.
    unsigned int n = 0;
    for (unsigned int iPixel : aPixels) n += !Testing::NearColour(iPixel, iColour);
    return n;
  }

  GFXDevice* pDevice = nullptr;
  Renderer* pRenderer = nullptr;
};

TEST_F(RendererFrameTest, AFrameWithoutASceneClearsToTheDefaultColourAndFades) {
  // Colours are given as RRGGBBAA while the pixels read back have no alpha, so 0xFF0000FF is
  // compared as 0xFF0000.
  pRenderer->SetDefaultClearColor(GFXColor(0xFF0000FFu));
  ASSERT_TRUE(pRenderer->Draw(nullptr, true));
  std::vector<unsigned int> aPixels = Pixels();
  ASSERT_EQ(aPixels.size(), kSide * kSide);
  EXPECT_EQ(CountUnlike(aPixels, 0xFF0000u), 0u) << "every pixel red";

  // A fade turned on before its factor is set leaves the frame as it is: the factor starts at 0.
  RendererEffectManager* pEffects = pRenderer->GetEffectManager();
  EXPECT_EQ(pEffects->GetRenderer(), pRenderer);
  pEffects->SetFadeColor(GFXColor(0x0000FFFFu));
  pEffects->SetFadeMode(RendererEffectManager::kFadeModeColor);
  ASSERT_TRUE(pRenderer->Draw(nullptr, true));
  EXPECT_EQ(CountUnlike(Pixels(), 0xFF0000u), 0u) << "no fade at factor 0";

  // The mode is still the colour fade set above, so the factor is the only change between the two
  // frames. At 1 nothing of the red may remain.
  pEffects->SetFadeFactor(1.0f);
  ASSERT_TRUE(pRenderer->Draw(nullptr, true));
  EXPECT_EQ(CountUnlike(Pixels(), 0x0000FFu), 0u) << "faded to blue";
}

TEST_F(RendererFrameTest, FramesThatDrawNothing) {
  RendererEffectManager* pEffects = pRenderer->GetEffectManager();
  // Only clears are counted: they show whether a frame got as far as beginning its scene.
  auto const Clears = [&](Testing::RecordingGL const& oGL) { return oGL.CountOf("glClear"); };
  {
    SCOPED_TRACE("fade mode 0 begins a scene and clears");
    // Each block has a recorder of its own, made after the block's state is set, so that its
    // counts cover the Draw call and not the preparation.
    Testing::RecordingGL oGL;
    EXPECT_TRUE(pRenderer->Draw(nullptr, true));
    EXPECT_GT(Clears(oGL), 0);
  }
  {
    SCOPED_TRACE("fade mode 2: true, no scene begun");
    // The cast forces the value 2 in, to reach the path where Draw succeeds without touching GL.
    pEffects->SetFadeMode(static_cast<RendererEffectManager::FadeMode>(2));
    Testing::RecordingGL oGL;
    EXPECT_TRUE(pRenderer->Draw(nullptr, true));
    EXPECT_EQ(Clears(oGL), 0);
    // The message is evaluated only when the check fails, so front() is reached only with at least
    // one recorded call.
    EXPECT_TRUE(oGL.aCalls.empty()) << oGL.aCalls.front();
    // Back to no fade, so that the blocks below depend on the target and the shut-down alone.
    pEffects->SetFadeMode(RendererEffectManager::kFadeModeNone);
  }
  {
    SCOPED_TRACE("no render target: false");
    GFXRenderTarget* pTarget = pDevice->GetRenderTarget();
    // The test holds a reference of its own while the device has no target; without it the target
    // could be destroyed before it is put back.
    pTarget->AddRef();
    pDevice->SetRenderTarget(nullptr);
    Testing::RecordingGL oGL;
    EXPECT_FALSE(pRenderer->Draw(nullptr, true));
    EXPECT_EQ(Clears(oGL), 0);
    // The target is restored before the extra reference is dropped, so it has an owner throughout,
    // and the next block cannot fail for want of a target.
    pDevice->SetRenderTarget(pTarget);
    pTarget->Release();
  }
  {
    SCOPED_TRACE("shut-down pending: false");
    // This block comes last because nothing here takes the pending shut-down back.
    oKernel.SetWillShutdown();
    Testing::RecordingGL oGL;
    EXPECT_FALSE(pRenderer->Draw(nullptr, true));
    EXPECT_EQ(Clears(oGL), 0);
  }
}

TEST_F(RendererFrameTest, ASceneWithoutAnActiveCameraIsWarnedAboutAndTheFrameGoesOn) {
  Scene* pScene = oKernel.GetSceneFactory()->CreateTemporaryScene();
  ASSERT_NE(pScene, nullptr);
  // Green is set on the scene alone, so a green window proves that the scene's background was used
  // even though no camera was found.
  pScene->GetRenderSettings().SetBackgroundColor(GFXColor(0x00FF00FFu));
  EXPECT_TRUE(pRenderer->Draw(pScene, true));
  // Exactly one warning for one Draw; a second would mean the camera is looked up and reported
  // twice in a frame.
  EXPECT_EQ(CountOf(gWarnings, "1:Renderer::Draw ( ) failed : no active camera found"), 1);
  EXPECT_EQ(CountUnlike(Pixels(), 0x00FF00u), 0u);
  pScene->Release();
}

// The whole road: the scene's background colour, its active camera's view, the shape listed, sorted
// and drawn with its material under the scene's light; none of it under a HUD that hides the screen.
TEST_F(RendererFrameTest, ASceneIsDrawnFromItsActiveCamera) {
  Scene* pScene = oKernel.GetSceneFactory()->CreateTemporaryScene();
  ASSERT_NE(pScene, nullptr);
  pScene->GetRenderSettings().SetBackgroundColor(GFXColor(0x0000FFFFu));
  // Adds a visible object to the scene and drops the creating reference, so the scene is what
  // keeps it alive. The returned pointer is borrowed and must not be used after the scene is
  // released.
  auto const Add = [&](unsigned int iType, Vector3 const& oAt) {
    Object* p = oKernel.GetObjectFactory()->CreateObject(iType, 0);
    p->SetVisible(true);
    p->GetTransform().SetTranslation(oAt, Transform::kSpaceParent);
    EXPECT_TRUE(pScene->AddObject(p));
    p->Release();
    return p;
  };
  Object* pCamera = Add(Object::kTypeCamera, Vector3(0.0f));
  pScene->SetActiveCamera(pCamera);
  // Four units ahead of the camera on its axis, so the box covers the centre pixel and leaves the
  // corners to the background.
  Object* pShape = Add(Object::kTypeShape, Vector3(0.0f, 0.0f, -4.0f));
  GFXMesh* pMesh = static_cast<GFXMesh*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeMesh));
  ASSERT_TRUE(GFXMeshGenerator::GetInstance()->GenerateBox(pMesh->CreateSubset(), Vector3(1.0f), Vector3(0.0f)));
  // The bounds come from the vertices, so this must follow GenerateBox.
  pMesh->ComputeBoundingVolumes();
  ASSERT_TRUE(pShape->GetShapeAttributes()->CreateMeshInstance(pMesh));
  GFXMaterial* pMaterial = GFXMaterial::CreateTemporary();
  // Only the emissive colour is not black, so the box must come out pure red whatever light the
  // scene has.
  pMaterial->SetEmissive(GFXColor(0xFF0000FFu));
  pMaterial->SetAmbient(GFXColor(0x000000FFu));
  pMaterial->SetDiffuse(GFXColor(0x000000FFu));
  pMaterial->SetSpecular(GFXColor(0x000000FFu));
  pMaterial->SetOpacity(1.0f);

  // An opaque HUD panel over the whole screen: no view is drawn under it, not even listed.
  HUDTree* pTree = nullptr;
  ASSERT_TRUE(NewObject(pTree));
  HUDElement* pPanel = pTree->CreateElement(HUDElement::kTypePicture, "panel");
  pPanel->SetSize(Vector2(2.0f, 2.0f));
  pPanel->SetBackgroundColor(GFXColor(0x00FF00FFu));
  // The tree is handed over before Draw, and coverage is already known at that point, which lets
  // the frame skip the scene's view. The later frames are not given the tree and show the scene.
  pRenderer->GetHUDManager()->DrawTree(pTree);
  ASSERT_TRUE(pRenderer->GetHUDManager()->IsEntireScreenCovered());
  ASSERT_TRUE(pRenderer->Draw(pScene, true));
  EXPECT_TRUE(Testing::NearColour(Pixels()[(kSide / 2) * kSide + kSide / 2], 0x00FF00u));
  // The green centre alone could be a panel painted over a drawn scene; the empty list shows that
  // the view was not even prepared.
  EXPECT_EQ(pRenderer->GetOpaqueRenderInfos().GetCount(), 0u) << "no view under the HUD";
  pTree->Release();

  // A subset without a material shows the renderer's own: magenta of its own light, none taken
  // from a black ambient.
  pScene->GetRenderSettings().SetAmbientColor(GFXColor(0x000000FFu));
  ASSERT_TRUE(pRenderer->Draw(pScene, true));
  unsigned int const iBare = Pixels()[(kSide / 2) * kSide + kSide / 2];
  EXPECT_TRUE(Testing::NearColour(iBare, 0xFF00FFu, 8)) << std::hex << iBare;
  // The same shape gets its material only now, so the change from magenta to red comes from the
  // material alone.
  pShape->GetShapeAttributes()->GetMeshInstance()->SetMaterial(0, pMaterial);
  ASSERT_TRUE(pRenderer->Draw(pScene, true));
  std::vector<unsigned int> const aPixels = Pixels();
  ASSERT_EQ(aPixels.size(), kSide * kSide);
  // Pixel 0 is a corner the box does not reach, so it keeps the blue background.
  EXPECT_TRUE(Testing::NearColour(aPixels[0], 0x0000FFu)) << std::hex << aPixels[0];
  unsigned int const iCentre = aPixels[(kSide / 2) * kSide + kSide / 2];
  EXPECT_TRUE(Testing::NearColour(iCentre, 0xFF0000u, 8)) << std::hex << iCentre;
  // One box with one subset makes one record. The list can still be read after the frame, which
  // the check under the HUD relies on too.
  ASSERT_EQ(pRenderer->GetOpaqueRenderInfos().GetCount(), 1u);
  pMaterial->Release();
  pMesh->Release();
  pScene->Release();
}

// The scene's full-screen effects run over its main view in display modes 0 and 3 only: here the
// levels halve the red of a background of 0xC8C8C8.
TEST_F(RendererFrameTest, FullScreenEffectsRunInDisplayModesZeroAndThreeOnly) {
  // The open device is shut down before Init runs again, this time with its eighth argument true
  // where SetUp passes false.
  pDevice->Shutdown();
  ASSERT_TRUE(pDevice->Init(0, 0, kSide, kSide, false, false, 0, true, nullptr, false, false));
  Scene* pScene = oKernel.GetSceneFactory()->CreateTemporaryScene();
  ASSERT_NE(pScene, nullptr);
  SceneRenderSettings& oSettings = pScene->GetRenderSettings();
  oSettings.SetBackgroundColor(GFXColor(0xC8C8C8FFu));
  // A level of 1 leaves a channel as it is, so only red changes: 0xC8 is 200, half of it is 100,
  // or 0x64, which gives 0x64C8C8.
  oSettings.SetLevelsMaster(1.0f);
  oSettings.SetLevelsRed(0.5f);
  oSettings.SetLevelsGreen(1.0f);
  oSettings.SetLevelsBlue(1.0f);
  Object* pCamera = oKernel.GetObjectFactory()->CreateObject(Object::kTypeCamera, 0);
  ASSERT_TRUE(pScene->AddObject(pCamera));
  pCamera->Release();
  pScene->SetActiveCamera(pCamera);
  struct Case {
    Renderer::DisplayMode eMode;
    unsigned int iColour;
  };
  // The scene has a camera and no shapes, so the modes can differ only in what happens to the
  // background. An unchanged 0xC8C8C8 means the levels did not run.
  Case const aCases[] = {{Renderer::kDisplayModeNormal, 0x64C8C8u},
                         {Renderer::kDisplayModeWireframe, 0xC8C8C8u},
                         {Renderer::kDisplayModeSolid, 0xC8C8C8u},
                         {Renderer::kDisplayModeNoEditorOverlays, 0x64C8C8u}};
  for (Case const& oCase : aCases) {
    pRenderer->SetDisplayMode(oCase.eMode);
    ASSERT_TRUE(pRenderer->Draw(pScene, true));
    std::vector<unsigned int> const aPixels = Pixels();
    ASSERT_EQ(aPixels.size(), kSide * kSide);
    unsigned int const iCentre = aPixels[(kSide / 2) * kSide + kSide / 2];
    EXPECT_TRUE(Testing::NearColour(iCentre, oCase.iColour, 4)) << oCase.eMode << " " << std::hex << iCentre;
  }
  pRenderer->SetDisplayMode(Renderer::kDisplayModeNormal);
  pScene->Release();
}

TEST_F(RendererFrameTest, TheEditorsOverlaysExistInEditorModeOnly) {
  EXPECT_EQ(pRenderer->GetEditionManager(), nullptr);
  EXPECT_FALSE(pRenderer->DrawEditionHelpers(nullptr)) << "the player has no helpers to draw";
  Renderer* pOwn = nullptr;
  // Device and renderer belong to the kernel about to be shut down. The device pointer is cleared
  // so that TearDown leaves it alone, and pRenderer must not be used from here on.
  pDevice->Shutdown();
  pDevice = nullptr;
  oKernel.Shutdown();
  ASSERT_TRUE(oKernel.Init(Kernel::kModeEditor));
  // The new kernel's device has had no Init call, so the renderer and its managers must be
  // constructible without a window.
  ASSERT_TRUE(NewObject(pOwn, oKernel.GetGraphicsDevice()));
  ASSERT_NE(pOwn->GetEditionManager(), nullptr);
  EXPECT_EQ(pOwn->GetEditionManager()->GetRenderer(), pOwn);
  // Each manager must point back to the renderer that made it, not to the kernel's main one. The
  // casts give the list a single element type.
  for (auto* pManager : {static_cast<void*>(pOwn->GetShadowManager()->GetRenderer()),
                         static_cast<void*>(pOwn->GetHUDManager()->GetRenderer()),
                         static_cast<void*>(pOwn->GetOcclusionManager()->GetRenderer()),
                         static_cast<void*>(pOwn->GetReflectionManager()->GetRenderer())}) {
    EXPECT_EQ(pManager, pOwn);
  }
  EXPECT_NE(pOwn->GetDefaultMaterial(), nullptr);
  ASSERT_NE(pOwn->GetSkyBoxMesh(), nullptr);
  EXPECT_EQ(pOwn->GetSkyBoxMesh()->GetSubsetCount(), 6u);
  // The test made this renderer, so it deletes it while the kernel is still up.
  DeleteObject(pOwn);
}

}  // namespace
}  // namespace Veldra::EngineCore
