#pragma once
// The camera device's capture state: which camera captures, whether it runs and whether its
// pictures are mirrored, and the conversion of the camera's frames (three bytes B, G, R a pixel,
// rows bottom-up) into the engine's four-byte pixels R, G, B, A. The frames themselves are read by
// the platform capture's own thread; this thread object is never started.
//
// The main thread starts and stops capture; the motion-zone worker also asks for the image size
// and data from its thread. Every capture member takes the lock, which the caller may also hold
// around several calls (Lock, Unlock).

#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/Thread.h"
#include "Platform/CameraCapture.h"

namespace Veldra::EngineCore {

class VIDDeviceThread : public Thread {
public:
  // Not started; mirroring on.
  VIDDeviceThread();
  // Stops the capture, waits for the thread should anything have started it, and writes
  // "VIDDeviceThread::Exit\n" to the debugger output.
  ~VIDDeviceThread() override;
  VIDDeviceThread(VIDDeviceThread const&) = delete;
  VIDDeviceThread& operator=(VIDDeviceThread const&) = delete;

  // Starts capture when none runs; answers whether capture runs.
  bool CaptureStart(unsigned char iDevice, unsigned short iWidth, unsigned short iHeight, unsigned char iRate);
  void CaptureStop();
  // Applies to the frames converted from now on.
  void CaptureEnableHorizontalFlip(bool bEnable);
  bool IsCapturing();
  void Lock() { oLock.Lock(); }
  void Unlock() { oLock.Unlock(); }

  // The camera's frame size while capture runs; 0 x 0 and false otherwise.
  bool CaptureGetImageSize(unsigned short& iWidth, unsigned short& iHeight);
  // The newest frame, converted to width x height x 4 bytes (mirrored when asked, byte 3 of each
  // pixel left as it was), when one came since the last call. False, nothing written, when capture
  // does not run, no new frame came, or the picture would not fit iSize bytes.
  bool CaptureGetImageData(unsigned char* pDestination, unsigned int iSize);

  // Converters: (source, its length in bytes, destination, mirror each row, rows from the last,
  // width in pixels). The source's whole rows are converted; a width of 0 converts nothing. The
  // destination's three-byte pixels are the source's colour bytes reversed (RGB24) or the 5-6-5
  // word's red, green, blue (RGB16, the word little-endian); the four-byte forms leave byte 3 alone.
  // YUY2 groups Y0 U Y1 V give two pixels each.
  static void RGB24ToRGB24(unsigned char const* pSource, unsigned int iLength, unsigned char* pDestination,
                           bool bMirror, bool bFlip, unsigned int iWidth);
  static void RGB24ToRGB32(unsigned char const* pSource, unsigned int iLength, unsigned char* pDestination,
                           bool bMirror, bool bFlip, unsigned int iWidth);
  static void RGB16ToRGB24(unsigned char const* pSource, unsigned int iLength, unsigned char* pDestination,
                           bool bMirror, bool bFlip, unsigned int iWidth);
  static void RGB16ToRGBA32(unsigned char const* pSource, unsigned int iLength, unsigned char* pDestination,
                            bool bMirror, bool bFlip, unsigned int iWidth);
  static void YUY2ToRGB24(unsigned char const* pSource, unsigned int iLength, unsigned char* pDestination,
                          bool bMirror, bool bFlip, unsigned int iWidth);
  static void YUY2ToRGBA32(unsigned char const* pSource, unsigned int iLength, unsigned char* pDestination,
                           bool bMirror, bool bFlip, unsigned int iWidth);

protected:
  // Sleeps in 100 ms steps until stop is asked.
  unsigned int Run() override;

private:
  // Without the graphics device's main window, the warning "You must have a main window in order
  // to use video device..." (category 0) and false. Otherwise sets the camera up (a frame time of
  // 1 / rate) and logs its size; false when it cannot be set up.
  bool InternalCaptureStart(unsigned char iDevice, unsigned short iWidth, unsigned short iHeight, unsigned char iRate);
  void InternalCaptureStop();

  std::atomic<bool> bStopRequested;
  bool bCapturing;
  unsigned char iDevice;  // the device capture was started on
  bool bHorizontalFlip;
  Mutex oLock;
  Buffer oFrame;  // the newest frame as the camera gave it, reused between frames
  Platform::CameraCapture oCapture;
};

}  // namespace Veldra::EngineCore
