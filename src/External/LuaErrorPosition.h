#pragma once
// Where a script's run-time error happened, in the engine's words: the message handler of the AI
// stack's protected calls rewrites the position that the VM puts in front of a run-time error so that
// it names the AI model and its function, handler or state:
//   "[Function] %s.%s (line %d): %s", "[Handler] %s.%s (line %d): %s", "[State] %s.%s (line %d): %s"
// for chunks whose source is a member script's name ("Player_Handler_onInit" gives
// "[Handler] Player.onInit (line 12): …"), and "%s (Line %d): %s" for any other chunk, the first %s
// being the chunk id without its first nine characters (a command named "?" reads ?"] (Line 1): …).
//
// Only errors raised while a script function runs are rewritten: an error raised by a native
// function (the bindings, error()) keeps its message as it is. The chunk id is built from the full
// source name into 255 bytes, so long model and member names are not cut as Lua's own position is.

struct lua_State;

namespace Veldra::EngineCore {

class LuaErrorPosition {
public:
  // A lua_CFunction for lua_pcall's message handler: takes the error value, answers one value.
  static int FormatScriptErrorPosition(lua_State* pState);
};

}  // namespace Veldra::EngineCore
