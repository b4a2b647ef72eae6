// The window target's full-screen effects on a hidden 128 by 128 window of the test display (Mesa's
// llvmpipe), pictures read back: levels scale each channel on both branches, a pass that changes the
// image is seen by the next pass that reads it, the bloom's extra blur iterations, and a device
// without framebuffer objects keeping only levels and saturation.

#include <gtest/gtest.h>

#include <string>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "Support/RecordingGL.h"
#include "Support/TexturedQuad.h"

namespace Veldra::EngineCore {
namespace {

using Target = GFXRenderTarget;
using Testing::NearColour;

class GFXRenderTargetEffectsTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pDevice = oKernel.GetGraphicsDevice();
  }
  bool Open(bool bSoftware) {
    if (!pDevice->Init(0, 0, 128, 128, false, false, 0, true, nullptr, false, bSoftware)) return false;
    pTarget = pDevice->GetDefaultRenderTarget();
    return true;
  }
  // A frame cleared to the colour, the enabled effects run over it; the pixel in the middle.
  unsigned int Frame(unsigned int iClear) {
    pDevice->SetClearColor(GFXColor((iClear << 8) | 0xFFu));
    if (!pDevice->BeginScene(true)) return 0xFFFFFFFFu;
    pTarget->PerformFSFX();
    unsigned int const iPixel = Testing::WindowPixel(pDevice, 64, 64);
    pDevice->EndScene();
    return iPixel;
  }
  void Levels(float fMaster, float fRed, float fGreen, float fBlue) {
    pTarget->SetFSFXParameter(5, fMaster);
    pTarget->SetFSFXParameter(6, fRed);
    pTarget->SetFSFXParameter(7, fGreen);
    pTarget->SetFSFXParameter(8, fBlue);
    pTarget->EnableFSFX(Target::kFSFXLevels, true);
  }

  GFXDevice* pDevice = nullptr;
  Target* pTarget = nullptr;
};

TEST_F(GFXRenderTargetEffectsTest, LevelsScaleEachChannelOnBothBranches) {
  struct Case {
    bool bSoftware;
    float fMaster, fRed;
    unsigned int iExpected;
  };
  for (Case oCase : {Case{false, 1.0f, 0.5f, 0x64C8C8u}, Case{false, 0.0f, 0.5f, 0xC8C8C8u},
                     Case{false, 0.5f, 0.0f, 0x64C8C8u}, Case{true, 1.0f, 0.5f, 0x64C8C8u}}) {
    ASSERT_TRUE(Open(oCase.bSoftware));
    Levels(oCase.fMaster, oCase.fRed, 1.0f, 1.0f);
    unsigned int const iPixel = Frame(0xC8C8C8u);
    EXPECT_TRUE(NearColour(iPixel, oCase.iExpected, 4))
        << std::hex << iPixel << " software " << oCase.bSoftware << " master " << oCase.fMaster;
    pDevice->Shutdown();
  }
}

// Motion blur leaves the colour copy holding the image; levels then change the image on the target,
// and contrast, which reads the image, must start from the changed one.
TEST_F(GFXRenderTargetEffectsTest, APassThatChangesTheImageIsSeenByTheNextPassThatReadsIt) {
  ASSERT_TRUE(Open(false));
  ASSERT_TRUE(pTarget->IsFSFXSupported(Target::kFSFXMotionBlur));
  pTarget->SetFSFXParameter(13, 0.5f);
  pTarget->EnableFSFX(Target::kFSFXMotionBlur, true);
  Levels(1.0f, 0.5f, 1.0f, 1.0f);
  pTarget->SetFSFXParameter(41, 1.0f);
  pTarget->EnableFSFX(Target::kFSFXContrast, true);
  // Red: 200 halved by levels to about 99, then 2 x 0.39 - 0.5 by contrast; green 2 x 0.78 - 0.5.
  unsigned int const iPixel = Frame(0xC8C8C8u);
  EXPECT_TRUE(NearColour(iPixel, 0x46FFFFu, 6)) << std::hex << iPixel;
  EXPECT_EQ(pTarget->GetFSFXStateBits() & Target::kFSFXColorCopyCurrent, 0u);
}

TEST_F(GFXRenderTargetEffectsTest, BloomRunsTheWholeIterationsOfItsKernelSize) {
  ASSERT_TRUE(Open(false));
  ASSERT_TRUE(pTarget->IsFSFXSupported(Target::kFSFXBloom));
  pTarget->SetFSFXParameter(0, 1.0f);
  pTarget->SetFSFXParameter(1, 0.5f);
  pTarget->SetFSFXParameter(3, 1.0f);
  pTarget->EnableFSFX(Target::kFSFXBloom, true);
  // Drawn once for real, so that the programs are made; then counted on a recording table: the
  // bright pass, two blurs, two per iteration, two composed into the half image and the sum.
  pTarget->SetFSFXParameter(2, 2.9f);
  unsigned int const iPixel = Frame(0xFFFFFFu);
  EXPECT_EQ(iPixel, 0xFFFFFFu);
  struct Case {
    float fKernel;
    long iDraws;
  };
  for (Case oCase : {Case{0.0f, 6}, Case{0.9f, 6}, Case{1.0f, 8}, Case{2.9f, 10}}) {
    pTarget->SetFSFXParameter(2, oCase.fKernel);
    Testing::RecordingGL oGL;
    pTarget->PerformFSFX();
    EXPECT_EQ(oGL.CountOf("glDrawArrays"), oCase.iDraws) << oCase.fKernel;
  }
}

TEST_F(GFXRenderTargetEffectsTest, WithoutFramebufferObjectsOnlyLevelsAndSaturationRemain) {
  ASSERT_TRUE(Open(true));
  ASSERT_FALSE(pDevice->GetCaps()->Has(GFXDevice::Caps::kFramebufferObjects));
  EXPECT_FALSE(pTarget->EnableFSFXSupport(true));
  for (unsigned int i = 0; i < Target::kFSFXTypeCount; ++i) {
    bool const bKept = i == Target::kFSFXLevels || i == Target::kFSFXSaturation;
    EXPECT_EQ(pTarget->IsFSFXSupported(i), bKept) << i;
    pTarget->EnableFSFX(static_cast<Target::FSFXType>(i), true);
    EXPECT_EQ(pTarget->IsFSFXEnabled(i), bKept) << i;
  }
  EXPECT_EQ(pTarget->GetFSFXColorCopy(), nullptr);
}

}  // namespace
}  // namespace Veldra::EngineCore
