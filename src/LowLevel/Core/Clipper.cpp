/*
 * Clips convex polygons by walking their edges once per plane and collecting the inside points and
 * the crossings. The frustum and box forms gather six planes and hand them to ClipSix, which runs
 * the single-plane form on each; all six-plane calls share aScratch, so calls on one Clipper must
 * not overlap.
 */
#include "LowLevel/Core/Clipper.h"

namespace Veldra::EngineCore {

bool Clipper::ClipPolygon(Plane const& plane, Array<Vector3> const& input, Array<Vector3>& output) {
  output.RemoveAll(false);
  unsigned int count = input.GetCount();
  if (count == 0) return false;
  Vector3 const& n = plane.GetNormal();
  // Starting from the last point makes the first edge walked the closing one.
  Vector3 p = input[count - 1];
  float dp = plane.ComputePointDistance(p);
  for (unsigned int i = 0; i < count; ++i) {
    Vector3 const& q = input[i];
    float dq = plane.ComputePointDistance(q);
    if (dq > 0.0f) {
      if (dp <= 0.0f) {
        Vector3 edge = q - p;
        // The divisor equals dq - dp, above zero here. With dp = -1 and dq = 3 the ratio is 3/4,
        // so the crossing lies a quarter of the way from p to q.
        if (output.Add(q - edge * (dq / n.DotProduct(edge))) == Array<Vector3>::kInvalidIndex) return false;
      }
      if (output.Add(q) == Array<Vector3>::kInvalidIndex) return false;
    } else if (dp > 0.0f) {
      // Also measured from the inside end, so neighbours walking a shared edge in opposite
      // directions get the same crossing.
      Vector3 edge = p - q;
      if (output.Add(p - edge * (dp / n.DotProduct(edge))) == Array<Vector3>::kInvalidIndex) return false;
    }
    p = q;
    dp = dq;
  }
  return output.GetCount() > 0;
}

// A step that leaves nothing ends the walk; the output is emptied then, so that it never holds the
// polygon of an earlier step.
bool Clipper::ClipSix(Plane const* planes, Array<Vector3> const& input, Array<Vector3>& output) {
  bool kept = ClipPolygon(planes[0], input, aScratch) && ClipPolygon(planes[1], aScratch, output) &&
              ClipPolygon(planes[2], output, aScratch) && ClipPolygon(planes[3], aScratch, output) &&
              ClipPolygon(planes[4], output, aScratch) && ClipPolygon(planes[5], aScratch, output);
  if (!kept) output.RemoveAll(false);
  return kept;
}

bool Clipper::ClipPolygon(Frustum const& frustum, Array<Vector3> const& input, Array<Vector3>& output) {
  Plane planes[Frustum::kPlaneCount];
  for (unsigned char i = 0; i < Frustum::kPlaneCount; ++i) planes[i] = frustum.GetPlane(i);
  return ClipSix(planes, input, output);
}

bool Clipper::ClipPolygon(Box const& box, Array<Vector3> const& input, Array<Vector3>& output) {
  Plane planes[6];
  for (unsigned char i = 0; i < 6; ++i) Box::GetFacePlane(box, i, planes[i]);
  return ClipSix(planes, input, output);
}

}  // namespace Veldra::EngineCore
