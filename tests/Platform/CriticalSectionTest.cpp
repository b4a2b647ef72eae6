// The engine's lock as ThreadSanitizer sees it under the project's suppressions (tools/tsan.supp),
// which leave out what happens inside the uninstrumented GL driver: a misuse of an engine lock is
// still reported, the same misuse inside the driver (a stand-in library with its file name) is not.
// A check of the ThreadSanitizer build: each misuse runs in a new process of this test program,
// started with those suppressions alone.

#include "Platform/CriticalSection.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Platform/DynamicLibrary.h"
#include "Support/TempFolder.h"

extern char** environ;

namespace Veldra::Platform {
namespace {

#if defined(__SANITIZE_THREAD__)
constexpr char kMisuseVariable[] = "VOX_TEST_MISUSE_LOCK";
constexpr char kTestFilter[] =
    "--gtest_filter=CriticalSectionTest.UnderTheProjectsSuppressionsAnEngineLocksMisuseIsReportedAndTheDriversIsNot";

// What the child process does: a lock destroyed while held, the engine's or the driver's.
void MisuseLock(std::string const& sWhose) {
  if (sWhose == "engine") {
    CriticalSection oLock;
    oLock.Enter();
    return;
  }
  ModuleHandle* pDriver = DynamicLibrary::Open(VOX_DRIVER_STAND_IN_PATH);
  ASSERT_NE(pDriver, nullptr);
  auto const fMisuse = reinterpret_cast<void (*)()>(DynamicLibrary::GetSymbol(pDriver, "VoxDriverStandInDestroyHeldMutex"));
  ASSERT_NE(fMisuse, nullptr);
  fMisuse();
  DynamicLibrary::Close(pDriver);
}

struct ChildRun {
  int iStatus = -1;   // exit status, -1 when it did not exit
  std::string sText;  // standard error
};

ChildRun RunMisuse(std::string const& sWhose, std::string const& sErrorFile) {
  std::vector<std::string> aVariables = {std::string(kMisuseVariable) + "=" + sWhose,
                                         "TSAN_OPTIONS=halt_on_error=1 exitcode=66 suppressions=" VOX_TSAN_SUPPRESSIONS};
  for (char** p = environ; *p; ++p) {
    std::string const s(*p);
    if (s.rfind("TSAN_OPTIONS=", 0) != 0 && s.rfind(std::string(kMisuseVariable) + "=", 0) != 0) aVariables.push_back(s);
  }
  std::vector<char*> aEnvironment;
  for (std::string& s : aVariables) aEnvironment.push_back(s.data());
  aEnvironment.push_back(nullptr);
  char const* aArguments[] = {"/proc/self/exe", kTestFilter, nullptr};
  posix_spawn_file_actions_t oActions;
  posix_spawn_file_actions_init(&oActions);
  posix_spawn_file_actions_addopen(&oActions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&oActions, STDERR_FILENO, sErrorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t iChild = 0;
  ChildRun o;
  if (posix_spawn(&iChild, "/proc/self/exe", &oActions, nullptr, const_cast<char**>(aArguments), aEnvironment.data()) == 0) {
    int iStatus = 0;
    if (waitpid(iChild, &iStatus, 0) == iChild && WIFEXITED(iStatus)) o.iStatus = WEXITSTATUS(iStatus);
  }
  posix_spawn_file_actions_destroy(&oActions);
  std::ifstream oIn(sErrorFile);
  o.sText.assign(std::istreambuf_iterator<char>(oIn), std::istreambuf_iterator<char>());
  return o;
}

TEST(CriticalSectionTest, UnderTheProjectsSuppressionsAnEngineLocksMisuseIsReportedAndTheDriversIsNot) {
  if (char const* pWhose = getenv(kMisuseVariable)) {
    MisuseLock(pWhose);
    return;
  }
  Veldra::Testing::TempFolder const oTemp;
  std::string const kReport = "WARNING: ThreadSanitizer: destroy of a locked mutex";
  ChildRun const oEngine = RunMisuse("engine", oTemp.Path("engine.txt"));
  EXPECT_EQ(oEngine.iStatus, 66) << oEngine.sText;
  EXPECT_NE(oEngine.sText.find(kReport), std::string::npos) << oEngine.sText;
  EXPECT_NE(oEngine.sText.find("CriticalSection::~CriticalSection"), std::string::npos) << oEngine.sText;

  ChildRun const oDriver = RunMisuse("driver", oTemp.Path("driver.txt"));
  EXPECT_EQ(oDriver.iStatus, 0) << oDriver.sText;
  EXPECT_EQ(oDriver.sText.find(kReport), std::string::npos) << oDriver.sText;
}
#endif

}  // namespace
}  // namespace Veldra::Platform
