#include "HighLevel/Scripting/String/AIScriptAPI_String_Library.h"

#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

#include <cstring>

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

// The library's matcher calls itself for every item after which the rest of the pattern may be tried
// from more than one place (a single-character class followed by ?, *, + or -) and for every capture
// bracket, and nothing bounds it: a long enough pattern of such items runs the thread out of stack.
// Later versions of the library stop at a depth of 200 with "pattern too complex"; the same bound is
// kept here by counting those items before a pattern reaches the matcher.
constexpr unsigned int kMaxPatternDepth = 200;

// Past the single-character class at p: one byte, an escape %x or a set [...] (a ^ first, then a
// first ] that belongs to the set). Null when the pattern ends inside it; the library refuses such
// a pattern itself when its matcher gets there.
char const* SkipClass(char const* p) {
  if (*p == '%') return p[1] != '\0' ? p + 2 : nullptr;
  if (*p != '[') return p + 1;
  ++p;
  if (*p == '^') ++p;
  do {
    if (*p == '\0') return nullptr;
    if (*p++ == '%' && *p != '\0') ++p;
  } while (*p != ']');
  return p + 1;
}

// How deep the matcher may recurse on the pattern, counted up to one past the bound. Its view of the
// pattern ends at the first zero byte. A leading ^ anchors find and gsub but is a plain byte to gfind.
// %b xy, %f[set] and the back references %0 to %9 never recurse, and a quantifier right after them
// is a byte of its own.
unsigned int PatternDepth(char const* p, bool bAnchored) {
  if (bAnchored && *p == '^') ++p;
  unsigned int iDepth = 0;
  while (*p != '\0' && iDepth <= kMaxPatternDepth) {
    if (*p == '(' || *p == ')') {
      ++iDepth;
      p += (p[0] == '(' && p[1] == ')') ? 2 : 1;
      continue;
    }
    if (*p == '%' && p[1] == 'b') {
      if (p[2] == '\0' || p[3] == '\0') break;
      p += 4;
      continue;
    }
    if (*p == '%' && p[1] == 'f') {
      p = p[2] == '[' ? SkipClass(p + 2) : nullptr;
      if (!p) break;
      continue;
    }
    if (*p == '%' && p[1] >= '0' && p[1] <= '9') {
      p += 2;
      continue;
    }
    p = SkipClass(p);
    if (!p) break;
    if (*p == '?' || *p == '*' || *p == '+' || *p == '-') {
      ++iDepth;
      ++p;
    }
  }
  return iDepth;
}

// Argument 2 of find, gsub and gfind, refused with a script error when the matcher could recurse past
// the bound. Arguments that are not texts are left to the library's own argument errors.
void CheckPattern(lua_State* L, bool bAnchored) {
  if (!lua_isstring(L, 1) || !lua_isstring(L, 2)) return;
  if (PatternDepth(lua_tostring(L, 2), bAnchored) > kMaxPatternDepth) luaL_error(L, "pattern too complex");
}

}  // namespace

int Format(lua_State* L) { return Call(L, kFormat); }
int Len(lua_State* L) { return Call(L, kLen); }
int Sub(lua_State* L) { return Call(L, kSub); }
int Char(lua_State* L) { return Call(L, kChar); }
int Rep(lua_State* L) { return Call(L, kRep); }
int Byte(lua_State* L) { return Call(L, kByte); }
int Dump(lua_State* L) { return Call(L, kDump); }

// A plain find, asked for or of a pattern without special characters, never reaches the matcher.
int Find(lua_State* L) {
  if (!lua_toboolean(L, 4) && lua_isstring(L, 2) && std::strpbrk(lua_tostring(L, 2), "^$*+?.([%-") != nullptr) {
    CheckPattern(L, true);
  }
  return Call(L, kFind);
}

// The iterator matches with the pattern it holds from here, so checking it once covers every step.
int GFind(lua_State* L) {
  CheckPattern(L, false);
  return Call(L, kGFind);
}

int GSub(lua_State* L) {
  CheckPattern(L, true);
  return Call(L, kGSub);
}

}  // namespace Veldra::EngineCore::StringLibrary
