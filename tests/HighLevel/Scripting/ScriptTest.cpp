/*
 * Checks script resources against files in a temporary folder, and the scans that read Lua text
 * and byte code. The resource tests write .lua and .lub files, ask the factory for a script by
 * name and compare what was loaded; a test that needs editor mode sets it before that request. The
 * scans and text utilities work on literals, often as tables whose rows pair an input with the
 * expected answer. Some output variables are filled beforehand, which shows that a call overwrites
 * them even when it answers false.
 */
#include "HighLevel/Scripting/Script.h"

#include <string>
#include <vector>

#include "LowLevel/Resource/TestKinds.h"
#include "Support/ScriptChunks.h"

namespace Veldra::EngineCore {
namespace {

using ResourceTesting::gResourceWarnings;
using Testing::kObjectGetTranslationChunk;

std::string ChunkText() { return Testing::ObjectGetTranslationChunk(); }

// The size is passed explicitly, so zero bytes inside the string reach the buffer; the byte code
// searches below depend on that.
Buffer BufferOf(std::string const& sBytes) {
  Buffer oBuffer;
  oBuffer.AddData(static_cast<unsigned int>(sBytes.size()), sBytes.data());
  return oBuffer;
}

// With the names in a standard vector, one EXPECT_EQ checks their count, order and spelling
// together.
std::vector<std::string> Names(Array<String> const& aNames) {
  std::vector<std::string> aOut;
  for (unsigned int i = 0; i < aNames.GetCount(); ++i) aOut.push_back(aNames[i].GetBuffer());
  return aOut;
}

class ScriptTest : public ResourceTesting::ResourceTestBase {
protected:
  void SetUp() override {
    ResourceTestBase::SetUp();
    Script::RegisterResourceKind(*oFactory);
  }
  // The cast is unchecked and holds only because kTypeScript is the kind requested. A null result
  // passes through, so the tests assert on it before use, and they release the script when done.
  Script* GetScript(char const* pName) {
    return static_cast<Script*>(oFactory->GetResource(Resource::kTypeScript, pName));
  }
};

// The resource -----------------------------------------------------------------------------------------

TEST_F(ScriptTest, EditorModeLoadsTextAndByteCodeFromTheScriptsFolder) {
  KernelSettings::SetMode(KernelSettings::kModeEditor);
  oTemp.Write("Pack/Resources/Scripts/Hero_Function_run.lua", "function Hero.run ( )\nend\n");
  oTemp.Write("Pack/Resources/Scripts/Hero_Function_run.lub", ChunkText());
  // The part of the name before the slash is the folder above Resources/Scripts:
  // Pack/Hero_Function_run is read from Pack/Resources/Scripts/Hero_Function_run.lua and .lub.
  Script* pScript = GetScript("Pack/Hero_Function_run");
  ASSERT_NE(pScript, nullptr);
  EXPECT_EQ(pScript->GetType(), Resource::kTypeScript);
  EXPECT_TRUE(pScript->CanBeSaved());
  EXPECT_STREQ(pScript->GetText().GetBuffer(), "function Hero.run ( )\nend\n");
  // This has to be an ASSERT: the memcmp below reads that many bytes and would run past a shorter
  // buffer.
  ASSERT_EQ(pScript->GetByteCode().GetDataSize(), sizeof(kObjectGetTranslationChunk));
  EXPECT_EQ(std::memcmp(pScript->GetByteCode().GetDataAt(0), kObjectGetTranslationChunk, sizeof(kObjectGetTranslationChunk)), 0);
  EXPECT_FALSE(pScript->HasBeenModified());
  pScript->Release();
}

// There is no SetMode call here, so the test relies on the mode in which the fixture starts.
TEST_F(ScriptTest, PlayerModeKeepsTheByteCodeAloneAndFallsBackToTheTextWithoutIt) {
  oTemp.Write("Resources/Scripts/WithChunk.lua", "function A.b ( )\nend\n");
  oTemp.Write("Resources/Scripts/WithChunk.lub", ChunkText());
  oTemp.Write("Resources/Scripts/TextOnly.lua", "function A.c ( )\nend\n");

  Script* pWithChunk = GetScript("WithChunk");
  ASSERT_NE(pWithChunk, nullptr);
  EXPECT_TRUE(pWithChunk->HasByteCode());
  EXPECT_FALSE(pWithChunk->HasText());

  Script* pTextOnly = GetScript("TextOnly");
  ASSERT_NE(pTextOnly, nullptr);
  EXPECT_FALSE(pTextOnly->HasByteCode());
  EXPECT_STREQ(pTextOnly->GetText().GetBuffer(), "function A.c ( )\nend\n");

  // Nothing at all still answers an empty script.
  Script* pMissing = GetScript("Missing");
  ASSERT_NE(pMissing, nullptr);
  EXPECT_FALSE(pMissing->HasText() || pMissing->HasByteCode());
  // Neither the fallback to the text nor the missing script has warned up to here, so the single
  // warning counted further down belongs to BadChunk.
  EXPECT_TRUE(gResourceWarnings.empty());

  // A chunk that does not read whole (here cut short) is dropped for the text, with a warning that
  // names the script.
  oTemp.Write("Resources/Scripts/BadChunk.lua", "function A.d ( )\nend\n");
  oTemp.Write("Resources/Scripts/BadChunk.lub", ChunkText().substr(0, 40));
  Script* pBadChunk = GetScript("BadChunk");
  ASSERT_NE(pBadChunk, nullptr);
  EXPECT_FALSE(pBadChunk->HasByteCode());
  EXPECT_STREQ(pBadChunk->GetText().GetBuffer(), "function A.d ( )\nend\n");
  ASSERT_EQ(gResourceWarnings.size(), 1u);
  EXPECT_EQ(gResourceWarnings[0], "5:LUA Error ! Unable to load buffer: BadChunk");

  pWithChunk->Release();
  pTextOnly->Release();
  pMissing->Release();
  pBadChunk->Release();
}

TEST_F(ScriptTest, TheTextIsReadWholeUpToAndIncludingAByte255) {
  KernelSettings::SetMode(KernelSettings::kModeEditor);
  // The file gets 20 bytes, up to the second "=" sign's successor " c =", and 16 come back: the
  // byte 255 at index 15 is the last one kept. Tab and carriage return come through unchanged. The
  // blank after \xff also ends the escape; a "c" directly behind it would be read as another hex
  // digit.
  oTemp.Write("Resources/Scripts/Odd.lua", std::string("a = 1 \t\r\n b = 2\xff c = 3", 20));
  Script* pScript = GetScript("Odd");
  ASSERT_NE(pScript, nullptr);
  EXPECT_EQ(std::string(pScript->GetText().GetBuffer()), std::string("a = 1 \t\r\n b = 2\xff", 16));
  pScript->Release();
}

TEST_F(ScriptTest, SavingWritesTheBareTextAndReloadReadsItBack) {
  KernelSettings::SetMode(KernelSettings::kModeEditor);
  oTemp.MakeFolder("Resources/Scripts");
  Script* pScript = static_cast<Script*>(oFactory->CreatePersistantResource(Resource::kTypeScript, "Hero_Handler_onInit"));
  ASSERT_NE(pScript, nullptr);
  pScript->SetText("function Hero.onInit ( )\nend");
  pScript->SetByteCode(BufferOf("compiled"));
  EXPECT_TRUE(pScript->HasBeenModified());
  ASSERT_TRUE(pScript->Save());
  EXPECT_FALSE(pScript->HasBeenModified());
  EXPECT_EQ(oTemp.Read("Resources/Scripts/Hero_Handler_onInit.lua"), "function Hero.onInit ( )\nend");
  // Saving writes the text alone. The byte code set above stays in memory, so the reload below
  // finds no .lub file and leaves the script without any.
  EXPECT_FALSE(oTemp.Exists("Resources/Scripts/Hero_Handler_onInit.lub"));

  pScript->SetText("changed");
  ASSERT_TRUE(pScript->Reload());
  EXPECT_STREQ(pScript->GetText().GetBuffer(), "function Hero.onInit ( )\nend");
  EXPECT_FALSE(pScript->HasByteCode());

  // The copy has byte code storage of its own: giving it a chunk must not make one appear in the
  // script it was copied from.
  Script oCopy(*pScript);
  oCopy.SetByteCode(BufferOf("other"));
  EXPECT_FALSE(pScript->HasByteCode());
  EXPECT_STREQ(oCopy.GetText().GetBuffer(), pScript->GetText().GetBuffer());
  pScript->Release();

  Script oNameless;
  EXPECT_FALSE(oNameless.Save());
  // The list is compared whole, so it also proves that the save and reload above gave no warning.
  // The failed save adds two, the general one first.
  EXPECT_EQ(gResourceWarnings, (std::vector<std::string>{"3:Trying to save a resource with no file name",
                                                         "3:Could not save script ''"}));
}

TEST_F(ScriptTest, AScriptThatCannotBeAllocatedIsReported) {
  std::vector<std::string> aErrors;
  // The callback is a lambda without captures and cannot reach a local vector. A static pointer
  // needs no capture, and it is set anew on each run.
  static std::vector<std::string>* pErrors;
  pErrors = &aErrors;
  Log::SetErrorCallback([](int iCategory, char const* pText) { pErrors->push_back(std::to_string(iCategory) + ":" + pText); });
  Memory::FailAllocations(1);
  EXPECT_EQ(oFactory->CreateTemporaryResource(Resource::kTypeScript), nullptr);
  Memory::FailAllocations(0);
  // The callback has to go before aErrors does, or a later error would be written through a
  // dangling pointer.
  Log::SetErrorCallback(nullptr);
  EXPECT_EQ(aErrors, std::vector<std::string>{"0:Not enougth memory to allocate script"});
  EXPECT_EQ(gResourceWarnings, std::vector<std::string>{"0:Cannot allocate memory for a resource"});
}

// Byte code scans --------------------------------------------------------------------------------------

TEST_F(ScriptTest, TheByteCodeScanFindsBothPartsOfAnAPICall) {
  Script oScript;
  oScript.SetByteCode(BufferOf(ChunkText()));
  StringHashTable<unsigned int> oNames;
  oNames.Add("object", 5u);
  unsigned int iCount = oScript.FindStringsInByteCode(oNames);
  // The count equals the size of the table although "object" was put in before the scan, because
  // the scan meets that name too.
  EXPECT_EQ(iCount, oNames.GetCount());
  ASSERT_NE(oNames.Get("getTranslation"), nullptr);
  EXPECT_EQ(*oNames.Get("getTranslation"), 0u);
  EXPECT_EQ(*oNames.Get("object"), 5u) << "a name already present keeps its value";
  // Bytes other than letters and digits are skipped inside a run.
  EXPECT_NE(oNames.Get("SmokemainonLoop"), nullptr);
  EXPECT_EQ(oNames.Get("object.getTranslation"), nullptr);

  Script oLong;
  // A run of 600 letters gives one name of the maximum length; the rest of the run is not reported
  // as a second name.
  oLong.SetByteCode(BufferOf(std::string(600, 'a') + std::string(1, '\0')));
  StringHashTable<unsigned int> oLongNames;
  EXPECT_EQ(oLong.FindStringsInByteCode(oLongNames), 1u);
  EXPECT_EQ(oLongNames.GetKeyAt(0)->GetLength(), Script::kMaxByteCodeStringLength);
}

TEST_F(ScriptTest, FindingTextInTheByteCode) {
  Script oScript;
  oScript.SetByteCode(BufferOf(std::string("abc\0object\0object", 17)));
  struct Case {
    char const* pText;
    unsigned int iStart;
    int iLength;
    // Counted from iStart and not from the start of the buffer; -1 when the text is not found.
    int iExpected;
  };
  // In the 17 bytes "object" stands at 4 and at 11. From 5 the answer is therefore 11 - 5 = 6.
  // From 4, a range of 5 bytes cannot hold the six letters while 6 just can. A length of -1 or one
  // beyond the end searches to the end, and a start at or past the end finds nothing, as does an
  // empty text.
  Case const aCases[] = {
      {"object", 0, -1, 4}, {"object", 5, -1, 6},  {"object", 4, 5, -1}, {"object", 4, 6, 0},
      {"object", 0, 1000, 4}, {"abc", 17, -1, -1}, {"abc", 18, -1, -1}, {"", 0, -1, -1}, {"xyz", 0, -1, -1},
  };
  for (Case const& c : aCases) {
    EXPECT_EQ(oScript.FindTextInByteCode(c.pText, c.iStart, c.iLength), c.iExpected)
        << c.pText << " from " << c.iStart << " within " << c.iLength;
  }
}

// Text utilities ---------------------------------------------------------------------------------------

TEST_F(ScriptTest, StrippingDropsCommentsAndBlanksButKeepsStringsAndLines) {
  struct Case {
    char const* pText;
    char const* pStripped;
  };
  // A blank survives only where it keeps two words apart. An escaped quote does not end its
  // string, so the dashes after it are kept. The newline inside a block comment stays, which
  // preserves line numbers, while one final newline is dropped. The text "x", which has no newline
  // at all, gives an empty result.
  Case const aCases[] = {
      {"a  =  b\n", "a=b"},
      {"x   y\n", "x y"},
      {"f ( x )\n", "f(x)"},
      {"s = \"a -- b\"\n", "s=\"a -- b\""},
      {"s = \"a \\\" -- b\" c\n", "s=\"a \\\" -- b\"c"},
      {"s = 'it''s'\n", "s='it''s'"},
      {"a = 1 -- note\nb = 2\n", "a=1\nb=2"},
      {"a --[[ one\ntwo ]] b\n", "a\nb"},
      {"\tlocal x\r\n", "local x"},
      {"\tlocal x\r\n\n", "local x\n"},
      {"x", ""},
      {"", ""},
  };
  for (Case const& c : aCases) {
    EXPECT_STREQ(Script::BuildStrippedText(c.pText).GetBuffer(), c.pStripped) << c.pText;
  }
}

TEST_F(ScriptTest, TheDeclarationGivesItsTableNameAndParameters) {
  String sText = "function Hero.onSensor ( nSensorID, _x2 , hOther )\n  return a\nend\n";
  String sTable, sName;
  Array<String> aParameters;
  EXPECT_TRUE(Script::FindFunctionMetatable(sText, sTable));
  EXPECT_STREQ(sTable.GetBuffer(), "Hero");
  EXPECT_TRUE(Script::FindFunctionName(sText, sName));
  EXPECT_STREQ(sName.GetBuffer(), "onSensor");
  EXPECT_TRUE(Script::FindFunctionParameters(sText, aParameters));
  EXPECT_EQ(Names(aParameters), (std::vector<std::string>{"nSensorID", "_x2", "hOther"}));

  EXPECT_TRUE(Script::FindFunctionName("function Hero.run(a)", sName));
  EXPECT_STREQ(sName.GetBuffer(), "run");
  // An empty list answers false and also clears the names left by the previous call.
  EXPECT_FALSE(Script::FindFunctionParameters("function Hero.run ( )", aParameters));
  EXPECT_TRUE(aParameters.IsEmpty());
  // The dots are not listed as a parameter; the answer is true because of "a".
  EXPECT_TRUE(Script::FindFunctionParameters("function Hero.run ( a, ... )", aParameters));
  EXPECT_EQ(Names(aParameters), std::vector<std::string>{"a"});
  EXPECT_TRUE(Script::FindFunctionParameters(("function Hero.run ( " + std::string(70, 'p') + " )").c_str(), aParameters));
  EXPECT_EQ(aParameters[0].GetLength(), Script::kMaxIdentifierLength);

  EXPECT_FALSE(Script::FindFunctionMetatable("local function run ( )", sTable));
  EXPECT_FALSE(Script::FindFunctionName("function Hero.run", sName)) << "no parenthesis";
  EXPECT_FALSE(Script::FindFunctionMetatable("", sTable));
}

TEST_F(ScriptTest, ReturnsCountTheValuesOfTheWidestReturn) {
  struct Case {
    char const* pText;
    unsigned int iCount;
  };
  // In the first row the comma inside f(b, c) does not count, so that return has 2 values, and the
  // bare return after it does not lower the result. The keyword must be a whole word: "myreturn"
  // and "returns" are passed over, but a closing parenthesis may stand right before it.
  Case const aCases[] = {
      {"function A.f ( )\n  if x then return a, f(b, c)\n  end\n  return\nend", 2},
      {"return", 0},
      {"return x", 1},
      {"x = 1\n\treturn a, b, c\r\n", 3},
      {"myreturn a, b\nreturns(c)", 0},
      {"f()return a,b", 2},
  };
  for (Case const& c : aCases) {
    // The 99 shows that the count is written even when the answer is false.
    unsigned int iCount = 99;
    EXPECT_EQ(Script::FindFunctionReturns(c.pText, iCount), c.iCount > 0) << c.pText;
    EXPECT_EQ(iCount, c.iCount) << c.pText;
  }
}

TEST_F(ScriptTest, LocalVariablesAndLoopVariablesAreListedOnce) {
  Array<String> aNames;
  EXPECT_TRUE(Script::FindLocalVariables("local a, b = 1, 2\nlocal a\nfor i = 1, 3 do\nfor k, v in t do\n"
                                         "local\tc\nnolocal d\nformat(e)\nend",
                                         aNames));
  // Names from local statements come first and loop variables after them, so "c" precedes "i"
  // although it is declared later. A for statement gives only its first name, which is why "v" is
  // absent.
  EXPECT_EQ(Names(aNames), (std::vector<std::string>{"a", "b", "c", "i", "k"}));
  EXPECT_FALSE(Script::FindLocalVariables("x = 1", aNames));
  EXPECT_TRUE(aNames.IsEmpty());
}

TEST_F(ScriptTest, AnEmptyBodyHasOnlyBlanksBetweenTheParameterListAndTheLastEnd) {
  struct Case {
    char const* pText;
    bool bAnswer;
    bool bEmpty;
  };
  // A comment counts as blank. The last two rows have no body to judge: one lacks a parameter
  // list, and in the other the last "end" stands before the parenthesis.
  Case const aCases[] = {
      {"function A.f ( )\n\t-- nothing yet\nend\n", true, true},
      {"function A.f ( )\n  x = 1\nend\n", true, false},
      {"function A.f\nend\n", false, false},
      {"end ( )", false, false},
  };
  for (Case const& c : aCases) {
    // Starting from the opposite value proves that the flag is written in every row, including
    // those that answer false.
    bool bEmpty = !c.bEmpty;
    EXPECT_EQ(Script::FindIfBodyIsEmpty(c.pText, bEmpty), c.bAnswer) << c.pText;
    EXPECT_EQ(bEmpty, c.bEmpty) << c.pText;
  }
}

TEST_F(ScriptTest, RenamingTheFunctionOrItsTable) {
  Script oScript;
  EXPECT_FALSE(oScript.ReplaceFunctionName("x"));
  EXPECT_FALSE(oScript.ReplaceFunctionMetatable("x"));
  oScript.SetText("function Hero.onInit ( )\n  Hero.count = 1\nend");
  EXPECT_TRUE(oScript.ReplaceFunctionMetatable("Villain"));
  EXPECT_TRUE(oScript.ReplaceFunctionName("onStart"));
  // Only the declaration is rewritten; Hero.count in the body keeps the old table name.
  EXPECT_STREQ(oScript.GetText().GetBuffer(), "function Villain.onStart ( )\n  Hero.count = 1\nend");
  String sTable;
  EXPECT_TRUE(oScript.FindFunctionMetatable(sTable));
  EXPECT_STREQ(sTable.GetBuffer(), "Villain");

  // Without a table and a dot in the declaration the renaming is refused and the text stays
  // untouched.
  oScript.SetText("function onInit ( )");
  EXPECT_FALSE(oScript.ReplaceFunctionName("x"));
  EXPECT_STREQ(oScript.GetText().GetBuffer(), "function onInit ( )");
}

}  // namespace
}  // namespace Veldra::EngineCore
