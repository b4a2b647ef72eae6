/*
 * Declares the Lua C functions that the package's function table points at. Each takes the state
 * of the calling script, reads its arguments from position 1 up and returns how many results it
 * pushed. The state type is only named here, so the table's file can take their addresses without
 * including lua.h. The native callbacks use many of the same names with another signature, and the
 * namespace keeps the two sets apart.
 */
#pragma once
// The bindings of the `system` package, shared by the files that split it by concern: the machine,
// display, clipboard, clock and location queries (AIScriptAPI_System_Device.cpp), and the folders,
// file searches, URLs and packs (AIScriptAPI_System_Files.cpp).

struct lua_State;

namespace Veldra::EngineCore::SystemBindings {

int GetOSType(lua_State* L);
int GetOSVersion(lua_State* L);
int GetOSVersionString(lua_State* L);
int GetOSLanguage(lua_State* L);
int GetGPUModelDescription(lua_State* L);
int GetGPUDriverDescription(lua_State* L);
int GetGPUCapability(lua_State* L);
int GetDeviceUniqueIdentifier(lua_State* L);
int GetDeviceModel(lua_State* L);
int GetDeviceName(lua_State* L);
int GetSupportedScreenResolutionCount(lua_State* L);
int GetSupportedScreenResolutionAt(lua_State* L);
int GetCurrentScreenResolution(lua_State* L);
int GetClientType(lua_State* L);
int SetWakeLock(lua_State* L);
// The clipboard pair exists for scripts only and has no native twin.
int GetClipboardText(lua_State* L);
int SetClipboardText(lua_State* L);
int GetYear(lua_State* L);
int GetMonth(lua_State* L);
int GetDayOfMonth(lua_State* L);
int GetDayOfWeek(lua_State* L);
int GetTimeOfDay(lua_State* L);
int AreLocationUpdatesSupported(lua_State* L);
int AreLocationUpdatesEnabled(lua_State* L);
int EnableLocationUpdates(lua_State* L);
int GetLastKnownLocation(lua_State* L);
int AreHeadingUpdatesSupported(lua_State* L);
int AreHeadingUpdatesEnabled(lua_State* L);
int EnableHeadingUpdates(lua_State* L);
int GetLastKnownHeading(lua_State* L);
int GetLastKnownTrueHeading(lua_State* L);
int HasPersistentStorageManager(lua_State* L);
int OpenPersistentStorageManager(lua_State* L);

int OpenURL(lua_State* L);
int GetHomeDirectory(lua_State* L);
int GetDocumentsDirectory(lua_State* L);
int GetPicturesDirectory(lua_State* L);
// Both searches take the list to fill as argument 1 and return only whether something was found.
int FindFiles(lua_State* L);
int FindDirectories(lua_State* L);
int Install(lua_State* L);
int IsInstalled(lua_State* L);
int GetInstallationStatus(lua_State* L);
int Launch(lua_State* L);

}  // namespace Veldra::EngineCore::SystemBindings
