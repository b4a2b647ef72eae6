// The `string` package's records and its own bindings. A text argument is a view of the script's
// characters up to the first zero byte; an absent one has stored length 0 and an empty one 1, the
// difference that contains and findFirst see.

#include "HighLevel/Scripting/String/AIScriptAPI_String.h"

#include <lua.h>

#include <cstring>

#include "HighLevel/AI/AIVariable.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "HighLevel/Scripting/String/AIScriptAPI_String_Library.h"
#include "HighLevel/Scripting/String/AIScriptAPI_String_Operations.h"
#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/ConstString.h"
#include "LowLevel/Core/Md5.h"
#include "LowLevel/Core/Sha1.h"

namespace Veldra::EngineCore {

// Turns Lua calls into text operations and lists them in one constant table. A binding reads its
// arguments through ReadText, which cuts each text at its first zero byte, hands the views to
// StringOperations, a digest or an in-place String edit, and pushes one result. The rows for
// format and for len to gsub go straight to StringLibrary, which reads the Lua stack itself, so
// that cut does not apply to them. The package object holds no state of its own here: its two
// methods only answer from the table.
AIScriptAPI_String AIScriptAPI_String::oThePackage;

namespace {

using B = ScriptBinding;
namespace Op = StringOperations;

// Measures the text again instead of keeping the length Lua reports: a script text of "ab", a zero
// byte and "cd" becomes a view of "ab" with stored length 3, the closing zero included. The view
// borrows Lua's characters, which stay alive while the argument is on the stack, so it must not
// outlive the binding's call.
ConstString ReadText(lua_State* L, int i) {
  ConstString const sText = B::ReadText(L, i);
  // strlen needs a real pointer; returning here also keeps an absent text at stored length 0
  // rather than 1.
  if (sText.GetBuffer() == nullptr) return sText;
  return ConstString(sText.GetBuffer(), static_cast<unsigned int>(std::strlen(sText.GetBuffer())) + 1);
}

// A copy of argument 1 changed in place by one of the text's own edits.
template <String& (String::*Change)()>
int PushChanged(lua_State* L) {
  // Lua shares equal strings between all their users, so the edit must work on this copy and never
  // on the script's own characters.
  String sText = ReadText(L, 1);
  return B::PushText(L, (sText.*Change)());
}

int IsEmpty(lua_State* L) { return B::PushBoolean(L, ReadText(L, 1).IsEmpty()); }

int GetLength(lua_State* L) {
  // PushUnsigned is not used for a result count here, so the count of 1 is returned by hand.
  B::PushUnsigned(L, ReadText(L, 1).GetLength());
  return 1;
}

// The index counts from 0, unlike the library's byte, and a missing one reads as 0, the first
// byte.
int GetByte(lua_State* L) { return B::PushInteger(L, Op::GetByte(ReadText(L, 1), B::ReadUnsigned(L, 2))); }

int Replace(lua_State* L) { return B::PushText(L, Op::Replace(ReadText(L, 1), ReadText(L, 2), ReadText(L, 3))); }
// An absent pattern is in every text, an empty one in every text that is there.
int Contains(lua_State* L) {
  ConstString const sText = ReadText(L, 1), sPattern = ReadText(L, 2);
  return B::PushBoolean(L, static_cast<String const&>(sText).Contains(sPattern));
}

// The pattern goes on as a bare pointer, so an absent one arrives as null and an empty one as a
// pointer to a zero byte. A text that is not found gives a negative index.
int FindFirst(lua_State* L) {
  ConstString const sText = ReadText(L, 1), sPattern = ReadText(L, 2);
  return B::PushInteger(L, static_cast<String const&>(sText).FindFirst(sPattern.GetBuffer(), B::ReadUnsigned(L, 3)));
}

int Explode(lua_State* L) {
  // No check is needed here: Op::Explode answers false for a null list.
  auto* pList = static_cast<Array<AIVariable>*>(B::ReadHandle(L, 2, Handle::kKindTable));
  return B::PushBoolean(L, Op::Explode(ReadText(L, 1), pList, ReadText(L, 3)));
}

// Any String edit that takes no parameters and returns String& can be bound this way.
int Lower(lua_State* L) { return PushChanged<&String::ToLower>(L); }

int Upper(lua_State* L) { return PushChanged<&String::ToUpper>(L); }

int ToNumber(lua_State* L) {
  float fValue = 0.0f;
  // Returning 0 results makes an assignment in the script receive nil, so a failed parse differs
  // from a parsed 0.
  if (!Op::ToNumber(ReadText(L, 1), fValue)) return 0;
  B::PushNumber(L, fValue);
  return 1;
}

// The start counts from 0 and the third argument is a length, not an end: "hello", -3, 2 gives
// "ll". A missing length reads as 0 and gives the empty text.
int GetSubString(lua_State* L) { return B::PushText(L, Op::GetSubString(ReadText(L, 1), B::ReadInteger(L, 2), B::ReadInteger(L, 3))); }

int Crc32(lua_State* L) { return B::PushText(L, Op::Crc32(ReadText(L, 1))); }

int Md5(lua_State* L) { return B::PushText(L, Md5::Compute(ReadText(L, 1))); }

// Each digest word without its leading zeros, as packs are signed over.
int Sha1(lua_State* L) {
  ConstString const sText = ReadText(L, 1);
  return B::PushText(L, Sha1::Compute(sText.GetLength(), sText.GetBuffer()));
}

// Any length: the copy is the result.
int Reverse(lua_State* L) { return PushChanged<&String::Reverse>(L); }

int Compare(lua_State* L) { return B::PushInteger(L, Op::Compare(ReadText(L, 1), ReadText(L, 2))); }

int EncodeHTML(lua_State* L) { return PushChanged<&String::HTMLEncode>(L); }

int DecodeHTML(lua_State* L) { return PushChanged<&String::HTMLDecode>(L); }

int EncodeURL(lua_State* L) { return PushChanged<&String::URLEncode>(L); }

int DecodeURL(lua_State* L) { return PushChanged<&String::URLDecode>(L); }

// The row order is the index order of GetFunctionAt. The first 21 rows, whose last field is 0,
// follow the order of the callbacks declared in NativeString; the nine rows with 1 have no
// callback there.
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
// Adding or removing a row stops the build until this number is changed with it.
static_assert(sizeof(kFunctions) / sizeof(kFunctions[0]) == 30);

}  // namespace

unsigned int AIScriptAPI_String::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }

// The index is not checked, so it must be below GetFunctionCount(). The record lies in static
// storage: callers may keep the pointer but must not free it.
ScriptAPIFunction const* AIScriptAPI_String::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }

}  // namespace Veldra::EngineCore
