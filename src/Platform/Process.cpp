#include "Platform/Process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

extern char** environ;

namespace Veldra::Platform {

std::string Process::GetProgramPath() {
  char aPath[PATH_MAX];
  ssize_t iLength = readlink("/proc/self/exe", aPath, sizeof aPath - 1);
  if (iLength <= 0) return std::string();
  aPath[iLength] = 0;
  return std::string(aPath);
}

int Process::Start(char const* pProgram, char const* pArgument, char const* pFolder) {
  if (!pProgram || !*pProgram) return 0;
  posix_spawn_file_actions_t oActions;
  if (posix_spawn_file_actions_init(&oActions) != 0) return 0;
  bool bReady = true;
  // The folder change is a file action of glibc 2.29 and later (Debian 12 has 2.36).
  if (pFolder && *pFolder) bReady = posix_spawn_file_actions_addchdir_np(&oActions, pFolder) == 0;
  char* aArguments[3] = {const_cast<char*>(pProgram), const_cast<char*>(pArgument), nullptr};
  pid_t iProcess = 0;
  if (bReady && posix_spawn(&iProcess, pProgram, &oActions, nullptr, aArguments, environ) != 0) iProcess = 0;
  posix_spawn_file_actions_destroy(&oActions);
  return bReady ? static_cast<int>(iProcess) : 0;
}

int Process::StartFromPath(char const* pProgram, char const* pArgument) {
  if (!pProgram || !*pProgram) return 0;
  char* aArguments[3] = {const_cast<char*>(pProgram), const_cast<char*>(pArgument), nullptr};
  pid_t iProcess = 0;
  if (posix_spawnp(&iProcess, pProgram, nullptr, nullptr, aArguments, environ) != 0) return 0;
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
