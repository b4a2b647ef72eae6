#pragma once
// The native callbacks of the `system` package: each asks the machine, the graphics device, the
// location manager or the host's services as its script twin does. The clipboard's two functions
// have no callback: their slots stay empty.

#include "VoxX/VoxXValue.h"

namespace Veldra::EngineCore::NativeSystem {

#define VOX_NATIVE_CALLBACK(name) int name(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults)
VOX_NATIVE_CALLBACK(GetOSType);
VOX_NATIVE_CALLBACK(GetOSVersion);
VOX_NATIVE_CALLBACK(GetOSVersionString);
VOX_NATIVE_CALLBACK(GetOSLanguage);
VOX_NATIVE_CALLBACK(GetGPUModelDescription);
VOX_NATIVE_CALLBACK(GetGPUDriverDescription);
VOX_NATIVE_CALLBACK(GetGPUCapability);
VOX_NATIVE_CALLBACK(GetDeviceUniqueIdentifier);
VOX_NATIVE_CALLBACK(GetDeviceModel);
VOX_NATIVE_CALLBACK(GetDeviceName);
VOX_NATIVE_CALLBACK(GetSupportedScreenResolutionCount);
VOX_NATIVE_CALLBACK(GetSupportedScreenResolutionAt);
VOX_NATIVE_CALLBACK(GetCurrentScreenResolution);
VOX_NATIVE_CALLBACK(GetClientType);
VOX_NATIVE_CALLBACK(SetWakeLock);
VOX_NATIVE_CALLBACK(GetYear);
VOX_NATIVE_CALLBACK(GetMonth);
VOX_NATIVE_CALLBACK(GetDayOfMonth);
VOX_NATIVE_CALLBACK(GetDayOfWeek);
VOX_NATIVE_CALLBACK(GetTimeOfDay);
VOX_NATIVE_CALLBACK(AreLocationUpdatesSupported);
VOX_NATIVE_CALLBACK(AreLocationUpdatesEnabled);
VOX_NATIVE_CALLBACK(EnableLocationUpdates);
VOX_NATIVE_CALLBACK(GetLastKnownLocation);
VOX_NATIVE_CALLBACK(AreHeadingUpdatesSupported);
VOX_NATIVE_CALLBACK(AreHeadingUpdatesEnabled);
VOX_NATIVE_CALLBACK(EnableHeadingUpdates);
VOX_NATIVE_CALLBACK(GetLastKnownHeading);
VOX_NATIVE_CALLBACK(GetLastKnownTrueHeading);
VOX_NATIVE_CALLBACK(HasPersistentStorageManager);
VOX_NATIVE_CALLBACK(OpenPersistentStorageManager);
VOX_NATIVE_CALLBACK(OpenURL);
VOX_NATIVE_CALLBACK(GetHomeDirectory);
VOX_NATIVE_CALLBACK(GetDocumentsDirectory);
VOX_NATIVE_CALLBACK(GetPicturesDirectory);
VOX_NATIVE_CALLBACK(FindFiles);
VOX_NATIVE_CALLBACK(FindDirectories);
VOX_NATIVE_CALLBACK(Install);
VOX_NATIVE_CALLBACK(IsInstalled);
VOX_NATIVE_CALLBACK(GetInstallationStatus);
VOX_NATIVE_CALLBACK(Launch);
#undef VOX_NATIVE_CALLBACK

}  // namespace Veldra::EngineCore::NativeSystem
