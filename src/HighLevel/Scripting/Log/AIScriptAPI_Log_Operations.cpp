/*
 * Builds the text of one log call in a single static buffer. Constructing a Line empties that
 * buffer, the typed methods turn their value into characters, and all of them end in Append, which
 * cuts at the room left. Since lines share the buffer, beginning a second Line overwrites a text
 * still held from the first.
 */
#include "HighLevel/Scripting/Log/AIScriptAPI_Log_Operations.h"

#include <cstdio>
#include <cstring>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Scripting/ScriptBinding.h"

namespace Veldra::EngineCore::LogOperations {

namespace {

// One buffer for both callers and the three levels: the log copies the text before the call returns.
char aText[Line::kSize];

}  // namespace

Line::Line() { aText[0] = '\0'; }

void Line::Append(char const* pPiece, std::size_t iLength) {
  // iUsed stays at or below kSize - 1, so this cannot wrap: with 2,040 bytes used, 7 more fit and
  // the last one is kept for the terminator.
  std::size_t const iRoom = kSize - 1 - iUsed;
  if (iLength > iRoom) iLength = iRoom;
  std::memcpy(aText + iUsed, pPiece, iLength);
  iUsed += iLength;
  aText[iUsed] = '\0';
}

void Line::AppendText(char const* pPiece) { Append(pPiece, std::strlen(pPiece)); }

void Line::AppendNil() { AppendText("nil"); }

void Line::AppendBoolean(bool b) { AppendText(b ? "true" : "false"); }

void Line::AppendNumber(float f) {
  char aPiece[32];
  ScriptBinding::NumberToText(f, aPiece, sizeof aPiece);
  AppendText(aPiece);
}

void Line::AppendString(char const* pText) {
  if (pText) Append(pText, strnlen(pText, kMaxPieceLength));
}

void Line::AppendObject(Object const& oObject) {
  if (oObject.GetEditionData()) {
    char const* pName = oObject.GetEditionName();
    AppendText(pName ? pName : "");
    return;
  }
  char aPiece[16];
  // ID 26 gives 0x0000001a, 11 bytes with the terminator; ID 0 gives 00000000, as "#" adds no
  // prefix to zero.
  std::snprintf(aPiece, sizeof aPiece, "%#.8x", oObject.GetID());
  AppendText(aPiece);
}

void Line::AppendItem(void const* pItem) {
  char aPiece[32];
  std::snprintf(aPiece, sizeof aPiece, "%p", pItem);
  AppendText(aPiece);
}

char const* Line::GetText() const { return aText; }

}  // namespace LogOperations
