#include "Platform/CLocale.h"

#include <locale.h>

#include <cstdio>
#include <cstdlib>

namespace Veldra::Platform {

namespace {

// glibc hands out its built-in "C" locale object for this request, so nothing is allocated and
// nothing needs freeing at exit.
locale_t CNumericLocale() {
  static locale_t const handle = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return handle;
}

}  // namespace

int CLocale::FormatV(char* buffer, unsigned int size, char const* format, va_list args) {
  // uselocale changes the calling thread's locale only, so other threads are not disturbed.
  locale_t c = CNumericLocale();
  locale_t previous = c ? uselocale(c) : static_cast<locale_t>(0);
  int written = std::vsnprintf(buffer, size, format, args);
  if (c) uselocale(previous);
  return written;
}

int CLocale::Format(char* buffer, unsigned int size, char const* format, ...) {
  va_list args;
  va_start(args, format);
  int written = FormatV(buffer, size, format, args);
  va_end(args);
  return written;
}

double CLocale::ParseDouble(char const* text) { return ParseDouble(text, nullptr); }

double CLocale::ParseDouble(char const* text, char const** end) {
  locale_t c = CNumericLocale();
  locale_t previous = c ? uselocale(c) : static_cast<locale_t>(0);
  char* stop = nullptr;
  double value = std::strtod(text, &stop);
  if (c) uselocale(previous);
  if (end) *end = stop;
  return value;
}

}  // namespace Veldra::Platform
