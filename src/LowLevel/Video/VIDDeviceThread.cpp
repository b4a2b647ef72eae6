/*
 * Guards one camera's capture state with a lock and converts its frames for whoever asks. Starting
 * opens the camera and records its number, which later size, data and stop calls check against the
 * platform capture. A data call takes the newest frame into a reused buffer and converts it
 * directly into the caller's memory, all under the lock and on the calling thread.
 */
#include "LowLevel/Video/VIDDeviceThread.h"

#include <cstdint>

#include "Kernel/Kernel.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "Platform/CameraSource.h"
#include "Platform/DebugOutput.h"
#include "Platform/SystemThread.h"

namespace Veldra::EngineCore {

namespace {

// Frame times are asked in hundreds of nanoseconds.
constexpr unsigned int kFrameTimeUnitsPerSecond = 10000000;

// A missing kernel, graphics device or render target counts as having no window.
bool HasMainWindow() {
  Kernel* pKernel = Kernel::GetInstance();
  GFXDevice const* pDevice = pKernel ? pKernel->GetGraphicsDevice() : nullptr;
  GFXRenderTarget const* pTarget = pDevice ? pDevice->GetDefaultRenderTarget() : nullptr;
  return pTarget && pTarget->GetWindow();
}

}  // namespace

VIDDeviceThread::VIDDeviceThread() : bStopRequested(false), bCapturing(false), iDevice(0), bHorizontalFlip(true) {
  SetName("VIDDeviceThread");
}

VIDDeviceThread::~VIDDeviceThread() {
  // Set before waiting, because Run leaves its loop only on this flag. It polls every 100 ms, so
  // the wait can last about that long.
  bStopRequested.store(true, std::memory_order_release);
  while (IsRunning()) Platform::SystemThread::Sleep(10);
  CaptureStop();
  Platform::DebugOutput::Write("VIDDeviceThread::Exit\n");
}

unsigned int VIDDeviceThread::Run() {
  while (!bStopRequested.load(std::memory_order_acquire)) Platform::SystemThread::Sleep(100);
  return 0;
}

bool VIDDeviceThread::CaptureStart(unsigned char iNewDevice, unsigned short iWidth, unsigned short iHeight,
                                   unsigned char iRate) {
  MutexLock oHold(oLock);
  // While capture runs, a new device, size or rate is ignored and the answer is still true.
  if (!bCapturing) bCapturing = InternalCaptureStart(iNewDevice, iWidth, iHeight, iRate);
  return bCapturing;
}

void VIDDeviceThread::CaptureStop() {
  MutexLock oHold(oLock);
  if (!bCapturing) return;
  InternalCaptureStop();
  bCapturing = false;
  oFrame.Empty();
}

void VIDDeviceThread::CaptureEnableHorizontalFlip(bool bEnable) {
  MutexLock oHold(oLock);
  bHorizontalFlip = bEnable;
}

bool VIDDeviceThread::IsCapturing() {
  MutexLock oHold(oLock);
  return bCapturing;
}

bool VIDDeviceThread::InternalCaptureStart(unsigned char iNewDevice, unsigned short iWidth, unsigned short iHeight,
                                           unsigned char iRate) {
  if (!HasMainWindow()) {
    Log::Warning(kLogCategoryNone, "You must have a main window in order to use video device...");
    return false;
  }
  unsigned int iFrameTime = 0;
  // The range test comes first, so IsSetup is not asked about a number beyond the limit. A rate of
  // 15 gives 10000000 / 15 = 666666; otherwise the frame time stays 0.
  if (iNewDevice < Platform::CameraSource::kMaxDevices && !oCapture.IsSetup(iNewDevice) && iRate != 0) {
    iFrameTime = kFrameTimeUnitsPerSecond / iRate;
  }
  if (!oCapture.Setup(iNewDevice, iWidth, iHeight, iFrameTime)) return false;
  // Read back from the capture rather than taken from the request. A 320 x 240 frame of 230400
  // bytes is logged as 230400 / 320 / 240 * 8 = 24 bits.
  unsigned int const w = oCapture.GetWidth(), h = oCapture.GetHeight();
  Log::MessageF(kLogCategoryDebug, "Digital video capture device infos : %dx%d, %dbpp", static_cast<int>(w),
                static_cast<int>(h), static_cast<int>(oCapture.GetFrameSize() / w / h * 8));
  // Recorded only after Setup succeeds, so it names the camera that was opened.
  iDevice = iNewDevice;
  return true;
}

void VIDDeviceThread::InternalCaptureStop() {
  if (oCapture.IsSetup(iDevice)) oCapture.Stop();
}

bool VIDDeviceThread::CaptureGetImageSize(unsigned short& iWidth, unsigned short& iHeight) {
  MutexLock oHold(oLock);
  // Cleared first, so a failed call leaves 0 x 0 and not the caller's old values.
  iWidth = iHeight = 0;
  if (!bCapturing || !oCapture.IsSetup(iDevice)) return false;
  iWidth = static_cast<unsigned short>(oCapture.GetWidth());
  iHeight = static_cast<unsigned short>(oCapture.GetHeight());
  return true;
}

bool VIDDeviceThread::CaptureGetImageData(unsigned char* pDestination, unsigned int iSize) {
  MutexLock oHold(oLock);
  if (!bCapturing || !pDestination || !oCapture.IsSetup(iDevice)) return false;
  unsigned int const iWidth = oCapture.GetWidth();
  unsigned int const iFrameSize = oCapture.GetFrameSize();
  // The converted picture takes four bytes for every three of the frame.
  if (std::uint64_t(iFrameSize) / 3 * 4 > iSize) return false;
  // The buffer grows only when a frame exceeds its allocation, so frames of steady size allocate
  // once.
  if (oFrame.GetAllocSize() < iFrameSize && !oFrame.Reserve(iFrameSize)) return false;
  oFrame.SetDataSize(iFrameSize);
  // Returning here leaves the destination untouched, so the caller's last picture survives.
  if (!oCapture.TakeNewFrame(oFrame.GetDataAt(0), iFrameSize)) return false;
  // Rows are not flipped, so they keep the camera's order; the width tells the converter where
  // each row ends.
  RGB24ToRGB32(oFrame.GetDataAt(0), iFrameSize, pDestination, bHorizontalFlip, false, iWidth);
  return true;
}

}  // namespace Veldra::EngineCore
