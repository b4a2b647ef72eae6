/*
 * Keeps the state of one node of the HUD tree and the rules for changing it. SetType gives back
 * what the old kind held before it sets up the new one. Setters that can hide or disable an
 * element make the tree drop its focus, and those that alter text layout share one invalidation
 * hook. Parent links, child lists and the tree's top-level list change together. Geometry follows
 * the parent chain: points go up to the global frame or down into an element's own frame of -1 to
 * 1, and the Match methods use both directions to fit one element to another.
 */
#include "HighLevel/Hud/HUDElement.h"

#include "HighLevel/Hud/HUDTree.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/ItemLifetime.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXFont.h"
#include "LowLevel/Graphics/GFXPixelMap.h"
#include "LowLevel/Graphics/GFXRenderMap.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Movie/MOVMovie.h"
#include "LowLevel/Video/VIDDevice.h"
#include "LowLevel/Web/WEBBrowser.h"

namespace Veldra::EngineCore {

// A new element is visible but neither active nor focusable: SetType adds those flags according to
// the kind. It belongs to no tree and no parent yet, so the methods below test both pointers
// before using them.
HUDElement::HUDElement()
    : iSortIndex(0),
      iFlags(kFlagVisible),
      vPosition(0.0f, 0.0f),
      vSize(0.0f, 0.0f),
      fRotation(0.0f),
      iOrigin(kOriginCenter),
      iType(0),
      iOpacity(255),
      iFillMode(kFillModeSolid),
      iBlendMode(kBlendModeDefault),
      iShapeType(kShapeRectangle),
      fRoundRectangleFactor(0.05f),
      pBackgroundImage(nullptr),
      pImage(nullptr),
      pUncheckedIcon(nullptr),
      pParent(nullptr),
      pTree(nullptr),
      oBackgroundColor(0x444444CCu),
      oForegroundColor(0xFFFFFFFFu),
      oBorderColor(0x000000FFu),
      pMovie(nullptr),
      vImageOffset(0.0f, 0.0f),
      vImageScale(1.0f, 1.0f),
      iWrapU(1),
      iWrapV(1),
      iProgressValue(0),
      iProgressType(kProgressLeftToRight),
      iHAlign(kAlignCenter),
      iVAlign(kAlignCenter),
      iSliderMin(0),
      iSliderMax(255),
      iSliderValue(0),
      fIconsHeight(1.0f),
      fTextHeight(0.5f),
      fLetterSpacing(0.05f),
      fLineSpacing(0.05f),
      fListLeftMargin(0.0f),
      fListRightMargin(0.0f),
      iEditMaxChars(1024),
      iTextCase(kCaseVariable),
      iZOrder(127),
      iCursorPos(0),
      iSelectionStart(kNone16),
      iSelectionEnd(kNone16),
      iWebViewInstance(kNone16),
      pFont(nullptr),
      pItemsImage(nullptr),
      pItemsImageSelected(nullptr),
      oOddColor(0x444444CCu),
      oEvenColor(0x444444CCu),
      oSelectedBackground(0x444444FFu),
      oSelectedForeground(0xFFFF00FFu),
      fItemsHeight(0.125f),
      fScrollTarget(0.0f),
      fScrollPos(0.0f),
      fScrollBarWidth(0.05f),
      fScrollArrowsHeight(0.05f),
      apScrollImages{},
      iKindFlags(0),
      iEncoding(kEncodingASCII),
      iDirection(kDirectionLeftToRight),
      oScrollBackground(0x000000FFu),
      oScrollForeground(0x666666FFu),
      oScrollArrow(0x555555FFu),
      pRenderMap(nullptr),
      pPixelMap(nullptr),
      pTextVBCache(nullptr),
      pActionA(nullptr),
      pActionB(nullptr),
      apHandlers{},
      apWaves{} {
  oScrollTimer.Reset();
}

HUDElement::~HUDElement() {
  ItemLifetime::End(this);
  // The parent's list is edited directly: ContainerRemoveChild would hand the dying element to the
  // tree as a top-level one.
  if (pParent) pParent->aChildren.Remove(this);
  pParent = nullptr;
  ReleaseResources();
  LeaveView();
  ListRemoveAllItems();
  for (Wave*& pWave : apWaves) DeleteObject(pWave);
  // The tree takes each child's own subtree with it, last child first.
  while (!aChildren.IsEmpty()) {
    HUDElement* pChild = aChildren.GetLast();
    // A child destroyed by the tree leaves aChildren through its own destructor, which is why this
    // loop runs here, while the list still exists. A child the tree does not know is dropped from
    // the list without being dereferenced.
    if (pTree && pTree->IsElementValid(pChild)) {
      pTree->DestroyElement(pChild);
    } else {
      aChildren.RemoveLast();
    }
    // A child that did not leave (not the tree's) must not hold the loop.
    if (!aChildren.IsEmpty() && aChildren.GetLast() == pChild) aChildren.RemoveLast();
  }
}

// Every slot is null afterwards, so a second call has nothing left to release.
void HUDElement::ReleaseResources() {
  RefCounter::SetHeld(pMovie, static_cast<MOVMovie*>(nullptr));
  RefCounter::SetHeld(pImage, static_cast<GFXTexture*>(nullptr));
  RefCounter::SetHeld(pUncheckedIcon, static_cast<GFXTexture*>(nullptr));
  RefCounter::SetHeld(pBackgroundImage, static_cast<GFXTexture*>(nullptr));
  RefCounter::SetHeld(pFont, static_cast<GFXFont*>(nullptr));
  RefCounter::SetHeld(pItemsImage, static_cast<GFXTexture*>(nullptr));
  RefCounter::SetHeld(pItemsImageSelected, static_cast<GFXTexture*>(nullptr));
  for (GFXTexture*& pImageAt : apScrollImages) RefCounter::SetHeld(pImageAt, static_cast<GFXTexture*>(nullptr));
  RefCounter::SetHeld(pRenderMap, static_cast<GFXRenderMap*>(nullptr));
  RefCounter::SetHeld(pPixelMap, static_cast<GFXPixelMap*>(nullptr));
}

// The page a new web view opens.
constexpr char const* kDefaultWebPage = "about:blank";

// Gives back what the kind holds outside the element: the video capture and the browser instance.
// It reads iType, so it has to run before the kind changes. Both markers are cleared even when the
// device or browser is gone, which makes a repeated call do nothing.
void HUDElement::LeaveView() {
  Kernel* pKernel = Kernel::GetInstance();
  if (bHoldsCapture) {
    if (VIDDevice* pVideo = pKernel ? pKernel->GetVideoDevice() : nullptr) pVideo->CaptureToTextureRelease();
    bHoldsCapture = false;
  }
  if (iType == kTypeWebView && iWebViewInstance != kNone16) {
    if (WEBBrowser* pBrowser = pKernel ? pKernel->GetWebBrowser() : nullptr) pBrowser->DestroyInstance(iWebViewInstance);
  }
  iWebViewInstance = kNone16;
}

// There is no early return for an unchanged kind: setting a list to a list again drops its items
// and columns and starts over with one column. Flags are only added, never taken away, so a button
// turned into a kind without a case below stays active and focusable.
void HUDElement::SetType(unsigned char iNewType) {
  LeaveView();
  if (iType == kTypeList) {
    ListRemoveAllItems();
    aColumns.RemoveAll();
  }
  iType = iNewType;
  switch (iType) {
    case kTypeContainer: iFlags |= kFlagActive; break;
    case kTypeButton:
    case kTypeEdit:
    case kTypeSlider:
    case kTypeCheck: iFlags |= kFlagActive | kFlagFocusable; break;
    case kTypeList:
      iFlags |= kFlagActive | kFlagFocusable;
      ListAddColumn();
      break;
    case kTypeVideo:
      if (VIDDevice* pVideo = Kernel::GetInstance() ? Kernel::GetInstance()->GetVideoDevice() : nullptr) {
        // The result is kept so that LeaveView releases the capture only if this call obtained it.
        bHoldsCapture = pVideo->CaptureToTextureAddRef();
      }
      break;
    case kTypeWebView:
      if (WEBBrowser* pBrowser = Kernel::GetInstance() ? Kernel::GetInstance()->GetWebBrowser() : nullptr) {
        // The member is set only on success. After a failure it stays kNone16, and neither
        // LeaveView nor WebViewGetTexture asks the browser for an instance that was never made.
        unsigned short iInstance = kNone16;
        if (pBrowser->CreateInstance(iInstance, 512, 512)) {
          iWebViewInstance = iInstance;
          pBrowser->OpenURL(iInstance, String(kDefaultWebPage));
        }
      }
      break;
    default: break;
  }
}

// Null for another kind, for a web view whose instance could not be made, and when there is no
// browser.
GFXTexture* HUDElement::WebViewGetTexture() const {
  if (iType != kTypeWebView || iWebViewInstance == kNone16) return nullptr;
  WEBBrowser* pBrowser = Kernel::GetInstance() ? Kernel::GetInstance()->GetWebBrowser() : nullptr;
  return pBrowser ? pBrowser->GetTexture(iWebViewInstance) : nullptr;
}

// Setters with effects -----------------------------------------------------------------------------

void HUDElement::ReleaseFocus() {
  if (pTree) pTree->ForgetFocusOf(this);
}

// Only 0 costs the element its focus; an opacity of 1 keeps it. Raising the opacity later does not
// bring the focus back.
void HUDElement::SetOpacity(unsigned char i) {
  iOpacity = i;
  if (i == 0) ReleaseFocus();
}

void HUDElement::SetVisible(bool b) {
  SetFlag(kFlagVisible, b);
  if (!b) ReleaseFocus();
}

void HUDElement::SetActive(bool b) {
  SetFlag(kFlagActive, b);
  if (!b) ReleaseFocus();
}

void HUDElement::SetSize(Vector2 const& v) {
  if (v.x == vSize.x && v.y == vSize.y) return;
  vSize = v;
  // Both sides must be zero for the focus to go: a size of 0 by 0.5 keeps it.
  if (v.x == 0.0f && v.y == 0.0f) ReleaseFocus();
  InvalidateTextVBCache();
}

void HUDElement::SetZOrder(unsigned char i) {
  // An unchanged order returns here and spares the tree a sort.
  if (i == iZOrder) return;
  iZOrder = i;
  if (pTree) pTree->SortElementsByZOrder();
}

void HUDElement::SetAspectInvariant(bool b) {
  if (b == IsAspectInvariant()) return;
  SetFlag(kFlagAspectInvariant, b);
  InvalidateTextVBCache();
}

// Nothing makes a text vertex cache (the device lays text out every frame), so there is never one
// to empty; the setters still call this where a cached layout would go stale.
void HUDElement::InvalidateTextVBCache() {}

// These setters pass through SetHeld instead of assigning, so the reference counts follow the
// slot. Null empties it, as ReleaseResources does.
void HUDElement::SetBackgroundImage(GFXTexture* p) { RefCounter::SetHeld(pBackgroundImage, p); }
void HUDElement::SetImageSlot(GFXTexture* p) { RefCounter::SetHeld(pImage, p); }
void HUDElement::CheckSetUncheckedIcon(GFXTexture* p) { RefCounter::SetHeld(pUncheckedIcon, p); }
void HUDElement::MovieSetClip(MOVMovie* p) { RefCounter::SetHeld(pMovie, p); }
void HUDElement::RenderMapSetRenderMap(GFXRenderMap* p) { RefCounter::SetHeld(pRenderMap, p); }
void HUDElement::PixelMapSetPixelMap(GFXPixelMap* p) { RefCounter::SetHeld(pPixelMap, p); }
void HUDElement::SetFont(GFXFont* p) { RefCounter::SetHeld(pFont, p); }
void HUDElement::ListSetItemsBackgroundImage(GFXTexture* p) { RefCounter::SetHeld(pItemsImage, p); }
void HUDElement::ListSetItemsBackgroundImageSelected(GFXTexture* p) { RefCounter::SetHeld(pItemsImageSelected, p); }
void HUDElement::ListSetScrollBarImage(unsigned char i, GFXTexture* p) {
  // An index out of range is ignored, and the texture is then not held.
  if (i < kScrollImageCount) RefCounter::SetHeld(apScrollImages[i], p);
}

void HUDElement::SetText(String const& s) {
  if (String::CompareKeys(s, sText) == 0) return;
  sText = s;
  InvalidateTextVBCache();
}

namespace {

// Tells the setters below whether the value really changed, so that setting the same value again
// does not invalidate the text. Floats are compared exactly, and a NaN counts as a change each
// time because it never equals itself.
template <typename T>
bool StoreChanged(T& field, T value) {
  if (field == value) return false;
  field = value;
  return true;
}

}  // namespace

void HUDElement::SetTextHeight(float f) {
  if (StoreChanged(fTextHeight, f)) InvalidateTextVBCache();
}
void HUDElement::SetTextLetterSpacing(float f) {
  if (StoreChanged(fLetterSpacing, f)) InvalidateTextVBCache();
}
void HUDElement::SetTextLineSpacing(float f) {
  if (StoreChanged(fLineSpacing, f)) InvalidateTextVBCache();
}
void HUDElement::SetTextHorizontalAlignment(unsigned char i) {
  if (StoreChanged(iHAlign, i)) InvalidateTextVBCache();
}
void HUDElement::SetTextVerticalAlignment(unsigned char i) {
  if (StoreChanged(iVAlign, i)) InvalidateTextVBCache();
}
void HUDElement::SetTextCase(unsigned char i) {
  if (StoreChanged(iTextCase, i)) InvalidateTextVBCache();
}
void HUDElement::SetTextEncoding(unsigned char i) {
  if (StoreChanged(iEncoding, i)) InvalidateTextVBCache();
}
void HUDElement::SetTextDirection(unsigned char i) {
  if (StoreChanged(iDirection, i)) InvalidateTextVBCache();
}

// Clears the pointers to an action so that none is left dangling. The same action may sit in
// several slots, so the search does not stop at the first match.
void HUDElement::ForgetAction(HUDAction const* pAction) {
  if (!pAction) return;
  if (pActionA == pAction) pActionA = nullptr;
  if (pActionB == pAction) pActionB = nullptr;
  for (HUDAction*& pHandler : apHandlers) {
    if (pHandler == pAction) pHandler = nullptr;
  }
}

void HUDElement::SetWaveMod(unsigned char i, unsigned char iShape, float fBase, float fAmplitude, float fPhase,
                            float fFrequency) {
  if (i >= kWaveCount) return;
  // A wave is allocated on first use and then reused until the destructor deletes it. If memory is
  // short, the slot stays null and the call has no effect.
  if (!apWaves[i] && !NewObject(apWaves[i])) return;
  Wave* pWave = apWaves[i];
  pWave->SetShapeType(static_cast<Wave::ShapeType>(iShape));
  pWave->SetBase(fBase);
  pWave->SetAmplitude(fAmplitude);
  pWave->SetPhase(fPhase);
  pWave->SetFrequency(fFrequency);
}

// Structure ----------------------------------------------------------------------------------------

bool HUDElement::IsDescendantOf(HUDElement const* pAncestor) const {
  // The walk starts at the parent, so an element is not its own descendant; ContainerAddChild
  // tests that case separately. It ends because ContainerAddChild refuses to form a loop.
  for (HUDElement const* p = pParent; p; p = p->pParent) {
    if (p == pAncestor) return true;
  }
  return false;
}

void HUDElement::ContainerAddChild(HUDElement* pChild) {
  if (iType != kTypeContainer) {
    Log::Warning(kLogCategoryNone, "Trying to add a child to an element that is not a container");
    return;
  }
  if (!pChild) return;
  // A container inside its own subtree would make the tree a loop: every walk over it (destruction,
  // drawing, hit tests) would never end.
  if (pChild == this || IsDescendantOf(pChild)) {
    Log::Warning(kLogCategoryNone, "Trying to add an element to a container that it holds");
    return;
  }
  // A top-level element drawn into an offscreen output leaves it first: kept there, it would be
  // drawn twice, and come back to the top level with a parent when the output goes.
  if (!pChild->pParent && pChild->pTree) pChild->pTree->SetElementOffscreenOutput(pChild, String());
  if (pChild->pParent) {
    if (pChild->pParent == this) return;
    // The old parent passes the child to its tree as a top-level element for a moment;
    // RemoveTopLevelElement below takes it out of that list again.
    pChild->pParent->ContainerRemoveChild(pChild);
  }
  if (aChildren.Contains(pChild)) return;
  // The parent link is set only once the list has taken the child. If the list cannot grow, the
  // child is left without a parent instead of pointing at one that does not list it.
  if (aChildren.Add(pChild) == Array<HUDElement*>::kInvalidIndex) return;
  pChild->pParent = this;
  if (pTree) {
    // An element belongs either to the top level or to one container; left in both lists, it would
    // be reached twice.
    pTree->RemoveTopLevelElement(pChild);
    pTree->SortChildElementsByZOrder(this);
  }
}

void HUDElement::ContainerRemoveChild(HUDElement* pChild) {
  if (iType != kTypeContainer) {
    Log::Warning(kLogCategoryNone, "Trying to remove a child from an element that is not a container");
    return;
  }
  // An element that is not a child of this container stops here, so it is not added to the top
  // level by mistake.
  if (!pChild || !aChildren.Remove(pChild)) return;
  pChild->pParent = nullptr;
  if (pTree) {
    pTree->AddTopLevelElement(pChild);
    pTree->SortElementsByZOrder();
  }
}

// Geometry -----------------------------------------------------------------------------------------

Vector2 HUDElement::GetPositionOffsetDependingOfOrigin() const {
  // Gives the way from the anchor point to the element's centre, in half sizes, with y pointing
  // up. With kOriginTopLeft, position (0, 0) and size 0.4 by 0.2, the centre lies at (0.2, -0.1).
  switch (iOrigin) {
    case kOriginLeft: return Vector2(1.0f, 0.0f);
    case kOriginRight: return Vector2(-1.0f, 0.0f);
    case kOriginTop: return Vector2(0.0f, -1.0f);
    case kOriginBottom: return Vector2(0.0f, 1.0f);
    case kOriginTopLeft: return Vector2(1.0f, -1.0f);
    case kOriginTopRight: return Vector2(-1.0f, -1.0f);
    case kOriginBottomLeft: return Vector2(1.0f, 1.0f);
    case kOriginBottomRight: return Vector2(-1.0f, 1.0f);
    default: return Vector2(0.0f, 0.0f);
  }
}

float HUDElement::EffectiveWidth(float fInvAspect, float fParentFactor) const {
  // On a 16:9 view fInvAspect is 0.5625, so a top-level size of 0.5 by 0.5 becomes 0.28125 wide
  // and looks square. The parent's factor makes the same correction for the shape of the
  // containers above.
  return IsAspectInvariant() ? vSize.x * fInvAspect * fParentFactor : vSize.x;
}

// Multiplies height over effective width along the parent chain. A top-level parent 1.0 wide and
// 0.5 high gives 0.5, so an invariant child of width 0.4 at 0.5625 gets 0.4 * 0.5625 * 0.5 =
// 0.1125.
float HUDElement::ComputeAspectFactor(float fInvAspect) const {
  float const fParent = pParent ? pParent->ComputeAspectFactor(fInvAspect) : 1.0f;
  float const fWidth = EffectiveWidth(fInvAspect, fParent);
  // A flat element would hand its children an infinite factor: they keep their parent's.
  return fWidth != 0.0f ? fParent * vSize.y / fWidth : fParent;
}

// Turns a point of this element's frame into one of the parent's, then lets the parent carry on up
// to the top. With a centre origin, position (0.5, 0) and size 1 by 1, the corner (1, 1) becomes
// (1.0, 0.5). fRotation takes no part.
Vector2 HUDElement::LocalToGlobal(Vector2 const& vLocal, float fInvAspect) const {
  float const fParent = pParent ? pParent->ComputeAspectFactor(fInvAspect) : 1.0f;
  float const fWidth = EffectiveWidth(fInvAspect, fParent);
  Vector2 const o = GetPositionOffsetDependingOfOrigin();
  Vector2 const q(vPosition.x + fWidth * vLocal.x * 0.5f + fWidth * o.x * 0.5f,
                  vPosition.y + vSize.y * vLocal.y * 0.5f + vSize.y * o.y * 0.5f);
  return pParent ? pParent->LocalToGlobal(q, fInvAspect) : q;
}

Vector2 HUDElement::GlobalToLocal(Vector2 const& vGlobal, float fInvAspect) const {
  float fFactor = 1.0f;
  return GlobalToLocal(vGlobal, fInvAspect, fFactor);
}

Vector2 HUDElement::GlobalToLocal(Vector2 const& vGlobal, float fInvAspect, float& fFactor) const {
  // The ancestors go first: they bring the point into the parent's frame and leave in fFactor the
  // product that this element's width needs. One pass thus does what LocalToGlobal gets from
  // ComputeAspectFactor at each level.
  Vector2 g = pParent ? pParent->GlobalToLocal(vGlobal, fInvAspect, fFactor) : vGlobal;
  float const fWidth = EffectiveWidth(fInvAspect, fFactor);
  float const h = vSize.y;
  Vector2 const o = GetPositionOffsetDependingOfOrigin();
  Vector2 const c(vPosition.x + fWidth * o.x * 0.5f, vPosition.y + h * o.y * 0.5f);
  // Updated only after the width was worked out from the parent's value; from here on it is the
  // factor for this element's children. A flat element passes its parent's on, as in
  // ComputeAspectFactor.
  if (fWidth != 0.0f) fFactor = h / fWidth * fFactor;
  // A flat element has no frame: its points all lie on its centre line.
  return Vector2(fWidth != 0.0f ? 2.0f * (g.x - c.x) / fWidth : 0.0f, h != 0.0f ? 2.0f * (g.y - c.y) / h : 0.0f);
}

bool HUDElement::CanMatch(HUDElement const* pOther) const {
  // The tree confirms pOther before anything is read through it.
  return pTree && pOther && pTree->IsElementValid(pOther);
}

void HUDElement::MatchCorner(HUDElement const* pOther, Vector2 const& vCorner) {
  if (!CanMatch(pOther)) return;
  float const r = pTree->GetCurrentViewportAspectRatioInv();
  Vector2 const g = pOther->LocalToGlobal(vCorner, r);
  // The corner travels up from the other element and down into this one's parent, the frame
  // vPosition is expressed in. It is the anchor chosen by iOrigin that lands there, not
  // necessarily the centre.
  vPosition = pParent ? pParent->GlobalToLocal(g, r) : g;
}

void HUDElement::MatchExtent(HUDElement const* pOther, bool bWidth) {
  if (!CanMatch(pOther)) return;
  float const r = pTree->GetCurrentViewportAspectRatioInv();
  // Two opposite corners in the parent's frame give the extent by subtraction: x values of 0.75
  // and 0.25 make a width of 0.5.
  Vector2 g1 = pOther->LocalToGlobal(Vector2(1.0f, 1.0f), r);
  Vector2 g2 = pOther->LocalToGlobal(Vector2(-1.0f, -1.0f), r);
  if (pParent) {
    g1 = pParent->GlobalToLocal(g1, r);
    g2 = pParent->GlobalToLocal(g2, r);
  }
  // The other side keeps its value, and SetSize sees to the focus and the text.
  SetSize(bWidth ? Vector2(g1.x - g2.x, vSize.y) : Vector2(vSize.x, g1.y - g2.y));
}

}  // namespace Veldra::EngineCore
