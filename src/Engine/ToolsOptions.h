#pragma once
// The player's log file: where it goes, whether it is kept, and the file itself while it is open.
// The open file is the log's output file (Log::SetOutputFile); what the log reports lands in it.
//
// A copy takes the path and the switch, never the open file: only the options that opened the log
// close it.

#include <cstdio>

#include "LowLevel/Core/String.h"

namespace Veldra::ClientCore {

class ToolsOptions {
public:
  ToolsOptions() = default;
  ToolsOptions(ToolsOptions const& other) : sLogPath(other.sLogPath), bShowLog(other.bShowLog) {}
  ToolsOptions& operator=(ToolsOptions const& other);
  // Closes the log file.
  ~ToolsOptions() { CloseLog(); }

  void SetLogPath(EngineCore::String const& sPath) { sLogPath = sPath; }
  EngineCore::String const& GetLogPath() const { return sLogPath; }
  void SetShowLog(bool bShow) { bShowLog = bShow; }
  bool GetShowLog() const { return bShowLog; }
  bool IsLogOpen() const { return pLogFile != nullptr; }

  // Nothing while the switch is off. With an empty path only "log path empty" goes to the debugger
  // output. Otherwise an open log is closed, "open log : <path>" goes to the debugger output, the
  // file is created empty ("open log ok" when that worked) and becomes the log's output file (none
  // when it could not be created). True when a log file is open afterwards.
  bool OpenLog(EngineCore::String const& sPath);
  // With an open log: the log's output file is cleared, "Close Log" goes to the debugger output and
  // the file is closed.
  void CloseLog();

private:
  EngineCore::String sLogPath;
  bool bShowLog = false;
  std::FILE* pLogFile = nullptr;  // owned
};

}  // namespace Veldra::ClientCore
