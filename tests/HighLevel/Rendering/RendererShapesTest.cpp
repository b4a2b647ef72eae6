// The shape pass over draw records, recorded: which records join a geometry batch and how many draw
// calls of how many vertices or indices follow, the open batch drawn before a subset that would not
// fit in it, the depth shell of translucent subsets, outlines, the occlusion queries after the
// occluders, a record's set-up read back from the device, and the display modes that draw nothing.
// The device is open on a hidden window (llvmpipe's capabilities); its calls go to the recorder. An
// editor's frame in display modes 1 and 2 is drawn for real and read back: a shape shows its layer's
// colour, or the mode's own without a layer.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "EditionLevel/Scene/SceneEditionManager.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Rendering/RendererOcclusionManager.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneFactory.h"
#include "HighLevel/Scene/SceneRenderSettings.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Timer.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXMeshGenerator.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "HighLevel/Rendering/RendererTestAccess.h"
#include "Support/RecordingGL.h"
#include "Support/SceneObjects.h"
#include "Support/TexturedQuad.h"

namespace Veldra::EngineCore {

namespace {

// One shape: an object, a mesh of one subset of n vertices (a triangle list; indexed when indices are
// given) and its instance with the material.
struct Shape {
  Object* pObject = nullptr;
  GFXMesh* pMesh = nullptr;
  GFXMeshInstance* pInstance = nullptr;
};

class RendererShapesTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pDevice = oKernel.GetGraphicsDevice();
    ASSERT_TRUE(pDevice->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
    pRenderer = oKernel.GetMainRenderer();
    ASSERT_NE(pRenderer, nullptr);
    // The recorder compiles no program: the fixed pipeline draws.
    pDevice->EnableVertexPrograms(false);
    pDevice->EnableFragmentPrograms(false);
    pMaterialA = Material();
    pMaterialB = Material();
  }
  void TearDown() override {
    for (Shape& o : aShapes) {
      DeleteObject(o.pInstance);
      o.pMesh->Release();
      o.pObject->Release();
    }
    for (GFXMaterial* p : aMaterials) p->Release();
    if (pDevice) pDevice->Shutdown();
    KernelTest::TearDown();
  }
  GFXMaterial* Material() {
    GFXMaterial* p = GFXMaterial::CreateTemporary();
    p->SetOpacity(1.0f);
    aMaterials.push_back(p);
    return p;
  }
  Shape MakeShape(unsigned int iVertices, unsigned int iIndices, GFXMaterial* pMaterial) {
    Shape o;
    o.pObject = oKernel.GetObjectFactory()->CreateObject(Object::kTypeShape, unsigned(aShapes.size() + 1));
    o.pObject->GetTransform().Update();
    o.pMesh = static_cast<GFXMesh*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeMesh));
    GFXMeshSubset* pSubset = o.pMesh->CreateSubset();
    GFXVertexBuffer* pVB = nullptr;
    EXPECT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNT, GFXVertexBuffer::kUsageStatic, iVertices, pVB));
    if (pVB->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0)) {
      for (unsigned int k = 0; k < iVertices; ++k) {
        pVB->SetPosition(k, 0.01f * k, 0.02f * (k % 3), 0.0f);
        pVB->SetNormal(k, 0.0f, 0.0f, 1.0f);
      }
      pVB->Unlock();
    }
    pSubset->SetVB(pVB);
    pVB->Release();
    if (iIndices) {
      GFXIndexBuffer* pIB = nullptr;
      EXPECT_TRUE(GFXIndexBuffer::Create(2, GFXIndexBuffer::kUsageStatic, iIndices, pIB));
      if (pIB->Lock(GFXIndexBuffer::kLockModeWrite, 0, 0)) {
        for (unsigned int k = 0; k < iIndices; ++k) pIB->SetIndex(k, k % iVertices);
        pIB->Unlock();
      }
      pSubset->SetIB(pIB);
      pIB->Release();
    }
    pSubset->ComputeBoundingBox();
    EXPECT_TRUE(NewObject(o.pInstance));
    o.pInstance->SetMesh(o.pMesh);
    o.pInstance->SetMaterial(0, pMaterial);
    aShapes.push_back(o);
    return o;
  }
  // A record as the display lists make it, with the batchable rule of its vertex buffer.
  static RenderInfo Record(Shape const& o, float fSqrDistance, float fFade = 1.0f) {
    GFXVertexBuffer* pVB = o.pMesh->GetSubsetAt(0)->GetVB();
    GFXMaterial* pMaterial = o.pInstance->GetMaterial(0);
    bool const bBatchable = RendererGeometryBatcher::IsBatchableVertexBuffer(pVB) &&
                            !pMaterial->IsDynLightingReceiver() && fFade >= 1.0f;
    return RenderInfo(o.pObject, o.pInstance, pVB->GetVertexFormat(), 0, pMaterial, pMaterial->GetPriority(),
                      fSqrDistance, 1.0f, fFade, bBatchable, false);
  }
  // The draw calls of the pass, with their arguments.
  std::vector<std::string> DrawnCalls(std::vector<RenderInfo> const& aOpaque,
                                      std::vector<RenderInfo> const& aTranslucent = {}, bool* pAnswer = nullptr,
                                      bool bMain = false) {
    Array<RenderInfo> aO, aT;
    for (RenderInfo const& r : aOpaque) aO.Add(r);
    for (RenderInfo const& r : aTranslucent) aT.Add(r);
    EXPECT_TRUE(pDevice->BeginScene(true));
    Testing::RecordingGL oGL;
    bool const bAnswer = RendererTestAccess::DrawShapes(pRenderer, aO, aT, bMain);
    if (pAnswer) *pAnswer = bAnswer;
    pDevice->EndScene();
    std::vector<std::string> aDraws;
    for (std::string const& s : oGL.aDetailedCalls) {
      if (s.rfind("glDraw", 0) == 0) aDraws.push_back(s);
    }
    aLastCalls = oGL.aDetailedCalls;
    return aDraws;
  }
  // The number of elements each draw call drew: the count argument of glDrawArrays (third) or of an
  // indexed draw (second, or fourth for a ranged one).
  static std::vector<int> Counts(std::vector<std::string> const& aDraws) {
    std::vector<int> a;
    for (std::string const& s : aDraws) {
      std::vector<std::string> aArgs;
      std::string sArg;
      for (char c : s.substr(s.find('(') + 1)) {
        if (c == ',' || c == ')') {
          aArgs.push_back(sArg);
          sArg.clear();
        } else {
          sArg += c;
        }
      }
      unsigned int iAt = s.rfind("glDrawArrays", 0) == 0 ? 2 : (s.find("Range") != std::string::npos ? 3 : 1);
      a.push_back(iAt < aArgs.size() ? std::stoi(aArgs[iAt]) : -1);
    }
    return a;
  }

  GFXDevice* pDevice = nullptr;
  Renderer* pRenderer = nullptr;
  GFXMaterial* pMaterialA = nullptr;
  GFXMaterial* pMaterialB = nullptr;
  std::vector<GFXMaterial*> aMaterials;
  std::vector<Shape> aShapes;
  std::vector<std::string> aLastCalls;
};

TEST_F(RendererShapesTest, RecordsJoinBatchesAndDrawInTheirOrder) {
  Shape a = MakeShape(3, 0, pMaterialA);
  Shape b = MakeShape(3, 0, pMaterialA);
  Shape c = MakeShape(3, 0, pMaterialB);
  Shape d = MakeShape(40, 0, pMaterialA);  // too many vertices to batch
  struct {
    char const* pName;
    std::vector<RenderInfo> aOpaque;
    std::vector<int> aCounts;
  } const aCases[] = {
      {"two alike, then another material: one batch of both, then the third",
       {Record(a, 1), Record(b, 2), Record(c, 3)}, {6, 3}},
      {"one followed by a record that cannot batch: each alone", {Record(a, 1), Record(d, 2)}, {3, 40}},
      {"the last record of the list never joins, but ends the open batch", {Record(a, 1), Record(b, 2)}, {6}},
      {"a lone record", {Record(c, 1)}, {3}},
      {"faded records do not batch", {Record(a, 1, 0.5f), Record(b, 2, 0.5f)}, {3, 3}},
  };
  for (auto const& oCase : aCases) {
    SCOPED_TRACE(oCase.pName);
    EXPECT_EQ(Counts(DrawnCalls(oCase.aOpaque)), oCase.aCounts);
    EXPECT_FALSE(pRenderer->GetGeometryBatcher().IsOpen()) << "every batch drawn is cleared";
  }
}

// The room test allows a batch of 700 indices (956 with its margin); a subset of 400 more would pass
// the buffers' 1,024: the open batch is drawn first and the subset starts the next one.
TEST_F(RendererShapesTest, TheOpenBatchIsDrawnBeforeASubsetThatWouldNotFit) {
  Shape oLarge = MakeShape(32, 700, pMaterialA);
  Shape oMore = MakeShape(32, 400, pMaterialA);
  Shape oLast = MakeShape(32, 30, pMaterialA);
  Shape oHuge = MakeShape(32, 1100, pMaterialA);
  EXPECT_EQ(Counts(DrawnCalls({Record(oLarge, 1), Record(oMore, 2), Record(oLast, 3)})), (std::vector<int>{700, 430}));
  EXPECT_EQ(Counts(DrawnCalls({Record(oLarge, 1), Record(oHuge, 2), Record(oLast, 3)})), (std::vector<int>{700, 1100, 30}))
      << "a subset larger than a whole batch is drawn alone";
}

TEST_F(RendererShapesTest, TranslucentSubsetsGetADepthShellAndOutlinesASecondDraw) {
  ASSERT_TRUE(pDevice->GetCaps()->Has(GFXDevice::Caps::kMultitexture));
  GFXMaterial* pShelled = Material();
  pShelled->SetUseDepthWrite(true);
  pShelled->SetUseZShellForTransparency(true);
  GFXMaterial* pOutlined = Material();
  pOutlined->SetUseOutline(true);
  Shape oEight = MakeShape(8, 0, pShelled);
  Shape oSeven = MakeShape(7, 0, pShelled);
  Shape oOutline = MakeShape(3, 0, pOutlined);
  std::string const sColourOff = Testing::RecordingGL::Call("glColorMask", 0, 0, 0, 0);
  std::string const sLines = Testing::RecordingGL::Call("glPolygonMode", GL_FRONT_AND_BACK, GL_LINE);
  auto const Has = [this](std::string const& s) {
    return std::find(aLastCalls.begin(), aLastCalls.end(), s) != aLastCalls.end();
  };
  EXPECT_EQ(Counts(DrawnCalls({}, {Record(oEight, 1)})), (std::vector<int>{8, 8})) << "depth, then colour";
  EXPECT_TRUE(Has(sColourOff));
  EXPECT_EQ(Counts(DrawnCalls({}, {Record(oSeven, 1)})), (std::vector<int>{7}));
  EXPECT_FALSE(Has(sColourOff));
  EXPECT_EQ(Counts(DrawnCalls({Record(oOutline, 1)})), (std::vector<int>{3, 3}));
  EXPECT_TRUE(Has(sLines)) << "the outline is a wireframe";
}

// In a main view the occlusion queries go out once the occluders are down: after the occluder's
// draw and before the next record's.
TEST_F(RendererShapesTest, OcclusionQueriesGoOutOnceTheOccludersAreDrawn) {
  if (!pDevice->GetCaps()->Has(GFXDevice::Caps::kOcclusionQueries)) GTEST_SKIP() << "no occlusion queries";
  Shape oWall = MakeShape(5, 0, pMaterialA);
  oWall.pInstance->SetRenderOption(GFXMeshInstance::kRenderOptionSortPriority, true);
  Shape oOther = MakeShape(4, 0, pMaterialB);
  Shape oQueried = MakeShape(3, 0, pMaterialA);
  RendererOcclusionManager* pManager = pRenderer->GetOcclusionManager();
  ASSERT_TRUE(pManager->IsEnabled());
  pManager->AddOccluder(oWall.pObject);
  pManager->AddQuery(oQueried.pObject);
  RenderInfo oWallRecord = Record(oWall, 1);
  oWallRecord.iPriority = RenderInfo::kOccluderPriority;
  DrawnCalls({oWallRecord, Record(oOther, 2)}, {}, nullptr, true);
  // The records' draws, and where the queries stand among them.
  std::vector<std::string> aOrder;
  bool bInQuery = false;
  for (std::string const& sCall : aLastCalls) {
    if (sCall.rfind("glBeginQuery", 0) == 0) {
      aOrder.push_back("query");
      bInQuery = true;
    } else if (sCall.rfind("glEndQuery", 0) == 0) {
      bInQuery = false;
    } else if (sCall.rfind("glDraw", 0) == 0 && !bInQuery) {
      aOrder.push_back(std::to_string(Counts({sCall})[0]));
    }
  }
  EXPECT_EQ(aOrder, (std::vector<std::string>{"5", "query", "4"}));
  EXPECT_EQ(pManager->GetSubmittedQueryCount(), 1u);
}

// A record's set-up before its draw, read back from the device: fog by the material, with height fog
// only for a subset reaching below the fog's level in the mesh's own coordinates (the shape itself
// stands high above it); a normal-mapped subset gets its tangent space built, dropped below the
// scene's normal-mapping clip size and faded between the clip and fade sizes; the specular fades out
// on small shapes, from the instance's own specular colour where it overrides it; per-pixel lighting
// only above its clip size.
TEST_F(RendererShapesTest, ARecordsSetUpFollowsItsMaterialAndItsSizeOnScreen) {
  Scene* pScene = oKernel.GetSceneFactory()->CreateTemporaryScene();
  ASSERT_NE(pScene, nullptr);
  SceneRenderSettings& r = pScene->GetRenderSettings();
  r.SetClipNormalMappingScreenSize(0.2f);
  r.SetFadeNormalMappingScreenSize(0.6f);
  r.SetClipSpecularLightingScreenSize(0.2f);
  r.SetFadeSpecularLightingScreenSize(0.6f);
  r.SetClipPerPixelLightingScreenSize(0.5f);
  // The override's four channels, 0xRRGGBBAA, each within one of the value asked.
  auto const Specular = [this](unsigned int iExpected) {
    unsigned int const iValue = pDevice->GetMaterialOverriddenColor(3).GetValue();
    for (int iShift : {0, 8, 16, 24}) {
      if (std::abs(int((iValue >> iShift) & 0xFF) - int((iExpected >> iShift) & 0xFF)) > 1) {
        return ::testing::AssertionFailure() << std::hex << iValue << " for " << iExpected;
      }
    }
    return ::testing::AssertionSuccess();
  };
  auto const Setup = [&](Shape const& o, float s, bool bHeightFog = false, float fLevel = 0.0f) {
    GFXMaterial* pMaterial = o.pInstance->GetMaterial(0);
    RenderInfo const oRecord(o.pObject, o.pInstance, GFXVertexBuffer::kVertexFormatPNT, 0, pMaterial,
                             pMaterial->GetPriority(), 1.0f, s, 1.0f, false, false);
    RendererTestAccess::SetupRecord(pRenderer, pScene, oRecord, bHeightFog, fLevel);
  };

  GFXMaterial* pFogged = Material();
  pFogged->SetUseFog(true);
  GFXMaterial* pUnfogged = Material();
  pUnfogged->SetUseFog(false);
  Shape oHigh = MakeShape(3, 0, pFogged);  // its box starts at Y = 0 in the mesh
  oHigh.pObject->GetTransform().SetTranslation(Vector3(0.0f, 100.0f, 0.0f), Transform::kSpaceParent);
  oHigh.pObject->Update(true);
  ASSERT_GT(oHigh.pObject->GetBoundingBox().GetMin().y, 10.0f);
  Shape oUnfogged = MakeShape(3, 0, pUnfogged);
  struct {
    char const* pName;
    Shape const& o;
    bool bHeightFog;
    float fLevel;
    bool bFog, bHeight;
  } const aFogCases[] = {
      {"height fog above the subset's lowest point", oHigh, true, 10.0f, true, true},
      {"height fog below it: no fog at all", oHigh, true, -1.0f, false, false},
      {"distance fog alone", oHigh, false, -1.0f, true, false},
      {"a material without fog", oUnfogged, true, 10.0f, false, false},
  };
  for (auto const& oCase : aFogCases) {
    SCOPED_TRACE(oCase.pName);
    Setup(oCase.o, 1.0f, oCase.bHeightFog, oCase.fLevel);
    EXPECT_EQ(pDevice->IsFogEnabled(), oCase.bFog);
    EXPECT_EQ(pDevice->IsHeightFogEnabled(), oCase.bHeight);
  }

  GFXTexture* pNormalMap = nullptr;
  ASSERT_TRUE(GFXTexture::CreateEmpty(pNormalMap));
  GFXMaterial* pBumped = Material();
  pBumped->SetNormalMap(pNormalMap);
  pNormalMap->Release();
  Shape oBumped = MakeShape(3, 0, pBumped);
  Shape oShiny = MakeShape(3, 0, pMaterialA);
  oShiny.pInstance->SetOverriddenSpecular(0, GFXColor(0xC86400FFu));
  GFXMeshSubset* pBumpedSubset = oBumped.pMesh->GetSubsetAt(0);
  ASSERT_FALSE(pBumpedSubset->HasTangentSpace());
  Setup(oUnfogged, 1.0f);
  EXPECT_FALSE(oUnfogged.pMesh->GetSubsetAt(0)->HasTangentSpace()) << "built only for a normal map";
  bool const bPerPixel = pDevice->GetCaps()->Has(GFXDevice::Caps::kFragmentPrograms);
  struct {
    float s;
    bool bTangents;
    float fNormalMapFading;
    unsigned int iSpecular, iShinySpecular;  // the specular override without and with the instance's
    bool bPerPixel;
  } const aSizeCases[] = {
      {1.0f, true, 0.0f, 0x00000000u, 0xC86400FFu, bPerPixel},
      {0.4f, true, 0.5f, 0x0000007Fu, 0x643200FFu, false},
      {0.1f, false, 0.0f, 0x000000FFu, 0x000000FFu, false},
  };
  for (auto const& oCase : aSizeCases) {
    SCOPED_TRACE(oCase.s);
    Setup(oBumped, oCase.s);
    EXPECT_TRUE(pBumpedSubset->HasTangentSpace());
    GFXVertexBuffer* pTangents = nullptr;
    pDevice->GetTangentSource(pTangents);
    EXPECT_EQ(pTangents != nullptr, oCase.bTangents);
    EXPECT_NEAR(pDevice->GetMaterialOverriddenWeight(GFXDevice::kOverriddenNormalMapIntensity), oCase.fNormalMapFading,
                0.0001f);
    EXPECT_TRUE(Specular(oCase.iSpecular));
    EXPECT_EQ(pDevice->UsePerPixelLighting(), oCase.bPerPixel);
    Setup(oShiny, oCase.s);
    EXPECT_TRUE(Specular(oCase.iShinySpecular));
  }
  pScene->Release();
}

TEST_F(RendererShapesTest, DisplayModesOutsideZeroToThreeDrawNothing) {
  Shape a = MakeShape(3, 0, pMaterialA);
  struct {
    Renderer::DisplayMode eMode;
    bool bAnswer;
    size_t iDraws;
  } const aCases[] = {{Renderer::kDisplayModeNormal, true, 1},
                      {Renderer::kDisplayModeNoEditorOverlays, true, 1},
                      {static_cast<Renderer::DisplayMode>(4), false, 0}};
  for (auto const& oCase : aCases) {
    SCOPED_TRACE(oCase.eMode);
    pRenderer->SetDisplayMode(oCase.eMode);
    bool bAnswer = !oCase.bAnswer;
    EXPECT_EQ(DrawnCalls({Record(a, 1)}, {}, &bAnswer).size(), oCase.iDraws);
    EXPECT_EQ(bAnswer, oCase.bAnswer);
  }
  pRenderer->SetDisplayMode(Renderer::kDisplayModeNormal);
}

// An editor's scene drawn whole on a 64 by 64 window, fixed function: a unit box 4 units ahead of the
// camera, both high above the editor's grid so that the view's middle shows only the box.
class RendererShapesLayerTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModeEditor));
    pDevice = oKernel.GetGraphicsDevice();
    ASSERT_TRUE(pDevice->Init(0, 0, kSide, kSide, false, false, 0, false, nullptr, false, false));
    pDevice->EnableVertexPrograms(false);
    pDevice->EnableFragmentPrograms(false);
    pRenderer = oKernel.GetMainRenderer();
    pScene = oKernel.GetSceneFactory()->CreateTemporaryScene();
    ASSERT_TRUE(pRenderer && pScene && pScene->GetEditionManager());
    pScene->GetRenderSettings().SetBackgroundColor(GFXColor(0x000000FFu));
    Object* pCamera = Testing::AddVisibleObject(oKernel, pScene, Object::kTypeCamera, Vector3(0.0f, 50.0f, 0.0f), true);
    pScene->SetActiveCamera(pCamera);
    pMesh = static_cast<GFXMesh*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeMesh));
    ASSERT_TRUE(GFXMeshGenerator::GetInstance()->GenerateBox(pMesh->CreateSubset(), Vector3(1.0f), Vector3(0.0f)));
    pMesh->ComputeBoundingVolumes();
    pBox = Testing::AddVisibleObject(oKernel, pScene, Object::kTypeShape, Vector3(0.0f, 50.0f, -4.0f), false);
    ASSERT_TRUE(pBox->GetShapeAttributes()->CreateMeshInstance(pMesh));
    pBox->Update(true);
  }
  void TearDown() override {
    if (pRenderer) pRenderer->SetDisplayMode(Renderer::kDisplayModeNormal);
    if (pMesh) pMesh->Release();
    if (pScene) pScene->Release();
    if (pDevice) pDevice->Shutdown();
    KernelTest::TearDown();
  }
  // The second frame of the mode: the first lists what the view shows.
  std::vector<unsigned int> Frame(Renderer::DisplayMode eMode) {
    pRenderer->SetDisplayMode(eMode);
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(pRenderer->Draw(pScene, true));
    return Testing::TargetPixels(pDevice->GetRenderTarget(), kSide, kSide);
  }

  static constexpr unsigned short kSide = 64;
  GFXDevice* pDevice = nullptr;
  Renderer* pRenderer = nullptr;
  Scene* pScene = nullptr;
  GFXMesh* pMesh = nullptr;
  Object* pBox = nullptr;
};

// Mode 1 draws the box's edges unlit in the colour; mode 2 lights its faces with a white head light
// from behind the camera's left shoulder over an ambient of 32: the face toward the camera gets the
// colour times the light's slant, 1 / |(-0.5, -0.5, -1)|, plus the material's half ambient of 32.
// The device doubles colours (textures show at full brightness), then clamps them. Either mode marks
// the shape seen, as the normal pass does.
TEST_F(RendererShapesLayerTest, DisplayModesOneAndTwoShowEachShapeInItsLayersColour) {
  SceneEditionManager* pEdition = pScene->GetEditionManager();
  unsigned short iLayer = 0;
  ASSERT_TRUE(pEdition->AddLayer(iLayer));
  ASSERT_TRUE(pEdition->SetLayerColor(iLayer, GFXColor(0x603020FFu)));
  ASSERT_EQ(pEdition->GetLayerColor(iLayer).GetValue(), 0x603020FFu) << "a colour the layer keeps as it is";
  auto const Shown = [](unsigned int iColour, float fScale, float fAdd) {
    unsigned int iShown = 0;
    for (int iShift : {16, 8, 0}) {
      float const c = 2.0f * (float((iColour >> iShift) & 0xFF) * fScale + fAdd);
      iShown |= unsigned(std::lround(c < 255.0f ? c : 255.0f)) << iShift;
    }
    return iShown;
  };
  float const fSlant = 1.0f / std::sqrt(1.5f);
  float const fAmbient = 128.0f / 255.0f * 32.0f;
  struct {
    char const* pName;
    unsigned short iLayer;
    unsigned int iWire, iSolid;  // the colours asked for
    unsigned int iNotWire;       // the other mode 1 colour, which must not show
  } const aCases[] = {{"in a layer", iLayer, 0x603020u, 0x603020u, 0x191933u},
                      {"in no layer", SceneEditionManager::kNoLayer, 0x191933u, 0x222222u, 0x603020u}};
  for (auto const& oCase : aCases) {
    SCOPED_TRACE(oCase.pName);
    ASSERT_TRUE(pEdition->SetObjectLayer(pBox, oCase.iLayer));
    unsigned int const iWire = Shown(oCase.iWire, 1.0f, 0.0f);
    unsigned int const iNotWire = Shown(oCase.iNotWire, 1.0f, 0.0f);
    unsigned int const iSolid = Shown(oCase.iSolid, fSlant, fAmbient);

    // Drawn in a flat colour or not, the shape is seen: its animation must go on.
    GFXMeshInstance* pInstance = pBox->GetShapeAttributes()->GetMeshInstance();
    pInstance->SetLastRenderTime(-100.0f);
    std::vector<unsigned int> const aWire = Frame(Renderer::kDisplayModeWireframe);
    EXPECT_EQ(pInstance->GetLastRenderTime(), oKernel.GetMainTimer()->GetElapsed()) << "seen in mode 1";
    ASSERT_EQ(aWire.size(), size_t(kSide) * kSide);
    unsigned int iEdges = 0, iWrong = 0;
    for (unsigned int p : aWire) {
      iEdges += Testing::NearColour(p, iWire, 4) ? 1 : 0;
      iWrong += Testing::NearColour(p, iNotWire, 4) ? 1 : 0;
    }
    EXPECT_GT(iEdges, 40u) << "the box's edges, in " << std::hex << iWire;
    EXPECT_EQ(iWrong, 0u) << "none in " << std::hex << iNotWire;

    pInstance->SetLastRenderTime(-100.0f);
    std::vector<unsigned int> const aSolid = Frame(Renderer::kDisplayModeSolid);
    EXPECT_EQ(pInstance->GetLastRenderTime(), oKernel.GetMainTimer()->GetElapsed()) << "seen in mode 2";
    unsigned int const iMiddle = aSolid[(kSide / 2) * kSide + kSide / 2];
    EXPECT_TRUE(Testing::NearColour(iMiddle, iSolid, 6)) << std::hex << iMiddle << " for " << iSolid;
  }
}

}  // namespace
}  // namespace Veldra::EngineCore
