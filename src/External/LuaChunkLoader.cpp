#include "External/LuaChunkLoader.h"

#include <lauxlib.h>
#include <lua.h>

#include <cstdlib>
#include <cstring>

#include "External/Lua50ChunkChecker.h"
#include "External/Lua50ChunkConverter.h"
#include "External/Lua50ChunkReader.h"
#include "LowLevel/Core/Log.h"

namespace Veldra::EngineCore {

namespace {

char const* const kUnableToLoad = "LUA Error ! Unable to load buffer";

// Registry slot through which the protected load hands its function out; only its address matters.
char gLoadedKey;

// `for k, v in t`: a table in the generator's place is iterated with the global `next`, read raw
// from the thread's globals as 5.0 does. Arguments and answers: generator, state, control.
int ForInHelper(lua_State* L) {
  lua_settop(L, 3);
  if (!lua_istable(L, 1)) return 3;
  lua_pushliteral(L, "next");
  lua_rawget(L, LUA_GLOBALSINDEX);
  lua_pushvalue(L, 1);
  lua_pushvalue(L, 3);
  return 3;
}

// 5.0 checks a numeric loop's registers at every step; a body or a closure may have assigned them.
// Arguments: variable, limit, step; answers limit and step made numbers (5.0 takes numeric texts for
// those two), which the loop stores back before 5.1's FORLOOP reads them unchecked.
int ForCheckHelper(lua_State* L) {
  if (lua_type(L, 1) != LUA_TNUMBER) return luaL_error(L, "`for' initial value must be a number");
  if (!lua_isnumber(L, 2)) return luaL_error(L, "`for' limit must be a number");
  if (!lua_isnumber(L, 3)) return luaL_error(L, "`for' step must be a number");
  lua_pushnumber(L, lua_tonumber(L, 2));
  lua_pushnumber(L, lua_tonumber(L, 3));
  return 2;
}

// Upvalues: the table, the index before the first value. Stores its arguments there and answers the
// table.
int StoreValues(lua_State* L) {
  int iCount = lua_gettop(L);
  lua_Number fBase = lua_tonumber(L, lua_upvalueindex(2));
  lua_pushvalue(L, lua_upvalueindex(1));
  for (int k = 1; k <= iCount; ++k) {
    lua_pushvalue(L, k);
    lua_rawseti(L, iCount + 1, static_cast<int>(fBase) + k);
  }
  return 1;
}

// (table, index before the first value) -> a function storing its arguments from there on.
int ListStoreHelper(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  // The converter passes a list index; anything else (a chunk calling the helper itself) is refused
  // before it can overflow an index.
  lua_Number fBase = luaL_checknumber(L, 2);
  luaL_argcheck(L, fBase >= 0 && fBase <= 1e9, 2, "list index out of range");
  lua_settop(L, 2);
  lua_pushcclosure(L, StoreValues, 2);
  return 1;
}

lua_CFunction const kHelpers[Lua50ChunkConverter::kHelperCount] = {ForInHelper, ForCheckHelper, ListStoreHelper};

// Room for Lua's own reason a text did not compile; a longer one is cut.
constexpr std::size_t kReasonSize = 512;

struct LoadJob {
  char const* pBytes;
  std::size_t iSize;
  char const* pChunkName;
  unsigned char const* pHelpers;
  unsigned int iHelperCount;
  bool bLoaded;
  char aReason[kReasonSize];
};

// Keeps the error value on top of the stack as the job's reason (copying allocates nothing).
void KeepReason(lua_State* L, LoadJob* pJob) {
  std::size_t iLength = 0;
  char const* pText = lua_isstring(L, -1) ? lua_tolstring(L, -1, &iLength) : nullptr;
  if (!pText) return;
  if (iLength >= kReasonSize) iLength = kReasonSize - 1;
  std::memcpy(pJob->aReason, pText, iLength);
  pJob->aReason[iLength] = '\0';
}

// Runs under lua_cpcall, so that a memory error while loading or making the helpers is caught.
int LoadProtected(lua_State* L) {
  LoadJob* pJob = static_cast<LoadJob*>(lua_touserdata(L, 1));
  if (luaL_loadbuffer(L, pJob->pBytes, pJob->iSize, pJob->pChunkName) != 0) {
    KeepReason(L, pJob);
    return 0;
  }
  for (unsigned int k = 0; k < pJob->iHelperCount; ++k) {
    lua_pushcfunction(L, kHelpers[pJob->pHelpers[k]]);
    if (!lua_setupvalue(L, -2, static_cast<int>(k) + 1)) return 0;
  }
  lua_pushlightuserdata(L, &gLoadedKey);
  lua_insert(L, -2);
  lua_rawset(L, LUA_REGISTRYINDEX);
  pJob->bLoaded = true;
  return 0;
}

// pReason, when given, receives Lua's reason for a refusal ("" when it gave none).
bool LoadBytes(lua_State* L, char const* pBytes, std::size_t iSize, char const* pChunkName,
               unsigned char const* pHelpers, unsigned int iHelperCount, char (*pReason)[kReasonSize] = nullptr) {
  LoadJob oJob{pBytes, iSize, pChunkName, pHelpers, iHelperCount, false, {}};
  int iStatus = lua_cpcall(L, LoadProtected, &oJob);
  if (iStatus != 0) KeepReason(L, &oJob);
  if (pReason) std::memcpy(*pReason, oJob.aReason, kReasonSize);
  if (iStatus != 0) {
    lua_pop(L, 1);
    return false;
  }
  if (!oJob.bLoaded) return false;
  // Reading the slot and clearing an existing key allocate nothing, so no error can escape here.
  lua_pushlightuserdata(L, &gLoadedKey);
  lua_rawget(L, LUA_REGISTRYINDEX);
  lua_pushlightuserdata(L, &gLoadedKey);
  lua_pushnil(L);
  lua_rawset(L, LUA_REGISTRYINDEX);
  return true;
}

// The refusal of a text, naming it: the line and Lua's words are taken from Lua's reason, which
// reads "[string "<chunk name>"]:<line>: <words>" (the name cut when long, so it is not read back).
void WarnTextNotLoaded(char const* pChunkName, char const* pReason) {
  char const* pName = pChunkName && *pChunkName ? pChunkName : "?";
  if (!*pReason) {
    Log::WarningF(LuaChunkLoader::kLogCategory, "%s: %s", kUnableToLoad, pName);
    return;
  }
  if (char const* pEnd = std::strstr(pReason, "\"]:")) {
    char const* pLine = pEnd + 3;
    char* pAfter = nullptr;
    long iLine = std::strtol(pLine, &pAfter, 10);
    if (pAfter != pLine && *pLine >= '0' && *pLine <= '9' && std::strncmp(pAfter, ": ", 2) == 0) {
      Log::WarningF(LuaChunkLoader::kLogCategory, "%s: %s (line %ld): %s", kUnableToLoad, pName, iLine, pAfter + 2);
      return;
    }
  }
  // No position (a memory shortage): Lua's words as they are.
  Log::WarningF(LuaChunkLoader::kLogCategory, "%s: %s: %s", kUnableToLoad, pName, pReason);
}

}  // namespace

bool LuaChunkLoader::LoadLua50(lua_State* L, void const* pChunk, unsigned int iSize, char const* pChunkName) {
  unsigned char const* pBytes = static_cast<unsigned char const*>(pChunk);
  if (!L || !pBytes) return false;
  Lua50Function oMain;
  Lua50Fault eFault = Lua50Fault::kNone;
  if (!Lua50ChunkReader::Read(pBytes, iSize, oMain, eFault) || !Lua50ChunkChecker::Check(oMain, eFault)) {
    return false;
  }
  Array<unsigned char, kMemoryCategoryAI> aConverted;
  Array<unsigned char, kMemoryCategoryAI> aHelpers;
  if (!Lua50ChunkConverter::Convert(oMain, pBytes, pChunkName, aConverted, aHelpers, eFault)) return false;
  return LoadBytes(L, reinterpret_cast<char const*>(aConverted.GetData()), aConverted.GetCount(), pChunkName,
                   aHelpers.GetData(), aHelpers.GetCount());
}

LuaChunkLoader::Kind LuaChunkLoader::Classify(void const* pBytes, unsigned int iSize) {
  unsigned char const* p = static_cast<unsigned char const*>(pBytes);
  if (Lua50ChunkReader::IsLua50Chunk(p, iSize)) return Kind::kLua50;
  // Lua takes any chunk that starts with ESC for a binary one.
  if (p && iSize > 0 && p[0] == 0x1B) return Kind::kOtherBinary;
  return Kind::kText;
}

bool LuaChunkLoader::Load(lua_State* pState, void const* pBytes, unsigned int iSize, char const* pChunkName) {
  if (pState && (pBytes || iSize == 0)) {
    switch (Classify(pBytes, iSize)) {
      case Kind::kLua50:
        if (LoadLua50(pState, pBytes, iSize, pChunkName)) return true;
        break;
      case Kind::kText: {
        char aReason[kReasonSize] = {};
        if (LoadBytes(pState, iSize ? static_cast<char const*>(pBytes) : "", iSize, pChunkName, nullptr, 0, &aReason)) {
          return true;
        }
        // A text that does not compile says which script it is, where and why, for its author.
        WarnTextNotLoaded(pChunkName, aReason);
        return false;
      }
      case Kind::kOtherBinary: break;
    }
  }
  Log::Warning(kLogCategory, kUnableToLoad);
  return false;
}

}  // namespace Veldra::EngineCore
