#pragma once
// A finite cylinder: the segment between two end points and a radius. Editor picking and gizmo axes
// test rays and frustums against it. Default and reset cylinders are all zeros.

#include "LowLevel/Core/Vector3.h"

namespace Veldra::EngineCore {

class Cylinder {
public:
  Cylinder() : oBound1(0.0f), oBound2(0.0f), fRadius(0.0f) {}
  Cylinder(Vector3 const& bound1, Vector3 const& bound2, float radius)
      : oBound1(bound1), oBound2(bound2), fRadius(radius) {}

  void Reset() {
    oBound1.SetNull();
    oBound2.SetNull();
    fRadius = 0.0f;
  }
  Vector3 const& GetBound1() const { return oBound1; }
  Vector3 const& GetBound2() const { return oBound2; }
  float GetRadius() const { return fRadius; }
  void SetBound1(Vector3 const& bound1) { oBound1 = bound1; }
  void SetBound2(Vector3 const& bound2) { oBound2 = bound2; }
  void SetRadius(float radius) { fRadius = radius; }

  float GetSqrRadius() const { return fRadius * fRadius; }
  // Unit vector from bound1 to bound2; zero when the end points coincide.
  Vector3 GetAxis() const { return (oBound2 - oBound1).Normalize(); }
  float GetLength() const { return oBound1.DistTo(oBound2); }
  float GetSqrLength() const { return oBound1.SqrDistTo(oBound2); }
  Vector3 GetCenter() const { return (oBound1 + oBound2) * 0.5f; }

private:
  Vector3 oBound1;
  Vector3 oBound2;
  float fRadius;
};

}  // namespace Veldra::EngineCore
