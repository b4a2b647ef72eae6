#include "Platform/CameraCapture.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "Platform/CameraSource.h"
#include "Platform/SystemThread.h"

namespace Veldra::Platform {

namespace {

// How long one read may wait for a frame: the longest a stop waits for the reader.
constexpr unsigned int kReadTimeout = 50;

}  // namespace

// Reads frames into a buffer of its own and swaps it with the newest one under the frame lock, so
// that a copy never waits for the camera. Made and ended by the capture, under the capture's lock.
class CameraCapture::Reader {
public:
  Reader(CameraSource& oNewSource, unsigned int iNewDevice) : oSource(oNewSource), iDevice(iNewDevice) {}
  ~Reader() {
    RequestStop();
    if (iStream >= 0) oSource.Close(iStream);
  }
  Reader(Reader const&) = delete;
  Reader& operator=(Reader const&) = delete;

  bool Open(unsigned int iWidth, unsigned int iHeight, unsigned int iFrameTime) {
    iStream = oSource.Open(iDevice, iWidth, iHeight, iFrameTime);
    if (iStream < 0 || iWidth == 0 || iHeight == 0 || std::uint64_t(iWidth) * iHeight * 3 > 0x7FFFFFFF) return false;
    iFrameWidth = iWidth;
    iFrameHeight = iHeight;
    iFrameSize = iWidth * iHeight * 3;
    pReadingBlock.reset(new (std::nothrow) unsigned char[iFrameSize]);
    pNewestBlock.reset(new (std::nothrow) unsigned char[iFrameSize]);
    pReading = pReadingBlock.get();
    pNewest = pNewestBlock.get();
    return pReading && pNewest && Start();
  }
  // Asks the thread to end and waits until it has.
  void RequestStop() {
    bStop.store(true, std::memory_order_release);
    while (bRunning.load(std::memory_order_acquire)) SystemThread::Sleep(10);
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

private:
  // The thread runs on its own once started; the running flag, cleared as its last act on the
  // reader, is what a stop waits for.
  bool Start() {
    ThreadHandle* pHandle = SystemThread::CreateSuspended(&Reader::Entry, this, "CameraCapture");
    if (!pHandle) return false;
    bRunning.store(true, std::memory_order_release);
    SystemThread::Resume(pHandle);
    SystemThread::Close(pHandle);
    return true;
  }

  static unsigned int Entry(void* pArgument) {
    Reader* pSelf = static_cast<Reader*>(pArgument);
    pSelf->Run();
    pSelf->bRunning.store(false, std::memory_order_release);
    return 0;
  }

  void Run() {
    while (!bStop.load(std::memory_order_acquire)) {
      if (!oSource.ReadFrame(iStream, pReading, kReadTimeout)) continue;
      CriticalSectionLock oHold(oFrameLock);
      unsigned char* const p = pNewest;
      pNewest = pReading;
      pReading = p;
      bNewFrame = true;
    }
  }

  CameraSource& oSource;
  unsigned int const iDevice;
  int iStream = -1;
  unsigned int iFrameWidth = 0;
  unsigned int iFrameHeight = 0;
  unsigned int iFrameSize = 0;  // bytes of each buffer
  std::atomic<bool> bStop{false};
  std::atomic<bool> bRunning{false};
  CriticalSection oFrameLock;        // pNewest and bNewFrame
  // The buffers are swapped by pointer: the blocks only own them.
  std::unique_ptr<unsigned char[]> pReadingBlock;
  std::unique_ptr<unsigned char[]> pNewestBlock;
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
  delete pReader;
  pReader = new (std::nothrow) Reader(CameraSource::Get(), iDevice);
  if (!pReader) return false;
  if (pReader->Open(iWidth, iHeight, iFrameTime)) return true;
  delete pReader;
  pReader = nullptr;
  return false;
}

bool CameraCapture::IsSetup(unsigned int iDevice) {
  CriticalSectionLock oHold(oLock);
  return pReader && pReader->GetDevice() == iDevice;
}

void CameraCapture::Stop() {
  CriticalSectionLock oHold(oLock);
  delete pReader;
  pReader = nullptr;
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
