/*
 * Works out the effective render and antialias levels from the stored ones, changing none of them.
 */
#include "Engine/GraphicOptions.h"

#include "LowLevel/Core/Log.h"

namespace Veldra::ClientCore {

GraphicOptions::eRender GraphicOptions::GetRenderLevel() const {
  if (bForceSoftRender) return kRenderSoftware;
  // A cap, not an assignment: a stored 2 drops to 1, while a stored 0 stays 0.
  if (bForceFailsafe && eRenderLevel > kRenderFailsafe) return kRenderFailsafe;
  return eRenderLevel;
}

int GraphicOptions::GetAppAALevel() const {
  if (iAppAALevel == -1) {
    EngineCore::Log::Message(EngineCore::kLogCategoryNone,
                             "Antialias disabled to enable Post Render Effects based on Zbuffer.");
    return 1;
  }
  return eAALevel != kAALevel0 ? static_cast<int>(eAALevel) : iAppAALevel;
}

}  // namespace Veldra::ClientCore
