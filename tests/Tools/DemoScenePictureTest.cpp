// The demo scene through the whole road: written by the engine's savers (meshes, materials,
// textures, the scene with its camera, a directional light and a blue point light), packed by
// vox-pack, loaded by name from the pack by a player and drawn by the kernel's rendering pass into a
// 320 by 240 window of the test display (llvmpipe), then read back: the background in the scene's
// colour, the checker alternating on the ground, the box's face toward the light brighter than the
// one turned away, the point light's blue on the ground near it; and the picture matches the golden
// Targa of its branch (programs; fixed function with the software renderer asked) within 3 a channel
// on all but 0.5% of the pixels.
//
// Goldens change only on an explicit switch: VOX_WRITE_GOLDENS=1 writes the pictures the test draws
// into tests/Tools/Goldens/ instead of comparing (then look at them before committing them).

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectLightAttributes.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneFactory.h"
#include "HighLevel/Scene/SceneRenderSettings.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/FileManager.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/PakFile.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXPixelBuffer.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/GoldenPicture.h"
#include "Support/DemoSceneBuilder.h"
#include "Support/PackRun.h"
#include "Support/TempFolder.h"

namespace Veldra::EngineCore {
namespace {

namespace Demo = Testing::DemoScene;

constexpr unsigned short kWidth = 320;
constexpr unsigned short kHeight = 240;
constexpr unsigned int kBackground = 0x283C5AFFu;  // 40, 60, 90
constexpr char kSceneName[] = "DemoScene";
Vector3 const kBoxAt(-1.2f, 0.0f, 0.0f);
Vector3 const kSphereAt(1.2f, 0.1f, 0.0f);
Vector3 const kPointLightAt(1.9f, 0.5f, 0.8f);
Vector3 const kEye(0.0f, 2.5f, 6.0f);

class DemoScenePictureTest : public KernelTesting::KernelTest {
protected:
  // The author's side: resources and the scene saved into src/, packed into Demo.zpa.
  void MakePack() {
    for (char const* p : {"src/Scenes", "src/Resources/Meshes", "src/Resources/Materials", "src/Resources/Textures"}) {
      oTemp.MakeFolder(p);
    }
    ASSERT_TRUE(oKernel.Init(Kernel::kModeEditor));
    oKernel.SetWorkPath((oTemp.Path("src") + "/").c_str());
    // Materials hold their textures, which need an open device.
    ASSERT_TRUE(oKernel.GetGraphicsDevice()->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
    ResourceFactory* pFactory = oKernel.GetResourceFactory();
    ASSERT_TRUE(Demo::WriteResources(pFactory, oTemp.Path("src"))) << Warnings();
    Scene* pScene = oKernel.GetSceneFactory()->GetScene(kSceneName);
    ASSERT_NE(pScene, nullptr);
    pScene->GetRenderSettings().SetBackgroundColor(GFXColor(kBackground));
    pScene->GetRenderSettings().SetAmbientColor(GFXColor(0x303030FFu));
    auto const Add = [&](unsigned int iType, Vector3 const& oAt) {
      Object* p = oKernel.GetObjectFactory()->CreateObject(iType, 0);
      p->SetVisible(true);
      p->GetTransform().SetTranslation(oAt, Transform::kSpaceParent);
      p->Update(true);
      EXPECT_TRUE(pScene->AddObject(p));
      p->Release();
      return p;
    };
    auto const Shape = [&](char const* pMesh, char const* pMaterial, Vector3 const& oAt) {
      Object* p = Add(Object::kTypeShape, oAt);
      auto* m = static_cast<GFXMesh*>(pFactory->GetResource(Resource::kTypeMesh, pMesh));
      auto* t = static_cast<GFXMaterial*>(pFactory->GetResource(Resource::kTypeMaterial, pMaterial));
      ASSERT_TRUE(m && t);
      ASSERT_TRUE(p->GetShapeAttributes()->CreateMeshInstance(m));
      p->GetShapeAttributes()->GetMeshInstance()->SetMaterial(0, t);
      p->Update(true);
      m->Release();
      t->Release();
    };
    Shape(Demo::kGroundMesh, Demo::kCheckerMaterial, Vector3(0.0f));
    Shape(Demo::kBoxMesh, Demo::kPaintMaterial, kBoxAt);
    Shape(Demo::kSphereMesh, Demo::kPaintMaterial, kSphereAt);
    Object* pCamera = Add(Object::kTypeCamera, kEye);
    // Pitched down toward the origin.
    pCamera->GetTransform().SetRotation(Quaternion().SetAngles(0.395f, 0.0f, 0.0f), Transform::kSpaceParent);
    pCamera->Update(true);
    pScene->SetActiveCamera(pCamera);
    Object* pSun = Add(Object::kTypeLight, Vector3(5.0f, 3.0f, 3.0f));
    ObjectLightAttributes* pSunLight = pSun->GetLightAttributes();
    pSunLight->SetType(GFXLight::kKindDirectional);
    pSunLight->SetColor(GFXColor(0xC8C8C8FFu));
    pSunLight->SetDynamic(true);
    pSunLight->SetActive(true);
    // Shining along -Z: toward -x mostly, a little down and back.
    Vector3 const oTravel = Vector3(-1.0f, -0.3f, -0.2f).Normalize();
    pSun->GetTransform().Target(pSun->GetTransform().GetTranslation(Transform::kSpaceGlobal) + oTravel, Vector3(0.0f, 1.0f, 0.0f),
                                1.0f, Transform::kSpaceGlobal);
    pSun->Update(true);
    if ((-pSun->GetTransform().GetZAxis(Transform::kSpaceGlobal)).DotProduct(oTravel) < 0.0f) {
      pSun->GetTransform().Target(pSun->GetTransform().GetTranslation(Transform::kSpaceGlobal) - oTravel,
                                  Vector3(0.0f, 1.0f, 0.0f), 1.0f, Transform::kSpaceGlobal);
      pSun->Update(true);
    }
    ASSERT_GT((-pSun->GetTransform().GetZAxis(Transform::kSpaceGlobal)).DotProduct(oTravel), 0.99f);
    Object* pLamp = Add(Object::kTypeLight, kPointLightAt);
    ObjectLightAttributes* pLampLight = pLamp->GetLightAttributes();
    pLampLight->SetType(GFXLight::kKindPoint);
    pLampLight->SetColor(GFXColor(0x0000FFFFu));
    pLampLight->SetDynamic(true);
    pLampLight->SetActive(true);
    pLamp->GetTransform().SetScale(Vector3(2.5f));
    pLamp->Update(true);
    ASSERT_TRUE(pScene->Save()) << Warnings();
    pScene->Release();
    oKernel.GetGraphicsDevice()->Shutdown();
    oKernel.Shutdown();

    ASSERT_TRUE(Testing::BuildPack(oTemp, "Demo.zpa"));
  }

  // The player's side: the scene by name from the pack, drawn by the kernel's rendering pass; the
  // window read back, bottom row first, as R, G, B bytes.
  void Draw(bool bSoftware, std::vector<unsigned char>& aPixels) {
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    ASSERT_TRUE(Testing::OpenPack(oKernel, oTemp, "Demo.zpa"));
    pDevice = oKernel.GetGraphicsDevice();
    ASSERT_TRUE(pDevice->Init(0, 0, kWidth, kHeight, false, false, 0, false, nullptr, false, bSoftware));
    pDevice->EnableVertexPrograms(!bSoftware);
    pDevice->EnableFragmentPrograms(!bSoftware);
    ASSERT_EQ(pDevice->UseFragmentPrograms(), !bSoftware);
    pScene = oKernel.GetSceneFactory()->GetScene(kSceneName);
    ASSERT_NE(pScene, nullptr);
    ASSERT_TRUE(pScene->Load());
    ASSERT_NE(pScene->GetActiveCamera(), nullptr);
    oKernel.SetMainRenderTarget(pDevice->GetDefaultRenderTarget());
    oKernel.SetSceneToRenderOnMainRenderTarget(pScene);
    // Presenting first leaves this pass's picture in the buffer that is read back.
    oKernel.Render(true);
    GFXPixelBuffer* pBuffer = nullptr;
    ASSERT_TRUE(GFXPixelBuffer::Create(kWidth * kHeight, GFXPixelBuffer::kPixelFormatRGB, pBuffer));
    ASSERT_TRUE(pDevice->GetRenderTarget()->CopyToPixelBuffer(pBuffer, 0, 0, kWidth, kHeight));
    ASSERT_TRUE(pBuffer->Lock(GFXPixelBuffer::kLockModeRead, 0, kWidth * kHeight));
    aPixels.assign(pBuffer->GetLockedData(0), pBuffer->GetLockedData(0) + kWidth * kHeight * 3);
    pBuffer->Unlock();
    pBuffer->Release();
  }
  void TearDown() override {
    oKernel.SetSceneToRenderOnMainRenderTarget(nullptr);
    oKernel.SetMainRenderTarget(nullptr);
    if (pScene) pScene->Release();
    if (pDevice) pDevice->Shutdown();
    KernelTest::TearDown();
  }

  static std::string Warnings() {
    std::string s;
    for (std::string const& w : KernelTesting::gWarnings) s += w + "\n";
    return s;
  }

  // The pixel where a point of the scene shows, as R, G, B.
  std::vector<int> At(std::vector<unsigned char> const& aPixels, Vector3 const& oPoint) const {
    Vector3 oOut;
    pScene->GetActiveCamera()->GetCameraAttributes()->ProjectPoint(oOut, oPoint);
    int const x = std::clamp(int((oOut.x + 1.0f) * 0.5f * kWidth), 0, kWidth - 1);
    int const y = std::clamp(int((oOut.y + 1.0f) * 0.5f * kHeight), 0, kHeight - 1);
    unsigned char const* p = &aPixels[(y * kWidth + x) * 3];
    return {p[0], p[1], p[2]};
  }
  static int Luma(std::vector<int> const& c) { return (c[0] * 3 + c[1] * 6 + c[2]) / 10; }

  void CheckPicture(std::vector<unsigned char> const& aPixels) {
    {
      SCOPED_TRACE("the background in the scene's colour, above the horizon");
      unsigned char const* p = &aPixels[((kHeight - 2) * kWidth + kWidth / 2) * 3];
      EXPECT_NEAR(p[0], 40, 3);
      EXPECT_NEAR(p[1], 60, 3);
      EXPECT_NEAR(p[2], 90, 3);
    }
    {
      SCOPED_TRACE("the checker alternates on the ground in front of the shapes");
      int iMin = 255, iMax = 0;
      for (float x = -3.0f; x <= 3.0f; x += 0.25f) {
        int const l = Luma(At(aPixels, Vector3(x, Demo::kGroundY, 2.5f)));
        iMin = std::min(iMin, l);
        iMax = std::max(iMax, l);
      }
      EXPECT_GT(iMax - iMin, 60) << iMin << " to " << iMax;
    }
    {
      SCOPED_TRACE("the box's face toward the light is brighter than its face turned away");
      std::vector<int> const oLit = At(aPixels, kBoxAt + Vector3(0.5f, 0.1f, 0.2f));
      std::vector<int> const oAway = At(aPixels, kBoxAt + Vector3(0.1f, 0.1f, 0.5f));
      EXPECT_GT(Luma(oLit), Luma(oAway) + 20) << Luma(oLit) << " against " << Luma(oAway);
    }
    {
      SCOPED_TRACE("the blue point light tints the ground under it more than the ground across the scene");
      // The most blue over red among ground points around a place (some of them on light squares).
      auto const Tint = [&](float x0, float z0) {
        int iMost = -255;
        for (float x = x0 - 0.75f; x <= x0 + 0.75f; x += 0.25f) {
          for (float z = z0 - 0.75f; z <= z0 + 0.75f; z += 0.25f) {
            std::vector<int> const c = At(aPixels, Vector3(x, Demo::kGroundY, z));
            iMost = std::max(iMost, c[2] - c[0]);
          }
        }
        return iMost;
      };
      int const iNear = Tint(kPointLightAt.x, kPointLightAt.z + 0.5f);
      int const iFar = Tint(-kPointLightAt.x, kPointLightAt.z + 0.5f);
      EXPECT_GT(iNear, iFar + 30) << iNear << " against " << iFar;
    }
  }

  // Compares with the branch's golden, or writes it when asked.
  void CompareWithGolden(std::vector<unsigned char> const& aPixels, char const* pName) {
    Testing::CompareWithGolden(aPixels, kWidth, kHeight, std::string(VOX_GOLDEN_FOLDER) + "/" + pName + ".tga");
  }

  Testing::TempFolder oTemp;
  GFXDevice* pDevice = nullptr;
  Scene* pScene = nullptr;
};

TEST_F(DemoScenePictureTest, TheSceneIsDrawnWithPrograms) {
  MakePack();
  std::vector<unsigned char> aPixels;
  Draw(false, aPixels);
  ASSERT_EQ(aPixels.size(), size_t(kWidth) * kHeight * 3);
  CheckPicture(aPixels);
  CompareWithGolden(aPixels, "DemoScene_Programs");
}

TEST_F(DemoScenePictureTest, TheSceneIsDrawnByTheFixedFunctionOfTheSoftwareRenderer) {
  MakePack();
  std::vector<unsigned char> aPixels;
  Draw(true, aPixels);
  ASSERT_EQ(aPixels.size(), size_t(kWidth) * kHeight * 3);
  CheckPicture(aPixels);
  CompareWithGolden(aPixels, "DemoScene_FixedFunctionSoftware");
}

}  // namespace
}  // namespace Veldra::EngineCore
