// Gathering 2D shapes into batches, on a hidden 200 by 120 window of the test display (Mesa's
// llvmpipe) on both branches: each scene is drawn shape by shape and then gathered, and the two
// pictures read back must be the same to the last bit: tiles two pixels apart with their smoothed
// borders and labels, tiles that touch, translucent shapes overlapping in an order that matters,
// shapes that cannot be gathered (turned, round, lines, a text with a cursor) between gathered ones,
// cropped and textured rectangles, a full-screen shade between two layers, and more states than the
// batches hold. Tiles that do not overlap draw each kind of shape in one draw.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXFont.h"
#include "LowLevel/Graphics/GFXPixelBuffer.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {
namespace {

constexpr unsigned int kWidth = 200;
constexpr unsigned int kHeight = 120;

class GFXDevice2DBatchTest : public KernelTesting::KernelTest {
public:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pDevice = oKernel.GetGraphicsDevice();
  }
  void TearDown() override {
    if (pFont) pFont->Release();
    if (pTexture) pTexture->Release();
    if (pDevice) pDevice->Shutdown();
    KernelTest::TearDown();
  }

  // A grey texture with a translucent corner, which is also the font's: glyphs show as blocks.
  void MakeTextureAndFont() {
    pTexture = GFXTexture::CreateTemporary();
    ResourceFactory* pFactory = oKernel.GetResourceFactory();
    pFont = static_cast<GFXFont*>(pFactory->CreateTemporaryResource(Resource::kTypeFont));
    ASSERT_TRUE(pTexture && pFont);
    std::vector<unsigned char> aTexels(64 * 64 * 4, 0x90);
    for (unsigned int i = 0; i < 32 * 64; ++i) aTexels[4 * i + 3] = 0x40;
    ASSERT_TRUE(pTexture->CreateColor32(64, 64, GFXTexture::kUsageStatic, GFXColor(0u), aTexels.data(),
                                        GFXTexture::kFormatR8G8B8A8, false));
    pFont->SetFontType(GFXFont::kFontTypeStatic);
    pFont->StaticFontSetTexture(pTexture);
    for (unsigned int g = 0; g < 256; ++g) pFont->StaticFontSetGlyphWidth(static_cast<unsigned char>(g), 0.4f);
  }

  void Box(float x0, float y0, float x1, float y1, bool bFilled, unsigned int iColor, GFXTexture const* p = nullptr,
           float fAngle = 0.0f) {
    pDevice->Draw2DRectangle(Vector2(x0, y0), Vector2(x1, y1), fAngle, bFilled, GFXColor(iColor), 0, p, 0, 0, 0, 0, 0,
                             0, 1, 1, 1, 1, 1);
  }
  void Label(float x0, float y0, float x1, float y1, char const* pText, unsigned int iColor,
             unsigned short iCursor = 0xFFFF) {
    pDevice->Draw2DText(Vector2(x0, y0), Vector2(x1, y1), 0.0f, pText, false, false, pFont, GFXColor(iColor), 0, 0.5f,
                        1, 0, false, 0.05f, 0.05f, iCursor, GFXColor(0xFF00FFFFu), 0xFFFF, 0xFFFF, 0, 0, 0, 0, false,
                        false, nullptr);
  }
  // A grid of labelled tiles with borders, each fMarginPixels inside its cell.
  void Tiles(unsigned int iColumns, unsigned int iRows, float fMarginPixels) {
    float const w = 2.0f / float(iColumns), h = 2.0f / float(iRows);
    float const gx = 2.0f * fMarginPixels / float(kWidth), gy = 2.0f * fMarginPixels / float(kHeight);
    for (unsigned int r = 0; r < iRows; ++r) {
      for (unsigned int c = 0; c < iColumns; ++c) {
        float const x0 = -1.0f + w * float(c) + gx, y0 = -1.0f + h * float(r) + gy;
        float const x1 = x0 + w - 2.0f * gx, y1 = y0 + h - 2.0f * gy;
        Box(x0, y0, x1, y1, true, 0x806040FFu, pTexture);
        Label(x0, y0, x1, y1, "ok", 0xFFFFFFFFu);
        Box(x0, y0, x1, y1, false, 0x000000FFu);
      }
    }
  }

  // The scene drawn in one 2D pass, gathered or not, read back as RGB rows.
  std::vector<unsigned char> Picture(std::function<void()> const& fScene, bool bGathered) {
    std::vector<unsigned char> a;
    pDevice->SetClearColor(GFXColor(0x203040FFu));
    if (!pDevice->BeginScene(true) || !pDevice->Draw2DBegin(false)) return a;
    if (bGathered) pDevice->Draw2DBatchBegin();
    fScene();
    pDevice->Draw2DEnd();
    pDevice->EndScene();
    GFXPixelBuffer* pBuffer = nullptr;
    if (!GFXPixelBuffer::Create(kWidth * kHeight, GFXPixelBuffer::kPixelFormatRGB, pBuffer)) return a;
    if (pDevice->GetRenderTarget()->CopyToPixelBuffer(pBuffer, 0, 0, kWidth, kHeight) &&
        pBuffer->Lock(GFXPixelBuffer::kLockModeRead, 0, kWidth * kHeight)) {
      unsigned char const* p = pBuffer->GetLockedData(0);
      a.assign(p, p + kWidth * kHeight * 3);
      pBuffer->Unlock();
    }
    pBuffer->Release();
    return a;
  }

  GFXDevice* pDevice = nullptr;
  GFXTexture* pTexture = nullptr;
  GFXFont* pFont = nullptr;
};

TEST_F(GFXDevice2DBatchTest, GatheredShapesShowWhatTheyShowOneByOne) {
  struct Scene {
    char const* pName;
    std::function<void(GFXDevice2DBatchTest&)> fDraw;
  };
  Scene const aScenes[] = {
      {"tiles two pixels apart", [](GFXDevice2DBatchTest& t) { t.Tiles(10, 6, 1.0f); }},
      {"tiles one pixel apart", [](GFXDevice2DBatchTest& t) { t.Tiles(10, 6, 0.5f); }},
      {"tiles that touch", [](GFXDevice2DBatchTest& t) { t.Tiles(8, 5, 0.0f); }},
      {"translucent overlaps in order",
       [](GFXDevice2DBatchTest& t) {
         t.Box(-0.9f, -0.9f, 0.1f, 0.1f, true, 0xFF000080u);
         t.Box(-0.5f, -0.5f, 0.5f, 0.5f, true, 0x0000FF80u);
         t.Box(-0.1f, -0.1f, 0.9f, 0.9f, true, 0xFF000080u);  // over the blue: not with the first red
         t.Box(0.6f, -0.9f, 0.9f, -0.6f, true, 0xFF000080u);  // apart: with the first red
         t.Box(-0.5f, -0.5f, 0.5f, 0.5f, false, 0x00FF00FFu);
         t.Label(-0.9f, -0.9f, 0.1f, 0.1f, "over", 0xFFFF00C0u);
         t.Box(-0.95f, -0.2f, 0.95f, 0.2f, true, 0x00FFFF60u, t.pTexture);
       }},
      {"shapes drawn alone in between",
       [](GFXDevice2DBatchTest& t) {
         t.Tiles(5, 3, 2.0f);
         t.Box(-0.6f, -0.6f, 0.6f, 0.6f, true, 0xFFFF0080u, nullptr, 0.3f);
         t.pDevice->Draw2DEllipsoid(Vector2(-0.3f, -0.8f), Vector2(0.3f, 0.8f), 0.0f, true, GFXColor(0x00FF0080u), 0,
                                    nullptr, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
         t.pDevice->Draw2DLine(Vector2(-1.0f, -1.0f), Vector2(1.0f, 1.0f), GFXColor(0xFFFFFFFFu), 0);
         t.Label(-0.8f, 0.2f, 0.2f, 0.6f, "edit", 0xFFFFFFFFu, 2);
         t.Tiles(7, 4, 3.0f);
       }},
      {"cropped, offset and turned textures",
       [](GFXDevice2DBatchTest& t) {
         t.pDevice->Draw2DRectangle(Vector2(-0.9f, -0.9f), Vector2(0.1f, 0.1f), 0.0f, true, GFXColor(0x808080FFu), 0,
                                    t.pTexture, 0.25f, 0, 0.1f, 0, 0.2f, 0.1f, 2.0f, 1.5f, 0, 0, 0);
         t.pDevice->Draw2DRectangle(Vector2(-0.2f, -0.9f), Vector2(0.9f, 0.0f), 0.0f, true, GFXColor(0xFF8080C0u), 2,
                                    t.pTexture, 0, 0, 0, 0.3f, 0, 0, 1, 1, 1, 1, 1);
         t.Box(-0.5f, -0.5f, 0.5f, 0.5f, true, 0x8080FFFFu, t.pTexture, 0.5f);
         t.Box(0.2f, 0.2f, 0.8f, 0.8f, false, 0xFFFFFFFFu);
       }},
      {"a shade between two layers",
       [](GFXDevice2DBatchTest& t) {
         t.Tiles(6, 4, 2.0f);
         t.Box(-1.0f, -1.0f, 1.0f, 1.0f, true, 0x00000080u);
         t.Tiles(12, 8, 1.0f);
       }},
      {"more states than batches",
       [](GFXDevice2DBatchTest& t) {
         for (unsigned int i = 0; i < 150; ++i) {
           float const x = -0.95f + 0.012f * float(i), y = -0.9f + 0.01f * float(i % 60);
           t.Box(x, y, x + 0.1f, y + 0.3f, (i % 3) != 0, 0x10204080u + (i << 24) + (i << 8));
         }
         for (unsigned int i = 0; i < 40; ++i) {
           t.Box(-1.0f + 0.01f * float(i), -1.0f, 1.0f, 1.0f - 0.01f * float(i), true, 0x40404010u + (i << 16));
         }
       }},
  };
  for (bool bSoftware : {false, true}) {
    SCOPED_TRACE(bSoftware ? "software" : "hardware");
    ASSERT_TRUE(pDevice->Init(0, 0, kWidth, kHeight, false, false, 0, false, nullptr, false, bSoftware));
    ASSERT_NO_FATAL_FAILURE(MakeTextureAndFont());
    for (Scene const& o : aScenes) {
      SCOPED_TRACE(o.pName);
      auto const fScene = [&] { o.fDraw(*this); };
      std::vector<unsigned char> const aAlone = Picture(fScene, false);
      std::vector<unsigned char> const aGathered = Picture(fScene, true);
      ASSERT_EQ(aAlone.size(), kWidth * kHeight * 3);
      ASSERT_EQ(aGathered.size(), aAlone.size());
      unsigned int iFirst = 0;
      while (iFirst < aAlone.size() && aAlone[iFirst] == aGathered[iFirst]) ++iFirst;
      EXPECT_EQ(iFirst, aAlone.size()) << "first differing pixel at " << (iFirst / 3) % kWidth << ","
                                       << (iFirst / 3) / kWidth;
    }
    pFont->Release();
    pTexture->Release();
    pFont = nullptr;
    pTexture = nullptr;
    pDevice->Shutdown();
  }
}

TEST_F(GFXDevice2DBatchTest, TilesApartDrawEachKindOfShapeInOneDraw) {
  ASSERT_TRUE(pDevice->Init(0, 0, kWidth, kHeight, false, false, 0, false, nullptr, false, false));
  ASSERT_NO_FATAL_FAILURE(MakeTextureAndFont());
  ASSERT_TRUE(pDevice->BeginScene(true) && pDevice->Draw2DBegin(false));
  pDevice->Draw2DBatchBegin();
  EXPECT_TRUE(pDevice->Is2DBatching());
  Tiles(10, 6, 1.0f);
  // Nothing is drawn until the flush; then the borders, last, in one range of 60 x 4 line pairs.
  pDevice->Draw2DBatchFlush();
  EXPECT_EQ(pDevice->Get2DRangeEnd() - pDevice->Get2DRangeFirst(), 60u * 8u);
  pDevice->Draw2DEnd();
  EXPECT_FALSE(pDevice->Is2DBatching());
  pDevice->EndScene();
}

}  // namespace
}  // namespace Veldra::EngineCore
