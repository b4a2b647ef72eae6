#pragma once
// A typed 3D curve through a list of control points, evaluated at a parameter from 0 to 1: the base of
// the shape objects' curves and of the terrain's road layers. Each of the n - 1 spans between
// consecutive points takes an equal share of the parameter, whatever its length.
//
// The bounding box grows with every point added; removing a point does not shrink it (only
// RemoveAllPoints resets it).

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/Vector3.h"

namespace Veldra::EngineCore {

class Curve3 {
public:
  enum Type : unsigned char {
    kCurveTypePolyLine = 0,     // straight segments between consecutive points
    kCurveTypeBSpline = 1,      // cubic B-spline pieces over groups of four points
    kCurveTypeBezier = 2,       // cubic Bezier pieces, consecutive pieces sharing an end point
    kCurveTypeCatmullRom = 3,   // through every point
  };

  Curve3();
  Curve3(Curve3 const& other);
  // Empties the list, then appends copies of the other's points.
  Curve3& operator=(Curve3 const& other);

  Type GetType() const { return eType; }
  // Not checked: a value outside the four types evaluates as a polyline.
  void SetType(Type type) { eType = type; }
  unsigned int GetPointCount() const { return aPoints.GetCount(); }
  // No range check: i stays below the count.
  Vector3& GetPointAt(unsigned int i) { return aPoints[i]; }
  Vector3 const& GetPointAt(unsigned int i) const { return aPoints[i]; }
  Box const& GetBoundingBox() const { return oBoundingBox; }

  // The first point sets both box corners, later ones extend the box. False, with nothing changed,
  // when the point storage cannot grow.
  bool AddPoint(Vector3 const& p);
  // Nothing for i at or past the count.
  void RemovePointAt(unsigned int i);
  // Keeps the storage; the box becomes zero.
  void RemoveAllPoints();

  // (0, 0, 0) without points; t is clamped to [0, 1] (NaN counts as 0). Allocates nothing.
  Vector3 Evaluate(float t) const;

private:
  Vector3 EvaluatePolyLine(float u, unsigned int i) const;
  Vector3 EvaluateGroup(float u, unsigned int i) const;
  Vector3 EvaluateCatmullRom(float u, unsigned int i) const;

  Type eType;
  unsigned char iReserved8;    // copied with the curve, read by nothing here
  unsigned short iReserved16;  // likewise
  Box oBoundingBox;
  Array<Vector3> aPoints;
};

}  // namespace Veldra::EngineCore
