/*
 * Keeps the last location and headings a host pushed, and passes requests to switch its updates on
 * or off to the host's callbacks. A request reaches the host only after it has both declared
 * support and set a callback. Pushed values are stored whether or not updates are enabled.
 */
#include "LowLevel/Location/LocationManager.h"

namespace Veldra::EngineCore {

LocationManager::LocationManager()
    : oLastKnownLocation(0.0f, 0.0f, 0.0f),
      fLastKnownHeading(-1.0f),
      fLastKnownTrueHeading(-1.0f),
      bLocationSupported(false),
      bHeadingSupported(false),
      bLocationEnabled(false),
      bHeadingEnabled(false),
      pEnableLocation(nullptr),
      pEnableLocationData(nullptr),
      pEnableHeading(nullptr),
      pEnableHeadingData(nullptr) {}

bool LocationManager::EnableLocation(bool bEnable) {
  // The flag takes the host's answer, not bEnable: a host that keeps running after
  // EnableLocation(false) answers true, and the flag stays true.
  if (bLocationSupported && pEnableLocation) bLocationEnabled = pEnableLocation(bEnable, pEnableLocationData);
  return bLocationEnabled;
}

bool LocationManager::EnableHeading(bool bEnable) {
  if (bHeadingSupported && pEnableHeading) bHeadingEnabled = pEnableHeading(bEnable, pEnableHeadingData);
  return bHeadingEnabled;
}

void LocationManager::ExternalSetEnableLocationCallback(EnableCallback pCallback, void* pUserData) {
  // Replacing the callback neither calls it nor changes the enabled flag.
  pEnableLocation = pCallback;
  pEnableLocationData = pUserData;
}

void LocationManager::ExternalSetEnableHeadingCallback(EnableCallback pCallback, void* pUserData) {
  pEnableHeading = pCallback;
  pEnableHeadingData = pUserData;
}

void LocationManager::ExternalUpdateLocation(float fLatitude, float fLongitude, float fAltitude) {
  oLastKnownLocation.Set(fLatitude, fLongitude, fAltitude);
}

void LocationManager::ExternalUpdateHeading(float fHeading, float fTrueHeading) {
  fLastKnownHeading = fHeading;
  fLastKnownTrueHeading = fTrueHeading;
}

}  // namespace Veldra::EngineCore
