#include "External/Lua50ChunkChecker.h"

#include <cstdint>

namespace Veldra::EngineCore {

namespace {

using F = Lua50Function;
using Shape = Lua50CodeShape;

constexpr unsigned int kStackTop = 0xFFFFFFFF;  // a written range that reaches to the top of the stack

// The instructions of a loop that only its set-up may lead into: a numeric loop's body and FORLOOP
// (entered by the JMP after the SUB), a generic loop's body, TFORLOOP and back jump (entered by
// TFORPREP's jump to the TFORLOOP).
struct Region {
  unsigned int iFirst;
  unsigned int iLast;
  unsigned int iEntryFrom;
  unsigned int iEntryTo;
  int iParent;          // the innermost region around this one, -1 for none
  unsigned int iStep;   // a numeric loop's step register (its limit is just below); 0 for a generic loop
  bool bNumeric;
};

// The checks of one function. Each test answers false after recording the first fault.
class FunctionCheck {
public:
  FunctionCheck(F const& oFunction, Shape& oShape) : f(oFunction), s(oShape), n(oFunction.aCode.GetCount()) {}

  bool Run();
  Lua50Fault GetFault() const { return eFault; }

private:
  bool CheckPrototype();
  bool MarkClosureOperands();
  bool MarkLoops();
  bool CheckInstruction(unsigned int pc);
  bool CheckOpenCallFollower(unsigned int pc);
  bool CheckListChain(unsigned int pc);
  bool CheckTestFollower(unsigned int pc);
  bool CheckLoopRegions();
  bool CheckLoopEntries();
  bool NestRegions(Array<int, kMemoryCategoryAI> const& aStartingAt);
  void Protect(Region const& oRegion, int iStep);
  bool WritesProtected(unsigned int pc) const;

  bool Register(unsigned int r) { return r < f.iMaxStackSize || Fail(Lua50Fault::kRegister); }
  bool RK(unsigned int rk) {
    if (!F::IsConstant(rk)) return Register(rk);
    return rk - F::kMaxStack < f.aConstants.GetCount() || Fail(Lua50Fault::kConstant);
  }
  bool Constant(unsigned int k) { return k < f.aConstants.GetCount() || Fail(Lua50Fault::kConstant); }
  bool Upvalue(unsigned int u) { return u < f.iUpvalueCount || Fail(Lua50Fault::kUpvalue); }
  // A place control may reach: inside the code and on an instruction, not on an operand word.
  bool Target(long long t) {
    if (t < 0 || t >= n) return Fail(Lua50Fault::kJump);
    unsigned char iRole = s.aRoles[static_cast<unsigned int>(t)];
    return (iRole != Shape::kOperand && iRole != Shape::kForPrepJump && iRole != Shape::kForInJump) ||
           Fail(Lua50Fault::kJump);
  }
  bool Is(unsigned int pc, unsigned int op) const {
    return pc < n && s.aRoles[pc] != Shape::kOperand && F::GetOpcode(f.aCode[pc]) == op;
  }
  long long JumpTarget(unsigned int pc) const { return (long long)pc + 1 + F::GetSBx(f.aCode[pc]); }
  bool Fail(Lua50Fault eWhy) {
    if (eFault == Lua50Fault::kNone) eFault = eWhy;
    return false;
  }

  F const& f;
  Shape& s;
  unsigned int n;
  Lua50Fault eFault = Lua50Fault::kNone;

  Array<Region, kMemoryCategoryAI> aRegions;     // in the order of their first instructions
  Array<int, kMemoryCategoryAI> aInnermost;      // per pc: the innermost region holding it, or -1
  // Per register: how many numeric bodies around the instruction at hand have it as limit or step,
  // and a bit for each register whose count is not 0.
  unsigned int aProtected[F::kMaxStack] = {};
  std::uint64_t aProtectedBits[4] = {};
};

bool FunctionCheck::Run() {
  if (!CheckPrototype()) return false;
  s.aRoles.RemoveAll(false);
  s.aPartners.RemoveAll(false);
  if (s.aRoles.AddEmpty(n, false) == s.aRoles.kInvalidIndex ||
      s.aPartners.AddEmpty(n, false) == s.aPartners.kInvalidIndex) {
    return Fail(Lua50Fault::kMemory);
  }
  for (unsigned int pc = 0; pc < n; ++pc) {
    s.aRoles[pc] = Shape::kPlain;
    s.aPartners[pc] = -1;
  }
  if (!MarkClosureOperands() || !MarkLoops()) return false;
  for (unsigned int pc = 0; pc < n; ++pc) {
    if (s.aRoles[pc] != Shape::kOperand && !CheckInstruction(pc)) return false;
  }
  return CheckLoopRegions() && CheckLoopEntries();
}

bool FunctionCheck::CheckPrototype() {
  if (f.iMaxStackSize > F::kMaxStack) return Fail(Lua50Fault::kFunction);
  if (f.iParameterCount + (f.bVararg ? 1u : 0u) > f.iMaxStackSize) return Fail(Lua50Fault::kFunction);
  if (n == 0 || F::GetOpcode(f.aCode[n - 1]) != kLua50Return) return Fail(Lua50Fault::kFunction);
  if (f.aLineInfo.GetCount() != 0 && f.aLineInfo.GetCount() != n) return Fail(Lua50Fault::kFunction);
  if (f.aUpvalueNames.GetCount() != 0 && f.aUpvalueNames.GetCount() != f.iUpvalueCount) {
    return Fail(Lua50Fault::kFunction);
  }
  for (unsigned int i = 0; i < f.aLocals.GetCount(); ++i) {
    Lua50Local const& oLocal = f.aLocals[i];
    if (oLocal.iStartPc < 0 || oLocal.iEndPc < 0 || unsigned(oLocal.iStartPc) > n || unsigned(oLocal.iEndPc) > n) {
      return Fail(Lua50Fault::kFunction);
    }
  }
  return true;
}

bool FunctionCheck::MarkClosureOperands() {
  for (unsigned int pc = 0; pc < n; ++pc) {
    unsigned int i = f.aCode[pc];
    unsigned int op = F::GetOpcode(i);
    if (op >= kLua50OpcodeCount) return Fail(Lua50Fault::kOpcode);
    if (op != kLua50Closure) continue;
    unsigned int iChild = F::GetBx(i);
    if (iChild >= f.aFunctions.GetCount()) return Fail(Lua50Fault::kNestedIndex);
    unsigned int iWords = f.aFunctions[iChild].iUpvalueCount;
    if (std::uint64_t(pc) + iWords >= n) return Fail(Lua50Fault::kShape);
    // One word per upvalue of the new function: MOVE _ B takes register B, GETUPVAL _ B takes this
    // function's upvalue B.
    for (unsigned int k = 1; k <= iWords; ++k) {
      unsigned int w = f.aCode[pc + k];
      unsigned int wop = F::GetOpcode(w);
      if (wop == kLua50Move) {
        if (!Register(F::GetB(w))) return false;
      } else if (wop == kLua50GetUpval) {
        if (!Upvalue(F::GetB(w))) return false;
      } else {
        return Fail(Lua50Fault::kShape);
      }
      s.aRoles[pc + k] = Shape::kOperand;
    }
    pc += iWords;
  }
  return true;
}

// Loops are pairs of instructions far apart; their roles must be known before any jump is checked.
bool FunctionCheck::MarkLoops() {
  for (unsigned int pc = 0; pc < n; ++pc) {
    if (s.aRoles[pc] == Shape::kOperand) continue;
    unsigned int i = f.aCode[pc];
    unsigned int a = F::GetA(i);
    switch (F::GetOpcode(i)) {
      case kLua50ForLoop: {
        // SUB A A A+2 then JMP to this FORLOOP, which jumps back to just after that JMP.
        long long t = JumpTarget(pc);
        if (t < 2 || t > pc) return Fail(Lua50Fault::kShape);
        unsigned int prep = static_cast<unsigned int>(t) - 2;
        unsigned int sub = f.aCode[prep];
        if (!Is(prep, kLua50Sub) || F::GetA(sub) != a || F::GetB(sub) != a || F::GetC(sub) != a + 2 ||
            !Is(prep + 1, kLua50Jmp) || JumpTarget(prep + 1) != pc) {
          return Fail(Lua50Fault::kShape);
        }
        s.aRoles[prep] = Shape::kForPrep;
        s.aRoles[prep + 1] = Shape::kForPrepJump;
        s.aPartners[prep] = static_cast<int>(pc);
        s.aPartners[pc] = static_cast<int>(prep);
        break;
      }
      case kLua50TForPrep: {
        // TFORPREP jumps to its TFORLOOP, whose following JMP goes back to just after the TFORPREP.
        long long q = JumpTarget(pc);
        if (q <= pc || q + 1 >= n) return Fail(Lua50Fault::kShape);
        unsigned int loop = static_cast<unsigned int>(q);
        if (!Is(loop, kLua50TForLoop) || F::GetA(f.aCode[loop]) != a || !Is(loop + 1, kLua50Jmp) ||
            JumpTarget(loop + 1) != (long long)pc + 1 || s.aPartners[loop] != -1) {
          return Fail(Lua50Fault::kShape);
        }
        s.aRoles[loop + 1] = Shape::kForInJump;
        s.aPartners[pc] = static_cast<int>(loop);
        s.aPartners[loop] = static_cast<int>(pc);
        break;
      }
      default: break;
    }
  }
  return true;
}

bool FunctionCheck::CheckInstruction(unsigned int pc) {
  unsigned int i = f.aCode[pc];
  unsigned int a = F::GetA(i);
  unsigned int b = F::GetB(i);
  unsigned int c = F::GetC(i);
  unsigned int bx = F::GetBx(i);
  if (!Register(a)) return false;
  switch (F::GetOpcode(i)) {
    case kLua50Move:
    case kLua50LoadNil:
    case kLua50Unm:
    case kLua50Not: return Register(b);
    case kLua50LoadK: return Constant(bx);
    case kLua50LoadBool: return c == 0 || Target((long long)pc + 2);
    case kLua50GetUpval:
    case kLua50SetUpval: return Upvalue(b);
    case kLua50GetGlobal:
    case kLua50SetGlobal:
      if (!Constant(bx)) return false;
      return f.aConstants[bx].iType == Lua50Constant::kString || Fail(Lua50Fault::kConstant);
    case kLua50GetTable: return Register(b) && RK(c);
    case kLua50SetTable: return RK(b) && RK(c);
    case kLua50NewTable: return true;
    case kLua50Self: return Register(a + 1) && Register(b) && RK(c);
    case kLua50Add:
    case kLua50Sub:
    case kLua50Mul:
    case kLua50Div:
    case kLua50Pow: return RK(b) && RK(c);
    case kLua50Concat: return Register(c) && (b < c || Fail(Lua50Fault::kRegister));
    case kLua50Jmp: return Target(JumpTarget(pc));
    case kLua50Eq:
    case kLua50Lt:
    case kLua50Le:
      if (a > 1) return Fail(Lua50Fault::kShape);
      return RK(b) && RK(c) && CheckTestFollower(pc);
    case kLua50Test: return Register(b) && CheckTestFollower(pc);
    case kLua50Call:
    case kLua50TailCall:
      if (b != 0 && !Register(a + b - 1)) return false;
      if (c >= 2 && !Register(a + c - 2)) return false;
      return c != 0 || CheckOpenCallFollower(pc);
    case kLua50Return: return b < 2 || Register(a + b - 2);
    case kLua50ForLoop: return Register(a + 2) && Target(JumpTarget(pc));
    case kLua50TForLoop:
      // 5.0 calls the iterator above the loop's variables: A+C+3 and its two arguments.
      if (s.aPartners[pc] == -1) return Fail(Lua50Fault::kShape);
      return Register(a + c + 5) && CheckTestFollower(pc);
    case kLua50TForPrep: return Target(JumpTarget(pc));
    case kLua50SetList: return Register(a + (bx & (F::kFieldsPerFlush - 1)) + 1);
    case kLua50SetListO: return CheckListChain(pc);
    case kLua50Close: return true;
    case kLua50Closure: return true;  // index and operand words checked in MarkClosureOperands
    default: return Fail(Lua50Fault::kOpcode);
  }
}

// A test skips the JMP that must follow it.
bool FunctionCheck::CheckTestFollower(unsigned int pc) {
  if (!Is(pc + 1, kLua50Jmp)) return Fail(Lua50Fault::kShape);
  return Target((long long)pc + 2);
}

// After a call that keeps all its results, the next instruction takes them up to the stack top.
bool FunctionCheck::CheckOpenCallFollower(unsigned int pc) {
  unsigned int next = pc + 1;
  if (next >= n || s.aRoles[next] == Shape::kOperand) return Fail(Lua50Fault::kShape);
  unsigned int i = f.aCode[next];
  switch (F::GetOpcode(i)) {
    case kLua50Call:
    case kLua50TailCall:
    case kLua50Return: return F::GetB(i) == 0 || Fail(Lua50Fault::kShape);
    case kLua50SetListO: return true;
    default: return Fail(Lua50Fault::kShape);
  }
}

// SETLISTO stores the values of the open call just before it; that call may take its own arguments
// from further open calls, down to one with a fixed argument count.
bool FunctionCheck::CheckListChain(unsigned int pc) {
  unsigned int a = F::GetA(f.aCode[pc]);
  if (pc == 0 || !Is(pc - 1, kLua50Call) || F::GetC(f.aCode[pc - 1]) != 0 || F::GetA(f.aCode[pc - 1]) <= a) {
    return Fail(Lua50Fault::kShape);
  }
  unsigned int j = pc - 1;
  while (F::GetB(f.aCode[j]) == 0) {
    if (j == 0 || !Is(j - 1, kLua50Call) || F::GetC(f.aCode[j - 1]) != 0 ||
        F::GetA(f.aCode[j - 1]) <= F::GetA(f.aCode[j])) {
      return Fail(Lua50Fault::kShape);
    }
    --j;
  }
  return true;
}

// Finds every loop's region, proves the regions nest as structured code makes them, and sweeps the
// code once, keeping count of the limit and step registers of the numeric loops whose bodies hold
// the instruction at hand.
bool FunctionCheck::CheckLoopRegions() {
  // Region starts are distinct (a numeric body starts two after its SUB, a generic one just after
  // its TFORPREP), so a region is found by its first instruction.
  Array<int, kMemoryCategoryAI> aStartingAt;
  if (aStartingAt.AddEmpty(n, false) == aStartingAt.kInvalidIndex ||
      aInnermost.AddEmpty(n, false) == aInnermost.kInvalidIndex) {
    return Fail(Lua50Fault::kMemory);
  }
  for (unsigned int pc = 0; pc < n; ++pc) aStartingAt[pc] = -1;
  for (unsigned int pc = 0; pc < n; ++pc) {
    if (s.aRoles[pc] != Shape::kForPrep && !(Is(pc, kLua50TForPrep) && s.aPartners[pc] >= 0)) continue;
    unsigned int iLoop = static_cast<unsigned int>(s.aPartners[pc]);
    bool bNumeric = s.aRoles[pc] == Shape::kForPrep;
    Region oRegion;
    oRegion.iFirst = bNumeric ? pc + 2 : pc + 1;
    oRegion.iLast = bNumeric ? iLoop : iLoop + 1;
    oRegion.iEntryFrom = bNumeric ? pc + 1 : pc;
    oRegion.iEntryTo = iLoop;
    oRegion.iParent = -1;
    oRegion.iStep = bNumeric ? F::GetA(f.aCode[iLoop]) + 2 : 0;
    oRegion.bNumeric = bNumeric;
    if (aStartingAt[oRegion.iFirst] >= 0) return Fail(Lua50Fault::kShape);
    unsigned int iIndex = aRegions.Add(oRegion);
    if (iIndex == aRegions.kInvalidIndex) return Fail(Lua50Fault::kMemory);
    aStartingAt[oRegion.iFirst] = static_cast<int>(iIndex);
  }
  if (aRegions.GetCount() == 0) {
    for (unsigned int pc = 0; pc < n; ++pc) aInnermost[pc] = -1;
    return true;
  }
  return NestRegions(aStartingAt);
}

bool FunctionCheck::NestRegions(Array<int, kMemoryCategoryAI> const& aStartingAt) {
  Array<int, kMemoryCategoryAI> aOpen;  // the regions holding pc, innermost last
  for (unsigned int pc = 0; pc < n; ++pc) {
    while (aOpen.GetCount() != 0 && aRegions[static_cast<unsigned int>(aOpen[aOpen.GetCount() - 1])].iLast < pc) {
      aOpen.RemoveLast();
    }
    if (aStartingAt[pc] >= 0) {
      Region& oRegion = aRegions[static_cast<unsigned int>(aStartingAt[pc])];
      if (aOpen.GetCount() != 0) {
        oRegion.iParent = aOpen[aOpen.GetCount() - 1];
        if (aRegions[static_cast<unsigned int>(oRegion.iParent)].iLast < oRegion.iLast) return Fail(Lua50Fault::kShape);
      }
      if (aOpen.Add(aStartingAt[pc]) == aOpen.kInvalidIndex) return Fail(Lua50Fault::kMemory);
      if (oRegion.bNumeric) Protect(oRegion, 1);
    }
    aInnermost[pc] = aOpen.GetCount() != 0 ? aOpen[aOpen.GetCount() - 1] : -1;
    // Region ends are distinct too: a region ending here is the innermost one. A numeric body ends
    // before its FORLOOP, which changes the loop's own registers.
    if (aInnermost[pc] >= 0) {
      Region const& oInner = aRegions[static_cast<unsigned int>(aInnermost[pc])];
      if (oInner.bNumeric && oInner.iLast == pc) Protect(oInner, -1);
    }
    if (s.aRoles[pc] != Shape::kOperand && WritesProtected(pc)) return Fail(Lua50Fault::kShape);
  }
  return true;
}

void FunctionCheck::Protect(Region const& oRegion, int iStep) {
  for (unsigned int r = oRegion.iStep - 1; r <= oRegion.iStep; ++r) {
    aProtected[r] += static_cast<unsigned int>(iStep);
    std::uint64_t iBit = std::uint64_t(1) << (r & 63);
    aProtectedBits[r >> 6] = aProtected[r] != 0 ? aProtectedBits[r >> 6] | iBit : aProtectedBits[r >> 6] & ~iBit;
  }
}

bool FunctionCheck::WritesProtected(unsigned int pc) const {
  unsigned int iFirst = 0;
  unsigned int iLast = 0;
  Lua50ChunkChecker::GetWrittenRegisters(f.aCode[pc], iFirst, iLast);
  if (iLast > 255) iLast = 255;
  for (unsigned int w = iFirst >> 6; iFirst <= iLast && w <= iLast >> 6; ++w) {
    std::uint64_t iMask = ~std::uint64_t(0);
    if (w == iFirst >> 6) iMask &= ~std::uint64_t(0) << (iFirst & 63);
    if (w == iLast >> 6) iMask &= ~std::uint64_t(0) >> (63 - (iLast & 63));
    if (aProtectedBits[w] & iMask) return true;
  }
  return false;
}

// Every way into a region other than its entry comes from inside it. The regions holding a target
// but not its source are the innermost one around the target and, while they miss the source, the
// ones around that: the first of them must be the region this is the entry of, and the next must
// hold the source.
bool FunctionCheck::CheckLoopEntries() {
  if (aRegions.GetCount() == 0) return true;
  for (unsigned int pc = 0; pc < n; ++pc) {
    if (s.aRoles[pc] == Shape::kOperand) continue;
    unsigned int i = f.aCode[pc];
    long long aNext[2] = {(long long)pc + 1, -1};
    switch (F::GetOpcode(i)) {
      case kLua50Jmp:
      case kLua50TForPrep: aNext[0] = JumpTarget(pc); break;
      case kLua50Return: aNext[0] = -1; break;
      case kLua50LoadBool:
        if (F::GetC(i) != 0) aNext[0] = (long long)pc + 2;
        break;
      case kLua50Eq:
      case kLua50Lt:
      case kLua50Le:
      case kLua50Test:
      case kLua50TForLoop: aNext[1] = (long long)pc + 2; break;
      case kLua50ForLoop: aNext[1] = JumpTarget(pc); break;
      case kLua50Closure: aNext[0] = (long long)pc + 1 + f.aFunctions[F::GetBx(i)].iUpvalueCount; break;
      default: break;
    }
    for (long long t : aNext) {
      if (t < 0 || t >= n) continue;  // past the end only after the RETURN, which ends the code
      unsigned int to = static_cast<unsigned int>(t);
      for (int r = aInnermost[to]; r >= 0;) {
        Region const& oRegion = aRegions[static_cast<unsigned int>(r)];
        if (oRegion.iFirst <= pc && pc <= oRegion.iLast) break;
        if (oRegion.iEntryFrom != pc || oRegion.iEntryTo != to) return Fail(Lua50Fault::kJump);
        r = oRegion.iParent;
      }
    }
  }
  return true;
}

bool CheckTree(F const& oFunction, Shape& oShape, Lua50Fault& eFault) {
  if (!Lua50ChunkChecker::CheckFunction(oFunction, oShape, eFault)) return false;
  for (unsigned int i = 0; i < oFunction.aFunctions.GetCount(); ++i) {
    if (!CheckTree(oFunction.aFunctions[i], oShape, eFault)) return false;
  }
  return true;
}

}  // namespace

void Lua50ChunkChecker::GetWrittenRegisters(unsigned int iInstruction, unsigned int& iFirst, unsigned int& iLast) {
  unsigned int a = F::GetA(iInstruction);
  iFirst = a;
  iLast = a;
  switch (F::GetOpcode(iInstruction)) {
    case kLua50LoadNil: iLast = F::GetB(iInstruction); break;
    case kLua50Self: iLast = a + 1; break;
    case kLua50TForPrep: iLast = a + 3; break;  // the converted set-up moves the loop's registers up one
    case kLua50ForLoop: iLast = a + 6; break;   // the per-step check's call, and 5.1's copy of the index
    case kLua50Call:
    case kLua50TailCall:
    case kLua50SetListO: iLast = kStackTop; break;
    case kLua50TForLoop:
      iFirst = a + 2;
      iLast = kStackTop;
      break;
    case kLua50Test:
      if (F::GetB(iInstruction) == a) iFirst = a + 1;  // no copy wanted
      break;
    case kLua50SetGlobal:
    case kLua50SetUpval:
    case kLua50SetTable:
    case kLua50Jmp:
    case kLua50Eq:
    case kLua50Lt:
    case kLua50Le:
    case kLua50Return:
    case kLua50SetList:
    case kLua50Close: iFirst = a + 1; break;
    default: break;
  }
}

bool Lua50ChunkChecker::Check(Lua50Function const& oMain, Lua50Fault& eFault) {
  // A main function is called with no upvalues: one that names some would read what is not there.
  if (oMain.iUpvalueCount != 0) {
    eFault = Lua50Fault::kUpvalue;
    return false;
  }
  Shape oShape;
  return CheckTree(oMain, oShape, eFault);
}

bool Lua50ChunkChecker::CheckFunction(Lua50Function const& oFunction, Lua50CodeShape& oShape, Lua50Fault& eFault) {
  FunctionCheck oCheck(oFunction, oShape);
  bool bSound = oCheck.Run();
  eFault = oCheck.GetFault();
  return bSound;
}

}  // namespace Veldra::EngineCore
