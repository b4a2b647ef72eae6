#pragma once
// The renderer's HUD pass, as far as the frame uses it before the HUD drawing is built: the user's
// HUD tree is handed to it before each frame, and the frame asks it for its offscreen outputs, for
// whether the HUD covers the whole screen and to draw what was queued. Nothing draws HUD trees yet:
// nothing is queued (and no reference taken), nothing covers the screen and nothing is drawn.

namespace Veldra::EngineCore {

class HUDTree;
class Renderer;

class RendererHUDManager {
public:
  RendererHUDManager() = default;
  RendererHUDManager(RendererHUDManager const&) = delete;
  RendererHUDManager& operator=(RendererHUDManager const&) = delete;

  void SetRenderer(Renderer* pOwner) { pRenderer = pOwner; }
  Renderer* GetRenderer() const { return pRenderer; }

  // Queues the tree for the next draw; null is ignored.
  void DrawTree(HUDTree*) {}
  // The HUD's render-map outputs, before the scene begins: none yet.
  void DrawOffscreenOutputs() {}
  // Whether the queued HUD hides the whole target (the scene is then not drawn): not yet.
  bool IsEntireScreenCovered() const { return false; }
  // Draws the HUD queued for this frame over the scene: nothing is queued yet.
  void Draw() {}

private:
  Renderer* pRenderer = nullptr;  // the owner
};

}  // namespace Veldra::EngineCore
