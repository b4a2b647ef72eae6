#include "HighLevel/Scripting/AIScriptAPI_Log.h"

#include <lua.h>

#include <cstdio>
#include <cstring>

#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "LowLevel/Core/Log.h"

namespace Veldra::EngineCore {

AIScriptAPI_Log AIScriptAPI_Log::oThePackage;

namespace {

// A string among other values keeps at most this many characters; the whole text at most what
// the buffer holds.
constexpr std::size_t kMaxPieceLength = 512;
constexpr std::size_t kTextSize = 2048;

void Append(char* pText, char const* pPiece, std::size_t iMaxLength) {
  std::size_t const iUsed = std::strlen(pText);
  std::size_t iLength = std::strlen(pPiece);
  if (iLength > iMaxLength) iLength = iMaxLength;
  if (iLength > kTextSize - 1 - iUsed) iLength = kTextSize - 1 - iUsed;
  std::memcpy(pText + iUsed, pPiece, iLength);
  pText[iUsed + iLength] = '\0';
}

// The arguments one after the other, without separators: nil, true/false, numbers as %g, strings.
// A single string is logged whole.
int Message(lua_State* L) {
  int const iCount = lua_gettop(L);
  if (iCount == 1 && lua_type(L, 1) == LUA_TSTRING) {
    Log::Message(kLogCategoryScripting, lua_tostring(L, 1));
    return 0;
  }
  char aText[kTextSize] = "";
  for (int i = 1; i <= iCount; ++i) {
    char aPiece[64] = "";
    switch (lua_type(L, i)) {
      case LUA_TNIL: Append(aText, "nil", kTextSize); break;
      case LUA_TBOOLEAN: Append(aText, lua_toboolean(L, i) ? "true" : "false", kTextSize); break;
      case LUA_TNUMBER:
        std::snprintf(aPiece, sizeof aPiece, "%g", double(lua_tonumber(L, i)));
        Append(aText, aPiece, kTextSize);
        break;
      case LUA_TSTRING: Append(aText, lua_tostring(L, i), kMaxPieceLength); break;
      default: break;
    }
  }
  Log::Message(kLogCategoryScripting, aText);
  return 0;
}

constexpr ScriptAPIFunction kFunctions[] = {
    {"message", &Message, "", "...", "", 0},
};

}  // namespace

unsigned int AIScriptAPI_Log::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }

ScriptAPIFunction const* AIScriptAPI_Log::GetFunctionAt(unsigned int iIndex) const {
  return iIndex < GetFunctionCount() ? &kFunctions[iIndex] : nullptr;
}

}  // namespace Veldra::EngineCore
