// The `object` package in a running game: the scripts of Scripts/Object*.lua run in the user's AI
// on runtime objects the test makes, handed to them as test.object ( n ).

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "HighLevel/AI/AIController.h"
#include "HighLevel/AI/AIModel.h"
#include "HighLevel/AI/AIStack.h"
#include "HighLevel/Scripting/AIScriptAPI.h"
#include "HighLevel/Scripting/Script.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using AIScriptAPI_ObjectTest = ScriptGameTest;

// Several tests in this file check both the end count and the failure list. A script that stopped
// halfway would leave gFailures empty, and gDoneCount is what shows that it got to its end. Here
// gErrors must be empty as well: a handle without an object yields defaults and no error.
TEST_F(AIScriptAPI_ObjectTest, EveryRecordAnswersItsDefaultsForAHandleThatNamesNoObject) {
  RunScripts({{{"onInit", "ObjectDefaults.lua"}}, {}}, 2);
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();
}

// The objects are made after Start and before the frame, because onInit runs in that frame and
// asks for them by number.
TEST_F(AIScriptAPI_ObjectTest, TranslationsRotationsAndConversionsFollowTheirSpaces) {
  ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", "ObjectTransform.lua"}}, {}}));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Start());
  AddRuntimeObject();
  AddRuntimeObject();
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
}

TEST_F(AIScriptAPI_ObjectTest, ParentsKeepOrCarryThePlacementAndRefuseLoopsAndBadInheritance) {
  ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", "ObjectHierarchy.lua"}}, {}}));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Start());
  Object* pChild = AddRuntimeObject();
  AddRuntimeObject();
  char aID[16];
  // Written like the text object.getHashCode gives, "0x" and eight hex digits, so the script can
  // compare the two as strings. It has to be in gValues before the frame runs.
  std::snprintf(aID, sizeof aID, "0x%08x", pChild->GetID());
  gValues["child"] = aID;
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  // The script sets distance clipping on the child, and the values are read back from the object
  // itself, so a setter and getter that were wrong in the same way would not hide each other.
  EXPECT_TRUE(pChild->UseDistanceClipping());
  EXPECT_EQ(pChild->GetDistanceClippingThresholdIn(), 20.0f);
  EXPECT_EQ(pChild->GetDistanceClippingThresholdOut(), 10.0f);
  EXPECT_EQ(pChild->GetDistanceClippingFadeTime(), 0.5f);
}

// The script in the user's AI sends and posts events to a second object that runs the same model.
// The frames are run one at a time so that the test can tell what happens in the sending frame
// from what happens in the next.
TEST_F(AIScriptAPI_ObjectTest, AnEventCarriesItsValuesSkipsWhatIsNoValueAndAPostedOneWaitsAFrame) {
  ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", "ObjectEvents.lua"},
                                   {"onValues", "ObjectEvents_onValues.lua"},
                                   {"onMany", "ObjectEvents_onMany.lua"},
                                   {"onPosted", "ObjectEvents_onPosted.lua"}},
                                  {}}));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Start());
  Object* pTarget = AddRuntimeObject();
  AddRuntimeObject();
  ASSERT_NE(pTarget, nullptr);
  // The target runs the same model and hears its events while it is in no scene.
  ASSERT_TRUE(pTarget->CreateAIController());
  auto* pModel = static_cast<AIModel*>(oKernel.GetResourceFactory()->GetResource(Resource::kTypeAIModel, "Tester"));
  ASSERT_NE(pModel, nullptr);
  // The controller has to exist before an instance can be added to it. The test's own reference to
  // the model is given back right afterwards.
  pTarget->GetAIController()->AddAIInstance(pModel);
  pModel->Release();
  // Stands in for placing the object in a scene: with this flag its AI runs although the object is
  // not active there.
  pTarget->SetFlags(Object::kFlagAIRunsWhileInactive);

  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  EXPECT_EQ(gDoneCount, 1) << "sent and posted events wait for the next frame's delivery\n" << Report();
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  // onInit and the three event handlers have now reached their ends.
  EXPECT_EQ(gDoneCount, 4) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  // Two different refusals: this one is for a handle of another kind than object, the next for a
  // value of a type that cannot be sent.
  std::string const sHandle = "5:object.sendEvent ( ) : Unsupported handle argument type : only use object handles";
  std::string const sValue = "5:object.sendEvent ( ) : Unsupported argument : please contact support (because it should be)";
  EXPECT_EQ(KernelTesting::CountOf(gErrors, sHandle), 2) << "a user, and a value that names no handle\n" << Report();
  EXPECT_EQ(KernelTesting::CountOf(gErrors, sValue), 1) << Report();
  // The number of warnings is 300 - 254 = 46, one for each value that comes after the 254th.
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gWarnings, "5:Too many message arguments (max 255)"), 300 - 254)
      << Report();
}

// The script looks into models on two objects: the first starts without an AI, the second already
// runs a model whose name has a namespace in front.
TEST_F(AIScriptAPI_ObjectTest, ModelsAreAddedOnceLookedIntoAndRemoved) {
  ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", "ObjectModels.lua"}}, {{"nValue", AIVariable::kTypeNumber}}}));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Start());
  AddRuntimeObject();
  // The second object runs a model stored under a namespace.
  Object* pTool = AddRuntimeObject();
  auto* pMover = static_cast<AIModel*>(
      oKernel.GetResourceFactory()->CreatePersistantResource(Resource::kTypeAIModel, "Tools/Mover"));
  ASSERT_NE(pMover, nullptr);
  ASSERT_TRUE(pTool->CreateAIController());
  // A null instance would mean that the model was not added, and the script's lookups on this
  // object would then fail for the wrong reason.
  ASSERT_NE(pTool->GetAIController()->AddAIInstance(pMover), nullptr);
  pMover->Release();
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
}

// A model's scripts register only the functions whose package and name they hold literally.
TEST_F(AIScriptAPI_ObjectTest, AModelNamingOnlyObjectAndGetScaleRegistersThatAlone) {
  ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
  auto* pModel = static_cast<AIModel*>(
      oKernel.GetResourceFactory()->CreatePersistantResource(Resource::kTypeAIModel, "Lonely"));
  ASSERT_NE(pModel, nullptr);
  // The script text is given in place and holds a single API call, so the one dependency expected
  // below can be seen in this line.
  ASSERT_TRUE(pModel->AddHandler("onInit", "", false, "", "local x, y, z = object.getScale ( this )"));
  // The dependencies are worked out from the script text against the kernel's API, which is why
  // the kernel is initialised although no game is opened.
  ASSERT_TRUE(pModel->RebuildAPIDependencies(oKernel.GetAIScriptAPI()));
  ASSERT_EQ(pModel->GetAPIFunctionsDependencyCount(), 1u);
  // Turning the names into std::string makes the comparison one of text and not of char pointers.
  EXPECT_EQ(std::string(pModel->GetAPIFunctionsDependencyFunctionAt(0)->pName), "getScale");
  EXPECT_EQ(std::string(pModel->GetAPIFunctionsDependencyPackageAt(0)->GetName()), "object");
  // Naming the package does not bring its constants along; they are counted apart from the
  // functions.
  EXPECT_EQ(pModel->GetAPIConstantsDependencyCount(), 0u);
  pModel->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
