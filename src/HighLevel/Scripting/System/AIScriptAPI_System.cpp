/*
 * Publishes the `system` package to the script engine as two constant tables, one of functions and
 * one of number constants, and answers the package interface from them. A reader asks for a count,
 * then fetches rows by index from 0 up to one less than that count. A function row leads to a
 * binding in SystemBindings, which does the work when a script calls it; a constant row carries
 * its value in place. Nothing here changes at run time, so adding to the package means adding a
 * row, together with a binding when the row is a function.
 */
#include "HighLevel/Scripting/System/AIScriptAPI_System.h"

#include "HighLevel/Scripting/ScriptAPIConstant.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/System/AIScriptAPI_System_Bindings.h"

namespace Veldra::EngineCore {

// The one definition of the static member declared in the class. The class adds no data of its
// own, so the object is just a way to reach the tables below through the virtual methods. It
// stands above those tables without harm, since they are read only when a method is called.
AIScriptAPI_System AIScriptAPI_System::oThePackage;

namespace {

using namespace SystemBindings;

// Each row gives the script name, the binding, the names of the results, the names of the
// arguments and a description, which only openURL has. The names must agree with what the binding
// does, in number and order: getSupportedScreenResolutionAt lists "nWidth, nHeight" and "nIndex",
// and its binding reads argument 1 and returns 2; setWakeLock lists no result and returns 0. The
// last field is 0 in every row but that of getLanguage, the old name, which shares its binding
// with getOSLanguage, so a change to that binding reaches both names.
ScriptAPIFunction const kFunctions[] = {
    {"getOSType", &GetOSType, "kType", "", "", 0},
    {"getOSVersion", &GetOSVersion, "nMajor, nMinor, nBugfix", "", "", 0},
    {"getOSVersionString", &GetOSVersionString, "sVersion", "", "", 0},
    {"getOSLanguage", &GetOSLanguage, "kLanguage", "", "", 0},
    {"getGPUModelDescription", &GetGPUModelDescription, "sModelDescription", "", "", 0},
    {"getGPUDriverDescription", &GetGPUDriverDescription, "sDriverDescription", "", "", 0},
    {"getGPUCapability", &GetGPUCapability, "bSupport", "kCapability", "", 0},
    {"getDeviceUniqueIdentifier", &GetDeviceUniqueIdentifier, "sIdentifier", "", "", 0},
    {"getDeviceModel", &GetDeviceModel, "sModel", "", "", 0},
    {"getDeviceName", &GetDeviceName, "sName", "", "", 0},
    {"getSupportedScreenResolutionCount", &GetSupportedScreenResolutionCount, "nCount", "", "", 0},
    {"getSupportedScreenResolutionAt", &GetSupportedScreenResolutionAt, "nWidth, nHeight", "nIndex", "", 0},
    {"getCurrentScreenResolution", &GetCurrentScreenResolution, "nWidth, nHeight", "", "", 0},
    {"getClientType", &GetClientType, "kType", "", "", 0},
    {"setWakeLock", &SetWakeLock, "", "bSet", "", 0},
    {"getClipboardText", &GetClipboardText, "sText", "", "", 0},
    {"setClipboardText", &SetClipboardText, "", "sText", "", 0},
    {"getYear", &GetYear, "nYear", "", "", 0},
    {"getMonth", &GetMonth, "nMonth", "", "", 0},
    {"getDayOfMonth", &GetDayOfMonth, "nDayOfMonth", "", "", 0},
    {"getDayOfWeek", &GetDayOfWeek, "nDayOfWeek", "", "", 0},
    {"getTimeOfDay", &GetTimeOfDay, "nTimeOfDay", "", "", 0},
    {"areLocationUpdatesSupported", &AreLocationUpdatesSupported, "bYes", "", "", 0},
    {"areLocationUpdatesEnabled", &AreLocationUpdatesEnabled, "bYes", "", "", 0},
    {"enableLocationUpdates", &EnableLocationUpdates, "bOK", "bEnable", "", 0},
    {"getLastKnownLocation", &GetLastKnownLocation, "nLatitude, nLongitude, nAltitude", "", "", 0},
    {"areHeadingUpdatesSupported", &AreHeadingUpdatesSupported, "bYes", "", "", 0},
    {"areHeadingUpdatesEnabled", &AreHeadingUpdatesEnabled, "bYes", "", "", 0},
    {"enableHeadingUpdates", &EnableHeadingUpdates, "bOK", "bEnable", "", 0},
    {"getLastKnownHeading", &GetLastKnownHeading, "nHeading", "", "", 0},
    {"getLastKnownTrueHeading", &GetLastKnownTrueHeading, "nHeading", "", "", 0},
    {"hasPersistentStorageManager", &HasPersistentStorageManager, "bYes", "", "", 0},
    {"openPersistentStorageManager", &OpenPersistentStorageManager, "bOK", "", "", 0},
    {"openURL", &OpenURL, "", "sURL, sTarget", "Call this function to open an URL.", 0},
    {"getHomeDirectory", &GetHomeDirectory, "sPath", "", "", 0},
    {"getDocumentsDirectory", &GetDocumentsDirectory, "sPath", "", "", 0},
    {"getPicturesDirectory", &GetPicturesDirectory, "sPath", "", "", 0},
    {"findFiles", &FindFiles, "bFound", "tResult, sDirectory, sFilter", "", 0},
    {"findDirectories", &FindDirectories, "bFound", "tResult, sDirectory", "", 0},
    {"install", &Install, "", "sPackURI", "", 0},
    {"isInstalled", &IsInstalled, "bYes", "sPackURI", "", 0},
    {"getInstallationStatus", &GetInstallationStatus, "nStatus", "sPackURI", "", 0},
    {"launch", &Launch, "bOK", "sPackURI, sConfURI", "", 0},
    // An old name of getOSLanguage, kept for old scripts.
    {"getLanguage", &GetOSLanguage, "kLanguage", "", "", 1},
};

// Numbers, stored as the bits of their 32-bit floats.
ScriptAPIConstant const kConstants[] = {
    {"kOSTypeLinux", ScriptAPIConstant::kTypeNumber, {0x40800000u}, 0},  // 4
    {"kOSTypeMac", ScriptAPIConstant::kTypeNumber, {0x40400000u}, 0},  // 3
    {"kOSTypeSymbian", ScriptAPIConstant::kTypeNumber, {0x40C00000u}, 0},  // 6
    {"kOSTypeWindows", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},  // 1
    {"kOSTypeWindowsCE", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},  // 2
    {"kOSTypeIPhone", ScriptAPIConstant::kTypeNumber, {0x40E00000u}, 0},  // 7
    {"kOSTypeWii", ScriptAPIConstant::kTypeNumber, {0x41000000u}, 0},  // 8
    {"kOSTypeAngstrom", ScriptAPIConstant::kTypeNumber, {0x41100000u}, 0},  // 9
    {"kOSTypeAndroid", ScriptAPIConstant::kTypeNumber, {0x41200000u}, 0},  // 10
    {"kOSTypePSP", ScriptAPIConstant::kTypeNumber, {0x41300000u}, 0},  // 11
    {"kOSTypePalm", ScriptAPIConstant::kTypeNumber, {0x41400000u}, 0},  // 12
    {"kClientTypeStandalone", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 0},  // 0
    {"kClientTypeEmbedded", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},  // 1
    {"kClientTypeEditor", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},  // 2
    {"kLanguageUnknown", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 0},  // 0
    {"kLanguageAlbanian", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},  // 1
    {"kLanguageArabic", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},  // 2
    {"kLanguageBulgarian", ScriptAPIConstant::kTypeNumber, {0x40800000u}, 0},  // 4
    {"kLanguageCatalan", ScriptAPIConstant::kTypeNumber, {0x40A00000u}, 0},  // 5
    {"kLanguageCzech", ScriptAPIConstant::kTypeNumber, {0x40E00000u}, 0},  // 7
    {"kLanguageDanish", ScriptAPIConstant::kTypeNumber, {0x41000000u}, 0},  // 8
    {"kLanguageDutch", ScriptAPIConstant::kTypeNumber, {0x41100000u}, 0},  // 9
    {"kLanguageEnglish", ScriptAPIConstant::kTypeNumber, {0x41200000u}, 0},  // 10
    {"kLanguageFinnish", ScriptAPIConstant::kTypeNumber, {0x41300000u}, 0},  // 11
    {"kLanguageFrench", ScriptAPIConstant::kTypeNumber, {0x41400000u}, 0},  // 12
    {"kLanguageGerman", ScriptAPIConstant::kTypeNumber, {0x41500000u}, 0},  // 13
    {"kLanguageGreek", ScriptAPIConstant::kTypeNumber, {0x41600000u}, 0},  // 14
    {"kLanguageHebrew", ScriptAPIConstant::kTypeNumber, {0x41700000u}, 0},  // 15
    {"kLanguageHungarian", ScriptAPIConstant::kTypeNumber, {0x41800000u}, 0},  // 16
    {"kLanguageIcelandic", ScriptAPIConstant::kTypeNumber, {0x41880000u}, 0},  // 17
    {"kLanguageItalian", ScriptAPIConstant::kTypeNumber, {0x41900000u}, 0},  // 18
    {"kLanguageJapanese", ScriptAPIConstant::kTypeNumber, {0x41980000u}, 0},  // 19
    {"kLanguageKorean", ScriptAPIConstant::kTypeNumber, {0x41A00000u}, 0},  // 20
    {"kLanguageNorwegian", ScriptAPIConstant::kTypeNumber, {0x41A80000u}, 0},  // 21
    {"kLanguagePolish", ScriptAPIConstant::kTypeNumber, {0x41B00000u}, 0},  // 22
    {"kLanguagePortuguese", ScriptAPIConstant::kTypeNumber, {0x41B80000u}, 0},  // 23
    {"kLanguageRomanian", ScriptAPIConstant::kTypeNumber, {0x41C80000u}, 0},  // 25
    {"kLanguageRussian", ScriptAPIConstant::kTypeNumber, {0x41D00000u}, 0},  // 26
    {"kLanguageSerboCroatian", ScriptAPIConstant::kTypeNumber, {0x41D80000u}, 0},  // 27
    {"kLanguageSlovak", ScriptAPIConstant::kTypeNumber, {0x41E00000u}, 0},  // 28
    {"kLanguageSpanish", ScriptAPIConstant::kTypeNumber, {0x41E80000u}, 0},  // 29
    {"kLanguageSwedish", ScriptAPIConstant::kTypeNumber, {0x41F00000u}, 0},  // 30
    {"kLanguageThai", ScriptAPIConstant::kTypeNumber, {0x41F80000u}, 0},  // 31
    {"kLanguageTurkish", ScriptAPIConstant::kTypeNumber, {0x42000000u}, 0},  // 32
    {"kLanguageUrdu", ScriptAPIConstant::kTypeNumber, {0x42040000u}, 0},  // 33
    {"kGPUCapabilityHardwareRenderingSupport", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 0},  // 0
    {"kGPUCapabilityVertexShaderSupport", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},  // 1
    {"kGPUCapabilityPixelShaderSupport", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},  // 2
    {"kGPUCapabilityBloomFilterSupport", ScriptAPIConstant::kTypeNumber, {0x40400000u}, 0},  // 3
    {"kGPUCapabilityMonochromeFilterSupport", ScriptAPIConstant::kTypeNumber, {0x40800000u}, 0},  // 4
    {"kGPUCapabilityDynamicShadowsSupport", ScriptAPIConstant::kTypeNumber, {0x40A00000u}, 0},  // 5
    {"kGPUCapabilityMotionBlurFilterSupport", ScriptAPIConstant::kTypeNumber, {0x40C00000u}, 0},  // 6
    {"kGPUCapabilityDepthBlurFilterSupport", ScriptAPIConstant::kTypeNumber, {0x40E00000u}, 0},  // 7
    {"kGPUCapabilityDistortionFilterSupport", ScriptAPIConstant::kTypeNumber, {0x41000000u}, 0},  // 8
    {"kGPUCapabilityHardwareOcclusionSupport", ScriptAPIConstant::kTypeNumber, {0x41100000u}, 0},  // 9
    {"kGPUCapabilityContrastFilterSupport", ScriptAPIConstant::kTypeNumber, {0x41200000u}, 0},  // 10
    {"kGPUCapabilityVelocityBlurFilterSupport", ScriptAPIConstant::kTypeNumber, {0x41300000u}, 0},  // 11
};

}  // namespace

// Worked out from the array itself, so a new row is counted without further edits. The table now
// gives 44: 43 functions and the old name getLanguage, which counts as a row like the others. The
// division holds only while kFunctions is a true array; through a pointer it would give a wrong
// number.
unsigned int AIScriptAPI_System::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }

// Counted in the same way. The table now gives 57: 11 system types, 3 client types, 31 languages
// and 12 graphics capabilities. The count says nothing about the values, which have gaps: no
// system type is 5, and no language is 3, 6 or 24. A loop over the values in place of the rows
// would therefore meet numbers without a name.
unsigned int AIScriptAPI_System::GetConstantCount() const { return sizeof(kConstants) / sizeof(kConstants[0]); }

// The index is not checked: it must be below GetFunctionCount(), so 43 reaches the getLanguage row
// and 44 is already past the end. The pointer leads into the static table, so it stays good for
// the whole run and the caller must not free it.
ScriptAPIFunction const* AIScriptAPI_System::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }

// The same bounds rule applies, with 56 as the last index. A reader must take the value as the
// bits of a float and not as an integer: 0x40800000 has exponent 129, which is 2 after the bias of
// 127, and an empty fraction, so it means 4. In the same way 0x41C80000 has exponent 131 and
// fraction 0.5625, so it means 16 * 1.5625 = 25, the number of kLanguageRomanian.
ScriptAPIConstant const* AIScriptAPI_System::GetConstantAt(unsigned int iIndex) const { return &kConstants[iIndex]; }

}  // namespace Veldra::EngineCore
