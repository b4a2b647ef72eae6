#pragma once
// The loadable description of a polygon trail (resource type 20), as far as the effects that objects
// carry need one today: a named, counted resource. A stand-in until the trails issue gives it its
// settings and its file: it has nothing to load or save and says so.

#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore {

class ResourceFactory;

class GFXPolygonTrail : public Resource {
public:
  static void RegisterResourceKind(ResourceFactory& oFactory);

  GFXPolygonTrail() : Resource(kTypeTrail) {}
  GFXPolygonTrail(GFXPolygonTrail const&) = delete;
  GFXPolygonTrail& operator=(GFXPolygonTrail const&) = delete;

  void Release() override;
  // No file form exists yet: false.
  bool Load() override { return false; }
  bool Reload() override { return false; }
  bool Save() override { return false; }
};

}  // namespace Veldra::EngineCore
