#pragma once
// The constants of the engine's script packages as plug-in values: a plug-in passes these to the
// engine functions where a script passes the package constant of the same name. One table per
// package that has constants, in the order of the package's own constants, deprecated ones left
// out; every entry is a number. Read-only, initialised before any code runs.

#include <cfloat>

#include "VoxX/VoxXValue.h"

namespace VoxX {

struct AIConstantTable {
  char const* pPackage;
  unsigned int iCount;
  AIVariable const* pEntries;
  char const* const* pNames;
};

inline constexpr AIVariable kAIConstants_animation[5] = {
    AIVariable::Number(0.0f),  // kPlaybackModeOnce
    AIVariable::Number(1.0f),  // kPlaybackModeOnceReversed
    AIVariable::Number(2.0f),  // kPlaybackModeLoop
    AIVariable::Number(3.0f),  // kPlaybackModeLoopReversed
    AIVariable::Number(4.0f),  // kPlaybackModeLoopMirrored
};
inline constexpr char const* kAIConstantNames_animation[5] = {
    "kPlaybackModeOnce",
    "kPlaybackModeOnceReversed",
    "kPlaybackModeLoop",
    "kPlaybackModeLoopReversed",
    "kPlaybackModeLoopMirrored",
};
namespace animation {
inline constexpr AIVariable const& kPlaybackModeOnce = kAIConstants_animation[0];
inline constexpr AIVariable const& kPlaybackModeOnceReversed = kAIConstants_animation[1];
inline constexpr AIVariable const& kPlaybackModeLoop = kAIConstants_animation[2];
inline constexpr AIVariable const& kPlaybackModeLoopReversed = kAIConstants_animation[3];
inline constexpr AIVariable const& kPlaybackModeLoopMirrored = kAIConstants_animation[4];
}  // namespace animation

inline constexpr AIVariable kAIConstants_application[36] = {
    AIVariable::Number(3.0f),  // kStatusSaving
    AIVariable::Number(2.0f),  // kStatusLoading
    AIVariable::Number(0.0f),  // kStatusReady
    AIVariable::Number(1.0f),  // kStatusNone
    AIVariable::Number(0.0f),  // kOptionFullscreen
    AIVariable::Number(1.0f),  // kOptionTexturesQuality
    AIVariable::Number(2.0f),  // kOptionDynamicShadowsQuality
    AIVariable::Number(4.0f),  // kOptionSwapInterval
    AIVariable::Number(9.0f),  // kOptionTerrainsQuality
    AIVariable::Number(10.0f),  // kOptionNetworkStreams
    AIVariable::Number(11.0f),  // kOptionShadersQuality
    AIVariable::Number(12.0f),  // kOptionViewportRotation
    AIVariable::Number(13.0f),  // kOptionAutomaticVirtualKeyboard
    AIVariable::Number(14.0f),  // kOptionFullscreenWidth
    AIVariable::Number(15.0f),  // kOptionFullscreenHeight
    AIVariable::Number(16.0f),  // kOptionDynamicShadowsBufferCount
    AIVariable::Number(17.0f),  // kOptionDynamicShadowsBufferSize
    AIVariable::Number(18.0f),  // kOptionDynamicShadowsScreenSpaceBlur
    AIVariable::Number(19.0f),  // kOptionDynamicShadowsPCFSampleCount
    AIVariable::Number(20.0f),  // kOptionDynamicShadowsConstantSampling
    AIVariable::Number(21.0f),  // kOptionHardwareOcclusion
    AIVariable::Number(22.0f),  // kOptionAudioMasterVolume
    AIVariable::Number(23.0f),  // kOptionTexturesAnisotropyLevel
    AIVariable::Number(24.0f),  // kOptionTexturesMipmapBias
    AIVariable::Number(25.0f),  // kOptionRenderingEnabled
    AIVariable::Number(10.0f),  // kResourceTypeAnimBank
    AIVariable::Number(4.0f),  // kResourceTypeFont
    AIVariable::Number(19.0f),  // kResourceTypeHUD
    AIVariable::Number(3.0f),  // kResourceTypeMaterial
    AIVariable::Number(2.0f),  // kResourceTypeMesh
    AIVariable::Number(14.0f),  // kResourceTypeParticle
    AIVariable::Number(24.0f),  // kResourceTypePixelMap
    AIVariable::Number(18.0f),  // kResourceTypeSoundBank
    AIVariable::Number(1.0f),  // kResourceTypeTexture
    AIVariable::Number(17.0f),  // kResourceTypeTextureClip
    AIVariable::Number(20.0f),  // kResourceTypeTrail
};
inline constexpr char const* kAIConstantNames_application[36] = {
    "kStatusSaving",
    "kStatusLoading",
    "kStatusReady",
    "kStatusNone",
    "kOptionFullscreen",
    "kOptionTexturesQuality",
    "kOptionDynamicShadowsQuality",
    "kOptionSwapInterval",
    "kOptionTerrainsQuality",
    "kOptionNetworkStreams",
    "kOptionShadersQuality",
    "kOptionViewportRotation",
    "kOptionAutomaticVirtualKeyboard",
    "kOptionFullscreenWidth",
    "kOptionFullscreenHeight",
    "kOptionDynamicShadowsBufferCount",
    "kOptionDynamicShadowsBufferSize",
    "kOptionDynamicShadowsScreenSpaceBlur",
    "kOptionDynamicShadowsPCFSampleCount",
    "kOptionDynamicShadowsConstantSampling",
    "kOptionHardwareOcclusion",
    "kOptionAudioMasterVolume",
    "kOptionTexturesAnisotropyLevel",
    "kOptionTexturesMipmapBias",
    "kOptionRenderingEnabled",
    "kResourceTypeAnimBank",
    "kResourceTypeFont",
    "kResourceTypeHUD",
    "kResourceTypeMaterial",
    "kResourceTypeMesh",
    "kResourceTypeParticle",
    "kResourceTypePixelMap",
    "kResourceTypeSoundBank",
    "kResourceTypeTexture",
    "kResourceTypeTextureClip",
    "kResourceTypeTrail",
};
namespace application {
inline constexpr AIVariable const& kStatusSaving = kAIConstants_application[0];
inline constexpr AIVariable const& kStatusLoading = kAIConstants_application[1];
inline constexpr AIVariable const& kStatusReady = kAIConstants_application[2];
inline constexpr AIVariable const& kStatusNone = kAIConstants_application[3];
inline constexpr AIVariable const& kOptionFullscreen = kAIConstants_application[4];
inline constexpr AIVariable const& kOptionTexturesQuality = kAIConstants_application[5];
inline constexpr AIVariable const& kOptionDynamicShadowsQuality = kAIConstants_application[6];
inline constexpr AIVariable const& kOptionSwapInterval = kAIConstants_application[7];
inline constexpr AIVariable const& kOptionTerrainsQuality = kAIConstants_application[8];
inline constexpr AIVariable const& kOptionNetworkStreams = kAIConstants_application[9];
inline constexpr AIVariable const& kOptionShadersQuality = kAIConstants_application[10];
inline constexpr AIVariable const& kOptionViewportRotation = kAIConstants_application[11];
inline constexpr AIVariable const& kOptionAutomaticVirtualKeyboard = kAIConstants_application[12];
inline constexpr AIVariable const& kOptionFullscreenWidth = kAIConstants_application[13];
inline constexpr AIVariable const& kOptionFullscreenHeight = kAIConstants_application[14];
inline constexpr AIVariable const& kOptionDynamicShadowsBufferCount = kAIConstants_application[15];
inline constexpr AIVariable const& kOptionDynamicShadowsBufferSize = kAIConstants_application[16];
inline constexpr AIVariable const& kOptionDynamicShadowsScreenSpaceBlur = kAIConstants_application[17];
inline constexpr AIVariable const& kOptionDynamicShadowsPCFSampleCount = kAIConstants_application[18];
inline constexpr AIVariable const& kOptionDynamicShadowsConstantSampling = kAIConstants_application[19];
inline constexpr AIVariable const& kOptionHardwareOcclusion = kAIConstants_application[20];
inline constexpr AIVariable const& kOptionAudioMasterVolume = kAIConstants_application[21];
inline constexpr AIVariable const& kOptionTexturesAnisotropyLevel = kAIConstants_application[22];
inline constexpr AIVariable const& kOptionTexturesMipmapBias = kAIConstants_application[23];
inline constexpr AIVariable const& kOptionRenderingEnabled = kAIConstants_application[24];
inline constexpr AIVariable const& kResourceTypeAnimBank = kAIConstants_application[25];
inline constexpr AIVariable const& kResourceTypeFont = kAIConstants_application[26];
inline constexpr AIVariable const& kResourceTypeHUD = kAIConstants_application[27];
inline constexpr AIVariable const& kResourceTypeMaterial = kAIConstants_application[28];
inline constexpr AIVariable const& kResourceTypeMesh = kAIConstants_application[29];
inline constexpr AIVariable const& kResourceTypeParticle = kAIConstants_application[30];
inline constexpr AIVariable const& kResourceTypePixelMap = kAIConstants_application[31];
inline constexpr AIVariable const& kResourceTypeSoundBank = kAIConstants_application[32];
inline constexpr AIVariable const& kResourceTypeTexture = kAIConstants_application[33];
inline constexpr AIVariable const& kResourceTypeTextureClip = kAIConstants_application[34];
inline constexpr AIVariable const& kResourceTypeTrail = kAIConstants_application[35];
}  // namespace application

inline constexpr AIVariable kAIConstants_cache[3] = {
    AIVariable::Number(1.0f),  // kPropertyWidth
    AIVariable::Number(2.0f),  // kPropertyHeight
    AIVariable::Number(6.0f),  // kPropertySize
};
inline constexpr char const* kAIConstantNames_cache[3] = {
    "kPropertyWidth",
    "kPropertyHeight",
    "kPropertySize",
};
namespace cache {
inline constexpr AIVariable const& kPropertyWidth = kAIConstants_cache[0];
inline constexpr AIVariable const& kPropertyHeight = kAIConstants_cache[1];
inline constexpr AIVariable const& kPropertySize = kAIConstants_cache[2];
}  // namespace cache

inline constexpr AIVariable kAIConstants_dynamics[6] = {
    AIVariable::Number(1.0f),  // kTypeSphere
    AIVariable::Number(2.0f),  // kTypeBox
    AIVariable::Number(3.0f),  // kTypeCapsule
    AIVariable::Number(0.0f),  // kAxisX
    AIVariable::Number(1.0f),  // kAxisY
    AIVariable::Number(2.0f),  // kAxisZ
};
inline constexpr char const* kAIConstantNames_dynamics[6] = {
    "kTypeSphere",
    "kTypeBox",
    "kTypeCapsule",
    "kAxisX",
    "kAxisY",
    "kAxisZ",
};
namespace dynamics {
inline constexpr AIVariable const& kTypeSphere = kAIConstants_dynamics[0];
inline constexpr AIVariable const& kTypeBox = kAIConstants_dynamics[1];
inline constexpr AIVariable const& kTypeCapsule = kAIConstants_dynamics[2];
inline constexpr AIVariable const& kAxisX = kAIConstants_dynamics[3];
inline constexpr AIVariable const& kAxisY = kAIConstants_dynamics[4];
inline constexpr AIVariable const& kAxisZ = kAIConstants_dynamics[5];
}  // namespace dynamics

inline constexpr AIVariable kAIConstants_hud[152] = {
    AIVariable::Number(1.0f),  // kComponentTypeContainer
    AIVariable::Number(2.0f),  // kComponentTypeButton
    AIVariable::Number(3.0f),  // kComponentTypeList
    AIVariable::Number(4.0f),  // kComponentTypeLabel
    AIVariable::Number(5.0f),  // kComponentTypePicture
    AIVariable::Number(6.0f),  // kComponentTypeEdit
    AIVariable::Number(7.0f),  // kComponentTypeMovie
    AIVariable::Number(8.0f),  // kComponentTypeProgress
    AIVariable::Number(11.0f),  // kComponentTypeSlider
    AIVariable::Number(12.0f),  // kComponentTypeRenderMap
    AIVariable::Number(14.0f),  // kComponentTypePixelMap
    AIVariable::Number(15.0f),  // kComponentTypeCheck
    AIVariable::Number(1.0f),  // kAddressingModeClamp
    AIVariable::Number(0.0f),  // kAddressingModeRepeat
    AIVariable::Number(5.0f),  // kEventTypeMouseEnter
    AIVariable::Number(6.0f),  // kEventTypeMouseLeave
    AIVariable::Number(7.0f),  // kEventTypeGainFocus
    AIVariable::Number(8.0f),  // kEventTypeLooseFocus
    AIVariable::Number(2.0f),  // kCommandTypeCallAction
    AIVariable::Number(4.0f),  // kCommandTypeSetVisible
    AIVariable::Number(5.0f),  // kCommandTypeSetActive
    AIVariable::Number(6.0f),  // kCommandTypeSetFocus
    AIVariable::Number(7.0f),  // kCommandTypeSetPosition
    AIVariable::Number(8.0f),  // kCommandTypeSetSize
    AIVariable::Number(9.0f),  // kCommandTypeSetOpacity
    AIVariable::Number(10.0f),  // kCommandTypeInterpolatePosition
    AIVariable::Number(11.0f),  // kCommandTypeInterpolateSize
    AIVariable::Number(12.0f),  // kCommandTypeInterpolateOpacity
    AIVariable::Number(13.0f),  // kCommandTypeSleep
    AIVariable::Number(14.0f),  // kCommandTypeSetCursorVisible
    AIVariable::Number(15.0f),  // kCommandTypeStartTimer
    AIVariable::Number(16.0f),  // kCommandTypePauseTimer
    AIVariable::Number(17.0f),  // kCommandTypeStopTimer
    AIVariable::Number(18.0f),  // kCommandTypeSetCursorPosition
    AIVariable::Number(19.0f),  // kCommandTypePlayMovie
    AIVariable::Number(20.0f),  // kCommandTypePauseMovie
    AIVariable::Number(21.0f),  // kCommandTypeStopMovie
    AIVariable::Number(22.0f),  // kCommandTypeInterpolateProgressValue
    AIVariable::Number(23.0f),  // kCommandTypeSendEventToUser
    AIVariable::Number(24.0f),  // kCommandTypeStopAction
    AIVariable::Number(25.0f),  // kCommandTypePlaySound
    AIVariable::Number(26.0f),  // kCommandTypeSetBackgroundColor
    AIVariable::Number(27.0f),  // kCommandTypeSetForegroundColor
    AIVariable::Number(28.0f),  // kCommandTypeSetBorderColor
    AIVariable::Number(29.0f),  // kCommandTypeSetLabelText
    AIVariable::Number(30.0f),  // kCommandTypeSetBackgroundImage
    AIVariable::Number(31.0f),  // kCommandTypeInterpolateBackgroundColor
    AIVariable::Number(32.0f),  // kCommandTypeInterpolateForegroundColor
    AIVariable::Number(33.0f),  // kCommandTypeInterpolateBorderColor
    AIVariable::Number(34.0f),  // kCommandTypeSetButtonText
    AIVariable::Number(35.0f),  // kCommandTypeSetEditText
    AIVariable::Number(36.0f),  // kCommandTypeEnterModalMode
    AIVariable::Number(37.0f),  // kCommandTypeLeaveModalMode
    AIVariable::Number(38.0f),  // kCommandTypeSetCheckText
    AIVariable::Number(39.0f),  // kCommandTypeSetCheckState
    AIVariable::Number(40.0f),  // kCommandTypeMatchScreenSpaceCenter
    AIVariable::Number(41.0f),  // kCommandTypeMatchScreenSpaceBottomLeftCorner
    AIVariable::Number(42.0f),  // kCommandTypeMatchScreenSpaceTopLeftCorner
    AIVariable::Number(43.0f),  // kCommandTypeMatchScreenSpaceBottomRightCorner
    AIVariable::Number(44.0f),  // kCommandTypeMatchScreenSpaceTopRightCorner
    AIVariable::Number(45.0f),  // kCommandTypeInterpolateWidth
    AIVariable::Number(46.0f),  // kCommandTypeInterpolateHeight
    AIVariable::Number(47.0f),  // kCommandTypeSetWidth
    AIVariable::Number(48.0f),  // kCommandTypeSetHeight
    AIVariable::Number(49.0f),  // kCommandTypeMatchScreenSpaceWidth
    AIVariable::Number(50.0f),  // kCommandTypeMatchScreenSpaceHeight
    AIVariable::Number(51.0f),  // kCommandTypeCopyEditTextToRegister
    AIVariable::Number(52.0f),  // kCommandTypeCopyTagToRegister
    AIVariable::Number(53.0f),  // kCommandTypeCopyCheckStateToRegister
    AIVariable::Number(54.0f),  // kCommandTypeCopyListItemTextToRegister
    AIVariable::Number(55.0f),  // kCommandTypeCopyListLastSelectedItemToRegister
    AIVariable::Number(56.0f),  // kCommandTypeCopyProgressValueToRegister
    AIVariable::Number(57.0f),  // kCommandTypeCopySliderValueToRegister
    AIVariable::Number(58.0f),  // kCommandTypeSetRotation
    AIVariable::Number(59.0f),  // kCommandTypeInterpolateRotation
    AIVariable::Number(60.0f),  // kCommandTypeSetBackgroundImageUVOffset
    AIVariable::Number(61.0f),  // kCommandTypeSetBackgroundImageUVScale
    AIVariable::Number(1.0f),  // kInterpolatorTypeLinear
    AIVariable::Number(2.0f),  // kInterpolatorTypePower2
    AIVariable::Number(3.0f),  // kInterpolatorTypePower3
    AIVariable::Number(4.0f),  // kInterpolatorTypePower4
    AIVariable::Number(5.0f),  // kInterpolatorTypeRoot2
    AIVariable::Number(6.0f),  // kInterpolatorTypeRoot3
    AIVariable::Number(7.0f),  // kInterpolatorTypeRoot4
    AIVariable::Number(8.0f),  // kInterpolatorTypeSpring1
    AIVariable::Number(9.0f),  // kInterpolatorTypeSpring2
    AIVariable::Number(10.0f),  // kInterpolatorTypeSpring3
    AIVariable::Number(11.0f),  // kInterpolatorTypeSpring4
    AIVariable::Number(12.0f),  // kInterpolatorTypeSpring5
    AIVariable::Number(13.0f),  // kInterpolatorTypeSpring6
    AIVariable::Number(6.0f),  // kRuntimeValueCurrentUserMainCamera
    AIVariable::Number(7.0f),  // kRuntimeValueCallArgument0
    AIVariable::Number(8.0f),  // kRuntimeValueCallArgument1
    AIVariable::Number(9.0f),  // kRuntimeValueCallArgument2
    AIVariable::Number(10.0f),  // kRuntimeValueCallArgument3
    AIVariable::Number(13.0f),  // kRuntimeValueCurrentUser
    AIVariable::Number(14.0f),  // kRuntimeValueRegister0
    AIVariable::Number(15.0f),  // kRuntimeValueRegister1
    AIVariable::Number(16.0f),  // kRuntimeValueRegister2
    AIVariable::Number(17.0f),  // kRuntimeValueRegister3
    AIVariable::Number(0.0f),  // kFillModeSolid
    AIVariable::Number(0.0f),  // kBlendModeDefault
    AIVariable::Number(1.0f),  // kBlendModeModulate
    AIVariable::Number(2.0f),  // kBlendModeAdd
    AIVariable::Number(0.0f),  // kShapeTypeRectangle
    AIVariable::Number(1.0f),  // kShapeTypeRoundRectangle
    AIVariable::Number(2.0f),  // kShapeTypeEllipsoid
    AIVariable::Number(0.0f),  // kKeyUp
    AIVariable::Number(1.0f),  // kKeyDown
    AIVariable::Number(2.0f),  // kKeyRight
    AIVariable::Number(3.0f),  // kKeyLeft
    AIVariable::Number(0.0f),  // kAlignCenter
    AIVariable::Number(1.0f),  // kAlignLeft
    AIVariable::Number(2.0f),  // kAlignRight
    AIVariable::Number(3.0f),  // kAlignJustify
    AIVariable::Number(4.0f),  // kAlignTop
    AIVariable::Number(0.0f),  // kCaseVariable
    AIVariable::Number(1.0f),  // kCaseFixed
    AIVariable::Number(0.0f),  // kEncodingASCII
    AIVariable::Number(1.0f),  // kEncodingUTF8
    AIVariable::Number(0.0f),  // kDirectionLeftToRight
    AIVariable::Number(1.0f),  // kDirectionRightToLeft
    AIVariable::Number(0.0f),  // kOriginCenter
    AIVariable::Number(1.0f),  // kOriginLeft
    AIVariable::Number(2.0f),  // kOriginRight
    AIVariable::Number(3.0f),  // kOriginTop
    AIVariable::Number(4.0f),  // kOriginBottom
    AIVariable::Number(5.0f),  // kOriginTopLeft
    AIVariable::Number(6.0f),  // kOriginTopRight
    AIVariable::Number(7.0f),  // kOriginBottomLeft
    AIVariable::Number(8.0f),  // kOriginBottomRight
    AIVariable::Number(0.0f),  // kProgressTypeLeftToRight
    AIVariable::Number(1.0f),  // kProgressTypeRightToLeft
    AIVariable::Number(2.0f),  // kProgressTypeBottomToTop
    AIVariable::Number(3.0f),  // kProgressTypeTopToBottom
    AIVariable::Number(0.0f),  // kSliderTypeLeftToRight
    AIVariable::Number(1.0f),  // kSliderTypeRightToLeft
    AIVariable::Number(2.0f),  // kSliderTypeBottomToTop
    AIVariable::Number(3.0f),  // kSliderTypeTopToBottom
    AIVariable::Number(0.0f),  // kWaveTypeConstant
    AIVariable::Number(1.0f),  // kWaveTypeSinus
    AIVariable::Number(2.0f),  // kWaveTypeTriangle
    AIVariable::Number(3.0f),  // kWaveTypeSquare
    AIVariable::Number(4.0f),  // kWaveTypeSawtooth
    AIVariable::Number(5.0f),  // kWaveTypeSawtoothInv
    AIVariable::Number(6.0f),  // kWaveTypeSinusNoise
    AIVariable::Number(1.0f),  // kCursorShapeNone
    AIVariable::Number(0.0f),  // kCursorShapeDefault
    AIVariable::Number(2.0f),  // kCursorShapeHandPointing
    AIVariable::Number(6.0f),  // kCursorShapeWaiting
    AIVariable::Number(5.0f),  // kCursorShapeCross
    AIVariable::Number(7.0f),  // kCursorShapeIBeam
};
inline constexpr char const* kAIConstantNames_hud[152] = {
    "kComponentTypeContainer",
    "kComponentTypeButton",
    "kComponentTypeList",
    "kComponentTypeLabel",
    "kComponentTypePicture",
    "kComponentTypeEdit",
    "kComponentTypeMovie",
    "kComponentTypeProgress",
    "kComponentTypeSlider",
    "kComponentTypeRenderMap",
    "kComponentTypePixelMap",
    "kComponentTypeCheck",
    "kAddressingModeClamp",
    "kAddressingModeRepeat",
    "kEventTypeMouseEnter",
    "kEventTypeMouseLeave",
    "kEventTypeGainFocus",
    "kEventTypeLooseFocus",
    "kCommandTypeCallAction",
    "kCommandTypeSetVisible",
    "kCommandTypeSetActive",
    "kCommandTypeSetFocus",
    "kCommandTypeSetPosition",
    "kCommandTypeSetSize",
    "kCommandTypeSetOpacity",
    "kCommandTypeInterpolatePosition",
    "kCommandTypeInterpolateSize",
    "kCommandTypeInterpolateOpacity",
    "kCommandTypeSleep",
    "kCommandTypeSetCursorVisible",
    "kCommandTypeStartTimer",
    "kCommandTypePauseTimer",
    "kCommandTypeStopTimer",
    "kCommandTypeSetCursorPosition",
    "kCommandTypePlayMovie",
    "kCommandTypePauseMovie",
    "kCommandTypeStopMovie",
    "kCommandTypeInterpolateProgressValue",
    "kCommandTypeSendEventToUser",
    "kCommandTypeStopAction",
    "kCommandTypePlaySound",
    "kCommandTypeSetBackgroundColor",
    "kCommandTypeSetForegroundColor",
    "kCommandTypeSetBorderColor",
    "kCommandTypeSetLabelText",
    "kCommandTypeSetBackgroundImage",
    "kCommandTypeInterpolateBackgroundColor",
    "kCommandTypeInterpolateForegroundColor",
    "kCommandTypeInterpolateBorderColor",
    "kCommandTypeSetButtonText",
    "kCommandTypeSetEditText",
    "kCommandTypeEnterModalMode",
    "kCommandTypeLeaveModalMode",
    "kCommandTypeSetCheckText",
    "kCommandTypeSetCheckState",
    "kCommandTypeMatchScreenSpaceCenter",
    "kCommandTypeMatchScreenSpaceBottomLeftCorner",
    "kCommandTypeMatchScreenSpaceTopLeftCorner",
    "kCommandTypeMatchScreenSpaceBottomRightCorner",
    "kCommandTypeMatchScreenSpaceTopRightCorner",
    "kCommandTypeInterpolateWidth",
    "kCommandTypeInterpolateHeight",
    "kCommandTypeSetWidth",
    "kCommandTypeSetHeight",
    "kCommandTypeMatchScreenSpaceWidth",
    "kCommandTypeMatchScreenSpaceHeight",
    "kCommandTypeCopyEditTextToRegister",
    "kCommandTypeCopyTagToRegister",
    "kCommandTypeCopyCheckStateToRegister",
    "kCommandTypeCopyListItemTextToRegister",
    "kCommandTypeCopyListLastSelectedItemToRegister",
    "kCommandTypeCopyProgressValueToRegister",
    "kCommandTypeCopySliderValueToRegister",
    "kCommandTypeSetRotation",
    "kCommandTypeInterpolateRotation",
    "kCommandTypeSetBackgroundImageUVOffset",
    "kCommandTypeSetBackgroundImageUVScale",
    "kInterpolatorTypeLinear",
    "kInterpolatorTypePower2",
    "kInterpolatorTypePower3",
    "kInterpolatorTypePower4",
    "kInterpolatorTypeRoot2",
    "kInterpolatorTypeRoot3",
    "kInterpolatorTypeRoot4",
    "kInterpolatorTypeSpring1",
    "kInterpolatorTypeSpring2",
    "kInterpolatorTypeSpring3",
    "kInterpolatorTypeSpring4",
    "kInterpolatorTypeSpring5",
    "kInterpolatorTypeSpring6",
    "kRuntimeValueCurrentUserMainCamera",
    "kRuntimeValueCallArgument0",
    "kRuntimeValueCallArgument1",
    "kRuntimeValueCallArgument2",
    "kRuntimeValueCallArgument3",
    "kRuntimeValueCurrentUser",
    "kRuntimeValueRegister0",
    "kRuntimeValueRegister1",
    "kRuntimeValueRegister2",
    "kRuntimeValueRegister3",
    "kFillModeSolid",
    "kBlendModeDefault",
    "kBlendModeModulate",
    "kBlendModeAdd",
    "kShapeTypeRectangle",
    "kShapeTypeRoundRectangle",
    "kShapeTypeEllipsoid",
    "kKeyUp",
    "kKeyDown",
    "kKeyRight",
    "kKeyLeft",
    "kAlignCenter",
    "kAlignLeft",
    "kAlignRight",
    "kAlignJustify",
    "kAlignTop",
    "kCaseVariable",
    "kCaseFixed",
    "kEncodingASCII",
    "kEncodingUTF8",
    "kDirectionLeftToRight",
    "kDirectionRightToLeft",
    "kOriginCenter",
    "kOriginLeft",
    "kOriginRight",
    "kOriginTop",
    "kOriginBottom",
    "kOriginTopLeft",
    "kOriginTopRight",
    "kOriginBottomLeft",
    "kOriginBottomRight",
    "kProgressTypeLeftToRight",
    "kProgressTypeRightToLeft",
    "kProgressTypeBottomToTop",
    "kProgressTypeTopToBottom",
    "kSliderTypeLeftToRight",
    "kSliderTypeRightToLeft",
    "kSliderTypeBottomToTop",
    "kSliderTypeTopToBottom",
    "kWaveTypeConstant",
    "kWaveTypeSinus",
    "kWaveTypeTriangle",
    "kWaveTypeSquare",
    "kWaveTypeSawtooth",
    "kWaveTypeSawtoothInv",
    "kWaveTypeSinusNoise",
    "kCursorShapeNone",
    "kCursorShapeDefault",
    "kCursorShapeHandPointing",
    "kCursorShapeWaiting",
    "kCursorShapeCross",
    "kCursorShapeIBeam",
};
namespace hud {
inline constexpr AIVariable const& kComponentTypeContainer = kAIConstants_hud[0];
inline constexpr AIVariable const& kComponentTypeButton = kAIConstants_hud[1];
inline constexpr AIVariable const& kComponentTypeList = kAIConstants_hud[2];
inline constexpr AIVariable const& kComponentTypeLabel = kAIConstants_hud[3];
inline constexpr AIVariable const& kComponentTypePicture = kAIConstants_hud[4];
inline constexpr AIVariable const& kComponentTypeEdit = kAIConstants_hud[5];
inline constexpr AIVariable const& kComponentTypeMovie = kAIConstants_hud[6];
inline constexpr AIVariable const& kComponentTypeProgress = kAIConstants_hud[7];
inline constexpr AIVariable const& kComponentTypeSlider = kAIConstants_hud[8];
inline constexpr AIVariable const& kComponentTypeRenderMap = kAIConstants_hud[9];
inline constexpr AIVariable const& kComponentTypePixelMap = kAIConstants_hud[10];
inline constexpr AIVariable const& kComponentTypeCheck = kAIConstants_hud[11];
inline constexpr AIVariable const& kAddressingModeClamp = kAIConstants_hud[12];
inline constexpr AIVariable const& kAddressingModeRepeat = kAIConstants_hud[13];
inline constexpr AIVariable const& kEventTypeMouseEnter = kAIConstants_hud[14];
inline constexpr AIVariable const& kEventTypeMouseLeave = kAIConstants_hud[15];
inline constexpr AIVariable const& kEventTypeGainFocus = kAIConstants_hud[16];
inline constexpr AIVariable const& kEventTypeLooseFocus = kAIConstants_hud[17];
inline constexpr AIVariable const& kCommandTypeCallAction = kAIConstants_hud[18];
inline constexpr AIVariable const& kCommandTypeSetVisible = kAIConstants_hud[19];
inline constexpr AIVariable const& kCommandTypeSetActive = kAIConstants_hud[20];
inline constexpr AIVariable const& kCommandTypeSetFocus = kAIConstants_hud[21];
inline constexpr AIVariable const& kCommandTypeSetPosition = kAIConstants_hud[22];
inline constexpr AIVariable const& kCommandTypeSetSize = kAIConstants_hud[23];
inline constexpr AIVariable const& kCommandTypeSetOpacity = kAIConstants_hud[24];
inline constexpr AIVariable const& kCommandTypeInterpolatePosition = kAIConstants_hud[25];
inline constexpr AIVariable const& kCommandTypeInterpolateSize = kAIConstants_hud[26];
inline constexpr AIVariable const& kCommandTypeInterpolateOpacity = kAIConstants_hud[27];
inline constexpr AIVariable const& kCommandTypeSleep = kAIConstants_hud[28];
inline constexpr AIVariable const& kCommandTypeSetCursorVisible = kAIConstants_hud[29];
inline constexpr AIVariable const& kCommandTypeStartTimer = kAIConstants_hud[30];
inline constexpr AIVariable const& kCommandTypePauseTimer = kAIConstants_hud[31];
inline constexpr AIVariable const& kCommandTypeStopTimer = kAIConstants_hud[32];
inline constexpr AIVariable const& kCommandTypeSetCursorPosition = kAIConstants_hud[33];
inline constexpr AIVariable const& kCommandTypePlayMovie = kAIConstants_hud[34];
inline constexpr AIVariable const& kCommandTypePauseMovie = kAIConstants_hud[35];
inline constexpr AIVariable const& kCommandTypeStopMovie = kAIConstants_hud[36];
inline constexpr AIVariable const& kCommandTypeInterpolateProgressValue = kAIConstants_hud[37];
inline constexpr AIVariable const& kCommandTypeSendEventToUser = kAIConstants_hud[38];
inline constexpr AIVariable const& kCommandTypeStopAction = kAIConstants_hud[39];
inline constexpr AIVariable const& kCommandTypePlaySound = kAIConstants_hud[40];
inline constexpr AIVariable const& kCommandTypeSetBackgroundColor = kAIConstants_hud[41];
inline constexpr AIVariable const& kCommandTypeSetForegroundColor = kAIConstants_hud[42];
inline constexpr AIVariable const& kCommandTypeSetBorderColor = kAIConstants_hud[43];
inline constexpr AIVariable const& kCommandTypeSetLabelText = kAIConstants_hud[44];
inline constexpr AIVariable const& kCommandTypeSetBackgroundImage = kAIConstants_hud[45];
inline constexpr AIVariable const& kCommandTypeInterpolateBackgroundColor = kAIConstants_hud[46];
inline constexpr AIVariable const& kCommandTypeInterpolateForegroundColor = kAIConstants_hud[47];
inline constexpr AIVariable const& kCommandTypeInterpolateBorderColor = kAIConstants_hud[48];
inline constexpr AIVariable const& kCommandTypeSetButtonText = kAIConstants_hud[49];
inline constexpr AIVariable const& kCommandTypeSetEditText = kAIConstants_hud[50];
inline constexpr AIVariable const& kCommandTypeEnterModalMode = kAIConstants_hud[51];
inline constexpr AIVariable const& kCommandTypeLeaveModalMode = kAIConstants_hud[52];
inline constexpr AIVariable const& kCommandTypeSetCheckText = kAIConstants_hud[53];
inline constexpr AIVariable const& kCommandTypeSetCheckState = kAIConstants_hud[54];
inline constexpr AIVariable const& kCommandTypeMatchScreenSpaceCenter = kAIConstants_hud[55];
inline constexpr AIVariable const& kCommandTypeMatchScreenSpaceBottomLeftCorner = kAIConstants_hud[56];
inline constexpr AIVariable const& kCommandTypeMatchScreenSpaceTopLeftCorner = kAIConstants_hud[57];
inline constexpr AIVariable const& kCommandTypeMatchScreenSpaceBottomRightCorner = kAIConstants_hud[58];
inline constexpr AIVariable const& kCommandTypeMatchScreenSpaceTopRightCorner = kAIConstants_hud[59];
inline constexpr AIVariable const& kCommandTypeInterpolateWidth = kAIConstants_hud[60];
inline constexpr AIVariable const& kCommandTypeInterpolateHeight = kAIConstants_hud[61];
inline constexpr AIVariable const& kCommandTypeSetWidth = kAIConstants_hud[62];
inline constexpr AIVariable const& kCommandTypeSetHeight = kAIConstants_hud[63];
inline constexpr AIVariable const& kCommandTypeMatchScreenSpaceWidth = kAIConstants_hud[64];
inline constexpr AIVariable const& kCommandTypeMatchScreenSpaceHeight = kAIConstants_hud[65];
inline constexpr AIVariable const& kCommandTypeCopyEditTextToRegister = kAIConstants_hud[66];
inline constexpr AIVariable const& kCommandTypeCopyTagToRegister = kAIConstants_hud[67];
inline constexpr AIVariable const& kCommandTypeCopyCheckStateToRegister = kAIConstants_hud[68];
inline constexpr AIVariable const& kCommandTypeCopyListItemTextToRegister = kAIConstants_hud[69];
inline constexpr AIVariable const& kCommandTypeCopyListLastSelectedItemToRegister = kAIConstants_hud[70];
inline constexpr AIVariable const& kCommandTypeCopyProgressValueToRegister = kAIConstants_hud[71];
inline constexpr AIVariable const& kCommandTypeCopySliderValueToRegister = kAIConstants_hud[72];
inline constexpr AIVariable const& kCommandTypeSetRotation = kAIConstants_hud[73];
inline constexpr AIVariable const& kCommandTypeInterpolateRotation = kAIConstants_hud[74];
inline constexpr AIVariable const& kCommandTypeSetBackgroundImageUVOffset = kAIConstants_hud[75];
inline constexpr AIVariable const& kCommandTypeSetBackgroundImageUVScale = kAIConstants_hud[76];
inline constexpr AIVariable const& kInterpolatorTypeLinear = kAIConstants_hud[77];
inline constexpr AIVariable const& kInterpolatorTypePower2 = kAIConstants_hud[78];
inline constexpr AIVariable const& kInterpolatorTypePower3 = kAIConstants_hud[79];
inline constexpr AIVariable const& kInterpolatorTypePower4 = kAIConstants_hud[80];
inline constexpr AIVariable const& kInterpolatorTypeRoot2 = kAIConstants_hud[81];
inline constexpr AIVariable const& kInterpolatorTypeRoot3 = kAIConstants_hud[82];
inline constexpr AIVariable const& kInterpolatorTypeRoot4 = kAIConstants_hud[83];
inline constexpr AIVariable const& kInterpolatorTypeSpring1 = kAIConstants_hud[84];
inline constexpr AIVariable const& kInterpolatorTypeSpring2 = kAIConstants_hud[85];
inline constexpr AIVariable const& kInterpolatorTypeSpring3 = kAIConstants_hud[86];
inline constexpr AIVariable const& kInterpolatorTypeSpring4 = kAIConstants_hud[87];
inline constexpr AIVariable const& kInterpolatorTypeSpring5 = kAIConstants_hud[88];
inline constexpr AIVariable const& kInterpolatorTypeSpring6 = kAIConstants_hud[89];
inline constexpr AIVariable const& kRuntimeValueCurrentUserMainCamera = kAIConstants_hud[90];
inline constexpr AIVariable const& kRuntimeValueCallArgument0 = kAIConstants_hud[91];
inline constexpr AIVariable const& kRuntimeValueCallArgument1 = kAIConstants_hud[92];
inline constexpr AIVariable const& kRuntimeValueCallArgument2 = kAIConstants_hud[93];
inline constexpr AIVariable const& kRuntimeValueCallArgument3 = kAIConstants_hud[94];
inline constexpr AIVariable const& kRuntimeValueCurrentUser = kAIConstants_hud[95];
inline constexpr AIVariable const& kRuntimeValueRegister0 = kAIConstants_hud[96];
inline constexpr AIVariable const& kRuntimeValueRegister1 = kAIConstants_hud[97];
inline constexpr AIVariable const& kRuntimeValueRegister2 = kAIConstants_hud[98];
inline constexpr AIVariable const& kRuntimeValueRegister3 = kAIConstants_hud[99];
inline constexpr AIVariable const& kFillModeSolid = kAIConstants_hud[100];
inline constexpr AIVariable const& kBlendModeDefault = kAIConstants_hud[101];
inline constexpr AIVariable const& kBlendModeModulate = kAIConstants_hud[102];
inline constexpr AIVariable const& kBlendModeAdd = kAIConstants_hud[103];
inline constexpr AIVariable const& kShapeTypeRectangle = kAIConstants_hud[104];
inline constexpr AIVariable const& kShapeTypeRoundRectangle = kAIConstants_hud[105];
inline constexpr AIVariable const& kShapeTypeEllipsoid = kAIConstants_hud[106];
inline constexpr AIVariable const& kKeyUp = kAIConstants_hud[107];
inline constexpr AIVariable const& kKeyDown = kAIConstants_hud[108];
inline constexpr AIVariable const& kKeyRight = kAIConstants_hud[109];
inline constexpr AIVariable const& kKeyLeft = kAIConstants_hud[110];
inline constexpr AIVariable const& kAlignCenter = kAIConstants_hud[111];
inline constexpr AIVariable const& kAlignLeft = kAIConstants_hud[112];
inline constexpr AIVariable const& kAlignRight = kAIConstants_hud[113];
inline constexpr AIVariable const& kAlignJustify = kAIConstants_hud[114];
inline constexpr AIVariable const& kAlignTop = kAIConstants_hud[115];
inline constexpr AIVariable const& kCaseVariable = kAIConstants_hud[116];
inline constexpr AIVariable const& kCaseFixed = kAIConstants_hud[117];
inline constexpr AIVariable const& kEncodingASCII = kAIConstants_hud[118];
inline constexpr AIVariable const& kEncodingUTF8 = kAIConstants_hud[119];
inline constexpr AIVariable const& kDirectionLeftToRight = kAIConstants_hud[120];
inline constexpr AIVariable const& kDirectionRightToLeft = kAIConstants_hud[121];
inline constexpr AIVariable const& kOriginCenter = kAIConstants_hud[122];
inline constexpr AIVariable const& kOriginLeft = kAIConstants_hud[123];
inline constexpr AIVariable const& kOriginRight = kAIConstants_hud[124];
inline constexpr AIVariable const& kOriginTop = kAIConstants_hud[125];
inline constexpr AIVariable const& kOriginBottom = kAIConstants_hud[126];
inline constexpr AIVariable const& kOriginTopLeft = kAIConstants_hud[127];
inline constexpr AIVariable const& kOriginTopRight = kAIConstants_hud[128];
inline constexpr AIVariable const& kOriginBottomLeft = kAIConstants_hud[129];
inline constexpr AIVariable const& kOriginBottomRight = kAIConstants_hud[130];
inline constexpr AIVariable const& kProgressTypeLeftToRight = kAIConstants_hud[131];
inline constexpr AIVariable const& kProgressTypeRightToLeft = kAIConstants_hud[132];
inline constexpr AIVariable const& kProgressTypeBottomToTop = kAIConstants_hud[133];
inline constexpr AIVariable const& kProgressTypeTopToBottom = kAIConstants_hud[134];
inline constexpr AIVariable const& kSliderTypeLeftToRight = kAIConstants_hud[135];
inline constexpr AIVariable const& kSliderTypeRightToLeft = kAIConstants_hud[136];
inline constexpr AIVariable const& kSliderTypeBottomToTop = kAIConstants_hud[137];
inline constexpr AIVariable const& kSliderTypeTopToBottom = kAIConstants_hud[138];
inline constexpr AIVariable const& kWaveTypeConstant = kAIConstants_hud[139];
inline constexpr AIVariable const& kWaveTypeSinus = kAIConstants_hud[140];
inline constexpr AIVariable const& kWaveTypeTriangle = kAIConstants_hud[141];
inline constexpr AIVariable const& kWaveTypeSquare = kAIConstants_hud[142];
inline constexpr AIVariable const& kWaveTypeSawtooth = kAIConstants_hud[143];
inline constexpr AIVariable const& kWaveTypeSawtoothInv = kAIConstants_hud[144];
inline constexpr AIVariable const& kWaveTypeSinusNoise = kAIConstants_hud[145];
inline constexpr AIVariable const& kCursorShapeNone = kAIConstants_hud[146];
inline constexpr AIVariable const& kCursorShapeDefault = kAIConstants_hud[147];
inline constexpr AIVariable const& kCursorShapeHandPointing = kAIConstants_hud[148];
inline constexpr AIVariable const& kCursorShapeWaiting = kAIConstants_hud[149];
inline constexpr AIVariable const& kCursorShapeCross = kAIConstants_hud[150];
inline constexpr AIVariable const& kCursorShapeIBeam = kAIConstants_hud[151];
}  // namespace hud

inline constexpr AIVariable kAIConstants_input[99] = {
    AIVariable::Number(0.0f),  // kJoypadTypeNone
    AIVariable::Number(1.0f),  // kJoypadTypeStandard
    AIVariable::Number(2.0f),  // kJoypadTypeWiimote
    AIVariable::Number(3.0f),  // kJoypadTypePhone
    AIVariable::Number(4.0f),  // kJoypadTypePSP
    AIVariable::Number(0.0f),  // kJoypadButtonWiimoteA
    AIVariable::Number(1.0f),  // kJoypadButtonWiimoteB
    AIVariable::Number(2.0f),  // kJoypadButtonWiimoteOne
    AIVariable::Number(3.0f),  // kJoypadButtonWiimoteTwo
    AIVariable::Number(4.0f),  // kJoypadButtonWiimoteMinus
    AIVariable::Number(5.0f),  // kJoypadButtonWiimoteHome
    AIVariable::Number(6.0f),  // kJoypadButtonWiimotePlus
    AIVariable::Number(7.0f),  // kJoypadButtonWiimoteUp
    AIVariable::Number(8.0f),  // kJoypadButtonWiimoteDown
    AIVariable::Number(9.0f),  // kJoypadButtonWiimoteLeft
    AIVariable::Number(10.0f),  // kJoypadButtonWiimoteRight
    AIVariable::Number(11.0f),  // kJoypadButtonWiimoteZ
    AIVariable::Number(12.0f),  // kJoypadButtonWiimoteC
    AIVariable::Number(0.0f),  // kJoypadButtonPSPCross
    AIVariable::Number(1.0f),  // kJoypadButtonPSPCircle
    AIVariable::Number(2.0f),  // kJoypadButtonPSPTriangle
    AIVariable::Number(3.0f),  // kJoypadButtonPSPSquare
    AIVariable::Number(4.0f),  // kJoypadButtonPSPL
    AIVariable::Number(6.0f),  // kJoypadButtonPSPR
    AIVariable::Number(7.0f),  // kJoypadButtonPSPUp
    AIVariable::Number(8.0f),  // kJoypadButtonPSPDown
    AIVariable::Number(9.0f),  // kJoypadButtonPSPLeft
    AIVariable::Number(10.0f),  // kJoypadButtonPSPRight
    AIVariable::Number(11.0f),  // kJoypadButtonPSPSelect
    AIVariable::Number(12.0f),  // kJoypadButtonPSPStart
    AIVariable::Number(30.0f),  // kKeyUp
    AIVariable::Number(31.0f),  // kKeyDown
    AIVariable::Number(32.0f),  // kKeyRight
    AIVariable::Number(33.0f),  // kKeyLeft
    AIVariable::Number(36.0f),  // kKeySpace
    AIVariable::Number(35.0f),  // kKeyReturn
    AIVariable::Number(34.0f),  // kKeyEscape
    AIVariable::Number(43.0f),  // kKeyTab
    AIVariable::Number(26.0f),  // kKeyLControl
    AIVariable::Number(27.0f),  // kKeyRControl
    AIVariable::Number(28.0f),  // kKeyLShift
    AIVariable::Number(29.0f),  // kKeyRShift
    AIVariable::Number(112.0f),  // kKeyLAlt
    AIVariable::Number(113.0f),  // kKeyRAlt
    AIVariable::Number(37.0f),  // kKeyPageUp
    AIVariable::Number(38.0f),  // kKeyPageDown
    AIVariable::Number(39.0f),  // kKeyHome
    AIVariable::Number(40.0f),  // kKeyEnd
    AIVariable::Number(41.0f),  // kKeyInsert
    AIVariable::Number(42.0f),  // kKeyDelete
    AIVariable::Number(76.0f),  // kKeyBackspace
    AIVariable::Number(0.0f),  // kKeyA
    AIVariable::Number(1.0f),  // kKeyB
    AIVariable::Number(2.0f),  // kKeyC
    AIVariable::Number(3.0f),  // kKeyD
    AIVariable::Number(4.0f),  // kKeyE
    AIVariable::Number(5.0f),  // kKeyF
    AIVariable::Number(6.0f),  // kKeyG
    AIVariable::Number(7.0f),  // kKeyH
    AIVariable::Number(8.0f),  // kKeyI
    AIVariable::Number(9.0f),  // kKeyJ
    AIVariable::Number(10.0f),  // kKeyK
    AIVariable::Number(11.0f),  // kKeyL
    AIVariable::Number(12.0f),  // kKeyM
    AIVariable::Number(13.0f),  // kKeyN
    AIVariable::Number(14.0f),  // kKeyO
    AIVariable::Number(15.0f),  // kKeyP
    AIVariable::Number(16.0f),  // kKeyQ
    AIVariable::Number(17.0f),  // kKeyR
    AIVariable::Number(18.0f),  // kKeyS
    AIVariable::Number(19.0f),  // kKeyT
    AIVariable::Number(20.0f),  // kKeyU
    AIVariable::Number(21.0f),  // kKeyV
    AIVariable::Number(22.0f),  // kKeyW
    AIVariable::Number(23.0f),  // kKeyX
    AIVariable::Number(24.0f),  // kKeyY
    AIVariable::Number(25.0f),  // kKeyZ
    AIVariable::Number(44.0f),  // kKeyF1
    AIVariable::Number(45.0f),  // kKeyF2
    AIVariable::Number(46.0f),  // kKeyF3
    AIVariable::Number(47.0f),  // kKeyF4
    AIVariable::Number(48.0f),  // kKeyF5
    AIVariable::Number(49.0f),  // kKeyF6
    AIVariable::Number(50.0f),  // kKeyF7
    AIVariable::Number(51.0f),  // kKeyF8
    AIVariable::Number(52.0f),  // kKeyF9
    AIVariable::Number(53.0f),  // kKeyF10
    AIVariable::Number(54.0f),  // kKeyF11
    AIVariable::Number(55.0f),  // kKeyF12
    AIVariable::Number(56.0f),  // kKey0
    AIVariable::Number(57.0f),  // kKey1
    AIVariable::Number(58.0f),  // kKey2
    AIVariable::Number(59.0f),  // kKey3
    AIVariable::Number(60.0f),  // kKey4
    AIVariable::Number(61.0f),  // kKey5
    AIVariable::Number(62.0f),  // kKey6
    AIVariable::Number(63.0f),  // kKey7
    AIVariable::Number(64.0f),  // kKey8
    AIVariable::Number(65.0f),  // kKey9
};
inline constexpr char const* kAIConstantNames_input[99] = {
    "kJoypadTypeNone",
    "kJoypadTypeStandard",
    "kJoypadTypeWiimote",
    "kJoypadTypePhone",
    "kJoypadTypePSP",
    "kJoypadButtonWiimoteA",
    "kJoypadButtonWiimoteB",
    "kJoypadButtonWiimoteOne",
    "kJoypadButtonWiimoteTwo",
    "kJoypadButtonWiimoteMinus",
    "kJoypadButtonWiimoteHome",
    "kJoypadButtonWiimotePlus",
    "kJoypadButtonWiimoteUp",
    "kJoypadButtonWiimoteDown",
    "kJoypadButtonWiimoteLeft",
    "kJoypadButtonWiimoteRight",
    "kJoypadButtonWiimoteZ",
    "kJoypadButtonWiimoteC",
    "kJoypadButtonPSPCross",
    "kJoypadButtonPSPCircle",
    "kJoypadButtonPSPTriangle",
    "kJoypadButtonPSPSquare",
    "kJoypadButtonPSPL",
    "kJoypadButtonPSPR",
    "kJoypadButtonPSPUp",
    "kJoypadButtonPSPDown",
    "kJoypadButtonPSPLeft",
    "kJoypadButtonPSPRight",
    "kJoypadButtonPSPSelect",
    "kJoypadButtonPSPStart",
    "kKeyUp",
    "kKeyDown",
    "kKeyRight",
    "kKeyLeft",
    "kKeySpace",
    "kKeyReturn",
    "kKeyEscape",
    "kKeyTab",
    "kKeyLControl",
    "kKeyRControl",
    "kKeyLShift",
    "kKeyRShift",
    "kKeyLAlt",
    "kKeyRAlt",
    "kKeyPageUp",
    "kKeyPageDown",
    "kKeyHome",
    "kKeyEnd",
    "kKeyInsert",
    "kKeyDelete",
    "kKeyBackspace",
    "kKeyA",
    "kKeyB",
    "kKeyC",
    "kKeyD",
    "kKeyE",
    "kKeyF",
    "kKeyG",
    "kKeyH",
    "kKeyI",
    "kKeyJ",
    "kKeyK",
    "kKeyL",
    "kKeyM",
    "kKeyN",
    "kKeyO",
    "kKeyP",
    "kKeyQ",
    "kKeyR",
    "kKeyS",
    "kKeyT",
    "kKeyU",
    "kKeyV",
    "kKeyW",
    "kKeyX",
    "kKeyY",
    "kKeyZ",
    "kKeyF1",
    "kKeyF2",
    "kKeyF3",
    "kKeyF4",
    "kKeyF5",
    "kKeyF6",
    "kKeyF7",
    "kKeyF8",
    "kKeyF9",
    "kKeyF10",
    "kKeyF11",
    "kKeyF12",
    "kKey0",
    "kKey1",
    "kKey2",
    "kKey3",
    "kKey4",
    "kKey5",
    "kKey6",
    "kKey7",
    "kKey8",
    "kKey9",
};
namespace input {
inline constexpr AIVariable const& kJoypadTypeNone = kAIConstants_input[0];
inline constexpr AIVariable const& kJoypadTypeStandard = kAIConstants_input[1];
inline constexpr AIVariable const& kJoypadTypeWiimote = kAIConstants_input[2];
inline constexpr AIVariable const& kJoypadTypePhone = kAIConstants_input[3];
inline constexpr AIVariable const& kJoypadTypePSP = kAIConstants_input[4];
inline constexpr AIVariable const& kJoypadButtonWiimoteA = kAIConstants_input[5];
inline constexpr AIVariable const& kJoypadButtonWiimoteB = kAIConstants_input[6];
inline constexpr AIVariable const& kJoypadButtonWiimoteOne = kAIConstants_input[7];
inline constexpr AIVariable const& kJoypadButtonWiimoteTwo = kAIConstants_input[8];
inline constexpr AIVariable const& kJoypadButtonWiimoteMinus = kAIConstants_input[9];
inline constexpr AIVariable const& kJoypadButtonWiimoteHome = kAIConstants_input[10];
inline constexpr AIVariable const& kJoypadButtonWiimotePlus = kAIConstants_input[11];
inline constexpr AIVariable const& kJoypadButtonWiimoteUp = kAIConstants_input[12];
inline constexpr AIVariable const& kJoypadButtonWiimoteDown = kAIConstants_input[13];
inline constexpr AIVariable const& kJoypadButtonWiimoteLeft = kAIConstants_input[14];
inline constexpr AIVariable const& kJoypadButtonWiimoteRight = kAIConstants_input[15];
inline constexpr AIVariable const& kJoypadButtonWiimoteZ = kAIConstants_input[16];
inline constexpr AIVariable const& kJoypadButtonWiimoteC = kAIConstants_input[17];
inline constexpr AIVariable const& kJoypadButtonPSPCross = kAIConstants_input[18];
inline constexpr AIVariable const& kJoypadButtonPSPCircle = kAIConstants_input[19];
inline constexpr AIVariable const& kJoypadButtonPSPTriangle = kAIConstants_input[20];
inline constexpr AIVariable const& kJoypadButtonPSPSquare = kAIConstants_input[21];
inline constexpr AIVariable const& kJoypadButtonPSPL = kAIConstants_input[22];
inline constexpr AIVariable const& kJoypadButtonPSPR = kAIConstants_input[23];
inline constexpr AIVariable const& kJoypadButtonPSPUp = kAIConstants_input[24];
inline constexpr AIVariable const& kJoypadButtonPSPDown = kAIConstants_input[25];
inline constexpr AIVariable const& kJoypadButtonPSPLeft = kAIConstants_input[26];
inline constexpr AIVariable const& kJoypadButtonPSPRight = kAIConstants_input[27];
inline constexpr AIVariable const& kJoypadButtonPSPSelect = kAIConstants_input[28];
inline constexpr AIVariable const& kJoypadButtonPSPStart = kAIConstants_input[29];
inline constexpr AIVariable const& kKeyUp = kAIConstants_input[30];
inline constexpr AIVariable const& kKeyDown = kAIConstants_input[31];
inline constexpr AIVariable const& kKeyRight = kAIConstants_input[32];
inline constexpr AIVariable const& kKeyLeft = kAIConstants_input[33];
inline constexpr AIVariable const& kKeySpace = kAIConstants_input[34];
inline constexpr AIVariable const& kKeyReturn = kAIConstants_input[35];
inline constexpr AIVariable const& kKeyEscape = kAIConstants_input[36];
inline constexpr AIVariable const& kKeyTab = kAIConstants_input[37];
inline constexpr AIVariable const& kKeyLControl = kAIConstants_input[38];
inline constexpr AIVariable const& kKeyRControl = kAIConstants_input[39];
inline constexpr AIVariable const& kKeyLShift = kAIConstants_input[40];
inline constexpr AIVariable const& kKeyRShift = kAIConstants_input[41];
inline constexpr AIVariable const& kKeyLAlt = kAIConstants_input[42];
inline constexpr AIVariable const& kKeyRAlt = kAIConstants_input[43];
inline constexpr AIVariable const& kKeyPageUp = kAIConstants_input[44];
inline constexpr AIVariable const& kKeyPageDown = kAIConstants_input[45];
inline constexpr AIVariable const& kKeyHome = kAIConstants_input[46];
inline constexpr AIVariable const& kKeyEnd = kAIConstants_input[47];
inline constexpr AIVariable const& kKeyInsert = kAIConstants_input[48];
inline constexpr AIVariable const& kKeyDelete = kAIConstants_input[49];
inline constexpr AIVariable const& kKeyBackspace = kAIConstants_input[50];
inline constexpr AIVariable const& kKeyA = kAIConstants_input[51];
inline constexpr AIVariable const& kKeyB = kAIConstants_input[52];
inline constexpr AIVariable const& kKeyC = kAIConstants_input[53];
inline constexpr AIVariable const& kKeyD = kAIConstants_input[54];
inline constexpr AIVariable const& kKeyE = kAIConstants_input[55];
inline constexpr AIVariable const& kKeyF = kAIConstants_input[56];
inline constexpr AIVariable const& kKeyG = kAIConstants_input[57];
inline constexpr AIVariable const& kKeyH = kAIConstants_input[58];
inline constexpr AIVariable const& kKeyI = kAIConstants_input[59];
inline constexpr AIVariable const& kKeyJ = kAIConstants_input[60];
inline constexpr AIVariable const& kKeyK = kAIConstants_input[61];
inline constexpr AIVariable const& kKeyL = kAIConstants_input[62];
inline constexpr AIVariable const& kKeyM = kAIConstants_input[63];
inline constexpr AIVariable const& kKeyN = kAIConstants_input[64];
inline constexpr AIVariable const& kKeyO = kAIConstants_input[65];
inline constexpr AIVariable const& kKeyP = kAIConstants_input[66];
inline constexpr AIVariable const& kKeyQ = kAIConstants_input[67];
inline constexpr AIVariable const& kKeyR = kAIConstants_input[68];
inline constexpr AIVariable const& kKeyS = kAIConstants_input[69];
inline constexpr AIVariable const& kKeyT = kAIConstants_input[70];
inline constexpr AIVariable const& kKeyU = kAIConstants_input[71];
inline constexpr AIVariable const& kKeyV = kAIConstants_input[72];
inline constexpr AIVariable const& kKeyW = kAIConstants_input[73];
inline constexpr AIVariable const& kKeyX = kAIConstants_input[74];
inline constexpr AIVariable const& kKeyY = kAIConstants_input[75];
inline constexpr AIVariable const& kKeyZ = kAIConstants_input[76];
inline constexpr AIVariable const& kKeyF1 = kAIConstants_input[77];
inline constexpr AIVariable const& kKeyF2 = kAIConstants_input[78];
inline constexpr AIVariable const& kKeyF3 = kAIConstants_input[79];
inline constexpr AIVariable const& kKeyF4 = kAIConstants_input[80];
inline constexpr AIVariable const& kKeyF5 = kAIConstants_input[81];
inline constexpr AIVariable const& kKeyF6 = kAIConstants_input[82];
inline constexpr AIVariable const& kKeyF7 = kAIConstants_input[83];
inline constexpr AIVariable const& kKeyF8 = kAIConstants_input[84];
inline constexpr AIVariable const& kKeyF9 = kAIConstants_input[85];
inline constexpr AIVariable const& kKeyF10 = kAIConstants_input[86];
inline constexpr AIVariable const& kKeyF11 = kAIConstants_input[87];
inline constexpr AIVariable const& kKeyF12 = kAIConstants_input[88];
inline constexpr AIVariable const& kKey0 = kAIConstants_input[89];
inline constexpr AIVariable const& kKey1 = kAIConstants_input[90];
inline constexpr AIVariable const& kKey2 = kAIConstants_input[91];
inline constexpr AIVariable const& kKey3 = kAIConstants_input[92];
inline constexpr AIVariable const& kKey4 = kAIConstants_input[93];
inline constexpr AIVariable const& kKey5 = kAIConstants_input[94];
inline constexpr AIVariable const& kKey6 = kAIConstants_input[95];
inline constexpr AIVariable const& kKey7 = kAIConstants_input[96];
inline constexpr AIVariable const& kKey8 = kAIConstants_input[97];
inline constexpr AIVariable const& kKey9 = kAIConstants_input[98];
}  // namespace input

inline constexpr AIVariable kAIConstants_light[2] = {
    AIVariable::Number(1.0f),  // kTypePoint
    AIVariable::Number(2.0f),  // kTypeDirectional
};
inline constexpr char const* kAIConstantNames_light[2] = {
    "kTypePoint",
    "kTypeDirectional",
};
namespace light {
inline constexpr AIVariable const& kTypePoint = kAIConstants_light[0];
inline constexpr AIVariable const& kTypeDirectional = kAIConstants_light[1];
}  // namespace light

inline constexpr AIVariable kAIConstants_math[3] = {
    AIVariable::Number(FLT_MAX),  // kInfinity
    AIVariable::Number(0.000001f),  // kEpsilon
    AIVariable::Number(3.14159265358979f),  // kPi
};
inline constexpr char const* kAIConstantNames_math[3] = {
    "kInfinity",
    "kEpsilon",
    "kPi",
};
namespace math {
inline constexpr AIVariable const& kInfinity = kAIConstants_math[0];
inline constexpr AIVariable const& kEpsilon = kAIConstants_math[1];
inline constexpr AIVariable const& kPi = kAIConstants_math[2];
}  // namespace math

inline constexpr AIVariable kAIConstants_mesh[3] = {
    AIVariable::Number(1.0f),  // kLockModeRead
    AIVariable::Number(2.0f),  // kLockModeWrite
    AIVariable::Number(3.0f),  // kLockReadWrite
};
inline constexpr char const* kAIConstantNames_mesh[3] = {
    "kLockModeRead",
    "kLockModeWrite",
    "kLockReadWrite",
};
namespace mesh {
inline constexpr AIVariable const& kLockModeRead = kAIConstants_mesh[0];
inline constexpr AIVariable const& kLockModeWrite = kAIConstants_mesh[1];
inline constexpr AIVariable const& kLockReadWrite = kAIConstants_mesh[2];
}  // namespace mesh

inline constexpr AIVariable kAIConstants_network[6] = {
    AIVariable::Number(2.0f),  // kStatusAuthenticated
    AIVariable::Number(1.0f),  // kStatusPending
    AIVariable::Number(0.0f),  // kStatusNone
    AIVariable::Number(3.0f),  // kStatusSearchFinished
    AIVariable::Number(5354.0f),  // kDefaultServerPort
    AIVariable::Number(0.0f),  // kBluetoothServerPort
};
inline constexpr char const* kAIConstantNames_network[6] = {
    "kStatusAuthenticated",
    "kStatusPending",
    "kStatusNone",
    "kStatusSearchFinished",
    "kDefaultServerPort",
    "kBluetoothServerPort",
};
namespace network {
inline constexpr AIVariable const& kStatusAuthenticated = kAIConstants_network[0];
inline constexpr AIVariable const& kStatusPending = kAIConstants_network[1];
inline constexpr AIVariable const& kStatusNone = kAIConstants_network[2];
inline constexpr AIVariable const& kStatusSearchFinished = kAIConstants_network[3];
inline constexpr AIVariable const& kDefaultServerPort = kAIConstants_network[4];
inline constexpr AIVariable const& kBluetoothServerPort = kAIConstants_network[5];
}  // namespace network

inline constexpr AIVariable kAIConstants_object[24] = {
    AIVariable::Number(0.0f),  // kGlobalSpace
    AIVariable::Number(1.0f),  // kParentSpace
    AIVariable::Number(2.0f),  // kLocalSpace
    AIVariable::Number(0.0f),  // kTypeDummy
    AIVariable::Number(1.0f),  // kTypeCamera
    AIVariable::Number(2.0f),  // kTypeGroup
    AIVariable::Number(4.0f),  // kTypeLight
    AIVariable::Number(8.0f),  // kTypeSfx
    AIVariable::Number(16.0f),  // kTypeShape
    AIVariable::Number(32.0f),  // kTypeSensor
    AIVariable::Number(128.0f),  // kTypeCollider
    AIVariable::Number(256.0f),  // kTypeReflector
    AIVariable::Number(512.0f),  // kTypeProjector
    AIVariable::Number(0.0f),  // kControllerTypeAny
    AIVariable::Number(1.0f),  // kControllerTypeAI
    AIVariable::Number(2.0f),  // kControllerTypeAnimation
    AIVariable::Number(3.0f),  // kControllerTypeDynamics
    AIVariable::Number(4.0f),  // kControllerTypeNavigation
    AIVariable::Number(5.0f),  // kControllerTypeSound
    AIVariable::Number(0.0f),  // kTransformOptionInheritsParentTranslation
    AIVariable::Number(1.0f),  // kTransformOptionInheritsParentRotation
    AIVariable::Number(2.0f),  // kTransformOptionInheritsParentScale
    AIVariable::Number(3.0f),  // kTransformOptionTranslationAffectedByParentRotation
    AIVariable::Number(4.0f),  // kTransformOptionTranslationAffectedByParentScale
};
inline constexpr char const* kAIConstantNames_object[24] = {
    "kGlobalSpace",
    "kParentSpace",
    "kLocalSpace",
    "kTypeDummy",
    "kTypeCamera",
    "kTypeGroup",
    "kTypeLight",
    "kTypeSfx",
    "kTypeShape",
    "kTypeSensor",
    "kTypeCollider",
    "kTypeReflector",
    "kTypeProjector",
    "kControllerTypeAny",
    "kControllerTypeAI",
    "kControllerTypeAnimation",
    "kControllerTypeDynamics",
    "kControllerTypeNavigation",
    "kControllerTypeSound",
    "kTransformOptionInheritsParentTranslation",
    "kTransformOptionInheritsParentRotation",
    "kTransformOptionInheritsParentScale",
    "kTransformOptionTranslationAffectedByParentRotation",
    "kTransformOptionTranslationAffectedByParentScale",
};
namespace object {
inline constexpr AIVariable const& kGlobalSpace = kAIConstants_object[0];
inline constexpr AIVariable const& kParentSpace = kAIConstants_object[1];
inline constexpr AIVariable const& kLocalSpace = kAIConstants_object[2];
inline constexpr AIVariable const& kTypeDummy = kAIConstants_object[3];
inline constexpr AIVariable const& kTypeCamera = kAIConstants_object[4];
inline constexpr AIVariable const& kTypeGroup = kAIConstants_object[5];
inline constexpr AIVariable const& kTypeLight = kAIConstants_object[6];
inline constexpr AIVariable const& kTypeSfx = kAIConstants_object[7];
inline constexpr AIVariable const& kTypeShape = kAIConstants_object[8];
inline constexpr AIVariable const& kTypeSensor = kAIConstants_object[9];
inline constexpr AIVariable const& kTypeCollider = kAIConstants_object[10];
inline constexpr AIVariable const& kTypeReflector = kAIConstants_object[11];
inline constexpr AIVariable const& kTypeProjector = kAIConstants_object[12];
inline constexpr AIVariable const& kControllerTypeAny = kAIConstants_object[13];
inline constexpr AIVariable const& kControllerTypeAI = kAIConstants_object[14];
inline constexpr AIVariable const& kControllerTypeAnimation = kAIConstants_object[15];
inline constexpr AIVariable const& kControllerTypeDynamics = kAIConstants_object[16];
inline constexpr AIVariable const& kControllerTypeNavigation = kAIConstants_object[17];
inline constexpr AIVariable const& kControllerTypeSound = kAIConstants_object[18];
inline constexpr AIVariable const& kTransformOptionInheritsParentTranslation = kAIConstants_object[19];
inline constexpr AIVariable const& kTransformOptionInheritsParentRotation = kAIConstants_object[20];
inline constexpr AIVariable const& kTransformOptionInheritsParentScale = kAIConstants_object[21];
inline constexpr AIVariable const& kTransformOptionTranslationAffectedByParentRotation = kAIConstants_object[22];
inline constexpr AIVariable const& kTransformOptionTranslationAffectedByParentScale = kAIConstants_object[23];
}  // namespace object

inline constexpr AIVariable kAIConstants_pixelmap[8] = {
    AIVariable::Number(0.0f),  // kPenModeNone
    AIVariable::Number(1.0f),  // kPenModeSolid
    AIVariable::Number(2.0f),  // kPenModeBrush
    AIVariable::Number(0.0f),  // kFillModeNone
    AIVariable::Number(1.0f),  // kFillModeSolid
    AIVariable::Number(2.0f),  // kFillModeBrush
    AIVariable::Number(0.0f),  // kBlendModeDecal
    AIVariable::Number(1.0f),  // kBlendModeReplace
};
inline constexpr char const* kAIConstantNames_pixelmap[8] = {
    "kPenModeNone",
    "kPenModeSolid",
    "kPenModeBrush",
    "kFillModeNone",
    "kFillModeSolid",
    "kFillModeBrush",
    "kBlendModeDecal",
    "kBlendModeReplace",
};
namespace pixelmap {
inline constexpr AIVariable const& kPenModeNone = kAIConstants_pixelmap[0];
inline constexpr AIVariable const& kPenModeSolid = kAIConstants_pixelmap[1];
inline constexpr AIVariable const& kPenModeBrush = kAIConstants_pixelmap[2];
inline constexpr AIVariable const& kFillModeNone = kAIConstants_pixelmap[3];
inline constexpr AIVariable const& kFillModeSolid = kAIConstants_pixelmap[4];
inline constexpr AIVariable const& kFillModeBrush = kAIConstants_pixelmap[5];
inline constexpr AIVariable const& kBlendModeDecal = kAIConstants_pixelmap[6];
inline constexpr AIVariable const& kBlendModeReplace = kAIConstants_pixelmap[7];
}  // namespace pixelmap

inline constexpr AIVariable kAIConstants_projector[5] = {
    AIVariable::Number(1.0f),  // kMapTypeTexture
    AIVariable::Number(2.0f),  // kMapTypeTextureClip
    AIVariable::Number(3.0f),  // kMapTypeRenderMap
    AIVariable::Number(5.0f),  // kMapTypePixelMap
    AIVariable::Number(4.0f),  // kMapTypeMovie
};
inline constexpr char const* kAIConstantNames_projector[5] = {
    "kMapTypeTexture",
    "kMapTypeTextureClip",
    "kMapTypeRenderMap",
    "kMapTypePixelMap",
    "kMapTypeMovie",
};
namespace projector {
inline constexpr AIVariable const& kMapTypeTexture = kAIConstants_projector[0];
inline constexpr AIVariable const& kMapTypeTextureClip = kAIConstants_projector[1];
inline constexpr AIVariable const& kMapTypeRenderMap = kAIConstants_projector[2];
inline constexpr AIVariable const& kMapTypePixelMap = kAIConstants_projector[3];
inline constexpr AIVariable const& kMapTypeMovie = kAIConstants_projector[4];
}  // namespace projector

inline constexpr AIVariable kAIConstants_scene[11] = {
    AIVariable::Number(1.0f),  // kAddressingModeClamp
    AIVariable::Number(0.0f),  // kAddressingModeRepeat
    AIVariable::Number(0.0f),  // kFilteringModeNearest
    AIVariable::Number(1.0f),  // kFilteringModeBilinear
    AIVariable::Number(2.0f),  // kFilteringModeTrilinear
    AIVariable::Number(0.0f),  // kSkyBoxFaceFront
    AIVariable::Number(1.0f),  // kSkyBoxFaceRight
    AIVariable::Number(2.0f),  // kSkyBoxFaceBack
    AIVariable::Number(3.0f),  // kSkyBoxFaceLeft
    AIVariable::Number(4.0f),  // kSkyBoxFaceTop
    AIVariable::Number(5.0f),  // kSkyBoxFaceBottom
};
inline constexpr char const* kAIConstantNames_scene[11] = {
    "kAddressingModeClamp",
    "kAddressingModeRepeat",
    "kFilteringModeNearest",
    "kFilteringModeBilinear",
    "kFilteringModeTrilinear",
    "kSkyBoxFaceFront",
    "kSkyBoxFaceRight",
    "kSkyBoxFaceBack",
    "kSkyBoxFaceLeft",
    "kSkyBoxFaceTop",
    "kSkyBoxFaceBottom",
};
namespace scene {
inline constexpr AIVariable const& kAddressingModeClamp = kAIConstants_scene[0];
inline constexpr AIVariable const& kAddressingModeRepeat = kAIConstants_scene[1];
inline constexpr AIVariable const& kFilteringModeNearest = kAIConstants_scene[2];
inline constexpr AIVariable const& kFilteringModeBilinear = kAIConstants_scene[3];
inline constexpr AIVariable const& kFilteringModeTrilinear = kAIConstants_scene[4];
inline constexpr AIVariable const& kSkyBoxFaceFront = kAIConstants_scene[5];
inline constexpr AIVariable const& kSkyBoxFaceRight = kAIConstants_scene[6];
inline constexpr AIVariable const& kSkyBoxFaceBack = kAIConstants_scene[7];
inline constexpr AIVariable const& kSkyBoxFaceLeft = kAIConstants_scene[8];
inline constexpr AIVariable const& kSkyBoxFaceTop = kAIConstants_scene[9];
inline constexpr AIVariable const& kSkyBoxFaceBottom = kAIConstants_scene[10];
}  // namespace scene

inline constexpr AIVariable kAIConstants_sensor[2] = {
    AIVariable::Number(2.0f),  // kShapeTypeBox
    AIVariable::Number(1.0f),  // kShapeTypeSphere
};
inline constexpr char const* kAIConstantNames_sensor[2] = {
    "kShapeTypeBox",
    "kShapeTypeSphere",
};
namespace sensor {
inline constexpr AIVariable const& kShapeTypeBox = kAIConstants_sensor[0];
inline constexpr AIVariable const& kShapeTypeSphere = kAIConstants_sensor[1];
}  // namespace sensor

inline constexpr AIVariable kAIConstants_server[3] = {
    AIVariable::Number(2.0f),  // kStatusConnected
    AIVariable::Number(1.0f),  // kStatusPending
    AIVariable::Number(0.0f),  // kStatusNone
};
inline constexpr char const* kAIConstantNames_server[3] = {
    "kStatusConnected",
    "kStatusPending",
    "kStatusNone",
};
namespace server {
inline constexpr AIVariable const& kStatusConnected = kAIConstants_server[0];
inline constexpr AIVariable const& kStatusPending = kAIConstants_server[1];
inline constexpr AIVariable const& kStatusNone = kAIConstants_server[2];
}  // namespace server

inline constexpr AIVariable kAIConstants_session[3] = {
    AIVariable::Number(2.0f),  // kStatusConnected
    AIVariable::Number(1.0f),  // kStatusPending
    AIVariable::Number(0.0f),  // kStatusNone
};
inline constexpr char const* kAIConstantNames_session[3] = {
    "kStatusConnected",
    "kStatusPending",
    "kStatusNone",
};
namespace session {
inline constexpr AIVariable const& kStatusConnected = kAIConstants_session[0];
inline constexpr AIVariable const& kStatusPending = kAIConstants_session[1];
inline constexpr AIVariable const& kStatusNone = kAIConstants_session[2];
}  // namespace session

inline constexpr AIVariable kAIConstants_shape[10] = {
    AIVariable::Number(0.0f),  // kCurveTypePolyLine
    AIVariable::Number(1.0f),  // kCurveTypeBSpline
    AIVariable::Number(2.0f),  // kCurveTypeBezier
    AIVariable::Number(3.0f),  // kCurveTypeCatmullRom
    AIVariable::Number(0.0f),  // kMapTypeUnknown
    AIVariable::Number(1.0f),  // kMapTypeTexture
    AIVariable::Number(2.0f),  // kMapTypeTextureClip
    AIVariable::Number(3.0f),  // kMapTypeRenderMap
    AIVariable::Number(5.0f),  // kMapTypePixelMap
    AIVariable::Number(4.0f),  // kMapTypeMovie
};
inline constexpr char const* kAIConstantNames_shape[10] = {
    "kCurveTypePolyLine",
    "kCurveTypeBSpline",
    "kCurveTypeBezier",
    "kCurveTypeCatmullRom",
    "kMapTypeUnknown",
    "kMapTypeTexture",
    "kMapTypeTextureClip",
    "kMapTypeRenderMap",
    "kMapTypePixelMap",
    "kMapTypeMovie",
};
namespace shape {
inline constexpr AIVariable const& kCurveTypePolyLine = kAIConstants_shape[0];
inline constexpr AIVariable const& kCurveTypeBSpline = kAIConstants_shape[1];
inline constexpr AIVariable const& kCurveTypeBezier = kAIConstants_shape[2];
inline constexpr AIVariable const& kCurveTypeCatmullRom = kAIConstants_shape[3];
inline constexpr AIVariable const& kMapTypeUnknown = kAIConstants_shape[4];
inline constexpr AIVariable const& kMapTypeTexture = kAIConstants_shape[5];
inline constexpr AIVariable const& kMapTypeTextureClip = kAIConstants_shape[6];
inline constexpr AIVariable const& kMapTypeRenderMap = kAIConstants_shape[7];
inline constexpr AIVariable const& kMapTypePixelMap = kAIConstants_shape[8];
inline constexpr AIVariable const& kMapTypeMovie = kAIConstants_shape[9];
}  // namespace shape

inline constexpr AIVariable kAIConstants_system[57] = {
    AIVariable::Number(4.0f),  // kOSTypeLinux
    AIVariable::Number(3.0f),  // kOSTypeMac
    AIVariable::Number(6.0f),  // kOSTypeSymbian
    AIVariable::Number(1.0f),  // kOSTypeWindows
    AIVariable::Number(2.0f),  // kOSTypeWindowsCE
    AIVariable::Number(7.0f),  // kOSTypeIPhone
    AIVariable::Number(8.0f),  // kOSTypeWii
    AIVariable::Number(9.0f),  // kOSTypeAngstrom
    AIVariable::Number(10.0f),  // kOSTypeAndroid
    AIVariable::Number(11.0f),  // kOSTypePSP
    AIVariable::Number(12.0f),  // kOSTypePalm
    AIVariable::Number(0.0f),  // kClientTypeStandalone
    AIVariable::Number(1.0f),  // kClientTypeEmbedded
    AIVariable::Number(2.0f),  // kClientTypeEditor
    AIVariable::Number(0.0f),  // kLanguageUnknown
    AIVariable::Number(1.0f),  // kLanguageAlbanian
    AIVariable::Number(2.0f),  // kLanguageArabic
    AIVariable::Number(4.0f),  // kLanguageBulgarian
    AIVariable::Number(5.0f),  // kLanguageCatalan
    AIVariable::Number(7.0f),  // kLanguageCzech
    AIVariable::Number(8.0f),  // kLanguageDanish
    AIVariable::Number(9.0f),  // kLanguageDutch
    AIVariable::Number(10.0f),  // kLanguageEnglish
    AIVariable::Number(11.0f),  // kLanguageFinnish
    AIVariable::Number(12.0f),  // kLanguageFrench
    AIVariable::Number(13.0f),  // kLanguageGerman
    AIVariable::Number(14.0f),  // kLanguageGreek
    AIVariable::Number(15.0f),  // kLanguageHebrew
    AIVariable::Number(16.0f),  // kLanguageHungarian
    AIVariable::Number(17.0f),  // kLanguageIcelandic
    AIVariable::Number(18.0f),  // kLanguageItalian
    AIVariable::Number(19.0f),  // kLanguageJapanese
    AIVariable::Number(20.0f),  // kLanguageKorean
    AIVariable::Number(21.0f),  // kLanguageNorwegian
    AIVariable::Number(22.0f),  // kLanguagePolish
    AIVariable::Number(23.0f),  // kLanguagePortuguese
    AIVariable::Number(25.0f),  // kLanguageRomanian
    AIVariable::Number(26.0f),  // kLanguageRussian
    AIVariable::Number(27.0f),  // kLanguageSerboCroatian
    AIVariable::Number(28.0f),  // kLanguageSlovak
    AIVariable::Number(29.0f),  // kLanguageSpanish
    AIVariable::Number(30.0f),  // kLanguageSwedish
    AIVariable::Number(31.0f),  // kLanguageThai
    AIVariable::Number(32.0f),  // kLanguageTurkish
    AIVariable::Number(33.0f),  // kLanguageUrdu
    AIVariable::Number(0.0f),  // kGPUCapabilityHardwareRenderingSupport
    AIVariable::Number(1.0f),  // kGPUCapabilityVertexShaderSupport
    AIVariable::Number(2.0f),  // kGPUCapabilityPixelShaderSupport
    AIVariable::Number(3.0f),  // kGPUCapabilityBloomFilterSupport
    AIVariable::Number(4.0f),  // kGPUCapabilityMonochromeFilterSupport
    AIVariable::Number(5.0f),  // kGPUCapabilityDynamicShadowsSupport
    AIVariable::Number(6.0f),  // kGPUCapabilityMotionBlurFilterSupport
    AIVariable::Number(7.0f),  // kGPUCapabilityDepthBlurFilterSupport
    AIVariable::Number(8.0f),  // kGPUCapabilityDistortionFilterSupport
    AIVariable::Number(9.0f),  // kGPUCapabilityHardwareOcclusionSupport
    AIVariable::Number(10.0f),  // kGPUCapabilityContrastFilterSupport
    AIVariable::Number(11.0f),  // kGPUCapabilityVelocityBlurFilterSupport
};
inline constexpr char const* kAIConstantNames_system[57] = {
    "kOSTypeLinux",
    "kOSTypeMac",
    "kOSTypeSymbian",
    "kOSTypeWindows",
    "kOSTypeWindowsCE",
    "kOSTypeIPhone",
    "kOSTypeWii",
    "kOSTypeAngstrom",
    "kOSTypeAndroid",
    "kOSTypePSP",
    "kOSTypePalm",
    "kClientTypeStandalone",
    "kClientTypeEmbedded",
    "kClientTypeEditor",
    "kLanguageUnknown",
    "kLanguageAlbanian",
    "kLanguageArabic",
    "kLanguageBulgarian",
    "kLanguageCatalan",
    "kLanguageCzech",
    "kLanguageDanish",
    "kLanguageDutch",
    "kLanguageEnglish",
    "kLanguageFinnish",
    "kLanguageFrench",
    "kLanguageGerman",
    "kLanguageGreek",
    "kLanguageHebrew",
    "kLanguageHungarian",
    "kLanguageIcelandic",
    "kLanguageItalian",
    "kLanguageJapanese",
    "kLanguageKorean",
    "kLanguageNorwegian",
    "kLanguagePolish",
    "kLanguagePortuguese",
    "kLanguageRomanian",
    "kLanguageRussian",
    "kLanguageSerboCroatian",
    "kLanguageSlovak",
    "kLanguageSpanish",
    "kLanguageSwedish",
    "kLanguageThai",
    "kLanguageTurkish",
    "kLanguageUrdu",
    "kGPUCapabilityHardwareRenderingSupport",
    "kGPUCapabilityVertexShaderSupport",
    "kGPUCapabilityPixelShaderSupport",
    "kGPUCapabilityBloomFilterSupport",
    "kGPUCapabilityMonochromeFilterSupport",
    "kGPUCapabilityDynamicShadowsSupport",
    "kGPUCapabilityMotionBlurFilterSupport",
    "kGPUCapabilityDepthBlurFilterSupport",
    "kGPUCapabilityDistortionFilterSupport",
    "kGPUCapabilityHardwareOcclusionSupport",
    "kGPUCapabilityContrastFilterSupport",
    "kGPUCapabilityVelocityBlurFilterSupport",
};
namespace system {
inline constexpr AIVariable const& kOSTypeLinux = kAIConstants_system[0];
inline constexpr AIVariable const& kOSTypeMac = kAIConstants_system[1];
inline constexpr AIVariable const& kOSTypeSymbian = kAIConstants_system[2];
inline constexpr AIVariable const& kOSTypeWindows = kAIConstants_system[3];
inline constexpr AIVariable const& kOSTypeWindowsCE = kAIConstants_system[4];
inline constexpr AIVariable const& kOSTypeIPhone = kAIConstants_system[5];
inline constexpr AIVariable const& kOSTypeWii = kAIConstants_system[6];
inline constexpr AIVariable const& kOSTypeAngstrom = kAIConstants_system[7];
inline constexpr AIVariable const& kOSTypeAndroid = kAIConstants_system[8];
inline constexpr AIVariable const& kOSTypePSP = kAIConstants_system[9];
inline constexpr AIVariable const& kOSTypePalm = kAIConstants_system[10];
inline constexpr AIVariable const& kClientTypeStandalone = kAIConstants_system[11];
inline constexpr AIVariable const& kClientTypeEmbedded = kAIConstants_system[12];
inline constexpr AIVariable const& kClientTypeEditor = kAIConstants_system[13];
inline constexpr AIVariable const& kLanguageUnknown = kAIConstants_system[14];
inline constexpr AIVariable const& kLanguageAlbanian = kAIConstants_system[15];
inline constexpr AIVariable const& kLanguageArabic = kAIConstants_system[16];
inline constexpr AIVariable const& kLanguageBulgarian = kAIConstants_system[17];
inline constexpr AIVariable const& kLanguageCatalan = kAIConstants_system[18];
inline constexpr AIVariable const& kLanguageCzech = kAIConstants_system[19];
inline constexpr AIVariable const& kLanguageDanish = kAIConstants_system[20];
inline constexpr AIVariable const& kLanguageDutch = kAIConstants_system[21];
inline constexpr AIVariable const& kLanguageEnglish = kAIConstants_system[22];
inline constexpr AIVariable const& kLanguageFinnish = kAIConstants_system[23];
inline constexpr AIVariable const& kLanguageFrench = kAIConstants_system[24];
inline constexpr AIVariable const& kLanguageGerman = kAIConstants_system[25];
inline constexpr AIVariable const& kLanguageGreek = kAIConstants_system[26];
inline constexpr AIVariable const& kLanguageHebrew = kAIConstants_system[27];
inline constexpr AIVariable const& kLanguageHungarian = kAIConstants_system[28];
inline constexpr AIVariable const& kLanguageIcelandic = kAIConstants_system[29];
inline constexpr AIVariable const& kLanguageItalian = kAIConstants_system[30];
inline constexpr AIVariable const& kLanguageJapanese = kAIConstants_system[31];
inline constexpr AIVariable const& kLanguageKorean = kAIConstants_system[32];
inline constexpr AIVariable const& kLanguageNorwegian = kAIConstants_system[33];
inline constexpr AIVariable const& kLanguagePolish = kAIConstants_system[34];
inline constexpr AIVariable const& kLanguagePortuguese = kAIConstants_system[35];
inline constexpr AIVariable const& kLanguageRomanian = kAIConstants_system[36];
inline constexpr AIVariable const& kLanguageRussian = kAIConstants_system[37];
inline constexpr AIVariable const& kLanguageSerboCroatian = kAIConstants_system[38];
inline constexpr AIVariable const& kLanguageSlovak = kAIConstants_system[39];
inline constexpr AIVariable const& kLanguageSpanish = kAIConstants_system[40];
inline constexpr AIVariable const& kLanguageSwedish = kAIConstants_system[41];
inline constexpr AIVariable const& kLanguageThai = kAIConstants_system[42];
inline constexpr AIVariable const& kLanguageTurkish = kAIConstants_system[43];
inline constexpr AIVariable const& kLanguageUrdu = kAIConstants_system[44];
inline constexpr AIVariable const& kGPUCapabilityHardwareRenderingSupport = kAIConstants_system[45];
inline constexpr AIVariable const& kGPUCapabilityVertexShaderSupport = kAIConstants_system[46];
inline constexpr AIVariable const& kGPUCapabilityPixelShaderSupport = kAIConstants_system[47];
inline constexpr AIVariable const& kGPUCapabilityBloomFilterSupport = kAIConstants_system[48];
inline constexpr AIVariable const& kGPUCapabilityMonochromeFilterSupport = kAIConstants_system[49];
inline constexpr AIVariable const& kGPUCapabilityDynamicShadowsSupport = kAIConstants_system[50];
inline constexpr AIVariable const& kGPUCapabilityMotionBlurFilterSupport = kAIConstants_system[51];
inline constexpr AIVariable const& kGPUCapabilityDepthBlurFilterSupport = kAIConstants_system[52];
inline constexpr AIVariable const& kGPUCapabilityDistortionFilterSupport = kAIConstants_system[53];
inline constexpr AIVariable const& kGPUCapabilityHardwareOcclusionSupport = kAIConstants_system[54];
inline constexpr AIVariable const& kGPUCapabilityContrastFilterSupport = kAIConstants_system[55];
inline constexpr AIVariable const& kGPUCapabilityVelocityBlurFilterSupport = kAIConstants_system[56];
}  // namespace system

constexpr unsigned int kAIConstantTableCount = 19;
inline constexpr AIConstantTable kAIConstantTables[kAIConstantTableCount] = {
    {"animation", 5, kAIConstants_animation, kAIConstantNames_animation},
    {"application", 36, kAIConstants_application, kAIConstantNames_application},
    {"cache", 3, kAIConstants_cache, kAIConstantNames_cache},
    {"dynamics", 6, kAIConstants_dynamics, kAIConstantNames_dynamics},
    {"hud", 152, kAIConstants_hud, kAIConstantNames_hud},
    {"input", 99, kAIConstants_input, kAIConstantNames_input},
    {"light", 2, kAIConstants_light, kAIConstantNames_light},
    {"math", 3, kAIConstants_math, kAIConstantNames_math},
    {"mesh", 3, kAIConstants_mesh, kAIConstantNames_mesh},
    {"network", 6, kAIConstants_network, kAIConstantNames_network},
    {"object", 24, kAIConstants_object, kAIConstantNames_object},
    {"pixelmap", 8, kAIConstants_pixelmap, kAIConstantNames_pixelmap},
    {"projector", 5, kAIConstants_projector, kAIConstantNames_projector},
    {"scene", 11, kAIConstants_scene, kAIConstantNames_scene},
    {"sensor", 2, kAIConstants_sensor, kAIConstantNames_sensor},
    {"server", 3, kAIConstants_server, kAIConstantNames_server},
    {"session", 3, kAIConstants_session, kAIConstantNames_session},
    {"shape", 10, kAIConstants_shape, kAIConstantNames_shape},
    {"system", 57, kAIConstants_system, kAIConstantNames_system},
};

}  // namespace VoxX
