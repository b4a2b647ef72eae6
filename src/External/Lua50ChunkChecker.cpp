#include "External/Lua50ChunkChecker.h"

namespace Veldra::EngineCore {

namespace {

using F = Lua50Function;
using Shape = Lua50CodeShape;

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
    return (iRole != Shape::kOperand && iRole != Shape::kForInJump) || Fail(Lua50Fault::kJump);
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
  return true;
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

bool CheckTree(F const& oFunction, Shape& oShape, Lua50Fault& eFault) {
  if (!Lua50ChunkChecker::CheckFunction(oFunction, oShape, eFault)) return false;
  for (unsigned int i = 0; i < oFunction.aFunctions.GetCount(); ++i) {
    if (!CheckTree(oFunction.aFunctions[i], oShape, eFault)) return false;
  }
  return true;
}

}  // namespace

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
