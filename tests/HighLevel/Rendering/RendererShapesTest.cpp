// The shape pass over draw records, recorded: which records join a geometry batch and how many draw
// calls of how many vertices or indices follow, the open batch drawn before a subset that would not
// fit in it, the depth shell of translucent subsets, outlines, and the display modes that draw
// nothing. The device is open on a hidden window (llvmpipe's capabilities); its calls go to the
// recorder.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Rendering/Renderer.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "HighLevel/Rendering/RendererTestAccess.h"
#include "Support/RecordingGL.h"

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
                                      std::vector<RenderInfo> const& aTranslucent = {}, bool* pAnswer = nullptr) {
    Array<RenderInfo> aO, aT;
    for (RenderInfo const& r : aOpaque) aO.Add(r);
    for (RenderInfo const& r : aTranslucent) aT.Add(r);
    EXPECT_TRUE(pDevice->BeginScene(true));
    Testing::RecordingGL oGL;
    bool const bAnswer = RendererTestAccess::DrawShapes(pRenderer, aO, aT);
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

}  // namespace
}  // namespace Veldra::EngineCore
