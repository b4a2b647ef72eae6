// Drawing a page of text, the engine against the plainest way to do the same work with the same GL:
// - the engine: GFXDevice::Draw2DText of a 2,000-glyph page (words of varied widths, broken into
//   lines by the font, left aligned) in a 2D pass;
// - the baseline: a loop that looks up the same glyph widths, lays the same glyphs out left to right
//   in quads with their cells' texture coordinates (breaking lines where the engine does) into a
//   client array and draws them in one glDrawArrays.
// Both draw into the same hidden window and end with glFinish, so that the driver's work is counted
// alike. The device needs a display: run it under xvfb-run where there is none. The counter "speed
// engine/baseline" (the baseline's time over the engine's) is the figure to watch: the goal is at
// least 0.8.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "Kernel/Kernel.h"
#include "LowLevel/Core/Array.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDevice/Gl/GLFunctionTable.h"
#include "LowLevel/Graphics/GFXFont.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"

using namespace Veldra::EngineCore;

namespace {

constexpr unsigned int kGlyphs = 2000;
constexpr float kTextHeight = 0.02f;  // of the box: 50 lines fit

// The page: words of 3 to 9 letters.
std::string Page() {
  std::string s;
  unsigned int iNoise = 4242;
  while (s.size() < kGlyphs) {
    iNoise = iNoise * 1103515245u + 12345u;
    unsigned int const iLength = 3 + (iNoise >> 16) % 7;
    for (unsigned int i = 0; i < iLength && s.size() < kGlyphs; ++i) s += static_cast<char>('a' + (iNoise >> (i + 8)) % 26);
    if (s.size() < kGlyphs) s += ' ';
  }
  return s;
}

struct Scene {
  GFXDevice* pDevice = nullptr;
  GFXFont* pFont = nullptr;
  GFXTexture* pTexture = nullptr;
  bool bReady = false;
};

Scene& TheScene() {
  static Scene oScene = [] {
    Scene o;
    Kernel* pKernel = Kernel::GetInstance();
    if (!pKernel->Init(Kernel::kModePlayer)) return o;
    o.pDevice = pKernel->GetGraphicsDevice();
    if (!o.pDevice || !o.pDevice->Init(0, 0, 512, 512, false, false, 0, false, nullptr, false, false)) return o;
    o.pTexture = GFXTexture::CreateTemporary();
    o.pFont = static_cast<GFXFont*>(pKernel->GetResourceFactory()->CreateTemporaryResource(Resource::kTypeFont));
    if (!o.pTexture || !o.pFont) return o;
    if (!o.pTexture->CreateColor32(256, 256, GFXTexture::kUsageStatic, GFXColor(), nullptr, GFXTexture::kFormatR8G8B8A8,
                                   false)) {
      return o;
    }
    o.pFont->SetFontType(GFXFont::kFontTypeStatic);
    o.pFont->StaticFontSetTexture(o.pTexture);
    for (unsigned int g = 'a'; g <= 'z'; ++g) {
      o.pFont->StaticFontSetGlyphWidth(static_cast<unsigned char>(g), 0.3f + 0.02f * static_cast<float>(g - 'a'));
    }
    o.pFont->StaticFontSetGlyphWidth(' ', 0.3f);
    o.bReady = true;
    return o;
  }();
  return oScene;
}

bool EngineText(Scene& o, std::string const& sPage) {
  GFXDevice* pDevice = o.pDevice;
  bool bDrawn = pDevice->BeginScene(true) && pDevice->Draw2DBegin(false) &&
                pDevice->Draw2DText(Vector2(-1.0f, -1.0f), Vector2(1.0f, 1.0f), 0.0f, sPage.c_str(), false, false, o.pFont,
                                    GFXColor(0x808080FFu), 0, kTextHeight, 1, 1, false, 0.0f, 0.0f, 0xFFFF, GFXColor(),
                                    0, 0, 0.0f, 0.0f, 0.0f, 0.0f, false, false, nullptr);
  pDevice->Draw2DEnd();
  pDevice->EndScene();
  GLFunctionTable::oTheTable.glFinish();
  return bDrawn;
}

// The same page by hand: widths looked up, breaks where the engine's font puts them, one quad per
// glyph in a client array, one draw.
bool PlainText(Scene& o, std::string const& sPage, std::vector<float>& aVertices) {
  GLFunctionTable const& gl = GLFunctionTable::oTheTable;
  float const fGh = 2.0f * kTextHeight;
  float const fLimit = 1.0f / kTextHeight;  // glyph units to a line
  float const c = 1.0f / 16.0f;
  aVertices.clear();
  float fPen = 0.0f, fY = 1.0f - fGh;
  std::size_t iLineStart = 0, iLastSpace = std::string::npos;
  for (std::size_t i = 0; i < sPage.size(); ++i) {
    unsigned char const g = static_cast<unsigned char>(sPage[i]);
    float const w = o.pFont->StaticFontGetGlyphWidth(g);
    if (fPen + w >= fLimit && iLastSpace != std::string::npos) {
      // Move the glyphs behind the last space to the next line.
      aVertices.resize((iLastSpace - iLineStart) * 16 + (aVertices.size() - (i - iLineStart) * 16));
      i = iLastSpace;
      iLineStart = i + 1;
      iLastSpace = std::string::npos;
      fPen = 0.0f;
      fY -= fGh;
      continue;
    }
    if (g == ' ') iLastSpace = i;
    float const x0 = -1.0f + fPen * fGh, x1 = -1.0f + (fPen + w) * fGh;
    float const u0 = static_cast<float>(g % 16) * c, u1 = u0 + c * w;
    float const v1 = 1.0f - c * static_cast<float>(g / 16), v0 = v1 - c;
    float const aQuad[16] = {x0, fY, u0, v0, x0, fY + fGh, u0, v1, x1, fY + fGh, u1, v1, x1, fY, u1, v0};
    aVertices.insert(aVertices.end(), aQuad, aQuad + 16);
    fPen += w;
  }
  gl.glClear(GL_COLOR_BUFFER_BIT);
  gl.glBindTexture(GL_TEXTURE_2D, o.pTexture->GetDeviceTexture());
  gl.glEnable(GL_TEXTURE_2D);
  gl.glEnable(GL_BLEND);
  gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl.glEnableClientState(GL_VERTEX_ARRAY);
  gl.glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  gl.glVertexPointer(2, GL_FLOAT, 16, aVertices.data());
  gl.glTexCoordPointer(2, GL_FLOAT, 16, aVertices.data() + 2);
  gl.glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(aVertices.size() / 4));
  gl.glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  gl.glDisableClientState(GL_VERTEX_ARRAY);
  gl.glFinish();
  return !aVertices.empty();
}

using Clock = std::chrono::steady_clock;

void BM_TextPageEngineAgainstPlainGL(benchmark::State& state) {
  Scene& o = TheScene();
  if (!o.bReady) {
    state.SkipWithError("no device (is there a display?)");
    return;
  }
  std::string const sPage = Page();
  std::vector<float> aVertices;
  aVertices.reserve(kGlyphs * 16);
  Clock::duration oEngine{}, oBaseline{};
  for (auto _ : state) {
    Clock::time_point t0 = Clock::now();
    bool bEngine = EngineText(o, sPage);
    Clock::time_point t1 = Clock::now();
    bool bBaseline = PlainText(o, sPage, aVertices);
    Clock::time_point t2 = Clock::now();
    oEngine += t1 - t0;
    oBaseline += t2 - t1;
    if (!bEngine || !bBaseline) {
      state.SkipWithError("a page was not drawn");
      break;
    }
  }
  if (oEngine.count() > 0) {
    state.counters["speed engine/baseline"] = static_cast<double>(oBaseline.count()) / static_cast<double>(oEngine.count());
  }
  state.counters["glyphs"] = static_cast<double>(aVertices.size() / 16);
}
BENCHMARK(BM_TextPageEngineAgainstPlainGL)->Unit(benchmark::kMicrosecond);

}  // namespace
