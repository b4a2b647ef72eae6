// Reading a command list: each reader consumes one argument (its tag, then its payload) and turns
// it into the kind asked for; the type check looks without moving; runtime values are evaluated as
// they are read. A pointer is never made of text, nor text of a pointer.

#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Hud/HUDAction.h"
#include "HighLevel/Hud/HUDTree.h"
#include "Kernel/Kernel.h"

namespace Veldra::EngineCore {

namespace {

// Null when no game is current, so the callers that go on to a main object or camera test the
// result first.
GamePlayer* CurrentUser() {
  Game* pGame = Kernel::GetInstance()->GetCurrentGame();
  return pGame ? pGame->GetCurrentPlayer() : nullptr;
}

// The payload widths of the fixed-size tags (0 for the others).
unsigned int PayloadWidth(unsigned char iTag) {
  // A string also gets 0 here because its length varies: a caller that skips by this width must
  // handle kTagString with TakeString first. For an end mark or an unknown tag, a width of 0
  // leaves the cursor just after the tag byte.
  switch (iTag) {
    case HUDAction::kTagBoolean:
    case HUDAction::kTagInt8:
    case HUDAction::kTagUInt8:
    case HUDAction::kTagRuntime: return 1;
    case HUDAction::kTagInt16:
    case HUDAction::kTagUInt16: return 2;
    case HUDAction::kTagInt32:
    case HUDAction::kTagUInt32:
    case HUDAction::kTagNumber: return 4;
    case HUDAction::kTagPointer: return sizeof(void*);
    default: return 0;
  }
}

}  // namespace

// Runtime values -----------------------------------------------------------------------------------

HUDAction::Slot const* HUDAction::RuntimeSlot(unsigned char iCode) const {
  // Two ranges of kSlotCount codes map onto the two slot arrays by subtraction:
  // kRuntimeValueRegister0 + 2 gives aRegisters[2]. A null result means that the code names no
  // slot, and the callers rely on it to tell slots from other runtime values.
  if (iCode >= kRuntimeValueCallArgument0 && iCode < kRuntimeValueCallArgument0 + kSlotCount) {
    return &aCallArguments[iCode - kRuntimeValueCallArgument0];
  }
  if (iCode >= kRuntimeValueRegister0 && iCode < kRuntimeValueRegister0 + kSlotCount) {
    return &aRegisters[iCode - kRuntimeValueRegister0];
  }
  return nullptr;
}

unsigned char HUDAction::SlotTypeOfRuntime(unsigned char iCode) const {
  Slot const* pSlot = RuntimeSlot(iCode);
  return pSlot ? pSlot->iType : static_cast<unsigned char>(kArgumentTypeUnknown);
}

// Nothing is converted: a slot that holds a number reads as false, whatever the number. The code
// byte is consumed in every case, which keeps the cursor on the next argument.
bool HUDAction::EvalRuntime_Boolean() {
  Slot const* pSlot = RuntimeSlot(TakeByte());
  return pSlot && pSlot->iType == kArgumentTypeBoolean && SlotGetBoolean(*pSlot);
}

float HUDAction::EvalRuntime_Number() {
  unsigned char const iCode = TakeByte();
  // The press position is multiplied by 1000, so 0.25 reads as 250, while the cursor position is
  // passed on as the tree gives it. Without a tree all four read as 0.
  switch (iCode) {
    case kRuntimeValueLastClickedScreenPointX: return pTree ? pTree->GetButtonPressPosition(0).x * 1000.0f : 0.0f;
    case kRuntimeValueLastClickedScreenPointY: return pTree ? pTree->GetButtonPressPosition(0).y * 1000.0f : 0.0f;
    case kRuntimeValueCurrentCursorScreenPointX: return pTree ? pTree->GetCursorPosition().x : 0.0f;
    case kRuntimeValueCurrentCursorScreenPointY: return pTree ? pTree->GetCursorPosition().y : 0.0f;
    default: break;
  }
  // A slot of another type, or a code that names no slot, gives 0 rather than an error.
  Slot const* pSlot = RuntimeSlot(iCode);
  return pSlot && pSlot->iType == kArgumentTypeNumber ? SlotGetNumber(*pSlot) : 0.0f;
}

void* HUDAction::EvalRuntime_Pointer() {
  unsigned char const iCode = TakeByte();
  switch (iCode) {
    case kRuntimeValueCurrentUserMainObject: {
      GamePlayer* pUser = CurrentUser();
      return pUser ? pUser->GetMainObject() : nullptr;
    }
    case kRuntimeValueCurrentUserMainCamera: {
      GamePlayer* pUser = CurrentUser();
      return pUser ? pUser->GetMainCamera() : nullptr;
    }
    case kRuntimeValueCurrentUser: return CurrentUser();
    default: break;
  }
  // A pointer handed in as a call argument or copied into a register reads back as it was given:
  // whoever uses it checks it against the tree or the game first.
  Slot const* pSlot = RuntimeSlot(iCode);
  return pSlot ? SlotGetPointer(*pSlot) : nullptr;
}

char const* HUDAction::EvalRuntime_String() {
  Slot const* pSlot = RuntimeSlot(TakeByte());
  return pSlot && pSlot->iType == kArgumentTypeString ? SlotGetString(*pSlot) : nullptr;
}

// Readers ------------------------------------------------------------------------------------------

bool HUDAction::CommandRead_Boolean() {
  // Every known tag has its payload consumed even when the answer is fixed, or the next reader
  // would take payload bytes for a tag. Signed integers, strings and pointers read as false: an
  // Int32 of 1 is false, a UInt32 of 1 is true. A float is true only above zero, so 0.5 is true
  // and -1 is false.
  switch (TakeByte()) {
    case kTagBoolean: return TakeByte() != 0;
    case kTagInt8: Take<signed char>(); return false;
    case kTagUInt8: return TakeByte() != 0;
    case kTagInt16: Take<short>(); return false;
    case kTagUInt16: return Take<unsigned short>() != 0;
    case kTagInt32: Take<int>(); return false;
    case kTagUInt32: return Take<unsigned int>() != 0;
    case kTagNumber: return Take<float>() > 0.0f;
    case kTagString: TakeString(); return false;
    case kTagPointer: Take<void*>(); return false;
    case kTagRuntime: return EvalRuntime_Boolean();
    default: return false;
  }
}

// Text is not parsed: a string is passed over and gives 0. Integers of 32 bits are rounded to the
// nearest float once they exceed 24 significant bits, so 16777217 reads as 16777216.
float HUDAction::CommandRead_NumberOfAnyTag() {
  switch (TakeByte()) {
    case kTagBoolean: return float(TakeByte());
    case kTagInt8: return float(Take<signed char>());
    case kTagUInt8: return float(TakeByte());
    case kTagInt16: return float(Take<short>());
    case kTagUInt16: return float(Take<unsigned short>());
    case kTagInt32: return float(Take<int>());
    case kTagUInt32: return float(Take<unsigned int>());
    case kTagNumber: return Take<float>();
    case kTagString: TakeString(); return 0.0f;
    case kTagPointer: Take<void*>(); return 0.0f;
    case kTagRuntime: return EvalRuntime_Number();
    default: return 0.0f;
  }
}

void* HUDAction::CommandRead_PointerOfAnyTag() {
  unsigned char const iTag = TakeByte();
  switch (iTag) {
    case kTagPointer: return Take<void*>();
    case kTagRuntime: return EvalRuntime_Pointer();
    case kTagString: TakeString(); return nullptr;
    // A value of the wrong kind is stepped over by its width and gives null: an Int32 tag moves
    // the cursor four bytes past the tag.
    default: Skip(PayloadWidth(iTag)); return nullptr;
  }
}

// Numbers are not formatted as text: any tag but a string or a runtime value gives null, and so
// does a runtime slot that holds something else. Callers must accept null.
char const* HUDAction::CommandRead_String() {
  unsigned char const iTag = TakeByte();
  switch (iTag) {
    case kTagString: return TakeString();
    case kTagRuntime: return EvalRuntime_String();
    default: Skip(PayloadWidth(iTag)); return nullptr;
  }
}

void HUDAction::CommandRead_Unknown() { Skip(1); }


// A runtime value is stepped over without being evaluated. Called on the end mark this would
// consume the mark itself, so loops test CommandCheck_Type first, as RunCallAction does.
void HUDAction::CommandSkip_Argument() {
  unsigned char const iTag = TakeByte();
  if (iTag == kTagString) {
    TakeString();
    return;
  }
  Skip(PayloadWidth(iTag));
}

// The cursor stays on the tag, so a loop over arguments must follow each check with a reader or a
// skip, or it would look at the same argument for ever.
unsigned char HUDAction::CommandCheck_Type() const {
  unsigned int const iAt = oCommands.GetReadCursorPosition();
  unsigned int const iSize = oCommands.GetDataSize();
  // The end of the list ends an argument list as its end mark would: reading that mark then fails.
  if (iAt >= iSize) return kEndMark;
  unsigned char const iTag = *oCommands.GetDataAt(iAt);
  switch (iTag) {
    case kTagBoolean: return kArgumentTypeBoolean;
    case kTagInt8:
    case kTagUInt8:
    case kTagInt16:
    case kTagUInt16:
    case kTagInt32:
    case kTagUInt32:
    case kTagNumber: return kArgumentTypeNumber;
    case kTagString: return kArgumentTypeString;
    case kTagPointer: return kArgumentTypePointer;
    case kTagRuntime: {
      // The tag is the last byte of the list: its code is missing, and looking at it would read
      // past the data.
      if (iAt + 1 >= iSize) return kCheckUnclassified;
      unsigned char const iCode = *oCommands.GetDataAt(iAt + 1);
      switch (iCode) {
        case kRuntimeValueLastClickedScreenPointX:
        case kRuntimeValueLastClickedScreenPointY:
        case kRuntimeValueCurrentCursorScreenPointX:
        case kRuntimeValueCurrentCursorScreenPointY: return kArgumentTypeNumber;
        case kRuntimeValueCurrentUserMainObject:
        case kRuntimeValueCurrentUserMainCamera:
        case kRuntimeValueCurrentUser: return kArgumentTypePointer;
        default: break;
      }
      // The type is that of the slot's present content, not one fixed by the list, so the same
      // bytes can classify differently from one run to the next.
      if (RuntimeSlot(iCode)) return SlotTypeOfRuntime(iCode);
      return kCheckUnclassified;
    }
    // The end mark comes back as itself here, which is what ends the argument loops.
    default: return iTag;
  }
}

}  // namespace Veldra::EngineCore
