#include "External/Lua50ChunkConverter.h"

#include <gtest/gtest.h>

#include <string>

#include "Support/Lua50Assembler.h"
#include "Support/LuaTestState.h"

using namespace Lua50Asm;

// The chunks below are what the 5.0 compiler makes of the Lua shown above each, so that the
// behaviours only 5.0 has can be run here.

namespace {

Function Main(int maxStack) {
  Function f;
  f.hasSource = true;
  f.source = "=conv";
  f.maxStack = static_cast<std::uint8_t>(maxStack);
  return f;
}

// for i = first, limit do <body> end, the loop's registers at base.
template <typename Body>
void NumericFor(Function& f, unsigned base, double first, double limit, Body body) {
  f.Emit(ABx(Op::kLua50LoadK, base, f.Number(first)));
  f.Emit(ABx(Op::kLua50LoadK, base + 1, f.Number(limit)));
  f.Emit(ABx(Op::kLua50LoadK, base + 2, f.Number(1)));
  f.Emit(ABC(Op::kLua50Sub, base, base, base + 2));
  int jump = f.Emit(AsBx(Op::kLua50Jmp, 0, 0));
  int start = f.Here();
  body();
  f.PatchJump(jump, f.Here());
  int loop = f.Emit(AsBx(Op::kLua50ForLoop, base, 0));
  f.PatchJump(loop, start);
}

void Print(Function& f, unsigned base, std::initializer_list<unsigned> registers) {
  f.Emit(ABx(Op::kLua50GetGlobal, base, f.String("print")));
  unsigned k = 1;
  for (unsigned r : registers) f.Emit(ABC(Op::kLua50Move, base + k++, r, 0));
  f.Emit(ABC(Op::kLua50Call, base, k, 1));
}

}  // namespace

// for i = 1, 5 do i = i + 1; print(i) end -- 5.0's loop variable is the loop's own counter.
TEST(Lua50ChunkConverterTest, NumericLoopBodyAssignsTheCounterItself) {
  Function f = Main(6);
  NumericFor(f, 0, 1, 5, [&] {
    f.Emit(ABC(Op::kLua50Add, 0, 0, K(f.Number(1))));
    Print(f, 3, {0});
  });
  f.Emit(ABC(Op::kLua50Return, 0, 1, 0));
  LuaTestState state;
  EXPECT_EQ(state.Run(Assemble(f)), "2\n4\n6\n");
}

// for i = 1, 3 do i = "x" end -- and the same through a closure: f = function() i = "x" end; f().
TEST(Lua50ChunkConverterTest, NumericLoopCounterMadeNonNumberFailsAsIn50) {
  Function direct = Main(5);
  direct.line = 7;
  NumericFor(direct, 0, 1, 3, [&] { direct.Emit(ABx(Op::kLua50LoadK, 0, direct.String("x"))); });
  direct.Emit(ABC(Op::kLua50Return, 0, 1, 0));

  Function viaClosure = Main(6);
  viaClosure.line = 9;
  Function setter;
  setter.upvalues = 1;
  setter.maxStack = 2;
  setter.Emit(ABx(Op::kLua50LoadK, 0, setter.String("x")));
  setter.Emit(ABC(Op::kLua50SetUpval, 0, 0, 0));
  setter.Emit(ABC(Op::kLua50Return, 0, 1, 0));
  viaClosure.functions.push_back(setter);
  NumericFor(viaClosure, 0, 1, 3, [&] {
    viaClosure.Emit(ABx(Op::kLua50Closure, 3, 0));
    viaClosure.Emit(ABC(Op::kLua50Move, 0, 0, 0));
    viaClosure.Emit(ABC(Op::kLua50Call, 3, 1, 1));
  });
  viaClosure.Emit(ABC(Op::kLua50Return, 0, 1, 0));

  LuaTestState state;
  EXPECT_EQ(state.Run(Assemble(direct)), "ERROR: conv:7: `for' initial value must be a number");
  EXPECT_EQ(state.Run(Assemble(viaClosure)), "ERROR: conv:9: `for' initial value must be a number");
}

// A closure holding open the register the loop then takes as its limit (a compiler would have closed
// it first), called by the body: local limit; set = function() limit = <value> end;
// for i = 1, 3 do print(i); set() end -- 5.0 checks the limit at every step and takes numeric texts.
TEST(Lua50ChunkConverterTest, NumericLoopLimitAssignedThroughAnOpenUpvalueIsCheckedAsIn50) {
  struct Row {
    char const* value;
    char const* expected;
  } const rows[] = {
      {"x", "ERROR: conv:9: `for' limit must be a number"},
      {"2", "1\n2\n"},
  };
  for (Row const& row : rows) {
    Function f = Main(7);
    f.line = 9;
    Function setter;
    setter.upvalues = 1;
    setter.maxStack = 2;
    setter.Emit(ABx(Op::kLua50LoadK, 0, setter.String(row.value)));
    setter.Emit(ABC(Op::kLua50SetUpval, 0, 0, 0));
    setter.Emit(ABC(Op::kLua50Return, 0, 1, 0));
    f.functions.push_back(setter);
    f.Emit(ABx(Op::kLua50Closure, 0, 0));
    f.Emit(ABC(Op::kLua50Move, 0, 2, 0));
    NumericFor(f, 1, 1, 3, [&] {
      Print(f, 4, {1});
      f.Emit(ABC(Op::kLua50Move, 4, 0, 0));
      f.Emit(ABC(Op::kLua50Call, 4, 1, 1));
    });
    f.Emit(ABC(Op::kLua50Return, 0, 1, 0));
    LuaTestState state;
    EXPECT_EQ(state.Run(Assemble(f)), row.expected) << row.value;
  }
}

// local f; for k, v in next, {10} do f = function() return k, v end end; print(f())
// 5.0 leaves the variables with the iterator's last answer (nil) when the loop ends.
TEST(Lua50ChunkConverterTest, GenericLoopVariablesCapturedByClosuresEndAsIn50) {
  Function f = Main(8);
  Function getter;
  getter.upvalues = 2;
  getter.maxStack = 2;
  getter.Emit(ABC(Op::kLua50GetUpval, 0, 0, 0));
  getter.Emit(ABC(Op::kLua50GetUpval, 1, 1, 0));
  getter.Emit(ABC(Op::kLua50Return, 0, 3, 0));
  getter.Emit(ABC(Op::kLua50Return, 0, 1, 0));
  f.functions.push_back(getter);
  f.Emit(ABC(Op::kLua50LoadNil, 0, 0, 0));
  f.Emit(ABx(Op::kLua50GetGlobal, 1, f.String("next")));
  f.Emit(ABC(Op::kLua50NewTable, 2, 1, 0));
  f.Emit(ABx(Op::kLua50LoadK, 3, f.Number(10)));
  f.Emit(ABx(Op::kLua50SetList, 2, 0));
  f.Emit(ABC(Op::kLua50LoadNil, 3, 3, 0));
  int prep = f.Emit(AsBx(Op::kLua50TForPrep, 1, 0));
  f.Emit(ABx(Op::kLua50Closure, 5, 0));
  f.Emit(ABC(Op::kLua50Move, 0, 3, 0));
  f.Emit(ABC(Op::kLua50Move, 0, 4, 0));
  f.Emit(ABC(Op::kLua50Move, 0, 5, 0));
  int loop = f.Emit(ABC(Op::kLua50TForLoop, 1, 0, 1));
  int back = f.Emit(AsBx(Op::kLua50Jmp, 0, 0));
  f.PatchJump(prep, loop);
  f.PatchJump(back, prep + 1);
  f.Emit(ABC(Op::kLua50Close, 1, 0, 0));
  f.Emit(ABx(Op::kLua50GetGlobal, 1, f.String("print")));
  f.Emit(ABC(Op::kLua50Move, 2, 0, 0));
  f.Emit(ABC(Op::kLua50Call, 2, 1, 0));
  f.Emit(ABC(Op::kLua50Call, 1, 0, 1));
  f.Emit(ABC(Op::kLua50Return, 0, 1, 0));
  LuaTestState state;
  EXPECT_EQ(state.Run(Assemble(f)), "nil\tnil\n");
}

// t = {1, …, 32, <open>}; print(t[32], t[33], t[34], t[35], t[36]): the open values fall in 5.0's
// second batch of 32, which 5.1's batches of 50 cannot address; with and without a fixed item before
// them in that batch, and with the open call taking its arguments from another open call.
TEST(Lua50ChunkConverterTest, OpenListItemsAfterAFullBatchLandAtTheirIndexes) {
  enum Form { kAlone, kAfterFixedItem, kNestedOpenCall };
  for (Form form : {kAlone, kAfterFixedItem, kNestedOpenCall}) {
    Function f = Main(40);
    f.Emit(ABC(Op::kLua50NewTable, 0, 0, 0));
    for (unsigned k = 1; k <= 32; ++k) f.Emit(ABx(Op::kLua50LoadK, k, f.Number(k)));
    f.Emit(ABx(Op::kLua50SetList, 0, 31));
    unsigned call = 1;
    if (form == kAfterFixedItem) f.Emit(ABx(Op::kLua50LoadK, call++, f.String("fixed")));
    if (form == kNestedOpenCall) {
      f.Emit(ABx(Op::kLua50GetGlobal, call, f.String("id")));
      f.Emit(ABx(Op::kLua50GetGlobal, call + 1, f.String("three")));
      f.Emit(ABC(Op::kLua50Call, call + 1, 1, 0));
      f.Emit(ABC(Op::kLua50Call, call, 0, 0));
    } else {
      f.Emit(ABx(Op::kLua50GetGlobal, call, f.String("three")));
      f.Emit(ABC(Op::kLua50Call, call, 1, 0));
    }
    f.Emit(ABx(Op::kLua50SetListO, 0, call == 1 ? 32 : 33));
    f.Emit(ABx(Op::kLua50GetGlobal, 1, f.String("print")));
    for (unsigned k = 0; k < 5; ++k) f.Emit(ABC(Op::kLua50GetTable, 2 + k, 0, K(f.Number(32 + k))));
    f.Emit(ABC(Op::kLua50Call, 1, 6, 1));
    f.Emit(ABC(Op::kLua50Return, 0, 1, 0));

    LuaTestState state;
    state.Do("function three() return 'a', 'b', 'c' end function id(...) return ... end");
    std::string expected = form == kAfterFixedItem ? "32\tfixed\ta\tb\tc\n" : "32\ta\tb\tc\tnil\n";
    EXPECT_EQ(state.Run(Assemble(f)), expected) << form;
  }
}

// A function with more constants than 5.1's RK operands reach: 5.0 constants 256 to 261 go through a
// scratch register, and a LOADBOOL still skips exactly the (now longer) instruction after it.
TEST(Lua50ChunkConverterTest, ConstantsPastTheReachOf51OperandsAndSkipsOverLongInstructions) {
  Function f = Main(5);
  for (unsigned k = 0; k < 300; ++k) f.Number(1000 + k);
  f.Emit(ABx(Op::kLua50LoadK, 0, 256));                  // x = 1256
  f.Emit(ABx(Op::kLua50GetGlobal, 1, f.String("print")));
  f.Emit(ABC(Op::kLua50Add, 2, 0, K(259)));              // x + 1259
  f.Emit(ABC(Op::kLua50LoadBool, 3, 0, 1));              // false, skipping:
  f.Emit(ABC(Op::kLua50Add, 3, 0, K(259)));
  f.Emit(ABC(Op::kLua50Eq, 1, 0, K(256)));               // x == 1256
  f.Emit(AsBx(Op::kLua50Jmp, 0, 1));
  f.Emit(ABC(Op::kLua50LoadBool, 4, 0, 1));
  f.Emit(ABC(Op::kLua50LoadBool, 4, 1, 0));
  f.Emit(ABC(Op::kLua50Call, 1, 4, 1));
  f.Emit(ABC(Op::kLua50Return, 0, 1, 0));
  LuaTestState state;
  EXPECT_EQ(state.Run(Assemble(f)), "2515\tfalse\ttrue\n");

  // A LOADBOOL skipping a LOADBOOL that skips a longer instruction: both get their explicit jumps.
  Function chain = Main(5);
  for (unsigned k = 0; k < 300; ++k) chain.Number(1000 + k);
  chain.Emit(ABx(Op::kLua50LoadK, 0, 0));                   // x = 1000
  chain.Emit(ABC(Op::kLua50LoadBool, 1, 0, 1));             // false, skipping:
  chain.Emit(ABC(Op::kLua50LoadBool, 1, 1, 1));             // (true, skipping the ADD)
  chain.Emit(ABC(Op::kLua50Add, 1, 0, K(259)));             // x + 1259
  chain.Emit(ABx(Op::kLua50GetGlobal, 2, chain.String("print")));
  chain.Emit(ABC(Op::kLua50Move, 3, 1, 0));
  chain.Emit(ABC(Op::kLua50Call, 2, 2, 1));
  chain.Emit(ABC(Op::kLua50Return, 0, 1, 0));
  EXPECT_EQ(state.Run(Assemble(chain)), "2259\n");
}

// Line information follows the instructions it came with, inserted ones included, so a run-time
// error names the 5.0 line; the source name stored in the chunk is kept.
TEST(Lua50ChunkConverterTest, ErrorsNameTheChunksSourceAndLine) {
  Function f = Main(8);
  f.source = "Model_Handler_onRun";
  f.line = 2;
  f.Emit(ABx(Op::kLua50GetGlobal, 0, f.String("next")));
  f.Emit(ABC(Op::kLua50NewTable, 1, 0, 0));
  f.Emit(ABC(Op::kLua50LoadNil, 2, 2, 0));
  int prep = f.Emit(AsBx(Op::kLua50TForPrep, 0, 0));
  int loop = f.Emit(ABC(Op::kLua50TForLoop, 0, 0, 1));
  int back = f.Emit(AsBx(Op::kLua50Jmp, 0, 0));
  f.PatchJump(prep, loop);
  f.PatchJump(back, prep + 1);
  f.line = 4;
  f.Emit(ABx(Op::kLua50GetGlobal, 0, f.String("missing")));
  f.Emit(ABC(Op::kLua50Call, 0, 1, 1));
  f.Emit(ABC(Op::kLua50Return, 0, 1, 0));
  LuaTestState state;
  EXPECT_EQ(state.Run(Assemble(f)),
            "ERROR: [string \"Model_Handler_onRun\"]:4: attempt to call global 'missing' (a nil value)");
}
