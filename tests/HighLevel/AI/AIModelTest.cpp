/*
 * Checks the AI model as a container: how its name splits into a Lua name and namespace, how
 * members are ordered and indexed, when it counts as modified, which scripts it reports and how
 * copies share those scripts. Models are either created empty through the factory and filled
 * member by member, or loaded from small hand-made files. Reference counts and lookups in the
 * factory then show whether scripts are released at the right moment. Only the out-of-memory test
 * uses the global error list.
 */
#include "HighLevel/AI/AIModel.h"

#include "HighLevel/AI/AIModelTesting.h"

namespace Veldra::EngineCore {
namespace {

using AIModelTesting::ModelFile;
using AIModelTesting::OpenModel;

// Global because the log takes a plain function as its callback, which cannot carry state. A test
// that uses it must clear it first.
std::vector<std::string> gErrors;
// Stores category and text as one string, such as "0:message", so a single comparison covers both.
void RecordError(int iCategory, char const* pText) { gErrors.push_back(std::to_string(iCategory) + ":" + pText); }

class AIModelTest : public AIModelTesting::AIModelTestBase {
protected:
  AIModel* CreateModel(char const* pName) {
    return static_cast<AIModel*>(oFactory->CreatePersistantResource(Resource::kTypeAIModel, pName));
  }
  // Turns the references into plain names for comparison and checks along the way that each one
  // refers to a script.
  static std::vector<std::string> RefNames(Array<ResourceRef> const& aRefs) {
    std::vector<std::string> aNames;
    for (unsigned int i = 0; i < aRefs.GetCount(); ++i) {
      EXPECT_EQ(aRefs[i].GetType(), Resource::kTypeScript);
      aNames.push_back(aRefs[i].GetName().GetBuffer());
    }
    return aNames;
  }
};

TEST_F(AIModelTest, TheLuaNameFollowsTheLastSlashOfTheModelName) {
  struct Case {
    char const* pName;
    char const* pLuaName;
    char const* pNamespace;  // null: none
  };
  // The split is at the last slash only: "A/B/C" gives the name "C" and the single namespace
  // "A/B", not one entry per folder. Without a slash there is no namespace at all.
  for (Case const& oCase : {Case{"Hero", "Hero", nullptr}, Case{"Pack/Hero", "Hero", "Pack"},
                            Case{"A/B/C", "C", "A/B"}}) {
    SCOPED_TRACE(oCase.pName);
    OpenModel oModel;
    oModel.SetName(oCase.pName);
    EXPECT_STREQ(oModel.GetLuaName().GetBuffer(), oCase.pLuaName);
    ASSERT_EQ(oModel.GetLuaNamespaceCount(), oCase.pNamespace ? 1u : 0u);
    if (oCase.pNamespace) {
      EXPECT_STREQ(oModel.GetLuaNamespaceAt(0).GetBuffer(), oCase.pNamespace);
    }
  }
  // The factory names the models it makes the same way.
  AIModel* pModel = CreateModel("Pack/Sub/Hero");
  ASSERT_NE(pModel, nullptr);
  EXPECT_STREQ(pModel->GetLuaName().GetBuffer(), "Hero");
  EXPECT_STREQ(pModel->GetLuaNamespaceList()[0].GetBuffer(), "Pack/Sub");
  pModel->Release();
}

TEST_F(AIModelTest, ANewModelIsEmptyAndSaveable) {
  AIModel* pModel = CreateModel("Hero");
  ASSERT_NE(pModel, nullptr);
  EXPECT_EQ(pModel->GetType(), Resource::kTypeAIModel);
  EXPECT_TRUE(pModel->CanBeSaved());
  EXPECT_FALSE(pModel->HasVariables() || pModel->HasFunctions() || pModel->HasStates() || pModel->HasHandlers());
  EXPECT_FALSE(pModel->HasSuperClass());
  EXPECT_FALSE(pModel->CanCreateNativeInstance());
  EXPECT_EQ(pModel->CreateNativeInstance(), nullptr);
  EXPECT_FALSE(pModel->ResolveAPIDependencies(nullptr));
  pModel->Release();
}

TEST_F(AIModelTest, CreationWithoutMemoryLogsItsError) {
  Log::SetErrorCallback(&RecordError);
  gErrors.clear();
  // Set just before the creation and reset right after it, so that the fixture's later work has
  // memory again.
  Memory::FailAllocations(1);
  EXPECT_EQ(CreateModel("Hero"), nullptr);
  Memory::FailAllocations(0);
  Log::SetErrorCallback(nullptr);
  EXPECT_EQ(gErrors, (std::vector<std::string>{"0:Not enougth memory to allocate AIModel"}));
}

// Members are indexed by rank in the table's order (shorter names first, then bytes), never by the
// order of creation; removing one shifts those after it.
TEST_F(AIModelTest, MembersAreKeptInNameOrderWhateverTheOrderOfCreation) {
  AIModel* pModel = CreateModel("Hero");
  ASSERT_NE(pModel, nullptr);
  // The creation order differs from the expected one: "run" comes first with three letters, then
  // "idle" and "walk", which have four each and are ordered by their bytes.
  for (char const* pName : {"walk", "idle", "run"}) {
    ASSERT_TRUE(pModel->AddState(pName, "Ann", "", "", ""));
    ASSERT_TRUE(pModel->AddFunction(pName, "Ann", ""));
    ASSERT_TRUE(pModel->AddHandler(pName, "", true, "Ann", ""));
    ASSERT_TRUE(pModel->AddVariable(pName));
  }
  std::vector<std::string> aOrder{"run", "idle", "walk"};
  EXPECT_EQ(AIModelTesting::StateNames(*pModel), aOrder);
  EXPECT_EQ(AIModelTesting::FunctionNames(*pModel), aOrder);
  EXPECT_EQ(AIModelTesting::HandlerNames(*pModel), aOrder);
  EXPECT_EQ(AIModelTesting::VariableNames(*pModel), aOrder);
  // With three members 9 cannot be a real index, so the check below also proves that the call
  // wrote its result.
  unsigned int iIndex = 9;
  ASSERT_TRUE(pModel->GetStateIndex("idle", iIndex));
  EXPECT_EQ(iIndex, 1u);

  pModel->RemoveState("idle");
  // Removes by rank: 1 is "idle" in the order just checked, so all four tables lose the same
  // member.
  pModel->RemoveFunctionAt(1);
  pModel->RemoveHandler("idle");
  pModel->RemoveVariable("idle");
  // The plus sign turns each lambda into a plain function pointer. The four then share one type,
  // which the braced list needs. In each table "walk" must have moved from index 2 to 1.
  for (auto* pIndexOf : {+[](AIModel const& m, unsigned int& i) { return m.GetStateIndex("walk", i); },
                         +[](AIModel const& m, unsigned int& i) { return m.GetFunctionIndex("walk", i); },
                         +[](AIModel const& m, unsigned int& i) { return m.GetHandlerIndex("walk", i); },
                         +[](AIModel const& m, unsigned int& i) { return m.GetVariableIndex("walk", i); }}) {
    ASSERT_TRUE(pIndexOf(*pModel, iIndex));
    EXPECT_EQ(iIndex, 1u);
  }
  EXPECT_FALSE(pModel->HasState("idle") || pModel->HasFunction("idle") || pModel->HasHandler("idle"));
  // The removed members held the only references on their scripts, so the factory no longer finds
  // them.
  EXPECT_EQ(FindScript("Hero_State_idle_onEnter"), nullptr);
  EXPECT_EQ(FindScript("Hero_Function_idle"), nullptr);
  pModel->Release();
}

TEST_F(AIModelTest, EditsMarkTheModelModifiedAndARefusedVariableChangesNothing) {
  AIModel* pModel = CreateModel("Hero");
  ASSERT_NE(pModel, nullptr);
  ASSERT_TRUE(pModel->Save());
  EXPECT_FALSE(pModel->HasBeenModified());
  ASSERT_TRUE(pModel->AddVariable("n"));
  EXPECT_TRUE(pModel->HasBeenModified());
  // Edits not yet saved stay marked when a second declaration is refused.
  EXPECT_FALSE(pModel->AddVariable("n"));
  EXPECT_TRUE(pModel->HasBeenModified());
  ASSERT_TRUE(pModel->Save());
  // The same refusal on a saved model: it must not set the flag here, just as it did not clear it
  // above.
  EXPECT_FALSE(pModel->AddVariable("n"));
  EXPECT_FALSE(pModel->HasBeenModified());
  pModel->SetVariableType(0, AIVariable::kTypeString);
  EXPECT_TRUE(pModel->HasBeenModified());
  EXPECT_EQ(pModel->GetVariableAt(0)->GetType(), AIVariable::kTypeString);

  // Choosing the initial state does not.
  ASSERT_TRUE(pModel->AddState("idle", "Ann", "", "", ""));
  ASSERT_TRUE(pModel->Save());
  pModel->SetStateAsInitial(0);
  EXPECT_FALSE(pModel->HasBeenModified());
  EXPECT_STREQ(pModel->GetInitialStateName().GetBuffer(), "idle");
  EXPECT_EQ(pModel->GetInitialState(), pModel->GetStateAt(0));
  pModel->Release();
}

TEST_F(AIModelTest, AModifiedScriptMakesTheModelModified) {
  WriteModel("Hero", ModelFile({"jump"}, {{"idle", 0}}, "idle", {{"onHit", 2}}));
  AIModel* pModel = GetModel("Hero");
  ASSERT_NE(pModel, nullptr);
  EXPECT_FALSE(pModel->HasBeenModified());
  // Only the script is changed and no member of the model, so the model has to ask its members'
  // scripts when it answers whether it was modified.
  pModel->GetState("idle")->GetOnEnterScript()->SetText("function Hero.idle_onEnter ( )\nend\n");
  EXPECT_TRUE(pModel->HasBeenModified());
  pModel->Release();
}

TEST_F(AIModelTest, ReferencedScriptsAreListedOnceInTableOrder) {
  // The 7 on "idle" sets the empty flags of all three of its procedures, while "run" has none set.
  WriteModel("Hero", ModelFile({"jump"}, {{"run", 0}, {"idle", 7}}, "idle", {{"onHit", 6}}));
  AIModel* pModel = GetModel("Hero");
  ASSERT_NE(pModel, nullptr);
  Array<ResourceRef> aRefs;
  // The model refers to scripts only, so a search for meshes answers false and leaves the list
  // alone.
  EXPECT_FALSE(pModel->SearchReferencedResources(Resource::kTypeMesh, aRefs, false, false));
  EXPECT_EQ(aRefs.GetCount(), 0u);
  // Empty procedures are scripts still: the list names every one.
  ASSERT_TRUE(pModel->SearchReferencedResources(Resource::kTypeAny, aRefs, false, false));
  std::vector<std::string> aAll{"Hero_State_run_onEnter",  "Hero_State_run_onLoop",  "Hero_State_run_onLeave",
                                "Hero_State_idle_onEnter", "Hero_State_idle_onLoop", "Hero_State_idle_onLeave",
                                "Hero_Function_jump",      "Hero_Handler_onHit"};
  // Three scripts for each of the two states, one for the function and one for the handler make
  // eight.
  EXPECT_EQ(RefNames(aRefs), aAll);
  // The answer tells whether anything was added: all eight are already in the list, so the second
  // search gives false and the count stays the same.
  EXPECT_FALSE(pModel->SearchReferencedResources(Resource::kTypeScript, aRefs, false, false));
  EXPECT_EQ(aRefs.GetCount(), 8u);

  Array<ResourceRef> aModified;
  // With the third argument true only modified scripts qualify, and none is modified yet. A fresh
  // list is used so that entries found earlier cannot hide a new match.
  EXPECT_FALSE(pModel->SearchReferencedResources(Resource::kTypeScript, aModified, true, false));
  pModel->GetFunction("jump")->GetScript()->SetText("function Hero.jump ( )\nend\n");
  ASSERT_TRUE(pModel->SearchReferencedResources(Resource::kTypeScript, aModified, true, false));
  EXPECT_EQ(RefNames(aModified), (std::vector<std::string>{"Hero_Function_jump"}));
  pModel->Release();
}

// A copy of a model holds references of its own on the scripts, so neither releases the other's.
TEST_F(AIModelTest, ACopiedModelHoldsItsOwnScriptReferences) {
  WriteModel("Hero", ModelFile({"jump"}, {{"idle", 0}}, "idle", {{"onHit", 2}}));
  AIModel* pModel = GetModel("Hero");
  ASSERT_NE(pModel, nullptr);
  // These plain pointers take no reference of their own, so the counts below come from the models
  // alone.
  Script* pJump = pModel->GetFunction("jump")->GetScript();
  Script* pHit = pModel->GetHandler("onHit")->GetScript();
  Script* pLoop = pModel->GetState("idle")->GetOnLoopScript();
  {
    // The inner scope ends the lives of both copies before the counts are read again: 1 for the
    // original, 2 with the copy, 3 with the assigned model, then back to 1.
    AIModel oCopy(*pModel);
    EXPECT_EQ(pJump->GetRefCount(), 2u);
    EXPECT_EQ(pHit->GetRefCount(), 2u);
    EXPECT_EQ(pLoop->GetRefCount(), 2u);
    EXPECT_STREQ(oCopy.GetInitialStateName().GetBuffer(), "idle");
    EXPECT_STREQ(oCopy.GetLuaName().GetBuffer(), "Hero");
    AIModel oAssigned;
    oAssigned = *pModel;
    EXPECT_EQ(pJump->GetRefCount(), 3u);
  }
  EXPECT_EQ(pJump->GetRefCount(), 1u);
  EXPECT_EQ(pHit->GetRefCount(), 1u);
  // The copies were never registered: the factory still answers the model itself.
  EXPECT_EQ(oFactory->SearchResource(Resource::kTypeAIModel, "Hero"), pModel);
  pModel->Release();
  // Looked up by name, because pJump may no longer be used once the last reference is gone.
  EXPECT_EQ(FindScript("Hero_Function_jump"), nullptr);
}

}  // namespace
}  // namespace Veldra::EngineCore
