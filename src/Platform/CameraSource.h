#pragma once
// Where camera frames come from: the system's video capture devices (V4L2 through libv4l2, which
// converts whatever the camera sends), or a stand-in a test installs. A source lists its devices by
// index and opens streams of frames, each frame width x height pixels of three bytes B, G, R, rows
// from the bottom of the picture up, as every texture lays them out.
//
// A source may be asked from several threads at once: listing on the main thread while a capture
// thread waits for frames of a stream it opened.

namespace Veldra::Platform {

class CameraSource {
public:
  // Devices beyond this many are not listed.
  static constexpr unsigned int kMaxDevices = 20;

  // The test's source while one is set, else the system's cameras.
  static CameraSource& Get();
  // Tests: frames from this source in place of the system's; null gives the system's back. The
  // source must outlive every stream opened from it.
  static void SetForTesting(CameraSource* pSource);

  virtual ~CameraSource() = default;

  // The capture devices present now, at most kMaxDevices.
  virtual unsigned int GetDeviceCount() = 0;
  // The name of device iDevice cut to iSize - 1 characters and ended by a zero; "" for a device
  // that is not present. iSize is at least 1.
  virtual void GetDeviceName(unsigned int iDevice, char* pName, unsigned int iSize) = 0;
  // Opens device iDevice for frames of about iWidth x iHeight, one every iFrameTime hundreds of
  // nanoseconds (0: as often as the device likes). The size the device gives is written back; it is
  // never 0. A stream number of the source's own, or -1 when the device cannot give such frames.
  virtual int Open(unsigned int iDevice, unsigned int& iWidth, unsigned int& iHeight, unsigned int iFrameTime) = 0;
  // Waits at most iTimeout milliseconds for the stream's next frame and writes it to pFrame
  // (width x height x 3 bytes, the size Open gave). False, pFrame in any state, when none came.
  virtual bool ReadFrame(int iStream, unsigned char* pFrame, unsigned int iTimeout) = 0;
  virtual void Close(int iStream) = 0;
};

}  // namespace Veldra::Platform
