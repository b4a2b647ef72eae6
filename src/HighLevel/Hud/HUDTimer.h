#pragma once
// A HUD timer: calls its action every tick time while it runs. Its tree owns it and runs it once
// per frame; a timer fires at most once a frame, and time beyond the tick is dropped.

#include "LowLevel/Core/ItemLifetime.h"

namespace Veldra::EngineCore {

class HUDAction;
class HUDTree;

class HUDTimer {
public:
  enum State : unsigned int { kStateRunning = 0x1, kStatePaused = 0x2 };

  HUDTimer() : fElapsed(0.0f), iState(0), fTickTime(1.0f), pOnTickAction(nullptr) {}
  HUDTimer(HUDTimer const&) = default;
  HUDTimer& operator=(HUDTimer const&) = default;
  ~HUDTimer() { ItemLifetime::End(this); }

  // Starting a paused timer resumes it where it stopped; otherwise it starts from 0.
  void Start() {
    if (!(iState & kStatePaused)) fElapsed = 0.0f;
    iState = (iState & ~kStatePaused) | kStateRunning;
  }
  void Pause() { iState = (iState & ~kStateRunning) | kStatePaused; }
  // The elapsed time stays until the next start.
  void Stop() { iState &= ~(kStateRunning | kStatePaused); }
  // True when the tick falls in this frame.
  bool RunOneFrame(float fDeltaTime) {
    if (!(iState & kStateRunning)) return false;
    fElapsed += fDeltaTime;
    if (fElapsed < fTickTime) return false;
    fElapsed = 0.0f;
    return true;
  }

  bool IsRunning() const { return (iState & kStateRunning) != 0; }
  bool IsPaused() const { return (iState & kStatePaused) != 0; }
  float GetElapsed() const { return fElapsed; }
  void SetTickTime(float f) { fTickTime = f; }
  float GetTickTime() const { return fTickTime; }
  // The timer holds no reference on its action; the tree clears it when the action goes.
  void SetOnTickAction(HUDAction* p) { pOnTickAction = p; }
  HUDAction* GetOnTickAction() const { return pOnTickAction; }
  // The tree that made the timer and owns it.
  void SetTree(HUDTree* p) { pTree = p; }
  HUDTree* GetTree() const { return pTree; }

private:
  float fElapsed;
  unsigned int iState;
  float fTickTime;
  HUDAction* pOnTickAction;
  HUDTree* pTree = nullptr;  // not owned
};

}  // namespace Veldra::EngineCore
