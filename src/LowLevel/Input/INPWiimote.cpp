// The glue between the Wiimote driver and the input device. The device pointer is the main thread's;
// the reader thread reaches the published state only through the callback, under the state lock.

#include "LowLevel/Input/INPWiimote.h"

#include <atomic>

#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/Thread.h"
#include "LowLevel/Input/INPWiimoteDevice.h"

namespace Veldra::EngineCore {

namespace {

// Publishes the Wiimote's reports as one state that the rest of the input code can copy at any
// time. Connecting creates the device and starts its reader, which hands each report to OnReport;
// that converts buttons, accelerations, stick and IR points, then stores them under the lock.
// GetWiimoteState takes its copy under the same lock, so it never sees half a report. The motion
// and IR switches decide which parts a report may overwrite, and turning one off puts its part
// back at rest.
constexpr unsigned int kPollInterval = 5;  // milliseconds between two reports

void PutMotionAtRest(INPWiimote::State& oState) {
  oState.vAcceleration.Set(0.0f, 0.0f, 1.0f);
  oState.vNunchukAcceleration.Set(0.0f, 0.0f, 1.0f);
  oState.vStick.Set(0.0f, 0.0f);
}

void PutPointsAtRest(INPWiimote::State& oState) {
  for (Vector3& vPoint : oState.aIRPoints) vPoint.Set(0.0f, 0.0f, -1.0f);
}

// Sets each field by hand so that a read before the first report finds released buttons, level
// accelerations and no IR points.
INPWiimote::State RestState() {
  INPWiimote::State oState;
  for (bool& bDown : oState.aButtons) bDown = false;
  PutMotionAtRest(oState);
  PutPointsAtRest(oState);
  oState.bExtensionReady = false;
  return oState;
}

class CMyCallback final : public CWiimoteHandlerCallback {
public:
  void OnReport(WiimoteDevice const& oDevice) override;
};

struct Glue {
  WiimoteDevice* pDevice = nullptr;
  CMyCallback oCallback;
  // Guards the state and the two switches together, so that a switch turned off is never undone by a
  // report computed before it.
  Thread::Mutex oLock;
  INPWiimote::State oState = RestState();
  std::atomic<bool> bMotionSensors{false};
  std::atomic<bool> bIRSensors{false};
};

// Built on the first call and kept until the program ends, so the callback given to the reader
// outlives each device.
Glue& GetGlue() {
  static Glue oGlue;
  return oGlue;
}

// Everything is computed before the lock, which covers the switches and the copy alone.
void CMyCallback::OnReport(WiimoteDevice const& oDevice) {
  // The order is that of the state's button indices, so entry i must be the driver's bit for
  // button i. Z and C follow from the Nunchuk and have no entry here.
  static unsigned short const kBits[INPWiimote::kButtonZ] = {
      WiimoteDevice::kButtonA,    WiimoteDevice::kButtonB,     WiimoteDevice::kButtonOne,
      WiimoteDevice::kButtonTwo,  WiimoteDevice::kButtonMinus, WiimoteDevice::kButtonHome,
      WiimoteDevice::kButtonPlus, WiimoteDevice::kButtonUp,    WiimoteDevice::kButtonDown,
      WiimoteDevice::kButtonLeft, WiimoteDevice::kButtonRight};
  bool aButtons[INPWiimote::kButtonCount];
  unsigned short const iButtons = oDevice.GetButtons();
  for (int i = 0; i < INPWiimote::kButtonZ; ++i) aButtons[i] = (iButtons & kBits[i]) != 0;
  aButtons[INPWiimote::kButtonZ] = oDevice.IsNunchukZPressed();
  aButtons[INPWiimote::kButtonC] = oDevice.IsNunchukCPressed();

  Vector3 const vAcceleration = oDevice.GetAcceleration();
  bool const bExtension = oDevice.IsExtensionReady();
  Vector2 vStick(0.0f, 0.0f);
  Vector3 vNunchukAcceleration(0.0f, 0.0f, 1.0f);
  // Without a ready extension the stick stays centred and the Nunchuk acceleration at rest,
  // whatever the device last held.
  if (bExtension) {
    vStick = oDevice.GetNunchukStick();
    vNunchukAcceleration = oDevice.GetNunchukAcceleration();
  }

  Vector3 aPoints[4];
  for (unsigned int i = 0; i < 4; ++i) {
    WiimoteDevice::IRPoint const& oPoint = oDevice.GetIRPoint(i);
    // Maps 0 to 1023 across and 0 to 767 down onto -1 to 1: x 0 gives -1 and x 1023 gives 1. A
    // size of 15 gives z 1, so a found point's z is not negative and cannot be taken for the -1 of
    // a missing one.
    if (oDevice.IsIRCameraEnabled() && oPoint.bFound)
      aPoints[i].Set((float(oPoint.x) / 1023.0f - 0.5f) * 2.0f, (float(oPoint.y) / 767.0f - 0.5f) * 2.0f,
                     float(oPoint.iSize) / 15.0f);
    else
      aPoints[i].Set(0.0f, 0.0f, -1.0f);
  }

  Glue& oGlue = GetGlue();
  Thread::MutexLock oHold(oGlue.oLock);
  INPWiimote::State& oState = oGlue.oState;
  for (int i = 0; i < INPWiimote::kButtonCount; ++i) oState.aButtons[i] = aButtons[i];
  oState.bExtensionReady = bExtension;
  // Relaxed loads are enough because the switches are written under this same lock, which does the
  // ordering.
  bool const bMotion = oGlue.bMotionSensors.load(std::memory_order_relaxed);
  if (bMotion) oState.vAcceleration = vAcceleration;
  // Without a ready extension the Nunchuk rests whatever the switch.
  if (!bExtension || bMotion) oState.vNunchukAcceleration = vNunchukAcceleration;
  // The stick does not depend on the motion switch, so the next report sets it again after
  // PutMotionAtRest has centred it.
  oState.vStick = vStick;
  if (oGlue.bIRSensors.load(std::memory_order_relaxed)) {
    for (unsigned int i = 0; i < 4; ++i) oState.aIRPoints[i] = aPoints[i];
  }
}

}  // namespace

bool INPWiimote::ConnectWiimote() {
  Glue& oGlue = GetGlue();
  {
    Thread::MutexLock oHold(oGlue.oLock);
    // Clears what an earlier connection left before any new report can arrive. This happens even
    // when a device already exists and the call returns false.
    for (bool& bDown : oGlue.oState.aButtons) bDown = false;
    PutPointsAtRest(oGlue.oState);
  }
  if (oGlue.pDevice) return false;
  WiimoteDevice* pDevice = nullptr;
  if (!NewObject(pDevice)) return false;
  // Reports may arrive as soon as the reader starts, before pDevice is stored below; OnReport can
  // cope because it uses the device it is passed and not the glue's pointer.
  if (!pDevice->Connect() || !pDevice->StartReader(&oGlue.oCallback, kPollInterval)) {
    DeleteObject(pDevice);
    return false;
  }
  oGlue.pDevice = pDevice;
  return true;
}

void INPWiimote::DisconnectWiimote() {
  Glue& oGlue = GetGlue();
  if (!oGlue.pDevice) return;
  // The reader is joined before the device's last reports are sent from this thread.
  oGlue.pDevice->StopReader();
  if (oGlue.pDevice->IsConnected()) oGlue.pDevice->Disconnect();
  DeleteObject(oGlue.pDevice);
}

bool INPWiimote::IsWiimoteConnected() {
  Glue& oGlue = GetGlue();
  return oGlue.pDevice && oGlue.pDevice->IsConnected();
}

void INPWiimote::EnableWiimoteMotionSensors(bool bEnable) {
  if (!IsWiimoteConnected()) return;
  Glue& oGlue = GetGlue();
  Thread::MutexLock oHold(oGlue.oLock);
  oGlue.bMotionSensors.store(bEnable, std::memory_order_relaxed);
  // Under the lock a report either came before, and is overwritten here, or comes after and finds
  // the switch off. Turning the switch on changes no value until the next report.
  if (!bEnable) PutMotionAtRest(oGlue.oState);
}

void INPWiimote::EnableWiimoteIRSensors(bool bEnable) {
  if (!IsWiimoteConnected()) return;
  Glue& oGlue = GetGlue();
  Thread::MutexLock oHold(oGlue.oLock);
  oGlue.bIRSensors.store(bEnable, std::memory_order_relaxed);
  if (!bEnable) PutPointsAtRest(oGlue.oState);
}

// Read without the lock, which is why the switches are atomic.
bool INPWiimote::AreWiimoteMotionSensorsEnabled() { return GetGlue().bMotionSensors.load(std::memory_order_relaxed); }

bool INPWiimote::AreWiimoteIRSensorsEnabled() { return GetGlue().bIRSensors.load(std::memory_order_relaxed); }

void INPWiimote::SetWiimoteRumble(bool bOn) {
  if (IsWiimoteConnected()) GetGlue().pDevice->SetRumble(bOn);
}

INPWiimote::State INPWiimote::GetWiimoteState() {
  Glue& oGlue = GetGlue();
  Thread::MutexLock oHold(oGlue.oLock);
  // The copy is made before oHold is destroyed, so the reader cannot change the state midway.
  return oGlue.oState;
}

}  // namespace Veldra::EngineCore
