/*
 * Asks the machine itself, by cpuid and sysconf; the two answers share no state.
 */
#include "Platform/Processor.h"

#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace Veldra::Platform {

bool Processor::HasSSE() {
#if defined(__x86_64__) || defined(__i386__)
  unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return false;
  return (edx & (1u << 25)) != 0;
#else
  return false;
#endif
}

unsigned int Processor::GetCount() {
  long count = sysconf(_SC_NPROCESSORS_ONLN);
  // sysconf answers -1 on failure, which as unsigned would be a huge count.
  return count > 0 ? static_cast<unsigned int>(count) : 1u;
}

}  // namespace Veldra::Platform
