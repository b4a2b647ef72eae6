#pragma once
// The engine's debugger lines that a stretch of a test writes: the output is switched on for the
// stretch (VOXCLIENT_DEBUG_OUTPUT, as a developer would switch it on) and standard error captured.
// One stretch at a time.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace Veldra::Testing {

inline std::optional<std::string>& DebugOutputSwitchBefore() {
  static std::optional<std::string> oValue;
  return oValue;
}

inline void CaptureDebugOutput() {
  char const* pValue = getenv("VOXCLIENT_DEBUG_OUTPUT");
  DebugOutputSwitchBefore() = pValue ? std::optional<std::string>(pValue) : std::nullopt;
  setenv("VOXCLIENT_DEBUG_OUTPUT", "1", 1);
  ::testing::internal::CaptureStderr();
}

inline std::string TakeDebugOutput() {
  std::string sOutput = ::testing::internal::GetCapturedStderr();
  std::optional<std::string> const& oBefore = DebugOutputSwitchBefore();
  if (oBefore) setenv("VOXCLIENT_DEBUG_OUTPUT", oBefore->c_str(), 1);
  else unsetenv("VOXCLIENT_DEBUG_OUTPUT");
  return sOutput;
}

}  // namespace Veldra::Testing
