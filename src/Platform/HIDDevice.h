#pragma once
// The system's HID devices, through hidapi over hidraw. A device is taken by its place in the system's
// list of HID interfaces, opened for reading and writing, and moves whole reports whose first byte is
// the report id. Tests put a source of their own in place of the system's.
//
// One thread may read a device while another writes it; the caller keeps each direction to one thread.

namespace Veldra::Platform {

class HIDDevice {
public:
  enum ReadResult { kReadDone, kReadTimedOut, kReadFailed };

  // Where devices come from: the system's list, or a test's stand-in.
  class Source {
  public:
    virtual ~Source() = default;
    // False when HID devices cannot be reached at all.
    virtual bool Start() = 0;
    // The device at iIndex in the list, opened; null past the list's end or when it cannot be opened.
    virtual HIDDevice* Open(unsigned int iIndex) = 0;
  };

  // Prepares the current source; false when it has no HID access. Main thread.
  static bool Start();
  // The device at iIndex (0 first) of the current source, opened; null when there is none.
  static HIDDevice* Open(unsigned int iIndex);
  // Tests: devices come from pSource, which outlives every device it opened; null gives the system's
  // back.
  static void SetSourceForTesting(Source* pSource);

  // Closes the device and frees it; the pointer is gone after.
  virtual void Close() = 0;
  // Writes the whole report; false when the device refused it or took only part of it.
  virtual bool Write(unsigned char const* pReport, unsigned int iSize) = 0;
  // Reads one report into pReport, waiting at most iTimeout milliseconds. A longer report is cut at
  // iSize and a shorter one padded with zeros up to it; after a time-out or a failure the buffer
  // holds zeros.
  ReadResult Read(unsigned char* pReport, unsigned int iSize, unsigned int iTimeout);

  unsigned short GetVendorID() const { return iVendorID; }
  unsigned short GetProductID() const { return iProductID; }

protected:
  HIDDevice(unsigned short iVendor, unsigned short iProduct) : iVendorID(iVendor), iProductID(iProduct) {}
  virtual ~HIDDevice() = default;
  HIDDevice(HIDDevice const&) = delete;
  HIDDevice& operator=(HIDDevice const&) = delete;

  // The bytes of one report, at most iSize of them, into the zeroed pReport.
  virtual ReadResult ReadReport(unsigned char* pReport, unsigned int iSize, unsigned int iTimeout) = 0;

private:
  unsigned short iVendorID, iProductID;
};

}  // namespace Veldra::Platform
