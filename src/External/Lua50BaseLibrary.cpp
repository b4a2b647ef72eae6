#include "External/Lua50BaseLibrary.h"

#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

#include <cmath>
#include <cstddef>

#include "External/LuaChunkLoader.h"

namespace Veldra::EngineCore {

namespace {

// Registry slot of the collection threshold (kilobytes) that collectgarbage sets and gcinfo
// reports; only its address matters. 5.1 paces its collector itself, so the number is 5.0's only.
char gThresholdKey;

// A script's number as an int, with defined results for what does not fit: NaN gives iInvalid.
int ToInt(lua_Number fValue, int iInvalid) {
  if (std::isnan(fValue)) return iInvalid;
  if (fValue >= 2147483647.0) return 2147483647;
  if (fValue <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(fValue);
}

// The running thread's global table, which 5.0's C functions saw as their globals.
void PushThreadGlobals(lua_State* L) {
  lua_pushthread(L);
  lua_getfenv(L, -1);
  lua_remove(L, -2);
}

// Values and tables ------------------------------------------------------------------------------

int Assert(lua_State* L) {
  luaL_checkany(L, 1);
  if (!lua_toboolean(L, 1)) return luaL_error(L, "%s", luaL_optstring(L, 2, "assertion failed!"));
  lua_settop(L, 1);
  return 1;
}

int Error(lua_State* L) {
  int iLevel = ToInt(luaL_optnumber(L, 2, 1), 0);
  luaL_checkany(L, 1);
  lua_settop(L, 1);
  // A level past the stack adds "" and still turns a number into a text, as 5.0 did.
  if (lua_isstring(L, 1) && iLevel != 0) {
    luaL_where(L, iLevel);
    lua_pushvalue(L, 1);
    lua_concat(L, 2);
  }
  return lua_error(L);
}

// 5.0 read the key (and the value) from the top of the stack, so extra arguments took their place.
int RawGet(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  luaL_checkany(L, 2);
  lua_rawget(L, 1);
  return 1;
}

int RawSet(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  luaL_checkany(L, 2);
  luaL_checkany(L, 3);
  lua_rawset(L, 1);
  return 1;
}

// ipairs(t) starts a loop with ipairs itself as the generator; ipairs(t, i) is one step.
int IPairs(lua_State* L) {
  lua_Number fIndex = lua_tonumber(L, 2);
  luaL_checktype(L, 1, LUA_TTABLE);
  if (fIndex == 0 && lua_isnone(L, 2)) {
    PushThreadGlobals(L);
    lua_pushliteral(L, "ipairs");
    lua_rawget(L, -2);
    lua_pushvalue(L, 1);
    lua_pushnumber(L, 0);
    return 3;
  }
  fIndex += 1;
  lua_pushnumber(L, fIndex);
  lua_rawgeti(L, 1, ToInt(fIndex, 0));
  return lua_isnil(L, -1) ? 0 : 2;
}

int Pairs(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  PushThreadGlobals(L);
  lua_pushliteral(L, "next");
  lua_rawget(L, -2);
  lua_pushvalue(L, 1);
  lua_pushnil(L);
  return 3;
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

// Environments -----------------------------------------------------------------------------------

// Pushes the function argument 1 names: itself, or the one running at the level it gives (none: 1).
void PushFunction(lua_State* L) {
  if (lua_isfunction(L, 1)) {
    lua_pushvalue(L, 1);
    return;
  }
  int iLevel = ToInt(luaL_optnumber(L, 1, 1), -1);
  luaL_argcheck(L, iLevel >= 0, 1, "level must be non-negative");
  lua_Debug oInfo;
  if (lua_getstack(L, iLevel, &oInfo) == 0) luaL_argerror(L, 1, "invalid level");
  lua_getinfo(L, "f", &oInfo);
  if (lua_isnil(L, -1)) luaL_error(L, "no function environment for tail call at level %d", iLevel);
}

// Pushes the environment of the function on top, then its `__fenv` field.
void PushEnvironmentAndFenv(lua_State* L) {
  if (lua_iscfunction(L, -1)) PushThreadGlobals(L);
  else lua_getfenv(L, -1);
  lua_pushliteral(L, "__fenv");
  lua_rawget(L, -2);
}

int GetFenv(lua_State* L) {
  PushFunction(L);
  PushEnvironmentAndFenv(L);
  if (lua_isnil(L, -1)) lua_pop(L, 1);
  return 1;
}

int SetFenv(lua_State* L) {
  luaL_checktype(L, 2, LUA_TTABLE);
  PushFunction(L);
  PushEnvironmentAndFenv(L);
  if (!lua_isnil(L, -1)) return luaL_error(L, "`setfenv' cannot change a protected environment");
  lua_pop(L, 2);
  lua_pushvalue(L, 2);
  if (lua_isnumber(L, 1) && lua_tonumber(L, 1) == 0) {
    lua_pushthread(L);
    lua_insert(L, -2);
    lua_setfenv(L, -2);
  } else if (lua_iscfunction(L, -2) || lua_setfenv(L, -2) == 0) {
    return luaL_error(L, "`setfenv' cannot change environment of given function");
  }
  return 0;
}

// Collection -------------------------------------------------------------------------------------

lua_Number GetThreshold(lua_State* L) {
  lua_pushlightuserdata(L, &gThresholdKey);
  lua_rawget(L, LUA_REGISTRYINDEX);
  lua_Number fThreshold = lua_tonumber(L, -1);
  lua_pop(L, 1);
  return fThreshold;
}

void SetThreshold(lua_State* L, lua_Number fThreshold) {
  lua_pushlightuserdata(L, &gThresholdKey);
  lua_pushnumber(L, fThreshold);
  lua_rawset(L, LUA_REGISTRYINDEX);
}

int CollectGarbage(lua_State* L) {
  int iLimit = lua_isnoneornil(L, 1) ? 0 : ToInt(luaL_checknumber(L, 1), 0);
  if (iLimit <= lua_gc(L, LUA_GCCOUNT, 0)) {
    lua_gc(L, LUA_GCCOLLECT, 0);
    SetThreshold(L, 2 * static_cast<lua_Number>(lua_gc(L, LUA_GCCOUNT, 0)));
  } else {
    SetThreshold(L, iLimit);
  }
  return 0;
}

int GcInfo(lua_State* L) {
  int iCount = lua_gc(L, LUA_GCCOUNT, 0);
  lua_Number fThreshold = GetThreshold(L);
  // Reaching its threshold, 5.0 collected and doubled what was left; the use stands for that here.
  if (fThreshold <= iCount) fThreshold = 2 * static_cast<lua_Number>(iCount);
  lua_pushnumber(L, iCount);
  lua_pushnumber(L, fThreshold);
  return 2;
}

// Loading ----------------------------------------------------------------------------------------

// The chunk in a string, as a function, or nil and a message.
int LoadString(lua_State* L) {
  std::size_t iLength = 0;
  char const* pText = luaL_checklstring(L, 1, &iLength);
  char const* pChunkName = luaL_optstring(L, 2, pText);
  if (iLength == 0 || pText[0] != LUA_SIGNATURE[0]) {
    if (luaL_loadbuffer(L, pText, iLength, pChunkName) == 0) return 1;
  } else if (iLength <= 0xFFFFFFFFu &&
             LuaChunkLoader::LoadLua50(L, pText, static_cast<unsigned int>(iLength), pChunkName)) {
    return 1;
  } else {
    lua_pushfstring(L, "%s: binary chunk refused (only checked Lua 5.0 chunks load)", pChunkName);
  }
  lua_pushnil(L);
  lua_insert(L, -2);
  return 2;
}

// Coroutines -------------------------------------------------------------------------------------

// 5.1's view of a coroutine; 5.0 called a normal one suspended but would not resume it.
enum class CoroutineState { kRunning, kSuspended, kNormal, kDead };

CoroutineState GetCoroutineState(lua_State* L, lua_State* pCoroutine) {
  if (L == pCoroutine) return CoroutineState::kRunning;
  switch (lua_status(pCoroutine)) {
    case LUA_YIELD: return CoroutineState::kSuspended;
    case 0: {
      lua_Debug oInfo;
      if (lua_getstack(pCoroutine, 0, &oInfo) > 0) return CoroutineState::kNormal;
      return lua_gettop(pCoroutine) == 0 ? CoroutineState::kDead : CoroutineState::kSuspended;
    }
    default: return CoroutineState::kDead;  // stopped by an error
  }
}

lua_State* CheckCoroutine(lua_State* L) {
  lua_State* pCoroutine = lua_tothread(L, 1);
  luaL_argcheck(L, pCoroutine, 1, "coroutine expected");
  return pCoroutine;
}

// Resumes the coroutine with the iCount values on top: answers the number of values it gave back
// (now on top), or -1 with the error message on top.
int Resume(lua_State* L, lua_State* pCoroutine, int iCount) {
  CoroutineState eState = GetCoroutineState(L, pCoroutine);
  if (!lua_checkstack(pCoroutine, iCount)) luaL_error(L, "too many arguments to resume");
  if (eState != CoroutineState::kSuspended) {
    if (eState == CoroutineState::kDead) lua_pushliteral(L, "cannot resume dead coroutine");
    else lua_pushliteral(L, "cannot resume non-suspended coroutine");
    return -1;
  }
  lua_xmove(L, pCoroutine, iCount);
  lua_setlevel(L, pCoroutine);
  int iStatus = lua_resume(pCoroutine, iCount);
  if (iStatus != 0 && iStatus != LUA_YIELD) {
    lua_xmove(pCoroutine, L, 1);
    return -1;
  }
  int iResults = lua_gettop(pCoroutine);
  if (!lua_checkstack(L, iResults + 1)) luaL_error(L, "too many results to resume");
  lua_xmove(pCoroutine, L, iResults);
  return iResults;
}

int CoroutineCreate(lua_State* L) {
  lua_State* pCoroutine = lua_newthread(L);
  luaL_argcheck(L, lua_isfunction(L, 1) && !lua_iscfunction(L, 1), 1, "Lua function expected");
  lua_pushvalue(L, 1);
  lua_xmove(L, pCoroutine, 1);
  return 1;
}

int CoroutineResume(lua_State* L) {
  lua_State* pCoroutine = CheckCoroutine(L);
  int iResults = Resume(L, pCoroutine, lua_gettop(L) - 1);
  if (iResults < 0) {
    lua_pushboolean(L, 0);
    lua_insert(L, -2);
    return 2;
  }
  lua_pushboolean(L, 1);
  lua_insert(L, -(iResults + 1));
  return iResults + 1;
}

int CoroutineStatus(lua_State* L) {
  switch (GetCoroutineState(L, CheckCoroutine(L))) {
    case CoroutineState::kRunning: lua_pushliteral(L, "running"); break;
    case CoroutineState::kDead: lua_pushliteral(L, "dead"); break;
    default: lua_pushliteral(L, "suspended"); break;
  }
  return 1;
}

// Upvalue 1: the coroutine. Its errors go on with the caller's position before a text.
int WrappedCoroutine(lua_State* L) {
  int iResults = Resume(L, lua_tothread(L, lua_upvalueindex(1)), lua_gettop(L));
  if (iResults >= 0) return iResults;
  if (lua_isstring(L, -1)) {
    luaL_where(L, 1);
    lua_insert(L, -2);
    lua_concat(L, 2);
  }
  return lua_error(L);
}

int CoroutineWrap(lua_State* L) {
  CoroutineCreate(L);
  lua_pushcclosure(L, WrappedCoroutine, 1);
  return 1;
}

luaL_Reg const kBaseFunctions[] = {
    {"assert", Assert},   {"collectgarbage", CollectGarbage}, {"error", Error},     {"gcinfo", GcInfo},
    {"getfenv", GetFenv}, {"ipairs", IPairs},                 {"loadstring", LoadString}, {"pairs", Pairs},
    {"rawget", RawGet},   {"rawset", RawSet},                 {"setfenv", SetFenv}, {"unpack", Unpack},
    {nullptr, nullptr},
};

luaL_Reg const kCoroutineFunctions[] = {
    {"create", CoroutineCreate}, {"resume", CoroutineResume}, {"status", CoroutineStatus},
    {"wrap", CoroutineWrap},     {nullptr, nullptr},
};

// 5.1's own functions that 5.0 did not have, and those that read files: a game's scripts load code
// only from its own scripts, while these read any file (showing its text in a parse error) or
// standard input, and run 5.1 binary chunks.
char const* const kRemovedFunctions[] = {"dofile", "loadfile", "load", "select"};

}  // namespace

int Lua50BaseLibrary::Open(lua_State* L) {
  int iTop = lua_gettop(L);
  lua_pushcfunction(L, luaopen_base);
  lua_call(L, 0, 0);
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  luaL_register(L, nullptr, kBaseFunctions);
  for (char const* pName : kRemovedFunctions) {
    lua_pushnil(L);
    lua_setfield(L, -2, pName);
  }
  lua_pushliteral(L, "Lua 5.0.2");
  lua_setfield(L, -2, "_VERSION");
  lua_getfield(L, -1, "coroutine");
  luaL_register(L, nullptr, kCoroutineFunctions);
  lua_pushnil(L);
  lua_setfield(L, -2, "running");
  lua_settop(L, iTop);
  return 0;
}

}  // namespace Veldra::EngineCore
