#pragma once
// The graphics device, as far as the kernel and the game drive it today: made closed at kernel
// start, shut down and destroyed at shut-down, the few operations of the rendering pass, and the
// settings that the game's options change (programs, swap interval, texture anisotropy and mip-map
// bias, viewport rotation, full screen). No back end exists yet: an opened device has no window,
// context or driver and draws nothing, and the settings are only kept for the back end to apply.

namespace Veldra::EngineCore {

class GFXRenderTarget;

class GFXDevice {
public:
  enum Driver : unsigned char {
    kDriverNone = 0,
    kDriverOpenGL = 1,
    kDriverDirect3D9 = 4,
  };

  // Closed, windowed, swap interval 0, anisotropy 1, mip-map bias 0, no rotation.
  GFXDevice();
  // Gives up the current render target.
  ~GFXDevice();
  GFXDevice(GFXDevice const&) = delete;
  GFXDevice& operator=(GFXDevice const&) = delete;

  // Opens the device; with no back end it opens headless, without a driver. True.
  bool Init();
  // True from a successful Init until Shutdown.
  bool IsInitialized() const { return bInitialized; }
  // Leaves full screen and closes an open device; nothing when it is closed. True.
  bool Shutdown();
  Driver GetDriver() const { return static_cast<Driver>(iDriver); }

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

  // 0 to 3 frames between swaps; false, nothing changed, for another value.
  bool SetSwapInterval(int iInterval);
  // Stores the interval as it is and, on the OpenGL driver with the swap-control extension, hands
  // it to the extension directly (the device's own range is not applied).
  void SetSwapIntervalDirect(int iInterval);
  int GetSwapInterval() const { return iSwapInterval; }
  void SetTextureAnisotropy(unsigned int iLevel) { iTextureAnisotropy = iLevel; }
  unsigned int GetTextureAnisotropy() const { return iTextureAnisotropy; }
  void SetTextureMipmapBias(float fBias) { fTextureMipmapBias = fBias; }
  float GetTextureMipmapBias() const { return fTextureMipmapBias; }
  // Degrees: 0, -90, 180 or 90.
  void SetViewportRotation(short iDegrees) { iViewportRotation = iDegrees; }
  short GetViewportRotation() const { return iViewportRotation; }

  // False while the device is closed.
  bool SwitchToFullScreen(unsigned short iWidth, unsigned short iHeight);
  bool SwitchToWindowed();
  bool IsFullScreen() const { return bFullScreen; }
  unsigned short GetFullScreenWidth() const { return iFullScreenWidth; }
  unsigned short GetFullScreenHeight() const { return iFullScreenHeight; }

private:
  GFXRenderTarget* pRenderTarget;  // counted
  bool bInitialized;
  unsigned char iDriver;
  bool bVertexProgramsEnabled;
  bool bFragmentProgramsEnabled;
  int iSwapInterval;
  unsigned int iTextureAnisotropy;
  float fTextureMipmapBias;
  short iViewportRotation;
  bool bFullScreen;
  unsigned short iFullScreenWidth;
  unsigned short iFullScreenHeight;
};

}  // namespace Veldra::EngineCore
