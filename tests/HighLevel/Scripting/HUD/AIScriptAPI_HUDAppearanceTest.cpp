// The `hud` bindings that paint components, in a running game: Scripts/HUDAppearance.lua reads a new
// component's opacity, colours, modes, corner radius and image settings, sets them as whole bytes
// (low 8 bits kept, a missing colour channel 0, the radius at most 50), sets and clears a background
// image by name, and finds every getter at its default for a handle that names nothing or a
// component destroyed earlier in the run. The test then reads the opacity wave, the image and the
// focus the script left.

#include <gtest/gtest.h>

#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Core/Wave.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using AIScriptAPI_HUDAppearanceTest = ScriptGameTest;

TEST_F(AIScriptAPI_HUDAppearanceTest, ComponentsArePaintedInWholeBytes) {
  ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", "HUDAppearance.lua"}}, {}}));
  ASSERT_NO_FATAL_FAILURE(Open());
  Resource* pSkin = oKernel.GetResourceFactory()->CreatePersistantResource(Resource::kTypeTexture, "Skin");
  ASSERT_NE(pSkin, nullptr);
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();

  HUDTree* pTree = pGame->GetCurrentPlayer()->GetHUDTree();
  ASSERT_NE(pTree, nullptr);
  HUDElement* pPainted = pTree->GetElementFromTag("Painted");
  HUDElement* pFocused = pTree->GetElementFromTag("Focused");
  ASSERT_TRUE(pPainted && pFocused);
  EXPECT_EQ(static_cast<Resource*>(pPainted->GetBackgroundImage()), pSkin);
  EXPECT_EQ(pFocused->GetBackgroundImage(), nullptr);
  EXPECT_EQ(pTree->GetFocusedElement(), nullptr) << "opacity 0 took the focus away";
  // The second call overwrote the first; the shape is the low byte of 257.
  Wave const* pWave = pPainted->GetOpacityWaveMod();
  ASSERT_NE(pWave, nullptr);
  EXPECT_EQ(pWave->GetShapeType(), Wave::ShapeType(1));
  EXPECT_EQ(pWave->GetBase(), 0.5f);
  EXPECT_EQ(pWave->GetAmplitude(), 0.25f);
  EXPECT_EQ(pWave->GetPhase(), 0.125f);
  EXPECT_EQ(pWave->GetFrequency(), 2.0f);
  EXPECT_EQ(pFocused->GetOpacityWaveMod(), nullptr);
  pSkin->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
