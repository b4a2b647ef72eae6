// The debugger's output reaches standard error only when somebody listens: a debugger tracing the
// process, or VOXCLIENT_DEBUG_OUTPUT set to "1"; otherwise it is silent, as without a debugger on the
// original desktop.

#include "Platform/DebugOutput.h"

#include <gtest/gtest.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "Support/ScopedEnvironment.h"

namespace Veldra::Platform {
namespace {

std::string WrittenWith(char const* pValue) {
  Testing::ScopedEnvironment oEnvironment;
  if (pValue) oEnvironment.Set(DebugOutput::kEnableVariable, pValue);
  else oEnvironment.Unset(DebugOutput::kEnableVariable);
  ::testing::internal::CaptureStderr();
  DebugOutput::Write("LoadPackFile\n");
  DebugOutput::WriteF("Find file : %s\n", "Demo.zpa");
  return ::testing::internal::GetCapturedStderr();
}

TEST(DebugOutputTest, TheLinesReachStandardErrorOnlyWhenTheVariableSaysOne) {
  ASSERT_FALSE(DebugOutput::IsDebuggerAttached()) << "run without a debugger";
  struct Row {
    char const* pValue;  // null: not set
    bool bShown;
  };
  Row const aRows[] = {{nullptr, false}, {"", false}, {"0", false}, {"1", true}, {"11", false}, {"yes", false}};
  for (Row const& oRow : aRows) {
    SCOPED_TRACE(oRow.pValue ? oRow.pValue : "(not set)");
    EXPECT_EQ(WrittenWith(oRow.pValue), oRow.bShown ? "LoadPackFile\nFind file : Demo.zpa\n" : "");
  }
}

TEST(DebugOutputTest, ATracingDebuggerIsSeen) {
  // The child asks its parent, this test, to trace it: the parent is then its debugger.
  pid_t const iChild = fork();
  ASSERT_GE(iChild, 0);
  if (iChild == 0) {
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(2);
    _exit(DebugOutput::IsDebuggerAttached() && DebugOutput::IsShown() ? 0 : 1);
  }
  int iStatus = 0;
  ASSERT_EQ(waitpid(iChild, &iStatus, 0), iChild);
  ASSERT_TRUE(WIFEXITED(iStatus));
  if (WEXITSTATUS(iStatus) == 2) GTEST_SKIP() << "tracing is not allowed here";
  EXPECT_EQ(WEXITSTATUS(iStatus), 0);
}

}  // namespace
}  // namespace Veldra::Platform
