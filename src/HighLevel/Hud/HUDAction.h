#pragma once
// A small program of one HUD tree: a list of byte-coded commands, each a command byte, its
// arguments (a tag byte and a little-endian payload each) and the end mark 255. Scripts, plug-ins
// and template instances build the lists; the tree calls, runs, pauses and stops its actions.
//
// The interpreter that carries the commands out comes later: until then an action called by the
// tree ends in the frame it first runs, having done nothing.

#include "LowLevel/Core/CommandBuffer.h"

namespace Veldra::EngineCore {

class HUDTree;

class HUDAction {
public:
  enum ArgumentType : unsigned char {
    kArgumentTypeUnknown = 0,
    kArgumentTypeBoolean = 1,
    kArgumentTypeNumber = 2,
    kArgumentTypeString = 3,
    kArgumentTypePointer = 4,
  };
  // The tag bytes of the encoded arguments.
  enum ArgumentTag : unsigned char {
    kTagBoolean = 1,
    kTagInt8 = 2,
    kTagUInt8 = 3,
    kTagInt16 = 4,
    kTagUInt16 = 5,
    kTagInt32 = 6,
    kTagUInt32 = 7,
    kTagNumber = 8,
    kTagString = 9,
    kTagPointer = 10,
    kTagRuntime = 11,
  };
  static constexpr unsigned char kEndMark = 255;

  // Made by the tree only (HUDTree::CreateAction).
  HUDAction();
  HUDAction(HUDAction const&) = delete;
  HUDAction& operator=(HUDAction const&) = delete;

  // Building: a command is open from BeginCommand to EndCommand; pushes outside are refused with a
  // message (category 5) and false.
  bool BeginCommand(unsigned char iCommand);
  // Kind 1 a boolean (value not 0), 2 a number (the value's bits are the float's), 3 a string (the
  // value is the address of its characters), 4 a pointer; another kind writes nothing and answers
  // true.
  bool PushCommandArgument(unsigned char iKind, std::uintptr_t iValue);
  bool PushCommandRuntimeArgument(unsigned char iRuntimeValue);
  void EndCommand();

  // Appenders (also used by template instances, which write their own arguments): a piece that
  // does not fit the buffer is dropped.
  void CommandWrite_Command(unsigned char iCommand);
  void CommandWrite_Boolean(bool b);
  void CommandWrite_Number(float f);
  void CommandWrite_Pointer(void const* p);
  void CommandWrite_String(char const* pText);
  void CommandWrite_Runtime(unsigned char iCode);
  void CommandWrite_EndMark();
  void SetOpen(bool b) { bOpen = b; }
  bool IsOpen() const { return bOpen; }

  CommandBuffer const& GetCommandBuffer() const { return oCommands; }
  HUDTree* GetTree() const { return pTree; }
  bool IsPaused() const { return bPaused; }
  void SetPaused(bool b) { bPaused = b; }

  // Back to the first command, with no time spent, not waiting and not paused.
  void PrepareCall();
  // One frame of the program. bFinished comes in true and stays true when the action is done.
  bool RunOneFrame(float fDeltaTime, bool& bFinished);

private:
  friend class HUDTree;
  void SetTree(HUDTree* p) { pTree = p; }

  CommandBuffer oCommands;
  float fElapsed;
  bool bWaiting;
  bool bOpen;
  bool bPaused;
  HUDTree* pTree;  // not owned
};

}  // namespace Veldra::EngineCore
