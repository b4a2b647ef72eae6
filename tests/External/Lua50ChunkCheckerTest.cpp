/*
 * Checks the bytecode checker one fault at a time, then the loader that must refuse the same
 * chunks. A table pairs small edits of one sound function with the fault each must give, or with
 * kNone where a limit is just met. The first test assembles each edited function, reads it back
 * and compares the checker's fault. The second loads the refused ones into a fresh Lua state and
 * looks at the warning and the stack. Both rebuild the sound function for each case, because the
 * edits change it in place.
 */
#include "External/Lua50ChunkChecker.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "External/Lua50ChunkReader.h"
#include "Support/Lua50Assembler.h"
#include "Support/LuaTestState.h"

using namespace Veldra::EngineCore;
using namespace Lua50Asm;

namespace {

// A sound function to spoil: stack 4, constants 1.0 and "g", one nested function with one upvalue
// taken from register 0.
Function Base() {
  // With a stack of 4, registers 0 to 3 exist and 4 is the first bad one. With two constants, K(0)
  // is the number, K(1) the string and K(2) the first bad one. The cases are built on these edges,
  // so a change here shifts what they test.
  Function f;
  f.maxStack = 4;
  f.Number(1.0);
  f.String("g");
  Function child;
  child.upvalues = 1;
  child.Emit(ABC(Op::kLua50GetUpval, 0, 0, 0));
  child.Emit(ABC(Op::kLua50Return, 0, 2, 0));
  child.Emit(ABC(Op::kLua50Return, 0, 1, 0));
  f.functions.push_back(child);
  return f;
}

// The function goes through bytes and the reader, so the checker is given what a real chunk would
// yield. A chunk the reader turns down fails the test at once, since the case would then say
// nothing about the checker. The fault starts as kNone, which is what a sound function is expected
// to leave.
Lua50Fault CheckFault(Function const& f) {
  std::string bytes = Assemble(f);
  Lua50Function main;
  Lua50Fault fault = Lua50Fault::kNone;
  if (!Lua50ChunkReader::Read(reinterpret_cast<unsigned char const*>(bytes.data()),
                              static_cast<unsigned>(bytes.size()), main, fault)) {
    ADD_FAILURE() << "not even read";
    return fault;
  }
  Lua50ChunkChecker::Check(main, fault);
  return fault;
}

struct Case {
  char const* name;
  Lua50Fault expected;
  std::function<void(Function&)> build;  // the code, ending with the RETURN unless the case is about that
};

// B holds the number of values plus one, so 1 returns nothing.
void Ret(Function& f) { f.Emit(ABC(Op::kLua50Return, 0, 1, 0)); }

// for v = 1, 1 do <body> end at register 0, as the compiler lays it out: the set-up SUB and JMP, the
// body, the FORLOOP jumping back to the body.
void NumericLoop(Function& f, std::function<void()> const& body) {
  // Constant 0 is 1.0 in the base function, so start, limit and step are all 1.
  for (unsigned r = 0; r < 3; ++r) f.Emit(ABx(Op::kLua50LoadK, r, 0));
  f.Emit(ABC(Op::kLua50Sub, 0, 0, 2));
  int jump = f.Emit(AsBx(Op::kLua50Jmp, 0, 0));
  int start = f.Here();
  body();
  // Both jumps are patched once the body's length is known. With a one-instruction body and the
  // first LOADK at 0, the JMP at 4 goes to the FORLOOP at 6, which goes back to 5.
  f.PatchJump(jump, f.Here());
  int loop = f.Emit(AsBx(Op::kLua50ForLoop, 0, 0));
  f.PatchJump(loop, start);
}

// A jump at 0 to `target`, then: 1-3 LOADK, 4 SUB, 5 JMP, 6 body, 7 FORLOOP, 8 RETURN.
void JumpAtNumericLoop(Function& f, int target) {
  f.maxStack = 8;
  // Emitted with a placeholder offset and patched last, so one layout serves each target. Offsets
  // count from the next instruction: target 4 needs an offset of 3.
  int jump = f.Emit(AsBx(Op::kLua50Jmp, 0, 0));
  NumericLoop(f, [&] { f.Emit(ABC(Op::kLua50Move, 3, 0, 0)); });
  Ret(f);
  f.PatchJump(jump, target);
}

// A jump at 0 to `target`, then: 1 TFORPREP, 2 body, 3 TFORLOOP, 4 JMP back, 5 RETURN.
void JumpAtGenericLoop(Function& f, int target) {
  f.maxStack = 8;
  int jump = f.Emit(AsBx(Op::kLua50Jmp, 0, 0));
  f.Emit(AsBx(Op::kLua50TForPrep, 0, 1));
  f.Emit(ABC(Op::kLua50Move, 4, 2, 0));
  f.Emit(ABC(Op::kLua50TForLoop, 0, 0, 1));
  // From 4 the next instruction is 5, and 5 - 3 = 2, the body.
  f.Emit(AsBx(Op::kLua50Jmp, 0, -3));
  Ret(f);
  f.PatchJump(jump, target);
}

// A numeric loop at register 0 (limit in 1, step in 2) whose body is the one instruction given.
void LoopBody(Function& f, std::uint32_t instruction) {
  // A body may write the loop variable in register 0, but not registers 1 and 2. A range counts as
  // a whole: LOADNIL from 0 to 1 is refused because it reaches the limit, while a CALL based at 3
  // stays clear of all three.
  f.maxStack = 8;
  NumericLoop(f, [&] { f.Emit(instruction); });
  Ret(f);
}

std::vector<Case> const& Cases() {
  static std::vector<Case> const cases = {
      {"sound", Lua50Fault::kNone,
       [](Function& f) {
         f.Emit(ABx(Op::kLua50LoadK, 0, 0));
         f.Emit(ABx(Op::kLua50Closure, 1, 0));
         // Not a real move: the nested function has one upvalue, so one instruction after the
         // CLOSURE tells where to take it from, here register 0.
         f.Emit(ABC(Op::kLua50Move, 0, 0, 0));
         Ret(f);
       }},
      {"register past the stack", Lua50Fault::kRegister,
       [](Function& f) {
         f.Emit(ABC(Op::kLua50Move, 0, 4, 0));
         Ret(f);
       }},
      {"target register past the stack", Lua50Fault::kRegister,
       [](Function& f) {
         f.Emit(ABx(Op::kLua50LoadK, 4, 0));
         Ret(f);
       }},
      {"LOADNIL range past the stack", Lua50Fault::kRegister,
       [](Function& f) {
         // LOADNIL clears A to B inclusive, so 0 to 4 is one register too many.
         f.Emit(ABC(Op::kLua50LoadNil, 0, 4, 0));
         Ret(f);
       }},
      {"SELF's second register past the stack", Lua50Fault::kRegister,
       [](Function& f) {
         // SELF also writes the object to A + 1, which is 4 here.
         f.Emit(ABC(Op::kLua50Self, 3, 0, K(1)));
         Ret(f);
       }},
      {"CALL arguments past the stack", Lua50Fault::kRegister,
       [](Function& f) {
         // B = 4 means three arguments, in registers 2, 3 and 4.
         f.Emit(ABC(Op::kLua50Call, 1, 4, 1));
         Ret(f);
       }},
      {"CALL results past the stack", Lua50Fault::kRegister,
       [](Function& f) {
         // C = 5 means four results, written from the called register on: 1 to 4.
         f.Emit(ABC(Op::kLua50Call, 1, 1, 5));
         Ret(f);
       }},
      {"RETURN values past the stack", Lua50Fault::kRegister,
       [](Function& f) { f.Emit(ABC(Op::kLua50Return, 2, 4, 0)); }},
      {"CONCAT of fewer than two registers", Lua50Fault::kRegister,
       [](Function& f) {
         f.Emit(ABC(Op::kLua50Concat, 0, 2, 2));
         Ret(f);
       }},
      {"SETLIST items past the stack", Lua50Fault::kRegister,
       [](Function& f) {
         // The item count is the operand modulo 32, plus one: 3 gives four items, in registers 1
         // to 4.
         f.Emit(ABx(Op::kLua50SetList, 0, 3));
         Ret(f);
       }},
      {"GETTABLE from the last register with a constant key", Lua50Fault::kNone,
       [](Function& f) {
         f.Emit(ABC(Op::kLua50GetTable, 0, 3, K(1)));
         Ret(f);
       }},
      {"GETTABLE from one past the stack", Lua50Fault::kRegister,
       [](Function& f) {
         f.Emit(ABC(Op::kLua50GetTable, 0, 4, 0));
         Ret(f);
       }},
      {"GETTABLE from a table operand in the constant range", Lua50Fault::kRegister,
       [](Function& f) {
         // Only the key may be a constant; the table operand is a plain register number, so a
         // constant's encoding is far past the stack.
         f.Emit(ABC(Op::kLua50GetTable, 0, K(0), 0));
         Ret(f);
       }},
      {"LOADK constant past the pool", Lua50Fault::kConstant,
       [](Function& f) {
         f.Emit(ABx(Op::kLua50LoadK, 0, 2));
         Ret(f);
       }},
      {"RK constant past the pool", Lua50Fault::kConstant,
       [](Function& f) {
         f.Emit(ABC(Op::kLua50Add, 0, 0, K(2)));
         Ret(f);
       }},
      {"RK constant at the top of the 5.0 range", Lua50Fault::kConstant,
       [](Function& f) {
         // 511 is the largest value of the nine-bit operand and stands for constant 261, as
         // constants start at 250. The JMP after it keeps the comparison well formed, leaving the
         // constant as the only fault.
         f.Emit(ABC(Op::kLua50Eq, 0, 511, 0));
         f.Emit(AsBx(Op::kLua50Jmp, 0, 0));
         Ret(f);
       }},
      {"global named by a number", Lua50Fault::kConstant,
       [](Function& f) {
         f.Emit(ABx(Op::kLua50GetGlobal, 0, 0));
         Ret(f);
       }},
      {"upvalue the function does not have", Lua50Fault::kUpvalue,
       [](Function& f) {
         f.Emit(ABC(Op::kLua50GetUpval, 0, 0, 0));
         Ret(f);
       }},
      {"main function with upvalues", Lua50Fault::kUpvalue,
       [](Function& f) {
         // A main function has no enclosing function to take upvalues from.
         f.upvalues = 1;
         Ret(f);
       }},
      {"nested function that does not exist", Lua50Fault::kNestedIndex,
       [](Function& f) {
         f.Emit(ABx(Op::kLua50Closure, 0, 1));
         Ret(f);
       }},
      {"closure operand from a register past the stack", Lua50Fault::kRegister,
       [](Function& f) {
         f.Emit(ABx(Op::kLua50Closure, 0, 0));
         f.Emit(ABC(Op::kLua50Move, 0, 7, 0));
         Ret(f);
       }},
      {"closure operand from a missing upvalue", Lua50Fault::kUpvalue,
       [](Function& f) {
         f.Emit(ABx(Op::kLua50Closure, 0, 0));
         // The operand names an upvalue of the enclosing function, and main has none.
         f.Emit(ABC(Op::kLua50GetUpval, 0, 0, 0));
         Ret(f);
       }},
      {"closure operand that is no operand", Lua50Fault::kShape,
       [](Function& f) {
         f.Emit(ABx(Op::kLua50Closure, 0, 0));
         f.Emit(ABx(Op::kLua50LoadK, 0, 0));
         Ret(f);
       }},
      {"closure operands past the code", Lua50Fault::kShape,
       [](Function& f) {
         // Two operands are now needed, but only the RETURN follows the CLOSURE.
         f.functions[0].upvalues = 2;
         f.Emit(ABx(Op::kLua50Closure, 0, 0));
         Ret(f);
       }},
      {"jump past the end", Lua50Fault::kJump,
       [](Function& f) {
         f.Emit(AsBx(Op::kLua50Jmp, 0, 5));
         Ret(f);
       }},
      {"jump before the start", Lua50Fault::kJump,
       [](Function& f) {
         f.Emit(AsBx(Op::kLua50Jmp, 0, -2));
         Ret(f);
       }},
      {"jump onto a closure operand", Lua50Fault::kJump,
       [](Function& f) {
         // 0 + 1 + 1 = 2, the MOVE that belongs to the CLOSURE at 1 and must not run by itself.
         f.Emit(AsBx(Op::kLua50Jmp, 0, 1));
         f.Emit(ABx(Op::kLua50Closure, 1, 0));
         f.Emit(ABC(Op::kLua50Move, 0, 0, 0));
         Ret(f);
       }},
      {"LOADBOOL skipping past the end", Lua50Fault::kJump,
       [](Function& f) {
         // The skip from 0 lands on 2, one past the RETURN at 1.
         f.Emit(ABC(Op::kLua50LoadBool, 0, 1, 1));
         Ret(f);
       }},
      {"test without its jump", Lua50Fault::kShape,
       [](Function& f) {
         f.Emit(ABC(Op::kLua50Test, 0, 0, 1));
         f.Emit(ABC(Op::kLua50Move, 0, 0, 0));
         Ret(f);
       }},
      {"test of the last register", Lua50Fault::kNone,
       [](Function& f) {
         f.Emit(ABC(Op::kLua50Test, 0, 3, 1));
         f.Emit(AsBx(Op::kLua50Jmp, 0, 0));
         Ret(f);
       }},
      {"test of a register past the stack", Lua50Fault::kRegister,
       [](Function& f) {
         f.Emit(ABC(Op::kLua50Test, 0, 4, 1));
         f.Emit(AsBx(Op::kLua50Jmp, 0, 0));
         Ret(f);
       }},
      {"comparison with a flag that is no flag", Lua50Fault::kShape,
       [](Function& f) {
         f.Emit(ABC(Op::kLua50Lt, 2, 0, 1));
         f.Emit(AsBx(Op::kLua50Jmp, 0, 0));
         Ret(f);
       }},
      {"open call not followed by its consumer", Lua50Fault::kShape,
       [](Function& f) {
         // C = 0 leaves an open number of results, which the next instruction has to take up; a
         // MOVE does not.
         f.Emit(ABC(Op::kLua50Call, 0, 1, 0));
         f.Emit(ABC(Op::kLua50Move, 0, 0, 0));
         Ret(f);
       }},
      {"SETLISTO without an open call before it", Lua50Fault::kShape,
       [](Function& f) {
         f.Emit(ABC(Op::kLua50NewTable, 0, 0, 0));
         f.Emit(ABx(Op::kLua50SetListO, 0, 0));
         Ret(f);
       }},
      {"FORLOOP without its SUB and JMP", Lua50Fault::kShape,
       [](Function& f) {
         f.Emit(ABx(Op::kLua50LoadK, 0, 0));
         f.Emit(AsBx(Op::kLua50ForLoop, 0, -1));
         Ret(f);
       }},
      {"jump to a numeric loop's set-up", Lua50Fault::kNone, [](Function& f) { JumpAtNumericLoop(f, 4); }},
      {"jump to the set-up's own JMP", Lua50Fault::kJump, [](Function& f) { JumpAtNumericLoop(f, 5); }},
      {"jump into a numeric loop's body", Lua50Fault::kJump, [](Function& f) { JumpAtNumericLoop(f, 6); }},
      {"jump to a FORLOOP past its set-up", Lua50Fault::kJump, [](Function& f) { JumpAtNumericLoop(f, 7); }},
      {"jump past a numeric loop", Lua50Fault::kNone, [](Function& f) { JumpAtNumericLoop(f, 8); }},
      {"jump to a generic loop's set-up", Lua50Fault::kNone, [](Function& f) { JumpAtGenericLoop(f, 1); }},
      {"jump into a generic loop's body", Lua50Fault::kJump, [](Function& f) { JumpAtGenericLoop(f, 2); }},
      {"jump to a TFORLOOP past its set-up", Lua50Fault::kJump, [](Function& f) { JumpAtGenericLoop(f, 3); }},
      {"jump past a generic loop", Lua50Fault::kNone, [](Function& f) { JumpAtGenericLoop(f, 5); }},
      {"loop body assigning the loop variable", Lua50Fault::kNone,
       [](Function& f) { LoopBody(f, ABC(Op::kLua50Move, 0, 3, 0)); }},
      {"loop body assigning the limit", Lua50Fault::kShape,
       [](Function& f) { LoopBody(f, ABC(Op::kLua50Move, 1, 3, 0)); }},
      {"loop body assigning the step", Lua50Fault::kShape, [](Function& f) { LoopBody(f, ABx(Op::kLua50LoadK, 2, 0)); }},
      {"loop body calling at the step", Lua50Fault::kShape,
       [](Function& f) { LoopBody(f, ABC(Op::kLua50Call, 2, 1, 1)); }},
      {"loop body calling just above the step", Lua50Fault::kNone,
       [](Function& f) { LoopBody(f, ABC(Op::kLua50Call, 3, 1, 1)); }},
      {"loop body clearing from the variable to the limit", Lua50Fault::kShape,
       [](Function& f) { LoopBody(f, ABC(Op::kLua50LoadNil, 0, 1, 0)); }},
      {"loops nested", Lua50Fault::kNone,
       [](Function& f) {
         f.maxStack = 8;
         NumericLoop(f, [&] {
           // The inner loop uses registers 3 to 5, clear of the outer loop's 0 to 2. They are
           // never loaded, which does not matter because this chunk is checked but not run.
           f.Emit(ABC(Op::kLua50Sub, 3, 3, 5));
           int jump = f.Emit(AsBx(Op::kLua50Jmp, 0, 0));
           f.Emit(ABC(Op::kLua50Move, 6, 3, 0));
           f.PatchJump(jump, f.Here());
           f.Emit(AsBx(Op::kLua50ForLoop, 3, -2));
         });
         Ret(f);
       }},
      {"loops overlapping", Lua50Fault::kShape,
       [](Function& f) {
         f.maxStack = 8;
         // The first loop spans 0 to 5 and the second 2 to 6, so neither contains the other.
         f.Emit(ABC(Op::kLua50Sub, 0, 0, 2));
         f.Emit(AsBx(Op::kLua50Jmp, 0, 3));
         f.Emit(ABC(Op::kLua50Sub, 3, 3, 5));
         f.Emit(AsBx(Op::kLua50Jmp, 0, 2));
         f.Emit(ABC(Op::kLua50Move, 6, 3, 0));
         f.Emit(AsBx(Op::kLua50ForLoop, 0, -4));
         f.Emit(AsBx(Op::kLua50ForLoop, 3, -3));
         Ret(f);
       }},
      {"TFORPREP not jumping to a TFORLOOP", Lua50Fault::kShape,
       [](Function& f) {
         f.maxStack = 8;
         f.Emit(AsBx(Op::kLua50TForPrep, 0, 0));
         f.Emit(ABC(Op::kLua50Move, 0, 0, 0));
         Ret(f);
       }},
      {"TFORLOOP with no TFORPREP", Lua50Fault::kShape,
       [](Function& f) {
         f.maxStack = 8;
         // The JMP leads back to the TFORLOOP itself, so only the missing set-up is at fault.
         f.Emit(ABC(Op::kLua50TForLoop, 0, 0, 1));
         f.Emit(AsBx(Op::kLua50Jmp, 0, -2));
         Ret(f);
       }},
      {"TFORLOOP variables past the stack", Lua50Fault::kRegister,
       [](Function& f) {
         // Two loop variables take registers 2 and 3, and the iterator call is set up in 4, 5 and
         // 6. A stack of 6 ends at register 5.
         f.maxStack = 6;
         f.Emit(AsBx(Op::kLua50TForPrep, 0, 0));
         f.Emit(ABC(Op::kLua50TForLoop, 0, 0, 1));
         f.Emit(AsBx(Op::kLua50Jmp, 0, -2));
         Ret(f);
       }},
      {"jump onto the JMP of a TFORLOOP", Lua50Fault::kJump,
       [](Function& f) {
         f.maxStack = 8;
         f.Emit(AsBx(Op::kLua50TForPrep, 0, 1));
         // 1 + 1 + 1 = 3, the JMP that is part of the TFORLOOP before it.
         f.Emit(AsBx(Op::kLua50Jmp, 0, 1));
         f.Emit(ABC(Op::kLua50TForLoop, 0, 0, 1));
         f.Emit(AsBx(Op::kLua50Jmp, 0, -3));
         Ret(f);
       }},
      {"opcode 5.0 does not have", Lua50Fault::kOpcode,
       [](Function& f) {
         // Opcodes of 5.0 end at 34, but the six-bit field can hold 40.
         f.Emit(ABC(40, 0, 0, 0));
         Ret(f);
       }},
      {"last instruction not a RETURN", Lua50Fault::kFunction,
       [](Function& f) { f.Emit(ABC(Op::kLua50Move, 0, 0, 0)); }},
      {"stack larger than 5.0 allows", Lua50Fault::kFunction,
       [](Function& f) {
         f.maxStack = 251;
         Ret(f);
       }},
      {"parameters and arg past the stack", Lua50Fault::kFunction,
       [](Function& f) {
         // Four parameters and the arg table need five registers of the four.
         f.params = 4;
         f.vararg = 1;
         Ret(f);
       }},
      {"line info not matching the code", Lua50Fault::kFunction,
       [](Function& f) {
         Ret(f);
         f.lines.push_back(1);
       }},
      {"local ending past the code", Lua50Fault::kFunction,
       [](Function& f) {
         Ret(f);
         // The local ends at 2, while the code is one instruction long.
         f.locals.push_back({"x", 0, 2});
       }},
      {"upvalue names not matching the upvalues", Lua50Fault::kFunction,
       [](Function& f) {
         Ret(f);
         f.functions[0].upvalueNames = {"a", "b"};
       }},
      {"fault inside a nested function", Lua50Fault::kRegister,
       [](Function& f) {
         // No CLOSURE uses the nested function here, yet it has to be checked too.
         f.functions[0].code[0] = ABC(Op::kLua50GetUpval, 9, 0, 0);
         Ret(f);
       }},
  };
  return cases;
}

}  // namespace

TEST(Lua50ChunkCheckerTest, RefusesEveryKindOfOutOfRangeReference) {
  for (Case const& c : Cases()) {
    Function f = Base();
    c.build(f);
    EXPECT_EQ(CheckFault(f), c.expected) << c.name;
  }
}

// Whatever the checker refuses, the loader refuses with its one warning and no change to the stack.
TEST(Lua50ChunkCheckerTest, LoaderWarnsOnceForEveryRefusedChunk) {
  for (Case const& c : Cases()) {
    // Only refused chunks matter here; the sound ones should load.
    if (c.expected == Lua50Fault::kNone) continue;
    Function f = Base();
    c.build(f);
    // A new state for each case starts with no warnings, so the count below belongs to this chunk
    // alone.
    LuaTestState state;
    int top = lua_gettop(state.L);
    EXPECT_FALSE(state.Load(Assemble(f))) << c.name;
    EXPECT_EQ(lua_gettop(state.L), top) << c.name;
    // Stops the test on a wrong count, because the lines below index the first warning.
    ASSERT_EQ(state.warnings.size(), 1u) << c.name;
    EXPECT_EQ(state.warnings[0].first, 5);
    EXPECT_EQ(state.warnings[0].second, "LUA Error ! Unable to load buffer");
  }
}
