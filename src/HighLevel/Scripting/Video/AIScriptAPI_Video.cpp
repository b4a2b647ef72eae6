/*
 * Exposes the kernel's camera capture to Lua as the `video` package. Each binding reads its
 * arguments from the Lua stack, calls the matching function in VideoOperations, pushes the result
 * if there is one and returns how many values it pushed. The bindings keep no state of their own.
 * The engine reaches them through the package object, which serves the rows of kFunctions by
 * index.
 */
#include "HighLevel/Scripting/Video/AIScriptAPI_Video.h"

#include <lua.h>

#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "HighLevel/Scripting/Video/AIScriptAPI_Video_Operations.h"
#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

// The package object holds no table itself. kFunctions is a constant expression, so its rows are
// ready whatever the order in which static objects are built.
AIScriptAPI_Video AIScriptAPI_Video::oThePackage;

namespace {

using B = ScriptBinding;
namespace Ops = VideoOperations;

// Devices are numbered in 8 bits: 256 names device 0 again.
unsigned char ReadDeviceIndex(lua_State* L, int i) { return static_cast<unsigned char>(B::ReadUnsigned(L, i) & 0xFF); }

int GetCaptureDeviceCount(lua_State* L) {
  B::PushUnsigned(L, Ops::GetCaptureDeviceCount());
  return 1;
}

int GetCaptureDeviceNameAt(lua_State* L) {
  B::PushText(L, Ops::GetCaptureDeviceNameAt(ReadDeviceIndex(L, 1)));
  return 1;
}

int SetActiveCaptureDevice(lua_State* L) {
  Ops::SetActiveCaptureDevice(ReadDeviceIndex(L, 1));
  return 0;
}

int StartCaptureToPixelMap(lua_State* L) {
  // The temporary String lives until the whole statement ends, so its buffer stays valid during
  // the call.
  B::PushBoolean(L, Ops::StartCaptureToPixelMap(String(B::ReadText(L, 1)).GetBuffer()));
  return 1;
}

int StopCapture(lua_State*) {
  Ops::StopCapture();
  return 0;
}

int GetCaptureWidth(lua_State* L) {
  // Both sides may start unset because GetCaptureSize stores 0 in them first, even without a
  // device.
  unsigned short iWidth, iHeight;
  Ops::GetCaptureSize(iWidth, iHeight);
  B::PushUnsigned(L, iWidth);
  return 1;
}

int GetCaptureHeight(lua_State* L) {
  unsigned short iWidth, iHeight;
  Ops::GetCaptureSize(iWidth, iHeight);
  B::PushUnsigned(L, iHeight);
  return 1;
}

int GetCaptureHorizontalFlip(lua_State* L) {
  B::PushBoolean(L, Ops::GetCaptureHorizontalFlip());
  return 1;
}

int SetCaptureWidth(lua_State* L) {
  // Negative, oversized and NaN values may be passed on as they are, since Ops brings them into
  // range before converting them.
  Ops::SetCaptureWidth(B::ReadNumber(L, 1));
  return 0;
}

int SetCaptureHeight(lua_State* L) {
  Ops::SetCaptureHeight(B::ReadNumber(L, 1));
  return 0;
}

int SetCaptureRate(lua_State* L) {
  Ops::SetCaptureRate(B::ReadNumber(L, 1));
  return 0;
}

int SetCaptureHorizontalFlip(lua_State* L) {
  Ops::SetCaptureHorizontalFlip(B::ReadBoolean(L, 1));
  return 0;
}

// A row's place is its index in GetFunctionAt. Each row pairs the name scripts call with its
// binding, then names the result and the argument; an empty text stands where there is none. The
// argument texts must be kept in step with what the binding reads, as nothing here compares the
// two.
constexpr ScriptAPIFunction kFunctions[] = {
    {"getCaptureDeviceCount", &GetCaptureDeviceCount, "nCount", "", "", 0},
    {"getCaptureDeviceNameAt", &GetCaptureDeviceNameAt, "sName", "nIndex", "", 0},
    {"setActiveCaptureDevice", &SetActiveCaptureDevice, "", "nIndex", "", 0},
    {"startCaptureToPixelMap", &StartCaptureToPixelMap, "bOK", "sPixelMapName", "", 0},
    {"stopCapture", &StopCapture, "", "", "", 0},
    {"getCaptureWidth", &GetCaptureWidth, "nWidth", "", "", 0},
    {"getCaptureHeight", &GetCaptureHeight, "nHeight", "", "", 0},
    {"getCaptureHorizontalFlip", &GetCaptureHorizontalFlip, "bFlip", "", "", 0},
    {"setCaptureWidth", &SetCaptureWidth, "", "nWidth", "", 0},
    {"setCaptureHeight", &SetCaptureHeight, "", "nHeight", "", 0},
    {"setCaptureRate", &SetCaptureRate, "", "nRate", "", 0},
    {"setCaptureHorizontalFlip", &SetCaptureHorizontalFlip, "", "bFlip", "", 0},
};

}  // namespace

// Derived from the array, so a new row is counted without further edits.
unsigned int AIScriptAPI_Video::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }

// The index is not checked: callers must stay below GetFunctionCount().
ScriptAPIFunction const* AIScriptAPI_Video::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }

}  // namespace Veldra::EngineCore
