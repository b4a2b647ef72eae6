/*
 * Gives a plug-in two ways to reach the numbers behind the engine's script constants: by C++ name,
 * as in hud::kAlignLeft, or by walking tables at run time. For each package an array of values
 * comes first, then an array of names in the same order, then a namespace of references that bind
 * to elements of the value array. The list at the end gathers the arrays of the packages into rows
 * of package name, count, values and names. The position of a constant ties these parts together,
 * so a change to one array has to be carried through to the other array, the reference indexes and
 * the row in the final list.
 */
#pragma once
// The constants of the engine's script packages as plug-in values: a plug-in passes these to the
// engine functions where a script passes the package constant of the same name. One table per
// package that has constants, in the order of the package's own constants, deprecated ones left
// out; every entry is a number. Read-only, initialised before any code runs.

#include <cfloat>

#include "VoxX/VoxXValue.h"

namespace VoxX {

// Describes one script package for code that looks constants up by text instead of by C++ name. A
// lookup compares pPackage, then runs an index from 0 to iCount - 1 over pNames and takes pEntries
// at the index where the name matched. For "cache" and "kPropertySize" the match is at index 2,
// and pEntries[2] holds 6. The struct holds bare pointers to static arrays and owns nothing, so a
// row can be copied freely and there is nothing to release.
struct AIConstantTable {
  // Package name in the spelling of the nested namespace that holds the references, for instance
  // "pixelmap" in lower case throughout. It is a C string, so a comparison needs strcmp or the
  // like; comparing the pointers would test addresses and not text.
  char const* pPackage;
  // Number of elements in both pEntries and pNames. Neither array ends in a null or another end
  // mark, so this count is the one thing that stops a loop; a count above the real length would
  // read past both arrays, and one below it would hide the last constants from a lookup.
  unsigned int iCount;
  // First element of the package's value array. The named references bind to the same elements, so
  // a value found here and the one reached by its C++ name are one object with one address, not
  // two equal copies.
  AIVariable const* pEntries;
  // First element of the name array, parallel to pEntries: pNames[i] is the script name of
  // pEntries[i]. The names carry no package prefix, and several of them occur in more than one
  // package, so a name identifies a constant only together with pPackage.
  char const* const* pNames;
};

// The values run from 0 to 4 and here equal their positions. That is a property of this package
// and not a rule of the tables: in most others position and value part ways, so code should read
// the entry's number and not use the index in its place. The trailing comment on each line is the
// link to the name array, which has to keep the same order.
VOXX_TABLE AIVariable kAIConstants_animation[5] = {
    AIVariable::Number(0.0f),  // kPlaybackModeOnce
    AIVariable::Number(1.0f),  // kPlaybackModeOnceReversed
    AIVariable::Number(2.0f),  // kPlaybackModeLoop
    AIVariable::Number(3.0f),  // kPlaybackModeLoopReversed
    AIVariable::Number(4.0f),  // kPlaybackModeLoopMirrored
};
// The names exist as text because a C++ identifier can't be looked up at run time. Swapping two
// lines here without swapping the values would compile and make a lookup by text return a
// different number from the C++ name. The size is written out, so a list that is one string short
// also compiles and leaves a null pointer in the last element.
VOXX_TABLE char const* kAIConstantNames_animation[5] = {
    "kPlaybackModeOnce",
    "kPlaybackModeOnceReversed",
    "kPlaybackModeLoop",
    "kPlaybackModeLoopReversed",
    "kPlaybackModeLoopMirrored",
};
namespace animation {
// The reference makes the constant usable as animation::kPlaybackModeOnce without a second copy of
// the value. The index is written by hand, so inserting an entry in the array shifts the ones
// after it and their references have to be renumbered; a reference left behind would quietly name
// its neighbour's value.
VOXX_TABLE AIVariable const& kPlaybackModeOnce = kAIConstants_animation[0];
VOXX_TABLE AIVariable const& kPlaybackModeOnceReversed = kAIConstants_animation[1];
VOXX_TABLE AIVariable const& kPlaybackModeLoop = kAIConstants_animation[2];
VOXX_TABLE AIVariable const& kPlaybackModeLoopReversed = kAIConstants_animation[3];
// The last reference uses index 4, one less than the array size of 5. That makes a quick check
// after an edit: the highest index in a package's namespace plus one has to equal the size of both
// arrays and the count in the package's row of the final list.
VOXX_TABLE AIVariable const& kPlaybackModeLoopMirrored = kAIConstants_animation[4];
}  // namespace animation

// Three groups share this table, and their numbers overlap: the statuses at indexes 0 to 3, the
// options at 4 to 24 and the resource types at 25 to 35. The value 4 belongs to both
// kOptionSwapInterval and kResourceTypeFont, and 2 to kStatusLoading, kOptionDynamicShadowsQuality
// and kResourceTypeMesh. A number therefore says which constant it is only when the group is
// known, and a search from value back to name has to be limited to one group.
VOXX_TABLE AIVariable kAIConstants_application[36] = {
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
// Same order as the values, group by group. The resource types at the end are sorted by name and
// not by number, so their values jump about (10, 4, 19, 3 and so on); sorting either array on its
// own would break the pairing by index.
VOXX_TABLE char const* kAIConstantNames_application[36] = {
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
// The statuses are not listed by number: indexes 0 to 3 hold 3, 2, 0 and 1. Reading the index as
// the status would turn kStatusSaving, which is 3, into kStatusReady, which is 0.
VOXX_TABLE AIVariable const& kStatusSaving = kAIConstants_application[0];
VOXX_TABLE AIVariable const& kStatusLoading = kAIConstants_application[1];
// Ready is 0 here and kStatusNone is 1, while in the network, server and session packages
// kStatusNone is 0. A test for zero thus means something else for an application status than for a
// connection status, and the constants of one package can't stand in for those of another although
// the names agree.
VOXX_TABLE AIVariable const& kStatusReady = kAIConstants_application[2];
VOXX_TABLE AIVariable const& kStatusNone = kAIConstants_application[3];
// First of the options, which restart at 0 after the statuses. The first four, at indexes 4 to 7,
// hold 0, 1, 2 and 4; there is no option with the number 3 in this table, so a loop that counts
// from 0 upwards would meet numbers without a name.
VOXX_TABLE AIVariable const& kOptionFullscreen = kAIConstants_application[4];
VOXX_TABLE AIVariable const& kOptionTexturesQuality = kAIConstants_application[5];
VOXX_TABLE AIVariable const& kOptionDynamicShadowsQuality = kAIConstants_application[6];
VOXX_TABLE AIVariable const& kOptionSwapInterval = kAIConstants_application[7];
// The numbers leap from 4 to 9 here and then run on without a gap up to 25 for
// kOptionRenderingEnabled. In this stretch the value is the index plus one, for instance 9 at
// index 8 and 25 at index 24, which helps to check an edit.
VOXX_TABLE AIVariable const& kOptionTerrainsQuality = kAIConstants_application[8];
VOXX_TABLE AIVariable const& kOptionNetworkStreams = kAIConstants_application[9];
VOXX_TABLE AIVariable const& kOptionShadersQuality = kAIConstants_application[10];
VOXX_TABLE AIVariable const& kOptionViewportRotation = kAIConstants_application[11];
VOXX_TABLE AIVariable const& kOptionAutomaticVirtualKeyboard = kAIConstants_application[12];
VOXX_TABLE AIVariable const& kOptionFullscreenWidth = kAIConstants_application[13];
VOXX_TABLE AIVariable const& kOptionFullscreenHeight = kAIConstants_application[14];
VOXX_TABLE AIVariable const& kOptionDynamicShadowsBufferCount = kAIConstants_application[15];
VOXX_TABLE AIVariable const& kOptionDynamicShadowsBufferSize = kAIConstants_application[16];
VOXX_TABLE AIVariable const& kOptionDynamicShadowsScreenSpaceBlur = kAIConstants_application[17];
VOXX_TABLE AIVariable const& kOptionDynamicShadowsPCFSampleCount = kAIConstants_application[18];
VOXX_TABLE AIVariable const& kOptionDynamicShadowsConstantSampling = kAIConstants_application[19];
VOXX_TABLE AIVariable const& kOptionHardwareOcclusion = kAIConstants_application[20];
VOXX_TABLE AIVariable const& kOptionAudioMasterVolume = kAIConstants_application[21];
VOXX_TABLE AIVariable const& kOptionTexturesAnisotropyLevel = kAIConstants_application[22];
VOXX_TABLE AIVariable const& kOptionTexturesMipmapBias = kAIConstants_application[23];
VOXX_TABLE AIVariable const& kOptionRenderingEnabled = kAIConstants_application[24];
// The resource types begin here and reuse numbers of the options: kResourceTypeAnimBank is 10, and
// so is kOptionNetworkStreams. The compiler sees the same type for both, so passing a constant of
// the wrong group raises no error.
VOXX_TABLE AIVariable const& kResourceTypeAnimBank = kAIConstants_application[25];
VOXX_TABLE AIVariable const& kResourceTypeFont = kAIConstants_application[26];
VOXX_TABLE AIVariable const& kResourceTypeHUD = kAIConstants_application[27];
VOXX_TABLE AIVariable const& kResourceTypeMaterial = kAIConstants_application[28];
VOXX_TABLE AIVariable const& kResourceTypeMesh = kAIConstants_application[29];
VOXX_TABLE AIVariable const& kResourceTypeParticle = kAIConstants_application[30];
VOXX_TABLE AIVariable const& kResourceTypePixelMap = kAIConstants_application[31];
VOXX_TABLE AIVariable const& kResourceTypeSoundBank = kAIConstants_application[32];
VOXX_TABLE AIVariable const& kResourceTypeTexture = kAIConstants_application[33];
VOXX_TABLE AIVariable const& kResourceTypeTextureClip = kAIConstants_application[34];
VOXX_TABLE AIVariable const& kResourceTypeTrail = kAIConstants_application[35];
}  // namespace application

// The numbers are 1, 2 and 6, so three entries don't mean a range of 1 to 3. Code that wants to
// visit the properties has to walk the table up to its count and read the numbers from it.
VOXX_TABLE AIVariable kAIConstants_cache[3] = {
    AIVariable::Number(1.0f),  // kPropertyWidth
    AIVariable::Number(2.0f),  // kPropertyHeight
    AIVariable::Number(6.0f),  // kPropertySize
};
// Three strings for the three values. The row for "cache" in the final list repeats this size as
// its count, so a fourth property would need the 3 changed in both array declarations and in that
// row.
VOXX_TABLE char const* kAIConstantNames_cache[3] = {
    "kPropertyWidth",
    "kPropertyHeight",
    "kPropertySize",
};
namespace cache {
VOXX_TABLE AIVariable const& kPropertyWidth = kAIConstants_cache[0];
VOXX_TABLE AIVariable const& kPropertyHeight = kAIConstants_cache[1];
// Index 2 holds 6, not 3: a case where guessing the number from the position would miss.
VOXX_TABLE AIVariable const& kPropertySize = kAIConstants_cache[2];
}  // namespace cache

// Holds two independent groups, the body types from 1 to 3 and the axes from 0 to 2. The number 1
// is both kTypeSphere and kAxisY, and 2 is both kTypeBox and kAxisZ, so an argument given from the
// wrong group is still a plausible number and shows no sign of the mistake.
VOXX_TABLE AIVariable kAIConstants_dynamics[6] = {
    AIVariable::Number(1.0f),  // kTypeSphere
    AIVariable::Number(2.0f),  // kTypeBox
    AIVariable::Number(3.0f),  // kTypeCapsule
    AIVariable::Number(0.0f),  // kAxisX
    AIVariable::Number(1.0f),  // kAxisY
    AIVariable::Number(2.0f),  // kAxisZ
};
// The axes follow the types directly, with no mark between the groups. The prefixes kType and
// kAxis are what tells them apart for code that reads the names.
VOXX_TABLE char const* kAIConstantNames_dynamics[6] = {
    "kTypeSphere",
    "kTypeBox",
    "kTypeCapsule",
    "kAxisX",
    "kAxisY",
    "kAxisZ",
};
namespace dynamics {
// The types begin at 1, so a zero matches none of them; in this package zero is kAxisX. The sensor
// package gives its kShapeTypeSphere and kShapeTypeBox the same 1 and 2 under other names and in
// the opposite order.
VOXX_TABLE AIVariable const& kTypeSphere = kAIConstants_dynamics[0];
VOXX_TABLE AIVariable const& kTypeBox = kAIConstants_dynamics[1];
VOXX_TABLE AIVariable const& kTypeCapsule = kAIConstants_dynamics[2];
// The axes count from 0 in the order X, Y, Z, while their indexes go on from the types: kAxisX
// sits at index 3 and holds 0. The index is the value plus 3 for these three.
VOXX_TABLE AIVariable const& kAxisX = kAIConstants_dynamics[3];
VOXX_TABLE AIVariable const& kAxisY = kAIConstants_dynamics[4];
VOXX_TABLE AIVariable const& kAxisZ = kAIConstants_dynamics[5];
}  // namespace dynamics

// The largest table, with many small groups laid end to end, most of them starting over at 0 or 1.
// The value 1 alone stands for kComponentTypeContainer, kAddressingModeClamp,
// kInterpolatorTypeLinear, kKeyDown, kAlignLeft and more. A new entry near the top moves the
// position of everything after it, so it means renumbering the references below it and raising the
// 152 here, in the name array and in the package's row.
VOXX_TABLE AIVariable kAIConstants_hud[152] = {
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
// With 152 strings a slip is hard to see, and the compiler notices only one kind: too many strings
// for the size. A missing one in the middle moves the later names up by one against their values
// and leaves a null pointer at index 151. Comparing the last string, kCursorShapeIBeam, with the
// last value's trailing comment doesn't settle it either; the two lists have to agree line by
// line.
VOXX_TABLE char const* kAIConstantNames_hud[152] = {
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
// The component types start at 1 and have gaps: after 8 for kComponentTypeProgress come 11, 12, 14
// and 15. The numbers 9, 10 and 13 have no name in this table, so code that maps a type number to
// a name needs a branch for numbers it can't find.
VOXX_TABLE AIVariable const& kComponentTypeContainer = kAIConstants_hud[0];
VOXX_TABLE AIVariable const& kComponentTypeButton = kAIConstants_hud[1];
VOXX_TABLE AIVariable const& kComponentTypeList = kAIConstants_hud[2];
VOXX_TABLE AIVariable const& kComponentTypeLabel = kAIConstants_hud[3];
VOXX_TABLE AIVariable const& kComponentTypePicture = kAIConstants_hud[4];
VOXX_TABLE AIVariable const& kComponentTypeEdit = kAIConstants_hud[5];
VOXX_TABLE AIVariable const& kComponentTypeMovie = kAIConstants_hud[6];
VOXX_TABLE AIVariable const& kComponentTypeProgress = kAIConstants_hud[7];
// From here index and value drift apart within the group: index 8 holds 11, index 9 holds 12,
// index 10 holds 14 and index 11 holds 15. Up to the entry before, the value was the index plus
// one.
VOXX_TABLE AIVariable const& kComponentTypeSlider = kAIConstants_hud[8];
VOXX_TABLE AIVariable const& kComponentTypeRenderMap = kAIConstants_hud[9];
VOXX_TABLE AIVariable const& kComponentTypePixelMap = kAIConstants_hud[10];
VOXX_TABLE AIVariable const& kComponentTypeCheck = kAIConstants_hud[11];
// Clamp is 1 and repeat is 0, listed with the higher number first. The scene package has the same
// two names with the same two numbers, so the references there and here are equal in value but are
// separate objects in separate arrays.
VOXX_TABLE AIVariable const& kAddressingModeClamp = kAIConstants_hud[12];
VOXX_TABLE AIVariable const& kAddressingModeRepeat = kAIConstants_hud[13];
// The four event types run from 5 to 8 and have nothing below 5 in this table. They overlap with
// the component types, where 5 is kComponentTypePicture, so an event number must not be compared
// with a component type.
VOXX_TABLE AIVariable const& kEventTypeMouseEnter = kAIConstants_hud[14];
VOXX_TABLE AIVariable const& kEventTypeMouseLeave = kAIConstants_hud[15];
VOXX_TABLE AIVariable const& kEventTypeGainFocus = kAIConstants_hud[16];
VOXX_TABLE AIVariable const& kEventTypeLooseFocus = kAIConstants_hud[17];
// First of 59 command types, at indexes 18 to 76. It holds 2, and the next one holds 4: neither 1
// nor 3 is named among the commands.
VOXX_TABLE AIVariable const& kCommandTypeCallAction = kAIConstants_hud[18];
// From this entry to the last command the numbers run without a gap, and the value is the index
// minus 15: index 19 gives 4, index 28 gives 13 for kCommandTypeSleep and index 76 gives 61. The
// rule is handy for checking a reference, but it doesn't hold for the command before it.
VOXX_TABLE AIVariable const& kCommandTypeSetVisible = kAIConstants_hud[19];
VOXX_TABLE AIVariable const& kCommandTypeSetActive = kAIConstants_hud[20];
VOXX_TABLE AIVariable const& kCommandTypeSetFocus = kAIConstants_hud[21];
VOXX_TABLE AIVariable const& kCommandTypeSetPosition = kAIConstants_hud[22];
VOXX_TABLE AIVariable const& kCommandTypeSetSize = kAIConstants_hud[23];
VOXX_TABLE AIVariable const& kCommandTypeSetOpacity = kAIConstants_hud[24];
VOXX_TABLE AIVariable const& kCommandTypeInterpolatePosition = kAIConstants_hud[25];
VOXX_TABLE AIVariable const& kCommandTypeInterpolateSize = kAIConstants_hud[26];
VOXX_TABLE AIVariable const& kCommandTypeInterpolateOpacity = kAIConstants_hud[27];
VOXX_TABLE AIVariable const& kCommandTypeSleep = kAIConstants_hud[28];
VOXX_TABLE AIVariable const& kCommandTypeSetCursorVisible = kAIConstants_hud[29];
VOXX_TABLE AIVariable const& kCommandTypeStartTimer = kAIConstants_hud[30];
VOXX_TABLE AIVariable const& kCommandTypePauseTimer = kAIConstants_hud[31];
VOXX_TABLE AIVariable const& kCommandTypeStopTimer = kAIConstants_hud[32];
VOXX_TABLE AIVariable const& kCommandTypeSetCursorPosition = kAIConstants_hud[33];
VOXX_TABLE AIVariable const& kCommandTypePlayMovie = kAIConstants_hud[34];
VOXX_TABLE AIVariable const& kCommandTypePauseMovie = kAIConstants_hud[35];
VOXX_TABLE AIVariable const& kCommandTypeStopMovie = kAIConstants_hud[36];
VOXX_TABLE AIVariable const& kCommandTypeInterpolateProgressValue = kAIConstants_hud[37];
VOXX_TABLE AIVariable const& kCommandTypeSendEventToUser = kAIConstants_hud[38];
VOXX_TABLE AIVariable const& kCommandTypeStopAction = kAIConstants_hud[39];
VOXX_TABLE AIVariable const& kCommandTypePlaySound = kAIConstants_hud[40];
VOXX_TABLE AIVariable const& kCommandTypeSetBackgroundColor = kAIConstants_hud[41];
VOXX_TABLE AIVariable const& kCommandTypeSetForegroundColor = kAIConstants_hud[42];
VOXX_TABLE AIVariable const& kCommandTypeSetBorderColor = kAIConstants_hud[43];
VOXX_TABLE AIVariable const& kCommandTypeSetLabelText = kAIConstants_hud[44];
VOXX_TABLE AIVariable const& kCommandTypeSetBackgroundImage = kAIConstants_hud[45];
VOXX_TABLE AIVariable const& kCommandTypeInterpolateBackgroundColor = kAIConstants_hud[46];
VOXX_TABLE AIVariable const& kCommandTypeInterpolateForegroundColor = kAIConstants_hud[47];
VOXX_TABLE AIVariable const& kCommandTypeInterpolateBorderColor = kAIConstants_hud[48];
VOXX_TABLE AIVariable const& kCommandTypeSetButtonText = kAIConstants_hud[49];
VOXX_TABLE AIVariable const& kCommandTypeSetEditText = kAIConstants_hud[50];
VOXX_TABLE AIVariable const& kCommandTypeEnterModalMode = kAIConstants_hud[51];
VOXX_TABLE AIVariable const& kCommandTypeLeaveModalMode = kAIConstants_hud[52];
VOXX_TABLE AIVariable const& kCommandTypeSetCheckText = kAIConstants_hud[53];
VOXX_TABLE AIVariable const& kCommandTypeSetCheckState = kAIConstants_hud[54];
// The screen space commands for the centre and the corners take 40 to 44, in the order centre,
// bottom left, top left, bottom right, top right. That order differs from the one of the kOrigin
// constants further down, where top left comes first among the corners, so one can't be computed
// from the other by adding a fixed number.
VOXX_TABLE AIVariable const& kCommandTypeMatchScreenSpaceCenter = kAIConstants_hud[55];
VOXX_TABLE AIVariable const& kCommandTypeMatchScreenSpaceBottomLeftCorner = kAIConstants_hud[56];
VOXX_TABLE AIVariable const& kCommandTypeMatchScreenSpaceTopLeftCorner = kAIConstants_hud[57];
VOXX_TABLE AIVariable const& kCommandTypeMatchScreenSpaceBottomRightCorner = kAIConstants_hud[58];
VOXX_TABLE AIVariable const& kCommandTypeMatchScreenSpaceTopRightCorner = kAIConstants_hud[59];
VOXX_TABLE AIVariable const& kCommandTypeInterpolateWidth = kAIConstants_hud[60];
VOXX_TABLE AIVariable const& kCommandTypeInterpolateHeight = kAIConstants_hud[61];
VOXX_TABLE AIVariable const& kCommandTypeSetWidth = kAIConstants_hud[62];
VOXX_TABLE AIVariable const& kCommandTypeSetHeight = kAIConstants_hud[63];
VOXX_TABLE AIVariable const& kCommandTypeMatchScreenSpaceWidth = kAIConstants_hud[64];
VOXX_TABLE AIVariable const& kCommandTypeMatchScreenSpaceHeight = kAIConstants_hud[65];
// The seven commands that copy something to a register hold 51 to 57. The command number doesn't
// say which register is meant; the registers have numbers of their own, kRuntimeValueRegister0 to
// kRuntimeValueRegister3, in another group of this table.
VOXX_TABLE AIVariable const& kCommandTypeCopyEditTextToRegister = kAIConstants_hud[66];
VOXX_TABLE AIVariable const& kCommandTypeCopyTagToRegister = kAIConstants_hud[67];
VOXX_TABLE AIVariable const& kCommandTypeCopyCheckStateToRegister = kAIConstants_hud[68];
VOXX_TABLE AIVariable const& kCommandTypeCopyListItemTextToRegister = kAIConstants_hud[69];
VOXX_TABLE AIVariable const& kCommandTypeCopyListLastSelectedItemToRegister = kAIConstants_hud[70];
VOXX_TABLE AIVariable const& kCommandTypeCopyProgressValueToRegister = kAIConstants_hud[71];
VOXX_TABLE AIVariable const& kCommandTypeCopySliderValueToRegister = kAIConstants_hud[72];
VOXX_TABLE AIVariable const& kCommandTypeSetRotation = kAIConstants_hud[73];
VOXX_TABLE AIVariable const& kCommandTypeInterpolateRotation = kAIConstants_hud[74];
VOXX_TABLE AIVariable const& kCommandTypeSetBackgroundImageUVOffset = kAIConstants_hud[75];
VOXX_TABLE AIVariable const& kCommandTypeSetBackgroundImageUVScale = kAIConstants_hud[76];
// The interpolators restart at 1 after the commands and run to 13 without a gap, so the value is
// the index minus 76: 1 at index 77 and 13 at index 89. Zero matches none of them.
VOXX_TABLE AIVariable const& kInterpolatorTypeLinear = kAIConstants_hud[77];
// The digit in the name is not the number to pass: kInterpolatorTypePower2 is 2 and
// kInterpolatorTypePower3 is 3, but kInterpolatorTypeRoot2 is 5 and kInterpolatorTypeSpring2 is 9.
// The agreement for the first of these families is a coincidence of the numbering.
VOXX_TABLE AIVariable const& kInterpolatorTypePower2 = kAIConstants_hud[78];
VOXX_TABLE AIVariable const& kInterpolatorTypePower3 = kAIConstants_hud[79];
VOXX_TABLE AIVariable const& kInterpolatorTypePower4 = kAIConstants_hud[80];
VOXX_TABLE AIVariable const& kInterpolatorTypeRoot2 = kAIConstants_hud[81];
VOXX_TABLE AIVariable const& kInterpolatorTypeRoot3 = kAIConstants_hud[82];
VOXX_TABLE AIVariable const& kInterpolatorTypeRoot4 = kAIConstants_hud[83];
VOXX_TABLE AIVariable const& kInterpolatorTypeSpring1 = kAIConstants_hud[84];
VOXX_TABLE AIVariable const& kInterpolatorTypeSpring2 = kAIConstants_hud[85];
VOXX_TABLE AIVariable const& kInterpolatorTypeSpring3 = kAIConstants_hud[86];
VOXX_TABLE AIVariable const& kInterpolatorTypeSpring4 = kAIConstants_hud[87];
VOXX_TABLE AIVariable const& kInterpolatorTypeSpring5 = kAIConstants_hud[88];
VOXX_TABLE AIVariable const& kInterpolatorTypeSpring6 = kAIConstants_hud[89];
// The runtime values start at 6, not at 0 or 1, and have a gap between 10 and 13. They are plain
// numbers like the rest of the table, so a runtime value and a literal number with the same value
// look alike to C++ code: 6 could be this constant or simply six.
VOXX_TABLE AIVariable const& kRuntimeValueCurrentUserMainCamera = kAIConstants_hud[90];
// The four call arguments are consecutive, so argument n, with n from 0 to 3, has the number 7 +
// n; argument 2 is 9. Going one further gives 11, which has no name here.
VOXX_TABLE AIVariable const& kRuntimeValueCallArgument0 = kAIConstants_hud[91];
VOXX_TABLE AIVariable const& kRuntimeValueCallArgument1 = kAIConstants_hud[92];
VOXX_TABLE AIVariable const& kRuntimeValueCallArgument2 = kAIConstants_hud[93];
VOXX_TABLE AIVariable const& kRuntimeValueCallArgument3 = kAIConstants_hud[94];
// The numbers resume at 13 after the call arguments end at 10. The position goes up by one while
// the value goes up by three, so the offset between index and value changes from 84 to 82 at this
// entry.
VOXX_TABLE AIVariable const& kRuntimeValueCurrentUser = kAIConstants_hud[95];
// The registers follow one another as the call arguments do: register n, with n from 0 to 3, is 14
// + n, so register 3 is 17. The two families don't touch, since 13 before them is
// kRuntimeValueCurrentUser.
VOXX_TABLE AIVariable const& kRuntimeValueRegister0 = kAIConstants_hud[96];
VOXX_TABLE AIVariable const& kRuntimeValueRegister1 = kAIConstants_hud[97];
VOXX_TABLE AIVariable const& kRuntimeValueRegister2 = kAIConstants_hud[98];
VOXX_TABLE AIVariable const& kRuntimeValueRegister3 = kAIConstants_hud[99];
// The one fill mode of this package, with the value 0. The pixelmap package has a constant of the
// same name with the value 1, and there 0 is kFillModeNone, so taking the wrong namespace would
// turn a solid fill into none.
VOXX_TABLE AIVariable const& kFillModeSolid = kAIConstants_hud[100];
// Default, modulate and add are 0, 1 and 2. The pixelmap package has its own blend modes, where 0
// and 1 are kBlendModeDecal and kBlendModeReplace; the shared prefix doesn't make them one set.
VOXX_TABLE AIVariable const& kBlendModeDefault = kAIConstants_hud[101];
VOXX_TABLE AIVariable const& kBlendModeModulate = kAIConstants_hud[102];
VOXX_TABLE AIVariable const& kBlendModeAdd = kAIConstants_hud[103];
// Three outlines numbered 0 to 2. The sensor package uses the prefix kShapeType as well, but for a
// box and a sphere numbered 2 and 1, so the prefix alone doesn't say which set of numbers applies.
VOXX_TABLE AIVariable const& kShapeTypeRectangle = kAIConstants_hud[104];
VOXX_TABLE AIVariable const& kShapeTypeRoundRectangle = kAIConstants_hud[105];
VOXX_TABLE AIVariable const& kShapeTypeEllipsoid = kAIConstants_hud[106];
// These four direction keys hold 0 to 3, in the order up, down, right, left. The input package has
// the same four names in the same order, but with 30 to 33, where 0 to 3 are the letters A to D.
// With using directives for both namespaces, the bare name kKeyUp would be ambiguous and fail to
// compile, so the package has to be written out.
VOXX_TABLE AIVariable const& kKeyUp = kAIConstants_hud[107];
VOXX_TABLE AIVariable const& kKeyDown = kAIConstants_hud[108];
VOXX_TABLE AIVariable const& kKeyRight = kAIConstants_hud[109];
VOXX_TABLE AIVariable const& kKeyLeft = kAIConstants_hud[110];
// Horizontal and vertical alignment share one run of numbers: centre is 0, left 1, right 2,
// justify 3 and top 4. There is no constant for the bottom in this table.
VOXX_TABLE AIVariable const& kAlignCenter = kAIConstants_hud[111];
VOXX_TABLE AIVariable const& kAlignLeft = kAIConstants_hud[112];
VOXX_TABLE AIVariable const& kAlignRight = kAIConstants_hud[113];
VOXX_TABLE AIVariable const& kAlignJustify = kAIConstants_hud[114];
VOXX_TABLE AIVariable const& kAlignTop = kAIConstants_hud[115];
// Here begin three pairs that each use 0 and 1: case, encoding and direction. Since any of the six
// constants is a 0 or a 1, mixing up the pairs gives a valid-looking argument; the name at the
// point of call is the only hint for a reader.
VOXX_TABLE AIVariable const& kCaseVariable = kAIConstants_hud[116];
VOXX_TABLE AIVariable const& kCaseFixed = kAIConstants_hud[117];
VOXX_TABLE AIVariable const& kEncodingASCII = kAIConstants_hud[118];
VOXX_TABLE AIVariable const& kEncodingUTF8 = kAIConstants_hud[119];
VOXX_TABLE AIVariable const& kDirectionLeftToRight = kAIConstants_hud[120];
VOXX_TABLE AIVariable const& kDirectionRightToLeft = kAIConstants_hud[121];
// Nine origins from 0 to 8: the centre, the four sides, then the four corners. The value is the
// index minus 122, so kOriginBottomRight at index 130 is 8. The first three agree with the numbers
// of kAlignCenter, kAlignLeft and kAlignRight, but 3 is kOriginTop here and kAlignJustify there.
VOXX_TABLE AIVariable const& kOriginCenter = kAIConstants_hud[122];
VOXX_TABLE AIVariable const& kOriginLeft = kAIConstants_hud[123];
VOXX_TABLE AIVariable const& kOriginRight = kAIConstants_hud[124];
VOXX_TABLE AIVariable const& kOriginTop = kAIConstants_hud[125];
VOXX_TABLE AIVariable const& kOriginBottom = kAIConstants_hud[126];
VOXX_TABLE AIVariable const& kOriginTopLeft = kAIConstants_hud[127];
VOXX_TABLE AIVariable const& kOriginTopRight = kAIConstants_hud[128];
VOXX_TABLE AIVariable const& kOriginBottomLeft = kAIConstants_hud[129];
VOXX_TABLE AIVariable const& kOriginBottomRight = kAIConstants_hud[130];
// The four directions of a progress bar are numbered left to right, right to left, bottom to top,
// top to bottom, from 0 to 3. The first two agree in number with kDirectionLeftToRight and
// kDirectionRightToLeft.
VOXX_TABLE AIVariable const& kProgressTypeLeftToRight = kAIConstants_hud[131];
VOXX_TABLE AIVariable const& kProgressTypeRightToLeft = kAIConstants_hud[132];
VOXX_TABLE AIVariable const& kProgressTypeBottomToTop = kAIConstants_hud[133];
VOXX_TABLE AIVariable const& kProgressTypeTopToBottom = kAIConstants_hud[134];
// Same four directions and same numbers as for the progress types above, at the next four indexes.
// A mix-up of the two groups therefore has no effect on the value today, but they are separate
// entries and a change to one wouldn't reach the other.
VOXX_TABLE AIVariable const& kSliderTypeLeftToRight = kAIConstants_hud[135];
VOXX_TABLE AIVariable const& kSliderTypeRightToLeft = kAIConstants_hud[136];
VOXX_TABLE AIVariable const& kSliderTypeBottomToTop = kAIConstants_hud[137];
VOXX_TABLE AIVariable const& kSliderTypeTopToBottom = kAIConstants_hud[138];
// Wave types number 0 to 6 without a gap, and zero is a real choice, kWaveTypeConstant, not a
// missing value.
VOXX_TABLE AIVariable const& kWaveTypeConstant = kAIConstants_hud[139];
VOXX_TABLE AIVariable const& kWaveTypeSinus = kAIConstants_hud[140];
VOXX_TABLE AIVariable const& kWaveTypeTriangle = kAIConstants_hud[141];
VOXX_TABLE AIVariable const& kWaveTypeSquare = kAIConstants_hud[142];
VOXX_TABLE AIVariable const& kWaveTypeSawtooth = kAIConstants_hud[143];
VOXX_TABLE AIVariable const& kWaveTypeSawtoothInv = kAIConstants_hud[144];
VOXX_TABLE AIVariable const& kWaveTypeSinusNoise = kAIConstants_hud[145];
// The cursor shapes are out of number order and have gaps: indexes 146 to 151 hold 1, 0, 2, 6, 5
// and 7. Zero is the default shape and 1 is none, so clearing a shape to zero gives the default
// cursor and doesn't hide it; 3 and 4 have no name here.
VOXX_TABLE AIVariable const& kCursorShapeNone = kAIConstants_hud[146];
VOXX_TABLE AIVariable const& kCursorShapeDefault = kAIConstants_hud[147];
VOXX_TABLE AIVariable const& kCursorShapeHandPointing = kAIConstants_hud[148];
VOXX_TABLE AIVariable const& kCursorShapeWaiting = kAIConstants_hud[149];
VOXX_TABLE AIVariable const& kCursorShapeCross = kAIConstants_hud[150];
// Index 151 closes the array of 152. An entry added after this one would leave the existing
// references as they are, while one added further up changes the indexes behind it.
VOXX_TABLE AIVariable const& kCursorShapeIBeam = kAIConstants_hud[151];
}  // namespace hud

// Joypad types, buttons of two joypads and keyboard keys share this table. The keyboard keys, from
// index 30 on, have 69 different numbers among themselves: 0 to 65 without a gap, then 76, 112 and
// 113. An array indexed by key number thus needs 114 elements and not 69. The joypad numbers
// overlap with those of the keys, for instance 0 for kJoypadButtonWiimoteA and kKeyA.
VOXX_TABLE AIVariable kAIConstants_input[99] = {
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
// Keeps the order of the values, which is neither alphabetical nor numeric: the arrows come first
// among the keys, then the editing and modifier keys, then letters, function keys and digits. A
// binary search by name would not work on it; a lookup has to go through the strings one by one.
VOXX_TABLE char const* kAIConstantNames_input[99] = {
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
// The joypad types hold 0 to 4, equal to their indexes. Zero is kJoypadTypeNone, so a test of the
// number against zero separates no joypad from the four named kinds.
VOXX_TABLE AIVariable const& kJoypadTypeNone = kAIConstants_input[0];
VOXX_TABLE AIVariable const& kJoypadTypeStandard = kAIConstants_input[1];
VOXX_TABLE AIVariable const& kJoypadTypeWiimote = kAIConstants_input[2];
VOXX_TABLE AIVariable const& kJoypadTypePhone = kAIConstants_input[3];
VOXX_TABLE AIVariable const& kJoypadTypePSP = kAIConstants_input[4];
// The Wiimote buttons run from 0 to 12 without a gap; the value is the index minus 5, so
// kJoypadButtonWiimoteC at index 17 is 12. The first button is 0, so zero can't double as a sign
// that no button is meant.
VOXX_TABLE AIVariable const& kJoypadButtonWiimoteA = kAIConstants_input[5];
VOXX_TABLE AIVariable const& kJoypadButtonWiimoteB = kAIConstants_input[6];
VOXX_TABLE AIVariable const& kJoypadButtonWiimoteOne = kAIConstants_input[7];
VOXX_TABLE AIVariable const& kJoypadButtonWiimoteTwo = kAIConstants_input[8];
VOXX_TABLE AIVariable const& kJoypadButtonWiimoteMinus = kAIConstants_input[9];
VOXX_TABLE AIVariable const& kJoypadButtonWiimoteHome = kAIConstants_input[10];
VOXX_TABLE AIVariable const& kJoypadButtonWiimotePlus = kAIConstants_input[11];
VOXX_TABLE AIVariable const& kJoypadButtonWiimoteUp = kAIConstants_input[12];
VOXX_TABLE AIVariable const& kJoypadButtonWiimoteDown = kAIConstants_input[13];
VOXX_TABLE AIVariable const& kJoypadButtonWiimoteLeft = kAIConstants_input[14];
VOXX_TABLE AIVariable const& kJoypadButtonWiimoteRight = kAIConstants_input[15];
VOXX_TABLE AIVariable const& kJoypadButtonWiimoteZ = kAIConstants_input[16];
VOXX_TABLE AIVariable const& kJoypadButtonWiimoteC = kAIConstants_input[17];
// The PSP buttons start over at 0, so a button number has a meaning only together with the kind of
// joypad: 0 is kJoypadButtonPSPCross or kJoypadButtonWiimoteA, and 11 is kJoypadButtonPSPSelect or
// kJoypadButtonWiimoteZ.
VOXX_TABLE AIVariable const& kJoypadButtonPSPCross = kAIConstants_input[18];
VOXX_TABLE AIVariable const& kJoypadButtonPSPCircle = kAIConstants_input[19];
VOXX_TABLE AIVariable const& kJoypadButtonPSPTriangle = kAIConstants_input[20];
VOXX_TABLE AIVariable const& kJoypadButtonPSPSquare = kAIConstants_input[21];
VOXX_TABLE AIVariable const& kJoypadButtonPSPL = kAIConstants_input[22];
// Skips 5: the left shoulder constant before it is 4 and this one is 6. After the skip, up, down,
// left and right fall on 7 to 10, the same numbers as the Wiimote's four, so for these four
// directions the two sets agree.
VOXX_TABLE AIVariable const& kJoypadButtonPSPR = kAIConstants_input[23];
VOXX_TABLE AIVariable const& kJoypadButtonPSPUp = kAIConstants_input[24];
VOXX_TABLE AIVariable const& kJoypadButtonPSPDown = kAIConstants_input[25];
VOXX_TABLE AIVariable const& kJoypadButtonPSPLeft = kAIConstants_input[26];
VOXX_TABLE AIVariable const& kJoypadButtonPSPRight = kAIConstants_input[27];
VOXX_TABLE AIVariable const& kJoypadButtonPSPSelect = kAIConstants_input[28];
VOXX_TABLE AIVariable const& kJoypadButtonPSPStart = kAIConstants_input[29];
// The keyboard keys begin here. For the four arrows index and value happen to be equal, 30 to 33,
// and the agreement ends right after them. The order is up, down, right, left, while the joypad
// directions are ordered up, down, left, right, so converting between the two by a fixed offset
// would swap left and right.
VOXX_TABLE AIVariable const& kKeyUp = kAIConstants_input[30];
VOXX_TABLE AIVariable const& kKeyDown = kAIConstants_input[31];
VOXX_TABLE AIVariable const& kKeyRight = kAIConstants_input[32];
VOXX_TABLE AIVariable const& kKeyLeft = kAIConstants_input[33];
// Space, return and escape are listed against their numbers: 36, 35 and 34 at indexes 34, 35 and
// 36. The middle one has equal index and value, which can hide a mistake of using one for the
// other.
VOXX_TABLE AIVariable const& kKeySpace = kAIConstants_input[34];
VOXX_TABLE AIVariable const& kKeyReturn = kAIConstants_input[35];
VOXX_TABLE AIVariable const& kKeyEscape = kAIConstants_input[36];
VOXX_TABLE AIVariable const& kKeyTab = kAIConstants_input[37];
// The left and right keys of control and shift take 26 to 29, directly after the letters, which
// end at 25. A test for a letter therefore has to stop at kKeyZ and not at the next larger round
// number.
VOXX_TABLE AIVariable const& kKeyLControl = kAIConstants_input[38];
VOXX_TABLE AIVariable const& kKeyRControl = kAIConstants_input[39];
VOXX_TABLE AIVariable const& kKeyLShift = kAIConstants_input[40];
VOXX_TABLE AIVariable const& kKeyRShift = kAIConstants_input[41];
// The two Alt keys hold 112 and 113, far above the other keys. They set the highest key number in
// the table, so a buffer sized by the digits, which end at 65, would be too small for them.
VOXX_TABLE AIVariable const& kKeyLAlt = kAIConstants_input[42];
VOXX_TABLE AIVariable const& kKeyRAlt = kAIConstants_input[43];
// Page up, page down, home, end, insert and delete are consecutive, from 37 to 42. Tab follows in
// number with 43, though it is listed earlier.
VOXX_TABLE AIVariable const& kKeyPageUp = kAIConstants_input[44];
VOXX_TABLE AIVariable const& kKeyPageDown = kAIConstants_input[45];
VOXX_TABLE AIVariable const& kKeyHome = kAIConstants_input[46];
VOXX_TABLE AIVariable const& kKeyEnd = kAIConstants_input[47];
VOXX_TABLE AIVariable const& kKeyInsert = kAIConstants_input[48];
VOXX_TABLE AIVariable const& kKeyDelete = kAIConstants_input[49];
// Stands alone at 76, between the digits ending at 65 and the Alt keys at 112. The numbers from 66
// to 75 have no name in this table.
VOXX_TABLE AIVariable const& kKeyBackspace = kAIConstants_input[50];
// The letters run from 0 to 25 in alphabetical order, so a letter's number is its distance from A:
// F is 5 and Z is 25. These are not character codes, where 'A' would be 65; in this table 65 is
// kKey9. Converting an upper case ASCII letter means subtracting 'A' first.
VOXX_TABLE AIVariable const& kKeyA = kAIConstants_input[51];
VOXX_TABLE AIVariable const& kKeyB = kAIConstants_input[52];
VOXX_TABLE AIVariable const& kKeyC = kAIConstants_input[53];
VOXX_TABLE AIVariable const& kKeyD = kAIConstants_input[54];
VOXX_TABLE AIVariable const& kKeyE = kAIConstants_input[55];
VOXX_TABLE AIVariable const& kKeyF = kAIConstants_input[56];
VOXX_TABLE AIVariable const& kKeyG = kAIConstants_input[57];
VOXX_TABLE AIVariable const& kKeyH = kAIConstants_input[58];
VOXX_TABLE AIVariable const& kKeyI = kAIConstants_input[59];
VOXX_TABLE AIVariable const& kKeyJ = kAIConstants_input[60];
VOXX_TABLE AIVariable const& kKeyK = kAIConstants_input[61];
VOXX_TABLE AIVariable const& kKeyL = kAIConstants_input[62];
VOXX_TABLE AIVariable const& kKeyM = kAIConstants_input[63];
VOXX_TABLE AIVariable const& kKeyN = kAIConstants_input[64];
VOXX_TABLE AIVariable const& kKeyO = kAIConstants_input[65];
VOXX_TABLE AIVariable const& kKeyP = kAIConstants_input[66];
VOXX_TABLE AIVariable const& kKeyQ = kAIConstants_input[67];
VOXX_TABLE AIVariable const& kKeyR = kAIConstants_input[68];
VOXX_TABLE AIVariable const& kKeyS = kAIConstants_input[69];
VOXX_TABLE AIVariable const& kKeyT = kAIConstants_input[70];
VOXX_TABLE AIVariable const& kKeyU = kAIConstants_input[71];
VOXX_TABLE AIVariable const& kKeyV = kAIConstants_input[72];
VOXX_TABLE AIVariable const& kKeyW = kAIConstants_input[73];
VOXX_TABLE AIVariable const& kKeyX = kAIConstants_input[74];
VOXX_TABLE AIVariable const& kKeyY = kAIConstants_input[75];
VOXX_TABLE AIVariable const& kKeyZ = kAIConstants_input[76];
// The function keys are consecutive: key Fn is 43 + n, so F1 is 44 and F12 is 55. The digits
// follow at 56 without a gap, so adding one to F12 gives the digit 0.
VOXX_TABLE AIVariable const& kKeyF1 = kAIConstants_input[77];
VOXX_TABLE AIVariable const& kKeyF2 = kAIConstants_input[78];
VOXX_TABLE AIVariable const& kKeyF3 = kAIConstants_input[79];
VOXX_TABLE AIVariable const& kKeyF4 = kAIConstants_input[80];
VOXX_TABLE AIVariable const& kKeyF5 = kAIConstants_input[81];
VOXX_TABLE AIVariable const& kKeyF6 = kAIConstants_input[82];
VOXX_TABLE AIVariable const& kKeyF7 = kAIConstants_input[83];
VOXX_TABLE AIVariable const& kKeyF8 = kAIConstants_input[84];
VOXX_TABLE AIVariable const& kKeyF9 = kAIConstants_input[85];
VOXX_TABLE AIVariable const& kKeyF10 = kAIConstants_input[86];
VOXX_TABLE AIVariable const& kKeyF11 = kAIConstants_input[87];
VOXX_TABLE AIVariable const& kKeyF12 = kAIConstants_input[88];
// The digits are in the order 0 to 9, so digit d is 56 + d and 7 gives 63. As with the letters
// this is not the ASCII code, where the character '0' is 48. There is one constant for each digit
// in this table and none that is named for a numeric keypad.
VOXX_TABLE AIVariable const& kKey0 = kAIConstants_input[89];
VOXX_TABLE AIVariable const& kKey1 = kAIConstants_input[90];
VOXX_TABLE AIVariable const& kKey2 = kAIConstants_input[91];
VOXX_TABLE AIVariable const& kKey3 = kAIConstants_input[92];
VOXX_TABLE AIVariable const& kKey4 = kAIConstants_input[93];
VOXX_TABLE AIVariable const& kKey5 = kAIConstants_input[94];
VOXX_TABLE AIVariable const& kKey6 = kAIConstants_input[95];
VOXX_TABLE AIVariable const& kKey7 = kAIConstants_input[96];
VOXX_TABLE AIVariable const& kKey8 = kAIConstants_input[97];
VOXX_TABLE AIVariable const& kKey9 = kAIConstants_input[98];
}  // namespace input

// The two light types are 1 and 2, with nothing for zero. They are a finer choice than the object
// package's kTypeLight, which is 4, and the numbers of the two packages are not related: 1 and 2
// are kTypeCamera and kTypeGroup over there.
VOXX_TABLE AIVariable kAIConstants_light[2] = {
    AIVariable::Number(1.0f),  // kTypePoint
    AIVariable::Number(2.0f),  // kTypeDirectional
};
// Both strings start with kType, as do names in the dynamics and object packages. The text
// "kTypePoint" occurs in this package alone, but a lookup should still check the package first.
VOXX_TABLE char const* kAIConstantNames_light[2] = {
    "kTypePoint",
    "kTypeDirectional",
};
namespace light {
// The qualified name light::kTypePoint is what shows that the 1 is a light type; the type of the
// reference is the same as for the constants of the other packages.
VOXX_TABLE AIVariable const& kTypePoint = kAIConstants_light[0];
VOXX_TABLE AIVariable const& kTypeDirectional = kAIConstants_light[1];
}  // namespace light

// The one table whose entries are not all whole numbers, so it must not be handled through a
// conversion to int: kEpsilon would become 0 and kPi 3, and FLT_MAX is far outside the range of an
// int, where the conversion has undefined behaviour. FLT_MAX is the reason for including cfloat.
VOXX_TABLE AIVariable kAIConstants_math[3] = {
    AIVariable::Number(FLT_MAX),  // kInfinity
    AIVariable::Number(0.000001f),  // kEpsilon
    AIVariable::Number(3.14159265358979f),  // kPi
};
// The three names belong to values of very different size, so a wrong pairing here would be
// costly: a tolerance test that got kInfinity in place of kEpsilon would accept nearly everything.
VOXX_TABLE char const* kAIConstantNames_math[3] = {
    "kInfinity",
    "kEpsilon",
    "kPi",
};
namespace math {
// The largest finite float, about 3.4e38, not the infinity of IEEE arithmetic. It works as a start
// value for a search for the smallest number, but std::isinf is false for it, and a calculation
// that overflows to a real infinity compares greater than this constant.
VOXX_TABLE AIVariable const& kInfinity = kAIConstants_math[0];
// One millionth, a fixed absolute tolerance and not FLT_EPSILON, which is about 1.2e-7. It suits
// values near 1 or below. Around 100 neighbouring floats already lie about 7.6e-6 apart, so a
// difference smaller than this constant means that the two floats are equal there.
VOXX_TABLE AIVariable const& kEpsilon = kAIConstants_math[1];
// The literal has more digits than a float can hold; with the f suffix it is rounded to about
// 3.1415927. Comparing it for equality with a double value of pi would therefore fail.
VOXX_TABLE AIVariable const& kPi = kAIConstants_math[2];
}  // namespace math

// Read is 1, write is 2 and both together is 3, which is also the sum of the two. Zero has no name
// in this group, so a variable left at zero names no lock mode.
VOXX_TABLE AIVariable kAIConstants_mesh[3] = {
    AIVariable::Number(1.0f),  // kLockModeRead
    AIVariable::Number(2.0f),  // kLockModeWrite
    AIVariable::Number(3.0f),  // kLockReadWrite
};
// The third name has no "Mode" in it, unlike the two before. A lookup needs the exact text
// "kLockReadWrite", and code that collects the lock modes by the prefix kLockMode would miss it.
VOXX_TABLE char const* kAIConstantNames_mesh[3] = {
    "kLockModeRead",
    "kLockModeWrite",
    "kLockReadWrite",
};
namespace mesh {
VOXX_TABLE AIVariable const& kLockModeRead = kAIConstants_mesh[0];
VOXX_TABLE AIVariable const& kLockModeWrite = kAIConstants_mesh[1];
// Bound to index 2, with the value 3. The C++ name has to stay letter for letter the same as the
// string in the name array, so that a script constant can be carried over to a plug-in without a
// change of spelling.
VOXX_TABLE AIVariable const& kLockReadWrite = kAIConstants_mesh[2];
}  // namespace mesh

// Four statuses and two ports, listed together although they are used as different quantities.
// Zero is both kStatusNone and kBluetoothServerPort. The statuses are listed as 2, 1, 0 and 3, so
// neither the order of the lines nor their index says how far a connection has come.
VOXX_TABLE AIVariable kAIConstants_network[6] = {
    AIVariable::Number(2.0f),  // kStatusAuthenticated
    AIVariable::Number(1.0f),  // kStatusPending
    AIVariable::Number(0.0f),  // kStatusNone
    AIVariable::Number(3.0f),  // kStatusSearchFinished
    AIVariable::Number(5354.0f),  // kDefaultServerPort
    AIVariable::Number(0.0f),  // kBluetoothServerPort
};
// The prefix kStatus separates the first four names from the two ports. Server and session have
// kStatusPending and kStatusNone as well, and there they also are 1 and 0.
VOXX_TABLE char const* kAIConstantNames_network[6] = {
    "kStatusAuthenticated",
    "kStatusPending",
    "kStatusNone",
    "kStatusSearchFinished",
    "kDefaultServerPort",
    "kBluetoothServerPort",
};
namespace network {
// The value 2 corresponds in number to kStatusConnected in the server and session packages, which
// have no name with "Authenticated" in it.
VOXX_TABLE AIVariable const& kStatusAuthenticated = kAIConstants_network[0];
VOXX_TABLE AIVariable const& kStatusPending = kAIConstants_network[1];
VOXX_TABLE AIVariable const& kStatusNone = kAIConstants_network[2];
// The value 3 is the highest status but not a further stage after 2 by its name: a test such as
// "status at least kStatusAuthenticated" would also accept a finished search. Comparing for
// equality avoids that.
VOXX_TABLE AIVariable const& kStatusSearchFinished = kAIConstants_network[3];
// A port number kept as a float like the other entries. Floats represent whole numbers exactly up
// to 16777216, so 5354, and in fact the full range of ports up to 65535, goes through without
// rounding.
VOXX_TABLE AIVariable const& kDefaultServerPort = kAIConstants_network[4];
// Zero here is the value of the constant and not an empty entry; a check that treats port 0 as
// "not given" would reject it.
VOXX_TABLE AIVariable const& kBluetoothServerPort = kAIConstants_network[5];
}  // namespace network

// Four groups with two ways of numbering. Spaces, controller types and transform options count
// upwards by one, while the object types from kTypeCamera on are powers of two. The entries have
// to be read by group: 2 is kLocalSpace, kTypeGroup, kControllerTypeAnimation or
// kTransformOptionInheritsParentScale.
VOXX_TABLE AIVariable kAIConstants_object[24] = {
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
// The last two names are long and differ only in their final word, as do the three before them.
// They are matched as whole strings, so a comparison cut off after a fixed number of characters
// could take one for the other.
VOXX_TABLE char const* kAIConstantNames_object[24] = {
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
// The spaces hold 0, 1 and 2 for global, parent and local. Zero is a real space, so an argument
// that was never set and reads as zero would mean global space.
VOXX_TABLE AIVariable const& kGlobalSpace = kAIConstants_object[0];
VOXX_TABLE AIVariable const& kParentSpace = kAIConstants_object[1];
VOXX_TABLE AIVariable const& kLocalSpace = kAIConstants_object[2];
// The dummy type is 0 and has no bit set. A test with a bitwise and can't find it, since the
// result would be zero for whatever it is combined with; it takes a comparison for equality.
VOXX_TABLE AIVariable const& kTypeDummy = kAIConstants_object[3];
// From here to kTypeProjector each type has one bit of its own: 1, 2, 4, 8, 16, 32, 128, 256 and
// 512. A sum of different types stays unambiguous, for example 4 + 16 = 20 can only be light and
// shape. C++ has no bitwise operators for floats, so such a test needs the number as an integer
// first.
VOXX_TABLE AIVariable const& kTypeCamera = kAIConstants_object[4];
VOXX_TABLE AIVariable const& kTypeGroup = kAIConstants_object[5];
VOXX_TABLE AIVariable const& kTypeLight = kAIConstants_object[6];
VOXX_TABLE AIVariable const& kTypeSfx = kAIConstants_object[7];
VOXX_TABLE AIVariable const& kTypeShape = kAIConstants_object[8];
VOXX_TABLE AIVariable const& kTypeSensor = kAIConstants_object[9];
// The sequence goes from 32 for kTypeSensor to 128 here; 64 has no name in this table. Computing a
// type as one shifted by its position would go wrong from this entry on.
VOXX_TABLE AIVariable const& kTypeCollider = kAIConstants_object[10];
VOXX_TABLE AIVariable const& kTypeReflector = kAIConstants_object[11];
VOXX_TABLE AIVariable const& kTypeProjector = kAIConstants_object[12];
// The controller types count from 0 to 5, with 0 for kControllerTypeAny. Unlike the object types
// they are not separate bits: 3 is kControllerTypeDynamics and not kControllerTypeAI together with
// kControllerTypeAnimation.
VOXX_TABLE AIVariable const& kControllerTypeAny = kAIConstants_object[13];
VOXX_TABLE AIVariable const& kControllerTypeAI = kAIConstants_object[14];
VOXX_TABLE AIVariable const& kControllerTypeAnimation = kAIConstants_object[15];
VOXX_TABLE AIVariable const& kControllerTypeDynamics = kAIConstants_object[16];
VOXX_TABLE AIVariable const& kControllerTypeNavigation = kAIConstants_object[17];
VOXX_TABLE AIVariable const& kControllerTypeSound = kAIConstants_object[18];
// The transform options number 0 to 4, and the value is the index minus 19. They are ordinals and
// not flags, so they can't be combined by adding: 1 + 2 is 3, which is
// kTransformOptionTranslationAffectedByParentRotation. Each option has to be named by itself.
VOXX_TABLE AIVariable const& kTransformOptionInheritsParentTranslation = kAIConstants_object[19];
VOXX_TABLE AIVariable const& kTransformOptionInheritsParentRotation = kAIConstants_object[20];
VOXX_TABLE AIVariable const& kTransformOptionInheritsParentScale = kAIConstants_object[21];
VOXX_TABLE AIVariable const& kTransformOptionTranslationAffectedByParentRotation = kAIConstants_object[22];
VOXX_TABLE AIVariable const& kTransformOptionTranslationAffectedByParentScale = kAIConstants_object[23];
}  // namespace object

// Pen and fill modes use the same numbers for the same words: 0 for none, 1 for solid, 2 for
// brush. A pen mode given as a fill mode would therefore work by accident. The blend modes that
// follow number 0 and 1 and have nothing in common with these two groups.
VOXX_TABLE AIVariable kAIConstants_pixelmap[8] = {
    AIVariable::Number(0.0f),  // kPenModeNone
    AIVariable::Number(1.0f),  // kPenModeSolid
    AIVariable::Number(2.0f),  // kPenModeBrush
    AIVariable::Number(0.0f),  // kFillModeNone
    AIVariable::Number(1.0f),  // kFillModeSolid
    AIVariable::Number(2.0f),  // kFillModeBrush
    AIVariable::Number(0.0f),  // kBlendModeDecal
    AIVariable::Number(1.0f),  // kBlendModeReplace
};
// The names kFillModeSolid and kFillModeNone look as if they belonged with the hud package's fill
// mode, but that package numbers solid as 0. A search for a name over all packages would stop at
// the hud row, which comes first in the final list, and return the wrong 0 for a pixel map.
VOXX_TABLE char const* kAIConstantNames_pixelmap[8] = {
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
VOXX_TABLE AIVariable const& kPenModeNone = kAIConstants_pixelmap[0];
VOXX_TABLE AIVariable const& kPenModeSolid = kAIConstants_pixelmap[1];
VOXX_TABLE AIVariable const& kPenModeBrush = kAIConstants_pixelmap[2];
// Sits at index 3 but holds 0, as the fill modes start over after the three pen modes. The index
// is the value plus 3 for the fill modes and plus 6 for the blend modes after them.
VOXX_TABLE AIVariable const& kFillModeNone = kAIConstants_pixelmap[3];
VOXX_TABLE AIVariable const& kFillModeSolid = kAIConstants_pixelmap[4];
VOXX_TABLE AIVariable const& kFillModeBrush = kAIConstants_pixelmap[5];
// For blend modes zero means decal and not "none", in contrast to the zero of the pen and fill
// modes in the same package.
VOXX_TABLE AIVariable const& kBlendModeDecal = kAIConstants_pixelmap[6];
VOXX_TABLE AIVariable const& kBlendModeReplace = kAIConstants_pixelmap[7];
}  // namespace pixelmap

// The last two entries are out of order, with 5 for kMapTypePixelMap before 4 for kMapTypeMovie.
// The shape package lists the same five names with the same numbers in the same order, behind a
// further entry for an unknown type, so the two tables have to be kept in step.
VOXX_TABLE AIVariable kAIConstants_projector[5] = {
    AIVariable::Number(1.0f),  // kMapTypeTexture
    AIVariable::Number(2.0f),  // kMapTypeTextureClip
    AIVariable::Number(3.0f),  // kMapTypeRenderMap
    AIVariable::Number(5.0f),  // kMapTypePixelMap
    AIVariable::Number(4.0f),  // kMapTypeMovie
};
// The strings follow the order of the values, so pixel map stands before movie here too. Putting
// them in numeric order in just one of the arrays would exchange the two types for a lookup by
// text.
VOXX_TABLE char const* kAIConstantNames_projector[5] = {
    "kMapTypeTexture",
    "kMapTypeTextureClip",
    "kMapTypeRenderMap",
    "kMapTypePixelMap",
    "kMapTypeMovie",
};
namespace projector {
VOXX_TABLE AIVariable const& kMapTypeTexture = kAIConstants_projector[0];
VOXX_TABLE AIVariable const& kMapTypeTextureClip = kAIConstants_projector[1];
VOXX_TABLE AIVariable const& kMapTypeRenderMap = kAIConstants_projector[2];
// Index 3 holds 5 and index 4 holds 4. For the three map types before, the value is the index plus
// one, and that rule would give 4 here, which is the movie type.
VOXX_TABLE AIVariable const& kMapTypePixelMap = kAIConstants_projector[3];
VOXX_TABLE AIVariable const& kMapTypeMovie = kAIConstants_projector[4];
}  // namespace projector

// Three groups: two addressing modes, three filtering modes and six sky box faces. Zero is valid
// in each of them, as kAddressingModeRepeat, kFilteringModeNearest and kSkyBoxFaceFront, so none
// of these groups leaves room for zero as a mark of a missing argument.
VOXX_TABLE AIVariable kAIConstants_scene[11] = {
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
// Clamp stands before repeat although its number is higher, as in the hud package. The two
// packages share these two names, so the duplicate strings are intended and are told apart by the
// package name in the row.
VOXX_TABLE char const* kAIConstantNames_scene[11] = {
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
VOXX_TABLE AIVariable const& kAddressingModeClamp = kAIConstants_scene[0];
VOXX_TABLE AIVariable const& kAddressingModeRepeat = kAIConstants_scene[1];
// The filtering modes rise from 0 to 2 from nearest to bilinear to trilinear, so a larger number
// stands for the smoother filter and the numbers can be compared by size.
VOXX_TABLE AIVariable const& kFilteringModeNearest = kAIConstants_scene[2];
VOXX_TABLE AIVariable const& kFilteringModeBilinear = kAIConstants_scene[3];
VOXX_TABLE AIVariable const& kFilteringModeTrilinear = kAIConstants_scene[4];
// The first four faces go round the box, front, right, back, left, as 0 to 3, followed by the top
// as 4 and the bottom as 5. For the sides the opposite face is two steps on, modulo 4: right is 1
// and left is 3. A loop over the six faces can count from 0 to 5.
VOXX_TABLE AIVariable const& kSkyBoxFaceFront = kAIConstants_scene[5];
VOXX_TABLE AIVariable const& kSkyBoxFaceRight = kAIConstants_scene[6];
VOXX_TABLE AIVariable const& kSkyBoxFaceBack = kAIConstants_scene[7];
VOXX_TABLE AIVariable const& kSkyBoxFaceLeft = kAIConstants_scene[8];
VOXX_TABLE AIVariable const& kSkyBoxFaceTop = kAIConstants_scene[9];
VOXX_TABLE AIVariable const& kSkyBoxFaceBottom = kAIConstants_scene[10];
}  // namespace scene

// The box is 2 and the sphere is 1, listed with the larger number first. Both numbers agree with
// kTypeBox and kTypeSphere in the dynamics package, which lists the sphere first, so indexes can't
// be carried over from one table to the other while values can.
VOXX_TABLE AIVariable kAIConstants_sensor[2] = {
    AIVariable::Number(2.0f),  // kShapeTypeBox
    AIVariable::Number(1.0f),  // kShapeTypeSphere
};
// The order box, sphere follows the value array. With two entries a swap is easy to make and has
// full effect: both names would then return the other shape's number.
VOXX_TABLE char const* kAIConstantNames_sensor[2] = {
    "kShapeTypeBox",
    "kShapeTypeSphere",
};
namespace sensor {
// Index 0 holds 2 and index 1 holds 1, so here neither the index nor the index plus one gives the
// value for both entries.
VOXX_TABLE AIVariable const& kShapeTypeBox = kAIConstants_sensor[0];
VOXX_TABLE AIVariable const& kShapeTypeSphere = kAIConstants_sensor[1];
}  // namespace sensor

// The statuses are listed downwards, from 2 for connected to 0 for none. Zero means that there is
// no connection, so a plain test against zero tells "none" from the other two, but it doesn't tell
// a pending connection from a complete one.
VOXX_TABLE AIVariable kAIConstants_server[3] = {
    AIVariable::Number(2.0f),  // kStatusConnected
    AIVariable::Number(1.0f),  // kStatusPending
    AIVariable::Number(0.0f),  // kStatusNone
};
VOXX_TABLE char const* kAIConstantNames_server[3] = {
    "kStatusConnected",
    "kStatusPending",
    "kStatusNone",
};
namespace server {
// To learn that the connection stands, the status has to be compared with this constant; a test
// for "not kStatusNone" already holds while the status is kStatusPending.
VOXX_TABLE AIVariable const& kStatusConnected = kAIConstants_server[0];
VOXX_TABLE AIVariable const& kStatusPending = kAIConstants_server[1];
VOXX_TABLE AIVariable const& kStatusNone = kAIConstants_server[2];
}  // namespace server

// Same names, numbers and order as in the server package, but an array of its own. Code that
// handles both kinds of status can compare numbers across the two, while the addresses of the
// references differ.
VOXX_TABLE AIVariable kAIConstants_session[3] = {
    AIVariable::Number(2.0f),  // kStatusConnected
    AIVariable::Number(1.0f),  // kStatusPending
    AIVariable::Number(0.0f),  // kStatusNone
};
// These strings repeat those of the server package. A lookup that ignored the package name would
// find the server's entry first, and with today's numbers it would return the same value.
VOXX_TABLE char const* kAIConstantNames_session[3] = {
    "kStatusConnected",
    "kStatusPending",
    "kStatusNone",
};
namespace session {
// The namespace keeps this name apart from server::kStatusConnected. Code with using directives
// for both namespaces has to qualify the name, since the two references are different objects even
// though both hold 2.
VOXX_TABLE AIVariable const& kStatusConnected = kAIConstants_session[0];
VOXX_TABLE AIVariable const& kStatusPending = kAIConstants_session[1];
VOXX_TABLE AIVariable const& kStatusNone = kAIConstants_session[2];
}  // namespace session

// Curve types number 0 to 3 and map types 0 to 5, so the first four numbers have two meanings in
// this package. The last five map types repeat the projector package's table; the zero for
// kMapTypeUnknown exists in this package only.
VOXX_TABLE AIVariable kAIConstants_shape[10] = {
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
// The prefixes kCurveType and kMapType mark where one group ends and the next begins, between
// index 3 and index 4. Five of the map type names also appear in the projector package, shifted by
// five positions: kMapTypeTexture is at index 5 here and at 0 there.
VOXX_TABLE char const* kAIConstantNames_shape[10] = {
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
// The curve types equal their indexes, and zero is a usable curve, the poly line, whereas zero
// among the map types below stands for an unknown map.
VOXX_TABLE AIVariable const& kCurveTypePolyLine = kAIConstants_shape[0];
VOXX_TABLE AIVariable const& kCurveTypeBSpline = kAIConstants_shape[1];
VOXX_TABLE AIVariable const& kCurveTypeBezier = kAIConstants_shape[2];
VOXX_TABLE AIVariable const& kCurveTypeCatmullRom = kAIConstants_shape[3];
// Gives a name to the zero that the projector package leaves unnamed. Code that turns a map type
// into text can treat this value as a result of its own, and still needs a way out for numbers
// above 5.
VOXX_TABLE AIVariable const& kMapTypeUnknown = kAIConstants_shape[4];
VOXX_TABLE AIVariable const& kMapTypeTexture = kAIConstants_shape[5];
VOXX_TABLE AIVariable const& kMapTypeTextureClip = kAIConstants_shape[6];
VOXX_TABLE AIVariable const& kMapTypeRenderMap = kAIConstants_shape[7];
// As in the projector package the pixel map is 5 and the movie after it is 4. At index 8 the value
// is the index minus 3, while at index 9 it is the index minus 5.
VOXX_TABLE AIVariable const& kMapTypePixelMap = kAIConstants_shape[8];
VOXX_TABLE AIVariable const& kMapTypeMovie = kAIConstants_shape[9];
}  // namespace shape

// Four groups: operating systems, client types, languages and graphics capabilities. Three of them
// use zero, and small numbers have up to four meanings: 2 is kOSTypeWindowsCE, kClientTypeEditor,
// kLanguageArabic or kGPUCapabilityPixelShaderSupport. Several groups have gaps in their numbers,
// so a number without a name is possible even below a group's highest value.
VOXX_TABLE AIVariable kAIConstants_system[57] = {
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
// The languages are in alphabetical order, but the operating systems are not, and the capabilities
// follow their numbers. Adding a language in its alphabetical place moves the capabilities behind
// it, so their twelve references would have to be renumbered as well.
VOXX_TABLE char const* kAIConstantNames_system[57] = {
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
// The operating systems are not listed by number: the first five indexes hold 4, 3, 6, 1 and 2.
// Zero and 5 have no name in this group, so code that switches on the system needs a default
// branch.
VOXX_TABLE AIVariable const& kOSTypeLinux = kAIConstants_system[0];
VOXX_TABLE AIVariable const& kOSTypeMac = kAIConstants_system[1];
VOXX_TABLE AIVariable const& kOSTypeSymbian = kAIConstants_system[2];
VOXX_TABLE AIVariable const& kOSTypeWindows = kAIConstants_system[3];
VOXX_TABLE AIVariable const& kOSTypeWindowsCE = kAIConstants_system[4];
// From here the numbers rise by one, from 7 to 12 for kOSTypePalm, and the value is the index plus
// two. The rule starts at index 5 and fails for the systems before it.
VOXX_TABLE AIVariable const& kOSTypeIPhone = kAIConstants_system[5];
VOXX_TABLE AIVariable const& kOSTypeWii = kAIConstants_system[6];
VOXX_TABLE AIVariable const& kOSTypeAngstrom = kAIConstants_system[7];
VOXX_TABLE AIVariable const& kOSTypeAndroid = kAIConstants_system[8];
VOXX_TABLE AIVariable const& kOSTypePSP = kAIConstants_system[9];
VOXX_TABLE AIVariable const& kOSTypePalm = kAIConstants_system[10];
// The client types start over at 0, so zero means standalone and not an unknown client. The three
// values are the index minus 11.
VOXX_TABLE AIVariable const& kClientTypeStandalone = kAIConstants_system[11];
VOXX_TABLE AIVariable const& kClientTypeEmbedded = kAIConstants_system[12];
VOXX_TABLE AIVariable const& kClientTypeEditor = kAIConstants_system[13];
// Zero stands for an unknown language and is a named result, unlike the zero among the operating
// systems. The languages after it are in alphabetical order with rising numbers, so a larger
// number is a later name in the list.
VOXX_TABLE AIVariable const& kLanguageUnknown = kAIConstants_system[14];
VOXX_TABLE AIVariable const& kLanguageAlbanian = kAIConstants_system[15];
VOXX_TABLE AIVariable const& kLanguageArabic = kAIConstants_system[16];
// Goes from 2 for kLanguageArabic to 4 here: the language numbers 3, 6 and 24 have no name in this
// table. A table of texts indexed by language number needs 34 places for the 31 names and has to
// allow for three empty ones.
VOXX_TABLE AIVariable const& kLanguageBulgarian = kAIConstants_system[17];
VOXX_TABLE AIVariable const& kLanguageCatalan = kAIConstants_system[18];
// After 5 for kLanguageCatalan comes 7. From here the numbers run without a gap to 23 for
// kLanguagePortuguese, with the value at 12 less than the index.
VOXX_TABLE AIVariable const& kLanguageCzech = kAIConstants_system[19];
VOXX_TABLE AIVariable const& kLanguageDanish = kAIConstants_system[20];
VOXX_TABLE AIVariable const& kLanguageDutch = kAIConstants_system[21];
VOXX_TABLE AIVariable const& kLanguageEnglish = kAIConstants_system[22];
VOXX_TABLE AIVariable const& kLanguageFinnish = kAIConstants_system[23];
VOXX_TABLE AIVariable const& kLanguageFrench = kAIConstants_system[24];
VOXX_TABLE AIVariable const& kLanguageGerman = kAIConstants_system[25];
VOXX_TABLE AIVariable const& kLanguageGreek = kAIConstants_system[26];
VOXX_TABLE AIVariable const& kLanguageHebrew = kAIConstants_system[27];
VOXX_TABLE AIVariable const& kLanguageHungarian = kAIConstants_system[28];
VOXX_TABLE AIVariable const& kLanguageIcelandic = kAIConstants_system[29];
VOXX_TABLE AIVariable const& kLanguageItalian = kAIConstants_system[30];
VOXX_TABLE AIVariable const& kLanguageJapanese = kAIConstants_system[31];
VOXX_TABLE AIVariable const& kLanguageKorean = kAIConstants_system[32];
VOXX_TABLE AIVariable const& kLanguageNorwegian = kAIConstants_system[33];
VOXX_TABLE AIVariable const& kLanguagePolish = kAIConstants_system[34];
VOXX_TABLE AIVariable const& kLanguagePortuguese = kAIConstants_system[35];
// The third gap of the languages: 25 follows 23. The value is 11 less than the index from here to
// kLanguageUrdu, which holds 33 at index 44.
VOXX_TABLE AIVariable const& kLanguageRomanian = kAIConstants_system[36];
VOXX_TABLE AIVariable const& kLanguageRussian = kAIConstants_system[37];
VOXX_TABLE AIVariable const& kLanguageSerboCroatian = kAIConstants_system[38];
VOXX_TABLE AIVariable const& kLanguageSlovak = kAIConstants_system[39];
VOXX_TABLE AIVariable const& kLanguageSpanish = kAIConstants_system[40];
VOXX_TABLE AIVariable const& kLanguageSwedish = kAIConstants_system[41];
VOXX_TABLE AIVariable const& kLanguageThai = kAIConstants_system[42];
VOXX_TABLE AIVariable const& kLanguageTurkish = kAIConstants_system[43];
VOXX_TABLE AIVariable const& kLanguageUrdu = kAIConstants_system[44];
// The capabilities number 0 to 11 without a gap, so the value is the index minus 45 and a loop can
// ask for each of the twelve in turn. They are ordinals, not bits: 3 is
// kGPUCapabilityBloomFilterSupport and not the two shader capabilities 1 and 2 together.
VOXX_TABLE AIVariable const& kGPUCapabilityHardwareRenderingSupport = kAIConstants_system[45];
VOXX_TABLE AIVariable const& kGPUCapabilityVertexShaderSupport = kAIConstants_system[46];
VOXX_TABLE AIVariable const& kGPUCapabilityPixelShaderSupport = kAIConstants_system[47];
VOXX_TABLE AIVariable const& kGPUCapabilityBloomFilterSupport = kAIConstants_system[48];
VOXX_TABLE AIVariable const& kGPUCapabilityMonochromeFilterSupport = kAIConstants_system[49];
VOXX_TABLE AIVariable const& kGPUCapabilityDynamicShadowsSupport = kAIConstants_system[50];
VOXX_TABLE AIVariable const& kGPUCapabilityMotionBlurFilterSupport = kAIConstants_system[51];
VOXX_TABLE AIVariable const& kGPUCapabilityDepthBlurFilterSupport = kAIConstants_system[52];
VOXX_TABLE AIVariable const& kGPUCapabilityDistortionFilterSupport = kAIConstants_system[53];
VOXX_TABLE AIVariable const& kGPUCapabilityHardwareOcclusionSupport = kAIConstants_system[54];
VOXX_TABLE AIVariable const& kGPUCapabilityContrastFilterSupport = kAIConstants_system[55];
VOXX_TABLE AIVariable const& kGPUCapabilityVelocityBlurFilterSupport = kAIConstants_system[56];
}  // namespace system

// Number of packages in the list below and the limit for a loop over it, since the list has no end
// mark. If it were raised without a new row, the last row would be filled with zeros and its
// pPackage would be null, which a strcmp in a lookup couldn't handle.
constexpr unsigned int kAIConstantTableCount = 19;
// Entry point for a lookup by text: find the row by package name, then the constant by its name
// within that row. The rows are in alphabetical order of the package names. Each row repeats the
// size of its arrays as a literal, so growing a package means changing three numbers: the size of
// the values, the size of the names and the count here. The arrays have to be declared above this
// list, because the rows store their addresses.
VOXX_TABLE AIConstantTable kAIConstantTables[kAIConstantTableCount] = {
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
