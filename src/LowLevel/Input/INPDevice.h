#pragma once
// The input device, as far as the kernel and the game drive it today: made (and started) at kernel
// start, stopped and destroyed at shut-down, and turned with the viewport by the game's options. It
// reads no device yet, so it needs no display: a started device without a back end delivers no
// input.

namespace Veldra::EngineCore {

class INPDevice {
public:
  // Starts the device at once (Init).
  INPDevice();
  // Shutdown when the device is still started.
  ~INPDevice();
  INPDevice(INPDevice const&) = delete;
  INPDevice& operator=(INPDevice const&) = delete;

  bool Init();
  bool IsInitialized() const { return bInitialized; }
  void Shutdown();
  // Reads the frame's input; there is none to read.
  void Update() {}
  // Degrees (0, -90, 180 or 90), the rotation of the viewport that input positions follow.
  void SetViewportRotation(short iDegrees) { iViewportRotation = iDegrees; }
  short GetViewportRotation() const { return iViewportRotation; }

private:
  bool bInitialized;
  short iViewportRotation;
};

}  // namespace Veldra::EngineCore
