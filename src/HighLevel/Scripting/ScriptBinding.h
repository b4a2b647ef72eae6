#pragma once
// The rules every script binding reads its arguments and pushes its results by, in one place, so that
// no package reads a value its own way. Script numbers are 32-bit floats both ways: the state holds
// doubles, and every number a binding reads is narrowed to a float, and every number it pushes is a
// float that crosses as the double of its shortest decimal (LuaNumber), so that what a script set
// from a literal reads back equal to that literal. Texts become numbers by one locale-free rule
// (decimal, or "0x" hexadecimal, blanks around), and numbers become texts by the float's "%g" form.
// Only a light user value is a handle; its value is compared with the temporary-handle table at full
// pointer width, and an entry is used only when it is of the kind the binding asks for, so that no
// item is ever taken for another.
//
// Bindings never raise script errors: a missing or ill-typed argument reads as 0, no text or false.
// Main thread only: they run inside an AI instance's call.

#include <lua.h>

#include <cstdint>

#include "External/LuaNumber.h"
#include "LowLevel/Core/ConstString.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Core/Vector3.h"

namespace Veldra::EngineCore {

class AIModel;
class AIStack;
class AIVariable;
class Game;

class ScriptBinding {
public:
  enum ArgumentType : int {
    kArgumentOther = -1,  // table, function, full user value, thread, or absent
    kArgumentNil = 0,
    kArgumentBoolean = 1,
    kArgumentNumber = 2,
    kArgumentString = 3,
    kArgumentHandle = 4,
  };

  // Degrees to radians and back, in single precision; Euler triples cross with the sign inverted.
  static constexpr float kDegreesToRadians = 0.017453292f;
  static constexpr float kRadiansToDegrees = 57.29578f;

  // Reading arguments (i counts from 1; at or above the top the argument is absent) ----------------
  // The common cases are inline: every binding call reads several arguments, and a script calls
  // bindings such as object.translate many times a frame.
  static int GetArgumentType_Lua(lua_State* L, int i) {
    switch (lua_type(L, i)) {  // an absent argument is LUA_TNONE
      case LUA_TNIL: return kArgumentNil;
      case LUA_TBOOLEAN: return kArgumentBoolean;
      case LUA_TNUMBER: return kArgumentNumber;
      case LUA_TSTRING: return kArgumentString;
      case LUA_TLIGHTUSERDATA: return kArgumentHandle;
      default: return kArgumentOther;
    }
  }
  // Whether the call passed at least i arguments.
  static bool HasArgument(lua_State* L, int i) { return i >= 1 && i <= lua_gettop(L); }
  // A number, or a text that reads whole as one; 0 otherwise.
  static float ReadNumber(lua_State* L, int i) {
    if (lua_type(L, i) == LUA_TNUMBER) return static_cast<float>(lua_tonumber(L, i));
    return ReadNumberOther(L, i);
  }
  // The number truncated toward zero (saturated at the int range; NaN gives 0).
  static int ReadInteger(lua_State* L, int i);
  // The low 32 bits of the number truncated toward zero (NaN gives 0): a negative index becomes a
  // large one that fails range tests, and 2147483648 keeps its one bit.
  static unsigned int ReadUnsigned(lua_State* L, int i);
  // Nil, false and absent give false; everything else true (0 and "" included).
  static bool ReadBoolean(lua_State* L, int i);
  // A text gives its characters; a number is replaced on the stack by its "%g" text first; anything
  // else gives a view of length 0. The view lasts as long as the call.
  static ConstString ReadText(lua_State* L, int i);
  // Whether the text reads whole as a number by strtod's syntax (hexadecimal, "inf" and "nan" too),
  // blanks around it allowed; the value in fValue.
  static bool TextToNumber(char const* pText, float& fValue);
  // The float's "%g" form, into a buffer of at least 32 bytes.
  static void NumberToText(float fValue, char* pBuffer, unsigned int iSize);

  // Three numbers from argument i on, x first.
  static Vector3 ReadVector(lua_State* L, int i) { return Vector3(ReadNumber(L, i), ReadNumber(L, i + 1), ReadNumber(L, i + 2)); }

  // Handles -------------------------------------------------------------------------------------------
  // The argument's handle number: a light user value's full value, 0 for anything else.
  static unsigned long long ReadHandleNumber(lua_State* L, int i);
  // The item of the running game's temporary handle when the argument names an entry of that kind;
  // null for every other argument, entry or kind.
  static void* ReadHandle(lua_State* L, int i, unsigned int iKind) {
    if (lua_type(L, i) != LUA_TLIGHTUSERDATA) return nullptr;
    auto const iNumber = reinterpret_cast<std::uintptr_t>(lua_touserdata(L, i));
    // Compared at full width: a value past 32 bits never folds onto a small entry number.
    if (iNumber == 0 || iNumber > 0xFFFFFFFFu) return nullptr;
    return FindHandle(static_cast<unsigned int>(iNumber), iKind);
  }
  // The entry's kind and item, whatever the kind; false when the argument names no entry.
  static bool ReadAnyHandle(lua_State* L, int i, unsigned int& iKind, void*& pItem);

  // Pushing results -----------------------------------------------------------------------------------
  // The one-value pushes answer 1, the count pushed, so that a binding can return it.
  // Every number the engine hands a script comes through here: 0.1f arrives as 0.1.
  static int PushNumber(lua_State* L, float fValue) {
    lua_pushnumber(L, LuaNumber::FromFloat(fValue));
    return 1;
  }
  // All 32 bits count: 0xFFFFFFFF arrives as 4294967296, the nearest float.
  static int PushUnsigned(lua_State* L, unsigned int iValue) { return PushNumber(L, static_cast<float>(iValue)); }
  static int PushInteger(lua_State* L, int iValue) { return PushNumber(L, static_cast<float>(iValue)); }
  static int PushBoolean(lua_State* L, bool bValue);
  static void PushNil(lua_State* L);
  // n nils, or n zeros, for the results a call has nothing for; n.
  static int PushNils(lua_State* L, int n) {
    for (int i = 0; i < n; ++i) PushNil(L);
    return n;
  }
  static int PushZeros(lua_State* L, int n) {
    for (int i = 0; i < n; ++i) PushNumber(L, 0.0f);
    return n;
  }
  // x, y and z; 3.
  static int PushVector(lua_State* L, Vector3 const& v) {
    PushNumber(L, v.x);
    PushNumber(L, v.y);
    PushNumber(L, v.z);
    return 3;
  }
  // The characters without the terminator; an empty text pushes "".
  static int PushText(lua_State* L, String const& sText);
  static int PushText(lua_State* L, char const* pText);
  // A new entry {kind, item} in the running game's temporary handles, its number as a light user
  // value; nil for a null item. A table that cannot grow gives a value that names no entry.
  static void PushHandle(lua_State* L, unsigned int iKind, void* pItem);
  // One value of the variable: number, text, boolean; a new handle on the variable's own table (8),
  // hash table (11) or XML object (12), so that changes through it change the variable; an object
  // handle (2) while the object exists; nil for everything else.
  static void PushVariable(lua_State* L, AIVariable const& oVariable);

  // Colours and angles ---------------------------------------------------------------------------------
  // value x 255 truncated toward zero, clamped to 0..255.
  static unsigned char ColorComponentToByte(float fComponent);
  static float ColorByteToComponent(unsigned char iByte) { return static_cast<float>(iByte) * (1.0f / 255.0f); }
  // Red in the most significant byte, then green, blue and alpha.
  static unsigned int BuildColor(float r, float g, float b, float a);

  // The running game and its pieces ----------------------------------------------------------------
  static Game* GetGame();
  static AIStack* GetAIStack();
  // The model of the AI instance whose code runs; null when none runs.
  static AIModel* GetRunningModel();
  // The name prefixed with the running model's namespaces ("Folder/name") when it has any, else the
  // name unchanged.
  static String BuildRunningModelResourceName(String const& sName);

  // "package.function : text", a warning in category 5.
  static void Warn(char const* pPackage, char const* pFunction, char const* pText);

private:
  // ReadNumber of a value that is not a number: a text by the rule above, anything else 0.
  static float ReadNumberOther(lua_State* L, int i);
  // The item of the running game's entry of that number when it is of that kind, else null.
  static void* FindHandle(unsigned int iNumber, unsigned int iKind);
};

}  // namespace Veldra::EngineCore
