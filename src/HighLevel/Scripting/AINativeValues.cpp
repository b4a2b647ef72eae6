/*
 * Turns the plug-in values that native callbacks receive into C++ numbers, texts and type codes,
 * and writes texts and handles back as results. Arguments come through NativeArguments, whose
 * inline readers fall back on the conversions here when a value is not already of the wanted type.
 * Texts made here live in AIVariableStringPool, so they last only as long as the pool keeps them.
 */
#include "HighLevel/Scripting/AINativeValues.h"

#include <cmath>
#include <cstdint>

#include "HighLevel/Scripting/AINativeStringPool.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "LowLevel/Core/String.h"
#include "Platform/CLocale.h"

namespace Veldra::EngineCore {

namespace {

// isspace of the "C" locale, whatever the process has set.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

// NativeArguments::operator[] returns a reference to this value for an index past the count, so it
// needs static storage.
VoxX::AIVariable const NativeArguments::kNil = {};

bool StringToFloatStrict(char const* pText, float& fValue) {
  if (!pText) return false;
  char const* pEnd = pText;
  double dValue = Platform::CLocale::ParseDouble(pText, &pEnd);
  if (pEnd == pText) return false;
  while (IsSpace(*pEnd)) ++pEnd;
  // Rejects a number followed by other text: "12 " gives 12, while "12px" fails and leaves fValue
  // as it was.
  if (*pEnd != '\0') return false;
  fValue = static_cast<float>(dValue);
  return true;
}

float NativeVariableToFloat(VoxX::AIVariable const& oValue) {
  if (oValue.iType == VoxX::AIVariable::kTypeNumber) return oValue.oValue.fNumber;
  float fValue = 0.0f;
  if (oValue.iType == VoxX::AIVariable::kTypeString && oValue.oValue.pString) {
    if (!StringToFloatStrict(oValue.oValue.pString, fValue)) fValue = 0.0f;
  }
  return fValue;
}

char const* NativeVariableToString(VoxX::AIVariable const& oValue) {
  if (oValue.iType == VoxX::AIVariable::kTypeString) return oValue.oValue.pString ? oValue.oValue.pString : "";
  // "%g" keeps six significant digits, so 1234567 becomes "1.23457e+06".
  if (oValue.iType == VoxX::AIVariable::kTypeNumber) return FloatToPooledString(oValue.oValue.fNumber);
  return nullptr;
}

char const* FloatToPooledString(float fValue) { return AIVariableStringPool::FormatFloat(fValue); }

int GetArgumentType_Native(int iArgumentCount, VoxX::AIVariable const* pArguments, int iPosition) {
  // Caught before the subtraction below, which would overflow for the lowest int.
  if (iPosition < 1) return 0;
  switch (NativeArguments(iArgumentCount, pArguments)[static_cast<unsigned int>(iPosition - 1)].iType) {
    case VoxX::AIVariable::kTypeNil: return 0;
    case VoxX::AIVariable::kTypeBoolean: return 1;
    case VoxX::AIVariable::kTypeNumber: return 2;
    case VoxX::AIVariable::kTypeString: return 3;
    case VoxX::AIVariable::kTypeHandle: return 4;
    default: return -1;
  }
}

unsigned int NativeFloatToUInt32(float fValue) {
  // Beyond 2^63 every float is a multiple of 2^32, so its value modulo 2^32 is 0.
  if (!std::isfinite(fValue) || std::fabs(fValue) >= 9223372036854775808.0f) return 0;
  // Going through a signed 64-bit integer keeps negative values defined, as a direct cast to
  // unsigned would not: -1.5 truncates to -1 and gives 4294967295, and 4294967808 wraps to 512.
  return static_cast<unsigned int>(static_cast<std::uint64_t>(static_cast<std::int64_t>(fValue)));
}

void SetNativeResultString(VoxX::AIVariable& oResult, char const* pText) {
  char const* pCopy = AIVariableStringPool::Copy(pText ? pText : "");
  // A text the pool cannot keep leaves the plug-in an empty text rather than a null pointer it would
  // read as a text.
  oResult.SetStringValue(pCopy ? pCopy : "");
}

void SetNativeResultHandle(VoxX::AIVariable& oResult, unsigned int iKind, void* pItem) {
  if (!pItem) {
    oResult.SetNil();
    return;
  }
  AIStack* pStack = AIStack::GetCurrentGameStack();
  // The kind stored here is the one NativeArguments::GetHandle must be asked for to get the item
  // back.
  oResult.SetHandleValue(pStack ? pStack->CreateTemporaryHandle(iKind, pItem) : AIStack::kInvalidHandle);
}

void BuildRunningModelResourceName(String& sOut, char const* pName) {
  sOut = ScriptBinding::BuildRunningModelResourceName(String(pName ? pName : ""));
}

}  // namespace Veldra::EngineCore
