// The `animation` package in a running game: Scripts/AnimationLayers.lua drives the controller of a
// runtime object whose bank ("Moves") the test makes in code, reads another object without
// controller, then gives that one the bank through object.setAnimBank.

#include <gtest/gtest.h>

#include "HighLevel/Animation/AnimBank.h"
#include "HighLevel/Animation/AnimClip.h"
#include "HighLevel/Animation/AnimController.h"
#include "HighLevel/Animation/AnimFiles.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "LowLevel/Core/Crc32.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using AIScriptAPI_AnimationTest = ScriptGameTest;
using AnimTesting::MakeClip;

TEST_F(AIScriptAPI_AnimationTest, LayersClipsAndRangesFollowTheControllerAndLayersAbove7AnswerNothing) {
  ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", "AnimationLayers.lua"}}, {}}));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Start());
  ResourceFactory* pFactory = oKernel.GetResourceFactory();
  AnimClip* pWalk = MakeClip(pFactory, "Walk", 5, 40);
  AnimClip* pJump = MakeClip(pFactory, "Jump", 0, 12);
  auto* pBank = static_cast<AnimBank*>(pFactory->CreatePersistantResource(Resource::kTypeAnimBank, String("Moves")));
  ASSERT_NE(pWalk, nullptr);
  ASSERT_NE(pJump, nullptr);
  ASSERT_NE(pBank, nullptr);
  ASSERT_TRUE(pBank->SetClip(0, pWalk));
  ASSERT_TRUE(pBank->SetClip(2, pJump));
  Object* pAnimated = AddRuntimeObject();
  AddRuntimeObject();
  ASSERT_TRUE(pAnimated->CreateAnimController());
  pAnimated->GetAnimController()->SetAnimBank(pBank);
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();
  EXPECT_EQ(pAnimated->GetAnimController()->GetObjectChannelID(), Crc32::Compute("root"));
  pBank->Release();
  pJump->Release();
  pWalk->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
