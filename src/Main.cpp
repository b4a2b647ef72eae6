// The player: its front end reads VoxClient.cfg and the command line, finds the pack (or the options
// panel's), opens its window and runs the engine of libVoxClient.so through its C interface, one
// frame a pass, until the game ends, the window closes or the process is asked to quit (SIGINT or
// SIGTERM). It exits with 0 then; with 1 after one line on standard error naming the pack and why it
// cannot run; with 2 for a command line it does not understand.

#include <signal.h>
#include <unistd.h>

#include <cstdio>

#include "Engine/FrontEndEngineCalls.h"
#include "Engine/FrontEndStartPlan.h"
#include "Engine/FrontEndWindow.h"
#include "Platform/QuitSignals.h"

namespace {

// Long enough for a slow frame (shaders compiled by a software renderer on a loaded machine take
// seconds) to end and the loop to look at the request, so that a player that is only slow still
// shuts down in order; short enough that one held inside a driver call goes well before a service
// manager would kill it.
// A build with the sanitizers draws a frame many times slower, and its tests load the machine: its
// grace is longer, so that only a held loop is ended.
#if defined(__SANITIZE_ADDRESS__)
constexpr unsigned int kQuitGraceMilliseconds = 30000;
#else
constexpr unsigned int kQuitGraceMilliseconds = 5000;
#endif

// On the watchdog's thread while the main thread may be held anywhere (even inside stdio): one
// write of its own.
void SayOverdue(int iSignal, unsigned int iGraceMilliseconds) {
  char const* pName = iSignal == SIGINT ? "SIGINT" : iSignal == SIGTERM ? "SIGTERM" : "a signal";
  char aLine[200];
  int const n = std::snprintf(aLine, sizeof(aLine),
                              "VoxClient: asked to quit by %s, the player did not end within %u ms: ended without "
                              "shutting down\n",
                              pName, iGraceMilliseconds);
  if (n > 0) {
    ssize_t const iWritten = write(STDERR_FILENO, aLine, n < int(sizeof(aLine)) ? size_t(n) : sizeof(aLine) - 1);
    (void)iWritten;
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace Veldra::ClientCore;
  // Ctrl+C or a termination request ends the loop, and the engine shuts down in order; a loop that
  // does not end within the grace period is ended with the process.
  Veldra::Platform::QuitSignals::Watch();
  Veldra::Platform::QuitSignals::EndAfterGrace(kQuitGraceMilliseconds, &SayOverdue);
  FrontEndSettings oSettings;
  FrontEnd::StartPlan oPlan;
  int const iExitCode = FrontEnd::PrepareStart(argc, argv, oSettings, oPlan);
  if (iExitCode != FrontEnd::kStart) return iExitCode;
  return FrontEnd::RunPlayer(FrontEnd::VoxClientEngineCalls(), oSettings, oPlan);
}
