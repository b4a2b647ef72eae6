#pragma once
// The Lua string library's functions that the `string` package lists under their own names. The
// game's script state opens no string library of its own (5.0 scripts see only these), so the
// functions are taken once from the library itself; "gfind" is 5.1's gmatch. Find, GFind and GSub
// raise the script error "pattern too complex" for a pattern on which the library's matcher could
// recurse more than 200 deep, where the library alone would run out of stack.

struct lua_State;

namespace Veldra::EngineCore::StringLibrary {

int Format(lua_State* L);
int Len(lua_State* L);
int Sub(lua_State* L);
int Char(lua_State* L);
int Rep(lua_State* L);
int Byte(lua_State* L);
int Dump(lua_State* L);
int Find(lua_State* L);
int GFind(lua_State* L);
int GSub(lua_State* L);

}  // namespace Veldra::EngineCore::StringLibrary
