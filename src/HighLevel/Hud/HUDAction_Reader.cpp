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

GamePlayer* CurrentUser() {
  Game* pGame = Kernel::GetInstance()->GetCurrentGame();
  return pGame ? pGame->GetCurrentPlayer() : nullptr;
}

// The payload widths of the fixed-size tags (0 for the others).
unsigned int PayloadWidth(unsigned char iTag) {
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

bool HUDAction::EvalRuntime_Boolean() {
  Slot const* pSlot = RuntimeSlot(oCommands.Read_uint8());
  return pSlot && pSlot->iType == kArgumentTypeBoolean && SlotGetBoolean(*pSlot);
}

float HUDAction::EvalRuntime_Number() {
  unsigned char const iCode = oCommands.Read_uint8();
  switch (iCode) {
    case kRuntimeValueLastClickedScreenPointX: return pTree ? pTree->GetButtonPressPosition(0).x * 1000.0f : 0.0f;
    case kRuntimeValueLastClickedScreenPointY: return pTree ? pTree->GetButtonPressPosition(0).y * 1000.0f : 0.0f;
    case kRuntimeValueCurrentCursorScreenPointX: return pTree ? pTree->GetCursorPosition().x : 0.0f;
    case kRuntimeValueCurrentCursorScreenPointY: return pTree ? pTree->GetCursorPosition().y : 0.0f;
    default: break;
  }
  Slot const* pSlot = RuntimeSlot(iCode);
  return pSlot && pSlot->iType == kArgumentTypeNumber ? SlotGetNumber(*pSlot) : 0.0f;
}

void* HUDAction::EvalRuntime_Pointer() {
  unsigned char const iCode = oCommands.Read_uint8();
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
  Slot const* pSlot = RuntimeSlot(oCommands.Read_uint8());
  return pSlot && pSlot->iType == kArgumentTypeString ? SlotGetString(*pSlot) : nullptr;
}

// Readers ------------------------------------------------------------------------------------------

bool HUDAction::CommandRead_Boolean() {
  switch (oCommands.Read_uint8()) {
    case kTagBoolean: return oCommands.Read_uint8() != 0;
    case kTagInt8: oCommands.Read_int8(); return false;
    case kTagUInt8: return oCommands.Read_uint8() != 0;
    case kTagInt16: oCommands.Read_int16(); return false;
    case kTagUInt16: return oCommands.Read_uint16() != 0;
    case kTagInt32: oCommands.Read_int32(); return false;
    case kTagUInt32: return oCommands.Read_uint32() != 0;
    case kTagNumber: return oCommands.Read_float() > 0.0f;
    case kTagString: oCommands.Read_string(); return false;
    case kTagPointer: oCommands.Read_pointer(); return false;
    case kTagRuntime: return EvalRuntime_Boolean();
    default: return false;
  }
}

float HUDAction::CommandRead_Number() {
  switch (oCommands.Read_uint8()) {
    case kTagBoolean: return float(oCommands.Read_uint8());
    case kTagInt8: return float(oCommands.Read_int8());
    case kTagUInt8: return float(oCommands.Read_uint8());
    case kTagInt16: return float(oCommands.Read_int16());
    case kTagUInt16: return float(oCommands.Read_uint16());
    case kTagInt32: return float(oCommands.Read_int32());
    case kTagUInt32: return float(oCommands.Read_uint32());
    case kTagNumber: return oCommands.Read_float();
    case kTagString: oCommands.Read_string(); return 0.0f;
    case kTagPointer: oCommands.Read_pointer(); return 0.0f;
    case kTagRuntime: return EvalRuntime_Number();
    default: return 0.0f;
  }
}

void* HUDAction::CommandRead_Pointer() {
  unsigned char const iTag = oCommands.Read_uint8();
  switch (iTag) {
    case kTagPointer: return oCommands.Read_pointer();
    case kTagRuntime: return EvalRuntime_Pointer();
    case kTagString: oCommands.Read_string(); return nullptr;
    default: oCommands.IncReadCursorPosition(PayloadWidth(iTag)); return nullptr;
  }
}

char const* HUDAction::CommandRead_String() {
  unsigned char const iTag = oCommands.Read_uint8();
  switch (iTag) {
    case kTagString: return oCommands.Read_string();
    case kTagRuntime: return EvalRuntime_String();
    default: oCommands.IncReadCursorPosition(PayloadWidth(iTag)); return nullptr;
  }
}

void HUDAction::CommandRead_Unknown() { oCommands.IncReadCursorPosition(1); }

bool HUDAction::CommandRead_EndMark() { return oCommands.Read_uint8() != 0; }

void HUDAction::CommandSkip_Argument() {
  unsigned char const iTag = oCommands.Read_uint8();
  if (iTag == kTagString) {
    oCommands.Read_string();
    return;
  }
  // Past the end the cursor moves on all the same, and the read error tells the interpreter.
  if (oCommands.GetReadCursorPosition() + PayloadWidth(iTag) > oCommands.GetDataSize()) {
    oCommands.SetReadCursorPosition(oCommands.GetDataSize());
    oCommands.Read_uint8();
    return;
  }
  oCommands.IncReadCursorPosition(PayloadWidth(iTag));
}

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
      if (RuntimeSlot(iCode)) return SlotTypeOfRuntime(iCode);
      return kCheckUnclassified;
    }
    default: return iTag;
  }
}

}  // namespace Veldra::EngineCore
