#pragma once
// The kernel's movie device: opens movies for the game, the overlay and the script and plug-in
// interfaces, and owns the movie thread, which every opened movie registers with (MOVPlayerThread).

#include "LowLevel/Movie/MOVPlayerThread.h"

namespace Veldra::EngineCore {

class MOVMovie;
class String;

class MOVPlayer {
public:
  // The player fills nothing in.
  struct Caps {
    unsigned int iReserved = 0;
  };

  // Ready at once.
  MOVPlayer();
  // Stops the thread.
  ~MOVPlayer();
  MOVPlayer(MOVPlayer const&) = delete;
  MOVPlayer& operator=(MOVPlayer const&) = delete;

  Caps const& GetCaps() const { return oCaps; }
  bool Init();
  bool Shutdown() { return true; }
  bool Reset() { return false; }
  void Update() {}
  bool IsInitialized() const { return bInitialized; }

  // Lists the movie with the thread, starting the thread when no pass is to come.
  void RegisterMovie(MOVMovie* pMovie);
  void UnregisterMovie(MOVMovie* pMovie);
  bool IsMovieRegistered(MOVMovie* pMovie) { return oThread.IsMovieRegistered(pMovie); }
  bool IsThreadRunning() const { return oThread.IsRunning(); }
  // Tells the thread, which sleeps while no movie plays, that a movie has something for it.
  void WakeThread() { oThread.Wake(); }

  // The movie "<current pack name><name>" from the resource factory (loaded on first use), with one
  // reference for the caller; null when it cannot be had.
  MOVMovie* OpenMovie(String const& sName);
  // A temporary movie of the file "<alternative work path><path>" (MOVMovie::LoadExternal), with one
  // reference for the caller; null when it does not load.
  MOVMovie* OpenExternalMovie(String const& sPath);

private:
  friend struct MOVMovieTestAccess;

  Caps oCaps;
  bool bInitialized;
  MOVPlayerThread oThread;
};

}  // namespace Veldra::EngineCore
