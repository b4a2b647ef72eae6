// The tree's items (creation by tag, lookup, destruction), its actions and timers and its frame.

#include "HighLevel/Hud/HUDTree.h"

#include <cstring>

#include "HighLevel/Hud/HUDAction.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTimer.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXFont.h"
#include "LowLevel/Sound/SoundBank.h"

namespace Veldra::EngineCore {

// Keeps one interface's elements, actions and timers: each item is registered in a pointer set
// that decides whether it is valid, and may also sit in a tag table that finds it by name.
// Creating an item fills both, and destroying it first takes it out of them and of the lists and
// pointers handled here, then deletes it. Calling an action only queues it in aRunning; the actual
// work happens in RunOneFrame, which lets timers queue their actions first and then gives the
// queued actions their turn. Stop requests for the next turn wait in aPendingStop, which that same
// pass consumes.
HUDTree::HUDTree()
    : iPass(0),
      iElementGeneration(0),
      pHilighted(nullptr),
      pPreviouslyFocused(nullptr),
      pFocused(nullptr),
      pClicked(nullptr),
      pPressed(nullptr),
      pUnderCursor(nullptr),
      iCursorShape(kCursorShapeDefault),
      iForcedCursorShape(kCursorShapeNone),
      bCursorVisible(true),
      fAspectRatio(1.0f),
      fAspectRatioInv(1.0f),
      fAnimTime(0.0f),
      pDefaultFont(nullptr),
      oDefaultTextShadowColor(0u),
      pSoundBank(nullptr),
      pDefaultOnClick(nullptr),
      pDefaultOnClicked(nullptr),
      bKeyboardHandled(false),
      bMouseHandled(false),
      vCursor(0.0f, 0.0f),
      vPreviousCursor(0.0f, 0.0f),
      bCursorMoved(false),
      bCursorInside(false),
      bCursorPositionChangedByScript(true),
      iWheelStep(0),
      bKeyboardEventsHandled(false),
      bJoypadHandled(false),
      bTouchHandled(false),
      bTouchBegan(false),
      bTouchChanged(false),
      bTouchEnded(false),
      iUnderCursorSub(0),
      iUnderCursorParam(-1),
      iPressedSub(0),
      fDragReference(0.0f),
      vRayOrigin(0.0f),
      vRayEnd(0.0f) {
  // These arrays have no initialisers in the class, so without the clearing the first frame would
  // compare its input with indeterminate values.
  std::memset(aKeyDown, 0, sizeof(aKeyDown));
  std::memset(aKeyPressed, 0, sizeof(aKeyPressed));
  std::memset(aKeyReleased, 0, sizeof(aKeyReleased));
  std::memset(aButtonDown, 0, sizeof(aButtonDown));
  std::memset(aButtonPressed, 0, sizeof(aButtonPressed));
  std::memset(aButtonReleased, 0, sizeof(aButtonReleased));
  for (Vector2& v : aButtonPressPosition) v = Vector2(0.0f, 0.0f);
  UpdateCurrentViewportInfos();
}

// The body runs before the members are destroyed, so Reset can still use the sets and tag tables
// that the Destroy methods search.
HUDTree::~HUDTree() { Reset(); }

void HUDTree::Release() {
  if (DropReference()) {
    HUDTree* pSelf = this;
    DeleteObject(pSelf);
  }
}

// Elements go before actions, so DestroyAction has no element left to walk. Timers go last and
// still get their action pointer cleared while the actions disappear.
void HUDTree::Reset() {
  DestroyAllOffscreenOutputs();
  while (!aTopLevel.IsEmpty()) {
    HUDElement* pElement = aTopLevel.GetLast();
    if (IsElementValid(pElement)) {
      DestroyElement(pElement);
    } else {
      // A pointer that is not in oElements is only dropped, never deleted. Either branch shortens
      // the list, which is what ends the loop.
      aTopLevel.RemoveLast();
    }
  }
  // Elements no list reached (there should be none) still belong to the tree.
  while (!oElements.IsEmpty()) DestroyElement(*oElements.GetAt(oElements.GetCount() - 1));
  oElementTags.RemoveAll();
  aTopLevel.RemoveAll();
  aModalStack.RemoveAll();
  while (!oActions.IsEmpty()) DestroyAction(*oActions.GetAt(oActions.GetCount() - 1));
  aRunning.RemoveAll();
  aPendingStop.RemoveAll();
  oActionTags.RemoveAll();
  while (!oTimers.IsEmpty()) DestroyTimer(*oTimers.GetAt(oTimers.GetCount() - 1));
  oTimerTags.RemoveAll();
  fAnimTime = 0.0f;
  pHilighted = pPreviouslyFocused = pFocused = pClicked = pPressed = pUnderCursor = nullptr;
  std::memset(aButtonDown, 0, sizeof(aButtonDown));
  aMappings.RemoveAll();
  aCallList.RemoveAll();
  iPressedSub = 0;
  pDefaultOnClick = pDefaultOnClicked = nullptr;
  RefCounter::SetHeld(pDefaultFont, static_cast<GFXFont*>(nullptr));
  if (pSoundBank) {
    // The channels are stopped while the tree still holds its bank. The member is then cleared
    // before the release, so the tree never points at a bank it has given up.
    ForgetChannels();
    SoundBank* pBank = pSoundBank;
    pSoundBank = nullptr;
    pBank->Release();
  }
}

// Tags ---------------------------------------------------------------------------------------------

template <typename T>
char const* HUDTree::FindTag(StringHashTable<T*> const& oTable, T const* p) {
  // The tables are keyed by tag, so going from item to tag is a linear search. The result points
  // into the table's key and must not be kept beyond the entry's life.
  for (unsigned int i = 0; i < oTable.GetCount(); ++i) {
    if (*oTable.GetAt(i) == p) return oTable.GetKeyAt(i)->GetBuffer();
  }
  return nullptr;
}

template <typename T>
void HUDTree::RemoveTag(StringHashTable<T*>& oTable, T const* p) {
  for (unsigned int i = 0; i < oTable.GetCount(); ++i) {
    if (*oTable.GetAt(i) == p) {
      // Stopping at the first match is enough, since creation enters an item under one tag at
      // most; it also avoids going on with indexes that the removal has changed.
      oTable.RemoveAt(i);
      return;
    }
  }
}

char const* HUDTree::GetElementTag(HUDElement const* p) const { return FindTag(oElementTags, p); }
char const* HUDTree::GetActionTag(HUDAction const* p) const { return FindTag(oActionTags, p); }
char const* HUDTree::GetTimerTag(HUDTimer const* p) const { return FindTag(oTimerTags, p); }

HUDElement* HUDTree::GetElementFromTag(char const* pTag) const {
  if (!pTag) return nullptr;
  HUDElement* const* pp = oElementTags.Get(String(pTag));
  return pp ? *pp : nullptr;
}

HUDAction* HUDTree::GetActionFromTag(char const* pTag) const {
  if (!pTag) return nullptr;
  HUDAction* const* pp = oActionTags.Get(String(pTag));
  return pp ? *pp : nullptr;
}

HUDTimer* HUDTree::GetTimerFromTag(char const* pTag) const {
  if (!pTag) return nullptr;
  HUDTimer* const* pp = oTimerTags.Get(String(pTag));
  return pp ? *pp : nullptr;
}

// Creation -----------------------------------------------------------------------------------------

HUDElement* HUDTree::CreateElement(unsigned char iType, char const* pTag) {
  // Checked before anything is allocated, so a refused tag leaves the tree as it was.
  if (pTag && oElementTags.Contains(String(pTag))) {
    Log::WarningF(kLogCategoryNone, "Could not create component : tag '%s' already in use", pTag);
    return nullptr;
  }
  HUDElement* pElement = nullptr;
  if (!NewObject(pElement)) {
    Log::Warning(kLogCategoryNone, "Could not create component : no memory left");
    return nullptr;
  }
  pElement->SetType(iType);
  pElement->SetTree(this);
  // The set and the top-level list must both take the element. If the set refuses, the list is not
  // tried; if the list refuses, the entry in the set is undone before the delete.
  if (!oElements.Add(pElement, pElement) || aTopLevel.Add(pElement) == Array<HUDElement*>::kInvalidIndex) {
    oElements.Remove(pElement);
    DeleteObject(pElement);
    Log::Warning(kLogCategoryNone, "Could not create component : no memory left");
    return nullptr;
  }
  bTopLevelSorted = false;
  SortElementsByZOrder();
  // A failure here does not undo the creation: the caller gets a live, valid element that cannot
  // be found by tag.
  if (pTag && !oElementTags.Add(String(pTag), pElement)) {
    Log::WarningF(kLogCategoryNone, "Could not tag component : tag '%s' already in use", pTag);
  }
  return pElement;
}

// A new action is registered but idle: it gets no turn until CallAction puts it in aRunning.
HUDAction* HUDTree::CreateAction(char const* pTag) {
  if (pTag && oActionTags.Contains(String(pTag))) {
    Log::WarningF(kLogCategoryNone, "Could not create action : tag '%s' already in use", pTag);
    return nullptr;
  }
  HUDAction* pAction = nullptr;
  if (!NewObject(pAction) || !oActions.Add(pAction, pAction)) {
    DeleteObject(pAction);
    Log::Warning(kLogCategoryNone, "Could not create action : no memory left");
    return nullptr;
  }
  pAction->SetTree(this);
  if (pTag && !oActionTags.Add(String(pTag), pAction)) {
    Log::WarningF(kLogCategoryNone, "Could not tag action : tag '%s' already in use", pTag);
  }
  return pAction;
}

HUDTimer* HUDTree::CreateTimer(char const* pTag) {
  if (pTag && oTimerTags.Contains(String(pTag))) {
    Log::WarningF(kLogCategoryNone, "Could not create timer : tag '%s' already in use", pTag);
    return nullptr;
  }
  HUDTimer* pTimer = nullptr;
  if (!NewObject(pTimer) || !oTimers.Add(pTimer, pTimer)) {
    DeleteObject(pTimer);
    Log::Warning(kLogCategoryNone, "Could not create timer : no memory left");
    return nullptr;
  }
  pTimer->SetTree(this);
  if (pTag && !oTimerTags.Add(String(pTag), pTimer)) {
    Log::WarningF(kLogCategoryNone, "Could not tag timer : tag '%s' already in use", pTag);
  }
  return pTimer;
}

// Destruction --------------------------------------------------------------------------------------

void HUDTree::DestroyElement(HUDElement* pElement) {
  if (!IsElementValid(pElement)) return;
  // Code that cached a valid address compares this count to know whether it must check the address
  // again.
  ++iElementGeneration;
  // Leaving an output puts the element back in the top-level list, so this has to come before the
  // removal from aTopLevel below.
  SetElementOffscreenOutput(pElement, String());
  oElements.Remove(pElement);
  aTopLevel.Remove(pElement);
  // The same element may have been pushed more than once, so removal repeats until none is found.
  while (aModalStack.Remove(pElement)) {
  }
  RemoveTag(oElementTags, pElement);
  for (HUDElement** pp : {&pHilighted, &pPreviouslyFocused, &pFocused, &pClicked, &pPressed, &pUnderCursor}) {
    if (*pp == pElement) *pp = nullptr;
  }
  DeleteObject(pElement);
}

void HUDTree::DestroyAction(HUDAction* pAction) {
  if (!IsActionValid(pAction)) return;
  oActions.Remove(pAction);
  aRunning.Remove(pAction);
  aPendingStop.Remove(pAction);
  RemoveTag(oActionTags, pAction);
  // A later action may take this address: nothing may call it in the old one's place.
  for (unsigned int i = 0; i < oElements.GetCount(); ++i) (*oElements.GetAt(i))->ForgetAction(pAction);
  for (unsigned int i = 0; i < oTimers.GetCount(); ++i) {
    HUDTimer* pTimer = *oTimers.GetAt(i);
    if (pTimer->GetOnTickAction() == pAction) pTimer->SetOnTickAction(nullptr);
  }
  if (pDefaultOnClick == pAction) pDefaultOnClick = nullptr;
  if (pDefaultOnClicked == pAction) pDefaultOnClicked = nullptr;
  DeleteObject(pAction);
}

void HUDTree::DestroyTimer(HUDTimer* pTimer) {
  if (!IsTimerValid(pTimer)) return;
  oTimers.Remove(pTimer);
  RemoveTag(oTimerTags, pTimer);
  DeleteObject(pTimer);
}

// Actions ------------------------------------------------------------------------------------------

bool HUDTree::IsActionRunning(HUDAction const* pAction) const {
  return aRunning.Contains(const_cast<HUDAction*>(pAction));
}

bool HUDTree::CallAction(HUDAction* pAction) {
  // Refusing a running action keeps it in aRunning at most once. An action that is paused or
  // waiting for its stop is still in the list, so calling it fails too.
  if (!IsActionValid(pAction) || IsActionRunning(pAction)) return false;
  pAction->PrepareCall();
  return aRunning.Add(pAction) != Array<HUDAction*>::kInvalidIndex;
}

void HUDTree::StopAction(HUDAction* pAction, bool bAtNextTurn) {
  if (!IsActionValid(pAction)) return;
  if (bAtNextTurn) {
    // The request is kept even if the action is not running: called before the next pass, it would
    // be dropped there without a turn.
    aPendingStop.AddIfNotPresent(pAction);
  } else {
    // An older delayed request is cancelled as well; otherwise stopping at once and then calling
    // the action again would lose the new call in the next pass.
    aPendingStop.Remove(pAction);
    aRunning.Remove(pAction);
  }
}

void HUDTree::StopAllActions(bool bAtNextTurn) {
  if (bAtNextTurn) {
    for (unsigned int i = 0; i < aRunning.GetCount(); ++i) aPendingStop.AddIfNotPresent(aRunning[i]);
    return;
  }
  for (unsigned int i = 0; i < aRunning.GetCount(); ++i) aPendingStop.Remove(aRunning[i]);
  aRunning.RemoveAll();
}

void HUDTree::PauseAllActions() {
  // Paused actions stay in aRunning and still count as running. Actions outside the list are not
  // touched.
  for (unsigned int i = 0; i < aRunning.GetCount(); ++i) aRunning[i]->SetPaused(true);
}

void HUDTree::ResumeAllActions() {
  for (unsigned int i = 0; i < aRunning.GetCount(); ++i) aRunning[i]->SetPaused(false);
}

// Frame --------------------------------------------------------------------------------------------

bool HUDTree::RunOneFrame(float fDeltaTime) {
  UpdateCurrentViewportInfos();
  // Opacity waves are evaluated at this time: it moves with the frames or they would stand still.
  fAnimTime += fDeltaTime;
  ForgetFinishedSounds();
  // Timers come before the action pass, so an action they call gets its turn this same frame. With
  // a tick of 1.0 and frames of 0.4, elapsed goes 0.4, 0.8, 1.2: the third frame fires and
  // counting restarts from 0. A timer without an action is harmless, as CallAction refuses null.
  for (unsigned int i = 0; i < oTimers.GetCount(); ++i) {
    HUDTimer* pTimer = *oTimers.GetAt(i);
    if (pTimer->RunOneFrame(fDeltaTime)) CallAction(pTimer->GetOnTickAction());
  }
  // An action called during the pass runs in it too, but once: two actions that call each other
  // would otherwise keep the pass going for ever. Called again after it ran, it waits for the next.
  if (++iPass == 0) iPass = 1;
  for (unsigned int i = 0; i < aRunning.GetCount();) {
    HUDAction* pAction = aRunning[i];
    // Taking the request out as it is honoured means a new call made later in this pass is not
    // stopped by it. The index stays, because the next action has moved into this place.
    if (!aPendingStop.IsEmpty() && aPendingStop.Remove(pAction)) {
      aRunning.RemoveAt(i);
      continue;
    }
    // Example: A calls B and finishes, then B calls A. A is appended again with this pass's
    // number, so it is stepped over here and runs next frame.
    if (pAction->iLastPass == iPass) {
      ++i;
      continue;
    }
    pAction->iLastPass = iPass;
    // The actions, their lists and their elements lie apart in memory: those of the actions two and
    // three places on are asked for while this one runs, so that they are there when their turn comes.
    if (i + 3 < aRunning.GetCount()) {
      // The condition covers both indexes: with four actions only i = 0 passes. The object hinted
      // at here is at i + 2 one turn later, when its own PrefetchFrame is called.
      __builtin_prefetch(aRunning[i + 3]);
      aRunning[i + 2]->PrefetchFrame();
    }
    bool const bFinished = pAction->RunOneFrame(fDeltaTime);
    // An action that left the list during its turn (stopped, destroyed) has the next one in its
    // place already.
    if (i >= aRunning.GetCount() || aRunning[i] != pAction) continue;
    if (bFinished) {
      aRunning.RemoveAt(i);
      continue;
    }
    ++i;
  }
  // What is left are requests the loop did not meet, such as one made by the third action against
  // the first, which already had its turn. Those actions leave now instead of running again next
  // frame.
  for (unsigned int i = 0; i < aPendingStop.GetCount(); ++i) aRunning.Remove(aPendingStop[i]);
  aPendingStop.RemoveAll(false);
  return true;
}

// The tree holds a counted reference on the font until another replaces it or Reset passes null.
void HUDTree::SetDefaultFont(GFXFont* pFont) { RefCounter::SetHeld(pDefaultFont, pFont); }

}  // namespace Veldra::EngineCore
