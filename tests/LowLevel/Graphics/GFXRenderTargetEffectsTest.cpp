// The window target's full-screen effects on a hidden 128 by 128 window of the test display (Mesa's
// llvmpipe), pictures read back: levels scale each channel on both branches, a pass that changes the
// image is seen by the next pass that reads it, saturation and monochrome, the bloom's extra blur
// iterations, a bloom-only scene drawn into the effect framebuffer, effects kept on when their images
// are made again, and a device without framebuffer objects keeping only levels and saturation.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Graphics/GFXTexture.h"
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
  bool Open(bool bSoftware, unsigned short iWidth = 128, unsigned short iHeight = 128) {
    if (!pDevice->Init(0, 0, iWidth, iHeight, false, false, 0, true, nullptr, false, bSoftware)) return false;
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
    pTarget->SetFSFXParameter(GFXRenderTarget::kFSFXLevelsMaster, fMaster);
    pTarget->SetFSFXParameter(GFXRenderTarget::kFSFXLevelsRed, fRed);
    pTarget->SetFSFXParameter(GFXRenderTarget::kFSFXLevelsGreen, fGreen);
    pTarget->SetFSFXParameter(GFXRenderTarget::kFSFXLevelsBlue, fBlue);
    pTarget->EnableFSFX(Target::kFSFXLevels, true);
  }

  // What the velocity blur test sees once the effect images are made.
  void VelocityBlurSmearsAnEdge(bool bRectangles) {
    GFXTexture* pRed = GFXTexture::CreateTemporary();
    ASSERT_NE(pRed, nullptr);
    std::vector<unsigned char> aRed(8 * 8 * 4);
    for (size_t i = 0; i < aRed.size(); i += 4) aRed[i] = 255, aRed[i + 3] = 255;
    ASSERT_TRUE(pRed->CreateColor32(8, 8, GFXTexture::kUsageStatic, GFXColor(0u), aRed.data(),
                                    GFXTexture::kFormatR8G8B8A8, false));
    // Near 1, far 4, 4:3; the step moves the camera one unit along x.
    Matrix44 oView;
    oView.Set(0.75f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, -5.0f / 3.0f, -8.0f / 3.0f, 0.0f, 0.0f, -1.0f,
              0.0f);
    Matrix44 oStep;
    oStep.SetIdentity();
    oStep.SetAt(0, 3, 1.0f);
    Matrix44 const oStepped = oView * oStep;
    unsigned int const iGrey = 0x606060u;
    // One frame's middle row, with the view-projection of the frame.
    auto Row = [&](Matrix44 const& oViewProj) {
      std::vector<unsigned int> aRow;
      pTarget->SetFSFXViewProjMatrix(oViewProj);
      pDevice->SetClearColor(GFXColor((iGrey << 8) | 0xFFu));
      if (!pDevice->BeginScene(true)) return aRow;
      EXPECT_TRUE(Testing::DrawTexturedQuad(pDevice, pRed, -1.0f, -1.0f, 0.0f, 1.0f));
      pTarget->PerformFSFX();
      for (unsigned short x = 0; x < 160; ++x) aRow.push_back(Testing::WindowPixel(pDevice, x, 60));
      pDevice->EndScene();
      return aRow;
    };
    auto Mixed = [&](std::vector<unsigned int> const& aRow) {
      int iCount = 0;
      for (unsigned int i : aRow) iCount += !NearColour(i, 0xFF0000u, 8) && !NearColour(i, iGrey, 8);
      return iCount;
    };
    std::vector<unsigned int> const aSharp = Row(oView);
    ASSERT_EQ(aSharp.size(), 160u);
    EXPECT_EQ(Mixed(aSharp), 0);
    EXPECT_TRUE(NearColour(aSharp[20], 0xFF0000u, 2) && NearColour(aSharp[140], iGrey, 2))
        << std::hex << aSharp[20] << " " << aSharp[140];

    pTarget->SetFSFXParameter(GFXRenderTarget::kFSFXVelocityBlurAmount, 1.0f);
    pTarget->EnableFSFX(Target::kFSFXVelocityBlur, true);
    Row(oView);  // the first frame only remembers its view
    std::vector<unsigned int> const aStill = Row(oView);
    ASSERT_EQ(aStill.size(), 160u);
    for (unsigned int x = 0; x < 160; ++x) {
      EXPECT_TRUE(NearColour(aStill[x], aSharp[x], 4)) << x << " " << std::hex << aStill[x];
    }

    Row(oStepped);
    std::vector<unsigned int> const aMoved = Row(oView);
    EXPECT_GE(Mixed(aMoved), 4);
    EXPECT_TRUE(NearColour(aMoved[20], 0xFF0000u, 4) && NearColour(aMoved[140], iGrey, 4))
        << std::hex << aMoved[20] << " " << aMoved[140];

    // The pass itself, on the copies the frames left.
    GFXTexture* pColor = pTarget->GetFSFXColorCopy();
    GFXTexture* pDepth = pTarget->GetFSFXDepthCopy();
    ASSERT_TRUE(pColor && pDepth);
    EXPECT_EQ(pColor->IsRectangle(), bRectangles);
    EXPECT_EQ(pDepth->IsRectangle(), bRectangles);
    ASSERT_TRUE(pDevice->BeginScene(true));
    ASSERT_TRUE(pDevice->DrawSfxBegin());
    EXPECT_TRUE(pDevice->DrawSfxVelocityBlur(pColor, GFXDevice::kSfxBlendReplace, 1.0f, pDepth, oView, oView));
    pDevice->DrawSfxEnd();
    pDevice->EndScene();
    pRed->Release();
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

// Saturation adds its colour, scaled by its master, to every pixel; monochrome with a white tint at
// full opacity leaves every pixel grey.
TEST_F(GFXRenderTargetEffectsTest, SaturationAddsItsColourAndMonochromeGreys) {
  ASSERT_TRUE(Open(false));
  auto const Channel = [](unsigned int iPixel, int iShift) { return int((iPixel >> iShift) & 0xFFu); };
  pTarget->SetFSFXParameter(GFXRenderTarget::kFSFXSaturationMaster, 0.5f);
  pTarget->SetFSFXParameter(GFXRenderTarget::kFSFXSaturationRed, 0.5f);
  pTarget->SetFSFXParameter(GFXRenderTarget::kFSFXSaturationGreen, 0.0f);
  pTarget->SetFSFXParameter(GFXRenderTarget::kFSFXSaturationBlue, 1.0f);
  pTarget->EnableFSFX(Target::kFSFXSaturation, true);
  unsigned int iPixel = Frame(0x404040u);
  EXPECT_TRUE(NearColour(iPixel, 0x7F40BFu, 3)) << std::hex << iPixel;
  pTarget->EnableFSFX(Target::kFSFXSaturation, false);

  ASSERT_TRUE(pTarget->IsFSFXSupported(Target::kFSFXMonochrome));
  pTarget->SetFSFXParameter(GFXRenderTarget::kFSFXMonochromeMaster, 1.0f);
  for (GFXRenderTarget::FSFXParameter e : {GFXRenderTarget::kFSFXMonochromeRed, GFXRenderTarget::kFSFXMonochromeGreen,
                                            GFXRenderTarget::kFSFXMonochromeBlue}) {
    pTarget->SetFSFXParameter(e, 1.0f);
  }
  pTarget->EnableFSFX(Target::kFSFXMonochrome, true);
  iPixel = Frame(0xC86432u);
  EXPECT_NEAR(Channel(iPixel, 16), Channel(iPixel, 8), 3) << std::hex << iPixel;
  EXPECT_NEAR(Channel(iPixel, 8), Channel(iPixel, 0), 3) << std::hex << iPixel;
  EXPECT_GT(Channel(iPixel, 0), 0x40) << std::hex << iPixel;
  EXPECT_LT(Channel(iPixel, 16), 0xB0) << std::hex << iPixel;
}

// Motion blur leaves the colour copy holding the image; levels then change the image on the target,
// and contrast, which reads the image, must start from the changed one.
TEST_F(GFXRenderTargetEffectsTest, APassThatChangesTheImageIsSeenByTheNextPassThatReadsIt) {
  ASSERT_TRUE(Open(false));
  ASSERT_TRUE(pTarget->IsFSFXSupported(Target::kFSFXMotionBlur));
  pTarget->SetFSFXParameter(GFXRenderTarget::kFSFXMotionBlurAmount, 0.5f);
  pTarget->EnableFSFX(Target::kFSFXMotionBlur, true);
  Levels(1.0f, 0.5f, 1.0f, 1.0f);
  pTarget->SetFSFXParameter(GFXRenderTarget::kFSFXContrastMaster, 1.0f);
  pTarget->EnableFSFX(Target::kFSFXContrast, true);
  // Red: 200 halved by levels to about 99, then 2 x 0.39 - 0.5 by contrast; green 2 x 0.78 - 0.5.
  unsigned int const iPixel = Frame(0xC8C8C8u);
  EXPECT_TRUE(NearColour(iPixel, 0x46FFFFu, 6)) << std::hex << iPixel;
  EXPECT_EQ(pTarget->GetFSFXStateBits() & Target::kFSFXColorCopyCurrent, 0u);
}

TEST_F(GFXRenderTargetEffectsTest, BloomRunsTheWholeIterationsOfItsKernelSize) {
  ASSERT_TRUE(Open(false));
  ASSERT_TRUE(pTarget->IsFSFXSupported(Target::kFSFXBloom));
  pTarget->SetFSFXParameter(GFXRenderTarget::kFSFXBloomExposure, 1.0f);
  pTarget->SetFSFXParameter(GFXRenderTarget::kFSFXBloomThreshold, 0.5f);
  pTarget->SetFSFXParameter(GFXRenderTarget::kFSFXBloomColoring, 1.0f);
  pTarget->EnableFSFX(Target::kFSFXBloom, true);
  // Drawn once for real, so that the programs are made; then counted on a recording table: the
  // bright pass, two blurs, two per iteration, two composed into the half image and the sum.
  pTarget->SetFSFXParameter(GFXRenderTarget::kFSFXBloomKernelSize, 2.9f);
  unsigned int const iPixel = Frame(0xFFFFFFu);
  EXPECT_EQ(iPixel, 0xFFFFFFu);
  struct Case {
    float fKernel;
    long iDraws;
  };
  for (Case oCase : {Case{0.0f, 6}, Case{0.9f, 6}, Case{1.0f, 8}, Case{2.9f, 10}}) {
    pTarget->SetFSFXParameter(GFXRenderTarget::kFSFXBloomKernelSize, oCase.fKernel);
    Testing::RecordingGL oGL;
    pTarget->PerformFSFX();
    EXPECT_EQ(oGL.CountOf("glDrawArrays"), oCase.iDraws) << oCase.fKernel;
  }
}

// With bloom as the only effect that reads the image, the scene goes straight into the effect
// framebuffer, cleared there with the device's clear colour, and the bloom starts from it without a
// copy of the window; another such effect keeps the scene on the window. The window is cleared with
// one colour and the device's clear colour changed before the preparation: the picture says where
// the scene went.
TEST_F(GFXRenderTargetEffectsTest, BloomAloneDrawsTheSceneIntoTheEffectFramebuffer) {
  ASSERT_TRUE(Open(false));
  ASSERT_TRUE(pTarget->IsFSFXSupported(Target::kFSFXBloom));
  pTarget->SetFSFXParameter(GFXRenderTarget::kFSFXBloomExposure, 1.0f);
  pTarget->SetFSFXParameter(GFXRenderTarget::kFSFXBloomThreshold, 0.9f);
  pTarget->SetFSFXParameter(GFXRenderTarget::kFSFXBloomColoring, 1.0f);
  pTarget->SetFSFXParameter(GFXRenderTarget::kFSFXBloomKernelSize, 0.0f);
  pTarget->SetFSFXParameter(GFXRenderTarget::kFSFXMotionBlurAmount, 0.5f);
  pTarget->EnableFSFX(Target::kFSFXBloom, true);
  unsigned int const iWindow = 0x202020u, iScene = 0x406080u;
  struct Case {
    char const* pWhat;
    bool bMotionBlur;
    unsigned int iPixel;
  } const aCases[] = {{"bloom alone", false, iScene}, {"with motion blur", true, iWindow}};
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.pWhat);
    pTarget->EnableFSFX(Target::kFSFXMotionBlur, c.bMotionBlur);
    pDevice->SetClearColor(GFXColor((iWindow << 8) | 0xFFu));
    ASSERT_TRUE(pDevice->BeginScene(true));
    pDevice->SetClearColor(GFXColor((iScene << 8) | 0xFFu));
    EXPECT_TRUE(pTarget->PrepareFSFX());
    EXPECT_EQ((pTarget->GetFSFXStateBits() & Target::kFSFXDrawingIntoFramebuffer) != 0, !c.bMotionBlur);
    EXPECT_TRUE(pTarget->PerformFSFX());
    unsigned int const iPixel = Testing::WindowPixel(pDevice, 64, 64);
    pDevice->EndScene();
    EXPECT_TRUE(NearColour(iPixel, c.iPixel, 3)) << std::hex << iPixel;
  }
}

// Making the images again (as a resize does) leaves the effects the renderer switched on as they
// were; without the images the passes that need them draw nothing and the others still run.
TEST_F(GFXRenderTargetEffectsTest, RemakingTheImagesKeepsTheEnabledEffects) {
  ASSERT_TRUE(Open(false));
  ASSERT_TRUE(pTarget->IsFSFXSupported(Target::kFSFXBloom));
  pTarget->SetFSFXParameter(GFXRenderTarget::kFSFXBloomExposure, 1.0f);
  pTarget->SetFSFXParameter(GFXRenderTarget::kFSFXBloomThreshold, 0.5f);
  pTarget->SetFSFXParameter(GFXRenderTarget::kFSFXBloomColoring, 1.0f);
  pTarget->SetFSFXParameter(GFXRenderTarget::kFSFXBloomKernelSize, 0.0f);
  pTarget->EnableFSFX(Target::kFSFXBloom, true);
  pTarget->SetFSFXParameter(GFXRenderTarget::kFSFXMotionBlurAmount, 0.5f);
  pTarget->EnableFSFX(Target::kFSFXMotionBlur, true);
  Levels(1.0f, 0.5f, 0.5f, 0.5f);
  ASSERT_TRUE(pTarget->EnableFSFXSupport(true));
  for (Target::FSFXType e : {Target::kFSFXBloom, Target::kFSFXMotionBlur, Target::kFSFXLevels}) {
    EXPECT_TRUE(pTarget->IsFSFXSupported(e)) << e;
    EXPECT_TRUE(pTarget->IsFSFXEnabled(e)) << e;
  }
  EXPECT_EQ(pTarget->GetFSFXStateBits() & (Target::kFSFXMotionBlurStale | Target::kFSFXBloomStale),
            Target::kFSFXMotionBlurStale | Target::kFSFXBloomStale);
  ASSERT_TRUE(pTarget->EnableFSFXSupport(false));
  EXPECT_FALSE(pTarget->IsFSFXSupported(Target::kFSFXBloom));
  EXPECT_TRUE(pTarget->IsFSFXEnabled(Target::kFSFXBloom));
  EXPECT_EQ(pTarget->GetFSFXColorCopy(), nullptr);
  // Levels alone change the picture: 0x80 halved.
  unsigned int const iPixel = Frame(0x808080u);
  EXPECT_TRUE(NearColour(iPixel, 0x404040u, 3)) << std::hex << iPixel;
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

// Velocity blur on a 160 by 120 window, whose effect images are 2D textures where the device takes
// any size as one and rectangle textures where it does not: the left half of the window red over a
// grey clear. The view is a perspective one; a frame seen from the same place as the last keeps its
// picture, and a frame after a sideways step smears the edge, the pixels beside it taking a mix of
// both colours.
TEST_F(GFXRenderTargetEffectsTest, VelocityBlurSmearsAnEdgeOnlyWhenTheViewMoved) {
  for (bool bAnySize : {true, false}) {
    SCOPED_TRACE(bAnySize ? "2D images" : "rectangle images");
    ASSERT_TRUE(Open(false, 160, 120));
    if (!bAnySize) {
      const_cast<GFXDevice::Caps*>(pDevice->GetCaps())->Set(GFXDevice::Caps::kNonPowerOfTwoTextures, false);
      ASSERT_TRUE(pTarget->EnableFSFXSupport(true));
    }
    ASSERT_TRUE(pTarget->IsFSFXSupported(Target::kFSFXVelocityBlur));
    VelocityBlurSmearsAnEdge(!bAnySize);
    pDevice->Shutdown();
  }
}

}  // namespace
}  // namespace Veldra::EngineCore
