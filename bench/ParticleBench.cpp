// Particles, both halves of their frame, each against a plain loop doing the same work in the same
// run.
//
// Simulation: 64 emitters of 2,048 living particles each (gravity, friction, rotation, four colours
// and sizes) stepped through the particle updater thread: each frame every emitter takes over its
// last step and hands the next one over, and the frame ends when the updater has done them all (its
// Flush, in which the waiting thread steps emitters from the back of the queue). The
// baseline steps the same records in a plain loop on the calling thread with the same per-particle
// work (age and death, move, gravity, friction, colour, size with the system's scale, rotation).
// Wall clock on both sides.
//
// Drawing: the same 64 lists drawn as camera-facing quads through the device's particle pass,
// against a plain OpenGL loop that builds the same quads (position, colour, texture coordinates) in
// a client array and draws each list with one glDrawArrays. Both end with glFinish and are timed by
// the wall clock, since llvmpipe draws on threads of its own.
//
// The counter "speed engine/baseline" is the baseline's time over the engine's; the goal is at least
// 0.8 for both. The simulation's "engine ms" and "baseline ms" are each side's mean frame. The drawing needs a display: run under xvfb-run where there is none.

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>
#include <vector>

#include "Kernel/Kernel.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDevice/Gl/GLFunctionTable.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXParticleSystem.h"
#include "LowLevel/Graphics/GFXParticleSystemInstance.h"
#include "LowLevel/Graphics/GFXParticleSystemUpdater.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "SideBySide.h"

using namespace Veldra::EngineCore;

namespace {

constexpr unsigned int kSystems = 64;
constexpr unsigned int kParticles = 2048;
constexpr float kStep = 0.001f;
constexpr unsigned short kWidth = 320;
constexpr unsigned short kHeight = 240;
using Clock = std::chrono::steady_clock;

struct Bench {
  GFXDevice* pDevice = nullptr;
  GFXParticleSystem* pSystem = nullptr;
  GFXParticleSystemUpdater* pUpdater = nullptr;
  std::vector<GFXParticleSystemInstance*> aEmitters;
  // The baseline's own copies of the records.
  std::vector<std::vector<GFXParticle>> aPlain;
  bool bReady = false;
  bool bDisplay = false;

  // The emitters are the bench's own: given back once the updater has no step of theirs queued.
  ~Bench() {
    if (pUpdater) {
      while (pUpdater->GetQueuedCount() != 0) std::this_thread::yield();
    }
    for (GFXParticleSystemInstance* p : aEmitters) delete p;
    if (pSystem) pSystem->Release();
  }
};

Bench& TheBench() {
  static Bench oBench = [] {
    Bench o;
    Kernel* pKernel = Kernel::GetInstance();
    if (!pKernel->Init(Kernel::kModePlayer)) return o;
    o.pUpdater = pKernel->GetParticleSystemUpdater();
    o.pSystem = static_cast<GFXParticleSystem*>(
        pKernel->GetResourceFactory()->CreateTemporaryResource(Resource::kTypeParticleSystem));
    if (!o.pSystem || !o.pUpdater) return o;
    GFXParticleSystem* S = o.pSystem;
    S->SetParticleMaxCount(kParticles);
    S->SetParticleInitialyAlive(1.0f);
    S->SetParticleLifeTime(1.0f);
    S->SetParticleLifeTimeRandom(0.0f);
    S->SetParticleGravity(0.5f);
    S->SetParticleFriction(0.2f);
    S->SetParticleRotationSpeed(0.5f);
    S->SetParticleInitialSpeed(0.2f);
    Math::SetRandomSeed(5);
    for (unsigned int i = 0; i < kSystems; ++i) {
      auto* p = new GFXParticleSystemInstance;
      p->SetParticleSystem(S);
      p->SetEmitterPosition(Vector3(-8.0f + 0.25f * float(i), 0.0f, -20.0f));
      p->RunOneFrame(0.0f, nullptr);  // makes the lists, all particles born
      o.aEmitters.push_back(p);
      o.aPlain.emplace_back(p->GetParticleList(), p->GetParticleList() + p->GetParticleAliveCount());
      if (p->GetParticleAliveCount() != kParticles) return o;
    }
    o.pDevice = pKernel->GetGraphicsDevice();
    o.bDisplay = o.pDevice->Init(0, 0, kWidth, kHeight, false, false, 0, false, nullptr, false, false);
    o.bReady = true;
    return o;
  }();
  return oBench;
}

// One frame of every emitter through the updater, waiting for the last step.
bool EngineStep(Bench& o) {
  for (GFXParticleSystemInstance* p : o.aEmitters) p->RunOneFrame(kStep, nullptr);
  o.pUpdater->Flush();
  return true;
}

// The same per-particle work as a step, on the baseline's records.
bool PlainStep(Bench& o) {
  GFXParticleSystem const* S = o.pSystem;
  float const f = Math::Clamp(S->GetParticleFriction() * kStep * 16.0f, -1.0f, 1.0f);
  unsigned short const r = static_cast<unsigned short>(S->GetParticleRotationSpeed() * 65535.0f);
  float const fRotationStep = float(r) / 127.0f * kStep;
  float const fAgeStep = kStep * 8.0f;
  GFXColor const aColors[4] = {S->GetParticleColor0(), S->GetParticleColor1(), S->GetParticleColor2(),
                               S->GetParticleColor3()};
  float const aSizes[4] = {S->GetParticleSize0(), S->GetParticleSize1(), S->GetParticleSize2(), S->GetParticleSize3()};
  float const fT1 = S->GetParticleTime1(), fT2 = S->GetParticleTime2();
  // The system's scale times the emitter's factor, 1 here.
  float const fSizeFactor = S->GetParticleScale();
  for (std::vector<GFXParticle>& a : o.aPlain) {
    GFXParticle* const pList = a.data();
    std::size_t n = a.size();
    for (std::size_t i = 0; i < n;) {
      GFXParticle& P = pList[i];
      float const fLife = float(P.iLife);
      P.fAge += fAgeStep;
      // A particle past its life dies, the last one taking its place (none does while the bench runs).
      if (P.fAge > fLife) {
        P = pList[--n];
        continue;
      }
      P.oPosition += P.oVelocity * kStep;
      if (P.iGravity != 0) P.oVelocity.y -= float(P.iGravity) * kStep * 0.03125f;
      if (Math::Abs(f) > 0.000001f) P.oVelocity -= P.oVelocity * (P.fAge / fLife) * f;
      float const A1 = fT1 * fLife, A2 = fT2 * fLife;
      int k = P.fAge < A1 ? 0 : (P.fAge < A2 ? 1 : 2);
      float const t = k == 0 ? P.fAge / A1 : (k == 1 ? (P.fAge - A1) / (A2 - A1) : (P.fAge - A2) / (fLife - A2));
      GFXColor c = aColors[k];
      c.FadeToColor(aColors[k + 1], t);
      P.oColor = c;
      P.fSize = (aSizes[k] + (aSizes[k + 1] - aSizes[k]) * t) * float(P.iScale) * fSizeFactor / 255.0f;
      int n = int(Math::Abs(float(P.iRotationSpeed)) * fRotationStep);
      if (n < 1) n = 1;
      P.iAngle = static_cast<unsigned short>(P.iRotationSpeed > 0 ? (P.iAngle + n) % 65535 : (P.iAngle + 65535 - n) % 65535);
      ++i;
    }
    a.resize(n);
  }
  return true;
}

void BM_ParticleStepsThroughTheUpdaterAgainstAPlainLoop(benchmark::State& state) {
  Bench& o = TheBench();
  if (!o.bReady) {
    state.SkipWithError("the emitters could not be set up");
    return;
  }
  Clock::duration oEngine{}, oBaseline{};
  for (auto _ : state) {
    Clock::time_point t0 = Clock::now();
    EngineStep(o);
    Clock::time_point t1 = Clock::now();
    PlainStep(o);
    Clock::time_point t2 = Clock::now();
    oEngine += t1 - t0;
    oBaseline += t2 - t1;
  }
  if (oEngine.count() > 0) state.counters["speed engine/baseline"] = double(oBaseline.count()) / double(oEngine.count());
  state.counters["particles"] = double(kSystems * kParticles);
  // Each side's mean frame: on a loaded machine they tell which side moved.
  if (state.iterations() > 0) {
    double const fFrames = double(state.iterations());
    state.counters["engine ms"] = std::chrono::duration<double, std::milli>(oEngine).count() / fFrames;
    state.counters["baseline ms"] = std::chrono::duration<double, std::milli>(oBaseline).count() / fFrames;
  }
}
BENCHMARK(BM_ParticleStepsThroughTheUpdaterAgainstAPlainLoop)->Unit(benchmark::kMillisecond);

void SetCamera(GFXDevice* pDevice) {
  Matrix44 oIdentity, oProjection;
  oIdentity.SetIdentity();
  oProjection.CreatePersp(0.6f * float(kWidth) / float(kHeight), 0.6f, 0.1f, 100.0f);
  pDevice->SetViewMatrix(oIdentity, &oIdentity);
  pDevice->SetProjMatrix(oProjection);
  pDevice->SetModelMatrix(oIdentity, &oIdentity);
}

bool EngineDraw(Bench& o) {
  GFXDevice* pDevice = o.pDevice;
  if (!pDevice->BeginScene(true)) return false;
  SetCamera(pDevice);
  pDevice->SetDepthBufferAcces(true, false);
  if (!pDevice->DrawParticlesBegin()) return false;
  for (GFXParticleSystemInstance const* p : o.aEmitters) {
    pDevice->DrawParticles(p->GetParticleList(), p->GetParticleAliveCount(), nullptr, false, false, 1.0f, false, false);
  }
  pDevice->DrawParticlesEnd();
  pDevice->EndScene();
  GLFunctionTable::oTheTable.glFinish();
  return true;
}

struct PlainVertex {
  float x, y, z;
  unsigned char rgba[4];
  float u, v;
};

bool PlainDraw(Bench& o, std::vector<PlainVertex>& aVertices) {
  GLFunctionTable const& gl = GLFunctionTable::oTheTable;
  gl.glViewport(0, 0, kWidth, kHeight);
  gl.glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  Matrix44 oProjection;
  oProjection.CreatePersp(0.6f * float(kWidth) / float(kHeight), 0.6f, 0.1f, 100.0f);
  gl.glMatrixMode(GL_PROJECTION);
  gl.glLoadMatrixf(oProjection);
  gl.glMatrixMode(GL_MODELVIEW);
  gl.glLoadIdentity();
  gl.glEnable(GL_DEPTH_TEST);
  gl.glDepthMask(GL_FALSE);
  gl.glDisable(GL_LIGHTING);
  gl.glDisable(GL_CULL_FACE);
  gl.glDisable(GL_FOG);
  gl.glEnable(GL_BLEND);
  gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl.glShadeModel(GL_FLAT);
  gl.glDisable(GL_TEXTURE_2D);
  if (gl.glBindBufferARB) gl.glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
  if (gl.glBindBufferARB) gl.glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
  gl.glEnableClientState(GL_VERTEX_ARRAY);
  gl.glEnableClientState(GL_COLOR_ARRAY);
  gl.glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  gl.glDisableClientState(GL_NORMAL_ARRAY);
  static float const aCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  static float const aUVs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (GFXParticleSystemInstance const* p : o.aEmitters) {
    GFXParticle const* a = p->GetParticleList();
    unsigned int const n = p->GetParticleAliveCount();
    aVertices.resize(n * 4);
    for (unsigned int i = 0; i < n; ++i) {
      GFXColor const c = a[i].oColor;
      for (unsigned int k = 0; k < 4; ++k) {
        PlainVertex& v = aVertices[i * 4 + k];
        // The camera's right and up axes are X and Y here.
        v.x = a[i].oPosition.x + a[i].fSize * aCorners[k][0];
        v.y = a[i].oPosition.y + a[i].fSize * aCorners[k][1];
        v.z = a[i].oPosition.z;
        v.rgba[0] = c.GetR();
        v.rgba[1] = c.GetG();
        v.rgba[2] = c.GetB();
        v.rgba[3] = c.GetA();
        v.u = aUVs[k][0];
        v.v = aUVs[k][1];
      }
    }
    gl.glVertexPointer(3, GL_FLOAT, sizeof(PlainVertex), &aVertices[0].x);
    gl.glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(PlainVertex), aVertices[0].rgba);
    gl.glTexCoordPointer(2, GL_FLOAT, sizeof(PlainVertex), &aVertices[0].u);
    gl.glDrawArrays(GL_QUADS, 0, GLsizei(n * 4));
  }
  gl.glDisableClientState(GL_COLOR_ARRAY);
  gl.glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  gl.glDepthMask(GL_TRUE);
  gl.glFinish();
  if (GFXDeviceContext* pContext = GFXDeviceContext::GetCurrent()) pContext->Reset();
  return true;
}

void BM_ParticleDrawingAgainstPlainGL(benchmark::State& state) {
  Bench& o = TheBench();
  if (!o.bReady || !o.bDisplay) {
    state.SkipWithError("no device (is there a display?)");
    return;
  }
  std::vector<PlainVertex> aVertices;
  if (!EngineDraw(o)) {
    state.SkipWithError("the engine's first frame failed");
    return;
  }
  Veldra::Bench::SideBySideFrames(state, [&] { return EngineDraw(o); }, [&] { return PlainDraw(o, aVertices); }, [] {});
}
BENCHMARK(BM_ParticleDrawingAgainstPlainGL)->Unit(benchmark::kMillisecond);

}  // namespace
