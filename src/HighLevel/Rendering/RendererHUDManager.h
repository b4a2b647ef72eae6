#pragma once
// The renderer's HUD pass, as far as the kernel's rendering pass uses it today: the user's HUD tree
// is handed to it before each draw. Nothing draws HUD trees yet, so nothing is queued (and no
// reference taken).

namespace Veldra::EngineCore {

class HUDTree;

class RendererHUDManager {
public:
  RendererHUDManager() = default;
  RendererHUDManager(RendererHUDManager const&) = delete;
  RendererHUDManager& operator=(RendererHUDManager const&) = delete;

  // Queues the tree for the next draw; null is ignored.
  void DrawTree(HUDTree* pTree) {}
};

}  // namespace Veldra::EngineCore
