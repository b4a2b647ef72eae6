#pragma once
// The camera-capture device, as far as the kernel drives it today: made ready at kernel start,
// its capture stopped and the device destroyed at shut-down. It opens no camera yet, so no capture
// ever runs.

namespace Veldra::EngineCore {

class VIDDevice {
public:
  // Ready at once, capturing nothing.
  VIDDevice();
  ~VIDDevice();
  VIDDevice(VIDDevice const&) = delete;
  VIDDevice& operator=(VIDDevice const&) = delete;

  bool IsInitialized() const { return bInitialized; }
  bool IsCapturing() const { return false; }
  // The newest frame's size, and its pixels at 4 bytes a pixel into a buffer of iSize bytes; without
  // a capture 0 x 0 and false.
  bool CaptureGetImageSize(unsigned short& iWidth, unsigned short& iHeight) const {
    iWidth = iHeight = 0;
    return false;
  }
  bool CaptureGetImageData(unsigned char*, unsigned int) const { return false; }
  // Stops a running capture; none runs.
  void CaptureStop() {}
  // Each game frame, and when a game starts; nothing to do while no capture runs.
  void Update() {}
  void Reset() {}

private:
  bool bInitialized;
};

}  // namespace Veldra::EngineCore
