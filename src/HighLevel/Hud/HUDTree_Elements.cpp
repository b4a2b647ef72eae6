// The tree's element structure: z-order, focus and modal stack, offscreen outputs, the viewport the
// elements are laid out in, and the validity report.

#include <algorithm>

#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GameFactory.h"
#include "HighLevel/Hud/HUDAction.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTimer.h"
#include "HighLevel/Hud/HUDTree.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXRenderMap.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Input/INPDevice.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

// Z-order ------------------------------------------------------------------------------------------

void HUDTree::SortList(Array<HUDElement*>& aList) {
  // std::sort is not stable, so each element's position before the sort is stored as its
  // tie-breaker. Z-orders 5, 2, 5 get indexes 0, 1, 2 and come out in the order 1, 0, 2. Without
  // this pass, elements with equal z-orders could swap places from one sort to the next.
  for (unsigned int i = 0; i < aList.GetCount(); ++i) aList[i]->SetSortIndex(i);
  // Equal z-orders keep their previous order; the address settles what is left.
  std::sort(aList.GetData(), aList.GetData() + aList.GetCount(), [](HUDElement const* a, HUDElement const* b) {
    if (a->GetZOrder() != b->GetZOrder()) return a->GetZOrder() < b->GetZOrder();
    if (a->GetSortIndex() != b->GetSortIndex()) return a->GetSortIndex() < b->GetSortIndex();
    return a < b;
  });
}

// Works from the top down: the top-level list first, then the children of each valid container.
// Elements that were moved to an offscreen output are not in aTopLevel, so this does not order
// them.
void HUDTree::SortElementsByZOrder() {
  SortList(aTopLevel);
  bTopLevelSorted = true;
  for (unsigned int i = 0; i < aTopLevel.GetCount(); ++i) {
    if (IsElementValid(aTopLevel[i])) SortChildElementsByZOrder(aTopLevel[i]);
  }
}

void HUDTree::SortChildElementsByZOrder(HUDElement* pContainer) {
  // The recursion ends here: null and anything but a container have no child list to sort.
  if (!pContainer || pContainer->GetType() != HUDElement::kTypeContainer) return;
  SortList(pContainer->aChildren);
  for (unsigned int i = 0; i < pContainer->aChildren.GetCount(); ++i) {
    if (IsElementValid(pContainer->aChildren[i])) SortChildElementsByZOrder(pContainer->aChildren[i]);
  }
}

// Focus, modal loop, cursor ------------------------------------------------------------------------

bool HUDTree::SetFocusedElement(HUDElement* pElement) {
  if (IsElementValid(pElement)) {
    // A refusal leaves the current focus as it was. The element's parents, opacity and size are
    // not looked at here, but KeepsFocus checks them at the start of the next input pass and may
    // drop a focus accepted now.
    if (!pElement->IsFocusable() || !pElement->IsActive() || !pElement->IsVisible()) return false;
    // No handler runs here. UpdateFromInput_Pass later sees that pFocused differs from
    // pPreviouslyFocused and calls the loose-focus and gain-focus actions.
    pFocused = pElement;
    return true;
  }
  // An element that is not valid in this tree clears the focus, and that counts as success.
  pFocused = nullptr;
  return true;
}

bool HUDTree::EnterModalLoop(HUDElement* pElement) {
  // An element is stacked at most once, so a single LeaveModalLoop is enough to undo an entry.
  if (!IsElementValid(pElement) || aModalStack.Contains(pElement)) return false;
  return aModalStack.Add(pElement) != Array<HUDElement*>::kInvalidIndex;
}

// Takes the element out by value, not by popping the end, so modal loops may be left in any order.
// Validity is not tested, and the result is true even if the element was not stacked.
bool HUDTree::LeaveModalLoop(HUDElement* pElement) {
  aModalStack.Remove(pElement);
  return true;
}

// Picks the nearest top-level element lying strictly on the requested side of the start point;
// children of containers are not searched. The strict comparison also keeps pFrom from finding
// itself. An unknown direction matches nothing and gives null.
HUDElement* HUDTree::FindNextFocusableElement(HUDElement const* pFrom, unsigned char iDirection) const {
  Vector2 vStart(0.0f, 0.0f);
  if (pFrom) {
    vStart = pFrom->GetPosition();
  } else {
    // With no starting element the search begins at a corner of the -1 to 1 square, with y growing
    // upwards. Right starts at the upper left (-1, 1): an element at (-0.5, 0.5) has squared
    // distance 0.5 and beats one at (0.5, 0.5) with 2.5.
    switch (iDirection) {
      case kDirectionUp: vStart = Vector2(1.0f, -1.0f); break;
      case kDirectionDown:
      case kDirectionRight: vStart = Vector2(-1.0f, 1.0f); break;
      case kDirectionLeft: vStart = Vector2(1.0f, 1.0f); break;
      default: break;
    }
  }
  HUDElement* pBest = nullptr;
  float fBest = 0.0f;
  for (unsigned int i = 0; i < aTopLevel.GetCount(); ++i) {
    HUDElement* pElement = aTopLevel[i];
    if (!IsElementValid(pElement) || !pElement->IsVisible() || pElement->GetOpacity() == 0) continue;
    Vector2 const& p = pElement->GetPosition();
    bool bSide = false;
    switch (iDirection) {
      case kDirectionUp: bSide = p.y > vStart.y; break;
      case kDirectionDown: bSide = p.y < vStart.y; break;
      case kDirectionRight: bSide = p.x > vStart.x; break;
      case kDirectionLeft: bSide = p.x < vStart.x; break;
      default: break;
    }
    if (!bSide) continue;
    float const dx = p.x - vStart.x;
    float const dy = p.y - vStart.y;
    float const d = dx * dx + dy * dy;
    // Squared distances rank the same as real ones, so no root is needed. On a tie the element
    // earlier in aTopLevel stays.
    if (!pBest || d < fBest) pBest = pElement, fBest = d;
  }
  return pBest;
}

bool HUDTree::IsVirtualKeyboardNeeded() const {
  if (!pFocused || pFocused->GetType() != HUDElement::kTypeEdit) return false;
  GameFactory* pFactory = Kernel::GetInstance()->GetGameFactory();
  Game* pGame = pFactory ? pFactory->GetGameAt(0) : nullptr;
  // Without a game factory or a first game there is no option to read, and the answer is no.
  return pGame && pGame->GetOption(Game::kOptionAutomaticVirtualKeyboard) != 0;
}

void HUDTree::SetCursorPosition(Vector2 const& v) {
  INPDevice* pDevice = Kernel::GetInstance()->GetInputDevice();
  // Leaving before the flag is set matters: a flag raised without a real move would hide the
  // user's next mouse movement.
  if (!pDevice || !pDevice->IsInitialized()) return;
  pDevice->SetMousePos(v);
  // The next UpdateFromInput_Filters that reads the mouse uses this flag to keep bCursorMoved
  // false for the scripted jump, then clears it.
  bCursorPositionChangedByScript = true;
}

void HUDTree::UpdateCurrentViewportInfos() {
  Kernel* pKernel = Kernel::GetInstance();
  GFXRenderTarget const* pTarget = pKernel->GetMainRenderTarget();
  // Without a render target the previous ratios stay in force.
  if (!pTarget) return;
  float const w = float(pTarget->GetWidth());
  float const h = float(pTarget->GetHeight());
  GFXDevice const* pDevice = pKernel->GetGraphicsDevice();
  int const iRotation = pDevice ? pDevice->GetViewportRotation() : 0;
  // A quarter turn swaps width and height. An 800 by 480 target gives about 1.67 unrotated and 0.6
  // at 90 or -90; any other angle, 180 included, counts as unrotated.
  fAspectRatio = (iRotation == 90 || iRotation == -90) ? h * Math::InvIfNotNull(w) : w * Math::InvIfNotNull(h);
  fAspectRatioInv = Math::InvIfNotNull(fAspectRatio);
}

// Offscreen outputs --------------------------------------------------------------------------------

HUDOutput* HUDTree::GetOffscreenOutput(String const& sName) const {
  HUDOutput* const* pp = oOutputs.Get(sName);
  return pp ? *pp : nullptr;
}

HUDOutput* HUDTree::CreateOffscreenOutput(String const& sName) {
  // Asking again for a known name returns the same output, so callers need not look it up first.
  if (HUDOutput* pExisting = GetOffscreenOutput(sName)) return pExisting;
  ResourceFactory* pFactory = Kernel::GetInstance()->GetResourceFactory();
  Resource* pMap = pFactory ? pFactory->GetResource(Resource::kTypeRenderMap, sName) : nullptr;
  if (!pMap) return nullptr;
  HUDOutput* pOutput = nullptr;
  if (!NewObject(pOutput) || !oOutputs.Add(sName, pOutput)) {
    DeleteObject(pOutput);
    // The output does not hold the render map yet, so the fetched reference has to be given back
    // here or it would leak.
    pMap->Release();
    return nullptr;
  }
  // The fetch's reference becomes the output's own.
  pOutput->pRenderMap = static_cast<GFXRenderMap*>(pMap);
  return pOutput;
}

void HUDTree::DestroyOffscreenOutputAt(unsigned int i) {
  if (i >= oOutputs.GetCount()) return;
  HUDOutput* pOutput = *oOutputs.GetAt(i);
  // The elements outlive their output: they return to the top-level list.
  for (unsigned int e = 0; e < pOutput->aElements.GetCount(); ++e) aTopLevel.AddIfNotPresent(pOutput->aElements[e]);
  if (pOutput->pRenderMap) pOutput->pRenderMap->Release();
  // Removal shortens the table, so a caller looping by index must not carry on as if nothing had
  // moved.
  oOutputs.RemoveAt(i);
  DeleteObject(pOutput);
}

void HUDTree::DestroyOffscreenOutput(String const& sName) {
  unsigned int i = 0;
  if (oOutputs.GetIndex(sName, i)) DestroyOffscreenOutputAt(i);
}

// Index 0 is enough, as each call removes one entry until the table is empty.
void HUDTree::DestroyAllOffscreenOutputs() {
  while (!oOutputs.IsEmpty()) DestroyOffscreenOutputAt(0);
}

bool HUDTree::SetElementOffscreenOutput(HUDElement* pElement, String const& sName) {
  // Only this tree's elements: one of another tree would be drawn with this tree's outputs and
  // stay listed there after its own tree destroys it.
  if (!IsElementValid(pElement) || pElement->GetParent()) return false;
  // A name moves the element to that output, creating it if needed; an empty name brings the
  // element back to the top-level list.
  if (!sName.IsEmpty()) {
    HUDOutput* pOutput = CreateOffscreenOutput(sName);
    if (!pOutput || pOutput->aElements.Contains(pElement)) return false;
    if (pOutput->aElements.Add(pElement) == Array<HUDElement*>::kInvalidIndex) return false;
    // Done only after the output has accepted the element, so a failed Add leaves it in the
    // top-level list.
    aTopLevel.Remove(pElement);
    return true;
  }
  for (unsigned int i = 0; i < oOutputs.GetCount(); ++i) {
    HUDOutput* pOutput = *oOutputs.GetAt(i);
    if (!pOutput->aElements.Contains(pElement)) continue;
    aTopLevel.AddIfNotPresent(pElement);
    // The element was appended at the end, whatever its z-order, so the list needs sorting again.
    bTopLevelSorted = false;
    pOutput->aElements.Remove(pElement);
    // An output is dropped with its last element. This deletes pOutput and changes the table, so
    // the function must return straight afterwards.
    if (pOutput->aElements.IsEmpty()) DestroyOffscreenOutputAt(i);
    return true;
  }
  return false;
}

// Validity -----------------------------------------------------------------------------------------

bool HUDTree::CheckValidity() const {
  // Problems are logged and gathered, not repaired, and the checks run to the end so that one call
  // reports them all.
  bool bValid = true;
  for (unsigned int i = 0; i < oElementTags.GetCount(); ++i) {
    if (IsElementValid(*oElementTags.GetAt(i))) continue;
    Log::WarningF(kLogCategoryDebug, "Component with tagged as '%s' has been destroyed but is already referenced",
                  oElementTags.GetKeyAt(i)->GetBuffer());
    bValid = false;
  }
  for (unsigned int i = 0; i < oActionTags.GetCount(); ++i) {
    if (IsActionValid(*oActionTags.GetAt(i))) continue;
    Log::WarningF(kLogCategoryDebug, "Action with tagged as '%s' has been destroyed but is already referenced",
                  oActionTags.GetKeyAt(i)->GetBuffer());
    bValid = false;
  }
  for (unsigned int i = 0; i < oTimerTags.GetCount(); ++i) {
    if (IsTimerValid(*oTimerTags.GetAt(i))) continue;
    Log::WarningF(kLogCategoryDebug, "Timer with tagged as '%s' has been destroyed but is already referenced",
                  oTimerTags.GetKeyAt(i)->GetBuffer());
    bValid = false;
  }
  for (unsigned int i = 0; i < oElements.GetCount(); ++i) {
    HUDElement const* pElement = *oElements.GetAt(i);
    // Having no parent is normal; only a parent pointer that the tree no longer recognises is
    // reported.
    if (pElement->GetParent() && !IsElementValid(pElement->GetParent())) {
      Log::WarningF(kLogCategoryDebug, "Component %d has a parent that have been destroyed but that is already referenced",
                    int(i));
      bValid = false;
    }
  }
  // The same link seen from the other side: a container may list a destroyed child even when every
  // parent pointer is good.
  for (unsigned int i = 0; i < oElements.GetCount(); ++i) {
    HUDElement const* pElement = *oElements.GetAt(i);
    if (pElement->GetType() != HUDElement::kTypeContainer) continue;
    for (unsigned int c = 0; c < pElement->ContainerGetChildCount(); ++c) {
      if (IsElementValid(pElement->ContainerGetChildAt(c))) continue;
      Log::WarningF(kLogCategoryDebug, "Component %d has a child that have been destroyed but that is already referenced",
                    int(i));
      bValid = false;
    }
  }
  for (unsigned int j = 0; j < oTimers.GetCount(); ++j) {
    HUDAction const* pAction = (*oTimers.GetAt(j))->GetOnTickAction();
    if (pAction && !IsActionValid(pAction)) {
      Log::WarningF(kLogCategoryDebug, "Timer %d is referencing an action that has been destroyed", int(j));
      bValid = false;
    }
  }
  for (unsigned int j = 0; j < oElements.GetCount(); ++j) {
    HUDElement const* pElement = *oElements.GetAt(j);
    // Four handlers are common to all elements; the last two slots depend on the type and stay
    // null where unused. An action held in two slots is reported twice.
    HUDAction const* apChecked[6] = {pElement->GetEventHandlerOnGainFocus(), pElement->GetEventHandlerOnLooseFocus(),
                                     pElement->GetEventHandlerOnMouseEnter(), pElement->GetEventHandlerOnMouseLeave(),
                                     nullptr, nullptr};
    switch (pElement->GetType()) {
      case HUDElement::kTypeButton:
      case HUDElement::kTypeCheck:
        apChecked[4] = pElement->GetActionA();
        apChecked[5] = pElement->GetActionB();
        break;
      case HUDElement::kTypeList: apChecked[4] = pElement->GetActionA(); break;
      case HUDElement::kTypeEdit:
      case HUDElement::kTypeSlider: apChecked[4] = pElement->GetActionB(); break;
      default: break;
    }
    for (HUDAction const* pAction : apChecked) {
      if (!pAction || IsActionValid(pAction)) continue;
      // The number is the element's position in oElements, not its tag.
      Log::WarningF(kLogCategoryDebug, "Component %d is referencing an action that has been destroyed", int(j));
      bValid = false;
    }
  }
  return bValid;
}

}  // namespace Veldra::EngineCore
