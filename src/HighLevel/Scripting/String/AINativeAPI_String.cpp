// The native callbacks of the `string` package. Texts are read as views (no text, or a text up to
// its first zero byte) and every text result is a copy in the string pool.

#include "HighLevel/Scripting/String/AINativeAPI_String.h"

#include <cstdarg>

#include "HighLevel/AI/AIVariable.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/String/AIScriptAPI_String_Operations.h"
#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/ConstString.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Md5.h"
#include "LowLevel/Core/Sha1.h"
#include "LowLevel/Core/String.h"
#include "Platform/CLocale.h"

namespace Veldra::EngineCore::NativeString {

namespace {

namespace Op = StringOperations;
using Args = NativeArguments;

ConstString ReadText(Args const& a, unsigned int i) { return ConstString(a.GetString(i)); }

// --- The formatter --------------------------------------------------------------------------------

// A conversion: "%", flags, two width digits, "." and two precision digits, the letter.
constexpr unsigned int kMostConversionCharacters = 18;
constexpr unsigned int kMostDigits = 2;
constexpr unsigned int kMostFlagsKept = 12;
// Texts this long or longer without a precision are appended as they are.
constexpr unsigned int kLongText = 100;

// One conversion, under the "C" conventions; its length, cut to the piece's room.
unsigned int FormatPiece(char* pPiece, unsigned int iRoom, char const* pConversion, ...) {
  va_list oList;
  va_start(oList, pConversion);
  int const iLength = Platform::CLocale::FormatV(pPiece, iRoom, pConversion, oList);
  va_end(oList);
  if (iLength < 0) return 0;
  return static_cast<unsigned int>(iLength) < iRoom ? static_cast<unsigned int>(iLength) : iRoom - 1;
}

// Reads up to two digits into the conversion; a third logs once and the rest are skipped.
char const* ReadDigits(char const* p, char* aConversion, unsigned int& iAt) {
  unsigned int iDigits = 0;
  while (*p >= '0' && *p <= '9') {
    if (iDigits == kMostDigits) {
      Log::Warning(kLogCategoryScripting, "invalid format (width or precision too long)");
      while (*p >= '0' && *p <= '9') ++p;
      break;
    }
    aConversion[iAt++] = *p++;
    ++iDigits;
  }
  return p;
}

// Appends one conversion taking argument iNext; past the arguments it appends nothing. Answers the
// character after the conversion.
char const* Convert(char const* p, Args const& a, unsigned int& iNext, String& sResult) {
  // Room for "%", the characters kept and the letter, whatever the format holds.
  char aConversion[1 + kMostFlagsKept + 2 * kMostDigits + 1 + 1 + 1];
  unsigned int iAt = 0;
  aConversion[iAt++] = '%';
  char const* const pBehind = p;
  // Repeated flags add nothing: only so many are kept.
  while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0') {
    if (iAt <= kMostFlagsKept) aConversion[iAt++] = *p;
    ++p;
  }
  p = ReadDigits(p, aConversion, iAt);
  bool bPrecision = false;
  if (*p == '.') {
    bPrecision = true;
    aConversion[iAt++] = *p++;
    p = ReadDigits(p, aConversion, iAt);
  }
  char const cLetter = *p;
  if (cLetter == '\0') {
    Log::Warning(kLogCategoryScripting, "invalid option to `format'");
    return p;
  }
  ++p;
  if (static_cast<unsigned int>(p - pBehind) > kMostConversionCharacters) {
    Log::Warning(kLogCategoryScripting, "invalid format (too long)");
  }
  aConversion[iAt++] = cLetter;
  aConversion[iAt] = '\0';
  bool const bFloat = cLetter == 'e' || cLetter == 'E' || cLetter == 'f' || cLetter == 'g' || cLetter == 'G';
  bool const bSigned = cLetter == 'c' || cLetter == 'd' || cLetter == 'i';
  bool const bUnsigned = cLetter == 'o' || cLetter == 'u' || cLetter == 'x' || cLetter == 'X';
  if (!bFloat && !bSigned && !bUnsigned && cLetter != 's') {
    Log::Warning(kLogCategoryScripting, "invalid option to `format'");
    return p;
  }
  unsigned int const iArgument = iNext++;
  if (iArgument >= a.GetCount()) return p;
  // Widths and precisions of two digits keep every piece well inside this.
  char aPiece[512];
  unsigned int iLength = 0;
  if (bFloat) {
    iLength = FormatPiece(aPiece, sizeof aPiece, aConversion, static_cast<double>(a.GetFloat(iArgument)));
  } else if (bSigned) {
    iLength = FormatPiece(aPiece, sizeof aPiece, aConversion, static_cast<int>(a.GetUInt32(iArgument)));
  } else if (bUnsigned) {
    iLength = FormatPiece(aPiece, sizeof aPiece, aConversion, a.GetUInt32(iArgument));
  } else {
    ConstString const sText = ReadText(a, iArgument);
    if (!sText.GetBuffer()) return p;
    if (!bPrecision && sText.GetLength() >= kLongText) {
      sResult.AddData(sText.GetLength(), sText.GetBuffer());
      return p;
    }
    iLength = FormatPiece(aPiece, sizeof aPiece, aConversion, sText.GetBuffer());
  }
  sResult.AddData(iLength, aPiece);
  return p;
}

}  // namespace

#define VOX_ARGS int n, VoxX::AIVariable const* pArguments, VoxX::AIVariable* r

int IsEmpty(VOX_ARGS) { return PutBoolean(r, ReadText(Args(n, pArguments), 0).IsEmpty()); }

int GetLength(VOX_ARGS) { return PutNumber(r, static_cast<float>(ReadText(Args(n, pArguments), 0).GetLength())); }

int GetByte(VOX_ARGS) {
  Args const a(n, pArguments);
  return PutNumber(r, static_cast<float>(Op::GetByte(ReadText(a, 0), a.GetUInt32(1))));
}

// The plug-in passes one value per conversion; a conversion past the values appends nothing.
int Format(VOX_ARGS) {
  Args const a(n, pArguments);
  String sResult;
  char const* p = a.GetString(0);
  unsigned int iNext = 1;
  while (p && *p) {
    if (*p != '%') {
      char const* pRun = p;
      while (*p && *p != '%') ++p;
      sResult.AddData(static_cast<unsigned int>(p - pRun), pRun);
    } else if (p[1] == '%') {
      sResult.AddData(1, "%");
      p += 2;
    } else {
      p = Convert(p + 1, a, iNext, sResult);
    }
  }
  return PutText(r, sResult);
}

int Replace(VOX_ARGS) {
  Args const a(n, pArguments);
  return PutText(r, Op::Replace(ReadText(a, 0), ReadText(a, 1), ReadText(a, 2)));
}

int Contains(VOX_ARGS) {
  Args const a(n, pArguments);
  ConstString const sText = ReadText(a, 0), sPattern = ReadText(a, 1);
  return PutBoolean(r, static_cast<String const&>(sText).Contains(sPattern));
}

int FindFirst(VOX_ARGS) {
  Args const a(n, pArguments);
  ConstString const sText = ReadText(a, 0), sPattern = ReadText(a, 1);
  return PutNumber(r, static_cast<float>(static_cast<String const&>(sText).FindFirst(sPattern.GetBuffer(), a.GetUInt32(2))));
}

int Explode(VOX_ARGS) {
  Args const a(n, pArguments);
  auto* pList = static_cast<Array<AIVariable>*>(a.GetHandle(1, Handle::kKindTable));
  return PutBoolean(r, Op::Explode(ReadText(a, 0), pList, ReadText(a, 2)));
}

int Lower(VOX_ARGS) {
  String sText = ReadText(Args(n, pArguments), 0);
  return PutText(r, sText.ToLower());
}

int Upper(VOX_ARGS) {
  String sText = ReadText(Args(n, pArguments), 0);
  return PutText(r, sText.ToUpper());
}

// No result at all for a text that is no number.
int ToNumber(VOX_ARGS) {
  float fValue = 0.0f;
  if (!Op::ToNumber(ReadText(Args(n, pArguments), 0), fValue)) return 0;
  return PutNumber(r, fValue);
}

int GetSubString(VOX_ARGS) {
  Args const a(n, pArguments);
  return PutText(r, Op::GetSubString(ReadText(a, 0), static_cast<int>(a.GetUInt32(1)), static_cast<int>(a.GetUInt32(2))));
}

int Crc32(VOX_ARGS) { return PutText(r, Op::Crc32(ReadText(Args(n, pArguments), 0))); }

int Md5(VOX_ARGS) { return PutText(r, Md5::Compute(ReadText(Args(n, pArguments), 0))); }

int Sha1(VOX_ARGS) {
  ConstString const sText = ReadText(Args(n, pArguments), 0);
  return PutText(r, Sha1::Compute(sText.GetLength(), sText.GetBuffer()));
}

// Any length: the whole text, reversed, goes to the pool.
int Reverse(VOX_ARGS) {
  String sText = ReadText(Args(n, pArguments), 0);
  return PutText(r, sText.Reverse());
}

int Compare(VOX_ARGS) {
  Args const a(n, pArguments);
  return PutNumber(r, static_cast<float>(Op::Compare(ReadText(a, 0), ReadText(a, 1))));
}

int EncodeHTML(VOX_ARGS) {
  String sText = ReadText(Args(n, pArguments), 0);
  return PutText(r, sText.HTMLEncode());
}

int DecodeHTML(VOX_ARGS) {
  String sText = ReadText(Args(n, pArguments), 0);
  return PutText(r, sText.HTMLDecode());
}

int EncodeURL(VOX_ARGS) {
  String sText = ReadText(Args(n, pArguments), 0);
  return PutText(r, sText.URLEncode());
}

int DecodeURL(VOX_ARGS) {
  String sText = ReadText(Args(n, pArguments), 0);
  return PutText(r, sText.URLDecode());
}

#undef VOX_ARGS

}  // namespace Veldra::EngineCore::NativeString
