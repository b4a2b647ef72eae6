#pragma once
// The `string` package's operations, shared by its script bindings and its native callbacks. A text
// is a view: no text has stored length 0, the empty text 1, the difference that contains and
// findFirst see.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/ConstString.h"
#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

class AIVariable;

namespace StringOperations {

// Bytes from 128 up read as negative, as a signed char; -1 past the end.
int GetByte(ConstString const& sText, unsigned int iIndex);
// Every occurrence of the pattern replaced; the text itself when it or the pattern is empty.
String Replace(ConstString const& sText, ConstString const& sPattern, ConstString const& sWith);
// Pieces are appended after what the list holds; empty pieces are never added, and a text without
// the delimiter adds nothing and answers false.
bool Explode(ConstString const& sText, Array<AIVariable>* pList, ConstString const& sDelimiter);
// "0x" (lower-case x only) and hexadecimal, else a plain float; false for anything else.
bool ToNumber(ConstString const& sText, float& fValue);
// A negative start counts from the end.
String GetSubString(ConstString const& sText, int iStart, int iLength);
// "0x" and eight digits, but a CRC of 0 (the empty text's) as "00000000".
String Crc32(ConstString const& sText);
// Unsigned bytes; a proper prefix sorts first. -1, 0 or 1.
int Compare(ConstString const& a, ConstString const& b);

}  // namespace StringOperations
}  // namespace Veldra::EngineCore
