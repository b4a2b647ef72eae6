// The template's descriptions: creation by tag, removal with descendants, resource references.

#include "HighLevel/Hud/HUDTemplate.h"

#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXFont.h"
#include "LowLevel/Graphics/GFXPixelMap.h"
#include "LowLevel/Graphics/GFXRenderMap.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Movie/MOVMovie.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

// Element descriptions -----------------------------------------------------------------------------

void HUDTemplate::ElementDesc::SetFont(TextBlock& oBlock, GFXFont* p) { RefCounter::SetHeld(oBlock.pFont, p); }
// The resource pointers in a description are counted references and must be changed through these
// setters; a plain assignment would lose the old reference and leave the new one uncounted.
void HUDTemplate::ElementDesc::SetBackgroundImage(GFXTexture* p) { RefCounter::SetHeld(pBackgroundImage, p); }
void HUDTemplate::ElementDesc::SetListFont(GFXFont* p) { RefCounter::SetHeld(pListFont, p); }
void HUDTemplate::ElementDesc::SetListItemsBackgroundImage(GFXTexture* p) { RefCounter::SetHeld(pItemsImage, p); }
void HUDTemplate::ElementDesc::SetListItemsBackgroundImageSelected(GFXTexture* p) {
  RefCounter::SetHeld(pItemsImageSelected, p);
}
void HUDTemplate::ElementDesc::SetListScrollBarImage(unsigned char i, GFXTexture* p) {
  if (i < HUDElement::kScrollImageCount) RefCounter::SetHeld(apScrollImages[i], p);
}
void HUDTemplate::ElementDesc::SetMovieClip(MOVMovie* p) { RefCounter::SetHeld(pMovie, p); }
void HUDTemplate::ElementDesc::SetSliderThumbImage(GFXTexture* p) { RefCounter::SetHeld(pSliderThumb, p); }
void HUDTemplate::ElementDesc::SetRenderMap(GFXRenderMap* p) { RefCounter::SetHeld(pRenderMap, p); }
void HUDTemplate::ElementDesc::SetPixelMap(GFXPixelMap* p) { RefCounter::SetHeld(pPixelMap, p); }
void HUDTemplate::ElementDesc::SetCheckCheckedIcon(GFXTexture* p) { RefCounter::SetHeld(pCheckedIcon, p); }
void HUDTemplate::ElementDesc::SetCheckUncheckedIcon(GFXTexture* p) { RefCounter::SetHeld(pUncheckedIcon, p); }

// Passing null through the setters gives each reference back and clears the field. A counted field
// added to the description needs a line here and one in Copy, or its reference is lost when
// RemoveElementAt deletes the description.
void HUDTemplate::ElementDesc::ReleaseResources() {
  SetBackgroundImage(nullptr);
  SetLabelFont(nullptr);
  SetEditFont(nullptr);
  SetButtonFont(nullptr);
  SetListFont(nullptr);
  SetCheckFont(nullptr);
  SetMovieClip(nullptr);
  SetListItemsBackgroundImage(nullptr);
  SetListItemsBackgroundImageSelected(nullptr);
  for (unsigned char i = 0; i < HUDElement::kScrollImageCount; ++i) SetListScrollBarImage(i, nullptr);
  SetSliderThumbImage(nullptr);
  SetRenderMap(nullptr);
  SetPixelMap(nullptr);
  SetCheckCheckedIcon(nullptr);
  SetCheckUncheckedIcon(nullptr);
}

void HUDTemplate::ElementDesc::Copy(ElementDesc const* pSource) {
  if (!pSource || pSource == this) return;
  // The plain fields first, then each resource through its setter so that the references follow.
  ElementDesc const& o = *pSource;
  // The tag is not part of the copy, since it is the key in oElements. The parent is taken over,
  // so the target ends up under the same parent as the source.
  sParent = o.sParent;
  iType = o.iType;
  iOrigin = o.iOrigin;
  iFlags = o.iFlags;
  vPosition = o.vPosition;
  vSize = o.vSize;
  fRotation = o.fRotation;
  iOpacity = o.iOpacity;
  iFillMode = o.iFillMode;
  iBlendMode = o.iBlendMode;
  iShapeType = o.iShapeType;
  iZOrder = o.iZOrder;
  fRoundRectangleFactor = o.fRoundRectangleFactor;
  oBackgroundColor = o.oBackgroundColor;
  oForegroundColor = o.oForegroundColor;
  oBorderColor = o.oBorderColor;
  vImageOffset = o.vImageOffset;
  vImageScale = o.vImageScale;
  iWrapU = o.iWrapU;
  iWrapV = o.iWrapV;
  sOnGainFocus = o.sOnGainFocus;
  sOnLooseFocus = o.sOnLooseFocus;
  sOnMouseEnter = o.sOnMouseEnter;
  sOnMouseLeave = o.sOnMouseLeave;
  for (auto [pTarget, pFrom] : {std::pair{&oLabel, &o.oLabel}, std::pair{&oEdit, &o.oEdit},
                                std::pair{&oCheck, &o.oCheck}, std::pair{&oButton, &o.oButton}}) {
    // Assigning the whole block also overwrites pFont without touching any count. The old pointer
    // is therefore saved, put back after the assignment, and only then exchanged by SetFont, which
    // can release the old font and hold the new one.
    GFXFont* pKeep = pTarget->pFont;
    *pTarget = *pFrom;
    pTarget->pFont = pKeep;
    SetFont(*pTarget, pFrom->pFont);
  }
  sEditOnChanged = o.sEditOnChanged;
  sCheckOnChecked = o.sCheckOnChecked;
  sCheckOnUnchecked = o.sCheckOnUnchecked;
  sButtonOnClick = o.sButtonOnClick;
  sButtonOnClicked = o.sButtonOnClicked;
  iProgressValue = o.iProgressValue;
  iProgressType = o.iProgressType;
  iSliderType = o.iSliderType;
  iSliderValue = o.iSliderValue;
  iSliderMin = o.iSliderMin;
  iSliderMax = o.iSliderMax;
  sSliderOnChanged = o.sSliderOnChanged;
  fListTextHeight = o.fListTextHeight;
  fListLetterSpacing = o.fListLetterSpacing;
  fListLineSpacing = o.fListLineSpacing;
  iListCase = o.iListCase;
  iListEncoding = o.iListEncoding;
  fListLeftMargin = o.fListLeftMargin;
  fListRightMargin = o.fListRightMargin;
  sListOnSelectionChanged = o.sListOnSelectionChanged;
  iListFlags = o.iListFlags;
  fItemsHeight = o.fItemsHeight;
  oOddColor = o.oOddColor;
  oEvenColor = o.oEvenColor;
  oSelectedBackground = o.oSelectedBackground;
  oSelectedForeground = o.oSelectedForeground;
  oScrollBackground = o.oScrollBackground;
  oScrollForeground = o.oScrollForeground;
  oScrollArrow = o.oScrollArrow;
  fScrollBarWidth = o.fScrollBarWidth;
  fScrollArrowsHeight = o.fScrollArrowsHeight;
  SetBackgroundImage(o.pBackgroundImage);
  SetCheckCheckedIcon(o.pCheckedIcon);
  SetCheckUncheckedIcon(o.pUncheckedIcon);
  SetSliderThumbImage(o.pSliderThumb);
  SetMovieClip(o.pMovie);
  SetRenderMap(o.pRenderMap);
  SetPixelMap(o.pPixelMap);
  SetListFont(o.pListFont);
  SetListItemsBackgroundImage(o.pItemsImage);
  SetListItemsBackgroundImageSelected(o.pItemsImageSelected);
  for (unsigned char i = 0; i < HUDElement::kScrollImageCount; ++i) SetListScrollBarImage(i, o.apScrollImages[i]);
}

// The template -------------------------------------------------------------------------------------

void HUDTemplate::RegisterResourceKind(ResourceFactory& oFactory) {
  oFactory.RegisterResourceCreator(kTypeHUDTemplate, [](Resource*& pResource) {
    // Create needs a reference to a HUDTemplate pointer and cannot take the factory's Resource
    // pointer, so the result goes through a local and is converted afterwards.
    HUDTemplate* pTemplate = nullptr;
    bool const bCreated = Create(pTemplate);
    pResource = pTemplate;
    return bCreated;
  });
}

bool HUDTemplate::Create(HUDTemplate*& pTemplate) {
  if (NewObject(pTemplate)) return true;
  Log::Error(kLogCategoryNone, "Not enougth memory to allocate hud template");
  return false;
}

HUDTemplate::HUDTemplate() : Resource(kTypeHUDTemplate) { SetFlag(kFlagCanBeSaved, true); }

HUDTemplate::~HUDTemplate() {
  // The maps hold plain pointers, so the descriptions have to be deleted one by one; the elements
  // must also give back their resources on the way.
  RemoveAllElements();
  RemoveAllActions();
  RemoveAllTimers();
}

void HUDTemplate::Release() {
  // The object deletes itself once DropReference reports true, so a caller must not use its
  // pointer after giving up its reference.
  if (DropReference()) {
    HUDTemplate* pSelf = this;
    DeleteObject(pSelf);
  }
}

HUDTemplate::ElementDesc* HUDTemplate::CreateElement(String const& sTag, unsigned char iType) {
  // Null is returned for an empty tag, a tag already in use and a failed allocation alike. On
  // success the template keeps ownership, and the returned pointer is usable until that element is
  // removed.
  if (sTag.IsEmpty() || oElements.Contains(sTag)) return nullptr;
  ElementDesc* pDesc = nullptr;
  if (!NewObject(pDesc)) return nullptr;
  if (!oElements.Add(sTag, pDesc)) {
    // The map did not take the description, so nothing else would free it. It holds no resources
    // yet and needs no ReleaseResources.
    DeleteObject(pDesc);
    return nullptr;
  }
  pDesc->iType = iType;
  SetModified(true);
  return pDesc;
}

HUDTemplate::ActionDesc* HUDTemplate::CreateAction(String const& sTag) {
  // Tags are unique only within their own map: an action may share its tag with an element or a
  // timer.
  if (sTag.IsEmpty() || oActions.Contains(sTag)) return nullptr;
  ActionDesc* pDesc = nullptr;
  if (!NewObject(pDesc)) return nullptr;
  if (!oActions.Add(sTag, pDesc)) {
    DeleteObject(pDesc);
    return nullptr;
  }
  SetModified(true);
  return pDesc;
}

HUDTemplate::TimerDesc* HUDTemplate::CreateTimer(String const& sTag) {
  if (sTag.IsEmpty() || oTimers.Contains(sTag)) return nullptr;
  TimerDesc* pDesc = nullptr;
  if (!NewObject(pDesc)) return nullptr;
  if (!oTimers.Add(sTag, pDesc)) {
    DeleteObject(pDesc);
    return nullptr;
  }
  SetModified(true);
  return pDesc;
}

// Removal runs depth first: if Menu holds List and List holds Icon, the calls nest down to Icon
// and the entries go in the order Icon, List, Menu. Elements naming sTag as parent are removed
// even when sTag itself has no entry.
void HUDTemplate::RemoveElement(String const& sTag) {
  // Children first, each with its own; a description naming itself as parent is removed with the
  // element itself, not searched for again.
  for (bool bFound = true; bFound;) {
    bFound = false;
    for (unsigned int i = 0; i < oElements.GetCount(); ++i) {
      if (String::CompareKeys((*oElements.GetAt(i))->sParent, sTag) != 0) continue;
      if (String::CompareKeys(*oElements.GetKeyAt(i), sTag) == 0) continue;
      // The tag is copied because the key belongs to the entry that the recursive call removes.
      // That call also shifts the indices, so the scan is broken off and started again from 0.
      String const sChild = *oElements.GetKeyAt(i);
      RemoveElement(sChild);
      bFound = true;
      break;
    }
  }
  // The index is looked up only now, since removing the children may have moved this element.
  unsigned int i = 0;
  if (oElements.GetIndex(sTag, i)) RemoveElementAt(i);
}

// Removes this one description and leaves its children in place; RemoveElement is the call that
// takes them along.
void HUDTemplate::RemoveElementAt(unsigned int i) {
  if (i >= oElements.GetCount()) return;
  ElementDesc* pDesc = *oElements.GetAt(i);
  oElements.RemoveAt(i);
  pDesc->ReleaseResources();
  DeleteObject(pDesc);
  SetModified(true);
}

// No parent-first or child-first order is needed here, because every entry goes.
void HUDTemplate::RemoveAllElements() {
  while (!oElements.IsEmpty()) RemoveElementAt(0);
}

void HUDTemplate::RemoveAction(String const& sTag) {
  unsigned int i = 0;
  if (oActions.GetIndex(sTag, i)) RemoveActionAt(i);
}

// Unlike RemoveElementAt, this has no resource references to give back before the description is
// deleted.
void HUDTemplate::RemoveActionAt(unsigned int i) {
  if (i >= oActions.GetCount()) return;
  ActionDesc* pDesc = *oActions.GetAt(i);
  oActions.RemoveAt(i);
  DeleteObject(pDesc);
  SetModified(true);
}

void HUDTemplate::RemoveAllActions() {
  while (!oActions.IsEmpty()) RemoveActionAt(0);
}

void HUDTemplate::RemoveTimer(String const& sTag) {
  unsigned int i = 0;
  if (oTimers.GetIndex(sTag, i)) RemoveTimerAt(i);
}

void HUDTemplate::RemoveTimerAt(unsigned int i) {
  if (i >= oTimers.GetCount()) return;
  TimerDesc* pDesc = *oTimers.GetAt(i);
  oTimers.RemoveAt(i);
  DeleteObject(pDesc);
  SetModified(true);
}

void HUDTemplate::RemoveAllTimers() {
  while (!oTimers.IsEmpty()) RemoveTimerAt(0);
}

// The map stores pointers, so the lookup yields a pointer to a pointer, or null for an unknown
// tag. The description stays owned by the template.
HUDTemplate::ElementDesc* HUDTemplate::GetElement(String const& sTag) const {
  ElementDesc* const* pp = oElements.Get(sTag);
  return pp ? *pp : nullptr;
}

HUDTemplate::ActionDesc* HUDTemplate::GetAction(String const& sTag) const {
  ActionDesc* const* pp = oActions.Get(sTag);
  return pp ? *pp : nullptr;
}

HUDTemplate::TimerDesc* HUDTemplate::GetTimer(String const& sTag) const {
  TimerDesc* const* pp = oTimers.Get(sTag);
  return pp ? *pp : nullptr;
}

// True means that this search, or one nested in it, added at least one entry; a resource already
// in aList does not count. Entries are appended to what the caller passes in, so one list can
// collect the results of several searches.
bool HUDTemplate::SearchReferencedResources(int iType, Array<ResourceRef>& aList, bool bOnlyModified, bool bNested) {
  bool bAdded = false;
  // Each resource once; fonts and icons report their own with the nesting flag, the others without.
  auto consider = [&](Resource* pResource, bool bAsk, bool bPassNested) {
    if (!pResource) return;
    if ((iType == pResource->GetType() || iType == kTypeAny) && (!bOnlyModified || pResource->HasBeenModified())) {
      ResourceRef const oRef(pResource->GetType(), pResource->GetName());
      // The Contains test keeps a resource used by several elements from being listed twice, and a
      // failed Add is not reported as an addition.
      if (!aList.Contains(oRef) && aList.Add(oRef) != Array<ResourceRef>::kInvalidIndex) bAdded = true;
    }
    // The nested search runs even when the resource itself was filtered out, because something it
    // refers to may still match the type and the modified filter.
    if (bAsk && pResource->SearchReferencedResources(iType, aList, bOnlyModified, bPassNested)) bAdded = true;
  };
  for (unsigned int i = 0; i < oElements.GetCount(); ++i) {
    ElementDesc const& o = **oElements.GetAt(i);
    // With bAsk false only the texture itself is considered, and the last argument has no effect.
    consider(o.pBackgroundImage, false, false);
    consider(o.oLabel.pFont, true, bNested);
    consider(o.oEdit.pFont, true, bNested);
    consider(o.oCheck.pFont, true, bNested);
    consider(o.pCheckedIcon, true, bNested);
    consider(o.pUncheckedIcon, true, bNested);
    consider(o.oButton.pFont, true, bNested);
    consider(o.pListFont, true, bNested);
    // The movie and the two maps are asked for their own references, but with nesting off whatever
    // bNested says.
    consider(o.pMovie, true, false);
    consider(o.pRenderMap, true, false);
    consider(o.pPixelMap, true, false);
    consider(o.pItemsImage, false, false);
    consider(o.pItemsImageSelected, false, false);
    // The scroll bar slots are named one by one, so a new slot must be added here too for its
    // image to be found.
    for (unsigned char s : {HUDElement::kScrollArrowBottom, HUDElement::kScrollArrowTop,
                            HUDElement::kScrollBackgroundBottom, HUDElement::kScrollBackgroundMiddle,
                            HUDElement::kScrollBackgroundTop, HUDElement::kScrollForegroundBottom,
                            HUDElement::kScrollForegroundMiddle, HUDElement::kScrollForegroundTop}) {
      consider(o.apScrollImages[s], false, false);
    }
    consider(o.pSliderThumb, false, false);
  }
  return bAdded;
}

}  // namespace Veldra::EngineCore
