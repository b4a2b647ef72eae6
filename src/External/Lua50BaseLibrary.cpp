#include "External/Lua50BaseLibrary.h"

#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

#include <cmath>

#include "External/LuaChunkLoader.h"

namespace Veldra::EngineCore {

namespace {

// A script's number as an int, with defined results for what does not fit: NaN gives iInvalid.
int ToInt(lua_Number fValue, int iInvalid) {
  if (std::isnan(fValue)) return iInvalid;
  if (fValue >= 2147483647.0) return 2147483647;
  if (fValue <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(fValue);
}

// 5.0's table size: a numeric `n` field, else the items before the first nil.
int GetN(lua_State* L, int iTable) {
  lua_pushliteral(L, "n");
  lua_rawget(L, iTable);
  int iCount = lua_isnumber(L, -1) ? ToInt(lua_tonumber(L, -1), -1) : -1;
  lua_pop(L, 1);
  if (iCount >= 0) return iCount;
  for (iCount = 0;; ++iCount) {
    lua_rawgeti(L, iTable, iCount + 1);
    bool bEnd = lua_isnil(L, -1);
    lua_pop(L, 1);
    if (bEnd) return iCount;
  }
}

int Unpack(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  int iCount = GetN(L, 1);
  luaL_checkstack(L, iCount, "table too big to unpack");
  for (int k = 1; k <= iCount; ++k) lua_rawgeti(L, 1, k);
  return iCount;
}

// Upvalue 1: 5.1's collectgarbage, for its named options.
int CollectGarbage(lua_State* L) {
  if (lua_isnoneornil(L, 1) || lua_isnumber(L, 1)) {
    // 5.0 set the collection threshold to the limit, collecting at once when the state already used
    // that much; 5.1's collector paces itself otherwise.
    int iLimit = lua_isnoneornil(L, 1) ? 0 : ToInt(lua_tonumber(L, 1), 0);
    if (iLimit <= lua_gc(L, LUA_GCCOUNT, 0)) lua_gc(L, LUA_GCCOLLECT, 0);
    return 0;
  }
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  return lua_gettop(L);
}

// The chunk in a string, as a function, or nil and a message.
int LoadString(lua_State* L, char const* pText, std::size_t iLength, char const* pChunkName) {
  if (iLength == 0 || pText[0] != LUA_SIGNATURE[0]) {
    if (luaL_loadbuffer(L, pText, iLength, pChunkName) == 0) return 1;
  } else if (iLength <= 0xFFFFFFFFu && LuaChunkLoader::LoadLua50(L, pText, static_cast<unsigned int>(iLength), pChunkName)) {
    return 1;
  } else {
    lua_pushfstring(L, "%s: binary chunk refused (only checked Lua 5.0 chunks load)", pChunkName);
  }
  lua_pushnil(L);
  lua_insert(L, -2);
  return 2;
}

int LoadStringFunction(lua_State* L) {
  std::size_t iLength = 0;
  char const* pText = luaL_checklstring(L, 1, &iLength);
  char const* pChunkName = luaL_optstring(L, 2, pText);
  return LoadString(L, pText, iLength, pChunkName);
}

// load(reader [, chunkname]): the reader's pieces gathered first, then loaded as one string.
int LoadFunction(lua_State* L) {
  luaL_checktype(L, 1, LUA_TFUNCTION);
  char const* pChunkName = luaL_optstring(L, 2, "=(load)");
  lua_settop(L, 2);
  luaL_Buffer oBuffer;
  luaL_buffinit(L, &oBuffer);
  for (;;) {
    lua_pushvalue(L, 1);
    lua_call(L, 0, 1);
    if (lua_isnil(L, -1)) {
      lua_pop(L, 1);
      break;
    }
    if (!lua_isstring(L, -1)) return luaL_error(L, "reader function must return a string");
    luaL_addvalue(&oBuffer);
  }
  luaL_pushresult(&oBuffer);
  std::size_t iLength = 0;
  char const* pText = lua_tolstring(L, -1, &iLength);
  return LoadString(L, pText, iLength, pChunkName);
}

}  // namespace

int Lua50BaseLibrary::Open(lua_State* L) {
  int iTop = lua_gettop(L);
  lua_pushcfunction(L, luaopen_base);
  lua_call(L, 0, 0);
  lua_pushcfunction(L, Unpack);
  lua_setglobal(L, "unpack");
  lua_getglobal(L, "collectgarbage");
  lua_pushcclosure(L, CollectGarbage, 1);
  lua_setglobal(L, "collectgarbage");
  lua_register(L, "loadstring", LoadStringFunction);
  lua_register(L, "load", LoadFunction);
  lua_settop(L, iTop);
  return 0;
}

}  // namespace Veldra::EngineCore
