/*
 * Follows an instance through initialisation, frames, state changes, Reinit, saving and removal,
 * including calls made from inside its own handlers. Handlers record their names in gCalls, and On
 * gives one an action to run, so tests read the order of events from that list. An initialisation
 * calls onInit, then onActivate if an object holds the instance, then enters the initial state;
 * onEnterFrame and the state's loop come from the next run on. Live variables are filled at each
 * initialisation from the overrides or, without one, from the model's initial values.
 */
#include "HighLevel/AI/AIInstance.h"

#include <gtest/gtest.h>

#include "HighLevel/AI/AIHandler.h"
#include "HighLevel/AI/AIModelTesting.h"
#include "HighLevel/AI/AIRuntimeTesting.h"
#include "HighLevel/Game/MessageManager.h"
#include "HighLevel/Model/ObjectModel.h"
#include "HighLevel/Model/ObjectModelFactory.h"
#include "HighLevel/Scripting/AINativeAPI_Registration.h"
#include "HighLevel/Xml/XMLObject.h"
#include "VoxX/VoxXSDK.h"

namespace Veldra::EngineCore::AIRuntimeTesting {
namespace {

using AIModelTesting::Bytes;

class AIInstanceTest : public AIRuntimeTest {
protected:
  // "Hero": the engine's four events and the states Idle (initial) and Walk.
  AIModel* Hero() {
    AIModel* pHero = Model("Hero");
    for (char const* pEvent : {"onInit", "onActivate", "onEnterFrame", "onDeactivate"}) Handler(pHero, pEvent);
    State(pHero, "Idle");
    State(pHero, "Walk");
    Initial(pHero, "Idle");
    return pHero;
  }
  // Adds the instance to the controller of a new player instead of an object's, so its
  // initialisation leaves out onActivate. Answers null if no player is made.
  AIInstance* UserInstance(AIModel* pModel) {
    GamePlayer* pPlayer = pGame->CreatePlayer(1, 0, 0);
    return pPlayer ? pPlayer->GetAIController()->AddAIInstance(pModel) : nullptr;
  }
  // Sets the model's variable, made by name, to a number or a text.
  static void Variable(AIModel* pModel, char const* pName, float fValue) {
    unsigned int i;
    ASSERT_TRUE(pModel->AddVariable(pName));
    ASSERT_TRUE(pModel->GetVariableIndex(pName, i));
    pModel->SetVariableNumberInitValue(i, fValue);
  }
  static void Variable(AIModel* pModel, char const* pName, char const* pValue) {
    unsigned int i;
    ASSERT_TRUE(pModel->AddVariable(pName));
    ASSERT_TRUE(pModel->GetVariableIndex(pName, i));
    // The type is set before the text. The overload for numbers has no such step, as a new
    // variable takes a number as it is.
    pModel->SetVariableType(i, AIVariable::kTypeString);
    pModel->SetVariableStringInitValue(i, pValue);
  }
};

TEST_F(AIInstanceTest, AnObjectsInstanceInitialisesOnItsFirstFrameAndThenRunsTheFrameEvents) {
  AIModel* pHero = Hero();
  Object* pObject = MakeObject(7, MakeScene("Hall"));
  AIInstance* pInstance = AI(pObject).AddAIInstance(pHero);
  ASSERT_NE(pInstance, nullptr);
  EXPECT_FALSE(pInstance->IsInitialized());
  EXPECT_TRUE(pInstance->IsEnabled());
  EXPECT_EQ(pInstance->GetCurrentStateName(), nullptr);

  AI(pObject).RunOneFrame(0.03f);
  EXPECT_EQ(gCalls, (Calls{"Hero.onInit", "Hero.onActivate", "Hero.Idle_onEnter"}));
  EXPECT_STREQ(pInstance->GetCurrentStateName(), "Idle");
  gCalls.clear();
  AI(pObject).RunOneFrame(0.03f);
  AI(pObject).RunOneFrame(0.03f);
  EXPECT_EQ(gCalls, (Calls{"Hero.onEnterFrame", "Hero.Idle_onLoop", "Hero.onEnterFrame", "Hero.Idle_onLoop"}));

  // Deactivation, then activation of an initialised instance.
  gCalls.clear();
  // Neither call touches the state: no Idle_onLeave or Idle_onEnter is recorded.
  pObject->OnDeactivate();
  pObject->OnActivate();
  EXPECT_EQ(gCalls, (Calls{"Hero.onDeactivate", "Hero.onActivate"}));
}

TEST_F(AIInstanceTest, AUsersInstanceGetsNoActivationAndCustomOrEmptyHandlersAreNotRaised) {
  AIModel* pHero = Hero();
  AIInstance* pInstance = UserInstance(pHero);
  ASSERT_NE(pInstance, nullptr);
  pInstance->RunOneFrame();
  EXPECT_EQ(gCalls, (Calls{"Hero.onInit", "Hero.Idle_onEnter"}));

  AIModel* pQuiet = Model("Quiet");
  // The last two arguments mark a handler custom and empty, in that order: onInit is empty here
  // and onEnterFrame custom. The state's enter procedure is empty as well, so of two runs the
  // first records nothing and the second only Idle_onLoop.
  Handler(pQuiet, "onInit", nullptr, false, true);
  Handler(pQuiet, "onEnterFrame", nullptr, true);
  State(pQuiet, "Idle", "enter");
  Initial(pQuiet, "Idle");
  AIInstance* pQuietInstance = AI(MakeObject(8, nullptr)).AddAIInstance(pQuiet);
  gCalls.clear();
  pQuietInstance->RunOneFrame();
  pQuietInstance->RunOneFrame();
  EXPECT_EQ(gCalls, (Calls{"Quiet.Idle_onLoop"}));
  // A custom handler still runs when it is called by name.
  EXPECT_TRUE(pQuietInstance->CallHandler("onEnterFrame", 0, nullptr));
}

TEST_F(AIInstanceTest, TheRunningInstanceIsTheInnermostCallAndTheSeventeenthNestedCallIsRefused) {
  AIModel* pHero = Model("Hero");
  AIModel* pVillain = Model("Villain");
  // Declared ahead of the handlers, which capture them by reference, and filled in below once the
  // instances exist. No handler runs before that.
  AIInstance* pHeroInstance = nullptr;
  AIInstance* pVillainInstance = nullptr;
  std::vector<AIInstance*> aSeen;
  // The script stack's own instance, which a nested call sets up for its callee, at the same points.
  std::vector<AIInstance*> aSetUp;
  // Notes at one moment both the running instance and the one set up on the script stack. The two
  // lists must match entry by entry, so a nested call that restored only one of them would show.
  auto Look = [&]() {
    aSeen.push_back(AIInstance::GetRunningInstance());
    aSetUp.push_back(pGame->GetAIStack()->GetAIInstance());
  };
  Handler(pVillain, "poke", [&]() {
    Look();
    return true;
  });
  Handler(pHero, "poke", [&]() {
    // Looking before and after the nested call gives Hero, Villain, Hero: the caller is the
    // running instance again as soon as the callee returns.
    Look();
    EXPECT_TRUE(pVillainInstance->CallHandler("poke", 0, nullptr));
    Look();
    return true;
  });
  std::vector<bool> aAnswers;
  Handler(pHero, "dive", [&]() {
    // The handler calls itself until a call is refused, and notes an answer only when the call
    // below it has returned. The deepest one therefore notes first: one false at the front, then
    // fifteen times true.
    aAnswers.push_back(pHeroInstance->CallHandler("dive", 0, nullptr));
    return true;
  });
  Object* pObject = MakeObject(7, nullptr);
  pHeroInstance = AI(pObject).AddAIInstance(pHero);
  pVillainInstance = AI(pObject).AddAIInstance(pVillain);

  EXPECT_EQ(AIInstance::GetRunningInstance(), nullptr);
  EXPECT_TRUE(pHeroInstance->CallHandler("poke", 0, nullptr));
  EXPECT_EQ(aSeen, (std::vector<AIInstance*>{pHeroInstance, pVillainInstance, pHeroInstance}));
  EXPECT_EQ(aSetUp, aSeen);
  EXPECT_EQ(AIInstance::GetRunningInstance(), nullptr);

  // Sixteen calls run; the seventeenth answers false without running.
  gCalls.clear();
  EXPECT_TRUE(pHeroInstance->CallHandler("dive", 0, nullptr));
  EXPECT_EQ(gCalls.size(), 16u);
  ASSERT_EQ(aAnswers.size(), 16u);
  EXPECT_FALSE(aAnswers.front());
  for (std::size_t i = 1; i < aAnswers.size(); ++i) EXPECT_TRUE(aAnswers[i]);
  EXPECT_EQ(AIInstance::GetRunningInstance(), nullptr);

  // Without a current game nothing runs.
  Kernel::GetInstance()->SetCurrentGame(nullptr);
  gCalls.clear();
  EXPECT_FALSE(pHeroInstance->CallHandler("poke", 0, nullptr));
  EXPECT_TRUE(gCalls.empty());
  // Puts the game back; otherwise the two refusals below would come from its absence and say
  // nothing about the names.
  MakeCurrent();
  // A name the model's table has no function of fails there.
  EXPECT_FALSE(pHeroInstance->CallHandler("missing", 0, nullptr));
  EXPECT_FALSE(pHeroInstance->CallHandler(nullptr, 0, nullptr));
}

TEST_F(AIInstanceTest, StateChangesLeaveThenEnterAndAFailedLeaveKeepsTheOldState) {
  AIModel* pHero = Hero();
  // Both of its listed procedures are empty, so changes into and out of Quiet record no call for
  // it, though the current state does change.
  State(pHero, "Quiet", "enter leave");
  State(pHero, "Run");
  AIInstance* pInstance = UserInstance(pHero);

  // The first change initialises the instance, which enters the initial state itself.
  EXPECT_TRUE(pInstance->CallState("Idle"));
  EXPECT_EQ(gCalls, (Calls{"Hero.onInit", "Hero.Idle_onEnter"}));

  struct Step {
    char const* pState;
    bool bAnswer;
    Calls aCalls;
    char const* pAfter;
  };
  On(pHero, "Walk_onLeave", []() { return false; });
  On(pHero, "Run_onEnter", []() { return false; });
  // The steps build on each other and start from Idle, Idle, Idle, Quiet and Walk, so their order
  // matters. Run's failing enter is already set up but not reached here, since the leave of Walk
  // fails before it.
  Step const aSteps[] = {
      {"Idle", true, {}, "Idle"},                                       // the current state: nothing runs
      {"Missing", false, {}, "Idle"},                                   // not a state of the model
      {"Quiet", true, {"Hero.Idle_onLeave"}, "Quiet"},                  // empty enter: no call for it
      {"Walk", true, {"Hero.Walk_onEnter"}, "Walk"},                    // empty leave
      {"Run", false, {"Hero.Walk_onLeave"}, "Walk"},                    // the leave fails: still Walk
  };
  for (Step const& oStep : aSteps) {
    gCalls.clear();
    EXPECT_EQ(pInstance->CallState(oStep.pState), oStep.bAnswer) << oStep.pState;
    EXPECT_EQ(gCalls, oStep.aCalls) << oStep.pState;
    EXPECT_STREQ(pInstance->GetCurrentStateName(), oStep.pAfter) << oStep.pState;
  }
  // A failed enter leaves the new state current.
  gActions.erase("Hero.Walk_onLeave");
  // With that action gone the leave succeeds and the change gets as far as Run's enter. CallState
  // answers false in both cases, so only the current state tells a failed leave from a failed
  // enter.
  gCalls.clear();
  EXPECT_FALSE(pInstance->CallState("Run"));
  EXPECT_EQ(gCalls, (Calls{"Hero.Walk_onLeave", "Hero.Run_onEnter"}));
  EXPECT_STREQ(pInstance->GetCurrentStateName(), "Run");
  EXPECT_FALSE(pInstance->CallState(nullptr));
}

TEST_F(AIInstanceTest, ReinitLeavesTheStateAndRestoresInitialValuesOrOverrides) {
  AIModel* pHero = Hero();
  Variable(pHero, "speed", 5.0f);
  Variable(pHero, "title", "hero");
  AIInstance* pInstance = UserInstance(pHero);
  pInstance->RunOneFrame();
  ASSERT_EQ(pInstance->GetVariablesCount(), 2u);
  EXPECT_FLOAT_EQ(pInstance->GetVariable("speed")->GetNumberValue(), 5.0f);
  EXPECT_EQ(pInstance->GetVariable("missing"), nullptr);

  // Changes the live value only; the model's 5 must be back after the next initialisation.
  pInstance->GetVariable("speed")->Set(9.0f);
  // A new override already has the type of the variable it stands for, a string here. A second one
  // for the same name, or one for a variable the model does not declare, is answered with null.
  AIVariable* pOverride = pInstance->CreateVariableOverride("title");
  ASSERT_NE(pOverride, nullptr);
  EXPECT_EQ(pOverride->GetType(), AIVariable::kTypeString);
  pOverride->SetStringValue("villain");
  EXPECT_EQ(pInstance->CreateVariableOverride("title"), nullptr);
  EXPECT_EQ(pInstance->CreateVariableOverride("missing"), nullptr);
  // Overrides wait for the next initialisation.
  EXPECT_STREQ(pInstance->GetVariable("title")->GetStringValue().GetBuffer(), "hero");

  gCalls.clear();
  // Reinit leaves the initialisation itself to the next run, so a frame must pass before the
  // values are read. Then speed has gone from 9 back to 5 and title has taken its override.
  EXPECT_TRUE(pInstance->Reinit());
  pInstance->RunOneFrame();
  EXPECT_EQ(gCalls, (Calls{"Hero.Idle_onLeave", "Hero.onInit", "Hero.Idle_onEnter"}));
  EXPECT_FLOAT_EQ(pInstance->GetVariable("speed")->GetNumberValue(), 5.0f);
  EXPECT_STREQ(pInstance->GetVariable("title")->GetStringValue().GetBuffer(), "villain");
}

// Each type of initial value, the model's or an override's, reaches the live variable as a copy of
// its own: what a script changes there is gone at the next initialisation and the model's value is
// left as it was. An object is found again in the game; the source's custom flags stay with it.
TEST_F(AIInstanceTest, EveryTypeOfInitialValueIsCopiedIntoTheLiveVariables) {
  AIModel* pHero = Hero();
  Object* pTarget = MakeObject(7, MakeScene("Hall"));
  // Adds a variable and answers its index, so that a declaration can stand as the first argument
  // of a setter.
  auto Declare = [&](char const* pName) {
    unsigned int i = 0;
    EXPECT_TRUE(pHero->AddVariable(pName));
    EXPECT_TRUE(pHero->GetVariableIndex(pName, i));
    return i;
  };
  AIVariable oThree, oFour;
  oThree.Set(3.0f);
  oFour.Set(4.0f);
  Array<AIVariable> aList;
  aList.Add(oThree);
  StringHashTable<AIVariable> oMap;
  oMap.Add("key", oFour);
  XMLObject oXML;
  ASSERT_TRUE(oXML.CreateFromString("<hero life=\"3\"/>"));
  pHero->SetVariableBooleanInitValue(Declare("alive"), true);
  pHero->SetVariableTableInitValue(Declare("list"), &aList);
  pHero->SetVariableHashTableInitValue(Declare("map"), &oMap);
  pHero->SetVariableXMLObjectInitValue(Declare("xml"), &oXML);
  // The model gives target only a type and level nothing at all. Both get their values from
  // overrides below, so the checks cover both sources of initial values.
  pHero->SetVariableType(Declare("target"), AIVariable::kTypeObject);
  Declare("level");
  AIInstance* pInstance = UserInstance(pHero);
  ASSERT_NE(pInstance, nullptr);
  pInstance->CreateVariableOverride("target")->SetObjectValue(pTarget);
  AIVariable* pLevel = pInstance->CreateVariableOverride("level");
  pLevel->Set(8.0f);
  // Set on the override only: the live copy must come out with the value 8 but without this flag.
  pLevel->SetCustomFlag(3, true);
  String sXML;
  // The text of the source document. Live and model copies are compared with it by content, since
  // their pointers are meant to differ.
  ASSERT_TRUE(oXML.DumpToString(sXML));

  // Used after both initialisations with the same expectations. Equal contents show that a value
  // arrived; unequal pointers for list and xml show that the live variable has storage of its own.
  // The asserts on type and count come before the reads that depend on them.
  auto CheckInitialValues = [&](char const* pWhen) {
    SCOPED_TRACE(pWhen);
    AIVariable const* pAlive = pInstance->GetVariable("alive");
    ASSERT_EQ(pAlive->GetType(), AIVariable::kTypeBoolean);
    EXPECT_TRUE(pAlive->GetBooleanValue());
    AIVariable const* pList = pInstance->GetVariable("list");
    ASSERT_EQ(pList->GetType(), AIVariable::kTypeTable);
    ASSERT_EQ(pList->GetTableValue()->GetCount(), 1u);
    EXPECT_FLOAT_EQ((*pList->GetTableValue())[0].GetNumberValue(), 3.0f);
    EXPECT_NE(pList->GetTableValue(), pHero->GetVariable("list")->GetTableValue());
    AIVariable const* pMap = pInstance->GetVariable("map");
    ASSERT_EQ(pMap->GetType(), AIVariable::kTypeHashTable);
    ASSERT_EQ(pMap->GetHashTableValue()->GetCount(), 1u);
    ASSERT_NE(pMap->GetHashTableValue()->Get("key"), nullptr);
    EXPECT_FLOAT_EQ(pMap->GetHashTableValue()->Get("key")->GetNumberValue(), 4.0f);
    AIVariable const* pXML = pInstance->GetVariable("xml");
    ASSERT_EQ(pXML->GetType(), AIVariable::kTypeXML);
    EXPECT_NE(pXML->GetXMLValue(), pHero->GetVariable("xml")->GetXMLValue());
    String sLive;
    ASSERT_TRUE(pXML->GetXMLValue()->DumpToString(sLive));
    EXPECT_STREQ(sLive.GetBuffer(), sXML.GetBuffer());
    EXPECT_EQ(pInstance->GetVariable("target")->GetObjectValue(), pTarget);
    AIVariable const* pLive = pInstance->GetVariable("level");
    EXPECT_FLOAT_EQ(pLive->GetNumberValue(), 8.0f);
    EXPECT_FALSE(pLive->GetCustomFlag(3));
  };
  pInstance->RunOneFrame();
  CheckInitialValues("first initialisation");
  // A failed assert inside the lambda returns from the lambda alone, so the test has to stop
  // itself here before it uses the values.
  ASSERT_FALSE(HasFatalFailure());

  // What a script would do to its values.
  pInstance->GetVariable("alive")->Set(false);
  // These changes go into the containers, not into the variables that hold them, so storage shared
  // with the model would give it away: its list and map must still count 1 when the live ones have
  // grown to 2.
  pInstance->GetVariable("list")->GetTableValue()->Add(oFour);
  pInstance->GetVariable("map")->GetHashTableValue()->Add("more", oThree);
  ASSERT_TRUE(pInstance->GetVariable("xml")->GetXMLValue()->CreateFromString("<villain/>"));
  EXPECT_EQ(pHero->GetVariable("list")->GetTableValue()->GetCount(), 1u);
  EXPECT_EQ(pHero->GetVariable("map")->GetHashTableValue()->GetCount(), 1u);
  String sModelXML;
  ASSERT_TRUE(pHero->GetVariable("xml")->GetXMLValue()->DumpToString(sModelXML));
  EXPECT_STREQ(sModelXML.GetBuffer(), sXML.GetBuffer());

  pInstance->Reinit();
  pInstance->RunOneFrame();
  CheckInitialValues("after Reinit");
}

TEST_F(AIInstanceTest, TheRecordKeepsTheOverridesAndStopsAtAnUndeclaredVariable) {
  AIModel* pHero = Hero();
  Variable(pHero, "speed", 5.0f);
  Variable(pHero, "title", "hero");
  OpenController oController;
  AIInstance* pInstance = oController.AddAIInstance(pHero);
  // Without overrides the record is a single zero byte, the count. The two variables the model
  // declares are not written with their initial values.
  EXPECT_EQ(Saved([&](File& oFile) { pInstance->Save(oFile); }), std::string(1, '\0'));

  // Created in the opposite order to the one expected in the record, which shows that the order of
  // creation does not decide it. Both names have five letters, so their length does not either.
  pInstance->CreateVariableOverride("title")->SetStringValue("villain");
  pInstance->CreateVariableOverride("speed")->Set(2.0f);
  // Table order: shorter names first.
  Bytes oExpected;
  oExpected.U8(2).Str("speed").U8(1).F32(2.0f).Str("title").U8(2).Str("villain");
  EXPECT_EQ(Saved([&](File& oFile) { pInstance->Save(oFile); }), oExpected.sData);

  struct Case {
    char const* pWhat;
    unsigned char iVersion;
    Bytes oRecord;
    bool bAnswer;
    std::vector<std::string> aOverrides;
  };
  // The version tells Load how many lists to expect: the version 2 record has two, each with a
  // count of its own, and both fill the same overrides. Behind the undeclared nope, title is not
  // read although it is valid. When speed comes twice the answer is false, but the first entry
  // stays, so a failed load can leave overrides behind.
  Case const aCases[] = {
      {"current", 3, oExpected, true, {"speed", "title"}},
      {"two blocks before version 3", 2, Bytes().U8(1).Str("speed").U8(1).F32(1.0f).U8(1).Str("title").U8(2).Str("x"),
       true, {"speed", "title"}},
      {"undeclared name", 3, Bytes().U8(2).Str("nope").U8(1).F32(1.0f).Str("title").U8(2).Str("x"), false, {}},
      {"name read twice", 3, Bytes().U8(2).Str("speed").U8(1).F32(1.0f).Str("speed").U8(1).F32(1.0f), false,
       {"speed"}},
  };
  for (Case const& oCase : aCases) {
    OpenController oTarget;
    AIInstance* pTarget = oTarget.AddAIInstance(pHero);
    Loaded(oCase.oRecord.sData, [&](File& oFile) { EXPECT_EQ(pTarget->Load(oFile, oCase.iVersion), oCase.bAnswer); });
    std::vector<std::string> aNames;
    // The names are asked for in a fixed order, so the result tells which overrides exist, not how
    // they are ordered.
    for (char const* pName : {"speed", "title"}) {
      if (pTarget->HasVariableOverride(pName)) aNames.push_back(pName);
    }
    EXPECT_EQ(aNames, oCase.aOverrides) << oCase.pWhat;
  }
}

TEST_F(AIInstanceTest, AnInstanceRemovedByItsOwnHandlerIsFreedOnlyOnceTheHandlerReturns) {
  AIModel* pHero = Hero();
  AIModel* pNext = Model("Next");
  Handler(pNext, "onEnterFrame");
  Object* pObject = MakeObject(7, nullptr);
  AIInstance* pInstance = AI(pObject).AddAIInstance(pHero);
  AI(pObject).AddAIInstance(pNext);
  // Uses up the initialisation of both instances, so that the next frame reaches their
  // onEnterFrame.
  AI(pObject).RunOneFrame(0.03f);

  // Removal takes effect on the list at once, while the instance itself lasts until this handler
  // returns. Its pointer may be read in here but no longer after the frame.
  On(pHero, "onEnterFrame", [&]() {
    AI(pObject).RemoveAIInstance(pHero);
    // Still whole, out of the list, and refusing further calls.
    EXPECT_EQ(pInstance->GetModel(), pHero);
    EXPECT_TRUE(pInstance->IsDestroyPending());
    EXPECT_EQ(AI(pObject).GetAIInstance(pHero), nullptr);
    EXPECT_FALSE(pInstance->CallHandler("onDeactivate", 0, nullptr));
    return true;
  });
  gCalls.clear();
  AI(pObject).RunOneFrame(0.03f);
  // Its loop procedure is not run, and Next moved into its place after the pass had passed it.
  EXPECT_EQ(gCalls, (Calls{"Hero.onEnterFrame"}));
  // Hero was at index 0 and Next at 1. The removal moves Next to 0 while the pass goes on to 1,
  // where nothing is left, so Next misses one frame and runs in the following one.
  ASSERT_EQ(AI(pObject).GetAIInstanceCount(), 1u);
  gCalls.clear();
  AI(pObject).RunOneFrame(0.03f);
  EXPECT_EQ(gCalls, (Calls{"Next.onEnterFrame"}));

  // Removed during its initialisation: nothing of it runs after the handler that removed it.
  pInstance = AI(pObject).AddAIInstance(pHero);
  On(pHero, "onInit", [&]() {
    AI(pObject).RemoveAIInstance(pHero);
    return true;
  });
  gCalls.clear();
  // Next is initialised already and has no onActivate, so it adds nothing. For Hero, onActivate
  // and Idle_onEnter would follow onInit, and both are dropped with the instance.
  AI(pObject).OnObjectActivate();
  EXPECT_EQ(gCalls, (Calls{"Hero.onInit"}));
  EXPECT_EQ(AI(pObject).GetAIInstanceCount(), 1u);
  // The fixture's final check finds every block of the removed instances given back.
}

// A model in a folder of the pack ("Props/Runner": its files under Props/Resources/) runs under its
// Lua name in its namespace's table: its frame events and states run, an event a plug-in sends it by
// its script name through object.sendEvent reaches it, and a model name it gives the plug-in's
// scene.createRuntimeObject is looked up in its folder.
TEST_F(AIInstanceTest, AFolderModelOfThePackRunsItsHandlersAndLooksNamesUpInItsFolder) {
  oTemp.Write("Props/Resources/AIModels/Runner.aim",
              AIModelTesting::ModelFile({}, {{"Idle", 0}}, "Idle",
                                        {{"onInit", 0}, {"onPoke", AIHandler::kFlagCustom}})
                  .sData);
  // The end of a script's file name and the function it defines. Handler_onInit gives the file
  // Runner_Handler_onInit.lua with the function Runner.onInit; the folder Props appears in neither
  // name.
  struct Member {
    char const* pScript;
    char const* pFunction;
  };
  for (Member const& oMember : {Member{"Handler_onInit", "onInit"}, Member{"Handler_onPoke", "onPoke"},
                                Member{"State_Idle_onEnter", "Idle_onEnter"}, Member{"State_Idle_onLoop", "Idle_onLoop"},
                                Member{"State_Idle_onLeave", "Idle_onLeave"}}) {
    std::string const sFunction = oMember.pFunction;
    oTemp.Write(std::string("Props/Resources/Scripts/Runner_") + oMember.pScript + ".lua",
                "function Runner." + sFunction + " ( ... )\n\t" + Body("Runner." + sFunction, true) + "\nend\n");
  }
  // The factory needs the full name with its folder, whereas the scripts and the event below use
  // Runner alone.
  auto* pRunner = static_cast<AIModel*>(oKernel.GetResourceFactory()->GetResource(Resource::kTypeAIModel, "Props/Runner"));
  ASSERT_NE(pRunner, nullptr);
  aModels.push_back(pRunner);
  Scene* pScene = MakeScene("Hall");
  ObjectModelFactory* pModels = oKernel.GetObjectModelFactory();
  // Two models whose names both end in Crate, one in Props and one outside. Which of them the
  // plain name yields shows whether the folder of the calling model was used.
  ObjectModel* pFolderCrate = pModels->CreateObjectModel(0);
  ObjectModel* pCrate = pModels->CreateObjectModel(0);
  ASSERT_TRUE(pFolderCrate && pCrate);
  pFolderCrate->SetName(String("Props/Crate"));
  pCrate->SetName(String("Crate"));
  // The table through which a plug-in reaches the engine. The test fetches callbacks from it by
  // slot, and deletes it after the last call.
  auto* pTable = new VoxX::AIEngineFunctionTable;
  RegisterEngineCallbacks(pTable);
  AIStack* pStack = pGame->GetAIStack();
  Object* pMade = nullptr;
  // The callback is called from inside Runner.onPoke, so Runner is the running model while Crate
  // is looked up.
  On(pRunner, "onPoke", [&]() {
    VoxX::AIVariable aArguments[2], aResult[1];
    aArguments[0].SetHandleValue(pStack->CreateTemporaryHandle(Handle::kKindScene, pScene));
    aArguments[1].SetStringValue("Crate");
    pTable->GetCallback(VoxX::kSlot_scene_createRuntimeObject)(2, aArguments, aResult);
    // The scene goes in as a temporary handle and the new object comes back as one, which the
    // stack resolves to an entry. Without an entry pMade stays null and the assert after the event
    // fails.
    Handle const* pEntry = pStack->GetTemporaryHandle(aResult[0].GetHandleValue());
    pMade = pEntry ? static_cast<Object*>(pEntry->GetValue()) : nullptr;
    return true;
  });
  Object* pObject = MakeObject(7, pScene);
  ASSERT_NE(AI(pObject).AddAIInstance(pRunner), nullptr);
  // Initialises the instance first, so that after the clear below gCalls holds only what the event
  // causes.
  AI(pObject).RunOneFrame(0.03f);
  EXPECT_EQ(gCalls, (Calls{"Runner.onInit", "Runner.Idle_onEnter"}));
  for (std::string const& sWarning : gWarnings) ADD_FAILURE() << sWarning;

  gCalls.clear();
  VoxX::AIVariable aEvent[4], aNone[1];
  // The arguments are the object's handle, the model's script name, the event's name and then the
  // event's own parameters. The 5 therefore reaches the handler and shows up as Runner.onPoke(5).
  aEvent[0].SetHandleValue(pStack->CreateTemporaryHandle(Handle::kKindObject, pObject));
  aEvent[1].SetStringValue("Runner");
  aEvent[2].SetStringValue("onPoke");
  aEvent[3].SetNumberValue(5.0f);
  pTable->GetCallback(VoxX::kSlot_object_sendEvent)(4, aEvent, aNone);
  // The event goes through the message manager, so it is flushed before gCalls and pMade are read,
  // both of which the handler fills.
  EXPECT_TRUE(pGame->GetMessageManager()->FlushAIMessages());
  EXPECT_EQ(gCalls, (Calls{"Runner.onPoke(5)"}));
  ASSERT_NE(pMade, nullptr);
  EXPECT_EQ(pMade->GetModel(), pFolderCrate);
  delete pTable;
  // The test releases the two models it created only after the check that compares against
  // pFolderCrate.
  pFolderCrate->Release();
  pCrate->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore::AIRuntimeTesting
