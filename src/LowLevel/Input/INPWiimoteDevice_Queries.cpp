// The values computed from the decoded reports, and what the driver offers beyond the engine's use:
// battery, infrared cursor, orientation and smoothing.

#include "LowLevel/Input/INPWiimoteDevice.h"

#include <cmath>

#include "LowLevel/Core/Math.h"
#include "Platform/Clock.h"

namespace Veldra::EngineCore {

namespace {

// Linear between two calibration readings: iZero gives 0, iOne gives 1. With zero 128 and one 154,
// a raw 141 gives 13 / 26 = 0.5. The result is not clamped, so a raw value beyond iOne exceeds 1.
float Calibrate(unsigned char iRaw, unsigned char iZero, unsigned char iOne) {
  return (float(iRaw) - float(iZero)) * Math::InvIfNotNull(float(iOne) - float(iZero));
}

// Below the centre -1..0 over minimum..centre, above it 0..1 over centre..maximum.
float StickAxis(unsigned char iRaw, unsigned char const* pCalibration) {
  // Each half has its own scale, as the centre need not lie midway. With 30, 128, 226, a raw 79
  // gives 49 / 98 - 1 = -0.5 and a raw 177 gives 49 / 98 = 0.5. Readings outside the calibrated
  // range pass -1 or 1.
  float const fMin = pCalibration[0], fCentre = pCalibration[1], fMax = pCalibration[2];
  float const fRaw = iRaw;
  if (fRaw < fCentre) return (fRaw - fMin) * Math::InvIfNotNull(fCentre - fMin) - 1.0f;
  return (fRaw - fCentre) * Math::InvIfNotNull(fMax - fCentre);
}

// Into -180..180: the angles come from asin (-90..90), mirrored at most once.
float WrapDegrees(float a) {
  // One turn is enough: mirroring makes 180 - a, which lies in 90..270. An angle of -30 mirrors to
  // 210 and becomes -150.
  if (a > 180.0f) return a - 360.0f;
  if (a < -180.0f) return a + 360.0f;
  return a;
}

// Rounding can push a ratio of lengths slightly past 1, where an arc sine has no value, hence the
// clamp.
float ASinDegrees(float f) { return Math::RadToDeg(Math::ASin(Math::Clamp(f, -1.0f, 1.0f))); }

}  // namespace

Vector3 WiimoteDevice::GetAcceleration() const {
  return Vector3(Calibrate(aRawAcceleration[0], aAccelerationZero[0], aAccelerationOne[0]),
                 Calibrate(aRawAcceleration[1], aAccelerationZero[1], aAccelerationOne[1]),
                 Calibrate(aRawAcceleration[2], aAccelerationZero[2], aAccelerationOne[2]));
}

Vector3 WiimoteDevice::GetNunchukAcceleration() const {
  // Bytes 0 and 1 hold the stick, so the acceleration axes start at byte 2 while their calibration
  // starts at 0.
  return Vector3(Calibrate(aNunchuk[2], aNunchukZero[0], aNunchukOne[0]),
                 Calibrate(aNunchuk[3], aNunchukZero[1], aNunchukOne[1]),
                 Calibrate(aNunchuk[4], aNunchukZero[2], aNunchukOne[2]));
}

Vector2 WiimoteDevice::GetNunchukStick() const {
  return Vector2(StickAxis(aNunchuk[0], aStickCalibration), StickAxis(aNunchuk[1], aStickCalibration + 3));
}

float WiimoteDevice::GetBatteryPercent() const {
  float const fPercent = float(iBatteryLevel) * 0.5f;
  // Half a percent per unit: 200 gives 100. A level of 0, or one of 202 and more (101 percent),
  // counts as unknown and gives -1.
  return iBatteryLevel && fPercent > 0.0f && fPercent < 101.0f ? fPercent : -1.0f;
}

bool WiimoteDevice::GetIRPointNormalized(unsigned int i, float& x, float& y) const {
  IRPoint const& oPoint = GetIRPoint(i);
  // On false x and y keep what they held, which UpdateIRCursor relies on.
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

bool WiimoteDevice::UpdateIRCursor() {
  Vector2 aVisible[4];
  unsigned int iCount = 0;
  for (unsigned int i = 0; i < 4; ++i) {
    // The slot advances only on success, so visible points end up packed at the front whatever
    // their indices.
    if (GetIRPointNormalized(i, aVisible[iCount].x, aVisible[iCount].y)) ++iCount;
  }
  // With nothing visible the cursor stays at its last position.
  if (iCount == 0) return false;
  Vector2 vSum(0.0f, 0.0f);
  for (unsigned int i = 0; i < iCount; ++i) vSum = vSum + aVisible[i];
  // Distance between the first two visible points only; a single point gives 0, hence a z of -1
  // plus its offset.
  float const fDistance = iCount > 1 ? (aVisible[1] - aVisible[0]).Length() : 0.0f;
  // Maps the mean from 0..1 to -1..1. Points at x 0.25 and 0.75 on the same y give x 0 and, with
  // their distance of 0.5, z 0, before offsets.
  vIRCursor.Set(vSum.x / float(iCount) * 2.0f - 1.0f + vIRCursorOffsets.x,
                vSum.y / float(iCount) * 2.0f - 1.0f + vIRCursorOffsets.y, fDistance * 2.0f - 1.0f + vIRCursorOffsets.z);
  return true;
}

bool WiimoteDevice::ComputeOrientation(Orientation& o, Vector3 const& a, bool bPointsVisible) {
  float const fMagnitude = a.Length();
  // Outside about 0.2..1.8 the reading is mostly movement rather than gravity, and the old
  // orientation stays. This also keeps the division by fMagnitude below away from zero.
  if (Math::Abs(fMagnitude - 1.0f) > 0.8f) return false;
  if (!(a.z < 0.0f)) {
    o.bPitchUpsideDown = o.bRollUpsideDown = false;
  } else if (bPointsVisible) {
    o.bPitchUpsideDown = false;
    o.bRollUpsideDown = true;
  } else if (!o.bPitchUpsideDown && !o.bRollUpsideDown) {
    // Decided once, when z turns negative, from the pitch of the previous call: 80 is within 45 of
    // vertical, so the pitch went over; 10 is not, so the roll did. The choice then holds until z
    // is no longer negative or points become visible.
    o.bPitchUpsideDown = Math::Abs(Math::Abs(o.fPitch) - 90.0f) <= 45.0f;
    o.bRollUpsideDown = !o.bPitchUpsideDown;
  }
  float const fRollBase = std::sqrt(a.x * a.x + a.z * a.z);
  // Near vertical x and z are both small and their ratio is mostly noise, so the previous roll is
  // kept.
  if (fRollBase > 0.4f) {
    float const fRoll = ASinDegrees(a.x / fRollBase);
    o.fRoll = WrapDegrees(o.bRollUpsideDown ? 180.0f - fRoll : fRoll);
  }
  float const fPitch = ASinDegrees(a.y / fMagnitude);
  o.fPitch = WrapDegrees(o.bPitchUpsideDown ? 180.0f - fPitch : fPitch);
  return true;
}

bool WiimoteDevice::UpdateOrientation() {
  return ComputeOrientation(oOrientation, GetAcceleration(), IsAnyIRPointVisible());
}

bool WiimoteDevice::UpdateNunchukOrientation() {
  // Passes false because the infrared points belong to the controller, not to the nunchuk.
  return ComputeOrientation(oNunchukOrientation, GetNunchukAcceleration(), false);
}

void WiimoteDevice::UpdateFilters() {
  Vector2 const vStick = GetNunchukStick();
  aFilters[kFilterAcceleration].vTarget = GetAcceleration();
  // Takes the cursor as UpdateIRCursor last left it; nothing here refreshes it.
  aFilters[kFilterIRCursor].vTarget = vIRCursor;
  aFilters[kFilterNunchukAcceleration].vTarget = GetNunchukAcceleration();
  aFilters[kFilterNunchukStick].vTarget.Set(vStick.x, vStick.y, 0.0f);
  std::uint32_t const iNow = Platform::Clock::GetMilliseconds();
  for (SmoothingFilter& oFilter : aFilters) {
    // Each call closes a fixed share of the gap, whatever time has passed: with a factor of 0.25,
    // a value at 0 aiming for 1 goes to 0.25, then 0.4375.
    oFilter.vSmoothed = oFilter.vSmoothed + (oFilter.vTarget - oFilter.vSmoothed) * oFilter.vFactor;
    oFilter.iLastStep = iNow;
  }
}

}  // namespace Veldra::EngineCore
