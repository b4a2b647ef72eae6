/*
 * Checks how a controller keeps its list of instances: one per model, run in list order, found by
 * model or Lua name, and written to and read from a record. Handlers made through the fixture add
 * their names to gCalls, so an expected Calls list states both which handlers ran and in what
 * order. Tests clear gCalls before the step they measure, since earlier calls would otherwise stay
 * in it. Frame tests take the controller of an object; those of lookup, records and copies use an
 * OpenController made on its own.
 */
#include "HighLevel/AI/AIController.h"

#include <gtest/gtest.h>

#include "HighLevel/AI/AIModelTesting.h"
#include "HighLevel/AI/AIRuntimeTesting.h"

namespace Veldra::EngineCore::AIRuntimeTesting {
namespace {

using AIModelTesting::Bytes;

class AIControllerTest : public AIRuntimeTest {
protected:
  // A model with a frame handler and an initial state Idle, both recording.
  AIModel* Runner(char const* pName) {
    // With no onInit handler, the first run of such a model records only Idle_onEnter; each later
    // run records onEnterFrame and then Idle_onLoop.
    AIModel* pModel = Model(pName);
    Handler(pModel, "onEnterFrame");
    State(pModel, "Idle");
    Initial(pModel, "Idle");
    return pModel;
  }
  // A model with one number variable "speed" (initial value 1), saved so that loading finds it.
  AIModel* Stored(char const* pName) {
    AIModel* pModel = Model(pName);
    unsigned int i;
    EXPECT_TRUE(pModel->AddVariable("speed"));
    EXPECT_TRUE(pModel->GetVariableIndex("speed", i));
    pModel->SetVariableNumberInitValue(i, 1.0f);
    // Saving also leaves the model unmodified, which the search for modified resources further
    // down relies on.
    EXPECT_TRUE(pModel->Save());
    return pModel;
  }
};

TEST_F(AIControllerTest, InstancesRunInOrderOncePerModelAndDisabledOnesWait) {
  AIModel* pFirst = Runner("First");
  AIModel* pSecond = Runner("Second");
  Object* pObject = MakeObject(7, nullptr);
  AIController& oAI = AI(pObject);
  EXPECT_EQ(oAI.GetObjectA(), pObject);
  // Null and a model that already has an instance here are both answered with null, so four calls
  // leave a count of 2.
  EXPECT_EQ(oAI.AddAIInstance(nullptr), nullptr);
  AIInstance* pFirstInstance = oAI.AddAIInstance(pFirst);
  ASSERT_NE(pFirstInstance, nullptr);
  EXPECT_EQ(pFirstInstance->GetObjectA(), pObject);
  EXPECT_EQ(oAI.AddAIInstance(pFirst), nullptr);
  AIInstance* pSecondInstance = oAI.AddAIInstance(pSecond);
  EXPECT_EQ(oAI.GetAIInstanceCount(), 2u);
  // An instance starts in no state whatever its model's initial state.
  EXPECT_EQ(pSecondInstance->GetCurrentStateIndex(), 0xFFFFFFFFu);

  // Disabled before its first run, Second is neither called nor initialised in this frame, while
  // First spends the frame entering Idle.
  pSecondInstance->Enable(false);
  EXPECT_TRUE(oAI.RunOneFrame(0.03f));
  EXPECT_EQ(gCalls, (Calls{"First.Idle_onEnter"}));
  EXPECT_FALSE(pSecondInstance->IsInitialized());
  // Second is now one frame behind First: the first of the two runs below only enters its Idle,
  // and the second gives it onEnterFrame and onLoop. The seven calls thus come in groups of 2, 1,
  // 2 and 2.
  pSecondInstance->Enable(true);
  gCalls.clear();
  oAI.RunOneFrame(0.03f);
  oAI.RunOneFrame(0.03f);
  EXPECT_EQ(gCalls, (Calls{"First.onEnterFrame", "First.Idle_onLoop", "Second.Idle_onEnter", "First.onEnterFrame",
                           "First.Idle_onLoop", "Second.onEnterFrame", "Second.Idle_onLoop"}));

  // Activation reaches a disabled instance too, and initialises it.
  AIModel* pThird = Runner("Third");
  oAI.AddAIInstance(pThird)->Enable(false);
  gCalls.clear();
  // First and Second are initialised by now and have no onActivate handler, so Third alone adds a
  // call.
  oAI.OnObjectActivate();
  EXPECT_EQ(gCalls, (Calls{"Third.Idle_onEnter"}));

  // Reinit makes every instance initialise again on its next run.
  EXPECT_TRUE(oAI.Reinit());
  for (unsigned int i = 0; i < oAI.GetAIInstanceCount(); ++i) EXPECT_FALSE(oAI.GetAIInstanceAt(i)->IsInitialized());
}

TEST_F(AIControllerTest, InstancesAddedDuringAFrameRunInItAndRemovalsShiftTheRest) {
  AIModel* pFirst = Runner("First");
  AIModel* pLate = Runner("Late");
  Object* pObject = MakeObject(7, nullptr);
  AIController& oAI = AI(pObject);
  oAI.AddAIInstance(pFirst);
  // This frame only initialises First; without it the next one would not reach onEnterFrame, where
  // Late is added.
  oAI.RunOneFrame(0.03f);
  On(pFirst, "onEnterFrame", [&]() {
    oAI.AddAIInstance(pLate);
    return true;
  });
  gCalls.clear();
  oAI.RunOneFrame(0.03f);
  EXPECT_EQ(gCalls, (Calls{"First.onEnterFrame", "First.Idle_onLoop", "Late.Idle_onEnter"}));

  // Late was at index 1 and moves to 0, so an index kept across a removal names another instance.
  oAI.RemoveAIInstanceAt(0);
  EXPECT_EQ(oAI.GetAIInstanceAt(0)->GetModel(), pLate);
  oAI.RemoveAIInstance(pFirst);  // not there any more: nothing
  EXPECT_EQ(oAI.GetAIInstanceCount(), 1u);
}

TEST_F(AIControllerTest, InstancesAreFoundByModelAndByTheModelsLuaName) {
  AIModel* pHero = Model("Pack/Hero");
  AIModel* pOther = Model("Other");
  OpenController oController;
  AIInstance* pInstance = oController.AddAIInstance(pHero);
  EXPECT_EQ(oController.GetAIInstance(pHero), pInstance);
  EXPECT_EQ(oController.GetAIInstance(pOther), nullptr);
  // The cast settles which overload is called: the lookup by model, not one by name.
  EXPECT_EQ(oController.GetAIInstance(static_cast<AIModel const*>(nullptr)), nullptr);
  // The Lua name is the part behind the folder, so Pack/Hero answers to Hero. The full name and a
  // different case of letters find nothing.
  EXPECT_EQ(oController.GetAIInstance(String("Hero")), pInstance);
  EXPECT_EQ(oController.GetAIInstance("Hero"), pInstance);
  EXPECT_EQ(oController.GetAIInstance("Pack/Hero"), nullptr);
  EXPECT_EQ(oController.GetAIInstance("hero"), nullptr);
}

TEST_F(AIControllerTest, TheRecordSavesAndLoadsInEveryVersion) {
  OpenController oEmpty;
  EXPECT_EQ(Saved([&](File& oFile) { oEmpty.Save(oFile); }), Bytes().Section(Bytes().U8(3).U8(0)).sData);

  AIModel* pHero = Stored("Hero");
  AIModel* pVillain = Stored("Villain");
  OpenController oController;
  oController.AddAIInstance(pHero)->CreateVariableOverride("speed")->Set(4.0f);
  oController.AddAIInstance(pVillain);
  // An override list is a count, then for each entry its name, a type byte (1 before a number) and
  // the value.
  Bytes oHeroOverrides = Bytes().U8(1).Str("speed").U8(1).F32(4.0f);
  // Each model name is followed by a section of its own, which lets a reader step over the
  // overrides of an entry it does not load. Villain has no override and still writes a section,
  // with a count of 0.
  Bytes oCurrent = Bytes().Section(
      Bytes().U8(3).U8(2).Str("Hero").Section(oHeroOverrides).Str("Villain").Section(Bytes().U8(0)));
  EXPECT_EQ(Saved([&](File& oFile) { oController.Save(oFile); }), oCurrent.sData);

  struct Case {
    char const* pWhat;
    Bytes oRecord;
    std::vector<std::string> aModels;
    float fHeroSpeed;  // the override read for Hero, 0 for none
  };
  // In the version 2 record the first list is empty and the second holds speed at 6, which must
  // arrive as an ordinary override. With Hero entered twice, the 4 of the second entry is not
  // merged into the first, so no override is found. In the last case reading stops at nope, so the
  // valid speed of 2 behind it is lost too, yet Villain is still loaded from the next section.
  Case const aCases[] = {
      {"version 3", oCurrent, {"Hero", "Villain"}, 4.0f},
      {"version 2: two override lists",
       Bytes().Section(Bytes().U8(2).U8(1).Str("Hero").Section(Bytes().U8(0).U8(1).Str("speed").U8(1).F32(6.0f))),
       {"Hero"}, 6.0f},
      {"version 1: names only", Bytes().Section(Bytes().U8(1).U8(2).Str("Villain").Str("Hero")), {"Villain", "Hero"}, 0.0f},
      {"an unknown model and an empty name are skipped with their sections",
       Bytes().Section(Bytes().U8(3).U8(4).Str("Nobody").Section(oHeroOverrides).Str("").Section(Bytes().U8(0))
                           .Str("Hero").Section(oHeroOverrides).Str("Villain").Section(Bytes().U8(0))),
       {"Hero", "Villain"}, 4.0f},
      {"a model twice: the second entry is skipped",
       Bytes().Section(Bytes().U8(3).U8(2).Str("Hero").Section(Bytes().U8(0)).Str("Hero").Section(oHeroOverrides)),
       {"Hero"}, 0.0f},
      {"an undeclared override stops that instance's record only",
       Bytes().Section(Bytes().U8(3).U8(2).Str("Hero").Section(Bytes().U8(2).Str("nope").U8(1).F32(1.0f).Str("speed").U8(1).F32(2.0f))
                           .Str("Villain").Section(Bytes().U8(0))),
       {"Hero", "Villain"}, 0.0f},
  };
  for (Case const& oCase : aCases) {
    OpenController oLoaded;
    // The four extra bytes belong to no record, so a load that stops short or reads too far, even
    // while skipping entries, does not find them next.
    Loaded(oCase.oRecord.sData + "tail", [&](File& oFile) {
      EXPECT_TRUE(oLoaded.Load(oFile));
      // The reader stands behind the record.
      char aTail[4] = {};
      oFile.ReadBuffer(aTail, 1, 4);
      EXPECT_EQ(std::string(aTail, 4), "tail") << oCase.pWhat;
    });
    // Names are gathered in list order, so the comparison also checks that order: the version 1
    // record names Villain first.
    std::vector<std::string> aModels;
    for (unsigned int i = 0; i < oLoaded.GetAIInstanceCount(); ++i) {
      aModels.push_back(oLoaded.GetAIInstanceAt(i)->GetModel()->GetName().GetBuffer());
    }
    EXPECT_EQ(aModels, oCase.aModels) << oCase.pWhat;
    AIInstance* pLoadedHero = oLoaded.GetAIInstance("Hero");
    AIVariable const* pSpeed = pLoadedHero ? pLoadedHero->GetVariableOverride("speed") : nullptr;
    EXPECT_FLOAT_EQ(pSpeed ? pSpeed->GetNumberValue() : 0.0f, oCase.fHeroSpeed) << oCase.pWhat;
  }
}

TEST_F(AIControllerTest, ReferencedResourcesCopiesAndObjectReferences) {
  AIModel* pHero = Runner("Hero");
  AIModel* pVillain = Stored("Villain");
  OpenController oController;
  // Hero declares no variable of this name, so no override is made and the answer is not used.
  oController.AddAIInstance(pHero)->CreateVariableOverride("missing");
  oController.AddAIInstance(pVillain)->CreateVariableOverride("speed")->Set(3.0f);

  Array<ResourceRef> aList;
  // Villain is listed beforehand, so only Hero can be new: it is appended at index 1 and the
  // search answers true. The same search again adds nothing and answers false.
  aList.Add(ResourceRef(Resource::kTypeAIModel, "Villain"));
  EXPECT_TRUE(oController.SearchReferencedResources(Resource::kTypeAIModel, aList, false));
  ASSERT_EQ(aList.GetCount(), 2u);
  EXPECT_EQ(aList[1], ResourceRef(Resource::kTypeAIModel, "Hero"));
  EXPECT_FALSE(oController.SearchReferencedResources(Resource::kTypeAIModel, aList, false));
  // Every kind: the models' scripts as well.
  EXPECT_TRUE(oController.SearchReferencedResources(Resource::kTypeAny, aList, false));
  EXPECT_TRUE(aList.Contains(ResourceRef(Resource::kTypeScript, "Hero_Handler_onEnterFrame")));
  // Saved models are not modified; Hero is.
  Array<ResourceRef> aModified;
  oController.SearchReferencedResources(Resource::kTypeAIModel, aModified, true);
  ASSERT_EQ(aModified.GetCount(), 1u);
  EXPECT_EQ(aModified[0].GetName(), String("Hero"));

  OpenController oCopy;
  // The target already has a Hero instance that has run a frame. Two instances after the copy, the
  // first of them not initialised, show that Copy replaces the list instead of adding to it.
  oCopy.AddAIInstance(pHero)->RunOneFrame();
  EXPECT_FALSE(oCopy.Copy(nullptr));
  EXPECT_TRUE(oCopy.Copy(&oController));
  ASSERT_EQ(oCopy.GetAIInstanceCount(), 2u);
  EXPECT_FALSE(oCopy.GetAIInstanceAt(0)->IsInitialized());
  EXPECT_FLOAT_EQ(oCopy.GetAIInstance(pVillain)->GetVariableOverride("speed")->GetNumberValue(), 3.0f);

  // Live variables let go of a destroyed object; overrides keep what they hold.
  Object* pTarget = MakeObject(9, MakeScene("Hall"));
  unsigned int i;
  // The variable is declared after the copy was made; the instance gets its live variable when the
  // frame below initialises it.
  ASSERT_TRUE(pHero->AddVariable("target"));
  ASSERT_TRUE(pHero->GetVariableIndex("target", i));
  pHero->SetVariableType(i, AIVariable::kTypeObject);
  AIInstance* pInstance = oCopy.GetAIInstance(pHero);
  pInstance->RunOneFrame();
  pInstance->GetVariable("target")->SetObjectValue(pTarget);
  // Null clears nothing. The next call clears the variable although the target still exists, so it
  // is the call, not the destruction, that drops the reference.
  oCopy.InvalidateObjectReferences(nullptr);
  EXPECT_EQ(pInstance->GetVariable("target")->GetObjectValue(), pTarget);
  oCopy.InvalidateObjectReferences(pTarget);
  EXPECT_EQ(pInstance->GetVariable("target")->GetObjectValue(), nullptr);
}

}  // namespace
}  // namespace Veldra::EngineCore::AIRuntimeTesting
