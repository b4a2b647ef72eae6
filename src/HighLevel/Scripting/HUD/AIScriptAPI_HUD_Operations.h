#pragma once
// What the `hud` package does to a user's interface, once for both of its callers: the script
// bindings and the native plug-in callbacks read their arguments their own way and then call these,
// so that a plug-in and a script asking the same thing get the same answer. A null tree is allowed
// wherever the caller may have found none, and answers the package's defaults.

#include <cstdint>
#include <initializer_list>

#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Hud/HUDAction.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTimer.h"
#include "HighLevel/Hud/HUDTree.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Vector2.h"
#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore {

class MOVMovie;
class String;

namespace HUDOperations {

// Interfaces -------------------------------------------------------------------------------------------
// The user's interface when the user is local; null for no user, a remote one or one without.
HUDTree* GetLocalUserTree(GamePlayer* pUser);
// The interface of the game's current user; null without one.
HUDTree* GetCurrentTree();

// Items ------------------------------------------------------------------------------------------------
// The item of a handle (alive: a handle's entry empties as its item goes) when it belongs to the
// interface of one of the current game's users, and that interface in *ppTree; one lookup whatever the
// number of users and items. Null (and *ppTree null) for anything else. Inline: the native callbacks
// resolve a component on every call.
//
// A live item belongs to the tree that made it until it goes (an element, action or timer leaves its
// set only to be freed), and a user names its game exactly while the game lists it: the item's tree,
// that tree's user and the user's game place it with no search of the users' sets.
template <typename T>
T* FindItem(void* pItem, HUDTree** ppTree) {
  if (ppTree) *ppTree = nullptr;
  Game const* pGame = Kernel::GetInstance()->GetCurrentGame();
  if (!pItem || !pGame) return nullptr;
  auto* p = static_cast<T*>(pItem);
  HUDTree* pTree = p->GetTree();
  GamePlayer const* pUser = pTree ? pTree->GetUser() : nullptr;
  if (!pUser || pUser->GetGame() != pGame) return nullptr;
  if (ppTree) *ppTree = pTree;
  return p;
}
inline HUDElement* FindComponent(void* pItem, HUDTree** ppTree = nullptr) { return FindItem<HUDElement>(pItem, ppTree); }
inline HUDAction* FindAction(void* pItem, HUDTree** ppTree = nullptr) { return FindItem<HUDAction>(pItem, ppTree); }
inline HUDTimer* FindTimer(void* pItem, HUDTree** ppTree = nullptr) { return FindItem<HUDTimer>(pItem, ppTree); }

// Units ------------------------------------------------------------------------------------------------
// Callers place in percent of the viewport, 0 to 100 from the left and bottom edges; the tree keeps
// -1 to 1.
inline float PercentToViewport(float v) { return v * 0.02f - 1.0f; }
inline float ViewportToPercent(float u) { return u * 50.0f + 50.0f; }
// Volumes run from 0 to 255; what is not above 0 (NaN too) is silence, past 255 full volume.
inline float VolumeFromBytes(float f) {
  f *= 1.0f / 255.0f;
  return f > 0.0f ? (f < 1.0f ? f : 1.0f) : 0.0f;
}
// The fraction a percent size stands for: the number times the single-precision 0.01 widened to
// double, then stored as a float (10 reads back as 9.999999, as callers have always seen it).
inline float PercentToFraction(float f) { return static_cast<float>(static_cast<double>(f) * static_cast<double>(0.01f)); }

// Resources ------------------------------------------------------------------------------------------
// The resource of the type the name gives, the name resolved as the running model names its
// resources; the lookup's reference is the caller's to release. Null with bEmpty set for no name or
// an empty one, null with bEmpty clear when nothing of that type has that name.
Resource* FindResource(unsigned int iType, char const* pName, bool& bEmpty);
// Hands the resource the name gives, as a T, to Store, which takes its own reference: no name or an
// empty one hands null (the field is cleared), a name that finds nothing hands nothing and leaves the
// field as it was. True when the field was set or cleared.
template <typename T, typename Store>
bool SetNamedResource(unsigned int iType, char const* pName, Store const& fStore) {
  bool bEmpty = false;
  Resource* pFound = FindResource(iType, pName, bEmpty);
  if (pFound) {
    fStore(static_cast<T*>(pFound));
    pFound->Release();
  } else if (bEmpty) {
    fStore(static_cast<T*>(nullptr));
  }
  return pFound != nullptr || bEmpty;
}

// Component properties ------------------------------------------------------------------------------
// Attaches the component to the container, both found in their trees: refused, with nothing changed,
// for a container that is not one, one of another user's interface (its tree would never know the
// child), and the component itself or one of its descendants (a loop every walk over the tree would
// follow for ever).
bool SetComponentContainer(HUDElement* pElement, HUDTree const* pTree, HUDElement* pContainer, HUDTree const* pContainerTree);
// Only a top-level component has an output; the name is already resolved, an empty one removes it.
bool SetComponentOffscreenOutput(HUDElement* pElement, HUDTree* pTree, String const& sResolvedName);
// The radius in hundredths of the component, as the caller reads its integer: kept as a share from 0
// to a half.
void SetComponentCornerRadius(HUDElement* pElement, int iRadius);
// Event types 1 to 8 (key up, down, right, left, mouse enter, leave, gain and loose focus) name a
// handler; other types change nothing. An action that names nothing, or one of another user's
// interface (which this component's tree would not clear when that action goes), empties the slot.
void SetComponentEventHandler(HUDElement* pElement, HUDTree const* pTree, int iEventType, HUDAction* pAction,
                              HUDTree const* pActionTree);
// The screen-space point of a local point of the component, in percent, 0 at the left and bottom.
Vector2 GetComponentScreenSpacePoint(HUDElement const* pElement, HUDTree const* pTree, Vector2 const& vLocal);

// Text components ------------------------------------------------------------------------------------
// The check box's checked icon, or its unchecked one, by the name of a texture: true only for a
// texture found and set. An empty name (or none) clears the icon and a name that finds nothing keeps
// it, both answering false.
bool SetCheckIcon(HUDElement* pElement, bool bChecked, char const* pName);
// An action slot of the component (its kind's setter) takes only an action of the component's own
// interface: that interface clears the slots naming an action it destroys, and no other would. An
// action that names nothing leaves the slot as it was.
void SetComponentAction(HUDElement* pElement, HUDTree const* pTree, void (HUDElement::*Set)(HUDAction*), HUDAction* pAction,
                        HUDTree const* pActionTree);

// Defaults ---------------------------------------------------------------------------------------------
// A found font replaces the default one, an empty name (bEmpty, no font) clears it; a name that finds
// none keeps the one there and answers false, as does a null tree. The caller keeps its reference.
bool SetDefaultFont(HUDTree* pTree, Resource* pFont, bool bEmpty);
// The same for the sound bank; a new bank stops the sounds of the old one.
bool SetSoundBank(HUDTree* pTree, Resource* pBank, bool bEmpty);

// Sounds and cursor ------------------------------------------------------------------------------------
// The sound's progress from 0 to 255; 0 without a tree, a bank or a channel for it.
float GetSoundPlaybackProgress(HUDTree* pTree, unsigned int iIndex);
// Moves the pointer, in percent, once the input device runs.
void SetCursorPosition(HUDTree* pTree, float fPercentX, float fPercentY);
// In percent; the centre (50, 50) without a tree.
Vector2 GetCursorPosition(HUDTree const* pTree);

// Action programs -------------------------------------------------------------------------------------
// Argument writers of the open command; each is refused, with the action's message, when none is open.
void PushCommandNumber(HUDAction* pAction, float f);
void PushCommandPointer(HUDAction* pAction, void const* p);

// Actions by tag (current user) ----------------------------------------------------------------------
// The action of the current interface with the tag; null, with the warning "hud.<sCaller> : action
// '<tag>' not found", when there is none. *ppTree is the current interface.
HUDAction* FindTaggedAction(char const* pCaller, char const* pTag, HUDTree** ppTree = nullptr);
void StopAction(char const* pTag);
// Only a running action is paused or resumed.
void SetActionPaused(char const* pCaller, char const* pTag, bool bPaused);
bool IsActionRunning(char const* pTag);
// An action paused and ended since is not paused any more.
bool IsActionPaused(char const* pTag);

// One value given to callAction; kTypeNone for a value of any other type, which is skipped with a
// warning.
struct CallArgument {
  enum Type : unsigned char { kTypeNone, kTypeBoolean, kTypeNumber, kTypeString };
  Type eType = kTypeNone;
  bool b = false;
  float f = 0.0f;
  char const* pText = nullptr;
};
using CallArgumentReader = CallArgument (*)(void const* pContext, unsigned int i);
// Starts the tagged action with the iCount values pRead gives as its call arguments, in order. False
// when no action has the tag or it already runs (its arguments then stay as they were).
bool CallAction(char const* pTag, unsigned int iCount, CallArgumentReader pRead, void const* pContext);

// Timers --------------------------------------------------------------------------------------------
// The action is the timer's only when both belong to the same interface: an action of another user's
// interface, which the timer's would not forget when it goes, leaves the timer as it was.
void SetTimerOnTickAction(HUDTimer* pTimer, HUDTree const* pTimerTree, HUDAction* pAction, HUDTree const* pActionTree);

// Focus, modal stack and pointing -----------------------------------------------------------------------
// On the current user's interface; false for no component or no current user.
bool EnterModalMode(HUDElement* pElement);
void LeaveModalMode(HUDElement* pElement);
// The row of the list under the cursor; false over anything else, a list's scroll bar, below its last
// row or over a list whose selection is off.
bool GetUnderCursorListItem(HUDTree const* pTree, int& iItem);
// The point in percent, 50, 50 the middle of the viewport.
HUDElement* GetComponentAtPoint(HUDTree const* pTree, float fPercentX, float fPercentY);

// Movies, render maps and pixel maps ----------------------------------------------------------------
// The component gives up its clip before the new one is tried, whatever its kind: a name that opens
// nothing leaves it without one. The pack's movie by name: the movie player prefixes the pack's name
// itself, so the model's namespaces play no part.
bool SetMovieClip(HUDElement* pElement, char const* pName);
// A movie file of the alternative work folder; '\' separates folders as '/' does. The loader opens
// ".ogg" files only, and refuses a path that leaves the folder.
bool SetMovieExternalClip(HUDElement* pElement, char const* pPath);
// The clip of a movie component; null for another kind or a movie component without one.
MOVMovie* GetMovieClip(HUDElement const* pElement);
// Only a movie component's clip that plays an Ogg stream knows these: 0 otherwise. Progress from 0
// to 255, the cursor in milliseconds.
float GetMovieBufferingProgress(HUDElement const* pElement);
float GetMoviePlaybackProgress(HUDElement const* pElement);
float GetMoviePlaybackCursor(HUDElement const* pElement);
// The colour key of a movie component's clip: the tolerance rides in the key's alpha byte, and a
// negative one turns the key off.
void SetMovieTransparentColor(HUDElement* pElement, unsigned char r, unsigned char g, unsigned char b, short iTolerance);
// The map the name gives (namespaced); an empty name removes it, one that finds nothing keeps it.
void SetComponentRenderMap(HUDElement* pElement, char const* pName);
void SetComponentPixelMap(HUDElement* pElement, char const* pName);

// Lists --------------------------------------------------------------------------------------------
// Row and column indices are unsigned: a negative one is past the count. A row past the count reads
// as the empty text and is not written; a column past it is not written either.
char const* GetListItemTextAt(HUDElement const* pElement, unsigned int iRow, unsigned int iColumn);
void SetListItemTextAt(HUDElement* pElement, unsigned int iRow, unsigned int iColumn, char const* pText);
// The texture the name gives; an empty name removes the icon, one that finds nothing keeps it.
void SetListItemIconAt(HUDElement* pElement, unsigned int iRow, unsigned int iColumn, char const* pIcon);
void SetListColumnTextAlignmentAt(HUDElement* pElement, unsigned int iColumn, unsigned char iHorizontal,
                                  unsigned char iVertical);
// The width in percent of the list.
void SetListColumnWidthAt(HUDElement* pElement, unsigned int iColumn, float fPercent);
// The textures the names give into the scroll bar's slots, in order (a null name is an empty one).
// True when at least one image was set or cleared: false only when every name finds nothing.
bool SetListScrollBarImages(HUDElement* pElement, std::initializer_list<unsigned char> aSlots, char const* const* apNames);
// In percent of the scroll range, which is 0 while every row fits: the position then reads 0.
void SetListVerticalScrollPos(HUDElement* pElement, float fPercent);
float GetListVerticalScrollPos(HUDElement const* pElement);

// Kind actions --------------------------------------------------------------------------------------
// An action of another user's interface, which this component's tree would not forget when it goes,
// empties the slot like one that names nothing.
void SetListOnSelectionChangedAction(HUDElement* pElement, HUDTree const* pTree, HUDAction* pAction,
                                     HUDTree const* pActionTree);
void SetSliderOnChangedAction(HUDElement* pElement, HUDTree const* pTree, HUDAction* pAction, HUDTree const* pActionTree);

}  // namespace HUDOperations

}  // namespace Veldra::EngineCore
