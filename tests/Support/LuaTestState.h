#pragma once
// A script state as the engine sets one up (base library with the 5.0 behaviours, coroutines), with
// `print` captured as tab-separated lines and the log's warnings recorded, for the script tests.

#include <lauxlib.h>
#include <lua.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "External/Lua50BaseLibrary.h"
#include "External/LuaChunkLoader.h"
#include "LowLevel/Core/Log.h"

class LuaTestState {
public:
  LuaTestState() {
    L = luaL_newstate();
    lua_cpcall(L, Veldra::EngineCore::Lua50BaseLibrary::Open, nullptr);
    lua_register(L, "print", &Print);
    pCurrent = this;
    Veldra::EngineCore::Log::SetWarningCallback(&RecordWarning);
  }
  ~LuaTestState() {
    Veldra::EngineCore::Log::SetWarningCallback(nullptr);
    pCurrent = nullptr;
    lua_close(L);
  }
  LuaTestState(LuaTestState const&) = delete;
  LuaTestState& operator=(LuaTestState const&) = delete;

  bool Load(std::string const& bytes, char const* name = "test") {
    return Veldra::EngineCore::LuaChunkLoader::Load(L, bytes.data(), static_cast<unsigned>(bytes.size()), name);
  }

  // Loads and runs a chunk: what it printed, "ERROR: message" when it failed (the error value's type
  // when it is no text), or "NOT LOADED".
  std::string Run(std::string const& bytes, char const* name = "test") {
    printed.clear();
    if (!Load(bytes, name)) return "NOT LOADED";
    if (lua_pcall(L, 0, 0, 0) != 0) {
      char const* text = lua_tostring(L, -1);
      std::string message = std::string("ERROR: ") + (text ? text : luaL_typename(L, -1));
      lua_pop(L, 1);
      return message;
    }
    return printed;
  }

  // Runs Lua 5.1 text directly (set-up code of a test).
  void Do(char const* text) {
    if (luaL_dostring(L, text) != 0) {
      lastError = lua_tostring(L, -1);
      lua_pop(L, 1);
    }
  }

  static std::string ReadFile(std::string const& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }

  lua_State* L = nullptr;
  std::string printed;
  std::string lastError;
  std::vector<std::pair<int, std::string>> warnings;

private:
  static int Print(lua_State* L) {
    int n = lua_gettop(L);
    std::string line;
    for (int k = 1; k <= n; ++k) {
      lua_getglobal(L, "tostring");
      lua_pushvalue(L, k);
      lua_call(L, 1, 1);
      if (k > 1) line += '\t';
      line += lua_tostring(L, -1);
      lua_pop(L, 1);
    }
    pCurrent->printed += line + "\n";
    return 0;
  }
  static void RecordWarning(int category, char const* text) {
    if (pCurrent) pCurrent->warnings.emplace_back(category, text);
  }

  static inline LuaTestState* pCurrent = nullptr;
};

// Lua text compiled by a plain Lua 5.1 state into a 5.1 binary chunk (what a script must never get run).
inline std::string Lua51Chunk(char const* text) {
  lua_State* L = luaL_newstate();
  std::string chunk;
  if (luaL_loadstring(L, text) == 0) {
    lua_dump(
        L,
        [](lua_State*, void const* p, size_t size, void* out) {
          static_cast<std::string*>(out)->append(static_cast<char const*>(p), size);
          return 0;
        },
        &chunk);
  }
  lua_close(L);
  return chunk;
}

// The shared fixtures of compiled 5.0 chunks.
inline std::string Lua50Fixture(std::string const& name) {
  return LuaTestState::ReadFile(std::string(VOX_SHARED_FIXTURES) + "/lua50/" + name);
}
