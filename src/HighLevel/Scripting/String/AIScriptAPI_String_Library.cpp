#include "HighLevel/Scripting/String/AIScriptAPI_String_Library.h"

#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

namespace Veldra::EngineCore::StringLibrary {

namespace {

enum Function { kFormat, kLen, kSub, kChar, kRep, kByte, kDump, kFind, kGFind, kGSub, kCount };

char const* const kLibraryNames[kCount] = {"format", "len", "sub", "char", "rep", "byte", "dump", "find", "gmatch", "gsub"};

struct Library {
  lua_CFunction aFunctions[kCount] = {};
};

// The library registers into a state of its own, once: its functions are plain C functions without
// upvalues, so they run on any state's stack as their own call.
Library const& TheLibrary() {
  static Library const oLibrary = [] {
    Library oNew;
    lua_State* S = luaL_newstate();
    if (!S) return oNew;
    lua_pushcfunction(S, luaopen_string);
    if (lua_pcall(S, 0, 0, 0) == 0) {
      lua_getglobal(S, LUA_STRLIBNAME);
      for (int i = 0; i < kCount; ++i) {
        lua_getfield(S, -1, kLibraryNames[i]);
        oNew.aFunctions[i] = lua_tocfunction(S, -1);
        lua_pop(S, 1);
      }
    }
    lua_close(S);
    return oNew;
  }();
  return oLibrary;
}

int Call(lua_State* L, Function eFunction) {
  lua_CFunction pFunction = TheLibrary().aFunctions[eFunction];
  return pFunction ? pFunction(L) : 0;
}

}  // namespace

int Format(lua_State* L) { return Call(L, kFormat); }
int Len(lua_State* L) { return Call(L, kLen); }
int Sub(lua_State* L) { return Call(L, kSub); }
int Char(lua_State* L) { return Call(L, kChar); }
int Rep(lua_State* L) { return Call(L, kRep); }
int Byte(lua_State* L) { return Call(L, kByte); }
int Dump(lua_State* L) { return Call(L, kDump); }
int Find(lua_State* L) { return Call(L, kFind); }
int GFind(lua_State* L) { return Call(L, kGFind); }
int GSub(lua_State* L) { return Call(L, kGSub); }

}  // namespace Veldra::EngineCore::StringLibrary
