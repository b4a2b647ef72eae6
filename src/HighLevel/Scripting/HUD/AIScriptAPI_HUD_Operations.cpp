// What the `hud` package does to a user's interface, shared by the script bindings and the native
// callbacks.

#include "HighLevel/Scripting/HUD/AIScriptAPI_HUD_Operations.h"

#include <cstring>

#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Hud/HUDAction.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTimer.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Graphics/GFXColor.h"
#include "LowLevel/Graphics/GFXFont.h"
#include "LowLevel/Graphics/GFXPixelMap.h"
#include "LowLevel/Graphics/GFXRenderMap.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Movie/MOVMovie.h"
#include "LowLevel/Movie/MOVPlayer.h"
#include "LowLevel/Resource/Resource.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "LowLevel/Sound/SoundBank.h"

namespace Veldra::EngineCore::HUDOperations {

namespace {

// Null while no game is current, so GetCurrentTree tests the result before asking for the player.
Game* CurrentGame() { return Kernel::GetInstance()->GetCurrentGame(); }

// A clip is given up before the new one is tried.
bool SetClip(HUDElement* pElement, MOVMovie* (MOVPlayer::*Open)(String const&), String const& sName) {
  if (!pElement) return false;
  // This runs before the name is looked at, so an empty name simply removes the clip, and the call
  // still answers false.
  pElement->MovieSetClip(nullptr);
  MOVPlayer* pPlayer = Kernel::GetInstance()->GetMoviePlayer();
  MOVMovie* pMovie = pPlayer && !sName.IsEmpty() ? (pPlayer->*Open)(sName) : nullptr;
  if (!pMovie) return false;
  pElement->MovieSetClip(pMovie);
  // Opening gave this function a reference of its own. It is dropped only after the element has
  // been handed the movie, since releasing it earlier could destroy the movie before the element
  // holds it.
  pMovie->Release();
  return true;
}

// The filter behind the three progress and cursor getters: a component of another kind, one
// without a clip and a clip that is no Ogg stream all come out as null, which those getters turn
// into 0.
MOVMovie* GetStreamClip(HUDElement const* pElement) {
  MOVMovie* pClip = GetMovieClip(pElement);
  return pClip && pClip->IsOGGStream() ? pClip : nullptr;
}

}  // namespace

HUDTree* GetLocalUserTree(GamePlayer* pUser) { return pUser && pUser->IsLocal() ? pUser->GetHUDTree() : nullptr; }

// Unlike GetLocalUserTree, this does not ask whether the user is local. Game, player and interface
// can each be missing, and each case ends in null.
HUDTree* GetCurrentTree() {
  Game* pGame = CurrentGame();
  GamePlayer* pCurrent = pGame ? pGame->GetCurrentPlayer() : nullptr;
  return pCurrent ? pCurrent->GetHUDTree() : nullptr;
}

Resource* FindResource(unsigned int iType, char const* pName, bool& bEmpty) {
  // Set before any return, so the caller can rely on it whatever the result. A missing factory
  // leaves it false for a real name, which callers then treat as a name that finds nothing: the
  // field keeps its value.
  bEmpty = !pName || !*pName;
  ResourceFactory* pFactory = bEmpty ? nullptr : Kernel::GetInstance()->GetResourceFactory();
  if (!pFactory) return nullptr;
  String sName;
  BuildRunningModelResourceName(sName, pName);
  return pFactory->GetResource(static_cast<Resource::Type>(iType), sName);
}

bool SetComponentContainer(HUDElement* pElement, HUDTree const* pTree, HUDElement* pContainer, HUDTree const* pContainerTree) {
  // The null tests come first because the later ones dereference the container. The last two keep
  // the hierarchy free of loops: if A holds B, attaching A to B is refused because B descends from
  // A.
  if (!pElement || !pContainer || pTree != pContainerTree || pContainer->GetType() != HUDElement::kTypeContainer ||
      pContainer == pElement || pContainer->IsDescendantOf(pElement))
    return false;
  pContainer->ContainerAddChild(pElement);
  return true;
}

bool SetComponentOffscreenOutput(HUDElement* pElement, HUDTree* pTree, String const& sResolvedName) {
  return pElement && pTree && !pElement->GetParent() && pTree->SetElementOffscreenOutput(pElement, sResolvedName);
}

void SetComponentCornerRadius(HUDElement* pElement, int iRadius) {
  // The round rectangle keeps its corner as a share of the component, at most a half.
  constexpr float kMaxFactor = 0.5f;
  // Hundredths become a share and are then clamped: 25 gives 0.25, 80 would give 0.8 and is held
  // at 0.5, and -10 gives 0.
  float const f = static_cast<float>(iRadius) * 0.01f;
  pElement->SetShapeRoundRectangleFactor(f > 0.0f ? (f < kMaxFactor ? f : kMaxFactor) : 0.0f);
}

void SetComponentEventHandler(HUDElement* pElement, HUDTree const* pTree, int iEventType, HUDAction* pAction,
                              HUDTree const* pActionTree) {
  // The position in this table is the event type less one, so type 1 is key up and type 8 is loose
  // focus. Reordering the entries would change what callers' numbers mean. The bounds test uses
  // sizeof as the entry count, which holds only while the entries are single bytes.
  static constexpr unsigned char kSlots[] = {
      HUDElement::kHandlerKeyUp,      HUDElement::kHandlerKeyDown,    HUDElement::kHandlerKeyRight,
      HUDElement::kHandlerKeyLeft,    HUDElement::kHandlerMouseEnter, HUDElement::kHandlerMouseLeave,
      HUDElement::kHandlerGainFocus,  HUDElement::kHandlerLooseFocus,
  };
  if (!pElement || iEventType < 1 || iEventType > static_cast<int>(sizeof kSlots)) return;
  pElement->SetEventHandler(kSlots[iEventType - 1], pAction && pActionTree == pTree ? pAction : nullptr);
}

Vector2 GetComponentScreenSpacePoint(HUDElement const* pElement, HUDTree const* pTree, Vector2 const& vLocal) {
  // Neither pointer is tested, so the caller must have found both the component and its tree. The
  // global point is in the tree's -1 to 1 units: -1 becomes 0 percent, 0 becomes 50 and 1 becomes
  // 100.
  Vector2 const g = pElement->LocalToGlobal(vLocal, pTree->GetCurrentViewportAspectRatioInv());
  return Vector2(ViewportToPercent(g.x), ViewportToPercent(g.y));
}

bool SetCheckIcon(HUDElement* pElement, bool bChecked, char const* pName) {
  if (!pElement) return false;
  bool bEmpty = false;
  Resource* pFound = FindResource(Resource::kTypeTexture, pName, bEmpty);
  // A name that finds nothing leaves here with the icon untouched. An empty name goes on with a
  // null icon, which clears the slot below.
  if (!pFound && !bEmpty) return false;
  auto* pIcon = static_cast<GFXTexture*>(pFound);
  if (bChecked) pElement->CheckSetCheckedIcon(pIcon);
  else pElement->CheckSetUncheckedIcon(pIcon);
  if (pFound) pFound->Release();
  // Clearing answers false here, whereas SetNamedResource answers true for it, so the two are not
  // interchangeable.
  return pFound != nullptr;
}

void SetComponentAction(HUDElement* pElement, HUDTree const* pTree, void (HUDElement::*Set)(HUDAction*), HUDAction* pAction,
                        HUDTree const* pActionTree) {
  // A null or foreign action is ignored, so this cannot empty a slot; SetComponentEventHandler,
  // given the same action, clears its slot.
  if (pElement && pAction && pActionTree == pTree) (pElement->*Set)(pAction);
}

bool SetDefaultFont(HUDTree* pTree, Resource* pFont, bool bEmpty) {
  if (!pTree || !(pFont || bEmpty)) return false;
  // The cast does not check the type, so the resource must come from a lookup of fonts.
  // SetSoundBank relies on its caller in the same way for banks.
  pTree->SetDefaultFont(static_cast<GFXFont*>(pFont));
  return true;
}

bool SetSoundBank(HUDTree* pTree, Resource* pBank, bool bEmpty) {
  if (!pTree || !(pBank || bEmpty)) return false;
  pTree->SetSoundBank(static_cast<SoundBank*>(pBank));
  return true;
}

float GetSoundPlaybackProgress(HUDTree* pTree, unsigned int iIndex) {
  // The tree's fraction is scaled without rounding: 0.5 gives 127.5.
  return pTree ? pTree->GetSoundPlaybackProgress(iIndex) * 255.0f : 0.0f;
}

void SetCursorPosition(HUDTree* pTree, float fPercentX, float fPercentY) {
  // Nothing is clamped here: 50 becomes 0, the middle, 100 becomes 1, and 150 is passed on as 2.
  if (pTree) pTree->SetCursorPosition(Vector2(PercentToViewport(fPercentX), PercentToViewport(fPercentY)));
}

Vector2 GetCursorPosition(HUDTree const* pTree) {
  // The fallback is the origin in the tree's units, which the conversion below turns into 50, 50.
  Vector2 const v = pTree ? pTree->GetCursorPosition() : Vector2(0.0f, 0.0f);
  return Vector2(ViewportToPercent(v.x), ViewportToPercent(v.y));
}

// The number's 32 bits travel in the pointer-sized value.
void PushCommandNumber(HUDAction* pAction, float f) {
  std::uint32_t iBits = 0;
  // The bits are copied rather than the value converted, which would lose the fraction: 1.0
  // travels as 0x3F800000, not as 1. Whoever reads the argument must copy the low 32 bits back
  // into a float.
  std::memcpy(&iBits, &f, sizeof iBits);
  pAction->PushCommandArgument(HUDAction::kArgumentTypeNumber, iBits);
}

void PushCommandPointer(HUDAction* pAction, void const* p) {
  pAction->PushCommandArgument(HUDAction::kArgumentTypePointer, reinterpret_cast<std::uintptr_t>(p));
}

HUDAction* FindTaggedAction(char const* pCaller, char const* pTag, HUDTree** ppTree) {
  HUDTree* pTree = GetCurrentTree();
  // Stored before the lookup, so a caller that gets an action back also has a tree that is not
  // null; StopAction and CallAction use it without a test. With no current interface the function
  // returns null without a warning.
  if (ppTree) *ppTree = pTree;
  if (!pTree) return nullptr;
  // A null tag is looked up as the empty one, which also keeps a null pointer out of the warning's
  // format.
  if (!pTag) pTag = "";
  HUDAction* pAction = pTree->GetActionFromTag(pTag);
  if (!pAction) Log::WarningF(kLogCategoryScripting, "hud.%s : action '%s' not found", pCaller, pTag);
  return pAction;
}

// At once: the rest of its program is never run.
void StopAction(char const* pTag) {
  HUDTree* pTree = nullptr;
  HUDAction* pAction = FindTaggedAction("stopAction", pTag, &pTree);
  if (pAction && pAction->IsRunning()) pTree->StopAction(pAction, false);
}

void SetActionPaused(char const* pCaller, char const* pTag, bool bPaused) {
  HUDAction* pAction = FindTaggedAction(pCaller, pTag);
  if (pAction && pAction->IsRunning()) pAction->SetPaused(bPaused);
}

// A question about an unknown tag still logs the not-found warning, because the lookup is the
// shared one; polling a missing tag fills the log.
bool IsActionRunning(char const* pTag) {
  HUDAction const* pAction = FindTaggedAction("isActionRunning", pTag);
  return pAction && pAction->IsRunning();
}

bool IsActionPaused(char const* pTag) {
  HUDAction const* pAction = FindTaggedAction("isActionPaused", pTag);
  return pAction && pAction->IsPaused() && pAction->IsRunning();
}

// Each accepted value takes the next free slot. The action has four: what comes after the fourth
// accepted value is dropped, with one warning for the call.
bool CallAction(char const* pTag, unsigned int iCount, CallArgumentReader pRead, void const* pContext) {
  HUDTree* pTree = nullptr;
  HUDAction* pAction = FindTaggedAction("callAction", pTag, &pTree);
  if (!pAction) return false;
  if (pAction->IsRunning()) {
    Log::WarningF(kLogCategoryScripting, "hud.callAction : action '%s' already running", pTag ? pTag : "");
    return false;
  }
  // Cleared only once the action is known to be idle, as a running one may still need its
  // arguments. Clearing also keeps values of an earlier call from mixing with these.
  pAction->ClearCallArguments();
  unsigned int iAccepted = 0;
  bool bOverflowWarned = false;
  for (unsigned int i = 0; i < iCount; ++i) {
    CallArgument const a = pRead(pContext, i);
    // Skipped values do not use up a slot, so later ones move down: true, an unsupported value and
    // 5 fill the first slot with true and the second with 5. Each skipped value logs its own
    // warning.
    if (a.eType == CallArgument::kTypeNone) {
      Log::Warning(kLogCategoryScripting, "Unsupported argument type");
      continue;
    }
    // The count goes up for dropped values too. With four slots, the fifth accepted value sees 4
    // and warns, and the sixth sees 5 and is dropped silently. The loop runs on, so unsupported
    // values further along are still reported.
    if (iAccepted++ >= HUDAction::kSlotCount) {
      if (!bOverflowWarned) {
        Log::WarningF(kLogCategoryScripting, "hud.callAction : action '%s' takes %u arguments at most, the rest are ignored",
                      pTag ? pTag : "", HUDAction::kSlotCount);
        bOverflowWarned = true;
      }
      continue;
    }
    if (a.eType == CallArgument::kTypeBoolean) pAction->PushCallArgumentBoolean(a.b);
    else if (a.eType == CallArgument::kTypeNumber) pAction->PushCallArgumentNumber(a.f);
    else pAction->PushCallArgumentString(a.pText ? a.pText : "");
  }
  return pTree->CallAction(pAction);
}

void SetTimerOnTickAction(HUDTimer* pTimer, HUDTree const* pTimerTree, HUDAction* pAction, HUDTree const* pActionTree) {
  // A null action changes nothing, so this can replace a timer's action but not remove it.
  if (pTimer && pAction && pTimerTree == pActionTree) pTimer->SetOnTickAction(pAction);
}

bool EnterModalMode(HUDElement* pElement) {
  HUDTree* pTree = GetCurrentTree();
  // A null component is passed on and the tree's answer returned, while LeaveModalMode, which has
  // no answer to give, tests for it itself.
  return pTree && pTree->EnterModalLoop(pElement);
}

void LeaveModalMode(HUDElement* pElement) {
  HUDTree* pTree = GetCurrentTree();
  if (pTree && pElement) pTree->LeaveModalLoop(pElement);
}

// The last input pass found the row: none over the scroll bar, below the last row or with the
// selection off.
bool GetUnderCursorListItem(HUDTree const* pTree, int& iItem) {
  HUDElement const* pElement = pTree ? pTree->GetUnderCursorElement() : nullptr;
  // The parameter is read as a row only when the part under the cursor is the list's items, and a
  // negative one means no row. On false iItem is left as the caller had it.
  if (!pElement || pElement->GetType() != HUDElement::kTypeList ||
      pTree->GetUnderCursorSubElement() != HUDTree::kSubElementListItems || pTree->GetUnderCursorSubElementParam() < 0)
    return false;
  iItem = pTree->GetUnderCursorSubElementParam();
  return true;
}

HUDElement* GetComponentAtPoint(HUDTree const* pTree, float fPercentX, float fPercentY) {
  if (!pTree) return nullptr;
  // These two only satisfy the search's signature; the result does not use them.
  unsigned char iSubElement = HUDTree::kSubElementNone;
  int iParam = -1;
  return pTree->FindUnderCursorElement(Vector2(PercentToViewport(fPercentX), PercentToViewport(fPercentY)), iSubElement, iParam);
}

bool SetMovieClip(HUDElement* pElement, char const* pName) {
  return SetClip(pElement, &MOVPlayer::OpenMovie, String(pName ? pName : ""));
}

bool SetMovieExternalClip(HUDElement* pElement, char const* pPath) {
  String sPath(pPath ? pPath : "");
  // Done before opening, so the player sees one kind of separator: clips\intro.ogg is opened as
  // clips/intro.ogg.
  sPath.Replace('\\', '/');
  return SetClip(pElement, &MOVPlayer::OpenExternalMovie, sPath);
}

MOVMovie* GetMovieClip(HUDElement const* pElement) {
  // No reference is added for the caller, so the pointer is for immediate use and must not be
  // released. The kind is tested before the clip is read.
  return pElement && pElement->GetType() == HUDElement::kTypeMovie ? pElement->MovieGetClip() : nullptr;
}

float GetMovieBufferingProgress(HUDElement const* pElement) {
  MOVMovie* pClip = GetStreamClip(pElement);
  return pClip ? pClip->GetBufferringProgress() * 255.0f : 0.0f;
}

float GetMoviePlaybackProgress(HUDElement const* pElement) {
  MOVMovie* pClip = GetStreamClip(pElement);
  return pClip ? pClip->OGGStreamGetPlaybackProgress() * 255.0f : 0.0f;
}

float GetMoviePlaybackCursor(HUDElement const* pElement) {
  MOVMovie* pClip = GetStreamClip(pElement);
  // Seconds become milliseconds: 2.5 gives 2500.
  return pClip ? pClip->GetPlaybackCursorInSeconds() * 1000.0f : 0.0f;
}

void SetMovieTransparentColor(HUDElement* pElement, unsigned char r, unsigned char g, unsigned char b, short iTolerance) {
  MOVMovie* pClip = GetMovieClip(pElement);
  if (!pClip) return;
  // Zero still turns the key on, with an alpha byte of 0. Scripts pass the tolerance through a
  // signed 16-bit read, so 40000 arrives as -25536 and turns the key off.
  if (iTolerance < 0) {
    pClip->DisableTransparentColorKey();
    return;
  }
  GFXColor oKey;
  // Only the low byte of the tolerance is kept: 255 stays 255, but 300 becomes 44.
  oKey.Set(r, g, b, static_cast<unsigned char>(iTolerance & 0xFF));
  pClip->EnableTransparentColorKey(oKey);
}

void SetComponentRenderMap(HUDElement* pElement, char const* pName) {
  // Tested before the lookup because the setter given to SetNamedResource dereferences the
  // component, also when an empty name makes it store null.
  if (!pElement) return;
  SetNamedResource<GFXRenderMap>(Resource::kTypeRenderMap, pName,
                                 [pElement](GFXRenderMap* pMap) { pElement->RenderMapSetRenderMap(pMap); });
}

void SetComponentPixelMap(HUDElement* pElement, char const* pName) {
  if (!pElement) return;
  SetNamedResource<GFXPixelMap>(Resource::kTypePixelMap, pName,
                                [pElement](GFXPixelMap* pMap) { pElement->PixelMapSetPixelMap(pMap); });
}

char const* GetListItemTextAt(HUDElement const* pElement, unsigned int iRow, unsigned int iColumn) {
  // One unsigned comparison covers both ends: a list of 3 rows takes 0 to 2, and -1 arrives as
  // 4294967295 and fails as well.
  if (!pElement || iRow >= pElement->ListGetItemCount()) return "";
  return pElement->ListGetItemTextAt(iRow, iColumn).GetBuffer();
}

void SetListItemTextAt(HUDElement* pElement, unsigned int iRow, unsigned int iColumn, char const* pText) {
  if (pElement && iRow < pElement->ListGetItemCount()) pElement->ListSetItemTextAt(iRow, iColumn, String(pText ? pText : ""));
}

void SetListItemIconAt(HUDElement* pElement, unsigned int iRow, unsigned int iColumn, char const* pIcon) {
  if (!pElement || iRow >= pElement->ListGetItemCount()) return;
  SetNamedResource<GFXTexture>(Resource::kTypeTexture, pIcon, [pElement, iRow, iColumn](GFXTexture* pTexture) {
    pElement->ListSetItemIconAt(iRow, iColumn, pTexture);
  });
}

void SetListColumnTextAlignmentAt(HUDElement* pElement, unsigned int iColumn, unsigned char iHorizontal,
                                  unsigned char iVertical) {
  if (!pElement || iColumn >= pElement->ListGetColumnCount()) return;
  pElement->ListSetColumnTextHorizontalAlignmentAt(iColumn, iHorizontal);
  pElement->ListSetColumnTextVerticalAlignmentAt(iColumn, iVertical);
}

// The element writes whatever column it is given: one past the count would land beyond its array.
void SetListColumnWidthAt(HUDElement* pElement, unsigned int iColumn, float fPercent) {
  // Percent becomes a fraction of the list, so 25 is stored as 0.25; the width itself is not
  // clamped here.
  if (pElement && iColumn < pElement->ListGetColumnCount()) pElement->ListSetColumnWidth(iColumn, fPercent * 0.01f);
}

bool SetListScrollBarImages(HUDElement* pElement, std::initializer_list<unsigned char> aSlots, char const* const* apNames) {
  if (!pElement) return false;
  bool bOK = false;
  for (unsigned char iSlot : aSlots) {
    // The names pointer moves on once per slot, so apNames must hold at least as many entries as
    // aSlots. The |= evaluates the call whatever bOK already is; a short-circuiting || would leave
    // the remaining images unset after the first success.
    bOK |= SetNamedResource<GFXTexture>(Resource::kTypeTexture, *apNames++, [pElement, iSlot](GFXTexture* pImage) {
      pElement->ListSetScrollBarImage(iSlot, pImage);
    });
  }
  return bOK;
}

void SetListVerticalScrollPos(HUDElement* pElement, float fPercent) {
  // With a range of 400, 25 percent scrolls to 100; with a range of 0 any finite percentage gives
  // 0.
  if (pElement) pElement->ListSetVScrollPos(pElement->ListGetVScrollRange() * fPercent * 0.01f);
}

float GetListVerticalScrollPos(HUDElement const* pElement) {
  // The inverse of the above: position 100 in a range of 400 reads 25. The guarded inverse avoids
  // a division by zero when there is nothing to scroll.
  return pElement ? pElement->ListGetVScrollPos() * Math::InvIfNotNull(pElement->ListGetVScrollRange()) * 100.0f : 0.0f;
}

void SetListOnSelectionChangedAction(HUDElement* pElement, HUDTree const* pTree, HUDAction* pAction,
                                     HUDTree const* pActionTree) {
  // A null action is the way to remove the one that is set, unlike SetTimerOnTickAction, where
  // null changes nothing.
  if (pElement) pElement->ListSetOnSelectionChangedAction(pAction && pActionTree == pTree ? pAction : nullptr);
}

void SetSliderOnChangedAction(HUDElement* pElement, HUDTree const* pTree, HUDAction* pAction, HUDTree const* pActionTree) {
  if (pElement) pElement->SliderSetOnChangedAction(pAction && pActionTree == pTree ? pAction : nullptr);
}

}  // namespace Veldra::EngineCore::HUDOperations
