// The player: its front end reads VoxClient.cfg and the command line, finds the pack (or the options
// panel's), opens its window and runs the engine of libVoxClient.so through its C interface, one
// frame a pass, until the game ends, the window closes or the process is asked to quit (SIGINT or
// SIGTERM), and exits with 0.

#include "Engine/FrontEndEngineCalls.h"
#include "Engine/FrontEndStartPlan.h"
#include "Engine/FrontEndWindow.h"
#include "Platform/QuitSignals.h"

int main(int argc, char** argv) {
  using namespace Veldra::ClientCore;
  // Ctrl+C or a termination request ends the loop, and the engine shuts down in order.
  Veldra::Platform::QuitSignals::Watch();
  FrontEndSettings oSettings;
  FrontEnd::StartPlan oPlan;
  int const iExitCode = FrontEnd::PrepareStart(argc, argv, oSettings, oPlan);
  if (iExitCode != FrontEnd::kStart) return iExitCode;
  return FrontEnd::RunPlayer(FrontEnd::VoxClientEngineCalls(), oSettings, oPlan);
}
