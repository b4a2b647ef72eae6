#pragma once
// A curve a shape carries beside its mesh: its points in the shape's local space and the box that
// bounds them. A stand-in until the curves issue gives curves their kinds, drawing and record: it
// keeps points and their box only, and nothing draws or stores it.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/Vector3.h"

namespace Veldra::EngineCore {

class GFXCurve {
public:
  GFXCurve() = default;

  // False when the list cannot grow. The box grows to take the point in.
  bool AddPoint(Vector3 const& oPoint);
  unsigned int GetPointCount() const { return aPoints.GetCount(); }
  // The index is not tested.
  Vector3 const& GetPointAt(unsigned int iIndex) const { return aPoints[iIndex]; }
  // All zeros without points.
  Box const& GetBoundingBox() const { return oBoundingBox; }

private:
  Array<Vector3> aPoints;
  Box oBoundingBox{Vector3(0.0f), Vector3(0.0f)};
};

}  // namespace Veldra::EngineCore
