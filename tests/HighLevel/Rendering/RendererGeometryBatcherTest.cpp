// Geometry batching without a device: the batch buffers, which records join, how subsets are appended
// in world space (indexed or not, with or without colours), an empty source's warning, the room test,
// and that a subset that would pass the buffers' capacity is never appended.

#include "HighLevel/Rendering/RendererGeometryBatcher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "HighLevel/Rendering/RenderInfo.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::EngineCore {
namespace {

using VF = GFXVertexBuffer::VertexFormat;

// The kernel is never initialised here, so there is no device and the buffers are read back
// through locks. The fixture owns the source buffers its helpers create; the batcher owns the
// batch buffers.
class RendererGeometryBatcherTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    oIdentity.SetIdentity();
  }
  void TearDown() override {
    // Runs after every test, including the one that never creates batch buffers, so DestroyBuffers
    // must accept that state.
    oBatcher.DestroyBuffers();
    for (GFXVertexBuffer* p : aVBs) p->Release();
    for (GFXIndexBuffer* p : aIBs) p->Release();
    KernelTest::TearDown();
  }

  // n vertices at (k + x0, 1, 2) with normal (0, 0, 1), texture coordinate (k / 10, 0.5) and, for
  // formats with colours, colour 0x102030FF + k.
  GFXVertexBuffer* Vertices(VF eFormat, unsigned int n, float x0 = 0.0f) {
    // The buffer is recorded in aVBs and released in TearDown, so callers must not release it.
    GFXVertexBuffer* p = nullptr;
    EXPECT_TRUE(GFXVertexBuffer::Create(eFormat, GFXVertexBuffer::kUsageStatic, n, p));
    aVBs.push_back(p);
    // The count is tested first because locking an empty buffer logs a warning, and the test of
    // the empty source expects exactly one, from the batcher.
    if (n && p->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0)) {
      for (unsigned int k = 0; k < n; ++k) {
        // Each attribute is written only if the format has it, so one helper serves plain,
        // coloured, colour-only and reversed layouts.
        if (p->HasPositionInfos()) p->SetPosition(k, k + x0, 1.0f, 2.0f);
        if (p->HasNormalInfos()) p->SetNormal(k, 0.0f, 0.0f, 1.0f);
        if (p->HasTexCoordInfos(0)) p->SetTexCoord(k, 0, k / 10.0f, 0.5f);
        // The addition runs over the whole 32-bit value: for k = 1, 0x102030FF becomes 0x10203100,
        // so the alpha byte wraps to 0 and the byte above it goes up by one.
        if (p->HasColorInfos()) p->SetColorRGBA(k, GFXColor(0x102030FFu + k));
      }
      p->Unlock();
    }
    return p;
  }
  GFXIndexBuffer* Indices(std::vector<unsigned int> const& aValues) {
    GFXIndexBuffer* p = nullptr;
    // Indices of 2 bytes, the same size as the batch's own index buffer.
    EXPECT_TRUE(GFXIndexBuffer::Create(2, GFXIndexBuffer::kUsageStatic, unsigned(aValues.size()), p));
    aIBs.push_back(p);
    if (p->Lock(GFXIndexBuffer::kLockModeWrite, 0, 0)) {
      for (unsigned int k = 0; k < aValues.size(); ++k) p->SetIndex(k, aValues[k]);
      p->Unlock();
    }
    return p;
  }
  // Reads only the usable indices, not the full capacity. A batch opened without indices has a
  // null buffer and gives an empty vector, as does one with nothing appended.
  static std::vector<unsigned int> BatchIndices(GFXIndexBuffer* pIB) {
    std::vector<unsigned int> a;
    if (pIB && pIB->GetUsableIndexCount() && pIB->Lock(GFXIndexBuffer::kLockModeRead, 0, 0)) {
      for (unsigned int k = 0; k < pIB->GetUsableIndexCount(); ++k) a.push_back(pIB->GetIndex(k));
      pIB->Unlock();
    }
    return a;
  }
  // Position or normal k of the open batch.
  Vector3 BatchPosition(unsigned int k) { return Read(k, true); }
  Vector3 BatchNormal(unsigned int k) { return Read(k, false); }
  Vector3 Read(unsigned int k, bool bPosition) {
    GFXVertexBuffer* pVB = oBatcher.GetCurrentVB();
    // This value stays when there is no open batch or the lock fails; no expected position or
    // normal comes near it, so the comparison then fails.
    Vector3 v(-99.0f);
    if (pVB && pVB->Lock(GFXVertexBuffer::kLockModeRead, 0, 0)) {
      float const* p = bPosition ? pVB->GetPosition(k) : pVB->GetNormal(k);
      // The components are copied out before Unlock, because the pointer is good only while the
      // buffer is locked.
      v = Vector3(p[0], p[1], p[2]);
      pVB->Unlock();
    }
    return v;
  }

  RendererGeometryBatcher oBatcher;
  Matrix44 oIdentity;
  std::vector<GFXVertexBuffer*> aVBs;
  std::vector<GFXIndexBuffer*> aIBs;
};

TEST_F(RendererGeometryBatcherTest, AnEmptySourceIsWarnedAboutAndAddsNothing) {
  ASSERT_TRUE(oBatcher.CreateBuffers(false));
  // Cleared after CreateBuffers, so that only warnings from the addition are counted.
  KernelTesting::gWarnings.clear();
  // True here means that there is still room, not that something was added: the batch is opened
  // and stays at 0 vertices.
  EXPECT_TRUE(oBatcher.AddToCurrentBatch(Vertices(GFXVertexBuffer::kVertexFormatPNT, 0), nullptr, nullptr, oIdentity));
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gWarnings, "1:Locking an empty vertex buffer"), 1);
  ASSERT_NE(oBatcher.GetCurrentVB(), nullptr);
  EXPECT_EQ(oBatcher.GetCurrentVB()->GetUsableVertexCount(), 0u);
  oBatcher.ClearCurrentBatch();
}

TEST_F(RendererGeometryBatcherTest, BuffersHoldTheBatchCapacityInTheLayoutsTheDeviceWants) {
  for (bool bReversed : {false, true}) {
    SCOPED_TRACE(bReversed ? "reversed layouts" : "plain layouts");
    // A batcher of its own for each pass, so that buffers from the plain pass cannot answer for
    // the reversed one.
    RendererGeometryBatcher oOwn;
    EXPECT_TRUE(oOwn.CreateBuffers(bReversed));
    ASSERT_NE(oOwn.GetIndexBuffer(), nullptr);
    EXPECT_EQ(oOwn.GetIndexBuffer()->GetIndexSize(), 2);
    EXPECT_EQ(oOwn.GetIndexBuffer()->GetIndexCount(), 1024u);
    EXPECT_EQ(oOwn.GetIndexBuffer()->GetUsableIndexCount(), 0u);
    // Position, normal and texture coordinate are 3 + 3 + 2 floats, 32 bytes; a colour adds 4 and
    // gives 36. Reversing the order leaves the sizes alone.
    struct {
      bool bColor;
      VF eFormat;
      unsigned char iStride;
    } const aLayouts[] = {{false, bReversed ? GFXVertexBuffer::kVertexFormatTNP : GFXVertexBuffer::kVertexFormatPNT, 32},
                          {true, bReversed ? GFXVertexBuffer::kVertexFormatTCNP : GFXVertexBuffer::kVertexFormatPNCT, 36}};
    for (auto const& oLayout : aLayouts) {
      GFXVertexBuffer* pVB = oOwn.GetVertexBuffer(oLayout.bColor, bReversed);
      ASSERT_NE(pVB, nullptr);
      EXPECT_EQ(pVB->GetVertexFormat(), oLayout.eFormat);
      EXPECT_EQ(pVB->GetVertexSize(), oLayout.iStride);
      EXPECT_EQ(pVB->GetVertexCount(), 1024u);
      // The vertex count is the capacity, the usable count how much of it is filled. Appending
      // moves only the second.
      EXPECT_EQ(pVB->GetUsableVertexCount(), 0u);
      EXPECT_EQ(pVB->GetUsage(), GFXVertexBuffer::kUsageDynamic);
      EXPECT_EQ(oOwn.GetVertexBuffer(oLayout.bColor, !bReversed), nullptr) << "only the layouts asked for";
    }
    // Creating buffers does not open a batch; the first addition does.
    EXPECT_FALSE(oOwn.IsOpen());
  }
}

TEST_F(RendererGeometryBatcherTest, RoomRunsOutAtTheTwentyFourthSubsetOfThirtyTwoVertices) {
  oBatcher.CreateBuffers(false);
  GFXVertexBuffer* pSubset = Vertices(GFXVertexBuffer::kVertexFormatPNT, 32);
  for (unsigned int n = 1; n <= 24; ++n) {
    // The result tells whether 256 more would still stay below 1024. After 23 additions 736 + 256
    // = 992 does; after 24, 768 + 256 = 1024 does not, though that subset was appended.
    bool const bRoom = oBatcher.AddToCurrentBatch(pSubset, nullptr, nullptr, oIdentity);
    EXPECT_EQ(oBatcher.GetCurrentVB()->GetUsableVertexCount(), 32 * n);
    EXPECT_EQ(bRoom, n < 24) << "addition " << n;
  }
  EXPECT_EQ(oBatcher.GetCurrentIB(), nullptr) << "opened without indices";
  oBatcher.ClearCurrentBatch();
  EXPECT_FALSE(oBatcher.IsOpen());
  // Clearing resets the fill count and keeps the buffer for the next batch.
  EXPECT_EQ(oBatcher.GetVertexBuffer(false, false)->GetUsableVertexCount(), 0u);
}

// The room test moves in steps of 256: a subset bringing more than what is left would have been
// written past the 1,024 vertices or indices. It does not fit, and is never appended.
TEST_F(RendererGeometryBatcherTest, ASubsetThatWouldPassTheCapacityIsNotAppended) {
  oBatcher.CreateBuffers(false);
  GFXVertexBuffer* pSmall = Vertices(GFXVertexBuffer::kVertexFormatPNT, 32);
  std::vector<unsigned int> aMany(300);
  // The modulo keeps each index within the 32 vertices of the small subset.
  for (unsigned int k = 0; k < aMany.size(); ++k) aMany[k] = k % 32;
  GFXIndexBuffer* pManyIndices = Indices(aMany);
  // Six more than the 1024 a batch can hold, all naming vertex 0, so only their number matters.
  std::vector<unsigned int> aTooMany(1030, 0);
  GFXIndexBuffer* pTooManyIndices = Indices(aTooMany);

  // Indexed: 2 x 300 indices leave room (600 + 256 < 1024), a third (900) still fits, a fourth not.
  for (unsigned int n = 1; n <= 3; ++n) {
    ASSERT_TRUE(oBatcher.Fits(pSmall, pManyIndices, nullptr)) << n;
    // The third addition returns false although it is appended, since 900 + 256 passes 1024. False
    // can thus mean either full or refused, and Fits, asked beforehand, tells the two apart.
    EXPECT_EQ(oBatcher.AddToCurrentBatch(pSmall, pManyIndices, nullptr, oIdentity), n < 3) << n;
  }
  EXPECT_EQ(oBatcher.GetCurrentIB()->GetUsableIndexCount(), 900u);
  EXPECT_FALSE(oBatcher.Fits(pSmall, pManyIndices, nullptr));
  // This time false means refused: 900 + 300 = 1200 is over the capacity, and both counts below
  // must stay as they were.
  EXPECT_FALSE(oBatcher.AddToCurrentBatch(pSmall, pManyIndices, nullptr, oIdentity));
  EXPECT_EQ(oBatcher.GetCurrentIB()->GetUsableIndexCount(), 900u) << "nothing appended";
  EXPECT_EQ(oBatcher.GetCurrentVB()->GetUsableVertexCount(), 96u);
  oBatcher.ClearCurrentBatch();

  // Expanded into a batch opened without indices: one vertex per index.
  ASSERT_TRUE(oBatcher.AddToCurrentBatch(pSmall, nullptr, nullptr, oIdentity));
  // The vertices go from 32 to 332, 632 and 932. The results are ignored because the last one is
  // false for want of further room, not because of a refusal.
  for (unsigned int n = 1; n <= 3; ++n) oBatcher.AddToCurrentBatch(pSmall, pManyIndices, nullptr, oIdentity);
  EXPECT_EQ(oBatcher.GetCurrentVB()->GetUsableVertexCount(), 932u);
  // Without batch indices the 300 indices count as vertices, and 932 + 300 = 1232 passes 1024,
  // even though the subset has only 32 of its own.
  EXPECT_FALSE(oBatcher.Fits(pSmall, pManyIndices, nullptr));
  oBatcher.ClearCurrentBatch();

  // More indices than a whole batch holds: not even an empty batch takes it.
  EXPECT_FALSE(oBatcher.Fits(pSmall, pTooManyIndices, nullptr));
  EXPECT_FALSE(oBatcher.AddToCurrentBatch(pSmall, pTooManyIndices, nullptr, oIdentity));
  // A refused first subset must not leave an empty batch open.
  EXPECT_FALSE(oBatcher.IsOpen());
}

TEST_F(RendererGeometryBatcherTest, IndexedAndUnindexedSubsetsMix) {
  oBatcher.CreateBuffers(false);
  GFXVertexBuffer* pTriangle = Vertices(GFXVertexBuffer::kVertexFormatPNT, 3);
  // Starting at x = 10 keeps the quad's vertices (10 to 13) apart from the triangle's (0 to 2), so
  // a position tells its source.
  GFXVertexBuffer* pQuad = Vertices(GFXVertexBuffer::kVertexFormatPNT, 4, 10.0f);
  GFXIndexBuffer* pQuadIndices = Indices({0, 1, 2, 2, 1, 3});
  {
    SCOPED_TRACE("indexed, then unindexed: consecutive indices");
    ASSERT_TRUE(oBatcher.AddToCurrentBatch(pQuad, pQuadIndices, nullptr, oIdentity));
    ASSERT_TRUE(oBatcher.AddToCurrentBatch(pTriangle, nullptr, nullptr, oIdentity));
    // The quad fills vertices 0 to 3, so the triangle's three get the made-up indices 4, 5 and 6.
    // Batch vertex 6 is then the triangle's last, at x = 2.
    EXPECT_EQ(BatchIndices(oBatcher.GetCurrentIB()), (std::vector<unsigned int>{0, 1, 2, 2, 1, 3, 4, 5, 6}));
    EXPECT_EQ(oBatcher.GetCurrentVB()->GetUsableVertexCount(), 7u);
    EXPECT_EQ(BatchPosition(6).x, 2.0f);
    oBatcher.ClearCurrentBatch();
  }
  {
    SCOPED_TRACE("unindexed, then indexed: one vertex per index");
    ASSERT_TRUE(oBatcher.AddToCurrentBatch(pTriangle, nullptr, nullptr, oIdentity));
    ASSERT_TRUE(oBatcher.AddToCurrentBatch(pQuad, pQuadIndices, nullptr, oIdentity));
    // The first subset decides the kind of batch: opened without indices, it stays so, and later
    // indexed subsets are expanded.
    EXPECT_EQ(oBatcher.GetCurrentIB(), nullptr);
    EXPECT_EQ(oBatcher.GetCurrentVB()->GetUsableVertexCount(), 9u);
    // Three triangle vertices, then the quad's looked up through 0, 1, 2, 2, 1, 3; vertices 1 and
    // 2 are written twice, which makes 3 + 6 = 9.
    float const aExpected[] = {0, 1, 2, 10, 11, 12, 12, 11, 13};
    for (unsigned int k = 0; k < 9; ++k) EXPECT_EQ(BatchPosition(k).x, aExpected[k]) << k;
    oBatcher.ClearCurrentBatch();
  }
}

TEST_F(RendererGeometryBatcherTest, SubsetsArriveInWorldSpace) {
  oBatcher.CreateBuffers(false);
  GFXVertexBuffer* pTriangle = Vertices(GFXVertexBuffer::kVertexFormatPNT, 3);
  // A normal that a translation must leave exactly as it is, though not of unit length.
  ASSERT_TRUE(pTriangle->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0));
  pTriangle->SetNormal(0, 0.0f, 0.0f, 3.0f);
  pTriangle->Unlock();
  Matrix44 oTranslation, oScale, oTurn;
  oTranslation.CreateTranslation(5.0f, 0.0f, -1.0f);
  // Vertex 1 at (1, 1, 2) is doubled and then moved by (5, 0, -1), giving (7, 2, 3). The normal
  // would grow from length 3 to 6, so it has to be brought back to unit length.
  oScale.CreateTransfo(Vector3(5.0f, 0.0f, -1.0f), Quaternion().SetAngles(0.0f, 0.0f, 0.0f), 2.0f);
  // A quarter turn. The expected values for it come from the matrix itself, so the case does not
  // depend on which axis the first angle turns about.
  oTurn.CreateTransfo(Vector3(0.0f), Quaternion().SetAngles(1.57079633f, 0.0f, 0.0f), 2.0f);
  struct {
    char const* pName;
    Matrix44 const* pModel;
    Vector3 oPosition1;  // of source vertex 1, at (1, 1, 2)
    Vector3 oNormal0;
  } const aCases[] = {
      {"translation: normals copied", &oTranslation, Vector3(6.0f, 1.0f, 1.0f), Vector3(0.0f, 0.0f, 3.0f)},
      {"uniform scale 2: unit normals", &oScale, Vector3(7.0f, 2.0f, 3.0f), Vector3(0.0f, 0.0f, 1.0f)},
      {"turn and scale 2", &oTurn, oTurn.TransformVector34(Vector3(1.0f, 1.0f, 2.0f)),
       Vector3(oTurn.TransformVector33(Vector3(0.0f, 0.0f, 3.0f))).Normalize()},
  };
  for (auto const& oCase : aCases) {
    SCOPED_TRACE(oCase.pName);
    // The same source goes through all three matrices, so the batcher must transform its own copy
    // and leave the source unchanged.
    ASSERT_TRUE(oBatcher.AddToCurrentBatch(pTriangle, nullptr, nullptr, *oCase.pModel));
    Vector3 const p = BatchPosition(1), n = BatchNormal(0);
    EXPECT_NEAR(p.x, oCase.oPosition1.x, 1e-5f);
    EXPECT_NEAR(p.y, oCase.oPosition1.y, 1e-5f);
    EXPECT_NEAR(p.z, oCase.oPosition1.z, 1e-5f);
    EXPECT_NEAR(n.x, oCase.oNormal0.x, 1e-5f);
    EXPECT_NEAR(n.y, oCase.oNormal0.y, 1e-5f);
    EXPECT_NEAR(n.z, oCase.oNormal0.z, 1e-5f);
    // Without this the next case would append after these vertices, and indices 0 and 1 would
    // still read the old ones.
    oBatcher.ClearCurrentBatch();
  }
}

TEST_F(RendererGeometryBatcherTest, ColoursComeFromTheColourSourceOrTheSubsetItself) {
  oBatcher.CreateBuffers(false);
  GFXVertexBuffer* pPlain = Vertices(GFXVertexBuffer::kVertexFormatPNT, 2);
  GFXVertexBuffer* pColored = Vertices(GFXVertexBuffer::kVertexFormatPNCT, 2);
  GFXVertexBuffer* pColors = Vertices(GFXVertexBuffer::kVertexFormatColor, 2);
  // The batch is coloured when a colour buffer is passed or the subset has colours itself; only a
  // subset with neither goes to the uncoloured buffer. In the last case one buffer plays both
  // parts.
  struct {
    char const* pName;
    GFXVertexBuffer* pVB;
    GFXVertexBuffer* pColorVB;
    bool bColorBatch;
  } const aCases[] = {
      {"plain subset without colours", pPlain, nullptr, false},
      {"plain subset with a colour buffer", pPlain, pColors, true},
      {"subset with its own colours", pColored, nullptr, true},
      {"subset that is its own colour source", pColored, pColored, true},
  };
  for (auto const& oCase : aCases) {
    SCOPED_TRACE(oCase.pName);
    ASSERT_TRUE(oBatcher.AddToCurrentBatch(oCase.pVB, nullptr, oCase.pColorVB, oIdentity));
    GFXVertexBuffer* pBatch = oBatcher.GetCurrentVB();
    EXPECT_EQ(pBatch, oBatcher.GetVertexBuffer(oCase.bColorBatch, false));
    // The uncoloured batch has no colours to read, so for it the choice of buffer is the whole
    // check.
    if (oCase.bColorBatch && pBatch->Lock(GFXVertexBuffer::kLockModeRead, 0, 0)) {
      EXPECT_EQ(pBatch->GetColorRGBA(1).GetValue(), 0x102030FFu + 1);
      // Exact comparison works because 1 / 10.0f rounds to the same float as 0.1f, and texture
      // coordinates are copied without arithmetic.
      EXPECT_EQ(pBatch->GetTexCoord(1, 0)[0], 0.1f);
      pBatch->Unlock();
    }
    oBatcher.ClearCurrentBatch();
  }
  {
    SCOPED_TRACE("a layout without a batch buffer");
    // CreateBuffers(false) made only the plain layouts, so a TNP subset has no buffer to go to and
    // is refused despite its two vertices.
    GFXVertexBuffer* pReversed = Vertices(GFXVertexBuffer::kVertexFormatTNP, 2);
    EXPECT_FALSE(oBatcher.Fits(pReversed, nullptr, nullptr));
    EXPECT_FALSE(oBatcher.AddToCurrentBatch(pReversed, nullptr, nullptr, oIdentity));
    EXPECT_FALSE(oBatcher.IsOpen());
  }
}

TEST_F(RendererGeometryBatcherTest, RecordsJoinWhenBatchableAndAlike) {
  GFXMeshInstance oHalf, oAlmostHalf, oMore;
  oHalf.SetOpacity(0.5f);
  oAlmostHalf.SetOpacity(0.5000001f);
  oMore.SetOpacity(0.51f);
  // Two different addresses are enough, since joining depends on whether the materials are the
  // same; neither may be dereferenced.
  auto* pMaterialA = reinterpret_cast<GFXMaterial*>(0x1000);
  auto* pMaterialB = reinterpret_cast<GFXMaterial*>(0x2000);
  auto const Record = [](GFXMeshInstance* pInstance, GFXMaterial* pMaterial, unsigned char iFormat, bool bBatchable,
                         bool bColor) {
    return RenderInfo(nullptr, pInstance, iFormat, 0, pMaterial, 0, 0.0f, 0.0f, 1.0f, bBatchable, bColor);
  };
  RenderInfo const oBase = Record(&oHalf, pMaterialA, 1, true, false);
  // Opacity counts only for translucent records. 0.5000001f is a different float from 0.5f and
  // still joins, so the comparison allows a small tolerance; a difference of 0.01 is beyond it.
  // The other cases each change one property and are refused both ways.
  struct {
    char const* pName;
    RenderInfo oNext;
    bool bOpaque;
    bool bTranslucent;
  } const aCases[] = {
      {"alike", Record(&oHalf, pMaterialA, 1, true, false), true, true},
      {"opacities 0.5 and 0.5000001", Record(&oAlmostHalf, pMaterialA, 1, true, false), true, true},
      {"opacities 0.5 and 0.51", Record(&oMore, pMaterialA, 1, true, false), true, false},
      {"another material", Record(&oHalf, pMaterialB, 1, true, false), false, false},
      {"another vertex format", Record(&oHalf, pMaterialA, 15, true, false), false, false},
      {"a colour buffer", Record(&oHalf, pMaterialA, 1, true, true), false, false},
      {"not batchable", Record(&oHalf, pMaterialA, 1, false, false), false, false},
  };
  for (auto const& oCase : aCases) {
    SCOPED_TRACE(oCase.pName);
    EXPECT_EQ(RendererGeometryBatcher::CanJoin(oBase, oCase.oNext, false), oCase.bOpaque);
    EXPECT_EQ(RendererGeometryBatcher::CanJoin(oBase, oCase.oNext, true), oCase.bTranslucent);
  }
  GFXVertexBuffer* p32 = Vertices(GFXVertexBuffer::kVertexFormatPNT, 32);
  // One vertex past the limit: 32 is still accepted.
  GFXVertexBuffer* p33 = Vertices(GFXVertexBuffer::kVertexFormatPNT, 33);
  // Only three vertices, so it is the format and not the size that rules it out.
  GFXVertexBuffer* pSkinned = Vertices(GFXVertexBuffer::kVertexFormatPNTS, 3);
  EXPECT_TRUE(RendererGeometryBatcher::IsBatchableVertexBuffer(p32));
  EXPECT_FALSE(RendererGeometryBatcher::IsBatchableVertexBuffer(p33));
  EXPECT_FALSE(RendererGeometryBatcher::IsBatchableVertexBuffer(pSkinned));
}

}  // namespace
}  // namespace Veldra::EngineCore
