#pragma once
// A bounding sphere: a centre and a radius. Default and reset spheres are a point at the origin, so
// growing one takes the origin in.

#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/Vector3.h"

namespace Veldra::EngineCore {

class Sphere {
public:
  Sphere() : oCenter(0.0f), fRadius(0.0f) {}
  Sphere(Vector3 const& center, float radius) : oCenter(center), fRadius(radius) {}

  void Reset() {
    oCenter.SetNull();
    fRadius = 0.0f;
  }
  Vector3 const& GetCenter() const { return oCenter; }
  float GetRadius() const { return fRadius; }
  void SetCenter(Vector3 const& center) { oCenter = center; }
  void SetRadius(float radius) { fRadius = radius; }

  // Grows the radius to reach the point; the centre stays.
  void Extend(Vector3 const& p);
  // Centred on the box that bounds both spheres, with that box's half diagonal as radius: cheap, and
  // it always encloses both.
  void Extend(Sphere const& s);
  // Strict: touching spheres do not intersect.
  bool Intersect(Sphere const& s) const;
  // Inclusive: a box at exactly the radius intersects.
  bool Intersect(Box const& b) const;

private:
  Vector3 oCenter;
  float fRadius;
};

}  // namespace Veldra::EngineCore
