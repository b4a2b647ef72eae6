#pragma once
// A surface the device draws into: counted, so that the device and the kernel can each hold the
// target they draw into. The graphics subsystem gives it its pixel storage and size.

#include "LowLevel/Resource/RefCounter.h"

namespace Veldra::EngineCore {

class GFXPixelBuffer;

class GFXRenderTarget : public RefCounter {
public:
  GFXRenderTarget() = default;
  ~GFXRenderTarget() override = default;

  // The last reference frees the target.
  void Release() override;

  // The target's size in pixels, and a copy of its pixels into a buffer of that many pixels. No
  // device draws into a target yet: the size is 0 and the copy fails.
  unsigned int GetWidth() const { return 0; }
  unsigned int GetHeight() const { return 0; }
  bool CopyToPixelBuffer(GFXPixelBuffer* pBuffer) { return false; }
};

}  // namespace Veldra::EngineCore
