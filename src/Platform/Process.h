#pragma once
// Other programs started by the engine: a program file run with its arguments in a folder of its
// own choosing, and a poll of whether it has ended. No shell is involved: the arguments reach the
// program as they are. Every program started gets the environment this process was started with,
// not the one it has now. Main thread only.

namespace Veldra::Platform {

class Process {
public:
  // Whether the path names a regular file (through links) that this process may run.
  static bool IsProgram(char const* pPath);
  // Starts the program with one argument (none when null) in the folder (the current one when null).
  // The process number, or 0 when it could not be started.
  static int Start(char const* pProgram, char const* pArgument, char const* pFolder);
  // Starts the program, looked up in the PATH folders, with one argument, in the current folder. The
  // process number, or 0 when it could not be started.
  static int StartFromPath(char const* pProgram, char const* pArgument);
  // Whether the process has ended (collected then; a process that is not ours counts as ended).
  // Never waits.
  static bool HasEnded(int iProcess);
};

}  // namespace Veldra::Platform
