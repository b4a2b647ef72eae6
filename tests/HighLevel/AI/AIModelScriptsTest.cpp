/*
 * Checks the Lua scripts behind an AI model's states, functions and handlers: how they are written
 * from a template, refused, recognised as empty, scanned for script API names and copied along
 * with the model. The models come from the fixture's factory or from hand-made files in a
 * temporary work folder, and the results are read back from the script objects in memory, from the
 * files on disk, or from both. The dependency tests use a second fixture that adds a script API
 * with two small packages. A model got from the factory carries a reference that the test must
 * release.
 */
#include "HighLevel/AI/AIModel.h"

#include <optional>

#include "HighLevel/AI/AIModelTesting.h"
#include "HighLevel/Scripting/ScriptAPI.h"
#include "HighLevel/Scripting/ScriptAPIConstant.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptAPIPackage.h"
#include "Support/ScriptChunks.h"

namespace Veldra::EngineCore {
namespace {

using AIModelTesting::ModelFile;
using AIModelTesting::OpenModel;

class AIModelScriptsTest : public AIModelTesting::AIModelTestBase {
protected:
  // The cast holds because the base fixture registers the AI model kind with the factory before a
  // test runs. The caller owns the returned reference and must release it.
  AIModel* CreateModel(char const* pName) {
    return static_cast<AIModel*>(oFactory->CreatePersistantResource(Resource::kTypeAIModel, pName));
  }
};

// New scripts -----------------------------------------------------------------------------------------------

std::string const kRule = std::string(80, '-') + "\n";

// Builds the expected file text piece by piece, so the tests compare whole scripts rather than
// fragments. The kind line ends where the member's name follows, so it has no newline, while the
// function line must bring its own. The author is fixed to "Ann", so members compared with this
// text must be added under that name.
std::string NewScriptText(std::string const& sKindLine, std::string const& sMember, std::string const& sFunctionLine,
                          std::string const& sBody) {
  // The body sits between two lines that hold a single tab and gets no newline of its own: "x = 1"
  // gives "\t\nx = 1\t\n", while an empty body gives "\t\n\t\n".
  return kRule + sKindLine + sMember + "\n" + "--  Author........... : Ann\n" + "--  Description...... : \n" +
         std::string(80, '-') + "\n\n" + kRule + sFunctionLine + kRule + "\t\n" + sBody + "\t\n" + kRule + "end\n" +
         kRule;
}

// Five scripts result from three members, since a state has one script for each of its three
// procedures. Adding writes the script files at once, while the model itself stays modified until
// it is saved.
TEST_F(AIModelScriptsTest, NewMembersGetScriptsWrittenFromTheTemplate) {
  AIModel* pModel = CreateModel("Hero");
  ASSERT_NE(pModel, nullptr);
  ASSERT_TRUE(pModel->AddFunction("jump", "Ann", "x = 1"));
  ASSERT_TRUE(pModel->AddHandler("onHit", "nDamage", true, "Ann", ""));
  // The empty third text still yields an onLeave script: the template without a body.
  ASSERT_TRUE(pModel->AddState("idle", "Ann", "a = 1\n", "b = 2\n", ""));
  EXPECT_TRUE(pModel->HasBeenModified());

  std::string const sState = "--  State............ : ";
  struct Case {
    char const* pScript;
    std::string sText;
  };
  for (Case const& oCase :
       {Case{"Hero_Function_jump", NewScriptText("--  Function......... : ", "jump", "function Hero.jump ( )\n", "x = 1")},
        Case{"Hero_Handler_onHit",
             NewScriptText("--  Handler.......... : ", "onHit", "function Hero.onHit ( nDamage )\n", "")},
        Case{"Hero_State_idle_onEnter", NewScriptText(sState, "idle", "function Hero.idle_onEnter ( )\n", "a = 1\n")},
        Case{"Hero_State_idle_onLoop", NewScriptText(sState, "idle", "function Hero.idle_onLoop ( )\n", "b = 2\n")},
        Case{"Hero_State_idle_onLeave", NewScriptText(sState, "idle", "function Hero.idle_onLeave ( )\n", "")}}) {
    // Names the script in the failure output, since the five cases share the same checks.
    SCOPED_TRACE(oCase.pScript);
    Script* pScript = FindScript(oCase.pScript);
    ASSERT_NE(pScript, nullptr);
    EXPECT_EQ(std::string(pScript->GetText().GetBuffer()), oCase.sText);
    EXPECT_EQ(ReadScript(oCase.pScript), oCase.sText);
    // The text has already reached the file, so the new script has nothing left to save.
    EXPECT_FALSE(pScript->HasBeenModified());
    // The member's record holds the only reference.
    EXPECT_EQ(pScript->GetRefCount(), 1u);
  }
  // Spells out the join that NewScriptText also expects: the tab of the closing line directly
  // follows a body that has no newline at its end.
  EXPECT_NE(ReadScript("Hero_Function_jump").find("\t\nx = 1\t\n"), std::string::npos);
  EXPECT_EQ(pModel->GetFunction("jump")->GetScript(), FindScript("Hero_Function_jump"));
  EXPECT_EQ(pModel->GetState("idle")->GetOnLeaveScript(), FindScript("Hero_State_idle_onLeave"));
  EXPECT_TRUE(pModel->GetHandler("onHit")->IsCustom());
  // The fourth argument's counterpart here is false, so the handler is recorded as one of the
  // engine's own events and not as a custom one.
  ASSERT_TRUE(pModel->AddHandler("onInit", "", false, "Ann", ""));
  EXPECT_FALSE(pModel->GetHandler("onInit")->IsCustom());
  pModel->Release();
  // The model held the only reference on its scripts, so they leave the factory together with it.
  EXPECT_EQ(FindScript("Hero_State_idle_onEnter"), nullptr);
}

// A refused member leaves no script behind, in the factory or in the model.
TEST_F(AIModelScriptsTest, RefusedMembersChangeNothing) {
  AIModel* pModel = CreateModel("Hero");
  ASSERT_NE(pModel, nullptr);
  ASSERT_TRUE(pModel->AddState("idle", "Ann", "", "", ""));
  ASSERT_TRUE(pModel->AddFunction("jump", "Ann", ""));
  // Saving clears the modified flag, so the check at the end shows that none of the refused calls
  // set it again.
  ASSERT_TRUE(pModel->Save());

  // Two grounds for refusal come first: an empty name for each of the three kinds, then a name the
  // model already has.
  EXPECT_FALSE(pModel->AddState("", "Ann", "", "", ""));
  EXPECT_FALSE(pModel->AddFunction("", "Ann", ""));
  EXPECT_FALSE(pModel->AddHandler("", "", false, "Ann", ""));
  EXPECT_FALSE(pModel->AddState("idle", "Bob", "x", "", ""));
  EXPECT_FALSE(pModel->AddFunction("jump", "Bob", "x"));
  // The refused second "idle" must not leave an extra reference on the script of the first one, or
  // that script would outlive its model.
  EXPECT_EQ(pModel->GetState("idle")->GetOnEnterScript()->GetRefCount(), 1u);

  // One of the new state's script names is taken: the two made before it go again.
  Resource* pTaken = oFactory->CreatePersistantResource(Resource::kTypeScript, "Hero_State_run_onLeave");
  ASSERT_NE(pTaken, nullptr);
  EXPECT_FALSE(pModel->AddState("run", "Ann", "", "", ""));
  EXPECT_FALSE(pModel->HasState("run"));
  EXPECT_EQ(FindScript("Hero_State_run_onEnter"), nullptr);
  EXPECT_EQ(FindScript("Hero_State_run_onLoop"), nullptr);
  // The count is still the test's own reference: the failed AddState found this script but kept no
  // hold on it.
  EXPECT_EQ(pTaken->GetRefCount(), 1u);
  pTaken->Release();

  EXPECT_FALSE(pModel->HasBeenModified());
  EXPECT_EQ(pModel->GetStatesCount(), 1u);
  EXPECT_EQ(pModel->GetFunctionsCount(), 1u);
  EXPECT_EQ(pModel->GetHandlersCount(), 0u);
  pModel->Release();
}

// Valid indices run from 0 to 27, and the next one answers null instead of reading past the table.
TEST_F(AIModelScriptsTest, ReservedHandlerNamesAreTheEnginesOwnEventsExactly) {
  EXPECT_STREQ(AIModel::GetReservedHandlerNameAt(0), "onInit");
  EXPECT_STREQ(AIModel::GetReservedHandlerNameAt(27), "onApplicationHasResumed");
  EXPECT_EQ(AIModel::GetReservedHandlerNameAt(28), nullptr);
  for (unsigned int i = 0; i < AIModel::kReservedHandlerNameCount; ++i) {
    EXPECT_FALSE(AIModel::IsValidCustomHandlerName(AIModel::GetReservedHandlerNameAt(i))) << i;
  }
  struct Case {
    char const* pName;
    bool bValid;
  };
  // The comparison is exact: another case ("oninit") or a trailing space ("onInit ") makes a
  // different, free name. An empty name passes as well, because only the reserved names are
  // refused here; AddHandler is what turns an empty name away.
  for (Case const& oCase : {Case{"onInit", false}, Case{"onApplicationHasResumed", false}, Case{"onSensorCollision", false},
                            Case{"oninit", true}, Case{"onInit ", true}, Case{"onHit", true}, Case{"", true}}) {
    EXPECT_EQ(AIModel::IsValidCustomHandlerName(oCase.pName), oCase.bValid) << oCase.pName;
  }
}

// Empty procedures ------------------------------------------------------------------------------------------

TEST_F(AIModelScriptsTest, OptimizeMarksMissingScriptsAndEmptyBodies) {
  // All flag bytes are 0, so the file marks nothing as empty and the marks checked below come from
  // Optimize alone.
  WriteModel("Hero", ModelFile({"jump"}, {{"idle", 0}}, "idle", {{"onHit", 0}, {"onInit", 0}}));
  // A body of white space only counts as empty, as does one with no lines at all (onLeave) or with
  // nothing but a comment (onHit).
  WriteScript("Hero_State_idle_onEnter", "function Hero.idle_onEnter ( )\n\t\nend\n");
  WriteScript("Hero_State_idle_onLoop", "function Hero.idle_onLoop ( )\n\tx = 1\nend\n");
  WriteScript("Hero_State_idle_onLeave", "function Hero.idle_onLeave ( )\nend\n");
  WriteScript("Hero_Handler_onHit", "-- comment\nfunction Hero.onHit ( )\n\t-- nothing yet\nend\n");
  WriteScript("Hero_Handler_onInit", "function Hero.onInit ( )\n\ty = 2\nend\n");
  WriteScript("Hero_Function_jump", "function Hero.jump ( )\nend\n");

  OpenModel oModel;
  oModel.SetName("Hero");
  ASSERT_TRUE(oModel.Load());
  oModel.Optimize();
  AIState const* pIdle = oModel.GetState("idle");
  EXPECT_TRUE(pIdle->IsOnEnterScriptEmpty());
  EXPECT_FALSE(pIdle->IsOnLoopScriptEmpty());
  EXPECT_TRUE(pIdle->IsOnLeaveScriptEmpty());
  EXPECT_TRUE(oModel.GetHandler("onHit")->IsEmpty());
  EXPECT_FALSE(oModel.GetHandler("onInit")->IsEmpty());

  // Empty procedures are not run, so they are not among the scripts the model runs; functions are.
  Array<Script*> aScripts;
  // This search is protected in AIModel; OpenModel makes it reachable, which is why the test loads
  // a model on the stack instead of asking the factory for one.
  ASSERT_TRUE(oModel.SearchReferencedScripts(aScripts));
  std::vector<std::string> aNames;
  for (unsigned int i = 0; i < aScripts.GetCount(); ++i) aNames.push_back(aScripts[i]->GetName().GetBuffer());
  // The order is states, then functions, then handlers. "jump" is listed although its body is
  // empty, since functions carry no empty mark.
  EXPECT_EQ(aNames, (std::vector<std::string>{"Hero_State_idle_onLoop", "Hero_Function_jump", "Hero_Handler_onInit"}));
}

TEST_F(AIModelScriptsTest, OptimizeMarksProceduresWithoutAScriptEmpty) {
  // The flag byte 1 makes the handler protected but not empty, so the test can tell whether
  // Optimize adds the empty mark without disturbing the other flag.
  WriteModel("Hero", ModelFile({}, {{"idle", 0}}, "idle", {{"onHit", 1}}));
  // Without a factory no script is found: the members keep none.
  KernelSettings::SetResourceFactory(nullptr);
  OpenModel oModel;
  oModel.SetName("Hero");
  ASSERT_TRUE(oModel.Load());
  // Put back as soon as the load is done, so only the load runs without a factory.
  KernelSettings::SetResourceFactory(&*oFactory);
  ASSERT_EQ(oModel.GetHandler("onHit")->GetScript(), nullptr);
  // A missing script does not by itself make a procedure empty; the mark appears only once
  // Optimize has run.
  EXPECT_FALSE(oModel.GetHandler("onHit")->IsEmpty());
  oModel.Optimize();
  EXPECT_TRUE(oModel.GetHandler("onHit")->IsEmpty());
  EXPECT_TRUE(oModel.GetHandler("onHit")->IsProtected());
  AIState const* pIdle = oModel.GetState("idle");
  EXPECT_TRUE(pIdle->IsOnEnterScriptEmpty() && pIdle->IsOnLoopScriptEmpty() && pIdle->IsOnLeaveScriptEmpty());
  Array<Script*> aScripts;
  // Nothing was added to the list, and the search says so by answering false.
  EXPECT_FALSE(oModel.SearchReferencedScripts(aScripts));
}

// Script API dependencies -----------------------------------------------------------------------------------

int NoBinding(lua_State*) { return 0; }

// The last record has a null name, yet oObject counts it among its three functions, so a walk over
// the whole package has to cope with a record that no name can match.
constexpr ScriptAPIFunction kObjectFunctions[] = {
    {"getTranslation", &NoBinding, "x, y, z", "hObject, kSpace", "", 0},
    {"setTranslation", &NoBinding, "", "hObject, x, y, z, kSpace", "", 0},
    {nullptr, &NoBinding, "", "", "", 0},
};
constexpr ScriptAPIConstant kObjectConstants[] = {{"kGlobalSpace", ScriptAPIConstant::kTypeNumber, {0}, 0}};
// "getTranslation" exists here as well as in the object package, so a search by function name
// alone could pick the wrong package.
constexpr ScriptAPIFunction kSceneFunctions[] = {
    {"getTranslation", &NoBinding, "", "", "", 0},
    {"getObject", &NoBinding, "hObject", "hScene, sName", "", 0},
};

// Serves fixed tables through the package interface. It keeps only the pointers it is given, so
// the name and the tables must outlive it; the constant arrays and literals used here last for the
// whole program.
class TestPackage : public ScriptAPIPackage {
public:
  TestPackage(char const* pPackageName, ScriptAPIFunction const* pFunctionRecords, unsigned int iFunctions,
              ScriptAPIConstant const* pConstantRecords, unsigned int iConstants)
      : pName(pPackageName), pFunctions(pFunctionRecords), iFunctionCount(iFunctions), pConstants(pConstantRecords),
        iConstantCount(iConstants) {}
  char const* GetName() const override { return pName; }
  unsigned int GetFunctionCount() const override { return iFunctionCount; }
  unsigned int GetConstantCount() const override { return iConstantCount; }
  // Hands out the address of the record itself, which lets the tests identify a dependency by
  // pointer. The index is not checked, so callers must stay below the count; the same goes for
  // constants, where the scene package has a null table and a count of 0.
  ScriptAPIFunction const* GetFunctionAt(unsigned int i) const override { return &pFunctions[i]; }
  ScriptAPIConstant const* GetConstantAt(unsigned int i) const override { return &pConstants[i]; }

private:
  char const* pName;
  ScriptAPIFunction const* pFunctions;
  unsigned int iFunctionCount;
  ScriptAPIConstant const* pConstants;
  unsigned int iConstantCount;
};

// Adds a script API to the model fixture. It is built after the base set-up and destroyed before
// the base tear-down, so its memory lies wholly inside the span the base fixture watches.
class AIModelDependenciesTest : public AIModelScriptsTest {
protected:
  void SetUp() override {
    AIModelScriptsTest::SetUp();
    oAPI.emplace();
    ASSERT_TRUE(oAPI->RegisterPackage(&oObject));
    ASSERT_TRUE(oAPI->RegisterPackage(&oScene));
    // A package that is already registered is refused, and the list stays at two entries.
    EXPECT_FALSE(oAPI->RegisterPackage(&oObject));
    // A state whose loop calls object.getTranslation, as a compiled chunk.
    oTemp.Write("Resources/Scripts/Smoke_State_main_onLoop.lub", Testing::ObjectGetTranslationChunk());
  }
  void TearDown() override {
    // Must come before the base tear-down, or the API's list would still be allocated when the
    // blocks are counted.
    oAPI.reset();
    AIModelScriptsTest::TearDown();
  }

  // Both packages are declared before oAPI and so are destroyed after it, which matters because
  // the API holds on to their addresses.
  TestPackage oObject{"object", kObjectFunctions, 3, kObjectConstants, 1};
  TestPackage oScene{"scene", kSceneFunctions, 2, nullptr, 0};
  std::optional<ScriptAPI> oAPI;  // its list is gone before the allocation count is checked
};

TEST_F(AIModelDependenciesTest, TheFunctionsNamedInTheByteCodeAreListedByPackageAndName) {
  WriteModel("Smoke", ModelFile({}, {{"main", 0}}, "main", {}));
  AIModel* pModel = GetModel("Smoke");
  ASSERT_NE(pModel, nullptr);
  // Guards the rest of the test: without byte code there would be nothing to scan, and an empty
  // result would say little.
  ASSERT_TRUE(pModel->GetState("main")->GetOnLoopScript()->HasByteCode());
  ASSERT_EQ(oAPI->GetPackageCount(), 2u);

  EXPECT_TRUE(pModel->RebuildAPIDependencies(&*oAPI));
  ASSERT_EQ(pModel->GetAPIFunctionsDependencyCount(), 1u);
  // The tables refer to the registered package and to its own record, not to copies. The scene
  // package's function of the same name is not listed, because the chunk calls the one in
  // "object".
  EXPECT_EQ(pModel->GetAPIFunctionsDependencyPackageAt(0), &oObject);
  EXPECT_EQ(pModel->GetAPIFunctionsDependencyFunctionAt(0), &kObjectFunctions[0]);
  EXPECT_EQ(pModel->GetAPIConstantsDependencyCount(), 0u);

  // A null API empties the tables.
  EXPECT_TRUE(pModel->RebuildAPIDependencies(nullptr));
  EXPECT_EQ(pModel->GetAPIFunctionsDependencyCount(), 0u);
  pModel->Release();
}

TEST_F(AIModelDependenciesTest, ConstantsCountAndEmptyProceduresAreNotScanned) {
  // The loop procedure is marked empty: its script is not among those the model runs.
  WriteModel("Smoke", ModelFile({}, {{"main", 2}}, "main", {}));
  AIModel* pModel = GetModel("Smoke");
  ASSERT_NE(pModel, nullptr);
  EXPECT_TRUE(pModel->RebuildAPIDependencies(&*oAPI));
  EXPECT_EQ(pModel->GetAPIFunctionsDependencyCount(), 0u);
  pModel->Release();

  // A chunk naming a constant: "object" and "kGlobalSpace" as zero-ended constants.
  std::string sChunk = Testing::ObjectGetTranslationChunk();
  std::string::size_type iAt = sChunk.find("getTranslation");
  ASSERT_NE(iAt, std::string::npos);
  // The replacement keeps the chunk's layout: "getTranslation" has 14 characters, "kGlobalSpace"
  // has 12, and two zero bytes fill the rest. The explicit length 14 is needed because a string
  // built from the literal alone would stop at the first zero.
  sChunk.replace(iAt, 14, std::string("kGlobalSpace\0\0", 14));
  WriteModel("Other", ModelFile({}, {{"main", 0}}, "main", {}));
  pModel = GetModel("Other");
  ASSERT_NE(pModel, nullptr);
  // No script file is written for "Other", so its loop script is handed the patched chunk
  // directly, wrapped in a Buffer by a lambda that is called on the spot.
  pModel->GetState("main")->GetOnLoopScript()->SetByteCode([&] {
    Buffer oBytes;
    oBytes.AddData(static_cast<unsigned int>(sChunk.size()), sChunk.data());
    return oBytes;
  }());
  EXPECT_TRUE(pModel->RebuildAPIDependencies(&*oAPI));
  // The function's name was overwritten in the chunk, so the one remaining match is the constant.
  EXPECT_EQ(pModel->GetAPIFunctionsDependencyCount(), 0u);
  ASSERT_EQ(pModel->GetAPIConstantsDependencyCount(), 1u);
  EXPECT_EQ(pModel->GetAPIConstantsDependencyPackageAt(0), &oObject);
  EXPECT_EQ(pModel->GetAPIConstantsDependencyConstantAt(0), &kObjectConstants[0]);
  pModel->Release();
}

// Duplication -----------------------------------------------------------------------------------------------

TEST_F(AIModelScriptsTest, ADuplicateGetsCopiesOfTheScriptsRewrittenForItsName) {
  AIModel* pHero = CreateModel("Hero");
  ASSERT_NE(pHero, nullptr);
  ASSERT_TRUE(pHero->AddFunction("jump", "Ann", "x = 1\n"));
  ASSERT_TRUE(pHero->AddHandler("onInit", "", false, "Ann", "y = 2\n"));
  ASSERT_TRUE(pHero->AddState("idle", "Ann", "a = 1\n", "b = 2\n", "c = 3\n"));
  ASSERT_TRUE(pHero->AddVariable("nSpeed"));
  ASSERT_TRUE(pHero->Save());

  // The copy is a second resource of the factory with its own reference, released separately
  // below.
  auto* pVillain = static_cast<AIModel*>(oFactory->DuplicatePersistantResource(Resource::kTypeAIModel, "Hero", "Villain"));
  ASSERT_NE(pVillain, nullptr);
  EXPECT_NE(pVillain, pHero);
  EXPECT_TRUE(pVillain->GetVariable("nSpeed") != nullptr);
  struct Case {
    Script* pScript;
    char const* pName;
    char const* pFunctionLine;
  };
  AIState const* pIdle = pVillain->GetState("idle");
  ASSERT_NE(pIdle, nullptr);
  // The script names swap the model's part and keep the rest, as in "Hero_Function_jump" to
  // "Villain_Function_jump". For onInit only the start of the function line is compared, which
  // leaves open how an empty parameter list is spaced.
  for (Case const& oCase : {Case{pVillain->GetFunction("jump")->GetScript(), "Villain_Function_jump", "function Villain.jump ( )"},
                            Case{pVillain->GetHandler("onInit")->GetScript(), "Villain_Handler_onInit", "function Villain.onInit ( "},
                            Case{pIdle->GetOnEnterScript(), "Villain_State_idle_onEnter", "function Villain.idle_onEnter ( )"},
                            Case{pIdle->GetOnLoopScript(), "Villain_State_idle_onLoop", "function Villain.idle_onLoop ( )"},
                            Case{pIdle->GetOnLeaveScript(), "Villain_State_idle_onLeave", "function Villain.idle_onLeave ( )"}}) {
    SCOPED_TRACE(oCase.pName);
    ASSERT_NE(oCase.pScript, nullptr);
    EXPECT_STREQ(oCase.pScript->GetName().GetBuffer(), oCase.pName);
    // The rewritten line has to be in the script object and, by the next check, in its file too;
    // otherwise a later load would define the function in Hero's table.
    EXPECT_NE(std::string(oCase.pScript->GetText().GetBuffer()).find(oCase.pFunctionLine), std::string::npos);
    EXPECT_NE(ReadScript(oCase.pName).find(oCase.pFunctionLine), std::string::npos);
  }
  // The original keeps its own scripts.
  EXPECT_NE(std::string(pHero->GetFunction("jump")->GetScript()->GetText().GetBuffer()).find("function Hero.jump ( )"),
            std::string::npos);
  pVillain->Release();
  pHero->Release();
}

// A model in a folder runs its chunks with its namespace's table as their globals: its new scripts
// name its table by its Lua name.
TEST_F(AIModelScriptsTest, AFolderModelsNewScriptsNameItsTableByItsLuaName) {
  // Saving does not create folders, so both must exist before the model and its scripts are
  // written below them.
  oTemp.MakeFolder("Resources/AIModels/Props");
  oTemp.MakeFolder("Resources/Scripts/Props");
  AIModel* pHero = CreateModel("Props/Hero");
  ASSERT_NE(pHero, nullptr);
  ASSERT_TRUE(pHero->AddHandler("onHit", "nDamage", true, "Ann", ""));
  // The folder is part of the script's resource name and path but not of the Lua code: the file
  // lies in "Props", while its function line says only "Hero.onHit".
  EXPECT_EQ(ReadScript("Props/Hero_Handler_onHit"),
            NewScriptText("--  Handler.......... : ", "onHit", "function Hero.onHit ( nDamage )\n", ""));
  pHero->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore
