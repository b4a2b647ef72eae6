// Template instances: the template's items made live under "<instance>.<name>", and destroyed by
// that prefix. Instantiating again under a name in use makes nothing new; the later steps then act
// on the items already there: containers are linked again, the commands are appended once more to
// the actions found under their tags, and event, timer and initial actions are set and called again.
//
// Command texts come from files: each is read within its own length, and a header or value that runs
// past the end, or a header that is not one, drops the whole command rather than half of it.

#include <cstdio>
#include <cstdlib>

#include "HighLevel/Hud/HUDAction.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTemplate.h"
#include "HighLevel/Hud/HUDTimer.h"
#include "HighLevel/Hud/HUDTree.h"
#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

namespace {

// The limit cuts a long text short instead of refusing it. It applies to a single value and also
// to the tag built from the instance prefix and a value.
constexpr unsigned int kMaxValueText = 1023;

// Reads "<a>" or "<a,b>" at the position; false when the text does not hold one there.
bool ReadHeader(char const* pText, unsigned int iLength, unsigned int& iAt, int& a, int* pB) {
  // The caller's position moves only on success, so a failed read leaves it where it was. The
  // numbers carry no such promise: the first may already be written when the second one fails.
  if (iAt >= iLength || pText[iAt] != '<') return false;
  unsigned int i = iAt + 1;
  auto readInt = [&](int& v) {
    bool bNegative = false;
    if (i < iLength && pText[i] == '-') bNegative = true, ++i;
    // The start is taken after the sign, so a lone "-" counts as no digits and is refused below,
    // just like an empty number.
    unsigned int const iStart = i;
    long long n = 0;
    while (i < iLength && pText[i] >= '0' && pText[i] <= '9') {
      n = n * 10 + (pText[i] - '0');
      // Tested after each digit, so n stays far inside a long long however many digits follow.
      // 2147483647 passes and 2147483648 is refused; the sign is applied later, so -2147483648 is
      // refused too.
      if (n > 0x7FFFFFFF) return false;
      ++i;
    }
    if (i == iStart) return false;
    v = static_cast<int>(bNegative ? -n : n);
    return true;
  };
  if (!readInt(a)) return false;
  // The caller picks the form through pB, and the two forms do not mix: without it "<5,3>" fails
  // at the comma, and with it "<5>" fails for want of one.
  if (pB) {
    if (i >= iLength || pText[i] != ',') return false;
    ++i;
    if (!readInt(*pB)) return false;
  }
  if (i >= iLength || pText[i] != '>') return false;
  // Steps past the '>', so the position is now the first character of the value and is at most
  // iLength.
  iAt = i + 1;
  return true;
}

// The value's characters, at most 1023 of them, as a terminated string.
String ValueText(char const* pText, unsigned int n) {
  String s;
  // The value has no terminator of its own in the command text, since the next header may follow
  // it directly. That is why the count is passed along with the pointer.
  s.AddData(n < kMaxValueText ? n : kMaxValueText, pText);
  return s;
}

}  // namespace

namespace {

// Appends one command text to the action, resolving its tags in the instance; false (nothing
// appended) for a text that does not follow the form.
bool AppendCommandText(HUDTree& oTree, HUDAction& oAction, String const& sPrefix, String const& sCommand) {
  // The form is "<code>" followed by any number of "<kind,length>value" items. In
  // "<12><1,3>0.5<3,1>1" the code is 12 and ends at position 4, the first item has kind 1 and the
  // three characters "0.5", and the second has kind 3 and the one character "1", which ends the
  // text at 18.
  char const* pText = sCommand.GetBuffer();
  unsigned int const iLength = sCommand.GetLength();
  unsigned int iAt = 0;
  int iCode = 0;
  if (!ReadHeader(pText, iLength, iAt, iCode, nullptr)) return false;
  // Checked whole before anything is written.
  for (unsigned int iScan = iAt; iScan < iLength;) {
    int k = 0, n = 0;
    // The sign is tested before the cast, which would turn a negative length into a huge one. The
    // subtraction cannot wrap, because a successful header read leaves iScan at iLength or below.
    // A length of 0 is accepted and gives an empty value.
    if (!ReadHeader(pText, iLength, iScan, k, &n) || n < 0 || unsigned(n) > iLength - iScan) return false;
    iScan += unsigned(n);
  }
  // From here on the action is being changed and there is no way back, so every refusal has to
  // happen above this line.
  oAction.CommandWrite_Command(static_cast<unsigned char>(iCode));
  oAction.SetOpen(true);
  while (iAt < iLength) {
    int k = 0, n = 0;
    // The result needs no test: the scan above read the same headers from the same text and
    // stopped at any bad one, so n is also known to be non-negative and within the text.
    ReadHeader(pText, iLength, iAt, k, &n);
    String const sValue = ValueText(pText + iAt, unsigned(n));
    switch (k) {
      case 1:
      // atof, like atoi below, answers 0 for text that holds no number, so such a value is written
      // as zero or false and the command is kept.
      case 7: oAction.CommandWrite_Number(static_cast<float>(std::atof(sValue.GetBuffer()))); break;
      case 2: oAction.CommandWrite_String(sValue.GetBuffer()); break;
      case 3: oAction.CommandWrite_Boolean(std::atoi(sValue.GetBuffer()) != 0); break;
      case 4:
      case 5:
      case 6: {
        // Tags in a command are relative to the instance: "title" in the instance "menu" is looked
        // up as "menu.title". The same template can therefore be live under several names, each
        // copy addressing its own items.
        String const sTag = (sPrefix + sValue).Left(kMaxValueText);
        // The tag becomes a pointer now, not when the command runs, so the named item must exist
        // before the command is appended. The kind alone decides which of the three tables is
        // searched.
        void const* pItem = k == 4   ? static_cast<void const*>(oTree.GetElementFromTag(sTag.GetBuffer()))
                            : k == 5 ? static_cast<void const*>(oTree.GetTimerFromTag(sTag.GetBuffer()))
                                     : static_cast<void const*>(oTree.GetActionFromTag(sTag.GetBuffer()));
        oAction.CommandWrite_Pointer(pItem);
        break;
      }
      case 8: oAction.CommandWrite_Runtime(static_cast<unsigned char>(std::atoi(sValue.GetBuffer()))); break;
      // An unknown kind adds no argument, but its value is still stepped over and the rest of the
      // command is written.
      default: break;
    }
    // Moves by the full length from the header, even where ValueText kept less: a value of 2000
    // characters is used up to 1023 and passed over whole, so the next read starts on a header.
    iAt += unsigned(n);
  }
  oAction.CommandWrite_EndMark();
  oAction.SetOpen(false);
  return true;
}

}  // namespace

bool HUDTree::InstanciateTemplate(HUDTemplate const* pTemplate, char const* pInstanceName) {
  // These are the only failures reported. Later steps skip an item that cannot be made or found
  // and carry on, so true does not mean that the whole template is live.
  if (!pTemplate || !pInstanceName) return false;
  String const sPrefix = String(pInstanceName) + ".";
  auto tagOf = [&](String const& sName) { return sPrefix + sName; };
  // An empty name means no action and gives null at once; looking it up would search for the bare
  // prefix, such as "menu.".
  auto action = [&](String const& sName) { return sName.IsEmpty() ? nullptr : GetActionFromTag(tagOf(sName).GetBuffer()); };

  // 1. Elements with their properties.
  for (unsigned int i = 0; i < pTemplate->GetElementCount(); ++i) {
    HUDTemplate::ElementDesc const& o = *pTemplate->GetElementAt(i);
    HUDElement* e = CreateElement(o.iType, tagOf(*pTemplate->GetElementTagAt(i)).GetBuffer());
    // Skips all the properties below, so an element that already carries the tag keeps its present
    // state instead of being reset to the template's.
    if (!e) continue;
    e->SetOrigin(o.iOrigin);
    e->SetPosition(o.vPosition);
    e->SetRotation(o.fRotation);
    e->SetSize(o.vSize);
    e->SetVisible(o.IsVisible());
    e->SetActive(o.IsActive());
    e->SetAspectInvariant(o.IsAspectInvariant());
    e->SetTextAntialiased(o.IsTextAntialiased());
    e->SetIgnoredByMouse(o.IsIgnoredByMouse());
    e->SetAdjustedToNearestPixels(o.IsAdjustedToNearestPixels());
    e->SetOpacity(o.iOpacity);
    e->SetBackgroundImageOffset(o.vImageOffset);
    e->SetBackgroundImageScale(o.vImageScale);
    e->SetBackgroundImageWrapU(o.iWrapU);
    e->SetBackgroundImageWrapV(o.iWrapV);
    e->SetBackgroundImage(o.pBackgroundImage);
    e->SetBackgroundColor(o.oBackgroundColor);
    e->SetForegroundColor(o.oForegroundColor);
    e->SetBorderColor(o.oBorderColor);
    e->SetFillMode(o.iFillMode);
    e->SetBlendMode(o.iBlendMode);
    e->SetShapeType(o.iShapeType);
    e->SetShapeRoundRectangleFactor(o.fRoundRectangleFactor);
    e->SetZOrder(o.iZOrder);
    // Shared by the button, label, edit and check cases, whose descriptions each hold a text block
    // of the same type. A list has its own text setters and does not pass through here.
    auto applyText = [e](HUDTemplate::TextBlock const& t) {
      // An edit box clamps its text to its maximum.
      if (e->GetType() == HUDElement::kTypeEdit) {
        e->EditSetText(t.sText);
      } else {
        e->SetText(t.sText);
      }
      e->SetTextHeight(t.fHeight);
      e->SetTextLetterSpacing(t.fLetterSpacing);
      e->SetTextLineSpacing(t.fLineSpacing);
      e->SetTextHorizontalAlignment(t.iHAlign);
      e->SetTextVerticalAlignment(t.iVAlign);
      e->SetTextCase(t.iCase);
      e->SetTextEncoding(t.iEncoding);
      e->SetFont(t.pFont);
    };
    switch (o.iType) {
      case HUDElement::kTypeButton: applyText(o.oButton); break;
      case HUDElement::kTypeLabel: applyText(o.oLabel); break;
      case HUDElement::kTypeEdit:
        applyText(o.oEdit);
        break;
      case HUDElement::kTypeCheck:
        applyText(o.oCheck);
        e->CheckSetCheckedIcon(o.pCheckedIcon);
        e->CheckSetUncheckedIcon(o.pUncheckedIcon);
        break;
      case HUDElement::kTypeList:
        e->ListSetTextHeight(o.fListTextHeight);
        e->ListSetTextLetterSpacing(o.fListLetterSpacing);
        e->ListSetTextLineSpacing(o.fListLineSpacing);
        e->ListSetTextLeftMargin(o.fListLeftMargin);
        e->ListSetTextRightMargin(o.fListRightMargin);
        e->ListSetTextCase(o.iListCase);
        e->ListSetTextEncoding(o.iListEncoding);
        e->SetFont(o.pListFont);
        e->ListEnableMouseScrollWheel(o.UseListMouseScrollWheel());
        e->ListEnableSingleSelection(o.UseListSingleSelection());
        e->ListEnableSmoothScrolling(o.UseListSmoothScrolling());
        e->ListEnableFingerScrolling(o.UseListFingerScrolling());
        // The description stores this flag and the toggling one in the negative, while the setters
        // take the positive, hence the inversion on these two lines only.
        e->ListEnableSelection(!o.IsListSelectionDisabled());
        e->ListEnableSingleSelectionToggling(!o.IsSingleSelectionTogglingDisabled());
        e->ListSetItemsHeight(o.fItemsHeight);
        e->ListSetVScrollBarWidth(o.fScrollBarWidth);
        e->ListSetVScrollBarArrowsHeight(o.fScrollArrowsHeight);
        e->ListSetItemsBackgroundImage(o.pItemsImage);
        e->ListSetItemsBackgroundImageSelected(o.pItemsImageSelected);
        e->ListSetItemsBackgroundColorEven(o.oEvenColor);
        e->ListSetItemsBackgroundColorOdd(o.oOddColor);
        e->ListSetItemsBackgroundColorSelected(o.oSelectedBackground);
        e->ListSetItemsForegroundColorSelected(o.oSelectedForeground);
        e->ListSetScrollBarBackgroundColor(o.oScrollBackground);
        e->ListSetScrollBarForegroundColor(o.oScrollForeground);
        e->ListSetScrollBarArrowColor(o.oScrollArrow);
        for (unsigned char s = 0; s < HUDElement::kScrollImageCount; ++s) e->ListSetScrollBarImage(s, o.apScrollImages[s]);
        break;
      case HUDElement::kTypeMovie: e->MovieSetClip(o.pMovie); break;
      case HUDElement::kTypeProgress:
        e->ProgressSetType(o.iProgressType);
        e->ProgressSetValue(o.iProgressValue);
        break;
      case HUDElement::kTypeSlider:
        e->SliderSetType(o.iSliderType);
        e->SliderSetRange(o.iSliderMin, o.iSliderMax);
        e->SliderSetValue(o.iSliderValue);
        e->SliderSetThumbImage(o.pSliderThumb);
        break;
      case HUDElement::kTypeRenderMap: e->RenderMapSetRenderMap(o.pRenderMap); break;
      case HUDElement::kTypePixelMap: e->PixelMapSetPixelMap(o.pPixelMap); break;
      default: break;
    }
  }
  // 2. Parents (a container refuses a loop).
  for (unsigned int i = 0; i < pTemplate->GetElementCount(); ++i) {
    // A separate pass, because an element may be listed before its parent: every element has to
    // exist before any link is made. The parent's name gets the instance prefix too, so it is
    // looked up inside the same instance.
    HUDTemplate::ElementDesc const& o = *pTemplate->GetElementAt(i);
    if (o.sParent.IsEmpty()) continue;
    HUDElement* pParent = GetElementFromTag(tagOf(o.sParent).GetBuffer());
    HUDElement* pChild = GetElementFromTag(tagOf(*pTemplate->GetElementTagAt(i)).GetBuffer());
    if (pParent && pChild) pParent->ContainerAddChild(pChild);
  }
  // 3. Timers.
  for (unsigned int i = 0; i < pTemplate->GetTimerCount(); ++i) {
    if (HUDTimer* pTimer = CreateTimer(tagOf(*pTemplate->GetTimerTagAt(i)).GetBuffer())) {
      // The template's tick time is scaled by 0.001: 1500 becomes 1.5.
      pTimer->SetTickTime(float(pTemplate->GetTimerAt(i)->iTickTime) * 0.001f);
    }
  }
  // 4. Actions.
  for (unsigned int i = 0; i < pTemplate->GetActionCount(); ++i) {
    // All actions are made empty before any command is appended, because a command may name
    // another action, even one listed later or the very action it belongs to.
    CreateAction(tagOf(*pTemplate->GetActionTagAt(i)).GetBuffer());
  }
  // 5. Their commands, into whichever action carries the tag, made now or before.
  for (unsigned int i = 0; i < pTemplate->GetActionCount(); ++i) {
    HUDAction* pAction = GetActionFromTag(tagOf(*pTemplate->GetActionTagAt(i)).GetBuffer());
    if (!pAction) continue;
    HUDTemplate::ActionDesc const& o = *pTemplate->GetActionAt(i);
    // The result is dropped on purpose of continuing: a refused text adds nothing, and the
    // commands after it are still appended in the template's order.
    for (unsigned int c = 0; c < o.aCommands.GetCount(); ++c) AppendCommandText(*this, *pAction, sPrefix, o.aCommands[c]);
  }
  // 6. Event and kind actions.
  for (unsigned int i = 0; i < pTemplate->GetElementCount(); ++i) {
    HUDTemplate::ElementDesc const& o = *pTemplate->GetElementAt(i);
    HUDElement* e = GetElementFromTag(tagOf(*pTemplate->GetElementTagAt(i)).GetBuffer());
    if (!e) continue;
    // An empty name leaves the handler alone rather than clearing it, so a handler already set on
    // an existing element survives. The same test guards each action of the kinds below.
    if (!o.sOnGainFocus.IsEmpty()) e->SetEventHandlerOnGainFocus(action(o.sOnGainFocus));
    if (!o.sOnLooseFocus.IsEmpty()) e->SetEventHandlerOnLooseFocus(action(o.sOnLooseFocus));
    if (!o.sOnMouseEnter.IsEmpty()) e->SetEventHandlerOnMouseEnter(action(o.sOnMouseEnter));
    if (!o.sOnMouseLeave.IsEmpty()) e->SetEventHandlerOnMouseLeave(action(o.sOnMouseLeave));
    switch (o.iType) {
      case HUDElement::kTypeButton:
        if (!o.sButtonOnClick.IsEmpty()) e->ButtonSetOnClickAction(action(o.sButtonOnClick));
        if (!o.sButtonOnClicked.IsEmpty()) e->ButtonSetOnClickedAction(action(o.sButtonOnClicked));
        break;
      case HUDElement::kTypeList:
        if (!o.sListOnSelectionChanged.IsEmpty()) e->ListSetOnSelectionChangedAction(action(o.sListOnSelectionChanged));
        break;
      case HUDElement::kTypeEdit:
        if (!o.sEditOnChanged.IsEmpty()) e->EditSetOnChangedAction(action(o.sEditOnChanged));
        break;
      case HUDElement::kTypeSlider:
        if (!o.sSliderOnChanged.IsEmpty()) e->SliderSetOnChangedAction(action(o.sSliderOnChanged));
        break;
      case HUDElement::kTypeCheck:
        if (!o.sCheckOnChecked.IsEmpty()) e->CheckSetOnCheckedAction(action(o.sCheckOnChecked));
        if (!o.sCheckOnUnchecked.IsEmpty()) e->CheckSetOnUncheckedAction(action(o.sCheckOnUnchecked));
        break;
      default: break;
    }
  }
  // 7. Timer actions.
  for (unsigned int i = 0; i < pTemplate->GetTimerCount(); ++i) {
    if (HUDTimer* pTimer = GetTimerFromTag(tagOf(*pTemplate->GetTimerTagAt(i)).GetBuffer())) {
      // Set without a test for an empty name, unlike the element handlers: a timer whose template
      // names no action has its tick action set to null.
      pTimer->SetOnTickAction(action(pTemplate->GetTimerAt(i)->sOnTick));
    }
  }
  // 8. The initial action.
  if (!pTemplate->GetInitialAction().IsEmpty()) CallAction(action(pTemplate->GetInitialAction()));
  return true;
}

void HUDTree::DestroyTemplateInstance(char const* pInstanceName) {
  if (!pInstanceName) return;
  // The dot belongs to the match: "menu." takes in "menu.ok" but not "menu2.ok". It also takes in
  // "menu.sub.ok", so an instance named "menu.sub" goes along with "menu".
  String const sPrefix = String(pInstanceName) + ".";
  // Items are gathered first and destroyed afterwards, so the tag tables are not being walked by
  // index while their items disappear.
  Array<HUDElement*> aElementsFound;
  Array<HUDAction*> aActionsFound;
  Array<HUDTimer*> aTimersFound;
  for (unsigned int i = 0; i < oElementTags.GetCount(); ++i) {
    // The tag alone decides, as no record of the template is kept: an element given such a tag by
    // other means is destroyed as well.
    if (oElementTags.GetKeyAt(i)->BeginsBy(sPrefix) && IsElementValid(*oElementTags.GetAt(i))) {
      aElementsFound.Add(*oElementTags.GetAt(i));
    }
  }
  for (unsigned int i = 0; i < oActionTags.GetCount(); ++i) {
    if (oActionTags.GetKeyAt(i)->BeginsBy(sPrefix) && IsActionValid(*oActionTags.GetAt(i))) {
      aActionsFound.Add(*oActionTags.GetAt(i));
    }
  }
  for (unsigned int i = 0; i < oTimerTags.GetCount(); ++i) {
    if (oTimerTags.GetKeyAt(i)->BeginsBy(sPrefix) && IsTimerValid(*oTimerTags.GetAt(i))) {
      aTimersFound.Add(*oTimerTags.GetAt(i));
    }
  }
  // An element may already have gone with its container: DestroyElement skips it then.
  for (unsigned int i = aElementsFound.GetCount(); i-- > 0;) DestroyElement(aElementsFound[i]);
  for (unsigned int i = 0; i < aActionsFound.GetCount(); ++i) DestroyAction(aActionsFound[i]);
  for (unsigned int i = 0; i < aTimersFound.GetCount(); ++i) DestroyTimer(aTimersFound[i]);
}

}  // namespace Veldra::EngineCore
