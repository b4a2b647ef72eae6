#include "HighLevel/Hud/HUDAction.h"

#include <cstring>

#include "LowLevel/Core/Log.h"

namespace Veldra::EngineCore {

HUDAction::HUDAction() : fElapsed(0.0f), bWaiting(false), bOpen(false), bPaused(false), pTree(nullptr) {}

bool HUDAction::BeginCommand(unsigned char iCommand) {
  CommandWrite_Command(iCommand);
  bOpen = true;
  return true;
}

bool HUDAction::PushCommandArgument(unsigned char iKind, std::uintptr_t iValue) {
  if (!bOpen) {
    Log::Message(kLogCategoryScripting, "HUD : Trying to push an argument into a locked action...");
    return false;
  }
  switch (iKind) {
    case kArgumentTypeBoolean: CommandWrite_Boolean(iValue != 0); break;
    case kArgumentTypeNumber: {
      unsigned int const iBits = static_cast<unsigned int>(iValue);
      float f = 0.0f;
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

void HUDAction::EndCommand() {
  CommandWrite_EndMark();
  bOpen = false;
}

void HUDAction::CommandWrite_Command(unsigned char iCommand) { oCommands.Write_uint8(iCommand); }

void HUDAction::CommandWrite_Boolean(bool b) {
  oCommands.Write_uint8(kTagBoolean);
  oCommands.Write_uint8(b ? 1 : 0);
}

void HUDAction::CommandWrite_Number(float f) {
  oCommands.Write_uint8(kTagNumber);
  oCommands.Write_float(f);
}

void HUDAction::CommandWrite_Pointer(void const* p) {
  oCommands.Write_uint8(kTagPointer);
  oCommands.Write_pointer(p);
}

void HUDAction::CommandWrite_String(char const* pText) {
  oCommands.Write_uint8(kTagString);
  oCommands.Write_string(pText);
}

void HUDAction::CommandWrite_Runtime(unsigned char iCode) {
  oCommands.Write_uint8(kTagRuntime);
  oCommands.Write_uint8(iCode);
}

void HUDAction::CommandWrite_EndMark() { oCommands.Write_uint8(kEndMark); }

void HUDAction::PrepareCall() {
  oCommands.SetReadCursorPosition(0);
  oCommands.ClearReadError();
  fElapsed = 0.0f;
  bWaiting = false;
  bPaused = false;
}

bool HUDAction::RunOneFrame(float, bool& bFinished) {
  if (bPaused) {
    bFinished = false;
    return true;
  }
  // No command is carried out yet: the program is over as soon as it runs.
  oCommands.SetReadCursorPosition(oCommands.GetDataSize());
  bFinished = true;
  return true;
}

}  // namespace Veldra::EngineCore
