// The player's entry point. Until the front end exists it reports what the engine library holds and
// checks that its memory layer starts and stops cleanly.

#include <cstdio>

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Core/StringHashTable.h"

using namespace Veldra::EngineCore;

int main() {
  std::printf("VoxClient engine player\n");
  std::printf("Built: memory allocator and containers; strings, log, threads and timers; byte buffers;\n"
              "       math (vectors, quaternions, matrices, volumes, rays, frustum, curves, noise, FFT);\n"
              "       checksums, digests, decompression, code signing; file utilities, shared libraries;\n"
              "       serialisation stream, game packs (reader, builder, vox-pack) and the file manager;\n"
              "       XML; resources, resource factory, scripts and AI values; the Lua 5.0 chunk loader.\n");
  std::printf("Not built yet: kernel, game runtime, client front end, rendering, sound and the rest;\n"
              "no pack can be run.\n");
  unsigned int before = Memory::GetAllocCount();
  {
    StringHashTable<unsigned int> names;
    names.Add(String("engine"), 1);
    names.Add(String("player"), 2);
    std::printf("Self-check: %u names stored, %u live allocations\n", names.GetCount(),
                Memory::GetAllocCount() - before);
  }
  return 0;
}
