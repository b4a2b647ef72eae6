// What the driver offers beyond the engine's use: battery and infrared point queries.

#include "LowLevel/Input/INPWiimoteDevice.h"

namespace Veldra::EngineCore {

float WiimoteDevice::GetBatteryPercent() const {
  float const fPercent = float(iBatteryLevel) * 0.5f;
  return iBatteryLevel && fPercent > 0.0f && fPercent < 101.0f ? fPercent : -1.0f;
}

bool WiimoteDevice::GetIRPointNormalized(unsigned int i, float& x, float& y) const {
  IRPoint const& oPoint = GetIRPoint(i);
  if (!bIRCameraEnabled || !oPoint.bFound) return false;
  x = float(oPoint.x) / 1023.0f;
  y = float(oPoint.y) / 767.0f;
  return true;
}

bool WiimoteDevice::IsAnyIRPointVisible() const {
  float x, y;
  for (unsigned int i = 0; i < 4; ++i) {
    if (GetIRPointNormalized(i, x, y)) return true;
  }
  return false;
}

}  // namespace Veldra::EngineCore
