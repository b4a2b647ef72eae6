#pragma once
// The location service, as far as the kernel drives it today: made at kernel start with nothing
// known, destroyed at shut-down. This platform offers no location or heading source.

#include "LowLevel/Core/Vector3.h"

namespace Veldra::EngineCore {

class LocationManager {
public:
  // Location (0, 0, 0), heading and true heading -1 (unknown); nothing supported or enabled.
  LocationManager();
  ~LocationManager() = default;
  LocationManager(LocationManager const&) = delete;
  LocationManager& operator=(LocationManager const&) = delete;

  Vector3 const& GetLastKnownLocation() const { return oLastKnownLocation; }
  float GetLastKnownHeading() const { return fLastKnownHeading; }
  float GetLastKnownTrueHeading() const { return fLastKnownTrueHeading; }
  bool IsLocationSupported() const { return bLocationSupported; }
  bool IsLocationEnabled() const { return bLocationEnabled; }
  bool IsHeadingSupported() const { return bHeadingSupported; }
  bool IsHeadingEnabled() const { return bHeadingEnabled; }

private:
  Vector3 oLastKnownLocation;
  float fLastKnownHeading;      // degrees; -1 while unknown
  float fLastKnownTrueHeading;  // degrees; -1 while unknown
  bool bLocationSupported;
  bool bLocationEnabled;
  bool bHeadingSupported;
  bool bHeadingEnabled;
};

}  // namespace Veldra::EngineCore
