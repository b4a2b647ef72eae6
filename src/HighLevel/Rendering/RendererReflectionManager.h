#pragma once
// The renderer's reflection and refraction images, as far as the frame uses them before reflectors
// are built: the frame asks for the images before the scene begins, and there are none to draw.

namespace Veldra::EngineCore {

class Renderer;

class RendererReflectionManager {
public:
  RendererReflectionManager() = default;
  RendererReflectionManager(RendererReflectionManager const&) = delete;
  RendererReflectionManager& operator=(RendererReflectionManager const&) = delete;

  void SetRenderer(Renderer* pOwner) { pRenderer = pOwner; }
  Renderer* GetRenderer() const { return pRenderer; }
  // Draws the reflection and refraction images of the frame's reflectors: none yet.
  void Update() {}

private:
  Renderer* pRenderer = nullptr;  // the owner
};

}  // namespace Veldra::EngineCore
