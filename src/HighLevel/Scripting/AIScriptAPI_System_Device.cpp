// The `system` bindings that describe the machine: system type, version and language, the graphics
// device and its capabilities, the device's identity, display resolutions, the client type, the
// wake lock, the clipboard, the local clock and the location service.

#include <lua.h>

#include <cstdint>

#include "HighLevel/Scripting/AIScriptAPI_System_Bindings.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/SystemUtils.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Location/LocationManager.h"

namespace Veldra::EngineCore::SystemBindings {

namespace {

using B = ScriptBinding;
using Caps = GFXDevice::Caps;

// What the engine answers for its own platform.
constexpr unsigned int kOSTypeLinux = 4;
// Client types as scripts see them: 0 by default, 1 for an embedded client, 2 for the editor.
constexpr unsigned int kClientTypeEditor = 2;

// The Push helpers return the number of values they pushed, which Lua takes as a binding's result
// count, so a binding can return the call directly.
int PushBoolean(lua_State* L, bool b) {
  B::PushBoolean(L, b);
  return 1;
}

int PushUnsigned(lua_State* L, unsigned int i) {
  B::PushUnsigned(L, i);
  return 1;
}

// A null pointer becomes the empty text, so the bindings that end here answer with a string and
// never with nil.
int PushText(lua_State* L, char const* p) {
  B::PushText(L, p ? p : "");
  return 1;
}

// Stands for a missing width and height: a failed resolution query returns as many values as a
// successful one.
int PushNilPair(lua_State* L) {
  B::PushNil(L);
  B::PushNil(L);
  return 2;
}

// The kernel's device once its capability record holds what the driver reported.
GFXDevice const* ProbedDevice() {
  GFXDevice const* pDevice = Kernel::GetInstance()->GetGraphicsDevice();
  // The first character of the device name is the test: while it is still '\0' callers get null,
  // exactly as with no device, and need a single check.
  return pDevice && pDevice->GetCaps()->sDeviceName[0] ? pDevice : nullptr;
}

// The clock is read anew on each call, so a script that asks for year, month and day one after the
// other around midnight can get parts of two different days.
SystemUtils::LocalTime Now() {
  SystemUtils::LocalTime oTime{};
  SystemUtils::GetLocalTime(oTime);
  return oTime;
}

// Gives read access and may be null. The two Enable bindings fetch the manager themselves because
// they need it non-const.
LocationManager const* Location() { return Kernel::GetInstance()->GetLocationManager(); }

}  // namespace

int GetOSType(lua_State* L) { return PushUnsigned(L, kOSTypeLinux); }

int GetOSVersion(lua_State* L) {
  std::uint32_t iMajor = 0, iMinor = 0, iThird = 0;
  // A failed query clears all three numbers, so a partly written version cannot reach the script;
  // it gets 0, 0, 0.
  if (!SystemUtils::GetVersion(iMajor, iMinor, iThird)) iMajor = iMinor = iThird = 0;
  B::PushUnsigned(L, iMajor);
  B::PushUnsigned(L, iMinor);
  B::PushUnsigned(L, iThird);
  return 3;
}

int GetOSVersionString(lua_State* L) {
  char const* pName = SystemUtils::GetVersionString();
  // Unlike PushText, this passes a missing version on as nil, which a script can tell from an
  // empty text.
  if (pName) B::PushText(L, pName);
  else B::PushNil(L);
  return 1;
}

// Scripts get the bare number of the language value, so renumbering those values would change what
// existing scripts see.
int GetOSLanguage(lua_State* L) { return PushUnsigned(L, static_cast<unsigned int>(SystemUtils::GetLanguage())); }

int GetGPUModelDescription(lua_State* L) {
  GFXDevice const* pDevice = ProbedDevice();
  return PushText(L, pDevice ? pDevice->GetCaps()->sDeviceName : "");
}

int GetGPUDriverDescription(lua_State* L) {
  GFXDevice const* pDevice = ProbedDevice();
  return PushText(L, pDevice ? pDevice->GetCaps()->sDriverName : "");
}

// Argument 1 is the number of a capability. Unknown numbers answer false, and so does everything
// while the device is not probed.
int GetGPUCapability(lua_State* L) {
  GFXDevice const* pDevice = ProbedDevice();
  if (!pDevice) return PushBoolean(L, false);
  Caps const& oCaps = *pDevice->GetCaps();
  // These two features are read ahead of the switch because several cases combine them.
  bool const bPrograms = oCaps.Has(Caps::kFragmentPrograms);
  bool const bFramebuffers = oCaps.Has(Caps::kFramebufferObjects);
  switch (B::ReadInteger(L, 1)) {
    case 0: return PushBoolean(L, oCaps.Has(Caps::kHardwareAcceleration));
    case 1: return PushBoolean(L, oCaps.Has(Caps::kVertexPrograms));
    case 2: return PushBoolean(L, bPrograms);
    // These effects draw into a framebuffer object with a fragment program and need both. With
    // framebuffers but no programs, 4 answers false while 5 still answers true.
    case 3:
    case 4:
    case 6:
    case 8:
    case 10: return PushBoolean(L, bFramebuffers && bPrograms);
    case 5: return PushBoolean(L, bFramebuffers);
    // These two also need multisampling to be off, so their answer depends on how the device is
    // used and not just on its capability record.
    case 7:
    case 11: return PushBoolean(L, bFramebuffers && bPrograms && !pDevice->UseMultiSampling());
    case 9: return PushBoolean(L, oCaps.Has(Caps::kOcclusionQueries));
    default: return PushBoolean(L, false);
  }
}

int GetDeviceUniqueIdentifier(lua_State* L) { return PushText(L, SystemUtils::GetDeviceUniqueIdentifier()); }

int GetDeviceModel(lua_State* L) { return PushText(L, SystemUtils::GetDeviceModel()); }

int GetDeviceName(lua_State* L) { return PushText(L, SystemUtils::GetDeviceName()); }

// Takes the kernel's device without the probe test, so the count does not depend on the capability
// record; no device gives 0.
int GetSupportedScreenResolutionCount(lua_State* L) {
  GFXDevice const* pDevice = Kernel::GetInstance()->GetGraphicsDevice();
  return PushUnsigned(L, pDevice ? pDevice->GetSupportedDisplayModeCount() : 0u);
}

int GetSupportedScreenResolutionAt(lua_State* L) {
  GFXDevice const* pDevice = Kernel::GetInstance()->GetGraphicsDevice();
  unsigned int const iIndex = B::ReadUnsigned(L, 1);
  // Indices start at 0: with three modes 0 to 2 are valid and 3 gives two nils. The test must come
  // before the lookup, which returns a reference and has no way to say "none".
  if (!pDevice || iIndex >= pDevice->GetSupportedDisplayModeCount()) return PushNilPair(L);
  GFXDevice::DisplayMode const& oMode = pDevice->GetSupportedDisplayModeAt(iIndex);
  B::PushUnsigned(L, oMode.iWidth);
  B::PushUnsigned(L, oMode.iHeight);
  return 2;
}

int GetCurrentScreenResolution(lua_State* L) {
  GFXDevice::DisplayMode oMode{};
  // A static query, so it works without a device in the kernel, unlike the list of supported
  // modes.
  if (!GFXDevice::DetectCurrentDisplayMode(oMode)) return PushNilPair(L);
  B::PushUnsigned(L, oMode.iWidth);
  B::PushUnsigned(L, oMode.iHeight);
  return 2;
}

int GetClientType(lua_State* L) {
  Kernel const* pKernel = Kernel::GetInstance();
  // The editor is tested first and wins over the embedded type, which is not looked at in that
  // mode.
  if (pKernel->GetMode() == Kernel::kModeEditor) return PushUnsigned(L, kClientTypeEditor);
  return PushUnsigned(L, pKernel->GetClientType() == Kernel::kClientTypeEmbedded ? 1u : 0u);
}

// Held for this process only: the desktop's own setting is never changed.
int SetWakeLock(lua_State* L) {
  SystemUtils::SetWakeLock(B::ReadBoolean(L, 1));
  return 0;
}

int GetClipboardText(lua_State* L) {
  String sText;
  // On failure the text is emptied, so nothing the call may have left in it is pushed.
  if (!SystemUtils::GetClipboardText(sText)) sText.Empty();
  B::PushText(L, sText);
  return 1;
}

int SetClipboardText(lua_State* L) {
  SystemUtils::SetClipboardText(String(B::ReadText(L, 1)));
  return 0;
}

// The year field counts from 1900: 124 is pushed as 2024.
int GetYear(lua_State* L) { return PushUnsigned(L, 1900u + Now().iYear); }

// Month, day and weekday go out as the clock call delivers them; the year alone gets an offset.
int GetMonth(lua_State* L) { return PushUnsigned(L, Now().iMonth); }

int GetDayOfMonth(lua_State* L) { return PushUnsigned(L, Now().iDay); }

int GetDayOfWeek(lua_State* L) { return PushUnsigned(L, Now().iDayOfWeek); }

int GetTimeOfDay(lua_State* L) {
  // One reading serves all three fields. Separate readings could mix 10:59:59 with 11:00:00 and be
  // an hour off.
  SystemUtils::LocalTime const oTime = Now();
  // Seconds since local midnight by the clock's display: 13:05:09 gives 46800 + 300 + 9 = 47109.
  return PushUnsigned(L, oTime.iHour * 3600u + oTime.iMinute * 60u + oTime.iSecond);
}

int AreLocationUpdatesSupported(lua_State* L) {
  LocationManager const* pLocation = Location();
  return PushBoolean(L, pLocation && pLocation->IsLocationSupported());
}

int AreLocationUpdatesEnabled(lua_State* L) {
  LocationManager const* pLocation = Location();
  return PushBoolean(L, pLocation && pLocation->IsLocationEnabled());
}

// Only a host that feeds the manager can switch its updates; without one the flag stays.
int EnableLocationUpdates(lua_State* L) {
  LocationManager* pLocation = Kernel::GetInstance()->GetLocationManager();
  // The result is the manager's own answer to the switch, not the state asked for. Without a
  // manager the argument is not read and the answer is false.
  return PushBoolean(L, pLocation && pLocation->EnableLocation(B::ReadBoolean(L, 1)));
}

int GetLastKnownLocation(lua_State* L) {
  LocationManager const* pLocation = Location();
  bool const bEnabled = pLocation && pLocation->IsLocationEnabled();
  // Disabled updates give 0, 0, 0, even if the manager still holds an older position.
  // AreLocationUpdatesEnabled tells this from a real position at the origin.
  Vector3 const v = bEnabled ? pLocation->GetLastKnownLocation() : Vector3(0.0f);
  B::PushNumber(L, v.x);
  B::PushNumber(L, v.y);
  B::PushNumber(L, v.z);
  return 3;
}

int AreHeadingUpdatesSupported(lua_State* L) {
  LocationManager const* pLocation = Location();
  return PushBoolean(L, pLocation && pLocation->IsHeadingSupported());
}

int AreHeadingUpdatesEnabled(lua_State* L) {
  LocationManager const* pLocation = Location();
  return PushBoolean(L, pLocation && pLocation->IsHeadingEnabled());
}

int EnableHeadingUpdates(lua_State* L) {
  LocationManager* pLocation = Kernel::GetInstance()->GetLocationManager();
  return PushBoolean(L, pLocation && pLocation->EnableHeading(B::ReadBoolean(L, 1)));
}

int GetLastKnownHeading(lua_State* L) {
  LocationManager const* pLocation = Location();
  // -1 means no heading, because there is no manager or its updates are off; 0 can be a real
  // heading.
  B::PushNumber(L, pLocation && pLocation->IsHeadingEnabled() ? pLocation->GetLastKnownHeading() : -1.0f);
  return 1;
}

// Depends on the same enabled flag as GetLastKnownHeading, so one call of EnableHeadingUpdates
// serves both.
int GetLastKnownTrueHeading(lua_State* L) {
  LocationManager const* pLocation = Location();
  B::PushNumber(L, pLocation && pLocation->IsHeadingEnabled() ? pLocation->GetLastKnownTrueHeading() : -1.0f);
  return 1;
}

// A fixed answer that matches OpenPersistentStorageManager: a script that asks first learns that
// opening will not succeed.
int HasPersistentStorageManager(lua_State* L) { return PushBoolean(L, false); }

int OpenPersistentStorageManager(lua_State* L) { return PushBoolean(L, false); }

}  // namespace Veldra::EngineCore::SystemBindings
