#pragma once
// The renderer, as far as the kernel's rendering pass uses it today: made over the kernel's open
// graphics device, asked to draw a scene or an overlay movie, and its HUD, shadow and occlusion
// managers. It draws nothing yet.

#include "HighLevel/Rendering/RendererHUDManager.h"
#include "HighLevel/Rendering/RendererOcclusionManager.h"
#include "HighLevel/Rendering/RendererShadowManager.h"

namespace Veldra::EngineCore {

class GFXDevice;
class MOVMovie;
class Scene;

class Renderer {
public:
  explicit Renderer(GFXDevice* pDevice);
  ~Renderer() = default;
  Renderer(Renderer const&) = delete;
  Renderer& operator=(Renderer const&) = delete;

  // Draws the scene (or none) and the queued HUD trees into the device's current render target;
  // false when nothing was drawn (so far, always).
  bool Draw(Scene* pScene, bool bBeginScene);
  // Draws the movie's current frame over the whole target.
  void DrawOverlayMovie(MOVMovie* pMovie) {}

  GFXDevice* GetDevice() const { return pDevice; }
  RendererHUDManager* GetHUDManager() { return &oHUDManager; }
  RendererShadowManager* GetShadowManager() { return &oShadowManager; }
  RendererOcclusionManager* GetOcclusionManager() { return &oOcclusionManager; }

private:
  GFXDevice* pDevice;  // the kernel's; not owned
  RendererHUDManager oHUDManager;
  RendererShadowManager oShadowManager;
  RendererOcclusionManager oOcclusionManager;
};

}  // namespace Veldra::EngineCore
