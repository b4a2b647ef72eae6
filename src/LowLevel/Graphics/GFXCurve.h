#pragma once
// A drawable 3D curve of a shape: the engine's Curve3 (kind, points in the shape's space, box) with a
// start and an end colour, which the drawing ramps between. Copies take their own points.

#include "LowLevel/Core/Curve3.h"
#include "LowLevel/Graphics/GFXColor.h"
#include "LowLevel/Graphics/GFXRenderable.h"

namespace Veldra::EngineCore {

class GFXCurve : public Curve3, public GFXRenderable {
public:
  // No point; opaque white at both ends.
  GFXCurve() = default;
  // The kind, the points (into storage of its own), the rendering time and both colours.
  GFXCurve(GFXCurve const&) = default;
  GFXCurve& operator=(GFXCurve const&) = default;
  ~GFXCurve() override = default;

  GFXColor GetStartColor() const { return oStartColor; }
  GFXColor GetEndColor() const { return oEndColor; }
  void SetStartColor(GFXColor c) { oStartColor = c; }
  void SetEndColor(GFXColor c) { oEndColor = c; }

private:
  GFXColor oStartColor{0xFFFFFFFFu};
  GFXColor oEndColor{0xFFFFFFFFu};
};

}  // namespace Veldra::EngineCore
