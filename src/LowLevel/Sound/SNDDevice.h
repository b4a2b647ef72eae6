#pragma once
// The sound device, as far as the kernel drives it today: made at kernel start, not started (the
// host starts it when it loads a pack), shut down and destroyed at shut-down. It opens no sound
// output yet, so a kernel starts without a sound card.

namespace Veldra::EngineCore {

class SNDDevice {
public:
  // Not started.
  SNDDevice();
  ~SNDDevice();
  SNDDevice(SNDDevice const&) = delete;
  SNDDevice& operator=(SNDDevice const&) = delete;

  // Marks the device not started; true.
  bool Shutdown();
  bool IsInitialized() const { return bInitialized; }

private:
  bool bInitialized;
};

}  // namespace Veldra::EngineCore
