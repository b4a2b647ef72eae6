#pragma once
// A private Xvfb server that a test starts on a display number the server picks itself, and stops with
// the object. The server writes its number and then a newline to the pipe it is given, and ends itself
// when it cannot write that newline: so the pipe stays open until the newline is read, or a test that
// stopped reading at the number would run against a server that is already gone on a loaded machine.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace Veldra::Testing {

class PrivateDisplay {
public:
  // One screen of that size ("640x480x24"), with the further server arguments (e.g. "-extension",
  // "GLX" to leave OpenGL out). The server's own output goes nowhere.
  explicit PrivateDisplay(std::string const& sScreen, std::vector<std::string> const& aMore = {}) {
    int aPipe[2];
    if (pipe(aPipe) != 0) return;
    std::vector<std::string> aArguments = {"Xvfb", "-displayfd", std::to_string(aPipe[1]), "-screen", "0", sScreen,
                                           "-nolisten", "tcp"};
    aArguments.insert(aArguments.end(), aMore.begin(), aMore.end());
    std::vector<char*> aArgv;
    for (std::string& s : aArguments) aArgv.push_back(s.data());
    aArgv.push_back(nullptr);
    posix_spawn_file_actions_t oActions;
    posix_spawn_file_actions_init(&oActions);
    posix_spawn_file_actions_addopen(&oActions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&oActions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&oActions, aPipe[0]);
    if (posix_spawnp(&iServer, "Xvfb", &oActions, nullptr, aArgv.data(), environ) != 0) iServer = -1;
    posix_spawn_file_actions_destroy(&oActions);
    close(aPipe[1]);
    std::string sNumber;
    char c = 0;
    bool bWhole = false;
    while (iServer > 0 && read(aPipe[0], &c, 1) == 1) {
      if (c == '\n') {
        bWhole = true;
        break;
      }
      sNumber += c;
    }
    close(aPipe[0]);
    if (bWhole && !sNumber.empty()) sName = ":" + sNumber;
  }
  ~PrivateDisplay() {
    if (iServer <= 0) return;
    kill(iServer, SIGTERM);
    waitpid(iServer, nullptr, 0);
  }
  PrivateDisplay(PrivateDisplay const&) = delete;
  PrivateDisplay& operator=(PrivateDisplay const&) = delete;

  // ":n", or empty when the server did not start.
  std::string const& Name() const { return sName; }

private:
  pid_t iServer = -1;
  std::string sName;
};

}  // namespace Veldra::Testing
