// The special fragment programs that read a depth image, drawn on the test display (Mesa's
// llvmpipe) over a white window and blended by their alpha: ambient occlusion darkening a crease but
// neither flat slopes nor the edge of a nearer object, and the depth outline on the near side of a
// depth edge. A rectangle colour texture stands in for the depth image (its red channel is read as
// the depth); every pixel is compared with the same arithmetic done here.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "Support/TexturedQuad.h"

namespace Veldra::EngineCore {
namespace {

using Context = GFXDeviceContext;

constexpr int kWidth = 80, kHeight = 60;
// Near 1 and far 10: linear depth = (1 / 9) / (1 - 0.9 depth).
constexpr float kLinear[4] = {1.0f, -0.9f, 1.0f / 9.0f, 0.0f};

class GFXDeviceDepthProgramsTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pDevice = oKernel.GetGraphicsDevice();
    ASSERT_TRUE(pDevice->Init(0, 0, kWidth, kHeight, false, false, 0, false, nullptr, false, false));
  }
  void TearDown() override {
    if (pDepth) pDepth->Release();
    KernelTest::TearDown();
  }

  // The depth image, bytes by (x, y) from the lower-left corner, as a rectangle texture.
  template <typename F>
  void MakeDepth(F Depth) {
    aDepth.assign(kWidth * kHeight, 0);
    std::vector<unsigned char> aTexels(kWidth * kHeight * 4, 255);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) aDepth[y * kWidth + x] = aTexels[(y * kWidth + x) * 4] = Depth(x, y);
    }
    // Both programs read a rectangle: the device keeps this image's odd sides as one only where it
    // cannot take any size as a 2D texture, so it is told it cannot.
    const_cast<GFXDevice::Caps*>(pDevice->GetCaps())->Set(GFXDevice::Caps::kNonPowerOfTwoTextures, false);
    pDepth = GFXTexture::CreateTemporary();
    ASSERT_NE(pDepth, nullptr);
    ASSERT_TRUE(pDepth->CreateColor32(kWidth, kHeight, GFXTexture::kUsageStatic, GFXColor(0u), aTexels.data(),
                                      GFXTexture::kFormatR8G8B8A8, false));
    ASSERT_TRUE(pDepth->IsRectangle());
  }
  // The linear depth the nearest texel at (x, y) gives, coordinates clamped to the image.
  float Sample(float x, float y) const {
    int const i = std::clamp(int(std::floor(x)), 0, kWidth - 1), j = std::clamp(int(std::floor(y)), 0, kHeight - 1);
    return kLinear[2] / (aDepth[j * kWidth + i] / 255.0f * kLinear[1] + kLinear[0]);
  }

  // The program over the whole window, the depth image on stage 0 in texels, locals 0 and 1 as given
  // and 2 the linear depth; blended by its alpha over white. The window's pixels, bottom row first.
  std::vector<unsigned int> Draw(unsigned int iNumber, float const aColour[4], float const aRange[4]) {
    std::vector<unsigned int> aPixels;
    pDevice->SetClearColor(GFXColor(0xFFFFFFFFu));
    if (!pDevice->BeginScene(true)) return aPixels;
    EXPECT_TRUE(pDevice->DrawSfxBegin());
    EXPECT_TRUE(pDevice->SetupSpecialLinkedProgram(5, iNumber));
    Context* pContext = Context::GetCurrent();
    pContext->SetVertexProgramParameter(0, 0.0f, 0.0f, 0.0f, 0.0f);
    pContext->SetVertexProgramParameter(1, float(kWidth), float(kHeight), 1.0f, 1.0f);
    pContext->SetFragmentProgramParameter(0, 30, aColour[0], aColour[1], aColour[2], aColour[3]);
    pContext->SetFragmentProgramParameter(1, 31, aRange[0], aRange[1], aRange[2], aRange[3]);
    pContext->SetFragmentProgramParameter(2, 32, kLinear[0], kLinear[1], kLinear[2], kLinear[3]);
    pContext->SetTexture(0, pDepth->GetDeviceTexture(), false);
    pContext->SetTextureStageState(0, Context::kTSMinFilter, Context::kMinNearest);
    pContext->SetTextureStageState(0, Context::kTSMagFilter, Context::kMagNearest);
    pContext->SetRenderState(Context::kRSBlending, 1);
    pDevice->SetPrimitiveType(GFXDevice::kPrimitiveTriangleFan);
    pDevice->DrawPrimitives_GL();
    aPixels = Testing::TargetPixels(pDevice->GetRenderTarget(), kWidth, kHeight);
    pDevice->DrawSfxEnd();
    pDevice->EndScene();
    return aPixels;
  }
  // The colour blended by alpha over white.
  static unsigned int Over(float const aColour[4], float fAlpha) {
    fAlpha = std::clamp(fAlpha, 0.0f, 1.0f);
    unsigned int iPixel = 0;
    for (int c = 0; c < 3; ++c) {
      iPixel = (iPixel << 8) | unsigned(std::lround(255.0f * (1.0f - fAlpha + aColour[c] * fAlpha)));
    }
    return iPixel;
  }

  GFXDevice* pDevice = nullptr;
  GFXTexture* pDepth = nullptr;
  std::vector<unsigned char> aDepth;
};

// The lower half: a crease along x = 40, each side a slope toward it; the upper half: a nearer
// object on the left, its edge at x = 40. Twelve samples at radius 3 texels; pairs count 5 times
// their hollow, and nothing across a step above 0.2.
TEST_F(GFXDeviceDepthProgramsTest, AmbientOcclusionDarkensACreaseOnly) {
  ASSERT_NE(pDevice->GenSpecialFragmentProgramString_ARBFP(45), nullptr);
  MakeDepth([](int x, int y) { return y < 30 ? 230 - 2 * std::abs(x - 40) : (x < 40 ? 100 : 230); });
  float const aColour[4] = {0.2f, 0.4f, 0.6f, 0.8f}, aRange[4] = {3.0f, 5.0f, 0.2f, 0.0f};
  std::vector<unsigned int> const aPixels = Draw(45, aColour, aRange);
  ASSERT_EQ(aPixels.size(), size_t(kWidth * kHeight));

  static constexpr float kDirections[6][2] = {{1.0f, 0.0f},  {0.4330127f, 0.25f},      {0.375f, 0.6495191f},
                                              {0.0f, 1.0f},  {-0.25f, 0.4330127f},    {-0.6495191f, 0.375f}};
  auto Expected = [&](int x, int y) {
    float const cx = x + 0.5f, cy = y + 0.5f, fCentre = Sample(cx, cy);
    float fDark = 0.0f;
    for (auto const& d : kDirections) {
      float const sx = d[0] * aRange[0], sy = d[1] * aRange[0];
      float const a = fCentre - Sample(cx + sx, cy + sy), b = fCentre - Sample(cx - sx, cy - sy);
      if (std::max(std::fabs(a), std::fabs(b)) < aRange[2]) fDark += std::clamp((a + b) * aRange[1], 0.0f, 1.0f) / 6.0f;
    }
    return Over(aColour, fDark * aColour[3]);
  };
  int iWrong = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      unsigned int const iPixel = aPixels[y * kWidth + x];
      if (!Testing::NearColour(iPixel, Expected(x, y), 3) && ++iWrong <= 5) {
        ADD_FAILURE() << x << ", " << y << ": " << std::hex << iPixel << " for " << Expected(x, y);
      }
    }
  }
  EXPECT_EQ(iWrong, 0);
  EXPECT_LT(int(aPixels[15 * kWidth + 40] >> 16), 225) << "the crease darkens";
  EXPECT_EQ(aPixels[15 * kWidth + 20], 0xFFFFFFu) << "a slope does not";
  for (int x : {36, 39, 40, 43}) EXPECT_EQ(aPixels[45 * kWidth + x], 0xFFFFFFu) << "no halo at an object's edge " << x;
}

// A nearer rectangle (x 20 to 49, y 15 to 39) on a far background; neighbours one texel away, an
// edge from 0.1 of linear depth. Its border ring takes the outline: red at three quarters.
TEST_F(GFXDeviceDepthProgramsTest, TheDepthOutlineRunsAlongTheNearSideOfADepthEdge) {
  ASSERT_NE(pDevice->GenSpecialFragmentProgramString_ARBFP(47), nullptr);
  auto const Inside = [](int x, int y) { return x >= 20 && x < 50 && y >= 15 && y < 40; };
  MakeDepth([&](int x, int y) { return Inside(x, y) ? 120 : 240; });
  float const aColour[4] = {1.0f, 0.0f, 0.0f, 0.75f}, aRange[4] = {1.0f, 0.1f, 0.0f, 0.0f};
  std::vector<unsigned int> const aPixels = Draw(47, aColour, aRange);
  ASSERT_EQ(aPixels.size(), size_t(kWidth * kHeight));
  int iOutlined = 0, iWrong = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      float fFarthest = -1.0f;
      for (int j = -1; j <= 1; ++j) {
        for (int i = -1; i <= 1; ++i) {
          if (i || j) fFarthest = std::max(fFarthest, Sample(x + 0.5f + i, y + 0.5f + j) - Sample(x + 0.5f, y + 0.5f));
        }
      }
      bool const bEdge = fFarthest >= aRange[1];
      EXPECT_EQ(bEdge, Inside(x, y) && !(Inside(x - 1, y) && Inside(x + 1, y) && Inside(x, y - 1) && Inside(x, y + 1)));
      unsigned int const iPixel = aPixels[y * kWidth + x];
      iOutlined += iPixel != 0xFFFFFFu;
      if (!Testing::NearColour(iPixel, Over(aColour, bEdge ? aColour[3] : 0.0f), 2) && ++iWrong <= 5) {
        ADD_FAILURE() << x << ", " << y << ": " << std::hex << iPixel;
      }
    }
  }
  EXPECT_EQ(iWrong, 0);
  EXPECT_EQ(iOutlined, 2 * 30 + 2 * 23);
  EXPECT_TRUE(Testing::NearColour(aPixels[15 * kWidth + 30], 0xFF4040u, 2)) << std::hex << aPixels[15 * kWidth + 30];
}

}  // namespace
}  // namespace Veldra::EngineCore
