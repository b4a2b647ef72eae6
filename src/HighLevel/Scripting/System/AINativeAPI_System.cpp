// The native callbacks of the `system` package that describe the machine: system, graphics device,
// identity, display, client type, wake lock, local clock and location. A text the system cannot give
// is written as "", never as a missing text.

#include "HighLevel/Scripting/System/AINativeAPI_System.h"

#include <cstdint>

#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/System/AIScriptAPI_System_Operations.h"
#include "LowLevel/Core/SystemUtils.h"
#include "LowLevel/Location/LocationManager.h"

namespace Veldra::EngineCore::NativeSystem {

namespace {

using Value = VoxX::AIVariable;
namespace Ops = SystemOperations;

// A size, or two nils when there is none.
int Size(Value* pResults, bool bFound, unsigned int iWidth, unsigned int iHeight) {
  // Both slots are written in either case, because the callback reports two results whatever
  // happened: a failed lookup reads as nil, nil and not as whatever the slots held before.
  if (bFound) {
    pResults[0].SetNumberValue(static_cast<float>(iWidth));
    pResults[1].SetNumberValue(static_cast<float>(iHeight));
  } else {
    pResults[0].SetNil();
    pResults[1].SetNil();
  }
  return 2;
}

// May give null, so the four callbacks that use it test the pointer before they ask the manager
// anything.
LocationManager const* Location() { return Ops::GetLocationManager(); }

}  // namespace

// Answers with a constant and asks the machine nothing at run time.
int GetOSType(int, Value const*, Value* pResults) { return PutNumber(pResults, static_cast<float>(Ops::kOSTypeLinux)); }

int GetOSVersion(int, Value const*, Value* pResults) {
  // Left unset here, so GetOSVersion has to write all three entries: the loop below reads each of
  // them.
  std::uint32_t aVersion[3];
  Ops::GetOSVersion(aVersion);
  // The slots follow the order named in the package's function table: major, minor, bugfix. A
  // float holds whole numbers exactly up to 16777216; a larger part would be rounded.
  for (int i = 0; i < 3; ++i) pResults[i].SetNumberValue(static_cast<float>(aVersion[i]));
  return 3;
}

// Hands the pointer straight to PutText. The script twin looks for null itself and pushes nil, so
// the two can differ when there is no version text.
int GetOSVersionString(int, Value const*, Value* pResults) { return PutText(pResults, SystemUtils::GetVersionString()); }

int GetOSLanguage(int, Value const*, Value* pResults) {
  return PutNumber(pResults, static_cast<float>(SystemUtils::GetLanguage()));
}

int GetGPUModelDescription(int, Value const*, Value* pResults) { return PutText(pResults, Ops::GetGPUModelDescription()); }

int GetGPUDriverDescription(int, Value const*, Value* pResults) { return PutText(pResults, Ops::GetGPUDriverDescription()); }

// A negative number reads as a large one, which names no capability.
int GetGPUCapability(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return PutBoolean(pResults, Ops::GetGPUCapability(NativeArguments(iArgumentCount, pArguments).GetUInt32(0)));
}

int GetDeviceUniqueIdentifier(int, Value const*, Value* pResults) {
  return PutText(pResults, SystemUtils::GetDeviceUniqueIdentifier());
}

int GetDeviceModel(int, Value const*, Value* pResults) { return PutText(pResults, SystemUtils::GetDeviceModel()); }

int GetDeviceName(int, Value const*, Value* pResults) { return PutText(pResults, SystemUtils::GetDeviceName()); }

int GetSupportedScreenResolutionCount(int, Value const*, Value* pResults) {
  return PutNumber(pResults, static_cast<float>(Ops::GetSupportedScreenResolutionCount()));
}

int GetSupportedScreenResolutionAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // Zeroed so that Size is handed defined values even if the lookup leaves them alone; it ignores
  // both unless bFound is true.
  unsigned int iWidth = 0, iHeight = 0;
  // Native arguments count from 0 and Lua arguments from 1, so this is the same nIndex that the
  // script twin reads at position 1.
  unsigned int const iIndex = NativeArguments(iArgumentCount, pArguments).GetUInt32(0);
  // The lookup needs a statement of its own. Inside the call to Size, the order in which arguments
  // are evaluated is not fixed, and the sizes could be copied before they are filled.
  bool const bFound = Ops::GetSupportedScreenResolutionAt(iIndex, iWidth, iHeight);
  return Size(pResults, bFound, iWidth, iHeight);
}

int GetCurrentScreenResolution(int, Value const*, Value* pResults) {
  unsigned int iWidth = 0, iHeight = 0;
  bool const bFound = Ops::GetCurrentScreenResolution(iWidth, iHeight);
  return Size(pResults, bFound, iWidth, iHeight);
}

int GetClientType(int, Value const*, Value* pResults) { return PutNumber(pResults, static_cast<float>(Ops::GetClientType())); }

int SetWakeLock(int iArgumentCount, Value const* pArguments, Value*) {
  SystemUtils::SetWakeLock(NativeArguments(iArgumentCount, pArguments).GetBoolean(0));
  // No result slot is written, so the count is 0.
  return 0;
}

int GetYear(int, Value const*, Value* pResults) { return PutNumber(pResults, static_cast<float>(Ops::GetYear())); }

// Each date callback takes its own reading of the clock, so a month and a day fetched by two calls
// around midnight can belong to different dates.
int GetMonth(int, Value const*, Value* pResults) { return PutNumber(pResults, Ops::Now().iMonth); }

int GetDayOfMonth(int, Value const*, Value* pResults) { return PutNumber(pResults, Ops::Now().iDay); }

int GetDayOfWeek(int, Value const*, Value* pResults) { return PutNumber(pResults, Ops::Now().iDayOfWeek); }

int GetTimeOfDay(int, Value const*, Value* pResults) {
  return PutNumber(pResults, static_cast<float>(Ops::GetTimeOfDay(Ops::Now())));
}

int AreLocationUpdatesSupported(int, Value const*, Value* pResults) {
  LocationManager const* p = Location();
  // Without a manager the answer is false, and the && keeps the null pointer from being used.
  return PutBoolean(pResults, p && p->IsLocationSupported());
}

int AreLocationUpdatesEnabled(int, Value const*, Value* pResults) {
  LocationManager const* p = Location();
  return PutBoolean(pResults, p && p->IsLocationEnabled());
}

int EnableLocationUpdates(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // One callback switches both ways: an argument of false asks for updates to stop. The result is
  // the operation's own answer; whether updates are on is what AreLocationUpdatesEnabled tells.
  return PutBoolean(pResults, Ops::EnableLocationUpdates(NativeArguments(iArgumentCount, pArguments).GetBoolean(0)));
}

int GetLastKnownLocation(int, Value const*, Value* pResults) {
  // One call supplies all three numbers, so they belong together. x, y and z go out as latitude,
  // longitude and altitude, the order the function table gives.
  Vector3 const v = Ops::GetLastKnownLocation();
  pResults[0].SetNumberValue(v.x);
  pResults[1].SetNumberValue(v.y);
  pResults[2].SetNumberValue(v.z);
  return 3;
}

int AreHeadingUpdatesSupported(int, Value const*, Value* pResults) {
  LocationManager const* p = Location();
  return PutBoolean(pResults, p && p->IsHeadingSupported());
}

int AreHeadingUpdatesEnabled(int, Value const*, Value* pResults) {
  LocationManager const* p = Location();
  return PutBoolean(pResults, p && p->IsHeadingEnabled());
}

int EnableHeadingUpdates(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return PutBoolean(pResults, Ops::EnableHeadingUpdates(NativeArguments(iArgumentCount, pArguments).GetBoolean(0)));
}

// The flag picks the kind of heading: false here, true in GetLastKnownTrueHeading, with the same
// operation behind both.
int GetLastKnownHeading(int, Value const*, Value* pResults) { return PutNumber(pResults, Ops::GetLastKnownHeading(false)); }

int GetLastKnownTrueHeading(int, Value const*, Value* pResults) { return PutNumber(pResults, Ops::GetLastKnownHeading(true)); }

// A fixed no. OpenPersistentStorageManager refuses in the same way, and the two answers have to
// stay in step for scripts that ask before they open.
int HasPersistentStorageManager(int, Value const*, Value* pResults) { return PutBoolean(pResults, false); }

int OpenPersistentStorageManager(int, Value const*, Value* pResults) { return PutBoolean(pResults, false); }

}  // namespace Veldra::EngineCore::NativeSystem
