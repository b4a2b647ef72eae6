// Fuzz target of the script chunk loader: any bytes that Lua would take for a binary chunk go through
// LuaChunkLoader::Load; what loads is then run for a bounded number of instructions and bytes, so that
// the converted code itself is exercised in the interpreter.

#include <lauxlib.h>
#include <lua.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "External/Lua50BaseLibrary.h"
#include "External/LuaChunkLoader.h"

using namespace Veldra::EngineCore;

namespace {

constexpr std::size_t kMemoryBudget = 16u << 20;
constexpr int kHookEvery = 1000;
constexpr int kHookBudget = 20;  // 20,000 instructions

struct Budget {
  std::size_t iUsed = 0;
  int iHooks = 0;
};

void* Allocate(void* ud, void* p, std::size_t oldSize, std::size_t newSize) {
  Budget* b = static_cast<Budget*>(ud);
  if (newSize == 0) {
    std::free(p);
    b->iUsed -= oldSize;
    return nullptr;
  }
  if (newSize > oldSize && b->iUsed + (newSize - oldSize) > kMemoryBudget) return nullptr;
  void* q = std::realloc(p, newSize);
  if (q) b->iUsed = b->iUsed - oldSize + newSize;
  return q;
}

Budget* gBudget = nullptr;

// Once over budget every later count event fails too, so that a script catching errors cannot loop on.
void Hook(lua_State* L, lua_Debug*) {
  if (++gBudget->iHooks > kHookBudget) luaL_error(L, "instruction budget spent");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size == 0 || size > (1u << 20) || data[0] != 0x1B) return 0;  // text is Lua's own parser
  Budget budget;
  gBudget = &budget;
  lua_State* L = lua_newstate(Allocate, &budget);
  if (!L) return 0;
  if (lua_cpcall(L, Lua50BaseLibrary::Open, nullptr) == 0) {
    for (char const* name : {"print", "dofile", "loadfile"}) {
      lua_pushnil(L);
      lua_setglobal(L, name);
    }
    if (LuaChunkLoader::Load(L, data, static_cast<unsigned int>(size), "fuzz")) {
      lua_sethook(L, Hook, LUA_MASKCOUNT, kHookEvery);
      lua_pcall(L, 0, 0, 0);
    }
  }
  lua_close(L);
  return 0;
}
