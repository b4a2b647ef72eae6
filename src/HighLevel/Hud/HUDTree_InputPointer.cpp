// The pointer: the pick ray under the cursor, the hit test (the element, its part and the list row
// under a point), the cursor shape, and the first mouse button driving the elements: hover, press,
// click, check, list selection and scrolling, slider drags, and the tree's default click actions.

#include <algorithm>
#include <cmath>

#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Hud/HUDAction.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Input/INPDevice.h"

namespace Veldra::EngineCore {

namespace {

// Finds what lies under the cursor and turns the first mouse button into element behaviour.
// UpdateFromInput_Pointer runs the steps in order: pick ray, hit test, cursor shape, then one of
// two handlers, depending on whether the element found is interactive. Between frames the tree
// remembers the highlighted and the pressed element, the pressed part and fDragReference. That
// last value is set by the press and read by the drag, and its meaning depends on the part
// pressed: a scroll position, a grab offset or 0. Element actions are handed to AddCall as the
// changes are found.
constexpr float kFingerTapTolerance = 0.005f;

// The two types the hit test divides into parts; other types report kSubElementNone.
bool IsListOrSlider(HUDElement const* p) {
  return p->GetType() == HUDElement::kTypeList || p->GetType() == HUDElement::kTypeSlider;
}

// The element's rectangle in its parent's frame (its width scaled by fWidthScale when it keeps its
// aspect), or the ellipse inside it, holds the point. Where the centre lies from the position, in
// half sizes, by origin, is the element's own rule.
inline bool Hits(HUDElement const* p, Vector2 const& vPoint, float fWidthScale) {
  // Example: origin 1 at x 0.5 with width 0.4 has hx 0.2 and its centre at 0.7, so it spans 0.5 to
  // 0.9 and the position is its left edge.
  static float const aOffsets[9][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, -1}, {0, 1}, {1, -1}, {-1, -1}, {1, 1}, {-1, 1}};
  // An origin outside the table counts as 0, the centred one, which keeps the lookup in bounds.
  unsigned char const iOrigin = p->GetOrigin() < 9 ? p->GetOrigin() : 0;
  Vector2 const& s = p->GetSize();
  float hx = s.x * 0.5f;
  float const hy = s.y * 0.5f;
  if (p->IsAspectInvariant()) hx *= fWidthScale;
  Vector2 const& q = p->GetPosition();
  float const cx = q.x + aOffsets[iOrigin][0] * hx;
  float const cy = q.y + aOffsets[iOrigin][1] * hy;
  // The edges count as inside. The ellipse test runs only for points that pass this cheaper box
  // test.
  if (vPoint.x < cx - hx || vPoint.x > cx + hx || vPoint.y < cy - hy || vPoint.y > cy + hy) return false;
  return p->GetShapeType() != HUDElement::kShapeEllipsoid || vPoint.InInsideEllipsoid(Vector2(cx, cy), Vector2(hx, hy));
}

}  // namespace

// Builds the ray that the mouse messages carry. Without an active camera that has camera
// attributes, the previous ray stays in place.
void HUDTree::UpdatePickRay(GamePlayer* pPlayer) {
  Object* pCamera = pPlayer->GetActiveCamera();
  ObjectCameraAttributes* pAttributes = pCamera ? pCamera->GetCameraAttributes() : nullptr;
  if (!pAttributes) return;
  // The cursor can lie outside the viewport, so it is held to the -1..1 range before being
  // unprojected.
  float x = std::clamp(vCursor.x, -1.0f, 1.0f);
  float y = std::clamp(vCursor.y, -1.0f, 1.0f);
  INPDevice const* pDevice = Kernel::GetInstance()->GetInputDevice();
  switch (pDevice ? pDevice->GetViewportRotation() : 0) {
    // Turns the cursor to match a rotated viewport. For (0.5, 0.2), 90 gives (0.2, -0.5), -90
    // gives (-0.2, 0.5) and 180 gives (-0.5, -0.2).
    case 90: std::swap(x, y), y = -y; break;
    case -90: std::swap(x, y), x = -x; break;
    case 180: x = -x, y = -y; break;
    default: break;
  }
  float const fClipMin = pAttributes->GetClipMin();
  Vector3 vPoint;
  pAttributes->UnProjectPoint(vPoint, Vector3(x, y, -fClipMin));
  Vector3 const vEye = pCamera->GetTransform().GetTranslation(Transform::kSpaceGlobal);
  Vector3 vDirection = vPoint - vEye;
  vDirection.Normalize();
  // The ray starts the near clip distance away from the eye, not at the eye itself, and runs 100
  // units from there.
  vRayOrigin = vEye + vDirection * fClipMin;
  vRayEnd = vRayOrigin + vDirection * 100.0f;
}

// Hit test -----------------------------------------------------------------------------------------

bool HUDTree::HitsElement(HUDElement const* p, Vector2 const& vPoint, float fFactor) const {
  // Top-level elements need the inverse aspect ratio alone; inside containers fFactor adds the
  // proportions of the containers passed on the way down.
  return Hits(p, vPoint, fAspectRatioInv * fFactor);
}

// The same search for callers that want the element only; the part and the row are dropped.
HUDElement* HUDTree::FindUnderCoordElement(Vector2 const& vPoint) const {
  unsigned char iSub = 0;
  int iParam = -1;
  return FindUnderCursorElement(vPoint, iSub, iParam);
}

// Picks a top-level element first and only then looks inside it, so a child competes with its
// siblings and not with other top-level elements. Both outputs are reset at the start, so a miss
// leaves no values from an earlier call.
HUDElement* HUDTree::FindUnderCursorElement(Vector2 const& vPoint, unsigned char& iSub, int& iParam) const {
  iSub = kSubElementNone;
  iParam = -1;
  HUDElement* pFound = nullptr;
  // The top-level list and the containers' children hold only elements of the set: the tree takes
  // them out when they go. The element hit with the highest z order wins, the later of two equal
  // ones: in a list sorted by z order, the last one hit, which a search from the end meets first.
  auto const Eligible = [&](HUDElement const* p) {
    // One masked comparison checks two flags: visible must be set and ignored-by-mouse must be
    // clear.
    return (p->GetFlags() & (HUDElement::kFlagVisible | HUDElement::kFlagIgnoredByMouse)) == HUDElement::kFlagVisible &&
           p->GetOpacity() != 0 && Hits(p, vPoint, fAspectRatioInv);
  };
  if (bTopLevelSorted) {
    for (unsigned int i = aTopLevel.GetCount(); i-- > 0 && !pFound;) {
      if (Eligible(aTopLevel[i])) pFound = aTopLevel[i];
    }
  } else {
    for (unsigned int i = 0; i < aTopLevel.GetCount(); ++i) {
      HUDElement* p = aTopLevel[i];
      // Using >= lets the later of two equal z orders win, so this scan gives the same answer as
      // the sorted search above.
      if (Eligible(p) && (!pFound || p->GetZOrder() >= pFound->GetZOrder())) pFound = p;
    }
  }
  if (!pFound) return nullptr;
  if (pFound->GetType() == HUDElement::kTypeContainer) pFound = FindUnderCursorChild(vPoint, pFound, 1.0f);
  // The part and the row are found from the original point, not from a container's local one,
  // because GlobalToLocal does the whole conversion from global space.
  iSub = FindUnderCursorSubElement(pFound, vPoint);
  if (iSub == kSubElementListItems) iParam = FindUnderCursorListItem(pFound, vPoint);
  return pFound;
}

// Searches a container's children in its own frame and recurses into a child container. The
// container itself is the result when no child is hit, so the caller never gets null.
HUDElement* HUDTree::FindUnderCursorChild(Vector2 const& vPoint, HUDElement* pContainer, float fFactor) const {
  Vector2 const s = pContainer->GetSize();
  if (s.x == 0.0f || s.y == 0.0f) return pContainer;
  // The point in the container's frame (-1..1 across it).
  float fWidth = s.x;
  if (pContainer->IsAspectInvariant()) fWidth *= fAspectRatioInv * fFactor;
  // The width is tested again because the aspect scaling may have made it zero, and it is a
  // divisor below.
  if (fWidth == 0.0f) return pContainer;
  Vector2 const o = pContainer->GetPositionOffsetDependingOfOrigin();
  Vector2 const c(pContainer->GetPosition().x + o.x * fWidth * 0.5f, pContainer->GetPosition().y + o.y * s.y * 0.5f);
  // With the centre at 0 and a width of 0.5, a point at 0.125 becomes 0.125 / 0.5 * 2 = 0.5,
  // halfway from the centre to the right edge.
  Vector2 const vLocal((vPoint.x - c.x) / fWidth * 2.0f, (vPoint.y - c.y) / s.y * 2.0f);
  // Carries the container's height-to-width proportion down, so that a child keeping its aspect is
  // measured correctly in the stretched frame. A container 1.0 wide and 0.5 high turns a factor of
  // 1 into 0.5.
  float const fChildFactor = fFactor * s.y / fWidth;
  HUDElement* pFound = nullptr;
  for (unsigned int i = 0; i < pContainer->ContainerGetChildCount(); ++i) {
    HUDElement* p = pContainer->ContainerGetChildAt(i);
    if (!p->IsVisible() || p->IsIgnoredByMouse() || p->GetOpacity() == 0) continue;
    if (p->GetSize().x == 0.0f || p->GetSize().y == 0.0f) continue;
    if (!HitsElement(p, vLocal, fChildFactor)) continue;
    // Children are not assumed to be sorted, so all are compared, and the later one wins a tie.
    if (!pFound || p->GetZOrder() >= pFound->GetZOrder()) pFound = p;
  }
  if (!pFound) return pContainer;
  if (pFound->GetType() == HUDElement::kTypeContainer) {
    return FindUnderCursorChild(vLocal, pFound, fChildFactor);
  }
  return pFound;
}

Vector2 HUDTree::FindElementSpaceMousePos(Vector2 const& vPoint, HUDElement const* p, float& fFactor) const {
  return p->GlobalToLocal(vPoint, fAspectRatioInv, fFactor);
}

unsigned char HUDTree::FindUnderCursorSubElement(HUDElement const* p, Vector2 const& vGlobal) const {
  if (!IsListOrSlider(p)) return kSubElementNone;
  Vector2 const l = p->GlobalToLocal(vGlobal, fAspectRatioInv);
  // Moves the local -1..1 range to 0..1, the range the scroll bar and thumb rectangles use; v
  // grows upwards.
  float const u = l.x * 0.5f + 0.5f;
  float const v = l.y * 0.5f + 0.5f;
  if (p->GetType() == HUDElement::kTypeList) {
    // The scroll bar is a strip on the right: with a width of 0.1, u below 0.9 belongs to the
    // rows. With selection disabled that area is no part at all, so a press there starts no finger
    // scrolling either.
    if (u < 1.0f - p->ListGetVScrollBarWidth()) {
      return p->ListIsSelectionDisabled() ? kSubElementNone : kSubElementListItems;
    }
    float const a = p->ListGetVScrollBarArrowsHeight();
    // The arrows are tested before the thumb and win where they overlap. The track between them
    // and the thumb is no part.
    if (v >= 1.0f - a) return kSubElementListScrollUp;
    if (v <= a) return kSubElementListScrollDown;
    if (v >= p->ListGetVScrollBarForegroundMin().y && v <= p->ListGetVScrollBarForegroundMax().y) {
      return kSubElementListScrollThumb;
    }
    return kSubElementNone;
  }
  // The thumb's rectangle depends on the slider's proportions, so its height over its width is
  // passed in. SliderDrag must use the same value to work with the same thumb.
  float const k = Math::InvIfNotNull(p->GetSize().x) * p->GetSize().y;
  Vector2 const a = p->SliderGetThumbMin(k);
  Vector2 const b = p->SliderGetThumbMax(k);
  return u >= a.x && u <= b.x && v >= a.y && v <= b.y ? kSubElementSliderThumb : kSubElementNone;
}

int HUDTree::FindUnderCursorListItem(HUDElement const* p, Vector2 const& vGlobal) const {
  if (p->GetType() != HUDElement::kTypeList || p->GetSize().x == 0.0f || p->GetSize().y == 0.0f) return -1;
  float const v = p->GlobalToLocal(vGlobal, fAspectRatioInv).y * 0.5f + 0.5f;
  float fOffset = 0.0f, fLastHidden = 0.0f;
  int const iFirst = p->ListGetFirstVisibleItem(fOffset);
  int const iLast = p->ListGetLastVisibleItem(fLastHidden);
  if (iFirst < 0 || iLast < iFirst) return -1;
  float const h = p->ListGetItemsHeight();
  for (int k = 0; k <= iLast - iFirst; ++k) {
    // Compares v with the lower edge of row k, from the top down. With h 0.25, an offset of 0.5
    // and v 0.7, row 0 ends at 0.875 and row 1 at 0.625, so the result is iFirst + 1.
    if (1.0f - h * float(k) - h + h * fOffset <= v) return iFirst + k;
  }
  // The point is below the last visible row; callers must treat -1 as no row before using it as an
  // index.
  return -1;
}

// Interaction --------------------------------------------------------------------------------------

bool HUDTree::IsInteractive(HUDElement const* p) const {
  if (!p || !p->IsFocusable() || !p->IsActive()) return false;
  HUDElement const* pModal = GetModalElement();
  // While a modal element is open, only that element and its descendants react to the pointer.
  return !pModal || p == pModal || p->IsDescendantOf(pModal);
}

void HUDTree::UpdateFromInput_Pointer(GamePlayer* pPlayer) {
  UpdatePickRay(pPlayer);
  // The old element must be saved before the search overwrites pUnderCursor; it is needed for the
  // leave call at the end.
  HUDElement* pOld = pUnderCursor;
  pUnderCursor = FindUnderCursorElement(vCursor, iUnderCursorSub, iUnderCursorParam);
  bool const bInteractive = IsInteractive(pUnderCursor);
  UpdateCursorShape(bInteractive);
  if (bInteractive) RunPointerOverInteractive(pUnderCursor);
  else RunPointerOverNothing();
  // The old pointer comes from an earlier frame, so it is checked with IsElementValid before use.
  // The Contains test keeps a leave action that is already waiting from being listed twice.
  if (!bInteractive && pOld && IsElementValid(pOld)) {
    HUDAction* pLeave = pOld->GetEventHandlerOnMouseLeave();
    if (pLeave && !aCallList.Contains(pLeave)) aCallList.Add(pLeave);
  }
}

void HUDTree::UpdateCursorShape(bool bInteractive) {
  if (iForcedCursorShape != kCursorShapeNone) {
    iCursorShape = iForcedCursorShape;
    return;
  }
  HUDElement const* p = nullptr;
  unsigned char iSub = kSubElementNone;
  // While the button is held the pressed element decides the shape, even when the cursor has moved
  // off it. With the button up, the interactive element under the cursor decides.
  if (aButtonDown[0] && pPressed) {
    p = pPressed;
    iSub = iPressedSub;
  } else if (!aButtonDown[0] && bInteractive) {
    p = pUnderCursor;
    iSub = iUnderCursorSub;
  }
  // With no deciding element the shape stays as it was.
  if (!p) return;
  if (IsListOrSlider(p)) {
    if (p == pPressed && aButtonDown[0]) iCursorShape = iSub != kSubElementNone ? kCursorShapeHandPointing : kCursorShapeDefault;
    else if (iSub == kSubElementNone) iCursorShape = kCursorShapeDefault;
    else if (iSub == kSubElementListItems && iUnderCursorParam == -1) iCursorShape = kCursorShapeNone;
    else iCursorShape = kCursorShapeHandPointing;
  } else if (p->GetType() == HUDElement::kTypeEdit) {
    iCursorShape = kCursorShapeIBeam;
  } else {
    iCursorShape = kCursorShapeHandPointing;
  }
}

// Handles hover changes first, then exactly one of press, hold, or release and idle; the first two
// return early. The hover part must run first because it compares with pHilighted, which each of
// the later parts overwrites.
void HUDTree::RunPointerOverInteractive(HUDElement* e) {
  bool const bDown = aButtonDown[0] != 0;
  if (e != pHilighted) {
    if (bDown) {
      // During a hold, moving to another element only leaves the highlighted one. Coming back to
      // the pressed element enters it again.
      if (e != pPressed) {
        if (pHilighted) AddCall(pHilighted->GetEventHandlerOnMouseLeave());
      } else {
        AddCall(pPressed->GetEventHandlerOnMouseEnter());
      }
    } else {
      if (pHilighted) AddCall(pHilighted->GetEventHandlerOnMouseLeave());
      AddCall(e->GetEventHandlerOnMouseEnter());
    }
  }
  unsigned char const iType = e->GetType();
  if (aButtonPressed[0]) {
    // A press gives the element the focus and makes it the target of the whole hold; later frames
    // act on pPressed, whatever lies under the cursor.
    pFocused = pClicked = pPressed = pHilighted = e;
    iPressedSub = iUnderCursorSub;
    if (iType == HUDElement::kTypeButton) {
      AddCall(e->ButtonGetOnClickAction());
    } else if (iType == HUDElement::kTypeEdit) {
      e->EditSetCursorPos(e->EditGetCursorPos());
    } else if (iType == HUDElement::kTypeList) {
      // With finger scrolling a press may be the start of a drag, so only the scroll position is
      // stored and selection waits for the release. Without it the row is toggled at once.
      if (iUnderCursorSub == kSubElementListItems && e->ListIsFingerScrollingEnabled()) {
        fDragReference = e->ListGetVScrollPos();
      } else if (iUnderCursorSub == kSubElementListItems) {
        if (iUnderCursorParam != -1 && e->ListToggleSelectItemAt(static_cast<unsigned int>(iUnderCursorParam))) {
          AddCall(e->ListGetOnSelectionChangedAction());
        }
      } else if (iUnderCursorSub == kSubElementListScrollThumb) {
        Vector2 const a = e->ListGetVScrollBarForegroundMin();
        Vector2 const b = e->ListGetVScrollBarForegroundMax();
        float const y0 = e->LocalToGlobal(Vector2(a.x * 2.0f - 1.0f, a.y * 2.0f - 1.0f), fAspectRatioInv).y;
        float const y1 = e->LocalToGlobal(Vector2(b.x * 2.0f - 1.0f, b.y * 2.0f - 1.0f), fAspectRatioInv).y;
        // Stores how far from the thumb's centre it was grabbed, so it does not jump to the
        // cursor. A thumb from 0.2 to 0.4 grabbed at 0.35 gives 0.05.
        fDragReference = vCursor.y - (y0 + y1) * 0.5f;
      } else if (iUnderCursorSub == kSubElementListScrollUp) {
        e->ListScrollUp();
      } else if (iUnderCursorSub == kSubElementListScrollDown) {
        e->ListScrollDown();
      }
    } else if (iType == HUDElement::kTypeSlider) {
      fDragReference = 0.0f;
      // A press beside the thumb moves it to the cursor at once and goes on as a thumb drag, which
      // is why both part fields are changed.
      if (iUnderCursorSub != kSubElementSliderThumb) {
        iPressedSub = iUnderCursorSub = kSubElementSliderThumb;
        SliderDrag(e);
      }
    }
    return;
  }
  if (bDown) {
    pFocused = pClicked = pPressed;
    pHilighted = e;
    if (!pPressed) return;
    // A list whose scroll range is practically zero has nothing to scroll and is left alone.
    if (pPressed->GetType() == HUDElement::kTypeList && iPressedSub == kSubElementListItems &&
        pPressed->ListIsFingerScrollingEnabled() && pPressed->ListGetVScrollRange() > 1e-6f) {
      ListFingerScroll(pPressed);
    } else if (pPressed->GetType() == HUDElement::kTypeList && iPressedSub == kSubElementListScrollThumb) {
      ListDragThumb(pPressed);
    } else if (pPressed->GetType() == HUDElement::kTypeSlider && iPressedSub == kSubElementSliderThumb) {
      SliderDrag(pPressed);
    }
    return;
  }
  if (aButtonReleased[0]) {
    // A click counts only when the button is released on the element it was pressed on. For a
    // finger-scrolled list, the scroll position must also have moved less than 0.005 since the
    // press; otherwise the gesture was a scroll and selects nothing.
    if (pPressed && pPressed == e) {
      if (iType == HUDElement::kTypeButton) {
        AddCall(e->ButtonGetOnClickedAction());
      } else if (iType == HUDElement::kTypeCheck) {
        bool const bWasChecked = e->CheckIsChecked();
        e->CheckSetChecked(!bWasChecked);
        AddCall(bWasChecked ? e->CheckGetOnUncheckedAction() : e->CheckGetOnCheckedAction());
      } else if (iType == HUDElement::kTypeList && iUnderCursorSub == kSubElementListItems &&
                 e->ListIsFingerScrollingEnabled() &&
                 std::fabs(e->ListGetVScrollPos() - fDragReference) < kFingerTapTolerance && iUnderCursorParam != -1 &&
                 e->ListToggleSelectItemAt(static_cast<unsigned int>(iUnderCursorParam))) {
        AddCall(e->ListGetOnSelectionChangedAction());
      }
    }
    // While held, only the pressed element is entered: the element a hold ends on is entered now,
    // also when the press began on nothing, or its leave would come without an enter.
    if (e != pPressed) AddCall(e->GetEventHandlerOnMouseEnter());
  }
  // Reached on release and on each frame with the button up, so no pressed element outlives the
  // hold. The release code above still needs pPressed and must stay before this.
  pClicked = pPressed = nullptr;
  iPressedSub = kSubElementNone;
  pHilighted = e;
}

// Runs when the cursor is over no element or over one that is not interactive. Hover ends here,
// but a hold keeps its pressed element, so a drag can go on.
void HUDTree::RunPointerOverNothing() {
  bool const bDown = aButtonDown[0] != 0;
  if (pHilighted && pHilighted != pUnderCursor && (!bDown || pHilighted == pPressed)) {
    AddCall(pHilighted->GetEventHandlerOnMouseLeave());
  }
  if (bDown) {
    if (aButtonPressed[0]) {
      // A press that begins on nothing takes the focus away and leaves the hold without a target.
      pFocused = pClicked = pPressed = pHilighted = nullptr;
      iPressedSub = kSubElementNone;
    }
    // A thumb or slider drag goes on off the element; finger scrolling does not.
    if (pPressed && pPressed->GetType() == HUDElement::kTypeList && iPressedSub == kSubElementListScrollThumb) {
      ListDragThumb(pPressed);
    } else if (pPressed && pPressed->GetType() == HUDElement::kTypeSlider && iPressedSub == kSubElementSliderThumb) {
      SliderDrag(pPressed);
    }
  } else {
    pClicked = pPressed = pHilighted = nullptr;
    iPressedSub = kSubElementNone;
  }
  // The tree's default actions belong to presses and releases that meet no interactive element;
  // the release does not ask where the press began.
  if (aButtonPressed[0]) AddCall(pDefaultOnClick);
  else if (aButtonReleased[0]) AddCall(pDefaultOnClicked);
  // Cleared even during a hold, so that returning to the pressed element counts as a hover change
  // and enters it again.
  pHilighted = nullptr;
}

// Drags --------------------------------------------------------------------------------------------

void HUDTree::ListFingerScroll(HUDElement* p) {
  float const fTop = p->LocalToGlobal(Vector2(1.0f, 1.0f), fAspectRatioInv).y;
  float const fBottom = p->LocalToGlobal(Vector2(-1.0f, -1.0f), fAspectRatioInv).y;
  // The height of the rows beyond the visible part, in list heights: ten rows of 0.25 give 2.5 - 1
  // = 1.5.
  float const fRows = p->ListGetItemsHeight() * float(p->ListGetItemCount()) - 1.0f;
  // The position is computed from the press point and the stored start, not added up frame by
  // frame, so errors do not pile up. With a list height of 1, a range of 1 and 1.5 hidden, moving
  // up by 0.3 adds 0.3 / 1.5 = 0.2.
  p->ListSetVScrollPos(Math::InvIfNotNull(fTop - fBottom) * (vCursor.y - aButtonPressPosition[0].y) *
                           p->ListGetVScrollRange() * Math::InvIfNotNull(fRows) +
                       fDragReference);
}

void HUDTree::ListDragThumb(HUDElement* p) {
  float const fRange = p->ListGetVScrollRange();
  Vector2 const a = p->ListGetVScrollBarForegroundMin();
  Vector2 const b = p->ListGetVScrollBarForegroundMax();
  float const fThumb = p->LocalToGlobal(Vector2(b.x * 2.0f - 1.0f, b.y * 2.0f - 1.0f), fAspectRatioInv).y -
                       p->LocalToGlobal(Vector2(a.x * 2.0f - 1.0f, a.y * 2.0f - 1.0f), fAspectRatioInv).y;
  Vector2 const m = p->ListGetVScrollBarBackgroundMin();
  // The thumb's centre can travel from half a thumb below the upper arrow to half a thumb above
  // the bottom of the track.
  float const fTop = p->LocalToGlobal(Vector2(1.0f, 1.0f - 2.0f * p->ListGetVScrollBarArrowsHeight()), fAspectRatioInv).y -
                     fThumb * 0.5f;
  float const fBottom =
      p->LocalToGlobal(Vector2(m.x * 2.0f - 1.0f, m.y * 2.0f - 1.0f), fAspectRatioInv).y + fThumb * 0.5f;
  // The cursor less the grab offset is the wanted thumb centre, measured down from the top. With
  // limits of 0.8 and -0.8, a cursor at 0.4, no offset and a range of 1, the position is 0.4 / 1.6
  // = 0.25.
  p->ListSetVScrollPos(Math::InvIfNotNull(fTop - fBottom) * (fTop - vCursor.y + fDragReference) * fRange);
}

void HUDTree::SliderDrag(HUDElement* p) {
  unsigned char const iType = p->SliderGetType();
  if (iType > HUDElement::kSliderTopToBottom) return;
  float fFactor = 1.0f;
  Vector2 const l = FindElementSpaceMousePos(vCursor, p, fFactor);
  float const u = l.x * 0.5f + 0.5f;
  float const v = l.y * 0.5f + 0.5f;
  float const k = Math::InvIfNotNull(p->GetSize().x) * p->GetSize().y;
  Vector2 const a = p->SliderGetThumbMin(k);
  Vector2 const b = p->SliderGetThumbMax(k);
  bool const bHorizontal = iType == HUDElement::kSliderLeftToRight || iType == HUDElement::kSliderRightToLeft;
  float const h = bHorizontal ? (b.x - a.x) * 0.5f : (b.y - a.y) * 0.5f;
  // The thumb's centre moves between h and 1 - h, and t maps that stretch to 0..1. With h 0.1 and
  // u 0.3, t is 0.2 / 0.8 = 0.25.
  float const t = ((bHorizontal ? u : v) + fDragReference - h) * Math::InvIfNotNull((1.0f - h) - h);
  float const fMin = float(p->SliderGetRangeMin());
  float const fMax = float(p->SliderGetRangeMax());
  float const fSpan = fMax - fMin;
  // The two other directions count down from the maximum: for a range of 0 to 100, t 0.25 gives 25
  // here and 75 there.
  float const fValue = iType == HUDElement::kSliderLeftToRight || iType == HUDElement::kSliderBottomToTop
                           ? fMin + t * fSpan
                           : fMax - t * fSpan;
  short const iBefore = p->SliderGetValue();
  p->SliderSetValue(static_cast<short>(Math::FloatToInt(Math::GetNearestInteger(fValue))));
  // The value is read back after setting it, so the action is called only when the stored value
  // differs, not on each frame of a drag.
  if (p->SliderGetValue() != iBefore) AddCall(p->SliderGetOnChangedAction());
}

}  // namespace Veldra::EngineCore
