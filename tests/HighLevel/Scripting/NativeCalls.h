#pragma once
// Calling the engine's native callbacks directly in tests: plug-in values made from test values, and
// the results a callback wrote.

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "HighLevel/Scripting/AINativeAPI.h"
#include "HighLevel/Scripting/AINativeAPI_Registration.h"
#include "VoxX/VoxXSDK.h"

namespace Veldra::EngineCore::NativeTesting {

inline VoxX::AIVariable Nil() { return VoxX::AIVariable{}; }
inline VoxX::AIVariable Number(float f) { return VoxX::AIVariable::Number(f); }
inline VoxX::AIVariable Text(char const* p) {
  VoxX::AIVariable o{};
  o.SetStringValue(p);
  return o;
}
inline VoxX::AIVariable Boolean(bool b) {
  VoxX::AIVariable o{};
  o.SetBooleanValue(b);
  return o;
}
inline VoxX::AIVariable HandleValue(unsigned int i) {
  VoxX::AIVariable o{};
  o.SetHandleValue(i);
  return o;
}

// The callback in the slot of the function ("package.function") of a table the engine filled, as a
// plug-in finds it; null for a name of no function.
inline VoxX::AICallback Slot(char const* pName) {
  static AINativeAPI const* const pTable = [] {
    static AINativeAPI oTable;
    RegisterEngineCallbacks(&oTable);
    return &oTable;
  }();
  for (unsigned int i = 0; i < VoxX::kEngineFunctionCount; ++i) {
    if (std::strcmp(VoxX::kEngineFunctionNames[i], pName) == 0) return pTable->GetCallback(i);
  }
  return nullptr;
}

// The results of one call; the callback is given room for 32.
// A slot with no callback fails the test and answers one nil.
inline std::vector<VoxX::AIVariable> Call(VoxX::AICallback pCallback, std::initializer_list<VoxX::AIVariable> aArguments) {
  if (!pCallback) {
    ADD_FAILURE() << "no callback";
    return std::vector<VoxX::AIVariable>(1);
  }
  std::vector<VoxX::AIVariable> const aIn(aArguments);
  std::vector<VoxX::AIVariable> aOut(32);
  int const iCount = pCallback(static_cast<int>(aIn.size()), aIn.data(), aOut.data());
  aOut.resize(iCount < 0 ? 0u : static_cast<std::size_t>(iCount));
  return aOut;
}

}  // namespace Veldra::EngineCore::NativeTesting
