// The main draw through the device's own road. Pictures: a box made by the mesh generator and its
// textured material, both saved and loaded back by name, drawn in a hidden 64 by 64 window on the
// test display (Mesa's llvmpipe) under one directional light, with the fixed pipeline and with
// generated programs, and read back within a tolerance. Recordings: how many passes the lights,
// the material and the opacity give, what the added passes blend, and the light limits' fall-back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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
#include "Support/RecordingGL.h"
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

GFXLight Point(float x) {
  GFXLight oLight;
  oLight.iKind = GFXLight::kKindPoint;
  oLight.oVector = Vector3(x, 0.0f, 2.0f);
  oLight.fAttenuation = 0.0f;
  oLight.oColor = GFXColor(0x202020FFu);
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

// A strip of two quads along x, bent at x = 0 by its second joint turned 90 degrees about z: the
// second quad's far edge stands at y = 0.75, from x = 0 to 0.3. Lit from the front, it reads the paint where it now stands and
// nothing where it lay, skinned on the processor and in the vertex program alike.
TEST_F(GFXDeviceMainDrawTest, AStripBentByAJointShowsBentOnTheProcessorAndInTheProgram) {
  GFXLight const oLight = Directional(Vector3(0.0f, 0.0f, -1.0f));
  // The joint turns about the strip's upper edge at x = 0, so that the bent quad does not twist.
  Matrix44 oStill, oTurn, oToJoint, oFromJoint, oIdentity;
  oStill.SetIdentity();
  oIdentity.SetIdentity();
  // The rotation matrix of a quaternion turns the other way: -90 degrees for a quarter turn toward +y.
  oTurn.CreateRotation(Quaternion().SetAxisAngle(Vector3(0.0f, 0.0f, 1.0f), -1.5707964f));
  oToJoint.CreateTranslation(0.0f, -0.15f, 0.0f);
  oFromJoint.CreateTranslation(0.0f, 0.15f, 0.0f);
  Matrix44 const oTurned = oFromJoint * oTurn * oToJoint;
  struct Case {
    char const* pName;
    bool bSoftware, bPrograms;
  };
  for (Case const& oCase : {Case{"in the program", false, true}, Case{"on the processor, software", true, false}}) {
    SCOPED_TRACE(oCase.pName);
    ASSERT_TRUE(Open(oCase.bSoftware));
    if (oCase.bPrograms) SaveBoxAndMaterial();
    EXPECT_EQ(pDevice->EnableVertexPrograms(oCase.bPrograms), oCase.bPrograms);
    EXPECT_EQ(pDevice->EnableFragmentPrograms(oCase.bPrograms), oCase.bPrograms);
    auto* pMaterial = Held(static_cast<GFXMaterial*>(pFactory->GetResource(Resource::kTypeMaterial, "Painted")));
    ASSERT_NE(pMaterial, nullptr);

    // Pairs of vertices at x = -0.6, 0 and 0.6, 0.3 high; the last pair follows the second joint.
    GFXVertexBuffer* pStrip = nullptr;
    ASSERT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNTS, GFXVertexBuffer::kUsageStatic, 6, pStrip));
    Held(pStrip);
    ASSERT_TRUE(pStrip->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0));
    for (unsigned int i = 0; i < 6; ++i) {
      pStrip->SetPosition(i, -0.6f + 0.6f * float(i / 2), (i % 2) ? -0.15f : 0.15f, 0.0f);
      pStrip->SetNormal(i, 0.0f, 0.0f, 1.0f);
      pStrip->SetTexCoord(i, 0, 0.5f, 0.5f);
      pStrip->SetSkinningWeight(i, 0, 255);
      pStrip->SetSkinningMatrixIndex(i, 0, i < 4 ? 0 : 1);
    }
    pStrip->Unlock();
    pStrip->CalculateSkinningMaxWeights();

    pDevice->SetClearColor(GFXColor(0x000000FFu));
    ASSERT_TRUE(pDevice->BeginScene(true));
    pDevice->AddLight(&oLight);
    pDevice->AddSkinMatrix(&oStill);
    pDevice->AddSkinMatrix(&oTurned);
    pDevice->SetViewMatrix(oIdentity);
    pDevice->SetProjMatrix(oIdentity);
    pDevice->SetModelMatrix(oIdentity);
    pDevice->SetGlobalAmbient(GFXColor(0x000000FFu));
    pDevice->SetVertexSource(pStrip);
    pDevice->SetIndexSource(nullptr);
    pDevice->SetColorSource(nullptr);
    pDevice->SetPrimitiveType(GFXDevice::kPrimitiveTriangleStrip);
    pDevice->SetMaterial(pMaterial);
    pDevice->ResetMaterialOverrides();
    EXPECT_TRUE(pDevice->Draw(false, false, GFXDevice::kDrawPassAll, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(pDevice->GetSkinningBuffer() != nullptr, !oCase.bPrograms);
    struct Probe {
      unsigned short x, y;
      unsigned int iColor;
      char const* pWhat;
    };
    for (Probe o : {Probe{22, 32, kLitPaint, "the first quad"}, Probe{35, 48, kLitPaint, "the bent quad"},
                    Probe{45, 32, 0, "where the second quad lay"}, Probe{22, 50, 0, "above the first quad"}}) {
      unsigned int const iPixel = WindowPixel(pDevice, o.x, o.y);
      EXPECT_TRUE(NearColour(iPixel, o.iColor, 3)) << o.pWhat << ": " << std::hex << iPixel;
    }
    pDevice->EndScene();
    pDevice->RemoveAllSkinMatrices();
    pDevice->Shutdown();
    for (RefCounter* pObject : aHeld) pObject->Release();
    aHeld.clear();
  }
}

// A projector from the viewer's side whose projection covers part of a grey square adds its red
// there, and only there.
TEST_F(GFXDeviceMainDrawTest, AProjectorAddsItsColourWhereItsProjectionFalls) {
  // The hardware branch with programs first, so that the process's renderer keeps them.
  for (bool bSoftware : {false, true}) {
    SCOPED_TRACE(bSoftware ? "fixed function, software" : "programs");
    ASSERT_TRUE(Open(bSoftware));
    EXPECT_EQ(pDevice->EnableVertexPrograms(!bSoftware), !bSoftware);
    EXPECT_EQ(pDevice->EnableFragmentPrograms(!bSoftware), !bSoftware);
    GFXVertexBuffer* pQuad = nullptr;
    ASSERT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNT, GFXVertexBuffer::kUsageStatic, 4, pQuad));
    Held(pQuad);
    ASSERT_TRUE(pQuad->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0));
    float const aCorners[4][2] = {{-0.9f, 0.9f}, {-0.9f, -0.9f}, {0.9f, 0.9f}, {0.9f, -0.9f}};
    for (unsigned int i = 0; i < 4; ++i) {
      pQuad->SetPosition(i, aCorners[i][0], aCorners[i][1], 0.0f);
      pQuad->SetNormal(i, 0.0f, 0.0f, 1.0f);
      pQuad->SetTexCoord(i, 0, 0.0f, 0.0f);
    }
    pQuad->Unlock();
    GFXMaterial* pGrey = Held(GFXMaterial::CreateTemporary());
    pGrey->SetEmissive(GFXColor(0x202020FFu));
    pGrey->SetDiffuse(GFXColor(0x000000FFu));
    pGrey->SetSpecular(GFXColor(0x000000FFu));
    pGrey->SetOpacity(1.0f);
    GFXTexture* pMap = nullptr;
    ASSERT_TRUE(pDevice->GetDummyTexture(pMap));
    Matrix44 oIdentity, oProjection;
    oIdentity.SetIdentity();
    oProjection.CreateScale(2.0f, 2.0f, 1.0f);
    pDevice->SetViewMatrix(oIdentity);
    pDevice->SetProjMatrix(oIdentity);
    pDevice->SetModelMatrix(oIdentity);
    pDevice->SetVertexSource(pQuad);
    pDevice->SetIndexSource(nullptr);
    pDevice->SetPrimitiveType(GFXDevice::kPrimitiveTriangleStrip);
    pDevice->SetMaterial(pGrey);
    pDevice->ResetMaterialOverrides();
    // The projector stands a quarter to the right: its projection covers x from -0.25 to 0.75 and y
    // from -0.5 to 0.5, the square in the middle of its depth range.
    Matrix44 oView;
    oView.CreateTranslation(-0.25f, 0.0f, 0.0f);
    pDevice->AddProjector(oView, oProjection, -5.0f, 5.0f, GFXMaterial::kMapTypeTexture, pMap, GFXColor(0xFF0000FFu), 2);
    pDevice->EnableProjectors(true);
    pDevice->SetClearColor(GFXColor(0x000000FFu));
    ASSERT_TRUE(pDevice->BeginScene(true));
    EXPECT_TRUE(pDevice->Draw(false, false, GFXDevice::kDrawPassAll, 1.0f, 0.0f, 1.0f));
    struct Probe {
      unsigned short x, y;
      unsigned int iColor;
      char const* pWhat;
    };
    for (Probe o : {Probe{40, 32, 0xFF4040u, "in the projection"}, Probe{52, 32, 0xFF4040u, "in the projection"},
                    Probe{20, 32, 0x404040u, "left of it"}, Probe{40, 58, 0x404040u, "above it"},
                    Probe{1, 1, 0u, "beside the square"}}) {
      unsigned int const iPixel = WindowPixel(pDevice, o.x, o.y);
      EXPECT_TRUE(NearColour(iPixel, o.iColor, 3)) << o.pWhat << " at " << o.x << "," << o.y << ": " << std::hex << iPixel;
    }
    pDevice->EndScene();
    pDevice->RemoveAllProjectors();
    pDevice->Shutdown();
    for (RefCounter* pObject : aHeld) pObject->Release();
    aHeld.clear();
  }
}

// Recorded draws of a quad on the opened device: the calls go to the recorder, the device's
// capabilities are llvmpipe's.
class GFXDeviceDrawPassesTest : public GFXDeviceMainDrawTest {
protected:
  void SetUp() override {
    GFXDeviceMainDrawTest::SetUp();
    ASSERT_TRUE(Open(false));
    ASSERT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNCT, GFXVertexBuffer::kUsageStatic, 4, pQuad));
    Held(pQuad);
    ASSERT_TRUE(pQuad->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0));
    float const aCorners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}};
    for (unsigned int i = 0; i < 4; ++i) {
      pQuad->SetPosition(i, aCorners[i][0], aCorners[i][1], 0.0f);
      pQuad->SetNormal(i, 0.0f, 0.0f, 1.0f);
      pQuad->SetColorRGBA(i, GFXColor(0x00FF00FFu));
    }
    pQuad->Unlock();
    pMaterial = Held(GFXMaterial::CreateTemporary());
    pMaterial->SetEmissive(GFXColor(0x404040FFu));
    pMaterial->SetDiffuse(GFXColor(0xFFFFFFFFu));
    pMaterial->SetSpecular(GFXColor(0x000000FFu));
    pMaterial->SetOpacity(1.0f);
    Matrix44 oIdentity;
    oIdentity.SetIdentity();
    pDevice->SetModelMatrix(oIdentity);
    pDevice->SetVertexSource(pQuad);
    pDevice->SetIndexSource(nullptr);
    pDevice->SetPrimitiveType(GFXDevice::kPrimitiveTriangleStrip);
    pDevice->SetMaterial(pMaterial);
    pDevice->ResetMaterialOverrides();
    // The fixed pipeline unless a test asks for programs.
    pDevice->EnableVertexPrograms(false);
    pDevice->EnableFragmentPrograms(false);
    for (unsigned int i = 0; i < 7; ++i) aPoints.push_back(Point(-0.5f + 0.125f * i));
    ASSERT_TRUE(pDevice->BeginScene(true));
  }
  // Six vertices in a row, each wholly on the one joint matrix given; held by the fixture.
  GFXVertexBuffer* SkinnedRow(unsigned char iMatrix) {
    GFXVertexBuffer* pSkinned = nullptr;
    if (!GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNTS, GFXVertexBuffer::kUsageStatic, 6, pSkinned)) {
      return nullptr;
    }
    Held(pSkinned);
    if (!pSkinned->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0)) return nullptr;
    for (unsigned int i = 0; i < 6; ++i) {
      pSkinned->SetPosition(i, 0.1f * i, 0.0f, 0.0f);
      pSkinned->SetNormal(i, 0.0f, 0.0f, 1.0f);
      pSkinned->SetSkinningWeight(i, 0, 255);
      pSkinned->SetSkinningMatrixIndex(i, 0, iMatrix);
    }
    pSkinned->Unlock();
    pSkinned->CalculateSkinningMaxWeights();
    return pSkinned;
  }
  void AddPoints(unsigned int n) {
    pDevice->RemoveAllLights();
    for (unsigned int i = 0; i < n; ++i) pDevice->AddLight(&aPoints[i]);
  }
  static long Draws(Testing::RecordingGL const& oGL) {
    return oGL.CountOf("glDrawArrays") + oGL.CountOf("glDrawElements") + oGL.CountOf("glDrawRangeElements") +
           oGL.CountOf("glDrawRangeElementsEXT");
  }
  static long CountCalls(Testing::RecordingGL const& oGL, std::string const& sCall) {
    long n = 0;
    for (std::string const& s : oGL.aDetailedCalls) n += s == sCall;
    return n;
  }
  bool DrawQuad(float fOpacityFactor = 1.0f) {
    return pDevice->Draw(false, false, GFXDevice::kDrawPassAll, fOpacityFactor, 0.0f, 1.0f);
  }

  GFXVertexBuffer* pQuad = nullptr;
  GFXMaterial* pMaterial = nullptr;
  std::vector<GFXLight> aPoints;
};

TEST_F(GFXDeviceDrawPassesTest, LightsMaterialAndOpacityGiveThePasses) {
  using Context = GFXDeviceContext;
  std::string const sAdditive = Testing::RecordingGL::Call("glBlendFunc", GL_SRC_ALPHA, GL_ONE);
  {
    SCOPED_TRACE("seven point lights, three a pass");
    AddPoints(7);
    Testing::RecordingGL oGL;
    EXPECT_TRUE(DrawQuad());
    EXPECT_EQ(Draws(oGL), 3);
    EXPECT_EQ(CountCalls(oGL, sAdditive), 1) << "set once for the second pass, kept for the third";
    EXPECT_EQ(Context::GetCurrent()->GetRenderState(Context::kRSEmissive), 0x000000FFu) << "the last pass adds light only";
    EXPECT_EQ(pDevice->GetMaterialOverriddenColor(0).GetValue(), 0u) << "the overrides come back";
    EXPECT_EQ(pDevice->GetMaterialOverriddenColor(1).GetValue(), 0u);
  }
  {
    SCOPED_TRACE("black diffuse and specular");
    pMaterial->SetDiffuse(GFXColor(0x000000FFu));
    Testing::RecordingGL oGL;
    EXPECT_TRUE(DrawQuad());
    EXPECT_EQ(Draws(oGL), 1);
    EXPECT_EQ(Context::GetCurrent()->GetRenderState(Context::kRSLighting), 0u);
    EXPECT_EQ(Context::GetCurrent()->GetRenderState(Context::kRSEmissive), 0x404040FFu);
    pMaterial->SetDiffuse(GFXColor(0xFFFFFFFFu));
  }
  {
    SCOPED_TRACE("a pre-lit receiver of vertex colours");
    AddPoints(1);
    pMaterial->SetPreLightingReceiver(true);
    pMaterial->SetPreLightingType(GFXMaterial::kPreLightingTypeVertexColors);
    pDevice->SetColorSource(pQuad);
    Testing::RecordingGL oGL;
    EXPECT_TRUE(DrawQuad());
    EXPECT_EQ(Draws(oGL), 2) << "the colours unlit first, then the light";
    // Lighting and blending were off since the unlit draw: they come on after the first pass's draw.
    auto const First = [&oGL](std::string const& sCall) {
      auto it = std::find(oGL.aDetailedCalls.begin(), oGL.aDetailedCalls.end(), sCall);
      return it - oGL.aDetailedCalls.begin();
    };
    auto const iFirstDraw = First("glDrawArrays(5,0,4)");
    for (GLenum iState : {GLenum(GL_LIGHTING), GLenum(GL_BLEND)}) {
      std::string const sOn = Testing::RecordingGL::Call("glEnable", iState);
      EXPECT_EQ(CountCalls(oGL, sOn), 1) << sOn;
      EXPECT_GT(First(sOn), iFirstDraw) << sOn;
    }
    EXPECT_EQ(Context::GetCurrent()->GetRenderState(Context::kRSColorMaterial), 0u) << "cleared after the draw";
    pDevice->SetColorSource(nullptr);
    pMaterial->SetPreLightingReceiver(false);
  }
  {
    SCOPED_TRACE("opacity factor 0");
    Testing::RecordingGL oGL;
    EXPECT_TRUE(DrawQuad(0.0f));
    EXPECT_EQ(Draws(oGL), 0);
  }
  pDevice->EndScene();
}

// Programs of one and two point lights are made on the real driver first; under the recorder every
// program compiled fails, so only the draw of three lights a pass fails.
TEST_F(GFXDeviceDrawPassesTest, AProgramThatCannotBeHadLowersTheLightLimitsForTheDevicesLife) {
  pDevice->EnableVertexPrograms(true);
  ASSERT_TRUE(pDevice->UseVertexPrograms());
  ASSERT_TRUE(pDevice->EnableFragmentPrograms(true));
  for (unsigned int n : {2u, 1u}) {
    AddPoints(n);
    ASSERT_TRUE(DrawQuad());
  }
  char const* const pFallBack = "2:Falling back to max 2 point light(s) per pass";
  ASSERT_EQ(KernelTesting::CountOf(KernelTesting::gWarnings, pFallBack), 0);
  AddPoints(3);
  for (int iDraw = 0; iDraw < 2; ++iDraw) {
    SCOPED_TRACE(iDraw == 0 ? "the failing draw, tried again" : "the next draw");
    Testing::RecordingGL oGL;
    oGL.oIntegers[GL_PROGRAM_ERROR_POSITION_ARB] = 1;
    EXPECT_TRUE(DrawQuad());
    EXPECT_EQ(Draws(oGL), 2) << "two point lights, then one";
    EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gWarnings, pFallBack), 1);
    EXPECT_EQ(pDevice->GetMaxPntLightsPerPass(), 2u);
    EXPECT_EQ(pDevice->GetMaxDirLightsPerPass(), 3u);
    EXPECT_EQ(pDevice->GetMaxLightsPerPass(), 5u);
  }
}

TEST_F(GFXDeviceDrawPassesTest, WhenNoProgramCanBeHadTheLimitsFallToOneAndTheDrawFails) {
  pDevice->EnableVertexPrograms(true);
  ASSERT_TRUE(pDevice->UseVertexPrograms());
  ASSERT_TRUE(pDevice->EnableFragmentPrograms(true));
  AddPoints(1);
  Testing::RecordingGL oGL;
  oGL.oIntegers[GL_PROGRAM_ERROR_POSITION_ARB] = 1;
  EXPECT_FALSE(DrawQuad());
  EXPECT_EQ(Draws(oGL), 0);
  using KernelTesting::CountOf;
  using KernelTesting::gWarnings;
  for (char const* pWarning :
       {"2:Falling back to max 2 point light(s) per pass", "2:Falling back to max 1 point light(s) per pass",
        "2:Falling back to max 2 directional light(s) per pass", "2:Falling back to max 1 directional light(s) per pass",
        "2:Falling back to max 1 light(s) per pass"}) {
    EXPECT_EQ(CountOf(gWarnings, pWarning), 1) << pWarning;
  }
  EXPECT_EQ(pDevice->GetMaxLightsPerPass(), 1u);
}

// Skinned on the processor, each draw takes the next range of the skinning buffer and the streams
// point into it; a draw that does not fit starts the ring again with a discarding upload.
TEST_F(GFXDeviceDrawPassesTest, SkinnedDrawsTakeTheNextRangeOfTheRingAndRestartItWhenFull) {
  GFXVertexBuffer* pSkinned = SkinnedRow(0);
  ASSERT_NE(pSkinned, nullptr);
  Matrix44 oJoint;
  oJoint.CreateTranslation(0.0f, 0.25f, 0.0f);
  pDevice->AddSkinMatrix(&oJoint);
  pDevice->SetVertexSource(pSkinned);
  pDevice->SetPrimitiveType(GFXDevice::kPrimitiveTriangleList);
  ASSERT_TRUE(pDevice->CheckSkinningBuffer(16));
  GFXVertexBuffer const* pRing = pDevice->GetSkinningBuffer();
  ASSERT_NE(pRing->GetDeviceBuffer(), 0u);
  struct Step {
    unsigned int iFirst;
    long iNewStores;
  };
  for (Step oStep : {Step{0, 0}, Step{6, 0}, Step{0, 1}}) {
    SCOPED_TRACE(oStep.iFirst);
    Testing::RecordingGL oGL;
    EXPECT_TRUE(DrawQuad());
    EXPECT_EQ(pDevice->GetSkinningBufferFirst(), oStep.iFirst);
    EXPECT_EQ(oGL.CountOf("glBufferDataARB"), oStep.iNewStores);
    auto const iStart = std::uintptr_t(pRing->GetVertexSize() * oStep.iFirst + pRing->GetPositionOffset());
    std::string const sPositions = Testing::RecordingGL::Call("glVertexPointer", 3, GL_FLOAT, int(pRing->GetVertexSize()),
                                                              reinterpret_cast<void const*>(iStart));
    EXPECT_EQ(CountCalls(oGL, sPositions), 1) << sPositions;
    EXPECT_EQ(CountCalls(oGL, Testing::RecordingGL::Call("glBindBufferARB", GL_ARRAY_BUFFER_ARB, pSkinned->GetDeviceBuffer())),
              0)
        << "the unskinned vertices are not drawn";
  }
  pDevice->RemoveAllSkinMatrices();
}

TEST_F(GFXDeviceDrawPassesTest, EachProjectorAddsAPassBlendedByItsKindOutsideWireframe) {
  ASSERT_TRUE(pDevice->GetCaps()->Has(GFXDevice::Caps::kTextureProjection));
  GFXTexture* pMap = nullptr;
  ASSERT_TRUE(pDevice->GetDummyTexture(pMap));
  Matrix44 oView, oProjection;
  oView.SetIdentity();
  oProjection.SetIdentity();
  pDevice->AddProjector(oView, oProjection, 0.5f, 10.0f, GFXMaterial::kMapTypeTexture, pMap, GFXColor(0xFF000080u), 2);
  pDevice->AddProjector(oView, oProjection, 0.5f, 10.0f, GFXMaterial::kMapTypeTexture, pMap, GFXColor(0x00FF0080u), 3);
  using Call = Testing::RecordingGL;
  std::string const sAdd = Call::Call("glBlendFunc", GL_SRC_ALPHA, GL_ONE);
  std::string const sTwice = Call::Call("glBlendFunc", GL_DST_COLOR, GL_SRC_COLOR);
  struct Case {
    char const* pName;
    bool bEnabled, bWireframe;
    long iDraws;
  };
  for (Case const& oCase : {Case{"disabled", false, false, 1}, Case{"enabled", true, false, 3},
                            Case{"wireframe", true, true, 1}}) {
    SCOPED_TRACE(oCase.pName);
    pDevice->EnableProjectors(oCase.bEnabled);
    Testing::RecordingGL oGL;
    EXPECT_TRUE(pDevice->Draw(oCase.bWireframe, false, GFXDevice::kDrawPassAll, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(Draws(oGL), oCase.iDraws);
    EXPECT_EQ(CountCalls(oGL, sAdd) + CountCalls(oGL, sTwice), oCase.iDraws - 1);
    EXPECT_EQ(pDevice->GetMaterial(), pMaterial) << "the material comes back";
    EXPECT_EQ(pDevice->GetMaterialOverriddenMap(0), nullptr) << "the overrides are reset";
  }
}

// More matrices than the vertex program can address: the processor skins, and the program draws
// what it wrote.
TEST_F(GFXDeviceDrawPassesTest, SkinningTheProgramCannotTakeRunsOnTheProcessor) {
  pDevice->EnableVertexPrograms(true);
  ASSERT_TRUE(pDevice->UseVertexPrograms());
  pDevice->EnableFragmentPrograms(true);
  GFXVertexBuffer* pSkinned = SkinnedRow(64);
  ASSERT_NE(pSkinned, nullptr);
  std::vector<Matrix44> aJoints(65);
  for (Matrix44& m : aJoints) m.CreateTranslation(0.0f, 0.25f, 0.0f);
  for (Matrix44 const& m : aJoints) pDevice->AddSkinMatrix(&m);
  pDevice->SetVertexSource(pSkinned);
  pDevice->SetPrimitiveType(GFXDevice::kPrimitiveTriangleList);
  // On the driver first, which makes the programs; then recorded.
  ASSERT_TRUE(DrawQuad());
  Testing::RecordingGL oGL;
  EXPECT_TRUE(DrawQuad());
  GFXVertexBuffer* pRing = pDevice->GetSkinningBuffer();
  ASSERT_NE(pRing, nullptr);
  EXPECT_EQ(pDevice->GetSkinningBufferNext() - pDevice->GetSkinningBufferFirst(), 6u);
  ASSERT_TRUE(pRing->Lock(GFXVertexBuffer::kLockModeRead, 0, 0));
  EXPECT_NEAR(pRing->GetPosition(pDevice->GetSkinningBufferFirst() + 2)[1], 0.25f, 1e-5f) << "moved by joint 64";
  pRing->Unlock();
  EXPECT_EQ(Draws(oGL), 1);
  EXPECT_EQ(CountCalls(oGL, Testing::RecordingGL::Call("glBindBufferARB", GL_ARRAY_BUFFER_ARB, pSkinned->GetDeviceBuffer())), 0)
      << "the unskinned vertices are not drawn";
  pDevice->RemoveAllSkinMatrices();
}

}  // namespace
}  // namespace Veldra::EngineCore
