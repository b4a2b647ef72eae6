#pragma once
// Spawn attributes that give a child the default action of the quit signals. A test run started in the
// background of a shell inherits SIGINT ignored, and the player keeps an ignored SIGINT ignored (as a
// background job should): a check that sends it would then wait for an end that never comes.

#include <signal.h>
#include <spawn.h>

namespace Veldra::Testing {

class SpawnDefaultSignals {
public:
  SpawnDefaultSignals() {
    posix_spawnattr_init(&oAttributes);
    sigset_t oSignals;
    sigemptyset(&oSignals);
    sigaddset(&oSignals, SIGINT);
    sigaddset(&oSignals, SIGTERM);
    posix_spawnattr_setsigdefault(&oAttributes, &oSignals);
    posix_spawnattr_setflags(&oAttributes, POSIX_SPAWN_SETSIGDEF);
  }
  ~SpawnDefaultSignals() { posix_spawnattr_destroy(&oAttributes); }
  SpawnDefaultSignals(SpawnDefaultSignals const&) = delete;
  SpawnDefaultSignals& operator=(SpawnDefaultSignals const&) = delete;

  posix_spawnattr_t const* Get() const { return &oAttributes; }

private:
  posix_spawnattr_t oAttributes;
};

}  // namespace Veldra::Testing
