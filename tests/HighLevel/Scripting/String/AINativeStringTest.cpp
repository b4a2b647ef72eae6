// The native callbacks of `string` where rows of the harness cannot show them: the formatter's
// warnings and bounds, results longer than any fixed buffer, texts split into a table, bytes above
// 127, the "C" conventions whatever the process locale, and the package's order of registration.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <clocale>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HighLevel/AI/AIStack.h"
#include "HighLevel/AI/AIVariable.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Scripting/AINativeAPI.h"
#include "HighLevel/Scripting/AINativeAPI_Registration.h"
#include "HighLevel/Scripting/NativeCalls.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "HighLevel/Scripting/String/AINativeAPI_String.h"
#include "LowLevel/Core/Array.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

namespace N = NativeString;
using namespace NativeTesting;

// Anything but exactly one non-null string becomes a marker text, so a wrong count or type shows
// up as a readable mismatch instead of a read of the wrong value member.
std::string TextOf(std::vector<VoxX::AIVariable> const& a) {
  return a.size() == 1 && a[0].IsString() && a[0].oValue.pString ? a[0].oValue.pString : "(not one text)";
}

class AINativeStringTest : public KernelTesting::KernelTest {};

TEST_F(AINativeStringTest, TheFormatterWarnsStaysInsideItsBuffersAndReadsOneValuePerConversion) {
  // Each case is called with the same single argument, the number 1. The warnings are compared
  // whole and in order, so an empty list means that none may appear.
  struct Case {
    char const* pFormat;
    std::string sResult;
    std::vector<std::string> aWarnings;
  };
  // Thirty digits overrun the conversion's length as well as its width, hence two warnings. The
  // width kept is 99: 98 spaces and the digit.
  std::string const sWide(30, '9');
  std::string const sWideFormat = "[%" + sWide + "d]";
  std::string const sManyFlags = "%" + std::string(25, '-') + "5d|";
  // Each row's format is a bare pointer, so the strings built above must outlive this array. In
  // "%d %d" the second conversion finds no value left and writes nothing, without a warning.
  Case const aCases[] = {
      {"%q", "", {"5:invalid option to `format'"}},
      {"50%", "50", {"5:invalid option to `format'"}},
      {"%d %d", "1 ", {}},
      // Two digits are kept.
      {"%123d", std::string(11, ' ') + "1", {"5:invalid format (width or precision too long)"}},
      {"%.123f", "1.000000000000", {"5:invalid format (width or precision too long)"}},
      {sWideFormat.c_str(),
       "[" + std::string(98, ' ') + "1]",
       {"5:invalid format (width or precision too long)", "5:invalid format (too long)"}},
      {sManyFlags.c_str(), "1    |", {"5:invalid format (too long)"}},
  };
  for (Case const& oCase : aCases) {
    // The list is global and keeps growing, so without this a case would also see the warnings of
    // those before it.
    KernelTesting::gWarnings.clear();
    EXPECT_EQ(TextOf(Call(Slot("string.format"), {Text(oCase.pFormat), Number(1)})), oCase.sResult) << oCase.pFormat;
    EXPECT_EQ(KernelTesting::gWarnings, oCase.aWarnings) << oCase.pFormat;
  }
  // Texts of 100 bytes and more go in whole without a precision, cut with one.
  std::string const sLong(300, 'x');
  EXPECT_EQ(TextOf(Call(Slot("string.format"), {Text("<%s>"), Text(sLong.c_str())})), "<" + sLong + ">");
  EXPECT_EQ(TextOf(Call(Slot("string.format"), {Text("<%.3s>"), Text(sLong.c_str())})), "<xxx>");
  // A nil argument formats as empty text, not as the word "nil".
  EXPECT_EQ(TextOf(Call(Slot("string.format"), {Text("<%s>"), Nil()})), "<>");
}

TEST_F(AINativeStringTest, LongTextsAreReversedWholeAndHighBytesReadSigned) {
  std::string sText(5000, 'a');
  // The cycling alphabet makes a misplaced byte visible, where 5000 equal letters would read the
  // same both ways. Index 4999 holds 'h' (4999 % 26 = 7), so the reversed text begins with 'h'.
  for (std::size_t i = 0; i < sText.size(); ++i) sText[i] = static_cast<char>('a' + i % 26);
  EXPECT_EQ(TextOf(Call(Slot("string.reverse"), {Text(sText.c_str())})), std::string(sText.rbegin(), sText.rend()));
  char const aHigh[] = {'a', static_cast<char>(200), '\0'};
  // Positions count from 0, so 1 names the second byte. Its value 200 comes back as 200 - 256 =
  // -56.
  EXPECT_EQ(Call(Slot("string.getByte"), {Text(aHigh), Number(1)})[0].oValue.fNumber, -56.0f);
}

// The rows of math and string, through the harness plug-in's table, pass under a locale that writes
// numbers with a decimal comma: every reading and writing of numbers keeps the "C" conventions.
TEST(AINativeRowsUnderAnotherLocaleTest, TheMathAndStringRowsPass) {
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
  // A failed ASSERT returns from the test at once. The destructor still puts the "C" locale back,
  // so later tests in the process do not inherit the German one.
  struct BackToC {
    ~BackToC() { std::setlocale(LC_ALL, "C"); }
  } oBackToC;
  void* pLibrary = dlopen(VOX_NATIVE_HARNESS_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(pLibrary, nullptr) << dlerror();
  // The compiler cannot check these casts: each signature has to match the function the plug-in
  // exports under that name.
  auto pPlugin = reinterpret_cast<VoxX::Plugin* (*)()>(dlsym(pLibrary, "GetPlugin"));
  auto pTable = reinterpret_cast<VoxX::AIEngineAPI* (*)()>(dlsym(pLibrary, "NativeHarnessTable"));
  auto pReset = reinterpret_cast<void (*)()>(dlsym(pLibrary, "NativeHarnessReset"));
  ASSERT_TRUE(pPlugin && pTable && pReset);
  // The reset has to come before the registration, which then fills the plug-in's own table with
  // the engine's callbacks.
  pReset();
  RegisterEngineCallbacks(pTable());
  VoxX::AIFunction const* pRun = pPlugin()->GetAIPackageAt(0)->GetFunctionAt(0);
  // The function is fetched by position, so its name is checked before it is called.
  ASSERT_STREQ(pRun->pName, "run");
  for (char const* pFile : {"math.rows", "string.rows"}) {
    std::ifstream oIn(std::string(VOX_SCRIPTING_TEST_DIR) + "/NativeRows/" + pFile);
    std::stringstream oRows;
    oRows << oIn.rdbuf();
    std::string const sRows = oRows.str();
    // A file that cannot be opened also reads as empty text, so a wrong path fails here instead of
    // passing with no rows run.
    ASSERT_FALSE(sRows.empty()) << pFile;
    std::vector<VoxX::AIVariable> const aResults = Call(pRun->pCallback, {Text(sRows.c_str())});
    ASSERT_EQ(aResults.size(), 2u);
    // The first result is 0 when the rows pass; the second is the text shown on a failure.
    EXPECT_EQ(aResults[0].oValue.fNumber, 0.0f) << pFile << ":\n" << aResults[1].oValue.pString;
  }
  // Must precede dlclose, after which every pointer obtained from the library is invalid.
  pReset();
  dlclose(pLibrary);
}

// The conversions of the "C" locale, whatever the process has set.
TEST_F(AINativeStringTest, NumbersReadAndFormatTheSameUnderAnotherLocale) {
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
  EXPECT_EQ(TextOf(Call(Slot("string.format"), {Text("%5.2f|%g|%e"), Number(3.14159f), Number(0.5f), Number(1500.0f)})),
            " 3.14|0.5|1.500000e+03");
  EXPECT_EQ(Call(Slot("string.toNumber"), {Text("1.5")})[0].oValue.fNumber, 1.5f);
  EXPECT_EQ(Call(Slot("string.toNumber"), {Text("0x1F")})[0].oValue.fNumber, 31.0f);
  // A text that is not a number gives no result at all, neither nil nor 0.
  EXPECT_TRUE(Call(Slot("string.toNumber"), {Text("1,5")}).empty());
  EXPECT_EQ(TextOf(Call(Slot("string.lower"), {Number(2.5f)})), "2.5");
  // A negative start counts from the end, so -3 is the first 'l' of "hello"; the last argument is
  // a length.
  EXPECT_EQ(TextOf(Call(Slot("string.getSubString"), {Text("hello"), Number(-3), Number(2)})), "ll");
  std::setlocale(LC_ALL, "C");
}

TEST_F(AINativeStringTest, ExplodeAppendsTheNonEmptyPiecesToTheTable) {
  ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
  Game* pGame = nullptr;
  ASSERT_TRUE(NewObject(pGame));
  oKernel.SetCurrentGame(pGame);
  Array<AIVariable> oList;
  oList.AddEmpty(1, true);
  oList.GetAt(0).SetStringValue(String("kept"));
  // The handle refers to oList itself, so what the callback appends can be read directly from the
  // local array.
  VoxX::AIVariable const t = HandleValue(pGame->GetAIStack()->CreateTemporaryHandle(Handle::kKindTable, &oList));
  // The text splits into "a", "", "b" and "". The two empty pieces are dropped, and the entry
  // already present makes three.
  EXPECT_TRUE(Call(Slot("string.explode"), {Text("a,,b,"), t, Text(",")})[0].oValue.bBoolean);
  ASSERT_EQ(oList.GetCount(), 3u);
  EXPECT_EQ(oList.GetAt(1).GetStringValue(), String("a"));
  EXPECT_EQ(oList.GetAt(2).GetStringValue(), String("b"));
  // Without a separator in the text the answer is false and the whole text is not appended, as the
  // unchanged count below confirms.
  EXPECT_FALSE(Call(Slot("string.explode"), {Text("abc"), t, Text(",")})[0].oValue.bBoolean);
  EXPECT_FALSE(Call(Slot("string.explode"), {Text("a,b"), HandleValue(0), Text(",")})[0].oValue.bBoolean);
  EXPECT_EQ(oList.GetCount(), 3u);
  // The kernel must let go of the game before the release, or it would be left holding a pointer
  // to a released object.
  oKernel.SetCurrentGame(nullptr);
  pGame->Release();
}

// string.findFirst, in slot 1086, comes last of the package.
TEST(AINativeStringRegistrationTest, FindFirstIsRegisteredLastOfTheStringPackage) {
  // Stands in for the engine's table and notes registrations in call order. Slots outside 1080 to
  // 1100 are ignored, because the same call registers other packages too.
  struct Recorder : VoxX::AIEngineAPI {
    void RegisterCallback(unsigned int iIdentifier, VoxX::AICallback pCallback) override {
      int const iSlot = VoxX::FindEngineFunctionSlot(iIdentifier);
      if (iSlot >= 1080 && iSlot <= 1100) aOrder.emplace_back(iSlot, pCallback);
    }
    std::vector<std::pair<int, VoxX::AICallback>> aOrder;
  } oRecorder;
  RegisterEngineCallbacks(&oRecorder);
  ASSERT_EQ(oRecorder.aOrder.size(), 21u);
  EXPECT_EQ(oRecorder.aOrder.front(), std::make_pair(1080, VoxX::AICallback(&N::IsEmpty)));
  // In plain slot order, position 6 would hold 1086. It holds 1087 because 1086 is put off to the
  // end.
  EXPECT_EQ(oRecorder.aOrder[6], std::make_pair(1087, VoxX::AICallback(&N::Explode)));
  EXPECT_EQ(oRecorder.aOrder.back(), std::make_pair(1086, VoxX::AICallback(&N::FindFirst)));
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
