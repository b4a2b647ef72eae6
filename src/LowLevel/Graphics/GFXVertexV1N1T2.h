#pragma once
// A vertex as editor tools hand them around: position, normal and two texture-coordinate pairs.

#include "LowLevel/Core/Vector2.h"
#include "LowLevel/Core/Vector3.h"

namespace Veldra::EngineCore {

struct GFXVertexV1N1T2 {
  Vector3 vPosition;
  Vector3 vNormal;
  Vector2 aTexCoords[2];
};

}  // namespace Veldra::EngineCore
