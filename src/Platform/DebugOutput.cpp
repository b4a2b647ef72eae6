#include "Platform/DebugOutput.h"

#include <stdarg.h>
#include <stdio.h>

namespace Veldra::Platform {

void DebugOutput::Write(char const* pText) {
  if (!pText) return;
  fputs(pText, stderr);
  fflush(stderr);
}

void DebugOutput::WriteF(char const* pFormat, ...) {
  if (!pFormat) return;
  char aText[2048];
  va_list args;
  va_start(args, pFormat);
  vsnprintf(aText, sizeof(aText), pFormat, args);
  va_end(args);
  Write(aText);
}

}  // namespace Veldra::Platform
