/*
 * Checks how AI models are stored in binary files, in both directions. Some tests build a model
 * through its setters, save it and compare the resulting bytes; others write hand-built bytes and
 * inspect the model that GetModel returns. In versions 5 to 9 a file holds an eight-byte header, a
 * model word, counted lists of variables, functions and states, the initial state name and a
 * counted list of handlers, with each list entry in a section that starts with its size. Versions
 * 1 to 4 hold separate base and meta lists instead, which LegacyFile builds. Model and script
 * files must be in place before GetModel runs, and a test releases its model before it fetches the
 * same name again.
 */
#include "HighLevel/AI/AIModel.h"

#include "HighLevel/AI/AIModelTesting.h"
#include "HighLevel/Xml/XMLObject.h"

namespace Veldra::EngineCore {
namespace {

using AIModelTesting::Bytes;
using AIModelTesting::ModelFile;

// Adds the helpers that only the file tests need. Reading and writing of model and script files,
// GetModel and Warned come from the base fixture.
class AIModelFileTest : public AIModelTesting::AIModelTestBase {
protected:
  // The cast relies on the requested type being kTypeAIModel. The caller must check the result for
  // null and release it when done.
  AIModel* CreateModel(char const* pName) {
    return static_cast<AIModel*>(oFactory->CreatePersistantResource(Resource::kTypeAIModel, pName));
  }
  std::string XMLText(AIVariable const& oValue) const {
    String sText;
    if (oValue.GetXMLValue()) oValue.GetXMLValue()->DumpToString(sText);
    // Returning a std::string copies the characters, so the result stays valid after the local
    // sText is destroyed.
    return sText.GetBuffer();
  }
  // True only if the load gave no model and also logged the corruption warning for this very name,
  // so a load that fails for another reason does not count as a refusal.
  bool RefusedAsCorrupted(char const* pName) {
    // Callers run this in loops with the same file name, so a warning left from the previous round
    // would otherwise satisfy the check.
    ResourceTesting::gResourceWarnings.clear();
    AIModel* pModel = GetModel(pName);
    // A damaged file that loads after all still hands over a reference, which must be given back
    // before the failure is reported.
    if (pModel) pModel->Release();
    return !pModel && Warned(std::string("3:Trying to load corrupted resource file '") + pName + "'");
  }
};

// Saving ---------------------------------------------------------------------------------------------------

TEST_F(AIModelFileTest, AnEmptyModelSavesAsThirtyTwoBytes) {
  AIModel* pModel = CreateModel("Empty");
  ASSERT_NE(pModel, nullptr);
  ASSERT_TRUE(pModel->Save());
  EXPECT_FALSE(pModel->HasBeenModified());
  // The header takes 8 bytes, the model word and the counts of variables, functions and states 16,
  // the empty initial state name 4 and the handler count 4, which gives 32. An empty string thus
  // still occupies four bytes.
  std::string sExpected = Bytes::Header(9).U32(0).U32(0).U32(0).U32(0).Str("").U32(0).sData;
  EXPECT_EQ(sExpected.size(), 32u);
  EXPECT_EQ(ReadModel("Empty"), sExpected);
  pModel->Release();
}

TEST_F(AIModelFileTest, ANumberVariableSavesItsFieldsInItsSection) {
  AIModel* pModel = CreateModel("Hero");
  ASSERT_NE(pModel, nullptr);
  ASSERT_TRUE(pModel->AddVariable("nSpeed"));
  pModel->SetVariableNumberInitValue(0, 2.5f);
  pModel->SetVariableDescription(0, "metres");
  pModel->SetVariableDesignerViewType(0, 4);
  pModel->SetVariableExposedToDesigners(0, false);
  pModel->SetVariableDesignerViewParams(0, "0,10");
  ASSERT_TRUE(pModel->Save());
  // The order in the section is name, type (1 is a number), description, value, view type,
  // exposure byte and view parameters. The exposure byte is inverted:
  // SetVariableExposedToDesigners(false) is stored as 1.
  Bytes oSection = Bytes().Str("nSpeed").U32(1).Str("metres").F32(2.5f).U8(4).U8(1).Str("0,10");
  EXPECT_EQ(ReadModel("Hero"), Bytes::Header(9).U32(0).U32(1).Section(oSection).U32(0).U32(0).Str("").U32(0).sData);
  pModel->Release();
}

// A model with a variable of every type comes back equal; objects and hash tables are not kept in
// files and come back as the null object and an empty table.
TEST_F(AIModelFileTest, EveryVariableTypeReadsBackAsSaved) {
  AIModel* pModel = CreateModel("Hero");
  ASSERT_NE(pModel, nullptr);
  // All variables are added before any is filled in, and each index is then looked up by name, so
  // the test does not depend on the order in which the model keeps them.
  for (char const* pName : {"bAlive", "nSpeed", "sName", "tPath", "hTarget", "htScores", "xData", "vNothing"}) {
    ASSERT_TRUE(pModel->AddVariable(pName));
  }
  unsigned int i = 0;
  ASSERT_TRUE(pModel->GetVariableIndex("bAlive", i));
  pModel->SetVariableBooleanInitValue(i, true);
  pModel->GetVariableIndex("nSpeed", i);
  pModel->SetVariableNumberInitValue(i, -7.25f);
  pModel->SetVariableDescription(i, "how fast");
  pModel->SetVariableDesignerViewType(i, 2);
  pModel->SetVariableDesignerViewParams(i, "slider");
  pModel->SetVariableExposedToDesigners(i, false);
  pModel->GetVariableIndex("sName", i);
  pModel->SetVariableStringInitValue(i, "Ann");
  {
    // A table inside a table, beside a number, a string and a boolean, makes both saving and
    // loading recurse. Both arrays go out of scope before Save, so the model must not depend on
    // them by then.
    Array<AIVariable> aNested;
    aNested.AddEmpty(1, true);
    aNested[0].Set(2.0f);
    Array<AIVariable> aPath;
    aPath.AddEmpty(4, true);
    aPath[0].Set(1.5f);
    aPath[1].SetStringValue("x");
    aPath[2].Set(true);
    aPath[3].SetTableValue(&aNested);
    pModel->GetVariableIndex("tPath", i);
    pModel->SetVariableTableInitValue(i, &aPath);
  }
  pModel->GetVariableIndex("hTarget", i);
  pModel->SetVariableType(i, AIVariable::kTypeObject);
  {
    StringHashTable<AIVariable> oScores;
    AIVariable oOne;
    oOne.Set(1.0f);
    oScores.Add("a", oOne);
    pModel->GetVariableIndex("htScores", i);
    pModel->SetVariableHashTableInitValue(i, &oScores);
    // Proves that the table holds an entry before the save. Without this, the count of 0 after
    // loading would not show that the contents were dropped.
    EXPECT_EQ(pModel->GetVariableAt(i)->GetHashTableValue()->GetCount(), 1u);
  }
  {
    XMLObject oXML;
    ASSERT_TRUE(oXML.CreateFromString("<root a=\"1\"><child/></root>"));
    pModel->GetVariableIndex("xData", i);
    pModel->SetVariableXMLObjectInitValue(i, &oXML);
  }
  pModel->GetVariableIndex("vNothing", i);
  pModel->SetVariableType(i, AIVariable::kTypeNil);
  // The XML is compared with its own dump from before the save and not with the literal above,
  // because dumping may format the text differently from the input.
  std::string sSavedXML = XMLText(*pModel->GetVariable("xData"));
  ASSERT_TRUE(pModel->Save());
  // Kept for the last check, which saves the loaded model and expects the same bytes again.
  std::string sFirstSave = ReadModel("Hero");
  pModel->Release();

  pModel = GetModel("Hero");
  ASSERT_NE(pModel, nullptr);
  EXPECT_FALSE(pModel->HasBeenModified());
  ASSERT_EQ(pModel->GetVariablesCount(), 8u);
  EXPECT_TRUE(pModel->GetVariable("bAlive")->GetBooleanValue());
  AIVariableTemplate const* pSpeed = pModel->GetVariable("nSpeed");
  EXPECT_EQ(pSpeed->GetNumberValue(), -7.25f);
  EXPECT_STREQ(pSpeed->GetDescription().GetBuffer(), "how fast");
  EXPECT_EQ(pSpeed->GetDesignerViewType(), 2);
  EXPECT_STREQ(pSpeed->GetDesignerViewParams().GetBuffer(), "slider");
  EXPECT_FALSE(pSpeed->IsExposedToDesigners());
  // sName never had its exposure changed, so this shows that the default is exposed and that
  // hiding nSpeed did not affect another variable.
  EXPECT_TRUE(pModel->GetVariable("sName")->IsExposedToDesigners());
  EXPECT_STREQ(pModel->GetVariable("sName")->GetStringValue().GetBuffer(), "Ann");
  Array<AIVariable> const* pPath = pModel->GetVariable("tPath")->GetTableValue();
  ASSERT_NE(pPath, nullptr);
  ASSERT_EQ(pPath->GetCount(), 4u);
  EXPECT_EQ((*pPath)[0].GetNumberValue(), 1.5f);
  EXPECT_STREQ((*pPath)[1].GetStringValue().GetBuffer(), "x");
  EXPECT_TRUE((*pPath)[2].GetBooleanValue());
  ASSERT_NE((*pPath)[3].GetTableValue(), nullptr);
  ASSERT_EQ((*pPath)[3].GetTableValue()->GetCount(), 1u);
  EXPECT_EQ((*(*pPath)[3].GetTableValue())[0].GetNumberValue(), 2.0f);
  EXPECT_EQ(pModel->GetVariable("hTarget")->GetType(), AIVariable::kTypeObject);
  EXPECT_EQ(pModel->GetVariable("hTarget")->GetObjectValue(), nullptr);
  ASSERT_EQ(pModel->GetVariable("htScores")->GetType(), AIVariable::kTypeHashTable);
  EXPECT_EQ(pModel->GetVariable("htScores")->GetHashTableValue()->GetCount(), 0u);
  EXPECT_EQ(XMLText(*pModel->GetVariable("xData")), sSavedXML);
  // The equality above would also hold if both texts were blank, so this makes sure that real XML
  // was compared.
  EXPECT_NE(sSavedXML.find("<child"), std::string::npos);
  EXPECT_EQ(pModel->GetVariable("vNothing")->GetType(), AIVariable::kTypeNil);

  // Saved again, the file is the same byte for byte.
  ASSERT_TRUE(pModel->Save());
  EXPECT_EQ(ReadModel("Hero"), sFirstSave);
  pModel->Release();
}

// The size in front of a section tells the reader where the next one starts, so bytes it does not
// know at the end of a section can be passed over. The model word has no meaning to these checks
// beyond having to survive a load and a save.
TEST_F(AIModelFileTest, TheModelWordAndUnknownTrailingBytesOfSectionsAreKeptOrSkipped) {
  Bytes oFile = Bytes::Header(9).U32(0xCAFE1234).U32(2);
  // The section ends with text that no field claims. If the reader went on from the last known
  // field instead of the end of the section, it would take this text for the next section.
  oFile.Section(Bytes().Str("n").U32(1).Str("").F32(3.0f).U8(0).U8(0).Str("").Raw("later fields"));
  // A second declaration of a name is skipped with the rest of its section.
  oFile.Section(Bytes().Str("n").U32(2).Str("").Str("not me").U8(0).U8(0).Str(""));
  oFile.U32(1).Section(Bytes().Str("jump").U32(77));
  oFile.U32(0).Str("").U32(0);
  WriteModel("Hero", oFile);
  AIModel* pModel = GetModel("Hero");
  ASSERT_NE(pModel, nullptr);
  // The file declares two variables, both named "n". The first wins, so the count is 1, the type
  // stays number and the value stays 3.
  ASSERT_EQ(pModel->GetVariablesCount(), 1u);
  EXPECT_EQ(pModel->GetVariable("n")->GetType(), AIVariable::kTypeNumber);
  EXPECT_EQ(pModel->GetVariable("n")->GetNumberValue(), 3.0f);
  EXPECT_TRUE(pModel->HasFunction("jump"));
  ASSERT_TRUE(pModel->Save());
  std::string sSaved = ReadModel("Hero");
  // The word sits directly after the eight header bytes, hence offset 8 and length 4.
  EXPECT_EQ(sSaved.substr(8, 4), Bytes().U32(0xCAFE1234).sData);
  pModel->Release();
}

// An editor that opens and saves a model whose XML value does not parse must not lose the text.
TEST_F(AIModelFileTest, AnXMLInitialValueThatDoesNotParseIsSavedBackUnchanged) {
  Bytes oFile = Bytes::Header(9).U32(0).U32(1);
  // The hat element is never closed, so the text is not well-formed XML. The variable must still
  // keep its XML type, and the saved file must match the input in every byte.
  oFile.Section(Bytes().Str("x").U32(7).Str("").Str("<hero><hat></hero>").U8(0).U8(0).Str(""));
  oFile.U32(0).U32(0).Str("").U32(0);
  WriteModel("Broken", oFile);
  AIModel* pModel = GetModel("Broken");
  ASSERT_NE(pModel, nullptr);
  ASSERT_EQ(pModel->GetVariable("x")->GetType(), AIVariable::kTypeXML);
  ASSERT_TRUE(pModel->Save());
  EXPECT_EQ(ReadModel("Broken"), oFile.sData);
  pModel->Release();
}

// Older versions ---------------------------------------------------------------------------------------------

// Versions 5 to 8 lack, in turn, the state flags (9), the XML text (8), the designer fields (7) and
// table contents (6); what a version does not store takes its default.
TEST_F(AIModelFileTest, CurrentLayoutVersionsReadWhatEachStoresAndDefaultTheRest) {
  for (unsigned char iVersion = 5; iVersion <= 9; ++iVersion) {
    SCOPED_TRACE(int(iVersion));
    Bytes oTable = Bytes().Str("t").U32(4).Str("");
    // Version 5 ends the table variable after its description. From version 6 an element count
    // follows, and each element is a section with a type byte and a value, here the number 3.
    if (iVersion >= 6) oTable.U32(1).Section(Bytes().U8(1).F32(3.0f));
    Bytes oXML = Bytes().Str("x").U32(7).Str("");
    if (iVersion >= 8) oXML.Str("<a b=\"c\"/>");
    Bytes oNumber = Bytes().Str("n").U32(1).Str("speed").F32(4.0f);
    // The designer fields come after the value, so they can only be appended once the parts that
    // depend on the type are complete. This holds for all three variables alike.
    for (Bytes* pVariable : {&oTable, &oXML, &oNumber}) {
      if (iVersion >= 7) pVariable->U8(6).U8(1).Str("p");
    }
    Bytes oState = Bytes().Str("idle");
    // The value 5 sets bits 1 and 4: the onEnter and onLeave scripts are empty and onLoop is not.
    // Older versions lack the byte, and the checks below then expect all three to count as not
    // empty.
    if (iVersion >= 9) oState.U8(5);
    Bytes oFile = Bytes::Header(iVersion).U32(0x01020304).U32(3).Section(oTable).Section(oXML).Section(oNumber);
    oFile.U32(0).U32(1).Section(oState).Str("idle").U32(0);
    std::string sName = "V" + std::to_string(iVersion);
    WriteModel(sName, oFile);

    AIModel* pModel = GetModel(sName.c_str());
    ASSERT_NE(pModel, nullptr);
    Array<AIVariable> const* pTable = pModel->GetVariable("t")->GetTableValue();
    ASSERT_NE(pTable, nullptr);
    EXPECT_EQ(pTable->GetCount(), iVersion >= 6 ? 1u : 0u);
    AIVariableTemplate const* pXML = pModel->GetVariable("x");
    ASSERT_EQ(pXML->GetType(), AIVariable::kTypeXML);
    EXPECT_EQ(XMLText(*pXML).find("<a b=\"c\"") != std::string::npos, iVersion >= 8);
    AIVariableTemplate const* pNumber = pModel->GetVariable("n");
    EXPECT_EQ(pNumber->GetNumberValue(), 4.0f);
    EXPECT_STREQ(pNumber->GetDescription().GetBuffer(), "speed");
    EXPECT_EQ(pNumber->GetDesignerViewType(), iVersion >= 7 ? 6 : 0);
    // Files before version 7 say nothing about exposure, so the variable is exposed by default.
    // From version 7 on, the stored 1 hides it.
    EXPECT_EQ(pNumber->IsExposedToDesigners(), iVersion < 7);
    EXPECT_STREQ(pNumber->GetDesignerViewParams().GetBuffer(), iVersion >= 7 ? "p" : "");
    AIState const* pIdle = pModel->GetState("idle");
    ASSERT_NE(pIdle, nullptr);
    EXPECT_EQ(pIdle->IsOnEnterScriptEmpty(), iVersion >= 9);
    EXPECT_FALSE(pIdle->IsOnLoopScriptEmpty());
    EXPECT_EQ(pIdle->IsOnLeaveScriptEmpty(), iVersion >= 9);
    EXPECT_STREQ(pModel->GetInitialStateName().GetBuffer(), "idle");
    pModel->Release();
  }
}

// Version 8 stores no state flags, so after loading all three scripts count as not empty, whatever
// their text. Save looks at the texts and writes the flags: onEnter with only white space and
// onLeave with no body are empty, while onLoop has a statement, which gives 5.
TEST_F(AIModelFileTest, StateFlagsOfAVersionEightFileAreComputedFromTheScriptsAtTheNextSave) {
  WriteModel("Hero", Bytes::Header(8).U32(0).U32(0).U32(0).U32(1).Section(Bytes().Str("idle")).Str("idle").U32(0));
  WriteScript("Hero_State_idle_onEnter", "function Hero.idle_onEnter ( )\n\t\nend\n");
  WriteScript("Hero_State_idle_onLoop", "function Hero.idle_onLoop ( )\n\tx = 1\nend\n");
  WriteScript("Hero_State_idle_onLeave", "function Hero.idle_onLeave ( )\nend\n");
  AIModel* pModel = GetModel("Hero");
  ASSERT_NE(pModel, nullptr);
  AIState const* pIdle = pModel->GetState("idle");
  EXPECT_FALSE(pIdle->IsOnEnterScriptEmpty() || pIdle->IsOnLoopScriptEmpty() || pIdle->IsOnLeaveScriptEmpty());
  ASSERT_TRUE(pModel->Save());
  EXPECT_TRUE(pIdle->IsOnEnterScriptEmpty());
  EXPECT_FALSE(pIdle->IsOnLoopScriptEmpty());
  EXPECT_TRUE(pIdle->IsOnLeaveScriptEmpty());
  EXPECT_EQ(ReadModel("Hero"),
            Bytes::Header(9).U32(0).U32(0).U32(0).U32(1).Section(Bytes().Str("idle").U8(5)).Str("idle").U32(0).sData);
  pModel->Release();
}

// A legacy file (versions 1 to 4): base and meta lists read into the same tables, base first.
Bytes LegacyFile(unsigned char iVersion) {
  Bytes oFile = Bytes::Header(iVersion);
  // The model word exists from version 4 on. In versions 1 to 3 the count of base variables
  // follows the header directly.
  if (iVersion >= 4) oFile.U32(0xAABBCCDD);
  oFile.U32(3);
  // Unlike in the current layout, an extra byte stands between description and value, and no
  // designer fields follow the value.
  oFile.Section(Bytes().Str("n").U32(1).Str("base").U8(0).F32(1.5f));
  oFile.Section(Bytes().Str("s").U32(2).Str("").U8(0).Str("text"));
  oFile.Section(Bytes().Str("t").U32(4).Str("").U8(0));
  Bytes oBaseFunction = Bytes().Str("jump").U8(0);
  // Version 1 stores additional strings after the names: one for a function or handler and four
  // for a state. The reader has to skip them.
  if (iVersion < 2) oBaseFunction.Str("unused");
  oFile.U32(1).Section(oBaseFunction);
  Bytes oBaseState = Bytes().Str("idle");
  if (iVersion < 2) oBaseState.Str("a").Str("b").Str("c").Str("d");
  oFile.U32(1).Section(oBaseState).Str("idle");
  oFile.U32(2);
  // Repeats the name of a base variable with another description and value. As base lists are read
  // first, "n" must keep 1.5 and "base", not 9 and "meta".
  oFile.Section(Bytes().Str("n").U32(1).Str("meta").U8(0).F32(9.0f));
  oFile.Section(Bytes().Str("b").U32(3).Str("").U8(0).U8(1));
  oFile.U32(2);
  // "jump" is also in the base list, so only "talk" is new. Three declared functions end up as
  // two.
  for (char const* pName : {"talk", "jump"}) {
    Bytes oMetaFunction = Bytes().Str(pName);
    if (iVersion < 2) oMetaFunction.Str("unused");
    oFile.Section(oMetaFunction);
  }
  oFile.U32(2);
  for (auto const& [pName, iFlags] : AIModelTesting::NamedFlags{{"onHit", 1}, {"onInit", 2}}) {
    Bytes oHandler = Bytes().Str(pName);
    if (iVersion < 2) oHandler.Str("unused");
    if (iVersion >= 3) oHandler.U8(iFlags);
    oFile.Section(oHandler);
  }
  return oFile;
}

TEST_F(AIModelFileTest, LegacyVersionsReadBaseAndMetaListsWithTheirDefaults) {
  for (unsigned char iVersion = 1; iVersion <= 4; ++iVersion) {
    SCOPED_TRACE(int(iVersion));
    std::string sName = "L" + std::to_string(iVersion);
    WriteModel(sName, LegacyFile(iVersion));
    AIModel* pModel = GetModel(sName.c_str());
    ASSERT_NE(pModel, nullptr);
    EXPECT_FALSE(pModel->HasBeenModified());
    // Five variables are declared, three in the base list and two in the meta list. The repeated
    // "n" leaves four.
    EXPECT_EQ(AIModelTesting::VariableNames(*pModel), (std::vector<std::string>{"b", "n", "s", "t"}));
    EXPECT_EQ(pModel->GetVariable("n")->GetNumberValue(), 1.5f);
    EXPECT_STREQ(pModel->GetVariable("n")->GetDescription().GetBuffer(), "base");
    EXPECT_STREQ(pModel->GetVariable("s")->GetStringValue().GetBuffer(), "text");
    EXPECT_TRUE(pModel->GetVariable("b")->GetBooleanValue());
    ASSERT_NE(pModel->GetVariable("t")->GetTableValue(), nullptr);
    EXPECT_EQ(pModel->GetVariable("t")->GetTableValue()->GetCount(), 0u);
    EXPECT_EQ(AIModelTesting::FunctionNames(*pModel), (std::vector<std::string>{"jump", "talk"}));
    EXPECT_EQ(AIModelTesting::StateNames(*pModel), (std::vector<std::string>{"idle"}));
    EXPECT_STREQ(pModel->GetInitialStateName().GetBuffer(), "idle");
    // Flags are stored from version 3 on; before, a handler is custom unless its name is reserved.
    AIHandler const* pHit = pModel->GetHandler("onHit");
    AIHandler const* pInit = pModel->GetHandler("onInit");
    ASSERT_TRUE(pHit && pInit);
    EXPECT_EQ(pHit->IsProtected(), iVersion >= 3);
    EXPECT_EQ(pHit->IsCustom(), iVersion < 3);
    // "onInit" is a reserved name, so versions 1 and 2 do not treat it as custom. From version 3
    // on the stored flag 2 decides and makes it custom in spite of its name.
    EXPECT_EQ(pInit->IsCustom(), iVersion >= 3);
    // The player runs the legacy scripts under their legacy names.
    EXPECT_STREQ(pModel->GetFunction("jump")->GetScript()->GetName().GetBuffer(),
                 (sName + "_BaseFunction_jump").c_str());
    // The list an entry was taken from decides its script name. "talk" occurs only in the meta
    // list, while "jump" occurs in both and keeps its base script.
    EXPECT_STREQ(pModel->GetFunction("talk")->GetScript()->GetName().GetBuffer(),
                 (sName + "_MetaFunction_talk").c_str());
    EXPECT_STREQ(pHit->GetScript()->GetName().GetBuffer(), (sName + "_MetaHandler_onHit").c_str());
    EXPECT_STREQ(pModel->GetState("idle")->GetOnLoopScript()->GetName().GetBuffer(),
                 (sName + "_BaseState_idle_onLoop").c_str());
    pModel->Release();
  }
}

TEST_F(AIModelFileTest, AnEditorRewritesALegacyModelAtOnceWithItsScriptsUnderCurrentNames) {
  // Must be set before GetModel, because the conversion happens during the load itself; the test
  // never calls Save.
  KernelSettings::SetMode(KernelSettings::kModeEditor);
  WriteModel("Old", LegacyFile(4));
  WriteScript("Old_BaseFunction_jump", "function Old.jump ( )\n\tx = 1\nend\n");
  WriteScript("Old_MetaHandler_onHit", "function Old.onHit ( )\nend\n");
  AIModel* pModel = GetModel("Old");
  ASSERT_NE(pModel, nullptr);
  // The load has already written the converted model back, so nothing is left to save.
  EXPECT_FALSE(pModel->HasBeenModified());
  Script* pJump = pModel->GetFunction("jump")->GetScript();
  ASSERT_NE(pJump, nullptr);
  EXPECT_STREQ(pJump->GetName().GetBuffer(), "Old_Function_jump");
  EXPECT_STREQ(pJump->GetText().GetBuffer(), "function Old.jump ( )\n\tx = 1\nend\n");
  // The text must be found under the new name in the script file too, not just in the Script
  // object in memory.
  EXPECT_EQ(ReadScript("Old_Function_jump"), "function Old.jump ( )\n\tx = 1\nend\n");
  EXPECT_STREQ(pModel->GetHandler("onHit")->GetScript()->GetName().GetBuffer(), "Old_Handler_onHit");

  std::string sRewritten = ReadModel("Old");
  ASSERT_GE(sRewritten.size(), 12u);
  // Eight header bytes, now with version 9, and the four bytes of the model word, which the
  // conversion must carry over unchanged.
  EXPECT_EQ(sRewritten.substr(0, 12), Bytes::Header(9).U32(0xAABBCCDD).sData);
  pModel->Release();

  // The rewritten file reads back the same model.
  pModel = GetModel("Old");
  ASSERT_NE(pModel, nullptr);
  EXPECT_EQ(AIModelTesting::VariableNames(*pModel), (std::vector<std::string>{"b", "n", "s", "t"}));
  EXPECT_EQ(AIModelTesting::FunctionNames(*pModel), (std::vector<std::string>{"jump", "talk"}));
  EXPECT_TRUE(pModel->GetHandler("onHit")->IsProtected());
  pModel->Release();
}

TEST_F(AIModelFileTest, AnInitialStateNameThatNamesNoStateIsEmptied) {
  WriteModel("Current", ModelFile({}, {{"idle", 0}}, "missing", {}));
  // The state is "idle" but the initial name is "Idle", so the match must be case-sensitive. The
  // three zeros added next are the counts of the meta variables, functions and handlers.
  Bytes oLegacy = Bytes::Header(4).U32(0).U32(0).U32(0).U32(1).Section(Bytes().Str("idle")).Str("Idle");
  oLegacy.U32(0).U32(0).U32(0);
  WriteModel("Legacy", oLegacy);
  for (char const* pName : {"Current", "Legacy"}) {
    SCOPED_TRACE(pName);
    AIModel* pModel = GetModel(pName);
    ASSERT_NE(pModel, nullptr);
    EXPECT_TRUE(pModel->GetInitialStateName().IsEmpty());
    EXPECT_EQ(pModel->GetInitialState(), nullptr);
    unsigned int iIndex = 0;
    EXPECT_FALSE(pModel->GetInitialStateIndex(iIndex));
    pModel->Release();
  }
}

TEST_F(AIModelFileTest, ANewerVersionIsReadWithTheCurrentLayoutAfterAWarning) {
  Bytes oFile = ModelFile({"jump"}, {}, "", {{"onHit", 2}});
  // The last of the eight header bytes holds the version. Only this byte changes, so the rest
  // still follows the version 9 layout.
  oFile.sData[7] = 10;
  WriteModel("Future", oFile);
  AIModel* pModel = GetModel("Future");
  ASSERT_NE(pModel, nullptr);
  EXPECT_TRUE(Warned("3:Trying to load resource file 'Future' which has been saved in a more recent format"));
  EXPECT_TRUE(pModel->HasFunction("jump"));
  EXPECT_TRUE(pModel->GetHandler("onHit")->IsCustom());
  pModel->Release();
}

// Damaged files ---------------------------------------------------------------------------------------------

// Every byte of a file belongs to a count, a section or the initial state name before the handler
// count, so every cut of it is found: nothing is read from past the end.
TEST_F(AIModelFileTest, EveryTruncationOfAFileIsRefused) {
  Bytes oFile = ModelFile({"jump"}, {{"idle", 1}}, "idle", {{"onHit", 2}});
  // The image is put together by hand to place a table variable in front of the other lists:
  // header, model word and a variable count of 1.
  std::string sWhole = Bytes::Header(9).U32(0).U32(1).sData;
  sWhole += Bytes().Section(Bytes().Str("t").U32(4).Str("").U32(2).Section(Bytes().U8(1).F32(1.0f)).Section(Bytes().U8(2).Str("ab")).U8(0).U8(0).Str("")).sData;
  // Drops the first 16 bytes of the generated file, which are the header (8), the model word (4)
  // and its variable count (4). What remains starts at the function count and follows the new
  // variable.
  sWhole += oFile.sData.substr(16);
  WriteModel("Whole", Bytes().Raw(sWhole));
  // The complete file has to load first. Otherwise the refusals below could come from a mistake in
  // the image and not from the cuts.
  AIModel* pWhole = GetModel("Whole");
  ASSERT_NE(pWhole, nullptr);
  EXPECT_EQ(pWhole->GetVariable("t")->GetTableValue()->GetCount(), 2u);
  pWhole->Release();

  // Starts with a bare header and ends one byte short of the complete file, so every cut in
  // between is tried, including those inside a number or a string.
  for (size_t iLength = 8; iLength < sWhole.size(); ++iLength) {
    SCOPED_TRACE(iLength);
    WriteModel("Cut", Bytes().Raw(sWhole.substr(0, iLength)));
    EXPECT_TRUE(RefusedAsCorrupted("Cut"));
  }
}

TEST_F(AIModelFileTest, CountsAndSectionSizesBeyondTheDataAreRefused) {
  struct Case {
    char const* pWhat;
    Bytes oBytes;
  };
  Bytes oHugeTable = Bytes::Header(9).U32(0).U32(1);
  oHugeTable.Section(Bytes().Str("t").U32(4).Str("").U32(0x7FFFFFFF).U8(0).U8(0).Str(""));
  oHugeTable.U32(0).U32(0).Str("").U32(0);
  // The section data would start at offset 24. Added in 32 bits, 24 + 0xFFFFFFF0 wraps round to 8,
  // which looks like a position inside the file, so the size has to be compared with the bytes
  // that are left.
  Bytes oHugeSection = Bytes::Header(9).U32(0).U32(0).U32(1).U32(0xFFFFFFF0).Str("jump").U32(0).Str("").U32(0);
  // Version 3 has no model word, so the zeros are the base variable, function and state counts,
  // the empty initial state name and the meta variable and function counts. Only the handler count
  // at the very end is too large.
  Bytes oHugeLegacy = Bytes::Header(3).U32(0).U32(0).U32(0).Str("").U32(0).U32(0).U32(0x10000000);
  // Small counts must be refused as well as huge ones: the state count of 3 has only eight bytes
  // after it, and the handler count of 1 has none.
  for (Case const& oCase : {Case{"variable count", Bytes::Header(9).U32(0).U32(0xFFFFFFFF).U32(0).U32(0).Str("").U32(0)},
                            Case{"function count", Bytes::Header(9).U32(0).U32(0).U32(0x40000000).U32(0).Str("").U32(0)},
                            Case{"state count", Bytes::Header(9).U32(0).U32(0).U32(0).U32(3).Str("").U32(0)},
                            Case{"handler count", Bytes::Header(9).U32(0).U32(0).U32(0).U32(0).Str("").U32(1)},
                            Case{"table element count", oHugeTable}, Case{"section size", oHugeSection},
                            Case{"legacy handler count", oHugeLegacy}}) {
    SCOPED_TRACE(oCase.pWhat);
    WriteModel("Damaged", oCase.oBytes);
    EXPECT_TRUE(RefusedAsCorrupted("Damaged"));
  }
}

TEST_F(AIModelFileTest, AReloadForgetsTheModelInTheGameAndReadsTheFileAgain) {
  // Static, so that the lambda can set it without a capture; a lambda with a capture would not
  // convert to a plain function pointer.
  static AIModel* pForgotten = nullptr;
  KernelSettings::SetAIModelUnregisterFunction([](AIModel* pModel) { pForgotten = pModel; });
  WriteModel("Hero", ModelFile({"jump"}, {{"idle", 0}}, "idle", {}));
  AIModel* pModel = GetModel("Hero");
  ASSERT_NE(pModel, nullptr);
  // Replaces the file while the model is still held. The new contents share no function, state or
  // handler with the old ones, so anything left over would show.
  WriteModel("Hero", ModelFile({"run"}, {}, "", {{"onHit", 2}}));
  EXPECT_TRUE(pModel->Reload());
  // Removed right after the reload, so that the callback does not stay registered for later tests.
  KernelSettings::SetAIModelUnregisterFunction(nullptr);
  // The callback must receive the same object that the caller holds. Reload refills that object,
  // so pModel stays usable for the checks that follow.
  EXPECT_EQ(pForgotten, pModel);
  EXPECT_EQ(AIModelTesting::FunctionNames(*pModel), (std::vector<std::string>{"run"}));
  EXPECT_FALSE(pModel->HasStates());
  EXPECT_TRUE(pModel->GetInitialStateName().IsEmpty());
  EXPECT_TRUE(pModel->HasHandler("onHit"));
  EXPECT_FALSE(pModel->HasBeenModified());
  pModel->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore
