#include "External/Lua50BaseLibrary.h"

#include <gtest/gtest.h>

#include "Support/LuaTestState.h"
#include "Support/TempFolder.h"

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
      {"local function count(...) return arg.n end print(count(unpack({n = 0})))", "0\n"},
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
  state.Do("print(collectgarbage())");
  EXPECT_EQ(state.lastError, "");
  EXPECT_EQ(state.printed, "\n");
}

// A script can build any bytes in a string: only text and checked 5.0 chunks may become functions.
TEST(Lua50BaseLibraryTest, LoadstringRefusesBinaryChunksOtherThanChecked50Ones) {
  LuaTestState state;
  std::string lua51 = Lua51Chunk("print('five one')");
  lua_pushlstring(state.L, lua51.data(), lua51.size());
  lua_setglobal(state.L, "lua51");
  std::string lua50 = Lua50Fixture("model-smoke/Smoke_Handler_onInit.lub");
  lua_pushlstring(state.L, lua50.data(), lua50.size());
  lua_setglobal(state.L, "lua50");

  state.Do("print(loadstring(lua51, 'packed'))");
  EXPECT_EQ(state.printed, "nil\tpacked: binary chunk refused (only checked Lua 5.0 chunks load)\n");
  state.printed.clear();

  state.Do("Smoke = {} assert(loadstring(lua50))() print(type(Smoke.onInit))");
  EXPECT_EQ(state.printed, "function\n");
  state.printed.clear();
  state.Do("print(loadstring('return 1 +', 'broken'))");
  EXPECT_EQ(state.printed, "nil\t[string \"broken\"]:1: unexpected symbol near '<eof>'\n");
  EXPECT_TRUE(state.warnings.empty());
}

// Code comes only from what a script holds: no function of the state reads a file (whose text a
// parse error would show) or standard input, and a 5.1 binary chunk never runs, however handed over.
TEST(Lua50BaseLibraryTest, NoFunctionReadsAFileOrRunsA51Chunk) {
  Veldra::Testing::TempFolder folder;
  ASSERT_TRUE(folder.IsValid());
  std::string const lua51 = Lua51Chunk("print('five one ran')");
  folder.Write("secret.txt", "xyzzy plugh\n");
  folder.Write("chunk.luac", lua51);
  struct Case {
    char const* text;
    char const* printed;
  } const cases[] = {
      {"print(pcall(dofile, dir .. '/secret.txt'))", "false\tattempt to call a nil value\n"},
      {"print(pcall(loadfile, dir .. '/secret.txt'))", "false\tattempt to call a nil value\n"},
      {"print(pcall(dofile, dir .. '/chunk.luac'))", "false\tattempt to call a nil value\n"},
      {"local ok, f = pcall(loadfile, dir .. '/chunk.luac') print(ok) if ok and f then f() end", "false\n"},
      {"print(pcall(dofile))", "false\tattempt to call a nil value\n"},
      {"print(pcall(require, 'chunk'))", "false\tattempt to call a nil value\n"},
      {"local f, e = loadstring(lua51, 'packed') print(f) if f then f() end", "nil\n"},
      {"local done print(pcall(load, function() if not done then done = true return lua51 end end))",
       "false\tattempt to call a nil value\n"},
      {"print(load, loadfile, dofile, require, module, package, io, os, debug, string)",
       "nil\tnil\tnil\tnil\tnil\tnil\tnil\tnil\tnil\tnil\n"},
  };
  for (Case const& c : cases) {
    LuaTestState state;
    lua_pushstring(state.L, folder.Root().c_str());
    lua_setglobal(state.L, "dir");
    lua_pushlstring(state.L, lua51.data(), lua51.size());
    lua_setglobal(state.L, "lua51");
    EXPECT_EQ(state.Run(c.text, "=case"), c.printed) << c.text;
  }
}

// Each base function answers as Lua 5.0's did: the results, their number and the errors.
TEST(Lua50BaseLibraryTest, BaseFunctionsAnswerAs50Did) {
  struct Case {
    char const* text;
    char const* printed;
  } const cases[] = {
      // Only 5.0's functions.
      {"print(select, load, coroutine.running)", "nil\tnil\tnil\n"},
      {"print(_VERSION)", "Lua 5.0.2\n"},
      // assert answers its first argument alone.
      {"print(assert(1, 2, 3))", "1\n"},
      {"print(pcall(assert, false))", "false\tassertion failed!\n"},
      {"print(pcall(assert, nil, 'why'))", "false\twhy\n"},
      // error needs a message (nil will do); any level but 0 makes a string or number a text.
      {"error()", "ERROR: case:1: bad argument #1 to 'error' (value expected)"},
      {"print(pcall(error, nil))", "false\tnil\n"},
      {"local ok, e = pcall(error, 42, -1) print(type(e), e)", "string\t42\n"},
      {"local ok, e = pcall(error, 42, 0) print(type(e), e)", "number\t42\n"},
      // gcinfo: the kilobytes in use and the collection threshold, which collectgarbage sets; 5.0's
      // collectgarbage takes only a number.
      {"local n, t = gcinfo() print(type(n), type(t), t >= n)", "number\tnumber\ttrue\n"},
      {"collectgarbage(100000) local n, t = gcinfo() print(t)", "100000\n"},
      {"collectgarbage('100000') local n, t = gcinfo() print(t)", "100000\n"},
      {"collectgarbage(0) local n, t = gcinfo() print(t >= n, t < 100000)", "true\ttrue\n"},
      {"collectgarbage('count')", "ERROR: case:1: bad argument #1 to 'collectgarbage' (number expected, got string)"},
      // setfenv answers nothing; an environment's __fenv field is what getfenv shows, and it keeps
      // setfenv off. An absent level is level 1.
      {"print(setfenv(function() end, {}))", "\n"},
      {"local f = function() end setfenv(f, {__fenv = 'shown'}) print(getfenv(f))", "shown\n"},
      {"local f = function() end setfenv(f, {__fenv = 1}) print(pcall(setfenv, f, {}))",
       "false\t`setfenv' cannot change a protected environment\n"},
      {"print(getfenv(0) == _G, getfenv() == _G, getfenv(print) == _G)", "true\ttrue\ttrue\n"},
      {"local function f() setfenv(2, {print = print}) end f() print(_G)", "nil\n"},
      {"setfenv(nil, {print = print}) print(_G)", "nil\n"},
      {"print(pcall(setfenv, print, {}))", "false\t`setfenv' cannot change environment of given function\n"},
      // ipairs is its own generator, taking one step when given an index; pairs hands out the
      // global `next`.
      {"local t = {} local f, s, i = ipairs(t) print(f == ipairs, s == t, i)", "true\ttrue\t0\n"},
      {"print(ipairs({'a', 'b'}, 1))", "2\tb\n"},
      {"print(ipairs({'a'}, 1))", "\n"},
      {"local n = next next = function(t, k) return n(t, k) end print(pairs({}) == next)", "true\n"},
      // rawget and rawset take the key (and the value) from their last arguments.
      {"print(rawget({a = 1, b = 2}, 'a', 'b'))", "2\n"},
      {"local t = {} print(rawset(t, 'k', 'v') == t, rawget(t, 'k'))", "true\tv\n"},
      {"local t = {} print(rawset(t, 'k', 'v', 'w'), t.v, t.k)", "k\tw\tnil\n"},
      // No "normal" coroutine: one that resumed another is suspended, and none but a suspended one
      // resumes.
      {"local a a = coroutine.create(function() local b = coroutine.create(function() "
       "print(coroutine.status(a), coroutine.resume(a)) end) coroutine.resume(b) end) coroutine.resume(a)",
       "suspended\tfalse\tcannot resume non-suspended coroutine\n"},
      {"local co co = coroutine.create(function() print(coroutine.status(co), coroutine.resume(co)) end) "
       "coroutine.resume(co)",
       "running\tfalse\tcannot resume non-suspended coroutine\n"},
      {"local w w = coroutine.wrap(function() w() end) print(pcall(w))",
       "false\tcase:1: cannot resume non-suspended coroutine\n"},
      {"local co = coroutine.create(function() error('x', 0) end) print(coroutine.resume(co)) "
       "print(coroutine.status(co), coroutine.resume(co))",
       "false\tx\ndead\tfalse\tcannot resume dead coroutine\n"},
      {"local co = coroutine.create(function(a) return 2 * coroutine.yield(a + 1) end) "
       "print(coroutine.resume(co, 1)) print(coroutine.status(co), coroutine.resume(co, 5)) "
       "print(coroutine.status(co))",
       "true\t2\nsuspended\ttrue\t10\ndead\n"},
  };
  for (Case const& c : cases) {
    LuaTestState state;
    EXPECT_EQ(state.Run(c.text, "=case"), c.printed) << c.text;
  }
}
