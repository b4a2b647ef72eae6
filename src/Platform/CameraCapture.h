#pragma once
// One camera's capture: a device of the current camera source (CameraSource) set up at a size, and
// a thread of the capture's own that reads its frames and keeps the newest, so that whoever asks
// gets the latest picture without waiting and a slow reader never holds the camera back.
//
// Frames are width x height pixels of three bytes B, G, R, rows from the bottom up. Set-up, stop and
// the queries may come from any thread; the members take the capture's lock, and Stop waits for the
// reader thread to end (a read waits at most 50 ms) before it closes the stream.

#include "Platform/CriticalSection.h"

namespace Veldra::Platform {

class CameraCapture {
public:
  CameraCapture();
  // Stops the capture.
  ~CameraCapture();
  CameraCapture(CameraCapture const&) = delete;
  CameraCapture& operator=(CameraCapture const&) = delete;

  // The devices of the current source and their names (cut to iSize - 1 characters).
  static unsigned int GetDeviceCount();
  static void GetDeviceName(unsigned int iDevice, char* pName, unsigned int iSize);

  // Opens the device at about that size and frame time (hundreds of nanoseconds, 0: the device's
  // own) and starts reading its frames; a capture already set up is stopped first. False, nothing
  // set up, when the device cannot be opened, the frame buffers cannot be had or the thread cannot
  // start.
  bool Setup(unsigned int iDevice, unsigned int iWidth, unsigned int iHeight, unsigned int iFrameTime);
  // Whether the capture is set up on that device.
  bool IsSetup(unsigned int iDevice);
  void Stop();

  // The frame size the device gives (0 when not set up), and its bytes: width x height x 3.
  unsigned int GetWidth();
  unsigned int GetHeight();
  unsigned int GetFrameSize();
  // Copies the newest frame when it came after the last copy: false (nothing written) when no new
  // frame came, or when it would not fit iSize bytes.
  bool TakeNewFrame(unsigned char* pDestination, unsigned int iSize);

private:
  class Reader;
  friend class Reader;

  CriticalSection oLock;
  Reader* pReader;  // owned; null when not set up
};

}  // namespace Veldra::Platform
