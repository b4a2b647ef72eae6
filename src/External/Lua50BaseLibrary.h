#pragma once
// The base library of the engine's script states (with its coroutine functions): Lua 5.1's, made to
// answer as Lua 5.0's did, since the games' scripts were written for 5.0.
// - Only 5.0's functions: no `select`, `load` or `coroutine.running`; `_VERSION` is "Lua 5.0.2".
// - No `dofile` or `loadfile` either (nor 5.0's `require`): a game's scripts load code only from its
//   own scripts, and these read any file (showing its text in a parse error) or standard input.
// - `assert` answers its first argument alone. `error` needs a message; any level but 0 puts the
//   position before a text or number message (making the number a text).
// - `collectgarbage(limit)` takes only a number: the limit (kilobytes; none: 0) becomes the
//   collection threshold, and a state that already uses that much is collected at once, the
//   threshold then being twice what is left. `gcinfo` answers the kilobytes in use and the threshold.
// - `getfenv` answers an environment's `__fenv` field in its place, and such a field keeps `setfenv`
//   off. `setfenv` answers nothing and takes an absent level as level 1. A C function's
//   environment is its thread's global table.
// - `ipairs(t)` answers `ipairs` itself as the generator (`ipairs(t, i)` is one step of it);
//   `pairs(t)` answers the `next` that the thread's global table holds.
// - `rawget` and `rawset` take the key (and the value) from their last arguments.
// - A coroutine that resumed another is "suspended" (there is no "normal" status), and only a
//   suspended one resumes: "cannot resume non-suspended coroutine" otherwise.
// - `unpack(t)` returns t[1] … t[n], n being t.n when that is a number, else the count of items
//   before the first nil.
// - `loadstring` compiles text and takes Lua 5.0 compiled chunks through the engine's checked
//   converter; any other binary chunk is refused (nil and a message), since 5.1's own loader does
//   not stand up to crafted bytes and a script could build them in a string.
// Argument errors keep 5.1's wording. `for k, v in t` over a table is the chunk converter's part
// (Lua50ChunkConverter).

struct lua_State;

namespace Veldra::EngineCore {

class Lua50BaseLibrary {
public:
  // A lua_CFunction, so that callers can run it protected (lua_cpcall); leaves the stack as it was.
  static int Open(lua_State* pState);
};

}  // namespace Veldra::EngineCore
