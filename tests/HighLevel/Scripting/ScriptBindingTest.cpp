// The reading and pushing rules every binding shares: each case pushes one script value and reads it
// back the way a binding would.

#include "HighLevel/Scripting/ScriptBinding.h"

#include <gtest/gtest.h>
#include <lua.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "HighLevel/AI/Handle.h"
#include "Support/Lua50Assembler.h"
#include "Support/LuaTestState.h"

namespace Veldra::EngineCore {
namespace {

using B = ScriptBinding;

class ScriptBindingTest : public ::testing::Test {
protected:
  // Leaves the value of the Lua expression as argument 1 of an otherwise empty stack.
  void Argument(char const* pExpression) {
    lua_settop(L, 0);
    std::string const sCode = std::string("return ") + pExpression;
    ASSERT_EQ(luaL_dostring(L, sCode.c_str()), 0) << pExpression;
    ASSERT_EQ(lua_gettop(L), 1) << pExpression;
  }

  // Pushes the float as a compiled 5.0 chunk's constant arrives in the state.
  void PushChunkConstant(float fValue) {
    using namespace Lua50Asm;
    Function f;
    f.hasSource = true;
    f.source = "=constant";
    f.Emit(ABx(Op::kLua50LoadK, 0, f.Number(fValue)));
    f.Emit(ABC(Op::kLua50Return, 0, 2, 0));
    ASSERT_TRUE(oState.Load(Assemble(f)));
    ASSERT_EQ(lua_pcall(L, 0, 1, 0), 0);
  }

  LuaTestState oState;
  lua_State* L = oState.L;
};

TEST_F(ScriptBindingTest, NumbersReadFromNumbersAndWholeNumericTextsOnly) {
  struct Case {
    char const* pValue;
    float fNumber;
  };
  for (Case const& oCase : {Case{"12", 12.0f}, Case{"'12'", 12.0f}, Case{"' 12 '", 12.0f}, Case{"'\\t-2.5e1\\n'", -25.0f},
                            Case{"'0x1F'", 31.0f}, Case{"'12ab'", 0.0f}, Case{"'abc'", 0.0f}, Case{"''", 0.0f},
                            Case{"'1,5'", 0.0f}, Case{"'0x'", 0.0f}, Case{"'1e'", 0.0f}, Case{"' '", 0.0f},
                            Case{"true", 0.0f}, Case{"nil", 0.0f}, Case{"{}", 0.0f},
                            // Every form the C library's reader knows.
                            Case{"'0x1.8p1'", 3.0f}, Case{"' -inf '", -HUGE_VALF}, Case{"'Infinity'", HUGE_VALF},
                            Case{"'nan'", NAN}, Case{"'1e400'", HUGE_VALF}, Case{"'infx'", 0.0f},
                            // Narrowed to a float: the double's extra digits are gone.
                            Case{"0.1", 0.1f}, Case{"4294967295", 4294967296.0f}}) {
    Argument(oCase.pValue);
    float const fRead = B::ReadNumber(L, 1);
    if (std::isnan(oCase.fNumber)) {
      EXPECT_TRUE(std::isnan(fRead)) << oCase.pValue;
    } else {
      EXPECT_EQ(fRead, oCase.fNumber) << oCase.pValue;
    }
  }
  lua_settop(L, 0);
  EXPECT_EQ(B::ReadNumber(L, 1), 0.0f) << "an absent argument";
}

TEST_F(ScriptBindingTest, IntegersTruncateTowardZeroAndNegativeIndicesFallOutOfRange) {
  struct Case {
    char const* pValue;
    int iInteger;
    unsigned int iUnsigned;
  };
  for (Case const& oCase : {Case{"2.9", 2, 2u}, Case{"-2.9", -2, 0xFFFFFFFEu}, Case{"-1", -1, 0xFFFFFFFFu},
                            Case{"'7'", 7, 7u}, Case{"0/0", 0, 0u},
                            // The unsigned form keeps the low 32 bits of the whole number.
                            Case{"2147483647", 2147483647, 0x80000000u}, Case{"1e30", 2147483647, 0u}}) {
    Argument(oCase.pValue);
    EXPECT_EQ(B::ReadInteger(L, 1), oCase.iInteger) << oCase.pValue;
    EXPECT_EQ(B::ReadUnsigned(L, 1), oCase.iUnsigned) << oCase.pValue;
  }
}

TEST_F(ScriptBindingTest, TextsReadNumbersInTheirFloatGFormAndNothingElse) {
  struct Case {
    char const* pValue;
    char const* pText;  // null: no text (length 0)
  };
  for (Case const& oCase : {Case{"'abc'", "abc"}, Case{"''", ""}, Case{"3", "3"}, Case{"0.5", "0.5"},
                            Case{"1234567", "1.23457e+06"}, Case{"100000000", "1e+08"},
                            // The float's form, not the double's: 0.1 as a float prints as 0.1.
                            Case{"0.1", "0.1"}, Case{"true", nullptr}, Case{"nil", nullptr}, Case{"{}", nullptr}}) {
    Argument(oCase.pValue);
    ConstString const sText = B::ReadText(L, 1);
    if (!oCase.pText) {
      EXPECT_EQ(static_cast<String const&>(sText).GetLength(), 0u) << oCase.pValue;
      EXPECT_EQ(sText.GetBuffer(), nullptr) << oCase.pValue;
      continue;
    }
    ASSERT_NE(sText.GetBuffer(), nullptr) << oCase.pValue;
    EXPECT_EQ(std::string(sText.GetBuffer()), oCase.pText) << oCase.pValue;
    // The length counts the terminator, so that the empty text is told from no text.
    EXPECT_EQ(static_cast<String const&>(sText).GetLength(), std::string(oCase.pText).size()) << oCase.pValue;
  }
  Argument("1234567");
  (void)B::ReadText(L, 1);
  EXPECT_EQ(lua_type(L, 1), LUA_TSTRING) << "the number is replaced by its text on the stack";
}

TEST_F(ScriptBindingTest, BooleansAreFalseOnlyForNilFalseAndAbsence) {
  struct Case {
    char const* pValue;
    bool bValue;
  };
  for (Case const& oCase : {Case{"0", true}, Case{"''", true}, Case{"'false'", true}, Case{"{}", true},
                            Case{"true", true}, Case{"false", false}, Case{"nil", false}}) {
    Argument(oCase.pValue);
    EXPECT_EQ(B::ReadBoolean(L, 1), oCase.bValue) << oCase.pValue;
  }
  lua_settop(L, 0);
  EXPECT_FALSE(B::ReadBoolean(L, 1));
}

TEST_F(ScriptBindingTest, OnlyALightUserValueIsAHandleAndItIsReadAtFullWidth) {
  struct Case {
    char const* pValue;
    int iType;
  };
  for (Case const& oCase : {Case{"nil", B::kArgumentNil}, Case{"false", B::kArgumentBoolean}, Case{"1", B::kArgumentNumber},
                            Case{"'1'", B::kArgumentString}, Case{"{}", B::kArgumentOther}, Case{"print", B::kArgumentOther}}) {
    Argument(oCase.pValue);
    EXPECT_EQ(B::GetArgumentType_Lua(L, 1), oCase.iType) << oCase.pValue;
    EXPECT_EQ(B::ReadHandleNumber(L, 1), 0u) << oCase.pValue;
  }
  lua_settop(L, 0);
  EXPECT_EQ(B::GetArgumentType_Lua(L, 1), B::kArgumentOther) << "an absent argument";
  lua_pushlightuserdata(L, reinterpret_cast<void*>(static_cast<std::uintptr_t>(0x100000001ull)));
  EXPECT_EQ(B::GetArgumentType_Lua(L, 1), B::kArgumentHandle);
  EXPECT_EQ(B::ReadHandleNumber(L, 1), 0x100000001ull) << "not folded onto entry 1";
  // Without a running game no value names an entry.
  lua_settop(L, 0);
  lua_pushlightuserdata(L, reinterpret_cast<void*>(static_cast<std::uintptr_t>(1)));
  EXPECT_EQ(B::ReadHandle(L, 1, Handle::kKindObject), nullptr);
}

// A float is pushed as the double of its shortest decimal: the same double as a compiled chunk's
// constant of that float, printed as that decimal, and read back by a binding as the same float.
TEST_F(ScriptBindingTest, NumbersArePushedAsTheDecimalsOfTheirFloats) {
  struct Case {
    float fValue;
    double dExpected;
    char const* pText;
  };
  for (Case const& oCase : {Case{0.1f, 0.1, "0.1"}, Case{1.0f / 3.0f, 0.33333334, "0.33333334"}, Case{1e-7f, 1e-7, "1e-07"},
                            Case{3.4e38f, 3.4e38, "3.4e+38"}, Case{16777217.0f, 16777216.0, "16777216"},
                            Case{-0.0f, -0.0, "-0"}, Case{0.5f, 0.5, "0.5"}, Case{-12.0f, -12.0, "-12"}}) {
    lua_settop(L, 0);
    B::PushNumber(L, oCase.fValue);
    EXPECT_EQ(lua_tonumber(L, 1), oCase.dExpected) << oCase.pText;
    EXPECT_EQ(std::signbit(lua_tonumber(L, 1)), std::signbit(oCase.dExpected)) << oCase.pText;
    PushChunkConstant(oCase.fValue);
    EXPECT_TRUE(lua_rawequal(L, 1, 2)) << oCase.pText << ": the chunk's constant is " << lua_tonumber(L, 2);
    lua_getglobal(L, "tostring");
    lua_pushvalue(L, 1);
    ASSERT_EQ(lua_pcall(L, 1, 1, 0), 0);
    EXPECT_STREQ(lua_tostring(L, -1), oCase.pText);
    float const fBack = B::ReadNumber(L, 1);
    EXPECT_EQ(std::memcmp(&fBack, &oCase.fValue, sizeof fBack), 0) << oCase.pText << ": the engine reads its own float";
  }
  lua_settop(L, 0);
  B::PushNumber(L, NAN);
  EXPECT_TRUE(std::isnan(lua_tonumber(L, -1)));
  B::PushNumber(L, -HUGE_VALF);
  EXPECT_EQ(lua_tonumber(L, -1), -HUGE_VAL);
  B::PushUnsigned(L, 0xFFFFFFFFu);
  EXPECT_EQ(lua_tonumber(L, -1), 4294967296.0);
  B::PushInteger(L, -1);
  EXPECT_EQ(lua_tonumber(L, -1), -1.0);
  B::PushText(L, String());
  EXPECT_STREQ(lua_tostring(L, -1), "") << "an empty text is pushed as the empty text, not nil";
}

TEST_F(ScriptBindingTest, ColourComponentsScaleBy255TruncatedAndClamped) {
  struct Case {
    float fComponent;
    unsigned char iByte;
  };
  for (Case const& oCase : {Case{1.2f, 255}, Case{1.0f, 255}, Case{0.5f, 127}, Case{-0.1f, 0}, Case{0.0f, 0},
                            Case{NAN, 0}}) {
    EXPECT_EQ(B::ColorComponentToByte(oCase.fComponent), oCase.iByte) << oCase.fComponent;
  }
  EXPECT_EQ(B::BuildColor(1.0f, 0.5f, 0.0f, 1.2f), 0xFF7F00FFu);
  EXPECT_FLOAT_EQ(B::ColorByteToComponent(127), 127.0f / 255.0f);
}

TEST_F(ScriptBindingTest, AnglesCrossWithSinglePrecisionFactors) {
  EXPECT_EQ(180.0f * B::kDegreesToRadians, 3.1415927f);
  // Euler triples cross negated, and come back.
  float const fIn = 90.0f * -B::kDegreesToRadians;
  EXPECT_EQ(fIn, -1.5707964f);
  EXPECT_NEAR(fIn * -B::kRadiansToDegrees, 90.0f, 1e-4f);
}

}  // namespace
}  // namespace Veldra::EngineCore
