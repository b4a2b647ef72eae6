#pragma once
// One running game, as far as the kernel runs one today: its name, its state (stopped, running or
// paused), its frame and frame timer, what the rendering pass asks of it, and its AI stack (the
// script state of its AI models). The game runtime gives it its users, scenes and file; until then a
// game is empty: it loads from no file, has no user and draws nothing.
//
// Counted: the game factory's GetGame hands out references, the kernel holds one while the game is
// current, and the last Release destroys the game, which then leaves the factory's list.

#include "LowLevel/Core/String.h"
#include "LowLevel/Core/Timer.h"
#include "LowLevel/Resource/RefCounter.h"

namespace Veldra::EngineCore {

class AIStack;
class GameFactory;
class GamePlayer;
class MOVMovie;
class Scene;

class Game : public RefCounter {
public:
  // Option numbers.
  enum Option : unsigned int {
    kOptionRenderingEnabled = 25,  // 0: the rendering pass draws nothing for this game
  };
  static constexpr unsigned int kOptionCount = 32;

  // Stopped, count 1, every option 0 but kOptionRenderingEnabled 1; makes the AI stack and loads
  // the kernel's script API into it.
  Game();
  // Leaves the kernel's game factory and destroys the AI stack.
  ~Game() override;
  Game(Game const&) = delete;
  Game& operator=(Game const&) = delete;

  void Release() override;
  // Reads the game's file; a game has no content to read yet, so every game loads, empty.
  bool Load() { return true; }

  void SetName(String const& sNewName) { sName = sNewName; }
  String const& GetName() const { return sName; }
  static GameFactory* GetFactory();
  // Null when the stack could not be made.
  AIStack* GetAIStack() const { return pAIStack; }

  // Stopped or paused to running; true.
  bool Run();
  // Running to paused; nothing in any other state.
  void Pause();
  // Paused to running; a stopped game is run.
  void Resume();
  // To stopped, from any state.
  void Stop();
  bool IsRunning() const { return bRunning; }
  bool IsPaused() const { return bPaused; }

  // One frame, with the game current for it; nothing while the kernel will shut down. True.
  bool RunOneFrame();
  // Measures the time since the last call: the last frame time, added to the total.
  void UpdateFrameTimer();
  unsigned int GetCurrentFrame() const { return iCurrentFrame; }
  float GetLastFrameTime() const { return fLastFrameTime; }
  float GetTotalFrameTime() const { return fTotalFrameTime; }

  // The user whose scene and HUD are drawn; none yet.
  GamePlayer* GetCurrentPlayer() const { return nullptr; }
  Scene* GetCurrentPlayerScene() const { return nullptr; }
  bool IsOverlayMoviePlaying() const { return false; }
  MOVMovie* GetPlayingOverlayMovie() const { return nullptr; }
  // 0 for a number past the options.
  unsigned int GetOption(unsigned int iOption) const { return iOption < kOptionCount ? aOptions[iOption] : 0; }
  void SetOption(unsigned int iOption, unsigned int iValue) {
    if (iOption < kOptionCount) aOptions[iOption] = iValue;
  }

private:
  String sName;
  AIStack* pAIStack;  // owned
  bool bRunning;
  bool bPaused;
  Timer oFrameTimer;
  float fLastFrameTime;   // seconds
  float fTotalFrameTime;  // seconds
  unsigned int iCurrentFrame;
  unsigned int aOptions[kOptionCount];
};

}  // namespace Veldra::EngineCore
