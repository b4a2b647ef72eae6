#include "LowLevel/Location/LocationManager.h"

namespace Veldra::EngineCore {

LocationManager::LocationManager()
    : oLastKnownLocation(0.0f, 0.0f, 0.0f),
      fLastKnownHeading(-1.0f),
      fLastKnownTrueHeading(-1.0f),
      bLocationSupported(false),
      bLocationEnabled(false),
      bHeadingSupported(false),
      bHeadingEnabled(false) {}

}  // namespace Veldra::EngineCore
