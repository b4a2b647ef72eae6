/*
 * Gives scripts control of the kernel's video capture device through a table of named functions.
 * Each binding fetches the device anew on its call; without one the setters do nothing and the
 * getters answer 0, an empty name or false. Numbers from a script are masked or limited before
 * they are narrowed to the device's small integer types. The package object hands out the table by
 * count and index, which is how the functions in the unnamed namespace are reached from outside.
 */
#include "HighLevel/Scripting/AIScriptAPI_Video.h"

#include <lua.h>

#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Graphics/GFXPixelMap.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "LowLevel/Video/VIDDevice.h"

namespace Veldra::EngineCore {

AIScriptAPI_Video AIScriptAPI_Video::oThePackage;

namespace {

using B = ScriptBinding;

// Both limits fit the types they are cast to later, 1024 in 16 bits and 60 in 8, so the casts lose
// nothing.
constexpr int kMaxCaptureSide = 1024;
constexpr int kMaxCaptureRate = 60;

VIDDevice* GetDevice() { return Kernel::GetInstance()->GetVideoDevice(); }

// The argument truncated toward zero, then limited to [0, iMax].
int ReadLimited(lua_State* L, int i, int iMax) {
  int const iValue = B::ReadInteger(L, i);
  return iValue < 0 ? 0 : (iValue > iMax ? iMax : iValue);
}

// Devices are numbered in 8 bits: 256 names device 0 again.
unsigned char ReadDeviceIndex(lua_State* L, int i) { return static_cast<unsigned char>(B::ReadUnsigned(L, i) & 0xFF); }

int GetCaptureDeviceCount(lua_State* L) {
  VIDDevice* p = GetDevice();
  B::PushUnsigned(L, p ? p->GetCaps().iDeviceCount : 0);
  return 1;
}

int GetCaptureDeviceNameAt(lua_State* L) {
  VIDDevice* p = GetDevice();
  B::PushText(L, p ? p->GetCaptureDeviceName(ReadDeviceIndex(L, 1)) : "");
  return 1;
}

int SetActiveCaptureDevice(lua_State* L) {
  if (VIDDevice* p = GetDevice()) p->CaptureSetDesiredDevice(ReadDeviceIndex(L, 1));
  return 0;
}

// The name is a resource name as it stands: no model namespace is put in front.
int StartCaptureToPixelMap(lua_State* L) {
  VIDDevice* p = GetDevice();
  ResourceFactory* pFactory = Kernel::GetInstance()->GetResourceFactory();
  ConstString const sName = B::ReadText(L, 1);
  // A map is looked up only when both device and factory exist, so a non-null map also proves that
  // p may be used below. Asking for the pixel map type is what justifies the cast.
  Resource* pMap = p && pFactory ? pFactory->GetResource(Resource::kTypePixelMap, sName) : nullptr;
  bool bOK = false;
  if (pMap) {
    bOK = p->CaptureToPixelMapStart(static_cast<GFXPixelMap*>(pMap));
    // Gives back the reference from the lookup whether or not the capture started; skipping it on
    // failure would leak the map.
    pMap->Release();
  }
  B::PushBoolean(L, bOK);
  return 1;
}

int StopCapture(lua_State*) {
  if (VIDDevice* p = GetDevice()) p->CaptureToPixelMapStop();
  return 0;
}

int GetCaptureWidth(lua_State* L) {
  // The zeros are the answer when there is no device. The device reports both sides together, and
  // the one not asked for is dropped.
  unsigned short iWidth = 0, iHeight = 0;
  if (VIDDevice* p = GetDevice()) p->CaptureGetImageSize(iWidth, iHeight);
  B::PushUnsigned(L, iWidth);
  return 1;
}

int GetCaptureHeight(lua_State* L) {
  unsigned short iWidth = 0, iHeight = 0;
  if (VIDDevice* p = GetDevice()) p->CaptureGetImageSize(iWidth, iHeight);
  B::PushUnsigned(L, iHeight);
  return 1;
}

int GetCaptureHorizontalFlip(lua_State* L) {
  VIDDevice* p = GetDevice();
  B::PushBoolean(L, p && p->CaptureGetHorizontalFlip());
  return 1;
}

int SetCaptureWidth(lua_State* L) {
  if (VIDDevice* p = GetDevice()) {
    // The limit comes before the cast: 5000 becomes 1024 and -5 becomes 0, whereas a bare cast
    // would wrap 65536 to 0.
    p->CaptureSetDesiredWidth(static_cast<unsigned short>(ReadLimited(L, 1, kMaxCaptureSide)));
  }
  return 0;
}

int SetCaptureHeight(lua_State* L) {
  if (VIDDevice* p = GetDevice()) {
    p->CaptureSetDesiredHeight(static_cast<unsigned short>(ReadLimited(L, 1, kMaxCaptureSide)));
  }
  return 0;
}

// The device takes 0 as 1.
int SetCaptureRate(lua_State* L) {
  if (VIDDevice* p = GetDevice()) {
    // 300 is limited to 60 here; cut straight to 8 bits it would become 44.
    p->CaptureSetDesiredRate(static_cast<unsigned char>(ReadLimited(L, 1, kMaxCaptureRate)));
  }
  return 0;
}

int SetCaptureHorizontalFlip(lua_State* L) {
  if (VIDDevice* p = GetDevice()) p->CaptureSetHorizontalFlip(B::ReadBoolean(L, 1));
  return 0;
}

// Each row ties a script name to its callback and names the results and arguments. A new binding
// needs a row here to be reachable, and its names should match what the callback reads and pushes.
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

// Derived from the array, so it follows when rows are added or removed.
unsigned int AIScriptAPI_Video::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }

// The index is not checked: it must be below GetFunctionCount(). The row is static, so the pointer
// stays valid.
ScriptAPIFunction const* AIScriptAPI_Video::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }

}  // namespace Veldra::EngineCore
