// The `animation` package in a running game: Scripts/AnimationLayers.lua drives the controller of a
// runtime object whose bank ("Moves") the test makes in code, reads another object without
// controller, then gives that one the bank through object.setAnimBank.

#include <gtest/gtest.h>

#include "HighLevel/Animation/AnimBank.h"
#include "HighLevel/Animation/AnimClip.h"
#include "HighLevel/Animation/AnimController.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "LowLevel/Core/Crc32.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using AIScriptAPI_AnimationTest = ScriptGameTest;

// A clip named sName whose one channel has keys at iFirst and iLast.
AnimClip* MakeClip(ResourceFactory* pFactory, char const* pName, unsigned int iFirst, unsigned int iLast) {
  auto* pClip = static_cast<AnimClip*>(pFactory->CreatePersistantResource(Resource::kTypeAnimClip, String(pName)));
  if (!pClip || !pClip->AddChannel(String("root"))) return pClip;
  AnimChannel* pChannel = pClip->GetChannelAt(0);
  pChannel->AddTrack(AnimTrack::kTypeTranslation);
  AnimCurve& oCurve = pChannel->GetTrack(AnimTrack::kTypeTranslation)->GetCurve();
  oCurve.SetKeyType(AnimCurve::kKeyTypeVector3);
  oCurve.AddKey(iFirst, Vector3(0.0f));
  oCurve.AddKey(iLast, Vector3(1.0f));
  pClip->ComputeKeyFrameRange();
  return pClip;
}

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
