#pragma once
// The movie player, as far as the kernel and the game drive it today: made ready at kernel start and
// destroyed at shut-down. It decodes no movie yet and runs no thread, so it opens none.

namespace Veldra::EngineCore {

class MOVMovie;
class String;

class MOVPlayer {
public:
  // Ready at once.
  MOVPlayer();
  ~MOVPlayer();
  MOVPlayer(MOVPlayer const&) = delete;
  MOVPlayer& operator=(MOVPlayer const&) = delete;

  bool IsInitialized() const { return bInitialized; }
  // The game's movie of that name, with one reference for the caller; null while no movie decodes.
  MOVMovie* OpenMovie(String const& sName) { return nullptr; }

private:
  bool bInitialized;
};

}  // namespace Veldra::EngineCore
