// Building command lists, and the call-argument and register slots.

#include "HighLevel/Hud/HUDAction.h"

#include <cstring>

#include "HighLevel/Hud/HUDTree.h"
#include "LowLevel/Core/Log.h"

namespace Veldra::EngineCore {

// Builds an action's byte-coded program and keeps the typed values that go with it. A command is
// opened, given its arguments and closed; the checked pushes end in the CommandWrite_ appenders,
// which add to the one list and do not look at the open flag themselves. PrepareCall rewinds that
// list for a new run and leaves the slots alone. Call arguments and registers are two arrays of
// slots, a type byte beside raw value bytes, written and read through the same SlotSet and SlotGet
// helpers.
HUDAction::HUDAction()
    : fElapsed(0.0f),
      bWaiting(false),
      bOpen(false),
      bPaused(false),
      bReadError(false),
      pTree(nullptr),
      iLastPass(0),
      iCheckedGeneration(0),
      pCheckedElement(nullptr),
      oTimed{TimedOperands::kNone, 0, 0, 0, nullptr, 0.0f, 0.0f, {}},
      iCallArgumentCount(0) {}

HUDAction& HUDAction::operator=(HUDAction const& o) {
  if (this == &o) return *this;
  oCommands = o.oCommands;
  fElapsed = o.fElapsed;
  bWaiting = o.bWaiting;
  bOpen = o.bOpen;
  bPaused = o.bPaused;
  bReadError = o.bReadError;
  pTree = o.pTree;
  // The element last found may belong to another tree, and the kept operands to a command this
  // action never read.
  iCheckedGeneration = 0;
  pCheckedElement = nullptr;
  // Kept operands are recognised by their start offset alone, so a different command at the same
  // offset of the new list would otherwise be taken for the old one.
  oTimed.iStart = TimedOperands::kNone;
  iCallArgumentCount = o.iCallArgumentCount;
  for (unsigned int i = 0; i < kSlotCount; ++i) {
    aCallArguments[i] = o.aCallArguments[i];
    aRegisters[i] = o.aRegisters[i];
  }
  return *this;
}

bool HUDAction::BeginCommand(unsigned char iCommand) {
  CommandWrite_Command(iCommand);
  bOpen = true;
  return true;
}

bool HUDAction::PushCommandArgument(unsigned char iKind, std::uintptr_t iValue) {
  // Outside a command the tag would stand where a command byte belongs: the number tag 8, for one,
  // is also the code of kCommandTypeSetSize.
  if (!bOpen) {
    Log::Message(kLogCategoryScripting, "HUD : Trying to push an argument into a locked action...");
    return false;
  }
  switch (iKind) {
    case kArgumentTypeBoolean: CommandWrite_Boolean(iValue != 0); break;
    case kArgumentTypeNumber: {
      unsigned int const iBits = static_cast<unsigned int>(iValue);
      float f = 0.0f;
      // The bits are copied, not converted: 1.0 arrives as 0x3F800000, which a plain cast would
      // turn into 1065353216.0.
      std::memcpy(&f, &iBits, sizeof f);
      CommandWrite_Number(f);
      break;
    }
    case kArgumentTypeString: CommandWrite_String(reinterpret_cast<char const*>(iValue)); break;
    case kArgumentTypePointer: CommandWrite_Pointer(reinterpret_cast<void const*>(iValue)); break;
    default: break;
  }
  return true;
}

bool HUDAction::PushCommandRuntimeArgument(unsigned char iRuntimeValue) {
  if (!bOpen) {
    Log::Message(kLogCategoryScripting, "HUD : Trying to push an argument into a locked action...");
    return false;
  }
  CommandWrite_Runtime(iRuntimeValue);
  return true;
}

// The mark is written whether or not a command is open, so call it once for each BeginCommand.
void HUDAction::EndCommand() {
  CommandWrite_EndMark();
  bOpen = false;
}

void HUDAction::CommandWrite_Command(unsigned char iCommand) { oCommands.Write_uint8(iCommand); }

void HUDAction::CommandWrite_Boolean(bool b) {
  oCommands.Write_uint8(kTagBoolean);
  oCommands.Write_uint8(b ? 1 : 0);
}

// Five bytes in all, the tag and the float, which is the form CommandRead_Number takes in one
// step.
void HUDAction::CommandWrite_Number(float f) {
  oCommands.Write_uint8(kTagNumber);
  oCommands.Write_float(f);
}

void HUDAction::CommandWrite_Pointer(void const* p) {
  oCommands.Write_uint8(kTagPointer);
  oCommands.Write_pointer(p);
}

// TakeString, which reads the text back, expects a count that includes the closing zero and
// answers null for a count of 0.
void HUDAction::CommandWrite_String(char const* pText) {
  oCommands.Write_uint8(kTagString);
  oCommands.Write_string(pText);
}

// Only the code enters the list; the value behind it is looked up when the argument is read, so
// one list can give different results from run to run.
void HUDAction::CommandWrite_Runtime(unsigned char iCode) {
  oCommands.Write_uint8(kTagRuntime);
  oCommands.Write_uint8(iCode);
}

void HUDAction::CommandWrite_EndMark() { oCommands.Write_uint8(kEndMark); }

// Call arguments and registers survive, so values set before the call are there for the run. The
// kept timed operands may stay too, since written bytes of the list do not change.
void HUDAction::PrepareCall() {
  oCommands.SetReadCursorPosition(0);
  // While this flag is set TakeString answers an empty text, so an overrun in an earlier run must
  // not carry over.
  bReadError = false;
  fElapsed = 0.0f;
  bWaiting = false;
  bPaused = false;
}

bool HUDAction::IsRunning() const { return pTree && pTree->IsActionRunning(this); }

// Slots ----------------------------------------------------------------------------------------------

void HUDAction::SlotSetBoolean(Slot& o, bool b) {
  unsigned char const i = b ? 1 : 0;
  o.iType = kArgumentTypeBoolean;
  o.oValue.Empty();
  o.oValue.AddData(1, &i);
}

void HUDAction::SlotSetNumber(Slot& o, float f) {
  o.iType = kArgumentTypeNumber;
  o.oValue.Empty();
  o.oValue.AddData(sizeof f, &f);
}

// Stores the characters with their closing zero, which SlotGetString looks for: "OK" takes 3
// bytes, and null is stored as an empty text of 1 byte.
void HUDAction::SlotSetString(Slot& o, char const* pText) {
  o.iType = kArgumentTypeString;
  if (!pText) pText = "";
  // The text may be this slot's own (an action handing its argument on to itself).
  std::uintptr_t const iText = reinterpret_cast<std::uintptr_t>(pText);
  std::uintptr_t const iBlock = reinterpret_cast<std::uintptr_t>(o.oValue.GetDataAt(0));
  // Addresses are compared as integers because ordering pointers into unrelated blocks is
  // unspecified in C++. A slot with no allocation has no block the text could lie in.
  if (o.oValue.GetAllocSize() != 0 && iText >= iBlock && iText < iBlock + o.oValue.GetAllocSize()) {
    // The text is copied out before the slot's buffer is touched, because emptying or refilling
    // that buffer first could destroy the source.
    Buffer oCopy;
    oCopy.AddData(static_cast<unsigned int>(std::strlen(pText) + 1), pText);
    o.oValue = oCopy;
    return;
  }
  o.oValue.Empty();
  o.oValue.AddData(static_cast<unsigned int>(std::strlen(pText) + 1), pText);
}

void HUDAction::SlotSetPointer(Slot& o, void const* p) {
  o.iType = kArgumentTypePointer;
  o.oValue.Empty();
  // The bytes stored are those of the address itself, hence &p; the item it names is neither
  // copied nor owned.
  o.oValue.AddData(sizeof p, &p);
}

// Looks at the first byte whatever the slot's type. An empty slot is false, and on a little-endian
// machine so is the number 1.0, stored as 00 00 80 3F.
bool HUDAction::SlotGetBoolean(Slot const& o) { return o.oValue.GetDataSize() >= 1 && *o.oValue.GetDataAt(0) != 0; }

float HUDAction::SlotGetNumber(Slot const& o) {
  float f = 0.0f;
  // Fewer than four bytes read as 0, so a boolean slot gives 0.0 even when true. The copy also
  // avoids reading a float from a byte address that may not be aligned for it.
  if (o.oValue.GetDataSize() >= sizeof f) std::memcpy(&f, o.oValue.GetDataAt(0), sizeof f);
  return f;
}

// The result points into the slot's own buffer: use or copy it before the slot is set again.
char const* HUDAction::SlotGetString(Slot const& o) {
  // A slot written as a string always ends with its zero; anything else reads as no text.
  unsigned int const n = o.oValue.GetDataSize();
  if (n == 0 || *o.oValue.GetDataAt(n - 1) != 0) return "";
  return reinterpret_cast<char const*>(o.oValue.GetDataAt(0));
}

void* HUDAction::SlotGetPointer(Slot const& o) {
  void* p = nullptr;
  // The type is checked here, unlike in the other getters: a call argument set to unknown keeps
  // its bytes, and an old address must not come back from it.
  if (o.iType == kArgumentTypePointer && o.oValue.GetDataSize() >= sizeof p) std::memcpy(&p, o.oValue.GetDataAt(0), sizeof p);
  return p;
}

// Resets only the slots below the count. With a count of 2, slots 0 and 1 become unknown, while a
// slot 3 filled through CallArgumentSet_Number keeps its type and value.
void HUDAction::ClearCallArguments() {
  for (unsigned int i = 0; i < iCallArgumentCount && i < kSlotCount; ++i) aCallArguments[i].iType = kArgumentTypeUnknown;
  iCallArgumentCount = 0;
}

void HUDAction::PushCallArgumentBoolean(bool b) {
  if (iCallArgumentCount >= kSlotCount) return;
  // The old count is the index and then grows by one, so the fourth push fills slot 3 and leaves
  // the count at 4.
  SlotSetBoolean(aCallArguments[iCallArgumentCount++], b);
}

void HUDAction::PushCallArgumentNumber(float f) {
  if (iCallArgumentCount >= kSlotCount) return;
  SlotSetNumber(aCallArguments[iCallArgumentCount++], f);
}

void HUDAction::PushCallArgumentString(char const* pText) {
  if (iCallArgumentCount >= kSlotCount) return;
  SlotSetString(aCallArguments[iCallArgumentCount++], pText);
}

void HUDAction::PushCallArgumentPointer(void const* p) {
  if (iCallArgumentCount >= kSlotCount) return;
  SlotSetPointer(aCallArguments[iCallArgumentCount++], p);
}

void HUDAction::CallArgumentSet_Unknown(unsigned char i) {
  if (i < kSlotCount) aCallArguments[i].iType = kArgumentTypeUnknown;
}

void HUDAction::CallArgumentSet_Boolean(unsigned char i, bool b) {
  if (i < kSlotCount) SlotSetBoolean(aCallArguments[i], b);
}

void HUDAction::CallArgumentSet_Number(unsigned char i, float f) {
  if (i < kSlotCount) SlotSetNumber(aCallArguments[i], f);
}

// Passing text obtained from CallArgumentGet_String of the same slot works, as SlotSetString
// handles its own text.
void HUDAction::CallArgumentSet_String(unsigned char i, char const* pText) {
  if (i < kSlotCount) SlotSetString(aCallArguments[i], pText);
}

void HUDAction::CallArgumentSet_Pointer(unsigned char i, void const* p) {
  if (i < kSlotCount) SlotSetPointer(aCallArguments[i], p);
}

void HUDAction::SetRegisterAsUnknown(unsigned char i) {
  if (i >= kSlotCount) return;
  aRegisters[i].iType = kArgumentTypeUnknown;
  // With no bytes left, the boolean, number and text getters fall back to false, 0 and an empty
  // text.
  aRegisters[i].oValue.Empty();
}

void HUDAction::SetRegisterAsBoolean(unsigned char i, bool b) {
  if (i < kSlotCount) SlotSetBoolean(aRegisters[i], b);
}

void HUDAction::SetRegisterAsNumber(unsigned char i, float f) {
  if (i < kSlotCount) SlotSetNumber(aRegisters[i], f);
}

void HUDAction::SetRegisterAsString(unsigned char i, char const* pText) {
  if (i < kSlotCount) SlotSetString(aRegisters[i], pText);
}

void HUDAction::SetRegisterAsPointer(unsigned char i, void const* p) {
  if (i < kSlotCount) SlotSetPointer(aRegisters[i], p);
}

unsigned char HUDAction::CallArgumentGet_Type(unsigned char i) const {
  return i < kSlotCount ? aCallArguments[i].iType : static_cast<unsigned char>(kArgumentTypeUnknown);
}
bool HUDAction::CallArgumentGet_Boolean(unsigned char i) const { return i < kSlotCount && SlotGetBoolean(aCallArguments[i]); }
float HUDAction::CallArgumentGet_Number(unsigned char i) const {
  return i < kSlotCount ? SlotGetNumber(aCallArguments[i]) : 0.0f;
}
char const* HUDAction::CallArgumentGet_String(unsigned char i) const {
  return i < kSlotCount ? SlotGetString(aCallArguments[i]) : "";
}
// Null for a slot of another type as well as for a bad index. A non-null result is the raw address
// as stored, with no check that the item still exists.
void* HUDAction::CallArgumentGet_Pointer(unsigned char i) const {
  return i < kSlotCount ? SlotGetPointer(aCallArguments[i]) : nullptr;
}
unsigned char HUDAction::RegisterGet_Type(unsigned char i) const {
  return i < kSlotCount ? aRegisters[i].iType : static_cast<unsigned char>(kArgumentTypeUnknown);
}
bool HUDAction::RegisterGet_Boolean(unsigned char i) const { return i < kSlotCount && SlotGetBoolean(aRegisters[i]); }
float HUDAction::RegisterGet_Number(unsigned char i) const { return i < kSlotCount ? SlotGetNumber(aRegisters[i]) : 0.0f; }
char const* HUDAction::RegisterGet_String(unsigned char i) const {
  return i < kSlotCount ? SlotGetString(aRegisters[i]) : "";
}
void* HUDAction::RegisterGet_Pointer(unsigned char i) const {
  return i < kSlotCount ? SlotGetPointer(aRegisters[i]) : nullptr;
}

}  // namespace Veldra::EngineCore
