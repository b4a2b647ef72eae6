// The player's entry point. Until the front end exists it reports what the engine library holds and
// checks that the kernel starts and stops cleanly.

#include <cstdio>

#include "Kernel/Kernel.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/String.h"

using namespace Veldra::EngineCore;

int main() {
  std::printf("VoxClient engine player\n");
  std::printf("Built: memory allocator and containers; strings, log, threads and timers; byte buffers;\n"
              "       math (vectors, quaternions, matrices, volumes, rays, frustum, curves, noise, FFT);\n"
              "       checksums, digests, decompression, code signing; file utilities, shared libraries;\n"
              "       serialisation stream, game packs (reader, builder, vox-pack) and the file manager;\n"
              "       XML; resources, resource factory, scripts and AI values; the Lua 5.0 chunk loader;\n"
              "       the kernel (start-up, frame, shut-down, host callbacks); AI models, the AI stack,\n"
              "       AI instances and controllers, the AI message queue; the game, its users, scenes,\n"
              "       references, options, runtime objects, file, plug-ins and life cycle; the graphics\n"
              "       device's start-up (OpenGL in an SDL2 window); the input device; the sound device\n"
              "       (OpenAL); the client's configuration file, options and system information.\n");
  std::printf("Not built yet: the client front end, drawing, scenes and the rest; no pack can be run.\n");
  String warm16("pools"), warm32("of 32 bytes, then"), warm64("of 64 bytes, made before the counters");
  unsigned int before = Memory::GetAllocCount();
  Kernel* kernel = Kernel::GetInstance();
  kernel->Init(Kernel::kModePlayer);
  bool ran = kernel->RunOneFrame();
  kernel->SetWillShutdown();
  kernel->Shutdown();
  std::printf("Self-check: kernel started, %s one frame and shut down; %d live allocations left\n",
              ran ? "ran" : "failed", int(Memory::GetAllocCount() - before));
  return 0;
}
