#pragma once
// The camera device: captures pictures from a camera and hands them on in two ways, as one texture
// shared by every camera-view HUD element (kept alive by a count of references), and as the pixels
// of one pixel map a script chose, refreshed at the desired rate. Capture runs while either has a
// user: the first texture reference or pixel-map start sets the camera up with the desired device,
// size and rate; the last user gone stops it. A game reset forgets the pixel map and the desired
// values.
//
// Pictures are four bytes a pixel (R, G, B, then 255 from the buffers' pre-fill), rows bottom-up as
// in every texture, mirrored while horizontal flip is on (the default).
//
// Main thread only, except CaptureGetImageSize and CaptureGetImageData, which the motion-zone worker
// also calls from its thread (the capture thread's lock guards them).

#include <atomic>

#include "LowLevel/Core/Timer.h"
#include "LowLevel/Video/VIDDeviceThread.h"
#include "Platform/CameraSource.h"

namespace Veldra::EngineCore {

class GFXPixelMap;
class GFXTexture;

class VIDDevice {
public:
  // The cameras found by UpdateCaps.
  struct Caps {
    static constexpr unsigned int kNameStep = 8;
    static constexpr unsigned int kMaxNameLength = 255;

    unsigned char iDeviceCount;
    // Device i's name from position 8 x i, cut to 7 characters so that every name keeps its place.
    char aDeviceNames[512];
    // The whole names, by device.
    char aFullDeviceNames[Platform::CameraSource::kMaxDevices][kMaxNameLength + 1];
  };

  // Not capturing; 320 x 240 at 15 frames a second on device 0, mirrored; the caps filled.
  VIDDevice();
  // Stops capture when initialised.
  ~VIDDevice();
  VIDDevice(VIDDevice const&) = delete;
  VIDDevice& operator=(VIDDevice const&) = delete;

  // Fills the caps again; true.
  bool Init();
  // Stops capture when initialised; true.
  bool Shutdown();
  // Both may be asked from the motion-zone worker too.
  bool IsInitialized() const { return bInitialized.load(std::memory_order_acquire); }
  bool IsCapturing() const { return bCapturing.load(std::memory_order_acquire); }
  Caps const& GetCaps() const { return oCaps; }
  // The cameras present now, at most 20, into the caps.
  void UpdateCaps();
  // The whole name of device i; "" at or past the device count.
  char const* GetCaptureDeviceName(unsigned int iDevice) const;

  // A game reset: the pixel map is let go (capture stops unless a texture reference is held) and
  // the desired device, size and rate return to their defaults. Answers false.
  bool Reset();
  // Each frame: copies the newest picture into the pixel map at most at the desired rate, when it
  // fits. False only when not initialised.
  bool Update();

  // A camera view's reference on the texture: false unless initialised and capture runs or can
  // start.
  bool CaptureToTextureAddRef();
  // Drops one reference; the last one (or a count below 2) stops capture unless a pixel map takes
  // the pictures.
  void CaptureToTextureRelease();
  // The pictures go to this pixel map (one reference held), replacing the one before, through a
  // buffer of its size filled with opaque black. False for null, when not initialised, when capture
  // cannot start, or when the buffer cannot be had (the pixel map is let go again, and capture stops
  // unless a texture reference is held).
  bool CaptureToPixelMapStart(GFXPixelMap* pPixelMap);
  // Lets the pixel map go; capture stops unless a texture reference is held.
  void CaptureToPixelMapStop();
  // Lets go of the texture, the pixel map and the buffers, and stops the camera.
  void CaptureStop();

  // The picture size while capture runs; 0 x 0 and false otherwise.
  bool CaptureGetImageSize(unsigned short& iWidth, unsigned short& iHeight);
  // The newest picture (width x height x 4 bytes) when one came since the last call; false, nothing
  // written, when capture does not run, no new picture came or it would not fit iSize bytes.
  bool CaptureGetImageData(unsigned char* pDestination, unsigned int iSize);
  // The camera texture with the newest picture in its lower-left corner, made or grown to the next
  // powers of two of the picture size; null when capture does not run, no reference is held or the
  // texture cannot be made.
  GFXTexture* CaptureGetTexture();
  GFXPixelMap* CaptureGetPixelMap() const { return pPixelMap; }

  // The desired values, used at the next start. A rate of 0 is taken as 1; the device is not
  // changed while capture runs.
  void CaptureSetDesiredRate(unsigned char iRate);
  void CaptureSetDesiredWidth(unsigned short iWidth) { iDesiredWidth = iWidth; }
  void CaptureSetDesiredHeight(unsigned short iHeight) { iDesiredHeight = iHeight; }
  void CaptureSetDesiredDevice(unsigned char iDevice);
  unsigned char CaptureGetDesiredRate() const { return iDesiredRate; }
  unsigned short CaptureGetDesiredWidth() const { return iDesiredWidth; }
  unsigned short CaptureGetDesiredHeight() const { return iDesiredHeight; }
  unsigned char CaptureGetDesiredDevice() const { return iDesiredDevice; }
  // Applies to the next pictures.
  void CaptureSetHorizontalFlip(bool bFlip);
  bool CaptureGetHorizontalFlip() const { return bHorizontalFlip; }

private:
  friend struct VIDDeviceTestAccess;

  // Answers the capturing flag, starting the camera first when initialised and not capturing.
  bool CaptureStart();
  // Drops the texture and its buffer when it cannot show the picture, and (re)makes them when they
  // are smaller than the picture: false when there is no texture afterwards.
  bool CheckTexture();
  void ReleaseTexture();
  void ReleasePixelMap();

  Caps oCaps;
  std::atomic<bool> bInitialized;
  std::atomic<bool> bCapturing;
  bool bHorizontalFlip;
  VIDDeviceThread oThread;
  unsigned int iTextureReferences;
  // Four bytes for each texel of the texture, whatever its format: the pictures are converted to
  // four bytes a pixel before they are uploaded.
  unsigned char* pTexturePixels;  // counted block
  unsigned int iTexturePixelsSize;
  GFXTexture* pTexture;            // a temporary texture, one reference
  unsigned int* pPixelMapPixels;   // counted block, the pixel map's width x height
  GFXPixelMap* pPixelMap;          // one reference
  Timer oRateTimer;
  unsigned short iDesiredWidth;
  unsigned short iDesiredHeight;
  unsigned char iDesiredRate;  // frames a second, never 0
  unsigned char iDesiredDevice;
  // Tests: the texture format used in place of the graphics device's default (0: the default).
  unsigned char iTextureFormatOverride;
};

}  // namespace Veldra::EngineCore
