#pragma once
// Loads a script's chunk into a Lua state: the engine's one way from script bytes to a callable
// function. Lua 5.0 compiled chunks (what packs carry as ".lub") are read, checked whole and
// converted to Lua 5.1 before Lua sees them; Lua text is compiled by Lua; Lua 5.1 binary chunks are
// refused, since 5.1's own loader does not stand up to crafted input.
//
// For the scripting layer only: the state is Lua's, and the caller keeps it on the main thread.

struct lua_State;

namespace Veldra::EngineCore {

class LuaChunkLoader {
public:
  static constexpr int kLogCategory = 5;  // "Scripting"

  // Pushes the chunk's function on the state and answers true. Otherwise logs the warning
  // "LUA Error ! Unable to load buffer" in category 5, leaves the stack as it was and answers false;
  // for a text that does not compile the warning goes on with the chunk name, the line and Lua's
  // words: "LUA Error ! Unable to load buffer: <name> (line <n>): <Lua's message>".
  // pChunkName names text chunks (and a compiled chunk that stores no source name); null gives "?".
  // The state needs two free stack slots; memory errors inside Lua are caught.
  static bool Load(lua_State* pState, void const* pBytes, unsigned int iSize, char const* pChunkName);

  // A Lua 5.0 compiled chunk alone, without the warning: for callers that report failure their own
  // way (the base library's loadstring). Pushes the function and answers true, or answers false with
  // the stack as it was.
  static bool LoadLua50(lua_State* pState, void const* pBytes, unsigned int iSize, char const* pChunkName);

  // The kinds of chunk Load tells apart by their first bytes.
  enum class Kind { kText, kLua50, kOtherBinary };
  static Kind Classify(void const* pBytes, unsigned int iSize);
};

}  // namespace Veldra::EngineCore
