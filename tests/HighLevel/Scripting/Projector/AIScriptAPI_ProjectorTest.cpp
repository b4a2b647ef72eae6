// The `projector` package in a running game: its records, its defaults for handles that name
// nothing, and its bindings on runtime projector objects with a texture and a movie to project.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HighLevel/Object/ObjectProjectorAttributes.h"
#include "HighLevel/Scripting/GoldenRecords.h"
#include "HighLevel/Scripting/Projector/AIScriptAPI_Projector.h"
#include "HighLevel/Scripting/ScriptAPIConstant.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Movie/MOVMovie.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using GoldenRecords::Golden;
using GoldenRecords::Records;
using AIScriptAPI_ProjectorTest = ScriptGameTest;

TEST(AIScriptAPI_ProjectorRecordsTest, TheRecordsAreTheGoldenOnes) {
  EXPECT_EQ(Records(AIScriptAPI_Projector::oThePackage), Golden("projector"));
  EXPECT_EQ(AIScriptAPI_Projector::oThePackage.GetFunctionCount(), 14u);
  EXPECT_EQ(AIScriptAPI_Projector::oThePackage.GetConstantCount(), 5u);
}

TEST_F(AIScriptAPI_ProjectorTest, EveryRecordAnswersItsDefaultsForAHandleThatNamesNothing) {
  RunScripts({{{"onInit", "ProjectorDefaults.lua"}}, {}}, 1);
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();
}

TEST_F(AIScriptAPI_ProjectorTest, ColourFieldOfViewClipsAndMapsOfProjectors) {
  ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", "ProjectorPackage.lua"}}, {}}));
  ASSERT_NO_FATAL_FAILURE(Open());
  ResourceFactory* pFactory = oKernel.GetResourceFactory();
  Resource* pSlide = pFactory->CreatePersistantResource(Resource::kTypeTexture, "Slide");
  auto* pClip = static_cast<MOVMovie*>(pFactory->CreatePersistantResource(Resource::kTypeMovie, "Clip"));
  ASSERT_TRUE(pSlide && pClip);
  ASSERT_NO_FATAL_FAILURE(Start());
  Object* pProjector = AddRuntimeObject();
  AddRuntimeObject();
  Object* pOther = AddRuntimeObject();
  for (Object* p : {pProjector, pOther}) ASSERT_TRUE(p->CreateProjectorAttributes() && p->GetProjectorAttributes());
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();

  ObjectProjectorAttributes const* p = pProjector->GetProjectorAttributes();
  EXPECT_EQ(p->GetMapType(), ObjectProjectorAttributes::kMapTexture);
  EXPECT_EQ(static_cast<Resource*>(p->GetMapAsTexture()), pSlide);
  // pauseMapMovie stopped the movie (rewound at its next frame) and stopMapMovie set it playing again;
  // the pause on the texture map that followed left the movie alone.
  EXPECT_FALSE(pClip->IsPaused());
  EXPECT_TRUE(pClip->IsStopped());
  EXPECT_EQ(pOther->GetProjectorAttributes()->GetMapType(), 0);
  EXPECT_EQ(pOther->GetProjectorAttributes()->GetMapAsUnknown(), nullptr);
  pClip->Release();
  pSlide->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
