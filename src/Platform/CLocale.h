#pragma once
// Number formatting and reading that do not depend on the process locale. Engine texts (logs, files,
// network messages, script strings, XML) always use the "C" conventions, whatever locale a library
// or the host may have set for the process.

#include <cstdarg>

namespace Veldra::Platform {

class CLocale {
public:
  // vsnprintf under the "C" locale, on the calling thread only: at most size - 1 characters and a
  // terminator are written (nothing when size is 0). Answers what vsnprintf answers: the length the
  // whole text would have, or a negative value on an encoding error.
  static int FormatV(char* buffer, unsigned int size, char const* format, va_list args);
  static int Format(char* buffer, unsigned int size, char const* format, ...) __attribute__((format(printf, 3, 4)));
  // atof under the "C" locale, on the calling thread only: leading whitespace skipped, the longest
  // number at the start read, 0 when there is none.
  static double ParseDouble(char const* text);
  // strtod under the "C" locale, on the calling thread only: *end is set past the last character
  // read (to text when nothing was read).
  static double ParseDouble(char const* text, char const** end);
};

}  // namespace Veldra::Platform
