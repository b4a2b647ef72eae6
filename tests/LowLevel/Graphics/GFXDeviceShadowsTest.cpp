// The device's shadow passes on a hidden 64 by 64 window of the test display (Mesa's llvmpipe): the
// slots in use, the receiving program a receiver is drawn with by the slots, the filtering and the
// normal attenuation, receivers drawn only under fog, and the soft-shadow pass that needs its map.

#include <gtest/gtest.h>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::EngineCore {
namespace {

class GFXDeviceShadowsTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pDevice = oKernel.GetGraphicsDevice();
    ASSERT_TRUE(pDevice->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
    for (GFXTexture*& p : apMaps) {
      p = GFXTexture::CreateTemporary();
      ASSERT_TRUE(p->CreateFromMemory(GFXTexture::kFormatDepth16, GFXTexture::kUsageRenderTarget, 256, 256, nullptr, 1,
                                      false, 0xFF000000u));
    }
    ASSERT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNT, GFXVertexBuffer::kUsageStatic, 3, pTriangle));
    if (pTriangle->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0)) {
      for (unsigned int i = 0; i < 3; ++i) {
        pTriangle->SetPosition(i, float(i & 1), float(i >> 1), -2.0f);
        pTriangle->SetNormal(i, 0.0f, 0.0f, 1.0f);
      }
      pTriangle->Unlock();
    }
  }
  void TearDown() override {
    if (pDevice) pDevice->Reset();
    for (GFXTexture* p : apMaps) {
      if (p) p->Release();
    }
    if (pTriangle) pTriangle->Release();
    if (pDevice) pDevice->Shutdown();
    KernelTest::TearDown();
  }
  // The program one receiver is drawn with under fog, with the first n slots holding depth maps.
  unsigned int ProgramFor(unsigned int n, bool bPosition, float fScale, unsigned char iSamples, bool bAttenuation) {
    for (unsigned char i = 0; i < 4; ++i) pDevice->SetShadowDepthTexture(i, i < n ? apMaps[i] : nullptr);
    pDevice->SetShadowPCFScale(fScale);
    pDevice->SetShadowPCFSamples(iSamples);
    pDevice->SetShadowNormalAttenuation(bAttenuation);
    pDevice->SetFogDensity(0.01f, 1.0f, 100.0f);
    pDevice->EnableFog(true);
    pDevice->SetVertexSource(pTriangle);
    pDevice->SetPrimitiveType(GFXDevice::kPrimitiveTriangleList);
    EXPECT_TRUE(pDevice->DrawShadowBegin());
    EXPECT_TRUE(pDevice->IsInShadowPass());
    Vector3 const oDirection(0.0f, -1.0f, 0.0f), oPosition(0.0f, 3.0f, -2.0f);
    EXPECT_TRUE(bPosition ? pDevice->DrawShadow(false, nullptr, &oPosition, 10.0f)
                          : pDevice->DrawShadow(false, &oDirection, nullptr, -1.0f));
    EXPECT_TRUE(pDevice->DrawShadowEnd());
    EXPECT_FALSE(pDevice->IsInShadowPass());
    return pDevice->GetLastShadowProgram();
  }

  GFXDevice* pDevice = nullptr;
  GFXTexture* apMaps[4] = {};
  GFXVertexBuffer* pTriangle = nullptr;
};

TEST_F(GFXDeviceShadowsTest, TheSlotsInUseRunToTheFirstEmptyOne) {
  pDevice->SetShadowDepthTexture(0, apMaps[0]);
  pDevice->SetShadowDepthTexture(2, apMaps[2]);
  EXPECT_EQ(pDevice->GetShadowSlotsInUse(), 1u);
  pDevice->SetShadowColorTexture(1, apMaps[1]);
  EXPECT_EQ(pDevice->GetShadowSlotsInUse(), 3u);
  pDevice->Reset();
  EXPECT_EQ(pDevice->GetShadowSlotsInUse(), 0u);
  EXPECT_EQ(pDevice->GetShadowDepthTexture(0), nullptr);
}

TEST_F(GFXDeviceShadowsTest, AReceiverIsDrawnWithTheProgramOfItsSlotsAndFiltering) {
  ASSERT_TRUE(pDevice->UseFragmentPrograms());
  ASSERT_TRUE(pDevice->GetCaps()->Has(GFXDevice::Caps::kFragmentProgramShadows));
  ASSERT_TRUE(pDevice->BeginScene(true));
  struct Case {
    unsigned int iSlots;
    bool bPosition;
    float fScale;
    unsigned char iSamples;
    unsigned int iProgram;
  };
  Case const aCases[] = {
      {1, false, 0.5f, 8, 30}, {1, true, 0.5f, 8, 31}, {2, false, 0.5f, 8, 32}, {3, false, 0.5f, 8, 33},
      {4, false, 0.5f, 8, 36}, {4, false, 0.5f, 4, 35}, {4, false, 0.0f, 8, 34}, {4, false, 0.5f, 0, 34},
  };
  for (bool bAttenuation : {false, true}) {
    for (Case const& c : aCases) {
      EXPECT_EQ(ProgramFor(c.iSlots, c.bPosition, c.fScale, c.iSamples, bAttenuation), c.iProgram + (bAttenuation ? 7 : 0))
          << c.iSlots << " slots, position " << c.bPosition << ", samples " << int(c.iSamples) << ", attenuation "
          << bAttenuation;
    }
  }
  // Without fog nothing is drawn.
  pDevice->EnableFog(false);
  ASSERT_TRUE(pDevice->DrawShadowBegin());
  Vector3 const oDirection(0.0f, -1.0f, 0.0f);
  EXPECT_TRUE(pDevice->DrawShadow(false, &oDirection, nullptr, -1.0f));
  EXPECT_EQ(pDevice->GetLastShadowProgram(), 34u + 7u) << "unchanged: the receiver was skipped";
  pDevice->DrawShadowEnd();
  EXPECT_TRUE(pDevice->EndScene());
}

TEST_F(GFXDeviceShadowsTest, TheSoftShadowPassNeedsItsColourMapAndTheEndStopsComparing) {
  EXPECT_FALSE(pDevice->DrawSoftShadowBegin());
  EXPECT_FALSE(pDevice->IsInShadowPass());
  pDevice->SetShadowDepthTexture(0, apMaps[0]);
  ASSERT_TRUE(pDevice->DrawShadowBegin());
  GFXDeviceContext* pContext = GFXDeviceContext::GetCurrent();
  EXPECT_EQ(pContext->GetStage(0).aStates[GFXDeviceContext::kTSDepthCompare], 1u);
  pDevice->DrawShadowEnd();
  EXPECT_EQ(pContext->GetStage(0).aStates[GFXDeviceContext::kTSDepthCompare], 0u);
}

}  // namespace
}  // namespace Veldra::EngineCore
