#pragma once
// What the `video` package does with the kernel's camera capture, once for both of its callers: the
// script bindings and the native plug-in callbacks read their arguments their own way and then call
// these. Without a video device setters do nothing and getters answer 0, false or "".

namespace Veldra::EngineCore {

namespace VideoOperations {

unsigned int GetCaptureDeviceCount();
// "" at or past the device count.
char const* GetCaptureDeviceNameAt(unsigned char iIndex);
// Ignored by the device while it captures.
void SetActiveCaptureDevice(unsigned char iIndex);
// The pixel map is named as it stands: no model namespace is put in front. False when no pixel map
// has the name or the device cannot capture into it.
bool StartCaptureToPixelMap(char const* pName);
void StopCapture();
// 0, 0 unless a capture runs.
void GetCaptureSize(unsigned short& iWidth, unsigned short& iHeight);
bool GetCaptureHorizontalFlip();
// Sides held in [0, 1024] and the rate in [0, 60] before they are truncated (NaN is 0); the device
// takes a rate of 0 as 1.
void SetCaptureWidth(float fWidth);
void SetCaptureHeight(float fHeight);
void SetCaptureRate(float fRate);
void SetCaptureHorizontalFlip(bool bFlip);

}  // namespace VideoOperations
}  // namespace Veldra::EngineCore
