#pragma once
// The names a state's calls look up (namespaces, model tables, handlers, functions), kept as the
// state's own strings in registry references, so that a call can push a name without creating or
// interning a string: pushing a kept name allocates nothing and cannot raise an error. A name is
// found by its text; a slot holds one name at a time, and a name that takes an occupied slot gives
// the older one's reference back. The references belong to one state: Clear when it is replaced.

#include <cstddef>
#include <cstdint>

struct lua_State;

namespace Veldra::EngineCore {

class LuaNameCache {
public:
  LuaNameCache() { Clear(); }

  // Pushes the kept string of that text and answers true; pushes nothing and answers false when
  // the text is not kept. Raises no error and allocates nothing.
  bool Push(lua_State* L, char const* pName) const;
  // Keeps the text as a string of the state. May raise the state's memory error: protected callers
  // only.
  void Remember(lua_State* L, char const* pName);
  // Forgets every name (the state they lived in has gone).
  void Clear();

private:
  static constexpr unsigned int kSlots = 256;
  static constexpr unsigned int kRecent = 64;

  static unsigned int Hash(char const* pName, std::size_t& iLength);

  struct Slot {
    unsigned int iHash;
    unsigned int iLength;
    char const* pText;  // the kept string's characters
    int iRef;           // LUA_NOREF when empty
  };
  Slot aSlots[kSlots];
  // The buffers names were last pushed from, each with the slot's string it named.
  struct Recent {
    char const* pName;
    char const* pText;
    int iRef;
  };
  mutable Recent aRecent[kRecent];
};

}  // namespace Veldra::EngineCore
