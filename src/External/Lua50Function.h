#pragma once
// One function prototype of a Lua 5.0 compiled chunk, as the reader fills it, the checker proves it
// sound and the converter turns it into Lua 5.1. Texts are not copied: they name a range of the
// chunk's bytes, which outlive the prototype.
//
// Instruction fields (5.0): opcode bits 0-5, C bits 6-14, B bits 15-23, A bits 24-31; Bx is bits 6-23
// and sBx = Bx - 131071. An RK operand below 250 is a register, otherwise constant RK - 250.

#include "LowLevel/Core/Array.h"

namespace Veldra::EngineCore {

enum Lua50Opcode : unsigned int {
  kLua50Move, kLua50LoadK, kLua50LoadBool, kLua50LoadNil, kLua50GetUpval, kLua50GetGlobal,
  kLua50GetTable, kLua50SetGlobal, kLua50SetUpval, kLua50SetTable, kLua50NewTable, kLua50Self,
  kLua50Add, kLua50Sub, kLua50Mul, kLua50Div, kLua50Pow, kLua50Unm, kLua50Not, kLua50Concat,
  kLua50Jmp, kLua50Eq, kLua50Lt, kLua50Le, kLua50Test, kLua50Call, kLua50TailCall, kLua50Return,
  kLua50ForLoop, kLua50TForLoop, kLua50TForPrep, kLua50SetList, kLua50SetListO, kLua50Close,
  kLua50Closure,
  kLua50OpcodeCount
};

// Why a chunk was refused; the loader reports every one with the same warning, tests tell them apart.
enum class Lua50Fault : unsigned char {
  kNone,
  kTruncated,      // the bytes end inside an item
  kHeader,         // signature, version, byte order, sizes or check number not the supported ones
  kCount,          // a count or length that is negative or larger than the bytes that follow
  kNesting,        // nested functions deeper than the loader accepts
  kConstantType,   // a constant of a type 5.0 chunks do not hold
  kTrailingBytes,  // bytes after the main function
  kFunction,       // a prototype field out of range (stack size, parameters, line or debug counts)
  kOpcode,         // an opcode 5.0 does not have
  kRegister,       // a register at or above the stack size
  kConstant,       // a constant index out of range, or of the wrong type for its instruction
  kUpvalue,        // an upvalue index out of range
  kNestedIndex,    // a nested-function index out of range
  kJump,           // a jump or skip landing outside the code, inside another instruction's operands,
                   // or inside a loop past its set-up
  kShape,          // an instruction sequence the 5.0 compiler never emits (loops, lists, open calls)
  kLimit,          // the converted function would exceed a Lua 5.1 limit
  kMemory          // the engine allocator failed
};

struct Lua50Text {
  unsigned int iOffset = 0;  // first byte in the chunk
  unsigned int iLength = 0;  // without the terminating zero
  bool bPresent = false;     // false for 5.0's "no string" (length 0)
};

struct Lua50Constant {
  enum : unsigned char { kNil = 0, kNumber = 3, kString = 4 };
  unsigned char iType = kNil;
  double fNumber = 0.0;  // already widened: a float constant is the double of its shortest decimal form
  Lua50Text oText;
};

struct Lua50Local {
  Lua50Text oName;
  int iStartPc = 0;
  int iEndPc = 0;
};

class Lua50Function {
public:
  static constexpr unsigned int kMaxStack = 250;  // also the RK threshold
  static constexpr unsigned int kFieldsPerFlush = 32;
  static constexpr int kMaxSBx = 131071;

  static unsigned int GetOpcode(unsigned int i) { return i & 0x3F; }
  static unsigned int GetA(unsigned int i) { return i >> 24; }
  static unsigned int GetB(unsigned int i) { return (i >> 15) & 0x1FF; }
  static unsigned int GetC(unsigned int i) { return (i >> 6) & 0x1FF; }
  static unsigned int GetBx(unsigned int i) { return (i >> 6) & 0x3FFFF; }
  static int GetSBx(unsigned int i) { return static_cast<int>(GetBx(i)) - kMaxSBx; }
  static bool IsConstant(unsigned int rk) { return rk >= kMaxStack; }

  // Encoders, for tools and tests that build chunks.
  static unsigned int MakeABC(unsigned int op, unsigned int a, unsigned int b, unsigned int c) {
    return op | (c << 6) | (b << 15) | (a << 24);
  }
  static unsigned int MakeABx(unsigned int op, unsigned int a, unsigned int bx) { return op | (bx << 6) | (a << 24); }
  static unsigned int MakeAsBx(unsigned int op, unsigned int a, int sbx) {
    return MakeABx(op, a, static_cast<unsigned int>(sbx + kMaxSBx));
  }

  Lua50Text oSource;  // absent in nested functions whose source is their parent's
  int iLineDefined = 0;
  unsigned char iUpvalueCount = 0;
  unsigned char iParameterCount = 0;
  bool bVararg = false;  // extra arguments arrive as the table `arg` after the fixed parameters
  unsigned char iMaxStackSize = 0;

  Array<int, kMemoryCategoryAI> aLineInfo;  // empty, or one source line per instruction
  Array<Lua50Local, kMemoryCategoryAI> aLocals;
  Array<Lua50Text, kMemoryCategoryAI> aUpvalueNames;  // empty, or one per upvalue
  Array<Lua50Constant, kMemoryCategoryAI> aConstants;
  Array<Lua50Function, kMemoryCategoryAI> aFunctions;
  Array<unsigned int, kMemoryCategoryAI> aCode;
};

}  // namespace Veldra::EngineCore
