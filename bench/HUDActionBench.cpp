// HUD actions and input routing against the plainest code doing the same work:
// - BM_HUDActionsAgainstPlainCurve: 1,000 running actions of a HUD tree, each interpolating one
//   element's position along the linear curve, run for a frame (the interpreter decodes each
//   command's bytes and checks its element against the tree every frame), against a loop applying
//   the same curve step to 1,000 positions kept in an array, each with its own target and duration
//   as each action has, and the interpreter's own checks (off target, time left); both must end on
//   the same numbers. Goal: speed engine/baseline >= 0.3.
// - BM_HUDInputRoutingAgainstPlainHitTest: a frame of input routed over 200 top-level buttons of the
//   current user's tree in a running game (edges, hit test, hover, messages), the cursor moving over
//   them, against a loop testing the same point against 200 rectangles for the topmost one hit.
//   Goal: speed engine/baseline >= 0.5.
// The counter "speed engine/baseline" is the baseline's time over the engine's.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "BenchGame.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Hud/HUDAction.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Input/INPDevice.h"

using namespace Veldra::EngineCore;

namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned int kActions = 1000;
constexpr unsigned int kButtons = 200;
constexpr float kFrame = 0.016f;
// Long enough that no interpolation ends while the benchmark runs.
constexpr float kDurationMs = 1e9f;

void PushNumber(HUDAction* p, float f) {
  unsigned int iBits = 0;
  std::memcpy(&iBits, &f, sizeof f);
  p->PushCommandArgument(HUDAction::kArgumentTypeNumber, iBits);
}

void Report(benchmark::State& state, Clock::duration oEngine, Clock::duration oBaseline) {
  if (oEngine.count() > 0) {
    state.counters["speed engine/baseline"] = static_cast<double>(oBaseline.count()) / static_cast<double>(oEngine.count());
  }
}

// One position the plain loop moves, with its own target and duration (as each action has its own).
struct PlainMover {
  float x, y, tx, ty, d, t;
};

void BM_HUDActionsAgainstPlainCurve(benchmark::State& state) {
  HUDTree* pTree = nullptr;
  if (!NewObject(pTree)) {
    state.SkipWithError("no tree");
    return;
  }
  std::vector<PlainMover> aPlain;
  std::vector<HUDElement const*> aElements;
  for (unsigned int i = 0; i < kActions; ++i) {
    HUDElement* pElement = pTree->CreateElement(HUDElement::kTypePicture, nullptr);
    HUDAction* pAction = pTree->CreateAction(nullptr);
    pAction->BeginCommand(HUDAction::kCommandTypeInterpolatePosition);
    pAction->PushCommandArgument(HUDAction::kArgumentTypePointer, reinterpret_cast<std::uintptr_t>(pElement));
    PushNumber(pAction, 100.0f);
    PushNumber(pAction, float(i % 100));
    PushNumber(pAction, HUDAction::kInterpolatorTypeLinear);
    PushNumber(pAction, kDurationMs);
    pAction->EndCommand();
    pTree->CallAction(pAction);
    // Both start from the same place, so that the same steps end on the same numbers.
    pElement->SetPosition(Vector2(-1.0f, -1.0f));
    aElements.push_back(pElement);
    aPlain.push_back(PlainMover{-1.0f, -1.0f, 100.0f * 0.02f - 1.0f, float(i % 100) * 0.02f - 1.0f,
                                kDurationMs * 0.001f, 0.0f});
  }
  Clock::duration oEngine{}, oBaseline{};
  for (auto _ : state) {
    Clock::time_point t0 = Clock::now();
    pTree->RunOneFrame(kFrame);
    Clock::time_point t1 = Clock::now();
    // The step the interpreter takes for a linear interpolation of the position: the value still off
    // its target, the time left, the share of the remaining distance from t to t1 on the curve.
    for (PlainMover& m : aPlain) {
      if (m.d > m.t && (m.x != m.tx || m.y != m.ty)) {
        float const t1 = m.d <= m.t + kFrame ? m.d : m.t + kFrame;
        float const fInv = std::fabs(m.d) < 1e-6f ? 0.0f : 1.0f / m.d;
        float const u0 = fInv * m.t, u1 = fInv * t1;
        float const g = 1.0f - u0;
        float const f = std::fabs(g) < 1e-6f ? 0.0f : (u1 - u0) / g;
        m.x = m.x + f * (m.tx - m.x);
        m.y = m.y + f * (m.ty - m.y);
        m.t = t1;
      } else {
        m.x = m.tx;
        m.y = m.ty;
        m.t = 0.0f;
      }
    }
    benchmark::DoNotOptimize(aPlain.data());
    Clock::time_point t2 = Clock::now();
    oEngine += t1 - t0;
    oBaseline += t2 - t1;
  }
  if (pTree->GetRunningActionCount() != kActions) state.SkipWithError("an interpolation ended");
  // Like work: every element stands where its plain twin does.
  for (unsigned int i = 0; i < kActions; ++i) {
    Vector2 const& v = aElements[i]->GetPosition();
    if (v.x != aPlain[i].x || v.y != aPlain[i].y) {
      state.SkipWithError("the plain loop and the actions moved the positions apart");
      break;
    }
  }
  Report(state, oEngine, oBaseline);
  state.counters["actions"] = kActions;
  pTree->Release();
}
BENCHMARK(BM_HUDActionsAgainstPlainCurve)->Unit(benchmark::kMicrosecond);

struct Rect {
  float x0, y0, x1, y1;
  unsigned char iZ;
};

void BM_HUDInputRoutingAgainstPlainHitTest(benchmark::State& state) {
  Veldra::Bench::BenchFolder oFolder;
  Kernel* pKernel = Kernel::GetInstance();
  if (!oFolder.IsValid() || !pKernel->Init(Kernel::kModePlayer)) {
    state.SkipWithError("no work folder or the kernel did not start");
    return;
  }
  pKernel->SetWorkPath(oFolder.WorkPath().c_str());
  Game* pGame = Veldra::Bench::LoadSavedGame("Bench");
  INPDevice* pInput = pKernel->GetInputDevice();
  GamePlayer* pUser = pGame && pGame->Run() ? pGame->GetCurrentPlayer() : nullptr;
  if (!pUser || !pInput || !pInput->Init() || !pInput->EnableVirtualMouseHandling()) {
    state.SkipWithError("no running game with a user, or no input device");
    if (pGame) pGame->Release();
    pKernel->Shutdown();
    return;
  }
  // As during the game's own frame, where the routing runs.
  pKernel->SetCurrentGame(pGame);
  HUDTree* pTree = pUser->GetHUDTree();
  std::vector<Rect> aRects;
  for (unsigned int i = 0; i < kButtons; ++i) {
    HUDElement* p = pTree->CreateElement(HUDElement::kTypeButton, nullptr);
    float const x = -0.95f + 0.1f * float(i % 20), y = -0.9f + 0.2f * float(i / 20);
    p->SetPosition(Vector2(x, y));
    p->SetSize(Vector2(0.09f, 0.18f));
    aRects.push_back(Rect{x - 0.045f, y - 0.09f, x + 0.045f, y + 0.09f, p->GetZOrder()});
  }
  unsigned int iFrame = 0;
  HUDElement const* pSeen = nullptr;
  Clock::duration oEngine{}, oBaseline{};
  for (auto _ : state) {
    Vector2 const v(-0.95f + 0.1f * float(iFrame % 20), -0.9f + 0.2f * float((iFrame / 20) % 10));
    ++iFrame;
    pInput->SetVirtualMousePos(v);
    Clock::time_point t0 = Clock::now();
    pTree->UpdateFromInput();
    Clock::time_point t1 = Clock::now();
    int iFound = -1;
    for (unsigned int i = 0; i < aRects.size(); ++i) {
      Rect const& r = aRects[i];
      if (v.x < r.x0 || v.x > r.x1 || v.y < r.y0 || v.y > r.y1) continue;
      if (iFound < 0 || r.iZ >= aRects[unsigned(iFound)].iZ) iFound = int(i);
    }
    benchmark::DoNotOptimize(iFound);
    Clock::time_point t2 = Clock::now();
    oEngine += t1 - t0;
    oBaseline += t2 - t1;
    pSeen = pTree->GetUnderCursorElement();
  }
  if (!pSeen) state.SkipWithError("the routing found no element under the cursor");
  Report(state, oEngine, oBaseline);
  state.counters["elements"] = kButtons;
  pInput->Shutdown();
  pKernel->SetCurrentGame(nullptr);
  pGame->Release();
  pKernel->Shutdown();
}
BENCHMARK(BM_HUDInputRoutingAgainstPlainHitTest)->Unit(benchmark::kMicrosecond);

}  // namespace
