#pragma once
// The four process-wide pools of fixed-size blocks that the script VM allocates from: 8192 blocks of
// 16, 32 and 96 bytes and 1024 blocks of 256 bytes. The kernel makes them at start and frees them at
// shut-down; the AI stack allocates from them in between. Main thread only.
//
// Exit order: the pools are made ready before the kernel, so they are torn down after it; a kernel
// that is still running at exit shuts its games down while the pools still exist.

namespace Veldra::EngineCore {

class LuaMemoryPools {
public:
  struct LUAMemoryBlock16 { unsigned char aBytes[16]; };
  struct LUAMemoryBlock32 { unsigned char aBytes[32]; };
  struct LUAMemoryBlock96 { unsigned char aBytes[96]; };
  struct LUAMemoryBlock256 { unsigned char aBytes[256]; };

  // Makes the four pools' storage once; nothing while they exist. A pool whose storage cannot be had
  // stays empty (its requests then go to the heap).
  static void Create();
  // Frees the pools' storage; nothing when they do not exist.
  static void Destroy();
  static bool AreCreated() { return bCreated; }

private:
  static bool bCreated;
};

}  // namespace Veldra::EngineCore
