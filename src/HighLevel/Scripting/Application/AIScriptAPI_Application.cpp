/*
 * Publishes the package as two constant tables: one ties each script name to the binding that
 * serves it, the other gives scripts named numbers. The four accessors expose the tables by count
 * and index, so a reader walks from zero up to the count. A function's row leads straight to a
 * function declared in the bindings header, and the package object takes no part in the work. The
 * two tables meet in the scripts: a script passes a number from the second, such as
 * kOptionFullscreen, as an argument to a function from the first, such as setOption.
 */
#include "HighLevel/Scripting/Application/AIScriptAPI_Application.h"

#include "HighLevel/Scripting/Application/AIScriptAPI_Application_Bindings.h"
#include "HighLevel/Scripting/ScriptAPIConstant.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"

namespace Veldra::EngineCore {

// The one definition of the static member that the class declares. It has to stay in a single
// source file: moved into the header as it stands, it would be defined again by every file that
// includes the header, and the program would not link. The class adds no fields of its own, and
// its accessors read only the tables below, so the object carries no package state that could
// change while scripts run.
AIScriptAPI_Application AIScriptAPI_Application::oThePackage;

namespace {

// A row holds the script name, the binding, the names of the results, the names of the arguments,
// a text left empty throughout, and a number. The setOption row reads "" and "kOption, nValue":
// its binding returns no result and reads arguments 1 and 2. Bindings read by position and never
// see these texts, so a change to a binding's arguments needs its row changed by hand. Several
// names may share a binding: the unset and remove names both lead to UnsetEnvironmentVariable, and
// the five local storage checks to CheckLocalStorage.
ScriptAPIFunction const kFunctions[] = {
    {"getName", &ApplicationBindings::GetName, "sName", "", "", 0},
    {"getPackDirectory", &ApplicationBindings::GetPackDirectory, "sDirectory", "", "", 0},
    {"getUserCount", &ApplicationBindings::GetUserCount, "nCount", "", "", 0},
    {"getUserAt", &ApplicationBindings::GetUserAt, "hUser", "nIndex", "", 0},
    {"getUser", &ApplicationBindings::GetUser, "hUser", "nID", "", 0},
    {"getCurrentUser", &ApplicationBindings::GetCurrentUser, "hUser", "", "", 0},
    {"getCurrentUserScene", &ApplicationBindings::GetCurrentUserScene, "hScene", "", "", 0},
    {"getCurrentUserSceneName", &ApplicationBindings::GetCurrentUserSceneName, "sName", "", "", 0},
    {"setCurrentUserScene", &ApplicationBindings::SetCurrentUserScene, "bOK", "sName, sStreamingURL = \"\"", "", 0},
    {"getCurrentUserSceneTaggedObject", &ApplicationBindings::GetCurrentUserSceneTaggedObject, "hObject", "sObjectTag", "", 0},
    {"startCurrentUserScenePreloading", &ApplicationBindings::StartCurrentUserScenePreloading, "bOK", "sName", "", 0},
    {"getCurrentUserScenePreloadingStatus", &ApplicationBindings::GetCurrentUserScenePreloadingStatus, "nStatus", "", "", 0},
    {"forceModelToStayLoaded", &ApplicationBindings::ForceModelToStayLoaded, "", "sModelName, bForce", "", 0},
    {"forceResourceToStayLoaded", &ApplicationBindings::ForceResourceToStayLoaded, "", "sResourceName, kResourceType, bForce", "", 0},
    {"getCurrentUserMainObject", &ApplicationBindings::GetCurrentUserMainObject, "hObject", "", "", 1},
    {"getCurrentUserMainCamera", &ApplicationBindings::GetCurrentUserMainCamera, "hObject", "", "", 0},
    {"getCurrentUserActiveCamera", &ApplicationBindings::GetCurrentUserActiveCamera, "hObject", "", "", 0},
    {"setCurrentUserActiveCamera", &ApplicationBindings::SetCurrentUserActiveCamera, "", "hCamera", "", 0},
    {"resetCurrentUserActiveCamera", &ApplicationBindings::ResetCurrentUserActiveCamera, "", "", "", 0},
    {"getCurrentUserViewportAspectRatio", &ApplicationBindings::GetCurrentUserViewportAspectRatio, "nValue", "", "", 0},
    {"getCurrentUserViewportWidth", &ApplicationBindings::GetCurrentUserViewportWidth, "nValue", "", "", 0},
    {"getCurrentUserViewportHeight", &ApplicationBindings::GetCurrentUserViewportHeight, "nValue", "", "", 0},
    {"saveCurrentUserViewportToTexture", &ApplicationBindings::SaveCurrentUserViewportToTexture, "bOK", "sTextureName, nWidth, nHeight", "", 0},
    {"saveCurrentUserScreen", &ApplicationBindings::SaveCurrentUserScreen, "", "sFileName, nWidth, nHeight", "", 1},
    {"playOverlayExternalMovie", &ApplicationBindings::PlayOverlayExternalMovie, "bOK", "sPath", "", 0},
    {"playOverlayMovie", &ApplicationBindings::PlayOverlayMovie, "bOK", "sName", "", 0},
    {"stopOverlayMovie", &ApplicationBindings::StopOverlayMovie, "", "", "", 0},
    {"isOverlayMoviePlaying", &ApplicationBindings::IsOverlayMoviePlaying, "bYes", "", "", 0},
    {"registerNativePlugin", &ApplicationBindings::RegisterNativePlugin, "bOK", "sFilePath", "", 1},
    {"restart", &ApplicationBindings::Restart, "", "", "", 0},
    {"quit", &ApplicationBindings::Quit, "", "", "", 0},
    {"getCurrentUserEnvironmentVariableCount", &ApplicationBindings::GetEnvironmentVariableCount, "nCount", "", "", 0},
    {"getCurrentUserEnvironmentVariableNameAt", &ApplicationBindings::GetEnvironmentVariableNameAt, "sName", "nIndex", "", 0},
    {"setCurrentUserEnvironmentVariable", &ApplicationBindings::SetEnvironmentVariable, "", "sName, Value", "", 0},
    {"getCurrentUserEnvironmentVariable", &ApplicationBindings::GetEnvironmentVariable, "vValue", "sName", "", 0},
    {"unsetCurrentUserEnvironmentVariable", &ApplicationBindings::UnsetEnvironmentVariable, "", "sName", "", 0},
    {"removeCurrentUserEnvironmentVariable", &ApplicationBindings::UnsetEnvironmentVariable, "", "sName", "", 1},
    {"clearCurrentUserEnvironment", &ApplicationBindings::ClearEnvironment, "", "", "", 0},
    {"saveCurrentUserEnvironment", &ApplicationBindings::SaveEnvironment, "bOK", "", "", 0},
    {"loadCurrentUserEnvironment", &ApplicationBindings::LoadEnvironment, "bOK", "sName", "", 0},
    {"setCurrentUserEnvironmentName", &ApplicationBindings::SetEnvironmentName, "", "sName", "", 0},
    {"setCurrentUserEnvironmentTitle", &ApplicationBindings::SetEnvironmentTitle, "", "sTitle", "", 0},
    {"setCurrentUserEnvironmentDescription", &ApplicationBindings::SetEnvironmentDescription, "", "sDescription", "", 0},
    {"getCurrentUserEnvironmentVariableStatus", &ApplicationBindings::GetEnvironmentVariableStatus, "nStatus", "sName", "", 0},
    {"saveCurrentUserEnvironmentVariable", &ApplicationBindings::SaveEnvironmentVariable, "", "sName", "", 0},
    {"loadCurrentUserEnvironmentVariable", &ApplicationBindings::LoadEnvironmentVariable, "", "sName", "", 0},
    {"setCurrentUserEnvironmentURL", &ApplicationBindings::SetEnvironmentURL, "", "sURL", "", 0},
    {"getCurrentUserEnvironmentURL", &ApplicationBindings::GetEnvironmentURL, "sURL", "", "", 0},
    {"checkCurrentUserEnvironmentLocalStorageDevice", &ApplicationBindings::CheckLocalStorage, "bOK", "", "", 0},
    {"checkCurrentUserEnvironmentLocalStorageSpace", &ApplicationBindings::CheckLocalStorage, "bOK", "", "", 0},
    {"checkCurrentUserEnvironmentLocalStorageWriteAccess", &ApplicationBindings::CheckLocalStorage, "bOK", "", "", 0},
    {"checkCurrentUserEnvironmentLocalStorageExistence", &ApplicationBindings::CheckLocalStorage, "bOK", "", "", 0},
    {"checkCurrentUserEnvironmentLocalStorageValidity", &ApplicationBindings::CheckLocalStorage, "bOK", "", "", 0},
    {"getLastFrameTime", &ApplicationBindings::GetLastFrameTime, "nTime", "", "", 0},
    {"getAverageFrameTime", &ApplicationBindings::GetAverageFrameTime, "nTime", "", "", 0},
    {"setMinFrameTime", &ApplicationBindings::SetMinFrameTime, "", "nTime", "", 0},
    {"setMaxFrameTime", &ApplicationBindings::SetMaxFrameTime, "", "nTime", "", 0},
    {"getTotalFrameTime", &ApplicationBindings::GetTotalFrameTime, "nTime", "", "", 0},
    {"resetTotalFrameTime", &ApplicationBindings::ResetTotalFrameTime, "", "nInitialTime", "", 0},
    {"resetAverageFrameTime", &ApplicationBindings::ResetAverageFrameTime, "", "nSampleCount", "", 0},
    {"getFrameTimeFactor", &ApplicationBindings::GetFrameTimeFactor, "nFactor", "", "", 0},
    {"setFrameTimeFactor", &ApplicationBindings::SetFrameTimeFactor, "", "nFactor", "", 0},
    {"setOption", &ApplicationBindings::SetOption, "", "kOption, nValue", "", 0},
    {"getOption", &ApplicationBindings::GetOption, "nValue", "kOption", "", 0},
};

// Numbers, stored as the bits of their 32-bit floats.
ScriptAPIConstant const kConstants[] = {
    {"kResourceTypeTexture", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},  // 1
    {"kResourceTypeMesh", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},  // 2
    {"kResourceTypeMaterial", ScriptAPIConstant::kTypeNumber, {0x40400000u}, 0},  // 3
    {"kResourceTypeFont", ScriptAPIConstant::kTypeNumber, {0x40800000u}, 0},  // 4
    {"kResourceTypeAnimBank", ScriptAPIConstant::kTypeNumber, {0x41200000u}, 0},  // 10
    {"kResourceTypeParticle", ScriptAPIConstant::kTypeNumber, {0x41600000u}, 0},  // 14
    {"kResourceTypeTextureClip", ScriptAPIConstant::kTypeNumber, {0x41880000u}, 0},  // 17
    {"kResourceTypeSoundBank", ScriptAPIConstant::kTypeNumber, {0x41900000u}, 0},  // 18
    {"kResourceTypeHUD", ScriptAPIConstant::kTypeNumber, {0x41980000u}, 0},  // 19
    {"kResourceTypeTrail", ScriptAPIConstant::kTypeNumber, {0x41A00000u}, 0},  // 20
    {"kResourceTypePixelMap", ScriptAPIConstant::kTypeNumber, {0x41C00000u}, 0},  // 24
    {"kStatusReady", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 0},  // 0
    {"kStatusNone", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},  // 1
    {"kStatusLoading", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},  // 2
    {"kStatusSaving", ScriptAPIConstant::kTypeNumber, {0x40400000u}, 0},  // 3
    {"kOptionFullscreen", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 0},  // 0
    {"kOptionTexturesQuality", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},  // 1
    {"kOptionDynamicShadowsQuality", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},  // 2
    {"kOptionSwapInterval", ScriptAPIConstant::kTypeNumber, {0x40800000u}, 0},  // 4
    {"kOptionTerrainsQuality", ScriptAPIConstant::kTypeNumber, {0x41100000u}, 0},  // 9
    {"kOptionNetworkStreams", ScriptAPIConstant::kTypeNumber, {0x41200000u}, 0},  // 10
    {"kOptionShadersQuality", ScriptAPIConstant::kTypeNumber, {0x41300000u}, 0},  // 11
    {"kOptionViewportRotation", ScriptAPIConstant::kTypeNumber, {0x41400000u}, 0},  // 12
    {"kOptionAutomaticVirtualKeyboard", ScriptAPIConstant::kTypeNumber, {0x41500000u}, 0},  // 13
    {"kOptionFullscreenWidth", ScriptAPIConstant::kTypeNumber, {0x41600000u}, 0},  // 14
    {"kOptionFullscreenHeight", ScriptAPIConstant::kTypeNumber, {0x41700000u}, 0},  // 15
    {"kOptionDynamicShadowsBufferCount", ScriptAPIConstant::kTypeNumber, {0x41800000u}, 0},  // 16
    {"kOptionDynamicShadowsBufferSize", ScriptAPIConstant::kTypeNumber, {0x41880000u}, 0},  // 17
    {"kOptionDynamicShadowsScreenSpaceBlur", ScriptAPIConstant::kTypeNumber, {0x41900000u}, 0},  // 18
    {"kOptionDynamicShadowsPCFSampleCount", ScriptAPIConstant::kTypeNumber, {0x41980000u}, 0},  // 19
    {"kOptionDynamicShadowsConstantSampling", ScriptAPIConstant::kTypeNumber, {0x41A00000u}, 0},  // 20
    {"kOptionHardwareOcclusion", ScriptAPIConstant::kTypeNumber, {0x41A80000u}, 0},  // 21
    {"kOptionAudioMasterVolume", ScriptAPIConstant::kTypeNumber, {0x41B00000u}, 0},  // 22
    {"kOptionTexturesAnisotropyLevel", ScriptAPIConstant::kTypeNumber, {0x41B80000u}, 0},  // 23
    {"kOptionTexturesMipmapBias", ScriptAPIConstant::kTypeNumber, {0x41C00000u}, 0},  // 24
    {"kOptionRenderingEnabled", ScriptAPIConstant::kTypeNumber, {0x41C80000u}, 0},  // 25
};

}  // namespace

// The size of the whole array divided by the size of one row gives the number of rows, worked out
// at compile time, so a new row is counted without touching this line. This holds only while
// kFunctions is an array whose bound is visible here; through a pointer the same division would
// compile and give a wrong count. The count covers script names and not distinct bindings, since
// some bindings appear in more than one row.
unsigned int AIScriptAPI_Application::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }

// Counts the rows in the same way, and says nothing of the values in them. The numbers have gaps,
// as the options go from 2 to 4 and then to 9, and they repeat between families: 1 is at once
// kResourceTypeTexture, kStatusNone and kOptionTexturesQuality. The count therefore serves only as
// the limit for GetConstantAt and must not be taken for the highest value.
unsigned int AIScriptAPI_Application::GetConstantCount() const { return sizeof(kConstants) / sizeof(kConstants[0]); }

// The index is not checked, so it must be below GetFunctionCount; a larger one would form a
// pointer outside the table. The result points into the static table itself: it stays valid for
// the whole run, the caller must not free it, and the same index gives the same pointer each time.
// Index 0 is getName and index 1 getPackDirectory, so inserting a row shifts the index of the rows
// after it. The name, unlike the index, stays with its row.
ScriptAPIFunction const* AIScriptAPI_Application::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }

// The index is a position in the table, not a constant's value, and must be below
// GetConstantCount: index 4 is kResourceTypeAnimBank, whose value is 10. That row holds
// 0x41200000. Its exponent field is 130, which stands for 2 to the power 3, and its fraction bits
// add 0.25 to 1, so the float is 1.25 times 8, or 10. A new row needs its number encoded like
// this; a plain integer 10 in its place would be read as the bits of a tiny float.
ScriptAPIConstant const* AIScriptAPI_Application::GetConstantAt(unsigned int iIndex) const { return &kConstants[iIndex]; }

}  // namespace Veldra::EngineCore
