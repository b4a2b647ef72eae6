/*
 * Shares one camera capture between two kinds of consumer: a texture held by a reference count,
 * and a single pixel map. Whichever asks first starts the capture, and it ends when the count is
 * zero and no pixel map is attached. Frames are pulled on the caller's thread: Update copies one
 * into the pixel map at the desired rate, while CaptureGetTexture converts one when it is called.
 * Each consumer has its own staging buffer, filled with opaque black before the first frame.
 */
#include "LowLevel/Video/VIDDevice.h"

#include <cstdint>
#include <cstring>

#include "Kernel/Kernel.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXPixelMap.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

namespace {

constexpr unsigned short kDefaultWidth = 320;
constexpr unsigned short kDefaultHeight = 240;
constexpr unsigned char kDefaultRate = 15;
// Opaque black in the picture's byte order; byte 3 is never written by the converters.
constexpr unsigned char kBlackPixel[4] = {0x00, 0x00, 0x00, 0xFF};
// The largest power-of-two side a 16-bit texture side can hold.
constexpr unsigned int kLargestTextureSide = 0x8000;

// The count is in pixels, so p needs room for iPixels * 4 bytes.
void FillBlack(unsigned char* p, std::size_t iPixels) {
  for (std::size_t i = 0; i < iPixels; ++i) std::memcpy(p + i * 4, kBlackPixel, 4);
}

// A width of 320 gives 512, while 256 stays 256 instead of being doubled.
unsigned int PowerOfTwoAtLeast(unsigned int n) { return Math::IsPowerOf2(n) ? n : Math::GetNextPowerOf2(n); }

}  // namespace

VIDDevice::VIDDevice()
    : oCaps(),
      bInitialized(false),
      bCapturing(false),
      bHorizontalFlip(true),
      iTextureReferences(0),
      pTexturePixels(nullptr),
      iTexturePixelsSize(0),
      pTexture(nullptr),
      pPixelMapPixels(nullptr),
      pPixelMap(nullptr),
      iDesiredWidth(kDefaultWidth),
      iDesiredHeight(kDefaultHeight),
      iDesiredRate(kDefaultRate),
      iDesiredDevice(0),
      iTextureFormatOverride(0) {
  UpdateCaps();
  bInitialized = true;
}

VIDDevice::~VIDDevice() {
  if (bInitialized) CaptureStop();
}

bool VIDDevice::Init() {
  UpdateCaps();
  bInitialized = true;
  return true;
}

// bInitialized stays set, so capture can be started again without another Init, and the destructor
// still runs CaptureStop.
bool VIDDevice::Shutdown() {
  if (bInitialized) CaptureStop();
  return true;
}

void VIDDevice::UpdateCaps() {
  // Clearing everything first removes the names of cameras that are gone and supplies the
  // terminators the copies below rely on.
  std::memset(&oCaps, 0, sizeof oCaps);
  unsigned int iCount = Platform::CameraCapture::GetDeviceCount();
  if (iCount > Platform::CameraSource::kMaxDevices) iCount = Platform::CameraSource::kMaxDevices;
  for (unsigned int i = 0; i < iCount; ++i) {
    char* pName = oCaps.aFullDeviceNames[i];
    Platform::CameraCapture::GetDeviceName(i, pName, Caps::kMaxNameLength + 1);
    // Short names are packed into one flat array, kNameStep characters apart. At most kNameStep -
    // 1 are copied, so a longer name is cut and the zero from the memset ends it.
    std::strncpy(oCaps.aDeviceNames + i * Caps::kNameStep, pName, Caps::kNameStep - 1);
    oCaps.iDeviceCount = static_cast<unsigned char>(i + 1);
  }
}

// The pointer leads into oCaps, so the next UpdateCaps overwrites the text; an unknown index gives
// an empty string, not null.
char const* VIDDevice::GetCaptureDeviceName(unsigned int iDevice) const {
  return iDevice < oCaps.iDeviceCount ? oCaps.aFullDeviceNames[iDevice] : "";
}

// Ends only the pixel map's use: texture holders keep the capture running. The restored size and
// device wait for the next CaptureStart, but the restored rate paces Update at once.
bool VIDDevice::Reset() {
  if (pPixelMap) {
    ReleasePixelMap();
    if (iTextureReferences == 0) CaptureStop();
  }
  iDesiredWidth = kDefaultWidth;
  iDesiredHeight = kDefaultHeight;
  iDesiredRate = kDefaultRate;
  iDesiredDevice = 0;
  return false;
}

// False means only that the device is not initialised; a call that copies nothing still answers
// true.
bool VIDDevice::Update() {
  if (!bInitialized) return false;
  if (!bCapturing || !pPixelMap || !pPixelMapPixels) return true;
  oRateTimer.Update();
  // At the default rate of 15 this lets a copy through about every 67 ms. The setter turns 0 into
  // 1, so the division is defined.
  if (oRateTimer.GetElapsed() < 1.0f / static_cast<float>(iDesiredRate)) return true;
  // Restarted before the copy is tried, so a failed attempt also waits a full period.
  oRateTimer.Reset();
  unsigned short iWidth, iHeight;
  if (!CaptureGetImageSize(iWidth, iHeight)) return true;
  // A frame larger than the pixel map in either direction is skipped, not cropped.
  if (pPixelMap->GetWidth() < iWidth || pPixelMap->GetHeight() < iHeight) return true;
  unsigned int const iSize = std::uint32_t(pPixelMap->GetWidth()) * pPixelMap->GetHeight() * 4;
  // The frame is fetched before locking, so the map is not locked when there is nothing new. Rows
  // lie packed at the frame's width, which is why SetPixels gets that size and not the map's.
  if (CaptureGetImageData(reinterpret_cast<unsigned char*>(pPixelMapPixels), iSize) && pPixelMap->Lock()) {
    pPixelMap->SetPixels(pPixelMapPixels, iWidth, iHeight);
    pPixelMap->Unlock();
  }
  return true;
}

// On failure the count is unchanged, so only a successful call may be paired with a release.
bool VIDDevice::CaptureToTextureAddRef() {
  if (!bInitialized || (!bCapturing && !CaptureStart())) return false;
  ++iTextureReferences;
  return true;
}

// The last release, or a surplus one, sets the count to 0, so it cannot wrap below zero. If a
// pixel map keeps the capture alive, the texture remains until CheckTexture next runs.
void VIDDevice::CaptureToTextureRelease() {
  if (iTextureReferences >= 2) {
    --iTextureReferences;
    return;
  }
  iTextureReferences = 0;
  if (!pPixelMap) CaptureStop();
}

bool VIDDevice::CaptureToPixelMapStart(GFXPixelMap* pNewPixelMap) {
  if (!pNewPixelMap || !bInitialized) return false;
  // Comes before the old map is let go, so a camera that will not start leaves the previous map
  // attached.
  if (!bCapturing && !CaptureStart()) return false;
  ReleasePixelMap();
  pPixelMap = pNewPixelMap;
  pPixelMap->AddRef();
  unsigned int const iPixels = std::uint32_t(pPixelMap->GetWidth()) * pPixelMap->GetHeight();
  if (!AllocArray(iPixels, pPixelMapPixels)) {
    // Nobody else may want the camera either: it is not left running for no one.
    ReleasePixelMap();
    if (iTextureReferences == 0) CaptureStop();
    return false;
  }
  // The converters skip byte 3, so the alpha set here stays in force for later frames.
  FillBlack(reinterpret_cast<unsigned char*>(pPixelMapPixels), iPixels);
  return true;
}

void VIDDevice::CaptureToPixelMapStop() {
  if (!pPixelMap) return;
  ReleasePixelMap();
  if (iTextureReferences == 0) CaptureStop();
}

bool VIDDevice::CaptureStart() {
  if (!bInitialized || bCapturing) return bCapturing;
  if (!oThread.IsCapturing()) oThread.CaptureStart(iDesiredDevice, iDesiredWidth, iDesiredHeight, iDesiredRate);
  // Read back from the thread object, so the flag tells whether the camera really opened.
  bCapturing = oThread.IsCapturing();
  return bCapturing;
}

// Unconditional: it drops the texture and pixel map whoever still uses them, so callers check for
// other users first.
void VIDDevice::CaptureStop() {
  bCapturing = false;
  ReleaseTexture();
  ReleasePixelMap();
  iTextureReferences = 0;
  oThread.CaptureStop();
}

bool VIDDevice::CaptureGetImageSize(unsigned short& iWidth, unsigned short& iHeight) {
  if (bInitialized && bCapturing) return oThread.CaptureGetImageSize(iWidth, iHeight);
  iWidth = iHeight = 0;
  return false;
}

bool VIDDevice::CaptureGetImageData(unsigned char* pDestination, unsigned int iSize) {
  return bInitialized && bCapturing && oThread.CaptureGetImageData(pDestination, iSize);
}

// Every false answer from CheckTexture has left pTexture null, so null is returned then. Without a
// new frame the previous picture is returned.
GFXTexture* VIDDevice::CaptureGetTexture() {
  if (!CheckTexture()) return pTexture;
  unsigned short iWidth, iHeight;
  if (bInitialized && bCapturing && CaptureGetImageSize(iWidth, iHeight) &&
      CaptureGetImageData(pTexturePixels, iTexturePixelsSize)) {
    // Only the frame's area is updated: 320 x 240 in a 512 x 256 texture covers 0.625 of its
    // width, and the rest stays black.
    pTexture->UpdateData(pTexturePixels, 0, 0, iWidth, iHeight);
  }
  return pTexture;
}

bool VIDDevice::CheckTexture() {
  unsigned short iWidth = 0, iHeight = 0;
  if (!bCapturing || iTextureReferences == 0 || !bInitialized || !CaptureGetImageSize(iWidth, iHeight)) {
    ReleaseTexture();
    return false;
  }
  // A texture that is larger than needed is kept; only one too small in either direction is
  // rebuilt.
  if (pTexture && pTexture->GetWidth() >= iWidth && pTexture->GetHeight() >= iHeight) return true;
  ReleaseTexture();
  unsigned int const iSideX = PowerOfTwoAtLeast(iWidth), iSideY = PowerOfTwoAtLeast(iHeight);
  Kernel* pKernel = Kernel::GetInstance();
  ResourceFactory* pFactory = pKernel ? pKernel->GetResourceFactory() : nullptr;
  GFXDevice const* pDevice = pKernel ? pKernel->GetGraphicsDevice() : nullptr;
  if (!pFactory || !pDevice || iSideX > kLargestTextureSide || iSideY > kLargestTextureSide) return false;
  pTexture = static_cast<GFXTexture*>(pFactory->CreateTemporaryResource(Resource::kTypeTexture));
  if (!pTexture) return false;
  unsigned int const iFormat = iTextureFormatOverride ? iTextureFormatOverride : pDevice->GetCaps()->iPreferred32BitFormat;
  auto const eFormat = static_cast<GFXTexture::Format>(iFormat);
  // 2^15 x 2^15 texels would not count in 32 bits at four bytes each: the device's limit is lower.
  unsigned int const iPixels = iSideX * iSideY;
  // Evaluated left to right, so an oversized picture creates nothing, and a failed buffer also
  // gives back the texture just made.
  if (std::uint64_t(iPixels) * 4 > 0xFFFFFFFFu ||
      !pTexture->CreateFromMemory(eFormat, GFXTexture::kUsageDynamic, static_cast<unsigned short>(iSideX),
                                  static_cast<unsigned short>(iSideY), nullptr, 1, false, 0) ||
      !AllocArray(iPixels * 4, pTexturePixels)) {
    ReleaseTexture();
    return false;
  }
  iTexturePixelsSize = iPixels * 4;
  FillBlack(pTexturePixels, iPixels);
  return true;
}

void VIDDevice::ReleaseTexture() {
  if (pTexture) {
    pTexture->Release();
    pTexture = nullptr;
  }
  FreeArray(pTexturePixels);
  iTexturePixelsSize = 0;
}

void VIDDevice::ReleasePixelMap() {
  if (pPixelMap) {
    pPixelMap->Release();
    pPixelMap = nullptr;
  }
  FreeArray(pPixelMapPixels);
}

void VIDDevice::CaptureSetDesiredRate(unsigned char iRate) { iDesiredRate = iRate ? iRate : 1; }

// Ignored during capture, since the camera is chosen only when capture starts.
void VIDDevice::CaptureSetDesiredDevice(unsigned char iDevice) {
  if (!bCapturing) iDesiredDevice = iDevice;
}

void VIDDevice::CaptureSetHorizontalFlip(bool bFlip) {
  bHorizontalFlip = bFlip;
  oThread.CaptureEnableHorizontalFlip(bFlip);
}

}  // namespace Veldra::EngineCore
