// The full-screen passes between DrawSfxBegin and DrawSfxEnd on the test display (Mesa's llvmpipe):
// how each blend type and factor sets blending, what the program passes hand their programs (blur
// taps in coordinates or texels, the depth blend's reciprocals, the distortion's clamped settings),
// the passes that answer without drawing, and the fixed-function passes that still draw without
// programs; the colour and by-pass passes are also read back from the window.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "Support/TexturedQuad.h"

namespace Veldra::EngineCore {
namespace {

using Context = GFXDeviceContext;

// The window is square, so a pixel's index in the read-back is row x 32 + column, and 1023 is the
// last one.
constexpr int kSide = 32;

// Each test gets a fresh kernel and a 32 x 32 window device. Textures made through Texture() are
// listed here, so a test that stops at a failed assertion still gives them back.
class GFXDeviceFullScreenPassesTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pDevice = oKernel.GetGraphicsDevice();
    ASSERT_TRUE(pDevice->Init(0, 0, kSide, kSide, false, false, 0, false, nullptr, false, false));
  }
  // The textures' references are given back before the base class tears down what its SetUp and
  // the kernel set up.
  void TearDown() override {
    for (GFXTexture* p : aTextures) p->Release();
    KernelTest::TearDown();
  }
  // An opaque texture of one colour; a rectangle one when the device is told it takes only
  // power-of-two 2D textures and the sides are not.
  GFXTexture* Texture(unsigned int iWidth, unsigned int iHeight, unsigned int iRGB, bool bRectangle = false) {
    // The flag is written on every call, so a rectangle request does not carry over to the next
    // texture. It matters only while the texture is created: a 2D texture made earlier is still
    // treated as 2D by the passes after the flag is cleared.
    const_cast<GFXDevice::Caps*>(pDevice->GetCaps())->Set(GFXDevice::Caps::kNonPowerOfTwoTextures, !bRectangle);
    // The fill of 255 is what makes the texture opaque; the loop below writes only red, green and
    // blue and leaves each fourth byte alone.
    std::vector<unsigned char> aTexels(iWidth * iHeight * 4, 255);
    for (unsigned int i = 0; i < iWidth * iHeight; ++i) {
      aTexels[i * 4] = iRGB >> 16 & 0xFF, aTexels[i * 4 + 1] = iRGB >> 8 & 0xFF, aTexels[i * 4 + 2] = iRGB & 0xFF;
    }
    GFXTexture* p = GFXTexture::CreateTemporary();
    EXPECT_NE(p, nullptr);
    if (!p) return nullptr;
    // Listed before the texels are handed over, so TearDown releases the texture even when
    // CreateColor32 fails.
    aTextures.push_back(p);
    EXPECT_TRUE(p->CreateColor32(iWidth, iHeight, GFXTexture::kUsageStatic, GFXColor(0u), aTexels.data(),
                                 GFXTexture::kFormatR8G8B8A8, false));
    // Asking for a rectangle with power-of-two sides would fail here; 48 x 20 is a size that
    // works.
    EXPECT_EQ(p->IsRectangle(), bRectangle);
    return p;
  }
  // Tests that read program parameters skip unless both kinds are in use.
  bool Programs() const { return pDevice->UseVertexPrograms() && pDevice->UseFragmentPrograms(); }
  // Reads four floats from p, compared with the small tolerance of EXPECT_FLOAT_EQ. A failure is
  // reported at a line in this helper, so pWhat is what tells the reader which vector was wrong.
  static void ExpectVector(float const* p, float x, float y, float z, float w, char const* pWhat) {
    EXPECT_FLOAT_EQ(p[0], x) << pWhat;
    EXPECT_FLOAT_EQ(p[1], y) << pWhat;
    EXPECT_FLOAT_EQ(p[2], z) << pWhat;
    EXPECT_FLOAT_EQ(p[3], w) << pWhat;
  }

  // Borrowed from the kernel and not released here.
  GFXDevice* pDevice = nullptr;
  std::vector<GFXTexture*> aTextures;
};

TEST_F(GFXDeviceFullScreenPassesTest, EachBlendTypeAndFactorSetsBlending) {
  // One row per pass. Types 0 and 1 stop blending once the factor reaches 1: 0.999 still blends,
  // 1.0 and 2.0 do not. Types 2 and 4 blend even at 1.0 and 3.0. Type 9 leaves blending off
  // although its factor is 0.5.
  struct Case {
    // Held as a plain number and cast at the call, so that the table can also carry 9.
    unsigned int iType;
    float fFactor;
    unsigned int iBlending, iSource, iDest;
  };
  unsigned int const SA = Context::kBlendSourceAlpha, ISA = Context::kBlendInvSourceAlpha;
  // DrawSfxBegin leaves blending off with source alpha and one minus source alpha.
  Case const aCases[] = {
      {0, 0.5f, 1, SA, Context::kBlendZero},
      {0, 1.0f, 0, SA, ISA},
      {1, 0.999f, 1, SA, ISA},
      {1, 2.0f, 0, SA, ISA},
      {2, 1.0f, 1, Context::kBlendZero, Context::kBlendSourceColor},
      {3, 0.5f, 1, Context::kBlendDestColor, Context::kBlendSourceColor},
      {4, 3.0f, 1, SA, Context::kBlendOne},
      {9, 0.5f, 0, SA, ISA},
  };
  ASSERT_TRUE(pDevice->BeginScene(true));
  for (Case const& c : aCases) {
    // Every row has its own begin and end, which puts blending back to its starting state. Without
    // that, a row that expects no change would read the factors left by the row before.
    ASSERT_TRUE(pDevice->DrawSfxBegin());
    EXPECT_TRUE(pDevice->DrawSfxColor(GFXColor(0xFF0000FFu), GFXDevice::SfxBlendType(c.iType), c.fFactor));
    Context const* pContext = Context::GetCurrent();
    EXPECT_EQ(pContext->GetRenderState(Context::kRSBlending), c.iBlending) << c.iType << " " << c.fFactor;
    EXPECT_EQ(pContext->GetRenderState(Context::kRSSourceBlend), c.iSource) << c.iType << " " << c.fFactor;
    EXPECT_EQ(pContext->GetRenderState(Context::kRSDestBlend), c.iDest) << c.iType << " " << c.fFactor;
    EXPECT_TRUE(pDevice->DrawSfxEnd());
  }
  pDevice->EndScene();
}

TEST_F(GFXDeviceFullScreenPassesTest, TheColourPassIsScaledByItsFactorAndBlended) {
  // Over black the picture adds nothing to a blend, so the pixels read back show the pass's own
  // share alone.
  pDevice->SetClearColor(GFXColor(0x000000FFu));
  ASSERT_TRUE(pDevice->BeginScene(true));
  ASSERT_TRUE(pDevice->DrawSfxBegin());
  EXPECT_TRUE(pDevice->IsInEffectPass());
  // The chain's fixed state: nothing hides the quad, and every unit reads its image clamped.
  Context const* pBegun = Context::GetCurrent();
  for (Context::RenderState e : {Context::kRSDepthTest, Context::kRSDepthWrite, Context::kRSCulling,
                                 Context::kRSLighting, Context::kRSFog, Context::kRSAlphaTest}) {
    EXPECT_EQ(pBegun->GetRenderState(e), 0u) << e;
  }
  // Bounded by both counts, as the device may report more units than the context keeps stages for.
  for (unsigned int i = 0; i < pDevice->GetCaps()->iTextureUnits && i < Context::kMaxStages; ++i) {
    EXPECT_EQ(pBegun->GetStage(i).aStates[Context::kTSAddressU], unsigned(Context::kAddressClamp)) << i;
    EXPECT_EQ(pBegun->GetStage(i).aStates[Context::kTSMinFilter], unsigned(Context::kMinLinear)) << i;
  }
  // White at 0.5 is (127, 127, 127, 127), blended by its alpha over black.
  EXPECT_TRUE(pDevice->DrawSfxColor(GFXColor(0xFFFFFFFFu), GFXDevice::kSfxBlendAlpha, 0.5f));
  // 255 x 0.5 is 127.5, cut to 127, or 0x7F. The factor scales alpha as well as the colour, and
  // the same value must reach both the emissive and the current colour.
  EXPECT_EQ(Context::GetCurrent()->GetRenderState(Context::kRSEmissive), 0x7F7F7F7Fu);
  EXPECT_EQ(Context::GetCurrent()->GetRenderState(Context::kRSCurrentColor), 0x7F7F7F7Fu);
  // The factor counts twice: once in the scaled colour and again through its alpha. 127 x 127 /
  // 255 is 63.25, so the expected grey is 63 (0x3F), a quarter of white and not a half.
  unsigned int const iGrey = static_cast<unsigned int>(std::lround(127.0f * 127.0f / 255.0f));
  unsigned int const iHalf = iGrey << 16 | iGrey << 8 | iGrey;
  std::vector<unsigned int> aPixels = Testing::TargetPixels(pDevice->GetRenderTarget(), kSide, kSide);
  // Fatal, because the indexing below would run past a read-back that came out empty or short.
  ASSERT_EQ(aPixels.size(), size_t(kSide * kSide));
  // Both ends of the first row, the start of row 16 and the last pixel: the quad must reach the
  // target's edges.
  for (int i : {0, kSide - 1, kSide * kSide / 2, kSide * kSide - 1}) {
    EXPECT_TRUE(Testing::NearColour(aPixels[i], iHalf, 2)) << std::hex << aPixels[i];
  }
  // A factor of 1 replaces the picture.
  EXPECT_TRUE(pDevice->DrawSfxColor(GFXColor(0x00FF00FFu), GFXDevice::kSfxBlendReplace, 1.0f));
  aPixels = Testing::TargetPixels(pDevice->GetRenderTarget(), kSide, kSide);
  ASSERT_EQ(aPixels.size(), size_t(kSide * kSide));
  // Compared exactly: with blending off there is no mixing to round.
  EXPECT_EQ(aPixels[0], 0x00FF00u);
  EXPECT_EQ(aPixels[kSide * kSide - 1], 0x00FF00u);
  EXPECT_TRUE(pDevice->DrawSfxEnd());
  EXPECT_FALSE(pDevice->IsInEffectPass());
  pDevice->EndScene();
}

TEST_F(GFXDeviceFullScreenPassesTest, ProgramPassesHandTheirProgramsTapsAndReciprocals) {
  if (!Programs()) GTEST_SKIP() << "the display's driver runs no programs";
  // The sides are far apart so that a tap divided by the wrong one shows: 0.75 / 256 is about
  // 0.003, 0.75 / 4 is 0.1875.
  GFXTexture* pWide = Texture(256, 4, 0xFF0000u);
  GFXTexture* pRectangle = Texture(48, 20, 0x0000FFu, true);
  ASSERT_TRUE(pWide && pRectangle);
  ASSERT_TRUE(pDevice->BeginScene(true));
  ASSERT_TRUE(pDevice->DrawSfxBegin());
  // Fetched once and read again after each draw, as the passes change this same context in place.
  Context const* pContext = Context::GetCurrent();

  // Taps 0.75, 1.75 and 2.75 texels to each side: in coordinates of a 2D texture, in texels of a
  // rectangle one, whose quad coordinates are scaled to texels.
  ASSERT_TRUE(pDevice->DrawSfxBlur3U(pWide, GFXDevice::kSfxBlendAlpha, 0.5f));
  ExpectVector(pContext->GetVertexProgramParameter(0), 0.75f / 256, 1.75f / 256, 2.75f / 256, 0.0f, "U taps");
  ExpectVector(pContext->GetVertexProgramParameter(1), 1.0f, 1.0f, 1.0f, 1.0f, "2D scale");
  ExpectVector(pContext->GetFragmentProgramParameter(0), 0.3f, 0.2f, 0.1f, 0.05f, "weights");
  ExpectVector(pContext->GetFragmentProgramParameter(1), 0.5f, 0.5f, 0.5f, 0.5f, "opacity");
  ASSERT_TRUE(pDevice->DrawSfxBlur3V(pWide, GFXDevice::kSfxBlendAlpha, 1.0f));
  ExpectVector(pContext->GetVertexProgramParameter(0), 0.75f / 4, 1.75f / 4, 2.75f / 4, 0.0f, "V taps");
  ASSERT_TRUE(pDevice->DrawSfxBlur3U(pRectangle, GFXDevice::kSfxBlendAlpha, 1.0f));
  ExpectVector(pContext->GetVertexProgramParameter(0), 0.75f, 1.75f, 2.75f, 0.0f, "texel taps");
  ExpectVector(pContext->GetVertexProgramParameter(1), 48.0f, 20.0f, 1.0f, 1.0f, "texel scale");
  EXPECT_EQ(pContext->GetStage(0).iTexture, pRectangle->GetDeviceTexture());
  // A rectangle image is bound with the stage's 2D flag cleared.
  EXPECT_EQ(pContext->GetStage(0).b2D, 0);

  // Near 1, far 10, range 4, focus 0.25; the depth image goes on stage 1 and leaves it after.
  ASSERT_TRUE(pDevice->DrawSfxDepthBlend(pWide, GFXDevice::kSfxBlendAlpha, 0.5f, pRectangle, 1.0f, 10.0f, 4.0f, 0.25f));
  // The scale follows the colour image, which is 2D, even though the depth image is a rectangle;
  // the depth image's sides travel in fragment parameter 2 instead.
  ExpectVector(pContext->GetVertexProgramParameter(1), 1.0f, 1.0f, 1.0f, 1.0f, "unit scale");
  // The first value is the reciprocal of the range, 1 / 4, followed by the range itself; the
  // opacity comes last.
  ExpectVector(pContext->GetFragmentProgramParameter(0), 0.25f, 4.0f, 0.0f, 0.5f, "range");
  // 0.375 is half of 1 - 0.25, so the divisor shrinks to 0 as the focus reaches 1.
  ExpectVector(pContext->GetFragmentProgramParameter(1), 1.0f / 0.375f, 0.25f, 1.0f, 0.5f, "focus");
  ExpectVector(pContext->GetFragmentProgramParameter(2), 256.0f, 4.0f, 48.0f, 20.0f, "sides");
  // From near 1 and far 10: (1 - 10) / (1 x 10) is -0.9, and 1 / (10 - 1) is a ninth.
  ExpectVector(pContext->GetFragmentProgramParameter(3), 1.0f, -0.9f, 1.0f / 9.0f, 0.0f, "depth scale");
  // Exact on purpose. Multiplying -9 by a rounded 0.1 lands on the neighbouring float, which the
  // tolerant check above would accept.
  EXPECT_EQ(pContext->GetFragmentProgramParameter(3)[1], -9.0f / 10.0f) << "divided by near x far";
  EXPECT_EQ(pContext->GetStage(1).iTexture, 0u);
  // Range 0 and focus 1 give 0 for their reciprocals.
  ASSERT_TRUE(pDevice->DrawSfxDepthBlend(pWide, GFXDevice::kSfxBlendAlpha, 0.5f, pWide, 1.0f, 10.0f, 0.0f, 1.0f));
  // The plain divisions would give infinity here, so the pass must hand over exactly 0.
  EXPECT_EQ(pContext->GetFragmentProgramParameter(0)[0], 0.0f);
  EXPECT_EQ(pContext->GetFragmentProgramParameter(1)[0], 0.0f);

  // A null texture of either kind draws nothing.
  EXPECT_FALSE(pDevice->DrawSfxHiPass(nullptr, GFXDevice::kSfxBlendAlpha, 1.0f, 0.5f, 0.5f));
  // The first image is valid in this call and the next, so the refusal comes from the missing
  // second one.
  EXPECT_FALSE(pDevice->DrawSfxSaturation(pWide, GFXDevice::kSfxBlendAlpha, 1.0f, nullptr, 0.5f));
  EXPECT_FALSE(pDevice->DrawSfxDepthBlend(pWide, GFXDevice::kSfxBlendAlpha, 1.0f, nullptr, 1, 10, 4, 0.25f));
  EXPECT_TRUE(pDevice->DrawSfxEnd());
  pDevice->EndScene();
}

TEST_F(GFXDeviceFullScreenPassesTest, DistortionClampsItsSettingsAndTheImagePassesNeedTheirImages) {
  if (!Programs()) GTEST_SKIP() << "the display's driver runs no programs";
  GFXTexture* pTexture = Texture(64, 64, 0xFF0000u);
  ASSERT_NE(pTexture, nullptr);
  ASSERT_TRUE(pDevice->BeginScene(true));
  ASSERT_TRUE(pDevice->DrawSfxBegin());
  struct Case {
    // The first two rows push every setting past one of its limits: the amount is held to 0 to 1,
    // the speed to 0 to 10 and the frequency to 0.1 to 1000. The third lies inside them and must
    // arrive unchanged.
    float fAmount, fSpeed, fFrequency;
    float aExpected[3];  // amount, speed, frequency used
  };
  Case const aCases[] = {
      {-1.0f, 20.0f, 0.0f, {0.0f, 10.0f, 0.1f}},
      {2.0f, -3.0f, 5000.0f, {1.0f, 0.0f, 1000.0f}},
      {0.5f, 2.0f, 3.0f, {0.5f, 2.0f, 3.0f}},
  };
  Context const* pContext = Context::GetCurrent();
  for (Case const& c : aCases) {
    ASSERT_TRUE(pDevice->DrawSfxDistortion(pTexture, GFXDevice::kSfxBlendAlpha, 1.0f, c.fAmount, c.fSpeed,
                                           c.fFrequency));
    // The phase is time x clamped speed x two pi, so a speed of 2 makes two full turns per unit of
    // time. It is worked out after the draw and matches only while the animation time stands still
    // in between.
    float const fPhase = pDevice->GetAnimTime() * c.aExpected[1] * 6.2831855f;
    ExpectVector(pContext->GetFragmentProgramParameter(0), c.aExpected[2], c.aExpected[2], fPhase, c.aExpected[0],
                 "wave");
    ExpectVector(pContext->GetFragmentProgramParameter(1), 2.0f, -1.0f, 1.0f, 5.0f, "constants");
    ExpectVector(pContext->GetFragmentProgramParameter(2), 64.0f, 64.0f, 0.0f, 0.0f, "sides");
    // This pass runs a fragment program with no vertex program bound.
    EXPECT_EQ(pContext->GetVertexProgram(), 0u);
    EXPECT_NE(pContext->GetFragmentProgram(), 0u);
  }
  // Both images are needed by the velocity blur, the image by the distortion.
  Matrix44 oIdentity;
  oIdentity.SetIdentity();
  // Programs are known to run at this point, so false can only be put down to the null image; the
  // identity matrices merely fill the arguments.
  EXPECT_FALSE(pDevice->DrawSfxVelocityBlur(pTexture, GFXDevice::kSfxBlendAlpha, 1.0f, nullptr, oIdentity, oIdentity));
  EXPECT_FALSE(pDevice->DrawSfxDistortion(nullptr, GFXDevice::kSfxBlendAlpha, 1.0f, 0.5f, 1.0f, 1.0f));
  EXPECT_TRUE(pDevice->DrawSfxEnd());
  pDevice->EndScene();
}

TEST_F(GFXDeviceFullScreenPassesTest, WithoutProgramsOnlyTheFixedFunctionPassesDraw) {
  GFXTexture* pTexture = Texture(16, 16, 0xFF0000u);
  GFXTexture* pOther = Texture(16, 16, 0x00FF00u);
  ASSERT_TRUE(pTexture && pOther);
  pDevice->EnableVertexPrograms(false);
  pDevice->EnableFragmentPrograms(false);
  // Fatal, since the refusals below would prove nothing if programs were still in use.
  ASSERT_FALSE(pDevice->UseFragmentPrograms());
  ASSERT_TRUE(pDevice->BeginScene(true));
  ASSERT_TRUE(pDevice->DrawSfxBegin());
  GFXDevice::SfxBlendType const eAlpha = GFXDevice::kSfxBlendAlpha;
  // These passes get valid images wherever they take one, so each refusal is due to the missing
  // programs.
  EXPECT_FALSE(pDevice->DrawSfxMonochrome(pTexture, eAlpha, 1.0f, 1.0f, 1.0f, 1.0f));
  EXPECT_FALSE(pDevice->DrawSfxContrast(pTexture, eAlpha, 1.0f));
  EXPECT_FALSE(pDevice->DrawSfxLuminance(pTexture, eAlpha, 1.0f));
  EXPECT_FALSE(pDevice->DrawSfxSaturation(pTexture, eAlpha, 1.0f, pOther, 0.5f));
  EXPECT_FALSE(pDevice->DrawSfxBlur3U(pTexture, eAlpha, 1.0f));
  EXPECT_FALSE(pDevice->DrawSfxBlur3V(pTexture, eAlpha, 1.0f));
  EXPECT_FALSE(pDevice->DrawSfxDepthBlend(pTexture, eAlpha, 1.0f, pOther, 1.0f, 10.0f, 1.0f, 0.5f));
  EXPECT_FALSE(pDevice->DrawSfxHiPass(pTexture, eAlpha, 1.0f, 0.5f, 0.5f));
  EXPECT_FALSE(pDevice->DrawSfxSSAO(GFXColor(0u), eAlpha, 1.0f, 1.0f, pTexture, 1.0f, 1.0f));
  EXPECT_FALSE(pDevice->DrawSfxDepthOutline(GFXColor(0u), eAlpha, 1.0f, 1.0f, pTexture, 1.0f, 1.0f));
  // The two Sobel passes report success without programs, unlike the blurs.
  EXPECT_TRUE(pDevice->DrawSfxSobelU(pTexture, eAlpha, 1.0f));
  EXPECT_TRUE(pDevice->DrawSfxSobelV(pTexture, eAlpha, 1.0f));
  EXPECT_FALSE(pDevice->DrawSfxByPass(nullptr, eAlpha, 1.0f));

  // The by-pass still binds its image and hands the pass's parameters, as with programs.
  ASSERT_TRUE(pDevice->DrawSfxByPass(pTexture, eAlpha, 0.25f));
  Context const* pContext = Context::GetCurrent();
  EXPECT_EQ(pContext->GetStage(0).iTexture, pTexture->GetDeviceTexture());
  ExpectVector(pContext->GetVertexProgramParameter(0), 0.0f, 0.0f, 0.0f, 0.0f, "origin");
  ExpectVector(pContext->GetVertexProgramParameter(1), 1.0f, 1.0f, 1.0f, 1.0f, "scale");
  // The by-pass puts its opacity in the last value alone, where the blur repeats it in all four.
  ExpectVector(pContext->GetFragmentProgramParameter(0), 0.0f, 0.0f, 0.0f, 0.25f, "opacity");
  EXPECT_EQ(pContext->GetRenderState(Context::kRSBlending), 1u);
  // The colour pass draws through the fixed function too.
  EXPECT_TRUE(pDevice->DrawSfxColor(GFXColor(0x0000FFFFu), GFXDevice::kSfxBlendReplace, 1.0f));
  // The by-pass left its red image on stage 0; the colour pass has to unbind it, or the fill could
  // be textured.
  EXPECT_EQ(pContext->GetStage(0).iTexture, 0u);
  std::vector<unsigned int> const aPixels = Testing::TargetPixels(pDevice->GetRenderTarget(), kSide, kSide);
  ASSERT_EQ(aPixels.size(), size_t(kSide * kSide));
  // Index 515 is row 16, column 3. Blending is off at a factor of 1, so the blue is exact.
  EXPECT_EQ(aPixels[kSide * kSide / 2 + 3], 0x0000FFu);
  EXPECT_TRUE(pDevice->DrawSfxEnd());
  pDevice->EndScene();
}

}  // namespace
}  // namespace Veldra::EngineCore
