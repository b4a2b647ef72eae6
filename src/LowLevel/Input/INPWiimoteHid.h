#pragma once
// The Wiimote's HID connection: finds the controller among the first sixteen HID interfaces by its
// vendor and product ids and moves its 22-byte reports (byte 0 the report id) through the platform's
// HID devices (src/Platform/HIDDevice.h).
//
// The reader thread reads while the connection is running and is the only one that writes then; the
// connection's owner keeps it so (INPWiimoteDevice.h).

#include <atomic>

namespace Veldra::Platform {
class HIDDevice;
}

namespace Veldra::EngineCore {

class WiimoteHid {
public:
  static constexpr unsigned int kReportSize = 22;
  static constexpr unsigned short kVendorID = 0x057E;
  static constexpr unsigned short kProductID = 0x0306;
  static constexpr unsigned int kInterfaceCount = 16;
  static constexpr unsigned int kReadTimeout = 50;  // milliseconds

  // Not connected; loads the HID access.
  WiimoteHid();
  // Closes.
  ~WiimoteHid();
  WiimoteHid(WiimoteHid const&) = delete;
  WiimoteHid& operator=(WiimoteHid const&) = delete;

  // Starts the platform's HID access; false, nothing logged, when there is none.
  bool Load();
  // Closes a connection first, then takes the first controller among the interfaces: "Wiimote
  // device detected" (message, category 1) or "No Wiimote device found." (warning, category 1).
  // Answers whether it is connected.
  bool Open();
  // One whole report; false when not connected or the device refused it. A failure before any report
  // of the process was written warns "Unable to determine bluetooth stack type." (category 1).
  bool Write(unsigned char const* pReport);
  // One report into pReport, waiting at most 50 ms. False after a time-out or a failure (pReport then
  // holds zeros) and at once when not connected.
  bool Read(unsigned char* pReport);
  // Answers whether it was connected; not connected after.
  bool Close();
  bool IsConnected() const { return pDevice != nullptr; }

private:
  bool bLoaded;
  Platform::HIDDevice* pDevice;
  // Set by the process's first written report.
  static std::atomic<bool> bWriteWorks;
};

}  // namespace Veldra::EngineCore
