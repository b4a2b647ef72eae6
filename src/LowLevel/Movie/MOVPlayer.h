#pragma once
// The movie player, as far as the kernel drives it today: made ready at kernel start and destroyed
// at shut-down. It plays no movie yet and runs no thread.

namespace Veldra::EngineCore {

class MOVPlayer {
public:
  // Ready at once.
  MOVPlayer();
  ~MOVPlayer();
  MOVPlayer(MOVPlayer const&) = delete;
  MOVPlayer& operator=(MOVPlayer const&) = delete;

  bool IsInitialized() const { return bInitialized; }

private:
  bool bInitialized;
};

}  // namespace Veldra::EngineCore
