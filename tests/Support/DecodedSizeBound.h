#pragma once
// Sets the largest size a pack entry or a picture may take once unpacked or decoded for a scope, and
// puts back the one before: tests pin the bound with small files instead of gigabytes. Also the
// warning a reader gives past it.

#include <string>
#include <vector>

#include "LowLevel/Core/KernelSettings.h"

namespace Veldra::Testing {

class ScopedDecodedSizeBound {
public:
  explicit ScopedDecodedSizeBound(unsigned int iBytes) : iBefore(EngineCore::KernelSettings::GetLargestDecodedSize()) {
    EngineCore::KernelSettings::SetLargestDecodedSize(iBytes);
  }
  ~ScopedDecodedSizeBound() { EngineCore::KernelSettings::SetLargestDecodedSize(iBefore); }
  ScopedDecodedSizeBound(ScopedDecodedSizeBound const&) = delete;
  ScopedDecodedSizeBound& operator=(ScopedDecodedSizeBound const&) = delete;

private:
  unsigned int iBefore;
};

// What a reader warns when something of iBytes is refused at the bound now set (pWhat as the log
// records it, a category prefix included where the recorder adds one), or nothing when it is not.
inline std::vector<std::string> TooLargeWarnings(bool bRefused, char const* pWhat, unsigned long long iBytes,
                                                 std::string const& sName) {
  if (!bRefused) return {};
  return {std::string(pWhat) + " too large (" + std::to_string(iBytes) + " bytes, more than the " +
          std::to_string(EngineCore::KernelSettings::GetLargestDecodedSize()) + " allowed) : '" + sName + "'"};
}

}  // namespace Veldra::Testing
