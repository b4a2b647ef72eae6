#pragma once
// Sets the largest size a pack entry or a picture may take once unpacked or decoded for a scope, and
// puts back the one before: tests pin the bound with small files instead of gigabytes.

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

}  // namespace Veldra::Testing
