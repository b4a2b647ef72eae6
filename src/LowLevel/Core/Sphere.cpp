/*
 * Grows bounding spheres and tests them for overlap, comparing squared distances so that a root is
 * taken only when a radius changes.
 */
#include "LowLevel/Core/Sphere.h"

#include <cmath>

#include "LowLevel/Core/Math.h"

namespace Veldra::EngineCore {

void Sphere::Extend(Vector3 const& p) {
  float sqrDist = oCenter.SqrDistTo(p);
  if (fRadius * fRadius < sqrDist) fRadius = std::sqrt(sqrDist);
}

void Sphere::Extend(Sphere const& s) {
  Vector3 lo, hi;
  for (int i = 0; i < 3; ++i) {
    lo[i] = Math::Min(oCenter[i] - fRadius, s.oCenter[i] - s.fRadius);
    hi[i] = Math::Max(oCenter[i] + fRadius, s.oCenter[i] + s.fRadius);
  }
  // Unit spheres at x = 0 and x = 4 give centre x = 2 and radius sqrt(9 + 1 + 1), about 3.32.
  oCenter = (lo + hi) * 0.5f;
  fRadius = (hi - oCenter).Length();
}

bool Sphere::Intersect(Sphere const& s) const {
  float reach = fRadius + s.fRadius;
  return reach * reach > oCenter.SqrDistTo(s.oCenter);
}

bool Sphere::Intersect(Box const& b) const {
  float sqrDist = 0.0f;
  for (int i = 0; i < 3; ++i) {
    float c = oCenter[i];
    float min = b.oMin[i];
    float max = b.oMax[i];
    // Only the gap outside the box counts: c = 5 with max = 3 adds 4, c within the range adds
    // nothing.
    if (min > c) {
      sqrDist += (c - min) * (c - min);
    } else if (c > max) {
      sqrDist += (c - max) * (c - max);
    }
  }
  return fRadius * fRadius >= sqrDist;
}

}  // namespace Veldra::EngineCore
