// Components that show media or a value: movies from the pack or from a file, render and pixel maps,
// progress bars and sliders. Their numbers keep the element's own widths: progress values and types
// are bytes (300 is 44), slider bounds and values signed 16 bits (40000 is -25536).

#include <lua.h>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Hud/HUDAction.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Scripting/AIScriptAPI_HUD_Bindings.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Graphics/GFXPixelMap.h"
#include "LowLevel/Graphics/GFXRenderMap.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Movie/MOVMovie.h"
#include "LowLevel/Movie/MOVPlayer.h"
#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore::HUDBindings {

namespace {

using B = ScriptBinding;

HUDElement* ReadOfType(lua_State* L, int i, unsigned char iType) {
  HUDElement* pElement = ReadComponent(L, i);
  return pElement && pElement->GetType() == iType ? pElement : nullptr;
}

// The clip of a movie component; null for anything else, a movie component without a clip included.
MOVMovie* ReadClip(lua_State* L, int i) {
  HUDElement const* pElement = ReadOfType(L, i, HUDElement::kTypeMovie);
  return pElement ? pElement->MovieGetClip() : nullptr;
}

// The truncated number's low 16 bits as a signed value.
short ReadShort(lua_State* L, int i) {
  return static_cast<short>(static_cast<unsigned short>(static_cast<unsigned int>(B::ReadInteger(L, i)) & 0xFFFFu));
}

// Only an Ogg stream knows its progress.
int PushProgress(lua_State* L, float (MOVMovie::*Progress)()) {
  MOVMovie* pClip = ReadClip(L, 1);
  B::PushNumber(L, pClip && pClip->IsOGGStream() ? (pClip->*Progress)() * 255.0f : 0.0f);
  return 1;
}

// A clip is given up before the new one is tried: a failed open leaves the component without one.
int SetClip(lua_State* L, MOVMovie* (MOVPlayer::*Open)(String const&), String const& sName) {
  HUDElement* pElement = ReadComponent(L, 1);
  if (!pElement) {
    B::PushBoolean(L, false);
    return 1;
  }
  pElement->MovieSetClip(nullptr);
  MOVPlayer* pPlayer = Kernel::GetInstance()->GetMoviePlayer();
  MOVMovie* pMovie = pPlayer && !sName.IsEmpty() ? (pPlayer->*Open)(sName) : nullptr;
  if (pMovie) {
    pElement->MovieSetClip(pMovie);
    pMovie->Release();
  }
  B::PushBoolean(L, pMovie != nullptr);
  return 1;
}

// An empty or missing name clears the slot; a name that finds nothing leaves it as it was.
template <typename T, void (HUDElement::*Set)(T*)>
bool SetNamed(lua_State* L, HUDElement* pElement, unsigned int iType) {
  bool bEmpty = false;
  Resource* pResource = ReadResource(L, 2, iType, bEmpty);
  if (bEmpty) {
    (pElement->*Set)(nullptr);
    return true;
  }
  if (!pResource) return false;
  (pElement->*Set)(static_cast<T*>(pResource));
  pResource->Release();
  return true;
}

}  // namespace

// Movies ----------------------------------------------------------------------------------------------

// The movie player prefixes the pack's name itself: the model's namespaces play no part.
int SetMovieClip(lua_State* L) { return SetClip(L, &MOVPlayer::OpenMovie, String(B::ReadText(L, 2).GetBuffer())); }

// The path is the script's: written with '\' it still names the same file, and the loader refuses
// one that leaves the alternative work folder or does not hold a movie.
int SetMovieExternalClip(lua_State* L) {
  String sPath(B::ReadText(L, 2).GetBuffer());
  sPath.Replace('\\', '/');
  return SetClip(L, &MOVPlayer::OpenExternalMovie, sPath);
}

int SetMovieOnStopAction(lua_State*) { return 0; }

int GetMovieBufferingProgress(lua_State* L) { return PushProgress(L, &MOVMovie::GetBufferringProgress); }

int GetMoviePlaybackProgress(lua_State* L) { return PushProgress(L, &MOVMovie::OGGStreamGetPlaybackProgress); }

int GetMoviePlaybackCursor(lua_State* L) {
  MOVMovie* pClip = ReadClip(L, 1);
  B::PushNumber(L, pClip && pClip->IsOGGStream() ? pClip->GetPlaybackCursorInSeconds() * 1000.0f : 0.0f);
  return 1;
}

// The colours are whole bytes; the tolerance rides in the key's alpha byte, and a negative one turns
// the key off.
int SetMovieTransparentColor(lua_State* L) {
  unsigned char const r = ReadByte(L, 2);
  unsigned char const g = ReadByte(L, 3);
  unsigned char const b = ReadByte(L, 4);
  short const iTolerance = ReadShort(L, 5);
  MOVMovie* pClip = ReadClip(L, 1);
  if (!pClip) return 0;
  if (iTolerance < 0) {
    pClip->DisableTransparentColorKey();
    return 0;
  }
  GFXColor oKey;
  oKey.Set(r, g, b, static_cast<unsigned char>(iTolerance & 0xFF));
  pClip->EnableTransparentColorKey(oKey);
  return 0;
}

int PlayMovie(lua_State* L) {
  if (MOVMovie* pClip = ReadClip(L, 1)) pClip->Play();
  return 0;
}

int PauseMovie(lua_State* L) {
  if (MOVMovie* pClip = ReadClip(L, 1)) pClip->Pause();
  return 0;
}

int StopMovie(lua_State* L) {
  if (MOVMovie* pClip = ReadClip(L, 1)) pClip->Stop();
  return 0;
}

// Render and pixel maps: scripts have always received nothing from the setters -----------------------

int SetRenderMap(lua_State* L) {
  if (HUDElement* pElement = ReadComponent(L, 1))
    SetNamed<GFXRenderMap, &HUDElement::RenderMapSetRenderMap>(L, pElement, Resource::kTypeRenderMap);
  return 0;
}

int GetRenderMapName(lua_State* L) {
  HUDElement const* pElement = ReadComponent(L, 1);
  return PushResourceName(L, pElement ? pElement->RenderMapGetRenderMap() : nullptr);
}

int SetPixelMap(lua_State* L) {
  if (HUDElement* pElement = ReadComponent(L, 1))
    SetNamed<GFXPixelMap, &HUDElement::PixelMapSetPixelMap>(L, pElement, Resource::kTypePixelMap);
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
  if (!pElement) return PushNils(L, 2);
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
  B::PushBoolean(L, pElement && SetNamed<GFXTexture, &HUDElement::SliderSetThumbImage>(L, pElement, Resource::kTypeTexture));
  return 1;
}

// The same slot is the movie's stop action and the check's unchecked action, so the kind is not
// tested. An action of another user's interface, which this component's tree would not forget when
// it goes, empties the slot like one that names nothing.
int SetSliderOnChangedAction(lua_State* L) {
  HUDTree* pTree = nullptr;
  HUDElement* pElement = ReadComponent(L, 1, &pTree);
  if (!pElement) return 0;
  HUDTree* pActionTree = nullptr;
  HUDAction* pAction = ReadAction(L, 2, &pActionTree);
  pElement->SliderSetOnChangedAction(pActionTree == pTree ? pAction : nullptr);
  return 0;
}

}  // namespace Veldra::EngineCore::HUDBindings
