// The connection and the reports. Output reports are 22 bytes, the id first and zeros where nothing
// is said; every one carries the rumble bit in byte 1 (the controller would stop rumbling otherwise).
// Input reports are read 22 bytes at a time, short ones padded with zeros, so the decoders may read
// any of the 22 bytes whatever the controller sent.

#include "LowLevel/Input/INPWiimoteDevice.h"

#include <string.h>

#include "Platform/Clock.h"
#include "Platform/SystemThread.h"

namespace Veldra::EngineCore {

namespace {

using Platform::SystemThread;

// Byte 0 of each output report is one of the ids below 0x20, while 0x20 and 0x21 arrive in byte 0
// of input reports. Input data modes 0x30 and up appear as plain numbers in kModes and
// HandleInputReport.
constexpr unsigned char kReportLEDs = 0x11;
constexpr unsigned char kReportMode = 0x12;
constexpr unsigned char kReportIRClock = 0x13;
constexpr unsigned char kReportStatusRequest = 0x15;
constexpr unsigned char kReportWriteMemory = 0x16;
constexpr unsigned char kReportReadMemory = 0x17;
constexpr unsigned char kReportIREnable = 0x1A;
constexpr unsigned char kReportStatus = 0x20;
constexpr unsigned char kReportReadData = 0x21;
constexpr unsigned char kCameraOn = 0x04;
// Asks for a steady stream of reports even when nothing changed. It has the same value as
// kCameraOn but goes into report 0x12, not 0x13 or 0x1A.
constexpr unsigned char kContinuous = 0x04;

struct ModeEntry {
  unsigned char iModeId;
  bool bContinuous;
  bool bNeedsExtension;
};

// Indexed by the ReportMode selectors, so the order must follow that enum: kModeInfrared is 3 and
// picks the fourth entry, 0x33.
ModeEntry const kModes[] = {
    {0x30, false, false}, {0x31, true, false}, {0x35, true, true},
    {0x33, true, false},  {0x37, true, true},  {0x3E, true, true},
};

// The extension's calibration is read but not used: these fixed values fit the Nunchuks met.
unsigned char const kNunchukZero[3] = {128, 128, 128};
// With zero at 128, one g spans 48 counts, so a raw 152 reads as (152 - 128) / 48 = 0.5 g.
unsigned char const kNunchukOne[3] = {176, 176, 176};
unsigned char const kStickCalibration[6] = {33, 124, 229, 35, 122, 231};

}  // namespace

// bResetDone must be false before the body runs, because Reset returns at once otherwise and would
// leave the plain fields uninitialised.
WiimoteDevice::WiimoteDevice() : oReader(*this), iLEDRumble(0), bLEDsPending(false), bResetDone(false) {
  oReader.SetName("WiimoteReader");
  Reset();
}

// The reader goes first: it uses the HID handle and the buffers, and Disconnect itself sends
// reports that must not mix with the reader's.
WiimoteDevice::~WiimoteDevice() {
  StopReader();
  bRunning = false;
  Disconnect();
  oHid.Close();
}

void WiimoteDevice::Reset() {
  // The constructor already ran this, so the call in Open changes nothing. An LED and rumble state
  // chosen before Connect is therefore kept and sent by Open.
  if (bResetDone) return;
  bResetDone = true;
  iPollInterval = 10;
  pCallback = nullptr;
  bRunning = false;
  // Idle has to be set explicitly because kReadWaiting is 0. A zeroed state would make
  // RequestMemoryRead refuse and let TakeMemoryData copy to a null destination.
  iReadState = kReadIdle;
  pReadDestination = nullptr;
  iReadSize = iReadReceived = iReadAddress = 0;
  memset(aAccelerationZero, 0, sizeof(aAccelerationZero));
  memset(aAccelerationOne, 0, sizeof(aAccelerationOne));
  memset(aNunchukZero, 0, sizeof(aNunchukZero));
  memset(aNunchukOne, 0, sizeof(aNunchukOne));
  memset(aStickCalibration, 0, sizeof(aStickCalibration));
  bExtensionConnected = bIRCameraOn = bSpeakerOn = false;
  for (bool& bLED : aStatusLEDs) bLED = false;
  iBatteryLevel = 0;
  memset(aRawAcceleration, 0, sizeof(aRawAcceleration));
  memset(aNunchuk, 0, sizeof(aNunchuk));
  bNunchukC = bNunchukZ = false;
  for (IRPoint& oPoint : aIRPoints) oPoint = IRPoint{0, 0, 0, false};
  vIRCursor.Set(0.0f, 0.0f, 0.0f);
  vIRCursorOffsets.Set(0.0f, 0.0f, 0.0f);
  oOrientation = oNunchukOrientation = Orientation{0.0f, 0.0f, false, false};
  for (SmoothingFilter& oFilter : aFilters) {
    // A factor of 0.05 closes a twentieth of the gap at each step: towards a target of 1 the value
    // goes 0, 0.05, 0.0975.
    oFilter = SmoothingFilter{Vector3(0.0f), Vector3(0.0f), Vector3(0.05f), Platform::Clock::GetMilliseconds()};
  }
  iReportMode = kModeButtons;
  bExtensionReady = bIRCameraEnabled = bIRReportingActive = false;
  memset(aOutput, 0, sizeof(aOutput));
  memset(aInput, 0, sizeof(aInput));
  iPreviousButtons = iButtons = iPressedButtons = iReleasedButtons = 0;
  iLEDRumble.store(0, std::memory_order_relaxed);
  bLEDsPending.store(false, std::memory_order_relaxed);
}

bool WiimoteDevice::Connect() {
  bRunning = Open() && Start();
  return bRunning;
}

// Each step runs only if the one before it succeeded. The memory read handles incoming reports
// itself, so the reader thread must not be running yet.
bool WiimoteDevice::Open() {
  Reset();
  if (!oHid.Open()) return false;
  unsigned char aCalibration[7];
  if (!SetReportMode(kModeButtons) || !SendLEDs() ||
      !ReadMemory(kAccelerationCalibrationAddress, aCalibration, sizeof(aCalibration)))
    return false;
  // Bytes 0 to 2 are the x, y and z readings at zero g and bytes 4 to 6 those at one g; byte 3
  // between them is skipped.
  memcpy(aAccelerationZero, aCalibration, 3);
  memcpy(aAccelerationOne, aCalibration + 4, 3);
  InitExtension();
  return true;
}

// InitExtension must have run before, since bExtensionReady chooses both the report mode here and
// the camera format in SetupIRCamera. A camera that fails to set up only clears bIRCameraEnabled;
// the result depends on the mode report alone.
bool WiimoteDevice::Start() {
  if (bIRReportingActive) StopIRReporting();
  bRunning = false;
  bool const bMode = SetReportMode(bExtensionReady ? kModeInfraredExtension : kModeInfrared);
  bIRCameraEnabled = SetupIRCamera();
  bIRReportingActive = bMode;
  RequestStatus();
  return bMode;
}

void WiimoteDevice::Disconnect() {
  // Stopping the camera sends reports, so it has to precede closing the handle.
  if (bIRReportingActive) StopIRReporting();
  bRunning = false;
  if (oHid.IsConnected()) oHid.Close();
}

bool WiimoteDevice::InitExtension() {
  unsigned char const iZero = 0x00;
  unsigned char aCalibration[16];
  // Reading 16 bytes back is the test for an extension, as WriteMemory only tells whether the
  // report was sent. On failure the cleared flag makes SetReportMode refuse the extension modes
  // and Start fall back to 0x33.
  if (!WriteMemory(kExtensionInitAddress, &iZero, 1) ||
      !ReadMemory(kExtensionCalibrationAddress, aCalibration, sizeof(aCalibration))) {
    bExtensionReady = false;
    return false;
  }
  memcpy(aNunchukZero, kNunchukZero, 3);
  memcpy(aNunchukOne, kNunchukOne, 3);
  memcpy(aStickCalibration, kStickCalibration, 6);
  bExtensionReady = true;
  return true;
}

bool WiimoteDevice::SendCameraReport(unsigned char iId, bool bOn) {
  memset(aOutput, 0, sizeof(aOutput));
  aOutput[0] = iId;
  aOutput[1] = static_cast<unsigned char>((bOn ? kCameraOn : 0) | Rumble());
  bool const bSent = SendOutput();
  SystemThread::Sleep(kSetupPause);
  return bSent;
}

bool WiimoteDevice::SetupIRCamera() {
  // A camera already on is switched off first, so that the setup below starts from the same state
  // each time. The flag is cleared even if a report fails; Start sets it again from the result.
  if (bIRCameraEnabled) {
    bool const bOff = SendCameraReport(kReportIRClock, false) && SendCameraReport(kReportIREnable, false);
    bIRCameraEnabled = false;
    if (!bOff) return false;
  }
  static unsigned char const kSensitivity1[9] = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x90, 0x00, 0xC0};
  static unsigned char const kSensitivity2[2] = {0x40, 0x00};
  unsigned char const iStart = 0x01, iReady = 0x08;
  // Basic (10 bytes for 4 points) leaves room for the Nunchuk's 6 bytes in mode 0x37.
  unsigned char const iFormat = bExtensionReady ? 0x01 : 0x03;
  // The pause follows each register write, sent or not, to give the camera time before the next
  // one.
  auto Write = [this](unsigned int iAddress, unsigned char const* pData, unsigned int iSize) {
    bool const bSent = WriteMemory(iAddress, pData, iSize);
    SystemThread::Sleep(kSetupPause);
    return bSent;
  };
  // The order matters: clock and camera on, 0x01 to the control register, both sensitivity blocks,
  // 0x08 to the control register, then the point format. The first failed send skips the rest and
  // gives false.
  return SendCameraReport(kReportIRClock, true) && SendCameraReport(kReportIREnable, true) &&
         Write(0x04B00030, &iStart, 1) && Write(0x04B00000, kSensitivity1, 9) &&
         Write(0x04B0001A, kSensitivity2, 2) && Write(0x04B00030, &iReady, 1) && Write(0x04B00033, &iFormat, 1);
}

void WiimoteDevice::StopIRReporting() {
  if (!bIRReportingActive) return;
  // Start and TakeStatus both look at this flag, so it is cleared even if the reports below are
  // not sent.
  bIRReportingActive = false;
  if (bIRCameraEnabled) {
    SendCameraReport(kReportIRClock, false);
    SendCameraReport(kReportIREnable, false);
    bIRCameraEnabled = false;
  }
  SetReportMode(kModeButtons);
}

bool WiimoteDevice::SendOutput() { return oHid.Write(aOutput); }

bool WiimoteDevice::SetReportMode(int iSelector) {
  // Used for a selector outside the table: buttons only, but continuous. iReportMode still stores
  // the selector as it was given.
  ModeEntry oMode{0x30, true, false};
  if (iSelector >= 0 && iSelector < int(sizeof(kModes) / sizeof(kModes[0]))) oMode = kModes[iSelector];
  // Refused before anything changes, so the former mode stays both in iReportMode and on the
  // controller.
  if (oMode.bNeedsExtension && !bExtensionReady) return false;
  iReportMode = iSelector;
  memset(aOutput, 0, sizeof(aOutput));
  aOutput[0] = kReportMode;
  // For kModeInfrared with the rumble on, the report starts 0x12, 0x05, 0x33: continuous 0x04 plus
  // rumble 0x01, then the mode.
  aOutput[1] = static_cast<unsigned char>((oMode.bContinuous ? kContinuous : 0) | Rumble());
  aOutput[2] = oMode.iModeId;
  return SendOutput();
}

bool WiimoteDevice::SendEmptyReportMode() {
  memset(aOutput, 0, sizeof(aOutput));
  aOutput[0] = kReportMode;
  return SendOutput();
}

// Does not wait: the answer is a 0x20 report that TakeStatus handles at some later read.
bool WiimoteDevice::RequestStatus() {
  memset(aOutput, 0, sizeof(aOutput));
  aOutput[0] = kReportStatusRequest;
  return SendOutput();
}

bool WiimoteDevice::SendLEDs() {
  memset(aOutput, 0, sizeof(aOutput));
  aOutput[0] = kReportLEDs;
  aOutput[1] = GetLEDs();
  return SendOutput();
}

void WiimoteDevice::SetLEDs(unsigned char iState) {
  iLEDRumble.store(iState, std::memory_order_relaxed);
  // aOutput is shared by all senders, so while the reader runs only a flag is raised and the
  // reader builds the report. The release store makes the state written above visible to the
  // reader once it sees the flag.
  if (oReader.IsRunning()) bLEDsPending.store(true, std::memory_order_release);
  else SendLEDs();
}

void WiimoteDevice::ChangeLEDs(unsigned char iState, bool bSend) {
  iState &= kLEDMask | kRumble;
  // A state that is only kept still reaches the controller in part: later reports built with
  // Rumble() carry its rumble bit, while the LEDs wait for the next report 0x11.
  if (bSend) SetLEDs(iState);
  else iLEDRumble.store(iState, std::memory_order_relaxed);
}

void WiimoteDevice::SetRumble(bool bOn) {
  unsigned char const iState = GetLEDs();
  // Only bit 0 changes: LED state 0x10 becomes 0x11 with the rumble on and 0x10 again when it is
  // off.
  SetLEDs(static_cast<unsigned char>(bOn ? (iState | kRumble) : (iState & ~kRumble)));
}

bool WiimoteDevice::WriteMemory(unsigned int iAddress, unsigned char const* pData, unsigned int iSize) {
  // The data starts at byte 6 of 22, so 16 bytes fill the report exactly and more would overrun
  // aOutput.
  if (iSize < 1 || iSize > 16) return false;
  memset(aOutput, 0, sizeof(aOutput));
  aOutput[0] = kReportWriteMemory;
  // The address goes out high byte first: 0x04A40040 gives 0x04, 0xA4, 0x00, 0x40 in bytes 1 to 4.
  // Bit 0 of byte 1 belongs to the rumble, so addresses need that bit clear.
  aOutput[1] = static_cast<unsigned char>((iAddress >> 24) | Rumble());
  aOutput[2] = static_cast<unsigned char>(iAddress >> 16);
  aOutput[3] = static_cast<unsigned char>(iAddress >> 8);
  aOutput[4] = static_cast<unsigned char>(iAddress);
  aOutput[5] = static_cast<unsigned char>(iSize);
  memcpy(aOutput + 6, pData, iSize);
  return SendOutput();
}

bool WiimoteDevice::RequestMemoryRead(unsigned int iAddress, unsigned char* pDestination, unsigned short iSize) {
  if (iReadState == kReadWaiting || !pDestination || iSize == 0) return false;
  memset(aOutput, 0, sizeof(aOutput));
  aOutput[0] = kReportReadMemory;
  aOutput[1] = static_cast<unsigned char>(((iAddress >> 24) & 0xFE) | Rumble());
  aOutput[2] = static_cast<unsigned char>(iAddress >> 16);
  aOutput[3] = static_cast<unsigned char>(iAddress >> 8);
  aOutput[4] = static_cast<unsigned char>(iAddress);
  aOutput[5] = static_cast<unsigned char>(iSize >> 8);
  aOutput[6] = static_cast<unsigned char>(iSize);
  if (!SendOutput()) return false;
  // The read is recorded only after a successful send, so a failed one leaves no wait behind.
  // Reports are handled on this same thread, so no answer can be taken before the state is set.
  pReadDestination = pDestination;
  iReadSize = iSize;
  iReadReceived = 0;
  iReadAddress = static_cast<unsigned short>(iAddress);
  iReadState = kReadWaiting;
  return true;
}

bool WiimoteDevice::ReadMemory(unsigned int iAddress, unsigned char* pDestination, unsigned short iSize) {
  if (!RequestMemoryRead(iAddress, pDestination, iSize)) return false;
  std::uint32_t const iStart = Platform::Clock::GetMilliseconds();
  // The unsigned difference stays right when the millisecond clock wraps. An empty read just tries
  // again until the timeout.
  while (iReadState == kReadWaiting && Platform::Clock::GetMilliseconds() - iStart < kSyncReadTimeout) {
    if (!oHid.Read(aInput)) continue;
    if (!IsInputReportId(aInput[0])) break;
    // Any report is handled here, not only memory data, so buttons and status stay current during
    // the wait. aInput is overwritten on the way.
    HandleInputReport();
  }
  bool const bComplete = iReadState == kReadComplete;
  if (iReadState == kReadWaiting) {
    // The destination belongs to this call: a late answer must not reach it.
    iReadState = kReadFailed;
    pReadDestination = nullptr;
  }
  return bComplete;
}

bool WiimoteDevice::ReadReport() {
  if (!oHid.Read(aInput)) return false;
  HandleInputReport();
  return true;
}

bool WiimoteDevice::IsInputReportId(unsigned char iId) const {
  switch (iId) {
    case 0x20: case 0x21: case 0x30: case 0x31: case 0x32: case 0x33: case 0x34:
    case 0x35: case 0x37: case 0x3D: case 0x3E: case 0x3F:
      return true;
    default:
      return false;
  }
}

void WiimoteDevice::HandleInputReport() {
  // Kept in a local because TakeStatus can read further reports into aInput through InitExtension.
  unsigned char const iId = aInput[0];
  if (!IsInputReportId(iId)) return;
  TakeButtons();
  switch (iId) {
    case kReportStatus:
      TakeStatus();
      break;
    case kReportReadData:
      TakeMemoryData();
      break;
    case 0x31:
      TakeAcceleration();
      break;
    case 0x33:
      TakeAcceleration();
      TakeIRPoints(iId);
      break;
    case 0x35:
      TakeAcceleration();
      TakeNunchuk(aInput + 6);
      break;
    case 0x37:
      TakeAcceleration();
      TakeNunchuk(aInput + 16);
      TakeIRPoints(iId);
      break;
    case 0x3E:
      TakeIRPoints(iId);
      break;
    case 0x3F:
      // Points 2 and 3 come only in the extended format, which SetupIRCamera selects when no
      // extension is ready.
      if (!bExtensionReady) TakeIRPoints(iId);
      break;
    default:
      break;
  }
}

void WiimoteDevice::TakeButtons() {
  iPreviousButtons = iButtons;
  // The mask drops bits 0x60E0, which are not buttons; some modes put low acceleration bits there.
  // Going from 0x0800 (A) to 0x0C00 (A and B) gives pressed 0x0400 and released 0.
  iButtons = static_cast<unsigned short>((aInput[2] << 8 | aInput[1]) & kButtonMask);
  iPressedButtons = static_cast<unsigned short>(iButtons & ~iPreviousButtons);
  iReleasedButtons = static_cast<unsigned short>(iPreviousButtons & ~iButtons);
}

void WiimoteDevice::TakeAcceleration() { memcpy(aRawAcceleration, aInput + 3, 3); }

void WiimoteDevice::TakeNunchuk(unsigned char const* pBytes) {
  // The cast keeps the sum within a byte: 0x00 decodes to 0x2E, and 0xE8 gives 0x116, kept as
  // 0x16.
  auto Decode = [](unsigned char r) { return static_cast<unsigned char>((r ^ 0x17) + 0x17); };
  for (int i = 0; i < 5; ++i) aNunchuk[i] = Decode(pBytes[i]);
  unsigned char const d5 = Decode(pBytes[5]);
  // The button bits are inverted: 0 means pressed.
  bNunchukZ = (d5 & 0x01) == 0;
  bNunchukC = (d5 & 0x02) == 0;
}

// Basic format: two points in five bytes, the sizes unknown. Extended: three bytes a point with its
// size; report 0x3F carries points 2 and 3 that way.
void WiimoteDevice::TakeIRPoints(unsigned char iReportId) {
  unsigned char const* b = aInput + 6;
  IRPoint& oFirst = aIRPoints[iReportId == 0x3F ? 2 : 0];
  IRPoint& oSecond = aIRPoints[iReportId == 0x3F ? 3 : 1];
  // The third byte holds the top two bits of both coordinates. In the extended format, bytes 0x20,
  // 0x10, 0x5A give x = 0x120 = 288, y = 0x110 = 272 and size 10.
  oFirst.x = static_cast<unsigned short>((b[2] & 0x30) << 4 | b[0]);
  oFirst.y = static_cast<unsigned short>((b[2] & 0xC0) << 2 | b[1]);
  if (bExtensionReady && iReportId != 0x3F) {
    oSecond.x = static_cast<unsigned short>((b[2] & 0x03) << 8 | b[3]);
    oSecond.y = static_cast<unsigned short>((b[2] & 0x0C) << 6 | b[4]);
    // An absent point has all its bits set, so y reads 1023, beyond the real range that ends at
    // 767.
    oFirst.bFound = oFirst.y != 1023;
    oSecond.bFound = oSecond.y != 1023;
    // This format has no sizes, so a middle value of the 0 to 15 range stands in, for absent
    // points too.
    oFirst.iSize = oSecond.iSize = 8;
  } else {
    oFirst.iSize = b[2] & 0x0F;
    oSecond.x = static_cast<unsigned short>((b[5] & 0x30) << 4 | b[3]);
    oSecond.y = static_cast<unsigned short>((b[5] & 0xC0) << 2 | b[4]);
    oSecond.iSize = b[5] & 0x0F;
    // The three bytes and together to 0xFF only if each is 0xFF, the mark of an absent point.
    oFirst.bFound = (b[0] & b[1] & b[2]) != 0xFF;
    oSecond.bFound = (b[3] & b[4] & b[5]) != 0xFF;
  }
}

void WiimoteDevice::TakeMemoryData() {
  if (iReadState != kReadWaiting) return;
  unsigned char const iFlags = aInput[3];
  // The low four bits are an error code, and any error ends the whole read. The high four bits are
  // the byte count minus one, so 0x60 announces 7 bytes.
  if (iFlags & 0x0F) {
    iReadState = kReadFailed;
    pReadDestination = nullptr;
    return;
  }
  unsigned short const iOffset = static_cast<unsigned short>(aInput[4] << 8 | aInput[5]);
  unsigned int const iChunk = (iFlags >> 4) + 1u;
  // Only the next expected piece is taken, and never more than the destination still has room for.
  // Another piece is ignored and the read goes on waiting. The cast lets the 16-bit address wrap
  // as the report's does.
  if (iOffset != static_cast<unsigned short>(iReadAddress + iReadReceived) || iChunk > unsigned(iReadSize - iReadReceived))
    return;
  memcpy(pReadDestination + iReadReceived, aInput + 6, iChunk);
  iReadReceived = static_cast<unsigned short>(iReadReceived + iChunk);
  if (iReadReceived >= iReadSize) {
    iReadState = kReadComplete;
    pReadDestination = nullptr;
  }
}

void WiimoteDevice::TakeStatus() {
  unsigned char const iFlags = aInput[3];
  bool const bWasConnected = bExtensionConnected;
  // Stored before InitExtension runs, because its memory read may handle another status report.
  // That one then sees no change and does not start a second setup.
  bExtensionConnected = (iFlags & 0x02) != 0;
  bIRCameraOn = (iFlags & 0x08) != 0;
  bSpeakerOn = (iFlags & 0x04) != 0;
  for (int i = 0; i < 4; ++i) aStatusLEDs[i] = (iFlags & (0x10 << i)) != 0;
  iBatteryLevel = aInput[6];
  SendEmptyReportMode();
  // With a Nunchuk attached, the first status after connecting counts as a change, since the flag
  // starts false. Reporting is restarted, and the status that Start requests finds no change,
  // which ends the cycle.
  if (bExtensionConnected == bWasConnected) return;
  bool const bWasReporting = bIRReportingActive;
  StopIRReporting();
  if (bExtensionConnected) InitExtension();
  else bExtensionReady = false;
  if (bWasReporting) Start();
}

bool WiimoteDevice::StartReader(CWiimoteHandlerCallback* pHandler, unsigned int iInterval) {
  if (!bRunning) return false;
  pCallback = pHandler;
  iPollInterval = iInterval;
  // StopReader leaves the flag raised, so without this a restarted thread would end at once.
  // Callback and interval are set before the thread starts because Run reads them without a lock.
  oReader.bStop.store(false, std::memory_order_release);
  return oReader.Start();
}

// Must not be called from the callback: that runs on the reader thread, which would wait for
// itself.
void WiimoteDevice::StopReader() {
  oReader.bStop.store(true, std::memory_order_release);
  while (oReader.IsRunning()) SystemThread::Sleep(1);
}

unsigned int WiimoteDevice::ReaderThread::Run() {
  WiimoteDevice& d = rDevice;
  while (!bStop.load(std::memory_order_acquire)) {
    if (d.ReadReport() && d.pCallback) d.pCallback->OnReport(d);
    // The flag is cleared before sending, so a change made during the send raises it again and
    // goes out next round. Several changes between two rounds merge into one report with the
    // latest state.
    if (d.bLEDsPending.exchange(false, std::memory_order_acquire)) d.SendLEDs();
    SystemThread::Sleep(d.iPollInterval);
  }
  return 0;
}

}  // namespace Veldra::EngineCore
