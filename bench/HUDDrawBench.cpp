// Drawing a HUD of 1,000 textured, labelled elements a frame, the engine against the plainest way to
// put the same picture on screen with the same GL:
// - the engine: a HUD tree of 1,000 labels (a textured background, a two-letter text and the default
//   black border each), queued and drawn by the renderer's HUD pass, which lays the texts out and
//   weighs every element's opacity and colours each frame;
// - the baseline: the same backgrounds, glyph cells and border lines, built once beforehand into
//   client arrays, drawn with the colours the engine gives them (one texture stage doubling
//   texture times colour, alpha blending, smoothed lines): one draw for the backgrounds, one for the
//   glyphs and one for the borders.
// Both draw into the same hidden window and end with glFinish. Before timing, each frame is read back
// once: the counter "differing pixels" says whether the baseline draws what the engine does (0). The
// device needs a display: run it under xvfb-run where there is none. The counter "speed
// engine/baseline" (the baseline's time over the engine's) is the figure to watch: the goal is at
// least 0.5.

#include <benchmark/benchmark.h>

#include <vector>

#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Rendering/RendererHUDManager.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDevice/Gl/GLFunctionTable.h"
#include "LowLevel/Graphics/GFXFont.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "SideBySide.h"

using namespace Veldra::EngineCore;

namespace {

constexpr unsigned int kElements = 1000;
constexpr unsigned int kColumns = 40;  // 40 x 25 labels tile the screen
constexpr unsigned int kWidth = 800;
constexpr unsigned int kHeight = 500;
constexpr unsigned int kBackground = 0x806040FFu;
constexpr unsigned int kText = 0xFFFFFFFFu;    // the labels' default foreground
constexpr unsigned int kBorder = 0x000000FFu;  // and border colours
char const kLabel[] = "ok";

struct Stage {
  GFXDevice* pDevice = nullptr;
  Renderer* pRenderer = nullptr;
  GFXTexture* pTexture = nullptr;
  GFXFont* pFont = nullptr;
  HUDTree* pTree = nullptr;
  // x, y, u, v per vertex: backgrounds and glyphs as quads, borders as line pairs.
  std::vector<float> aBackgrounds, aGlyphs, aBorders;
  std::vector<float> aBoxes;  // x0, y0, x1, y1 per element
  bool bReady = false;
};

void Put(std::vector<float>& a, float x, float y, float u, float v) { a.insert(a.end(), {x, y, u, v}); }

// The label's glyph cells as the engine lays a one-line text out: left aligned, centred in height,
// half the box high, one cell of width w as wide as w cells high look on screen, letter spacing 0.05.
void PutGlyphs(std::vector<float>& a, GFXFont const* pFont, float fAspect, float x0, float y0, float y1) {
  float const fH = y1 - y0;
  float const fGh = fH * 0.5f;
  float const fGw = fGh * fAspect;
  float const fY = fH - fGh - (fH - fGh) * 0.5f;
  float const c = 1.0f / 16.0f;
  float fPen = 0.0f;
  for (char const* p = kLabel; *p; ++p) {
    auto const g = static_cast<unsigned char>(*p);
    float const w = pFont->StaticFontGetGlyphWidth(g);
    float const fLeft = 0.0f + fPen * fGw, fRight = 0.0f + fGw * (fPen + w);
    float const fBottom = fY + 0.0f * fGh, fTop = fY + 1.0f * fGh;
    float const fColumn = float(g % 16), fRow = float(g / 16);
    float const u0 = fColumn * c, u1 = fColumn * c + c * w;
    float const vBottom = 1.0f - c * fRow - c + c * 0.0f, vTop = 1.0f - c * fRow - c * (1.0f - 1.0f);
    Put(a, fLeft + x0, fBottom + y0, u0, vBottom);
    Put(a, fLeft + x0, fTop + y0, u0, vTop);
    Put(a, fRight + x0, fTop + y0, u1, vTop);
    Put(a, fRight + x0, fBottom + y0, u1, vBottom);
    fPen += w + 0.05f;
  }
}

Stage& TheStage() {
  static Stage oStage = [] {
    Stage o;
    Kernel* pKernel = Kernel::GetInstance();
    if (!pKernel->Init(Kernel::kModePlayer)) return o;
    o.pDevice = pKernel->GetGraphicsDevice();
    if (!o.pDevice || !o.pDevice->Init(0, 0, kWidth, kHeight, false, false, 0, false, nullptr, false, false)) return o;
    pKernel->SetMainRenderTarget(o.pDevice->GetRenderTarget());
    o.pRenderer = pKernel->GetMainRenderer();
    o.pTexture = GFXTexture::CreateTemporary();
    o.pFont = static_cast<GFXFont*>(pKernel->GetResourceFactory()->CreateTemporaryResource(Resource::kTypeFont));
    if (!o.pRenderer || !o.pTexture || !o.pFont || !NewObject(o.pTree)) return o;
    if (!o.pTexture->CreateColor32(64, 64, GFXTexture::kUsageStatic, GFXColor(0x808080FFu), nullptr,
                                   GFXTexture::kFormatR8G8B8A8, false)) {
      return o;
    }
    o.pFont->SetFontType(GFXFont::kFontTypeStatic);
    o.pFont->StaticFontSetTexture(o.pTexture);
    // Glyphs half a cell wide: the label's text fits its box on one line.
    for (char const* p = kLabel; *p; ++p) o.pFont->StaticFontSetGlyphWidth(static_cast<unsigned char>(*p), 0.5f);
    o.pTree->SetDefaultFont(o.pFont);
    float const w = 2.0f / kColumns, h = 2.0f / (kElements / kColumns);
    for (unsigned int i = 0; i < kElements; ++i) {
      HUDElement* e = o.pTree->CreateElement(HUDElement::kTypeLabel, nullptr);
      if (!e) return o;
      float const x = -1.0f + w * (float(i % kColumns) + 0.5f), y = -1.0f + h * (float(i / kColumns) + 0.5f);
      e->SetPosition(Vector2(x, y));
      e->SetSize(Vector2(w * 0.9f, h * 0.9f));
      e->SetBackgroundImage(o.pTexture);
      e->SetBackgroundColor(GFXColor(kBackground));
      e->SetText(kLabel);
      e->SetTextHorizontalAlignment(HUDElement::kAlignLeft);
      // The element's box as the HUD pass places it (centred on its position).
      float const hw = w * 0.9f * 0.5f, hh = h * 0.9f * 0.5f;
      float const x0 = x - hw, y0 = y - hh, x1 = x + hw, y1 = y + hh;
      Put(o.aBackgrounds, x0, y0, 0, 0);
      Put(o.aBackgrounds, x1, y0, 1, 0);
      Put(o.aBackgrounds, x1, y1, 1, 1);
      Put(o.aBackgrounds, x0, y1, 0, 1);
      o.aBoxes.insert(o.aBoxes.end(), {x0, y0, x1, y1});
      float const aLoop[5][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
      for (unsigned int j = 0; j < 4; ++j) {
        Put(o.aBorders, aLoop[j][0], aLoop[j][1], 0, 0);
        Put(o.aBorders, aLoop[j + 1][0], aLoop[j + 1][1], 0, 0);
      }
    }
    o.bReady = true;
    return o;
  }();
  return oStage;
}

bool EngineHUD(Stage& o) {
  GFXDevice* pDevice = o.pDevice;
  if (!pDevice->BeginScene(true)) return false;
  RendererHUDManager* pManager = o.pRenderer->GetHUDManager();
  pManager->DrawTree(o.pTree);
  pManager->Draw();
  pDevice->EndScene();
  GLFunctionTable::oTheTable.glFinish();
  return true;
}

void Channels(unsigned int iColor, float aOut[4]) {
  for (int i = 0; i < 4; ++i) aOut[i] = float((iColor >> (24 - 8 * i)) & 0xFFu) / 255.0f;
}

void DrawArray(std::vector<float> const& a, GLenum iMode, GLuint iTexture, unsigned int iColor, GLint iMinFilter) {
  GLFunctionTable const& gl = GLFunctionTable::oTheTable;
  float aColor[4];
  Channels(iColor, aColor);
  gl.glBindTexture(GL_TEXTURE_2D, iTexture);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, iMinFilter);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl.glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, aColor);
  gl.glVertexPointer(2, GL_FLOAT, 16, a.data());
  gl.glTexCoordPointer(2, GL_FLOAT, 16, a.data() + 2);
  gl.glDrawArrays(iMode, 0, static_cast<GLsizei>(a.size() / 4));
}

bool PlainQuads(Stage& o) {
  GLFunctionTable const& gl = GLFunctionTable::oTheTable;
  float aClear[4];
  Channels(o.pDevice->GetClearColor().GetValue(), aClear);
  gl.glViewport(0, 0, kWidth, kHeight);
  gl.glClearColor(aClear[0], aClear[1], aClear[2], aClear[3]);
  gl.glClear(GL_COLOR_BUFFER_BIT);
  gl.glMatrixMode(GL_PROJECTION);
  gl.glLoadIdentity();
  gl.glMatrixMode(GL_MODELVIEW);
  gl.glLoadIdentity();
  gl.glDisable(GL_DEPTH_TEST);
  gl.glDisable(GL_LIGHTING);
  gl.glDisable(GL_ALPHA_TEST);
  gl.glDisable(GL_CULL_FACE);
  gl.glEnable(GL_TEXTURE_2D);
  gl.glEnable(GL_BLEND);
  gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Texture times colour, doubled; alpha texture times colour.
  gl.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE_ARB);
  gl.glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB_ARB, GL_MODULATE);
  gl.glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB_ARB, GL_TEXTURE);
  gl.glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB_ARB, GL_SRC_COLOR);
  gl.glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB_ARB, GL_CONSTANT_ARB);
  gl.glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB_ARB, GL_SRC_COLOR);
  gl.glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE_ARB, 2.0f);
  gl.glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA_ARB, GL_MODULATE);
  gl.glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA_ARB, GL_TEXTURE);
  gl.glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA_ARB, GL_SRC_ALPHA);
  gl.glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_ALPHA_ARB, GL_CONSTANT_ARB);
  gl.glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA_ARB, GL_SRC_ALPHA);
  gl.glTexEnvf(GL_TEXTURE_ENV, GL_ALPHA_SCALE, 1.0f);
  gl.glEnableClientState(GL_VERTEX_ARRAY);
  gl.glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  GLuint const iTexture = o.pTexture->GetDeviceTexture();
  GFXTexture* pDummy = nullptr;
  o.pDevice->GetDummyTexture(pDummy);
  DrawArray(o.aBackgrounds, GL_QUADS, iTexture, kBackground, GL_LINEAR);
  DrawArray(o.aGlyphs, GL_QUADS, iTexture, kText, GL_LINEAR);
  gl.glEnable(GL_LINE_SMOOTH);
  DrawArray(o.aBorders, GL_LINES, pDummy ? pDummy->GetDeviceTexture() : 0, kBorder, GL_LINEAR);
  gl.glDisable(GL_LINE_SMOOTH);
  gl.glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  gl.glDisableClientState(GL_VERTEX_ARRAY);
  gl.glFinish();
  return true;
}

std::vector<unsigned char> ReadBack() {
  std::vector<unsigned char> a(kWidth * kHeight * 4);
  GLFunctionTable::oTheTable.glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, a.data());
  return a;
}

void BM_HUDEngineAgainstPlainGL(benchmark::State& state) {
  Stage& o = TheStage();
  if (!o.bReady) {
    state.SkipWithError("no device (is there a display?)");
    return;
  }
  if (!EngineHUD(o)) {
    state.SkipWithError("a frame was not drawn");
    return;
  }
  std::vector<unsigned char> const aEngine = ReadBack();
  // The glyphs' width depends on the viewport's aspect, known once a frame has set the viewport up.
  if (o.aGlyphs.empty()) {
    for (std::size_t i = 0; i < o.aBoxes.size(); i += 4) {
      PutGlyphs(o.aGlyphs, o.pFont, o.pDevice->GetViewportAspect(), o.aBoxes[i], o.aBoxes[i + 1], o.aBoxes[i + 3]);
    }
  }
  PlainQuads(o);
  std::vector<unsigned char> const aBaseline = ReadBack();
  unsigned int iDiffering = 0;
  for (std::size_t i = 0; i < aEngine.size(); i += 4) {
    if (aEngine[i] != aBaseline[i] || aEngine[i + 1] != aBaseline[i + 1] || aEngine[i + 2] != aBaseline[i + 2]) {
      ++iDiffering;
    }
  }
  Veldra::Bench::SideBySideFrames(state, [&] { return EngineHUD(o); }, [&] { return PlainQuads(o); }, [] {});
  state.counters["elements"] = kElements;
  state.counters["differing pixels"] = iDiffering;
}
BENCHMARK(BM_HUDEngineAgainstPlainGL)->Unit(benchmark::kMicrosecond);

}  // namespace
