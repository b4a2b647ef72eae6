// Drawing a HUD of 1,000 textured, labelled elements a frame, the engine against the plainest way to
// put the same pictures on screen with the same GL:
// - the engine: a HUD tree of 1,000 labels (a textured background and a two-letter text each), queued
//   and drawn by the renderer's HUD pass, which lays the texts out and weighs every element's
//   opacity and colours each frame;
// - the baseline: the same quads (each background and its two glyph cells), built once beforehand into
//   a client array, drawn with one texture bind and one glDrawArrays.
// Both draw into the same hidden window and end with glFinish. The device needs a display: run it
// under xvfb-run where there is none. The counter "speed engine/baseline" (the baseline's time over
// the engine's) is the figure to watch: the goal is at least 0.5.

#include <benchmark/benchmark.h>

#include <chrono>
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

using namespace Veldra::EngineCore;

namespace {

constexpr unsigned int kElements = 1000;
constexpr unsigned int kColumns = 40;  // 40 x 25 labels tile the screen

struct Stage {
  GFXDevice* pDevice = nullptr;
  Renderer* pRenderer = nullptr;
  GFXTexture* pTexture = nullptr;
  GFXFont* pFont = nullptr;
  HUDTree* pTree = nullptr;
  std::vector<float> aQuads;  // x, y, u, v per corner, four corners a quad
  bool bReady = false;
};

Stage& TheStage() {
  static Stage oStage = [] {
    Stage o;
    Kernel* pKernel = Kernel::GetInstance();
    if (!pKernel->Init(Kernel::kModePlayer)) return o;
    o.pDevice = pKernel->GetGraphicsDevice();
    if (!o.pDevice || !o.pDevice->Init(0, 0, 800, 500, false, false, 0, false, nullptr, false, false)) return o;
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
    o.pTree->SetDefaultFont(o.pFont);
    float const w = 2.0f / kColumns, h = 2.0f / (kElements / kColumns);
    for (unsigned int i = 0; i < kElements; ++i) {
      HUDElement* e = o.pTree->CreateElement(HUDElement::kTypeLabel, nullptr);
      if (!e) return o;
      float const x = -1.0f + w * (float(i % kColumns) + 0.5f), y = -1.0f + h * (float(i / kColumns) + 0.5f);
      e->SetPosition(Vector2(x, y));
      e->SetSize(Vector2(w * 0.9f, h * 0.9f));
      e->SetBackgroundImage(o.pTexture);
      e->SetBackgroundColor(GFXColor(0x806040FFu));
      e->SetText("ok");
      e->SetTextHorizontalAlignment(HUDElement::kAlignLeft);
      // The baseline's quads: the background, then two glyph cells from the left edge.
      float const x0 = x - w * 0.45f, y0 = y - h * 0.45f, x1 = x + w * 0.45f, y1 = y + h * 0.45f;
      float const fGlyph = (y1 - y0) * 0.5f;
      for (auto const& q : {std::vector<float>{x0, y0, x1, y1, 0, 0, 1, 1},
                            std::vector<float>{x0, y, x0 + fGlyph, y + fGlyph, 0, 0, 0.0625f, 0.0625f},
                            std::vector<float>{x0 + fGlyph, y, x0 + 2 * fGlyph, y + fGlyph, 0.0625f, 0, 0.125f, 0.0625f}}) {
        float const aCorners[16] = {q[0], q[1], q[4], q[5], q[0], q[3], q[4], q[7],
                                    q[2], q[3], q[6], q[7], q[2], q[1], q[6], q[5]};
        o.aQuads.insert(o.aQuads.end(), aCorners, aCorners + 16);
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

bool PlainQuads(Stage& o) {
  GLFunctionTable const& gl = GLFunctionTable::oTheTable;
  gl.glClear(GL_COLOR_BUFFER_BIT);
  gl.glBindTexture(GL_TEXTURE_2D, o.pTexture->GetDeviceTexture());
  gl.glEnable(GL_TEXTURE_2D);
  gl.glEnable(GL_BLEND);
  gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl.glEnableClientState(GL_VERTEX_ARRAY);
  gl.glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  gl.glVertexPointer(2, GL_FLOAT, 16, o.aQuads.data());
  gl.glTexCoordPointer(2, GL_FLOAT, 16, o.aQuads.data() + 2);
  gl.glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(o.aQuads.size() / 4));
  gl.glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  gl.glDisableClientState(GL_VERTEX_ARRAY);
  gl.glFinish();
  return true;
}

using Clock = std::chrono::steady_clock;

void BM_HUDEngineAgainstPlainGL(benchmark::State& state) {
  Stage& o = TheStage();
  if (!o.bReady) {
    state.SkipWithError("no device (is there a display?)");
    return;
  }
  Clock::duration oEngine{}, oBaseline{};
  for (auto _ : state) {
    Clock::time_point t0 = Clock::now();
    bool bEngine = EngineHUD(o);
    Clock::time_point t1 = Clock::now();
    bool bBaseline = PlainQuads(o);
    Clock::time_point t2 = Clock::now();
    oEngine += t1 - t0;
    oBaseline += t2 - t1;
    if (!bEngine || !bBaseline) {
      state.SkipWithError("a frame was not drawn");
      break;
    }
  }
  if (oEngine.count() > 0) {
    state.counters["speed engine/baseline"] = static_cast<double>(oBaseline.count()) / static_cast<double>(oEngine.count());
  }
  state.counters["elements"] = kElements;
}
BENCHMARK(BM_HUDEngineAgainstPlainGL)->Unit(benchmark::kMicrosecond);

}  // namespace
