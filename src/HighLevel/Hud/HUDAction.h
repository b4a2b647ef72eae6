#pragma once
// A small program of one HUD tree: a list of byte-coded commands, each a command byte, its
// arguments (a tag byte and a little-endian payload each) and the end mark 255. Scripts, plug-ins
// and template instances build the lists; the tree calls, runs, pauses and stops its actions, and
// RunOneFrame carries the commands out a little every frame: it runs commands one after the other
// until one takes time (an interpolation under way, a sleep, a call-and-wait) or the list ends.
//
// Pointers in a list are raw addresses that nothing clears when their item goes: every element,
// action and timer is checked against the tree's sets, and every scene object and user against the
// current game, before it is touched. A list is never stored.
//
// Files: HUDAction.cpp (building, slots), HUDAction_Reader.cpp (reading arguments, the type check,
// runtime values), HUDAction_Interpreter.cpp (the frame loop, curves, timed commands, sleep, calls),
// HUDAction_Commands.cpp (instant commands, AI events, register copies).

#include <cstdint>
#include <cstring>

#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/CommandBuffer.h"
#include "LowLevel/Core/ItemLifetime.h"
#include "LowLevel/Core/Vector2.h"

namespace Veldra::EngineCore {

class HUDElement;
class HUDTimer;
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
  // What the type check answers for an argument it cannot classify (a runtime value of no kind).
  static constexpr unsigned char kCheckUnclassified = 11;

  enum RuntimeValue : unsigned char {
    kRuntimeValueLastClickedZoneObject = 1,
    kRuntimeValueLastClickedZoneID = 2,
    kRuntimeValueLastClickedScreenPointX = 3,
    kRuntimeValueLastClickedScreenPointY = 4,
    kRuntimeValueCurrentUserMainObject = 5,
    kRuntimeValueCurrentUserMainCamera = 6,
    kRuntimeValueCallArgument0 = 7,  // to 10
    kRuntimeValueCurrentCursorScreenPointX = 11,
    kRuntimeValueCurrentCursorScreenPointY = 12,
    kRuntimeValueCurrentUser = 13,
    kRuntimeValueRegister0 = 14,  // to 17
  };

  enum CommandType : unsigned char {
    kCommandTypeSetViewMode = 1,
    kCommandTypeCallAction = 2,
    kCommandTypeSendEventToObject = 3,
    kCommandTypeSetVisible = 4,
    kCommandTypeSetActive = 5,
    kCommandTypeSetFocus = 6,
    kCommandTypeSetPosition = 7,
    kCommandTypeSetSize = 8,
    kCommandTypeSetOpacity = 9,
    kCommandTypeInterpolatePosition = 10,
    kCommandTypeInterpolateSize = 11,
    kCommandTypeInterpolateOpacity = 12,
    kCommandTypeSleep = 13,
    kCommandTypeSetCursorVisible = 14,
    kCommandTypeStartTimer = 15,
    kCommandTypePauseTimer = 16,
    kCommandTypeStopTimer = 17,
    kCommandTypeSetCursorPosition = 18,
    kCommandTypePlayMovie = 19,
    kCommandTypePauseMovie = 20,
    kCommandTypeStopMovie = 21,
    kCommandTypeInterpolateProgressValue = 22,
    kCommandTypeSendEventToUser = 23,
    kCommandTypeStopAction = 24,
    kCommandTypePlaySound = 25,
    kCommandTypeSetBackgroundColor = 26,
    kCommandTypeSetForegroundColor = 27,
    kCommandTypeSetBorderColor = 28,
    kCommandTypeSetLabelText = 29,
    kCommandTypeSetBackgroundImage = 30,
    kCommandTypeInterpolateBackgroundColor = 31,
    kCommandTypeInterpolateForegroundColor = 32,
    kCommandTypeInterpolateBorderColor = 33,
    kCommandTypeSetButtonText = 34,
    kCommandTypeSetEditText = 35,
    kCommandTypeEnterModalMode = 36,
    kCommandTypeLeaveModalMode = 37,
    kCommandTypeSetCheckText = 38,
    kCommandTypeSetCheckState = 39,
    kCommandTypeMatchScreenSpaceCenter = 40,
    kCommandTypeMatchScreenSpaceBottomLeftCorner = 41,
    kCommandTypeMatchScreenSpaceTopLeftCorner = 42,
    kCommandTypeMatchScreenSpaceBottomRightCorner = 43,
    kCommandTypeMatchScreenSpaceTopRightCorner = 44,
    kCommandTypeInterpolateWidth = 45,
    kCommandTypeInterpolateHeight = 46,
    kCommandTypeSetWidth = 47,
    kCommandTypeSetHeight = 48,
    kCommandTypeMatchScreenSpaceWidth = 49,
    kCommandTypeMatchScreenSpaceHeight = 50,
    kCommandTypeCopyEditTextToRegister = 51,
    kCommandTypeCopyTagToRegister = 52,
    kCommandTypeCopyCheckStateToRegister = 53,
    kCommandTypeCopyListItemTextToRegister = 54,
    kCommandTypeCopyListLastSelectedItemToRegister = 55,
    kCommandTypeCopyProgressValueToRegister = 56,
    kCommandTypeCopySliderValueToRegister = 57,
    kCommandTypeSetRotation = 58,
    kCommandTypeInterpolateRotation = 59,
    kCommandTypeSetBackgroundImageUVOffset = 60,
    kCommandTypeSetBackgroundImageUVScale = 61,
  };

  enum InterpolatorType : unsigned char {
    kInterpolatorTypeLinear = 1,
    kInterpolatorTypePower2 = 2,
    kInterpolatorTypePower3 = 3,
    kInterpolatorTypePower4 = 4,
    kInterpolatorTypeRoot2 = 5,
    kInterpolatorTypeRoot3 = 6,
    kInterpolatorTypeRoot4 = 7,
    kInterpolatorTypeSpring1 = 8,  // to Spring6, 13
    kInterpolatorTypeSpring6 = 13,
  };

  // Call arguments and registers: four slots each.
  static constexpr unsigned int kSlotCount = 4;

  // Made by the tree only (HUDTree::CreateAction).
  HUDAction();
  HUDAction(HUDAction const&) = delete;
  // The other's program as it stands: its list and read cursor, slots, call-argument count, elapsed
  // time, flags and tree. What this action remembers of its own runs (the pass it last ran in, the
  // operands and element it checked last) is not taken: the next frame reads them afresh.
  HUDAction& operator=(HUDAction const& o);
  ~HUDAction() { ItemLifetime::End(this); }

  // Building: a command is open from BeginCommand to EndCommand; pushes outside are refused with a
  // message (category 5) and false.
  bool BeginCommand(unsigned char iCommand);
  // Kind 1 a boolean (value not 0), 2 a number (the value's bits are the float's), 3 a string (the
  // value is the address of its characters), 4 a pointer; another kind writes nothing and answers
  // true. The value is as wide as an address, so that a string or pointer keeps all its bits on a
  // 64-bit build; a number still takes only the low 32.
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
  float GetElapsedTime() const { return fElapsed; }

  // Call arguments: a push past the fourth changes nothing.
  void ClearCallArguments();
  void PushCallArgumentBoolean(bool b);
  void PushCallArgumentNumber(float f);
  void PushCallArgumentString(char const* pText);
  void PushCallArgumentPointer(void const* p);
  unsigned char GetCallArgumentCount() const { return iCallArgumentCount; }
  // Registers 0 to 3; another index changes nothing. Unknown also empties the value bytes.
  void SetRegisterAsUnknown(unsigned char i);
  void SetRegisterAsBoolean(unsigned char i, bool b);
  void SetRegisterAsNumber(unsigned char i, float f);
  void SetRegisterAsString(unsigned char i, char const* pText);
  void SetRegisterAsPointer(unsigned char i, void const* p);
  // One slot set in place, the call-argument count left as it is; an index above 3 changes nothing.
  // A call argument set to unknown keeps its value bytes; a register's are emptied.
  void CallArgumentSet_Unknown(unsigned char i);
  void CallArgumentSet_Boolean(unsigned char i, bool b);
  void CallArgumentSet_Number(unsigned char i, float f);
  void CallArgumentSet_String(unsigned char i, char const* pText);
  void CallArgumentSet_Pointer(unsigned char i, void const* p);
  void RegisterSet_Unknown(unsigned char i) { SetRegisterAsUnknown(i); }
  void RegisterSet_Boolean(unsigned char i, bool b) { SetRegisterAsBoolean(i, b); }
  void RegisterSet_Number(unsigned char i, float f) { SetRegisterAsNumber(i, f); }
  void RegisterSet_String(unsigned char i, char const* pText) { SetRegisterAsString(i, pText); }
  void RegisterSet_Pointer(unsigned char i, void const* p) { SetRegisterAsPointer(i, p); }
  // Readers of the slots (an index above 3 reads as unknown); they do not check the kind.
  unsigned char CallArgumentGet_Type(unsigned char i) const;
  bool CallArgumentGet_Boolean(unsigned char i) const;
  float CallArgumentGet_Number(unsigned char i) const;
  char const* CallArgumentGet_String(unsigned char i) const;
  void* CallArgumentGet_Pointer(unsigned char i) const;
  unsigned char RegisterGet_Type(unsigned char i) const;
  bool RegisterGet_Boolean(unsigned char i) const;
  float RegisterGet_Number(unsigned char i) const;
  char const* RegisterGet_String(unsigned char i) const;
  void* RegisterGet_Pointer(unsigned char i) const;

  // Back to the first command, with no time spent, not waiting and not paused.
  void PrepareCall();
  bool IsRunning() const;
  bool CheckValidity() const { return true; }
  // One frame of the program; true when it reached the end of its list (it is then rewound).
  bool RunOneFrame(float fDeltaTime);
  // Asks the caches for what the next frame most likely reads: the start of the list (unless the
  // command under way has its operands kept), those operands and the element checked last: the tree calls it for an action a little ahead of the one it runs, whose list
  // and element lie elsewhere in memory. Reads only the action's own fields; a prefetch of an element
  // gone meanwhile touches nothing and never faults.
  void PrefetchFrame() const {
    if (oTimed.iStart != oCommands.GetReadCursorPosition()) __builtin_prefetch(oCommands.GetDataAt(0));
    __builtin_prefetch(&oTimed);
    __builtin_prefetch(pCheckedElement);
  }
  // The share of the remaining distance one step from t0 to t1 of a duration covers on the curve.
  float ComputeDeltaFactor(unsigned int iInterpolator, float t0, float t1, float fDuration) const;

  // Readers of the argument at the read cursor (each consumes one argument), for the interpreter and
  // the tests that check what a list holds.
  bool CommandRead_Boolean();
  // The number and the pointer the builders write are read at once; other tags take the long way.
  float CommandRead_Number() {
    unsigned int const iAt = oCommands.GetReadCursorPosition();
    unsigned int const iSize = oCommands.GetDataSize();
    if (iAt < iSize && iSize - iAt >= 5 && oCommands.GetDataAt(0)[iAt] == kTagNumber) {
      float f;
      std::memcpy(&f, oCommands.GetDataAt(0) + iAt + 1, sizeof f);
      oCommands.SetReadCursorPosition(iAt + 5);
      return f;
    }
    return CommandRead_NumberOfAnyTag();
  }
  void* CommandRead_Pointer() {
    unsigned int const iAt = oCommands.GetReadCursorPosition();
    unsigned int const iSize = oCommands.GetDataSize();
    if (iAt < iSize && iSize - iAt >= 1 + sizeof(void*) && oCommands.GetDataAt(0)[iAt] == kTagPointer) {
      void* p;
      std::memcpy(&p, oCommands.GetDataAt(0) + iAt + 1, sizeof p);
      oCommands.SetReadCursorPosition(iAt + 1 + unsigned(sizeof p));
      return p;
    }
    return CommandRead_PointerOfAnyTag();
  }
  char const* CommandRead_String();
  void CommandRead_Unknown();
  bool CommandRead_EndMark() { return TakeByte() != 0; }
  // The kind of the argument at the read cursor, which stays where it is: 1 boolean, 2 number,
  // 3 string, 4 pointer, 255 the end mark, anything else unclassified.
  unsigned char CommandCheck_Type() const;
  bool CommandCheck_Boolean() const { return CommandCheck_Type() == kArgumentTypeBoolean; }
  bool CommandCheck_Number() const { return CommandCheck_Type() == kArgumentTypeNumber; }
  bool CommandCheck_String() const { return CommandCheck_Type() == kArgumentTypeString; }
  bool CommandCheck_Pointer() const { return CommandCheck_Type() == kArgumentTypePointer; }
  bool CommandCheck_EndMark() const { return CommandCheck_Type() == kEndMark; }
  void SetReadCursor(unsigned int i) {
    oCommands.SetReadCursorPosition(i);
    bReadError = false;
  }
  unsigned int GetReadCursor() const { return oCommands.GetReadCursorPosition(); }

private:
  friend class HUDTree;

  struct Slot {
    unsigned char iType = kArgumentTypeUnknown;
    Buffer oValue;
  };

  void SetTree(HUDTree* p) { pTree = p; }
  static void SlotSetBoolean(Slot& o, bool b);
  static void SlotSetNumber(Slot& o, float f);
  static void SlotSetString(Slot& o, char const* pText);
  static void SlotSetPointer(Slot& o, void const* p);
  static bool SlotGetBoolean(Slot const& o);
  static float SlotGetNumber(Slot const& o);
  static char const* SlotGetString(Slot const& o);
  static void* SlotGetPointer(Slot const& o);
  Slot const* RuntimeSlot(unsigned char iCode) const;
  unsigned char SlotTypeOfRuntime(unsigned char iCode) const;

  // The primitive reads of the list at the read cursor: a value that does not lie wholly inside the
  // data reads as 0 (a string as "") and raises the action's read error; the cursor then stands past
  // the end, so that every later read fails too and no argument loop goes on.
  template <typename T>
  T Take() {
    unsigned int const iAt = oCommands.GetReadCursorPosition();
    unsigned int const iSize = oCommands.GetDataSize();
    T v{};
    if (iAt <= iSize && iSize - iAt >= sizeof(T)) {
      std::memcpy(&v, oCommands.GetDataAt(0) + iAt, sizeof(T));
      oCommands.SetReadCursorPosition(iAt + unsigned(sizeof(T)));
    } else {
      Overrun();
    }
    return v;
  }
  unsigned char TakeByte() { return Take<unsigned char>(); }
  char const* TakeString() {
    unsigned int const n = Take<unsigned int>();
    if (bReadError) return "";
    if (n == 0) return nullptr;
    unsigned int const iAt = oCommands.GetReadCursorPosition();
    unsigned int const iSize = oCommands.GetDataSize();
    // The characters must lie inside the data and end with their zero.
    if (iSize - iAt < n || oCommands.GetDataAt(0)[iAt + n - 1] != 0) {
      Overrun();
      return "";
    }
    oCommands.SetReadCursorPosition(iAt + n);
    return reinterpret_cast<char const*>(oCommands.GetDataAt(0) + iAt);
  }
  void Skip(unsigned int n) {
    unsigned int const iAt = oCommands.GetReadCursorPosition();
    if (iAt <= oCommands.GetDataSize() && oCommands.GetDataSize() - iAt >= n) oCommands.SetReadCursorPosition(iAt + n);
    else Overrun();
  }
  void Overrun() {
    bReadError = true;
    oCommands.SetReadCursorPosition(oCommands.GetDataSize() + 1);
  }

  float CommandRead_NumberOfAnyTag();
  void* CommandRead_PointerOfAnyTag();

  // Runtime values (the code byte is read).
  bool EvalRuntime_Boolean();
  float EvalRuntime_Number();
  void* EvalRuntime_Pointer();
  char const* EvalRuntime_String();
  // Consumes one whole argument of any tag: the loops over arguments of unknown count use it for
  // those the type check cannot classify.
  void CommandSkip_Argument();

  // Typed arguments checked against the tree: null when the pointer names no item of it.
  HUDElement* ReadElement();
  HUDElement* CheckElement(void* pRaw);
  HUDElement* FindElement(void* pRaw);  // the search CheckElement does when its last answer is stale
  HUDAction* ReadAction();
  HUDTimer* ReadTimer();
  unsigned char ReadByte();
  float ReadDuration();

  // One command starting at iStart; true when it is still under way (the cursor stands at iStart).
  bool RunCommand(unsigned char iCommand, unsigned int iStart, float fDeltaTime);
  // The element and the numbers of a timed command read argument by argument and written to pPlain
  // as the builders write them; false when the reads ran past the end of the list.
  bool ReadTimedArguments(unsigned int iNumbers, unsigned char* pPlain);
  struct TimedOperands;
  // The operands of the timed command of N target numbers at the read cursor, which moves past it:
  // those kept when the command is written as the builders write it (they are kept then), else
  // oRead filled; null when the reads ran past the end of the list.
  template <unsigned int N>
  TimedOperands const* ReadTimedOperands(unsigned char iCommand, unsigned int iStart, TimedOperands& oRead);
  // The timed commands of N target numbers.
  template <unsigned int N>
  bool RunTimed(unsigned char iCommand, unsigned int iStart, float fDeltaTime);
  bool RunSleep(unsigned int iStart, float fDeltaTime);
  bool RunCallAction(unsigned int iStart);
  void RunSendEvent(unsigned char iCommand);
  void RunInstantCommand(unsigned char iCommand);
  void RunCopyCommand(unsigned char iCommand);
  // The step of a timed command on a valid element: true, with the factor, while it is under way;
  // false (elapsed time back to 0) when the target is to be applied.
  bool StepTimed(bool bDiffers, TimedOperands const& o, unsigned int iStart, float fDeltaTime, float& fFactor);

  // What a frame touches comes first, the slots last.
  CommandBuffer oCommands;
  float fElapsed;
  bool bWaiting;
  bool bOpen;
  bool bPaused;
  bool bReadError;  // a read of the current command went past the end of the list
  HUDTree* pTree;   // not owned
  unsigned int iLastPass;  // the tree's frame pass in which the action last ran
  // The last element found in the tree, and the tree's count of destroyed elements then: while no
  // element has gone since, the same address needs no new search.
  unsigned int iCheckedGeneration;
  HUDElement const* pCheckedElement;
  // The operands of the timed command last read whole as the builders write them (a pointer and
  // numbers, no runtime value). A list only ever grows, so the bytes of a command never change once
  // written: the frames that follow take the operands from here, never from the list, and only the
  // element is checked against the tree again.
  // No initializers: a frame that reads its operands from the list fills one on the stack, field
  // by field; the constructor marks the action's own as keeping nothing.
  struct TimedOperands {
    static constexpr unsigned int kNone = ~0u;
    unsigned int iStart;  // where the command starts in the list
    unsigned int iNext;   // where the command after it starts
    unsigned char iCommand;
    unsigned char iInterpolator;
    void* pElement;   // unchecked
    float fDuration;  // in seconds
    float fInverse;   // 1 / duration, 0 for none
    float aNumbers[4];  // the target's
  };
  TimedOperands oTimed;
  unsigned char iCallArgumentCount;
  Slot aCallArguments[kSlotCount];
  Slot aRegisters[kSlotCount];
};

}  // namespace Veldra::EngineCore
