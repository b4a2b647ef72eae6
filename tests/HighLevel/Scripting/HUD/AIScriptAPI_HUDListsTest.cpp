// The `hud` bindings of lists, in a running game. Scripts/HUDLists.lua fills lists (rows with texts
// per column, icons by name, columns), runs the table of selection cases (several rows, single
// selection, toggling disabled, selection off, all rows), scrolls in percent of the range and finds
// every binding at its default for an invalid or destroyed handle. Scripts/HUDListLooks.lua sets and
// reads the sizes in percent through the single-precision 0.01, the colours as bytes, the images and
// font by name, and the scroll bar. The tests then read what has no getter.

#include <gtest/gtest.h>

#include <algorithm>

#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "LowLevel/Graphics/GFXFont.h"
#include "LowLevel/Graphics/GFXTexture.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

class AIScriptAPI_HUDListsTest : public ScriptGameTest {
protected:
  // Runs the script's onInit once with "Skin" and "Glyphs" loaded; the tree it left.
  HUDTree* RunWithResources(char const* pScript) {
    [&] {
      ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", pScript}}, {}}));
      ASSERT_NO_FATAL_FAILURE(Open());
      ResourceFactory* pFactory = oKernel.GetResourceFactory();
      pSkin = pFactory->CreatePersistantResource(Resource::kTypeTexture, "Skin");
      pGlyphs = pFactory->CreatePersistantResource(Resource::kTypeFont, "Glyphs");
      ASSERT_TRUE(pSkin && pGlyphs);
      ASSERT_NO_FATAL_FAILURE(RunFrames(1));
    }();
    EXPECT_EQ(gDoneCount, 1) << Report();
    EXPECT_TRUE(gFailures.empty()) << Report();
    return pGame && pGame->GetCurrentPlayer() ? pGame->GetCurrentPlayer()->GetHUDTree() : nullptr;
  }
  void TearDown() override {
    if (pGlyphs) pGlyphs->Release();
    if (pSkin) pSkin->Release();
    ScriptGameTest::TearDown();
  }

  Resource* pSkin = nullptr;
  Resource* pGlyphs = nullptr;
};

TEST_F(AIScriptAPI_HUDListsTest, RowsColumnsSelectionAndScrolling) {
  HUDTree* pTree = RunWithResources("HUDLists.lua");
  ASSERT_NE(pTree, nullptr);
  // The deprecated column removal reports at error level for the list only, never for a bad handle.
  EXPECT_EQ(std::count(gErrors.begin(), gErrors.end(), std::string("5:TODO")), 1) << Report();
  EXPECT_EQ(gErrors.size(), 1u) << Report();

  HUDElement* pList = pTree->GetElementFromTag("List");
  HUDElement* pFlags = pTree->GetElementFromTag("Flags");
  HUDAction* pChanged = pTree->GetActionFromTag("Changed");
  ASSERT_TRUE(pList && pFlags && pChanged);
  ASSERT_EQ(pList->ListGetColumnCount(), 3u);
  EXPECT_EQ(pList->ListGetColumnTextHorizontalAlignmentAt(1), HUDElement::kAlignRight);
  EXPECT_EQ(pList->ListGetColumnTextVerticalAlignmentAt(1), 4) << "260 keeps its low byte";
  EXPECT_EQ(pList->ListGetColumnWidth(1), 0.25f);
  EXPECT_EQ(pList->ListGetColumnWidth(0), 1.0f);
  EXPECT_EQ(pList->ListGetColumnWidth(2), 1.0f);
  EXPECT_EQ(pList->ListGetColumnTextHorizontalAlignmentAt(2), HUDElement::kAlignCenter);
  // The icon on row 0 is held by the list; the one set on the last row left with it.
  ASSERT_EQ(pList->ListGetItemCount(), 4u);
  EXPECT_EQ(static_cast<Resource*>(pList->ListGetItemIconAt(0, 0)), pSkin);
  EXPECT_EQ(static_cast<Resource*>(pList->ListGetItemIconAt(3, 1)), pSkin);
  EXPECT_EQ(pList->ListGetItemIconAt(3, 0), nullptr);
  EXPECT_EQ(pList->ListGetOnSelectionChangedAction(), pChanged);

  EXPECT_EQ(pFlags->ListGetOnSelectionChangedAction(), nullptr) << "an invalid action removes it";
  EXPECT_FALSE(pFlags->ListIsSmoothScrollingEnabled());
  EXPECT_TRUE(pFlags->ListIsFingerScrollingEnabled());
  EXPECT_TRUE(pFlags->ListIsMouseScrollWheelEnabled());
  EXPECT_TRUE(pFlags->ListIsSingleSelectionEnabled());
  EXPECT_TRUE(pFlags->ListIsSingleSelectionTogglingDisabled());
  EXPECT_TRUE(pFlags->ListIsSelectionDisabled());
  EXPECT_EQ(pFlags->GetKindFlags(), 0x02 | 0x08 | 0x10 | 0x20 | 0x40);
}

TEST_F(AIScriptAPI_HUDListsTest, LooksInPercentBytesAndNames) {
  HUDTree* pTree = RunWithResources("HUDListLooks.lua");
  ASSERT_NE(pTree, nullptr);
  EXPECT_TRUE(gErrors.empty()) << Report();
  HUDElement* pList = pTree->GetElementFromTag("List");
  ASSERT_NE(pList, nullptr);
  // 10 x the single-precision 0.01 widened to double, stored as a float.
  EXPECT_EQ(pList->ListGetItemsHeight(), 0.099999994f);
  EXPECT_EQ(pList->ListGetVScrollBarWidth(), 0.099999994f);
  EXPECT_EQ(pList->ListGetIconsHeight(), float(30.0 * double(0.01f)));
  EXPECT_EQ(pList->ListGetVScrollBarArrowsHeight(), float(7.0 * double(0.01f)));
  EXPECT_EQ(pList->ListGetScrollBarBackgroundColor().GetValue(), 0x01020304u);
  EXPECT_EQ(pList->ListGetScrollBarForegroundColor().GetValue(), 0x05060708u);
  EXPECT_EQ(pList->ListGetScrollBarArrowColor().GetValue(), 0x090A0B0Cu);
  EXPECT_EQ(static_cast<Resource*>(pList->ListGetItemsBackgroundImage()), pSkin);
  EXPECT_EQ(pList->ListGetItemsBackgroundImageSelected(), nullptr);
  EXPECT_EQ(pList->GetFont(), nullptr);

  struct Slot {
    unsigned char iImage;
    bool bSkin;
  };
  Slot const aSlots[] = {
      {HUDElement::kScrollBackgroundTop, true},     {HUDElement::kScrollBackgroundMiddle, true},
      {HUDElement::kScrollBackgroundBottom, true},  {HUDElement::kScrollArrowTop, true},
      {HUDElement::kScrollArrowBottom, false},      {HUDElement::kScrollForegroundTop, false},
      {HUDElement::kScrollForegroundMiddle, true},  {HUDElement::kScrollForegroundBottom, false},
  };
  for (Slot const& o : aSlots) {
    EXPECT_EQ(static_cast<Resource*>(pList->ListGetScrollBarImage(o.iImage)), o.bSkin ? pSkin : nullptr)
        << "scroll bar image " << int(o.iImage);
  }
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
