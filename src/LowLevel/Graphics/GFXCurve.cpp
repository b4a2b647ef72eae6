/*
 * Appends points to a curve while growing its bounding box, which the first point starts at zero
 * size.
 */
#include "LowLevel/Graphics/GFXCurve.h"

namespace Veldra::EngineCore {

bool GFXCurve::AddPoint(Vector3 const& oPoint) {
  if (aPoints.Add(oPoint) == Array<Vector3>::kInvalidIndex) return false;
  if (aPoints.GetCount() == 1) {
    oBoundingBox = Box(oPoint, oPoint);
  } else {
    oBoundingBox.AddPoint(oPoint);
  }
  return true;
}

}  // namespace Veldra::EngineCore
