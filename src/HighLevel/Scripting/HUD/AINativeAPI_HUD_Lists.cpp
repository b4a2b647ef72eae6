// The native callbacks of the `hud` package that fill, drive and dress a list: its rows with their
// per-column texts and icons, its columns, its selection and the flags that rule it, scrolling, the
// rows' and scroll bar's colours and images and the text's style. None tests the component's kind:
// every component has the list's fields, and other kinds simply do not show them. Units are the
// script twin's: sizes in percent, colours and style values bytes (the low 8 bits of the truncated
// number), row and column indices unsigned (a negative one is past the count). Nothing here logs.

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Hud/HUDAction.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/HUD/AINativeAPI_HUD.h"
#include "HighLevel/Scripting/HUD/AINativeAPI_HUD_Adapters.h"
#include "HighLevel/Scripting/HUD/AIScriptAPI_HUD_Operations.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Graphics/GFXColor.h"
#include "LowLevel/Graphics/GFXFont.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore::NativeHUD {

namespace O = HUDOperations;

namespace {

using namespace Adapters;

// Puts one whole number into the first result and gives back the number of results written, which
// the callback returns in turn. The value goes out as a float, so it is exact up to 16777216;
// 16777217 would arrive as 16777216.
int Count(Value* pResults, unsigned int n) { return PutNumber(pResults, static_cast<float>(n)); }

// Plug-ins, like scripts, receive nothing from the two row image setters.
template <void (HUDElement::*Set)(GFXTexture*)>
int SetItemsImage(int iArgumentCount, Value const* pArguments) {
  NativeArguments const a(iArgumentCount, pArguments);
  // The component is resolved before the image name is looked at, so a handle that names no
  // component ends here without a texture lookup.
  if (HUDElement* p = ComponentAt(a, 0)) {
    // The lambda holds the component so that the shared lookup can hand the texture to whichever
    // setter the template was given. The lookup's own answer is dropped here, whereas SetFont
    // passes it on as its result.
    O::SetNamedResource<GFXTexture>(Resource::kTypeTexture, a.GetString(1), [p](GFXTexture* pImage) { (p->*Set)(pImage); });
  }
  return 0;
}

// The reading half for both row images. A component without an image and a handle that names no
// component both give the empty string, so a plug-in cannot tell the two apart from this result.
template <GFXTexture* (HUDElement::*Get)() const>
int GetImageName(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDElement const* p = ComponentOf(iArgumentCount, pArguments);
  return ResourceName(pResults, p ? (p->*Get)() : nullptr);
}

// The scroll bar images named by the arguments from 1 on, in order, into the slots given.
int SetScrollBarImages(int iArgumentCount, Value const* pArguments, Value* pResults,
                       std::initializer_list<unsigned char> aSlots) {
  NativeArguments const a(iArgumentCount, pArguments);
  // Every entry starts as null, so the slots not named by the caller never hold a stray pointer.
  // The array has room for kScrollImageCount names, and a longer slot list would write past its
  // end; the callers below pass three, three and two.
  char const* apNames[HUDElement::kScrollImageCount] = {};
  // Argument 0 is the list, hence the shift by one: with three slots, arguments 1, 2 and 3 land in
  // names 0, 1 and 2. The position in the slot list is what ties a name to its image.
  for (unsigned int i = 0; i < aSlots.size(); ++i) apNames[i] = a.GetString(i + 1);
  // The component goes on without a null test, so the operation has to deal with a list that did
  // not resolve. A boolean is written in either case, which is why the count returned below is
  // fixed at 1.
  pResults[0].SetBooleanValue(O::SetListScrollBarImages(ComponentAt(a, 0), aSlots, apNames));
  return 1;
}

}  // namespace

// Rows ---------------------------------------------------------------------------------------------------

int GetListItemCount(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDElement const* p = ComponentOf(iArgumentCount, pArguments);
  // An empty list and a handle that names no component both read 0.
  return Count(pResults, p ? p->ListGetItemCount() : 0u);
}

// Nil when the row cannot be added.
int AddListItem(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  HUDElement* p = ComponentAt(a, 0);
  // The text may be null, when the argument holds no string, and is replaced by the empty string
  // below because a String is built from it. The row is still added then, only without text.
  char const* pText = a.GetString(1);
  // An unresolved list is given the same marker that a refused row gets, so the single test below
  // covers both failures.
  unsigned int const iRow = p ? p->ListAddItem(String(pText ? pText : ""), nullptr) : HUDElement::kInvalidItem;
  if (iRow == HUDElement::kInvalidItem) {
    // Nil and not a number, because 0 is a valid row index: a plug-in that adds the first row gets
    // 0 and must be able to tell it from a failure.
    pResults[0].SetNil();
    return 1;
  }
  // The number given back is the new row's index, not how many rows there are. It is the index
  // that the text, icon and selection callbacks take as argument 1.
  return Count(pResults, iRow);
}

// Argument 1 is the row index. Nothing is returned, whether or not the handle or the row was
// found.
int RemoveListItemAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  if (HUDElement* p = ComponentAt(a, 0)) p->ListRemoveItemAt(a.GetUInt32(1));
  return 0;
}

// Selecting by plug-in ignores the selection-disabled flag: that flag only stops the user.
int SelectListItemAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  // Argument 1 is the row and argument 2 a flag handed to the element as it is; the element
  // decides what both mean for the rows already selected.
  if (HUDElement* p = ComponentAt(a, 0)) p->ListSelectItemAt(a.GetUInt32(1), a.GetBoolean(2));
  return 0;
}

// Takes nothing but the list, so the short ComponentOf is enough here; callbacks that read further
// arguments build the argument reader themselves and use ComponentAt.
int RemoveListAllItems(int iArgumentCount, Value const* pArguments, Value* pResults) {
  if (HUDElement* p = ComponentOf(iArgumentCount, pArguments)) p->ListRemoveAllItems();
  return 0;
}

// The flag is argument 1 here, while SelectListItemAt has it as argument 2, because no row index
// comes before it.
int SelectListAllItems(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  if (HUDElement* p = ComponentAt(a, 0)) p->ListSelectAllItems(a.GetBoolean(1));
  return 0;
}

// Argument 1 is the row and argument 2 the column, the same order as in the text and icon setters.
// The operation receives a null component when the handle does not resolve, and its answer is
// always written as one string result.
int GetListItemTextAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  SetNativeResultString(pResults[0], O::GetListItemTextAt(ComponentAt(a, 0), a.GetUInt32(1), a.GetUInt32(2)));
  return 1;
}

// The text is argument 3, after row and column. It is passed on as read, so an argument without
// text reaches the operation as null, unlike in AddListItem, where it is turned into the empty
// string first.
int SetListItemTextAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  O::SetListItemTextAt(ComponentAt(a, 0), a.GetUInt32(1), a.GetUInt32(2), a.GetString(3));
  return 0;
}

// Plug-ins, like scripts, receive nothing here.
int SetListItemIconAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  // Argument 3 is the name of the icon and not a handle; finding the image is left to the
  // operation, and whatever it answers is not passed to the plug-in.
  O::SetListItemIconAt(ComponentAt(a, 0), a.GetUInt32(1), a.GetUInt32(2), a.GetString(3));
  return 0;
}

// This is the bound for walking the selection: GetListSelectedItemAt takes positions from 0 up to
// this count less one.
int GetListSelectedItemCount(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDElement const* p = ComponentOf(iArgumentCount, pArguments);
  return Count(pResults, p ? p->ListGetSelectedItemCount() : 0u);
}

// -1 when there is no such selected row; 0, not -1, when the list does not resolve.
int GetListSelectedItemAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  HUDElement const* p = ComponentAt(a, 0);
  // Argument 1 is a position within the selection, not a row; the result is the row found there.
  // With rows 4 and 7 selected there are two valid positions, 0 and 1, and position 2 gives -1.
  // The value is converted while still signed, so that the -1 survives as a negative number.
  return PutNumber(pResults, p ? static_cast<float>(p->ListGetSelectedItemAt(a.GetUInt32(1))) : 0.0f);
}

// Rows' looks: these setters store without comparing and leave the text geometry cache alone ---------------

int SetListItemsHeight(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // The adapter turns percent into the fraction that the element stores, so 5 is kept as 0.05. It
  // takes no results array because it writes none, and its 0 is the number of results.
  return SetPercent<&HUDElement::ListSetItemsHeight>(iArgumentCount, pArguments);
}

// Multiplies the stored fraction by 100, so 0.05 reads as 5. The round trip goes through floats,
// so a plug-in should not expect exactly the number it set.
int GetListItemsHeight(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetPercent<&HUDElement::ListGetItemsHeight>(iArgumentCount, pArguments, pResults);
}

// Only the setter differs between this and the image for selected rows; the lookup by name is the
// same for both.
int SetListItemsBackgroundImage(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetItemsImage<&HUDElement::ListSetItemsBackgroundImage>(iArgumentCount, pArguments);
}

int GetListItemsBackgroundImageName(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetImageName<&HUDElement::ListGetItemsBackgroundImage>(iArgumentCount, pArguments, pResults);
}

int SetListItemsBackgroundImageSelected(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetItemsImage<&HUDElement::ListSetItemsBackgroundImageSelected>(iArgumentCount, pArguments);
}

// Reads the image set for selected rows only. It does not fall back to the ordinary row image when
// there is none, but gives the empty string.
int GetListItemsBackgroundImageSelectedName(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetImageName<&HUDElement::ListGetItemsBackgroundImageSelected>(iArgumentCount, pArguments, pResults);
}

// The odd and the even rows alike.
int SetListItemsBackgroundColor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  if (HUDElement* p = ComponentAt(a, 0)) {
    // Arguments 1 to 4 are red, green, blue and alpha. They are read once, so both kinds of row
    // get exactly the same colour.
    GFXColor const oColor = ColorAt(a, 1);
    p->ListSetItemsBackgroundColorOdd(oColor);
    p->ListSetItemsBackgroundColorEven(oColor);
  }
  return 0;
}

// Changes one half of what SetListItemsBackgroundColor sets. Calling that one afterwards
// overwrites this colour, so a plug-in that wants striped rows sets the common colour first or not
// at all.
int SetListItemsBackgroundColorOdd(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetColor<&HUDElement::ListSetItemsBackgroundColorOdd>(iArgumentCount, pArguments);
}

// Writes four numbers, red, green, blue and alpha, and returns 4, so the results array needs room
// for four values. An unresolved handle still gives four, all 0.
int GetListItemsBackgroundColorOdd(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetColor<&HUDElement::ListGetItemsBackgroundColorOdd>(iArgumentCount, pArguments, pResults);
}

int SetListItemsBackgroundColorEven(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetColor<&HUDElement::ListSetItemsBackgroundColorEven>(iArgumentCount, pArguments);
}

int GetListItemsBackgroundColorEven(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetColor<&HUDElement::ListGetItemsBackgroundColorEven>(iArgumentCount, pArguments, pResults);
}

int SetListItemsBackgroundColorSelected(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetColor<&HUDElement::ListSetItemsBackgroundColorSelected>(iArgumentCount, pArguments);
}

int GetListItemsBackgroundColorSelected(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetColor<&HUDElement::ListGetItemsBackgroundColorSelected>(iArgumentCount, pArguments, pResults);
}

// The selected rows have a foreground colour of their own next to their background; the two are
// stored apart, and setting one leaves the other as it was.
int SetListItemsForegroundColorSelected(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetColor<&HUDElement::ListSetItemsForegroundColorSelected>(iArgumentCount, pArguments);
}

int GetListItemsForegroundColorSelected(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetColor<&HUDElement::ListGetItemsForegroundColorSelected>(iArgumentCount, pArguments, pResults);
}

// Text ---------------------------------------------------------------------------------------------------

int SetListTextLeftMargin(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetPercent<&HUDElement::ListSetTextLeftMargin>(iArgumentCount, pArguments);
}

int GetListTextLeftMargin(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetPercent<&HUDElement::ListGetTextLeftMargin>(iArgumentCount, pArguments, pResults);
}

int SetListTextRightMargin(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetPercent<&HUDElement::ListSetTextRightMargin>(iArgumentCount, pArguments);
}

int GetListTextRightMargin(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetPercent<&HUDElement::ListGetTextRightMargin>(iArgumentCount, pArguments, pResults);
}

int SetListTextHeight(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetPercent<&HUDElement::ListSetTextHeight>(iArgumentCount, pArguments);
}

// Written through the list's own setter but read through the component's general getter, because
// the text height is not a field of the list alone. The spacing, case, encoding and direction
// pairs below are split the same way, while the margins have getters of their own.
int GetListTextHeight(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetPercent<&HUDElement::GetTextHeight>(iArgumentCount, pArguments, pResults);
}

int SetListTextLetterSpacing(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetPercent<&HUDElement::ListSetTextLetterSpacing>(iArgumentCount, pArguments);
}

int GetListTextLetterSpacing(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetPercent<&HUDElement::GetTextLetterSpacing>(iArgumentCount, pArguments, pResults);
}

int SetListTextLineSpacing(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetPercent<&HUDElement::ListSetTextLineSpacing>(iArgumentCount, pArguments);
}

int GetListTextLineSpacing(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetPercent<&HUDElement::GetTextLineSpacing>(iArgumentCount, pArguments, pResults);
}

// Shares its adapter with the text components, so the font belongs to the component as a whole and
// not to a row or column. Unlike the other text setters it returns a result, a boolean that tells
// whether the call succeeded.
int SetListTextFont(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetFont(iArgumentCount, pArguments, pResults);
}

int GetListTextFontName(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetFontName(iArgumentCount, pArguments, pResults);
}

// The value is cut to a byte before the element sees it, so 257 arrives as 1. No range is tested
// here; this holds for the encoding and the direction too.
int SetListTextCase(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetByte<&HUDElement::ListSetTextCase>(iArgumentCount, pArguments);
}

// A component whose case is stored as 0 and a handle that names no component give the same 0.
int GetListTextCase(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetByte<&HUDElement::GetTextCase>(iArgumentCount, pArguments, pResults);
}

int SetListTextEncoding(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetByte<&HUDElement::ListSetTextEncoding>(iArgumentCount, pArguments);
}

int GetListTextEncoding(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetByte<&HUDElement::GetTextEncoding>(iArgumentCount, pArguments, pResults);
}

int SetListTextDirection(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetByte<&HUDElement::ListSetTextDirection>(iArgumentCount, pArguments);
}

int GetListTextDirection(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetByte<&HUDElement::GetTextDirection>(iArgumentCount, pArguments, pResults);
}

// Columns ------------------------------------------------------------------------------------------------

int GetListColumnCount(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDElement const* p = ComponentOf(iArgumentCount, pArguments);
  return Count(pResults, p ? p->ListGetColumnCount() : 0u);
}

// A list that does not resolve gives the unsigned -1 as a number, 4294967296, as plug-ins have always
// seen it.
int AddListColumn(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDElement* p = ComponentOf(iArgumentCount, pArguments);
  return Count(pResults, p ? p->ListAddColumn() : HUDElement::kInvalidItem);
}

// Argument 1 is the column, and arguments 2 and 3 are two alignment bytes, passed on in that order
// and cut to 8 bits like the other style values.
int SetListColumnTextAlignmentAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  O::SetListColumnTextAlignmentAt(ComponentAt(a, 0), a.GetUInt32(1), a.GetUInt8(2), a.GetUInt8(3));
  return 0;
}

// A column at or past the count is left alone, as the alignment's is.
int SetListColumnWidthAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  // The width is handed over as the plug-in gave it, without the PercentToFraction step that the
  // SetPercent adapters apply; any conversion belongs in the operation. Converting here as well
  // would risk doing it twice.
  O::SetListColumnWidthAt(ComponentAt(a, 0), a.GetUInt32(1), a.GetFloat(2));
  return 0;
}

// Selection and scrolling ---------------------------------------------------------------------------------

// Turned off, the selection is emptied at once.
int EnableListSelection(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetFlag<&HUDElement::ListEnableSelection>(iArgumentCount, pArguments);
}

// Like the other flags in this group, it serves both ways: true turns the behaviour on and false
// turns it off. An unresolved handle changes nothing and is not reported.
int EnableListSingleSelection(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetFlag<&HUDElement::ListEnableSingleSelection>(iArgumentCount, pArguments);
}

// A flag of its own, stored through a different setter than single selection; this call does not
// turn single selection on by itself.
int EnableListSingleSelectionToggling(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetFlag<&HUDElement::ListEnableSingleSelectionToggling>(iArgumentCount, pArguments);
}

int EnableListSmoothScrolling(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetFlag<&HUDElement::ListEnableSmoothScrolling>(iArgumentCount, pArguments);
}

int EnableListFingerScrolling(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetFlag<&HUDElement::ListEnableFingerScrolling>(iArgumentCount, pArguments);
}

int EnableListMouseWheelHandling(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetFlag<&HUDElement::ListEnableMouseScrollWheel>(iArgumentCount, pArguments);
}

// The position goes through an operation rather than the SetPercent adapter, so nothing is
// converted at this point. The getter below uses the matching operation, and the two must keep to
// the same unit.
int SetListVerticalScrollPos(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  O::SetListVerticalScrollPos(ComponentAt(a, 0), a.GetFloat(1));
  return 0;
}

int GetListVerticalScrollPos(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return PutNumber(pResults, O::GetListVerticalScrollPos(ComponentOf(iArgumentCount, pArguments)));
}

int SetListOnSelectionChangedAction(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  HUDTree* pTree = nullptr;
  // The tree that owns the list is fetched along with it, since the operation needs to know where
  // both the list and the action live.
  HUDElement* p = ComponentAt(a, 0, &pTree);
  // Only the list is required. An action that does not resolve does not stop the call; it goes on
  // as a null action and the operation decides what that means.
  if (!p) return 0;
  HUDTree* pActionTree = nullptr;
  // Only a handle of the action kind can name one, so a component or timer handle passed by
  // mistake counts as no action.
  HUDAction* pAction = O::FindAction(a.GetHandle(1, Handle::kKindHUDAction), &pActionTree);
  O::SetListOnSelectionChangedAction(p, pTree, pAction, pActionTree);
  return 0;
}

// Scroll bar ---------------------------------------------------------------------------------------------

int SetListVerticalScrollBarWidth(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetPercent<&HUDElement::ListSetVScrollBarWidth>(iArgumentCount, pArguments);
}

int SetListVerticalScrollBarArrowHeight(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetPercent<&HUDElement::ListSetVScrollBarArrowsHeight>(iArgumentCount, pArguments);
}

int SetListScrollBarBackgroundColor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetColor<&HUDElement::ListSetScrollBarBackgroundColor>(iArgumentCount, pArguments);
}

int SetListScrollBarForegroundColor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetColor<&HUDElement::ListSetScrollBarForegroundColor>(iArgumentCount, pArguments);
}

int SetListScrollBarArrowColor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetColor<&HUDElement::ListSetScrollBarArrowColor>(iArgumentCount, pArguments);
}

// Arguments 1 to 3 are the top, middle and bottom images, in the order of the slots listed.
// Changing that order would put the plug-in's names on the wrong pieces without any error.
int SetListScrollBarBackgroundImages(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetScrollBarImages(
      iArgumentCount, pArguments, pResults,
      {HUDElement::kScrollBackgroundTop, HUDElement::kScrollBackgroundMiddle, HUDElement::kScrollBackgroundBottom});
}

int SetListScrollBarForegroundImages(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetScrollBarImages(
      iArgumentCount, pArguments, pResults,
      {HUDElement::kScrollForegroundTop, HUDElement::kScrollForegroundMiddle, HUDElement::kScrollForegroundBottom});
}

// The arrows have no middle piece, so only arguments 1 and 2 are read, top first, and a third name
// is ignored.
int SetListScrollBarArrowImages(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetScrollBarImages(iArgumentCount, pArguments, pResults, {HUDElement::kScrollArrowTop, HUDElement::kScrollArrowBottom});
}

}  // namespace Veldra::EngineCore::NativeHUD
