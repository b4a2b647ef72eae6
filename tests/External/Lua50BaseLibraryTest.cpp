#include "External/Lua50BaseLibrary.h"

#include <gtest/gtest.h>

#include "Support/LuaTestState.h"

TEST(Lua50BaseLibraryTest, UnpackTakesTheCountFromNOrUpToTheFirstNil) {
  LuaTestState state;
  struct Case {
    char const* call;
    char const* printed;
  } const cases[] = {
      {"print(unpack({1, 2, 3, n = 2}))", "1\t2\n"},
      {"print(unpack({1, nil, 3}))", "1\n"},
      {"print(unpack({n = 3}))", "nil\tnil\tnil\n"},
      {"print(unpack({7, 8, n = '1'}))", "7\n"},
      {"print(unpack({7, 8, n = 'x'}))", "7\t8\n"},
      {"print(unpack({7, 8, n = -1}))", "7\t8\n"},
      {"print(unpack({}, 2, 3))", "\n"},
      {"print(select('#', unpack({n = 0})))", "0\n"},
  };
  for (Case const& c : cases) {
    state.printed.clear();
    state.Do(c.call);
    EXPECT_EQ(state.printed, c.printed) << c.call;
  }
  state.Do("unpack({n = 1e9})");
  EXPECT_NE(state.lastError.find("table too big to unpack"), std::string::npos);
  state.lastError.clear();
  state.Do("unpack(nil)");
  EXPECT_NE(state.lastError.find("table expected"), std::string::npos);
}

TEST(Lua50BaseLibraryTest, CollectGarbageTakesALimitInKilobytes) {
  LuaTestState state;
  state.Do("garbage = {} for i = 1, 20000 do garbage[i] = {} end garbage = nil");
  int before = lua_gc(state.L, LUA_GCCOUNT, 0);
  state.Do("collectgarbage(1000000)");  // a limit above the use: nothing to do, no failure
  EXPECT_EQ(state.lastError, "");
  EXPECT_GE(lua_gc(state.L, LUA_GCCOUNT, 0), before - 1);
  state.Do("collectgarbage(0)");
  EXPECT_EQ(state.lastError, "");
  EXPECT_LT(lua_gc(state.L, LUA_GCCOUNT, 0), before / 2);
  state.Do("print(type(collectgarbage('count')), collectgarbage())");
  EXPECT_EQ(state.lastError, "");
  EXPECT_EQ(state.printed, "number\n");
}

namespace {

int AppendDump(lua_State*, void const* p, size_t size, void* out) {
  static_cast<std::string*>(out)->append(static_cast<char const*>(p), size);
  return 0;
}

}  // namespace

// A script can build any bytes in a string: only text and checked 5.0 chunks may become functions.
TEST(Lua50BaseLibraryTest, LoadstringAndLoadRefuseBinaryChunksOtherThanChecked50Ones) {
  LuaTestState state;
  ASSERT_EQ(luaL_loadstring(state.L, "print('five one')"), 0);
  std::string lua51;
  lua_dump(state.L, AppendDump, &lua51);
  lua_pop(state.L, 1);
  lua_pushlstring(state.L, lua51.data(), lua51.size());
  lua_setglobal(state.L, "lua51");
  std::string lua50 = Lua50Fixture("model-smoke/Smoke_Handler_onInit.lub");
  lua_pushlstring(state.L, lua50.data(), lua50.size());
  lua_setglobal(state.L, "lua50");

  state.Do("print(loadstring(lua51, 'packed'))");
  EXPECT_EQ(state.printed, "nil\tpacked: binary chunk refused (only checked Lua 5.0 chunks load)\n");
  state.printed.clear();
  state.Do("local k = 0 print(load(function() k = k + 1 if k == 1 then return lua51 end end))");
  EXPECT_EQ(state.printed, "nil\t=(load): binary chunk refused (only checked Lua 5.0 chunks load)\n");
  state.printed.clear();

  state.Do("Smoke = {} assert(loadstring(lua50))() print(type(Smoke.onInit))");
  EXPECT_EQ(state.printed, "function\n");
  state.printed.clear();
  state.Do("print(loadstring('return 1 +', 'broken'))");
  EXPECT_EQ(state.printed, "nil\t[string \"broken\"]:1: unexpected symbol near '<eof>'\n");
  state.printed.clear();
  state.Do("local k = 0 local parts = { 'return ', '6 * 7' } "
           "print(load(function() k = k + 1 return parts[k] end)())");
  EXPECT_EQ(state.printed, "42\n");
  EXPECT_TRUE(state.warnings.empty());
}
