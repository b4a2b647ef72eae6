#pragma once
// The bindings of the `hud` package, by the file that holds them, and what they share: finding the
// interface a binding works on, reading component, action and timer handles, and the units scripts
// speak in.
//
// A handle made earlier in the same script run may name an item destroyed since: the item's
// destructor empties every handle entry naming it, so such a handle reads as an invalid one before
// the item is touched. A live item is then taken only when its tree belongs to a user of the current
// game (HUDOperations::FindItem).

#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Scripting/HUD/AIScriptAPI_HUD_Operations.h"
#include "LowLevel/Graphics/GFXColor.h"
#include "LowLevel/Resource/Resource.h"
#include "HighLevel/Scripting/ScriptBinding.h"

struct lua_State;

namespace Veldra::EngineCore {

class HUDAction;
class HUDElement;
class HUDTimer;
class HUDTree;

namespace HUDBindings {

// Interfaces -------------------------------------------------------------------------------------------
// The interface of the user of argument i when that user is local; null for an invalid handle, a
// remote user or a user without interface.
HUDTree* ReadUserTree(lua_State* L, int i);
// The interface of the game's current user; null without one.
HUDTree* GetCurrentTree();

// Items -----------------------------------------------------------------------------------------------
// The item of argument i when it belongs to the interface of a user of the current game, and that
// interface in *ppTree when asked; null (and *ppTree null) for anything else, a destroyed item included.
HUDElement* ReadComponent(lua_State* L, int i, HUDTree** ppTree = nullptr);
HUDAction* ReadAction(lua_State* L, int i, HUDTree** ppTree = nullptr);
HUDTimer* ReadTimer(lua_State* L, int i, HUDTree** ppTree = nullptr);
// A new handle of that kind, or nil for a null item; 1.
int PushComponent(lua_State* L, HUDElement* pElement);
int PushAction(lua_State* L, HUDAction* pAction);
int PushTimer(lua_State* L, HUDTimer* pTimer);

// Units ------------------------------------------------------------------------------------------------
using HUDOperations::PercentToViewport;
using HUDOperations::ViewportToPercent;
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
// Percent arguments are kept as fractions through the single-precision 0.01.
inline float ReadPercent(lua_State* L, int i) { return HUDOperations::PercentToFraction(ScriptBinding::ReadNumber(L, i)); }

// Component fields ------------------------------------------------------------------------------------
// A component's property of each plain kind, argument 2 on: bytes, colours as four bytes, and
// fractions spoken in percent. A handle that names no component changes nothing and reads 0.
template <void (HUDElement::*Set)(unsigned char)>
int SetByte(lua_State* L) {
  if (HUDElement* p = ReadComponent(L, 1)) (p->*Set)(ReadByte(L, 2));
  return 0;
}

template <unsigned char (HUDElement::*Get)() const>
int GetByte(lua_State* L) {
  HUDElement* p = ReadComponent(L, 1);
  ScriptBinding::PushUnsigned(L, p ? (p->*Get)() : 0u);
  return 1;
}

// Two byte properties set and read together, from arguments 2 and 3; 2 read.
template <void (HUDElement::*SetFirst)(unsigned char), void (HUDElement::*SetSecond)(unsigned char)>
int SetBytePair(lua_State* L) {
  if (HUDElement* p = ReadComponent(L, 1)) {
    (p->*SetFirst)(ReadByte(L, 2));
    (p->*SetSecond)(ReadByte(L, 3));
  }
  return 0;
}

template <unsigned char (HUDElement::*GetFirst)() const, unsigned char (HUDElement::*GetSecond)() const>
int GetBytePair(lua_State* L) {
  HUDElement* p = ReadComponent(L, 1);
  ScriptBinding::PushUnsigned(L, p ? (p->*GetFirst)() : 0u);
  ScriptBinding::PushUnsigned(L, p ? (p->*GetSecond)() : 0u);
  return 2;
}

template <void (HUDElement::*Set)(GFXColor)>
int SetColor(lua_State* L) {
  if (HUDElement* p = ReadComponent(L, 1)) (p->*Set)(ReadByteColor(L, 2));
  return 0;
}

template <GFXColor (HUDElement::*Get)() const>
int GetColor(lua_State* L) {
  HUDElement* p = ReadComponent(L, 1);
  return PushByteColor(L, p ? (p->*Get)() : GFXColor(0u));
}

template <void (HUDElement::*Set)(float)>
int SetPercent(lua_State* L) {
  if (HUDElement* p = ReadComponent(L, 1)) (p->*Set)(ReadPercent(L, 2));
  return 0;
}

template <float (HUDElement::*Get)() const>
int GetPercent(lua_State* L) {
  HUDElement* p = ReadComponent(L, 1);
  ScriptBinding::PushNumber(L, p ? (p->*Get)() * 100.0f : 0.0f);
  return 1;
}

// Resources ------------------------------------------------------------------------------------------
// The resource named by argument i, the name resolved as the running model names its resources; the
// lookup's reference is the caller's to release. Null with bEmpty set when the argument is absent or
// empty, null with bEmpty clear when nothing of that type has that name.
Resource* ReadResource(lua_State* L, int i, unsigned int iType, bool& bEmpty);
// Hands the resource named by argument i, as a T, to Store, which takes its own reference: an absent
// or empty name hands null (the field is cleared), a name that finds nothing hands nothing and leaves
// the field as it was. True when the field was set or cleared.
template <typename T, typename Store>
bool SetNamedResource(lua_State* L, int i, unsigned int iType, Store const& fStore) {
  return HUDOperations::SetNamedResource<T>(iType, ScriptBinding::ReadText(L, i).GetBuffer(), fStore);
}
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
int SetDefaultIgnored(lua_State* L);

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

// Component geometry (AIScriptAPI_HUD_Geometry.cpp).
int SetComponentZOrder(lua_State* L);
int GetComponentZOrder(lua_State* L);
int SetComponentOrigin(lua_State* L);
int GetComponentOrigin(lua_State* L);
int SetComponentOffscreenOutput(lua_State* L);
int SetComponentPosition(lua_State* L);
int GetComponentPosition(lua_State* L);
int SetComponentSize(lua_State* L);
int GetComponentSize(lua_State* L);
int SetComponentRotation(lua_State* L);
int GetComponentRotation(lua_State* L);
int SetComponentAspectInvariant(lua_State* L);
int SetComponentIgnoredByMouse(lua_State* L);
int SetComponentAdjustedToNearestPixels(lua_State* L);
int GetComponentScreenSpaceCenter(lua_State* L);
int GetComponentScreenSpaceBottomLeftCorner(lua_State* L);
int GetComponentScreenSpaceTopLeftCorner(lua_State* L);
int GetComponentScreenSpaceBottomRightCorner(lua_State* L);
int GetComponentScreenSpaceTopRightCorner(lua_State* L);
int MatchComponentScreenSpaceCenter(lua_State* L);
int MatchComponentScreenSpaceBottomLeftCorner(lua_State* L);
int MatchComponentScreenSpaceTopLeftCorner(lua_State* L);
int MatchComponentScreenSpaceBottomRightCorner(lua_State* L);
int MatchComponentScreenSpaceTopRightCorner(lua_State* L);
// The two old unit setters: read nothing, do nothing, return nothing.
int SetComponentPositionUnits(lua_State* L);
int SetComponentSizeUnits(lua_State* L);

// Component appearance (AIScriptAPI_HUD_Appearance.cpp).
int SetComponentOpacity(lua_State* L);
int GetComponentOpacity(lua_State* L);
int SetComponentBackgroundImage(lua_State* L);
int GetComponentBackgroundImageName(lua_State* L);
int SetComponentBackgroundColor(lua_State* L);
int GetComponentBackgroundColor(lua_State* L);
int SetComponentForegroundColor(lua_State* L);
int GetComponentForegroundColor(lua_State* L);
int SetComponentBorderColor(lua_State* L);
int GetComponentBorderColor(lua_State* L);
int SetComponentFillMode(lua_State* L);
int GetComponentFillMode(lua_State* L);
int SetComponentBlendMode(lua_State* L);
int GetComponentBlendMode(lua_State* L);
int SetComponentShapeType(lua_State* L);
int GetComponentShapeType(lua_State* L);
int SetComponentShapeRoundRectangleCornerRadius(lua_State* L);
int GetComponentShapeRoundRectangleCornerRadius(lua_State* L);
int SetComponentOpacityWaveModifier(lua_State* L);
int SetComponentBackgroundImageUVOffset(lua_State* L);
int GetComponentBackgroundImageUVOffset(lua_State* L);
int SetComponentBackgroundImageUVScale(lua_State* L);
int GetComponentBackgroundImageUVScale(lua_State* L);
int SetComponentBackgroundImageAddressingMode(lua_State* L);
int GetComponentBackgroundImageAddressingMode(lua_State* L);

// Text components (AIScriptAPI_HUD_Text.cpp). EnableTextAntialiasing, IsTextAntialiasingEnabled and
// GetTextTotalLineCount each serve the names of every kind.
int SetLabelText(lua_State* L);
int GetLabelText(lua_State* L);
int SetLabelTextHeight(lua_State* L);
int GetLabelTextHeight(lua_State* L);
int SetLabelTextLetterSpacing(lua_State* L);
int GetLabelTextLetterSpacing(lua_State* L);
int SetLabelTextLineSpacing(lua_State* L);
int GetLabelTextLineSpacing(lua_State* L);
int SetLabelTextAlignment(lua_State* L);
int GetLabelTextAlignment(lua_State* L);
int SetLabelTextCase(lua_State* L);
int GetLabelTextCase(lua_State* L);
int SetLabelTextEncoding(lua_State* L);
int GetLabelTextEncoding(lua_State* L);
int SetLabelTextDirection(lua_State* L);
int GetLabelTextDirection(lua_State* L);
int SetLabelIcon(lua_State* L);
int SetLabelFont(lua_State* L);
int GetLabelFontName(lua_State* L);
int EnableTextAntialiasing(lua_State* L);
int IsTextAntialiasingEnabled(lua_State* L);
int GetTextTotalLineCount(lua_State* L);
int SetEditText(lua_State* L);
int GetEditText(lua_State* L);
int SetEditTextHeight(lua_State* L);
int GetEditTextHeight(lua_State* L);
int SetEditTextLetterSpacing(lua_State* L);
int GetEditTextLetterSpacing(lua_State* L);
int SetEditTextLineSpacing(lua_State* L);
int GetEditTextLineSpacing(lua_State* L);
int SetEditTextAlignment(lua_State* L);
int GetEditTextAlignment(lua_State* L);
int SetEditTextCase(lua_State* L);
int GetEditTextCase(lua_State* L);
int SetEditTextEncoding(lua_State* L);
int GetEditTextEncoding(lua_State* L);
int SetEditTextDirection(lua_State* L);
int GetEditTextDirection(lua_State* L);
int SetEditTextMaxLength(lua_State* L);
int GetEditTextMaxLength(lua_State* L);
int SetEditFont(lua_State* L);
int GetEditFontName(lua_State* L);
int SetEditOnChangedAction(lua_State* L);
int SetEditSecure(lua_State* L);
int IsEditSecure(lua_State* L);
int SetCheckText(lua_State* L);
int GetCheckText(lua_State* L);
int SetCheckTextHeight(lua_State* L);
int GetCheckTextHeight(lua_State* L);
int SetCheckTextLetterSpacing(lua_State* L);
int GetCheckTextLetterSpacing(lua_State* L);
int SetCheckTextLineSpacing(lua_State* L);
int GetCheckTextLineSpacing(lua_State* L);
int SetCheckTextAlignment(lua_State* L);
int GetCheckTextAlignment(lua_State* L);
int SetCheckTextCase(lua_State* L);
int GetCheckTextCase(lua_State* L);
int SetCheckTextEncoding(lua_State* L);
int GetCheckTextEncoding(lua_State* L);
int SetCheckTextDirection(lua_State* L);
int GetCheckTextDirection(lua_State* L);
int SetCheckIcons(lua_State* L);
int SetCheckFont(lua_State* L);
int GetCheckFontName(lua_State* L);
int SetCheckOnCheckedAction(lua_State* L);
int SetCheckOnUncheckedAction(lua_State* L);
int GetCheckState(lua_State* L);
int SetCheckState(lua_State* L);
int SetButtonText(lua_State* L);
int GetButtonText(lua_State* L);
int SetButtonTextHeight(lua_State* L);
int GetButtonTextHeight(lua_State* L);
int SetButtonTextLetterSpacing(lua_State* L);
int GetButtonTextLetterSpacing(lua_State* L);
int SetButtonTextLineSpacing(lua_State* L);
int GetButtonTextLineSpacing(lua_State* L);
int SetButtonTextAlignment(lua_State* L);
int GetButtonTextAlignment(lua_State* L);
int SetButtonTextCase(lua_State* L);
int GetButtonTextCase(lua_State* L);
int SetButtonTextEncoding(lua_State* L);
int GetButtonTextEncoding(lua_State* L);
int SetButtonTextDirection(lua_State* L);
int GetButtonTextDirection(lua_State* L);
int SetButtonFont(lua_State* L);
int GetButtonFontName(lua_State* L);
int SetButtonOnClickAction(lua_State* L);
int SetButtonOnClickedAction(lua_State* L);

// List items, columns and selection (AIScriptAPI_HUD_Lists.cpp).
int GetListItemCount(lua_State* L);
int AddListItem(lua_State* L);
int RemoveListItemAt(lua_State* L);
int SelectListItemAt(lua_State* L);
int RemoveListAllItems(lua_State* L);
int SelectListAllItems(lua_State* L);
int GetListItemTextAt(lua_State* L);
int GetListItemIconAt(lua_State* L);
int SetListItemTextAt(lua_State* L);
int SetListItemIconAt(lua_State* L);
int GetListColumnCount(lua_State* L);
int AddListColumn(lua_State* L);
int RemoveListColumnAt(lua_State* L);
int SetListColumnTextAlignmentAt(lua_State* L);
int SetListColumnWidthAt(lua_State* L);
int EnableListSelection(lua_State* L);
int EnableListSingleSelection(lua_State* L);
int EnableListSingleSelectionToggling(lua_State* L);
int EnableListSmoothScrolling(lua_State* L);
int EnableListFingerScrolling(lua_State* L);
int EnableListMouseWheelHandling(lua_State* L);
int GetListSelectedItemCount(lua_State* L);
int GetListSelectedItemAt(lua_State* L);
int SetListVerticalScrollPos(lua_State* L);
int GetListVerticalScrollPos(lua_State* L);
int SetListOnSelectionChangedAction(lua_State* L);

// List appearance (AIScriptAPI_HUD_ListLooks.cpp).
int SetListItemsHeight(lua_State* L);
int GetListItemsHeight(lua_State* L);
int SetListItemsBackgroundImage(lua_State* L);
int GetListItemsBackgroundImageName(lua_State* L);
int SetListItemsBackgroundColor(lua_State* L);
int SetListItemsBackgroundColorOdd(lua_State* L);
int GetListItemsBackgroundColorOdd(lua_State* L);
int SetListItemsBackgroundColorEven(lua_State* L);
int GetListItemsBackgroundColorEven(lua_State* L);
int SetListItemsBackgroundImageSelected(lua_State* L);
int GetListItemsBackgroundImageSelectedName(lua_State* L);
int SetListItemsBackgroundColorSelected(lua_State* L);
int GetListItemsBackgroundColorSelected(lua_State* L);
int SetListItemsForegroundColorSelected(lua_State* L);
int GetListItemsForegroundColorSelected(lua_State* L);
int SetListTextLeftMargin(lua_State* L);
int GetListTextLeftMargin(lua_State* L);
int SetListTextRightMargin(lua_State* L);
int GetListTextRightMargin(lua_State* L);
int SetListTextHeight(lua_State* L);
int GetListTextHeight(lua_State* L);
int SetListTextLetterSpacing(lua_State* L);
int GetListTextLetterSpacing(lua_State* L);
int SetListTextLineSpacing(lua_State* L);
int GetListTextLineSpacing(lua_State* L);
int SetListTextFont(lua_State* L);
int GetListTextFontName(lua_State* L);
int SetListTextCase(lua_State* L);
int GetListTextCase(lua_State* L);
int SetListTextEncoding(lua_State* L);
int GetListTextEncoding(lua_State* L);
int SetListTextDirection(lua_State* L);
int GetListTextDirection(lua_State* L);
int SetListIconsHeight(lua_State* L);
int SetListVerticalScrollBarWidth(lua_State* L);
int SetListVerticalScrollBarArrowHeight(lua_State* L);
int SetListScrollBarBackgroundColor(lua_State* L);
int SetListScrollBarForegroundColor(lua_State* L);
int SetListScrollBarArrowColor(lua_State* L);
int SetListScrollBarBackgroundImages(lua_State* L);
int SetListScrollBarForegroundImages(lua_State* L);
int SetListScrollBarArrowImages(lua_State* L);

// Movie, map, progress and slider components (AIScriptAPI_HUD_Media.cpp).
int SetMovieClip(lua_State* L);
int SetMovieExternalClip(lua_State* L);
int SetMovieOnStopAction(lua_State* L);
int GetMovieBufferingProgress(lua_State* L);
int GetMoviePlaybackProgress(lua_State* L);
int GetMoviePlaybackCursor(lua_State* L);
int SetMovieTransparentColor(lua_State* L);
int PlayMovie(lua_State* L);
int PauseMovie(lua_State* L);
int StopMovie(lua_State* L);
int SetRenderMap(lua_State* L);
int GetRenderMapName(lua_State* L);
int SetPixelMap(lua_State* L);
int GetPixelMapName(lua_State* L);
int GetPixelMap(lua_State* L);
int SetProgressValue(lua_State* L);
int GetProgressValue(lua_State* L);
int SetProgressType(lua_State* L);
int GetProgressType(lua_State* L);
int SetSliderType(lua_State* L);
int GetSliderType(lua_State* L);
int SetSliderRange(lua_State* L);
int GetSliderRange(lua_State* L);
int SetSliderValue(lua_State* L);
int GetSliderValue(lua_State* L);
int SetSliderThumbImage(lua_State* L);
int SetSliderOnChangedAction(lua_State* L);

// Actions, timers and user queries (AIScriptAPI_HUD_Actions.cpp).
int BeginActionCommand(lua_State* L);
int PushActionCommandArgument(lua_State* L);
int PushActionCommandRuntimeArgument(lua_State* L);
int EndActionCommand(lua_State* L);
int SetTimerOnTickAction(lua_State* L);
int SetTimerTickTime(lua_State* L);
int CallAction(lua_State* L);
int StopAction(lua_State* L);
int PauseAction(lua_State* L);
int ResumeAction(lua_State* L);
int IsActionRunning(lua_State* L);
int IsActionPaused(lua_State* L);
int StopAllActions(lua_State* L);
int PauseAllActions(lua_State* L);
int ResumeAllActions(lua_State* L);
int GetUnderCursorComponent(lua_State* L);
int GetUnderCursorListItem(lua_State* L);
int GetFocusedComponent(lua_State* L);
int EnterModalMode(lua_State* L);
int LeaveModalMode(lua_State* L);
int GetComponentAtPoint(lua_State* L);
int SetDefaultOnClickAction(lua_State* L);
int SetDefaultOnClickedAction(lua_State* L);

}  // namespace HUDBindings

}  // namespace Veldra::EngineCore
