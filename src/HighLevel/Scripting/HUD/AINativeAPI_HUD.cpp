// The native callbacks of the `hud` package for a user's interface as a whole. Units are the script
// twin's: positions in percent, colours and volumes 0 to 255. Callbacks of the current user act on
// that user's interface whatever user they are given, and answer their failure result when the game
// has no current user; callbacks of a user act only for a local one.

#include "HighLevel/Scripting/HUD/AINativeAPI_HUD.h"
#include "HighLevel/Scripting/HUD/AINativeAPI_HUD_Adapters.h"

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Hud/HUDAction.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTemplate.h"
#include "HighLevel/Hud/HUDTimer.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/HUD/AIScriptAPI_HUD_Operations.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Graphics/GFXColor.h"
#include "LowLevel/Graphics/GFXFont.h"
#include "LowLevel/Resource/Resource.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "LowLevel/Sound/SoundBank.h"

namespace Veldra::EngineCore::NativeHUD {

namespace O = HUDOperations;

namespace {

using namespace Adapters;

// The resource the argument names as the running model names its resources; the lookup's reference
// is the caller's to release. Null with bEmpty set for no name or an empty one.
Resource* ResourceAt(NativeArguments const& a, unsigned int i, Resource::Type eType, bool& bEmpty) {
  char const* pName = a.GetString(i);
  // A null result alone is ambiguous. bEmpty lets the setters of the default font and sound bank
  // tell an empty name from a name whose resource could not be had.
  bEmpty = !pName || !*pName;
  // With no factory the result is null while bEmpty stays false, so it counts as a failed lookup
  // and not as an empty name.
  ResourceFactory* pFactory = bEmpty ? nullptr : Kernel::GetInstance()->GetResourceFactory();
  if (!pFactory) return nullptr;
  String sName;
  BuildRunningModelResourceName(sName, pName);
  return pFactory->GetResource(eType, sName);
}

// Fills the single result slot and returns 1, the number of results. Callers pass a null item for
// "nothing found" or "nothing made".
int HandleResult(Value* pResults, unsigned int iKind, void* pItem) {
  SetNativeResultHandle(pResults[0], iKind, pItem);
  return 1;
}

// One body for the three counts, with the tree's counter as a template argument. Native numbers
// are floats, which hold whole counts exactly up to 16,777,216. Without an interface for the user
// the answer is 0.
template <unsigned int (HUDTree::*Count)() const>
int CountOf(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDTree const* pTree = UserTreeAt(NativeArguments(iArgumentCount, pArguments), 0);
  return PutNumber(pResults, pTree ? static_cast<float>((pTree->*Count)()) : 0.0f);
}

// The index is unsigned: a negative one is past the count.
template <typename T, unsigned int (HUDTree::*Count)() const, T* (HUDTree::*At)(unsigned int) const, unsigned int iKind>
int ItemAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  HUDTree const* pTree = UserTreeAt(a, 0);
  unsigned int const i = a.GetUInt32(1);
  // The bound is checked before the accessor is called: with 3 items, index 2 is the last one and
  // index 3 gives a null item. The template arguments must name the count and the accessor of the
  // same list, or this check guards nothing.
  return HandleResult(pResults, iKind, pTree && i < (pTree->*Count)() ? (pTree->*At)(i) : nullptr);
}

// Scripts test these against 1: they answer numbers, not booleans.
int Flag(Value* pResults, bool b) { return PutNumber(pResults, b ? 1.0f : 0.0f); }

}  // namespace

// Validity and templates ------------------------------------------------------------------------------

int CheckValidity(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // The answer is false both for an interface that fails its own check and for a user without one
  // here.
  HUDTree const* pTree = UserTreeAt(NativeArguments(iArgumentCount, pArguments), 0);
  return PutBoolean(pResults, pTree && pTree->CheckValidity());
}

// The given user only decides whether to act: the template is built in the current user's interface.
int NewTemplateInstance(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  HUDTree* pTree = O::GetCurrentTree();
  // Both conditions are needed: the given user must have an interface here, and the game must have
  // a current user to receive the instance. Testing them before the lookup means no resource
  // reference is held on this way out.
  if (!UserTreeAt(a, 0) || !pTree) return PutBoolean(pResults, false);
  bool bEmpty = false;
  Resource* pTemplate = ResourceAt(a, 1, Resource::kTypeHUDTemplate, bEmpty);
  // An empty name and a failed lookup are treated alike here, so bEmpty is not looked at.
  if (!pTemplate) return PutBoolean(pResults, false);
  // A number names the instance by its text, as destroyTemplateInstance reads it; without a prefix
  // the tree refuses the instance.
  bool const bDone = pTree->InstanciateTemplate(static_cast<HUDTemplate*>(pTemplate), a.GetString(2));
  // The lookup's reference is given back whether or not the tree accepted the instance, and only
  // after the tree has used the template.
  pTemplate->Release();
  return PutBoolean(pResults, bDone);
}

// Acts on the given user's interface, whereas newTemplateInstance builds in the current user's.
// The two work on the same instances only when the user given is the current one. There is no
// result to tell whether the prefix matched.
int DestroyTemplateInstance(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  HUDTree* pTree = UserTreeAt(a, 0);
  char const* pPrefix = a.GetString(1);
  if (pTree && pPrefix) pTree->DestroyTemplateInstance(pPrefix);
  return 0;
}

// Creation and destruction (current user) --------------------------------------------------------------

// The kind is passed unchecked; the tag counts from a third argument only.
int NewComponent(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  HUDTree* pTree = O::GetCurrentTree();
  // Argument 0 is the user, which is not read, argument 1 the kind and argument 2 the tag. With
  // two arguments the component is created with a null tag.
  char const* pTag = a.GetCount() >= 3 ? a.GetString(2) : nullptr;
  return HandleResult(pResults, Handle::kKindHUDComponent, pTree ? pTree->CreateElement(a.GetUInt8(1), pTag) : nullptr);
}

// Old callers pass a third argument to make an untagged action: the tag counts in a call of exactly
// two.
int NewAction(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  HUDTree* pTree = O::GetCurrentTree();
  // With only the user given, the count is 1 and the action is untagged as well.
  char const* pTag = a.GetCount() == 2 ? a.GetString(1) : nullptr;
  return HandleResult(pResults, Handle::kKindHUDAction, pTree ? pTree->CreateAction(pTag) : nullptr);
}

// None of the arguments are read: the timer goes to the current user's interface and has no tag.
int NewTimer(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDTree* pTree = O::GetCurrentTree();
  return HandleResult(pResults, Handle::kKindHUDTimer, pTree ? pTree->CreateTimer(nullptr) : nullptr);
}

// Through the current user's interface only: an item of another interface stays.
int DestroyComponent(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDTree* pTree = nullptr;
  // The lookup also reports which interface holds the component, and the next line compares that
  // with the current user's.
  HUDElement* pElement = ComponentAt(NativeArguments(iArgumentCount, pArguments), 0, &pTree);
  if (pElement && pTree == O::GetCurrentTree()) pTree->DestroyElement(pElement);
  return 0;
}

int DestroyAction(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDTree* pTree = nullptr;
  HUDAction* pAction = ActionAt(NativeArguments(iArgumentCount, pArguments), 0, &pTree);
  // pAction is tested first, so pTree is used only after a successful lookup. With no current user
  // the comparison cannot match a real tree, and the action stays.
  if (pAction && pTree == O::GetCurrentTree()) pTree->DestroyAction(pAction);
  return 0;
}

int DestroyTimer(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDTree* pTree = nullptr;
  HUDTimer* pTimer = TimerAt(NativeArguments(iArgumentCount, pArguments), 0, &pTree);
  // The same ownership test as for components and actions: a timer found in another interface is
  // left alone.
  if (pTimer && pTree == O::GetCurrentTree()) pTree->DestroyTimer(pTimer);
  return 0;
}

// Enumeration (local users) ----------------------------------------------------------------------------

int GetComponentCount(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // Components are what the tree calls elements; the three counters differ only in the list they
  // ask about.
  return CountOf<&HUDTree::GetElementCount>(iArgumentCount, pArguments, pResults);
}

int GetActionCount(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return CountOf<&HUDTree::GetActionCount>(iArgumentCount, pArguments, pResults);
}

int GetTimerCount(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return CountOf<&HUDTree::GetTimerCount>(iArgumentCount, pArguments, pResults);
}

int GetComponentAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // The handle kind has to match the item type, since the receiver resolves the handle by its
  // kind.
  return ItemAt<HUDElement, &HUDTree::GetElementCount, &HUDTree::GetElementAt, Handle::kKindHUDComponent>(
      iArgumentCount, pArguments, pResults);
}

int GetActionAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return ItemAt<HUDAction, &HUDTree::GetActionCount, &HUDTree::GetActionAt, Handle::kKindHUDAction>(iArgumentCount, pArguments,
                                                                                                     pResults);
}

int GetTimerAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return ItemAt<HUDTimer, &HUDTree::GetTimerCount, &HUDTree::GetTimerAt, Handle::kKindHUDTimer>(iArgumentCount, pArguments,
                                                                                                 pResults);
}

// Starts the action at once, in the current user's interface only.
int SetInitialAction(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDTree* pTree = nullptr;
  // The action is argument 1. Argument 0, the user, is not read; the interface that holds the
  // action decides.
  HUDAction* pAction = ActionAt(NativeArguments(iArgumentCount, pArguments), 1, &pTree);
  if (pAction && pTree == O::GetCurrentTree()) pTree->SetInitialAction(pAction);
  return 0;
}

// Defaults and lookup by tag (current user) -----------------------------------------------------------

int SetDefaultFont(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDTree* pTree = O::GetCurrentTree();
  bool bEmpty = false;
  // Without a current user the lookup is skipped, so no reference is taken and there is nothing to
  // release.
  Resource* pFont = pTree ? ResourceAt(NativeArguments(iArgumentCount, pArguments), 1, Resource::kTypeFont, bEmpty) : nullptr;
  // Called even when the tree or the font is null: the shared operation decides the answer for
  // each case, using bEmpty to interpret a null font.
  bool const bDone = O::SetDefaultFont(pTree, pFont, bEmpty);
  // Only the lookup's own reference is released, and only after the operation has finished with
  // the font.
  if (pFont) pFont->Release();
  return PutBoolean(pResults, bDone);
}

int GetDefaultFontName(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDTree const* pTree = O::GetCurrentTree();
  // A missing current user and a missing default font both reach ResourceName as null, so the
  // caller cannot tell them apart.
  return ResourceName(pResults, pTree ? pTree->GetDefaultFont() : nullptr);
}

int SetDefaultTextShadowColor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  if (HUDTree* pTree = O::GetCurrentTree()) {
    GFXColor oColor;
    // The channels are arguments 1 to 4, in the order red, green, blue, alpha in which the getter
    // returns them; argument 0 is the user. Each is read as a byte.
    oColor.Set(a.GetUInt8(1), a.GetUInt8(2), a.GetUInt8(3), a.GetUInt8(4));
    pTree->SetDefaultTextShadowColor(oColor);
  }
  return 0;
}

int GetDefaultTextShadowColor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDTree const* pTree = O::GetCurrentTree();
  GFXColor const oColor = pTree ? pTree->GetDefaultTextShadowColor() : GFXColor();
  unsigned char const aBytes[] = {oColor.GetR(), oColor.GetG(), oColor.GetB(), oColor.GetA()};
  // Four results are filled in either case, so the caller's slots are never left unset. Without a
  // current user they are written as 0 explicitly, whatever a default colour holds.
  for (int i = 0; i < 4; ++i) pResults[i].SetNumberValue(pTree ? aBytes[i] : 0.0f);
  return 4;
}

int GetComponent(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDTree const* pTree = O::GetCurrentTree();
  char const* pTag = NativeArguments(iArgumentCount, pArguments).GetString(1);
  // The tag is argument 1, after the unread user. A null tag gives a null item without a search.
  return HandleResult(pResults, Handle::kKindHUDComponent, pTree && pTag ? pTree->GetElementFromTag(pTag) : nullptr);
}

int GetAction(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDTree const* pTree = O::GetCurrentTree();
  char const* pTag = NativeArguments(iArgumentCount, pArguments).GetString(1);
  return HandleResult(pResults, Handle::kKindHUDAction, pTree && pTag ? pTree->GetActionFromTag(pTag) : nullptr);
}

// Focus goes to the component within the interface that holds it; unlike the destroy callbacks,
// this does not compare that interface with the current user's. An unresolved handle answers
// false, as does a refusal by the tree.
int SetFocus(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDTree* pTree = nullptr;
  HUDElement* pElement = ComponentAt(NativeArguments(iArgumentCount, pArguments), 0, &pTree);
  return PutBoolean(pResults, pElement && pTree->SetFocusedElement(pElement));
}

// Sounds -------------------------------------------------------------------------------------------------

int SetSoundBank(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDTree* pTree = O::GetCurrentTree();
  bool bEmpty = false;
  // Follows the same order as setDefaultFont: look up, hand over with bEmpty, then release the
  // lookup's reference.
  Resource* pBank = pTree ? ResourceAt(NativeArguments(iArgumentCount, pArguments), 1, Resource::kTypeSoundBank, bEmpty) : nullptr;
  bool const bDone = O::SetSoundBank(pTree, pBank, bEmpty);
  if (pBank) pBank->Release();
  return PutBoolean(pResults, bDone);
}

int GetSoundBankName(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDTree const* pTree = O::GetCurrentTree();
  return ResourceName(pResults, pTree ? pTree->GetSoundBank() : nullptr);
}

int PlaySound(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  // The sound is picked by the unsigned index of argument 1. The volume arrives on the 0 to 255
  // scale and is converted before the tree sees it; argument 3 is handed on as a boolean.
  if (HUDTree* pTree = UserTreeAt(a, 0)) pTree->PlaySound(a.GetUInt32(1), O::VolumeFromBytes(a.GetFloat(2)), a.GetBoolean(3));
  return 0;
}

int PauseSound(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  // The index is passed on without a range check here, as in the resume and stop callbacks below.
  if (HUDTree* pTree = UserTreeAt(a, 0)) pTree->PauseSound(a.GetUInt32(1));
  return 0;
}

int ResumeSound(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  if (HUDTree* pTree = UserTreeAt(a, 0)) pTree->ResumeSound(a.GetUInt32(1));
  return 0;
}

int StopSound(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  if (HUDTree* pTree = UserTreeAt(a, 0)) pTree->StopSound(a.GetUInt32(1));
  return 0;
}

int StopAllSounds(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // Stops the sounds of the given user's interface only; those of other users are not touched.
  if (HUDTree* pTree = UserTreeAt(NativeArguments(iArgumentCount, pArguments), 0)) pTree->StopAllSounds();
  return 0;
}

int SetSoundVolume(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  // Uses the same volume conversion as PlaySound, so a given number means the same loudness in
  // both calls.
  if (HUDTree* pTree = UserTreeAt(a, 0)) pTree->SetSoundVolume(a.GetUInt32(1), O::VolumeFromBytes(a.GetFloat(2)));
  return 0;
}

int GetSoundPlaybackProgress(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  // The tree may be null here; the shared operation supplies the answer for that case too.
  return PutNumber(pResults, O::GetSoundPlaybackProgress(UserTreeAt(a, 0), a.GetUInt32(1)));
}

int IsSoundPlaying(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  HUDTree const* pTree = UserTreeAt(a, 0);
  // A user without an interface here reads as "not playing", answered as the number 0.
  return Flag(pResults, pTree && pTree->IsSoundPlaying(a.GetUInt32(1)));
}

int IsSoundPaused(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  HUDTree* pTree = UserTreeAt(a, 0);
  // Playing and paused are separate questions to the tree, and 0 from both also covers a user
  // without an interface here.
  return Flag(pResults, pTree && pTree->IsSoundPaused(a.GetUInt32(1)));
}

// Cursor ---------------------------------------------------------------------------------------------------

int SetCursorVisible(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  // Visibility is set on the given user's interface, so users can differ.
  if (HUDTree* pTree = UserTreeAt(a, 0)) pTree->SetCursorVisible(a.GetBoolean(1));
  return 0;
}

int SetCursorPosition(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  // The position goes on in percent, as received; the shared operation does the conversion and
  // takes a null tree.
  O::SetCursorPosition(UserTreeAt(a, 0), a.GetFloat(1), a.GetFloat(2));
  return 0;
}

int GetCursorPosition(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // The operation is asked even without a tree, so both slots always receive a number and the
  // count of 2 holds.
  Vector2 const v = O::GetCursorPosition(UserTreeAt(NativeArguments(iArgumentCount, pArguments), 0));
  pResults[0].SetNumberValue(v.x);
  pResults[1].SetNumberValue(v.y);
  return 2;
}

// Any byte is kept, named shape or not.
int ForceCursorShape(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  if (HUDTree* pTree = UserTreeAt(a, 0)) pTree->ForceCursorShape(a.GetUInt8(1));
  return 0;
}

// Text shared by the kinds --------------------------------------------------------------------------------

int EnableTextAntialiasing(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  // Text callbacks start from a component handle and not from a user, and leave out the lookup's
  // tree argument because they do not care which interface holds the component.
  if (HUDElement* p = ComponentAt(a, 0)) p->SetTextAntialiased(a.GetBoolean(1));
  return 0;
}

int IsTextAntialiasingEnabled(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDElement const* p = ComponentAt(NativeArguments(iArgumentCount, pArguments), 0);
  // False stands both for a component with antialiasing off and for a handle that resolves to
  // none.
  return PutBoolean(pResults, p && p->IsTextAntialiased());
}

int GetTextTotalLineCount(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDElement* p = ComponentAt(NativeArguments(iArgumentCount, pArguments), 0);
  // An unresolved component answers 0 lines, the same number type as a real count, so callers can
  // use the result without a nil test.
  return PutNumber(pResults, p ? static_cast<float>(p->ComputeTextTotalLineCount()) : 0.0f);
}

}  // namespace Veldra::EngineCore::NativeHUD
