#pragma once
// A surface the device draws into: counted, so that the device and the kernel can each hold the
// target they draw into. The graphics subsystem gives it its pixel storage and size.

#include "LowLevel/Resource/RefCounter.h"

namespace Veldra::EngineCore {

class GFXRenderTarget : public RefCounter {
public:
  GFXRenderTarget() = default;
  ~GFXRenderTarget() override = default;

  // The last reference frees the target.
  void Release() override;
};

}  // namespace Veldra::EngineCore
