#pragma once
// Clips a convex polygon, an ordered list of points whose last point joins the first, against a plane,
// the six planes of a frustum or the six faces of a box, keeping the piece on the inner (positive)
// side. The renderer clips projector, shadow and portal geometry with it.
//
// Points exactly on a plane count as outside: a polygon that only touches the plane is clipped away.
// Each clip answers whether the output holds at least one point; it also answers false, with the
// output incomplete, when the output cannot grow. The input and the output must be different arrays.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/Frustum.h"
#include "LowLevel/Core/Plane.h"
#include "LowLevel/Core/Vector3.h"

namespace Veldra::EngineCore {

class Clipper {
public:
  Clipper() = default;
  Clipper(Clipper const&) = default;
  // Replaces the scratch polygon with a copy of the other's.
  Clipper& operator=(Clipper const& other) = default;

  // Sutherland-Hodgman against one plane.
  bool ClipPolygon(Plane const& plane, Array<Vector3> const& input, Array<Vector3>& output);
  // Against the six planes in their order, stopping as soon as nothing is left.
  bool ClipPolygon(Frustum const& frustum, Array<Vector3> const& input, Array<Vector3>& output);
  // Against the six face planes of Box::GetFacePlane, in index order.
  bool ClipPolygon(Box const& box, Array<Vector3> const& input, Array<Vector3>& output);

private:
  // Six planes in turn, alternating between the scratch polygon and the output so that the last step
  // lands in the output.
  bool ClipSix(Plane const* planes, Array<Vector3> const& input, Array<Vector3>& output);

  // The polygon between two planes.
  Array<Vector3> aScratch;
};

}  // namespace Veldra::EngineCore
