/*
 * Builds plug-in values, calls a callback by its slot number in the kernel's function table, and
 * checks what came back. ExpectCases drives the rest: it passes each case's arguments to Call,
 * compares the results with Same, and prints both lists through Describe when they differ. The
 * kernel must already hold its filled table, and HandleOf also needs a current game. Failures are
 * reported with EXPECT, so one bad case does not stop those after it.
 */
#pragma once
// Calling the engine's native callbacks the way a plug-in does, through the kernel's table as the
// game filled it, and telling their results apart in test messages.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "HighLevel/AI/AIStack.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Scripting/AINativeAPI.h"
#include "Kernel/Kernel.h"
#include "VoxX/VoxXSDK.h"

namespace Veldra::EngineCore::NativeTesting {

using Value = VoxX::AIVariable;
using Values = std::vector<Value>;

// In expected results: any handle but 0.
inline constexpr unsigned int kAnyHandle = 0xFFFFFFFEu;

inline Value Nil() {
  Value o{};
  o.SetNil();
  return o;
}
inline Value Number(float f) {
  Value o{};
  o.SetNumberValue(f);
  return o;
}
inline Value Boolean(bool b) {
  Value o{};
  o.SetBooleanValue(b);
  return o;
}
inline Value Text(char const* p) {
  Value o{};
  o.SetStringValue(p);
  return o;
}
inline Value HandleValue(unsigned int iHandle) {
  Value o{};
  o.SetHandleValue(iHandle);
  return o;
}
// A handle of the current game's table for the item.
inline Value HandleOf(unsigned int iKind, void* pItem) {
  // With no current game the value holds handle 0, which kAnyHandle in an expected result does not
  // match.
  Game* pGame = Kernel::GetInstance()->GetCurrentGame();
  return HandleValue(pGame ? pGame->GetAIStack()->CreateTemporaryHandle(iKind, pItem) : 0);
}

inline std::string Describe(Value const& o) {
  switch (o.iType) {
    case Value::kTypeNil: return "nil";
    case Value::kTypeBoolean: return o.oValue.bBoolean ? "true" : "false";
    case Value::kTypeNumber: return std::to_string(o.oValue.fNumber);
    case Value::kTypeString: return o.oValue.pString ? "\"" + std::string(o.oValue.pString) + "\"" : "a null text";
    case Value::kTypeHandle: return "h" + std::to_string(o.oValue.iHandle);
    default: return "type " + std::to_string(o.iType);
  }
}

inline std::string Describe(Values const& a) {
  std::string s = "(";
  // The separator goes before every value but the first, so nil and 2 read "(nil, 2.000000)".
  for (std::size_t i = 0; i < a.size(); ++i) s += (i ? ", " : "") + Describe(a[i]);
  return s + ")";
}

// Same types and values; numbers within fTolerance.
inline bool Same(Values const& aActual, Values const& aExpected, float fTolerance = 0.0f) {
  // Equal sizes are settled first, because the loop indexes both lists by the actual one's length.
  if (aActual.size() != aExpected.size()) return false;
  for (std::size_t i = 0; i < aActual.size(); ++i) {
    Value const& a = aActual[i];
    Value const& e = aExpected[i];
    if (a.iType != e.iType) return false;
    switch (e.iType) {
      case Value::kTypeBoolean:
        // Compared as truth values, so two different nonzero numbers both count as true.
        if ((a.oValue.bBoolean != 0) != (e.oValue.bBoolean != 0)) return false;
        break;
      case Value::kTypeNumber:
        // Written as a negated <= so that a NaN difference counts as a mismatch. With the default
        // tolerance of 0 the numbers must be equal.
        if (!(std::fabs(a.oValue.fNumber - e.oValue.fNumber) <= fTolerance)) return false;
        break;
      case Value::kTypeString:
        // A null actual text is a mismatch; the expected text must not be null, since strcmp reads
        // it.
        if (!a.oValue.pString || std::strcmp(a.oValue.pString, e.oValue.pString) != 0) return false;
        break;
      case Value::kTypeHandle:
        if (e.oValue.iHandle == kAnyHandle ? a.oValue.iHandle == 0 : a.oValue.iHandle != e.oValue.iHandle) return false;
        break;
      // For nil and the remaining types, matching types are enough.
      default: break;
    }
  }
  return true;
}

// Calls the slot's callback of the kernel's table with the arguments; its results.
inline Values Call(unsigned int iSlot, Values aArguments = {}) {
  AINativeAPI const* pTable = Kernel::GetInstance()->GetAINativeAPI();
  VoxX::AICallback pCallback = pTable ? pTable->GetCallback(iSlot) : nullptr;
  // The slot must be below kEngineFunctionCount, as it also indexes the names. EXPECT does not
  // return, hence the separate null check that follows.
  EXPECT_NE(pCallback, nullptr) << VoxX::kEngineFunctionNames[iSlot];
  if (!pCallback) return {};
  // Room for eight results. A returned count outside 0 to 8 fails the test and gives an empty
  // list, so the copy never reads past this array.
  Value aResults[8] = {};
  int const iCount = pCallback(static_cast<int>(aArguments.size()), aArguments.data(), aResults);
  EXPECT_TRUE(iCount >= 0 && iCount <= 8) << VoxX::kEngineFunctionNames[iSlot];
  return iCount >= 0 && iCount <= 8 ? Values(aResults, aResults + iCount) : Values();
}

// One call and what it must answer.
struct Case {
  unsigned int iSlot;
  Values aArguments;
  Values aExpected;
};

// Cases run in the order given, against the same game, so a setter in one case is seen by the
// getters after it.
inline void ExpectCases(std::vector<Case> const& aCases, char const* pWhen, float fTolerance = 0.0f) {
  for (Case const& oCase : aCases) {
    Values const aResults = Call(oCase.iSlot, oCase.aArguments);
    EXPECT_TRUE(Same(aResults, oCase.aExpected, fTolerance))
        << pWhen << ": " << VoxX::kEngineFunctionNames[oCase.iSlot] << " gave " << Describe(aResults) << ", expected "
        << Describe(oCase.aExpected);
  }
}

}  // namespace Veldra::EngineCore::NativeTesting
