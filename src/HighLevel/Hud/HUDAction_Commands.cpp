// The commands that act at once: element, tree, timer, movie and sound changes, the AI events sent
// to a scene object or a user, and the copies of element state into the registers.

#include <cstring>

#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Game/MessageManager.h"
#include "HighLevel/Hud/HUDAction.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTimer.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Scene/Scene.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Movie/MOVMovie.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

namespace {

// Maps a percentage to a span of two units: 100 becomes 2.0. Positions also subtract 1, so 0, 50
// and 100 percent land at -1, 0 and 1.
constexpr float kPercentToFrame = 0.02f;
constexpr float kDegreesToRadians = 0.017453292f;
// One part in 255, so a volume of 255 becomes 1.0 and 128 about 0.5.
constexpr float kByteToUnit = 0.003921569f;
constexpr unsigned char kMessageToObject = 0x01;
constexpr unsigned char kMessageToUser = 0x11;

// The cast keeps only the low eight bits of the integer and does not clamp: 255 stays 255, but 256
// wraps to 0. Callers are expected to pass 0 to 255.
unsigned char ToByte(float f) { return static_cast<unsigned char>(Math::FloatToInt(f)); }
// An index is truncated to 64 bits and keeps its low 32; only what no 64-bit integer holds (and NaN)
// goes through the engine's saturating conversion.
unsigned int ToIndex(float f) {
  // Casting a float that the integer type can't hold is undefined in C++, so the range is tested
  // first, just inside the 64-bit limits. NaN fails both comparisons and falls through. Negative
  // numbers wrap: -1 gives 4294967295, which the bounds test on list rows then rejects.
  if (f > -9.2e18f && f < 9.2e18f) return static_cast<unsigned int>(static_cast<long long>(f));
  return static_cast<unsigned int>(Math::FloatToInt(f));
}

// A null scene counts as one that holds nothing, so callers can pass a scene getter's result
// straight in.
bool SceneHolds(Scene const* pScene, void const* pObject) {
  if (!pScene) return false;
  for (unsigned int i = 0; i < pScene->GetObjectCount(); ++i) {
    if (pScene->GetObjectAt(i) == pObject) return true;
  }
  return false;
}

// Whether the address is still an object of the game: in one of its scenes, among its runtime
// objects, or a user's main object or camera. Found by address only: nothing is read through it
// before it is found.
bool IsGameObject(Game const* pGame, void const* pObject) {
  if (SceneHolds(pGame->GetCurrentPlayerScene(), pObject)) return true;
  if (SceneHolds(pGame->GetCurrentPlayerPreloadingScene(), pObject)) return true;
  for (unsigned int i = 0; i < pGame->GetReferencedScenesCount(); ++i) {
    if (SceneHolds(pGame->GetReferencedSceneAt(i), pObject)) return true;
  }
  for (unsigned int i = 0; i < pGame->GetRuntimeObjectCount(); ++i) {
    if (pGame->GetRuntimeObjectAt(i) == pObject) return true;
  }
  // The address must not be null here: it would match a user whose main object or camera is null.
  // RunSendEvent tests pTarget before it calls.
  for (unsigned int i = 0; i < pGame->GetPlayerCount(); ++i) {
    GamePlayer const* pUser = pGame->GetPlayerAt(i);
    if (pUser && (pUser->GetMainObject() == pObject || pUser->GetMainCamera() == pObject)) return true;
  }
  return false;
}

// Compares addresses only, like IsGameObject. A null pUser would match an empty player slot, so
// the caller rules null out first.
bool IsGameUser(Game const* pGame, void const* pUser) {
  for (unsigned int i = 0; i < pGame->GetPlayerCount(); ++i) {
    if (pGame->GetPlayerAt(i) == pUser) return true;
  }
  return false;
}

}  // namespace

// Reads the target, the model and the handler, then a run of arguments closed by an end mark. The
// arguments are walked twice, once to prove they are complete and once to push them. Unless a read
// fails, the cursor ends just past the end mark whether or not the message is sent, so the next
// command starts in the right place.
void HUDAction::RunSendEvent(unsigned char iCommand) {
  void* pTarget = CommandRead_Pointer();
  char const* pModel = CommandRead_String();
  char const* pHandler = CommandRead_String();
  Game* pGame = Kernel::GetInstance()->GetCurrentGame();
  MessageManager* pMessages = pGame ? pGame->GetMessageManager() : nullptr;
  // The address was written into the list when the command was built: the object or user may have
  // gone since, so it must still be one of the game's before a message names it.
  bool bSend = pMessages && pTarget && pModel;
  // bSend being true already means pMessages is set, and so pGame too, which lets both lookups use
  // pGame without a test of their own.
  if (bSend) bSend = iCommand == kCommandTypeSendEventToUser ? IsGameUser(pGame, pTarget) : IsGameObject(pGame, pTarget);
  if (!bSend) {
    // A null model is printed as "nil", because passing null for %s is undefined.
    Log::WarningF(kLogCategoryScripting, "Could not send message to ai : \"%s\"", pModel ? pModel : "nil");
    while (CommandCheck_Type() != kEndMark && !bReadError) CommandSkip_Argument();
    CommandRead_EndMark();
    return;
  }
  // A message whose arguments run past the end of the list is not sent: they are walked once
  // before anything is pushed.
  unsigned int const iArguments = oCommands.GetReadCursorPosition();
  while (CommandCheck_Type() != kEndMark && !bReadError) CommandSkip_Argument();
  CommandRead_EndMark();
  if (bReadError) return;
  unsigned int const iNext = oCommands.GetReadCursorPosition();
  // Back to the first argument for the second pass; iNext remembers where the first pass ended.
  oCommands.SetReadCursorPosition(iArguments);
  // SendAIMessage takes only the target, the model and a flag byte, so the handler name travels as
  // the first pushed argument, ahead of those from the command. A boolean and a number in the list
  // thus go out as handler, boolean, number.
  pMessages->PushMessageArgument(pHandler);
  for (unsigned char iType = CommandCheck_Type(); iType != kEndMark && oCommands.GetReadCursorPosition() < iNext;
       iType = CommandCheck_Type()) {
    switch (iType) {
      case kArgumentTypeBoolean: pMessages->PushMessageArgument(CommandRead_Boolean()); break;
      case kArgumentTypeNumber: pMessages->PushMessageArgument(CommandRead_Number()); break;
      case kArgumentTypeString: pMessages->PushMessageArgument(CommandRead_String()); break;
      // The receiver gets a boolean telling whether the pointer was set, not the address itself.
      case kArgumentTypePointer: pMessages->PushMessageArgument(CommandRead_Pointer() != nullptr); break;
      // Other types are stepped over, which also keeps the loop moving. The arguments after them
      // close up: a number, a skipped one and a string go out as handler, number, string.
      default: CommandSkip_Argument(); break;
    }
  }
  // The loop stops on the end mark without consuming it, so the cursor is set past it here.
  oCommands.SetReadCursorPosition(iNext);
  pMessages->SendAIMessage(pTarget, pModel, iCommand == kCommandTypeSendEventToUser ? kMessageToUser : kMessageToObject);
}

// Each case reads its whole argument list and the end mark before it tests anything, so a missing
// element or tree still leaves the cursor at the next command. The reads must keep the order in
// which the arguments lie in the list. A failed read makes the command do nothing.
void HUDAction::RunInstantCommand(unsigned char iCommand) {
  switch (iCommand) {
    case kCommandTypeSetVisible:
    case kCommandTypeSetActive:
    case kCommandTypeSetCheckState: {
      HUDElement* p = ReadElement();
      bool const b = CommandRead_Boolean();
      CommandRead_EndMark();
      if (bReadError || !p) return;
      // The check state applies only to elements of the check type; for others it is ignored.
      if (iCommand == kCommandTypeSetVisible) p->SetVisible(b);
      else if (iCommand == kCommandTypeSetActive) p->SetActive(b);
      else if (p->GetType() == HUDElement::kTypeCheck) p->CheckSetChecked(b);
      return;
    }
    case kCommandTypeSetFocus: {
      HUDElement* p = ReadElement();
      CommandRead_EndMark();
      // There is no null test on p here, so a missing element reaches the tree as null.
      if (!bReadError && pTree) pTree->SetFocusedElement(p);
      return;
    }
    case kCommandTypeSetPosition:
    case kCommandTypeSetSize:
    case kCommandTypeSetBackgroundImageUVOffset:
    case kCommandTypeSetBackgroundImageUVScale: {
      HUDElement* p = ReadElement();
      float const x = CommandRead_Number();
      float const y = CommandRead_Number();
      CommandRead_EndMark();
      if (bReadError || !p) return;
      if (iCommand == kCommandTypeSetPosition) {
        // Percent to the -1 to 1 range: x = 25 gives 25 * 0.02 - 1 = -0.5.
        p->SetPosition(Vector2(x * kPercentToFrame - 1.0f, y * kPercentToFrame - 1.0f));
      } else if (iCommand == kCommandTypeSetSize) {
        // A size is an extent, not a place, so nothing is subtracted: 100 percent is 2.0, the full
        // width from -1 to 1.
        p->SetSize(Vector2(x * kPercentToFrame, y * kPercentToFrame));
      } else if (iCommand == kCommandTypeSetBackgroundImageUVOffset) {
        p->SetBackgroundImageOffset(Vector2(x, y));
      } else {
        p->SetBackgroundImageScale(Vector2(x, y));
      }
      return;
    }
    case kCommandTypeSetWidth:
    case kCommandTypeSetHeight:
    case kCommandTypeSetOpacity:
    case kCommandTypeSetRotation: {
      HUDElement* p = ReadElement();
      float const f = CommandRead_Number();
      CommandRead_EndMark();
      if (bReadError || !p) return;
      // Width and height are set one at a time, so the current size supplies the other. With a
      // size of (1.0, 0.4), a width of 25 gives (0.5, 0.4).
      Vector2 const s = p->GetSize();
      if (iCommand == kCommandTypeSetWidth) p->SetSize(Vector2(f * kPercentToFrame, s.y));
      else if (iCommand == kCommandTypeSetHeight) p->SetSize(Vector2(s.x, f * kPercentToFrame));
      else if (iCommand == kCommandTypeSetOpacity) p->SetOpacity(ToByte(f));
      else p->SetRotation(f * kDegreesToRadians);
      return;
    }
    case kCommandTypeSetCursorVisible: {
      bool const b = CommandRead_Boolean();
      CommandRead_EndMark();
      if (!bReadError && pTree) pTree->SetCursorVisible(b);
      return;
    }
    case kCommandTypeStartTimer:
    case kCommandTypePauseTimer:
    case kCommandTypeStopTimer: {
      HUDTimer* p = ReadTimer();
      CommandRead_EndMark();
      if (bReadError || !p) return;
      if (iCommand == kCommandTypeStartTimer) p->Start();
      else if (iCommand == kCommandTypePauseTimer) p->Pause();
      else p->Stop();
      return;
    }
    case kCommandTypeSetCursorPosition: {
      float const x = CommandRead_Number();
      float const y = CommandRead_Number();
      CommandRead_EndMark();
      // Unlike an element's position, the cursor's is passed on unscaled.
      if (!bReadError && pTree) pTree->SetCursorPosition(Vector2(x, y));
      return;
    }
    case kCommandTypePlayMovie:
    case kCommandTypePauseMovie:
    case kCommandTypeStopMovie: {
      HUDElement* p = ReadElement();
      CommandRead_EndMark();
      // One null test then covers a failed read, a missing element and an element without a clip.
      MOVMovie* pMovie = p && !bReadError ? p->MovieGetClip() : nullptr;
      if (!pMovie) return;
      if (iCommand == kCommandTypePlayMovie) pMovie->Play();
      else if (iCommand == kCommandTypePauseMovie) pMovie->Pause();
      else pMovie->Stop();
      return;
    }
    case kCommandTypeStopAction: {
      HUDAction* p = ReadAction();
      CommandRead_EndMark();
      if (!bReadError && p && pTree) pTree->StopAction(p, true);
      return;
    }
    case kCommandTypePlaySound: {
      unsigned int const iIndex = ToIndex(CommandRead_Number());
      float const fVolume = CommandRead_Number();
      CommandRead_EndMark();
      // The volume is scaled but not clamped: 255 plays at 1.0, and 510 would be passed as 2.0.
      if (!bReadError && pTree) pTree->PlaySound(iIndex, fVolume * kByteToUnit, false);
      return;
    }
    case kCommandTypeSetBackgroundColor:
    case kCommandTypeSetForegroundColor:
    case kCommandTypeSetBorderColor: {
      HUDElement* p = ReadElement();
      // Separate declarators are initialized left to right, which fixes the read order. Were the
      // four reads written as arguments of Set, C++ would leave their order open and the channels
      // could be swapped.
      unsigned char const r = ReadByte(), g = ReadByte(), b = ReadByte(), a = ReadByte();
      CommandRead_EndMark();
      if (bReadError || !p) return;
      GFXColor c;
      c.Set(r, g, b, a);
      if (iCommand == kCommandTypeSetBackgroundColor) p->SetBackgroundColor(c);
      else if (iCommand == kCommandTypeSetForegroundColor) p->SetForegroundColor(c);
      else p->SetBorderColor(c);
      return;
    }
    case kCommandTypeSetLabelText:
    case kCommandTypeSetButtonText:
    case kCommandTypeSetEditText:
    case kCommandTypeSetCheckText: {
      HUDElement* p = ReadElement();
      char const* pText = CommandRead_String();
      CommandRead_EndMark();
      if (bReadError || !p) return;
      // A null string is replaced by an empty one, so it clears the text.
      String const sText(pText ? pText : "");
      unsigned char const iType = p->GetType();
      // Each command acts only on its own element type: label text sent to a button changes
      // nothing. Edits have their own setter, while the other three share SetText.
      if (iCommand == kCommandTypeSetEditText) {
        if (iType == HUDElement::kTypeEdit) p->EditSetText(sText);
      } else if ((iCommand == kCommandTypeSetLabelText && iType == HUDElement::kTypeLabel) ||
                 (iCommand == kCommandTypeSetButtonText && iType == HUDElement::kTypeButton) ||
                 (iCommand == kCommandTypeSetCheckText && iType == HUDElement::kTypeCheck)) {
        p->SetText(sText);
      }
      return;
    }
    case kCommandTypeSetBackgroundImage: {
      HUDElement* p = ReadElement();
      char const* pName = CommandRead_String();
      CommandRead_EndMark();
      if (bReadError || !p) return;
      // A null or empty name removes the image.
      if (!pName || !*pName) {
        p->SetBackgroundImage(nullptr);
        return;
      }
      Kernel* pKernel = Kernel::GetInstance();
      ResourceFactory* pFactory = pKernel->GetResourceFactory();
      Resource* pTexture = pFactory ? pFactory->GetResource(Resource::kTypeTexture, pKernel->GetPackName() + String(pName))
                                    : nullptr;
      // When the texture can't be had, the element keeps its present image.
      if (!pTexture) return;
      p->SetBackgroundImage(static_cast<GFXTexture*>(pTexture));
      // Gives back the reference obtained from GetResource. It must come after the element has
      // been handed the texture, since until then this reference may be the only one.
      pTexture->Release();
      return;
    }
    case kCommandTypeEnterModalMode:
    case kCommandTypeLeaveModalMode: {
      HUDElement* p = ReadElement();
      CommandRead_EndMark();
      if (bReadError || !p || !pTree) return;
      if (iCommand == kCommandTypeEnterModalMode) pTree->EnterModalLoop(p);
      else pTree->LeaveModalLoop(p);
      return;
    }
    case kCommandTypeMatchScreenSpaceCenter:
    case kCommandTypeMatchScreenSpaceBottomLeftCorner:
    case kCommandTypeMatchScreenSpaceTopLeftCorner:
    case kCommandTypeMatchScreenSpaceBottomRightCorner:
    case kCommandTypeMatchScreenSpaceTopRightCorner:
    case kCommandTypeMatchScreenSpaceWidth:
    case kCommandTypeMatchScreenSpaceHeight: {
      HUDElement* p = ReadElement();
      // The first element read is the one the match is called on; the second is its reference.
      // Swapping the two reads would change the wrong element.
      HUDElement* q = ReadElement();
      CommandRead_EndMark();
      if (bReadError || !p || !q) return;
      switch (iCommand) {
        case kCommandTypeMatchScreenSpaceCenter: p->MatchElementScreenSpaceCenter(q); break;
        case kCommandTypeMatchScreenSpaceBottomLeftCorner: p->MatchElementScreenSpaceBottomLeftCorner(q); break;
        case kCommandTypeMatchScreenSpaceTopLeftCorner: p->MatchElementScreenSpaceTopLeftCorner(q); break;
        case kCommandTypeMatchScreenSpaceBottomRightCorner: p->MatchElementScreenSpaceBottomRightCorner(q); break;
        case kCommandTypeMatchScreenSpaceTopRightCorner: p->MatchElementScreenSpaceTopRightCorner(q); break;
        case kCommandTypeMatchScreenSpaceWidth: p->MatchElementScreenSpaceWidth(q); break;
        // The outer case labels admit seven commands and six are handled above, so only the height
        // is left.
        default: p->MatchElementScreenSpaceHeight(q); break;
      }
      return;
    }
    // Nothing is read for an unlisted command, so the cursor stays at its arguments.
    default: return;
  }
}

// A missing element or one of the wrong type does not stop the copy: the register is overwritten
// with a default, so it can't keep a stale value. The default is an empty string, false, 0 or, for
// the list selection, -1.
void HUDAction::RunCopyCommand(unsigned char iCommand) {
  HUDElement* p = ReadElement();
  unsigned int iItem = 0, iColumn = 0;
  if (iCommand == kCommandTypeCopyListItemTextToRegister) {
    iItem = ToIndex(CommandRead_Number());
    iColumn = ToIndex(CommandRead_Number());
  }
  // The register comes last in the list, after the row and column when the command has them.
  unsigned char const iRegister = ReadByte();
  CommandRead_EndMark();
  // Four registers: a copy into another changes nothing.
  if (bReadError || iRegister >= kSlotCount) return;
  // Zero stands for no element. The cases below rely on it matching none of the type constants
  // they test, since a match is what allows p to be used.
  unsigned char const iType = p ? p->GetType() : 0;
  switch (iCommand) {
    case kCommandTypeCopyEditTextToRegister:
      // The buffer is passed within the same expression on purpose: a string returned by value
      // lives only until that expression ends, so its buffer must not be stored first.
      SetRegisterAsString(iRegister, iType == HUDElement::kTypeEdit ? p->GetText().GetBuffer() : "");
      return;
    case kCommandTypeCopyTagToRegister: {
      char const* pTag = p && pTree ? pTree->GetElementTag(p) : nullptr;
      SetRegisterAsString(iRegister, pTag ? pTag : "");
      return;
    }
    case kCommandTypeCopyCheckStateToRegister:
      // The type test comes first and keeps a null p from being used.
      SetRegisterAsBoolean(iRegister, iType == HUDElement::kTypeCheck && p->CheckIsChecked());
      return;
    case kCommandTypeCopyListItemTextToRegister:
      // The row must lie below the item count before the text is asked for; otherwise the register
      // gets an empty string.
      SetRegisterAsString(iRegister, iType == HUDElement::kTypeList && iItem < p->ListGetItemCount()
                                         ? p->ListGetItemTextAt(iItem, iColumn).GetBuffer()
                                         : "");
      return;
    case kCommandTypeCopyListLastSelectedItemToRegister: {
      unsigned int const n = iType == HUDElement::kTypeList ? p->ListGetSelectedItemCount() : 0;
      // With three items selected, the entry at 2 is read. With none, n - 1 would wrap to
      // 4294967295, so -1 is stored instead.
      SetRegisterAsNumber(iRegister, n > 0 ? float(p->ListGetSelectedItemAt(n - 1)) : -1.0f);
      return;
    }
    case kCommandTypeCopyProgressValueToRegister:
      SetRegisterAsNumber(iRegister, iType == HUDElement::kTypeProgress ? float(p->ProgressGetValue()) : 0.0f);
      return;
    // Whatever is not listed above is treated as the slider copy, so a new copy command needs its
    // own case.
    default:
      SetRegisterAsNumber(iRegister, iType == HUDElement::kTypeSlider ? float(p->SliderGetValue()) : 0.0f);
      return;
  }
}

}  // namespace Veldra::EngineCore
