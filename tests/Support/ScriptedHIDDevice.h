#pragma once
// A scripted stand-in for the system's HID devices (Platform::HIDDevice::Source): a list of devices
// by vendor and product id, each recording the reports written to it and handing out the reports
// queued for it. A Wiimote among them may answer like the controller: memory reads with 0x21 data
// reports from its own memory (the accelerometer calibration, and the extension's block while a
// Nunchuk is plugged in), status requests with a 0x20 status report.
//
// Install it with HIDDevice::SetSourceForTesting and take it away before it is destroyed.

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "Platform/HIDDevice.h"

namespace Veldra::Testing {

using Report = std::vector<unsigned char>;

class ScriptedHIDDevice : public Platform::HIDDevice {
public:
  ScriptedHIDDevice(unsigned short iVendor, unsigned short iProduct) : HIDDevice(iVendor, iProduct) {}

  // Answer like a Wiimote: memory reads and status requests.
  bool bController = false;
  bool bNunchuk = false;
  bool bFailWrites = false;
  // When the queue is empty a read waits (at most its time-out) for a report; with this set it
  // answers an all-zero report at once instead, which ends a synchronous memory read.
  bool bZeroWhenEmpty = false;
  std::map<unsigned int, unsigned char> aMemory;  // by full address

  void Queue(Report aReport) {
    std::lock_guard<std::mutex> oHold(oLock);
    aInputs.push_back(std::move(aReport));
    oInputReady.notify_all();
  }

  // Reports queued and not read yet.
  std::size_t Pending() {
    std::lock_guard<std::mutex> oHold(oLock);
    return aInputs.size();
  }

  // Every report written so far.
  std::vector<Report> Written() {
    std::lock_guard<std::mutex> oHold(oLock);
    return aWritten;
  }

  void ClearWritten() {
    std::lock_guard<std::mutex> oHold(oLock);
    aWritten.clear();
  }

  bool bClosed = false;
  int iReadsInFlight = 0;  // reads waiting now (guarded by the lock)
  int iMaxOverlap = 0;     // the most writes seen while a read was waiting

  void Close() override { bClosed = true; }

  bool Write(unsigned char const* pReport, unsigned int iSize) override {
    std::lock_guard<std::mutex> oHold(oLock);
    if (iReadsInFlight > iMaxOverlap) iMaxOverlap = iReadsInFlight;
    if (bFailWrites) return false;
    Report aReport(pReport, pReport + iSize);
    aWritten.push_back(aReport);
    if (bController) Answer(aReport);
    return true;
  }

  // A Wiimote data report of iId with the two button bytes; the rest zero.
  static Report Input(unsigned char iId, unsigned short iButtons = 0) {
    Report a(22, 0);
    a[0] = iId;
    a[1] = static_cast<unsigned char>(iButtons);
    a[2] = static_cast<unsigned char>(iButtons >> 8);
    return a;
  }

protected:
  ReadResult ReadReport(unsigned char* pReport, unsigned int iSize, unsigned int iTimeout) override {
    std::unique_lock<std::mutex> oHold(oLock);
    ++iReadsInFlight;
    if (aInputs.empty() && !bZeroWhenEmpty)
      oInputReady.wait_for(oHold, std::chrono::milliseconds(iTimeout), [this] { return !aInputs.empty(); });
    --iReadsInFlight;
    if (aInputs.empty()) return bZeroWhenEmpty ? kReadDone : kReadTimedOut;
    Report const aReport = std::move(aInputs.front());
    aInputs.pop_front();
    // As the system's: a read of no bytes is a read that timed out.
    if (aReport.empty()) return kReadTimedOut;
    std::memcpy(pReport, aReport.data(), aReport.size() < iSize ? aReport.size() : iSize);
    return kReadDone;
  }

private:
  void Answer(Report const& a) {
    if (a[0] == 0x17) {
      unsigned int const iAddress = unsigned(a[1] & 0xFE) << 24 | unsigned(a[2]) << 16 | unsigned(a[3]) << 8 | a[4];
      unsigned int const iSize = unsigned(a[5]) << 8 | a[6];
      bool const bExtension = (iAddress & 0xFFFF0000) == 0x04A40000;
      for (unsigned int iDone = 0; iDone < iSize;) {
        unsigned int const iChunk = iSize - iDone < 16 ? iSize - iDone : 16;
        Report r = Input(0x21);
        unsigned short const iOffset = static_cast<unsigned short>(iAddress + iDone);
        r[3] = static_cast<unsigned char>((iChunk - 1) << 4 | (bExtension && !bNunchuk ? 0x07 : 0));
        r[4] = static_cast<unsigned char>(iOffset >> 8);
        r[5] = static_cast<unsigned char>(iOffset);
        for (unsigned int i = 0; i < iChunk; ++i) r[6 + i] = aMemory[iAddress + iDone + i];
        aInputs.push_back(r);
        iDone += iChunk;
        if (r[3] & 0x0F) break;
      }
      oInputReady.notify_all();
    } else if (a[0] == 0x15) {
      Report r = Input(0x20);
      r[3] = bNunchuk ? 0x02 : 0x00;
      r[6] = 0xC8;
      aInputs.push_back(r);
      oInputReady.notify_all();
    }
  }

  std::mutex oLock;
  std::condition_variable oInputReady;
  std::deque<Report> aInputs;
  std::vector<Report> aWritten;
};

class ScriptedHIDSource : public Platform::HIDDevice::Source {
public:
  // Devices in the list's order; a device may refuse to open.
  ScriptedHIDDevice& Add(unsigned short iVendor, unsigned short iProduct, bool bOpens = true) {
    aDevices.push_back(std::make_unique<ScriptedHIDDevice>(iVendor, iProduct));
    aOpens.push_back(bOpens);
    return *aDevices.back();
  }

  // A Wiimote that answers like one, with an accelerometer calibration of zero-g 128 and one-g 154.
  ScriptedHIDDevice& AddWiimote(bool bNunchuk) {
    ScriptedHIDDevice& oDevice = Add(0x057E, 0x0306);
    oDevice.bController = true;
    oDevice.bNunchuk = bNunchuk;
    unsigned char const aCalibration[7] = {128, 128, 128, 0, 154, 154, 154};
    for (unsigned int i = 0; i < 7; ++i) oDevice.aMemory[0x16 + i] = aCalibration[i];
    return oDevice;
  }

  bool bAvailable = true;
  std::vector<unsigned int> aOpened;  // indices handed out, in order

  bool Start() override { return bAvailable; }

  Platform::HIDDevice* Open(unsigned int iIndex) override {
    if (iIndex >= aDevices.size() || !aOpens[iIndex]) return nullptr;
    aOpened.push_back(iIndex);
    aDevices[iIndex]->bClosed = false;
    return aDevices[iIndex].get();
  }

private:
  std::vector<std::unique_ptr<ScriptedHIDDevice>> aDevices;
  std::vector<bool> aOpens;
};

}  // namespace Veldra::Testing
