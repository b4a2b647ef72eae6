#include "HighLevel/Scripting/AINativeStringPool.h"

#include <climits>
#include <cstring>
#include <new>

#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "Platform/CLocale.h"

namespace Veldra::EngineCore {

namespace {

char aPool[AIVariableStringPool::kSize];
unsigned int iCursor = 0;

constexpr unsigned int kFloatSlot = 32;

// Open plug-in calls, and the ring bytes consumed since the outermost one began: the bytes handed out
// since then and what a wrap skipped at the ring's end. While that stays within the ring, a take
// lands on bytes handed out before the call.
unsigned int iCallDepth = 0;
unsigned int iCallUsed = 0;

// Blocks set aside during the open outermost call, and those of the outermost call that ended last.
// Small takes share a block; a take larger than a block gets one of its own.
struct AsideBlock {
  AsideBlock* pNext;
  unsigned int iRoom;
  unsigned int iFilled;
  char* Bytes() { return reinterpret_cast<char*>(this + 1); }
};
constexpr unsigned int kAsideBlockSize = 0x10000;
AsideBlock* pAside = nullptr;
AsideBlock* pEndedAside = nullptr;

void FreeAsideBlocks(AsideBlock*& pFirst) {
  while (pFirst) {
    AsideBlock* pNext = pFirst->pNext;
    char* pBlock = reinterpret_cast<char*>(pFirst);
    FreeArray(pBlock);
    pFirst = pNext;
  }
}

void LogOverflow(unsigned long long iCount) {
  Log::ErrorF(kLogCategoryDebug, "VoxX::AIVariable::StringPool overflow: %llu bytes requested, only %u available", iCount,
              AIVariableStringPool::kSize);
}

char* TakeFromRing(unsigned int iCount) {
  if (iCount > AIVariableStringPool::kSize - iCursor) iCursor = 0;
  char* pTaken = aPool + iCursor;
  iCursor += iCount;
  return pTaken;
}

char* TakeAside(unsigned int iCount) {
  if (pAside && iCount <= pAside->iRoom - pAside->iFilled) {
    char* pTaken = pAside->Bytes() + pAside->iFilled;
    pAside->iFilled += iCount;
    return pTaken;
  }
  unsigned int const iRoom = iCount > kAsideBlockSize ? iCount : kAsideBlockSize;
  char* pBlock = nullptr;
  if (iRoom > UINT_MAX - sizeof(AsideBlock) ||
      !AllocArray<kMemoryCategoryStrings>(static_cast<unsigned int>(sizeof(AsideBlock) + iRoom), pBlock) || !pBlock) {
    LogOverflow(iCount);
    return nullptr;
  }
  AsideBlock* pNew = ::new (static_cast<void*>(pBlock)) AsideBlock{nullptr, iRoom, iCount};
  // A block of its own goes behind the one being filled, which keeps its room for small takes.
  if (pAside && iCount >= kAsideBlockSize) {
    pNew->pNext = pAside->pNext;
    pAside->pNext = pNew;
  } else {
    pNew->pNext = pAside;
    pAside = pNew;
  }
  return pNew->Bytes();
}

}  // namespace

char* AIVariableStringPool::Take(unsigned int iCount) {
  if (iCallDepth == 0) {
    if (iCount > kSize) {
      LogOverflow(iCount);
      return nullptr;
    }
    return TakeFromRing(iCount);
  }
  if (iCount <= kSize) {
    // Measured from where the call's first take landed; the first take itself overwrites nothing of
    // the call.
    unsigned long long const iSkipped = iCount > kSize - iCursor ? kSize - iCursor : 0;
    unsigned long long const iUsed = iCallUsed == 0 ? iCount : iCallUsed + iSkipped + iCount;
    if (iUsed <= kSize) {
      iCallUsed = static_cast<unsigned int>(iUsed);
      return TakeFromRing(iCount);
    }
  }
  return TakeAside(iCount);
}

char const* AIVariableStringPool::Copy(char const* pText) {
  if (!pText) return nullptr;
  std::size_t iLength = std::strlen(pText);
  if (iLength >= UINT_MAX) {
    LogOverflow(static_cast<unsigned long long>(iLength) + 1);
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
  char* pText = Take(kFloatSlot);
  if (!pText) return "";
  Platform::CLocale::Format(pText, kFloatSlot, "%g", static_cast<double>(fValue));
  return pText;
}

void AIVariableStringPool::BeginCall() {
  if (iCallDepth++ > 0) return;
  FreeAsideBlocks(pEndedAside);
  iCallUsed = 0;
}

void AIVariableStringPool::EndCall() {
  if (iCallDepth == 0 || --iCallDepth > 0) return;
  FreeAsideBlocks(pEndedAside);
  pEndedAside = pAside;
  pAside = nullptr;
}

void AIVariableStringPool::ReleaseEndedCall() { FreeAsideBlocks(pEndedAside); }

}  // namespace Veldra::EngineCore
