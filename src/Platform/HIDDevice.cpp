/*
 * Routes device opening through one replaceable source: a test's when one is set, otherwise the
 * system's list read through hidapi. A system device owns its hidapi handle from construction
 * until Close deletes the object and its destructor closes the handle. Read wraps the device's own
 * ReadReport, so the zero filling is the same for every kind of device.
 */
#include "Platform/HIDDevice.h"

#include <hidapi/hidapi.h>
#include <string.h>

#include <atomic>
#include <new>


namespace Veldra::Platform {

namespace {

class SystemDevice final : public HIDDevice {
public:
  SystemDevice(hid_device* pHandle, unsigned short iVendor, unsigned short iProduct)
      : HIDDevice(iVendor, iProduct), pDevice(pHandle) {}
  ~SystemDevice() override { hid_close(pDevice); }

  void Close() override {
    delete this;
  }

  bool Write(unsigned char const* pReport, unsigned int iSize) override {
    return hid_write(pDevice, pReport, iSize) == int(iSize);
  }

protected:
  ReadResult ReadReport(unsigned char* pReport, unsigned int iSize, unsigned int iTimeout) override {
    int const iResult = hid_read_timeout(pDevice, pReport, iSize, int(iTimeout));
    if (iResult < 0) return kReadFailed;
    return iResult == 0 ? kReadTimedOut : kReadDone;
  }

private:
  hid_device* pDevice;
};

class SystemSource final : public HIDDevice::Source {
public:
  bool Start() override { return hid_init() == 0; }

  // hidapi lists one entry per HID interface, in the order the system enumerates them.
  HIDDevice* Open(unsigned int iIndex) override {
    hid_device_info* pList = hid_enumerate(0, 0);
    hid_device_info* pInfo = pList;
    // Stops at the list's end too: with two entries, index 2 leaves pInfo null and nothing is
    // opened.
    for (unsigned int i = 0; pInfo && i < iIndex; ++i) pInfo = pInfo->next;
    HIDDevice* pResult = nullptr;
    if (pInfo && pInfo->path) {
      if (hid_device* pHandle = hid_open_path(pInfo->path)) {
        // Until the object exists nobody owns the handle, so a failed allocation has to close it
        // here.
        SystemDevice* pDevice = new (std::nothrow) SystemDevice(pHandle, pInfo->vendor_id, pInfo->product_id);
        if (pDevice) pResult = pDevice;
        else hid_close(pHandle);
      }
    }
    // The path and the ids belong to the list, so it is freed only after they have been used.
    hid_free_enumeration(pList);
    return pResult;
  }
};

SystemSource gSystemSource;
std::atomic<HIDDevice::Source*> gTestSource{nullptr};

HIDDevice::Source& CurrentSource() {
  HIDDevice::Source* pSource = gTestSource.load(std::memory_order_acquire);
  return pSource ? *pSource : gSystemSource;
}

}  // namespace

bool HIDDevice::Start() { return CurrentSource().Start(); }

HIDDevice* HIDDevice::Open(unsigned int iIndex) { return CurrentSource().Open(iIndex); }

void HIDDevice::SetSourceForTesting(Source* pSource) { gTestSource.store(pSource, std::memory_order_release); }

HIDDevice::ReadResult HIDDevice::Read(unsigned char* pReport, unsigned int iSize, unsigned int iTimeout) {
  memset(pReport, 0, iSize);
  ReadResult const eResult = ReadReport(pReport, iSize, iTimeout);
  // Drops whatever ReadReport left on a time-out or failure. The first clear does the padding: a
  // 5-byte report in a 64-byte buffer leaves 59 zeros.
  if (eResult != kReadDone) memset(pReport, 0, iSize);
  return eResult;
}

}  // namespace Veldra::Platform
