/*
 * Turns questions about the system, graphics device, display, clock, location and folders into
 * plain values. A missing device or manager, or a query that fails, ends in a default such as an
 * empty text, 0, false or -1 instead of an error. No state is kept here: the answers come from the
 * kernel singleton, SystemUtils and FileUtils at the time of the call. ProbedDevice stands before
 * the device texts and capabilities, and MayList before both folder searches. The searches fill an
 * array of names, which AppendNames then turns into list elements.
 */
#include "HighLevel/Scripting/System/AIScriptAPI_System_Operations.h"

#include "HighLevel/AI/AIVariable.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/FileUtils.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Location/LocationManager.h"

namespace Veldra::EngineCore::SystemOperations {

namespace {

using Caps = GFXDevice::Caps;

// Scripts list only where the game may read, as they read: a listing of the machine's other folders
// would tell them, and whatever they send on, what lies there.
bool MayList(String const& sFolder) {
  if (Kernel::GetInstance()->IsScriptReadablePath(sFolder)) return true;
  Log::WarningF(kLogCategoryScripting, "system : '%s' is outside the game's folders", sFolder.GetBuffer());
  return false;
}

// The kernel's device once its capability record holds what the driver reported.
GFXDevice const* ProbedDevice() {
  GFXDevice const* pDevice = Kernel::GetInstance()->GetGraphicsDevice();
  // The first character of the device name marks the record as filled: while it is 0, callers get
  // null and take the same defaults as with no device at all.
  return pDevice && pDevice->GetCaps()->sDeviceName[0] ? pDevice : nullptr;
}

}  // namespace

void GetOSVersion(std::uint32_t (&aVersion)[3]) {
  // All three parts are cleared together on failure, so no partly written version gets out.
  if (!SystemUtils::GetVersion(aVersion[0], aVersion[1], aVersion[2])) aVersion[0] = aVersion[1] = aVersion[2] = 0;
}

char const* GetGPUModelDescription() {
  GFXDevice const* pDevice = ProbedDevice();
  // The text is not copied here; the pointer leads to what the device's record holds.
  return pDevice ? pDevice->GetCaps()->sDeviceName : "";
}

char const* GetGPUDriverDescription() {
  GFXDevice const* pDevice = ProbedDevice();
  return pDevice ? pDevice->GetCaps()->sDriverName : "";
}

bool GetGPUCapability(unsigned int iCapability) {
  GFXDevice const* pDevice = ProbedDevice();
  if (!pDevice) return false;
  Caps const& oCaps = *pDevice->GetCaps();
  bool const bPrograms = oCaps.Has(Caps::kFragmentPrograms);
  bool const bFramebuffers = oCaps.Has(Caps::kFramebufferObjects);
  // Several numbers share one answer because they rest on the same features. For example 5 needs
  // framebuffer objects alone, 3 needs fragment programs as well, and 7 also needs multisampling
  // to be off.
  switch (iCapability) {
    case 0: return oCaps.Has(Caps::kHardwareAcceleration);
    case 1: return oCaps.Has(Caps::kVertexPrograms);
    case 2: return bPrograms;
    case 3:
    case 4:
    case 6:
    case 8:
    case 10: return bFramebuffers && bPrograms;
    case 5: return bFramebuffers;
    case 7:
    // These two depend on the device's multisampling setting as well as on what the driver
    // reported.
    case 11: return bFramebuffers && bPrograms && !pDevice->UseMultiSampling();
    case 9: return oCaps.Has(Caps::kOcclusionQueries);
    default: return false;
  }
}

unsigned int GetSupportedScreenResolutionCount() {
  GFXDevice const* pDevice = Kernel::GetInstance()->GetGraphicsDevice();
  // The mode list is asked without ProbedDevice, since it does not come from the capability
  // record.
  return pDevice ? pDevice->GetSupportedDisplayModeCount() : 0u;
}

bool GetSupportedScreenResolutionAt(unsigned int iIndex, unsigned int& iWidth, unsigned int& iHeight) {
  GFXDevice const* pDevice = Kernel::GetInstance()->GetGraphicsDevice();
  // On false neither output is written, so the caller's own values stay.
  if (!pDevice || iIndex >= pDevice->GetSupportedDisplayModeCount()) return false;
  GFXDevice::DisplayMode const& oMode = pDevice->GetSupportedDisplayModeAt(iIndex);
  iWidth = oMode.iWidth;
  iHeight = oMode.iHeight;
  return true;
}

bool GetCurrentScreenResolution(unsigned int& iWidth, unsigned int& iHeight) {
  // The mode is read into a local first, so a failed detection leaves both outputs as they were.
  GFXDevice::DisplayMode oMode{};
  if (!GFXDevice::DetectCurrentDisplayMode(oMode)) return false;
  iWidth = oMode.iWidth;
  iHeight = oMode.iHeight;
  return true;
}

unsigned int GetClientType() {
  Kernel const* pKernel = Kernel::GetInstance();
  // Editor mode is tested first and wins: an editor gives 2 whatever its client type is.
  if (pKernel->GetMode() == Kernel::kModeEditor) return 2;
  return pKernel->GetClientType() == Kernel::kClientTypeEmbedded ? 1u : 0u;
}

SystemUtils::LocalTime Now() {
  SystemUtils::LocalTime oTime{};
  SystemUtils::GetLocalTime(oTime);
  return oTime;
}

unsigned int GetYear() {
  SystemUtils::LocalTime oTime{};
  // The stored year counts from 1900, so 126 gives 2026. The result of the read is tested because
  // a zeroed field would otherwise come out as the year 1900.
  return SystemUtils::GetLocalTime(oTime) ? 1900u + oTime.iYear : 0u;
}

unsigned int GetTimeOfDay(SystemUtils::LocalTime const& oTime) {
  // For example 14:30:05 gives 50400 + 1800 + 5 = 52205.
  return oTime.iHour * 3600u + oTime.iMinute * 60u + oTime.iSecond;
}

LocationManager* GetLocationManager() { return Kernel::GetInstance()->GetLocationManager(); }

// Only a host that feeds the manager can switch its updates; without one the flag stays.
bool EnableLocationUpdates(bool bEnable) {
  LocationManager* pLocation = GetLocationManager();
  return pLocation && pLocation->EnableLocation(bEnable);
}

bool EnableHeadingUpdates(bool bEnable) {
  LocationManager* pLocation = GetLocationManager();
  return pLocation && pLocation->EnableHeading(bEnable);
}

Vector3 GetLastKnownLocation() {
  LocationManager const* pLocation = GetLocationManager();
  // While updates are off the manager is not asked for its position, so whatever it may still hold
  // is not given out.
  return pLocation && pLocation->IsLocationEnabled() ? pLocation->GetLastKnownLocation() : Vector3(0.0f);
}

float GetLastKnownHeading(bool bTrueNorth) {
  LocationManager const* pLocation = GetLocationManager();
  // A missing manager and switched-off updates give the same -1, whichever north was asked for.
  if (!pLocation || !pLocation->IsHeadingEnabled()) return -1.0f;
  return bTrueNorth ? pLocation->GetLastKnownTrueHeading() : pLocation->GetLastKnownHeading();
}

String GetFolder(Folder eFolder) {
  String sPath;
  bool bFound = false;
  switch (eFolder) {
    case Folder::kHome: bFound = SystemUtils::GetCurrentUserHomeDirectory(sPath); break;
    case Folder::kDocuments: bFound = SystemUtils::GetCurrentUserDocumentsDirectory(sPath); break;
    case Folder::kPictures: bFound = SystemUtils::GetCurrentUserPicturesDirectory(sPath); break;
  }
  // Whatever a failed query may have written is dropped, so the result is either a whole path or
  // empty.
  if (!bFound) sPath.Empty();
  sPath.Replace('\\', '/');
  return sPath;
}

bool FindFiles(char const* pFolder, char const* pFilter, Array<String>& aNames) {
  String sPattern = String(pFolder) + "/" + String(pFilter);
  FileUtils::ConvertToValidFileName(sPattern);
  // The search reads the folder named up to the pattern's last '/', however much of it the filter
  // gave: that is the folder to check.
  int const iSlash = sPattern.FindLast("/");
  String const sSearched = iSlash < 0 ? String(".") : iSlash == 0 ? String("/") : sPattern.Left(unsigned(iSlash));
  // The check has to come first: a refused folder is not searched and aNames stays as it was.
  return MayList(sSearched) && FileUtils::FindFiles(sPattern, aNames);
}

bool FindDirectories(char const* pFolder, Array<String>& aNames) {
  String sFolder(pFolder);
  FileUtils::ConvertToValidDirectoryName(sFolder);
  // The name is converted before the check, so the path that is checked is the very one that is
  // searched.
  return MayList(sFolder) && FileUtils::FindDirectories(sFolder, aNames);
}

void AppendNames(Array<AIVariable>* pList, Array<String> const& aNames) {
  if (!pList) return;
  for (unsigned int i = 0; i < aNames.GetCount(); ++i) {
    unsigned int const iIndex = pList->Add(AIVariable());
    // A list that cannot grow ends the loop; the names appended before that stay in it.
    if (iIndex == Array<AIVariable>::kInvalidIndex) break;
    (*pList)[iIndex].SetStringValue(aNames[i]);
  }
}

}  // namespace Veldra::EngineCore::SystemOperations
