// The native callbacks of the `hud` package for lists, as rows run through the harness plug-in's own
// table in a running game: rows and columns read and written only within their counts (a column
// past the count included), looks in percent and bytes, the scroll bar images' answer, the selection
// emptied when it is turned off, the scroll position in percent of the range, the failure results of
// a list that does not resolve, and one table answered alike by the script twins.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Hud/HUDAction.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Scripting/HUD/AIScriptAPI_HUD.h"
#include "HighLevel/Scripting/NativeRowsGame.h"
#include "HighLevel/Scripting/NativeTwinCalls.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using namespace NativeTesting;

// Fixture for lists inside a running game. The test bodies drive a list through Rows, which takes
// a table of script calls and returns an empty string when all answers match. They then read the
// HUDElement directly where the table has not already checked the outcome.
class AINativeAPI_HUDListsTest : public NativeRowsGame {
protected:
  // Builds what the tests share, in order: a playing game, the HUD tree that belongs to its
  // current player, and a texture that rows can name. A failed assertion here keeps the test body
  // from running, so the bodies use pTree and pSkin without checking them again.
  void SetUp() override {
    NativeRowsGame::SetUp();
    // A fatal failure inside Play returns from Play alone. The wrapper makes it end SetUp as well,
    // before the next line reaches for a player of a game that did not start.
    ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
    pTree = pGame->GetCurrentPlayer()->GetHUDTree();
    ASSERT_NE(pTree, nullptr);
    // Registers a texture under the name "Skin", so image and icon calls have one name that
    // resolves. Names such as "NoSuchImage" are never created here and stand for a lookup that
    // finds nothing.
    pSkin = oKernel.GetResourceFactory()->CreatePersistantResource(Resource::kTypeTexture, "Skin");
    ASSERT_NE(pSkin, nullptr);
  }
  // GoogleTest calls this even when SetUp stopped at a failed assertion, so pSkin may still be
  // null here.
  void TearDown() override {
    // Gives back the reference taken in SetUp while the game and its resource factory are still
    // up; the base TearDown comes after it.
    if (pSkin) pSkin->Release();
    NativeRowsGame::TearDown();
  }
  // Makes a fresh list in the player's HUD tree, so no test depends on rows or looks left by
  // another. The check is EXPECT because an ASSERT macro returns without a value and cannot be
  // used in a function that returns a pointer.
  HUDElement* NewList() {
    HUDElement* p = pTree->CreateElement(HUDElement::kTypeList, nullptr);
    EXPECT_NE(p, nullptr);
    return p;
  }
  // Turns an element into the handle text that a row table puts in place of $l. The kind passed to
  // H has to match the object: an action needs kKindHUDAction instead.
  std::string Component(HUDElement* p) { return H(Handle::kKindHUDComponent, p); }

  // Borrowed from the current player and valid while the game runs; TearDown does not free it.
  HUDTree* pTree = nullptr;
  // Held from SetUp to TearDown. It is created with kTypeTexture, which is what makes the casts to
  // GFXTexture in the tests valid.
  Resource* pSkin = nullptr;
};

// Two rows are added, so the valid row indexes are 0 and 1. Reads and writes at -1, 2 and 5 probe
// both sides of that range.
TEST_F(AINativeAPI_HUDListsTest, RowsAreReadAndWrittenWithinTheirCount) {
  HUDElement* pList = NewList();
  // Fields are call, arguments, expected answer and optional tolerance; an empty answer means the
  // call returns nothing. The calls run in order on one list, so later rows rely on earlier ones.
  // Writing text at rows 2 and -1 must not create a row, which the count of 2 afterwards proves.
  // The number 2 given as an item is stored as the text "2".
  EXPECT_EQ(Rows("hud.getListItemCount | $l | 0 |\n"
                 "hud.addListItem | $l, \"one\" | 0 |\n"
                 "hud.addListItem | $l, 2 | 1 |\n"
                 "hud.getListItemTextAt | $l, 1, 0 | \"2\" |\n"
                 "hud.getListItemTextAt | $l, -1, 0 | \"\" |\n"
                 "hud.getListItemTextAt | $l, 2, 0 | \"\" |\n"
                 "# A column the row lacks reads empty; writing it gives the row that column.\n"
                 "hud.getListItemTextAt | $l, 0, 3 | \"\" |\n"
                 "hud.setListItemTextAt | $l, 0, 2, \"third\" | |\n"
                 "hud.getListItemTextAt | $l, 0, 2 | \"third\" |\n"
                 "hud.setListItemTextAt | $l, 2, 0, \"none\" | |\n"
                 "hud.setListItemTextAt | $l, -1, 0, \"none\" | |\n"
                 "hud.getListItemCount | $l | 2 |\n"
                 "hud.setListItemIconAt | $l, 1, 0, \"Skin\" | |\n"
                 "hud.setListItemIconAt | $l, 0, 1, \"Skin\" | |\n"
                 "hud.setListItemIconAt | $l, 0, 1, \"NoSuchIcon\" | |\n"
                 "hud.setListItemIconAt | $l, 5, 0, \"Skin\" | |\n"
                 "hud.setListItemIconAt | $l, 1, 0, \"\" | |\n",
                 {{"l", Component(pList)}}),
            "");
  // Row 0, column 1 received "Skin" and then "NoSuchIcon". The failed lookup must leave the first
  // icon in place.
  EXPECT_EQ(pList->ListGetItemIconAt(0, 1), static_cast<GFXTexture*>(pSkin)) << "kept by a name that finds nothing";
  // Row 1, column 0 received "Skin" and then an empty name, which removes the icon rather than
  // being treated as a failed lookup.
  EXPECT_EQ(pList->ListGetItemIconAt(1, 0), nullptr) << "cleared by an empty name";
  // Removing index 7 changes nothing, since two rows exist. Removing index 0 moves the second row
  // down, so "2" is then read at index 0.
  EXPECT_EQ(Rows("hud.removeListItemAt | $l, 7 | |\n"
                 "hud.removeListItemAt | $l, 0 | |\n"
                 "hud.getListItemTextAt | $l, 0, 0 | \"2\" |\n"
                 "hud.removeListAllItems | $l | |\n"
                 "hud.getListItemCount | $l | 0 |\n",
                 {{"l", Component(pList)}}),
            "");
}

// A width given for a column at or past the count would land beyond the columns: it is dropped, as
// an alignment is.
TEST_F(AINativeAPI_HUDListsTest, AColumnAtOrPastTheCountIsNotWritten) {
  HUDElement* pList = NewList();
  // The table below counts on this start: the added column gets index 1, which makes 2 the first
  // index past the end.
  ASSERT_EQ(pList->ListGetColumnCount(), 1u) << "a list starts with one column";
  // With two columns, widths for 2, -1 and 100000 must be dropped without adding columns, so the
  // count stays 2. Column 1 takes a width of 30 percent and a horizontal alignment of 258, which
  // is kept as its low byte: 258 - 256 = 2.
  EXPECT_EQ(Rows("hud.addListColumn | $l | 1 |\n"
                 "hud.getListColumnCount | $l | 2 |\n"
                 "hud.setListColumnWidthAt | $l, 1, 30 | |\n"
                 "hud.setListColumnWidthAt | $l, 2, 70 | |\n"
                 "hud.setListColumnWidthAt | $l, -1, 70 | |\n"
                 "hud.setListColumnWidthAt | $l, 100000, 70 | |\n"
                 "hud.setListColumnTextAlignmentAt | $l, 1, 258, 1 | |\n"
                 "hud.setListColumnTextAlignmentAt | $l, 2, 1, 1 | |\n"
                 "hud.getListColumnCount | $l | 2 |\n",
                 {{"l", Component(pList)}}),
            "");
  // No valid call touched column 0, so it keeps its starting width. A value of 0.7 here would mean
  // that one of the dropped writes had landed on it.
  EXPECT_FLOAT_EQ(pList->ListGetColumnWidth(0), 1.0f);
  // 30 percent is stored as the fraction 0.3.
  EXPECT_FLOAT_EQ(pList->ListGetColumnWidth(1), 0.3f);
  // 2 is the low byte of 258. The later alignment call for column 2 carried a 1, so a 1 here would
  // mean it had reached the last column.
  EXPECT_EQ(pList->ListGetColumnTextHorizontalAlignmentAt(1), 2);
  EXPECT_EQ(pList->ListGetColumnTextVerticalAlignmentAt(1), 1);
}

// Percent read back through the single-precision 0.01; bytes as their low 8 bits; colours as four
// bytes, the odd and even rows set at once.
TEST_F(AINativeAPI_HUDListsTest, LooksReadBackInPercentAndBytes) {
  HUDElement* pList = NewList();
  // Worked values: alpha 300 reads back as 300 - 256 = 44, red -1 as 255, and text case 257 as 1.
  // Setting the even colour alone must leave the odd one at 1, 2, 3, 44. Percentages need the
  // tolerance because scaling by a single-precision 0.01 and back is not exact. An unknown font
  // name is refused with false and an unknown image name keeps "Skin", while an empty name clears
  // either and counts as success for the font.
  EXPECT_EQ(Rows("hud.setListItemsBackgroundColor | $l, 1, 2, 3, 300 | |\n"
                 "hud.getListItemsBackgroundColorOdd | $l | 1, 2, 3, 44 |\n"
                 "hud.getListItemsBackgroundColorEven | $l | 1, 2, 3, 44 |\n"
                 "hud.setListItemsBackgroundColorEven | $l, 9, 8, 7, 6 | |\n"
                 "hud.getListItemsBackgroundColorOdd | $l | 1, 2, 3, 44 |\n"
                 "hud.setListItemsBackgroundColorSelected | $l, 255, 0, 0, 255 | |\n"
                 "hud.getListItemsBackgroundColorSelected | $l | 255, 0, 0, 255 |\n"
                 "hud.setListItemsForegroundColorSelected | $l, -1, 0, 0, 0 | |\n"
                 "hud.getListItemsForegroundColorSelected | $l | 255, 0, 0, 0 |\n"
                 "hud.setListItemsHeight | $l, 10 | |\n"
                 "hud.getListItemsHeight | $l | 10 | 0.00001\n"
                 "hud.setListTextLeftMargin | $l, 5 | |\n"
                 "hud.getListTextLeftMargin | $l | 5 | 0.00001\n"
                 "hud.setListTextRightMargin | $l, 6 | |\n"
                 "hud.getListTextRightMargin | $l | 6 | 0.00001\n"
                 "hud.setListTextHeight | $l, 30 | |\n"
                 "hud.getListTextHeight | $l | 30 | 0.00001\n"
                 "hud.setListTextLetterSpacing | $l, 2 | |\n"
                 "hud.getListTextLetterSpacing | $l | 2 | 0.00001\n"
                 "hud.setListTextLineSpacing | $l, 3 | |\n"
                 "hud.getListTextLineSpacing | $l | 3 | 0.00001\n"
                 "hud.setListTextCase | $l, 257 | |\n"
                 "hud.getListTextCase | $l | 1 |\n"
                 "hud.setListTextEncoding | $l, 2 | |\n"
                 "hud.getListTextEncoding | $l | 2 |\n"
                 "hud.setListTextDirection | $l, 1 | |\n"
                 "hud.getListTextDirection | $l | 1 |\n"
                 "hud.enableListTextAntialiasing | $l, true | |\n"
                 "hud.isListTextAntialiasingEnabled | $l | true |\n"
                 "hud.setListTextFont | $l, \"NoSuchFont\" | false |\n"
                 "hud.setListTextFont | $l, \"\" | true |\n"
                 "hud.getListTextFontName | $l | \"\" |\n"
                 "hud.setListItemsBackgroundImage | $l, \"Skin\" | |\n"
                 "hud.setListItemsBackgroundImage | $l, \"NoSuchImage\" | |\n"
                 "hud.getListItemsBackgroundImageName | $l | \"Skin\" |\n"
                 "hud.setListItemsBackgroundImageSelected | $l, \"Skin\" | |\n"
                 "hud.setListItemsBackgroundImageSelected | $l, \"\" | |\n"
                 "hud.getListItemsBackgroundImageSelectedName | $l | \"\" |\n"
                 "hud.setListVerticalScrollBarWidth | $l, 8 | |\n"
                 "hud.setListVerticalScrollBarArrowHeight | $l, 4 | |\n"
                 "hud.setListScrollBarBackgroundColor | $l, 1, 1, 1, 1 | |\n"
                 "hud.setListScrollBarForegroundColor | $l, 2, 2, 2, 2 | |\n"
                 "hud.setListScrollBarArrowColor | $l, 3, 3, 3, 259 | |\n",
                 {{"l", Component(pList)}}),
            "");
  // The table sets the scroll bar's sizes and colours without reading them back, so the element is
  // asked instead. Widths and heights are held as fractions: 8 percent is 0.08.
  EXPECT_FLOAT_EQ(pList->ListGetVScrollBarWidth(), 0.08f);
  EXPECT_FLOAT_EQ(pList->ListGetVScrollBarArrowsHeight(), 0.04f);
  EXPECT_EQ(pList->ListGetScrollBarBackgroundColor().GetA(), 1);
  EXPECT_EQ(pList->ListGetScrollBarForegroundColor().GetR(), 2);
  // The alpha was given as 259, and 259 - 256 = 3.
  EXPECT_EQ(pList->ListGetScrollBarArrowColor().GetA(), 3);
}

// True once any image was set or cleared; false only when every name finds nothing.
TEST_F(AINativeAPI_HUDListsTest, ScrollBarImagesAnswerTrueOnceOneIsSetOrCleared) {
  HUDElement* pList = NewList();
  auto* pTexture = static_cast<GFXTexture*>(pSkin);
  // The second call finds neither name, so it answers false and must leave both arrows as the
  // first call set them.
  EXPECT_EQ(Rows("hud.setListScrollBarArrowImages | $l, \"Skin\", \"Skin\" | true |\n"
                 "hud.setListScrollBarArrowImages | $l, \"NoSuchImage\", \"NoSuchImage\" | false |\n",
                 {{"l", Component(pList)}}),
            "");
  EXPECT_EQ(pList->ListGetScrollBarImage(HUDElement::kScrollArrowTop), pTexture) << "kept by a name that finds nothing";
  EXPECT_EQ(pList->ListGetScrollBarImage(HUDElement::kScrollArrowBottom), pTexture);
  // Clearing counts as a change, so two empty names answer true. One name found among three is
  // enough as well, whichever place it takes. The last call passes one unknown name and still
  // answers true, because the two names it omits clear the middle and bottom images.
  EXPECT_EQ(Rows("hud.setListScrollBarArrowImages | $l, \"\", \"\" | true |\n"
                 "hud.setListScrollBarBackgroundImages | $l, \"NoSuchImage\", \"NoSuchImage\", \"Skin\" | true |\n"
                 "hud.setListScrollBarForegroundImages | $l, \"Skin\", \"NoSuchImage\", \"NoSuchImage\" | true |\n"
                 "hud.setListScrollBarForegroundImages | $l, \"NoSuchImage\" | true |\n",
                 {{"l", Component(pList)}}),
            "");
  EXPECT_EQ(pList->ListGetScrollBarImage(HUDElement::kScrollArrowTop), nullptr);
  EXPECT_EQ(pList->ListGetScrollBarImage(HUDElement::kScrollArrowBottom), nullptr);
  // This image was never set, and its unknown name must not put anything there. The third name of
  // the same call still has to be applied, as the next check shows.
  EXPECT_EQ(pList->ListGetScrollBarImage(HUDElement::kScrollBackgroundTop), nullptr);
  EXPECT_EQ(pList->ListGetScrollBarImage(HUDElement::kScrollBackgroundBottom), pTexture);
  // Set by the three-name call. The later one-name call gave an unknown name for this place, which
  // keeps the image.
  EXPECT_EQ(pList->ListGetScrollBarImage(HUDElement::kScrollForegroundTop), pTexture);
  // The names the plug-in leaves out are empty ones: they clear their images.
  EXPECT_EQ(pList->ListGetScrollBarImage(HUDElement::kScrollForegroundMiddle), nullptr);
}

TEST_F(AINativeAPI_HUDListsTest, SelectionIsEmptiedWhenTurnedOffAndScrollingIsInPercentOfTheRange) {
  HUDElement* pList = NewList();
  // The action serves as a target to attach and detach; no row here triggers it.
  HUDAction* pAction = pTree->CreateAction(nullptr);
  ASSERT_NE(pAction, nullptr);
  // Both tables share these names. The list and the action are separate handle kinds, so $l and $a
  // are built with different kinds.
  std::map<std::string, std::string> const oNames = {{"l", Component(pList)}, {"a", H(Handle::kKindHUDAction, pAction)}};
  // Rows 1 and 3 are selected, so selection index 1 answers row 3, and index 2, equal to the
  // selected count, answers -1. The height of 50 must come before the second scroll attempt, since
  // without it the range is 0 and any position reads as 0. A position of 150 is held at 100, the
  // end of the range.
  EXPECT_EQ(Rows("hud.addListItem | $l, \"a\" | 0 |\n"
                 "hud.addListItem | $l, \"b\" | 1 |\n"
                 "hud.addListItem | $l, \"c\" | 2 |\n"
                 "hud.addListItem | $l, \"d\" | 3 |\n"
                 "hud.selectListItemAt | $l, 1, true | |\n"
                 "hud.selectListItemAt | $l, 3, true | |\n"
                 "hud.getListSelectedItemCount | $l | 2 |\n"
                 "hud.getListSelectedItemAt | $l, 1 | 3 |\n"
                 "hud.getListSelectedItemAt | $l, 2 | -1 |\n"
                 "hud.enableListSelection | $l, false | |\n"
                 "hud.getListSelectedItemCount | $l | 0 |\n"
                 "hud.getListSelectedItemAt | $l, 0 | -1 |\n"
                 "# Only the user is stopped: a plug-in still selects.\n"
                 "hud.selectListAllItems | $l, true | |\n"
                 "hud.getListSelectedItemCount | $l | 4 |\n"
                 "# Every row fits: the range is 0 and so is the position.\n"
                 "hud.setListVerticalScrollPos | $l, 50 | |\n"
                 "hud.getListVerticalScrollPos | $l | 0 |\n"
                 "# Four rows of half the list: the range is half of it.\n"
                 "hud.setListItemsHeight | $l, 50 | |\n"
                 "hud.setListVerticalScrollPos | $l, 50 | |\n"
                 "hud.getListVerticalScrollPos | $l | 50 | 0.0001\n"
                 "hud.setListVerticalScrollPos | $l, 150 | |\n"
                 "hud.getListVerticalScrollPos | $l | 100 | 0.0001\n"
                 "hud.setListOnSelectionChangedAction | $l, $a | |\n",
                 oNames),
            "");
  // Still disabled although selectListAllItems has just selected four rows: selecting from a
  // plug-in does not switch selection back on.
  EXPECT_TRUE(pList->ListIsSelectionDisabled());
  // The element stores the position as a fraction of the whole content, not of the range. Four
  // rows at 0.5 are 2 list heights, of which 1 is visible, so the furthest position is (2 - 1) / 2
  // = 0.5. The script reads that same position as 100 percent.
  EXPECT_FLOAT_EQ(pList->ListGetVScrollPos(), 0.5f);
  EXPECT_EQ(pList->ListGetOnSelectionChangedAction(), pAction);
  // Flips the switches after the first table has left selection off and an action attached.
  // Passing nil as the action detaches it.
  EXPECT_EQ(Rows("hud.enableListSelection | $l, true | |\n"
                 "hud.enableListSingleSelection | $l, true | |\n"
                 "hud.enableListSingleSelectionToggling | $l, false | |\n"
                 "hud.enableListSmoothScrolling | $l, true | |\n"
                 "hud.enableListFingerScrolling | $l, true | |\n"
                 "hud.enableListMouseWheelHandling | $l, true | |\n"
                 "hud.setListOnSelectionChangedAction | $l, nil | |\n",
                 oNames),
            "");
  // The element keeps this switch and the toggling one as "disabled" flags, so the script's true
  // must arrive here as false, and its false as true.
  EXPECT_FALSE(pList->ListIsSelectionDisabled());
  EXPECT_TRUE(pList->ListIsSingleSelectionEnabled());
  // Toggling was set to false in the table, which turns this flag on.
  EXPECT_TRUE(pList->ListIsSingleSelectionTogglingDisabled());
  EXPECT_TRUE(pList->ListIsSmoothScrollingEnabled());
  EXPECT_TRUE(pList->ListIsFingerScrollingEnabled());
  EXPECT_TRUE(pList->ListIsMouseScrollWheelEnabled());
  EXPECT_EQ(pList->ListGetOnSelectionChangedAction(), nullptr);
}

// A list that does not resolve: setters do nothing, getters give their fallbacks.
TEST_F(AINativeAPI_HUDListsTest, AListThatDoesNotResolveGivesTheFailureResults) {
  // The handle h100000 is written out directly, so no names are passed. Most fallbacks are 0, an
  // empty string, false or nothing, but a few differ from what a live list gives. addListItem
  // answers nil, addListColumn answers 4294967296, and getListSelectedItemAt answers 0 where a
  // live list gives -1 for a missing entry. Empty names also fail here, although on a live list
  // they clear the font or images and answer true.
  EXPECT_EQ(Rows("hud.getListItemCount | h100000 | 0 |\n"
                 "hud.addListItem | h100000, \"a\" | nil |\n"
                 "hud.removeListItemAt | h100000, 0 | |\n"
                 "hud.selectListItemAt | h100000, 0, true | |\n"
                 "hud.removeListAllItems | h100000 | |\n"
                 "hud.selectListAllItems | h100000, true | |\n"
                 "hud.getListItemTextAt | h100000, 0, 0 | \"\" |\n"
                 "hud.setListItemTextAt | h100000, 0, 0, \"a\" | |\n"
                 "hud.setListItemIconAt | h100000, 0, 0, \"\" | |\n"
                 "hud.setListItemsHeight | h100000, 10 | |\n"
                 "hud.getListItemsHeight | h100000 | 0 |\n"
                 "hud.setListItemsBackgroundImage | h100000, \"\" | |\n"
                 "hud.getListItemsBackgroundImageName | h100000 | \"\" |\n"
                 "hud.setListItemsBackgroundColor | h100000, 1, 2, 3, 4 | |\n"
                 "hud.setListItemsBackgroundColorOdd | h100000, 1, 2, 3, 4 | |\n"
                 "hud.getListItemsBackgroundColorOdd | h100000 | 0, 0, 0, 0 |\n"
                 "hud.setListItemsBackgroundColorEven | h100000, 1, 2, 3, 4 | |\n"
                 "hud.getListItemsBackgroundColorEven | h100000 | 0, 0, 0, 0 |\n"
                 "hud.setListItemsBackgroundImageSelected | h100000, \"\" | |\n"
                 "hud.getListItemsBackgroundImageSelectedName | h100000 | \"\" |\n"
                 "hud.setListItemsBackgroundColorSelected | h100000, 1, 2, 3, 4 | |\n"
                 "hud.getListItemsBackgroundColorSelected | h100000 | 0, 0, 0, 0 |\n"
                 "hud.setListItemsForegroundColorSelected | h100000, 1, 2, 3, 4 | |\n"
                 "hud.getListItemsForegroundColorSelected | h100000 | 0, 0, 0, 0 |\n"
                 "hud.setListTextLeftMargin | h100000, 1 | |\n"
                 "hud.getListTextLeftMargin | h100000 | 0 |\n"
                 "hud.setListTextRightMargin | h100000, 1 | |\n"
                 "hud.getListTextRightMargin | h100000 | 0 |\n"
                 "hud.setListTextHeight | h100000, 1 | |\n"
                 "hud.getListTextHeight | h100000 | 0 |\n"
                 "hud.setListTextLetterSpacing | h100000, 1 | |\n"
                 "hud.getListTextLetterSpacing | h100000 | 0 |\n"
                 "hud.setListTextLineSpacing | h100000, 1 | |\n"
                 "hud.getListTextLineSpacing | h100000 | 0 |\n"
                 "hud.setListTextFont | h100000, \"\" | false |\n"
                 "hud.getListTextFontName | h100000 | \"\" |\n"
                 "hud.setListTextCase | h100000, 1 | |\n"
                 "hud.getListTextCase | h100000 | 0 |\n"
                 "hud.setListTextEncoding | h100000, 1 | |\n"
                 "hud.getListTextEncoding | h100000 | 0 |\n"
                 "hud.setListTextDirection | h100000, 1 | |\n"
                 "hud.getListTextDirection | h100000 | 0 |\n"
                 "hud.enableListTextAntialiasing | h100000, true | |\n"
                 "hud.isListTextAntialiasingEnabled | h100000 | false |\n"
                 "hud.getListColumnCount | h100000 | 0 |\n"
                 "hud.addListColumn | h100000 | 4294967296 |\n"
                 "hud.setListColumnTextAlignmentAt | h100000, 0, 1, 1 | |\n"
                 "hud.setListColumnWidthAt | h100000, 0, 10 | |\n"
                 "hud.enableListSelection | h100000, false | |\n"
                 "hud.enableListSingleSelection | h100000, true | |\n"
                 "hud.enableListSingleSelectionToggling | h100000, true | |\n"
                 "hud.enableListSmoothScrolling | h100000, true | |\n"
                 "hud.enableListFingerScrolling | h100000, true | |\n"
                 "hud.enableListMouseWheelHandling | h100000, true | |\n"
                 "hud.getListSelectedItemCount | h100000 | 0 |\n"
                 "hud.getListSelectedItemAt | h100000, 0 | 0 |\n"
                 "hud.setListVerticalScrollPos | h100000, 50 | |\n"
                 "hud.getListVerticalScrollPos | h100000 | 0 |\n"
                 "hud.setListVerticalScrollBarWidth | h100000, 5 | |\n"
                 "hud.setListVerticalScrollBarArrowHeight | h100000, 5 | |\n"
                 "hud.setListScrollBarBackgroundColor | h100000, 1, 2, 3, 4 | |\n"
                 "hud.setListScrollBarForegroundColor | h100000, 1, 2, 3, 4 | |\n"
                 "hud.setListScrollBarArrowColor | h100000, 1, 2, 3, 4 | |\n"
                 "hud.setListScrollBarBackgroundImages | h100000, \"\", \"\", \"\" | false |\n"
                 "hud.setListScrollBarForegroundImages | h100000, \"\", \"\", \"\" | false |\n"
                 "hud.setListScrollBarArrowImages | h100000, \"\", \"\" | false |\n"
                 "hud.setListOnSelectionChangedAction | h100000, h100000 | |\n",
                 {}),
            "");
}

// The plug-in and the script asking the same thing get the same answer.
TEST_F(AINativeAPI_HUDListsTest, TheScriptBindingsAndTheSlotsAnswerOneTableAlike) {
  // One item with two lists behind it, one for each side. The rows change the list they run on, so
  // sharing a single list would let one side's calls alter the other's answers.
  std::vector<TwinItem> const aItems = {{Handle::kKindHUDComponent, NewList(), NewList()}};
  // Stands for the first entry of aItems, counted from 1, so the same row can be aimed at either
  // list.
  NativeTesting::Value const l = Item(1);
  // The rows carry no expected answers; what counts is that both sides agree. They run in order
  // and build on each other: the third addListItem, given nil, decides whether row 2 exists for
  // the calls that follow. If it does, three rows at 45 percent fill 1.35 list heights, so the
  // scroll position is tested against a range above 0. Values such as 300, -1, 256 and 2.9 check
  // that both sides convert numbers to bytes in the same way.
  std::vector<TwinRow> const aRows = {
      {"addListItem", {l, Text("one")}},
      {"addListItem", {l, Number(2)}},
      {"addListItem", {l, Nil()}},
      {"getListItemTextAt", {l, Number(1), Number(0)}},
      {"getListItemTextAt", {l, Number(-1), Number(0)}},
      {"setListItemTextAt", {l, Number(2), Number(1), Text("x")}},
      {"getListItemTextAt", {l, Number(2), Number(1)}},
      {"selectListItemAt", {l, Number(2), Boolean(true)}},
      {"getListSelectedItemAt", {l, Number(0)}},
      {"getListSelectedItemAt", {l, Number(4)}},
      {"getListSelectedItemCount", {l}},
      {"addListColumn", {l}},
      {"setListColumnWidthAt", {l, Number(5), Number(30)}},
      {"getListColumnCount", {l}},
      {"setListItemsHeight", {l, Number(45)}},
      {"getListItemsHeight", {l}},
      {"setListTextHeight", {l, Number(10)}},
      {"getListTextHeight", {l}},
      {"setListTextLineSpacing", {l, Number(-3.5f)}},
      {"getListTextLineSpacing", {l}},
      {"setListTextCase", {l, Number(300)}},
      {"getListTextCase", {l}},
      {"setListItemsBackgroundColorOdd", {l, Number(1), Number(-1), Number(256), Number(2.9f)}},
      {"getListItemsBackgroundColorOdd", {l}},
      {"setListItemsBackgroundImage", {l, Text("Skin")}},
      {"getListItemsBackgroundImageName", {l}},
      {"setListScrollBarArrowImages", {l, Text("NoSuchImage"), Text("Skin")}},
      {"setListScrollBarBackgroundImages", {l, Text("NoSuchImage"), Text("NoSuchImage"), Text("NoSuchImage")}},
      {"setListTextFont", {l, Text("NoSuchFont")}},
      {"getListTextFontName", {l}},
      {"setListVerticalScrollPos", {l, Number(40)}},
      {"getListVerticalScrollPos", {l}},
      {"removeListItemAt", {l, Number(0)}},
      {"getListItemCount", {l}},
  };
  // Makes the fixture's game the kernel's current one before the comparison runs, so this call has
  // to stay ahead of TwinDifferences.
  oKernel.SetCurrentGame(pGame);
  // An empty string means no row differed. The last argument is the tolerance for numbers, the
  // same 0.00001 that the percentage rows use.
  EXPECT_EQ(TwinDifferences(AIScriptAPI_HUD::oThePackage, aItems, aRows, 1e-5f), "");
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
