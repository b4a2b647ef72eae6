// The mesh subset's geometry and levels of detail: flat normals of an indexed cube welded back to one
// vertex per face corner, smoothing by angle, tangents, the box projection's choice of axis, welding
// (levels of detail renumbered with the vertices), the null-area check, joint pruning, the index
// buffer chosen by screen size, edge-collapse levels that keep the outline, and the record's flags.

#include "LowLevel/Graphics/GFXMeshSubset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "Support/MemoryBaseline.h"

namespace Veldra::EngineCore {
namespace {

using P = std::vector<float>;

// Only the position must hold three floats, since MakeVB passes it on unconditionally. An empty
// normal or texture coordinate list means that the value is not written at all.
struct VertexSpec {
  P p;
  P n;
  P t;
};

// The returned buffer carries the reference that Create gave, so the caller must release it or
// pass it to Give, which does. The checks are EXPECT rather than ASSERT because gtest's fatal
// asserts only compile in functions returning void.
GFXVertexBuffer* MakeVB(std::vector<VertexSpec> const& aVertices,
                        GFXVertexBuffer::VertexFormat eFormat = GFXVertexBuffer::kVertexFormatPNT) {
  GFXVertexBuffer* pVB = nullptr;
  EXPECT_TRUE(GFXVertexBuffer::Create(eFormat, GFXVertexBuffer::kUsageStatic, unsigned(aVertices.size()), pVB));
  EXPECT_TRUE(pVB->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0));
  for (unsigned int i = 0; i < aVertices.size(); ++i) {
    pVB->SetPosition(i, aVertices[i].p.data());
    if (!aVertices[i].n.empty()) pVB->SetNormal(i, aVertices[i].n.data());
    if (!aVertices[i].t.empty()) pVB->SetTexCoord(i, 0, aVertices[i].t.data());
  }
  pVB->Unlock();
  return pVB;
}

// Indices are created 4 bytes wide whatever their values, which lets the cube test see the subset
// narrow them to 2.
GFXIndexBuffer* MakeIB(std::vector<unsigned int> const& aIndices) {
  GFXIndexBuffer* pIB = nullptr;
  EXPECT_TRUE(GFXIndexBuffer::Create(4, GFXIndexBuffer::kUsageStatic, unsigned(aIndices.size()), pIB));
  EXPECT_TRUE(pIB->Lock(GFXIndexBuffer::kLockModeWrite, 0, 0));
  for (unsigned int i = 0; i < aIndices.size(); ++i) pIB->SetIndex(i, aIndices[i]);
  pIB->Unlock();
  return pIB;
}

// A null buffer or a failed lock gives an empty list, so a comparison with the expected indices
// fails with a message instead of crashing.
std::vector<unsigned int> IndicesOf(GFXIndexBuffer* pIB) {
  std::vector<unsigned int> a;
  if (!pIB || !pIB->Lock(GFXIndexBuffer::kLockModeRead, 0, 0)) return a;
  for (unsigned int i = 0; i < pIB->GetIndexCount(); ++i) a.push_back(pIB->GetIndex(i));
  pIB->Unlock();
  return a;
}

// The normal is copied into a Vector3 before Unlock, so the result does not depend on memory that
// is only valid while locked.
Vector3 NormalOf(GFXVertexBuffer* pVB, unsigned int i) {
  pVB->Lock(GFXVertexBuffer::kLockModeRead, 0, 0);
  Vector3 n(pVB->GetNormal(i));
  pVB->Unlock();
  return n;
}

class GFXMeshSubsetTest : public Testing::MemoryBaselineTest {
protected:
  // Hands the buffers over: the subset takes its own reference in SetVB and SetIB, then the
  // creator's is released. Without an index buffer the subset keeps the one it had, so a test
  // going from indexed to plain vertices must call SetIB(nullptr) first.
  void Give(GFXVertexBuffer* pVB, GFXIndexBuffer* pIB = nullptr) {
    oSubset.SetVB(pVB);
    pVB->Release();
    if (pIB) {
      oSubset.SetIB(pIB);
      pIB->Release();
    }
  }
  // The fixture's members live until its destructor, which gtest runs after TearDown. Whatever
  // oSubset still held here would count as a leak, so a test that fills another list of the subset
  // needs its removal added before the base call.
  void TearDown() override {
    // The subset's buffers and lists go before the allocator's counters are compared.
    oSubset.SetVB(nullptr);
    oSubset.SetIB(nullptr);
    oSubset.RemoveAllLOD();
    oSubset.RemoveTangentSpace();
    oSubset.RemoveAllInfluencingJoints();
    oSubset.RemoveCullingTree();
    MemoryBaselineTest::TearDown();
  }
  // One subset serves all steps of a test, so levels, primitive type and index buffer carry over
  // from one Give to the next unless they are reset.
  GFXMeshSubset oSubset;
};

// The unit cube's 8 corners and its 12 outward counter-clockwise triangles.
std::vector<VertexSpec> const kCubeCorners = {
    {{0, 0, 0}, {}, {}}, {{1, 0, 0}, {}, {}}, {{1, 1, 0}, {}, {}}, {{0, 1, 0}, {}, {}},
    {{0, 0, 1}, {}, {}}, {{1, 0, 1}, {}, {}}, {{1, 1, 1}, {}, {}}, {{0, 1, 1}, {}, {}}};
// Two triangles per face, wound so that the cross product of the edges points outward: 0, 2, 1 has
// edges (1,1,0) and (1,0,0), whose product is (0,0,-1), out of the z = 0 face.
std::vector<unsigned int> const kCubeTriangles = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                                                  2, 3, 7, 2, 7, 6, 1, 2, 6, 1, 6, 5, 0, 4, 7, 0, 7, 3};

// Each cube corner belongs to three faces with different normals, so it cannot stay one vertex.
// The 36 triangle corners weld to 6 faces x 4 corners = 24 vertices, as the two triangles of a
// face share the ends of their diagonal.
TEST_F(GFXMeshSubsetTest, FlatNormalsOfASharedCornerCubeGiveOneVertexPerFaceCorner) {
  Give(MakeVB(kCubeCorners), MakeIB(kCubeTriangles));
  ASSERT_TRUE(oSubset.ComputeNormals());
  GFXVertexBuffer* pVB = oSubset.GetVB();
  ASSERT_EQ(pVB->GetVertexCount(), 24u);
  std::vector<unsigned int> const aIndices = IndicesOf(oSubset.GetIB());
  ASSERT_EQ(aIndices.size(), 36u);
  // Every triangle's corners carry the face's outward normal.
  for (unsigned int t = 0; t < 36; t += 3) {
    Vector3 const n = NormalOf(pVB, aIndices[t]);
    // For a unit normal the absolute components sum to 1 only when it lies along an axis; a normal
    // blended from two faces, (0.707, 0.707, 0), would give 1.414.
    EXPECT_NEAR(std::fabs(n.x) + std::fabs(n.y) + std::fabs(n.z), 1.0f, 1e-6f);
    for (unsigned int c = 1; c < 3; ++c) EXPECT_TRUE(NormalOf(pVB, aIndices[t + c]).IsEqualTo(n, 1e-5f));
  }
  EXPECT_EQ(oSubset.GetIB()->GetIndexSize(), 2u) << "narrowed";
  // The comma operator switches the subset to a strip between the two calls, so after a successful
  // first call the result is that of the second, which must refuse strips.
  EXPECT_FALSE(oSubset.ComputeNormals() && (oSubset.SetPrimitiveType(GFXMeshSubset::kPrimitiveTypeTriangleStrip), oSubset.ComputeNormals()));
}

TEST_F(GFXMeshSubsetTest, SmoothingMergesNormalsOnlyWithinTheAngle) {
  // Two triangles meeting at a right angle along the edge (0,0,0)-(1,0,0).
  auto Make = [&]() {
    // Vertices 0 and 3 share one end of the edge and 1 and 5 the other, each pair holding one
    // normal per face; 2 and 4 have no partner.
    Give(MakeVB({{{0, 0, 0}, {0, 0, 1}, {}}, {{1, 0, 0}, {0, 0, 1}, {}}, {{0, 1, 0}, {0, 0, 1}, {}},
                 {{0, 0, 0}, {0, 1, 0}, {}}, {{0, 0, 1}, {0, 1, 0}, {}}, {{1, 0, 0}, {0, 1, 0}, {}}}));
  };
  Make();
  // Angles are in radians and the faces meet at 1.5708: 1.6 lets the normals merge into (0,1,1)
  // divided by the square root of 2, while 1.5 below keeps them apart.
  ASSERT_TRUE(oSubset.SmoothNormals(1.6f));
  EXPECT_TRUE(NormalOf(oSubset.GetVB(), 2) == Vector3(0, 0, 1)) << "alone at its position";
  EXPECT_TRUE(NormalOf(oSubset.GetVB(), 0).IsEqualTo(Vector3(0, 0.70710677f, 0.70710677f), 1e-6f)) << "1.6 > 90 degrees";
  EXPECT_TRUE(NormalOf(oSubset.GetVB(), 3).IsEqualTo(Vector3(0, 0.70710677f, 0.70710677f), 1e-6f));
  // Smoothing overwrites the normals in the buffer, so the second angle needs fresh vertices.
  Make();
  ASSERT_TRUE(oSubset.SmoothNormals(1.5f));
  EXPECT_TRUE(NormalOf(oSubset.GetVB(), 0) == Vector3(0, 0, 1)) << "each copy keeps its face normal";
  EXPECT_TRUE(NormalOf(oSubset.GetVB(), 3) == Vector3(0, 1, 0));
}

// Two triangles at a right angle along the edge (0,0,0)-(1,0,0): facing +z and +y.
TEST_F(GFXMeshSubsetTest, AveragedNormalsMeetAlongSharedPositions) {
  Vector3 const oBoth(0, 0.70710677f, 0.70710677f);
  std::vector<VertexSpec> const aCorners = {{{0, 0, 0}, {}, {}}, {{1, 0, 0}, {}, {}}, {{0, 1, 0}, {}, {}}, {{0, 0, 1}, {}, {}}};
  // Indexed and not: each corner's normal sums the faces at its position, whichever vertex it is.
  Give(MakeVB(aCorners), MakeIB({0, 1, 2, 0, 3, 1}));
  Array<Vector3> aNormals;
  // This overload fills the caller's array, one normal per vertex; the one without arguments, used
  // below, writes into the vertex buffer.
  ASSERT_TRUE(oSubset.ComputeAverageNormals(aNormals));
  ASSERT_EQ(aNormals.GetCount(), 4u);
  for (auto [i, n] : {std::pair{0u, oBoth}, {1u, oBoth}, {2u, Vector3(0, 0, 1)}, {3u, Vector3(0, 1, 0)}}) {
    EXPECT_TRUE(aNormals[i].IsEqualTo(n, 1e-6f)) << i;
  }
  // The old indices 0 to 3 would otherwise be applied to the six unindexed vertices that follow.
  oSubset.SetIB(nullptr);
  // Vertices 3 and 5 repeat the positions of 0 and 1, so they must get the shared normal although
  // no index ties them together.
  Give(MakeVB({aCorners[0], aCorners[1], aCorners[2], aCorners[0], aCorners[3], aCorners[1]}));
  ASSERT_TRUE(oSubset.ComputeAverageNormals());
  for (auto [i, n] : {std::pair{0u, oBoth}, {1u, oBoth}, {2u, Vector3(0, 0, 1)}, {3u, oBoth}, {4u, Vector3(0, 1, 0)}, {5u, oBoth}}) {
    EXPECT_TRUE(NormalOf(oSubset.GetVB(), i).IsEqualTo(n, 1e-6f)) << i;
  }
  oSubset.SetPrimitiveType(GFXMeshSubset::kPrimitiveTypeTriangleStrip);
  EXPECT_FALSE(oSubset.ComputeAverageNormals());
  // The averaging below runs on the same subset, so the strip setting must not carry over.
  oSubset.SetPrimitiveType(GFXMeshSubset::kPrimitiveTypeTriangleList);

  // AverageNormals sums the normals the vertices already hold: opposite ones cancel to nothing.
  Give(MakeVB({{{0, 0, 0}, {0, 0, 1}, {}}, {{0, 0, 0}, {0, 1, 0}, {}}, {{2, 0, 0}, {1, 0, 0}, {}},
               {{2, 0, 0}, {-1, 0, 0}, {}}, {{5, 5, 5}, {0, 1, 0}, {}}}));
  // The sum at (2,0,0) has length zero, and its normal must come out as zero rather than as the
  // result of a division by that length.
  ASSERT_TRUE(oSubset.AverageNormals());
  for (auto [i, n] : {std::pair{0u, oBoth}, {1u, oBoth}, {2u, Vector3(0.0f)}, {3u, Vector3(0.0f)}, {4u, Vector3(0, 1, 0)}}) {
    EXPECT_TRUE(NormalOf(oSubset.GetVB(), i).IsEqualTo(n, 1e-6f)) << i;
  }
}

// u falls from 0 to -1 as x grows from 0 to 1, so the tangent is -x. The normal crossed with it,
// (0,0,1) x (-1,0,0), is (0,-1,0), while v grows along +y; the two disagree, hence the sign -1.
TEST_F(GFXMeshSubsetTest, AMirroredTextureTurnsTheTangentsSign) {
  Give(MakeVB({{{0, 0, 0}, {0, 0, 1}, {0, 0}}, {{1, 0, 0}, {0, 0, 1}, {-1, 0}}, {{0, 1, 0}, {0, 0, 1}, {0, 1}}}));
  ASSERT_TRUE(oSubset.BuildTangentSpace());
  EXPECT_TRUE(oSubset.HasTangentSpace());
  GFXVertexBuffer* pTangents = oSubset.GetTangentSpaceVB();
  ASSERT_NE(pTangents, nullptr);
  EXPECT_EQ(pTangents->GetVertexFormat(), GFXVertexBuffer::kVertexFormatTangent);
  ASSERT_TRUE(pTangents->Lock(GFXVertexBuffer::kLockModeRead, 0, 0));
  for (unsigned int v = 0; v < 3; ++v) {
    // A tangent record is read as four floats: the direction first, then the sign.
    float const* t = reinterpret_cast<float const*>(pTangents->GetLockedData(v));
    EXPECT_TRUE(Vector3(t).IsEqualTo(Vector3(-1, 0, 0), 1e-6f)) << v;
    EXPECT_FLOAT_EQ(t[3], -1.0f) << v;
  }
  pTangents->Unlock();
}

TEST_F(GFXMeshSubsetTest, TheBoxProjectionTakesTheDominantAxisAndBreaksTiesTowardY) {
  struct Case {
    P n;
    float u, v;  // of the vertex (2, 3, 5) at scale 0.5
  };
  // The axis where the normal is largest is dropped and the other two are scaled. Facing z,
  // (2,3,5) gives x and y: 1, 1.5. The tie of x and y drops y, giving x and z: 1, 2.5. Facing x
  // gives y and z: 1.5, 2.5.
  for (Case const& oCase : {Case{{0, 0, 1}, 1.0f, 1.5f}, Case{{0.6f, 0.6f, 0}, 1.0f, 2.5f}, Case{{1, 0, 0}, 1.5f, 2.5f}}) {
    Give(MakeVB({{{2, 3, 5}, oCase.n, {}}, {{0, 0, 0}, oCase.n, {}}, {{1, 0, 0}, oCase.n, {}}}));
    ASSERT_TRUE(oSubset.ComputeTexCoordsCubic(0.5f));
    GFXVertexBuffer* pVB = oSubset.GetVB();
    pVB->Lock(GFXVertexBuffer::kLockModeRead, 0, 0);
    // The message prints the normal's x, which differs in each case (0, 0.6, 1) and so names the
    // one that failed.
    EXPECT_FLOAT_EQ(pVB->GetTexCoord(0, 0)[0], oCase.u) << oCase.n[0];
    EXPECT_FLOAT_EQ(pVB->GetTexCoord(0, 0)[1], oCase.v) << oCase.n[0];
    pVB->Unlock();
  }
}

// The first triangle has one texture coordinate at all corners, so its texture area is zero and no
// direction can be solved from it; its tangents stay zero. The second maps u to +x and v to +y,
// giving (1,0,0) with sign 1, and shows that the first does not spoil its neighbours.
TEST_F(GFXMeshSubsetTest, ATriangleWithoutTextureSpreadAddsNoTangent) {
  Give(MakeVB({{{0, 0, 0}, {0, 0, 1}, {0.5f, 0.5f}}, {{1, 0, 0}, {0, 0, 1}, {0.5f, 0.5f}}, {{0, 1, 0}, {0, 0, 1}, {0.5f, 0.5f}},
               {{2, 0, 0}, {0, 0, 1}, {0, 0}}, {{3, 0, 0}, {0, 0, 1}, {1, 0}}, {{2, 1, 0}, {0, 0, 1}, {0, 1}}}));
  ASSERT_TRUE(oSubset.BuildTangentSpace());
  GFXVertexBuffer* pTangents = oSubset.GetTangentSpaceVB();
  ASSERT_NE(pTangents, nullptr);
  ASSERT_TRUE(pTangents->Lock(GFXVertexBuffer::kLockModeRead, 0, 0));
  float const* t0 = reinterpret_cast<float const*>(pTangents->GetLockedData(0));
  EXPECT_TRUE(Vector3(t0) == Vector3(0.0f));
  float const* t3 = reinterpret_cast<float const*>(pTangents->GetLockedData(3));
  EXPECT_TRUE(Vector3(t3).IsEqualTo(Vector3(1, 0, 0), 1e-6f));
  EXPECT_FLOAT_EQ(t3[3], 1.0f);
  pTangents->Unlock();
}

TEST_F(GFXMeshSubsetTest, WeldingKeepsOneOfAlikeVerticesAndRenumbersTheLevels) {
  Give(MakeVB({{{1, 1, 1}, {0, 0, 1}, {0, 0}}, {{1, 1, 1}, {0, 0, 1}, {0, 0}}, {{1, 1, 1}, {0, 0, 1}, {0, 0}}}),
       MakeIB({0, 1, 2}));
  // Welding does not drop the triangle that collapses to a single vertex: it stays in the buffer
  // as 0, 0, 0.
  ASSERT_TRUE(oSubset.OptimizeIB());
  EXPECT_EQ(oSubset.GetVB()->GetVertexCount(), 1u);
  EXPECT_EQ(IndicesOf(oSubset.GetIB()), (std::vector<unsigned int>{0, 0, 0}));

  // Vertices 0 and 2 alike: the one of them kept takes 2's references; a level naming vertex 3 moves
  // with it, so that every level stays inside the welded vertices.
  Give(MakeVB({{{0, 0, 0}, {0, 0, 1}, {}}, {{1, 0, 0}, {0, 0, 1}, {}}, {{0, 0, 0}, {0, 0, 1}, {}}, {{0, 1, 0}, {0, 0, 1}, {}}}),
       MakeIB({0, 1, 3, 2, 1, 3}));
  // The level repeats the second main triangle. Once four vertices become three, its index 3 would
  // point past the end unless the level is renumbered too.
  GFXIndexBuffer* pLevel = MakeIB({2, 1, 3});
  oSubset.AddLOD(pLevel, 0.5f);
  pLevel->Release();
  ASSERT_TRUE(oSubset.OptimizeIB());
  ASSERT_EQ(oSubset.GetVB()->GetVertexCount(), 3u);
  // The expected level is taken from the main buffer, so the test does not fix which number each
  // surviving vertex gets.
  std::vector<unsigned int> const aMain = IndicesOf(oSubset.GetIB());
  EXPECT_EQ(aMain[0], aMain[3]);
  EXPECT_EQ(IndicesOf(oSubset.GetIB(1)), (std::vector<unsigned int>{aMain[3], aMain[4], aMain[5]}));

  // Vertices without positions (a file may say so) are not welded.
  GFXVertexBuffer* pColors = nullptr;
  ASSERT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatColor, GFXVertexBuffer::kUsageStatic, 3, pColors));
  Give(pColors, MakeIB({0, 1, 2}));
  // Having nothing to weld by counts as success and leaves the vertices as they were.
  EXPECT_TRUE(oSubset.OptimizeIB());
  EXPECT_EQ(oSubset.GetVB()->GetVertexCount(), 3u);
}

// The first triangle repeats a corner, so its area is zero. The second half shows that a new check
// also turns the remembered answer back off.
TEST_F(GFXMeshSubsetTest, NullAreaTrianglesAreFound) {
  Give(MakeVB({{{0, 0, 0}, {}, {}}, {{1, 0, 0}, {}, {}}, {{1, 0, 0}, {}, {}}}));
  EXPECT_TRUE(oSubset.CheckNullAreaPolygons());
  EXPECT_TRUE(oSubset.HasNullAreaPolygons());
  Give(MakeVB({{{0, 0, 0}, {}, {}}, {{1, 0, 0}, {}, {}}, {{0, 1, 0}, {}, {}}}));
  EXPECT_FALSE(oSubset.CheckNullAreaPolygons());
  EXPECT_FALSE(oSubset.HasNullAreaPolygons());
}

TEST_F(GFXMeshSubsetTest, JointsThatNoWeightUsesArePrunedAndIndicesFollow) {
  GFXVertexBuffer* pVB = nullptr;
  ASSERT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNTS, GFXVertexBuffer::kUsageStatic, 2, pVB));
  ASSERT_TRUE(pVB->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0));
  // Keys 10, 11 and 12 will sit at joint indices 0, 1 and 2. Vertex 0 puts weight on 2 and 0,
  // vertex 1 on 0 alone, so 11 is the joint to go.
  pVB->SetSkinningWeight(0, 0, 200), pVB->SetSkinningMatrixIndex(0, 0, 2);
  pVB->SetSkinningWeight(0, 1, 55), pVB->SetSkinningMatrixIndex(0, 1, 0);
  pVB->SetSkinningWeight(1, 0, 255), pVB->SetSkinningMatrixIndex(1, 0, 0);
  pVB->SetSkinningMatrixIndex(1, 1, 1);  // weight 0: B is not used
  pVB->Unlock();
  Give(pVB);
  for (unsigned int iKey : {10u, 11u, 12u}) ASSERT_TRUE(oSubset.AddInfluencingJoint(iKey));
  oSubset.RemoveUnusedInfluencingJoints();
  ASSERT_EQ(oSubset.GetInfluencingJointsCount(), 2u);
  EXPECT_EQ(oSubset.GetInfluencingJointAt(0), 10u);
  EXPECT_EQ(oSubset.GetInfluencingJointAt(1), 12u);
  pVB = oSubset.GetVB();
  pVB->Lock(GFXVertexBuffer::kLockModeRead, 0, 0);
  // Key 12 moved from place 2 to place 1, so the index that named it must follow or the vertex
  // would be skinned by a joint that is no longer there.
  EXPECT_EQ(pVB->GetSkinningMatrixIndex(0, 0), 1);
  EXPECT_EQ(pVB->GetSkinningMatrixIndex(1, 1), 0) << "an index at the removed joint moves down too";
  pVB->Unlock();

  // Two joints are left and i runs from 2 to 254, adding 253 for a total of 255. Key 1 is not
  // among them, so its refusal comes from the limit and not from a duplicate.
  for (unsigned int i = 2; i < 255; ++i) ASSERT_TRUE(oSubset.AddInfluencingJoint(100 + i));
  EXPECT_FALSE(oSubset.AddInfluencingJoint(1u)) << "255 joints is what 8-bit indices address";
}

TEST_F(GFXMeshSubsetTest, TheIndexBufferFollowsTheScreenSize) {
  Give(MakeVB({{{0, 0, 0}, {}, {}}, {{1, 0, 0}, {}, {}}, {{0, 1, 0}, {}, {}}}), MakeIB({0, 1, 2}));
  // With no levels the main index buffer is chosen, however small the size.
  EXPECT_EQ(oSubset.ChooseIB(0.1f), oSubset.GetIB(0));
  // Both levels hold the same indices, since the choice is checked by pointer and not by content.
  GFXIndexBuffer* aLevels[2] = {MakeIB({0, 1, 2}), MakeIB({0, 1, 2})};
  oSubset.AddLOD(aLevels[0], 0.5f);
  oSubset.AddLOD(aLevels[1], 0.2f);
  for (GFXIndexBuffer* p : aLevels) p->Release();
  // GetIB counts the main buffer as 0, so level k is GetIB(k + 1), while GetLODScreenSize and
  // RemoveLOD count from the first level.
  EXPECT_EQ(oSubset.GetIB(1), aLevels[0]);
  EXPECT_FLOAT_EQ(oSubset.GetLODScreenSize(0), 0.5f);
  struct Case {
    float fSize;
    GFXIndexBuffer* pExpected;
  };
  // A level applies only strictly below its screen size: 0.5 still takes the main buffer, 0.3 is
  // under 0.5 but not 0.2 and takes the first level, 0.1 is under both and takes the second.
  for (Case oCase : {Case{0.6f, oSubset.GetIB(0)}, Case{0.5f, oSubset.GetIB(0)}, Case{0.3f, aLevels[0]}, Case{0.1f, aLevels[1]}}) {
    EXPECT_EQ(oSubset.ChooseIB(oCase.fSize), oCase.pExpected) << oCase.fSize;
  }
  // The remaining level moves down to place 0, so the same index is removed twice.
  oSubset.RemoveLOD(0);
  oSubset.RemoveLOD(0);
  EXPECT_EQ(oSubset.GetLODCount(), 0u);
  EXPECT_EQ(oSubset.GetFlags() & 0x02, 0u);
}

TEST_F(GFXMeshSubsetTest, LevelsCollapseInnerEdgesAndKeepTheOutline) {
  Give(MakeVB({{{0, 0, 0}, {0, 0, 1}, {}}, {{1, 0, 0}, {0, 0, 1}, {}}, {{1, 1, 0}, {0, 0, 1}, {}}, {{0, 1, 0}, {0, 0, 1}, {}}}),
       MakeIB({0, 1, 2, 0, 2, 3}));
  EXPECT_EQ(oSubset.GenerateLOD(0.5f, 0.5f), 0u) << "a quad's shared edge joins two outline vertices";
  EXPECT_EQ(oSubset.GetLODCount(), 0u);

  // A 3 x 3 grid of vertices, 8 triangles: only the centre (4) is inside the outline.
  std::vector<VertexSpec> aGrid;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) aGrid.push_back({{float(x), float(y), 0}, {0, 0, 1}, {}});
  std::vector<unsigned int> aTriangles;
  for (unsigned int y = 0; y < 2; ++y) {
    for (unsigned int x = 0; x < 2; ++x) {
      // Vertices are numbered y * 3 + x, so a is the cell's lower corner and a + 4 the opposite
      // one; each of the four cells is split along that diagonal.
      unsigned int const a = y * 3 + x;
      for (unsigned int i : {a, a + 1, a + 4, a, a + 4, a + 3}) aTriangles.push_back(i);
    }
  }
  Give(MakeVB(aGrid), MakeIB(aTriangles));
  // Static because the callback has no captures and can still reach it; it is cleared because it
  // outlives the test and may hold messages when the test is repeated.
  static std::vector<std::string> aMessages;
  aMessages.clear();
  Log::SetMessageCallback([](int iCategory, char const* pText) { aMessages.push_back(std::to_string(iCategory) + ":" + pText); });
  oSubset.GenerateLOD(0.5f, 1.0f);
  Log::SetMessageCallback(nullptr);
  // Collapsing an edge removes the two triangles on either side of it: 8 - 2 = 6, which is 75% and
  // 18 indices.
  EXPECT_EQ(aMessages, std::vector<std::string>{"0:2 faces removed ( 75% left )"});
  ASSERT_EQ(oSubset.GetLODCount(), 1u) << "a keep ratio of 1 still collapses once";
  std::vector<unsigned int> const aLevel = IndicesOf(oSubset.GetIB(1));
  EXPECT_EQ(aLevel.size(), 18u) << "two triangles gone";
  std::set<unsigned int> const aUsed(aLevel.begin(), aLevel.end());
  EXPECT_EQ(aUsed.count(4), 0u) << "the centre went onto the outline";
  // The outline survives only if each of its eight vertices is still used by some triangle.
  for (unsigned int v : {0u, 1u, 2u, 3u, 5u, 6u, 7u, 8u}) EXPECT_EQ(aUsed.count(v), 1u) << v;
}

TEST_F(GFXMeshSubsetTest, TheRecordNeverSaysTheCullingTreeIsBuilt) {
  std::vector<VertexSpec> aVertices;
  for (int i = 0; i < 6; ++i) aVertices.push_back({{float(i), float(i % 2), float(i % 3)}, {0, 0, 1}, {}});
  Give(MakeVB(aVertices), MakeIB({0, 1, 2, 3, 4, 5}));
  ASSERT_TRUE(oSubset.BuildCullingTree(8));
  EXPECT_TRUE(oSubset.HasCullingTree());
  File oFile;
  ASSERT_TRUE(oSubset.Save(oFile));
  unsigned int iFlags = 0;
  // The record begins with its flags. Bit 0x40 must be off although the tree exists at this point,
  // as the loaded subset has none until it builds its own.
  std::memcpy(&iFlags, oFile.GetStream().GetDataAt(0), 4);
  EXPECT_EQ(iFlags & 0x40, 0u);
  EXPECT_EQ(iFlags & 0x01, 0x01u);

  // Saving leaves the position at the end of the record, so it must go back to the start before
  // loading.
  oFile.Goto(0);
  // Being local, the loaded subset frees its buffers before TearDown compares the allocator's
  // counters.
  GFXMeshSubset oLoaded;
  ASSERT_TRUE(oLoaded.Load(oFile, 9));
  EXPECT_FALSE(oLoaded.HasCullingTree());
  EXPECT_EQ(IndicesOf(oLoaded.GetIB()), (std::vector<unsigned int>{0, 1, 2, 3, 4, 5}));
  EXPECT_TRUE(oLoaded.GetBoundingBox().GetMax() == oSubset.GetBoundingBox().GetMax());
}

}  // namespace
}  // namespace Veldra::EngineCore
