// The `hud` bindings of the text components: labels, edit boxes, check boxes and buttons keep their
// text and its style in the same fields of the element, so the Label, Edit, Check and Button forms of
// one property behave alike and none tests the component's kind (a label setter given a button sets
// the button's text). Only the edit box's text goes its own way, cut to its maximum length. Here too
// are the edit box's limit and secure mode, the check box's state and icons, and the actions edit
// boxes, check boxes and buttons run.

#include <lua.h>

#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Scripting/HUD/AIScriptAPI_HUD_Bindings.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "LowLevel/Graphics/GFXFont.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore::HUDBindings {

namespace {

using B = ScriptBinding;

// A text the script did not give is the empty text.
String ReadString(lua_State* L, int i) {
  // The text is rebuilt from a C string, so it ends at its first zero byte. The empty case returns
  // before the buffer is touched.
  ConstString const s = B::ReadText(L, i);
  return s.IsEmpty() ? String() : String(s.GetBuffer());
}

// Takes the component in argument 1 and its text in argument 2. When no component is found the
// call does nothing. Returning 0 tells Lua that the call has no results.
int SetText(lua_State* L) {
  if (HUDElement* p = ReadComponent(L, 1)) p->SetText(ReadString(L, 2));
  return 0;
}

int GetText(lua_State* L) {
  // One result is pushed on both paths, as the returned 1 promises Lua. A missing component gives
  // the empty text, which a script can't tell from a component whose text is empty.
  HUDElement* p = ReadComponent(L, 1);
  if (p) B::PushText(L, p->GetText());
  else B::PushText(L, "");
  return 1;
}

// The horizontal method comes first and the vertical one second, in the same order as in
// GetAlignment. Changing the order in only one of the two would swap the axes for a script that
// reads an alignment and sets it back.
int SetAlignment(lua_State* L) {
  return SetBytePair<&HUDElement::SetTextHorizontalAlignment, &HUDElement::SetTextVerticalAlignment>(L);
}

int GetAlignment(lua_State* L) {
  return GetBytePair<&HUDElement::GetTextHorizontalAlignment, &HUDElement::GetTextVerticalAlignment>(L);
}

// T and iType must describe the same kind of resource, as GFXFont and kTypeFont do, because the
// setter receives a T* and nothing in this function compares the two. The lambda calls the setter
// on p without a test, so callers pass a component that isn't null.
template <typename T>
bool SetResource(lua_State* L, int i, unsigned int iType, HUDElement* p, void (HUDElement::*Set)(T*)) {
  return SetNamedResource<T>(L, i, iType, [p, Set](T* pResource) { (p->*Set)(pResource); });
}

int SetFont(lua_State* L) {
  HUDElement* p = ReadComponent(L, 1);
  // The && stops before the resource is looked up when there is no component, so SetResource never
  // gets a null p and the script reads false.
  B::PushBoolean(L, p && SetResource<GFXFont>(L, 2, Resource::kTypeFont, p, &HUDElement::SetFont));
  return 1;
}

int GetFontName(lua_State* L) {
  HUDElement* p = ReadComponent(L, 1);
  // A missing component and a component without a font both hand a null resource to
  // PushResourceName, so a script gets the same answer for both.
  return PushResourceName(L, p ? p->GetFont() : nullptr);
}

// The setter is a template argument because Lua calls a binding with nothing but its state: each
// event gets its own instantiation. The component and the action are looked up separately, each
// with the tree it was found in, and both trees go on to SetComponentAction.
template <void (HUDElement::*Set)(HUDAction*)>
int SetAction(lua_State* L) {
  HUDTree* pTree = nullptr;
  HUDTree* pActionTree = nullptr;
  HUDElement* p = ReadComponent(L, 1, &pTree);
  // The action is read only once a component is found; otherwise pAction and pActionTree stay
  // null. The call below is made in either case, so SetComponentAction has to accept a null
  // component and a null action.
  HUDAction* pAction = p ? ReadAction(L, 2, &pActionTree) : nullptr;
  HUDOperations::SetComponentAction(p, pTree, Set, pAction, pActionTree);
  return 0;
}

}  // namespace

// Heights and spacings are percent of the component's height.

// Labels ---------------------------------------------------------------------------------------------
int SetLabelText(lua_State* L) { return SetText(L); }
int GetLabelText(lua_State* L) { return GetText(L); }
// The HUDElement method is fixed at compile time by the template argument. The letter and line
// spacing methods fit the same helpers, so the compiler won't notice one put under the other's
// name: check that each setter and its getter name the same property.
int SetLabelTextHeight(lua_State* L) { return SetPercent<&HUDElement::SetTextHeight>(L); }
int GetLabelTextHeight(lua_State* L) { return GetPercent<&HUDElement::GetTextHeight>(L); }
int SetLabelTextLetterSpacing(lua_State* L) { return SetPercent<&HUDElement::SetTextLetterSpacing>(L); }
int GetLabelTextLetterSpacing(lua_State* L) { return GetPercent<&HUDElement::GetTextLetterSpacing>(L); }
int SetLabelTextLineSpacing(lua_State* L) { return SetPercent<&HUDElement::SetTextLineSpacing>(L); }
int GetLabelTextLineSpacing(lua_State* L) { return GetPercent<&HUDElement::GetTextLineSpacing>(L); }
int SetLabelTextAlignment(lua_State* L) { return SetAlignment(L); }
int GetLabelTextAlignment(lua_State* L) { return GetAlignment(L); }
// Case, encoding and direction all travel through the one-byte helpers, so their methods too can
// be exchanged without a compile error.
int SetLabelTextCase(lua_State* L) { return SetByte<&HUDElement::SetTextCase>(L); }
int GetLabelTextCase(lua_State* L) { return GetByte<&HUDElement::GetTextCase>(L); }
int SetLabelTextEncoding(lua_State* L) { return SetByte<&HUDElement::SetTextEncoding>(L); }
int GetLabelTextEncoding(lua_State* L) { return GetByte<&HUDElement::GetTextEncoding>(L); }
int SetLabelTextDirection(lua_State* L) { return SetByte<&HUDElement::SetTextDirection>(L); }
int GetLabelTextDirection(lua_State* L) { return GetByte<&HUDElement::GetTextDirection>(L); }
// Leaves one boolean on the stack, pushed by SetFont, so a script can check whether the font was
// set.
int SetLabelFont(lua_State* L) { return SetFont(L); }
int GetLabelFontName(lua_State* L) { return GetFontName(L); }

int SetLabelIcon(lua_State* L) {
  HUDElement* p = ReadComponent(L, 1);
  // Goes through the same lookup as SetFont, with the texture type and texture setter in place of
  // the font ones. Without a component the lookup is skipped and the answer is false.
  B::PushBoolean(L, p && SetResource<GFXTexture>(L, 2, Resource::kTypeTexture, p, &HUDElement::LabelSetIcon));
  return 1;
}

// Edit boxes -----------------------------------------------------------------------------------------
int SetEditText(lua_State* L) {
  // EditSetText applies the maximum length and SetText does not, so this line must not be folded
  // into the shared SetText. The order of script calls matters: with a maximum of 10 set first, a
  // text of 14 characters is stored as 10; with the text set first, all 14 stay until the next
  // text is set.
  if (HUDElement* p = ReadComponent(L, 1)) p->EditSetText(ReadString(L, 2));
  return 0;
}
// The shared getter is enough here, since the cut is made when the text is set and not when it is
// read.
int GetEditText(lua_State* L) { return GetText(L); }
// From here to the font, each binding names the same HUDElement method as its Label twin. Changing
// the method in one block alone would end the likeness between the forms.
int SetEditTextHeight(lua_State* L) { return SetPercent<&HUDElement::SetTextHeight>(L); }
int GetEditTextHeight(lua_State* L) { return GetPercent<&HUDElement::GetTextHeight>(L); }
int SetEditTextLetterSpacing(lua_State* L) { return SetPercent<&HUDElement::SetTextLetterSpacing>(L); }
int GetEditTextLetterSpacing(lua_State* L) { return GetPercent<&HUDElement::GetTextLetterSpacing>(L); }
int SetEditTextLineSpacing(lua_State* L) { return SetPercent<&HUDElement::SetTextLineSpacing>(L); }
int GetEditTextLineSpacing(lua_State* L) { return GetPercent<&HUDElement::GetTextLineSpacing>(L); }
int SetEditTextAlignment(lua_State* L) { return SetAlignment(L); }
int GetEditTextAlignment(lua_State* L) { return GetAlignment(L); }
int SetEditTextCase(lua_State* L) { return SetByte<&HUDElement::SetTextCase>(L); }
int GetEditTextCase(lua_State* L) { return GetByte<&HUDElement::GetTextCase>(L); }
int SetEditTextEncoding(lua_State* L) { return SetByte<&HUDElement::SetTextEncoding>(L); }
int GetEditTextEncoding(lua_State* L) { return GetByte<&HUDElement::GetTextEncoding>(L); }
int SetEditTextDirection(lua_State* L) { return SetByte<&HUDElement::SetTextDirection>(L); }
int GetEditTextDirection(lua_State* L) { return GetByte<&HUDElement::GetTextDirection>(L); }
int SetEditFont(lua_State* L) { return SetFont(L); }
int GetEditFontName(lua_State* L) { return GetFontName(L); }

// The text there is stays whole: only later texts are cut to the new maximum.
int SetEditTextMaxLength(lua_State* L) {
  if (HUDElement* p = ReadComponent(L, 1)) {
    // The limit is held in 16 bits, and the mask wraps larger numbers instead of stopping at the
    // top: 65535 is kept, 65536 becomes 0 and 70000 becomes 4464.
    p->EditSetTextMaxChars(static_cast<unsigned short>(B::ReadUnsigned(L, 2) & 0xFFFFu));
  }
  return 0;
}

int GetEditTextMaxLength(lua_State* L) {
  HUDElement* p = ReadComponent(L, 1);
  // 0 also stands for a missing component, so a script can't tell that case from a maximum of 0.
  B::PushUnsigned(L, p ? p->EditGetTextMaxChars() : 0u);
  return 1;
}

int SetEditSecure(lua_State* L) {
  if (HUDElement* p = ReadComponent(L, 1)) p->EditSetSecure(B::ReadBoolean(L, 2));
  return 0;
}

int IsEditSecure(lua_State* L) {
  HUDElement* p = ReadComponent(L, 1);
  // The && keeps a null component from being used and turns it into false, the same answer as for
  // an edit box that isn't secure.
  B::PushBoolean(L, p && p->EditIsSecure());
  return 1;
}

int SetEditOnChangedAction(lua_State* L) { return SetAction<&HUDElement::EditSetOnChangedAction>(L); }

// Check boxes ----------------------------------------------------------------------------------------
int SetCheckText(lua_State* L) { return SetText(L); }
int GetCheckText(lua_State* L) { return GetText(L); }
int SetCheckTextHeight(lua_State* L) { return SetPercent<&HUDElement::SetTextHeight>(L); }
int GetCheckTextHeight(lua_State* L) { return GetPercent<&HUDElement::GetTextHeight>(L); }
int SetCheckTextLetterSpacing(lua_State* L) { return SetPercent<&HUDElement::SetTextLetterSpacing>(L); }
int GetCheckTextLetterSpacing(lua_State* L) { return GetPercent<&HUDElement::GetTextLetterSpacing>(L); }
int SetCheckTextLineSpacing(lua_State* L) { return SetPercent<&HUDElement::SetTextLineSpacing>(L); }
int GetCheckTextLineSpacing(lua_State* L) { return GetPercent<&HUDElement::GetTextLineSpacing>(L); }
int SetCheckTextAlignment(lua_State* L) { return SetAlignment(L); }
int GetCheckTextAlignment(lua_State* L) { return GetAlignment(L); }
int SetCheckTextCase(lua_State* L) { return SetByte<&HUDElement::SetTextCase>(L); }
int GetCheckTextCase(lua_State* L) { return GetByte<&HUDElement::GetTextCase>(L); }
int SetCheckTextEncoding(lua_State* L) { return SetByte<&HUDElement::SetTextEncoding>(L); }
int GetCheckTextEncoding(lua_State* L) { return GetByte<&HUDElement::GetTextEncoding>(L); }
int SetCheckTextDirection(lua_State* L) { return SetByte<&HUDElement::SetTextDirection>(L); }
int GetCheckTextDirection(lua_State* L) { return GetByte<&HUDElement::GetTextDirection>(L); }
// Like the Label and Edit forms, answers true or false through SetFont.
int SetCheckFont(lua_State* L) { return SetFont(L); }
int GetCheckFontName(lua_State* L) { return GetFontName(L); }

// True when at least one of the two names found its icon; an empty name clears its icon without
// counting.
int SetCheckIcons(lua_State* L) {
  HUDElement* p = ReadComponent(L, 1);
  bool bFound = false;
  if (p) {
    // Both calls must run, so the results are joined with |= and not with ||, which would skip the
    // second icon once the first was found. If argument 2 finds its icon and argument 3 is empty,
    // the answer is true; if both are empty, both icons are cleared and the answer is false. Each
    // text read lives until the end of its statement, so its buffer lasts through the call.
    bFound |= HUDOperations::SetCheckIcon(p, true, B::ReadText(L, 2).GetBuffer());
    bFound |= HUDOperations::SetCheckIcon(p, false, B::ReadText(L, 3).GetBuffer());
  }
  B::PushBoolean(L, bFound);
  return 1;
}

// Checking and unchecking have separate actions, so a script that wants one action for both has to
// set it twice.
int SetCheckOnCheckedAction(lua_State* L) { return SetAction<&HUDElement::CheckSetOnCheckedAction>(L); }
int SetCheckOnUncheckedAction(lua_State* L) { return SetAction<&HUDElement::CheckSetOnUncheckedAction>(L); }

int SetCheckState(lua_State* L) {
  if (HUDElement* p = ReadComponent(L, 1)) p->CheckSetChecked(B::ReadBoolean(L, 2));
  return 0;
}

int GetCheckState(lua_State* L) {
  HUDElement* p = ReadComponent(L, 1);
  // False means either an unchecked box or no component.
  B::PushBoolean(L, p && p->CheckIsChecked());
  return 1;
}

// Buttons --------------------------------------------------------------------------------------------
int SetButtonText(lua_State* L) { return SetText(L); }
int GetButtonText(lua_State* L) { return GetText(L); }
int SetButtonTextHeight(lua_State* L) { return SetPercent<&HUDElement::SetTextHeight>(L); }
int GetButtonTextHeight(lua_State* L) { return GetPercent<&HUDElement::GetTextHeight>(L); }
int SetButtonTextLetterSpacing(lua_State* L) { return SetPercent<&HUDElement::SetTextLetterSpacing>(L); }
int GetButtonTextLetterSpacing(lua_State* L) { return GetPercent<&HUDElement::GetTextLetterSpacing>(L); }
int SetButtonTextLineSpacing(lua_State* L) { return SetPercent<&HUDElement::SetTextLineSpacing>(L); }
int GetButtonTextLineSpacing(lua_State* L) { return GetPercent<&HUDElement::GetTextLineSpacing>(L); }
int SetButtonTextAlignment(lua_State* L) { return SetAlignment(L); }
int GetButtonTextAlignment(lua_State* L) { return GetAlignment(L); }
int SetButtonTextCase(lua_State* L) { return SetByte<&HUDElement::SetTextCase>(L); }
int GetButtonTextCase(lua_State* L) { return GetByte<&HUDElement::GetTextCase>(L); }
int SetButtonTextEncoding(lua_State* L) { return SetByte<&HUDElement::SetTextEncoding>(L); }
int GetButtonTextEncoding(lua_State* L) { return GetByte<&HUDElement::GetTextEncoding>(L); }
int SetButtonTextDirection(lua_State* L) { return SetByte<&HUDElement::SetTextDirection>(L); }
int GetButtonTextDirection(lua_State* L) { return GetByte<&HUDElement::GetTextDirection>(L); }
int SetButtonFont(lua_State* L) { return SetFont(L); }
int GetButtonFontName(lua_State* L) { return GetFontName(L); }
// OnClick and OnClicked are two separate setters with the same signature. Swapping them would
// still compile, so match each binding's name to its setter with care.
int SetButtonOnClickAction(lua_State* L) { return SetAction<&HUDElement::ButtonSetOnClickAction>(L); }
int SetButtonOnClickedAction(lua_State* L) { return SetAction<&HUDElement::ButtonSetOnClickedAction>(L); }

// Shared by the kinds (one binding serves every name of each) ---------------------------------------
int EnableTextAntialiasing(lua_State* L) {
  if (HUDElement* p = ReadComponent(L, 1)) p->SetTextAntialiased(B::ReadBoolean(L, 2));
  return 0;
}

int IsTextAntialiasingEnabled(lua_State* L) {
  HUDElement* p = ReadComponent(L, 1);
  B::PushBoolean(L, p && p->IsTextAntialiased());
  return 1;
}

int GetTextTotalLineCount(lua_State* L) {
  HUDElement* p = ReadComponent(L, 1);
  // Without a component the count is 0, pushed as a number so that the script still gets its one
  // result.
  B::PushUnsigned(L, p ? p->ComputeTextTotalLineCount() : 0u);
  return 1;
}

}  // namespace Veldra::EngineCore::HUDBindings
