#pragma once
// The device's geographic location and compass heading, as a host with such sensors feeds them. The
// manager measures nothing: the host says what is supported, hands over the callbacks that switch
// its updates on and off, and pushes the latest values through the External members. Nothing in the
// engine feeds it, so without a host nothing is supported and the values stay unknown.
//
// Units are the host's; values are stored unchanged. Main thread only.

#include "LowLevel/Core/Vector3.h"

namespace Veldra::EngineCore {

class LocationManager {
public:
  // Asked to switch the host's updates on (true) or off; answers whether they now run.
  using EnableCallback = bool (*)(bool bEnable, void* pUserData);

  // Location (0, 0, 0), heading and true heading -1 (unknown); nothing supported or enabled, no
  // callbacks.
  LocationManager();
  ~LocationManager() = default;
  LocationManager(LocationManager const&) = delete;
  LocationManager& operator=(LocationManager const&) = delete;

  void Update() {}

  // Enabling is a request: the enabled flag becomes the host callback's answer. Without support or
  // without a callback the flag stays as it is and the host is not asked. Answers the flag.
  bool EnableLocation(bool bEnable);
  bool EnableHeading(bool bEnable);

  // What a host calls.
  void ExternalSetEnableLocationCallback(EnableCallback pCallback, void* pUserData);
  void ExternalSetEnableHeadingCallback(EnableCallback pCallback, void* pUserData);
  void ExternalUpdateLocation(float fLatitude, float fLongitude, float fAltitude);
  void ExternalUpdateHeading(float fHeading, float fTrueHeading);
  void ExternalSetLocationSupported(bool bSupported) { bLocationSupported = bSupported; }
  void ExternalSetHeadingSupported(bool bSupported) { bHeadingSupported = bSupported; }

  // Disabling keeps the last values.
  Vector3 const& GetLastKnownLocation() const { return oLastKnownLocation; }
  float GetLastKnownHeading() const { return fLastKnownHeading; }
  float GetLastKnownTrueHeading() const { return fLastKnownTrueHeading; }
  bool IsLocationSupported() const { return bLocationSupported; }
  bool IsHeadingSupported() const { return bHeadingSupported; }
  bool IsLocationEnabled() const { return bLocationEnabled; }
  bool IsHeadingEnabled() const { return bHeadingEnabled; }

private:
  Vector3 oLastKnownLocation;   // latitude, longitude, altitude
  float fLastKnownHeading;      // -1 while unknown
  float fLastKnownTrueHeading;  // -1 while unknown
  bool bLocationSupported;
  bool bHeadingSupported;
  bool bLocationEnabled;
  bool bHeadingEnabled;
  EnableCallback pEnableLocation;
  void* pEnableLocationData;  // handed back to the callback, never read
  EnableCallback pEnableHeading;
  void* pEnableHeadingData;
};

}  // namespace Veldra::EngineCore
