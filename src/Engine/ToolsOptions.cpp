/*
 * Switches the log's output between an opened file and none, keeping the owned handle in step.
 */
#include "Engine/ToolsOptions.h"

#include "LowLevel/Core/Log.h"
#include "Platform/DebugOutput.h"
#include "Platform/FileSystem.h"

namespace Veldra::ClientCore {

using EngineCore::Log;
using EngineCore::String;
using Platform::DebugOutput;

// A log already open here stays open, even when the copied switch is off.
ToolsOptions& ToolsOptions::operator=(ToolsOptions const& other) {
  sLogPath = other.sLogPath;
  bShowLog = other.bShowLog;
  return *this;
}

bool ToolsOptions::OpenLog(String const& sPath) {
  if (!bShowLog) return pLogFile != nullptr;
  if (sPath.IsEmpty()) {
    DebugOutput::Write("log path empty\n");
    return pLogFile != nullptr;
  }
  // Must come before pLogFile is overwritten, or the old file could no longer be closed.
  CloseLog();
  DebugOutput::Write("open log : ");
  DebugOutput::Write(sPath.GetBuffer());
  DebugOutput::Write("\n");
  pLogFile = std::fopen(Platform::FileSystem::ResolvePath(sPath.GetBuffer()).c_str(), "w");
  if (pLogFile) DebugOutput::Write("open log ok\n");
  Log::SetOutputFile(pLogFile);
  return pLogFile != nullptr;
}

void ToolsOptions::CloseLog() {
  if (!pLogFile) return;
  // Detached before fclose, so the log never holds a closed file.
  Log::SetOutputFile(nullptr);
  DebugOutput::Write("Close Log\n");
  std::fclose(pLogFile);
  pLogFile = nullptr;
}

}  // namespace Veldra::ClientCore
