#include "External/LuaChunkLoader.h"

#include <gtest/gtest.h>

#include <string>

#include "LowLevel/Core/Memory.h"
#include "Support/LuaTestState.h"

using Veldra::EngineCore::LuaChunkLoader;
using Veldra::EngineCore::Memory;

namespace {

std::string const kSmoke[] = {"Smoke_Handler_onInit", "Smoke_State_main_onEnter", "Smoke_State_main_onLeave",
                              "Smoke_State_main_onLoop"};

std::string SmokeChunk(std::string const& name) { return Lua50Fixture("model-smoke/" + name + ".lub"); }

int Writer(lua_State*, void const* p, size_t size, void* out) {
  static_cast<std::string*>(out)->append(static_cast<char const*>(p), size);
  return 0;
}

}  // namespace

// Each chunk declares its member in the model's table; calling it logs the member's name.
TEST(LuaChunkLoaderTest, RunsTheChunksOfAModelAsTheAuthoringToolsNameThem) {
  LuaTestState state;
  state.Do("Smoke = {} said = {} log = { message = function(text) said[#said + 1] = text end }");
  for (std::string const& name : kSmoke) {
    ASSERT_TRUE(state.Load(SmokeChunk(name), nullptr)) << name;
    ASSERT_EQ(lua_pcall(state.L, 0, 0, 0), 0) << name;
  }
  state.Do("Smoke.onInit() Smoke.main_onEnter() Smoke.main_onLoop() Smoke.main_onLeave() "
           "print(said[1], said[2], said[3], said[4])");
  EXPECT_EQ(state.lastError, "");
  EXPECT_EQ(state.printed, "Smoke.onInit\tSmoke.main_onEnter\tSmoke.main_onLoop\tSmoke.main_onLeave\n");
  EXPECT_TRUE(state.warnings.empty());
}

// The source stored in the chunk names the script, and the line is the 5.0 line.
TEST(LuaChunkLoaderTest, ErrorsInAConvertedChunkNameItsSourceAndLine) {
  LuaTestState state;
  state.Do("Smoke = {}");
  ASSERT_TRUE(state.Load(SmokeChunk("Smoke_State_main_onLoop"), "ignored"));
  ASSERT_EQ(lua_pcall(state.L, 0, 0, 0), 0);
  state.Do("Smoke.main_onLoop()");
  EXPECT_EQ(state.lastError, "[string \"Smoke_State_main_onLoop\"]:2: attempt to index global 'log' (a nil value)");
}

TEST(LuaChunkLoaderTest, TellsChunkKindsByTheirFirstBytes) {
  std::string lua51("\x1bLuaQ", 5), lua50("\x1bLuaP", 5);
  EXPECT_EQ(LuaChunkLoader::Classify(lua50.data(), 5), LuaChunkLoader::Kind::kLua50);
  EXPECT_EQ(LuaChunkLoader::Classify(lua51.data(), 5), LuaChunkLoader::Kind::kOtherBinary);
  EXPECT_EQ(LuaChunkLoader::Classify("\x1b", 1), LuaChunkLoader::Kind::kOtherBinary);
  EXPECT_EQ(LuaChunkLoader::Classify("return 1", 8), LuaChunkLoader::Kind::kText);
  EXPECT_EQ(LuaChunkLoader::Classify("", 0), LuaChunkLoader::Kind::kText);
}

TEST(LuaChunkLoaderTest, CompilesTextUnderItsChunkName) {
  LuaTestState state;
  EXPECT_EQ(state.Run("print(1 + 1)", "Text_Handler_x"), "2\n");
  EXPECT_EQ(state.Run("error('stop')", "Text_Handler_x"), "ERROR: [string \"Text_Handler_x\"]:1: stop");
  EXPECT_EQ(state.Run("", "empty"), "");
  EXPECT_TRUE(state.warnings.empty());
}

// A text that does not compile is refused with the engine's warning, followed by the chunk's name
// (whole, though Lua cuts a long one in its own message), the line and Lua's own words.
TEST(LuaChunkLoaderTest, ATextThatDoesNotCompileNamesItselfItsLineAndLuasReason) {
  std::string const sLongName(120, 'n');
  struct Case {
    char const* pText;
    char const* pName;
    std::string sWarning;
  };
  Case const aCases[] = {
      {"print(", "broken", "LUA Error ! Unable to load buffer: broken (line 1): unexpected symbol near '<eof>'"},
      {"local a = 1\nlocal b = 2\nif a then b = 3\n", "Hero_Handler_onInit",
       "LUA Error ! Unable to load buffer: Hero_Handler_onInit (line 4): 'end' expected (to close 'if' at line 3) near "
       "'<eof>'"},
      {"x = = 1", nullptr, "LUA Error ! Unable to load buffer: ? (line 1): unexpected symbol near '='"},
      {"x = = 1", sLongName.c_str(),
       "LUA Error ! Unable to load buffer: " + sLongName + " (line 1): unexpected symbol near '='"},
  };
  for (Case const& oCase : aCases) {
    SCOPED_TRACE(oCase.pText);
    LuaTestState state;
    int top = lua_gettop(state.L);
    EXPECT_EQ(state.Run(oCase.pText, oCase.pName), "NOT LOADED");
    EXPECT_EQ(lua_gettop(state.L), top);
    ASSERT_EQ(state.warnings.size(), 1u);
    EXPECT_EQ(state.warnings[0].first, 5);
    EXPECT_EQ(state.warnings[0].second, oCase.sWarning);
  }
}

// 5.1's own loader does not stand up to crafted input, so its binary chunks are not taken at all.
TEST(LuaChunkLoaderTest, RefusesLua51BinaryChunks) {
  LuaTestState state;
  ASSERT_EQ(luaL_loadstring(state.L, "print('five one')"), 0);
  std::string dumped;
  lua_dump(state.L, Writer, &dumped);
  lua_pop(state.L, 1);
  int top = lua_gettop(state.L);
  EXPECT_FALSE(state.Load(dumped));
  EXPECT_EQ(lua_gettop(state.L), top);
  ASSERT_EQ(state.warnings.size(), 1u);
  EXPECT_EQ(state.warnings[0].first, 5);
  EXPECT_EQ(state.warnings[0].second, "LUA Error ! Unable to load buffer");
}

// Every allocation of the read, check and conversion may fail; each failure is a refusal with the
// warning, nothing leaked and the stack untouched.
TEST(LuaChunkLoaderTest, SurvivesEveryAllocationFailureWhileConverting) {
  std::string bytes = Lua50Fixture("tables.lub");
  LuaTestState state;
  bool loaded = false;
  for (unsigned after = 0; !loaded && after < 100000; ++after) {
    state.warnings.clear();
    int top = lua_gettop(state.L);
    Memory::FailAllocations(1, after);
    loaded = state.Load(bytes);
    Memory::FailAllocations(0);
    if (!loaded) {
      ASSERT_EQ(lua_gettop(state.L), top);
      ASSERT_EQ(state.warnings.size(), 1u);
    }
  }
  ASSERT_TRUE(loaded);
  ASSERT_EQ(lua_pcall(state.L, 0, 0, 0), 0);
  EXPECT_EQ(state.printed.substr(0, 4), "big\t");
}
