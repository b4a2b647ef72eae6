// Processor skinning: each vertex blended with its weighted skin matrices (stopping at the first zero
// weight, scaled by 1/255), normals only when the pass has lights, and the skinning buffer used as a
// ring that restarts at vertex 0 with a discard when a draw does not fit behind the previous one.

#include "LowLevel/Graphics/GFXDevice.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::EngineCore {
namespace {

// The matrix applied to a point, translation in elements 12 to 14.
Vector3 Apply(Matrix44 const& m, Vector3 const& p, float w = 1.0f) {
  return Vector3(m[0] * p.x + m[4] * p.y + m[8] * p.z + w * m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + w * m[13],
                 m[2] * p.x + m[6] * p.y + m[10] * p.z + w * m[14]);
}

struct SkinnedVertex {
  Vector3 p;
  unsigned char aWeights[4];
  unsigned char aMatrices[4];
};

class GFXDeviceSkinningTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(NewObject(pDevice));
    aMatrices[0].CreateTranslation(10.0f, 0.0f, 0.0f);
    aMatrices[1].CreateRotation(Quaternion().SetAxisAngle(Vector3(0, 0, 1), 1.5707964f));
    for (Matrix44 const& m : aMatrices) pDevice->AddSkinMatrix(&m);
  }
  void TearDown() override {
    if (pSource) pSource->Release();
    DeleteObject(pDevice);
    KernelTest::TearDown();
  }
  void Source(std::vector<SkinnedVertex> const& aVertices) {
    if (pSource) pSource->Release();
    ASSERT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNTS, GFXVertexBuffer::kUsageStatic,
                                        unsigned(aVertices.size()), pSource));
    ASSERT_TRUE(pSource->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0));
    for (unsigned int i = 0; i < aVertices.size(); ++i) {
      pSource->SetPosition(i, aVertices[i].p);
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
  Source({{Vector3(1, 0, 0), {255, 0, 255, 0}, {0, 1, 1, 0}},
          {Vector3(1, 0, 0), {128, 127, 0, 0}, {0, 1, 0, 0}},
          {Vector3(2, 0, 0), {128, 0, 0, 0}, {0, 0, 0, 0}},
          {Vector3(1, 0, 0), {255, 0, 0, 0}, {7, 0, 0, 0}}});
  ASSERT_TRUE(pDevice->SetupVPU_SkinningC(true));
  EXPECT_TRUE(Skinned(0).IsEqualTo(Vector3(11, 0, 0), 1e-5f)) << "stops at the first zero weight";
  Vector3 const oTurned = Apply(aMatrices[1], Vector3(1, 0, 0));
  EXPECT_NEAR(std::fabs(oTurned.y), 1.0f, 1e-6f) << "a quarter turn about Z";
  EXPECT_TRUE(Skinned(1).IsEqualTo((Vector3(11, 0, 0) * 128.0f + oTurned * 127.0f) / 255.0f, 1e-5f));
  EXPECT_TRUE(Skinned(2).IsEqualTo(Vector3(12, 0, 0) * (128.0f / 255.0f), 1e-5f)) << "weights below 255 scale";
  EXPECT_TRUE(Skinned(3) == Vector3(0.0f)) << "a matrix the draw did not hand in adds nothing";
  EXPECT_TRUE(Skinned(1, true).IsEqualTo((Vector3(128, 0, 0) + oTurned * 127.0f).Normalize(), 1e-5f));
  GFXVertexBuffer* pOut = pDevice->GetSkinningBuffer();
  pOut->Lock(GFXVertexBuffer::kLockModeRead, 0, 0);
  EXPECT_FLOAT_EQ(pOut->GetTexCoord(1, 0)[1], 0.75f);
  pOut->Unlock();
}

TEST_F(GFXDeviceSkinningTest, WithoutLightsNormalsAreLeftAsTheyWere) {
  Source({{Vector3(1, 0, 0), {255, 0, 0, 0}, {1, 0, 0, 0}}});
  ASSERT_TRUE(pDevice->SetupVPU_SkinningC(false));
  EXPECT_TRUE(Skinned(0, true) == Vector3(0.0f));
  EXPECT_TRUE(Skinned(0).IsEqualTo(Apply(aMatrices[1], Vector3(1, 0, 0)), 1e-6f));
}

TEST_F(GFXDeviceSkinningTest, TheBufferIsARingRestartedWithADiscard) {
  std::vector<SkinnedVertex> aSix(6, SkinnedVertex{Vector3(1, 0, 0), {255, 0, 0, 0}, {0, 0, 0, 0}});
  Source(aSix);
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
  EXPECT_EQ(pDevice->GetSkinningBuffer()->GetVertexCount(), 10u);
  Source(std::vector<SkinnedVertex>(12, aSix[0]));
  ASSERT_TRUE(pDevice->SetupVPU_SkinningC(false));
  EXPECT_GE(pDevice->GetSkinningBuffer()->GetVertexCount(), 12u) << "grown for a larger source";
}

}  // namespace
}  // namespace Veldra::EngineCore
