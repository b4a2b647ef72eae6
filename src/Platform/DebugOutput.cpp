/*
 * Writes diagnostic text to stderr, but only while IsShown finds a reason: the switch set in code,
 * the environment variable or an attached debugger. The answer is worked out anew for each
 * message, so a debugger attached later is noticed.
 */
#include "Platform/DebugOutput.h"

#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <atomic>

namespace Veldra::Platform {

namespace {

std::atomic<bool> bAlwaysShown{false};

}  // namespace

void DebugOutput::Write(char const* pText) {
  if (!pText || !IsShown()) return;
  fputs(pText, stderr);
  fflush(stderr);
}

void DebugOutput::WriteF(char const* pFormat, ...) {
  if (!pFormat || !IsShown()) return;
  char aText[2048];
  va_list args;
  va_start(args, pFormat);
  // Longer text is cut to 2047 characters and still terminated.
  vsnprintf(aText, sizeof(aText), pFormat, args);
  va_end(args);
  fputs(aText, stderr);
  fflush(stderr);
}

void DebugOutput::SetAlwaysShown(bool bShown) { bAlwaysShown = bShown; }

bool DebugOutput::IsShown() {
  // Cheapest test first: the file under /proc is read only when neither setting asks for output.
  if (bAlwaysShown) return true;
  char const* pValue = getenv(kEnableVariable);
  if (pValue && strcmp(pValue, kEnableValue) == 0) return true;
  return IsDebuggerAttached();
}

bool DebugOutput::IsDebuggerAttached() {
  int const iFile = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  if (iFile < 0) return false;
  // The field lies in the first kilobyte or so; the buffer holds the whole file on every kernel.
  char aStatus[4096];
  ssize_t iRead = 0;
  ssize_t n = 0;
  while (iRead < static_cast<ssize_t>(sizeof(aStatus)) - 1 &&
         (n = read(iFile, aStatus + iRead, sizeof(aStatus) - 1 - static_cast<size_t>(iRead))) > 0) {
    iRead += n;
  }
  close(iFile);
  aStatus[iRead] = 0;
  // The leading newline ties the match to the start of a line. sizeof counts the terminator, so
  // the minus 1 lands just past the colon; strtol skips the tab, and "TracerPid: 0" means no
  // tracer.
  static char const kField[] = "\nTracerPid:";
  char const* pField = strstr(aStatus, kField);
  if (!pField) return false;
  return strtol(pField + sizeof(kField) - 1, nullptr, 10) != 0;
}

}  // namespace Veldra::Platform
