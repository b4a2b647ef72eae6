#pragma once
// The graphics device, as far as the kernel drives it today: made closed at kernel start, shut down
// and destroyed at shut-down, and the few operations of the rendering pass. It opens no window or
// context yet, so it stays closed: a kernel starts without a display, and its rendering pass stops
// before it would draw.

namespace Veldra::EngineCore {

class GFXRenderTarget;

class GFXDevice {
public:
  // Closed.
  GFXDevice();
  // Gives up the current render target.
  ~GFXDevice();
  GFXDevice(GFXDevice const&) = delete;
  GFXDevice& operator=(GFXDevice const&) = delete;

  // True from a successful opening until Shutdown; never, while no back end exists.
  bool IsInitialized() const { return bInitialized; }
  // Closes an open device; nothing when it is closed. True.
  bool Shutdown();

  GFXRenderTarget* GetRenderTarget() const { return pRenderTarget; }
  // Makes the target current, holding one reference of it and giving up the previous one; true at
  // once when it is current already. Null leaves no target current.
  bool SetRenderTarget(GFXRenderTarget* pTarget);
  // Presents the back buffer; true.
  bool Swap() { return true; }
  // Whether programs are used where the device could do without them.
  void EnableVertexPrograms(bool bEnable) { bVertexProgramsEnabled = bEnable; }
  void EnableFragmentPrograms(bool bEnable) { bFragmentProgramsEnabled = bEnable; }
  bool AreVertexProgramsEnabled() const { return bVertexProgramsEnabled; }
  bool AreFragmentProgramsEnabled() const { return bFragmentProgramsEnabled; }

private:
  GFXRenderTarget* pRenderTarget;  // counted
  bool bInitialized;
  bool bVertexProgramsEnabled;
  bool bFragmentProgramsEnabled;
};

}  // namespace Veldra::EngineCore
