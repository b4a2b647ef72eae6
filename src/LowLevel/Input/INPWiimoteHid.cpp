// The system's Bluetooth stack decides how an output report reaches the controller; hidraw offers
// one way, so the process's first successful write only records that writing works.

#include "LowLevel/Input/INPWiimoteHid.h"

#include "LowLevel/Core/Log.h"
#include "Platform/HIDDevice.h"

namespace Veldra::EngineCore {

using Platform::HIDDevice;

std::atomic<bool> WiimoteHid::bWriteWorks{false};

WiimoteHid::WiimoteHid() : bLoaded(false), pDevice(nullptr) { Load(); }

WiimoteHid::~WiimoteHid() { Close(); }

bool WiimoteHid::Load() {
  // Starts the access only until it succeeds once, so a failed Load can be repeated.
  if (!bLoaded) bLoaded = HIDDevice::Start();
  return bLoaded;
}

bool WiimoteHid::Open() {
  if (!bLoaded) return false;
  if (pDevice && !Close()) return false;
  // The first match ends the loop by setting pDevice, which is null on entry. Every other opened
  // candidate is closed again, so at most one interface stays open.
  for (unsigned int i = 0; i < kInterfaceCount && !pDevice; ++i) {
    HIDDevice* pCandidate = HIDDevice::Open(i);
    if (!pCandidate) continue;
    if (pCandidate->GetVendorID() == kVendorID && pCandidate->GetProductID() == kProductID) pDevice = pCandidate;
    else pCandidate->Close();
  }
  if (pDevice) Log::Message(kLogCategoryDebug, "Wiimote device detected");
  else Log::Warning(kLogCategoryDebug, "No Wiimote device found.");
  return pDevice != nullptr;
}

bool WiimoteHid::Write(unsigned char const* pReport) {
  if (!pDevice) return false;
  if (pDevice->Write(pReport, kReportSize)) {
    // Relaxed is enough: the flag guards no other data and only silences the warning below.
    bWriteWorks.store(true, std::memory_order_relaxed);
    return true;
  }
  // Repeats on each failed write until one succeeds, then stays silent for every later connection
  // too, since the flag is static.
  if (!bWriteWorks.load(std::memory_order_relaxed))
    Log::Warning(kLogCategoryDebug, "Unable to determine bluetooth stack type.");
  return false;
}

bool WiimoteHid::Read(unsigned char* pReport) {
  if (!pDevice) return false;
  // A time-out and a device failure both answer false here; the caller cannot tell them apart.
  return pDevice->Read(pReport, kReportSize, kReadTimeout) == HIDDevice::kReadDone;
}

bool WiimoteHid::Close() {
  if (!pDevice) return false;
  pDevice->Close();
  pDevice = nullptr;
  return true;
}

}  // namespace Veldra::EngineCore
