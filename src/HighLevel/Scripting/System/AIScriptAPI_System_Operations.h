#pragma once
// What the `system` package asks of the machine, once for both of its callers: the script bindings
// and the native plug-in callbacks read their arguments their own way and then call these. The host's
// URL and pack services are the kernel's own operations and are called directly.

#include <cstdint>

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Core/SystemUtils.h"
#include "LowLevel/Core/Vector3.h"

namespace Veldra::EngineCore {

class AIVariable;
class LocationManager;

namespace SystemOperations {

// What the engine answers for its own platform.
constexpr unsigned int kOSTypeLinux = 4;

// The running system's version numbers; 0, 0, 0 when it cannot tell.
void GetOSVersion(std::uint32_t (&aVersion)[3]);
// The graphics device's texts; "" while the device has not reported them.
char const* GetGPUModelDescription();
char const* GetGPUDriverDescription();
// The capability numbered as the kGPUCapability constants; false for any other number and while the
// device has not reported its capabilities.
bool GetGPUCapability(unsigned int iCapability);
unsigned int GetSupportedScreenResolutionCount();
// False at or past the count.
bool GetSupportedScreenResolutionAt(unsigned int iIndex, unsigned int& iWidth, unsigned int& iHeight);
// The desktop's current mode; false when no display can be asked.
bool GetCurrentScreenResolution(unsigned int& iWidth, unsigned int& iHeight);
// 2 for an editor, 1 for a player embedded in a host, 0 otherwise.
unsigned int GetClientType();

// The local calendar time now; every field 0 when the clock cannot be read as a date.
SystemUtils::LocalTime Now();
// The local year now (2027, not 127); 0 when the clock cannot be read as a date.
unsigned int GetYear();
// Seconds since local midnight.
unsigned int GetTimeOfDay(SystemUtils::LocalTime const& oTime);

// The kernel's location manager; null when it has none.
LocationManager* GetLocationManager();
// The enabled state afterwards; false without a manager.
bool EnableLocationUpdates(bool bEnable);
bool EnableHeadingUpdates(bool bEnable);
// 0, 0, 0 while location updates are off.
Vector3 GetLastKnownLocation();
// -1 while heading updates are off.
float GetLastKnownHeading(bool bTrueNorth);

enum class Folder { kHome, kDocuments, kPictures };
// The user's folder with '/' between folders whatever the system wrote; "" when it cannot be named.
String GetFolder(Folder eFolder);
// The names found in the folder (which may be a file URL with escapes), in case-blind order; false
// when the search fails. Only folders the game may read are searched (Kernel::IsScriptReadablePath):
// any other is refused with a warning (category 5) and gives false.
bool FindFiles(char const* pFolder, char const* pFilter, Array<String>& aNames);
bool FindDirectories(char const* pFolder, Array<String>& aNames);
// Appends each name as a text element (the list is not emptied first); nothing without a list.
void AppendNames(Array<AIVariable>* pList, Array<String> const& aNames);

}  // namespace SystemOperations
}  // namespace Veldra::EngineCore
