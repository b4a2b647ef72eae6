#include "External/LuaErrorPosition.h"

#include <lua.h>

#include <cstdio>
#include <cstring>

namespace Veldra::EngineCore {

namespace {

constexpr std::size_t kChunkIdSize = 255;  // terminator included
// What the chunk id puts before a source given as text: [string "
constexpr std::size_t kChunkIdPrefix = 9;

// The chunk id of a source as the 5.0 VM builds it: "=name" gives the name, "@file" the file name
// (its end when too long), any other source [string "first line"] with "..." when it was cut.
void BuildChunkId(char (&aOut)[kChunkIdSize], char const* pSource) {
  if (*pSource == '=') {
    std::snprintf(aOut, kChunkIdSize, "%s", pSource + 1);
  } else if (*pSource == '@') {
    char const* pFile = pSource + 1;
    std::size_t iBudget = kChunkIdSize - sizeof(" `...' ");
    std::size_t iLength = std::strlen(pFile);
    if (iLength > iBudget) std::snprintf(aOut, kChunkIdSize, "...%s", pFile + iLength - iBudget);
    else std::snprintf(aOut, kChunkIdSize, "%s", pFile);
  } else {
    std::size_t iLength = std::strcspn(pSource, "\n");
    std::size_t iBudget = kChunkIdSize - sizeof(" [string \"...\"] ");
    bool bCut = iLength > iBudget || pSource[iLength] != '\0';
    if (iLength > iBudget) iLength = iBudget;
    std::snprintf(aOut, kChunkIdSize, "[string \"%.*s%s\"]", static_cast<int>(iLength), pSource, bCut ? "..." : "");
  }
}

// The text from pFrom up to pTo (or to the end of the buffer's text), as a terminated copy.
void CopyPart(char (&aOut)[kChunkIdSize], char const* pFrom, char const* pTo) {
  std::size_t iLength = pTo ? static_cast<std::size_t>(pTo - pFrom) : std::strlen(pFrom);
  if (iLength >= kChunkIdSize) iLength = kChunkIdSize - 1;
  std::memcpy(aOut, pFrom, iLength);
  aOut[iLength] = '\0';
}

struct MemberKind {
  char const* pMarker;   // searched in the shortened chunk id
  std::size_t iSkip;     // from the marker to the member's name: the marker and one separator
  char const* pFormat;
};

MemberKind const kMemberKinds[] = {
    {"_Function", 10, "[Function] %s.%s (line %d): %s"},
    {"_Handler", 9, "[Handler] %s.%s (line %d): %s"},
    {"_State", 7, "[State] %s.%s (line %d): %s"},
};

}  // namespace

int LuaErrorPosition::FormatScriptErrorPosition(lua_State* L) {
  if (lua_type(L, 1) != LUA_TSTRING) return 1;
  lua_Debug oInfo;
  // Level 0 is this handler; level 1 is the function that raised the error.
  if (!lua_getstack(L, 1, &oInfo) || !lua_getinfo(L, "Sl", &oInfo) || std::strcmp(oInfo.what, "C") == 0) return 1;

  // The VM already put its own position ("chunk id:line: ") in front of the message: take it off.
  char const* pMessage = lua_tostring(L, 1);
  char aPrefix[LUA_IDSIZE + 32];
  int iPrefix = std::snprintf(aPrefix, sizeof(aPrefix), "%s:%d: ", oInfo.short_src, oInfo.currentline);
  if (iPrefix > 0 && std::strncmp(pMessage, aPrefix, static_cast<std::size_t>(iPrefix)) == 0) pMessage += iPrefix;

  char aChunkId[kChunkIdSize];
  BuildChunkId(aChunkId, oInfo.source ? oInfo.source : "?");
  std::size_t iChunkIdLength = std::strlen(aChunkId);
  // A chunk id shorter than the prefix leaves nothing rather than reading before its start.
  char const* pShort = aChunkId + (iChunkIdLength < kChunkIdPrefix ? iChunkIdLength : kChunkIdPrefix);

  for (MemberKind const& oKind : kMemberKinds) {
    char const* pMarker = std::strstr(pShort, oKind.pMarker);
    if (!pMarker) continue;
    char const* pEnd = pShort + std::strlen(pShort);
    char const* pItem = pMarker + oKind.iSkip <= pEnd ? pMarker + oKind.iSkip : pEnd;
    char aModel[kChunkIdSize], aItem[kChunkIdSize];
    CopyPart(aModel, pShort, pMarker);
    CopyPart(aItem, pItem, std::strchr(pItem, '"'));
    lua_pushfstring(L, oKind.pFormat, aModel, aItem, oInfo.currentline, pMessage);
    return 1;
  }
  lua_pushfstring(L, "%s (Line %d): %s", pShort, oInfo.currentline, pMessage);
  return 1;
}

}  // namespace Veldra::EngineCore
