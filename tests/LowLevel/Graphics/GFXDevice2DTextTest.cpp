// The device's 2D text on a hidden 128 by 128 window of the test display (Mesa's llvmpipe): the glyph
// quads a text leaves in the 2D rendering buffer (justified lines stretching only themselves, a top
// clip cutting quads and texture coordinates alike, carriage returns, right-to-left order, the grid of
// 256- and 16-glyph fonts, lines placed from the top or the middle and cut at the screen's edges, a
// text longer than the ring), how glyphs are sampled and blended, where the cursor goes, the
// refusals, and a two-line label in a font with a solid white glyph texture read back on both
// branches for each alignment.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/ImageUtils.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXFont.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/TempFolder.h"
#include "Support/TexturedQuad.h"

namespace Veldra::EngineCore {
namespace {

using Testing::NearColour;

struct TextOptions {
  unsigned char iHAlign = 1;  // left
  unsigned char iVAlign = 1;  // top
  float fHeight = 0.25f;
  bool bUTF8 = false;
  bool bRightToLeft = false;
  unsigned short iCursor = 0xFFFF;
  float fTopClip = 0.0f;
};

struct GlyphVertex {
  float x, y, u, v;
};

class GFXDevice2DTextTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    oKernel.SetWorkPath((oTemp.Path("work") + "/").c_str());
    oTemp.MakeFolder("work/Resources/Textures");
    pDevice = oKernel.GetGraphicsDevice();
    pFactory = oKernel.GetResourceFactory();
  }
  void TearDown() override {
    if (pFont) pFont->Release();
    if (pTexture) pTexture->Release();
    if (pDevice) pDevice->Shutdown();
    KernelTest::TearDown();
  }

  bool Open(bool bSoftware) {
    return pDevice->Init(0, 0, 128, 128, false, false, 0, false, nullptr, false, bSoftware);
  }
  // A static font whose glyphs are full cells, on a texture with nothing on the device.
  void MakeFont(GFXFont::FontType eType = GFXFont::kFontTypeStatic) {
    pTexture = static_cast<GFXTexture*>(pFactory->CreatePersistantResource(Resource::kTypeTexture, "Glyphs"));
    pFont = static_cast<GFXFont*>(pFactory->CreatePersistantResource(Resource::kTypeFont, "Label"));
    ASSERT_TRUE(pTexture && pFont);
    pFont->SetFontType(eType);
    pFont->StaticFontSetTexture(pTexture);
  }
  bool Begin() { return pDevice->BeginScene(true) && pDevice->Draw2DBegin(false); }
  void End() {
    pDevice->Draw2DEnd();
    pDevice->EndScene();
  }
  bool Text(char const* pText, TextOptions const& o = TextOptions(), Vector2 const& a = Vector2(-1.0f, -1.0f),
            Vector2 const& b = Vector2(1.0f, 1.0f), GFXFont* pWith = nullptr) {
    return pDevice->Draw2DText(a, b, 0.0f, pText, o.bUTF8, o.bRightToLeft, pWith ? pWith : pFont, GFXColor(0x808080FFu), 0,
                               o.fHeight, o.iHAlign, o.iVAlign, false, 0.0f, 0.0f, o.iCursor, GFXColor(0xFF0000FFu), 0, 0,
                               0.0f, 0.0f, o.fTopClip, 0.0f, false, false, nullptr);
  }
  // The last batch's vertices.
  std::vector<GlyphVertex> Vertices() {
    std::vector<GlyphVertex> a;
    GFXVertexBuffer* pBuffer = pDevice->Get2DRenderingBuffer();
    unsigned int const iCount = pDevice->Get2DRangeEnd() - pDevice->Get2DRangeFirst();
    if (!pBuffer || !pBuffer->Lock(GFXVertexBuffer::kLockModeRead, pDevice->Get2DRangeFirst(), iCount)) return a;
    for (unsigned int i = 0; i < iCount; ++i) {
      a.push_back({pBuffer->GetPosition(i)[0], pBuffer->GetPosition(i)[1], pBuffer->GetTexCoord(i, 0)[0],
                   pBuffer->GetTexCoord(i, 0)[1]});
    }
    pBuffer->Unlock();
    return a;
  }
  // The left edge of each glyph (the first vertex of its quad).
  std::vector<float> Lefts() {
    std::vector<float> a;
    std::vector<GlyphVertex> const aVertices = Vertices();
    for (std::size_t i = 0; i < aVertices.size(); i += 4) a.push_back(aVertices[i].x);
    return a;
  }
  Matrix44 Model() const {
    Matrix44 o;
    pDevice->GetModelMatrix(o);
    return o;
  }

  Testing::TempFolder oTemp;
  GFXDevice* pDevice = nullptr;
  ResourceFactory* pFactory = nullptr;
  GFXTexture* pTexture = nullptr;
  GFXFont* pFont = nullptr;
};

// The box is the whole square, 2 wide and high, on a square window: glyphs a quarter of the box high
// are 0.5 wide and high, four to a line.

TEST_F(GFXDevice2DTextTest, AJustifiedLineStretchesOnlyItself) {
  ASSERT_TRUE(Open(false));
  ASSERT_TRUE(pDevice->GetCaps()->Has(GFXDevice::Caps::kQuads));
  MakeFont();
  ASSERT_TRUE(Begin());
  TextOptions o;
  o.iHAlign = 3;
  // Wrapped lines fill the box; the last line keeps its glyphs' own width.
  ASSERT_TRUE(Text("aa bb cc", o));
  EXPECT_EQ(Lefts(), (std::vector<float>{0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.5f}));
  // Lines that end at a line feed are not stretched.
  ASSERT_TRUE(Text("aa\nbb\ncc", o));
  EXPECT_EQ(Lefts(), (std::vector<float>{0.0f, 0.5f, 0.0f, 0.5f, 0.0f, 0.5f}));
  // Other alignments.
  o.iHAlign = 0;
  ASSERT_TRUE(Text("a\nbbb", o));
  EXPECT_EQ(Lefts(), (std::vector<float>{0.75f, 0.25f, 0.75f, 1.25f}));
  o.iHAlign = 2;
  ASSERT_TRUE(Text("a\nbbb", o));
  EXPECT_EQ(Lefts(), (std::vector<float>{1.5f, 0.5f, 1.0f, 1.5f}));
  End();
}

TEST_F(GFXDevice2DTextTest, ATopClipCutsGlyphsAndTheirTextureCoordinates) {
  ASSERT_TRUE(Open(false));
  MakeFont();
  ASSERT_TRUE(Begin());
  TextOptions o;
  o.fHeight = 0.5f;  // glyphs 1 high: the line runs from 1 to 2 above the box's bottom
  ASSERT_TRUE(Text("a", o));
  std::vector<GlyphVertex> aWhole = Vertices();
  ASSERT_EQ(aWhole.size(), 4u);
  float const c = 1.0f / 16.0f;  // 'a' (97) is in column 1, row 6 from the top
  EXPECT_FLOAT_EQ(aWhole[0].y, 1.0f);
  EXPECT_FLOAT_EQ(aWhole[1].y, 2.0f);
  EXPECT_FLOAT_EQ(aWhole[0].u, c);
  EXPECT_FLOAT_EQ(aWhole[2].u, 2.0f * c);
  EXPECT_FLOAT_EQ(aWhole[0].v, 1.0f - 7.0f * c);
  EXPECT_FLOAT_EQ(aWhole[1].v, 1.0f - 6.0f * c);

  // A quarter of the box cut from its top: the upper half of the line.
  o.fTopClip = 0.25f;
  ASSERT_TRUE(Text("a", o));
  std::vector<GlyphVertex> aCut = Vertices();
  ASSERT_EQ(aCut.size(), 4u);
  EXPECT_FLOAT_EQ(aCut[0].y, 1.0f);
  EXPECT_FLOAT_EQ(aCut[1].y, 1.5f);
  EXPECT_FLOAT_EQ(aCut[2].y, 1.5f);
  EXPECT_FLOAT_EQ(aCut[0].v, 1.0f - 7.0f * c);
  EXPECT_FLOAT_EQ(aCut[1].v, 1.0f - 6.5f * c);
  End();
}

TEST_F(GFXDevice2DTextTest, GlyphsSitInTheirCellsAndLines) {
  ASSERT_TRUE(Open(false));
  MakeFont();
  pFont->StaticFontSetGlyphWidth('a', 0.2f);  // byte 51
  ASSERT_TRUE(Begin());
  // A carriage return takes no room.
  ASSERT_TRUE(Text("a\rb"));
  std::vector<float> aLefts = Lefts();
  ASSERT_EQ(aLefts.size(), 2u);
  EXPECT_FLOAT_EQ(aLefts[1], 0.5f * 51.0f / 255.0f);
  // Right to left: b first.
  TextOptions o;
  o.bRightToLeft = true;
  ASSERT_TRUE(Text("ab", o));
  std::vector<GlyphVertex> aVertices = Vertices();
  ASSERT_EQ(aVertices.size(), 8u);
  EXPECT_FLOAT_EQ(aVertices[0].u, 2.0f / 16.0f) << "b is in column 2";
  // The second line lies one glyph height lower.
  ASSERT_TRUE(Text("a\nb"));
  aVertices = Vertices();
  ASSERT_EQ(aVertices.size(), 8u);
  EXPECT_FLOAT_EQ(aVertices[0].y, 1.5f);
  EXPECT_FLOAT_EQ(aVertices[4].y, 1.0f);
  // A numeric font's 16 glyphs lie in a 4 by 4 grid: '5' in column 1, row 1.
  GFXFont* pNumeric = static_cast<GFXFont*>(pFactory->CreatePersistantResource(Resource::kTypeFont, "Digits"));
  ASSERT_NE(pNumeric, nullptr);
  pNumeric->SetFontType(GFXFont::kFontTypeStaticNumeric);
  pNumeric->StaticFontSetTexture(pTexture);
  ASSERT_TRUE(Text("5", TextOptions(), Vector2(-1.0f, -1.0f), Vector2(1.0f, 1.0f), pNumeric));
  aVertices = Vertices();
  ASSERT_EQ(aVertices.size(), 4u);
  EXPECT_FLOAT_EQ(aVertices[0].u, 0.25f);
  EXPECT_FLOAT_EQ(aVertices[1].v, 0.75f);
  pNumeric->Release();
  End();
}

// Where the lines' bottoms lie, relative to the box's first corner: from the top or centred on the
// whole text; a line above the screen's top is left out for one more below, and a text taller than
// the screen keeps only the lines that fit it and two more.
TEST_F(GFXDevice2DTextTest, LinesStackFromTheTopOrTheMiddleAndStopAtTheScreensEdges) {
  ASSERT_TRUE(Open(false));
  MakeFont();
  ASSERT_TRUE(Begin());
  struct Case {
    char const* pText;
    unsigned char iVAlign;
    float y0, y1;
    std::vector<float> aBottoms;
  };
  Case const aCases[] = {
      {"a", 1, -1.0f, 1.0f, {1.5f}},
      {"a", 0, -1.0f, 1.0f, {0.75f}},
      {"a\nb", 0, -1.0f, 1.0f, {1.0f, 0.5f}},
      // The box reaches 1 above the screen: its first line would stand from 1.5 to 2.
      {"a\nb\nc", 1, 0.0f, 2.0f, {1.0f, 0.5f}},
      // A box 8 high holding eight lines: four fill the screen's height of 2, two more are kept.
      {"a\na\na\na\na\na\na\na", 1, -7.0f, 1.0f, {7.5f, 7.0f, 6.5f, 6.0f, 5.5f, 5.0f}},
  };
  for (Case const& oCase : aCases) {
    TextOptions o;
    o.iVAlign = oCase.iVAlign;
    o.fHeight = 1.0f / (2.0f * (oCase.y1 - oCase.y0));  // glyphs 0.5 high on the screen's scale of 2
    ASSERT_TRUE(Text(oCase.pText, o, Vector2(-1.0f, oCase.y0), Vector2(1.0f, oCase.y1)));
    std::vector<GlyphVertex> const aVertices = Vertices();
    std::vector<float> aBottoms;
    for (std::size_t i = 0; i < aVertices.size(); i += 4) aBottoms.push_back(aVertices[i].y);
    EXPECT_EQ(aBottoms, oCase.aBottoms) << oCase.pText << " " << int(oCase.iVAlign);
  }
  // The line left out above the screen is the first one.
  ASSERT_TRUE(Text("a\nb\nc", TextOptions(), Vector2(-1.0f, 0.0f), Vector2(1.0f, 2.0f)));
  EXPECT_FLOAT_EQ(Vertices()[0].u, 2.0f / 16.0f) << "b is in column 2";
  End();
}

TEST_F(GFXDevice2DTextTest, ATextLongerThanTheRingDrawsTheGlyphsThatFit) {
  ASSERT_TRUE(Open(false));
  MakeFont();
  ASSERT_TRUE(Begin());
  std::string sText;
  for (unsigned int i = 0; i < 2000; ++i) sText += "aaa ";
  TextOptions o;
  o.fHeight = 0.001f;
  ASSERT_TRUE(Text(sText.c_str(), o));
  EXPECT_EQ(pDevice->Get2DRangeFirst(), 0u);
  EXPECT_EQ(pDevice->Get2DRangeEnd(), 4096u) << "a full ring of quads";
  std::vector<GlyphVertex> const aVertices = Vertices();
  ASSERT_EQ(aVertices.size(), 4096u);
  EXPECT_LT(aVertices.back().x, 2.0f) << "inside the box";
  End();
}

TEST_F(GFXDevice2DTextTest, TheCursorStandsBetweenGlyphs) {
  ASSERT_TRUE(Open(false));
  MakeFont();
  ASSERT_TRUE(Begin());
  struct Case {
    char const* pText;
    unsigned char iHAlign;
    unsigned short iCursor;
    float x, yLow, fHeight;
  };
  for (Case oCase : {Case{"ab", 1, 1, -0.5f, 0.5f, 0.5f}, Case{"ab", 1, 2, 0.0f, 0.5f, 0.5f},
                     Case{"a\nb", 1, 2, -1.0f, 0.0f, 0.5f},
                     // An empty text: the cursor alone, centred on one glyph height.
                     Case{"", 2, 0, 1.0f, -0.25f, 0.5f}, Case{"", 0, 0, 0.0f, -0.25f, 0.5f}}) {
    TextOptions o;
    o.iHAlign = oCase.iHAlign;
    o.iCursor = oCase.iCursor;
    ASSERT_TRUE(Text(oCase.pText, o));
    // The cursor is an outline rectangle of no width, drawn from the quad buffer.
    Matrix44 const oModel = Model();
    EXPECT_FLOAT_EQ(oModel.GetAt(0, 3), oCase.x) << oCase.pText << " " << oCase.iCursor;
    EXPECT_FLOAT_EQ(oModel.GetAt(1, 3), oCase.yLow) << oCase.pText << " " << oCase.iCursor;
    EXPECT_FLOAT_EQ(oModel.GetAt(1, 1), oCase.fHeight) << oCase.pText << " " << oCase.iCursor;
    EXPECT_FLOAT_EQ(oModel.GetAt(0, 0), 0.0f);
  }
  End();
}

// How the glyphs are sampled and blended: the font clamped and magnified linearly, minified with
// mipmaps only when asked, always blended (an opaque colour included) by the blend mode's factors,
// and the colour handed to stage 0 as it is, the stage doubling it.
TEST_F(GFXDevice2DTextTest, GlyphsSampleTheFontClampedAndBlendByTheirMode) {
  ASSERT_TRUE(Open(false));
  MakeFont();
  ASSERT_TRUE(Begin());
  using C = GFXDeviceContext;
  C* pContext = C::GetCurrent();
  ASSERT_NE(pContext, nullptr);
  struct Case {
    bool bMipmaps;
    unsigned char iBlendMode;
    unsigned int iMinFilter, iSource, iDest;
  };
  for (Case const& o : {Case{false, 0, C::kMinLinear, C::kBlendSourceAlpha, C::kBlendInvSourceAlpha},
                        Case{true, 1, C::kMinLinearMipLinear, C::kBlendZero, C::kBlendSourceColor},
                        Case{false, 2, C::kMinLinear, C::kBlendSourceAlpha, C::kBlendOne}}) {
    // Set otherwise beforehand, so that the text's own settings show.
    pContext->SetTextureStageState(0, C::kTSAddressU, C::kAddressWrap);
    pContext->SetTextureStageState(0, C::kTSAddressV, C::kAddressWrap);
    pContext->SetTextureStageState(0, C::kTSMagFilter, C::kMagNearest);
    pContext->SetRenderState(C::kRSBlending, 0);
    ASSERT_TRUE(pDevice->Draw2DText(Vector2(-1.0f, -1.0f), Vector2(1.0f, 1.0f), 0.0f, "a", false, false, pFont,
                                    GFXColor(0x808080FFu), o.iBlendMode, 0.25f, 1, 1, false, 0, 0, 0xFFFF, GFXColor(), 0,
                                    0, 0, 0, 0, 0, o.bMipmaps, false, nullptr));
    unsigned int const* s0 = pContext->GetStage(0).aStates;
    EXPECT_EQ(s0[C::kTSAddressU], unsigned(C::kAddressClamp));
    EXPECT_EQ(s0[C::kTSAddressV], unsigned(C::kAddressClamp));
    EXPECT_EQ(s0[C::kTSMagFilter], unsigned(C::kMagLinear));
    EXPECT_EQ(s0[C::kTSMinFilter], o.iMinFilter) << o.bMipmaps;
    EXPECT_EQ(pContext->GetRenderState(C::kRSBlending), 1u) << int(o.iBlendMode);
    EXPECT_EQ(pContext->GetRenderState(C::kRSSourceBlend), o.iSource) << int(o.iBlendMode);
    EXPECT_EQ(pContext->GetRenderState(C::kRSDestBlend), o.iDest) << int(o.iBlendMode);
    EXPECT_EQ(pContext->GetRenderState(C::kRSTextureFactor), 0x808080FFu);
  }
  End();
}

TEST_F(GFXDevice2DTextTest, TextNeedsAFontWithATexture) {
  ASSERT_TRUE(Open(false));
  MakeFont();
  ASSERT_TRUE(Begin());
  EXPECT_TRUE(Text(nullptr)) << "no text draws nothing";
  EXPECT_FALSE(pDevice->Draw2DText(Vector2(-1.0f, -1.0f), Vector2(1.0f, 1.0f), 0.0f, "a", false, false, nullptr,
                                   GFXColor(0xFFFFFFFFu), 0, 0.25f, 1, 1, false, 0, 0, 0xFFFF, GFXColor(), 0, 0, 0, 0, 0, 0,
                                   false, false, nullptr))
      << "no font and no default font";
  ASSERT_TRUE(pDevice->SetDefaultFont(pFont));
  EXPECT_EQ(pFont->GetRefCount(), 2u);
  EXPECT_TRUE(pDevice->Draw2DText(Vector2(-1.0f, -1.0f), Vector2(1.0f, 1.0f), 0.0f, "a", false, false, nullptr,
                                  GFXColor(0xFFFFFFFFu), 0, 0.25f, 1, 1, false, 0, 0, 0xFFFF, GFXColor(), 0, 0, 0, 0, 0, 0,
                                  false, false, nullptr));
  EXPECT_EQ(Lefts().size(), 1u) << "drawn in the default font";
  pFont->StaticFontSetTexture(nullptr);
  EXPECT_FALSE(Text("a")) << "a font without a texture";
  End();
  pDevice->Shutdown();
  EXPECT_EQ(pFont->GetRefCount(), 1u) << "the device let its default font go";
}

TEST_F(GFXDevice2DTextTest, ALabelShowsItsGlyphsInTheirCellsOnBothBranches) {
  // A solid white glyph texture: each glyph is a block of its width.
  std::vector<unsigned char> const aWhite(256 * 256 * 3, 255);
  ASSERT_TRUE(ImageUtils::WriteTGA(String(oTemp.Path("work/Resources/Textures/White.tga").c_str()), 256, 256, 3,
                                   aWhite.data(), false, false));
  for (bool bSoftware : {false, true}) {
    SCOPED_TRACE(bSoftware ? "software" : "hardware");
    ASSERT_TRUE(Open(bSoftware));
    GFXTexture* pWhite = static_cast<GFXTexture*>(pFactory->GetResource(Resource::kTypeTexture, "White"));
    ASSERT_NE(pWhite, nullptr);
    GFXFont* pLabel = static_cast<GFXFont*>(pFactory->CreatePersistantResource(Resource::kTypeFont, "White"));
    ASSERT_NE(pLabel, nullptr);
    pLabel->SetFontType(GFXFont::kFontTypeStatic);
    pLabel->StaticFontSetTexture(pWhite);
    for (unsigned char g : {'a', 'b', 'c', 'd'}) pLabel->StaticFontSetGlyphWidth(g, 0.5f);
    // Glyphs 32 pixels high and about 16 wide; the first line from 96 to 128, the second from 64 to 96.
    struct Case {
      unsigned char iHAlign;
      unsigned short iFrom, iTo;  // the lines' horizontal extent in pixels
    };
    for (Case oCase : {Case{1, 0, 32}, Case{0, 48, 80}, Case{2, 96, 128}}) {
      SCOPED_TRACE(int(oCase.iHAlign));
      pDevice->SetClearColor(GFXColor(0x000000FFu));
      ASSERT_TRUE(Begin());
      TextOptions o;
      o.iHAlign = oCase.iHAlign;
      ASSERT_TRUE(Text("ab\ncd", o, Vector2(-1.0f, -1.0f), Vector2(1.0f, 1.0f), pLabel));
      End();
      for (unsigned short y : {112, 80}) {
        for (unsigned short x : {static_cast<unsigned short>(oCase.iFrom + 8), static_cast<unsigned short>(oCase.iTo - 8)}) {
          EXPECT_TRUE(NearColour(Testing::WindowPixel(pDevice, x, y), 0xFFFFFFu, 3))
              << x << "," << y << ": " << std::hex << Testing::WindowPixel(pDevice, x, y);
        }
        for (int x : {int(oCase.iFrom) - 4, int(oCase.iTo) + 4}) {
          if (x < 0 || x > 127) continue;
          EXPECT_TRUE(NearColour(Testing::WindowPixel(pDevice, x, y), 0x000000u, 3))
              << x << "," << y << ": " << std::hex << Testing::WindowPixel(pDevice, x, y);
        }
      }
      EXPECT_TRUE(NearColour(Testing::WindowPixel(pDevice, oCase.iFrom + 8, 48), 0x000000u, 3)) << "below the label";
    }
    pLabel->Release();
    pWhite->Release();
    pDevice->Shutdown();
  }
}

}  // namespace
}  // namespace Veldra::EngineCore
