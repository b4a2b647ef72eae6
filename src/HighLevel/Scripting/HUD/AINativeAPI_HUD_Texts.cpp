// The native callbacks of the `hud` package for the text components. Labels, edit boxes, check boxes
// and buttons keep their text and its style in the same fields of the element, so the four kinds'
// forms of one property are the same operation and none tests the component's kind: setLabelText on a
// button sets the button's text. Only the edit box's text goes its own way, cut to its maximum
// length. Heights and spacings are in percent of the component (0.01 each), alignments, case,
// encoding and direction bytes (the low 8 bits of the truncated number), the maximum length the low
// 16 bits. A component that is not found makes a setter do nothing and a getter answer its fallback;
// nothing here logs.

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/HUD/AINativeAPI_HUD.h"
#include "HighLevel/Scripting/HUD/AINativeAPI_HUD_Adapters.h"
#include "HighLevel/Scripting/HUD/AIScriptAPI_HUD_Operations.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Graphics/GFXFont.h"
#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore::NativeHUD {

namespace O = HUDOperations;

namespace {

using namespace Adapters;

// A text the plug-in did not give (no text and no number) is the empty text.
template <void (HUDElement::*Set)(String const&)>
int SetText(int iArgumentCount, Value const* pArguments) {
  // Argument 0 is the component handle and argument 1 the text. The same layout, component first
  // and value after it, holds for the setters written out below, so a changed index here would
  // break the calling form the plug-ins share across them.
  NativeArguments const a(iArgumentCount, pArguments);
  // The lookup gives the pointer and the test in one step. When it finds nothing, neither the text
  // is read nor a String built, and the callback still ends normally with no results.
  if (HUDElement* p = ComponentAt(a, 0)) {
    // The null has to be caught before the String is made, because the conditional in the next
    // line is what turns it into "". A plug-in can therefore empty a text either by passing "" or
    // by leaving the argument out.
    char const* pText = a.GetString(1);
    (p->*Set)(String(pText ? pText : ""));
  }
  // The return value is the number of results written to pResults, as the getters show: GetText
  // fills one slot and returns 1, GetAlignment fills two and returns 2. A setter without an answer
  // fills none, so it returns 0.
  return 0;
}

// Shared by the label, edit box, check box and button getters. The component is the only argument
// it needs, so it goes through ComponentOf on the raw arguments and makes no NativeArguments of
// its own. It holds the element as const: reading a text must not change it.
int GetText(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDElement const* p = ComponentOf(iArgumentCount, pArguments);
  // Both arms of the conditional are plain character pointers, so no String is made for a missing
  // component. The pointer comes from the element's own text call and is handed over within the
  // same statement; do not keep it in a variable past a later change of the text.
  SetNativeResultString(pResults[0], p ? p->GetText().GetBuffer() : "");
  // The count is 1 even when the component is missing, because the slot was filled with the empty
  // text. A plug-in can't tell a missing component from one whose text is empty.
  return 1;
}

// Shared by the four kinds. It has no pResults parameter, which makes it plain that an alignment
// setter answers nothing; the public callbacks take pResults only because the callbacks share one
// signature.
int SetAlignment(int iArgumentCount, Value const* pArguments) {
  // The horizontal setter is the first template argument and the vertical one the second, the same
  // order in which GetAlignment answers. Swapping them would still compile, since both setters fit
  // the same adapter, and would silently exchange the axes. As each number is cut to a byte, 2.9
  // is stored as 2 and 257 as 1.
  return SetBytePair<&HUDElement::SetTextHorizontalAlignment, &HUDElement::SetTextVerticalAlignment>(iArgumentCount,
                                                                                                      pArguments);
}

// The caller must provide room for two results, because both slots are written on each path, also
// when the component is missing.
int GetAlignment(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDElement const* p = ComponentOf(iArgumentCount, pArguments);
  // The 0.0f arm makes the conditional a float, so the alignment byte is converted here; each
  // value from 0 to 255 is exact in a float. The fallback 0 is also the number of kAlignCenter in
  // the `hud` constants, so a missing component reads like a centred text.
  pResults[0].SetNumberValue(p ? p->GetTextHorizontalAlignment() : 0.0f);
  // The vertical alignment is tested for a component separately, so either line can be changed
  // without leaving the other to follow a null pointer.
  pResults[1].SetNumberValue(p ? p->GetTextVerticalAlignment() : 0.0f);
  // Two slots were filled above. Returning 1 would lose the vertical alignment, which is the
  // second of the two.
  return 2;
}

// An action that does not resolve keeps the slot's action.
template <void (HUDElement::*Set)(HUDAction*)>
int SetAction(int iArgumentCount, Value const* pArguments) {
  // Set is the element's slot setter, fixed at compile time, so each slot of the edit box, check
  // box and button gets its own instance of this function while the lookups stay in one place.
  // Argument 0 is the component, argument 1 the action.
  NativeArguments const a(iArgumentCount, pArguments);
  // Filled by ComponentAt with the tree that goes with the component. It is kept apart from the
  // action's tree below because the two handles are looked up independently and need not lead to
  // the same tree.
  HUDTree* pTree = nullptr;
  HUDElement* p = ComponentAt(a, 0, &pTree);
  // Leaving here means the action handle is not even looked up. It also keeps the later call from
  // getting a null element, whose slot it would have to set.
  if (!p) return 0;
  // Starts as null so that the call below gets a defined value whatever the action lookup does
  // with it.
  HUDTree* pActionTree = nullptr;
  // The kind is named so that the handle is read as an action and not as a component or a timer.
  // The result may be null and is not tested here, on purpose left to the operation below: it must
  // accept a null action.
  HUDAction* pAction = O::FindAction(a.GetHandle(1, Handle::kKindHUDAction), &pActionTree);
  // Both trees travel with the two objects, so the operation can judge the pair as a whole; any
  // rule about an action of one tree on a component of another belongs there and not in the
  // callbacks. Set is passed on as an ordinary argument, hence the operation need not be a
  // template.
  O::SetComponentAction(p, pTree, Set, pAction, pActionTree);
  return 0;
}

}  // namespace

// Labels --------------------------------------------------------------------------------------------------

int SetLabelText(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // The setter is a template argument, so labels, check boxes and buttons all use the one instance
  // SetText<&HUDElement::SetText>. A change in that helper reaches the three kinds together, and
  // the edit box through its own instance.
  return SetText<&HUDElement::SetText>(iArgumentCount, pArguments);
}

int GetLabelText(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // pResults is passed on unchanged, so the fallback and the result count are those of the helper.
  // A callback that added a result of its own would also have to change the returned count.
  return GetText(iArgumentCount, pArguments, pResults);
}

int SetLabelTextHeight(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // The adapter turns percent into a fraction: 5 becomes 0.05 of the component's height unit and
  // 100 becomes 1. Heights given as fractions by the plug-in would come out a hundred times too
  // small.
  return SetPercent<&HUDElement::SetTextHeight>(iArgumentCount, pArguments);
}

int GetLabelTextHeight(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // The way back from the fraction to percent, so 0.05 is answered as about 5. As 0.05 has no
  // exact binary form, a plug-in should compare a height it reads with a small tolerance and not
  // for equality.
  return GetPercent<&HUDElement::GetTextHeight>(iArgumentCount, pArguments, pResults);
}

int SetLabelTextLetterSpacing(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // Letter and line spacing use the same percent adapter as the height, with only the element's
  // setter changed. The setter named here and the getter named in the function below must stay a
  // pair, or a plug-in would read back another property.
  return SetPercent<&HUDElement::SetTextLetterSpacing>(iArgumentCount, pArguments);
}

int GetLabelTextLetterSpacing(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetPercent<&HUDElement::GetTextLetterSpacing>(iArgumentCount, pArguments, pResults);
}

int SetLabelTextLineSpacing(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // Line spacing has its own field, apart from letter spacing: setting one leaves what the other
  // getter answers alone.
  return SetPercent<&HUDElement::SetTextLineSpacing>(iArgumentCount, pArguments);
}

int GetLabelTextLineSpacing(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetPercent<&HUDElement::GetTextLineSpacing>(iArgumentCount, pArguments, pResults);
}

int SetLabelTextAlignment(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // Takes both alignments at once. To change only one axis a plug-in reads the pair first and
  // passes the other value back, for example (1, 0) read and (2, 0) written to move from
  // kAlignLeft to kAlignRight.
  return SetAlignment(iArgumentCount, pArguments);
}

int GetLabelTextAlignment(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // The result count 2 comes from the helper and must be returned as it is, since the horizontal
  // and the vertical alignment are two separate results.
  return GetAlignment(iArgumentCount, pArguments, pResults);
}

int SetLabelTextCase(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // The `hud` constants name the values: kCaseVariable is 0 and kCaseFixed is 1. Nothing here
  // checks for them. A number is only cut to its byte, so 256 ends up as 0, the same as
  // kCaseVariable.
  return SetByte<&HUDElement::SetTextCase>(iArgumentCount, pArguments);
}

int GetLabelTextCase(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // Answers the byte that was kept, not the number that was passed: after 257 was set, the getter
  // answers 1.
  return GetByte<&HUDElement::GetTextCase>(iArgumentCount, pArguments, pResults);
}

int SetLabelTextEncoding(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // The matching constants are kEncodingASCII, 0, and kEncodingUTF8, 1. This sets how the
  // element's text is marked and is a call of its own: setting a text through SetLabelText passes
  // no encoding along.
  return SetByte<&HUDElement::SetTextEncoding>(iArgumentCount, pArguments);
}

int GetLabelTextEncoding(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetByte<&HUDElement::GetTextEncoding>(iArgumentCount, pArguments, pResults);
}

int SetLabelTextDirection(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // The matching constants are kDirectionLeftToRight, 0, and kDirectionRightToLeft, 1. Direction
  // and alignment are separate properties, so a right-to-left text that should also sit at the
  // right edge needs SetLabelTextAlignment as well.
  return SetByte<&HUDElement::SetTextDirection>(iArgumentCount, pArguments);
}

int GetLabelTextDirection(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetByte<&HUDElement::GetTextDirection>(iArgumentCount, pArguments, pResults);
}

int SetLabelFont(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // Unlike the label setters above, this one hands pResults on, because the adapter has an outcome
  // to report. The returned count must come from the adapter too; a fixed 0 here would hide the
  // answer.
  return SetFont(iArgumentCount, pArguments, pResults);
}

int GetLabelFontName(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // Asks for the font by name, the form in which SetLabelFont takes it, so no font pointer crosses
  // into the plug-in.
  return GetFontName(iArgumentCount, pArguments, pResults);
}

// Edit boxes ----------------------------------------------------------------------------------------------

// Cut to the maximum length; an equal text keeps the caret where it is.
int SetEditText(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // EditSetText in place of SetText is what brings in the cut and the care for the caret. The
  // label, check box and button setters call SetText, so a plug-in that writes to an edit box
  // through one of them does not go through EditSetText.
  return SetText<&HUDElement::EditSetText>(iArgumentCount, pArguments);
}

int GetEditText(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // Nothing is cut on the way out. The limit is applied when a text is set, so after the maximum
  // is lowered from 10 to 4, a text of 10 characters is still answered whole until the next
  // SetEditText.
  return GetText(iArgumentCount, pArguments, pResults);
}

int SetEditTextHeight(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // The same adapter instance as for a label, so a height set here is the one GetLabelTextHeight
  // would answer for this element.
  return SetPercent<&HUDElement::SetTextHeight>(iArgumentCount, pArguments);
}

int GetEditTextHeight(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetPercent<&HUDElement::GetTextHeight>(iArgumentCount, pArguments, pResults);
}

int SetEditTextLetterSpacing(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetPercent<&HUDElement::SetTextLetterSpacing>(iArgumentCount, pArguments);
}

int GetEditTextLetterSpacing(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // The percent getter has to match the percent setter above; a plain number getter would answer
  // the stored fraction, 0.02 where the plug-in had set 2.
  return GetPercent<&HUDElement::GetTextLetterSpacing>(iArgumentCount, pArguments, pResults);
}

int SetEditTextLineSpacing(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetPercent<&HUDElement::SetTextLineSpacing>(iArgumentCount, pArguments);
}

int GetEditTextLineSpacing(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetPercent<&HUDElement::GetTextLineSpacing>(iArgumentCount, pArguments, pResults);
}

int SetEditTextAlignment(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // Horizontal and vertical alignment of the edit box are set together, through the helper that
  // the other three kinds use.
  return SetAlignment(iArgumentCount, pArguments);
}

int GetEditTextAlignment(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetAlignment(iArgumentCount, pArguments, pResults);
}

int SetEditTextCase(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // This stores a style byte. It does not go through EditSetText, so the maximum length plays no
  // part in it.
  return SetByte<&HUDElement::SetTextCase>(iArgumentCount, pArguments);
}

int GetEditTextCase(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetByte<&HUDElement::GetTextCase>(iArgumentCount, pArguments, pResults);
}

int SetEditTextEncoding(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetByte<&HUDElement::SetTextEncoding>(iArgumentCount, pArguments);
}

int GetEditTextEncoding(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetByte<&HUDElement::GetTextEncoding>(iArgumentCount, pArguments, pResults);
}

int SetEditTextDirection(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // The direction is a byte like case and encoding, and the three are independent calls: their
  // order does not matter to these callbacks.
  return SetByte<&HUDElement::SetTextDirection>(iArgumentCount, pArguments);
}

int GetEditTextDirection(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetByte<&HUDElement::GetTextDirection>(iArgumentCount, pArguments, pResults);
}

// The text there is stays whole: only later texts are cut to the new maximum.
int SetEditTextMaxLength(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // Argument 1 is the new maximum. It is read as an unsigned 16-bit number, so the largest limit
  // is 65535; 65536 wraps to 0 and 65537 to 1.
  NativeArguments const a(iArgumentCount, pArguments);
  // The limit is handed to the element only when the component was found. To have an existing
  // longer text cut as well, a plug-in sets the text again after this call, so the maximum has to
  // come first and the text second.
  if (HUDElement* p = ComponentAt(a, 0)) p->EditSetTextMaxChars(a.GetUInt16(1));
  return 0;
}

int GetEditTextMaxLength(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // Reading needs no more than the handle, so the const lookup is enough.
  HUDElement const* p = ComponentOf(iArgumentCount, pArguments);
  // A 16-bit length always fits a float exactly, as floats hold whole numbers up to 16777216. The
  // cast also gives both arms of the conditional the same type. The fallback 0 can't be told from
  // a maximum that was set to 0.
  return PutNumber(pResults, p ? static_cast<float>(p->EditGetTextMaxChars()) : 0.0f);
}

int SetEditFont(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // The font property is shared with the other kinds, so the edit box needs no setter of its own
  // here, unlike its text.
  return SetFont(iArgumentCount, pArguments, pResults);
}

int GetEditFontName(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetFontName(iArgumentCount, pArguments, pResults);
}

int SetEditOnChangedAction(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // Only the slot differs between the callbacks that use SetAction. The member named in the angle
  // brackets decides which event the action belongs to, and a wrong one would compile without
  // complaint, since all the slot setters have the same type.
  return SetAction<&HUDElement::EditSetOnChangedAction>(iArgumentCount, pArguments);
}

int SetEditSecure(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // The flag is read as a boolean and not as a number cut to a byte, so it goes through GetBoolean
  // and not the byte adapter.
  NativeArguments const a(iArgumentCount, pArguments);
  // Sets the flag alone; the text in the element is not touched by this callback.
  if (HUDElement* p = ComponentAt(a, 0)) p->EditSetSecure(a.GetBoolean(1));
  return 0;
}

int IsEditSecure(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDElement const* p = ComponentOf(iArgumentCount, pArguments);
  // The && stops at a null component, so EditIsSecure is not called on it and the answer is false.
  // A missing component thus reads like an edit box that is not secure.
  return PutBoolean(pResults, p && p->EditIsSecure());
}

// Check boxes ---------------------------------------------------------------------------------------------

int SetCheckText(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // A check box takes the same path as a label, without the cut of the edit box, so its text has
  // no maximum length here.
  return SetText<&HUDElement::SetText>(iArgumentCount, pArguments);
}

int GetCheckText(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetText(iArgumentCount, pArguments, pResults);
}

int SetCheckTextHeight(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // Percent once more: 12.5 is stored as 0.125.
  return SetPercent<&HUDElement::SetTextHeight>(iArgumentCount, pArguments);
}

int GetCheckTextHeight(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetPercent<&HUDElement::GetTextHeight>(iArgumentCount, pArguments, pResults);
}

int SetCheckTextLetterSpacing(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetPercent<&HUDElement::SetTextLetterSpacing>(iArgumentCount, pArguments);
}

int GetCheckTextLetterSpacing(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetPercent<&HUDElement::GetTextLetterSpacing>(iArgumentCount, pArguments, pResults);
}

int SetCheckTextLineSpacing(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetPercent<&HUDElement::SetTextLineSpacing>(iArgumentCount, pArguments);
}

int GetCheckTextLineSpacing(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetPercent<&HUDElement::GetTextLineSpacing>(iArgumentCount, pArguments, pResults);
}

int SetCheckTextAlignment(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // The pair order, horizontal before vertical, is fixed in SetAlignment, so it can't drift apart
  // between the kinds.
  return SetAlignment(iArgumentCount, pArguments);
}

int GetCheckTextAlignment(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetAlignment(iArgumentCount, pArguments, pResults);
}

int SetCheckTextCase(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetByte<&HUDElement::SetTextCase>(iArgumentCount, pArguments);
}

int GetCheckTextCase(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetByte<&HUDElement::GetTextCase>(iArgumentCount, pArguments, pResults);
}

int SetCheckTextEncoding(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetByte<&HUDElement::SetTextEncoding>(iArgumentCount, pArguments);
}

int GetCheckTextEncoding(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetByte<&HUDElement::GetTextEncoding>(iArgumentCount, pArguments, pResults);
}

int SetCheckTextDirection(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetByte<&HUDElement::SetTextDirection>(iArgumentCount, pArguments);
}

int GetCheckTextDirection(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetByte<&HUDElement::GetTextDirection>(iArgumentCount, pArguments, pResults);
}

// Each name in turn, the checked icon's first: true when at least one found its texture, false when
// both are empty even though both icons are then cleared.
int SetCheckIcons(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // Argument 1 names the checked icon and argument 2 the unchecked one. Both names are passed on
  // as GetString gives them, without the swap of null for "" that SetText makes, so
  // O::SetCheckIcon has to cope with an argument that was left out.
  NativeArguments const a(iArgumentCount, pArguments);
  HUDElement* p = ComponentAt(a, 0);
  // This setter promises an answer, so the missing component can't simply return 0 as in the other
  // setters: it fills the slot with false.
  if (!p) return PutBoolean(pResults, false);
  // The true in the middle selects the checked icon. The outcome is kept in a variable so that the
  // second call below runs whatever the first one found.
  bool const bChecked = O::SetCheckIcon(p, true, a.GetString(1));
  // It must stay a statement of its own. Written as one expression with ||, a checked icon that
  // was found would stop the evaluation and the unchecked icon would not be set at all.
  bool const bUnchecked = O::SetCheckIcon(p, false, a.GetString(2));
  // One found texture is enough: checked found and unchecked not found gives true, so true does
  // not prove that both icons are in place. A plug-in that needs to know has to set and check them
  // one by one.
  return PutBoolean(pResults, bChecked || bUnchecked);
}

int SetCheckFont(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetFont(iArgumentCount, pArguments, pResults);
}

int GetCheckFontName(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetFontName(iArgumentCount, pArguments, pResults);
}

int SetCheckOnCheckedAction(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // Fills the slot for the change to checked only. The change to unchecked has its own slot and
  // its own callback, so a handler for both needs two calls, which may name the same action.
  return SetAction<&HUDElement::CheckSetOnCheckedAction>(iArgumentCount, pArguments);
}

int SetCheckOnUncheckedAction(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // The counterpart of the slot above. Since an unresolved action leaves a slot as it is, a failed
  // lookup here does not disturb an action that was set earlier.
  return SetAction<&HUDElement::CheckSetOnUncheckedAction>(iArgumentCount, pArguments);
}

int GetCheckState(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDElement const* p = ComponentOf(iArgumentCount, pArguments);
  // False stands for unchecked and also for a component that is not found.
  return PutBoolean(pResults, p && p->CheckIsChecked());
}

// Runs no action: only a click does.
int SetCheckState(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  // The state is set to the value given and not toggled, so calling it twice with the same value
  // leaves the same state. A plug-in that wants the effect of the action too must start that
  // action itself.
  if (HUDElement* p = ComponentAt(a, 0)) p->CheckSetChecked(a.GetBoolean(1));
  return 0;
}

// Buttons -------------------------------------------------------------------------------------------------

int SetButtonText(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // Uses the instance that labels and check boxes use, so a button's text is set whole, without a
  // cut.
  return SetText<&HUDElement::SetText>(iArgumentCount, pArguments);
}

int GetButtonText(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetText(iArgumentCount, pArguments, pResults);
}

int SetButtonTextHeight(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // The height is relative to the button, so a button that is made larger keeps the same
  // percentage: 50 stays half of it.
  return SetPercent<&HUDElement::SetTextHeight>(iArgumentCount, pArguments);
}

int GetButtonTextHeight(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetPercent<&HUDElement::GetTextHeight>(iArgumentCount, pArguments, pResults);
}

int SetButtonTextLetterSpacing(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetPercent<&HUDElement::SetTextLetterSpacing>(iArgumentCount, pArguments);
}

int GetButtonTextLetterSpacing(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetPercent<&HUDElement::GetTextLetterSpacing>(iArgumentCount, pArguments, pResults);
}

int SetButtonTextLineSpacing(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetPercent<&HUDElement::SetTextLineSpacing>(iArgumentCount, pArguments);
}

int GetButtonTextLineSpacing(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetPercent<&HUDElement::GetTextLineSpacing>(iArgumentCount, pArguments, pResults);
}

int SetButtonTextAlignment(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // The two axes are given in one call, as for the other kinds.
  return SetAlignment(iArgumentCount, pArguments);
}

int GetButtonTextAlignment(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetAlignment(iArgumentCount, pArguments, pResults);
}

int SetButtonTextCase(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetByte<&HUDElement::SetTextCase>(iArgumentCount, pArguments);
}

int GetButtonTextCase(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetByte<&HUDElement::GetTextCase>(iArgumentCount, pArguments, pResults);
}

int SetButtonTextEncoding(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // The encoding byte is kept apart from the text, so a plug-in that switches to kEncodingUTF8 for
  // a button makes this call as well as SetButtonText.
  return SetByte<&HUDElement::SetTextEncoding>(iArgumentCount, pArguments);
}

int GetButtonTextEncoding(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetByte<&HUDElement::GetTextEncoding>(iArgumentCount, pArguments, pResults);
}

int SetButtonTextDirection(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetByte<&HUDElement::SetTextDirection>(iArgumentCount, pArguments);
}

int GetButtonTextDirection(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetByte<&HUDElement::GetTextDirection>(iArgumentCount, pArguments, pResults);
}

int SetButtonFont(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // Passes pResults on so that the outcome of the font change reaches the plug-in.
  return SetFont(iArgumentCount, pArguments, pResults);
}

int GetButtonFontName(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetFontName(iArgumentCount, pArguments, pResults);
}

int SetButtonOnClickAction(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // The slot is named by ButtonSetOnClickAction. It is easily confused with the one of the next
  // callback, whose name differs by two letters: both compile in either place.
  return SetAction<&HUDElement::ButtonSetOnClickAction>(iArgumentCount, pArguments);
}

int SetButtonOnClickedAction(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // A second slot, independent of the one above. Setting one does not replace the other, and a
  // button can hold a different action in each.
  return SetAction<&HUDElement::ButtonSetOnClickedAction>(iArgumentCount, pArguments);
}

}  // namespace Veldra::EngineCore::NativeHUD
