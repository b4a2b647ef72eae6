// The mesh generator: how many corners each shape makes (its index count once indexed and welded),
// which way its triangles face, the tiles of a height map and the extent of the camera model.

#include "LowLevel/Graphics/GFXMeshGenerator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {
namespace {

// Each test starts a kernel in player mode and gets one temporary mesh, to which the generator
// adds subsets. The tests read the results back by subset index, so the order of the generator
// calls decides which subset a check looks at. The generator itself is the single shared instance,
// not one made for the test.
class GFXMeshGeneratorTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pMesh = static_cast<GFXMesh*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeMesh));
    ASSERT_NE(pMesh, nullptr);
  }
  // The mesh came from the kernel's resource factory, so it is released before the base class
  // tears down. GoogleTest runs this even when an assertion in SetUp failed, and the mesh may
  // still be null then.
  void TearDown() override {
    if (pMesh) pMesh->Release();
    KernelTest::TearDown();
  }
  // Gives the number of corners drawn: the index count when the subset is indexed, otherwise the
  // vertex count. A shape therefore has the same expected number whether its corners were welded
  // or not. A subset without an index buffer must have a vertex buffer, as that pointer is not
  // checked.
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
  // A braced list is evaluated from first to last, so row i makes subset i; a new row in the
  // middle moves the fixed subset numbers used after the loop. Triangle shapes count three corners
  // a triangle: the box is 6 faces x 2 triangles x 3 = 36. The cylinder of 0 rings comes to its
  // two caps alone, 8 x 2 x 3 = 48, and the cone of 3 rings to one triangle at the tip and two in
  // each other ring, 6 x (1 + 2 + 2) x 3 = 90.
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
    // This has to stop the test: Corners reads the subset's buffers, which a shape that failed may
    // not have.
    ASSERT_TRUE(aCases[i].bMade) << aCases[i].pShape;
    EXPECT_EQ(Corners(i), aCases[i].iCorners) << aCases[i].pShape;
  }
  // The plane's cells each map the whole texture: only the corners inside a cell weld.
  EXPECT_EQ(pMesh->GetSubsetAt(0)->GetVB()->GetVertexCount(), 15u);
  // The two triangles of a face share two of their six corners, leaving 4, and 6 x 4 = 24. The
  // cube's 8 corners are not shared between faces.
  EXPECT_EQ(pMesh->GetSubsetAt(3)->GetVB()->GetVertexCount(), 24u) << "the box: four corners a face";
  // In a line list the 48 corners are 24 separate segments, three at each of the box's 8 corners.
  // In the circle's strip below, 33 points join into 32 segments.
  EXPECT_EQ(pMesh->GetSubsetAt(4)->GetPrimitiveType(), GFXMeshSubset::kPrimitiveTypeLineList);
  EXPECT_EQ(pMesh->GetSubsetAt(9)->GetPrimitiveType(), GFXMeshSubset::kPrimitiveTypeLineStrip);
}

// Every lit shape faces away from its inside (the sky cube towards it), which is what the winding
// of its triangles gives the normals computed from them.
TEST_F(GFXMeshGeneratorTest, TrianglesFaceOutward) {
  Vector3 const oUp(0, 1, 0);
  unsigned char const aHeights[6] = {0, 40, 80, 10, 200, 30};
  struct Case {
    char const* pShape;
    bool bMade;
    Vector3 oInside;  // the normals point away from it (towards it when bTowards)
    bool bTowards;
    Vector3 oFixed;   // when not null, the direction every normal takes a positive share of
  };
  // Each case makes the subsets from pMesh->GetSubsetCount() up to the next case's first.
  std::vector<unsigned int> aFirst;
  // Notes the subset count before the shape adds anything, then hands the mesh on. It is needed
  // because some shapes make several subsets, six for the sky cube, so a row's number is not its
  // subset's number here.
  auto Next = [&] { aFirst.push_back(pMesh->GetSubsetCount()); return pMesh; };
  Case const aCases[] = {
      {"box", oGenerator.GenerateBox(Next()->CreateSubset(), Vector3(2.0f), Vector3(0.0f, 5.0f, 0.0f)), Vector3(0, 5, 0), false, Vector3(0.0f)},
      {"quad", oGenerator.GenerateQuad(Next()), Vector3(0.0f), false, Vector3(0, 0, 1)},
      {"sky cube", oGenerator.GenerateVRCube(Next(), Vector3(10.0f)), Vector3(0.0f), true, Vector3(0.0f)},
      {"sphere", oGenerator.GenerateSphere(Next()->CreateSubset(), Vector3(1, 2, 3), 2.0f, 8), Vector3(1, 2, 3), false, Vector3(0.0f)},
      {"cylinder with caps", oGenerator.GenerateCylinder(Next()->CreateSubset(), 1, 2, oUp, Vector3(0.0f), 8, 2, true, true), Vector3(0, 1, 0), false, Vector3(0.0f)},
      {"cylinder along X", oGenerator.GenerateCylinder(Next()->CreateSubset(), 1, 2, Vector3(3, 0, 0), Vector3(0.0f), 8, 1, true, true), Vector3(1, 0, 0), false, Vector3(0.0f)},
      {"cone with its cap", oGenerator.GenerateCone(Next()->CreateSubset(), 1, 2, oUp, Vector3(0.0f), 8, 2, true), Vector3(0, 0.5f, 0), false, Vector3(0.0f)},
      {"disk", oGenerator.GenerateDisk(Next()->CreateSubset(), 1.0f), Vector3(0.0f), false, Vector3(0, 0, 1)},
      {"correction plane", oGenerator.GeneratePerspectiveCorrectionPlane(Next()), Vector3(0.0f), false, Vector3(0, 0, 1)},
      {"height map", oGenerator.GenerateHeightMap(Next(), Vector3(1.0f, 0.05f, 1.0f), 3, 2, aHeights, 2), Vector3(0.0f), false, oUp},
  };
  // A closing entry, so that the last case also has an end: case c owns the subsets from aFirst[c]
  // up to but not including aFirst[c + 1].
  aFirst.push_back(pMesh->GetSubsetCount());
  for (unsigned int c = 0; c < sizeof(aCases) / sizeof(aCases[0]); ++c) {
    Case const& oCase = aCases[c];
    ASSERT_TRUE(oCase.bMade) << oCase.pShape;
    // A case that made no subset would run the loop below zero times and pass with nothing
    // checked.
    ASSERT_LT(aFirst[c], aFirst[c + 1]) << oCase.pShape;
    for (unsigned int s = aFirst[c]; s < aFirst[c + 1]; ++s) {
      GFXVertexBuffer* pVB = pMesh->GetSubsetAt(s)->GetVB();
      ASSERT_TRUE(pVB->Lock(GFXVertexBuffer::kLockModeRead, 0, 0));
      for (unsigned int v = 0; v < pVB->GetVertexCount(); ++v) {
        Vector3 const p(pVB->GetPosition(v)), n(pVB->GetNormal(v));
        // Closed shapes are measured from a point inside them. For a flat shape through that
        // point, p - oInside lies in the plane and its product with the normal is 0, so such cases
        // name a fixed direction instead.
        Vector3 oOut = oCase.oFixed.IsNull() ? p - oCase.oInside : oCase.oFixed;
        if (oCase.bTowards) oOut = -oOut;
        EXPECT_GT(n.DotProduct(oOut), 0.0f) << oCase.pShape << " subset " << s << " vertex " << v;
        // The sign test above passes for a normal of any length, so the unit length is checked on
        // its own.
        EXPECT_NEAR(n.Length(), 1.0f, 1e-5f) << oCase.pShape;
      }
      pVB->Unlock();
    }
  }
}

// The error callback is a plain function with no state of its own, so it collects into a global,
// each entry as "category:text".
std::vector<std::string> gErrors;
void RecordError(int iCategory, char const* pText) { gErrors.push_back(std::to_string(iCategory) + ":" + pText); }

// A shape whose vertex buffer cannot be had answers false with the reason; a sphere of no segments
// has no vertices, which its buffer's lock warns about.
TEST_F(GFXMeshGeneratorTest, AShapeWithoutRoomForItsVerticesFailsAndAnEmptyOneWarns) {
  Log::SetErrorCallback(&RecordError);
  struct Case {
    unsigned int iAfter;  // heap requests that succeed first: the line's own list of two vertices
    char const* pError;
  };
  Case const aCases[] = {{1, "2:Not enougth memory to allocate vertex buffer"},
                         {2, "2:Not enougth memory to allocate vertex buffer data"}};
  for (Case const& oCase : aCases) {
    gErrors.clear();
    GFXMeshSubset* pSubset = pMesh->CreateSubset();
    ASSERT_NE(pSubset, nullptr);
    // One request fails after iAfter have succeeded. With 1 the line's list is made and the vertex
    // buffer object is refused; with 2 the object is made too and its data is refused.
    Memory::FailAllocations(1, oCase.iAfter);
    EXPECT_FALSE(oGenerator.GenerateLine(pSubset, 0.0f)) << oCase.pError;
    // Failing is switched off before the checks, so that nothing but the generator call meets it.
    Memory::FailAllocations(0);
    EXPECT_EQ(gErrors, std::vector<std::string>{oCase.pError});
    // In both cases, even when the buffer object itself had been made, the subset is left without
    // a buffer.
    EXPECT_EQ(pSubset->GetVB(), nullptr);
  }
  Log::SetErrorCallback(nullptr);

  GFXMeshSubset* pSubset = pMesh->CreateSubset();
  EXPECT_TRUE(oGenerator.GenerateSphere(pSubset, Vector3(0.0f), 1.0f, 0));
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gWarnings, "1:Locking an empty vertex buffer"), 1);
  ASSERT_NE(pSubset->GetVB(), nullptr);
  EXPECT_EQ(pSubset->GetVB()->GetVertexCount(), 0u);
}

TEST_F(GFXMeshGeneratorTest, AHeightMapIsCutIntoTilesColumnByColumn) {
  unsigned char const aHeights[15] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
  // Missing heights and a size of zero are refused. The count of 6 subsets after the good call
  // also shows that these two calls added none.
  EXPECT_FALSE(oGenerator.GenerateHeightMap(pMesh, Vector3(1.0f), 5, 3, nullptr, 2));
  EXPECT_FALSE(oGenerator.GenerateHeightMap(pMesh, Vector3(1.0f), 5, 0, aHeights, 2));
  ASSERT_TRUE(oGenerator.GenerateHeightMap(pMesh, Vector3(1.0f, 0.5f, 1.0f), 5, 3, aHeights, 2));
  ASSERT_EQ(pMesh->GetSubsetCount(), 6u);
  // Tiles of 2 cut the 5 columns into 2, 2, 1 and the 3 rows into 2, 1. Taking the rows within a
  // column first gives 2x2, 2x1, 2x2, 2x1, 1x2 and 1x1 cells, with 6 corners a cell.
  unsigned int const aCells[6] = {4, 2, 4, 2, 2, 1};
  for (unsigned int s = 0; s < 6; ++s) EXPECT_EQ(Corners(s), aCells[s] * 6) << s;
  // A corner's texture coordinate counts cells from its tile's first row (u) and column (v), in tiles.
  unsigned int const aTileX[6] = {0, 0, 2, 2, 4, 4}, aTileZ[6] = {0, 2, 0, 2, 0, 2};
  for (unsigned int s = 0; s < 6; ++s) {
    GFXVertexBuffer* pVB = pMesh->GetSubsetAt(s)->GetVB();
    ASSERT_TRUE(pVB->Lock(GFXVertexBuffer::kLockModeRead, 0, 0));
    for (unsigned int v = 0; v < pVB->GetVertexCount(); ++v) {
      Vector3 const p(pVB->GetPosition(v));
      float const* t = pVB->GetTexCoord(v, 0);
      // The map is centred on the origin, so adding half its size (1.5 or 2.5) turns a position
      // into a cell number. In tile 4, which starts at column 4, the edge at x = 2.5 gives (2.5 +
      // 2.5 - 4) / 2 = 0.5: a tile cut short does not stretch to 1.
      EXPECT_FLOAT_EQ(t[0], (p.z + 1.5f - aTileZ[s]) / 2.0f) << s << " " << v;
      EXPECT_FLOAT_EQ(t[1], (p.x + 2.5f - aTileX[s]) / 2.0f) << s << " " << v;
    }
    pVB->Unlock();
  }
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
  // The sky cube took subsets 0 to 5, so the correction plane is subset 6 and the camera subset 7.
  // Its 1536 corners are 512 triangles.
  EXPECT_EQ(Corners(6), 1536u);
  ASSERT_TRUE(oGenerator.GenerateCameraGizmo(pMesh));
  EXPECT_EQ(Corners(7), 1110u);
  GFXMeshSubset* pCamera = pMesh->GetSubsetAt(7);
  ASSERT_TRUE(pCamera->ComputeBoundingBox());
  Box const& oBox = pCamera->GetBoundingBox();
  // The limits are bounds, not exact sizes: the model may be smaller but must not reach outside
  // them. In y they are centred on 0.3, from -0.28 to 0.88.
  EXPECT_GE(oBox.GetMin().x, -0.26f);
  EXPECT_LE(oBox.GetMax().x, 0.26f);
  EXPECT_GE(oBox.GetMin().y, 0.3f - 0.58f);
  EXPECT_LE(oBox.GetMax().y, 0.3f + 0.58f);
  EXPECT_GE(oBox.GetMin().z, -1.0f);
  EXPECT_LE(oBox.GetMax().z, 1.0f);
}

}  // namespace
}  // namespace Veldra::EngineCore
