// A program that only starts the kernel as the player does, runs one frame and shuts it down: the
// whole life of the engine's globals, from static initialisation to the exit-time teardown, for the
// sanitizers and valgrind to watch. With "--leave-running" the host "forgets" its shut-down, and
// the exit-time teardown has to shut the kernel down.
//
// Exit code 0 when everything held; 1 to 4 name the step that did not.

#include <cstdio>
#include <cstring>

#include "Kernel/Kernel.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/String.h"

using namespace Veldra::EngineCore;

int main(int argc, char** argv) {
  bool bLeaveRunning = argc > 1 && std::strcmp(argv[1], "--leave-running") == 0;
  Kernel* pKernel = Kernel::GetInstance();
  if (pKernel->IsInitialized() || pKernel->GetMode() != Kernel::kModePlayer) return 1;

  // The string pools are made at their first request and live until exit: made before counting.
  String sWarm16("pools"), sWarm32("of 32 bytes, then"), sWarm64("of 64 bytes, made before the counters");
  unsigned int iCount = Memory::GetAllocCount();
  std::uint64_t iSize = Memory::GetAllocSize();

  if (!pKernel->Init(Kernel::kModePlayer)) return 2;
  if (!pKernel->RunOneFrame()) return 3;
  if (bLeaveRunning) return 0;
  pKernel->SetWillShutdown();
  pKernel->Shutdown();
  if (Memory::GetAllocCount() != iCount || Memory::GetAllocSize() != iSize) {
    std::fprintf(stderr, "kernel shut-down left %d blocks (%d bytes)\n", int(Memory::GetAllocCount() - iCount),
                 int(Memory::GetAllocSize() - iSize));
    return 4;
  }
  return 0;
}
