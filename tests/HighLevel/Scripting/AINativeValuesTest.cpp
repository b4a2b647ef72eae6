// Plug-in values as the engine's native callbacks read and write them, the float-to-integer helper,
// and the string pool.

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "HighLevel/AI/AIStack.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Scripting/AINativeStringPool.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Memory.h"
#include "Support/MemoryBaseline.h"
#include "VoxX/VoxXSDK.h"

namespace Veldra::EngineCore {
namespace {

VoxX::AIVariable Text(char const* p) {
  VoxX::AIVariable o{};
  o.SetStringValue(p);
  return o;
}
VoxX::AIVariable Number(float f) { return VoxX::AIVariable::Number(f); }
VoxX::AIVariable Handle(unsigned int i) {
  VoxX::AIVariable o{};
  o.SetHandleValue(i);
  return o;
}
VoxX::AIVariable Boolean(bool b) {
  VoxX::AIVariable o{};
  o.SetBooleanValue(b);
  return o;
}

TEST(AINativeValueTest, TheValueKeepsItsLayout) {
  static_assert(sizeof(VoxX::AIVariable) == 16);
  static_assert(offsetof(VoxX::AIVariable, iType) == 0);
  static_assert(offsetof(VoxX::AIVariable, oValue) == 8);
  VoxX::AIVariable o;
  std::memset(&o, 0xEE, sizeof o);
  o.SetHandleValue(7);
  unsigned char aBytes[16];
  std::memcpy(aBytes, &o, sizeof aBytes);
  EXPECT_EQ(aBytes[0], 0x80);
  std::uint64_t iWord;
  std::memcpy(&iWord, aBytes + 8, 8);
  EXPECT_EQ(iWord, 7u);  // the upper word of a handle is 0
  o.SetNumberValue(3);
  EXPECT_TRUE(o.IsNumber());
  EXPECT_EQ(o.oValue.fNumber, 3.0f);
  o.SetType(VoxX::AIVariable::kTypeString);
  EXPECT_TRUE(o.HasType(VoxX::AIVariable::kTypeString));
  o.SetNil();
  EXPECT_TRUE(o.IsNil());
  EXPECT_EQ(o.GetHandleValue(), 0u);
}

// Reading arguments, the same under a locale that writes decimals with a comma.
class AINativeReadTest : public ::testing::TestWithParam<char const*> {
protected:
  void SetUp() override {
    sPrevious = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, GetParam())) GTEST_SKIP() << GetParam() << " is not installed";
  }
  void TearDown() override { std::setlocale(LC_ALL, sPrevious.c_str()); }
  std::string sPrevious;
};

TEST_P(AINativeReadTest, NumbersTextsAndBooleansReadAsTheirTwinsDo) {
  struct Case {
    VoxX::AIVariable oValue;
    float fNumber;
  };
  Case const aNumbers[] = {
      {Text(" 12.5 "), 12.5f}, {Text("12.5a"), 0.0f}, {Text(""), 0.0f},   {Text(nullptr), 0.0f}, {Text("1e3\n"), 1000.0f},
      {Number(-2.25f), -2.25f}, {Boolean(true), 0.0f}, {Handle(3), 0.0f}, {VoxX::AIVariable{}, 0.0f},
  };
  for (Case const& oCase : aNumbers) EXPECT_EQ(NativeVariableToFloat(oCase.oValue), oCase.fNumber);
  float fKept = 9.0f;
  EXPECT_FALSE(StringToFloatStrict("12,5", fKept));
  EXPECT_EQ(fKept, 9.0f);

  EXPECT_STREQ(NativeVariableToString(Number(0.5f)), "0.5");
  EXPECT_STREQ(NativeVariableToString(Number(100000.0f)), "100000");
  EXPECT_STREQ(NativeVariableToString(Number(1234567.0f)), "1.23457e+06");
  EXPECT_STREQ(NativeVariableToString(Text(nullptr)), "");
  EXPECT_EQ(NativeVariableToString(Boolean(true)), nullptr);
  EXPECT_EQ(NativeVariableToString(VoxX::AIVariable{}), nullptr);

  VoxX::AIVariable const aArguments[] = {Number(0.0f), VoxX::AIVariable{}, Text(""), Boolean(false), Handle(2)};
  NativeArguments oArguments(5, aArguments);
  EXPECT_TRUE(oArguments.GetBoolean(0));   // the number 0
  EXPECT_FALSE(oArguments.GetBoolean(1));  // nil
  EXPECT_TRUE(oArguments.GetBoolean(2));   // the empty text
  EXPECT_FALSE(oArguments.GetBoolean(3));
  EXPECT_FALSE(oArguments.GetBoolean(5));  // past the count: nil
  EXPECT_TRUE(oArguments[7].IsNil());
  int const aTypes[] = {2, 0, 3, 1, 4, 0};
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(GetArgumentType_Native(5, aArguments, i), aTypes[i - 1]) << i;
  VoxX::AIVariable oOdd{};
  oOdd.SetType(0x42);
  EXPECT_EQ(GetArgumentType_Native(1, &oOdd, 1), -1);
  EXPECT_EQ(NativeArguments(-3, aArguments).GetCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Locales, AINativeReadTest, ::testing::Values("C", "de_DE.UTF-8"));

TEST(AINativeIntegerTest, NumbersBecomeUnsignedIntegersAsTheTwinsMakeThem) {
  struct Case {
    float fValue;
    unsigned int iValue;
  };
  float const fInfinity = std::numeric_limits<float>::infinity();
  Case const aCases[] = {
      {-1.0f, 4294967295u}, {2.9f, 2u},          {-2.9f, 4294967294u}, {3e9f, 3000000000u},  {std::nanf(""), 0u},
      {fInfinity, 0u},      {-fInfinity, 0u},    {4294967296.0f, 0u},  {4294967808.0f, 512u}, {1e30f, 0u},
      {-1e30f, 0u},         {9.3e18f, 0u},       {0.0f, 0u},
  };
  for (Case const& oCase : aCases) EXPECT_EQ(NativeFloatToUInt32(oCase.fValue), oCase.iValue) << oCase.fValue;
  EXPECT_EQ(NativeFloatToUInt8(300.0f), 44u);
  EXPECT_EQ(NativeFloatToUInt16(70000.0f), 4464u);
  EXPECT_EQ(NativeFloatToUInt8(-1.0f), 255u);
  // Twins agree inside the int range.
  for (float f : {-2147483520.0f, -65536.5f, -1.5f, 0.75f, 12345.9f, 2147483520.0f}) {
    EXPECT_EQ(NativeFloatToUInt32(f), static_cast<unsigned int>(Math::FloatToInt(f))) << f;
  }
}

class AINativePoolTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    Log::SetErrorCallback(&RecordError);
    gErrors.clear();
  }
  void TearDown() override {
    Log::SetErrorCallback(nullptr);
    KernelTest::TearDown();
  }
  static void RecordError(int iCategory, char const* pText) { gErrors.push_back(std::to_string(iCategory) + ":" + pText); }
  static inline std::vector<std::string> gErrors;
};

TEST_F(AINativePoolTest, TheWholePoolCanBeTakenOneByteMoreFailsWithTheMessage) {
  char* pWhole = AIVariableStringPool::Take(AIVariableStringPool::kSize);
  ASSERT_NE(pWhole, nullptr);
  pWhole[0] = pWhole[AIVariableStringPool::kSize - 1] = 'x';
  EXPECT_EQ(AIVariableStringPool::Take(AIVariableStringPool::kSize + 1), nullptr);
  EXPECT_EQ(gErrors, (std::vector<std::string>{
                         "1:VoxX::AIVariable::StringPool overflow: 524289 bytes requested, only 524288 available"}));
  // The ring starts again from its beginning when the rest does not hold a request.
  EXPECT_EQ(AIVariableStringPool::Take(16), pWhole);
  char const aBytes[] = {'a', 'b', 'c'};
  EXPECT_STREQ(AIVariableStringPool::Copy(1, aBytes), "");
  EXPECT_STREQ(AIVariableStringPool::Copy(3, aBytes), "ab");
  EXPECT_EQ(AIVariableStringPool::Copy(0, aBytes), nullptr);
  EXPECT_EQ(AIVariableStringPool::Copy(3, nullptr), nullptr);
  EXPECT_EQ(AIVariableStringPool::Copy(nullptr), nullptr);
  EXPECT_STREQ(AIVariableStringPool::Copy("kept"), "kept");
}

// A text result too long for the pool is the empty text, never a null pointer under the text type.
TEST_F(AINativePoolTest, AnOverflowedTextResultReadsEmpty) {
  std::string const sLong(AIVariableStringPool::kSize, 'y');  // with its terminator, one byte too many
  VoxX::AIVariable oResult{};
  SetNativeResultString(oResult, sLong.c_str());
  EXPECT_TRUE(oResult.IsString());
  ASSERT_NE(oResult.oValue.pString, nullptr);
  EXPECT_STREQ(oResult.oValue.pString, "");
  EXPECT_EQ(gErrors, (std::vector<std::string>{
                         "1:VoxX::AIVariable::StringPool overflow: 524289 bytes requested, only 524288 available"}));
  SetNativeResultString(oResult, nullptr);
  EXPECT_STREQ(oResult.oValue.pString, "");
  std::string const sFits(AIVariableStringPool::kSize - 1, 'z');
  SetNativeResultString(oResult, sFits.c_str());
  EXPECT_EQ(std::string(oResult.oValue.pString), sFits);
}

// Within a plug-in call nothing the pool handed out is written over before the outermost call ends,
// whatever the call asks for: texts that together pass the ring, one larger than the ring, numbers
// formatted after them, and what a nested call takes. Blocks set aside for the call are freed once
// it has ended and its results have been read.
TEST_F(AINativePoolTest, WhatACallIsHandedStaysWholeUntilItEnds) {
  std::string const aTexts[] = {std::string(200000, 'a'), std::string(200000, 'b'), std::string(200000, 'c'),
                                std::string(AIVariableStringPool::kSize + 1000, 'd')};
  Testing::CounterDelta const oBefore;
  AIVariableStringPool::Take(AIVariableStringPool::kSize - 100);  // the ring close to its end
  AIVariableStringPool::BeginCall();
  std::vector<char const*> aCopies;
  for (std::string const& sText : aTexts) aCopies.push_back(AIVariableStringPool::Copy(sText.c_str()));
  std::vector<char const*> aNumbers;
  for (int i = 0; i < 20000; ++i) aNumbers.push_back(FloatToPooledString(static_cast<float>(i)));
  AIVariableStringPool::BeginCall();  // a plug-in function called from within the call
  VoxX::AIVariable oNested{};
  SetNativeResultString(oNested, aTexts[1].c_str());
  AIVariableStringPool::EndCall();
  AIVariableStringPool::ReleaseEndedCall();
  AIVariableStringPool::EndCall();
  // Ended, its results not read yet.
  for (std::size_t i = 0; i < aCopies.size(); ++i) {
    ASSERT_NE(aCopies[i], nullptr) << i;
    EXPECT_TRUE(aTexts[i] == aCopies[i]) << "text " << i << " overwritten";
  }
  for (int i = 0; i < 20000; ++i) {
    ASSERT_NE(aNumbers[i], nullptr);
    EXPECT_EQ(std::string(aNumbers[i]), std::to_string(i)) << "number " << i << " overwritten";
  }
  EXPECT_TRUE(aTexts[1] == oNested.oValue.pString);
  EXPECT_TRUE(gErrors.empty());
  AIVariableStringPool::ReleaseEndedCall();
  EXPECT_EQ(oBefore.Count(), 0) << "blocks set aside for the call outlive it";
  EXPECT_EQ(oBefore.Size(), 0);

  // A call that asks for less than the ring sets nothing aside, and between calls the ring comes
  // round as before.
  {
    AIVariableStringPool::CallScope oCall;
    char const* pFirst = AIVariableStringPool::Copy(aTexts[0].c_str());
    char const* pSecond = AIVariableStringPool::Copy(aTexts[1].c_str());
    EXPECT_EQ(oBefore.Count(), 0);
    EXPECT_TRUE(aTexts[0] == pFirst);
    EXPECT_TRUE(aTexts[1] == pSecond);
  }
  char* pWhole = AIVariableStringPool::Take(AIVariableStringPool::kSize);
  EXPECT_EQ(AIVariableStringPool::Take(1), pWhole);
  EXPECT_EQ(oBefore.Count(), 0);

  // A heap with no room for a block set aside: no text, with the message.
  {
    AIVariableStringPool::CallScope oCall;
    AIVariableStringPool::Take(AIVariableStringPool::kSize);
    Memory::FailAllocations(1);
    EXPECT_EQ(AIVariableStringPool::Take(16), nullptr);
    Memory::FailAllocations(0);
  }
  EXPECT_EQ(gErrors, (std::vector<std::string>{
                         "1:VoxX::AIVariable::StringPool overflow: 16 bytes requested, only 524288 available"}));
  EXPECT_EQ(oBefore.Count(), 0);
}

// Pointers are 64-bit: a text that lies above 4 GiB is read and copied whole.
TEST_F(AINativePoolTest, ATextAbove4GiBIsCopiedWhole) {
  // A hint well above 4 GiB, outside the sanitizers' shadow; the kernel maps near it.
  void* pWanted = reinterpret_cast<void*>(std::uintptr_t{0x300000000000});
  void* pPage = mmap(pWanted, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(pPage, MAP_FAILED);
  ASSERT_GT(reinterpret_cast<std::uintptr_t>(pPage), std::uintptr_t{0xFFFFFFFF});
  std::strcpy(static_cast<char*>(pPage), "far away");
  VoxX::AIVariable const oArgument = Text(static_cast<char const*>(pPage));
  EXPECT_EQ(NativeVariableToString(oArgument), pPage);
  VoxX::AIVariable oResult{};
  SetNativeResultString(oResult, NativeVariableToString(oArgument));
  munmap(pPage, 4096);
  EXPECT_STREQ(oResult.oValue.pString, "far away");
}

// Handles resolve through the current game's table, to an entry of the expected kind holding an item.
TEST_F(AINativePoolTest, HandlesResolveOnlyToAFilledEntryOfTheirKind) {
  ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
  Game* pGame = nullptr;
  ASSERT_TRUE(NewObject(pGame));
  oKernel.SetCurrentGame(pGame);
  int iItem = 0;
  AIStack* pStack = pGame->GetAIStack();
  unsigned int const iObject = pStack->CreateTemporaryHandle(Handle::kKindObject, &iItem);
  unsigned int const iEmpty = pStack->CreateTemporaryHandle(Handle::kKindObject, nullptr);
  VoxX::AIVariable const aArguments[] = {Handle(iObject), Handle(0), Handle(iEmpty + 1), Handle(iEmpty), Number(float(iObject))};
  NativeArguments oArguments(5, aArguments);
  EXPECT_EQ(oArguments.GetHandle(0, Handle::kKindObject), &iItem);
  EXPECT_EQ(oArguments.GetHandle(0, Handle::kKindScene), nullptr);  // another kind
  for (unsigned int i = 1; i < 6; ++i) EXPECT_EQ(oArguments.GetHandle(i, Handle::kKindObject), nullptr) << i;

  VoxX::AIVariable oResult{};
  SetNativeResultHandle(oResult, Handle::kKindScene, &iItem);
  EXPECT_TRUE(oResult.IsHandle());
  EXPECT_EQ(oResult.oValue.iHandle, iEmpty + 1);
  SetNativeResultHandle(oResult, Handle::kKindScene, nullptr);
  EXPECT_TRUE(oResult.IsNil());
  oKernel.SetCurrentGame(nullptr);
  EXPECT_EQ(oArguments.GetHandle(0, Handle::kKindObject), nullptr);  // no game runs
  pGame->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore
