// The native callbacks of the `animation` package. Blend layers are the low 8 bits of the number;
// the controller has eight, and a layer past them changes nothing and reads as 0 (false for the
// flags), as no controller does. Every getter writes its one result.

#include "HighLevel/Scripting/Animation/AINativeAPI_Animation.h"

#include <type_traits>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Animation/AnimClip.h"
#include "HighLevel/Animation/AnimController.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/Animation/AIScriptAPI_Animation_Operations.h"
#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore::NativeAnimation {

namespace {

namespace O = AnimationOperations;
using C = AnimController;
using Value = VoxX::AIVariable;

// Argument 0 is the object in each callback here. The handle is requested by kind, which the cast
// relies on, and the result goes untested to the shared operations.
Object* ObjectAt(NativeArguments const& a) { return static_cast<Object*>(a.GetHandle(0, Handle::kKindObject)); }
// Cutting to 8 bits comes before the test against the eight layers: 258 names layer 2, while 9
// stays 9 and is past the end.
unsigned char LayerAt(NativeArguments const& a, unsigned int i) { return O::ByteFromInteger(a.GetUInt32(i)); }

// The setters whose controller operation tests the layer itself.
template <typename T>
int SetLayer(int iArgumentCount, Value const* pArguments, void (C::*pSet)(unsigned char, T), T (*pRead)(NativeArguments const&)) {
  // Common path of the layer setters: argument 0 gives the controller, argument 1 the layer, and
  // pRead takes the value from argument 2. Returning 0 tells the caller that no result was
  // written.
  NativeArguments const a(iArgumentCount, pArguments);
  // The value is read and the operation called only when a controller was found. A new setter may
  // use this path only if its controller operation checks the layer, since nothing here does.
  if (C* pController = O::GetController(ObjectAt(a))) (pController->*pSet)(LayerAt(a, 1), pRead(a));
  return 0;
}

// These readers share one signature so that SetLayer can take them as pointers. Index 2 is the
// third argument, after object and layer, and the reader's return type must be the T of the
// setter.
float NumberAt2(NativeArguments const& a) { return a.GetFloat(2); }
unsigned int UIntAt2(NativeArguments const& a) { return a.GetUInt32(2); }
bool BooleanAt2(NativeArguments const& a) { return a.GetBoolean(2); }
// A mode keeps the low 8 bits of the number.
unsigned int ModeAt2(NativeArguments const& a) { return O::ByteFromInteger(a.GetUInt32(2)); }

// T is deduced from the getter's return type, so a binding names just the getter, and that type
// also decides which kind of result is written.
template <typename T>
int GetLayer(int iArgumentCount, Value const* pArguments, Value* pResults, T (C::*pGet)(unsigned char) const) {
  NativeArguments const a(iArgumentCount, pArguments);
  unsigned char const iLayer = LayerAt(a, 1);
  // In contrast to SetLayer, the layer is tested here before the call. Null covers a missing
  // controller and a layer past the last one alike, so the getter itself is called with valid
  // layers.
  C const* pController = O::GetControllerForLayer(ObjectAt(a), iLayer);
  // T() is 0, 0.0 or false, so the result is written even when there is nothing to ask.
  T const v = pController ? (pController->*pGet)(iLayer) : T();
  // Chosen at compile time: a flag stays a boolean instead of becoming the number 0 or 1. Other
  // types pass through a float, which is exact for whole numbers up to 16777216; 16777217 would
  // come back as 16777216.
  if constexpr (std::is_same_v<T, bool>) pResults[0].SetBooleanValue(v);
  else pResults[0].SetNumberValue(static_cast<float>(v));
  return 1;
}

// Here argument 1 is a clip number, not a layer, but it is cut to 8 bits in the same way: 256
// names clip 0. The result can be null, which the three clip getters test for.
AnimClip const* ClipAt(NativeArguments const& a) { return O::GetClip(ObjectAt(a), O::ByteFromInteger(a.GetUInt32(1))); }

}  // namespace

// The clip number goes to the controller with all its 32 bits; the cut to 8 bits applies to the
// layer.
int SetCurrentClip(int iArgumentCount, Value const* pArguments, Value*) {
  return SetLayer<unsigned int>(iArgumentCount, pArguments, &C::ChangeClip, &UIntAt2);
}
int GetCurrentClip(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetLayer(iArgumentCount, pArguments, pResults, &C::GetCurrentClip);
}
// No range is applied on this side: a negative or very large speed reaches the controller as the
// script gave it.
int SetPlaybackSpeed(int iArgumentCount, Value const* pArguments, Value*) {
  return SetLayer<float>(iArgumentCount, pArguments, &C::ChangePlaybackSpeed, &NumberAt2);
}
int GetPlaybackSpeed(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetLayer(iArgumentCount, pArguments, pResults, &C::GetPlaybackSpeed);
}
int SetPlaybackLevel(int iArgumentCount, Value const* pArguments, Value*) {
  return SetLayer<float>(iArgumentCount, pArguments, &C::ChangePlaybackLevel, &NumberAt2);
}
int GetPlaybackLevel(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetLayer(iArgumentCount, pArguments, pResults, &C::GetPlaybackLevel);
}
// Begin and end are set by separate calls and are not compared here, so a script may set them in
// either order.
int SetPlaybackKeyFrameBegin(int iArgumentCount, Value const* pArguments, Value*) {
  return SetLayer<unsigned int>(iArgumentCount, pArguments, &C::ChangePlaybackKeyFrameBegin, &UIntAt2);
}
int GetPlaybackKeyFrameBegin(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetLayer(iArgumentCount, pArguments, pResults, &C::GetPlaybackKeyFrameBegin);
}
int SetPlaybackKeyFrameEnd(int iArgumentCount, Value const* pArguments, Value*) {
  return SetLayer<unsigned int>(iArgumentCount, pArguments, &C::ChangePlaybackKeyFrameEnd, &UIntAt2);
}
int GetPlaybackKeyFrameEnd(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetLayer(iArgumentCount, pArguments, pResults, &C::GetPlaybackKeyFrameEnd);
}
// The mode is cut by ModeAt2 before the controller sees it: 257 asks for mode 1, and
// GetPlaybackMode reports what the controller holds.
int SetPlaybackMode(int iArgumentCount, Value const* pArguments, Value*) {
  return SetLayer<unsigned int>(iArgumentCount, pArguments, &C::ChangePlaybackMode, &ModeAt2);
}
int GetPlaybackMode(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetLayer(iArgumentCount, pArguments, pResults, &C::GetPlaybackMode);
}

int SetPlaybackCursor(int iArgumentCount, Value const* pArguments, Value*) {
  return SetLayer<float>(iArgumentCount, pArguments, &C::SetPlaybackCursor, &NumberAt2);
}
int GetPlaybackCursor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetLayer(iArgumentCount, pArguments, pResults, &C::GetPlaybackCursor);
}
int MatchPlaybackCursor(int iArgumentCount, Value const* pArguments, Value*) {
  NativeArguments const a(iArgumentCount, pArguments);
  // Takes two layers and no value, so it does not fit SetLayer and goes to the shared operation,
  // with argument 1 as the first layer and argument 2 as the second. Both are cut to 8 bits.
  O::MatchPlaybackCursor(ObjectAt(a), LayerAt(a, 1), LayerAt(a, 2));
  return 0;
}
int SetSkeletonScale(int iArgumentCount, Value const* pArguments, Value*) {
  return SetLayer<float>(iArgumentCount, pArguments, &C::ChangeSkeletonScale, &NumberAt2);
}
int GetSkeletonScale(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetLayer(iArgumentCount, pArguments, pResults, &C::GetSkeletonScale);
}

// No text (nil, a boolean, a handle) names the empty channel.
int SetObjectChannel(int iArgumentCount, Value const* pArguments, Value*) {
  NativeArguments const a(iArgumentCount, pArguments);
  // The channel belongs to the whole controller, so no layer comes in between and the text is
  // argument 1, not 2.
  if (C* pController = O::GetController(ObjectAt(a))) pController->SetObjectChannel(String(a.GetString(1)));
  return 0;
}

int GetClipKeyFrameRangeMin(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  AnimClip const* pClip = ClipAt(a);
  // Without a clip the answer is 0, the same as for a clip whose range starts at key frame 0.
  // GetClipKeyFrameRangeMax answers 0 as well, so a missing clip looks like the range 0 to 0.
  pResults[0].SetNumberValue(static_cast<float>(pClip ? pClip->GetKeyFrameRangeMin() : 0u));
  return 1;
}
int GetClipKeyFrameRangeMax(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  AnimClip const* pClip = ClipAt(a);
  pResults[0].SetNumberValue(static_cast<float>(pClip ? pClip->GetKeyFrameRangeMax() : 0u));
  return 1;
}
int GetClipName(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  AnimClip const* pClip = ClipAt(a);
  // A missing clip gives the empty text, so the result is a string in both cases.
  SetNativeResultString(pResults[0], pClip ? pClip->GetName().GetBuffer() : "");
  return 1;
}

int SetPlaybackIgnoreNotAnimatedChannels(int iArgumentCount, Value const* pArguments, Value*) {
  return SetLayer<bool>(iArgumentCount, pArguments, &C::ChangePlaybackIgnoreNotAnimatedChannels, &BooleanAt2);
}
// The controller's getter returns bool, so GetLayer writes a boolean, and false when there is no
// controller or layer.
int GetPlaybackIgnoreNotAnimatedChannels(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetLayer(iArgumentCount, pArguments, pResults, &C::DoPlaybackIgnoreNotAnimatedChannels);
}
// The template argument is spelled out as bool so that it agrees with both the controller's setter
// and BooleanAt2.
int SetPlaybackIgnoreIfCursorOutOfRange(int iArgumentCount, Value const* pArguments, Value*) {
  return SetLayer<bool>(iArgumentCount, pArguments, &C::ChangePlaybackIgnoreIfCursorOutOfRange, &BooleanAt2);
}
int GetPlaybackIgnoreIfCursorOutOfRange(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetLayer(iArgumentCount, pArguments, pResults, &C::DoPlaybackIgnoreIfCursorOutOfRange);
}

}  // namespace Veldra::EngineCore::NativeAnimation
