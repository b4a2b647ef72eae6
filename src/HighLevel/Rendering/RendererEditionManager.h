#pragma once
// The editor's overlays, as far as the view sequence calls them before the editing support is built:
// the renderer makes one in editor mode only (none in player mode), and it draws no grid and no
// overlay yet.

namespace Veldra::EngineCore {

class Object;
class Renderer;
class Scene;

class RendererEditionManager {
public:
  RendererEditionManager() = default;
  RendererEditionManager(RendererEditionManager const&) = delete;
  RendererEditionManager& operator=(RendererEditionManager const&) = delete;

  void SetRenderer(Renderer* pOwner) { pRenderer = pOwner; }
  Renderer* GetRenderer() const { return pRenderer; }
  void DrawGrid(Scene*) {}
  void Draw(Scene*, Object*) {}

private:
  Renderer* pRenderer = nullptr;  // the owner
};

}  // namespace Veldra::EngineCore
