/*
 * Binds the `animation` package to Lua: each binding reads its arguments from the Lua stack, finds
 * the object's controller or clip through AnimationOperations, then stores a value or pushes one
 * result. Most bindings are one-line uses of the templates SetLayerValue, GetLayerNumber and
 * GetLayerFlag, which receive the AnimController method to call as a template argument. The
 * returned int is Lua's count of pushed results: 0 for setters, 1 for getters, also when the
 * object or clip is missing. Two constant tables tie script names to bindings and values, and the
 * package object hands them out by index.
 */
#include "HighLevel/Scripting/Animation/AIScriptAPI_Animation.h"

#include <lua.h>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Animation/AnimClip.h"
#include "HighLevel/Animation/AnimController.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scripting/Animation/AIScriptAPI_Animation_Operations.h"
#include "HighLevel/Scripting/ScriptAPIConstant.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptBinding.h"

namespace Veldra::EngineCore {

// The one definition of the static member declared in the class. It holds no data of its own
// declared there; its methods answer from the constant tables below.
AIScriptAPI_Animation AIScriptAPI_Animation::oThePackage;

namespace {

using B = ScriptBinding;
namespace O = AnimationOperations;

// The cast from the handle's untyped pointer is right only because objects are the kind asked for;
// keep the kind and the cast type together when copying this line. The result may be null, which
// the operations accept.
Object* ReadObject(lua_State* L) { return static_cast<Object*>(B::ReadHandle(L, 1, Handle::kKindObject)); }

// The controller of the object of argument 1, when the object has one.
AnimController* ReadController(lua_State* L) { return O::GetController(ReadObject(L)); }

// Cutting happens here, once for layers, so a script's 257 reaches the controller as layer 1,
// while 264 becomes 8 and fails the range test of GetControllerForLayer.
unsigned char ReadLayer(lua_State* L, int i) { return O::ByteFromInteger(B::ReadUnsigned(L, i)); }

// The controller when argument 2 names one of its eight layers.
AnimController* ReadControllerAndLayer(lua_State* L, unsigned char& iLayer) {
  // iLayer is filled before the controller is looked up, so it holds a value even when null is
  // returned. The getters still use it only after testing the controller.
  iLayer = ReadLayer(L, 2);
  return O::GetControllerForLayer(ReadObject(L), iLayer);
}

// Clip numbers are cut in the same way as layers: 256 asks for clip 0 and 300 for clip 44.
AnimClip const* ReadClip(lua_State* L) { return O::GetClip(ReadObject(L), O::ByteFromInteger(B::ReadUnsigned(L, 2))); }

// A layer's setting: the layer from argument 2, the value from argument 3.
float ReadValue(lua_State* L, int i, float) { return B::ReadNumber(L, i); }
// The unnamed last parameter serves only to select the overload: SetLayerValue passes T(), whose
// type decides how the Lua value is read and whose value is ignored. A setter with a new value
// type needs an overload here, or the call may turn ambiguous or convert silently.
unsigned int ReadValue(lua_State* L, int i, unsigned int) { return B::ReadUnsigned(L, i); }
bool ReadValue(lua_State* L, int i, bool) { return B::ReadBoolean(L, i); }

// Set must have exactly this signature with the given T, since a member pointer template argument
// allows no conversion of parameter types. Naming the wrong T therefore fails to compile.
template <typename T, void (AnimController::*Set)(unsigned char, T)>
int SetLayerValue(lua_State* L) {
  // Without a controller the layer and value are not even read. The two reads may run in either
  // order, which is harmless as each uses a fixed stack index.
  if (AnimController* pController = ReadController(L)) (pController->*Set)(ReadLayer(L, 2), ReadValue(L, 3, T()));
  return 0;
}

// A layer's number; 0 without a controller or for a layer it does not have.
template <typename T, T (AnimController::*Get)(unsigned char) const>
int GetLayerNumber(lua_State* L) {
  // Left uninitialised because ReadControllerAndLayer assigns it on every path.
  unsigned char iLayer;
  AnimController const* pController = ReadControllerAndLayer(L, iLayer);
  // Integers also leave as float, which is exact up to 16777216; a clip or key frame of 16777217
  // would be pushed as 16777216.
  B::PushNumber(L, pController ? static_cast<float>((pController->*Get)(iLayer)) : 0.0f);
  return 1;
}

// The twin of GetLayerNumber for yes-or-no settings, which pushes a Lua boolean instead of a
// number. In Lua this matters, because the number 0 counts as true in a condition.
template <bool (AnimController::*Is)(unsigned char) const>
int GetLayerFlag(lua_State* L) {
  unsigned char iLayer;
  AnimController const* pController = ReadControllerAndLayer(L, iLayer);
  // The && keeps the getter from being called through a null controller and turns that case into
  // false, so a script cannot tell a missing controller from a flag that is off.
  B::PushBoolean(L, pController && (pController->*Is)(iLayer));
  return 1;
}

// Bound under two script names in kFunctions, so a change here affects both.
int SetCurrentClip(lua_State* L) { return SetLayerValue<unsigned int, &AnimController::ChangeClip>(L); }
int GetCurrentClip(lua_State* L) { return GetLayerNumber<unsigned int, &AnimController::GetCurrentClip>(L); }

int SetPlaybackSpeed(lua_State* L) { return SetLayerValue<float, &AnimController::ChangePlaybackSpeed>(L); }
int GetPlaybackSpeed(lua_State* L) { return GetLayerNumber<float, &AnimController::GetPlaybackSpeed>(L); }

int SetPlaybackLevel(lua_State* L) { return SetLayerValue<float, &AnimController::ChangePlaybackLevel>(L); }
int GetPlaybackLevel(lua_State* L) { return GetLayerNumber<float, &AnimController::GetPlaybackLevel>(L); }

// Key frames are read as unsigned integers, whereas the cursor below is read as a float and can
// stand between two key frames.
int SetPlaybackKeyFrameBegin(lua_State* L) {
  return SetLayerValue<unsigned int, &AnimController::ChangePlaybackKeyFrameBegin>(L);
}
int GetPlaybackKeyFrameBegin(lua_State* L) {
  return GetLayerNumber<unsigned int, &AnimController::GetPlaybackKeyFrameBegin>(L);
}

int SetPlaybackKeyFrameEnd(lua_State* L) {
  return SetLayerValue<unsigned int, &AnimController::ChangePlaybackKeyFrameEnd>(L);
}
int GetPlaybackKeyFrameEnd(lua_State* L) {
  return GetLayerNumber<unsigned int, &AnimController::GetPlaybackKeyFrameEnd>(L);
}

// The mode is cut to its byte before it is stored.
int SetPlaybackMode(lua_State* L) {
  if (AnimController* pController = ReadController(L)) {
    // The reason this setter does not use SetLayerValue: the extra cut turns 258 into 2, the loop
    // mode, before the controller sees it. The value is not compared with the five known modes
    // here.
    pController->ChangePlaybackMode(ReadLayer(L, 2), static_cast<unsigned char>(B::ReadUnsigned(L, 3)));
  }
  return 0;
}

// T is unsigned int although the setter passes a byte, because it has to match the getter's own
// return type.
int GetPlaybackMode(lua_State* L) { return GetLayerNumber<unsigned int, &AnimController::GetPlaybackMode>(L); }

int SetPlaybackCursor(lua_State* L) { return SetLayerValue<float, &AnimController::SetPlaybackCursor>(L); }
int GetPlaybackCursor(lua_State* L) { return GetLayerNumber<float, &AnimController::GetPlaybackCursor>(L); }

int MatchPlaybackCursor(lua_State* L) {
  // Arguments 2 and 3 are both layers, the target first and the source second. The operation tests
  // both, so a source of 8 leaves the target's cursor as it was.
  O::MatchPlaybackCursor(ReadObject(L), ReadLayer(L, 2), ReadLayer(L, 3));
  return 0;
}

int SetSkeletonScale(lua_State* L) { return SetLayerValue<float, &AnimController::ChangeSkeletonScale>(L); }
int GetSkeletonScale(lua_State* L) { return GetLayerNumber<float, &AnimController::GetSkeletonScale>(L); }

int SetObjectChannel(lua_State* L) {
  // The channel belongs to the controller as a whole, so argument 2 is its name and no layer is
  // read. The String built from the text lives until the call ends.
  if (AnimController* pController = ReadController(L)) pController->SetObjectChannel(String(B::ReadText(L, 2)));
  return 0;
}

int GetClipKeyFrameRangeMin(lua_State* L) {
  AnimClip const* pClip = ReadClip(L);
  // A missing clip gives 0, the same answer as a clip whose range starts at 0; scripts that need
  // the difference must find it another way. The value is pushed as unsigned, without the float
  // step of GetLayerNumber.
  B::PushUnsigned(L, pClip ? pClip->GetKeyFrameRangeMin() : 0u);
  return 1;
}

int GetClipKeyFrameRangeMax(lua_State* L) {
  AnimClip const* pClip = ReadClip(L);
  B::PushUnsigned(L, pClip ? pClip->GetKeyFrameRangeMax() : 0u);
  return 1;
}

int GetClipName(lua_State* L) {
  AnimClip const* pClip = ReadClip(L);
  // Both branches push exactly one text, which keeps the returned count of 1 true when there is no
  // clip.
  if (pClip) B::PushText(L, pClip->GetName());
  else B::PushText(L, "");
  return 1;
}

// With T as bool the value comes from ReadBoolean, matching the flag getter that follows.
int SetPlaybackIgnoreNotAnimatedChannels(lua_State* L) {
  return SetLayerValue<bool, &AnimController::ChangePlaybackIgnoreNotAnimatedChannels>(L);
}
int GetPlaybackIgnoreNotAnimatedChannels(lua_State* L) {
  return GetLayerFlag<&AnimController::DoPlaybackIgnoreNotAnimatedChannels>(L);
}

int SetPlaybackIgnoreIfCursorOutOfRange(lua_State* L) {
  return SetLayerValue<bool, &AnimController::ChangePlaybackIgnoreIfCursorOutOfRange>(L);
}
int GetPlaybackIgnoreIfCursorOutOfRange(lua_State* L) {
  return GetLayerFlag<&AnimController::DoPlaybackIgnoreIfCursorOutOfRange>(L);
}

// Each row holds the script name, the binding, the text naming its result, the text naming its
// arguments and further fields. The argument text must be kept in step with the stack indices the
// binding reads: "hObject, nBlendLayer, nSpeed" stands for indices 1, 2 and 3.
constexpr ScriptAPIFunction kFunctions[] = {
    {"setCurrentClip", &SetCurrentClip, "", "hObject, nBlendLayer, nClipIndex", "", 0},
    {"changeClip", &SetCurrentClip, "", "hObject, nBlendLayer, nClipIndex", "", 1},
    {"getCurrentClip", &GetCurrentClip, "nClipIndex", "hObject, nBlendLayer", "", 0},
    {"setPlaybackSpeed", &SetPlaybackSpeed, "", "hObject, nBlendLayer, nSpeed", "", 0},
    {"getPlaybackSpeed", &GetPlaybackSpeed, "nSpeed", "hObject, nBlendLayer", "", 0},
    {"setPlaybackLevel", &SetPlaybackLevel, "", "hObject, nBlendLayer, nLevel", "", 0},
    {"getPlaybackLevel", &GetPlaybackLevel, "nLevel", "hObject, nBlendLayer", "", 0},
    {"setPlaybackKeyFrameBegin", &SetPlaybackKeyFrameBegin, "", "hObject, nBlendLayer, nKeyFrame", "", 0},
    {"getPlaybackKeyFrameBegin", &GetPlaybackKeyFrameBegin, "nKeyFrame", "hObject, nBlendLayer", "", 0},
    {"setPlaybackKeyFrameEnd", &SetPlaybackKeyFrameEnd, "", "hObject, nBlendLayer, nKeyFrame", "", 0},
    {"getPlaybackKeyFrameEnd", &GetPlaybackKeyFrameEnd, "nKeyFrame", "hObject, nBlendLayer", "", 0},
    {"setPlaybackMode", &SetPlaybackMode, "", "hObject, nBlendLayer, kMode", "", 0},
    {"getPlaybackMode", &GetPlaybackMode, "kMode", "hObject, nBlendLayer", "", 0},
    {"setPlaybackCursor", &SetPlaybackCursor, "", "hObject, nBlendLayer, nCursor", "", 0},
    {"getPlaybackCursor", &GetPlaybackCursor, "nValue", "hObject, nBlendLayer", "", 0},
    {"matchPlaybackCursor", &MatchPlaybackCursor, "", "hObject, nBlendLayer, nOtherBlendLayer", "", 0},
    {"setSkeletonScale", &SetSkeletonScale, "", "hObject, nBlendLayer, nScale", "", 0},
    {"getSkeletonScale", &GetSkeletonScale, "nScale", "hObject, nBlendLayer", "", 0},
    {"setObjectChannel", &SetObjectChannel, "", "hObject, sChannel", "", 0},
    {"getClipKeyFrameRangeMin", &GetClipKeyFrameRangeMin, "nKeyFrame", "hObject, nClipIndex", "", 0},
    {"getClipKeyFrameRangeMax", &GetClipKeyFrameRangeMax, "nKeyFrame", "hObject, nClipIndex", "", 0},
    {"getClipName", &GetClipName, "sName", "hObject, nClipIndex", "", 0},
    {"setPlaybackIgnoreNotAnimatedChannels", &SetPlaybackIgnoreNotAnimatedChannels, "", "hObject, nBlendLayer, bIgnore", "", 0},
    {"getPlaybackIgnoreNotAnimatedChannels", &GetPlaybackIgnoreNotAnimatedChannels, "bIgnore", "hObject, nBlendLayer", "", 0},
    {"setPlaybackIgnoreIfCursorOutOfRange", &SetPlaybackIgnoreIfCursorOutOfRange, "", "hObject, nBlendLayer, bIgnore", "", 0},
    {"getPlaybackIgnoreIfCursorOutOfRange", &GetPlaybackIgnoreIfCursorOutOfRange, "bIgnore", "hObject, nBlendLayer", "", 0},
};

// The values of AnimController::PlaybackMode, as floats.
constexpr ScriptAPIConstant kConstants[] = {
    {"kPlaybackModeOnce", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 0},          // 0
    {"kPlaybackModeOnceReversed", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},  // 1
    {"kPlaybackModeLoop", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},          // 2
    {"kPlaybackModeLoopReversed", ScriptAPIConstant::kTypeNumber, {0x40400000u}, 0},  // 3
    {"kPlaybackModeLoopMirrored", ScriptAPIConstant::kTypeNumber, {0x40800000u}, 0},  // 4
};

}  // namespace

// Counted from the table itself, so a row added to kFunctions is included without a change here.
unsigned int AIScriptAPI_Animation::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }
unsigned int AIScriptAPI_Animation::GetConstantCount() const { return sizeof(kConstants) / sizeof(kConstants[0]); }
// iIndex must be below GetFunctionCount(). The returned pointer refers to a constant table with
// static storage, so it stays valid for the whole run and the caller must not free it.
ScriptAPIFunction const* AIScriptAPI_Animation::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }
// The same rule holds with GetConstantCount(): the five modes have indices 0 to 4.
ScriptAPIConstant const* AIScriptAPI_Animation::GetConstantAt(unsigned int iIndex) const { return &kConstants[iIndex]; }

}  // namespace Veldra::EngineCore
