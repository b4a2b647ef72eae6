// Projectors in a drawn frame on a hidden 64 by 64 window, pixels read back: a projector hanging
// between the viewer and a grey wall adds its colour to the wall's middle and leaves its corners
// grey; turned away, hidden or lighting no objects, it adds nothing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectProjectorAttributes.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneFactory.h"
#include "HighLevel/Scene/SceneRenderSettings.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshGenerator.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/SceneObjects.h"
#include "Support/TexturedQuad.h"

namespace Veldra::EngineCore {
namespace {

// Width and height of the window, and also the row length used to index the pixels read back.
constexpr unsigned short kSide = 64;

// Builds a scene in which an evenly lit wall fills the picture, so a pixel that differs from the
// wall's grey shows the projector's light. Each test adds a projector, draws through Frame and
// compares single pixels with At and Near.
class RendererProjectorsTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pDevice = oKernel.GetGraphicsDevice();
    ASSERT_TRUE(pDevice->Init(0, 0, kSide, kSide, false, false, 0, false, nullptr, false, false));
    pRenderer = oKernel.GetMainRenderer();
    pScene = oKernel.GetSceneFactory()->CreateTemporaryScene();
    ASSERT_NE(pScene, nullptr);
    // Black lies far outside Near's tolerance from the wall's grey, so a corner the wall failed to
    // cover would fail the test.
    pScene->GetRenderSettings().SetBackgroundColor(GFXColor(0x000000FFu));
    pScene->SetActiveCamera(Add(Object::kTypeCamera, Vector3(0.0f)));
    // A light grey wall across the whole view (its emissive colour and the ambient light).
    Object* pWall = Add(Object::kTypeShape, Vector3(0.0f, 0.0f, -10.0f));
    GFXMesh* pMesh = static_cast<GFXMesh*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeMesh));
    // The front face is at z = -9.9 and reaches 10 units to each side, which covers about 45
    // degrees either side of the camera's axis.
    ASSERT_TRUE(GFXMeshGenerator::GetInstance()->GenerateBox(pMesh->CreateSubset(), Vector3(20.0f, 20.0f, 0.2f), Vector3(0.0f)));
    pMesh->ComputeBoundingVolumes();
    ASSERT_TRUE(pWall->GetShapeAttributes()->CreateMeshInstance(pMesh));
    // Only the fixture's own reference goes here; later frames rely on the mesh instance to keep
    // the mesh alive.
    pMesh->Release();
    GFXMaterial* pPaint = GFXMaterial::CreateTemporary();
    pPaint->SetEmissive(GFXColor(0x404040FFu));
    pPaint->SetOpacity(1.0f);
    pWall->GetShapeAttributes()->GetMeshInstance()->SetMaterial(0, pPaint);
    pPaint->Release();
    pWall->Update(true);
    // The device's white texture: the projected colour is the projector's own.
    ASSERT_TRUE(pDevice->GetDummyTexture(pMap));
  }
  // Runs even when an assertion stopped SetUp early, hence the null checks. The scene goes before
  // the device that its drawing resources depend on.
  void TearDown() override {
    if (pScene) pScene->Release();
    if (pDevice) pDevice->Shutdown();
    KernelTest::TearDown();
  }
  // Needs pScene, so SetUp calls it only after the scene exists.
  Object* Add(unsigned int iType, Vector3 const& oAt) {
    return Testing::AddVisibleObject(oKernel, pScene, iType, oAt, true);
  }
  // A red projector of a narrow field, looking along its -Z axis toward the wall unless turned.
  Object* Projector(Quaternion const& oTurn) {
    Object* p = Add(Object::kTypeProjector, Vector3(0.0f, 0.0f, -5.0f));
    p->GetTransform().SetRotation(oTurn, Transform::kSpaceParent);
    ObjectProjectorAttributes* a = p->GetProjectorAttributes();
    a->SetPerspFov(0.35f);
    a->SetAspect(1.0f);
    // The wall's face is 4.9 units from the projector, well inside this range.
    a->SetClipMax(20.0f);
    a->SetColor(GFXColor(0xFF0000FFu));
    a->SetBlendMode(2);
    a->SetMapAsTexture(pMap);
    p->Update(true);
    return p;
  }
  // The frame's picture as 0xRRGGBB, bottom row first.
  std::vector<unsigned int> Frame() {
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(pRenderer->Draw(pScene, true));
    // Read before Swap, after which the back buffer's contents are not guaranteed.
    std::vector<unsigned int> const a = Testing::TargetPixels(pDevice->GetRenderTarget(), kSide, kSide);
    pDevice->Swap();
    return a;
  }
  // Compares blue, green and red separately, each within 8 steps. For 0xBE (190) it accepts 182 to
  // 198, so a red channel of 255 cannot pass as grey.
  static bool Near(unsigned int iPixel, unsigned int iColour) {
    for (int s : {0, 8, 16}) {
      if (std::abs(int((iPixel >> s) & 0xFF) - int((iColour >> s) & 0xFF)) > 8) return false;
    }
    return true;
  }
  static unsigned int At(std::vector<unsigned int> const& a, unsigned int x, unsigned int y) { return a[y * kSide + x]; }

  GFXDevice* pDevice = nullptr;
  Renderer* pRenderer = nullptr;
  Scene* pScene = nullptr;
  GFXTexture* pMap = nullptr;
};

// The first frame proves that the projector does light the wall; without it, the later cases,
// which expect plain grey, would also pass with a projector that never worked.
TEST_F(RendererProjectorsTest, AProjectorTintsWhatItFacesAndNothingElse) {
  Object* pProjector = Projector(Quaternion().SetAngles(0.0f, 0.0f, 0.0f));
  std::vector<unsigned int> a = Frame();
  ASSERT_EQ(a.size(), size_t(kSide) * kSide);
  // Red saturates (190 + 255 is clamped to 255) while green and blue keep the wall's 0xBE. That
  // grey includes the emissive 0x40, so changing the paint or the ambient light changes these
  // constants.
  EXPECT_TRUE(Near(At(a, 32, 32), 0xFFBEBEu)) << std::hex << At(a, 32, 32);
  EXPECT_TRUE(Near(At(a, 2, 2), 0xBEBEBEu)) << std::hex << At(a, 2, 2);
  EXPECT_TRUE(Near(At(a, 61, 61), 0xBEBEBEu)) << std::hex << At(a, 61, 61);

  struct {
    char const* pName;
    void (*fChange)(Object*);
  } const aCases[] = {
      {"turned away", [](Object* p) {
         p->GetTransform().SetRotation(Quaternion().SetAngles(3.14159265f, 0.0f, 0.0f), Transform::kSpaceParent);
         p->Update(true);
       }},
      {"hidden", [](Object* p) { p->SetVisible(false); }},
      {"lighting no objects", [](Object* p) { p->GetProjectorAttributes()->AffectObjects(false); }},
  };
  for (auto const& oCase : aCases) {
    SCOPED_TRACE(oCase.pName);
    // Undoes the previous case first. Otherwise a projector left hidden would make the last case
    // pass without testing AffectObjects.
    pProjector->SetVisible(true);
    pProjector->GetProjectorAttributes()->AffectObjects(true);
    pProjector->GetTransform().SetRotation(Quaternion().SetAngles(0.0f, 0.0f, 0.0f), Transform::kSpaceParent);
    pProjector->Update(true);
    oCase.fChange(pProjector);
    a = Frame();
    ASSERT_EQ(a.size(), size_t(kSide) * kSide);
    EXPECT_TRUE(Near(At(a, 32, 32), 0xBEBEBEu)) << std::hex << At(a, 32, 32);
  }
}

}  // namespace
}  // namespace Veldra::EngineCore
