// The `string` package's operations on text views.

#include "HighLevel/Scripting/String/AIScriptAPI_String_Operations.h"

#include <cstdlib>
#include <cstring>

#include "HighLevel/AI/AIVariable.h"
#include "LowLevel/Core/Crc32.h"
#include "Platform/CLocale.h"

namespace Veldra::EngineCore::StringOperations {

namespace {

// Scripts have always seen this scan: after a comparison that fails behind k matching bytes it
// resumes at the failing byte, so an occurrence that starts inside a failed partial match is not
// replaced ("aab" is not found in "aaab").
String ReplaceResumingAtMismatch(ConstString const& sText, ConstString const& sPattern, ConstString const& sWith) {
  String sResult;
  char const* pText = sText.GetBuffer();
  unsigned int const n = sText.GetLength(), m = sPattern.GetLength();
  unsigned int iCopiedTo = 0, p = 0;
  // Everything before iCopiedTo is already in the result; the bytes from there to p are text that
  // has been scanned but not yet copied.
  while (p < n) {
    unsigned int k = 0;
    while (k < m && p + k < n && pText[p + k] == sPattern.GetAt(k)) ++k;
    // The pattern must not be empty: with m at 0 this would match at once and p would never move.
    // Replace keeps such patterns out.
    if (k == m) {
      sResult.AddData(p - iCopiedTo, pText + iCopiedTo);
      sResult.AddData(sWith.GetLength(), sWith.GetBuffer());
      p += m;
      iCopiedTo = p;
    } else {
      // A mismatch on the first byte must still step by 1, or the loop would stand still. For
      // "aab" in "aaab", p goes 0, 2, 3, 4 and nothing is replaced.
      p += k ? k : 1;
    }
  }
  sResult.AddData(n - iCopiedTo, pText + iCopiedTo);
  return sResult;
}

}  // namespace

int GetByte(ConstString const& sText, unsigned int iIndex) {
  // The index is unsigned, so this one comparison covers the whole range.
  if (sText.GetBuffer() == nullptr || iIndex >= sText.GetLength()) return -1;
  // The sign is kept, so byte 200 reads as -56, and byte 255 reads as -1, the same value as past
  // the end.
  return static_cast<signed char>(sText.GetAt(iIndex));
}

String Replace(ConstString const& sText, ConstString const& sPattern, ConstString const& sWith) {
  if (sText.IsEmpty() || sPattern.IsEmpty()) return sText;
  return ReplaceResumingAtMismatch(sText, sPattern, sWith);
}

bool Explode(ConstString const& sText, Array<AIVariable>* pList, ConstString const& sDelimiter) {
  if (!pList || sText.IsEmpty() || sDelimiter.IsEmpty()) return false;
  String const& sWhole = sText;
  int iFound = sWhole.FindFirst(sDelimiter.GetBuffer());
  // Leaves before the list is touched.
  if (iFound < 0) return false;
  unsigned int iStart = 0;
  auto AddPiece = [&](unsigned int iEnd) {
    // Drops the empty pieces at either end and between neighbouring delimiters: ",a,,b" split at
    // "," adds only "a" and "b".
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
  // True says that the delimiter was found, not that a piece was added: "," split at "," adds
  // none.
  return true;
}

// The hexadecimal form saturates at 32 bits whatever the width of the C library's long.
bool ToNumber(ConstString const& sText, float& fValue) {
  if (sText.GetLength() >= 2 && sText.GetAt(0) == '0' && sText.GetAt(1) == 'x') {
    // Parsing ends at the first byte that is no hexadecimal digit, so "0x1F" gives 31 and "0x"
    // alone gives 0.
    unsigned long long const iValue = std::strtoull(sText.GetBuffer(), nullptr, 16);
    // A float holds 24 significant bits, so larger values are rounded: 0x1000001 becomes 16777216.
    fValue = static_cast<float>(iValue > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<unsigned int>(iValue));
    return true;
  }
  return static_cast<String const&>(sText).IsFloat(&fValue);
}

String GetSubString(ConstString const& sText, int iStart, int iLength) {
  int const iTextLength = static_cast<int>(sText.GetLength());
  if (iTextLength == 0 || iLength <= 0) return String();
  if (iStart < 0) {
    iStart += iTextLength;
    // A start before the text moves to 0 without shortening the length: "hello", -9, 2 gives "he".
    if (iStart < 0) iStart = 0;
  }
  if (iStart >= iTextLength) return String();
  // Comparing with what remains, instead of adding start and length, cannot overflow for a huge
  // length.
  int const iTaken = iLength < iTextLength - iStart ? iLength : iTextLength - iStart;
  String sResult;
  sResult.AddData(static_cast<unsigned int>(iTaken), sText.GetBuffer() + iStart);
  return sResult;
}

String Crc32(ConstString const& sText) {
  char aText[16];
  // The precision pads to eight digits, so 0x1A becomes "0x0000001a"; these ten characters and the
  // closing zero fit the buffer.
  Platform::CLocale::Format(aText, sizeof aText, "%#.8x", Crc32::Compute(sText.GetLength(), sText.GetBuffer()));
  return String(aText);
}

int Compare(ConstString const& a, ConstString const& b) {
  unsigned int const n = a.GetLength() < b.GetLength() ? a.GetLength() : b.GetLength();
  // An empty side may have a null buffer, which memcmp must not be given.
  int iOrder = n ? std::memcmp(a.GetBuffer(), b.GetBuffer(), n) : 0;
  if (iOrder == 0) iOrder = a.GetLength() < b.GetLength() ? -1 : (a.GetLength() > b.GetLength() ? 1 : 0);
  // memcmp promises only the sign of its answer, so it is reduced to -1, 0 or 1.
  return iOrder < 0 ? -1 : (iOrder > 0 ? 1 : 0);
}

}  // namespace Veldra::EngineCore::StringOperations
