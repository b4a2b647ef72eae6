/*
 * Checks which Lua 5.0 bytecode chunks the reader accepts and which fault it reports for the rest.
 * The bytes come from named fixtures or from functions built instruction by instruction and
 * assembled. Refusals are provoked by cutting, extending or patching a good chunk, or by
 * assembling one that breaks a rule; the patches at fixed offsets rely on the assembler's default
 * layout of 4-byte sizes and numbers. Three tests go on to load the chunk into a Lua state, so
 * that the values and printed output are checked too, not just the fault.
 */
#include "External/Lua50ChunkReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Support/Lua50Assembler.h"
#include "Support/LuaTestState.h"

using namespace Veldra::EngineCore;

namespace {

// Drops both the function read and Read's own result; success shows only as the fault still being
// kNone.
Lua50Fault ReadFault(std::string const& bytes) {
  Lua50Function main;
  Lua50Fault fault = Lua50Fault::kNone;
  Lua50ChunkReader::Read(reinterpret_cast<unsigned char const*>(bytes.data()), static_cast<unsigned>(bytes.size()),
                         main, fault);
  return fault;
}

// print(1.5, "x") as a chunk of the given layout.
std::string SmallChunk(Lua50Asm::Options const& options) {
  using namespace Lua50Asm;
  Function f;
  f.hasSource = true;
  f.source = "=small";
  f.maxStack = 4;
  f.Emit(ABx(Op::kLua50GetGlobal, 0, f.String("print")));
  f.Emit(ABx(Op::kLua50LoadK, 1, f.Number(1.5)));
  f.Emit(ABx(Op::kLua50LoadK, 2, f.String("x")));
  // B is the argument count plus one and C the result count plus one: 3 and 1 pass registers 1 and
  // 2 and keep no result. Return's B counts the same way, so 1 returns nothing.
  f.Emit(ABC(Op::kLua50Call, 0, 3, 1));
  f.Emit(ABC(Op::kLua50Return, 0, 1, 0));
  return Assemble(f, options);
}

}  // namespace

TEST(Lua50ChunkReaderTest, ReadsEveryFixtureWhole) {
  for (char const* name : {"closures.lub", "coroutines.lub", "for_generic.lub", "for_numeric.lub",
                           "metatables.lub", "tables.lub", "varargs.lub", "model-smoke/Smoke_Handler_onInit.lub"}) {
    std::string bytes = Lua50Fixture(name);
    // Stops here on an empty fixture, which would otherwise show up as a reading fault.
    ASSERT_FALSE(bytes.empty()) << name;
    EXPECT_EQ(ReadFault(bytes), Lua50Fault::kNone) << name;
  }
}

TEST(Lua50ChunkReaderTest, KeepsTextsAsRangesOfTheChunk) {
  std::string bytes = Lua50Fixture("model-smoke/Smoke_Handler_onInit.lub");
  Lua50Function main;
  Lua50Fault fault;
  ASSERT_TRUE(Lua50ChunkReader::Read(reinterpret_cast<unsigned char const*>(bytes.data()),
                                     static_cast<unsigned>(bytes.size()), main, fault));
  ASSERT_TRUE(main.oSource.bPresent);
  // The texts are offsets into the chunk, so its bytes must be kept for as long as they are
  // needed. The length leaves out the stored terminator.
  EXPECT_EQ(bytes.substr(main.oSource.iOffset, main.oSource.iLength), "Smoke_Handler_onInit");
  ASSERT_EQ(main.aFunctions.GetCount(), 1u);
  EXPECT_FALSE(main.aFunctions[0].oSource.bPresent);  // a nested function shares its parent's source
}

TEST(Lua50ChunkReaderTest, RefusesEveryTruncationOfEveryFixture) {
  for (char const* name : {"closures.lub", "for_generic.lub", "tables.lub", "varargs.lub"}) {
    std::string bytes = Lua50Fixture(name);
    // Tries each proper prefix, from no bytes to one byte short. Either fault will do, because a
    // cut can fall inside a field or leave a count larger than what remains.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
      Lua50Fault fault = ReadFault(bytes.substr(0, size));
      ASSERT_TRUE(fault == Lua50Fault::kTruncated || fault == Lua50Fault::kCount) << name << " cut at " << size;
    }
    // A chunk must end exactly where its main function ends; one extra byte is enough for a
    // refusal.
    EXPECT_EQ(ReadFault(bytes + '\0'), Lua50Fault::kTrailingBytes) << name;
  }
}

TEST(Lua50ChunkReaderTest, RefusesUnsupportedHeaderFields) {
  std::string good = SmallChunk({});
  struct Case {
    std::size_t offset;
    unsigned char value;
  } const cases[] = {
      {0, 0x1C},   // signature
      {3, 'b'},    // signature
      {4, 0x51},   // version
      {5, 0},      // big-endian
      {6, 8},      // sizeof(int)
      {7, 2},      // sizeof(size_t)
      {8, 8},      // sizeof(Instruction)
      {9, 7},      // opcode bits
      {10, 9},     // A bits
      {11, 8},     // B bits
      {12, 10},    // C bits
      {13, 2},     // sizeof(number)
      {14, 0x00},  // check number (low byte of the float: 31415926 stays, so change the exponent)
  };
  for (Case const& c : cases) {
    // Starts again from the good chunk, so that one header field is wrong at a time.
    std::string bytes = good;
    if (c.offset == 14) {
      // The check number fills bytes 14 to 17 and is replaced as a whole; this row's table value
      // is not used.
      float wrong = 2718281.0f;
      std::memcpy(&bytes[14], &wrong, 4);
    } else {
      bytes[c.offset] = static_cast<char>(c.value);
    }
    EXPECT_EQ(ReadFault(bytes), Lua50Fault::kHeader) << "offset " << c.offset;
  }
}

TEST(Lua50ChunkReaderTest, AcceptsEightByteSizesAndDoubles) {
  // The pairs are the size of size_t and of a number. 1.5 is exact as a float and as a double, so
  // all four layouts print the same.
  for (Lua50Asm::Options options : {Lua50Asm::Options{4, 4}, Lua50Asm::Options{8, 4}, Lua50Asm::Options{4, 8},
                                    Lua50Asm::Options{8, 8}}) {
    LuaTestState state;
    EXPECT_EQ(state.Run(SmallChunk(options)), "1.5\tx\n") << options.sizeT << "/" << options.numberSize;
  }
}

TEST(Lua50ChunkReaderTest, RefusesCountsTheBytesCannotHold) {
  using namespace Lua50Asm;
  std::string bytes = SmallChunk({});
  // The line-info count follows source (4 + 7 bytes), line defined (4) and four bytes: offset 37.
  std::size_t at = 18 + 4 + 7 + 4 + 4;
  // Both break careless size arithmetic: 0x7FFFFFFF entries of 4 bytes overflow 32 bits, and -1
  // taken as unsigned becomes 0xFFFFFFFF.
  std::int32_t huge = 0x7FFFFFFF, negative = -1;
  std::string withHuge = bytes, withNegative = bytes;
  std::memcpy(&withHuge[at], &huge, 4);
  std::memcpy(&withNegative[at], &negative, 4);
  EXPECT_EQ(ReadFault(withHuge), Lua50Fault::kCount);
  EXPECT_EQ(ReadFault(withNegative), Lua50Fault::kCount);

  // A string length past the end.
  std::string longSource = bytes;
  std::uint32_t length = 1000;
  // The source's length comes first after the 18-byte header.
  std::memcpy(&longSource[18], &length, 4);
  EXPECT_EQ(ReadFault(longSource), Lua50Fault::kCount);
}

TEST(Lua50ChunkReaderTest, RefusesUnknownConstantTypesAndMissingStringConstants) {
  using namespace Lua50Asm;
  Function f;
  f.constants.push_back({1, 0.0, ""});  // a boolean: 5.0 chunks have none
  f.Emit(ABC(Op::kLua50Return, 0, 1, 0));
  EXPECT_EQ(ReadFault(Assemble(f)), Lua50Fault::kConstantType);

  Function g;
  g.constants.push_back({4, 0.0, ""});
  g.Emit(ABC(Op::kLua50Return, 0, 1, 0));
  std::string bytes = Assemble(g);
  // Turn the string constant's length (1, for the bare terminator) into 0, "no string", and drop the byte.
  std::string const pattern("\x04\x01\x00\x00\x00\x00", 6);
  std::size_t at = bytes.find(pattern);
  ASSERT_NE(at, std::string::npos);
  // The explicit lengths keep the embedded zeros in both strings. Removing the terminator along
  // with the length keeps the following fields in step, so the constant itself is what gets
  // refused.
  bytes.replace(at, 6, std::string("\x04\x00\x00\x00\x00", 5));
  EXPECT_EQ(ReadFault(bytes), Lua50Fault::kConstantType);
}

TEST(Lua50ChunkReaderTest, RefusesNestingDeeperThanTheLimit) {
  using namespace Lua50Asm;
  // Builds from the inside out, wrapping the leaf depth times. The main function is not counted:
  // depth 0 is a lone function, and depth N holds N + 1 functions.
  auto nested = [](unsigned depth) {
    Function leaf;
    leaf.Emit(ABC(Op::kLua50Return, 0, 1, 0));
    for (unsigned k = 0; k < depth; ++k) {
      Function parent;
      parent.functions.push_back(leaf);
      parent.Emit(ABC(Op::kLua50Return, 0, 1, 0));
      leaf = parent;
    }
    return Assemble(leaf);
  };
  EXPECT_EQ(ReadFault(nested(Lua50ChunkReader::kMaxNesting)), Lua50Fault::kNone);
  EXPECT_EQ(ReadFault(nested(Lua50ChunkReader::kMaxNesting + 1)), Lua50Fault::kNesting);
  LuaTestState state;  // and what is read at the limit, Lua 5.1 takes
  EXPECT_EQ(state.Run(nested(Lua50ChunkReader::kMaxNesting)), "");
}

TEST(Lua50ChunkReaderTest, WidensFloatsToTheirShortestDecimal) {
  // A chunk of 4-byte numbers that returns its constants: each arrives as the literal its float
  // was made from, as the engine's own pushes do (LuaNumber).
  using namespace Lua50Asm;
  // A plain cast would turn the float of 0.1 into 0.10000000149011612. The list also covers exact
  // values, the smallest denormal, the largest finite float and an infinity.
  std::vector<double> const expected = {0.1, 0.25, -3.3, 16777216.0, 1e-45, 3.4028235e38, -HUGE_VAL};
  Function f;
  f.hasSource = true;
  f.source = "=constants";
  f.maxStack = static_cast<std::uint8_t>(expected.size() + 1);
  for (unsigned i = 0; i < expected.size(); ++i) f.Emit(ABx(Op::kLua50LoadK, i, f.Number(expected[i])));
  // Seven constants fill registers 0 to 6, so B is 8, the count plus one.
  f.Emit(ABC(Op::kLua50Return, 0, static_cast<unsigned>(expected.size()) + 1, 0));
  LuaTestState state;
  ASSERT_TRUE(state.Load(Assemble(f)));
  ASSERT_EQ(lua_pcall(state.L, 0, LUA_MULTRET, 0), 0);
  // The top equals the number of results only because nothing else was on the stack.
  ASSERT_EQ(lua_gettop(state.L), static_cast<int>(expected.size()));
  // Compares exactly, since a tolerance would hide the widening error.
  for (unsigned i = 0; i < expected.size(); ++i) EXPECT_EQ(lua_tonumber(state.L, static_cast<int>(i) + 1), expected[i]) << i;
}
