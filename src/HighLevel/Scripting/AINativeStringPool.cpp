#include "HighLevel/Scripting/AINativeStringPool.h"

#include <cstring>

#include "LowLevel/Core/Log.h"
#include "Platform/CLocale.h"

namespace Veldra::EngineCore {

namespace {

char aPool[AIVariableStringPool::kSize];
unsigned int iCursor = 0;

constexpr unsigned int kFloatSlot = 32;

}  // namespace

char* AIVariableStringPool::Take(unsigned int iCount) {
  if (iCount > kSize - iCursor) {
    if (iCount > kSize) {
      Log::ErrorF(kLogCategoryDebug, "VoxX::AIVariable::StringPool overflow: %u bytes requested, only %u available", iCount,
                  kSize);
      return nullptr;
    }
    iCursor = 0;
  }
  char* pTaken = aPool + iCursor;
  iCursor += iCount;
  return pTaken;
}

char const* AIVariableStringPool::Copy(char const* pText) {
  if (!pText) return nullptr;
  std::size_t iLength = std::strlen(pText);
  if (iLength >= kSize) {
    // Too long for the ring whatever its cursor: report the size asked for, as Take does.
    Log::ErrorF(kLogCategoryDebug, "VoxX::AIVariable::StringPool overflow: %zu bytes requested, only %u available",
                iLength + 1, kSize);
    return nullptr;
  }
  char* pCopy = Take(static_cast<unsigned int>(iLength + 1));
  if (pCopy) std::memcpy(pCopy, pText, iLength + 1);
  return pCopy;
}

char const* AIVariableStringPool::Copy(unsigned int iCount, void const* pBytes) {
  if (!pBytes || iCount == 0) return nullptr;
  char* pCopy = Take(iCount);
  if (!pCopy) return nullptr;
  std::memcpy(pCopy, pBytes, iCount);
  pCopy[iCount - 1] = '\0';
  return pCopy;
}

char const* AIVariableStringPool::FormatFloat(float fValue) {
  if (kFloatSlot > kSize - iCursor) iCursor = 0;
  char* pText = aPool + iCursor;
  iCursor += kFloatSlot;
  Platform::CLocale::Format(pText, kFloatSlot, "%g", static_cast<double>(fValue));
  return pText;
}

}  // namespace Veldra::EngineCore
