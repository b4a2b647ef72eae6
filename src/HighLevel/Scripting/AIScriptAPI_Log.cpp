#include "HighLevel/Scripting/AIScriptAPI_Log.h"

#include <lua.h>

#include <cstdio>
#include <cstring>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "LowLevel/Core/Log.h"

namespace Veldra::EngineCore {

AIScriptAPI_Log AIScriptAPI_Log::oThePackage;

namespace {

using B = ScriptBinding;

// A text among other values gives at most its first 512 characters; the whole line is cut at what
// the buffer holds.
constexpr std::size_t kMaxPieceLength = 512;
constexpr std::size_t kTextSize = 2048;

// One buffer for the three levels: main thread only, and the text lives until the log call returns.
char aText[kTextSize];

void Append(std::size_t& iUsed, char const* pPiece, std::size_t iLength) {
  if (iLength > kTextSize - 1 - iUsed) iLength = kTextSize - 1 - iUsed;
  std::memcpy(aText + iUsed, pPiece, iLength);
  iUsed += iLength;
  aText[iUsed] = '\0';
}

void AppendText(std::size_t& iUsed, char const* pPiece) { Append(iUsed, pPiece, std::strlen(pPiece)); }

// Objects by their editor name in editor mode, by their ID otherwise ("%#.8x": 0x and eight digits,
// or eight zeros for 0); other handles, and values that name no entry, by the item's address.
void AppendHandle(lua_State* L, int i, std::size_t& iUsed) {
  char aPiece[64];
  unsigned int iKind;
  void* pItem;
  if (B::ReadAnyHandle(L, i, iKind, pItem) && iKind == Handle::kKindObject && pItem) {
    auto* pObject = static_cast<Object*>(pItem);
    if (pObject->GetEditionData()) {
      char const* pName = pObject->GetEditionName();
      AppendText(iUsed, pName ? pName : "");
      return;
    }
    std::snprintf(aPiece, sizeof aPiece, "%#.8x", pObject->GetID());
  } else {
    std::snprintf(aPiece, sizeof aPiece, "%p", pItem);
  }
  AppendText(iUsed, aPiece);
}

// The line of the call: a single text as it is, otherwise every value formatted into the buffer.
char const* Format(lua_State* L) {
  int const iCount = lua_gettop(L);
  if (iCount == 1 && B::GetArgumentType(L, 1) == B::kArgumentString) return lua_tostring(L, 1);
  std::size_t iUsed = 0;
  aText[0] = '\0';
  for (int i = 1; i <= iCount; ++i) {
    switch (B::GetArgumentType(L, i)) {
      case B::kArgumentNil: AppendText(iUsed, "nil"); break;
      case B::kArgumentBoolean: AppendText(iUsed, B::ReadBoolean(L, i) ? "true" : "false"); break;
      case B::kArgumentNumber: {
        char aPiece[32];
        B::NumberToText(B::ReadNumber(L, i), aPiece, sizeof aPiece);
        AppendText(iUsed, aPiece);
        break;
      }
      case B::kArgumentString: {
        std::size_t iLength = 0;
        char const* pText = lua_tolstring(L, i, &iLength);
        // The log sees the characters up to the first zero byte.
        std::size_t const iVisible = std::strlen(pText);
        if (iLength > iVisible) iLength = iVisible;
        Append(iUsed, pText, iLength < kMaxPieceLength ? iLength : kMaxPieceLength);
        break;
      }
      case B::kArgumentHandle: AppendHandle(L, i, iUsed); break;
      default: break;  // tables, functions, full user values and threads add nothing
    }
  }
  return aText;
}

int Message(lua_State* L) {
  Log::Message(kLogCategoryScripting, Format(L));
  return 0;
}

int Warning(lua_State* L) {
  Log::Warning(kLogCategoryScripting, Format(L));
  return 0;
}

int Error(lua_State* L) {
  Log::Error(kLogCategoryScripting, Format(L));
  return 0;
}

constexpr ScriptAPIFunction kFunctions[] = {
    {"message", &Message, "", "...", "", 0},
    {"warning", &Warning, "", "...", "", 0},
    {"error", &Error, "", "...", "", 0},
};

}  // namespace

unsigned int AIScriptAPI_Log::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }

ScriptAPIFunction const* AIScriptAPI_Log::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }

}  // namespace Veldra::EngineCore
