// The device's own resources on llvmpipe: what Init makes, the textures read back from the driver
// (the white dummy, the noise, the projector masks), the scratch buffers growing and pre-filling
// their quads, and a start that fails at each of its last steps leaving the device closed.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "Support/DriverTexels.h"
#include "Support/ScriptedDevice.h"

namespace Veldra::EngineCore {
namespace {

using Caps = GFXDevice::Caps;
using KernelTesting::CountOf;
using KernelTesting::gMessages;
using KernelTesting::gWarnings;

std::vector<std::string> gErrors;

using Testing::ScriptedDevice;

class GFXDeviceAuxiliaryTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    gErrors.clear();
    Log::SetErrorCallback([](int iCategory, char const* pText) {
      gErrors.push_back(std::to_string(iCategory) + ":" + pText);
    });
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pDevice = oKernel.GetGraphicsDevice();
    ASSERT_NE(pDevice, nullptr);
  }
  void TearDown() override {
    Log::SetErrorCallback(nullptr);
    KernelTest::TearDown();
  }

  bool Open() { return pDevice->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false); }

  // The texels of level 0 as the driver holds them, RGBA, first row first.
  static std::vector<unsigned char> Texels(GFXTexture const* pTexture) {
    return Testing::DriverTexels(pTexture);
  }

  // Textures are made on the kernel's device.
  GFXDevice* pDevice = nullptr;
};

TEST_F(GFXDeviceAuxiliaryTest, InitMakesTheWhiteDummyTheDummyMaterialAndTheUnitSquare) {
  ASSERT_TRUE(Open());
  GFXTexture* pDummy = nullptr;
  ASSERT_TRUE(pDevice->GetDummyTexture(pDummy));
  ASSERT_EQ(pDummy->GetWidth(), 8);
  ASSERT_EQ(pDummy->GetHeight(), 8);
  std::vector<unsigned char> const aTexels = Texels(pDummy);
  ASSERT_EQ(aTexels.size(), 8u * 8u * 4u);
  for (unsigned char iByte : aTexels) EXPECT_EQ(iByte, 255);

  ASSERT_NE(pDevice->GetDummyMaterial(), nullptr);
  EXPECT_EQ(pDevice->GetDummyMaterial()->GetType(), Resource::kTypeMaterial);

  GFXVertexBuffer* pQuad = pDevice->Get2DQuadBuffer();
  ASSERT_NE(pQuad, nullptr);
  ASSERT_EQ(pQuad->GetVertexCount(), 5u);
  ASSERT_TRUE(pQuad->Lock(GFXVertexBuffer::kLockModeRead, 0, 0));
  float const aCorners[5][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
  for (unsigned int i = 0; i < 5; ++i) {
    EXPECT_EQ(pQuad->GetPosition(i)[0], aCorners[i][0]) << i;
    EXPECT_EQ(pQuad->GetPosition(i)[1], aCorners[i][1]) << i;
    EXPECT_EQ(pQuad->GetPosition(i)[2], 0.0f) << i;
    EXPECT_EQ(pQuad->GetTexCoord(i, 0)[0], aCorners[i][0]) << i;
    EXPECT_EQ(pQuad->GetTexCoord(i, 0)[1], aCorners[i][1]) << i;
  }
  pQuad->Unlock();

  pDevice->Shutdown();
  EXPECT_FALSE(pDevice->GetDummyTexture(pDummy));
  EXPECT_EQ(pDevice->GetDummyMaterial(), nullptr);
  EXPECT_EQ(pDevice->Get2DQuadBuffer(), nullptr);
}

TEST_F(GFXDeviceAuxiliaryTest, NoiseTexelsAreUnitDirectionsAndProjectorMasksAreClearAtBothEnds) {
  ASSERT_TRUE(Open());
  ASSERT_TRUE(pDevice->CheckNoiseTexture());
  GFXTexture* pNoise = pDevice->GetNoiseTexture();
  ASSERT_TRUE(pDevice->CheckNoiseTexture());
  EXPECT_EQ(pDevice->GetNoiseTexture(), pNoise) << "made once";
  std::vector<unsigned char> const aNoise = Texels(pNoise);
  ASSERT_EQ(aNoise.size(), 64u * 64u * 4u);
  unsigned int iDistinct = 0;
  for (size_t i = 0; i < aNoise.size(); i += 4) {
    ASSERT_EQ(aNoise[i], aNoise[i + 2]) << i / 4;
    ASSERT_EQ(aNoise[i + 1], aNoise[i + 3]) << i / 4;
    double fRadius = std::hypot(aNoise[i] - 127.0, aNoise[i + 1] - 127.0);
    ASSERT_NEAR(fRadius, 127.0, 1.5) << i / 4;
    if (i > 0 && aNoise[i] != aNoise[i - 4]) ++iDistinct;
  }
  EXPECT_GT(iDistinct, 1000u) << "random directions";

  ASSERT_TRUE(pDevice->CheckProjectorMaterial());
  GFXMaterial* pProjector = pDevice->GetProjectorMaterial();
  ASSERT_NE(pProjector, nullptr);
  EXPECT_EQ(pProjector->GetEmissive().GetValue(), 0x7F7F7FFFu);
  for (GFXColor oColor : {pProjector->GetAmbient(), pProjector->GetDiffuse(), pProjector->GetSpecular()}) {
    EXPECT_EQ(oColor.GetValue(), 0u);
  }
  EXPECT_FALSE(pProjector->UseDepthWrite());
  EXPECT_EQ(pProjector->GetTextureAddressingMode(), GFXMaterial::kTextureAddressingModeClamp);
  EXPECT_EQ(pProjector->GetTextureFilteringMode(), GFXMaterial::kTextureFilteringModeLinearNoBias);
  EXPECT_EQ(pProjector->GetTextureEffectType(), GFXMaterial::kTextureEffectTypeModulate);
  ASSERT_TRUE(pProjector->HasBaseMapModifier() && pProjector->HasEffectMapModifier());
  EXPECT_EQ(pProjector->GetBaseMapModifier()->iMappingType, 5);
  EXPECT_EQ(pProjector->GetEffectMapModifier()->iMappingType, 4);
  EXPECT_EQ(pProjector->GetBaseMapModifier()->oScaleU.GetBase(), 1.0f) << "the modifier's defaults";
  ASSERT_TRUE(pDevice->CheckProjectorMaterial());
  EXPECT_EQ(pDevice->GetProjectorMaterial(), pProjector) << "made once";
  unsigned char const aInside[2][4] = {{255, 255, 255, 255}, {127, 127, 127, 255}};
  for (unsigned int iMask = 0; iMask < 2; ++iMask) {
    ASSERT_NE(pDevice->GetProjectorMask(iMask), nullptr);
    std::vector<unsigned char> const aMask = Texels(pDevice->GetProjectorMask(iMask));
    ASSERT_EQ(aMask.size(), 32u * 32u * 4u);
    for (unsigned int y = 0; y < 32; ++y) {
      for (unsigned int x = 0; x < 32; ++x) {
        for (unsigned int c = 0; c < 4; ++c) {
          unsigned char iExpected = (y == 0 || y == 31) ? 0 : aInside[iMask][c];
          ASSERT_EQ(aMask[(y * 32 + x) * 4 + c], iExpected) << iMask << " " << y << " " << x << " " << c;
        }
      }
    }
  }
}

TEST_F(GFXDeviceAuxiliaryTest, ParticleAndGrassBuffersPrefillTheWholeQuadsOfWhatIsAdded) {
  // Buffers need no open device (the copy stays in memory), so a device whose capabilities say
  // whether it draws quads stands in.
  ScriptedDevice* pScripted = nullptr;
  ASSERT_TRUE(NewObject(pScripted));
  struct Case {
    bool bQuads;
    unsigned int iFirstCount, iGrownCount;
    std::vector<std::vector<float>> aUVs;  // of the vertices of the grown buffer; -1 for untouched
  };
  std::vector<float> const z = {0, 0}, x = {1, 0}, xy = {1, 1}, y = {0, 1}, none = {-1, -1};
  Case const aCases[] = {
      // Two quads of four, the last two vertices left; growing to 16 fills from vertex 10 on, so the
      // quads are counted from there.
      {true, 10, 16, {z, x, xy, y, z, x, xy, y, none, none, z, x, xy, y, none, none}},
      {false, 10, 16, {z, x, xy, y, z, xy, none, none, none, none, z, x, xy, y, z, xy}},
  };
  for (Case const& oCase : aCases) {
    pScripted->Script().Set(Caps::kQuads, oCase.bQuads);
    for (bool bGrass : {false, true}) {
      auto Check = [&](unsigned int n) {
        return bGrass ? pScripted->CheckGrassBuffer(n) : pScripted->CheckParticleBuffer(n);
      };
      bGrass ? pScripted->DestroyGrassBuffer() : pScripted->DestroyParticleBuffer();
      ASSERT_TRUE(Check(oCase.iFirstCount));
      GFXVertexBuffer* pBuffer = bGrass ? pScripted->GetGrassBuffer() : pScripted->GetParticleBuffer();
      ASSERT_NE(pBuffer, nullptr);
      EXPECT_EQ(pBuffer->GetVertexFormat(), GFXVertexBuffer::kVertexFormatPCT);
      // Marks on the vertices past the first quads show what the growth leaves alone.
      ASSERT_TRUE(pBuffer->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0));
      for (unsigned int i = 0; i < oCase.iFirstCount; ++i) {
        if (oCase.aUVs[i] == none) pBuffer->SetTexCoord(i, 0, -1.0f, -1.0f);
      }
      pBuffer->Unlock();
      ASSERT_TRUE(Check(oCase.iFirstCount - 2)) << "never shrinks";
      ASSERT_TRUE(Check(oCase.iGrownCount));
      ASSERT_EQ(pBuffer->GetVertexCount(), oCase.iGrownCount);
      ASSERT_TRUE(pBuffer->Lock(GFXVertexBuffer::kLockModeRead, 0, 0));
      for (unsigned int i = 0; i < oCase.iGrownCount; ++i) {
        std::vector<float> aUV = {pBuffer->GetTexCoord(i, 0)[0], pBuffer->GetTexCoord(i, 0)[1]};
        // Fresh vertices that no quad covers are zero.
        std::vector<float> aExpected = oCase.aUVs[i] == none && i >= oCase.iFirstCount ? z : oCase.aUVs[i];
        EXPECT_EQ(aUV, aExpected) << oCase.bQuads << " " << bGrass << " " << i;
      }
      pBuffer->Unlock();
    }
  }
  DeleteObject(pScripted);
}

TEST_F(GFXDeviceAuxiliaryTest, ScratchBuffersHaveTheirLayoutsAndOnlyGrow) {
  ASSERT_TRUE(Open());
  GFXDevice* p = pDevice;
  struct Case {
    std::function<bool(unsigned int)> fCheck;
    std::function<GFXVertexBuffer*()> fGet;
    GFXVertexBuffer::VertexFormat eFormat;
  };
  Case const aCases[] = {
      {[p](unsigned int n) { return p->Check2DRenderingBuffer(n); }, [p] { return p->Get2DRenderingBuffer(); },
       GFXVertexBuffer::kVertexFormatPT},
      {[p](unsigned int n) { return p->CheckSkinningBuffer(n); }, [p] { return p->GetSkinningBuffer(); },
       GFXVertexBuffer::kVertexFormatPNCT2},
      {[p](unsigned int n) { return p->CheckTrailBuffer(n); }, [p] { return p->GetTrailBuffer(); },
       GFXVertexBuffer::kVertexFormatPCT},
      {[p](unsigned int n) { return p->CheckCurveBuffer(n); }, [p] { return p->GetCurveBuffer(); },
       GFXVertexBuffer::kVertexFormatPC},
  };
  for (Case const& oCase : aCases) {
    ASSERT_TRUE(oCase.fCheck(20));
    GFXVertexBuffer* pBuffer = oCase.fGet();
    ASSERT_NE(pBuffer, nullptr);
    EXPECT_EQ(pBuffer->GetVertexFormat(), oCase.eFormat);
    EXPECT_EQ(pBuffer->GetUsage(), GFXVertexBuffer::kUsageDynamic);
    EXPECT_TRUE(oCase.fCheck(20));
    EXPECT_TRUE(oCase.fCheck(5));
    EXPECT_EQ(pBuffer->GetVertexCount(), 20u);
    EXPECT_TRUE(oCase.fCheck(40));
    EXPECT_EQ(oCase.fGet(), pBuffer) << "grown in place";
    EXPECT_EQ(pBuffer->GetVertexCount(), 40u);
  }
  pDevice->Shutdown();
  for (Case const& oCase : aCases) EXPECT_EQ(oCase.fGet(), nullptr);
}

TEST_F(GFXDeviceAuxiliaryTest, AFailureAtEachOfTheLastStartStepsLeavesTheDeviceClosed) {
  // Every engine allocation from the n-th on fails, for growing n, until the start succeeds. Each
  // of the three last steps fails on its own for some n: the dummy texture (its resource or its
  // memory), the dummy material, the 2D quad buffer.
  std::vector<std::string> aFailedSteps;
  bool bOpened = false;
  for (unsigned int iAfter = 0; iAfter < 200 && !bOpened; ++iAfter) {
    gMessages.clear();
    gWarnings.clear();
    gErrors.clear();
    Memory::FailAllocations(1000000, iAfter);
    bOpened = Open();
    Memory::FailAllocations(0);
    if (bOpened) break;
    EXPECT_FALSE(pDevice->IsInitialized()) << iAfter;
    EXPECT_EQ(pDevice->GetRenderTarget(), nullptr) << iAfter;
    EXPECT_EQ(GFXDeviceContext::GetCurrent(), nullptr) << iAfter;
    GFXTexture* pDummy = nullptr;
    EXPECT_FALSE(pDevice->GetDummyTexture(pDummy)) << iAfter;
    EXPECT_EQ(pDevice->GetDummyMaterial(), nullptr) << iAfter;
    // Earlier failures (the window, the capability probe) stop before the back end is open.
    if (CountOf(gMessages, "2:Graphic device shut down...") == 0) continue;
    std::string sStep;
    if (CountOf(gErrors, "0:Not enougth memory to allocate texture.") +
            CountOf(gWarnings, "0:Could not allocate memory for texture (8x8)") == 1) {
      sStep = "texture";
    }
    if (CountOf(gErrors, "0:Not enougth memory to allocate material") == 1) sStep = "material";
    if (CountOf(gErrors, "2:Not enougth memory to allocate vertex buffer") +
            CountOf(gErrors, "2:Not enougth memory to allocate vertex buffer data") == 1) {
      sStep = "quad buffer";
    }
    // A failure inside the factory's bookkeeping has no line of its own.
    if (!sStep.empty() && (aFailedSteps.empty() || aFailedSteps.back() != sStep)) aFailedSteps.push_back(sStep);
  }
  EXPECT_TRUE(bOpened);
  EXPECT_EQ(aFailedSteps, (std::vector<std::string>{"texture", "material", "quad buffer"}));
}

}  // namespace
}  // namespace Veldra::EngineCore
