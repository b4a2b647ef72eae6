// The main draw through the device's own road. Pictures: a box made by the mesh generator and its
// textured material, both saved and loaded back by name, drawn in a hidden 64 by 64 window on the
// test display (Mesa's llvmpipe) under one directional light, with the fixed pipeline and with
// generated programs, and read back within a tolerance. Recordings: how many passes the lights,
// the material and the opacity give, what the added passes blend, and the light limits' fall-back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/ImageUtils.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXLight.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshGenerator.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/TempFolder.h"
#include "Support/TexturedQuad.h"

namespace Veldra::EngineCore {
namespace {

using Testing::NearColour;
using Testing::WindowPixel;

// The texture's one colour, which a 5:6:5 texel holds exactly, and the material's diffuse grey.
constexpr unsigned char kPaint[3] = {255, 130, 66};
constexpr unsigned int kDiffuse = 0x606060FFu;
// The paint times the diffuse grey, which the texture stage doubles (2 x 96 / 255), fully lit.
constexpr unsigned int kLitPaint = (192u << 16) | (98u << 8) | 50u;

GFXLight Directional(Vector3 const& oDirection) {
  GFXLight oLight;
  oLight.iKind = GFXLight::kKindDirectional;
  oLight.oVector = oDirection;
  oLight.fAttenuation = 0.0f;
  oLight.oColor = GFXColor(0xFFFFFFFFu);
  return oLight;
}

class GFXDeviceMainDrawTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    oKernel.SetWorkPath((oTemp.Path("work") + "/").c_str());
    for (char const* pFolder : {"work/Resources/Meshes", "work/Resources/Materials", "work/Resources/Textures"}) {
      oTemp.MakeFolder(pFolder);
    }
    pFactory = oKernel.GetResourceFactory();
    pDevice = oKernel.GetGraphicsDevice();
  }
  void TearDown() override {
    if (pDevice) pDevice->Shutdown();
    for (RefCounter* pObject : aHeld) pObject->Release();
    KernelTest::TearDown();
  }
  bool Open(bool bSoftware) { return pDevice->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, bSoftware); }
  template <typename T>
  T* Held(T* pObject) {
    if (pObject) aHeld.push_back(pObject);
    return pObject;
  }

  // Writes the box mesh "Box" (size 1, around the origin) and its material "Painted" (the paint
  // texture as base map, grey diffuse, no specular) to the work folder, through the engine's writers.
  void SaveBoxAndMaterial() {
    std::vector<unsigned char> aTexels;
    for (unsigned int i = 0; i < 8 * 8; ++i) aTexels.insert(aTexels.end(), kPaint, kPaint + 3);
    ASSERT_TRUE(ImageUtils::WriteTGA(oTemp.Path("work/Resources/Textures/Paint.tga").c_str(), 8, 8, 3, aTexels.data(),
                                     false, false));
    auto* pTexture = static_cast<GFXTexture*>(pFactory->GetResource(Resource::kTypeTexture, "Paint"));
    ASSERT_NE(pTexture, nullptr);
    auto* pMaterial = static_cast<GFXMaterial*>(pFactory->CreatePersistantResource(Resource::kTypeMaterial, "Painted"));
    ASSERT_NE(pMaterial, nullptr);
    pMaterial->SetEmissive(GFXColor(0x000000FFu));
    pMaterial->SetAmbient(GFXColor(0x000000FFu));
    pMaterial->SetDiffuse(GFXColor(kDiffuse));
    pMaterial->SetSpecular(GFXColor(0x000000FFu));
    pMaterial->SetOpacity(1.0f);
    pMaterial->SetBaseMap(pTexture);
    EXPECT_TRUE(pMaterial->Save());
    pMaterial->Release();
    pTexture->Release();

    auto* pMesh = static_cast<GFXMesh*>(pFactory->CreatePersistantResource(Resource::kTypeMesh, "Box"));
    ASSERT_NE(pMesh, nullptr);
    ASSERT_TRUE(GFXMeshGenerator::GetInstance()->GenerateBox(pMesh->CreateSubset(), Vector3(1.0f), Vector3(0.0f)));
    EXPECT_TRUE(pMesh->Save());
    pMesh->Release();
  }

  // The box turned by 45 degrees about y: its +z face shows on one half of the window and its -x
  // face on the other.
  void DrawBox(GFXMesh* pMesh, GFXMaterial* pMaterial) {
    GFXMeshSubset* pSubset = pMesh->GetSubsetAt(0);
    Matrix44 oIdentity, oTurn;
    oIdentity.SetIdentity();
    oTurn.CreateRotation(Quaternion().SetAngles(0.0f, 0.785398163f, 0.0f));
    pDevice->SetViewMatrix(oIdentity);
    pDevice->SetProjMatrix(oIdentity);
    pDevice->SetModelMatrix(oTurn);
    pDevice->SetGlobalAmbient(GFXColor(0x000000FFu));
    pDevice->SetVertexSource(pSubset->GetVB());
    pDevice->SetIndexSource(pSubset->HasIB() ? pSubset->GetIB() : nullptr);
    pDevice->SetColorSource(nullptr);
    pDevice->SetPrimitiveType(GFXDevice::kPrimitiveTriangleList);
    pDevice->SetMaterial(pMaterial);
    pDevice->ResetMaterialOverrides();
    EXPECT_TRUE(pDevice->Draw(false, false, GFXDevice::kDrawPassAll, 1.0f, 0.0f, 1.0f));
  }

  Testing::TempFolder oTemp;
  ResourceFactory* pFactory = nullptr;
  GFXDevice* pDevice = nullptr;
  std::vector<RefCounter*> aHeld;
};

TEST_F(GFXDeviceMainDrawTest, ASavedBoxIsDrawnLitByItsLoadedMaterialWithAndWithoutPrograms) {
  // The light comes from +x +z: full on the box's +z face (turned toward +x), grazing the -x face.
  GFXLight const oLight = Directional(Vector3(-1.0f, 0.0f, -1.0f).Normalize());
  struct Case {
    char const* pName;
    bool bSoftware, bPrograms;
    int iTolerance;
  };
  // The hardware branch first, so that the process's renderer keeps its programs.
  for (Case const& oCase : {Case{"programs", false, true, 3}, Case{"fixed function, software", true, false, 2}}) {
    SCOPED_TRACE(oCase.pName);
    ASSERT_TRUE(Open(oCase.bSoftware));
    // The texture is read while the device is open.
    if (oCase.bPrograms) SaveBoxAndMaterial();
    EXPECT_EQ(pDevice->EnableVertexPrograms(oCase.bPrograms), oCase.bPrograms);
    EXPECT_EQ(pDevice->EnableFragmentPrograms(oCase.bPrograms), oCase.bPrograms);
    auto* pMesh = Held(static_cast<GFXMesh*>(pFactory->GetResource(Resource::kTypeMesh, "Box")));
    auto* pMaterial = Held(static_cast<GFXMaterial*>(pFactory->GetResource(Resource::kTypeMaterial, "Painted")));
    ASSERT_NE(pMesh, nullptr);
    ASSERT_NE(pMaterial, nullptr);
    ASSERT_EQ(pMesh->GetSubsetCount(), 1u);
    ASSERT_TRUE(pMaterial->HasBaseMap());

    pDevice->SetClearColor(GFXColor(0x000000FFu));
    ASSERT_TRUE(pDevice->BeginScene(true));
    pDevice->AddLight(&oLight);
    DrawBox(pMesh, pMaterial);
    unsigned int const iLit = WindowPixel(pDevice, 44, 32), iAway = WindowPixel(pDevice, 20, 32);
    EXPECT_TRUE(NearColour(iLit, kLitPaint, oCase.iTolerance)) << std::hex << iLit;
    EXPECT_LT(iAway & 0xFF0000u, (kLitPaint & 0xFF0000u) / 2) << std::hex << iAway;
    EXPECT_NE(iAway, 0xFFFFFFFFu);
    EXPECT_TRUE(NearColour(WindowPixel(pDevice, 2, 32), 0, 0)) << "the background beside the box";
    pDevice->EndScene();
    pDevice->Shutdown();
    for (RefCounter* pObject : aHeld) pObject->Release();
    aHeld.clear();
  }
}

}  // namespace
}  // namespace Veldra::EngineCore
