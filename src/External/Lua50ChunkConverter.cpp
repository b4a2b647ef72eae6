#include "External/Lua50ChunkConverter.h"

#include <cstring>

#include "External/Lua50ChunkChecker.h"

namespace Veldra::EngineCore {

namespace {

using F = Lua50Function;
using Shape = Lua50CodeShape;
using Bytes = Array<unsigned char, kMemoryCategoryAI>;

// Lua 5.1 opcodes and instruction fields: opcode bits 0-5, A 6-13, C 14-22, B 23-31, Bx 14-31.
enum : unsigned int {
  kMove, kLoadK, kLoadBool, kLoadNil, kGetUpval, kGetGlobal, kGetTable, kSetGlobal, kSetUpval, kSetTable,
  kNewTable, kSelf, kAdd, kSub, kMul, kDiv, kMod, kPow, kUnm, kNot, kLen, kConcat, kJmp, kEq, kLt, kLe,
  kTest, kTestSet, kCall, kTailCall, kReturn, kForLoop, kForPrep, kTForLoop, kSetList, kClose, kClosure,
  kVararg
};

constexpr unsigned int kMaxStack51 = 250;
constexpr unsigned int kConstantBit51 = 256;     // RK operands at or above it name constants
constexpr unsigned int kFieldsPerFlush51 = 50;   // list items per SETLIST batch
constexpr unsigned int kMaxC51 = 511;
constexpr unsigned int kMaxBx51 = 262143;
constexpr int kMaxSBx51 = 131071;
constexpr unsigned int kTableHintCap = 1u << 16;  // a size hint beyond this only wastes memory
constexpr unsigned char kVarargCompat51 = 7;      // has `arg`, is vararg, needs `arg`

unsigned int ABC(unsigned int op, unsigned int a, unsigned int b, unsigned int c) {
  return op | (a << 6) | (c << 14) | (b << 23);
}
unsigned int ABx(unsigned int op, unsigned int a, unsigned int bx) { return op | (a << 6) | (bx << 14); }

// Lua 5.1's "floating point byte" for table size hints: the smallest encoding not below x.
unsigned int FloatingByte(unsigned int x) {
  unsigned int e = 0;
  while (x >= 16) {
    x = (x + 1) >> 1;
    ++e;
  }
  if (x < 8) return x;
  return ((e + 1) << 3) | (x - 8);
}

char const* const kHelperNames[Lua50ChunkConverter::kHelperCount] = {"(for iterator)", "(for check)",
                                                                     "(list store)"};

// A converted function, ready to be written.
struct Converted {
  F const* pSource = nullptr;
  Array<unsigned int, kMemoryCategoryAI> aCode;
  Array<int, kMemoryCategoryAI> aLines;
  Array<double, kMemoryCategoryAI> aExtraNumbers;  // constants after the 5.0 ones
  Array<unsigned int, kMemoryCategoryAI> aPcMap;   // 5.0 pc (and the end) -> 5.1 pc
  Array<bool, kMemoryCategoryAI> aUpvalueWritten;  // per 5.0 upvalue: may this function assign it?
  Array<Converted, kMemoryCategoryAI> aChildren;
  unsigned int iHelperMask = 0;
  unsigned char aHelperSlots[Lua50ChunkConverter::kHelperCount] = {};
  unsigned int iUpvalueCount = 0;
  unsigned int iMaxStack = 0;
  int iLastLine = 0;
};

// A jump whose offset is known once every instruction has its place.
struct Fixup {
  enum Kind : unsigned char { kMain, kPad, kLoopProper };
  unsigned int iAt;
  Kind eKind;
  unsigned int iPc;
};

class FunctionConversion {
public:
  FunctionConversion(F const& oFunction, Converted& oOut) : f(oFunction), o(oOut), n(oFunction.aCode.GetCount()) {}

  bool Run();
  Lua50Fault GetFault() const { return eFault; }

private:
  bool Analyse();
  bool Emit();
  void EmitInstruction(unsigned int pc);
  void EmitListStorePrelude(unsigned int iCallPc, unsigned int iListPc);
  void EmitFlush(unsigned int a, unsigned int base, unsigned int first, unsigned int count, unsigned int pc);
  void EmitListBatch(unsigned int a, unsigned int count, unsigned int base, unsigned int pc);
  bool ResolveFixups();
  bool CheckSkips();
  bool IsShortSkip(unsigned int pc) const;
  bool MarkLongSkips();
  bool Scan() {
    if (iScanBudget == 0) return false;
    --iScanBudget;
    return true;
  }

  void Put(unsigned int iWord, unsigned int pc);
  void PutJump(unsigned int op, unsigned int a, Fixup::Kind eKind, unsigned int iTargetPc, unsigned int pc);
  unsigned int RK(unsigned int rk, unsigned int& iTemp, unsigned int pc);
  unsigned int KeyOperand(unsigned int iConstant, unsigned int& iTemp, unsigned int pc);
  unsigned int NumberConstant(unsigned int iValue);
  void NeedStack(unsigned int iSize) {
    if (iSize > o.iMaxStack) o.iMaxStack = iSize;
  }
  bool WritesRegister(unsigned int pc, unsigned int r) const;
  bool ClosureCaptures(unsigned int pc, unsigned int iFirst, unsigned int iLast, bool bWrittenOnly) const;
  long long JumpTarget(unsigned int pc) const { return (long long)pc + 1 + F::GetSBx(f.aCode[pc]); }
  unsigned int Slot(unsigned int eHelper) const { return o.aHelperSlots[eHelper]; }
  bool Fail(Lua50Fault eWhy) {
    if (eFault == Lua50Fault::kNone) eFault = eWhy;
    return false;
  }

  F const& f;
  Converted& o;
  unsigned int n;
  Shape oShape;
  Lua50Fault eFault = Lua50Fault::kNone;
  bool bOutOfMemory = false;

  // Per 5.0 pc.
  Array<bool, kMemoryCategoryAI> aLongSkip;       // LOADBOOL skipping more than one 5.1 instruction
  Array<bool, kMemoryCategoryAI> aNeedsCheck;     // FORLOOP whose body may give its variable a non-number
  Array<bool, kMemoryCategoryAI> aExitCopy;       // TFORLOOP whose variables are captured by closures
  Array<int, kMemoryCategoryAI> aPadLoop;         // body start of a generic loop: that loop's TFORLOOP pc
  Array<int, kMemoryCategoryAI> aListStoreAt;     // innermost call of an unaligned open list: the SETLISTO pc
  Array<unsigned int, kMemoryCategoryAI> aPad;    // 5.1 pc of the pad before the instruction
  Array<unsigned int, kMemoryCategoryAI> aProper;  // 5.1 pc of FORLOOP itself, after its check
  Array<unsigned int, kMemoryCategoryAI> aEmitted;  // 5.1 pc of the instruction's own opcode

  Array<Fixup, kMemoryCategoryAI> aFixups;
  Array<unsigned int, kMemoryCategoryAI> aNumberIndex;  // list index -> constant, 0xFFFFFFFF: none yet
  // Loop-body scans stop here and assume the worst (a check, an exit copy: both always correct), so
  // that a crafted chunk of overlapping loops cannot make the conversion quadratic.
  unsigned int iScanBudget = 0;
  unsigned int iScratch = 0;  // first register the 5.0 code never uses
  bool aAssignedThroughUpvalue[F::kMaxStack + 2] = {};  // per register (two spare for a loop's step)
};

bool FunctionConversion::Run() {
  Lua50Fault eShapeFault = Lua50Fault::kNone;
  if (!Lua50ChunkChecker::CheckFunction(f, oShape, eShapeFault)) return Fail(eShapeFault);
  if (!Analyse()) return false;
  // A LOADBOOL may skip only one 5.1 instruction; where the next one grew, it gets an explicit jump.
  // Lengths are known after a first layout; deciding from the last instruction back settles chains of
  // LOADBOOLs at once, and a second layout places everything.
  if (!Emit()) return false;
  if (MarkLongSkips() && !Emit()) return false;
  for (unsigned int pc = 0; pc < n; ++pc) {
    if (IsShortSkip(pc) && o.aPcMap[pc + 2] != aEmitted[pc] + 2) return Fail(Lua50Fault::kShape);
  }
  return CheckSkips() && ResolveFixups();
}

bool FunctionConversion::IsShortSkip(unsigned int pc) const {
  unsigned int i = f.aCode[pc];
  return oShape.aRoles[pc] == Shape::kPlain && F::GetOpcode(i) == kLua50LoadBool && F::GetC(i) != 0 &&
         !aLongSkip[pc];
}

bool FunctionConversion::MarkLongSkips() {
  bool bMarked = false;
  unsigned int iNextLength = 0;  // 5.1 instructions from pc + 1 up to pc + 2's own (pads included)
  for (unsigned int pc = n; pc-- > 0;) {
    unsigned int iLength = o.aPcMap[pc + 1] - o.aPcMap[pc];
    if (IsShortSkip(pc) && pc + 2 <= n && iNextLength != 1) {
      aLongSkip[pc] = true;
      bMarked = true;
      ++iLength;
    }
    iNextLength = iLength;
  }
  return bMarked;
}

bool FunctionConversion::Analyse() {
  bool bSized = aLongSkip.AddEmpty(n, false) != aLongSkip.kInvalidIndex &&
                aNeedsCheck.AddEmpty(n, false) != aNeedsCheck.kInvalidIndex &&
                aExitCopy.AddEmpty(n, false) != aExitCopy.kInvalidIndex &&
                aPadLoop.AddEmpty(n + 1, false) != aPadLoop.kInvalidIndex &&
                aListStoreAt.AddEmpty(n, false) != aListStoreAt.kInvalidIndex &&
                aPad.AddEmpty(n, false) != aPad.kInvalidIndex && aProper.AddEmpty(n, false) != aProper.kInvalidIndex &&
                aEmitted.AddEmpty(n, false) != aEmitted.kInvalidIndex &&
                o.aPcMap.AddEmpty(n + 1, false) != o.aPcMap.kInvalidIndex &&
                o.aUpvalueWritten.AddEmpty(f.iUpvalueCount, false) != o.aUpvalueWritten.kInvalidIndex;
  if (!bSized) return Fail(Lua50Fault::kMemory);
  for (unsigned int pc = 0; pc < n; ++pc) {
    aLongSkip[pc] = aNeedsCheck[pc] = aExitCopy[pc] = false;
    aPadLoop[pc] = aListStoreAt[pc] = -1;
  }
  aPadLoop[n] = -1;
  for (unsigned int u = 0; u < f.iUpvalueCount; ++u) o.aUpvalueWritten[u] = false;
  iScratch = f.iMaxStackSize;
  o.iMaxStack = f.iMaxStackSize < 2 ? 2 : f.iMaxStackSize;
  iScanBudget = 64 * n + 65536;
  unsigned int iLargestIndex = 0;
  for (unsigned int pc = 0; pc < n; ++pc) {
    unsigned int i = f.aCode[pc];
    unsigned int op = F::GetOpcode(i);
    if (oShape.aRoles[pc] == Shape::kPlain && (op == kLua50SetList || op == kLua50SetListO)) {
      unsigned int iTop = (F::GetBx(i) & ~(F::kFieldsPerFlush - 1)) + F::kFieldsPerFlush;
      if (iTop > iLargestIndex) iLargestIndex = iTop;
    }
    // Registers that a closure made anywhere in the function may assign, for the loops below.
    if (oShape.aRoles[pc] != Shape::kOperand && op == kLua50Closure) {
      Converted const& oChild = o.aChildren[F::GetBx(i)];
      for (unsigned int k = 0; k < oChild.pSource->iUpvalueCount; ++k) {
        unsigned int w = f.aCode[pc + 1 + k];
        if (F::GetOpcode(w) == kLua50Move && oChild.aUpvalueWritten[k]) aAssignedThroughUpvalue[F::GetB(w)] = true;
      }
    }
  }
  if (aNumberIndex.AddEmpty(iLargestIndex + 1, false) == aNumberIndex.kInvalidIndex) return Fail(Lua50Fault::kMemory);
  for (unsigned int k = 0; k <= iLargestIndex; ++k) aNumberIndex[k] = 0xFFFFFFFF;

  unsigned int iOwnHelpers = 0;
  for (unsigned int pc = 0; pc < n; ++pc) {
    unsigned char iRole = oShape.aRoles[pc];
    if (iRole == Shape::kOperand) continue;
    unsigned int i = f.aCode[pc];
    unsigned int a = F::GetA(i);
    switch (F::GetOpcode(i)) {
      case kLua50SetUpval: o.aUpvalueWritten[F::GetB(i)] = true; break;
      case kLua50Closure: {
        // An upvalue handed on to a nested function is assigned when that function assigns it.
        Converted const& oChild = o.aChildren[F::GetBx(i)];
        for (unsigned int k = 0; k < oChild.pSource->iUpvalueCount; ++k) {
          unsigned int w = f.aCode[pc + 1 + k];
          if (F::GetOpcode(w) == kLua50GetUpval && oChild.aUpvalueWritten[k]) o.aUpvalueWritten[F::GetB(w)] = true;
        }
        break;
      }
      case kLua50ForLoop: {
        // 5.1's FORLOOP trusts FORPREP's type check; 5.0 checks at every step, which matters only when
        // the body can store into the loop variable, or a closure into any of the loop's registers.
        // The checker keeps the body's own instructions off the limit and step; a closure made
        // anywhere in the function may still hold one of them open (never closed, in a crafted chunk).
        aNeedsCheck[pc] = aAssignedThroughUpvalue[a] || aAssignedThroughUpvalue[a + 1] || aAssignedThroughUpvalue[a + 2];
        unsigned int iBody = static_cast<unsigned int>(oShape.aPartners[pc]) + 2;
        for (unsigned int j = iBody; j < pc && !aNeedsCheck[pc]; ++j) {
          if (oShape.aRoles[j] == Shape::kOperand) continue;
          aNeedsCheck[pc] = !Scan() || WritesRegister(j, a);
        }
        if (aNeedsCheck[pc]) iOwnHelpers |= 1u << Lua50ChunkConverter::kHelperForCheck;
        break;
      }
      case kLua50TForPrep: {
        iOwnHelpers |= 1u << Lua50ChunkConverter::kHelperForIn;
        unsigned int q = static_cast<unsigned int>(oShape.aPartners[pc]);
        unsigned int c = F::GetC(f.aCode[q]);
        if (c > 0) aPadLoop[pc + 1] = static_cast<int>(q);
        // 5.0 leaves the iterator's last results in the variables when the loop ends; closures that
        // captured them see that, so the exit copies them down as the pad does.
        for (unsigned int j = pc + 1; j < q && !aExitCopy[q]; ++j) {
          if (oShape.aRoles[j] != Shape::kOperand) aExitCopy[q] = !Scan() || ClosureCaptures(j, a + 2, a + 2 + c, false);
        }
        break;
      }
      case kLua50SetListO: {
        unsigned int base = F::GetBx(i) & ~(F::kFieldsPerFlush - 1);
        if (base % kFieldsPerFlush51 == 0) break;
        unsigned int j = pc - 1;
        while (F::GetB(f.aCode[j]) == 0) --j;
        aListStoreAt[j] = static_cast<int>(pc);
        iOwnHelpers |= 1u << Lua50ChunkConverter::kHelperListStore;
        break;
      }
      default: break;
    }
  }

  o.iHelperMask = iOwnHelpers;
  for (unsigned int k = 0; k < o.aChildren.GetCount(); ++k) o.iHelperMask |= o.aChildren[k].iHelperMask;
  o.iUpvalueCount = f.iUpvalueCount;
  for (unsigned int h = 0; h < Lua50ChunkConverter::kHelperCount; ++h) {
    if (o.iHelperMask & (1u << h)) o.aHelperSlots[h] = static_cast<unsigned char>(o.iUpvalueCount++);
  }
  if (o.iUpvalueCount > 255) return Fail(Lua50Fault::kLimit);
  return true;
}

bool FunctionConversion::WritesRegister(unsigned int pc, unsigned int r) const {
  unsigned int iFirst = 0;
  unsigned int iLast = 0;
  Lua50ChunkChecker::GetWrittenRegisters(f.aCode[pc], iFirst, iLast);
  return iFirst <= r && r <= iLast;
}

// Whether the CLOSURE at pc (if it is one) captures a register in [iFirst, iLast]; with bWrittenOnly,
// only captures that the new function may assign count.
bool FunctionConversion::ClosureCaptures(unsigned int pc, unsigned int iFirst, unsigned int iLast,
                                         bool bWrittenOnly) const {
  unsigned int i = f.aCode[pc];
  if (F::GetOpcode(i) != kLua50Closure) return false;
  Converted const& oChild = o.aChildren[F::GetBx(i)];
  for (unsigned int k = 0; k < oChild.pSource->iUpvalueCount; ++k) {
    unsigned int w = f.aCode[pc + 1 + k];
    unsigned int r = F::GetB(w);
    if (F::GetOpcode(w) == kLua50Move && r >= iFirst && r <= iLast && (!bWrittenOnly || oChild.aUpvalueWritten[k])) {
      return true;
    }
  }
  return false;
}

bool FunctionConversion::Emit() {
  o.aCode.RemoveAll(false);
  o.aLines.RemoveAll(false);
  aFixups.RemoveAll(false);
  for (unsigned int pc = 0; pc < n; ++pc) {
    unsigned char iRole = oShape.aRoles[pc];
    // Operand words are laid out by their CLOSURE, TFORLOOP's jump by the TFORLOOP.
    if (iRole == Shape::kOperand || iRole == Shape::kForInJump) continue;
    if (aPadLoop[pc] >= 0) {
      // Reached only from the loop's back jump: 5.1 puts the results one register higher than 5.0.
      unsigned int q = static_cast<unsigned int>(aPadLoop[pc]);
      unsigned int a = F::GetA(f.aCode[q]);
      unsigned int c = F::GetC(f.aCode[q]);
      aPad[pc] = o.aCode.GetCount();
      for (unsigned int k = 0; k < c; ++k) Put(ABC(kMove, a + 3 + k, a + 4 + k, 0), q);
    }
    o.aPcMap[pc] = o.aCode.GetCount();
    EmitInstruction(pc);
  }
  o.aPcMap[n] = o.aCode.GetCount();
  if (bOutOfMemory) return Fail(Lua50Fault::kMemory);
  return true;
}

void FunctionConversion::EmitInstruction(unsigned int pc) {
  unsigned int i = f.aCode[pc];
  unsigned int op = F::GetOpcode(i);
  unsigned int a = F::GetA(i);
  unsigned int b = F::GetB(i);
  unsigned int c = F::GetC(i);
  unsigned int bx = F::GetBx(i);
  unsigned int iTemp = 0;
  switch (op) {
    case kLua50Move: Put(ABC(kMove, a, b, 0), pc); break;
    case kLua50LoadK: Put(ABx(kLoadK, a, bx), pc); break;
    case kLua50LoadBool:
      if (c != 0 && !aLongSkip[pc]) {
        Put(ABC(kLoadBool, a, b != 0, 1), pc);
      } else {
        Put(ABC(kLoadBool, a, b != 0, 0), pc);
        if (c != 0) PutJump(kJmp, 0, Fixup::kMain, pc + 2, pc);
      }
      break;
    case kLua50LoadNil: Put(ABC(kLoadNil, a, b, 0), pc); break;
    case kLua50GetUpval: Put(ABC(kGetUpval, a, b, 0), pc); break;
    case kLua50GetGlobal: Put(ABx(kGetGlobal, a, bx), pc); break;
    case kLua50GetTable: {
      unsigned int rc = RK(c, iTemp, pc);
      Put(ABC(kGetTable, a, b, rc), pc);
      break;
    }
    case kLua50SetGlobal: Put(ABx(kSetGlobal, a, bx), pc); break;
    case kLua50SetUpval: Put(ABC(kSetUpval, a, b, 0), pc); break;
    case kLua50SetTable: {
      unsigned int rb = RK(b, iTemp, pc);
      unsigned int rc = RK(c, iTemp, pc);
      Put(ABC(kSetTable, a, rb, rc), pc);
      break;
    }
    case kLua50NewTable: {
      // Size hints only: 5.0 gives the array size as (B & 7) << (B >> 3) and the hash size as 2^C.
      unsigned int iShift = b >> 3;
      unsigned int iArray = iShift >= 16 ? kTableHintCap : (b & 7) << iShift;
      if (iArray > kTableHintCap) iArray = kTableHintCap;
      unsigned int iHash = c == 0 ? 0 : (c >= 16 ? kTableHintCap : 1u << c);
      Put(ABC(kNewTable, a, FloatingByte(iArray), FloatingByte(iHash)), pc);
      break;
    }
    case kLua50Self: {
      unsigned int rc = RK(c, iTemp, pc);
      Put(ABC(kSelf, a, b, rc), pc);
      break;
    }
    case kLua50Sub:
      if (oShape.aRoles[pc] == Shape::kForPrep) {
        // The loop's set-up: FORPREP subtracts the step as 5.0's SUB did and goes to the FORLOOP
        // itself, past the per-step check that the set-up does not need.
        PutJump(kForPrep, a, Fixup::kLoopProper, static_cast<unsigned int>(oShape.aPartners[pc]), pc);
        NeedStack(a + 4);
        break;
      }
      [[fallthrough]];
    case kLua50Add:
    case kLua50Mul:
    case kLua50Div:
    case kLua50Pow: {
      static constexpr unsigned int kArith[] = {kAdd, kSub, kMul, kDiv, kPow};
      unsigned int rb = RK(b, iTemp, pc);
      unsigned int rc = RK(c, iTemp, pc);
      Put(ABC(kArith[op - kLua50Add], a, rb, rc), pc);
      break;
    }
    case kLua50Unm: Put(ABC(kUnm, a, b, 0), pc); break;
    case kLua50Not: Put(ABC(kNot, a, b, 0), pc); break;
    case kLua50Concat: Put(ABC(kConcat, a, b, c), pc); break;
    case kLua50Jmp: PutJump(kJmp, 0, Fixup::kMain, static_cast<unsigned int>(JumpTarget(pc)), pc); break;
    case kLua50Eq:
    case kLua50Lt:
    case kLua50Le: {
      unsigned int rb = RK(b, iTemp, pc);
      unsigned int rc = RK(c, iTemp, pc);
      Put(ABC(kEq + (op - kLua50Eq), a, rb, rc), pc);
      break;
    }
    case kLua50Test:
      // With a copy wanted 5.0's TEST is 5.1's TESTSET; without, 5.1's TEST on that register.
      Put(a == b ? ABC(kTest, a, 0, c) : ABC(kTestSet, a, b, c), pc);
      break;
    case kLua50Call:
      if (aListStoreAt[pc] >= 0) EmitListStorePrelude(pc, static_cast<unsigned int>(aListStoreAt[pc]));
      Put(ABC(kCall, a, b, c), pc);
      break;
    case kLua50TailCall: Put(ABC(kTailCall, a, b, c), pc); break;
    case kLua50Return: Put(ABC(kReturn, a, b, 0), pc); break;
    case kLua50ForLoop:
      if (aNeedsCheck[pc]) {
        // The helper checks the three registers as 5.0 does and answers limit and step as numbers.
        Put(ABC(kGetUpval, a + 3, Slot(Lua50ChunkConverter::kHelperForCheck), 0), pc);
        Put(ABC(kMove, a + 4, a, 0), pc);
        Put(ABC(kMove, a + 5, a + 1, 0), pc);
        Put(ABC(kMove, a + 6, a + 2, 0), pc);
        Put(ABC(kCall, a + 3, 4, 3), pc);
        Put(ABC(kMove, a + 1, a + 3, 0), pc);
        Put(ABC(kMove, a + 2, a + 4, 0), pc);
        NeedStack(a + 7);
      }
      // 5.1's FORLOOP also copies the index to A+3, a register the 5.0 body has finished with here.
      aProper[pc] = o.aCode.GetCount();
      PutJump(kForLoop, a, Fixup::kMain, static_cast<unsigned int>(JumpTarget(pc)), pc);
      NeedStack(a + 4);
      break;
    case kLua50TForLoop: {
      unsigned int iBody = static_cast<unsigned int>(oShape.aPartners[pc]) + 1;
      Put(ABC(kTForLoop, a, 0, c + 1), pc);
      o.aPcMap[pc + 1] = o.aCode.GetCount();
      PutJump(kJmp, 0, c > 0 ? Fixup::kPad : Fixup::kMain, iBody, pc + 1);
      if (aExitCopy[pc]) {
        for (unsigned int k = 0; k <= c; ++k) Put(ABC(kMove, a + 2 + k, a + 3 + k, 0), pc);
      }
      NeedStack(a + c + 4);
      break;
    }
    case kLua50TForPrep:
      // The helper answers (generator, state, control), turning a table into `next` and the table.
      Put(ABC(kMove, a + 3, a + 2, 0), pc);
      Put(ABC(kMove, a + 2, a + 1, 0), pc);
      Put(ABC(kMove, a + 1, a, 0), pc);
      Put(ABC(kGetUpval, a, Slot(Lua50ChunkConverter::kHelperForIn), 0), pc);
      Put(ABC(kCall, a, 4, 4), pc);
      PutJump(kJmp, 0, Fixup::kMain, static_cast<unsigned int>(oShape.aPartners[pc]), pc);
      NeedStack(a + 4);
      break;
    case kLua50SetList:
      EmitListBatch(a, (bx & (F::kFieldsPerFlush - 1)) + 1, bx & ~(F::kFieldsPerFlush - 1), pc);
      break;
    case kLua50SetListO: {
      unsigned int base = bx & ~(F::kFieldsPerFlush - 1);
      if (base % kFieldsPerFlush51 == 0) {
        EmitListBatch(a, 0, base, pc);
        break;
      }
      // The open call's values go to the store closure made before the calls; with no fixed item
      // before them it took the table's register and hands the table back.
      unsigned int s = F::GetA(f.aCode[pc - 1]);
      Put(ABC(kCall, s - 1, 0, s - 1 == a ? 2 : 1), pc);
      break;
    }
    case kLua50Close: Put(ABC(kClose, a, 0, 0), pc); break;
    case kLua50Closure: {
      Put(ABx(kClosure, a, bx), pc);
      Converted const& oChild = o.aChildren[bx];
      for (unsigned int k = 1; k <= oChild.pSource->iUpvalueCount; ++k) {
        unsigned int w = f.aCode[pc + k];
        o.aPcMap[pc + k] = o.aCode.GetCount();
        unsigned int wop = F::GetOpcode(w) == kLua50Move ? kMove : kGetUpval;
        Put(ABC(wop, 0, F::GetB(w), 0), pc + k);
      }
      for (unsigned int h = 0; h < Lua50ChunkConverter::kHelperCount; ++h) {
        if (oChild.iHelperMask & (1u << h)) Put(ABC(kGetUpval, 0, Slot(h), 0), pc);
      }
      break;
    }
    default: break;  // the checker lets no other opcode through
  }
}

// Before the innermost call of an open list whose 5.0 batch 5.1 cannot address: store the batch's
// fixed items by key, then put a closure holding the table and the open values' first index in the
// register just below the outermost open call, which SETLISTO's replacement calls with the values.
void FunctionConversion::EmitListStorePrelude(unsigned int iCallPc, unsigned int iListPc) {
  unsigned int a = F::GetA(f.aCode[iListPc]);
  unsigned int base = F::GetBx(f.aCode[iListPc]) & ~(F::kFieldsPerFlush - 1);
  unsigned int s = F::GetA(f.aCode[iListPc - 1]);
  unsigned int iFixed = s - a - 1;
  EmitFlush(a, base, 1, iFixed, iCallPc);
  unsigned int iCall = f.aCode[iCallPc];
  unsigned int top = F::GetA(iCall) + F::GetB(iCall);
  Put(ABC(kGetUpval, top, Slot(Lua50ChunkConverter::kHelperListStore), 0), iCallPc);
  Put(ABC(kMove, top + 1, a, 0), iCallPc);
  Put(ABx(kLoadK, top + 2, NumberConstant(base + iFixed)), iCallPc);
  Put(ABC(kCall, top, 3, 2), iCallPc);
  Put(ABC(kMove, s - 1, top, 0), iCallPc);
  NeedStack(top + 3);
}

// R(a)[base + k] = R(a + k) for k = first .. first + count - 1, as keyed stores.
void FunctionConversion::EmitFlush(unsigned int a, unsigned int base, unsigned int first, unsigned int count,
                                   unsigned int pc) {
  for (unsigned int k = first; k < first + count; ++k) {
    unsigned int iTemp = 0;
    unsigned int key = KeyOperand(NumberConstant(base + k), iTemp, pc);
    Put(ABC(kSetTable, a, key, a + k), pc);
  }
}

// A 5.0 list batch of `count` items (0: up to the stack top) starting after index base.
void FunctionConversion::EmitListBatch(unsigned int a, unsigned int count, unsigned int base, unsigned int pc) {
  if (base % kFieldsPerFlush51 != 0) {
    EmitFlush(a, base, 1, count, pc);
    return;
  }
  unsigned int iBatch = base / kFieldsPerFlush51 + 1;
  if (iBatch <= kMaxC51) {
    Put(ABC(kSetList, a, count, iBatch), pc);
  } else {
    Put(ABC(kSetList, a, count, 0), pc);
    Put(iBatch, pc);  // the batch number in the next word
  }
}

void FunctionConversion::Put(unsigned int iWord, unsigned int pc) {
  if (o.aCode.Add(iWord) == o.aCode.kInvalidIndex) bOutOfMemory = true;
  if (f.aLineInfo.GetCount() != 0 && o.aLines.Add(f.aLineInfo[pc]) == o.aLines.kInvalidIndex) bOutOfMemory = true;
  aEmitted[pc < n ? pc : n - 1] = o.aCode.GetCount() - 1;
}

void FunctionConversion::PutJump(unsigned int op, unsigned int a, Fixup::Kind eKind, unsigned int iTargetPc,
                                 unsigned int pc) {
  Fixup oFixup{o.aCode.GetCount(), eKind, iTargetPc};
  if (aFixups.Add(oFixup) == aFixups.kInvalidIndex) bOutOfMemory = true;
  Put(ABx(op, a, 0), pc);
}

unsigned int FunctionConversion::RK(unsigned int rk, unsigned int& iTemp, unsigned int pc) {
  if (!F::IsConstant(rk)) return rk;
  return KeyOperand(rk - F::kMaxStack, iTemp, pc);
}

// A constant as an RK operand; constants past 5.1's 256 are loaded into a scratch register above
// every register the 5.0 code uses.
unsigned int FunctionConversion::KeyOperand(unsigned int iConstant, unsigned int& iTemp, unsigned int pc) {
  if (iConstant < kConstantBit51) return kConstantBit51 + iConstant;
  unsigned int r = iScratch + iTemp++;
  Put(ABx(kLoadK, r, iConstant), pc);
  NeedStack(r + 1);
  return r;
}

// List indexes as number constants, each added once; Analyse sized the index for the largest.
unsigned int FunctionConversion::NumberConstant(unsigned int iValue) {
  if (iValue < aNumberIndex.GetCount() && aNumberIndex[iValue] != 0xFFFFFFFF) return aNumberIndex[iValue];
  unsigned int iIndex = f.aConstants.GetCount() + o.aExtraNumbers.GetCount();
  if (o.aExtraNumbers.Add(static_cast<double>(iValue)) == o.aExtraNumbers.kInvalidIndex) bOutOfMemory = true;
  if (iValue < aNumberIndex.GetCount()) aNumberIndex[iValue] = iIndex;
  return iIndex;
}

// Tests skip exactly the JMP after them; the layout must keep that true.
bool FunctionConversion::CheckSkips() {
  for (unsigned int pc = 0; pc < n; ++pc) {
    if (oShape.aRoles[pc] == Shape::kOperand) continue;
    unsigned int op = F::GetOpcode(f.aCode[pc]);
    if (op != kLua50Eq && op != kLua50Lt && op != kLua50Le && op != kLua50Test) continue;
    unsigned int e = aEmitted[pc];
    if (o.aPcMap[pc + 1] != e + 1 || o.aPcMap[pc + 2] != e + 2) return Fail(Lua50Fault::kShape);
  }
  return true;
}

bool FunctionConversion::ResolveFixups() {
  for (unsigned int k = 0; k < aFixups.GetCount(); ++k) {
    Fixup const& oFixup = aFixups[k];
    unsigned int iTarget = oFixup.eKind == Fixup::kPad          ? aPad[oFixup.iPc]
                           : oFixup.eKind == Fixup::kLoopProper ? aProper[oFixup.iPc]
                                                                : o.aPcMap[oFixup.iPc];
    long long iOffset = (long long)iTarget - (long long)(oFixup.iAt + 1);
    if (iOffset < -kMaxSBx51 || iOffset > kMaxSBx51) return Fail(Lua50Fault::kLimit);
    o.aCode[oFixup.iAt] |= static_cast<unsigned int>(iOffset + kMaxSBx51) << 14;
  }
  if (o.iMaxStack > kMaxStack51) return Fail(Lua50Fault::kLimit);
  if (f.aConstants.GetCount() + o.aExtraNumbers.GetCount() > kMaxBx51 + 1 && o.aExtraNumbers.GetCount() != 0) {
    return Fail(Lua50Fault::kLimit);
  }
  for (unsigned int k = 0; k < f.aLineInfo.GetCount(); ++k) {
    if (f.aLineInfo[k] > o.iLastLine) o.iLastLine = f.aLineInfo[k];
  }
  if (o.iLastLine < f.iLineDefined) o.iLastLine = f.iLineDefined;
  return true;
}

// Children first: a function's helper upvalues and the upvalues it assigns depend on its children.
bool ConvertTree(F const& oFunction, Converted& oOut, Lua50Fault& eFault) {
  oOut.pSource = &oFunction;
  unsigned int iChildren = oFunction.aFunctions.GetCount();
  if (oOut.aChildren.AddEmpty(iChildren, true) == oOut.aChildren.kInvalidIndex) {
    eFault = Lua50Fault::kMemory;
    return false;
  }
  for (unsigned int k = 0; k < iChildren; ++k) {
    if (!ConvertTree(oFunction.aFunctions[k], oOut.aChildren[k], eFault)) return false;
  }
  FunctionConversion oConversion(oFunction, oOut);
  if (!oConversion.Run()) {
    eFault = oConversion.GetFault();
    return false;
  }
  return true;
}

// The Lua 5.1 binary format, written for this machine's int, size_t and double.
class ChunkWriter {
public:
  ChunkWriter(Bytes& aOut, unsigned char const* pChunk) : aOut(aOut), pChunk(pChunk) {}

  void Header() {
    unsigned char const aHeader[12] = {0x1B, 'L', 'u', 'a', 0x51, 0, 1, sizeof(int), sizeof(std::size_t),
                                       4, sizeof(double), 0};
    Raw(aHeader, sizeof(aHeader));
  }

  void Function(Converted const& c, bool bMain, char const* pChunkName) {
    F const& f = *c.pSource;
    if (f.oSource.bPresent) Text(pChunk + f.oSource.iOffset, f.oSource.iLength);
    else if (bMain && pChunkName) Text(reinterpret_cast<unsigned char const*>(pChunkName), std::strlen(pChunkName));
    else NoText();
    Int(bMain ? 0 : f.iLineDefined);
    Int(bMain ? 0 : c.iLastLine);
    Byte(static_cast<unsigned char>(c.iUpvalueCount));
    Byte(f.iParameterCount);
    Byte(f.bVararg ? kVarargCompat51 : 0);
    Byte(static_cast<unsigned char>(c.iMaxStack));

    Int(static_cast<int>(c.aCode.GetCount()));
    for (unsigned int k = 0; k < c.aCode.GetCount(); ++k) Int(static_cast<int>(c.aCode[k]));

    Int(static_cast<int>(f.aConstants.GetCount() + c.aExtraNumbers.GetCount()));
    for (unsigned int k = 0; k < f.aConstants.GetCount(); ++k) {
      Lua50Constant const& oConstant = f.aConstants[k];
      Byte(oConstant.iType);
      if (oConstant.iType == Lua50Constant::kNumber) Number(oConstant.fNumber);
      else if (oConstant.iType == Lua50Constant::kString) Text(pChunk + oConstant.oText.iOffset, oConstant.oText.iLength);
    }
    for (unsigned int k = 0; k < c.aExtraNumbers.GetCount(); ++k) {
      Byte(Lua50Constant::kNumber);
      Number(c.aExtraNumbers[k]);
    }
    Int(static_cast<int>(c.aChildren.GetCount()));
    for (unsigned int k = 0; k < c.aChildren.GetCount(); ++k) Function(c.aChildren[k], false, nullptr);

    Int(static_cast<int>(c.aLines.GetCount()));
    for (unsigned int k = 0; k < c.aLines.GetCount(); ++k) Int(c.aLines[k]);
    Int(static_cast<int>(f.aLocals.GetCount()));
    for (unsigned int k = 0; k < f.aLocals.GetCount(); ++k) {
      Lua50Local const& oLocal = f.aLocals[k];
      if (oLocal.oName.bPresent) Text(pChunk + oLocal.oName.iOffset, oLocal.oName.iLength);
      else NoText();
      Int(static_cast<int>(c.aPcMap[static_cast<unsigned int>(oLocal.iStartPc)]));
      Int(static_cast<int>(c.aPcMap[static_cast<unsigned int>(oLocal.iEndPc)]));
    }
    // Upvalue names go with the helpers' own when the function has names, and always in the main
    // function, whose helper upvalues the loader sets by name-checked index.
    bool bNamed = f.aUpvalueNames.GetCount() != 0 || bMain;
    Int(bNamed ? static_cast<int>(c.iUpvalueCount) : 0);
    if (!bNamed) return;
    for (unsigned int k = 0; k < f.aUpvalueNames.GetCount(); ++k) {
      Lua50Text const& oName = f.aUpvalueNames[k];
      if (oName.bPresent) Text(pChunk + oName.iOffset, oName.iLength);
      else NoText();
    }
    for (unsigned int h = 0; h < Lua50ChunkConverter::kHelperCount; ++h) {
      if (c.iHelperMask & (1u << h)) {
        Text(reinterpret_cast<unsigned char const*>(kHelperNames[h]), std::strlen(kHelperNames[h]));
      }
    }
  }

  bool Failed() const { return bFailed; }

private:
  void Raw(void const* pData, std::size_t iCount) {
    unsigned char const* p = static_cast<unsigned char const*>(pData);
    for (std::size_t k = 0; k < iCount; ++k) {
      if (aOut.Add(p[k]) == aOut.kInvalidIndex) bFailed = true;
    }
  }
  void Byte(unsigned char iValue) { Raw(&iValue, 1); }
  void Int(int iValue) { Raw(&iValue, sizeof(iValue)); }
  void Number(double fValue) { Raw(&fValue, sizeof(fValue)); }
  void NoText() {
    std::size_t iZero = 0;
    Raw(&iZero, sizeof(iZero));
  }
  void Text(unsigned char const* pText, std::size_t iLength) {
    std::size_t iStored = iLength + 1;
    Raw(&iStored, sizeof(iStored));
    Raw(pText, iLength);
    Byte(0);
  }

  Bytes& aOut;
  unsigned char const* pChunk;
  bool bFailed = false;
};

}  // namespace

bool Lua50ChunkConverter::Convert(Lua50Function const& oMain, unsigned char const* pChunk, char const* pChunkName,
                                  Array<unsigned char, kMemoryCategoryAI>& aOut,
                                  Array<unsigned char, kMemoryCategoryAI>& aMainHelpers, Lua50Fault& eFault) {
  eFault = Lua50Fault::kNone;
  aOut.RemoveAll(false);
  aMainHelpers.RemoveAll(false);
  Converted oConverted;
  if (!ConvertTree(oMain, oConverted, eFault)) return false;
  for (unsigned char h = 0; h < kHelperCount; ++h) {
    if ((oConverted.iHelperMask & (1u << h)) && aMainHelpers.Add(h) == aMainHelpers.kInvalidIndex) {
      eFault = Lua50Fault::kMemory;
      return false;
    }
  }
  ChunkWriter oWriter(aOut, pChunk);
  oWriter.Header();
  oWriter.Function(oConverted, true, pChunkName);
  if (oWriter.Failed()) {
    eFault = Lua50Fault::kMemory;
    return false;
  }
  return true;
}

}  // namespace Veldra::EngineCore
