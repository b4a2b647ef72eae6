#pragma once
// How the list and map packages (`table`, `hashtable`) turn a script value into an element of an
// AI variable's table or hash table and back. Elements hold numbers, texts, booleans and objects;
// what a script cannot store there (nil, a script table or function) becomes the null object, and
// what scripts cannot read from there (nil, nested tables, hash tables, XML) reads as nil.

struct lua_State;

namespace Veldra::EngineCore {

class AIVariable;

class ScriptElement {
public:
  // Sets the element from argument i. A handle that is not an object handle (or names nothing)
  // leaves the element as it was: false then, true otherwise.
  static bool Read(lua_State* L, int i, AIVariable& oElement);
  // Whether Push would push nil for the element.
  static bool ReadsAsNil(AIVariable const& oElement);
  // A number, a text, a boolean, a new object handle while the object exists; nil otherwise.
  static void Push(lua_State* L, AIVariable const& oElement);
};

}  // namespace Veldra::EngineCore
