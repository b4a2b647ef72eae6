// Components that show media or a value: movies from the pack or from a file, render and pixel maps,
// progress bars and sliders. Their numbers keep the element's own widths: progress values and types
// are bytes (300 is 44), slider bounds and values signed 16 bits (40000 is -25536).

#include <lua.h>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Hud/HUDAction.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Scripting/HUD/AIScriptAPI_HUD_Bindings.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "LowLevel/Graphics/GFXPixelMap.h"
#include "LowLevel/Graphics/GFXRenderMap.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Movie/MOVMovie.h"
#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore::HUDBindings {

namespace {

using B = ScriptBinding;
namespace O = HUDOperations;

HUDElement* ReadOfType(lua_State* L, int i, unsigned char iType) {
  HUDElement* pElement = ReadComponent(L, i);
  return pElement && pElement->GetType() == iType ? pElement : nullptr;
}

// The truncated number's low 16 bits as a signed value.
short ReadShort(lua_State* L, int i) {
  return static_cast<short>(static_cast<unsigned short>(static_cast<unsigned int>(B::ReadInteger(L, i)) & 0xFFFFu));
}

}  // namespace

// Movies ----------------------------------------------------------------------------------------------

int SetMovieClip(lua_State* L) { return B::PushBoolean(L, O::SetMovieClip(ReadComponent(L, 1), B::ReadText(L, 2).GetBuffer())); }

// The path is the script's; the loader refuses one that leaves the alternative work folder or does
// not hold a movie.
int SetMovieExternalClip(lua_State* L) {
  return B::PushBoolean(L, O::SetMovieExternalClip(ReadComponent(L, 1), B::ReadText(L, 2).GetBuffer()));
}

int SetMovieOnStopAction(lua_State*) { return 0; }

int GetMovieBufferingProgress(lua_State* L) { return B::PushNumber(L, O::GetMovieBufferingProgress(ReadComponent(L, 1))); }

int GetMoviePlaybackProgress(lua_State* L) { return B::PushNumber(L, O::GetMoviePlaybackProgress(ReadComponent(L, 1))); }

int GetMoviePlaybackCursor(lua_State* L) { return B::PushNumber(L, O::GetMoviePlaybackCursor(ReadComponent(L, 1))); }

// The colours are whole bytes.
int SetMovieTransparentColor(lua_State* L) {
  unsigned char const r = ReadByte(L, 2);
  unsigned char const g = ReadByte(L, 3);
  unsigned char const b = ReadByte(L, 4);
  O::SetMovieTransparentColor(ReadComponent(L, 1), r, g, b, ReadShort(L, 5));
  return 0;
}

int PlayMovie(lua_State* L) {
  if (MOVMovie* pClip = O::GetMovieClip(ReadComponent(L, 1))) pClip->Play();
  return 0;
}

int PauseMovie(lua_State* L) {
  if (MOVMovie* pClip = O::GetMovieClip(ReadComponent(L, 1))) pClip->Pause();
  return 0;
}

int StopMovie(lua_State* L) {
  if (MOVMovie* pClip = O::GetMovieClip(ReadComponent(L, 1))) pClip->Stop();
  return 0;
}

// Render and pixel maps: scripts have always received nothing from the setters -----------------------

int SetRenderMap(lua_State* L) {
  O::SetComponentRenderMap(ReadComponent(L, 1), B::ReadText(L, 2).GetBuffer());
  return 0;
}

int GetRenderMapName(lua_State* L) {
  HUDElement const* pElement = ReadComponent(L, 1);
  return PushResourceName(L, pElement ? pElement->RenderMapGetRenderMap() : nullptr);
}

int SetPixelMap(lua_State* L) {
  O::SetComponentPixelMap(ReadComponent(L, 1), B::ReadText(L, 2).GetBuffer());
  return 0;
}

int GetPixelMapName(lua_State* L) {
  HUDElement const* pElement = ReadComponent(L, 1);
  return PushResourceName(L, pElement ? pElement->PixelMapGetPixelMap() : nullptr);
}

int GetPixelMap(lua_State* L) {
  HUDElement const* pElement = ReadComponent(L, 1);
  B::PushHandle(L, Handle::kKindPixelMap, pElement ? pElement->PixelMapGetPixelMap() : nullptr);
  return 1;
}

// Progress bars: the getters read the byte every component has --------------------------------------

int SetProgressValue(lua_State* L) {
  if (HUDElement* pElement = ReadOfType(L, 1, HUDElement::kTypeProgress)) pElement->ProgressSetValue(ReadByte(L, 2));
  return 0;
}

int GetProgressValue(lua_State* L) {
  HUDElement const* pElement = ReadComponent(L, 1);
  B::PushUnsigned(L, pElement ? pElement->ProgressGetValue() : 0u);
  return 1;
}

int SetProgressType(lua_State* L) {
  if (HUDElement* pElement = ReadOfType(L, 1, HUDElement::kTypeProgress)) pElement->ProgressSetType(ReadByte(L, 2));
  return 0;
}

int GetProgressType(lua_State* L) {
  HUDElement const* pElement = ReadComponent(L, 1);
  B::PushUnsigned(L, pElement ? pElement->ProgressGetType() : 0u);
  return 1;
}

// Sliders -------------------------------------------------------------------------------------------

int SetSliderType(lua_State* L) {
  if (HUDElement* pElement = ReadOfType(L, 1, HUDElement::kTypeSlider)) pElement->SliderSetType(ReadByte(L, 2));
  return 0;
}

int GetSliderType(lua_State* L) {
  HUDElement const* pElement = ReadOfType(L, 1, HUDElement::kTypeSlider);
  B::PushUnsigned(L, pElement ? pElement->SliderGetType() : 0u);
  return 1;
}

// The value stays as it is, inside the new range or not, until it is next set.
int SetSliderRange(lua_State* L) {
  if (HUDElement* pElement = ReadOfType(L, 1, HUDElement::kTypeSlider))
    pElement->SliderSetRange(ReadShort(L, 2), ReadShort(L, 3));
  return 0;
}

int GetSliderRange(lua_State* L) {
  HUDElement const* pElement = ReadOfType(L, 1, HUDElement::kTypeSlider);
  if (!pElement) return B::PushNils(L, 2);
  B::PushInteger(L, pElement->SliderGetRangeMin());
  B::PushInteger(L, pElement->SliderGetRangeMax());
  return 2;
}

int SetSliderValue(lua_State* L) {
  if (HUDElement* pElement = ReadOfType(L, 1, HUDElement::kTypeSlider)) pElement->SliderSetValue(ReadShort(L, 2));
  return 0;
}

int GetSliderValue(lua_State* L) {
  HUDElement const* pElement = ReadOfType(L, 1, HUDElement::kTypeSlider);
  B::PushInteger(L, pElement ? pElement->SliderGetValue() : 0);
  return 1;
}

int SetSliderThumbImage(lua_State* L) {
  HUDElement* pElement = ReadOfType(L, 1, HUDElement::kTypeSlider);
  auto const fStore = [pElement](GFXTexture* pImage) { pElement->SliderSetThumbImage(pImage); };
  return B::PushBoolean(L, pElement && SetNamedResource<GFXTexture>(L, 2, Resource::kTypeTexture, fStore));
}

// The same slot is the movie's stop action and the check's unchecked action, so the kind is not
// tested.
int SetSliderOnChangedAction(lua_State* L) {
  HUDTree* pTree = nullptr;
  HUDElement* pElement = ReadComponent(L, 1, &pTree);
  if (!pElement) return 0;
  HUDTree* pActionTree = nullptr;
  HUDAction* pAction = ReadAction(L, 2, &pActionTree);
  O::SetSliderOnChangedAction(pElement, pTree, pAction, pActionTree);
  return 0;
}

}  // namespace Veldra::EngineCore::HUDBindings
