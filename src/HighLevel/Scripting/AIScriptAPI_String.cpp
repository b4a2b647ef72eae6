// The `string` package's records and its own bindings. A text argument is a view of the script's
// characters up to the first zero byte; an absent one has stored length 0 and an empty one 1, the
// difference that contains and findFirst see.

#include "HighLevel/Scripting/AIScriptAPI_String.h"

#include <lua.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "HighLevel/AI/AIVariable.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Scripting/AIScriptAPI_String_Library.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/ConstString.h"
#include "LowLevel/Core/Crc32.h"
#include "LowLevel/Core/Md5.h"
#include "LowLevel/Core/Sha1.h"

namespace Veldra::EngineCore {

AIScriptAPI_String AIScriptAPI_String::oThePackage;

namespace {

using B = ScriptBinding;

ConstString ReadText(lua_State* L, int i) {
  ConstString const sText = B::ReadText(L, i);
  if (sText.GetBuffer() == nullptr) return sText;
  return ConstString(sText.GetBuffer(), static_cast<unsigned int>(std::strlen(sText.GetBuffer())) + 1);
}

bool IsAbsent(ConstString const& s) { return s.GetBuffer() == nullptr; }

int PushText(lua_State* L, String const& s) {
  B::PushText(L, s);
  return 1;
}

int PushBoolean(lua_State* L, bool b) {
  B::PushBoolean(L, b);
  return 1;
}

int PushInteger(lua_State* L, int i) {
  B::PushInteger(L, i);
  return 1;
}

int IsEmpty(lua_State* L) { return PushBoolean(L, ReadText(L, 1).IsEmpty()); }

int GetLength(lua_State* L) {
  B::PushUnsigned(L, ReadText(L, 1).GetLength());
  return 1;
}

// Bytes from 128 up read as negative, as a signed char.
int GetByte(lua_State* L) {
  ConstString const sText = ReadText(L, 1);
  unsigned int const iIndex = B::ReadUnsigned(L, 2);
  if (IsAbsent(sText) || iIndex >= sText.GetLength()) return PushInteger(L, -1);
  return PushInteger(L, static_cast<signed char>(sText.GetAt(iIndex)));
}

// Scripts have always seen this scan: after a comparison that fails behind k matching bytes it
// resumes at the failing byte, so an occurrence that starts inside a failed partial match is not
// replaced ("aab" is not found in "aaab").
String ReplaceResumingAtMismatch(ConstString const& sText, ConstString const& sPattern, ConstString const& sWith) {
  String sResult;
  char const* pText = sText.GetBuffer();
  unsigned int const n = sText.GetLength(), m = sPattern.GetLength();
  unsigned int iCopiedTo = 0, p = 0;
  while (p < n) {
    unsigned int k = 0;
    while (k < m && p + k < n && pText[p + k] == sPattern.GetAt(k)) ++k;
    if (k == m) {
      sResult.AddData(p - iCopiedTo, pText + iCopiedTo);
      sResult.AddData(sWith.GetLength(), sWith.GetBuffer());
      p += m;
      iCopiedTo = p;
    } else {
      p += k ? k : 1;
    }
  }
  sResult.AddData(n - iCopiedTo, pText + iCopiedTo);
  return sResult;
}

int Replace(lua_State* L) {
  ConstString const sText = ReadText(L, 1), sPattern = ReadText(L, 2), sWith = ReadText(L, 3);
  if (sText.IsEmpty() || sPattern.IsEmpty()) return PushText(L, sText);
  return PushText(L, ReplaceResumingAtMismatch(sText, sPattern, sWith));
}

// An absent pattern is in every text, an empty one in every text that is there.
int Contains(lua_State* L) {
  ConstString const sText = ReadText(L, 1), sPattern = ReadText(L, 2);
  return PushBoolean(L, static_cast<String const&>(sText).Contains(sPattern));
}

int FindFirst(lua_State* L) {
  ConstString const sText = ReadText(L, 1), sPattern = ReadText(L, 2);
  return PushInteger(L, static_cast<String const&>(sText).FindFirst(sPattern.GetBuffer(), B::ReadUnsigned(L, 3)));
}

// Pieces are appended after what the table holds; empty pieces are never added, and a text without
// the delimiter adds nothing and answers false.
int Explode(lua_State* L) {
  ConstString const sText = ReadText(L, 1);
  auto* pList = static_cast<Array<AIVariable>*>(B::ReadHandle(L, 2, Handle::kKindTable));
  ConstString const sDelimiter = ReadText(L, 3);
  if (!pList || sText.IsEmpty() || sDelimiter.IsEmpty()) return PushBoolean(L, false);
  String const& sWhole = sText;
  int iFound = sWhole.FindFirst(sDelimiter.GetBuffer());
  if (iFound < 0) return PushBoolean(L, false);
  unsigned int iStart = 0;
  auto AddPiece = [&](unsigned int iEnd) {
    if (iEnd <= iStart) return;
    unsigned int const iIndex = pList->AddEmpty(1, true);
    if (iIndex != Array<AIVariable>::kInvalidIndex) pList->GetAt(iIndex).SetStringValue(sWhole.Mid(iStart, iEnd - iStart));
  };
  while (iFound >= 0) {
    AddPiece(static_cast<unsigned int>(iFound));
    iStart = static_cast<unsigned int>(iFound) + sDelimiter.GetLength();
    iFound = iStart < sText.GetLength() ? sWhole.FindFirst(sDelimiter.GetBuffer(), iStart) : -1;
  }
  AddPiece(sText.GetLength());
  return PushBoolean(L, true);
}

int Lower(lua_State* L) {
  String sText = ReadText(L, 1);
  return PushText(L, sText.ToLower());
}

int Upper(lua_State* L) {
  String sText = ReadText(L, 1);
  return PushText(L, sText.ToUpper());
}

// "0x" (lower-case x only) and hexadecimal, else a plain float; no value for anything else. The
// hexadecimal form saturates at 32 bits whatever the width of the C library's long.
int ToNumber(lua_State* L) {
  ConstString const sText = ReadText(L, 1);
  if (sText.GetLength() >= 2 && sText.GetAt(0) == '0' && sText.GetAt(1) == 'x') {
    unsigned long long const iValue = std::strtoull(sText.GetBuffer(), nullptr, 16);
    B::PushUnsigned(L, iValue > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<unsigned int>(iValue));
    return 1;
  }
  float fValue = 0.0f;
  if (!static_cast<String const&>(sText).IsFloat(&fValue)) return 0;
  B::PushNumber(L, fValue);
  return 1;
}

// A negative start counts from the end.
int GetSubString(lua_State* L) {
  ConstString const sText = ReadText(L, 1);
  int iStart = B::ReadInteger(L, 2);
  int const iLength = B::ReadInteger(L, 3);
  int const iTextLength = static_cast<int>(sText.GetLength());
  if (iTextLength == 0 || iLength <= 0) return PushText(L, "");
  if (iStart < 0) {
    iStart += iTextLength;
    if (iStart < 0) iStart = 0;
  }
  if (iStart >= iTextLength) return PushText(L, "");
  int const iTaken = iLength < iTextLength - iStart ? iLength : iTextLength - iStart;
  lua_pushlstring(L, sText.GetBuffer() + iStart, static_cast<size_t>(iTaken));
  return 1;
}

// "0x" and eight digits, but a CRC of 0 (the empty text's) as "00000000": printf's "%#" form.
int Crc32(lua_State* L) {
  ConstString const sText = ReadText(L, 1);
  char aText[16];
  std::snprintf(aText, sizeof aText, "%#.8x", Crc32::Compute(sText.GetLength(), sText.GetBuffer()));
  return PushText(L, aText);
}

int Md5(lua_State* L) { return PushText(L, Md5::Compute(ReadText(L, 1))); }

// Each digest word without its leading zeros, as packs are signed over.
int Sha1(lua_State* L) {
  ConstString const sText = ReadText(L, 1);
  return PushText(L, Sha1::Compute(sText.GetLength(), sText.GetBuffer()));
}

// Any length: the copy is the result.
int Reverse(lua_State* L) {
  String sText = ReadText(L, 1);
  return PushText(L, sText.Reverse());
}

// Unsigned bytes; a proper prefix sorts first.
int Compare(lua_State* L) {
  ConstString const a = ReadText(L, 1), b = ReadText(L, 2);
  unsigned int const n = a.GetLength() < b.GetLength() ? a.GetLength() : b.GetLength();
  int iOrder = n ? std::memcmp(a.GetBuffer(), b.GetBuffer(), n) : 0;
  if (iOrder == 0) iOrder = a.GetLength() < b.GetLength() ? -1 : (a.GetLength() > b.GetLength() ? 1 : 0);
  return PushInteger(L, iOrder < 0 ? -1 : (iOrder > 0 ? 1 : 0));
}

int EncodeHTML(lua_State* L) {
  String sText = ReadText(L, 1);
  return PushText(L, sText.HTMLEncode());
}

int DecodeHTML(lua_State* L) {
  String sText = ReadText(L, 1);
  return PushText(L, sText.HTMLDecode());
}

int EncodeURL(lua_State* L) {
  String sText = ReadText(L, 1);
  return PushText(L, sText.URLEncode());
}

int DecodeURL(lua_State* L) {
  String sText = ReadText(L, 1);
  return PushText(L, sText.URLDecode());
}

ScriptAPIFunction const kFunctions[] = {
    {"isEmpty", &IsEmpty, "bEmpty", "sString", "", 0},
    {"getLength", &GetLength, "nLength", "sString", "", 0},
    {"getByte", &GetByte, "nByte", "sString, nIndex", "", 0},
    {"format", &StringLibrary::Format, "sString", "sFormat, ...", "", 0},
    {"replace", &Replace, "sString", "sString, sPattern0, sPattern1", "", 0},
    {"contains", &Contains, "bYes", "sString, sPattern", "", 0},
    {"findFirst", &FindFirst, "nIndex", "sString, sPattern, nStartIndex", "", 0},
    {"explode", &Explode, "bOK", "sString, tResult, sDelimiter", "", 0},
    {"lower", &Lower, "sString", "sString", "", 0},
    {"upper", &Upper, "sString", "sString", "", 0},
    {"toNumber", &ToNumber, "nNumber", "sString", "", 0},
    {"getSubString", &GetSubString, "sString", "sString, nStart, nLength", "", 0},
    {"crc32", &Crc32, "sString", "sString", "", 0},
    {"md5", &Md5, "sString", "sString", "", 0},
    {"sha1", &Sha1, "sString", "sString", "", 0},
    {"reverse", &Reverse, "sString", "sString", "", 0},
    {"compare", &Compare, "nResult", "sString, sOtherString", "", 0},
    {"encodeHTML", &EncodeHTML, "sString", "sString", "", 0},
    {"decodeHTML", &DecodeHTML, "sString", "sString", "", 0},
    {"encodeURL", &EncodeURL, "sString", "sString", "", 0},
    {"decodeURL", &DecodeURL, "sString", "sString", "", 0},
    {"len", &StringLibrary::Len, "", "", "", 1},
    {"sub", &StringLibrary::Sub, "", "", "", 1},
    {"char", &StringLibrary::Char, "", "", "", 1},
    {"rep", &StringLibrary::Rep, "", "", "", 1},
    {"byte", &StringLibrary::Byte, "", "", "", 1},
    {"dump", &StringLibrary::Dump, "", "", "", 1},
    {"find", &StringLibrary::Find, "", "", "", 1},
    {"gfind", &StringLibrary::GFind, "", "", "", 1},
    {"gsub", &StringLibrary::GSub, "", "", "", 1},
};
static_assert(sizeof(kFunctions) / sizeof(kFunctions[0]) == 30);

}  // namespace

unsigned int AIScriptAPI_String::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }

ScriptAPIFunction const* AIScriptAPI_String::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }

}  // namespace Veldra::EngineCore
