#include "External/LuaMemoryPools.h"

#include "LowLevel/Core/Pool.h"

namespace Veldra::EngineCore {

namespace {

// Ready before the kernel (whose priority is one higher), destroyed after it; a pool's destructor
// frees storage that is still there.
Pool<LuaMemoryPools::LUAMemoryBlock16, kMemoryCategoryAI> oPool16 __attribute__((init_priority(102)));
Pool<LuaMemoryPools::LUAMemoryBlock32, kMemoryCategoryAI> oPool32 __attribute__((init_priority(102)));
Pool<LuaMemoryPools::LUAMemoryBlock96, kMemoryCategoryAI> oPool96 __attribute__((init_priority(102)));
Pool<LuaMemoryPools::LUAMemoryBlock256, kMemoryCategoryAI> oPool256 __attribute__((init_priority(102)));

}  // namespace

bool LuaMemoryPools::bCreated = false;

void LuaMemoryPools::Create() {
  if (bCreated) return;
  oPool16.Create(8192);
  oPool32.Create(8192);
  oPool96.Create(8192);
  oPool256.Create(1024);
  bCreated = true;
}

void LuaMemoryPools::Destroy() {
  if (!bCreated) return;
  oPool16.Destroy();
  oPool32.Destroy();
  oPool96.Destroy();
  oPool256.Destroy();
  bCreated = false;
}

}  // namespace Veldra::EngineCore
