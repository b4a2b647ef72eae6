// The `hud` bindings of the text components, in a running game: Scripts/HUDText.lua runs the text
// properties of labels, edit boxes, check boxes and buttons through each kind's own forms (defaults,
// invalid and destroyed handles, bytes cut to their low 8 bits, fonts found, kept and cleared by
// name), then shows that the forms share one set of fields across kinds, that the edit box cuts only
// later texts to its maximum, and sets icons, actions and antialiasing. The test then reads the
// actions and icons the script left.

#include <gtest/gtest.h>

#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "LowLevel/Graphics/GFXFont.h"
#include "LowLevel/Graphics/GFXTexture.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using AIScriptAPI_HUDTextTest = ScriptGameTest;

TEST_F(AIScriptAPI_HUDTextTest, TextComponentsShareTheirTextFields) {
  ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", "HUDText.lua"}}, {}}));
  ASSERT_NO_FATAL_FAILURE(Open());
  ResourceFactory* pFactory = oKernel.GetResourceFactory();
  Resource* pSkin = pFactory->CreatePersistantResource(Resource::kTypeTexture, "Skin");
  Resource* pGlyphs = pFactory->CreatePersistantResource(Resource::kTypeFont, "Glyphs");
  ASSERT_TRUE(pSkin && pGlyphs);
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();

  HUDTree* pTree = pGame->GetCurrentPlayer()->GetHUDTree();
  ASSERT_NE(pTree, nullptr);
  HUDElement* pLabel = pTree->GetElementFromTag("Label");
  HUDElement* pEdit = pTree->GetElementFromTag("Edit");
  HUDElement* pCheck = pTree->GetElementFromTag("Check");
  HUDElement* pButton = pTree->GetElementFromTag("Button");
  HUDElement* pCleared = pTree->GetElementFromTag("Cleared");
  HUDElement* pUnchecked = pTree->GetElementFromTag("Unchecked");
  ASSERT_TRUE(pLabel && pEdit && pCheck && pButton && pCleared && pUnchecked);
  HUDAction* pOnChanged = pTree->GetActionFromTag("OnChanged");
  HUDAction* pOther = pTree->GetActionFromTag("Other");
  ASSERT_TRUE(pOnChanged && pOther);

  EXPECT_EQ(pEdit->EditGetOnChangedAction(), pOnChanged) << "nil and an invalid action kept the slot";
  EXPECT_EQ(pCheck->CheckGetOnCheckedAction(), pOnChanged);
  EXPECT_EQ(pCheck->CheckGetOnUncheckedAction(), pOther);
  EXPECT_EQ(pButton->ButtonGetOnClickAction(), pOther);
  EXPECT_EQ(pButton->ButtonGetOnClickedAction(), pOnChanged);

  EXPECT_EQ(static_cast<Resource*>(pCheck->CheckGetCheckedIcon()), pSkin);
  EXPECT_EQ(pCheck->CheckGetUncheckedIcon(), nullptr) << "a name that finds nothing leaves the icon";
  EXPECT_EQ(pUnchecked->CheckGetCheckedIcon(), nullptr);
  EXPECT_EQ(static_cast<Resource*>(pUnchecked->CheckGetUncheckedIcon()), pSkin);
  EXPECT_EQ(pCleared->CheckGetCheckedIcon(), nullptr);
  EXPECT_EQ(pCleared->CheckGetUncheckedIcon(), nullptr);
  EXPECT_EQ(static_cast<Resource*>(pLabel->LabelGetIcon()), pSkin);
  EXPECT_EQ(pLabel->GetFont(), nullptr);
  pGlyphs->Release();
  pSkin->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
