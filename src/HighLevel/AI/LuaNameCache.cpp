#include "HighLevel/AI/LuaNameCache.h"

#include <lauxlib.h>
#include <lua.h>

#include <cstdint>
#include <cstring>

namespace Veldra::EngineCore {

// Names are short and differ early or in length: the length and the first and last eight bytes are
// hash enough, at the cost of one strlen.
unsigned int LuaNameCache::Hash(char const* pName, std::size_t& iLength) {
  iLength = std::strlen(pName);
  std::uint64_t iFirst = 0, iLast = 0;
  std::size_t iPart = iLength < 8 ? iLength : 8;
  std::memcpy(&iFirst, pName, iPart);
  std::memcpy(&iLast, pName + iLength - iPart, iPart);
  std::uint64_t iMix = (iFirst * 0x9E3779B97F4A7C15ull) ^ (iLast * 0xC2B2AE3D27D4EB4Full) ^ iLength;
  return static_cast<unsigned int>(iMix ^ (iMix >> 29));
}

bool LuaNameCache::Push(lua_State* L, char const* pName) const {
  // Callers name the same things with the same buffers call after call: the buffer's address finds
  // the name without hashing it, and the text still decides (a buffer may hold another name now).
  Recent& oRecent = aRecent[(reinterpret_cast<std::uintptr_t>(pName) >> 3) % kRecent];
  if (oRecent.pName == pName && oRecent.iRef != LUA_NOREF && std::strcmp(oRecent.pText, pName) == 0) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, oRecent.iRef);
    return true;
  }
  std::size_t iLength;
  unsigned int iHash = Hash(pName, iLength);
  Slot const& oSlot = aSlots[iHash % kSlots];
  if (oSlot.iRef == LUA_NOREF || oSlot.iHash != iHash || oSlot.iLength != iLength ||
      std::memcmp(oSlot.pText, pName, iLength) != 0)
    return false;
  oRecent = Recent{pName, oSlot.pText, oSlot.iRef};
  lua_rawgeti(L, LUA_REGISTRYINDEX, oSlot.iRef);
  return true;
}

void LuaNameCache::Remember(lua_State* L, char const* pName) {
  if (Push(L, pName)) {
    lua_pop(L, 1);
    return;
  }
  std::size_t iLength;
  unsigned int iHash = Hash(pName, iLength);
  Slot& oSlot = aSlots[iHash % kSlots];
  if (oSlot.iRef != LUA_NOREF) {
    int iOld = oSlot.iRef;
    oSlot = Slot{0, 0, nullptr, LUA_NOREF};
    for (Recent& oRecent : aRecent) {
      if (oRecent.iRef == iOld) oRecent = Recent{nullptr, nullptr, LUA_NOREF};
    }
    luaL_unref(L, LUA_REGISTRYINDEX, iOld);
  }
  lua_pushlstring(L, pName, iLength);
  // A string keeps its characters in place for as long as it lives, and the reference keeps it.
  char const* pText = lua_tostring(L, -1);
  int iRef = luaL_ref(L, LUA_REGISTRYINDEX);
  oSlot = Slot{iHash, static_cast<unsigned int>(iLength), pText, iRef};
}

void LuaNameCache::Clear() {
  for (Slot& oSlot : aSlots) oSlot = Slot{0, 0, nullptr, LUA_NOREF};
  for (Recent& oRecent : aRecent) oRecent = Recent{nullptr, nullptr, LUA_NOREF};
}

}  // namespace Veldra::EngineCore
