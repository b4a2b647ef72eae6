#include "LowLevel/Core/Vector2.h"
#include "LowLevel/Core/Log.h"

#include <cmath>

namespace Veldra::EngineCore {

void Vector2::DebugPrint() const { Log::MessageF(1, "%f %f", x, y); }

float Vector2::DistToLine(Vector2 const& a, Vector2 const& b) const {
  Vector2 d = b - a;
  float sqrLength = d.DotProduct(d);
  // Coincident points define no line; the nearest thing they define is the point itself.
  if (sqrLength == 0.0f) return DistTo(a);
  float t = (*this - a).DotProduct(d) / sqrLength;
  return (*this - (a + d * t)).Length();
}

bool Vector2::InInsideEllipsoid(Vector2 const& centre, Vector2 const& radii) const {
  if (std::fabs(radii.x) < 1e-6f || std::fabs(radii.y) < 1e-6f) return false;
  float dx = x - centre.x;
  float dy = y - centre.y;
  return (dx * dx) / (radii.x * radii.x) + (dy * dy) / (radii.y * radii.y) <= 1.0f;
}

}  // namespace Veldra::EngineCore
