#pragma once
// The bindings of the `hud` package, by the file that holds them, and what they share: finding the
// interface a binding works on, reading component, action and timer handles, and the units scripts
// speak in.
//
// A handle made earlier in the same script run may name an item destroyed since. Its item is never
// read before it is found in the set of one of the game's users' interfaces, and the tree it belongs
// to is the one whose set holds it (never the item's own tree field), so that a stale handle reads as
// an invalid one.

#include "LowLevel/Graphics/GFXColor.h"
#include "HighLevel/Scripting/ScriptBinding.h"

struct lua_State;

namespace Veldra::EngineCore {

class HUDAction;
class HUDElement;
class HUDTimer;
class HUDTree;
class Resource;

namespace HUDBindings {

// Interfaces -------------------------------------------------------------------------------------------
// The interface of the user of argument i when that user is local; null for an invalid handle, a
// remote user or a user without interface.
HUDTree* ReadUserTree(lua_State* L, int i);
// The interface of the game's current user; null without one.
HUDTree* GetCurrentTree();

// Items -----------------------------------------------------------------------------------------------
// The item of argument i once it is found in a set of a user's interface, and that interface in
// *ppTree when asked; null (and *ppTree null) for anything else, a destroyed item included.
HUDElement* ReadComponent(lua_State* L, int i, HUDTree** ppTree = nullptr);
HUDAction* ReadAction(lua_State* L, int i, HUDTree** ppTree = nullptr);
HUDTimer* ReadTimer(lua_State* L, int i, HUDTree** ppTree = nullptr);
// A new handle of that kind, or nil for a null item; 1.
int PushComponent(lua_State* L, HUDElement* pElement);
int PushAction(lua_State* L, HUDAction* pAction);
int PushTimer(lua_State* L, HUDTimer* pTimer);
int PushNils(lua_State* L, int n);
int PushZeros(lua_State* L, int n);

// Units ------------------------------------------------------------------------------------------------
// Scripts place in percent of the viewport, 0 to 100 from the left and bottom edges; the tree keeps
// -1 to 1.
inline float PercentToViewport(float v) { return v * 0.02f - 1.0f; }
inline float ViewportToPercent(float u) { return u * 50.0f + 50.0f; }
// Byte fields keep the low 8 bits of the truncated number, without clamping: 300 is stored as 44.
inline unsigned char ReadByte(lua_State* L, int i) {
  return static_cast<unsigned char>(ScriptBinding::ReadUnsigned(L, i) & 0xFFu);
}
// Four byte arguments from i on, red first.
inline GFXColor ReadByteColor(lua_State* L, int i) {
  GFXColor oColor;
  oColor.Set(ReadByte(L, i), ReadByte(L, i + 1), ReadByte(L, i + 2), ReadByte(L, i + 3));
  return oColor;
}
// The four bytes, red first; 4.
int PushByteColor(lua_State* L, GFXColor oColor);

// Resources ------------------------------------------------------------------------------------------
// The resource named by argument i, the name resolved as the running model names its resources; the
// lookup's reference is the caller's to release. Null with bEmpty set when the argument is absent or
// empty, null with bEmpty clear when nothing of that type has that name.
Resource* ReadResource(lua_State* L, int i, unsigned int iType, bool& bEmpty);
// The resource's name, "" for none; 1.
int PushResourceName(lua_State* L, Resource const* pResource);

// Package, templates and components (AIScriptAPI_HUD_Components.cpp) ------------------------------
int CheckValidity(lua_State* L);
int NewTemplateInstance(lua_State* L);
int DestroyTemplateInstance(lua_State* L);
int NewComponent(lua_State* L);
int NewAction(lua_State* L);
int NewTimer(lua_State* L);
int DestroyComponent(lua_State* L);
int DestroyAction(lua_State* L);
int DestroyTimer(lua_State* L);
int GetComponentCount(lua_State* L);
int GetActionCount(lua_State* L);
int GetTimerCount(lua_State* L);
int GetComponentAt(lua_State* L);
int GetActionAt(lua_State* L);
int GetTimerAt(lua_State* L);
int SetInitialAction(lua_State* L);
int GetComponent(lua_State* L);
int GetAction(lua_State* L);
int GetComponentType(lua_State* L);
int GetComponentTag(lua_State* L);
int SetComponentContainer(lua_State* L);
int GetComponentContainer(lua_State* L);
int SetComponentVisible(lua_State* L);
int SetComponentActive(lua_State* L);
int IsComponentVisible(lua_State* L);
int IsComponentActive(lua_State* L);
int SetFocus(lua_State* L);
int AddComponentEventHandler(lua_State* L);
// The eleven old default setters: reads nothing, does nothing, returns nothing.
int DoNothing(lua_State* L);

// User settings, sounds and cursor (AIScriptAPI_HUD_User.cpp) --------------------------------------
int SetDefaultFont(lua_State* L);
int GetDefaultFontName(lua_State* L);
int SetDefaultTextShadowColor(lua_State* L);
int GetDefaultTextShadowColor(lua_State* L);
int SetSoundBank(lua_State* L);
int GetSoundBankName(lua_State* L);
int PlaySound(lua_State* L);
int PauseSound(lua_State* L);
int ResumeSound(lua_State* L);
int StopSound(lua_State* L);
int StopAllSounds(lua_State* L);
int SetSoundVolume(lua_State* L);
int GetSoundPlaybackProgress(lua_State* L);
int IsSoundPlaying(lua_State* L);
int IsSoundPaused(lua_State* L);
int SetCursorVisible(lua_State* L);
int SetCursorPosition(lua_State* L);
int GetCursorPosition(lua_State* L);
int ForceCursorShape(lua_State* L);

}  // namespace HUDBindings

}  // namespace Veldra::EngineCore
