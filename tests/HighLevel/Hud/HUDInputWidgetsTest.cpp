// The interactive elements of a template under SDL events pushed into the device's window: a list
// scrolled by the finger (a tap selects within its tolerance), by its thumb (on and off the list) and
// its arrows, a check box toggled by a click, the enter and leave actions of hovered elements, and
// the cursor shape over each sub-element of each kind. Expected scroll positions are computed here
// from the list's own sizes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "HighLevel/Hud/HUDInputTesting.h"

namespace Veldra::EngineCore {
namespace {

constexpr unsigned int kRows = 10;
// One pixel of the window's height in HUD units.
constexpr float kPixel = 2.0f / HUDInputTesting::kHeight;

class HUDInputWidgetsTest : public HUDInputTesting::HUDInputTest {
protected:
  char const* TemplateName() const override { return "Widgets"; }
  void SetUp() override {
    HUDInputTest::SetUp();
    if (HasFatalFailure()) return;
    pList = Element("list");
    ASSERT_NE(pList, nullptr);
    for (unsigned int i = 0; i < kRows; ++i) pList->ListAddItem(String(std::string(1, char('a' + i)).c_str()), nullptr);
  }

  // Row k's middle at scroll position 0, left of the scroll bar.
  static float RowY(unsigned int k) {
    return kListY + kListHeight * 0.5f - kItemsHeight * kListHeight * (float(k) + 0.5f);
  }
  static constexpr float kRowX = kListX - 0.1f;
  static constexpr float kBarX = kListX + kListWidth * 0.5f - kScrollBarWidth * kListWidth * 0.5f;
  // The list's fraction v (0 at its bottom, 1 at its top) in HUD units.
  static float ListY(float v) { return kListY + (2.0f * v - 1.0f) * kListHeight * 0.5f; }
  // The scroll range of the rows: 1 - 1 / (their height in lists).
  static float Range() { return 1.0f - 1.0f / (kItemsHeight * float(kRows)); }
  // The thumb's top and bottom at a scroll position, in HUD units.
  static float ThumbTop(float s) { return ListY(1.0f - kArrowsHeight - (1.0f - 2.0f * kArrowsHeight) * s); }
  static float ThumbBottom(float s) {
    return ListY(1.0f - kArrowsHeight - (1.0f - 2.0f * kArrowsHeight) * (s + 1.0f - Range()));
  }

  void Reset() {
    Press(false);
    MoveTo(0.0f, 0.9f);
    pList->ListSetVScrollPos(0.0f);
    pList->ListSelectAllItems(false);
    KernelTesting::gMessages.clear();
  }

  HUDElement* pList = nullptr;
};

// A press on a row keeps the scroll position; moving while held scrolls the rows by the distance
// over the list's height, scaled from the rows' height to the scroll range; the release selects the
// row under the cursor only when the rows moved less than 0.005: one pixel (about 0.0028) is still a
// tap, two (0.0056) are not.
TEST_F(HUDInputWidgetsTest, AFingerDragScrollsTheRowsAndOnlyATapSelects) {
  struct Case {
    char const* pName;
    int iPixels;
    bool bSelects;
  };
  for (Case const& c : {Case{"a tap", 0, true}, Case{"one pixel", 1, true}, Case{"two pixels", 2, false},
                        Case{"one row up", 36, false}, Case{"back down", -36, false}}) {
    SCOPED_TRACE(c.pName);
    Reset();
    if (c.iPixels < 0) pList->ListSetVScrollPos(0.3f);
    float const fStart = pList->ListGetVScrollPos();
    MoveTo(kRowX, RowY(1));
    Press(true);
    ASSERT_EQ(pTree->GetPressedElement(), pList);
    MoveTo(kRowX, RowY(1) + float(c.iPixels) * kPixel);
    Press(false);
    float const fMoved = pTree->GetCursorPosition().y - pTree->GetButtonPressPosition(0).y;
    float const fExpected = fStart + fMoved / kListHeight * Range() / (kItemsHeight * float(kRows) - 1.0f);
    EXPECT_NEAR(pList->ListGetVScrollPos(), fExpected, 1e-5f);
    EXPECT_EQ(pList->ListIsItemSelected(1), c.bSelects);
    EXPECT_EQ(pList->ListGetSelectedItemCount(), c.bSelects ? 1u : 0u);
    Frames(1);
    EXPECT_EQ(Reported(), c.bSelects ? std::vector<std::string>{"picked"} : std::vector<std::string>{}) << Log();
  }
}

// An arrow steps one row of the ten (a tenth), within the range; the thumb, taken anywhere, follows
// the cursor along its track (the bar between the arrows, short of half the thumb at each end), also
// off the list, until the release.
TEST_F(HUDInputWidgetsTest, TheArrowsStepOneRowAndTheThumbFollowsTheCursorOnAndOffTheList) {
  float const fUp = ListY(1.0f - kArrowsHeight * 0.5f), fDown = ListY(kArrowsHeight * 0.5f);
  struct Step {
    float y;
    float fScroll;
  };
  for (Step const& s : {Step{fDown, 0.1f}, Step{fDown, 0.2f}, Step{fUp, 0.1f}, Step{fUp, 0.0f}, Step{fUp, 0.0f}}) {
    Click(kBarX, s.y);
    EXPECT_NEAR(pList->ListGetVScrollPos(), s.fScroll, 1e-6f) << s.y;
  }
  EXPECT_EQ(pList->ListGetSelectedItemCount(), 0u);

  // Taken a little above its middle.
  float const fHalf = (ThumbTop(0.0f) - ThumbBottom(0.0f)) * 0.5f;
  float const fTop = ListY(1.0f - kArrowsHeight) - fHalf, fBottom = ListY(kArrowsHeight) + fHalf;
  MoveTo(kBarX, ThumbTop(0.0f) - fHalf + 0.05f);
  Press(true);
  float const fReference = pTree->GetCursorPosition().y - (ThumbTop(0.0f) - fHalf);
  struct Drag {
    char const* pName;
    float x, y;
  };
  for (Drag const& d : {Drag{"down the bar", kBarX, 0.2f}, Drag{"off the list", 0.2f, 0.0f},
                        Drag{"past the end", 0.2f, -0.9f}, Drag{"back up", kBarX, 0.3f}}) {
    SCOPED_TRACE(d.pName);
    MoveTo(d.x, d.y);
    float const fScroll = (fTop - pTree->GetCursorPosition().y + fReference) / (fTop - fBottom) * Range();
    EXPECT_NEAR(pList->ListGetVScrollPos(), std::fmin(std::fmax(fScroll, 0.0f), Range()), 1e-5f);
  }
  Press(false);
  float const fLeft = pList->ListGetVScrollPos();
  EXPECT_GT(fLeft, 0.0f);
  MoveTo(kBarX, -0.3f);
  EXPECT_EQ(pList->ListGetVScrollPos(), fLeft) << "released: the drag is over";
}

// The wheel scrolls the focused list one row a turn while its wheel handling is on, and tells the
// user's AI either way.
TEST_F(HUDInputWidgetsTest, TheWheelScrollsTheFocusedListWhileItsWheelIsOn) {
  struct Case {
    char const* pName;
    bool bOnList, bWheel;
    float fTurn;
    float fFrom, fTo;
  };
  for (Case const& c :
       {Case{"down a row", true, true, -1.0f, 0.0f, 0.1f}, Case{"up a row", true, true, 1.0f, 0.1f, 0.0f},
        Case{"wheel handling off", true, false, -1.0f, 0.0f, 0.0f},
        Case{"the focus elsewhere", false, true, -1.0f, 0.0f, 0.0f}}) {
    SCOPED_TRACE(c.pName);
    KernelTesting::gMessages.clear();
    pList->ListSetVScrollPos(c.fFrom);
    pList->ListEnableMouseScrollWheel(c.bWheel);
    ASSERT_TRUE(pTree->SetFocusedElement(c.bOnList ? pList : Element("check")));
    Testing::SDLEvents::PushWheel(pWindow, c.fTurn);
    Frames(1);
    EXPECT_NEAR(pList->ListGetVScrollPos(), c.fTo, 1e-6f);
    EXPECT_EQ(Handled("Tester"), std::vector<std::string>{c.fTurn > 0 ? "onMouseWheel 1" : "onMouseWheel -1"}) << Log();
  }
}

// A check box changes on a release over it that its own press began, and runs the action of the
// new state.
TEST_F(HUDInputWidgetsTest, ACheckBoxTurnsOnAClickOfItsOwn) {
  HUDElement* pCheck = Element("check");
  struct Case {
    char const* pName;
    float xPress, xRelease;
    bool bChecked;
    char const* pReported;
  };
  for (Case const& c :
       {Case{"a click checks", 0.5f, 0.5f, true, "checked"}, Case{"a press taken off it", 0.5f, 0.9f, true, nullptr},
        Case{"a press from off it", 0.9f, 0.5f, true, nullptr},
        Case{"a click unchecks", 0.5f, 0.5f, false, "unchecked"}}) {
    SCOPED_TRACE(c.pName);
    MoveTo(c.xPress, 0.55f);
    Press(true);
    MoveTo(c.xRelease, 0.55f);
    KernelTesting::gMessages.clear();
    Press(false);
    Frames(1);
    EXPECT_EQ(pCheck->CheckIsChecked(), c.bChecked);
    // Entering and leaving the box on the way come besides.
    std::vector<std::string> aReported = Reported();
    aReported.erase(std::remove_if(aReported.begin(), aReported.end(),
                                   [](std::string const& s) { return s.find(" check") != std::string::npos; }),
                    aReported.end());
    EXPECT_EQ(aReported, c.pReported ? std::vector<std::string>{c.pReported} : std::vector<std::string>{}) << Log();
  }
}

// Hovering: the element left and the one entered, in that order, once each; a pressed element is
// left and entered again as the held pointer goes off and back; and the element a held pointer ends
// on is entered at the release, whether the press began on another element or on nothing, so that
// every leave has its enter.
TEST_F(HUDInputWidgetsTest, EachElementEnteredIsLeftOnceInTurn) {
  float const xHover = 0.5f, yHover = 0.1f, yCheck = 0.55f;
  using Steps = std::function<void()>;
  using Names = std::vector<std::string>;
  struct Case {
    char const* pName;
    Steps fSteps;
    Names aReported;
    Names aAway;  // moving off to nothing afterwards
  };
  Case const aCases[] = {
      {"onto the button and still",
       [&] {
         MoveTo(xHover, yHover);
         MoveTo(xHover + 0.05f, yHover);
       },
       {"enter hover"},
       {"leave hover"}},
      {"from the button to the box",
       [&] {
         MoveTo(xHover, yHover);
         MoveTo(xHover, yCheck);
       },
       {"enter hover", "leave hover", "enter check"},
       {"leave check"}},
      {"onto the label, which takes no hover",
       [&] {
         MoveTo(xHover, yHover);
         MoveTo(-0.5f, -0.75f);
       },
       {"enter hover", "leave hover"},
       {}},
      {"a press taken off and back",
       [&] {
         MoveTo(xHover, yHover);
         Press(true);
         MoveTo(0.9f, 0.9f);
         MoveTo(xHover, yHover);
         Press(false);
       },
       {"enter hover", "leave hover", "enter hover"},
       {"leave hover"}},
      {"a press from the box released on the button",
       [&] {
         MoveTo(xHover, yCheck);
         Press(true);
         MoveTo(xHover, yHover);
         Press(false);
       },
       {"enter check", "leave check", "enter hover"},
       {"leave hover"}},
      {"a press from nothing released on the button",
       [&] {
         Press(true);
         MoveTo(xHover, yHover);
         Press(false);
       },
       {"enter hover"},
       {"leave hover"}},
  };
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.pName);
    MoveTo(0.9f, 0.9f);
    Frames(1);
    KernelTesting::gMessages.clear();
    c.fSteps();
    Frames(1);
    EXPECT_EQ(Reported(), c.aReported) << Log();
    KernelTesting::gMessages.clear();
    MoveTo(0.9f, 0.9f);
    Frames(1);
    EXPECT_EQ(Reported(), c.aAway) << Log();
  }
}

// The cursor shape: the hand over what a click acts on, the I-beam over edit boxes, the arrow over
// the rest; over a list or a slider the sub-element decides (nothing over a list's empty rows); held, the
// pressed element's decides wherever the pointer goes; a forced shape wins.
TEST_F(HUDInputWidgetsTest, TheCursorShapeFollowsTheSubElementUnderItOrThePressedOne) {
  float const fThumb = (ThumbTop(0.0f) + ThumbBottom(0.0f)) * 0.5f;
  using Steps = std::function<void()>;
  struct Case {
    char const* pName;
    Steps fSteps;
    unsigned char iShape;
  };
  Case const aCases[] = {
      {"nothing", [&] { MoveTo(0.9f, 0.9f); }, HUDTree::kCursorShapeDefault},
      {"a label", [&] { MoveTo(-0.5f, -0.75f); }, HUDTree::kCursorShapeDefault},
      {"a button", [&] { MoveTo(0.5f, 0.1f); }, HUDTree::kCursorShapeHandPointing},
      {"a check box", [&] { MoveTo(0.5f, 0.55f); }, HUDTree::kCursorShapeHandPointing},
      {"an edit box", [&] { MoveTo(0.5f, -0.3f); }, HUDTree::kCursorShapeIBeam},
      {"a row", [&] { MoveTo(kRowX, RowY(2)); }, HUDTree::kCursorShapeHandPointing},
      {"the thumb", [&] { MoveTo(kBarX, fThumb); }, HUDTree::kCursorShapeHandPointing},
      {"an arrow", [&] { MoveTo(kBarX, ListY(kArrowsHeight * 0.5f)); }, HUDTree::kCursorShapeHandPointing},
      {"the bar below the thumb", [&] { MoveTo(kBarX, ThumbBottom(0.0f) - 0.1f); }, HUDTree::kCursorShapeDefault},
      {"the slider's thumb", [&] { MoveTo(0.1f, -0.75f); }, HUDTree::kCursorShapeHandPointing},
      {"the slider's track", [&] { MoveTo(0.6f, -0.75f); }, HUDTree::kCursorShapeDefault},
      {"a row held off the list",
       [&] {
         MoveTo(kRowX, RowY(2));
         Press(true);
         MoveTo(0.9f, 0.9f);
       },
       HUDTree::kCursorShapeHandPointing},
      {"the bar held off the list",
       [&] {
         MoveTo(kBarX, ThumbBottom(0.0f) - 0.1f);
         Press(true);
         MoveTo(0.9f, 0.9f);
       },
       HUDTree::kCursorShapeDefault},
      {"an edit box held off it",
       [&] {
         MoveTo(0.5f, -0.3f);
         Press(true);
         MoveTo(0.5f, 0.1f);
       },
       HUDTree::kCursorShapeIBeam},
      {"forced",
       [&] {
         pTree->ForceCursorShape(HUDTree::kCursorShapeWaiting);
         MoveTo(0.5f, 0.1f);
       },
       HUDTree::kCursorShapeWaiting},
      {"no longer forced",
       [&] {
         pTree->ForceCursorShape(HUDTree::kCursorShapeNone);
         MoveTo(0.5f, -0.3f);
       },
       HUDTree::kCursorShapeIBeam},
      {"the rows of an emptied list",
       [&] {
         pList->ListRemoveAllItems();
         MoveTo(kRowX, RowY(1));
       },
       HUDTree::kCursorShapeNone},
  };
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.pName);
    c.fSteps();
    EXPECT_EQ(pTree->GetCursorShape(), c.iShape);
    Press(false);
  }
}

}  // namespace
}  // namespace Veldra::EngineCore
