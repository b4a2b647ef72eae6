/*
 * Runs the kernel's one camera device for the script and native callers. Each function fetches the
 * device afresh and tests it for null, so no pointer is kept between calls. Setters bring their
 * numbers into range before handing them to the device, and starting a capture first looks up the
 * target pixel map by name in the resource factory.
 */
#include "HighLevel/Scripting/Video/AIScriptAPI_Video_Operations.h"

#include "Kernel/Kernel.h"
#include "LowLevel/Graphics/GFXPixelMap.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "LowLevel/Video/VIDDevice.h"

namespace Veldra::EngineCore::VideoOperations {

namespace {

// These limits also keep the narrowing casts below exact: 1024 fits an unsigned short and 60 an
// unsigned char.
constexpr float kMaxCaptureSide = 1024.0f;
constexpr float kMaxCaptureRate = 60.0f;

VIDDevice* GetDevice() { return Kernel::GetInstance()->GetVideoDevice(); }

unsigned int Limit(float fValue, float fMax) {
  // Written as a negated test so that NaN, which fails every comparison, ends up here with zero
  // and the negatives. Limiting before the cast matters, because converting a float outside the
  // integer's range is undefined. With a maximum of 60, 29.97 gives 29 and 90 gives 60.
  if (!(fValue > 0.0f)) return 0;
  return static_cast<unsigned int>(fValue < fMax ? fValue : fMax);
}

}  // namespace

unsigned int GetCaptureDeviceCount() {
  VIDDevice const* p = GetDevice();
  return p ? p->GetCaps().iDeviceCount : 0u;
}

char const* GetCaptureDeviceNameAt(unsigned char iIndex) {
  VIDDevice const* p = GetDevice();
  return p ? p->GetCaptureDeviceName(iIndex) : "";
}

void SetActiveCaptureDevice(unsigned char iIndex) {
  if (VIDDevice* p = GetDevice()) p->CaptureSetDesiredDevice(iIndex);
}

bool StartCaptureToPixelMap(char const* pName) {
  VIDDevice* p = GetDevice();
  ResourceFactory* pFactory = Kernel::GetInstance()->GetResourceFactory();
  // The factory is asked only when there is a device, so a non-null pMap also means that p can be
  // used below.
  Resource* pMap = p && pFactory ? pFactory->GetResource(Resource::kTypePixelMap, String(pName)) : nullptr;
  if (!pMap) return false;
  bool const bOK = p->CaptureToPixelMapStart(static_cast<GFXPixelMap*>(pMap));
  // Gives back the reference taken by the lookup, whether or not the capture started.
  pMap->Release();
  return bOK;
}

void StopCapture() {
  if (VIDDevice* p = GetDevice()) p->CaptureToPixelMapStop();
}

void GetCaptureSize(unsigned short& iWidth, unsigned short& iHeight) {
  // Cleared first so that callers get 0, 0 when there is no device to fill them in.
  iWidth = iHeight = 0;
  if (VIDDevice* p = GetDevice()) p->CaptureGetImageSize(iWidth, iHeight);
}

bool GetCaptureHorizontalFlip() {
  VIDDevice const* p = GetDevice();
  return p && p->CaptureGetHorizontalFlip();
}

void SetCaptureWidth(float fWidth) {
  if (VIDDevice* p = GetDevice()) p->CaptureSetDesiredWidth(static_cast<unsigned short>(Limit(fWidth, kMaxCaptureSide)));
}

void SetCaptureHeight(float fHeight) {
  if (VIDDevice* p = GetDevice()) p->CaptureSetDesiredHeight(static_cast<unsigned short>(Limit(fHeight, kMaxCaptureSide)));
}

void SetCaptureRate(float fRate) {
  if (VIDDevice* p = GetDevice()) p->CaptureSetDesiredRate(static_cast<unsigned char>(Limit(fRate, kMaxCaptureRate)));
}

void SetCaptureHorizontalFlip(bool bFlip) {
  if (VIDDevice* p = GetDevice()) p->CaptureSetHorizontalFlip(bFlip);
}

}  // namespace Veldra::EngineCore::VideoOperations
