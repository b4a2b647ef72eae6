#include "Platform/Process.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <string>
#include <vector>

extern char** environ;

namespace Veldra::Platform {

namespace {

std::vector<std::string> CopyEnvironment() {
  std::vector<std::string> aCopy;
  try {
    for (char** p = environ; p && *p; ++p) aCopy.emplace_back(*p);
  } catch (std::bad_alloc const&) {
    aCopy.clear();
  }
  return aCopy;
}

// The environment the process was started with, copied as the program is loaded, before any of its
// code runs: what the engine, a library or a plug-in later sets for itself (a library search path,
// a driver switch) never reaches the programs it starts.
std::vector<std::string> const gStartupEnvironment = CopyEnvironment();

// The startup environment as the system takes it; the texts stay owned by the copy. Null when there
// was no memory for the list.
class ChildEnvironment {
public:
  ChildEnvironment() {
    try {
      aPointers.reserve(gStartupEnvironment.size() + 1);
    } catch (std::bad_alloc const&) {
      return;
    }
    for (std::string const& sEntry : gStartupEnvironment) aPointers.push_back(const_cast<char*>(sEntry.c_str()));
    aPointers.push_back(nullptr);
  }
  char* const* Get() const { return aPointers.empty() ? nullptr : aPointers.data(); }

private:
  std::vector<char*> aPointers;
};

}  // namespace

bool Process::IsProgram(char const* pPath) {
  struct stat oStatus;
  return pPath && *pPath && stat(pPath, &oStatus) == 0 && S_ISREG(oStatus.st_mode) && access(pPath, X_OK) == 0;
}

int Process::Start(char const* pProgram, char const* pArgument, char const* pFolder) {
  if (!pProgram || !*pProgram) return 0;
  posix_spawn_file_actions_t oActions;
  if (posix_spawn_file_actions_init(&oActions) != 0) return 0;
  bool bReady = true;
  // The folder change is a file action of glibc 2.29 and later (Debian 12 has 2.36).
  if (pFolder && *pFolder) bReady = posix_spawn_file_actions_addchdir_np(&oActions, pFolder) == 0;
  char* aArguments[3] = {const_cast<char*>(pProgram), const_cast<char*>(pArgument), nullptr};
  ChildEnvironment const oEnvironment;
  bReady = bReady && oEnvironment.Get();
  pid_t iProcess = 0;
  if (bReady && posix_spawn(&iProcess, pProgram, &oActions, nullptr, aArguments, oEnvironment.Get()) != 0) iProcess = 0;
  posix_spawn_file_actions_destroy(&oActions);
  return bReady ? static_cast<int>(iProcess) : 0;
}

int Process::StartFromPath(char const* pProgram, char const* pArgument) {
  if (!pProgram || !*pProgram) return 0;
  char* aArguments[3] = {const_cast<char*>(pProgram), const_cast<char*>(pArgument), nullptr};
  ChildEnvironment const oEnvironment;
  if (!oEnvironment.Get()) return 0;
  pid_t iProcess = 0;
  // The program is looked up in the PATH of the process as it is now; it runs in the startup one.
  if (posix_spawnp(&iProcess, pProgram, nullptr, nullptr, aArguments, oEnvironment.Get()) != 0) return 0;
  return static_cast<int>(iProcess);
}

bool Process::HasEnded(int iProcess) {
  if (iProcess <= 0) return true;
  int iStatus = 0;
  pid_t iAnswer = waitpid(static_cast<pid_t>(iProcess), &iStatus, WNOHANG);
  if (iAnswer == 0) return false;
  return true;  // ended now, or not a child of ours (ECHILD)
}

}  // namespace Veldra::Platform
