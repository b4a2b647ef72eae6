// A list element's scroll bar and visible rows. The list's unit frame (0..1, y up) is mapped onto
// the element's rectangle; rows are cut where they leave the list at its top and bottom.

#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Rendering/RendererHUDManager.h"
#include "LowLevel/Graphics/GFXDevice.h"

namespace Veldra::EngineCore {

namespace {

// Scales the alpha in proportion, without squaring: 0.5 at an opacity of 0.5 becomes 0.25. At full
// opacity the colour passes through untouched.
GFXColor Weighted(GFXColor c, float o) {
  if (o < 1.0f) c.SetAF(c.GetAF() * o);
  return c;
}

}  // namespace

// Draws the scroll bar, then the rows from the top down, each as a background followed by its
// cells. Everything is placed without rotation, inside the rectangle DrawTreeElement worked out.
void RendererHUDManager::DrawList(GFXDevice* pDevice, HUDElement const* e, Vector2 const& vMin, Vector2 const& vMax,
                                  float o) {
  // The drawing moves a smoothly scrolling list on by one step a frame.
  const_cast<HUDElement*>(e)->ListUpdateVScrollPos();
  // Asked after the scroll step above, so that the rows match the new position. The two fractions
  // tell how much of the first row is hidden at the top and of the last at the bottom.
  float fHiddenFirst = 0.0f, fHiddenLast = 0.0f;
  int const iFirst = e->ListGetFirstVisibleItem(fHiddenFirst);
  int const iLast = e->ListGetLastVisibleItem(fHiddenLast);
  GFXColor const oOdd = Weighted(e->ListGetItemsBackgroundColorOdd(), o);
  GFXColor const oEven = Weighted(e->ListGetItemsBackgroundColorEven(), o);
  GFXColor const oSelected = Weighted(e->ListGetItemsBackgroundColorSelected(), o);
  GFXColor const oSelectedText = Weighted(e->ListGetItemsForegroundColorSelected(), o);
  GFXColor const oText = Weighted(e->GetForegroundColor(), o);
  GFXColor const oTrack = Weighted(e->ListGetScrollBarBackgroundColor(), o);
  GFXColor const oThumb = Weighted(e->ListGetScrollBarForegroundColor(), o);
  GFXColor const oArrow = Weighted(e->ListGetScrollBarArrowColor(), o);
  GFXColor oIcon(0x808080FFu);
  if (o < 1.0f) oIcon.SetAF(o);
  // The tree needs no null test: DrawTreeElement returns early for an element without one.
  GFXFont* pFont = e->GetFont() ? e->GetFont() : e->GetTree()->GetDefaultFont();
  Vector2 const vSize = vMax - vMin;
  // (0, 0) lands on vMin, the lower-left corner, and (1, 1) on vMax.
  auto toScreen = [&](Vector2 const& u) { return Vector2(vMin.x + u.x * vSize.x, vMin.y + u.y * vSize.y); };
  unsigned char const iBlend = e->GetBlendMode();
  auto rectangle = [&](Vector2 const& a, Vector2 const& b, GFXColor c, GFXTexture const* pTexture, float fTopCut,
                       float fBottomCut) {
    pDevice->Draw2DRectangle(a, b, 0.0f, true, c, iBlend, pTexture, 0, 0, fTopCut, fBottomCut, 0, 0, 1, 1, 1, 1, 1);
  };

  // Scroll bar: the track, with its caps where they have images, then the arrows, then the thumb.
  float const cap = e->ListGetVScrollBarArrowsHeight() * vSize.y;
  GFXTexture* aImages[HUDElement::kScrollImageCount];
  for (unsigned char i = 0; i < HUDElement::kScrollImageCount; ++i) aImages[i] = e->ListGetScrollBarImage(i);
  // a is the lower-left corner and b the upper-right. The middle gives way just to caps that have
  // an image: from -0.8 to 0.8 with two caps of 0.1 it spans -0.7 to 0.7. In a bar shorter than
  // its caps the middle is left out.
  auto drawBar = [&](Vector2 const& a, Vector2 const& b, GFXColor c, GFXTexture* pTop, GFXTexture* pMiddle,
                     GFXTexture* pBottom) {
    float const fBottom = pBottom ? a.y + cap : a.y;
    float const fTop = pTop ? b.y - cap : b.y;
    if (fTop - fBottom > 0.000001f) rectangle(Vector2(a.x, fBottom), Vector2(b.x, fTop), c, pMiddle, 0, 0);
    if (pTop) rectangle(Vector2(a.x, b.y - cap), b, c, pTop, 0, 0);
    if (pBottom) rectangle(a, Vector2(b.x, a.y + cap), c, pBottom, 0, 0);
  };
  drawBar(toScreen(e->ListGetVScrollBarBackgroundMin()), toScreen(e->ListGetVScrollBarBackgroundMax()), oTrack,
          aImages[HUDElement::kScrollBackgroundTop], aImages[HUDElement::kScrollBackgroundMiddle],
          aImages[HUDElement::kScrollBackgroundBottom]);
  rectangle(toScreen(e->ListGetVScrollBarTopArrowMin()), toScreen(e->ListGetVScrollBarTopArrowMax()), oArrow,
            aImages[HUDElement::kScrollArrowTop], 0, 0);
  rectangle(toScreen(e->ListGetVScrollBarBottomArrowMin()), toScreen(e->ListGetVScrollBarBottomArrowMax()), oArrow,
            aImages[HUDElement::kScrollArrowBottom], 0, 0);
  drawBar(toScreen(e->ListGetVScrollBarForegroundMin()), toScreen(e->ListGetVScrollBarForegroundMax()), oThumb,
          aImages[HUDElement::kScrollForegroundTop], aImages[HUDElement::kScrollForegroundMiddle],
          aImages[HUDElement::kScrollForegroundBottom]);
  // A negative index means no row is visible; the scroll bar has been drawn by then.
  if (iFirst < 0) return;

  // Rows.
  float const rh = e->ListGetItemsHeight() * vSize.y;
  float const fLeft = vMin.x;
  // Rows end where the items area does, and the column widths are shares of this width, not of the
  // whole element.
  float const fRight = toScreen(e->ListGetItemsMax()).x;
  float const fItemsWidth = fRight - fLeft;
  for (int i = iFirst; i <= iLast; ++i) {
    int const n = i - iFirst;
    // A single visible row is both first and last and can be cut at both ends.
    float const fTopCut = i == iFirst ? fHiddenFirst : 0.0f;
    float const fBottomCut = i == iLast ? fHiddenLast : 0.0f;
    if (fTopCut >= 1.0f || fBottomCut >= 1.0f) continue;
    // Rows keep their full height and the first is pushed up by its hidden part. With the top at
    // 0.5, rows of 0.2 and 0.25 hidden, it spans 0.35 to 0.55; the cut takes 0.05 off, back to the
    // list's edge. The next spans 0.15 to 0.35.
    float const y0 = vMax.y - rh * float(n + 1) + rh * fHiddenFirst;
    float const y1 = vMax.y - rh * float(n) + rh * fHiddenFirst;
    bool const bSelected = e->ListIsItemSelected(unsigned(i));
    // The parity is that of the item, not of the place on screen, so a row keeps its stripe while
    // the list scrolls.
    GFXColor const oRow = bSelected ? oSelected : ((i & 1) ? oOdd : oEven);
    GFXTexture const* pRowImage =
        bSelected ? e->ListGetItemsBackgroundImageSelected() : e->ListGetItemsBackgroundImage();
    rectangle(Vector2(fLeft, y0), Vector2(fRight, y1), oRow, pRowImage, fTopCut, fBottomCut);
    float x = fLeft;
    for (unsigned int col = 0; col < e->ListGetColumnCount(); ++col) {
      float const w = e->ListGetColumnWidth(col) * fItemsWidth;
      unsigned char const iHAlign = e->ListGetColumnTextHorizontalAlignmentAt(col);
      // An icon takes the whole cell: a text in the same cell is not drawn.
      if (GFXTexture* pIcon = e->ListGetItemIconAt(unsigned(i), col)) {
        // Square on screen: a row 0.2 high with fAspectRatioInv = 0.5 gives 0.1. In a column of
        // 0.4 starting at 0, the icon then begins at 0 for left, 0.3 for right and 0.15 for any
        // other alignment.
        float const s = (y1 - y0) * fAspectRatioInv;
        float const ix = iHAlign == HUDElement::kAlignLeft    ? x
                         : iHAlign == HUDElement::kAlignRight ? x + w - s
                                                              : x + (w - s) * 0.5f;
        rectangle(Vector2(ix, y0), Vector2(ix + s, y1), oIcon, pIcon, fTopCut, fBottomCut);
      } else if (!e->ListGetItemTextAt(unsigned(i), col).IsEmpty()) {
        // The margins are shares of the column: 0.05 of a column 0.4 wide is 0.02. The row's cuts
        // go along, so that the text ends with its background.
        pDevice->Draw2DText(Vector2(x + e->ListGetTextLeftMargin() * w, y0),
                            Vector2(x + w - e->ListGetTextRightMargin() * w, y1), 0.0f,
                            e->ListGetItemTextAt(unsigned(i), col).GetBuffer(),
                            e->GetTextEncoding() == HUDElement::kEncodingUTF8,
                            e->GetTextDirection() == HUDElement::kDirectionRightToLeft, pFont,
                            bSelected ? oSelectedText : oText, iBlend, e->GetTextHeight(), iHAlign,
                            e->ListGetColumnTextVerticalAlignmentAt(col), e->GetTextCase() == HUDElement::kCaseFixed,
                            e->GetTextLetterSpacing(), e->GetTextLineSpacing(), HUDElement::kNone16, GFXColor(0u),
                            HUDElement::kNone16, HUDElement::kNone16, 0.0f, 0.0f, fTopCut, fBottomCut,
                            e->IsTextAntialiased(), false, nullptr);
      }
      // Empty cells advance too, which keeps the columns aligned.
      x += w;
    }
  }
}

}  // namespace Veldra::EngineCore
