/*
 * Lets Lua scripts drive and query the animation controller of an object, mostly one blend layer
 * at a time. Each binding reads its arguments from the Lua stack, finds the controller or clip
 * through AnimationOperations, and returns the number of values it pushed. Setters do nothing when
 * the object has no controller; getters push zero, false or an empty text when there is nothing to
 * read, so a script gets a value of the expected type either way. The tables at the end tie script
 * names to these functions and to the playback modes, and the package hands out their entries by
 * index.
 */
#include "HighLevel/Scripting/AIScriptAPI_Animation.h"

#include <lua.h>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Animation/AnimClip.h"
#include "HighLevel/Animation/AnimController.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scripting/AIScriptAPI_Animation_Operations.h"
#include "HighLevel/Scripting/ScriptAPIConstant.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptBinding.h"

namespace Veldra::EngineCore {

AIScriptAPI_Animation AIScriptAPI_Animation::oThePackage;

namespace {

using B = ScriptBinding;
namespace O = AnimationOperations;

// The cast relies on the handle being asked for with the object kind. The pointer is not tested
// here: it goes as it is to the AnimationOperations lookups.
Object* ReadObject(lua_State* L) { return static_cast<Object*>(B::ReadHandle(L, 1, Handle::kKindObject)); }

// The controller of the object of argument 1, when the object has one.
AnimController* ReadController(lua_State* L) { return O::GetController(ReadObject(L)); }

// Narrowing goes through ByteFromInteger, the same helper that ReadClip uses, so layers and clip
// indexes turn into bytes by one rule.
unsigned char ReadLayer(lua_State* L, int i) { return O::ByteFromInteger(B::ReadUnsigned(L, i)); }

// The controller when argument 2 names one of its eight layers.
AnimController* ReadControllerAndLayer(lua_State* L, unsigned char& iLayer) {
  // The layer is written before the lookup, so it is set even when null is returned. Callers
  // declare it uninitialised and rely on this.
  iLayer = ReadLayer(L, 2);
  // One null stands for no controller and for a layer out of range, so getters need a single test.
  return O::GetControllerForLayer(ReadObject(L), iLayer);
}

// Argument 2 is a clip index here, not a blend layer, and it too is narrowed to one byte.
AnimClip const* ReadClip(lua_State* L) { return O::GetClip(ReadObject(L), O::ByteFromInteger(B::ReadUnsigned(L, 2))); }

// Serves two script names, setCurrentClip and changeClip. As in the other setters, the layer goes
// to the controller as read; the layer test of ReadControllerAndLayer is made on the getter side.
int SetCurrentClip(lua_State* L) {
  if (AnimController* pController = ReadController(L)) pController->ChangeClip(ReadLayer(L, 2), B::ReadUnsigned(L, 3));
  return 0;
}

// The 0 pushed without a controller or valid layer looks the same to the script as clip index 0.
int GetCurrentClip(lua_State* L) {
  unsigned char iLayer;
  AnimController const* pController = ReadControllerAndLayer(L, iLayer);
  B::PushUnsigned(L, pController ? pController->GetCurrentClip(iLayer) : 0u);
  return 1;
}

// The speed is passed on as the script gave it, with no scaling or clamping at this level.
int SetPlaybackSpeed(lua_State* L) {
  if (AnimController* pController = ReadController(L)) pController->ChangePlaybackSpeed(ReadLayer(L, 2), B::ReadNumber(L, 3));
  return 0;
}

int GetPlaybackSpeed(lua_State* L) {
  unsigned char iLayer;
  AnimController const* pController = ReadControllerAndLayer(L, iLayer);
  B::PushNumber(L, pController ? pController->GetPlaybackSpeed(iLayer) : 0.0f);
  return 1;
}

// The level is likewise handed over unscaled, so setter and getter speak the same unit.
int SetPlaybackLevel(lua_State* L) {
  if (AnimController* pController = ReadController(L)) pController->ChangePlaybackLevel(ReadLayer(L, 2), B::ReadNumber(L, 3));
  return 0;
}

int GetPlaybackLevel(lua_State* L) {
  unsigned char iLayer;
  AnimController const* pController = ReadControllerAndLayer(L, iLayer);
  B::PushNumber(L, pController ? pController->GetPlaybackLevel(iLayer) : 0.0f);
  return 1;
}

// Key frames are read as unsigned integers. The value is not compared here with the end key frame
// or with the range of the clip; scripts can ask for that range with getClipKeyFrameRangeMin and
// getClipKeyFrameRangeMax.
int SetPlaybackKeyFrameBegin(lua_State* L) {
  if (AnimController* pController = ReadController(L)) {
    pController->ChangePlaybackKeyFrameBegin(ReadLayer(L, 2), B::ReadUnsigned(L, 3));
  }
  return 0;
}

int GetPlaybackKeyFrameBegin(lua_State* L) {
  unsigned char iLayer;
  AnimController const* pController = ReadControllerAndLayer(L, iLayer);
  B::PushUnsigned(L, pController ? pController->GetPlaybackKeyFrameBegin(iLayer) : 0u);
  return 1;
}

// Begin and end are set by separate calls, so between the two the layer holds one new bound and
// one old one.
int SetPlaybackKeyFrameEnd(lua_State* L) {
  if (AnimController* pController = ReadController(L)) {
    pController->ChangePlaybackKeyFrameEnd(ReadLayer(L, 2), B::ReadUnsigned(L, 3));
  }
  return 0;
}

int GetPlaybackKeyFrameEnd(lua_State* L) {
  unsigned char iLayer;
  AnimController const* pController = ReadControllerAndLayer(L, iLayer);
  B::PushUnsigned(L, pController ? pController->GetPlaybackKeyFrameEnd(iLayer) : 0u);
  return 1;
}

int SetPlaybackMode(lua_State* L) {
  if (AnimController* pController = ReadController(L)) {
    // The mode is cut to its low 8 bits by a plain cast, not by ByteFromInteger: 2 stays 2, and
    // 258 would also arrive as 2.
    pController->ChangePlaybackMode(ReadLayer(L, 2), static_cast<unsigned char>(B::ReadUnsigned(L, 3)));
  }
  return 0;
}

// The mode is pushed as a number, so a script can compare it with the kPlaybackMode constants:
// mode 2 equals kPlaybackModeLoop, whose bits 0x40000000 are the float 2.0.
int GetPlaybackMode(lua_State* L) {
  unsigned char iLayer;
  AnimController const* pController = ReadControllerAndLayer(L, iLayer);
  B::PushUnsigned(L, pController ? pController->GetPlaybackMode(iLayer) : 0u);
  return 1;
}

// The cursor is a float while the key frame bounds are integers, so it can stand between two key
// frames.
int SetPlaybackCursor(lua_State* L) {
  if (AnimController* pController = ReadController(L)) pController->SetPlaybackCursor(ReadLayer(L, 2), B::ReadNumber(L, 3));
  return 0;
}

int GetPlaybackCursor(lua_State* L) {
  unsigned char iLayer;
  AnimController const* pController = ReadControllerAndLayer(L, iLayer);
  B::PushNumber(L, pController ? pController->GetPlaybackCursor(iLayer) : 0.0f);
  return 1;
}

// Works on two layers of one object, arguments 2 and 3. The object is passed on instead of its
// controller, so finding the controller is left to the operation.
int MatchPlaybackCursor(lua_State* L) {
  O::MatchPlaybackCursor(ReadObject(L), ReadLayer(L, 2), ReadLayer(L, 3));
  return 0;
}

int SetSkeletonScale(lua_State* L) {
  if (AnimController* pController = ReadController(L)) pController->ChangeSkeletonScale(ReadLayer(L, 2), B::ReadNumber(L, 3));
  return 0;
}

int GetSkeletonScale(lua_State* L) {
  unsigned char iLayer;
  AnimController const* pController = ReadControllerAndLayer(L, iLayer);
  B::PushNumber(L, pController ? pController->GetSkeletonScale(iLayer) : 0.0f);
  return 1;
}

// Takes no layer: the channel name is argument 2 and applies to the controller, not to one of its
// layers.
int SetObjectChannel(lua_State* L) {
  if (AnimController* pController = ReadController(L)) pController->SetObjectChannel(String(B::ReadText(L, 2)));
  return 0;
}

// Needs the object and a clip index, not a playing layer. A missing clip gives 0 here and in the
// Max getter, so both bounds at 0 can mean that there is no such clip.
int GetClipKeyFrameRangeMin(lua_State* L) {
  AnimClip const* pClip = ReadClip(L);
  B::PushUnsigned(L, pClip ? pClip->GetKeyFrameRangeMin() : 0u);
  return 1;
}

int GetClipKeyFrameRangeMax(lua_State* L) {
  AnimClip const* pClip = ReadClip(L);
  B::PushUnsigned(L, pClip ? pClip->GetKeyFrameRangeMax() : 0u);
  return 1;
}

// A missing clip gives an empty text and not nil, so scripts can use the result as a string
// without a test.
int GetClipName(lua_State* L) {
  AnimClip const* pClip = ReadClip(L);
  if (pClip) B::PushText(L, pClip->GetName());
  else B::PushText(L, "");
  return 1;
}

int SetPlaybackIgnoreNotAnimatedChannels(lua_State* L) {
  if (AnimController* pController = ReadController(L)) {
    pController->ChangePlaybackIgnoreNotAnimatedChannels(ReadLayer(L, 2), B::ReadBoolean(L, 3));
  }
  return 0;
}

// The && stops at a null controller, so the layer is used only after it has been accepted. False
// means either that the flag is off or that there is no such layer.
int GetPlaybackIgnoreNotAnimatedChannels(lua_State* L) {
  unsigned char iLayer;
  AnimController const* pController = ReadControllerAndLayer(L, iLayer);
  B::PushBoolean(L, pController && pController->DoPlaybackIgnoreNotAnimatedChannels(iLayer));
  return 1;
}

int SetPlaybackIgnoreIfCursorOutOfRange(lua_State* L) {
  if (AnimController* pController = ReadController(L)) {
    pController->ChangePlaybackIgnoreIfCursorOutOfRange(ReadLayer(L, 2), B::ReadBoolean(L, 3));
  }
  return 0;
}

int GetPlaybackIgnoreIfCursorOutOfRange(lua_State* L) {
  unsigned char iLayer;
  AnimController const* pController = ReadControllerAndLayer(L, iLayer);
  B::PushBoolean(L, pController && pController->DoPlaybackIgnoreIfCursorOutOfRange(iLayer));
  return 1;
}

// Each row pairs a script name with its function and names the results and arguments. The argument
// order must agree with the stack positions the functions read: the object is 1, the layer or clip
// 2, the new value 3. A new binding needs only a row here, since the count is taken from the
// array.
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

// Derived from the array size, so the count follows the table when rows are added or removed.
unsigned int AIScriptAPI_Animation::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }
unsigned int AIScriptAPI_Animation::GetConstantCount() const { return sizeof(kConstants) / sizeof(kConstants[0]); }
// The index is not checked: it must be below GetFunctionCount(). The entry has static storage, so
// the pointer stays valid for the whole run.
ScriptAPIFunction const* AIScriptAPI_Animation::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }
// Same precondition, against GetConstantCount().
ScriptAPIConstant const* AIScriptAPI_Animation::GetConstantAt(unsigned int iIndex) const { return &kConstants[iIndex]; }

}  // namespace Veldra::EngineCore
