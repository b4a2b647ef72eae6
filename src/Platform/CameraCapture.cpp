#include "Platform/CameraCapture.h"

#include <atomic>
#include <cstdint>
#include <cstring>

#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/Thread.h"
#include "Platform/CameraSource.h"
#include "Platform/SystemThread.h"

namespace Veldra::Platform {

namespace {

// How long one read may wait for a frame: the longest a stop waits for the reader.
constexpr unsigned int kReadTimeout = 50;

}  // namespace

// Reads frames into a buffer of its own and swaps it with the newest one under the frame lock, so
// that a copy never waits for the camera. Made and ended by the capture, under the capture's lock.
class CameraCapture::Reader : public EngineCore::Thread {
public:
  Reader(CameraSource& oNewSource, unsigned int iNewDevice) : oSource(oNewSource), iDevice(iNewDevice) {
    SetName("CameraCapture");
  }
  ~Reader() override {
    RequestStop();
    if (iStream >= 0) oSource.Close(iStream);
    EngineCore::FreeArray(pReading);
    EngineCore::FreeArray(pNewest);
  }
  Reader(Reader const&) = delete;
  Reader& operator=(Reader const&) = delete;

  bool Open(unsigned int iWidth, unsigned int iHeight, unsigned int iFrameTime) {
    iStream = oSource.Open(iDevice, iWidth, iHeight, iFrameTime);
    if (iStream < 0 || iWidth == 0 || iHeight == 0 || std::uint64_t(iWidth) * iHeight * 3 > 0x7FFFFFFF) return false;
    iFrameWidth = iWidth;
    iFrameHeight = iHeight;
    iFrameSize = iWidth * iHeight * 3;
    return EngineCore::AllocArray(iFrameSize, pReading) && EngineCore::AllocArray(iFrameSize, pNewest) && Start();
  }
  // Asks the thread to end and waits until it has.
  void RequestStop() {
    bStop.store(true, std::memory_order_release);
    while (IsRunning()) SystemThread::Sleep(10);
  }

  bool TakeNewFrame(unsigned char* pDestination, unsigned int iSize) {
    CriticalSectionLock oHold(oFrameLock);
    if (!bNewFrame || iSize < iFrameSize) return false;
    std::memcpy(pDestination, pNewest, iFrameSize);
    bNewFrame = false;
    return true;
  }

  unsigned int GetDevice() const { return iDevice; }
  unsigned int GetWidth() const { return iFrameWidth; }
  unsigned int GetHeight() const { return iFrameHeight; }
  unsigned int GetFrameSize() const { return iFrameSize; }

protected:
  unsigned int Run() override {
    while (!bStop.load(std::memory_order_acquire)) {
      if (!oSource.ReadFrame(iStream, pReading, kReadTimeout)) continue;
      CriticalSectionLock oHold(oFrameLock);
      unsigned char* const p = pNewest;
      pNewest = pReading;
      pReading = p;
      bNewFrame = true;
    }
    return 0;
  }

private:
  CameraSource& oSource;
  unsigned int const iDevice;
  int iStream = -1;
  unsigned int iFrameWidth = 0;
  unsigned int iFrameHeight = 0;
  unsigned int iFrameSize = 0;  // bytes of each buffer
  std::atomic<bool> bStop{false};
  CriticalSection oFrameLock;        // pNewest and bNewFrame
  unsigned char* pReading = nullptr;  // the reader thread's own while it runs
  unsigned char* pNewest = nullptr;
  bool bNewFrame = false;
};

CameraCapture::CameraCapture() : pReader(nullptr) {}

CameraCapture::~CameraCapture() { Stop(); }

unsigned int CameraCapture::GetDeviceCount() { return CameraSource::Get().GetDeviceCount(); }

void CameraCapture::GetDeviceName(unsigned int iDevice, char* pName, unsigned int iSize) {
  CameraSource::Get().GetDeviceName(iDevice, pName, iSize);
}

bool CameraCapture::Setup(unsigned int iDevice, unsigned int iWidth, unsigned int iHeight, unsigned int iFrameTime) {
  CriticalSectionLock oHold(oLock);
  EngineCore::DeleteObject(pReader);
  if (!EngineCore::NewObject(pReader, CameraSource::Get(), iDevice)) return false;
  if (pReader->Open(iWidth, iHeight, iFrameTime)) return true;
  EngineCore::DeleteObject(pReader);
  return false;
}

bool CameraCapture::IsSetup(unsigned int iDevice) {
  CriticalSectionLock oHold(oLock);
  return pReader && pReader->GetDevice() == iDevice;
}

void CameraCapture::Stop() {
  CriticalSectionLock oHold(oLock);
  EngineCore::DeleteObject(pReader);
}

unsigned int CameraCapture::GetWidth() {
  CriticalSectionLock oHold(oLock);
  return pReader ? pReader->GetWidth() : 0;
}

unsigned int CameraCapture::GetHeight() {
  CriticalSectionLock oHold(oLock);
  return pReader ? pReader->GetHeight() : 0;
}

unsigned int CameraCapture::GetFrameSize() {
  CriticalSectionLock oHold(oLock);
  return pReader ? pReader->GetFrameSize() : 0;
}

bool CameraCapture::TakeNewFrame(unsigned char* pDestination, unsigned int iSize) {
  CriticalSectionLock oHold(oLock);
  return pReader && pDestination && pReader->TakeNewFrame(pDestination, iSize);
}

}  // namespace Veldra::Platform
