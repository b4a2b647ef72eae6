/*
 * Both methods read the clock through one helper, so stamp and difference agree; an object not yet
 * stamped reports the timer's whole elapsed time.
 */
#include "LowLevel/Graphics/GFXRenderable.h"

#include "Kernel/Kernel.h"
#include "LowLevel/Core/Timer.h"

namespace Veldra::EngineCore {

namespace {

float Now() {
  Kernel* pKernel = Kernel::GetInstance();
  Timer const* pTimer = pKernel ? pKernel->GetMainTimer() : nullptr;
  return pTimer ? pTimer->GetElapsed() : 0.0f;
}

}  // namespace

void GFXRenderable::UpdateRenderingTime() { fLastRenderingTime = Now(); }

float GFXRenderable::GetLastRenderingTimeDelta() const { return Now() - fLastRenderingTime; }

}  // namespace Veldra::EngineCore
