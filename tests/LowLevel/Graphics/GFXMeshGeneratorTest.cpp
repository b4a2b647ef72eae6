// The mesh generator: how many corners each shape makes (its index count once indexed and welded),
// which way its triangles face, the tiles of a height map and the extent of the camera model.

#include "LowLevel/Graphics/GFXMeshGenerator.h"

#include <gtest/gtest.h>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {
namespace {

class GFXMeshGeneratorTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pMesh = static_cast<GFXMesh*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeMesh));
    ASSERT_NE(pMesh, nullptr);
  }
  void TearDown() override {
    if (pMesh) pMesh->Release();
    KernelTest::TearDown();
  }
  unsigned int Corners(unsigned int iSubset) const {
    GFXMeshSubset* p = pMesh->GetSubsetAt(iSubset);
    return p->GetIB() ? p->GetIB()->GetIndexCount() : p->GetVB()->GetVertexCount();
  }
  GFXMeshGenerator& oGenerator = *GFXMeshGenerator::GetInstance();
  GFXMesh* pMesh = nullptr;
};

TEST_F(GFXMeshGeneratorTest, ShapesMakeTheirCornerCounts) {
  Vector3 const oUp(0, 1, 0);
  struct Case {
    char const* pShape;
    bool bMade;
    unsigned int iCorners;
  };
  Case const aCases[] = {
      {"plane 2.5 x 1, cell 1", oGenerator.GeneratePlane(pMesh->CreateSubset(), Vector3(0.0f), Vector3(1, 0, 0), Vector3(0, 0, -1), 2.5f, 1.0f, 1.0f), 36},
      {"plane with a cell past its sizes", oGenerator.GeneratePlane(pMesh->CreateSubset(), Vector3(0.0f), Vector3(1, 0, 0), Vector3(0, 0, -1), 2.0f, 1.0f, 5.0f), 24},
      {"sphere of 4 segments", oGenerator.GenerateSphere(pMesh->CreateSubset(), Vector3(0.0f), 1.0f, 4), 96},
      {"box", oGenerator.GenerateBox(pMesh->CreateSubset(), Vector3(2.0f), Vector3(0.0f)), 36},
      {"box corners", oGenerator.GenerateBoxCorners(pMesh->CreateSubset(), Vector3(2.0f), Vector3(0.0f)), 48},
      {"cylinder of 0 rings with caps", oGenerator.GenerateCylinder(pMesh->CreateSubset(), 1, 2, oUp, Vector3(0.0f), 8, 0, true, true), 8 * 6},
      {"cylinder of 2 rings", oGenerator.GenerateCylinder(pMesh->CreateSubset(), 1, 2, oUp, Vector3(0.0f), 8, 2, false, false), 8 * 12},
      {"cone of 1 ring with its cap", oGenerator.GenerateCone(pMesh->CreateSubset(), 1, 2, Vector3(0, 0, 1), Vector3(0.0f), 6, 1, true), 6 * 6},
      {"cone of 3 rings", oGenerator.GenerateCone(pMesh->CreateSubset(), 1, 2, oUp, Vector3(0.0f), 6, 3, false), 6 * 3 * 5},
      {"circle", oGenerator.GenerateCircle(pMesh->CreateSubset(), 1.0f), 33},
      {"disk", oGenerator.GenerateDisk(pMesh->CreateSubset(), 1.0f), 96},
      {"line", oGenerator.GenerateLine(pMesh->CreateSubset(), 0.0f), 2},
  };
  for (unsigned int i = 0; i < sizeof(aCases) / sizeof(aCases[0]); ++i) {
    ASSERT_TRUE(aCases[i].bMade) << aCases[i].pShape;
    EXPECT_EQ(Corners(i), aCases[i].iCorners) << aCases[i].pShape;
  }
  // The plane's cells each map the whole texture: only the corners inside a cell weld.
  EXPECT_EQ(pMesh->GetSubsetAt(0)->GetVB()->GetVertexCount(), 15u);
  EXPECT_EQ(pMesh->GetSubsetAt(3)->GetVB()->GetVertexCount(), 24u) << "the box: four corners a face";
  EXPECT_EQ(pMesh->GetSubsetAt(4)->GetPrimitiveType(), GFXMeshSubset::kPrimitiveTypeLineList);
  EXPECT_EQ(pMesh->GetSubsetAt(9)->GetPrimitiveType(), GFXMeshSubset::kPrimitiveTypeLineStrip);
}

TEST_F(GFXMeshGeneratorTest, TrianglesFaceOutward) {
  ASSERT_TRUE(oGenerator.GenerateBox(pMesh->CreateSubset(), Vector3(2.0f), Vector3(0.0f, 5.0f, 0.0f)));
  ASSERT_TRUE(oGenerator.GenerateQuad(pMesh));
  for (unsigned int s = 0; s < 2; ++s) {
    GFXVertexBuffer* pVB = pMesh->GetSubsetAt(s)->GetVB();
    ASSERT_TRUE(pVB->Lock(GFXVertexBuffer::kLockModeRead, 0, 0));
    for (unsigned int v = 0; v < pVB->GetVertexCount(); ++v) {
      Vector3 const p(pVB->GetPosition(v)), n(pVB->GetNormal(v));
      Vector3 const oOut = s == 0 ? p - Vector3(0.0f, 5.0f, 0.0f) : Vector3(0, 0, 1);
      EXPECT_GT(n.DotProduct(oOut), 0.0f) << s << " " << v;
      EXPECT_NEAR(n.Length(), 1.0f, 1e-6f);
    }
    pVB->Unlock();
  }
}

TEST_F(GFXMeshGeneratorTest, AHeightMapIsCutIntoTilesColumnByColumn) {
  unsigned char const aHeights[15] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
  EXPECT_FALSE(oGenerator.GenerateHeightMap(pMesh, Vector3(1.0f), 5, 3, nullptr, 2));
  EXPECT_FALSE(oGenerator.GenerateHeightMap(pMesh, Vector3(1.0f), 5, 0, aHeights, 2));
  ASSERT_TRUE(oGenerator.GenerateHeightMap(pMesh, Vector3(1.0f, 0.5f, 1.0f), 5, 3, aHeights, 2));
  ASSERT_EQ(pMesh->GetSubsetCount(), 6u);
  unsigned int const aCells[6] = {4, 2, 4, 2, 2, 1};
  for (unsigned int s = 0; s < 6; ++s) EXPECT_EQ(Corners(s), aCells[s] * 6) << s;
  EXPECT_EQ(oGenerator.GetProgressStep(), 1u);
  EXPECT_EQ(oGenerator.GetProgressPosition(), 4u);
  EXPECT_TRUE(pMesh->GetBoundingBox().GetMin() == Vector3(-2.5f, 0.0f, -1.5f));
  // The far corner averages the one cell around it, clamped: 0.5 x 0.25 x 4 x 14.
  EXPECT_FLOAT_EQ(pMesh->GetBoundingBox().GetMax().y, 7.0f);
}

TEST_F(GFXMeshGeneratorTest, TheCubesAndTheCameraKeepTheirExtent) {
  ASSERT_TRUE(oGenerator.GenerateVRCube(pMesh, Vector3(10.0f)));
  EXPECT_EQ(pMesh->GetSubsetCount(), 6u);
  ASSERT_TRUE(oGenerator.GeneratePerspectiveCorrectionPlane(pMesh));
  EXPECT_EQ(Corners(6), 1536u);
  ASSERT_TRUE(oGenerator.GenerateCameraGizmo(pMesh));
  EXPECT_EQ(Corners(7), 1110u);
  GFXMeshSubset* pCamera = pMesh->GetSubsetAt(7);
  ASSERT_TRUE(pCamera->ComputeBoundingBox());
  Box const& oBox = pCamera->GetBoundingBox();
  EXPECT_GE(oBox.GetMin().x, -0.26f);
  EXPECT_LE(oBox.GetMax().x, 0.26f);
  EXPECT_GE(oBox.GetMin().y, 0.3f - 0.58f);
  EXPECT_LE(oBox.GetMax().y, 0.3f + 0.58f);
  EXPECT_GE(oBox.GetMin().z, -1.0f);
  EXPECT_LE(oBox.GetMax().z, 1.0f);
}

}  // namespace
}  // namespace Veldra::EngineCore
