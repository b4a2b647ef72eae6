// One HUD element and its subtree: opacity, rectangle, culling, pixel snapping, weighted colours,
// background, content by kind, border, children.

#include <cmath>

#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Rendering/RendererHUDManager.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXFont.h"
#include "LowLevel/Graphics/GFXPixelMap.h"
#include "LowLevel/Graphics/GFXRenderMap.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Movie/MOVMovie.h"
#include "LowLevel/Video/VIDDevice.h"

namespace Veldra::EngineCore {

namespace {

// Below this an opacity or a weighted alpha counts as nothing. The smallest opacity byte, 1, gives
// about 0.0039; two such levels nested give 0.000015 and still draw, while a third falls to
// 0.00000006 and is dropped.
constexpr float kTiny = 0.000001f;

float AlphaShare(GFXColor c) { return float(c.GetA()) / 255.0f; }

// The clamp comes before the alpha is stored, so a product outside 0..1 ends at the nearer limit.
// The colour comes in by value, which leaves the element's own unchanged.
GFXColor WithAlpha(GFXColor c, float a) {
  c.SetAF(a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a));
  return c;
}

// Rounds a coordinate to whole pixels counted from the screen centre, then adds half a pixel. With
// s = 1/800 and sInv = 800, c = 0.1 gives 40, then 40.5, and comes back as 0.10125. A pixel size
// of zero leaves the coordinate as it is.
float SnapToPixel(float c, float s, float sInv) {
  if (s == 0.0f) return c;
  return (std::round(c * 0.5f * sInv) + 0.5f) * 2.0f * s;
}

}  // namespace

// Fills and outlines both come through here, so they share the element's rotation, blend mode and
// shape. The cuts are shares taken off the left, right, top and bottom, in that order.
// DrawTreeElement does not look at the result: an unknown shape type draws nothing and the
// element's other steps go on.
bool RendererHUDManager::DrawShape(GFXDevice* pDevice, HUDElement const* e, Vector2 const& vMin, Vector2 const& vMax,
                                   bool bFilled, GFXColor oColor, GFXTexture const* pTexture, float const aCuts[4],
                                   Vector2 const& vOffset, Vector2 const& vScale, unsigned char iWrapU,
                                   unsigned char iWrapV) {
  switch (e->GetShapeType()) {
    case HUDElement::kShapeRectangle:
      pDevice->Draw2DRectangle(vMin, vMax, e->GetRotation(), bFilled, oColor, e->GetBlendMode(), pTexture, aCuts[0],
                               aCuts[1], aCuts[2], aCuts[3], vOffset.x, vOffset.y, vScale.x, vScale.y, iWrapU, iWrapV, 1);
      return true;
    case HUDElement::kShapeRoundRectangle:
      pDevice->Draw2DRoundRectangle(vMin, vMax, e->GetRotation(), bFilled, oColor, e->GetBlendMode(), pTexture,
                                    aCuts[0], aCuts[1], aCuts[2], aCuts[3], vOffset.x, vOffset.y, vScale.x, vScale.y,
                                    iWrapU, iWrapV, 1, e->GetShapeRoundRectangleFactor());
      return true;
    case HUDElement::kShapeEllipsoid:
      pDevice->Draw2DEllipsoid(vMin, vMax, e->GetRotation(), bFilled, oColor, e->GetBlendMode(), pTexture, aCuts[0],
                               aCuts[1], aCuts[2], aCuts[3], vOffset.x, vOffset.y, vScale.x, vScale.y, iWrapU, iWrapV, 1);
      return true;
    default: return false;
  }
}

// Draws the text in one or two passes, the shadow first so that the text covers it. iCursor is
// kNone16 where no caret is wanted.
void RendererHUDManager::DrawText(GFXDevice* pDevice, HUDElement const* e, GFXFont* pFont, char const* pText,
                                  Vector2 const& vMin, Vector2 const& vMax, GFXColor oColor, GFXColor oShadow,
                                  bool bShadow, unsigned short iCursor, GFXColor oCursorColor) {
  bool const bUTF8 = e->GetTextEncoding() == HUDElement::kEncodingUTF8;
  bool const bRTL = e->GetTextDirection() == HUDElement::kDirectionRightToLeft;
  bool const bFixed = e->GetTextCase() == HUDElement::kCaseFixed;
  if (bShadow) {
    // Right and down in the -1..1 frame, whatever the text height: on a view 800 pixels wide,
    // 0.003 is 1.2 pixels.
    Vector2 const vShift(0.003f, -0.006f);
    pDevice->Draw2DText(vMin + vShift, vMax + vShift, e->GetRotation(), pText, bUTF8, bRTL, pFont, oShadow,
                        e->GetBlendMode(), e->GetTextHeight(), e->GetTextHorizontalAlignment(),
                        e->GetTextVerticalAlignment(), bFixed, e->GetTextLetterSpacing(), e->GetTextLineSpacing(),
                        HUDElement::kNone16, GFXColor(0u), HUDElement::kNone16, HUDElement::kNone16, 0.0f, 0.0f, 0.0f,
                        0.0f, e->IsTextAntialiased(), false, e->GetTextVBCache());
  }
  pDevice->Draw2DText(vMin, vMax, e->GetRotation(), pText, bUTF8, bRTL, pFont, oColor, e->GetBlendMode(),
                      e->GetTextHeight(), e->GetTextHorizontalAlignment(), e->GetTextVerticalAlignment(), bFixed,
                      e->GetTextLetterSpacing(), e->GetTextLineSpacing(), iCursor, oCursorColor,
                      e->EditGetSelectionStart(), e->EditGetSelectionEnd(), 0.0f, 0.0f, 0.0f, 0.0f,
                      e->IsTextAntialiased(), false, e->GetTextVBCache());
}

// Places, weighs and draws the element, then calls itself for a container's children with this
// element's centre as their offset and its half extents as their scale. With no origin offset, a
// child of size 2 at position 0 therefore fills its parent, and one at x = 1 is centred on the
// parent's right edge. The steps run from back to front, so their order decides what covers what.
void RendererHUDManager::DrawTreeElement(HUDElement const* e, Vector2 const& vOffset, Vector2 const& vScale,
                                         float fParentOpacity) {
  GFXDevice* pDevice = pRenderer ? pRenderer->GetDevice() : nullptr;
  HUDTree const* pTree = e->GetTree();
  if (!pDevice || !pTree) return;

  // 1. Opacity.
  float o = float(e->GetOpacity()) / 255.0f * fParentOpacity;
  // The wave multiplies an opacity already weighted by the parents. A product of zero or less ends
  // the subtree; one above 1 is held there, so 0.5 under a wave of 3 gives 1 and not 1.5, for the
  // children too.
  if (Wave const* pWave = e->GetOpacityWaveMod()) {
    o *= pWave->Evaluate(pTree->GetAnimTime());
    if (o <= 0.0f) return;
    if (o >= 1.0f) o = 1.0f;
  }
  if (o < kTiny) return;

  // 2. Rectangle.
  Vector2 const& vPosition = e->GetPosition();
  Vector2 const& vSize = e->GetSize();
  Vector2 c(vPosition.x * vScale.x + vOffset.x, vPosition.y * vScale.y + vOffset.y);
  float hw = vSize.x * vScale.x * 0.5f;
  float const hh = vSize.y * vScale.y * 0.5f;
  // The width is derived from the height scale here, so that the parent's and the viewport's
  // proportions do not stretch the element. A size of 0.5 by 0.5 at scale 1 with fAspectRatioInv =
  // 0.5 gives hw = 0.125 and hh = 0.25, a square on a view twice as wide as high. A zero height
  // gives a zero width.
  if (e->IsAspectInvariant()) {
    hw = vSize.y * vScale.y * (vSize.x * Math::InvIfNotNull(vSize.y)) * fAspectRatioInv * 0.5f;
  }
  // The origin shifts the centre by half extents, so this has to follow the aspect correction of
  // hw. An x of 1 moves the centre right by half the width, which makes the position the left
  // edge.
  Vector2 const vOrigin = e->GetPositionOffsetDependingOfOrigin();
  c = Vector2(c.x + hw * vOrigin.x, c.y + hh * vOrigin.y);
  Vector2 vMin(c.x - hw, c.y - hh);
  Vector2 vMax(c.x + hw, c.y + hh);

  // 3. Culling.
  if (vMax.x < -1.0f || vMin.x > 1.0f || vMax.y < -1.0f || vMin.y > 1.0f) return;

  // 4. Pixel snapping.
  if (e->IsAdjustedToNearestPixels()) {
    // Just the drawn edges are snapped. c, hw and hh keep their exact values for the children, so
    // rounding does not add up from level to level.
    Vector2 const& s = pDevice->GetViewportPixelSize();
    Vector2 const& sInv = pDevice->GetViewportPixelSizeInv();
    vMin = Vector2(SnapToPixel(vMin.x, s.x, sInv.x), SnapToPixel(vMin.y, s.y, sInv.y));
    vMax = Vector2(SnapToPixel(vMax.x, s.x, sInv.x), SnapToPixel(vMax.y, s.y, sInv.y));
  }

  // 5. Colours: alpha shares squared, weighted by the opacity.
  float const fa = AlphaShare(e->GetForegroundColor());
  float const ba = AlphaShare(e->GetBackgroundColor());
  float const da = AlphaShare(e->GetBorderColor());
  float const sa = AlphaShare(pTree->GetDefaultTextShadowColor());
  // An alpha byte of 128 is a share of 0.502, squared 0.252; at an opacity of 0.5 the colour is
  // drawn with 0.126.
  GFXColor const oForeground = WithAlpha(e->GetForegroundColor(), fa * fa * o);
  GFXColor const oBackground = WithAlpha(e->GetBackgroundColor(), ba * ba * o);
  GFXColor const oBorder = WithAlpha(e->GetBorderColor(), da * da * o);
  // The text's own alpha share goes into the shadow as well, so that transparent text casts none.
  GFXColor const oShadow = WithAlpha(pTree->GetDefaultTextShadowColor(), sa * sa * fa * o);
  bool const bBackground = ba * o > kTiny;
  bool const bBorder = da * o > kTiny;
  bool const bShadow = sa * fa * o > kTiny;
  float const aNoCuts[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  Vector2 const vZero(0.0f, 0.0f);
  Vector2 const vOne(1.0f, 1.0f);

  // 6. Background; a progress bar cuts away what its value does not fill.
  if (bBackground) {
    float aCuts[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    if (e->GetType() == HUDElement::kTypeProgress) {
      // The unfilled share is cut from the side the bar grows towards: a left-to-right bar at 64
      // of 255 loses about 0.749 of its width on the right. At 255 nothing is cut, and an unknown
      // direction leaves the bar full.
      float const fEmpty = 1.0f - float(e->ProgressGetValue()) / 255.0f;
      switch (e->ProgressGetType()) {
        case HUDElement::kProgressLeftToRight: aCuts[1] = fEmpty; break;
        case HUDElement::kProgressRightToLeft: aCuts[0] = fEmpty; break;
        case HUDElement::kProgressBottomToTop: aCuts[2] = fEmpty; break;
        case HUDElement::kProgressTopToBottom: aCuts[3] = fEmpty; break;
        default: break;
      }
    }
    DrawShape(pDevice, e, vMin, vMax, true, oBackground, e->GetBackgroundImage(), aCuts,
              e->GetBackgroundImageOffset(), e->GetBackgroundImageScale(), e->GetBackgroundImageWrapU(),
              e->GetBackgroundImageWrapV());
  }
  // 7. A slider's border lies beneath its thumb.
  if (e->GetType() == HUDElement::kTypeSlider && bBorder) {
    DrawShape(pDevice, e, vMin, vMax, false, oBorder, nullptr, aNoCuts, vZero, vOne, 1, 1);
  }

  // 8. Content.
  float const k = (hw != 0.0f ? hh / hw : 0.0f) * fAspectRatioInv;
  // Measured after the snapping, so that icons and thumbs line up with the edges really drawn.
  float const fWidth = vMax.x - vMin.x;
  float const fHeight = vMax.y - vMin.y;
  // May still be null when neither the element nor the tree has a font. A label then draws no
  // text; the other kinds hand the pointer on.
  GFXFont* pFont = e->GetFont() ? e->GetFont() : pTree->GetDefaultFont();
  switch (e->GetType()) {
    case HUDElement::kTypeButton:
    case HUDElement::kTypeLabel:
      // Leaves just the switch: an empty button or label still gets its border below.
      if (e->GetText().IsEmpty()) break;
      if (e->GetType() == HUDElement::kTypeLabel && !pFont) break;
      DrawText(pDevice, e, pFont, e->GetText().GetBuffer(), vMin, vMax, oForeground, oShadow, bShadow,
               HUDElement::kNone16, GFXColor(0u));
      break;
    case HUDElement::kTypeEdit: {
      // The mask of a secure box: one asterisk per byte, however long the text. Usual lengths fit the
      // stack; a longer mask takes a block of its own, and when none can be had the box shows no
      // text at all rather than the secret.
      unsigned int const iLength = e->GetText().GetLength();
      char aShortMask[1025];
      // Declared outside the branch because pShown may point into its block until DrawText has
      // returned.
      Array<char> aLongMask;
      char const* pShown = e->GetText().GetBuffer();
      if (e->EditIsSecure()) {
        char* pMask = aShortMask;
        // The stack buffer takes up to 1024 asterisks and the terminator; from 1025 bytes on, the
        // mask needs its own block of iLength + 1.
        if (iLength >= sizeof(aShortMask)) {
          pMask = aLongMask.AddEmpty(iLength + 1, false) != Array<char>::kInvalidIndex ? aLongMask.GetData() : nullptr;
        }
        if (pMask) {
          for (unsigned int i = 0; i < iLength; ++i) pMask[i] = '*';
          pMask[iLength] = 0;
          pShown = pMask;
        } else {
          pShown = "";
        }
      }
      bool const bFocused = pTree->GetFocusedElement() == e;
      if (!bCaretTimerStarted) {
        oCaretTimer.Reset();
        bCaretTimerStarted = true;
      }
      oCaretTimer.Update();
      // The sine is positive for half of each period of 2 * pi / 5, so the caret shows for about
      // 0.63 seconds and hides for as long. The alpha is replaced, not multiplied: a shown caret
      // is fully opaque even in a faded box.
      GFXColor const oCaret = WithAlpha(oForeground, std::sin(5.0f * oCaretTimer.GetElapsed()) > 0.0f ? 1.0f : 0.0f);
      DrawText(pDevice, e, pFont, pShown, vMin, vMax, oForeground, oShadow, bShadow,
               bFocused ? e->EditGetCursorPos() : HUDElement::kNone16, oCaret);
      break;
    }
    case HUDElement::kTypeCheck: {
      GFXTexture* pIcon = e->CheckIsChecked() ? e->CheckGetCheckedIcon() : e->CheckGetUncheckedIcon();
      float fIconWidth = 0.0f;
      if (pIcon) {
        // k is the share of the element's width that looks as long as its height. With hw = 0.5,
        // hh = 0.1 and fAspectRatioInv = 0.5 it is 0.1, which keeps the icon square. Without an
        // icon the width stays 0 and the text starts at the left edge.
        fIconWidth = k * fWidth;
        GFXColor oIcon(0x808080FFu);
        // The icon takes the opacity directly, without the squaring the element's colours go
        // through.
        if (o < 1.0f) oIcon.SetAF(o);
        pDevice->Draw2DRectangle(vMin, Vector2(vMin.x + fIconWidth, vMax.y), 0.0f, true, oIcon, e->GetBlendMode(), pIcon,
                                 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
      }
      if (!e->GetText().IsEmpty()) {
        DrawText(pDevice, e, pFont, e->GetText().GetBuffer(), Vector2(vMin.x + fIconWidth, vMin.y), vMax, oForeground,
                 oShadow, bShadow, HUDElement::kNone16, GFXColor(0u));
      }
      break;
    }
    case HUDElement::kTypeList: DrawList(pDevice, e, vMin, vMax, o); break;
    case HUDElement::kTypeMovie: {
      // No movie decoder plays into a HUD yet: a clip without a picture is drawn untextured.
      MOVMovie* pMovie = e->MovieGetClip();
      GFXTexture* pTexture = pMovie ? pMovie->GetTexture() : nullptr;
      Vector2 vTexScale = vOne;
      if (pTexture && pTexture->GetWidth() && pTexture->GetHeight()) {
        // Limits the picture to the part of the texture the clip fills: 640 pixels in a texture
        // 1024 wide give 0.625. The size tests above keep the division from zero.
        vTexScale = Vector2(float(pMovie->GetWidth()) / pTexture->GetWidth(),
                            float(pMovie->GetHeight()) / pTexture->GetHeight());
      }
      DrawShape(pDevice, e, vMin, vMax, true, oForeground, pTexture, aNoCuts, vZero, vTexScale, 1, 1);
      break;
    }
    case HUDElement::kTypeRenderMap: {
      // Without a map, or a texture in it, the shape is filled with the plain foreground colour;
      // pixel maps do the same.
      GFXRenderMap* pMap = e->RenderMapGetRenderMap();
      DrawShape(pDevice, e, vMin, vMax, true, oForeground, pMap ? pMap->GetColorTexture() : nullptr, aNoCuts, vZero,
                vOne, 1, 1);
      break;
    }
    case HUDElement::kTypePixelMap: {
      GFXPixelMap* pMap = e->PixelMapGetPixelMap();
      DrawShape(pDevice, e, vMin, vMax, true, oForeground, pMap ? pMap->GetTexture() : nullptr, aNoCuts, vZero, vOne,
                1, 1);
      break;
    }
    case HUDElement::kTypeWebView:
      DrawShape(pDevice, e, vMin, vMax, true, oForeground, e->WebViewGetTexture(), aNoCuts, vZero, vOne, 1, 1);
      break;
    case HUDElement::kTypeVideo: {
      // The camera's picture fills the texture's lower-left corner: only that part is shown.
      VIDDevice* pVideo = Kernel::GetInstance() ? Kernel::GetInstance()->GetVideoDevice() : nullptr;
      GFXTexture* pTexture = pVideo ? pVideo->CaptureGetTexture() : nullptr;
      unsigned short iWidth = 0, iHeight = 0;
      // The order matters: a texture implies a device, and its sizes are known to be nonzero
      // before they divide. If any test fails no picture is drawn, yet the border still follows.
      if (pTexture && pTexture->GetWidth() && pTexture->GetHeight() && pVideo->CaptureGetImageSize(iWidth, iHeight)) {
        Vector2 const vTexScale(float(iWidth) / pTexture->GetWidth(), float(iHeight) / pTexture->GetHeight());
        DrawShape(pDevice, e, vMin, vMax, true, oForeground, pTexture, aNoCuts, vZero, vTexScale, 1, 1);
      }
      break;
    }
    case HUDElement::kTypeSlider: {
      // The thumb's corners are fractions of the element's rectangle: 0.25 to 0.5 in a slider from
      // -0.5 to 0.5 spans -0.25 to 0.
      Vector2 const a = e->SliderGetThumbMin(k);
      Vector2 const b = e->SliderGetThumbMax(k);
      pDevice->Draw2DRectangle(Vector2(vMin.x + a.x * fWidth, vMin.y + a.y * fHeight),
                               Vector2(vMin.x + b.x * fWidth, vMin.y + b.y * fHeight), 0.0f, true, oForeground,
                               e->GetBlendMode(), e->SliderGetThumbImage(), 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
      break;
    }
    default: break;
  }

  // 9. Border, over the content.
  if (e->GetType() != HUDElement::kTypeSlider && bBorder) {
    DrawShape(pDevice, e, vMin, vMax, false, oBorder, nullptr, aNoCuts, vZero, vOne, 1, 1);
  }

  // 10. Children, in the container's frame.
  if (e->GetType() != HUDElement::kTypeContainer) return;
  for (unsigned int i = 0; i < e->ContainerGetChildCount(); ++i) {
    HUDElement const* pChild = e->ContainerGetChildAt(i);
    // Visibility is tested here and not on entry, so whoever starts the recursion answers for the
    // first element. o already holds the whole chain of opacities. Later children cover earlier
    // ones.
    if (pChild->IsVisible() && pChild->GetOpacity() != 0) DrawTreeElement(pChild, c, Vector2(hw, hh), o);
  }
}

}  // namespace Veldra::EngineCore
