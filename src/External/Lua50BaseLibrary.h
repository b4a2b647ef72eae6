#pragma once
// The base library of the engine's script states (with its coroutine functions), where the
// functions that 5.0 scripts rely on keep their 5.0 behaviour:
// - `unpack(t)` returns t[1] … t[n], n being t.n when that is a number, else the count of items
//   before the first nil;
// - `collectgarbage(limit)` takes a limit in kilobytes (none: 0) and collects at once when the
//   state uses at least that much; other arguments keep their 5.1 meaning.
// `for k, v in t` over a table is the chunk converter's part (Lua50ChunkConverter).
// `loadstring` and `load` compile text as before and take Lua 5.0 compiled chunks through the engine's
// checked converter; any other binary chunk is refused (nil and a message), since 5.1's own loader
// does not stand up to crafted bytes and a script could build them in a string.

struct lua_State;

namespace Veldra::EngineCore {

class Lua50BaseLibrary {
public:
  // A lua_CFunction, so that callers can run it protected (lua_cpcall); leaves the stack as it was.
  static int Open(lua_State* pState);
};

}  // namespace Veldra::EngineCore
