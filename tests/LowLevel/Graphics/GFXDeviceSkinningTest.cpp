// Processor skinning: each vertex blended with its weighted skin matrices (stopping at the first zero
// weight, scaled by 1/255), normals only when the pass has lights, and the skinning buffer used as a
// ring that restarts at vertex 0 with a discard when a draw does not fit behind the previous one.

#include "LowLevel/Graphics/GFXDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Core/fixed32.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::EngineCore {
namespace {

// The matrix applied to a point, translation in elements 12 to 14.
Vector3 Apply(Matrix44 const& m, Vector3 const& p, float w = 1.0f) {
  // With the default w of 1 the translation is added, so (1, 0, 0) under a shift of 10 along x
  // gives (11, 0, 0); a w of 0 would leave only the turn and scale, as for a direction.
  return Vector3(m[0] * p.x + m[4] * p.y + m[8] * p.z + w * m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + w * m[13],
                 m[2] * p.x + m[6] * p.y + m[10] * p.z + w * m[14]);
}

// Slot s pairs aWeights[s] with aMatrices[s]. A weight of 255 stands for 1, and a matrix index
// counts the AddSkinMatrix calls made on the device, starting at 0.
struct SkinnedVertex {
  Vector3 p;
  unsigned char aWeights[4];
  unsigned char aMatrices[4];
};

// Holds a device with two skin matrices already added. A test fills and sets a source with Source,
// runs SetupVPU_SkinningC, and only then reads the blended vertices back through Skinned.
class GFXDeviceSkinningTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(NewObject(pDevice));
    aMatrices[0].CreateTranslation(10.0f, 0.0f, 0.0f);
    aMatrices[1].CreateRotation(Quaternion().SetAxisAngle(Vector3(0, 0, 1), 1.5707964f));
    // The order of these calls fixes the indices the vertices use: 0 is the shift by 10 along x, 1
    // the quarter turn about Z. Matrices a test adds later start at 2.
    for (Matrix44 const& m : aMatrices) pDevice->AddSkinMatrix(&m);
  }
  void TearDown() override {
    // pSource is null when a test never called Source. This gives up the test's own reference; the
    // one the device holds goes with the device.
    if (pSource) pSource->Release();
    DeleteObject(pDevice);
    KernelTest::TearDown();
  }
  // Replaces the test's source. The old buffer can be released first because the device keeps its
  // own reference until SetVertexSource puts the new one in its place.
  void Source(std::vector<SkinnedVertex> const& aVertices) {
    if (pSource) pSource->Release();
    ASSERT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNTS, GFXVertexBuffer::kUsageStatic,
                                        unsigned(aVertices.size()), pSource));
    ASSERT_TRUE(pSource->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0));
    for (unsigned int i = 0; i < aVertices.size(); ++i) {
      pSource->SetPosition(i, aVertices[i].p);
      // Every vertex gets the same normal and texture coordinates, so differences between skinned
      // normals come from the weights and matrices alone.
      pSource->SetNormal(i, 1.0f, 0.0f, 0.0f);
      pSource->SetTexCoord(i, 0, 0.25f, 0.75f);
      for (unsigned char s = 0; s < 4; ++s) {
        pSource->SetSkinningWeight(i, s, aVertices[i].aWeights[s]);
        pSource->SetSkinningMatrixIndex(i, s, aVertices[i].aMatrices[s]);
      }
    }
    pSource->Unlock();
    pSource->CalculateSkinningMaxWeights();
    pDevice->SetVertexSource(pSource);
  }
  // Reads vertex i of the latest draw. The output starts wherever the ring placed that draw, so i
  // is relative to GetSkinningBufferFirst: with a first vertex of 6, vertex 2 is read at 8.
  Vector3 Skinned(unsigned int i, bool bNormal = false) {
    GFXVertexBuffer* pOut = pDevice->GetSkinningBuffer();
    pOut->Lock(GFXVertexBuffer::kLockModeRead, 0, 0);
    Vector3 v(bNormal ? pOut->GetNormal(pDevice->GetSkinningBufferFirst() + i) : pOut->GetPosition(pDevice->GetSkinningBufferFirst() + i));
    pOut->Unlock();
    return v;
  }

  GFXDevice* pDevice = nullptr;
  GFXVertexBuffer* pSource = nullptr;
  Matrix44 aMatrices[2];
};

TEST_F(GFXDeviceSkinningTest, VerticesBlendTheirWeightedMatrices) {
  // Only two matrices are added here, so index 7 in the last vertex refers to none. In the first
  // vertex the third weight is 255 but comes after a zero, so it must not count.
  Source({{Vector3(1, 0, 0), {255, 0, 255, 0}, {0, 1, 1, 0}},
          {Vector3(1, 0, 0), {128, 127, 0, 0}, {0, 1, 0, 0}},
          {Vector3(2, 0, 0), {128, 0, 0, 0}, {0, 0, 0, 0}},
          {Vector3(1, 0, 0), {255, 0, 0, 0}, {7, 0, 0, 0}}});
  ASSERT_TRUE(pDevice->SetupVPU_SkinningC(true));
  EXPECT_TRUE(Skinned(0).IsEqualTo(Vector3(11, 0, 0), 1e-5f)) << "stops at the first zero weight";
  Vector3 const oTurned = Apply(aMatrices[1], Vector3(1, 0, 0));
  EXPECT_NEAR(std::fabs(oTurned.y), 1.0f, 1e-6f) << "a quarter turn about Z";
  // Matrix 0 gives (11, 0, 0) and matrix 1 a unit vector along y, so x is 11 * 128 / 255, about
  // 5.52, and y is 127 / 255, about 0.5, in size.
  EXPECT_TRUE(Skinned(1).IsEqualTo((Vector3(11, 0, 0) * 128.0f + oTurned * 127.0f) / 255.0f, 1e-5f));
  // Weights are not brought up to a sum of 255: 12 * 128 / 255 is about 6.02, not 12.
  EXPECT_TRUE(Skinned(2).IsEqualTo(Vector3(12, 0, 0) * (128.0f / 255.0f), 1e-5f)) << "weights below 255 scale";
  EXPECT_TRUE(Skinned(3) == Vector3(0.0f)) << "a matrix the draw did not hand in adds nothing";
  // The shift in matrix 0 must not reach the normal, which stays (1, 0, 0) there. Normalizing
  // removes the 1/255 scale, leaving about 0.710 along x and 0.704 in size along y.
  EXPECT_TRUE(Skinned(1, true).IsEqualTo((Vector3(128, 0, 0) + oTurned * 127.0f).Normalize(), 1e-5f));
  GFXVertexBuffer* pOut = pDevice->GetSkinningBuffer();
  pOut->Lock(GFXVertexBuffer::kLockModeRead, 0, 0);
  EXPECT_FLOAT_EQ(pOut->GetTexCoord(1, 0)[1], 0.75f);
  pOut->Unlock();
}

TEST_F(GFXDeviceSkinningTest, WithoutLightsNormalsAreLeftAsTheyWere) {
  Source({{Vector3(1, 0, 0), {255, 0, 0, 0}, {1, 0, 0, 0}}});
  ASSERT_TRUE(pDevice->SetupVPU_SkinningC(false));
  // The source normal is (1, 0, 0), so a zero here shows that it was neither turned nor copied
  // into the skinning buffer.
  EXPECT_TRUE(Skinned(0, true) == Vector3(0.0f));
  EXPECT_TRUE(Skinned(0).IsEqualTo(Apply(aMatrices[1], Vector3(1, 0, 0)), 1e-6f));
}

TEST_F(GFXDeviceSkinningTest, TheBufferIsARingRestartedWithADiscard) {
  std::vector<SkinnedVertex> aSix(6, SkinnedVertex{Vector3(1, 0, 0), {255, 0, 0, 0}, {0, 0, 0, 0}});
  Source(aSix);
  // Fixes the capacity at 10 before the first draw. Six vertices then take 0 to 5 and three take 6
  // to 8; the next six would need 9 to 14, so they start again at 0.
  ASSERT_TRUE(pDevice->CheckSkinningBuffer(10));
  ASSERT_TRUE(pDevice->SetupVPU_SkinningC(false));
  EXPECT_EQ(pDevice->GetSkinningBufferFirst(), 0u);
  EXPECT_EQ(pDevice->GetSkinningBufferNext(), 6u);
  Source(std::vector<SkinnedVertex>(3, aSix[0]));
  ASSERT_TRUE(pDevice->SetupVPU_SkinningC(false));
  EXPECT_EQ(pDevice->GetSkinningBufferFirst(), 6u) << "behind the first draw";
  Source(aSix);
  ASSERT_TRUE(pDevice->SetupVPU_SkinningC(false));
  EXPECT_EQ(pDevice->GetSkinningBufferFirst(), 0u) << "did not fit: from vertex 0";
  EXPECT_EQ(pDevice->GetSkinningBufferNext(), 6u);
  // Restarting reuses the same 10 vertices; the buffer does not grow for it.
  EXPECT_EQ(pDevice->GetSkinningBuffer()->GetVertexCount(), 10u);
  // Twelve vertices exceed the whole capacity, so a restart cannot make room. The check asks for
  // at least 12 and leaves the amount of growth open.
  Source(std::vector<SkinnedVertex>(12, aSix[0]));
  ASSERT_TRUE(pDevice->SetupVPU_SkinningC(false));
  EXPECT_GE(pDevice->GetSkinningBuffer()->GetVertexCount(), 12u) << "grown for a larger source";
}


// A skinning buffer of 16.16 values gets what the float blend gives, within the precision of 16.16
// (matrix elements and coordinates each within 1/65536, the 1/255 scale taken as 257/65536): one,
// two and four influences, the smallest weight, a large position under a large translation whose
// weighted sums pass the 16.16 range, a general matrix and normals that cancel out. A source stored
// in the other form is converted to the buffer's before the blend reads it.
TEST_F(GFXDeviceSkinningTest, TheFixedPointBlendMatchesTheFloatBlend) {
  Matrix44 aMore[4];
  aMore[0].CreateRotation(Quaternion().SetAxisAngle(Vector3(1, 1, 1).Normalize(), 0.7f));
  Matrix44 oScale;
  oScale.CreateScale(0.5f, 0.5f, 0.5f);
  aMore[0] = aMore[0] * oScale;
  // Set after the product, so the scale of 0.5 does not touch the translation.
  aMore[0][12] = -3.25f, aMore[0][13] = 7.5f, aMore[0][14] = -100.0f;
  aMore[1].CreateTranslation(300.0f, -250.0f, 120.0f);
  aMore[2].CreateScale(1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f);
  aMore[3].CreateScale(-1.0f, -1.0f, -1.0f);
  // These become indices 2 to 5, after the fixture's two: the general matrix, the large shift, the
  // scale by a third and the mirror.
  for (Matrix44 const& m : aMore) pDevice->AddSkinMatrix(&m);
  // The fourth vertex lands on x = 500, and 500 * 255 = 127500 is far beyond the 32768 limit of
  // 16.16. The last one gives weight 100 to both the shift and the mirror, so its normals (1, 0,
  // 0) and (-1, 0, 0) sum to zero.
  std::vector<SkinnedVertex> const aVertices = {
      {Vector3(1, 0, 0), {255, 0, 255, 0}, {0, 1, 1, 0}},
      {Vector3(1, 0, 0), {128, 127, 0, 0}, {0, 1, 0, 0}},
      {Vector3(0.5f, -2, 3), {64, 64, 64, 63}, {0, 1, 2, 4}},
      {Vector3(200, -150, 80), {255, 0, 0, 0}, {3, 0, 0, 0}},
      {Vector3(-7.125f, 0.001f, 12), {1, 0, 0, 0}, {2, 0, 0, 0}},
      {Vector3(2, 0, 0), {128, 0, 0, 0}, {0, 0, 0, 0}},
      {Vector3(0, 0, 0), {255, 0, 0, 0}, {1, 0, 0, 0}},
      {Vector3(4, 5, 6), {100, 100, 0, 0}, {0, 5, 0, 0}},
  };
  Source(aVertices);
  ASSERT_TRUE(pDevice->SetupVPU_SkinningC(true));
  std::vector<Vector3> aPositions, aNormals;
  // The float results are copied out now, since the skinning buffer changes its form below and
  // they serve as the reference.
  for (unsigned int i = 0; i < aVertices.size(); ++i) aPositions.push_back(Skinned(i)), aNormals.push_back(Skinned(i, true));
  EXPECT_TRUE(aPositions[3].IsEqualTo(Vector3(500, -400, 200), 1e-3f));
  EXPECT_TRUE(aNormals[7] == Vector3(0.0f)) << "the two influences cancel";

  GFXVertexBuffer* pOut = pDevice->GetSkinningBuffer();
  pOut->SetUseFixedPointValues(true);
  ASSERT_TRUE(pOut->UseFixedPointValues());
  Source(aVertices);
  ASSERT_TRUE(pDevice->SetupVPU_SkinningC(true));
  EXPECT_TRUE(pSource->UseFixedPointValues()) << "the source takes the buffer's form";
  ASSERT_TRUE(pOut->Lock(GFXVertexBuffer::kLockModeRead, 0, 0));
  for (unsigned int i = 0; i < aVertices.size(); ++i) {
    unsigned int const v = pDevice->GetSkinningBufferFirst() + i;
    fixed32 const* p = pOut->GetPositionFixed(v);
    fixed32 const* q = pOut->GetNormalFixed(v);
    Vector3 const oPosition(static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]));
    Vector3 const oNormal(static_cast<float>(q[0]), static_cast<float>(q[1]), static_cast<float>(q[2]));
    Vector3 const& P = aVertices[i].p;
    float const fSize = std::max({std::fabs(P.x), std::fabs(P.y), std::fabs(P.z)});
    float const fResult = std::max({std::fabs(aPositions[i].x), std::fabs(aPositions[i].y), std::fabs(aPositions[i].z)});
    // The allowed error grows with the coordinates, because matrix rounding is multiplied by them.
    // For the fourth vertex it is 0.0001 * (1 + 200 + 500), about 0.07.
    EXPECT_TRUE(oPosition.IsEqualTo(aPositions[i], 1e-4f * (1.0f + fSize + fResult)))
        << i << ": " << oPosition.x << " " << oPosition.y << " " << oPosition.z;
    EXPECT_TRUE(oNormal.IsEqualTo(aNormals[i], 1e-3f)) << i << ": " << oNormal.x << " " << oNormal.y << " " << oNormal.z;
    // 0.75 * 65536 is exactly 49152, so no tolerance is needed.
    EXPECT_EQ(pOut->GetTexCoordFixed(v, 0)[1].GetFixedValue(), 49152) << i;
  }
  pOut->Unlock();

  // Back to floats: a source left in fixed point is read as such.
  pOut->SetUseFixedPointValues(false);
  Source(aVertices);
  // The source is switched after it is filled, so this draw converts in the opposite direction,
  // from fixed point to the buffer's floats.
  pSource->SetUseFixedPointValues(true);
  ASSERT_TRUE(pDevice->SetupVPU_SkinningC(false));
  EXPECT_FALSE(pSource->UseFixedPointValues());
  EXPECT_TRUE(Skinned(3).IsEqualTo(aPositions[3], 1e-2f));
  EXPECT_TRUE(Skinned(2).IsEqualTo(aPositions[2], 1e-4f));
}

}  // namespace
}  // namespace Veldra::EngineCore
