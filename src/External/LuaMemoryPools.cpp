#include "External/LuaMemoryPools.h"

#include <algorithm>
#include <cstring>

#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Pool.h"

namespace Veldra::EngineCore {

bool LuaMemoryPools::bCreated = false;
std::size_t LuaMemoryPools::iBudget = LuaMemoryPools::kDefaultBudget;
std::size_t LuaMemoryPools::iHeld = 0;
bool LuaMemoryPools::bBudgetReachedLogged = false;

namespace {

// Ready before the kernel (whose priority is one higher), destroyed after it; a pool's destructor
// frees storage that is still there.
Pool<LUAMemoryBlock16, kMemoryCategoryAI> oPool16 __attribute__((init_priority(102)));
Pool<LUAMemoryBlock32, kMemoryCategoryAI> oPool32 __attribute__((init_priority(102)));
Pool<LUAMemoryBlock96, kMemoryCategoryAI> oPool96 __attribute__((init_priority(102)));
Pool<LUAMemoryBlock256, kMemoryCategoryAI> oPool256 __attribute__((init_priority(102)));

template <typename Block, MemoryCategory N>
float Ratio(Pool<Block, N> const& oPool) {
  // A pool without storage holds nothing: it counts as empty rather than dividing by 0.
  if (oPool.GetSize() == 0) return 0.0f;
  return static_cast<float>(oPool.GetCount()) / static_cast<float>(oPool.GetSize());
}

}  // namespace

bool LuaMemoryPools::Create() {
  if (bCreated) return true;
  bool bAll = oPool16.Create(kPool16Blocks);
  bAll = oPool32.Create(kPool32Blocks) && bAll;
  bAll = oPool96.Create(kPool96Blocks) && bAll;
  bAll = oPool256.Create(kPool256Blocks) && bAll;
  bCreated = true;
  return bAll;
}

void LuaMemoryPools::Destroy() {
  if (!bCreated) return;
  oPool16.Destroy();
  oPool32.Destroy();
  oPool96.Destroy();
  oPool256.Destroy();
  bCreated = false;
  iBudget = kDefaultBudget;
  bBudgetReachedLogged = false;
}

void LuaMemoryPools::SetBudget(std::size_t iBytes) {
  iBudget = iBytes;
  bBudgetReachedLogged = false;
}

bool LuaMemoryPools::FitsBudget(std::size_t n, void* b, std::size_t o) {
  if (b && n <= o) return true;
  // What stays held once b is released; written so that nothing wraps whatever n is.
  std::size_t const iKept = b ? iHeld - std::min(o, iHeld) : iHeld;
  if (n <= iBudget && iKept <= iBudget - n) return true;
  if (!bBudgetReachedLogged) {
    bBudgetReachedLogged = true;
    Log::WarningF(kLogCategoryScripting,
                  "Script memory budget of %zu MB reached : what scripts ask for past it fails with \"not "
                  "enough memory\" (MaxScriptMemory in VoxClient.cfg)",
                  iBudget >> 20);
  }
  return false;
}

void* LuaMemoryPools::Reallocate(std::size_t n, void* b, std::size_t o) {
  if (!FitsBudget(n, b, o)) return nullptr;
  void* pNew = nullptr;
  if (n <= 16) pNew = oPool16.New();
  else if (n <= 32) pNew = oPool32.New();
  else if (n <= 96) pNew = oPool96.New();
  else if (n <= 256) pNew = oPool256.New();
  // The heap's counted blocks carry a 32-bit size: a larger request is one the heap cannot meet.
  if (!pNew && n <= 0xFFFFFFFFu) pNew = CountedMalloc(static_cast<unsigned int>(n));
  if (!pNew) return nullptr;
  iHeld += n;
  if (b) {
    std::memcpy(pNew, b, std::min(o, n));
    Release(b, o);
  }
  return pNew;
}

void LuaMemoryPools::Release(void* b, std::size_t o) {
  if (!b) return;
  iHeld -= std::min(o, iHeld);
  // Each pool takes the block only when it lies inside its own storage.
  if (o <= 16 && oPool16.Delete(static_cast<LUAMemoryBlock16*>(b))) return;
  if (o <= 32 && oPool32.Delete(static_cast<LUAMemoryBlock32*>(b))) return;
  if (o <= 96 && oPool96.Delete(static_cast<LUAMemoryBlock96*>(b))) return;
  if (o <= 256 && oPool256.Delete(static_cast<LUAMemoryBlock256*>(b))) return;
  CountedFree(b);
}

float LuaMemoryPools::GetUsageRatio() {
  float const fPools = Math::Max(Ratio(oPool16), Ratio(oPool32), Ratio(oPool96), Ratio(oPool256));
  float const fBudget = iBudget == 0 ? 1.0f : static_cast<float>(iHeld) / static_cast<float>(iBudget);
  return Math::Max(fPools, Math::Min(fBudget, 1.0f));
}

unsigned int LuaMemoryPools::GetBlocksInUse(unsigned int iBlockSize) {
  switch (iBlockSize) {
    case 16: return oPool16.GetCount();
    case 32: return oPool32.GetCount();
    case 96: return oPool96.GetCount();
    case 256: return oPool256.GetCount();
    default: return 0;
  }
}

unsigned int LuaMemoryPools::GetBlockCount(unsigned int iBlockSize) {
  switch (iBlockSize) {
    case 16: return oPool16.GetSize();
    case 32: return oPool32.GetSize();
    case 96: return oPool96.GetSize();
    case 256: return oPool256.GetSize();
    default: return 0;
  }
}

void* LuaMemoryPools::Allocate(void*, void* pBlock, std::size_t iOldSize, std::size_t iNewSize) {
  if (iNewSize == 0) {
    Release(pBlock, iOldSize);
    return nullptr;
  }
  void* pNew = Reallocate(iNewSize, pBlock, iOldSize);
  if (!pNew && pBlock && iNewSize <= iOldSize) {
    // The VM counts the old block at its new size from now on, and so does the budget.
    iHeld -= std::min(iOldSize - iNewSize, iHeld);
    return pBlock;
  }
  return pNew;
}

}  // namespace Veldra::EngineCore
