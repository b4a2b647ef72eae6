#include "Kernel/Kernel.h"

#include "HighLevel/Scripting/Script.h"

namespace Veldra::EngineCore {

Kernel Kernel::oTheKernel;

void Kernel::SetLastAIErrorScript(Script* pScript) {
  if (pScript) pScript->AddRef();
  if (pLastAIErrorScript) pLastAIErrorScript->Release();
  pLastAIErrorScript = pScript;
}

}  // namespace Veldra::EngineCore
