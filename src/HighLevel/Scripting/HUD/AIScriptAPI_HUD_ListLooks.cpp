// The `hud` bindings that set and read how a list draws: the rows' height, colours and images, the
// text's margins, height, spacings, font, case, encoding and direction, and the vertical scroll bar.
// Sizes are percent, kept as fractions through the single-precision 0.01 (10 reads back 9.999999, as
// scripts have always seen it). Colours here are whole bytes 0 to 255, not the 0-to-1 components of
// the rest of the engine: the low 8 bits of the truncated number, without scaling or clamping.

#include <lua.h>

#include <cstddef>
#include <initializer_list>

#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Scripting/HUD/AIScriptAPI_HUD_Bindings.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "LowLevel/Graphics/GFXFont.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore::HUDBindings {

namespace {

using B = ScriptBinding;

// Scripts have always seen nothing pushed by the two item image setters, whatever their records say.
template <void (HUDElement::*Set)(GFXTexture*)>
int SetItemsImage(lua_State* L) {
  // Without a component the image argument is never read, and the call ends having changed
  // nothing.
  if (HUDElement* p = ReadComponent(L, 1)) {
    // Set is a template argument, so the lambda captures only the component, and each image setter
    // becomes a plain function of the Lua state. The result of SetNamedResource is dropped here,
    // whereas SetListTextFont pushes it.
    SetNamedResource<GFXTexture>(L, 2, Resource::kTypeTexture, [p](GFXTexture* pImage) { (p->*Set)(pImage); });
  }
  return 0;
}

template <GFXTexture* (HUDElement::*Get)() const>
int GetImageName(lua_State* L) {
  HUDElement* p = ReadComponent(L, 1);
  // A missing component takes the same path as a getter that returns null, so a script cannot tell
  // the two apart by the result.
  return PushResourceName(L, p ? (p->*Get)() : nullptr);
}

// The scroll bar images named by the arguments from 2 on, in order, into the slots given.
int SetScrollBarImages(lua_State* L, std::initializer_list<unsigned char> aSlots) {
  // Zero-initialised, so entries beyond the given slots stay null. The loop below does not check
  // the bound: a caller must never list more than kScrollImageCount slots.
  char const* apNames[HUDElement::kScrollImageCount] = {};
  // Argument 1 is the component, hence the offset of 2: slot 0 takes its name from argument 2,
  // slot 1 from argument 3, slot 2 from argument 4. Names and slots are paired by position alone.
  for (std::size_t i = 0; i < aSlots.size(); ++i) apNames[i] = B::ReadText(L, static_cast<int>(i) + 2).GetBuffer();
  // The component is not tested here. A null one is handed on, and whatever the operation answers
  // becomes the script's boolean.
  B::PushBoolean(L, HUDOperations::SetListScrollBarImages(ReadComponent(L, 1), aSlots, apNames));
  return 1;
}

}  // namespace

// Rows -------------------------------------------------------------------------------------------------
int SetListItemsHeight(lua_State* L) { return SetPercent<&HUDElement::ListSetItemsHeight>(L); }
int GetListItemsHeight(lua_State* L) { return GetPercent<&HUDElement::ListGetItemsHeight>(L); }
int SetListItemsBackgroundImage(lua_State* L) { return SetItemsImage<&HUDElement::ListSetItemsBackgroundImage>(L); }
int GetListItemsBackgroundImageName(lua_State* L) {
  return GetImageName<&HUDElement::ListGetItemsBackgroundImage>(L);
}
int SetListItemsBackgroundImageSelected(lua_State* L) {
  return SetItemsImage<&HUDElement::ListSetItemsBackgroundImageSelected>(L);
}
int GetListItemsBackgroundImageSelectedName(lua_State* L) {
  return GetImageName<&HUDElement::ListGetItemsBackgroundImageSelected>(L);
}

// Gives all rows one background by writing the odd and the even colour together. There is no
// separate shared colour, so a later call to either single setter replaces its half of the pair,
// and a script reads the result back through the odd and even getters.
int SetListItemsBackgroundColor(lua_State* L) {
  if (HUDElement* p = ReadComponent(L, 1)) {
    // Read once and used twice, so both halves get the same value. As the low 8 bits are kept, a
    // channel of 300 becomes 44, 256 becomes 0, and 0.5 truncates to 0.
    GFXColor const oColor = ReadByteColor(L, 2);
    p->ListSetItemsBackgroundColorOdd(oColor);
    p->ListSetItemsBackgroundColorEven(oColor);
  }
  return 0;
}
int SetListItemsBackgroundColorOdd(lua_State* L) { return SetColor<&HUDElement::ListSetItemsBackgroundColorOdd>(L); }
int GetListItemsBackgroundColorOdd(lua_State* L) { return GetColor<&HUDElement::ListGetItemsBackgroundColorOdd>(L); }
int SetListItemsBackgroundColorEven(lua_State* L) { return SetColor<&HUDElement::ListSetItemsBackgroundColorEven>(L); }
int GetListItemsBackgroundColorEven(lua_State* L) { return GetColor<&HUDElement::ListGetItemsBackgroundColorEven>(L); }
// The selected row's background is a colour of its own, which SetListItemsBackgroundColor does not
// write.
int SetListItemsBackgroundColorSelected(lua_State* L) {
  return SetColor<&HUDElement::ListSetItemsBackgroundColorSelected>(L);
}
int GetListItemsBackgroundColorSelected(lua_State* L) {
  return GetColor<&HUDElement::ListGetItemsBackgroundColorSelected>(L);
}
int SetListItemsForegroundColorSelected(lua_State* L) {
  return SetColor<&HUDElement::ListSetItemsForegroundColorSelected>(L);
}
int GetListItemsForegroundColorSelected(lua_State* L) {
  return GetColor<&HUDElement::ListGetItemsForegroundColorSelected>(L);
}

// Text -------------------------------------------------------------------------------------------------
int SetListTextLeftMargin(lua_State* L) { return SetPercent<&HUDElement::ListSetTextLeftMargin>(L); }
int GetListTextLeftMargin(lua_State* L) { return GetPercent<&HUDElement::ListGetTextLeftMargin>(L); }
int SetListTextRightMargin(lua_State* L) { return SetPercent<&HUDElement::ListSetTextRightMargin>(L); }
int GetListTextRightMargin(lua_State* L) { return GetPercent<&HUDElement::ListGetTextRightMargin>(L); }
int SetListTextHeight(lua_State* L) { return SetPercent<&HUDElement::ListSetTextHeight>(L); }
// The margins read back through list getters, but the height, like the two spacings below, is set
// through a list setter and read through the element's general text getter. The round trip holds
// only while both work on the same stored value.
int GetListTextHeight(lua_State* L) { return GetPercent<&HUDElement::GetTextHeight>(L); }
int SetListTextLetterSpacing(lua_State* L) { return SetPercent<&HUDElement::ListSetTextLetterSpacing>(L); }
int GetListTextLetterSpacing(lua_State* L) { return GetPercent<&HUDElement::GetTextLetterSpacing>(L); }
int SetListTextLineSpacing(lua_State* L) { return SetPercent<&HUDElement::ListSetTextLineSpacing>(L); }
int GetListTextLineSpacing(lua_State* L) { return GetPercent<&HUDElement::GetTextLineSpacing>(L); }

int SetListTextFont(lua_State* L) {
  HUDElement* p = ReadComponent(L, 1);
  // The && stops at a missing component: the font is then not looked up and the script gets false.
  // Otherwise the boolean is the outcome of SetNamedResource. The font goes in through the
  // element's general SetFont, the counterpart of the GetFont used below.
  B::PushBoolean(L, p && SetNamedResource<GFXFont>(L, 2, Resource::kTypeFont, [p](GFXFont* pFont) { p->SetFont(pFont); }));
  return 1;
}

int GetListTextFontName(lua_State* L) {
  HUDElement* p = ReadComponent(L, 1);
  return PushResourceName(L, p ? p->GetFont() : nullptr);
}

int SetListTextCase(lua_State* L) { return SetByte<&HUDElement::ListSetTextCase>(L); }
// Case, encoding and direction follow the same split as the text height: list setter, general
// getter.
int GetListTextCase(lua_State* L) { return GetByte<&HUDElement::GetTextCase>(L); }
int SetListTextEncoding(lua_State* L) { return SetByte<&HUDElement::ListSetTextEncoding>(L); }
int GetListTextEncoding(lua_State* L) { return GetByte<&HUDElement::GetTextEncoding>(L); }
int SetListTextDirection(lua_State* L) { return SetByte<&HUDElement::ListSetTextDirection>(L); }
int GetListTextDirection(lua_State* L) { return GetByte<&HUDElement::GetTextDirection>(L); }
int SetListIconsHeight(lua_State* L) { return SetPercent<&HUDElement::ListSetIconsHeight>(L); }

// Scroll bar -------------------------------------------------------------------------------------------
int SetListVerticalScrollBarWidth(lua_State* L) { return SetPercent<&HUDElement::ListSetVScrollBarWidth>(L); }
int SetListVerticalScrollBarArrowHeight(lua_State* L) {
  return SetPercent<&HUDElement::ListSetVScrollBarArrowsHeight>(L);
}
int SetListScrollBarBackgroundColor(lua_State* L) { return SetColor<&HUDElement::ListSetScrollBarBackgroundColor>(L); }
int SetListScrollBarForegroundColor(lua_State* L) { return SetColor<&HUDElement::ListSetScrollBarForegroundColor>(L); }
int SetListScrollBarArrowColor(lua_State* L) { return SetColor<&HUDElement::ListSetScrollBarArrowColor>(L); }

int SetListScrollBarBackgroundImages(lua_State* L) {
  // The order in the braces is the order of the script's arguments: top, middle, bottom from
  // arguments 2, 3 and 4. Swapping two entries would still compile but would put scripts' images
  // in the wrong places.
  return SetScrollBarImages(L, {HUDElement::kScrollBackgroundTop, HUDElement::kScrollBackgroundMiddle,
                                HUDElement::kScrollBackgroundBottom});
}
int SetListScrollBarForegroundImages(lua_State* L) {
  // Same argument order as the background, but with the foreground slots, so the two groups are
  // set by separate calls.
  return SetScrollBarImages(L, {HUDElement::kScrollForegroundTop, HUDElement::kScrollForegroundMiddle,
                                HUDElement::kScrollForegroundBottom});
}
int SetListScrollBarArrowImages(lua_State* L) {
  // Arrows have no middle piece: argument 2 is the top, argument 3 the bottom, and a fourth
  // argument is not read.
  return SetScrollBarImages(L, {HUDElement::kScrollArrowTop, HUDElement::kScrollArrowBottom});
}

}  // namespace Veldra::EngineCore::HUDBindings
