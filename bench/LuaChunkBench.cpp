// A converted Lua 5.0 chunk against the same source compiled by Lua 5.1, in the same run and the
// same script state: numeric and generic loops, table stores and reads, and calls of a local
// function. The 5.0 chunk is the 5.0 compiler's output for kSource, written out instruction by
// instruction (there is no 5.0 compiler here). The goal: the converted code within 15% of the
// directly compiled code.

#include <benchmark/benchmark.h>

#include <lauxlib.h>
#include <lua.h>

#include <chrono>
#include <cstring>
#include <string>

#include "External/Lua50BaseLibrary.h"
#include "External/LuaChunkLoader.h"
#include "Support/Lua50Assembler.h"

using namespace Veldra::EngineCore;

namespace {

char const* const kSource =
    "local t = {}\n"
    "for i = 1, 300 do t[i] = i * 2 end\n"
    "local sum = 0\n"
    "for k, v in ipairs(t) do sum = sum + v end\n"
    "local function add(a, b) return a + b end\n"
    "for i = 1, 300 do sum = add(sum, t[i]) end\n"
    "for k, v in pairs(t) do sum = sum - v end\n"
    "return sum\n";

constexpr double kResult = 90300;

std::string Lua50Chunk() {
  using namespace Lua50Asm;
  Function f;
  f.hasSource = true;
  f.source = "@bench.lua";
  f.maxStack = 10;
  Function add;
  add.params = 2;
  add.maxStack = 3;
  add.line = add.lineDefined = 5;
  add.Emit(ABC(Op::kLua50Add, 2, 0, 1));
  add.Emit(ABC(Op::kLua50Return, 2, 2, 0));
  add.Emit(ABC(Op::kLua50Return, 0, 1, 0));
  f.functions.push_back(add);

  auto numericFor = [&f](unsigned base, auto body) {
    f.Emit(ABx(Op::kLua50LoadK, base, f.Number(1)));
    f.Emit(ABx(Op::kLua50LoadK, base + 1, f.Number(300)));
    f.Emit(ABx(Op::kLua50LoadK, base + 2, f.Number(1)));
    f.Emit(ABC(Op::kLua50Sub, base, base, base + 2));
    int jump = f.Emit(AsBx(Op::kLua50Jmp, 0, 0));
    int start = f.Here();
    body();
    f.PatchJump(jump, f.Here());
    f.PatchJump(f.Emit(AsBx(Op::kLua50ForLoop, base, 0)), start);
  };
  auto genericFor = [&f](char const* iterator, unsigned base, auto body) {
    f.Emit(ABx(Op::kLua50GetGlobal, base, f.String(iterator)));
    f.Emit(ABC(Op::kLua50Move, base + 1, 0, 0));
    f.Emit(ABC(Op::kLua50Call, base, 2, 4));
    int prep = f.Emit(AsBx(Op::kLua50TForPrep, base, 0));
    body();
    int loop = f.Emit(ABC(Op::kLua50TForLoop, base, 0, 1));
    f.PatchJump(f.Emit(AsBx(Op::kLua50Jmp, 0, 0)), prep + 1);
    f.PatchJump(prep, loop);
  };

  f.line = 1;
  f.Emit(ABC(Op::kLua50NewTable, 0, 0, 0));
  f.line = 2;
  numericFor(1, [&] {
    f.Emit(ABC(Op::kLua50Mul, 4, 1, K(f.Number(2))));
    f.Emit(ABC(Op::kLua50SetTable, 0, 1, 4));
  });
  f.line = 3;
  f.Emit(ABx(Op::kLua50LoadK, 1, f.Number(0)));
  f.line = 4;
  genericFor("ipairs", 2, [&] { f.Emit(ABC(Op::kLua50Add, 1, 1, 5)); });
  f.line = 5;
  f.Emit(ABx(Op::kLua50Closure, 2, 0));
  f.line = 6;
  numericFor(3, [&] {
    f.Emit(ABC(Op::kLua50Move, 6, 2, 0));
    f.Emit(ABC(Op::kLua50Move, 7, 1, 0));
    f.Emit(ABC(Op::kLua50GetTable, 8, 0, 3));
    f.Emit(ABC(Op::kLua50Call, 6, 3, 2));
    f.Emit(ABC(Op::kLua50Move, 1, 6, 0));
  });
  f.line = 7;
  genericFor("pairs", 3, [&] { f.Emit(ABC(Op::kLua50Sub, 1, 1, 6)); });
  f.line = 8;
  f.Emit(ABC(Op::kLua50Return, 1, 2, 0));
  f.Emit(ABC(Op::kLua50Return, 0, 1, 0));
  return Assemble(f);
}

// A state holding both functions: the 5.1-compiled one at stack index 1, the converted one at 2.
lua_State* NewState() {
  lua_State* L = luaL_newstate();
  lua_cpcall(L, Lua50BaseLibrary::Open, nullptr);
  std::string chunk = Lua50Chunk();
  if (!LuaChunkLoader::Load(L, kSource, static_cast<unsigned int>(std::strlen(kSource)), "bench") ||
      !LuaChunkLoader::Load(L, chunk.data(), static_cast<unsigned int>(chunk.size()), "bench")) {
    lua_close(L);
    return nullptr;
  }
  return L;
}

bool RunOnce(lua_State* L, int iFunction) {
  lua_pushvalue(L, iFunction);
  bool bRight = lua_pcall(L, 0, 1, 0) == 0 && lua_tonumber(L, -1) == kResult;
  lua_pop(L, 1);
  return bRight;
}

void RunChunk(benchmark::State& state, int iFunction) {
  lua_State* L = NewState();
  if (!L) {
    state.SkipWithError("chunk not loaded");
    return;
  }
  for (auto _ : state) {
    if (!RunOnce(L, iFunction)) {
      state.SkipWithError("wrong result");
      break;
    }
  }
  lua_close(L);
}

void BM_Lua51CompiledSource(benchmark::State& state) { RunChunk(state, 1); }
BENCHMARK(BM_Lua51CompiledSource);

void BM_Converted50Chunk(benchmark::State& state) { RunChunk(state, 2); }
BENCHMARK(BM_Converted50Chunk);

// Both in turn, timed separately, so that a busy or drifting machine weighs on both alike; the
// counter "converted/compiled" is the ratio of their total times (the goal: at most 1.15).
void BM_ConvertedAgainstCompiled(benchmark::State& state) {
  lua_State* L = NewState();
  if (!L) {
    state.SkipWithError("chunk not loaded");
    return;
  }
  using Clock = std::chrono::steady_clock;
  Clock::duration compiled{}, converted{};
  for (auto _ : state) {
    Clock::time_point t0 = Clock::now();
    bool bRight = RunOnce(L, 1);
    Clock::time_point t1 = Clock::now();
    bRight = RunOnce(L, 2) && bRight;
    Clock::time_point t2 = Clock::now();
    compiled += t1 - t0;
    converted += t2 - t1;
    if (!bRight) {
      state.SkipWithError("wrong result");
      break;
    }
  }
  lua_close(L);
  if (compiled.count() > 0) {
    state.counters["converted/compiled"] = static_cast<double>(converted.count()) / compiled.count();
  }
}
BENCHMARK(BM_ConvertedAgainstCompiled);

}  // namespace
