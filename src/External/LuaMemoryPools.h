#pragma once
// The script VM's allocator: four process-wide pools of fixed-size blocks (16, 32, 96 and 256 bytes)
// with the engine's counted heap behind them. The VM allocates many small objects (strings, tables,
// closures); the pools serve them without searching, and their usage ratio tells the game and the AI
// stack when to collect before a pool overflows to the heap.
//
// A request goes to the smallest pool whose blocks hold it; a full pool, or a request above 256
// bytes, takes a counted heap block (CountedMalloc: one allocation and size + 4 bytes on the
// counters). A released block goes back to the pool whose storage it lies in, else to the heap, so a
// block that fell back to the heap because its pool was full is freed to the heap later.
//
// What the VM holds (the sizes it asked for, as its own count has them, every state together) is kept
// within a budget: a request that would pass it is refused as the heap refuses one, and the VM raises
// its "not enough memory" in the script that asked, which the game survives. Without it a script keeping large
// strings takes the machine's memory. A shrink or a release always goes through.
//
// The kernel creates the pools at start-up and destroys them at shut-down; every script state lives
// between the two. The pools are made ready during static initialisation before the kernel, so they
// are torn down after it: a kernel still running at exit shuts its games (and their states) down
// while the pools exist, and each pool's destructor then frees what storage is left. Main thread
// only: no lock.

#include <cstddef>

namespace Veldra::EngineCore {

struct LUAMemoryBlock16 {
  unsigned char aBytes[16];
};
struct LUAMemoryBlock32 {
  unsigned char aBytes[32];
};
struct LUAMemoryBlock96 {
  unsigned char aBytes[96];
};
struct LUAMemoryBlock256 {
  unsigned char aBytes[256];
};

class LuaMemoryPools {
public:
  static constexpr unsigned int kPool16Blocks = 8192;
  static constexpr unsigned int kPool32Blocks = 8192;
  static constexpr unsigned int kPool96Blocks = 8192;
  static constexpr unsigned int kPool256Blocks = 1024;
  // The bound the game frame and AI stack compare the usage ratio with before they collect.
  static constexpr float kCollectRatio = 0.95f;
  static constexpr std::size_t kDefaultBudget = std::size_t(256) << 20;

  // Makes the four pools when they do not exist yet; nothing otherwise. False when a pool's storage
  // could not be had: that pool stays empty and its requests go to the heap.
  static bool Create();
  // Frees every pool's storage (off the allocation counters) and forgets the pools; the budget goes
  // back to its default. No script state may outlive this: its pool blocks would be gone.
  static void Destroy();
  static bool AreCreated() { return bCreated; }

  // The VM's reallocation: a block for n bytes (n above 0), the smaller of o and n bytes copied from
  // b when b is given and b then released with size o. Null when the heap gives nothing, or when
  // growing would take what the VM holds past the budget (the first such refusal is logged as a
  // warning under "Scripting"); b is then left as it was.
  static void* Reallocate(std::size_t n, void* b, std::size_t o);
  // The VM's release of block b of size o; nothing for null.
  static void Release(void* b, std::size_t o);

  // The largest share of blocks in use among the four pools, or of the budget held when that is
  // larger: 0 with nothing held, 1 when some pool is full or the budget is reached. Above
  // kCollectRatio the game collects, so garbage does not take the budget from live data.
  static float GetUsageRatio();
  // Blocks in use and blocks in all in the pool of that block size (16, 32, 96 or 256); 0 otherwise.
  static unsigned int GetBlocksInUse(unsigned int iBlockSize);
  static unsigned int GetBlockCount(unsigned int iBlockSize);

  // The bytes the VM may hold; the player's configuration sets it (MaxScriptMemory). A budget below
  // what is already held refuses every growth until enough is released.
  static void SetBudget(std::size_t iBytes);
  static std::size_t GetBudget() { return iBudget; }
  static std::size_t GetHeldBytes() { return iHeld; }

  // The allocator handed to the VM (its lua_Alloc form): a size of 0 releases; a request that
  // cannot be met answers null, except a shrink, which answers the old block (the VM counts on a
  // shrink never failing).
  static void* Allocate(void* pUserData, void* pBlock, std::size_t iOldSize, std::size_t iNewSize);

private:
  // False when growing a block of o bytes (none when b is null) to n would pass the budget.
  static bool FitsBudget(std::size_t n, void* b, std::size_t o);

  static bool bCreated;
  static std::size_t iBudget;
  static std::size_t iHeld;
  static bool bBudgetReachedLogged;  // once between the pools' creation and destruction
};

}  // namespace Veldra::EngineCore
