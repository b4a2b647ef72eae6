#pragma once
// The base of what the renderer draws besides meshes (particle emitters, trails, curves): it only
// remembers when it was last drawn, in seconds of the kernel's main timer.

namespace Veldra::EngineCore {

class GFXRenderable {
public:
  GFXRenderable() = default;
  virtual ~GFXRenderable() = default;
  GFXRenderable(GFXRenderable const&) = default;
  GFXRenderable& operator=(GFXRenderable const&) = default;

  // Now, on the main timer (0 without a kernel timer).
  void UpdateRenderingTime();
  // Seconds since the last drawing.
  float GetLastRenderingTimeDelta() const;
  float GetLastRenderingTime() const { return fLastRenderingTime; }

private:
  float fLastRenderingTime = 0.0f;
};

}  // namespace Veldra::EngineCore
