// The native callbacks of the `hud` package for the components that show media or a value: movies
// from the pack or from a file, render and pixel maps, progress bars and sliders. Numbers keep the
// element's own widths, as in the script twin: colours, progress values and types are bytes (the low
// 8 bits of the truncated number), slider bounds and values signed 16 bits (70000 is 4464). The
// movie, progress-bar setter and slider callbacks act on their own kind only; nothing here logs.

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Hud/HUDAction.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/HUD/AINativeAPI_HUD.h"
#include "HighLevel/Scripting/HUD/AINativeAPI_HUD_Adapters.h"
#include "HighLevel/Scripting/HUD/AIScriptAPI_HUD_Operations.h"
#include "LowLevel/Graphics/GFXPixelMap.h"
#include "LowLevel/Graphics/GFXRenderMap.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Movie/MOVMovie.h"
#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore::NativeHUD {

namespace O = HUDOperations;

namespace {

using namespace Adapters;

HUDElement* OfType(HUDElement* pElement, unsigned char iType) {
  return pElement && pElement->GetType() == iType ? pElement : nullptr;
}

// The truncated number's low 16 bits as a signed value.
short ShortAt(NativeArguments const& a, unsigned int i) { return static_cast<short>(a.GetUInt16(i)); }

MOVMovie* ClipOf(int iArgumentCount, Value const* pArguments) {
  return O::GetMovieClip(ComponentOf(iArgumentCount, pArguments));
}

}  // namespace

// Movies -----------------------------------------------------------------------------------------------

// Whatever the component's kind, it gives up its clip first.
int SetMovieClip(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  return PutBoolean(pResults, O::SetMovieClip(ComponentAt(a, 0), a.GetString(1)));
}

// The path is the plug-in's: the loader opens ".ogg" files only, inside the alternative work folder.
int SetMovieExternalClip(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  return PutBoolean(pResults, O::SetMovieExternalClip(ComponentAt(a, 0), a.GetString(1)));
}

int GetMovieBufferingProgress(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return PutNumber(pResults, O::GetMovieBufferingProgress(ComponentOf(iArgumentCount, pArguments)));
}

int GetMoviePlaybackProgress(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return PutNumber(pResults, O::GetMoviePlaybackProgress(ComponentOf(iArgumentCount, pArguments)));
}

int GetMoviePlaybackCursor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return PutNumber(pResults, O::GetMoviePlaybackCursor(ComponentOf(iArgumentCount, pArguments)));
}

// Colours are integers 0 to 255, not the shape package's fractions; a tolerance of -1 turns the key
// off.
int SetMovieTransparentColor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  O::SetMovieTransparentColor(ComponentAt(a, 0), a.GetUInt8(1), a.GetUInt8(2), a.GetUInt8(3), ShortAt(a, 4));
  return 0;
}

int PlayMovie(int iArgumentCount, Value const* pArguments, Value* pResults) {
  if (MOVMovie* pClip = ClipOf(iArgumentCount, pArguments)) pClip->Play();
  return 0;
}

int PauseMovie(int iArgumentCount, Value const* pArguments, Value* pResults) {
  if (MOVMovie* pClip = ClipOf(iArgumentCount, pArguments)) pClip->Pause();
  return 0;
}

int StopMovie(int iArgumentCount, Value const* pArguments, Value* pResults) {
  if (MOVMovie* pClip = ClipOf(iArgumentCount, pArguments)) pClip->Stop();
  return 0;
}

// Render and pixel maps: plug-ins, like scripts, receive nothing from the setters ----------------------

int SetRenderMap(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  O::SetComponentRenderMap(ComponentAt(a, 0), a.GetString(1));
  return 0;
}

int GetRenderMapName(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDElement const* p = ComponentOf(iArgumentCount, pArguments);
  return ResourceName(pResults, p ? p->RenderMapGetRenderMap() : nullptr);
}

int SetPixelMap(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  O::SetComponentPixelMap(ComponentAt(a, 0), a.GetString(1));
  return 0;
}

int GetPixelMapName(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDElement const* p = ComponentOf(iArgumentCount, pArguments);
  return ResourceName(pResults, p ? p->PixelMapGetPixelMap() : nullptr);
}

int GetPixelMap(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDElement const* p = ComponentOf(iArgumentCount, pArguments);
  SetNativeResultHandle(pResults[0], Handle::kKindPixelMap, p ? p->PixelMapGetPixelMap() : nullptr);
  return 1;
}

// Progress bars: the getters read the byte every component has -----------------------------------------

int SetProgressValue(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  if (HUDElement* p = OfType(ComponentAt(a, 0), HUDElement::kTypeProgress)) p->ProgressSetValue(a.GetUInt8(1));
  return 0;
}

int GetProgressValue(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDElement const* p = ComponentOf(iArgumentCount, pArguments);
  return PutNumber(pResults, p ? p->ProgressGetValue() : 0.0f);
}

int SetProgressType(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  if (HUDElement* p = OfType(ComponentAt(a, 0), HUDElement::kTypeProgress)) p->ProgressSetType(a.GetUInt8(1));
  return 0;
}

// A slider's type shares the byte.
int GetProgressType(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDElement const* p = ComponentOf(iArgumentCount, pArguments);
  return PutNumber(pResults, p ? p->ProgressGetType() : 0.0f);
}

// Sliders ------------------------------------------------------------------------------------------------

int SetSliderType(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  if (HUDElement* p = OfType(ComponentAt(a, 0), HUDElement::kTypeSlider)) p->SliderSetType(a.GetUInt8(1));
  return 0;
}

int GetSliderType(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDElement const* p = OfType(ComponentOf(iArgumentCount, pArguments), HUDElement::kTypeSlider);
  return PutNumber(pResults, p ? p->SliderGetType() : 0.0f);
}

// The value stays as it is, inside the new range or not, until it is next set.
int SetSliderRange(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  if (HUDElement* p = OfType(ComponentAt(a, 0), HUDElement::kTypeSlider)) p->SliderSetRange(ShortAt(a, 1), ShortAt(a, 2));
  return 0;
}

int GetSliderRange(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDElement const* p = OfType(ComponentOf(iArgumentCount, pArguments), HUDElement::kTypeSlider);
  if (!p) {
    pResults[0].SetNil();
    pResults[1].SetNil();
    return 2;
  }
  pResults[0].SetNumberValue(p->SliderGetRangeMin());
  pResults[1].SetNumberValue(p->SliderGetRangeMax());
  return 2;
}

// Clamped into the range by the element; the minimum wins when the range is reversed.
int SetSliderValue(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  if (HUDElement* p = OfType(ComponentAt(a, 0), HUDElement::kTypeSlider)) p->SliderSetValue(ShortAt(a, 1));
  return 0;
}

int GetSliderValue(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDElement const* p = OfType(ComponentOf(iArgumentCount, pArguments), HUDElement::kTypeSlider);
  return PutNumber(pResults, p ? p->SliderGetValue() : 0.0f);
}

// A name that finds no texture keeps the thumb there was and answers false; an empty one removes it.
int SetSliderThumbImage(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  HUDElement* p = OfType(ComponentAt(a, 0), HUDElement::kTypeSlider);
  auto const fStore = [p](GFXTexture* pImage) { p->SliderSetThumbImage(pImage); };
  return PutBoolean(pResults, p && O::SetNamedResource<GFXTexture>(Resource::kTypeTexture, a.GetString(1), fStore));
}

// Of any kind: the slot is also the movie's stop action and the check's unchecked action.
int SetSliderOnChangedAction(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  HUDTree* pTree = nullptr;
  HUDElement* p = ComponentAt(a, 0, &pTree);
  if (!p) return 0;
  HUDTree* pActionTree = nullptr;
  HUDAction* pAction = O::FindAction(a.GetHandle(1, Handle::kKindHUDAction), &pActionTree);
  O::SetSliderOnChangedAction(p, pTree, pAction, pActionTree);
  return 0;
}

}  // namespace Veldra::EngineCore::NativeHUD
