// The native callbacks of the `video` package. Device numbers keep their low 8 bits; a number past
// the name table names no device and reads "".

#include "HighLevel/Scripting/Video/AINativeAPI_Video.h"

#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/Video/AIScriptAPI_Video_Operations.h"

namespace Veldra::EngineCore::NativeVideo {

namespace {

using Value = VoxX::AIVariable;
namespace Ops = VideoOperations;

// Hands the number on as it was read; the limits are applied in Ops, so both kinds of caller get
// the same ones.
float FloatOf(int iArgumentCount, Value const* pArguments) { return NativeArguments(iArgumentCount, pArguments).GetFloat(0); }

// Native arguments count from 0, while the script binding reads the same device number at index 1.
unsigned char DeviceOf(int iArgumentCount, Value const* pArguments) {
  return NativeArguments(iArgumentCount, pArguments).GetUInt8(0);
}

}  // namespace

int GetCaptureDeviceCount(int, Value const*, Value* pResults) {
  // Plug-in numbers are floats, so the count is converted before it is written.
  return PutNumber(pResults, static_cast<float>(Ops::GetCaptureDeviceCount()));
}

int GetCaptureDeviceNameAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  SetNativeResultString(pResults[0], Ops::GetCaptureDeviceNameAt(DeviceOf(iArgumentCount, pArguments)));
  return 1;
}

// Answers 0 because nothing is written to the results. The plug-in is not told whether the device
// took the choice.
int SetActiveCaptureDevice(int iArgumentCount, Value const* pArguments, Value*) {
  Ops::SetActiveCaptureDevice(DeviceOf(iArgumentCount, pArguments));
  return 0;
}

int StartCaptureToPixelMap(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // The one false covers several cases: no video device, no resource factory, no pixel map of that
  // name, or a device that refused to start.
  pResults[0].SetBooleanValue(Ops::StartCaptureToPixelMap(NativeArguments(iArgumentCount, pArguments).GetString(0)));
  return 1;
}

int StopCapture(int, Value const*, Value*) {
  Ops::StopCapture();
  return 0;
}

int GetCaptureWidth(int, Value const*, Value* pResults) {
  // Left unset on purpose of the call below: GetCaptureSize writes 0 to both before it asks the
  // device, so neither is read without a value.
  unsigned short iWidth, iHeight;
  Ops::GetCaptureSize(iWidth, iHeight);
  return PutNumber(pResults, iWidth);
}

int GetCaptureHeight(int, Value const*, Value* pResults) {
  unsigned short iWidth, iHeight;
  // The operation reports both sides at once; the width is simply dropped here.
  Ops::GetCaptureSize(iWidth, iHeight);
  return PutNumber(pResults, iHeight);
}

int GetCaptureHorizontalFlip(int, Value const*, Value* pResults) {
  pResults[0].SetBooleanValue(Ops::GetCaptureHorizontalFlip());
  return 1;
}

int SetCaptureWidth(int iArgumentCount, Value const* pArguments, Value*) {
  // Ops limits the side and drops the fraction: 640.9 becomes 640, 5000 becomes 1024 and -5
  // becomes 0.
  Ops::SetCaptureWidth(FloatOf(iArgumentCount, pArguments));
  return 0;
}

int SetCaptureHeight(int iArgumentCount, Value const* pArguments, Value*) {
  Ops::SetCaptureHeight(FloatOf(iArgumentCount, pArguments));
  return 0;
}

int SetCaptureRate(int iArgumentCount, Value const* pArguments, Value*) {
  // The rate has its own, lower limit: 75 becomes 60, and 0.5 is cut to 0.
  Ops::SetCaptureRate(FloatOf(iArgumentCount, pArguments));
  return 0;
}

int SetCaptureHorizontalFlip(int iArgumentCount, Value const* pArguments, Value*) {
  Ops::SetCaptureHorizontalFlip(NativeArguments(iArgumentCount, pArguments).GetBoolean(0));
  return 0;
}

}  // namespace Veldra::EngineCore::NativeVideo
