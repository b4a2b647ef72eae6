#pragma once
// Renders, once a frame and before the main scene, the reflection and refraction images of every
// reflector the viewer can see: the scene's ocean reflector first (always), then the scene's visible
// reflector objects inside the view and not occluded. For each image it places its own camera (the
// viewer mirrored through the reflector's plane for the reflection, the viewer itself for the
// refraction), draws the scene from it with the plane as clip plane into the render map, and sets the
// renderer's flags that keep only reflectable, respectively refractable, objects in that view.
//
// A reflector without maps, a map without a colour texture, or a viewer on or behind the plane
// renders nothing for that reflector; a scene that cannot begin skips that image.

#include "LowLevel/Core/Array.h"

namespace Veldra::EngineCore {

class GFXRenderMap;
class Object;
class ObjectReflectorAttributes;
class Plane;
class Renderer;

class RendererReflectionManager {
public:
  RendererReflectionManager() = default;
  // Releases its camera.
  ~RendererReflectionManager();
  RendererReflectionManager(RendererReflectionManager const&) = delete;
  RendererReflectionManager& operator=(RendererReflectionManager const&) = delete;

  void SetRenderer(Renderer* pOwner) { pRenderer = pOwner; }
  Renderer* GetRenderer() const { return pRenderer; }
  // Draws this frame's images into the reflectors' render maps. True.
  bool Update();
  // The reflectors of the last Update, in the order they were drawn.
  Array<Object*> const& GetReflectors() const { return aReflectors; }
  // The camera the images are drawn from (made on the first Update); null before.
  Object* GetCamera() const { return pCamera; }

private:
  // One image of the reflector into the map: the camera placed, the renderer's flags and fog set.
  void DrawImage(Object* pViewer, ObjectReflectorAttributes const* pReflector, GFXRenderMap* pMap, bool bRefraction,
                 float fViewRatio, bool bFlip);

  Renderer* pRenderer = nullptr;  // the owner
  Array<Object*> aReflectors;      // rebuilt by every Update; not counted
  Object* pCamera = nullptr;       // counted
};

}  // namespace Veldra::EngineCore
