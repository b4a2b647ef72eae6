#pragma once
// One Wiimote (with or without a Nunchuk) spoken to with the controller's report protocol: connection
// (reporting mode, calibration, extension, infrared camera), the decoding of its input reports and
// the reader thread that handles them as they come. INPWiimoteDevice.cpp holds the connection and the
// reports, INPWiimoteDevice_Queries.cpp the battery, infrared point and orientation queries.
//
// Threads: until StartReader and after StopReader everything runs on the owner's thread. While the
// reader runs it alone reads and writes the device and the decoded fields; the owner then only asks
// for an LED and rumble state (SetLEDs), which the reader sends between two reads, so that no report
// of the owner overlaps the reader's traffic. The callback runs on the reader thread.

#include <atomic>
#include <cstdint>

#include "LowLevel/Core/Thread.h"
#include "LowLevel/Core/Vector2.h"
#include "LowLevel/Core/Vector3.h"
#include "LowLevel/Input/INPWiimoteHid.h"

namespace Veldra::EngineCore {

class WiimoteDevice;

// Called on the reader thread after every report the reader handled.
class CWiimoteHandlerCallback {
public:
  virtual ~CWiimoteHandlerCallback() = default;
  virtual void OnReport(WiimoteDevice const& oDevice) = 0;
};

class WiimoteDevice {
public:
  // Button word bits (bytes 1 and 2 of an input report).
  enum Button : unsigned short {
    kButtonLeft = 0x0001, kButtonRight = 0x0002, kButtonDown = 0x0004, kButtonUp = 0x0008,
    kButtonPlus = 0x0010, kButtonTwo = 0x0100, kButtonOne = 0x0200, kButtonB = 0x0400,
    kButtonA = 0x0800, kButtonMinus = 0x1000, kButtonHome = 0x8000,
  };
  static constexpr unsigned short kButtonMask = 0x9F1F;

  // LED and rumble state bits.
  static constexpr unsigned char kRumble = 0x01;
  static constexpr unsigned char kLEDMask = 0xF0;

  enum MemoryReadState { kReadWaiting = 0, kReadIdle = 1, kReadComplete = 2, kReadFailed = 3 };

  // Report mode selectors (modes 0x30, 0x31, 0x35, 0x33, 0x37, 0x3E).
  enum ReportMode { kModeButtons = 0, kModeAcceleration, kModeExtension, kModeInfrared, kModeInfraredExtension, kModeInterleaved };

  // Registers and memory.
  static constexpr unsigned int kAccelerationCalibrationAddress = 0x00000016;
  static constexpr unsigned int kExtensionInitAddress = 0x04A40040;
  static constexpr unsigned int kExtensionCalibrationAddress = 0x04A40020;

  static constexpr unsigned int kSyncReadTimeout = 1000;  // milliseconds
  static constexpr unsigned int kSetupPause = 10;         // milliseconds after each infrared setup report

  // The four smoothing filters.
  enum Filter { kFilterAcceleration, kFilterIRCursor, kFilterNunchukAcceleration, kFilterNunchukStick, kFilterCount };

  struct IRPoint {
    unsigned short x, y;  // x 0..1023, y 0..767
    unsigned char iSize;  // 0..15
    bool bFound;
  };

  // Pitch and roll in degrees, -180..180. Facing down (z below 0) the accelerometer cannot tell a
  // controller rolled over from one pitched over: the upside-down flags say which angle went past
  // the vertical and is read mirrored (180 - the angle).
  struct Orientation {
    float fPitch, fRoll;
    bool bPitchUpsideDown, bRollUpsideDown;
  };

  // Prepares the HID access and resets.
  WiimoteDevice();
  // Stops the reader, disconnects.
  ~WiimoteDevice();
  WiimoteDevice(WiimoteDevice const&) = delete;
  WiimoteDevice& operator=(WiimoteDevice const&) = delete;

  // Connection, on the owner's thread before the reader starts. Connect: running = Open and Start.
  bool Connect();
  // Stops infrared reporting, closes the connection.
  void Disconnect();
  // Finds the controller, sets mode 0x30, sends the LEDs, reads the accelerometer calibration and
  // initialises the extension (whose result is ignored); false on any other failure.
  bool Open();
  // Infrared reporting in mode 0x37 with a ready extension (basic format), 0x33 without (extended
  // format), then a status request; answers whether the mode report was sent.
  bool Start();
  // Once per device: every field to its first value.
  void Reset();

  // The reader thread: reads, handles, calls back, sleeps the poll interval, until StopReader. False
  // when not running or the system refused the thread.
  bool StartReader(CWiimoteHandlerCallback* pHandler, unsigned int iPollInterval);
  // Raises the stop flag and waits for the thread, which notices it within one read (50 ms) and one
  // poll interval.
  void StopReader();
  bool IsReaderRunning() const { return oReader.IsRunning(); }

  // Reads one report (at most 50 ms) and handles it. False when nothing came: the previous report is
  // not handled again.
  bool ReadReport();
  // Handles the input report held in the input buffer by its id; unknown ids do nothing.
  void HandleInputReport();

  // Output reports; false when not sent.
  bool SetReportMode(int iSelector);
  // The all-zero report 0x12 that answers every status report.
  bool SendEmptyReportMode();
  bool RequestStatus();
  bool SendLEDs();
  // At most 16 bytes.
  bool WriteMemory(unsigned int iAddress, unsigned char const* pData, unsigned int iSize);
  // Asynchronous: the 0x21 reports fill pDestination (which must stay valid until the read is no
  // longer waiting). Refused while another read waits.
  bool RequestMemoryRead(unsigned int iAddress, unsigned char* pDestination, unsigned short iSize);
  // Synchronous, reading and handling reports itself on the thread that reads (the owner's before the
  // reader starts, the reader's after): answers whether it completed within a second. A read that did not complete is given up, so that no later report writes to
  // pDestination.
  bool ReadMemory(unsigned int iAddress, unsigned char* pDestination, unsigned short iSize);
  bool InitExtension();
  bool SetupIRCamera();
  void StopIRReporting();

  // The LED and rumble state (rumble kRumble, LEDs 1 to 4 bits 4 to 7): while the reader runs it sends
  // report 0x11 after its current read, else it is sent at once. Any thread.
  void SetLEDs(unsigned char iState);
  void SetRumble(bool bOn);
  unsigned char GetLEDs() const { return iLEDRumble.load(std::memory_order_relaxed); }
  // The state changed (masked with 0xF1: LEDs and rumble), sent as SetLEDs sends it or only kept.
  void ChangeLEDs(unsigned char iState, bool bSend);
  void ToggleLEDs(unsigned char iBits, bool bSend) { ChangeLEDs(GetLEDs() ^ iBits, bSend); }
  void SetLEDBits(unsigned char iBits, bool bSend) { ChangeLEDs(GetLEDs() | iBits, bSend); }
  void ClearLEDBits(unsigned char iBits, bool bSend) { ChangeLEDs(GetLEDs() & ~iBits, bSend); }
  void ResendLEDs() { SetLEDs(GetLEDs()); }

  // What the reports told (the reader's thread while it runs).
  bool IsRunning() const { return bRunning; }
  bool IsConnected() const { return oHid.IsConnected(); }
  bool IsExtensionReady() const { return bExtensionReady; }
  bool IsIRCameraEnabled() const { return bIRCameraEnabled; }
  bool IsIRReportingActive() const { return bIRReportingActive; }
  int GetReportMode() const { return iReportMode; }
  unsigned short GetButtons() const { return iButtons; }
  unsigned short GetPreviousButtons() const { return iPreviousButtons; }
  unsigned short GetPressedButtons() const { return iPressedButtons; }
  unsigned short GetReleasedButtons() const { return iReleasedButtons; }
  bool HaveButtonsChanged() const { return iButtons != iPreviousButtons; }
  bool AreButtonsEqual(unsigned short iWord) const { return iButtons == iWord; }
  bool ArePreviousButtonsEqual(unsigned short iWord) const { return iPreviousButtons == iWord; }
  bool ArePressedButtonsEqual(unsigned short iWord) const { return iPressedButtons == iWord; }
  bool AreReleasedButtonsEqual(unsigned short iWord) const { return iReleasedButtons == iWord; }
  bool IsExtensionConnected() const { return bExtensionConnected; }
  // The raw level, -1 when 0.
  int GetBatteryLevel() const { return iBatteryLevel ? int(iBatteryLevel) : -1; }
  // Level x 0.5 when that lies strictly between 0 and 101, else -1.
  float GetBatteryPercent() const;
  unsigned char const* GetRawAcceleration() const { return aRawAcceleration; }
  unsigned char const* GetAccelerationZero() const { return aAccelerationZero; }
  unsigned char const* GetAccelerationOne() const { return aAccelerationOne; }
  // Stick x, y, acceleration x, y, z as decoded.
  unsigned char const* GetNunchukBytes() const { return aNunchuk; }
  unsigned char const* GetNunchukAccelerationZero() const { return aNunchukZero; }
  unsigned char const* GetNunchukAccelerationOne() const { return aNunchukOne; }
  // x minimum, centre, maximum, y minimum, centre, maximum.
  unsigned char const* GetStickCalibration() const { return aStickCalibration; }
  bool IsNunchukCPressed() const { return bNunchukC; }
  bool IsNunchukZPressed() const { return bNunchukZ; }
  IRPoint const& GetIRPoint(unsigned int i) const { return aIRPoints[i & 3]; }
  // A found point of an enabled camera, x / 1023 and y / 767; false otherwise.
  bool GetIRPointNormalized(unsigned int i, float& x, float& y) const;
  bool IsAnyIRPointVisible() const;
  // (raw - zero-g) / (one-g - zero-g) per axis, in g; 0 on an axis whose two calibration points
  // coincide.
  Vector3 GetAcceleration() const;
  Vector3 GetNunchukAcceleration() const;
  // Per axis -1 at the minimum, 0 at the centre, 1 at the maximum.
  Vector2 GetNunchukStick() const;
  // From the visible points (x / 1023, y / 767): their mean x 2 - 1 and the distance of the first
  // two x 2 - 1 (-1 with one point), each plus its offset. False, nothing changed, without a point.
  bool UpdateIRCursor();
  Vector3 const& GetIRCursor() const { return vIRCursor; }  // x, y, distance
  void SetIRCursorOffsets(Vector3 const& vOffsets) { vIRCursorOffsets = vOffsets; }
  // From the calibrated acceleration now; false, nothing changed, when its magnitude is more than 0.8
  // from 1 g (the hand moves it: it does not show where down is). The roll is kept while x and z
  // leave less than 0.4 g to read it from. Turning face down, the controller's flags follow its
  // visible infrared points (pointing at the screen: it rolled over), else whether its pitch was
  // within 45 degrees of straight up or down (it pitched over); they hold until it faces up again.
  // The Nunchuk has no camera: its flags follow its pitch alone.
  bool UpdateOrientation();
  bool UpdateNunchukOrientation();
  Orientation const& GetOrientation() const { return oOrientation; }
  Orientation const& GetNunchukOrientation() const { return oNunchukOrientation; }

  // Smoothing: UpdateFilters sets each filter's target from its value now (the cursor as last
  // updated) and steps it: smoothed += (target - smoothed) x factor. Factors start at 0.05.
  void UpdateFilters();
  Vector3 const& GetSmoothed(Filter eFilter) const { return aFilters[eFilter].vSmoothed; }
  Vector3 const& GetFilterFactor(Filter eFilter) const { return aFilters[eFilter].vFactor; }
  void SetFilterFactor(Filter eFilter, Vector3 const& vFactor) { aFilters[eFilter].vFactor = vFactor; }
  // The millisecond clock at the filter's last step.
  std::uint32_t GetFilterLastStep(Filter eFilter) const { return aFilters[eFilter].iLastStep; }
  // The smoothed value jumps to the target.
  void ResetFilter(Filter eFilter) { aFilters[eFilter].vSmoothed = aFilters[eFilter].vTarget; }
  MemoryReadState GetMemoryReadState() const { return MemoryReadState(iReadState); }

private:
  class ReaderThread : public Thread {
  public:
    explicit ReaderThread(WiimoteDevice& oDevice) : bStop(false), rDevice(oDevice) {}
    std::atomic<bool> bStop;

  protected:
    unsigned int Run() override;

  private:
    WiimoteDevice& rDevice;
  };

  struct SmoothingFilter {
    Vector3 vTarget, vSmoothed, vFactor;
    std::uint32_t iLastStep;  // the millisecond clock at the last step
  };

  unsigned char Rumble() const { return GetLEDs() & kRumble; }
  static bool ComputeOrientation(Orientation& o, Vector3 const& vAcceleration, bool bPointsVisible);
  bool SendOutput();
  // Report 0x13 or 0x1A with the camera bit, then the setup pause.
  bool SendCameraReport(unsigned char iId, bool bOn);
  void TakeButtons();
  void TakeAcceleration();
  void TakeNunchuk(unsigned char const* pBytes);
  void TakeIRPoints(unsigned char iReportId);
  void TakeMemoryData();
  void TakeStatus();
  bool IsInputReportId(unsigned char iId) const;

  ReaderThread oReader;
  unsigned int iPollInterval;  // milliseconds
  CWiimoteHandlerCallback* pCallback;
  bool bRunning;

  // The memory read in progress.
  int iReadState;
  unsigned char* pReadDestination;
  unsigned short iReadSize, iReadReceived, iReadAddress;  // the address's low 16 bits

  unsigned char aAccelerationZero[3], aAccelerationOne[3];
  unsigned char aNunchukZero[3], aNunchukOne[3];
  unsigned char aStickCalibration[6];

  bool bExtensionConnected, bIRCameraOn, bSpeakerOn, aStatusLEDs[4];
  unsigned char iBatteryLevel;
  unsigned char aRawAcceleration[3];
  unsigned char aNunchuk[5];
  bool bNunchukC, bNunchukZ;
  IRPoint aIRPoints[4];
  Vector3 vIRCursor, vIRCursorOffsets;
  Orientation oOrientation, oNunchukOrientation;
  SmoothingFilter aFilters[kFilterCount];

  int iReportMode;
  WiimoteHid oHid;
  bool bExtensionReady, bIRCameraEnabled, bIRReportingActive;
  unsigned char aOutput[WiimoteHid::kReportSize];
  unsigned char aInput[WiimoteHid::kReportSize];

  unsigned short iPreviousButtons, iButtons, iPressedButtons, iReleasedButtons;
  std::atomic<unsigned char> iLEDRumble;
  std::atomic<bool> bLEDsPending;  // the reader sends report 0x11 after its current read
  bool bResetDone;
};

}  // namespace Veldra::EngineCore
