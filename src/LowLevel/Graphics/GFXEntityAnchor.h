#pragma once
// One drawable instance of many: the matrix that places a unit shape in the world (rows right, up,
// front and position, the position row's w 1) and its colour. The terrain fills lists of them for its
// vegetation and the device draws them as grass quads or mesh copies.

#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Graphics/GFXColor.h"

namespace Veldra::EngineCore {

struct GFXEntityAnchor {
  Matrix44 oMatrix;
  GFXColor oColor;
};

}  // namespace Veldra::EngineCore
