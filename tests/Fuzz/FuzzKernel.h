#pragma once
// The kernel the targets that read through the file layer run under, started once for the whole run.

#include <cstdlib>

#include "FuzzSupport.h"
#include "Kernel/Kernel.h"

namespace Veldra::Fuzzing {

// Editor mode: the player would keep every file it read in its pre-load cache and serve the first
// input's bytes ever after. The run's folder is the work path.
inline EngineCore::Kernel* StartEditorKernel() {
  EngineCore::Kernel* pKernel = EngineCore::Kernel::GetInstance();
  if (!pKernel->Init(EngineCore::Kernel::kModeEditor)) std::abort();
  pKernel->SetWorkPath(EngineCore::String((RunFolder() + "/").c_str()));
  return pKernel;
}

}  // namespace Veldra::Fuzzing
