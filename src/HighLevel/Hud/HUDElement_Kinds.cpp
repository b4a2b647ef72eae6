// The kind operations of HUD elements: the list's rows, columns, selection and scrolling; the edit
// box's text, caret (a byte offset) and selection; the slider's range and thumb; the text line count.
// Unit-frame positions run from 0 (left, bottom) to 1 (right, top).

#include <cmath>

#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "LowLevel/Core/Unicode.h"
#include "LowLevel/Graphics/GFXFont.h"
#include "LowLevel/Graphics/GFXTexture.h"

namespace Veldra::EngineCore {

namespace {

constexpr unsigned int kSelected = 0x2;

void ReleaseIcons(HUDElement::ListItem& oItem) {
  for (unsigned int i = 0; i < oItem.aIcons.GetCount(); ++i) {
    if (oItem.aIcons[i]) oItem.aIcons[i]->Release();
  }
  oItem.aIcons.RemoveAll();
}

}  // namespace

// List rows and columns ----------------------------------------------------------------------------

unsigned int HUDElement::ListAddItem(String const& sText, GFXTexture* pIcon) {
  unsigned int const iRow = aItems.AddEmpty(1, true);
  if (iRow == Array<ListItem>::kInvalidIndex) return kInvalidItem;
  ListItem& oItem = aItems[iRow];
  // The row is kept only if both cells of column 0 could be stored. The reference on pIcon is
  // taken after that point; on this failure path aIcons is still empty, so ReleaseIcons gives back
  // nothing that was never acquired.
  if (oItem.aTexts.Add(sText) == Array<String>::kInvalidIndex ||
      oItem.aIcons.Add(pIcon) == Array<GFXTexture*>::kInvalidIndex) {
    ReleaseIcons(oItem);
    aItems.RemoveAt(iRow);
    return kInvalidItem;
  }
  if (pIcon) pIcon->AddRef();
  return iRow;
}

void HUDElement::ListRemoveItemAt(unsigned int iRow) {
  if (iRow >= aItems.GetCount()) return;
  // The array holds plain pointers, so the references must be given back before the row
  // disappears.
  ReleaseIcons(aItems[iRow]);
  aItems.RemoveAt(iRow);
}

void HUDElement::ListRemoveAllItems() {
  while (!aItems.IsEmpty()) ListRemoveItemAt(0);
}

unsigned int HUDElement::ListAddColumn() { return aColumns.Add(ListColumn()); }

void HUDElement::ListSetColumnTextHorizontalAlignmentAt(unsigned int iColumn, unsigned char i) {
  if (iColumn < aColumns.GetCount()) aColumns[iColumn].iHAlign = i;
}

void HUDElement::ListSetColumnTextVerticalAlignmentAt(unsigned int iColumn, unsigned char i) {
  if (iColumn < aColumns.GetCount()) aColumns[iColumn].iVAlign = i;
}

void HUDElement::ListSetItemTextAt(unsigned int iRow, unsigned int iColumn, String const& s) {
  if (iRow >= aItems.GetCount()) return;
  Array<String>& aTexts = aItems[iRow].aTexts;
  // A column the row does not reach yet is padded up to: a row with 1 text, written at column 3,
  // first gets 3 empty strings. If an Add fails, the padding added so far stays.
  while (aTexts.GetCount() <= iColumn) {
    if (aTexts.Add(String()) == Array<String>::kInvalidIndex) return;
  }
  if (String::CompareKeys(aTexts[iColumn], s) != 0) aTexts[iColumn] = s;
}

void HUDElement::ListSetItemIconAt(unsigned int iRow, unsigned int iColumn, GFXTexture* p) {
  if (iRow >= aItems.GetCount()) return;
  Array<GFXTexture*>& aIcons = aItems[iRow].aIcons;
  while (aIcons.GetCount() <= iColumn) {
    if (aIcons.Add(nullptr) == Array<GFXTexture*>::kInvalidIndex) return;
  }
  RefCounter::SetHeld(aIcons[iColumn], p);
}

// The row must exist, since only the column is checked. The fallback string is static because a
// reference is returned, and it has to outlive the call.
String const& HUDElement::ListGetItemTextAt(unsigned int iRow, unsigned int iColumn) const {
  static String const sEmpty;
  Array<String> const& aTexts = aItems[iRow].aTexts;
  return iColumn < aTexts.GetCount() ? aTexts[iColumn] : sEmpty;
}

GFXTexture* HUDElement::ListGetItemIconAt(unsigned int iRow, unsigned int iColumn) const {
  Array<GFXTexture*> const& aIcons = aItems[iRow].aIcons;
  return iColumn < aIcons.GetCount() ? aIcons[iColumn] : nullptr;
}

// List selection -----------------------------------------------------------------------------------

bool HUDElement::ListSelectItemAt(unsigned int iRow, bool bSelect) {
  if (iRow >= aItems.GetCount() || ListIsItemSelected(iRow) == bSelect) return false;
  if (ListIsSingleSelectionEnabled()) {
    if (bSelect) {
      for (unsigned int i = 0; i < aItems.GetCount(); ++i) aItems[i].iFlags &= ~kSelected;
    } else if (ListIsSingleSelectionTogglingDisabled()) {
      return false;
    }
  }
  aItems[iRow].iFlags = bSelect ? (aItems[iRow].iFlags | kSelected) : (aItems[iRow].iFlags & ~kSelected);
  return true;
}

bool HUDElement::ListToggleSelectItemAt(unsigned int iRow) {
  // This check has to come first, because the row's state is read below to build the argument,
  // before ListSelectItemAt can test the index.
  if (iRow >= aItems.GetCount()) return false;
  return ListSelectItemAt(iRow, !ListIsItemSelected(iRow));
}

void HUDElement::ListSelectAllItems(bool bSelect) {
  for (unsigned int i = 0; i < aItems.GetCount(); ++i) {
    if (ListIsItemSelected(i) != bSelect) ListSelectItemAt(i, bSelect);
  }
}

unsigned int HUDElement::ListGetSelectedItemCount() const {
  unsigned int n = 0;
  for (unsigned int i = 0; i < aItems.GetCount(); ++i) n += ListIsItemSelected(i) ? 1 : 0;
  return n;
}

// n counts selected rows, not list rows: with rows 1 and 4 selected, n = 0 gives 1, n = 1 gives 4
// and n = 2 gives -1.
int HUDElement::ListGetSelectedItemAt(unsigned int n) const {
  if (n >= aItems.GetCount()) return -1;
  for (unsigned int i = 0; i < aItems.GetCount(); ++i) {
    if (!ListIsItemSelected(i)) continue;
    if (n == 0) return int(i);
    --n;
  }
  return -1;
}

void HUDElement::ListEnableSelection(bool b) {
  SetKindFlag(kKindFlagListSelectionDisabled, !b);
  if (!b) ListSelectAllItems(false);
}

// List scrolling -----------------------------------------------------------------------------------

float HUDElement::ListGetVScrollRange() const {
  // The height is in units of the visible box, and the range is the share of the content that does
  // not fit: 4 boxes of content give 1 - 1/4 = 0.75. The margin above 1 absorbs rounding when the
  // rows just fit.
  float const x = ListContentHeight();
  return x > 1.000001f ? 1.0f - 1.0f / x : 0.0f;
}

void HUDElement::ListSetVScrollPos(float p) {
  float const r = ListGetVScrollRange();
  // Positions are shares of the whole content, so the upper limit is the range, not 1. With smooth
  // scrolling only the target moves here, and ListUpdateVScrollPos lets fScrollPos follow.
  fScrollTarget = p <= 0.0f ? 0.0f : (p >= r ? r : p);
  if (!ListIsSmoothScrollingEnabled()) fScrollPos = fScrollTarget;
}

void HUDElement::ListUpdateVScrollPos() {
  if (fScrollPos == fScrollTarget) return;
  oScrollTimer.Update();
  // The cap limits one step to 0.1 * 5 = half of the remaining distance, so a long pause since the
  // last reset can neither jump to the target nor overshoot it.
  float const t = oScrollTimer.GetElapsed() < 0.1f ? oScrollTimer.GetElapsed() : 0.1f;
  fScrollPos += (fScrollTarget - fScrollPos) * t * 5.0f;
  oScrollTimer.Reset();
}

void HUDElement::ListScrollUp() {
  // One row is taken as 1 / count of the content. The step starts from the target, not from
  // fScrollPos, so that quick repeated calls add up while the list is still moving.
  if (ListContentHeight() > 1.000001f) ListSetVScrollPos(fScrollTarget - 1.0f / float(aItems.GetCount()));
}

void HUDElement::ListScrollDown() {
  if (ListContentHeight() > 1.000001f) ListSetVScrollPos(fScrollTarget + 1.0f / float(aItems.GetCount()));
}

int HUDElement::ListGetFirstVisibleItem(float& fHidden) const {
  fHidden = 0.0f;
  if (aItems.IsEmpty()) return -1;
  float const r = ListGetVScrollRange();
  if (r == 0.0f || fScrollPos == 0.0f) return 0;
  // c is the height scrolled off the top. With 4 boxes of content, range 0.75 and position
  // 0.15625, c = 0.15625 / 0.75 * 3 = 0.625; rows 0.25 high then give floor(2.5) = row 2, half
  // hidden.
  float const c = fScrollPos / r * (ListContentHeight() - 1.0f);
  float const h = fItemsHeight;
  float const fRows = std::floor(c / h);
  fHidden = std::fmod(c, h) / h;
  return int(fRows);
}

int HUDElement::ListGetLastVisibleItem(float& fHidden) const {
  fHidden = 0.0f;
  int const iLast = int(aItems.GetCount()) - 1;
  if (aItems.IsEmpty()) return -1;
  float const r = ListGetVScrollRange();
  if (r == 0.0f || fScrollPos == r) return iLast;
  float const c = fScrollPos / r * (ListContentHeight() - 1.0f);
  // The bottom edge lies one box below the top edge. With c = 0.625 and rows 0.25 high, b = 6.5:
  // row 6, half hidden. When b is whole, the returned row starts exactly at the edge and fHidden
  // is 1.
  float const b = (c + 1.0f) / fItemsHeight;
  int const i = int(b);
  if (i <= iLast) {
    fHidden = 1.0f - (b - float(i));
    return i;
  }
  return iLast;
}

Vector2 HUDElement::ListGetVScrollBarBackgroundMin() const {
  return Vector2(1.0f - fScrollBarWidth, fScrollArrowsHeight);
}
Vector2 HUDElement::ListGetVScrollBarBackgroundMax() const { return Vector2(1.0f, 1.0f - fScrollArrowsHeight); }
Vector2 HUDElement::ListGetVScrollBarTopArrowMin() const {
  return Vector2(1.0f - fScrollBarWidth, 1.0f - fScrollArrowsHeight);
}
Vector2 HUDElement::ListGetVScrollBarTopArrowMax() const { return Vector2(1.0f, 1.0f); }
Vector2 HUDElement::ListGetVScrollBarBottomArrowMin() const { return Vector2(1.0f - fScrollBarWidth, 0.0f); }
Vector2 HUDElement::ListGetVScrollBarBottomArrowMax() const { return Vector2(1.0f, fScrollArrowsHeight); }

// l is the track between the arrows. The thumb fills the visible share 1 - r of it and sinks as
// fScrollPos grows: with arrows 0.1 high, r = 0.75 and position 0.75, l is 0.8 and the thumb runs
// from 0.1 to 0.3, resting on the bottom arrow.
Vector2 HUDElement::ListGetVScrollBarForegroundMin() const {
  float const l = 1.0f - 2.0f * fScrollArrowsHeight;
  float const r = ListGetVScrollRange();
  return Vector2(1.0f - fScrollBarWidth, 1.0f - fScrollArrowsHeight - (1.0f - r) * l - l * fScrollPos);
}

Vector2 HUDElement::ListGetVScrollBarForegroundMax() const {
  float const l = 1.0f - 2.0f * fScrollArrowsHeight;
  return Vector2(1.0f, 1.0f - fScrollArrowsHeight - l * fScrollPos);
}

// Edit box -----------------------------------------------------------------------------------------

void HUDElement::EditSetText(String const& s) {
  if (String::CompareKeys(s, sText) == 0) return;
  unsigned int const n = s.GetLength() < iEditMaxChars ? s.GetLength() : iEditMaxChars;
  sText = s.Left(n);
  iCursorPos = static_cast<unsigned short>(sText.GetLength());
  InvalidateTextVBCache();
}

void HUDElement::EditSetTextMaxChars(unsigned short i) {
  if (i == iEditMaxChars) return;
  iEditMaxChars = i;
  InvalidateTextVBCache();
}

void HUDElement::EditAddCharAfterCursor(char c) {
  if (EditTextLength() >= iEditMaxChars) return;
  char const aChar[2] = {c, 0};
  unsigned short const iAt = iCursorPos < EditTextLength() ? iCursorPos : EditTextLength();
  sText.InsertData(String(aChar), iAt);
  // This must follow the insertion, because in UTF-8 the step is read from the byte now standing
  // at the caret.
  EditIncreaseCursorPos();
}

void HUDElement::EditAddCharAfterCursor(char const* pBytes, unsigned char n) {
  // The limit counts bytes and the sequence is taken whole or not at all: with 9 of 10 bytes used,
  // a 2-byte character is refused.
  if (n == 0 || !pBytes || unsigned(EditTextLength()) + n > iEditMaxChars) return;
  String sBytes;
  sBytes.AddData(n, pBytes);
  unsigned short const iAt = iCursorPos < EditTextLength() ? iCursorPos : EditTextLength();
  sText.InsertData(sBytes, iAt);
  EditIncreaseCursorPos();
}

void HUDElement::EditRemoveCharAfterCursor() {
  unsigned short const iLength = EditTextLength();
  if (iLength == 0 || iCursorPos >= iLength) return;
  unsigned int n = 1;
  if (iEncoding == kEncodingUTF8) {
    n = Unicode::UTF8CharByteCount(sText.GetBuffer() + iCursorPos);
    // A count of 0 is treated as one byte so that the call still removes something; a sequence cut
    // short by the end of the text is limited to what remains.
    if (n == 0) n = 1;
    if (n > unsigned(iLength - iCursorPos)) n = iLength - iCursorPos;
  }
  sText.RemoveData(iCursorPos, n);
}

void HUDElement::EditRemoveCharBeforeCursor() {
  if (EditTextLength() == 0 || iCursorPos == 0) return;
  // Stepping back first puts the caret on the start of the character, which the next call removes
  // without moving the caret. In UTF-8, after one ASCII byte and a 2-byte character, the caret
  // goes from 3 to 1 and bytes 1 and 2 go.
  EditDecreaseCursorPos();
  EditRemoveCharAfterCursor();
}

void HUDElement::EditSetCursorPos(unsigned short i) {
  iCursorPos = EditTextLength() == 0 ? 0 : (i < EditTextLength() ? i : EditTextLength());
}

void HUDElement::EditIncreaseCursorPos() {
  unsigned short const iLength = EditTextLength();
  if (iLength == 0 || iCursorPos == kNone16 || iCursorPos >= iLength) return;
  unsigned int n = 1;
  if (iEncoding == kEncodingUTF8) {
    n = Unicode::UTF8CharByteCount(sText.GetBuffer() + iCursorPos);
    if (n == 0) n = 1;
  }
  // The sum is held below 0xFFFF before the cast to 16 bits, then cut to the text length by
  // EditSetCursorPos.
  EditSetCursorPos(static_cast<unsigned short>(iCursorPos + n < 0xFFFFu ? iCursorPos + n : 0xFFFEu));
}

void HUDElement::EditDecreaseCursorPos() {
  if (EditTextLength() == 0 || iCursorPos == 0) return;
  if (iCursorPos > EditTextLength()) iCursorPos = EditTextLength();
  --iCursorPos;
  if (iEncoding != kEncodingUTF8) return;
  while (iCursorPos > 0) {
    auto const b = static_cast<unsigned char>(sText.GetBuffer()[iCursorPos]);
    // Continuation bytes are walked over until a lead byte or offset 0 is reached; 254 and 255,
    // which no valid UTF-8 contains, are passed over as well.
    bool const bContinuation = (b >= 128 && b <= 191) || b >= 254;
    if (!bContinuation) break;
    --iCursorPos;
  }
}

// Offsets past the text become length + 1, one more than the last valid offset: for 5 bytes, 0 to
// 5 are kept and 9 becomes 6.
void HUDElement::EditSetSelectionStart(unsigned short i) {
  iSelectionStart = i <= EditTextLength() ? i : static_cast<unsigned short>(EditTextLength() + 1);
}

void HUDElement::EditSetSelectionEnd(unsigned short i) {
  iSelectionEnd = i <= EditTextLength() ? i : static_cast<unsigned short>(EditTextLength() + 1);
}

void HUDElement::EditSetSecure(bool b) {
  if (b == EditIsSecure()) return;
  SetKindFlag(kKindFlagShared, b);
  InvalidateTextVBCache();
}

// Slider -------------------------------------------------------------------------------------------

void HUDElement::SliderSetValue(short i) {
  // The lower bound is applied last, so it wins if the bounds are reversed. With 0 to 10, 15
  // becomes 10 and -3 becomes 0.
  short const v = i < iSliderMax ? i : iSliderMax;
  iSliderValue = v <= iSliderMin ? iSliderMin : v;
}

namespace {

// Where the thumb stands along its track, 0 to 1. An empty range has no course to run: its thumb
// stays at the start instead of dividing by zero.
float ThumbShare(short iValue, short iMin, short iMax) {
  if (iMax == iMin) return 0.0f;
  return float(int(iValue) - int(iMin)) / float(int(iMax) - int(iMin));
}

}  // namespace

// For horizontal sliders k is the thumb's width as a share of the frame; vertical ones use 1 / k
// as its height. The thumb travels over what it leaves free, so t = 0.5 and k = 0.2 put its left
// edge at 0.5 * 0.8 = 0.4.
Vector2 HUDElement::SliderGetThumbMin(float k) const {
  float const t = ThumbShare(iSliderValue, iSliderMin, iSliderMax);
  switch (iProgressType) {
    case kSliderLeftToRight: return Vector2(t * (1.0f - k), 0.0f);
    case kSliderRightToLeft: return Vector2((1.0f - t) * (1.0f - k), 0.0f);
    case kSliderBottomToTop: {
      float const k2 = k != 0.0f ? 1.0f / k : 0.0f;
      return Vector2(0.0f, t * (1.0f - k2));
    }
    case kSliderTopToBottom: {
      float const k2 = k != 0.0f ? 1.0f / k : 0.0f;
      return Vector2(0.0f, (1.0f - t) * (1.0f - k2));
    }
    default: return Vector2(0.0f, 0.0f);
  }
}

// Each case must stay equal to SliderGetThumbMin plus the thumb's size, or the thumb would change
// size as it moves: 0.4 + 0.2 = 0.6 for t = 0.5 and k = 0.2.
Vector2 HUDElement::SliderGetThumbMax(float k) const {
  float const t = ThumbShare(iSliderValue, iSliderMin, iSliderMax);
  switch (iProgressType) {
    case kSliderLeftToRight: return Vector2(t * (1.0f - k) + k, 1.0f);
    case kSliderRightToLeft: return Vector2((1.0f - t) * (1.0f - k) + k, 1.0f);
    case kSliderBottomToTop: {
      float const k2 = k != 0.0f ? 1.0f / k : 0.0f;
      return Vector2(1.0f, t * (1.0f - k2) + k2);
    }
    case kSliderTopToBottom: {
      float const k2 = k != 0.0f ? 1.0f / k : 0.0f;
      return Vector2(1.0f, (1.0f - t) * (1.0f - k2) + k2);
    }
    default: return Vector2(1.0f, 1.0f);
  }
}

// Text ---------------------------------------------------------------------------------------------

unsigned int HUDElement::ComputeTextTotalLineCount() const {
  if (!pFont || sText.IsEmpty()) return 0;
  float const r = pTree ? pTree->GetCurrentViewportAspectRatioInv() : 1.0f;
  float const fAspect = pTree ? pTree->GetCurrentViewportAspectRatio() : 1.0f;
  Vector2 const a = LocalToGlobal(Vector2(-1.0f, -1.0f), r);
  Vector2 const b = LocalToGlobal(Vector2(1.0f, 1.0f), r);
  float const w = b.x - a.x;
  float const h = b.y - a.y;
  Array<unsigned char> aGlyphs;
  unsigned int iGlyphCount = 0;
  unsigned short iCursor = kNone16;
  if (!pFont->ConvertTextToGlyphList(aGlyphs, iGlyphCount, sText.GetBuffer(), sText.GetLength(), iCursor,
                                     iEncoding == kEncodingUTF8)) {
    return 0;
  }
  bool bOverflow = false;
  // The width is handed over in box heights, corrected by the viewport's aspect ratio: a box 0.8
  // by 0.4 at ratio 1.5 gives 2 * 1.5 = 3. A box without height gives 0.
  float const fBoxWidth = h != 0.0f ? w / h * fAspect : 0.0f;
  unsigned int const iBreaks =
      pFont->ComputeGlyphListBreaks(aGlyphs.GetData(), iGlyphCount, iTextCase == kCaseFixed, fLetterSpacing,
                                    fLineSpacing, fTextHeight, fBoxWidth, false, bOverflow);
  // Breaks stand between lines, so two breaks mean three lines.
  return iBreaks + 1;
}

}  // namespace Veldra::EngineCore
