#include "LowLevel/Graphics/GFXDevice.h"

#include "LowLevel/Graphics/GFXRenderTarget.h"

namespace Veldra::EngineCore {

GFXDevice::GFXDevice()
    : pRenderTarget(nullptr), bInitialized(false), bVertexProgramsEnabled(true), bFragmentProgramsEnabled(true) {}

GFXDevice::~GFXDevice() { SetRenderTarget(nullptr); }

bool GFXDevice::Shutdown() {
  bInitialized = false;
  return true;
}

bool GFXDevice::SetRenderTarget(GFXRenderTarget* pTarget) {
  if (pTarget == pRenderTarget) return true;
  // The new one first: the two may share their last reference holder.
  if (pTarget) pTarget->AddRef();
  if (pRenderTarget) pRenderTarget->Release();
  pRenderTarget = pTarget;
  return true;
}

}  // namespace Veldra::EngineCore
