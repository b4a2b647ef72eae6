// The `system` bindings that describe the machine: system type, version and language, the graphics
// device and its capabilities, the device's identity, display resolutions, the client type, the
// wake lock, the clipboard, the local clock and the location service.

#include <lua.h>

#include <cstdint>

#include "HighLevel/Scripting/ScriptBinding.h"
#include "HighLevel/Scripting/System/AIScriptAPI_System_Bindings.h"
#include "HighLevel/Scripting/System/AIScriptAPI_System_Operations.h"
#include "LowLevel/Core/SystemUtils.h"
#include "LowLevel/Location/LocationManager.h"

namespace Veldra::EngineCore::SystemBindings {

namespace {

using B = ScriptBinding;
namespace Ops = SystemOperations;

// A size, or two nils when there is none.
int PushSize(lua_State* L, bool bFound, unsigned int iWidth, unsigned int iHeight) {
  // Two values are pushed on either path, to match the count returned below. Lua takes the first
  // one pushed as the first result, so the width must come before the height.
  if (bFound) {
    B::PushUnsigned(L, iWidth);
    B::PushUnsigned(L, iHeight);
  } else {
    B::PushNil(L);
    B::PushNil(L);
  }
  return 2;
}

// The result may be null; the callers below test it.
LocationManager const* Location() { return Ops::GetLocationManager(); }

}  // namespace

int GetOSType(lua_State* L) { return B::PushUnsigned(L, Ops::kOSTypeLinux); }

int GetOSVersion(lua_State* L) {
  std::uint32_t aVersion[3];
  Ops::GetOSVersion(aVersion);
  // Here i is a part of the version, not an index. The parts are pushed in array order, so the
  // script receives major, minor, bugfix.
  for (std::uint32_t i : aVersion) B::PushUnsigned(L, i);
  return 3;
}

int GetOSVersionString(lua_State* L) {
  char const* pName = SystemUtils::GetVersionString();
  // A missing version text becomes nil here, so a script can tell it from an empty one.
  if (pName) B::PushText(L, pName);
  else B::PushNil(L);
  return 1;
}

int GetOSLanguage(lua_State* L) { return B::PushUnsigned(L, static_cast<unsigned int>(SystemUtils::GetLanguage())); }

int GetGPUModelDescription(lua_State* L) { return B::PushText(L, Ops::GetGPUModelDescription()); }

int GetGPUDriverDescription(lua_State* L) { return B::PushText(L, Ops::GetGPUDriverDescription()); }

// A negative number is no capability.
int GetGPUCapability(lua_State* L) {
  // Read as a signed number so that the sign can be tested before the cast: -1 would otherwise
  // turn into 4294967295. For a negative number the && stops before the operation is asked.
  int const iCapability = B::ReadInteger(L, 1);
  return B::PushBoolean(L, iCapability >= 0 && Ops::GetGPUCapability(static_cast<unsigned int>(iCapability)));
}

int GetDeviceUniqueIdentifier(lua_State* L) { return B::PushText(L, SystemUtils::GetDeviceUniqueIdentifier()); }

int GetDeviceModel(lua_State* L) { return B::PushText(L, SystemUtils::GetDeviceModel()); }

int GetDeviceName(lua_State* L) { return B::PushText(L, SystemUtils::GetDeviceName()); }

int GetSupportedScreenResolutionCount(lua_State* L) { return B::PushUnsigned(L, Ops::GetSupportedScreenResolutionCount()); }

int GetSupportedScreenResolutionAt(lua_State* L) {
  unsigned int iWidth = 0, iHeight = 0;
  // Kept apart from the call to PushSize, which takes the sizes by value: they must be filled
  // before they are passed on.
  bool const bFound = Ops::GetSupportedScreenResolutionAt(B::ReadUnsigned(L, 1), iWidth, iHeight);
  return PushSize(L, bFound, iWidth, iHeight);
}

int GetCurrentScreenResolution(lua_State* L) {
  unsigned int iWidth = 0, iHeight = 0;
  bool const bFound = Ops::GetCurrentScreenResolution(iWidth, iHeight);
  return PushSize(L, bFound, iWidth, iHeight);
}

int GetClientType(lua_State* L) { return B::PushUnsigned(L, Ops::GetClientType()); }

// Held for this process only: the desktop's own setting is never changed.
int SetWakeLock(lua_State* L) {
  SystemUtils::SetWakeLock(B::ReadBoolean(L, 1));
  // Nothing is pushed, so the script gets no result.
  return 0;
}

int GetClipboardText(lua_State* L) {
  String sText;
  // Emptied on failure so that nothing the failed call may have left in sText reaches the script,
  // which then gets "" and not nil.
  if (!SystemUtils::GetClipboardText(sText)) sText.Empty();
  B::PushText(L, sText);
  return 1;
}

int SetClipboardText(lua_State* L) {
  // The temporary String lives until the call has returned. The script is not told how the call
  // went.
  SystemUtils::SetClipboardText(String(B::ReadText(L, 1)));
  return 0;
}

int GetYear(lua_State* L) { return B::PushUnsigned(L, Ops::GetYear()); }

// Month, day and weekday each come from a fresh reading of the clock, so a script that calls for
// them one after another near midnight may mix two days.
int GetMonth(lua_State* L) { return B::PushUnsigned(L, Ops::Now().iMonth); }

int GetDayOfMonth(lua_State* L) { return B::PushUnsigned(L, Ops::Now().iDay); }

int GetDayOfWeek(lua_State* L) { return B::PushUnsigned(L, Ops::Now().iDayOfWeek); }

// Takes one reading and hands it over whole, so the parts that make up the time of day belong to
// the same moment.
int GetTimeOfDay(lua_State* L) { return B::PushUnsigned(L, Ops::GetTimeOfDay(Ops::Now())); }

int AreLocationUpdatesSupported(lua_State* L) {
  LocationManager const* pLocation = Location();
  // No manager counts as not supported; the test also guards the call through the pointer.
  return B::PushBoolean(L, pLocation && pLocation->IsLocationSupported());
}

int AreLocationUpdatesEnabled(lua_State* L) {
  LocationManager const* pLocation = Location();
  return B::PushBoolean(L, pLocation && pLocation->IsLocationEnabled());
}

// The argument chooses between starting and stopping, and the boolean returned is the operation's
// answer to that request.
int EnableLocationUpdates(lua_State* L) { return B::PushBoolean(L, Ops::EnableLocationUpdates(B::ReadBoolean(L, 1))); }

int GetLastKnownLocation(lua_State* L) {
  // Read once, then pushed as latitude, longitude and altitude. Three numbers are returned in
  // every case, so a script cannot learn from their count whether a position is known.
  Vector3 const v = Ops::GetLastKnownLocation();
  B::PushNumber(L, v.x);
  B::PushNumber(L, v.y);
  B::PushNumber(L, v.z);
  return 3;
}

int AreHeadingUpdatesSupported(lua_State* L) {
  LocationManager const* pLocation = Location();
  return B::PushBoolean(L, pLocation && pLocation->IsHeadingSupported());
}

int AreHeadingUpdatesEnabled(lua_State* L) {
  LocationManager const* pLocation = Location();
  return B::PushBoolean(L, pLocation && pLocation->IsHeadingEnabled());
}

int EnableHeadingUpdates(lua_State* L) { return B::PushBoolean(L, Ops::EnableHeadingUpdates(B::ReadBoolean(L, 1))); }

int GetLastKnownHeading(lua_State* L) {
  // false asks for the plain heading; GetLastKnownTrueHeading passes true to the same operation.
  B::PushNumber(L, Ops::GetLastKnownHeading(false));
  return 1;
}

int GetLastKnownTrueHeading(lua_State* L) {
  B::PushNumber(L, Ops::GetLastKnownHeading(true));
  return 1;
}

// Always false, in line with OpenPersistentStorageManager below, which never succeeds. Both names
// still have rows in the function table, so scripts that call them get an answer.
int HasPersistentStorageManager(lua_State* L) { return B::PushBoolean(L, false); }

int OpenPersistentStorageManager(lua_State* L) { return B::PushBoolean(L, false); }

}  // namespace Veldra::EngineCore::SystemBindings
