// A list and a slider of a template read from the pack, filled by a script and used through SDL (under
// xvfb-run): the pointer pushed over the rows moves the row the script finds under the cursor, a
// pushed click on the third row selects it and runs the list's selection-changed action, a pushed drag
// moves the slider's thumb and the script reads the value, and the window read back shows the rows,
// the chosen one in the selection's colours, and the thumb where the drag left it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTemplate.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Scripting/HUD/HUDWindowTesting.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

// The list "rows" spans -0.6..0.6 on both axes; its four rows, a quarter of its height each, lie left
// of the scroll bar (a tenth of its width), the first at the top.
constexpr float kRowsLeft = -0.6f;
constexpr float kRowsRight = 0.48f;
constexpr float kRowHeight = 0.3f;
float RowTop(int i) { return 0.6f - kRowHeight * float(i); }
float RowMiddle(int i) { return RowTop(i) - kRowHeight * 0.5f; }
// The slider spans -0.6..0.6 across, 0.15 high around its middle.
constexpr float kSliderMiddle = -0.8f;

class AIScriptAPI_HUDListsWindowTest : public HUDWindowTest {
protected:
  // The template "Menu": the list "rows" in blue with single selection, red and yellow for the row
  // selected, its scroll bar green (the device draws untextured HUD colours at twice their value);
  // the slider "volume" below it, 0 to 100 from the left, its thumb magenta on grey; the label "status" the action "picked" sets to "picked"; the hidden label "probe" the
  // script writes what it finds into. And the font "Glyphs".
  void AuthorResources() {
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    oKernel.SetWorkPath((oTemp.Path("src") + "/").c_str());
    for (char const* p : {"src/Resources/HUD", "src/Resources/Textures", "src/Resources/Fonts"}) oTemp.MakeFolder(p);
    auto* pHud = static_cast<HUDTemplate*>(
        oKernel.GetResourceFactory()->CreatePersistantResource(Resource::kTypeHUDTemplate, "Menu"));
    ASSERT_NE(pHud, nullptr);
    HUDTemplate::ElementDesc* pRows =
        AddTemplateElement(pHud, "rows", HUDElement::kTypeList, Vector2(0.0f, 0.0f), Vector2(1.2f, 1.2f), 0x00000000u);
    pRows->SetListUseSingleSelection(true);
    pRows->fItemsHeight = 0.25f;
    pRows->fScrollBarWidth = 0.1f;
    pRows->fScrollArrowsHeight = 0.1f;
    pRows->fListTextHeight = 0.6f;
    pRows->fListLetterSpacing = 0.05f;
    pRows->oOddColor = GFXColor(0x0000FFFFu);
    pRows->oEvenColor = GFXColor(0x0000FFFFu);
    pRows->oSelectedBackground = GFXColor(0xFF0000FFu);
    pRows->oSelectedForeground = GFXColor(0xFFFF00FFu);
    pRows->oScrollBackground = GFXColor(0x00FF00FFu);
    pRows->oScrollForeground = GFXColor(0x008000FFu);
    pRows->oScrollArrow = GFXColor(0x008000FFu);
    HUDTemplate::ElementDesc* pStatus =
        AddTemplateElement(pHud, "status", HUDElement::kTypeLabel, Vector2(0.0f, 0.8f), Vector2(1.2f, 0.2f), 0x00000000u);
    pStatus->oLabel.sText = "idle";
    HUDTemplate::ElementDesc* pVolume = AddTemplateElement(pHud, "volume", HUDElement::kTypeSlider,
                                                           Vector2(0.0f, kSliderMiddle), Vector2(1.2f, 0.15f), 0x202020FFu);
    pVolume->oForegroundColor = GFXColor(0x800080FFu);
    pVolume->iSliderMin = 0;
    pVolume->iSliderMax = 100;
    AddTemplateElement(pHud, "probe", HUDElement::kTypeLabel, Vector2(0.8f, -0.95f), Vector2(0.2f, 0.05f), 0x00000000u)
        ->SetVisible(false);
    pHud->CreateAction("picked")->aCommands.Add("<29><4,6>status<2,6>picked");
    ASSERT_TRUE(pHud->Save());
    pHud->Release();
    ASSERT_NO_FATAL_FAILURE(AuthorGlyphs());
    oKernel.Shutdown();
  }

  std::string Text(char const* pTag) {
    HUDElement* p = Tree() ? Tree()->GetElementFromTag(pTag) : nullptr;
    return p ? p->GetText().GetBuffer() ? p->GetText().GetBuffer() : "" : "(no " + std::string(pTag) + ")";
  }
  // Pixels near the colour in row i, away from its edges.
  static unsigned int InRow(std::vector<unsigned int> const& a, int i, unsigned int iColour) {
    return CountNear(a, kRowsLeft + 0.05f, RowTop(i) - kRowHeight + 0.03f, kRowsRight - 0.05f, RowTop(i) - 0.03f, iColour);
  }
};

TEST_F(AIScriptAPI_HUDListsWindowTest, AClickOnTheThirdRowSelectsItAndADragMovesTheSlider) {
  ASSERT_NO_FATAL_FAILURE(AuthorResources());
  ASSERT_NO_FATAL_FAILURE(Author({{{"onEnterFrame", "HUDListsWindow.lua"}}, {{"nStep", AIVariable::kTypeNumber}}}));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  ASSERT_NO_FATAL_FAILURE(Start());
  PushMotion(0.9f, 0.9f);
  Frames(3);
  ASSERT_TRUE(gFailures.empty()) << Report();
  ASSERT_EQ(Text("ui.probe"), "nil -1 0") << Report();
  HUDElement* pRows = Tree()->GetElementFromTag("ui.rows");
  ASSERT_NE(pRows, nullptr);
  ASSERT_EQ(pRows->ListGetItemCount(), 4u);

  std::vector<unsigned int> const aBefore = Picture();
  ASSERT_EQ(aBefore.size(), unsigned(kWidth * kHeight));
  for (int i = 0; i < 4; ++i) {
    EXPECT_GT(InRow(aBefore, i, 0x0000FFu), 1000u) << "row " << i;
    EXPECT_GT(InRow(aBefore, i, 0xFFFFFFu), 100u) << "the text of row " << i;
    EXPECT_EQ(InRow(aBefore, i, 0xFF0000u), 0u) << "row " << i;
  }
  EXPECT_GT(CountNear(aBefore, 0.5f, -0.5f, 0.58f, 0.5f, 0x00FF00u), 200u) << "the scroll bar";

  // The row under the pointer follows it, and is none over the scroll bar or outside the list.
  struct Point {
    float x, y;
    char const* pProbe;
  };
  Point const aPoints[] = {
      {0.0f, RowMiddle(1), "1 -1 0"},
      {-0.4f, RowMiddle(3), "3 -1 0"},
      {0.55f, 0.0f, "nil -1 0"},
      {0.0f, RowMiddle(0), "0 -1 0"},
      {0.0f, 0.8f, "nil -1 0"},
  };
  for (Point const& o : aPoints) {
    PushMotion(o.x, o.y);
    Frames(3);
    EXPECT_EQ(Text("ui.probe"), o.pProbe) << "at " << o.x << ", " << o.y;
  }
  EXPECT_EQ(Text("ui.status"), "idle");

  Click(-0.2f, RowMiddle(2));
  EXPECT_EQ(Text("ui.probe"), "2 2 0") << Report();
  EXPECT_EQ(Text("ui.status"), "picked") << "the selection-changed action ran";

  // Pressed in the middle of the track, where the thumb jumps, then dragged to the right.
  PushMotion(0.0f, kSliderMiddle);
  Frames(2);
  PushButton(true, 0.0f, kSliderMiddle);
  Frames(2);
  PushMotion(0.3f, kSliderMiddle);
  Frames(2);
  PushButton(false, 0.3f, kSliderMiddle);
  Frames(2);
  HUDElement* pVolume = Tree()->GetElementFromTag("ui.volume");
  ASSERT_NE(pVolume, nullptr);
  int const iValue = pVolume->SliderGetValue();
  EXPECT_GT(iValue, 60);
  EXPECT_LT(iValue, 90);
  EXPECT_EQ(Text("ui.probe"), "nil 2 " + std::to_string(iValue)) << "the script reads the value";
  std::vector<unsigned int> const aAfter = Picture();
  EXPECT_GT(InRow(aAfter, 2, 0xFF0000u), 1000u);
  EXPECT_GT(InRow(aAfter, 2, 0xFFFF00u), 100u) << "the selected row's text";
  EXPECT_EQ(InRow(aAfter, 2, 0x0000FFu), 0u);
  for (int i : {0, 1, 3}) {
    EXPECT_GT(InRow(aAfter, i, 0x0000FFu), 1000u) << "row " << i;
    EXPECT_EQ(InRow(aAfter, i, 0xFF0000u), 0u) << "row " << i;
  }
  // The thumb, as wide as the slider is high on the screen, where the value puts it; grey track
  // on its left.
  float const k = 0.15f / 1.2f * float(kHeight) / float(kWidth);
  float const fThumb = -0.6f + 1.2f * (pVolume->SliderGetThumbMin(k).x + pVolume->SliderGetThumbMax(k).x) * 0.5f;
  EXPECT_GT(CountNear(aAfter, fThumb - 0.03f, kSliderMiddle - 0.05f, fThumb + 0.03f, kSliderMiddle + 0.05f, 0xFF00FFu), 30u)
      << "the thumb at " << fThumb;
  EXPECT_EQ(CountNear(aAfter, -0.55f, kSliderMiddle - 0.05f, -0.1f, kSliderMiddle + 0.05f, 0xFF00FFu), 0u);
  EXPECT_GT(CountNear(aAfter, -0.55f, kSliderMiddle - 0.05f, -0.1f, kSliderMiddle + 0.05f, 0x404040u), 300u)
      << "the track";
  EXPECT_TRUE(gFailures.empty()) << Report();
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
