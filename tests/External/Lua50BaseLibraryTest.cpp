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
