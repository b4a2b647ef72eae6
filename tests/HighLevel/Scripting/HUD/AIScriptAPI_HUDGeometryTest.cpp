// The `hud` bindings that place components, in a running game: Scripts/HUDGeometry.lua reads a new
// component's place, sets position, size, rotation, origin and z-order in percent and degrees (the
// bytes keep their low 8 bits), reads screen-space corners of top-level and contained components,
// matches one component's place to another's, moves components into and out of a render map's
// output, and finds every getter at its default for a handle that names nothing or a component
// destroyed earlier in the run. The test then reads what the script left in the user's interface.

#include <gtest/gtest.h>

#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using AIScriptAPI_HUDGeometryTest = ScriptGameTest;

TEST_F(AIScriptAPI_HUDGeometryTest, ComponentsArePlacedInPercentOfTheirContainer) {
  ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", "HUDGeometry.lua"}}, {}}));
  ASSERT_NO_FATAL_FAILURE(Open());
  Resource* pScreen = oKernel.GetResourceFactory()->CreatePersistantResource(Resource::kTypeRenderMap, "Screen");
  ASSERT_NE(pScreen, nullptr);
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();

  HUDTree* pTree = pGame->GetCurrentPlayer()->GetHUDTree();
  ASSERT_NE(pTree, nullptr);
  HUDElement* pFlags = pTree->GetElementFromTag("Flags");
  ASSERT_NE(pFlags, nullptr);
  EXPECT_TRUE(pFlags->IsAspectInvariant());
  EXPECT_TRUE(pFlags->IsIgnoredByMouse()) << "0 reads as true";
  EXPECT_FALSE(pFlags->IsAdjustedToNearestPixels());
  EXPECT_NEAR(pFlags->GetRotation(), 1.5707963f, 1e-6f) << "degrees become radians";
  // The placed component went into the render map's output and left the top-level list.
  HUDElement* pPlaced = pTree->GetElementFromTag("Placed");
  ASSERT_NE(pPlaced, nullptr);
  HUDOutput* pOutput = pTree->GetOffscreenOutput("Screen");
  ASSERT_NE(pOutput, nullptr);
  EXPECT_EQ(pOutput->aElements.GetCount(), 1u);
  EXPECT_TRUE(pOutput->aElements.Contains(pPlaced));
  for (unsigned int i = 0; i < pTree->GetTopLevelElementCount(); ++i) {
    EXPECT_NE(pTree->GetTopLevelElementAt(i), pPlaced);
  }
  pScreen->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
