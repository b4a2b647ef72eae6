#pragma once
// One dynamic light as the renderer hands it to the device for the frame: the device keeps the
// caller's pointer (no copy) until the lights are removed, so the record must live until then.

#include "LowLevel/Core/Vector3.h"
#include "LowLevel/Graphics/GFXColor.h"

namespace Veldra::EngineCore {

class GFXLight {
public:
  enum Kind : int { kKindNone = 0, kKindPoint = 1, kKindDirectional = 2 };

  // Kind and colour 0; the direction or position and the attenuation are left unset.
  GFXLight() : iKind(kKindNone), iReserved(0), oColor() {}

  int iKind;
  unsigned int iReserved;
  Vector3 oVector;  // world space: a directional light's direction, a point light's position
  float fAttenuation;  // the inverse of the range; 0 for an infinite range
  GFXColor oColor;
};

}  // namespace Veldra::EngineCore
