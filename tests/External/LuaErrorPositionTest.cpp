#include "External/LuaErrorPosition.h"

#include <gtest/gtest.h>

#include <string>

#include "Support/LuaTestState.h"

namespace Veldra::EngineCore {
namespace {

// Runs the chunk under the formatter as message handler; the error text, or "" when it ran.
std::string ErrorOf(LuaTestState& oState, std::string const& sChunk, char const* pChunkName) {
  lua_State* L = oState.L;
  lua_pushcfunction(L, &LuaErrorPosition::FormatScriptErrorPosition);
  if (!oState.Load(sChunk, pChunkName)) return "NOT LOADED";
  std::string sError;
  if (lua_pcall(L, 0, 0, -2) != 0) sError = lua_tostring(L, -1);
  lua_settop(L, 0);
  return sError;
}

std::string Lines(int iBlank, std::string const& sLast) { return std::string(iBlank, '\n') + sLast; }

// The chunk's source names the model and member; the line is the one the error happened on.
TEST(LuaErrorPositionTest, NamesTheModelAndMemberOfTheFailingScript) {
  struct Case {
    char const* pChunkName;
    std::string sChunk;
    char const* pExpected;
  };
  Case const aCases[] = {
      {"Player_Handler_onInit", Lines(11, "local x = nil + 1"),
       "[Handler] Player.onInit (line 12): attempt to perform arithmetic on a nil value"},
      {"M_Function_fire", Lines(6, "undefined()"), "[Function] M.fire (line 7): attempt to call global 'undefined' (a nil value)"},
      {"Player_State_idle_onLoop", Lines(2, "local t = nil; t.x = 1"),
       "[State] Player.idle_onLoop (line 3): attempt to index local 't' (a nil value)"},
      {"Pack/Hero_Handler_onHit", "local s = {} .. 'x'",
       "[Handler] Pack/Hero.onHit (line 1): attempt to concatenate a table value"},
      // A command of the AI stack: the chunk id without its first nine characters.
      {"?", "Folder.a.b.speed = 1", "?\"] (Line 1): attempt to index field 'a' (a nil value)"},
      {"OtherName", "\nx = #nil", "OtherName\"] (Line 2): attempt to get length of a nil value"},
  };
  LuaTestState oState;
  oState.Do("Folder = {}");
  for (Case const& oCase : aCases) {
    SCOPED_TRACE(oCase.pChunkName);
    EXPECT_EQ(ErrorOf(oState, oCase.sChunk, oCase.pChunkName), oCase.pExpected);
  }
}

// Lua's own position cuts a source at 60 characters; the engine's keeps the whole name.
TEST(LuaErrorPositionTest, KeepsLongNamesWhole) {
  std::string sModel(70, 'M');
  std::string sName = sModel + "_Function_aVeryLongFunctionNameIndeed";
  LuaTestState oState;
  EXPECT_EQ(ErrorOf(oState, "local x = nil + 1", sName.c_str()),
            "[Function] " + sModel + ".aVeryLongFunctionNameIndeed (line 1): attempt to perform arithmetic on a nil value");
}

// Errors raised by native functions (error(), the bindings) keep their message.
TEST(LuaErrorPositionTest, LeavesErrorsOfNativeFunctionsAsTheyAre) {
  LuaTestState oState;
  EXPECT_EQ(ErrorOf(oState, "error('stop')", "Player_Handler_onInit"), "[string \"Player_Handler_onInit\"]:1: stop");
  EXPECT_EQ(ErrorOf(oState, "local t = setmetatable({}, 5)", "Player_Handler_onInit"),
            "[string \"Player_Handler_onInit\"]:1: bad argument #2 to 'setmetatable' (nil or table expected)");
}

// A Lua 5.0 chunk keeps the source it was compiled under, and its 5.0 lines.
TEST(LuaErrorPositionTest, NamesTheMemberOfACompiledChunk) {
  LuaTestState oState;
  oState.Do("Smoke = {}");
  ASSERT_EQ(ErrorOf(oState, Lua50Fixture("model-smoke/Smoke_State_main_onLoop.lub"), nullptr), "");
  lua_pushcfunction(oState.L, &LuaErrorPosition::FormatScriptErrorPosition);
  lua_getglobal(oState.L, "Smoke");
  lua_getfield(oState.L, -1, "main_onLoop");
  lua_remove(oState.L, -2);
  ASSERT_NE(lua_pcall(oState.L, 0, 0, -2), 0);
  EXPECT_STREQ(lua_tostring(oState.L, -1),
               "[State] Smoke.main_onLoop (line 2): attempt to index global 'log' (a nil value)");
}

}  // namespace
}  // namespace Veldra::EngineCore
