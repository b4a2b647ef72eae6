// HUD elements: defaults and kind flags, the shared slots and every kind's names for them, the wave
// modifiers, geometry between the local and global frames, list rows, selection and scrolling, the
// UTF-8 caret, and the slider directions and the slider and edit clamps.

#include "HighLevel/Hud/HUDElement.h"

#include <gtest/gtest.h>

#include "HighLevel/Hud/HUDTree.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXFont.h"
#include "LowLevel/Graphics/GFXTexture.h"

namespace Veldra::EngineCore {
namespace {

// Builds a new HUD tree for every test, makes elements of chosen kinds in it, and compares what
// setters leave behind with what getters of the same or another kind's name report. Most checks
// are tables walked by loops, with pointers to member functions standing for the names under test,
// so a new name or case is usually one more row. Elements are left to the tree at TearDown, except
// where a test destroys one to watch a reference count. Fonts and textures are made by the tests
// themselves, which hold one reference and must give it back.
class HUDElementTest : public ::testing::Test {
protected:
  // A fatal failure in SetUp makes googletest skip the test body, so the tests use pTree without
  // checking it.
  void SetUp() override { ASSERT_TRUE(NewObject(pTree)); }
  void TearDown() override { pTree->Release(); }
  HUDElement* Make(unsigned char iType) { return pTree->CreateElement(iType, nullptr); }

  HUDTree* pTree = nullptr;
};

// Failures are reported at the two lines inside this helper, not at the caller, so the loops over
// kinds and slider directions add SCOPED_TRACE to show which row failed. The tolerance absorbs the
// float rounding of the geometry; both parts are checked even if the first is off.
void ExpectNear(Vector2 const& v, float x, float y) {
  EXPECT_NEAR(v.x, x, 1e-5f);
  EXPECT_NEAR(v.y, y, 1e-5f);
}

TEST_F(HUDElementTest, EveryKindStartsWithTheDefaultsAndItsOwnFlags) {
  struct Case {
    unsigned char iType;
    bool bActive, bFocusable;
  };
  // The two flags agree in each row but the container's, which is active yet cannot take the
  // focus.
  Case const aCases[] = {
      {HUDElement::kTypeContainer, true, false}, {HUDElement::kTypeButton, true, true},
      {HUDElement::kTypeList, true, true},       {HUDElement::kTypeLabel, false, false},
      {HUDElement::kTypePicture, false, false},  {HUDElement::kTypeEdit, true, true},
      {HUDElement::kTypeMovie, false, false},    {HUDElement::kTypeProgress, false, false},
      {HUDElement::kTypeVideo, false, false},    {HUDElement::kTypeSlider, true, true},
      {HUDElement::kTypeRenderMap, false, false}, {HUDElement::kTypeWebView, false, false},
      {HUDElement::kTypePixelMap, false, false}, {HUDElement::kTypeCheck, true, true},
  };
  for (Case const& c : aCases) {
    HUDElement* e = Make(c.iType);
    // Fatal, because the lines below dereference the element.
    ASSERT_NE(e, nullptr);
    // The cast makes the trace print the kind as a number; an unsigned char would be printed as a
    // character.
    SCOPED_TRACE(int(c.iType));
    EXPECT_EQ(e->GetType(), c.iType);
    EXPECT_TRUE(e->IsVisible());
    EXPECT_EQ(e->IsActive(), c.bActive);
    EXPECT_EQ(e->IsFocusable(), c.bFocusable);
    EXPECT_EQ(e->GetOpacity(), 255);
    EXPECT_EQ(e->GetZOrder(), 127);
    ExpectNear(e->GetSize(), 0.0f, 0.0f);
    // Exact comparison works here because the defaults are expected to be these very float
    // constants, not results of arithmetic.
    EXPECT_EQ(e->GetTextHeight(), 0.5f);
    EXPECT_EQ(e->GetTextLetterSpacing(), 0.05f);
    EXPECT_EQ(e->GetTextLineSpacing(), 0.05f);
    EXPECT_EQ(e->GetBackgroundColor().GetValue(), 0x444444CCu);
    EXPECT_EQ(e->GetForegroundColor().GetValue(), 0xFFFFFFFFu);
    EXPECT_EQ(e->GetBorderColor().GetValue(), 0x000000FFu);
    EXPECT_EQ(e->GetBackgroundImageWrapU(), 1);
    EXPECT_EQ(e->GetBackgroundImageWrapV(), 1);
    EXPECT_EQ(e->EditGetSelectionStart(), 0xFFFF);
    EXPECT_EQ(e->EditGetSelectionEnd(), 0xFFFF);
    // A new list already has one column, while the other kinds report none.
    EXPECT_EQ(e->ListGetColumnCount(), c.iType == HUDElement::kTypeList ? 1u : 0u);
  }
  EXPECT_EQ(Make(HUDElement::kTypeList)->ListGetColumnWidth(0), 1.0f);
}

TEST_F(HUDElementTest, SharedFieldsAreOneStorage) {
  // A label on purpose: the setters below carry the names of lists and checks, and they must work
  // without looking at the element's kind.
  HUDElement* e = Make(HUDElement::kTypeLabel);
  e->ListSetTextHeight(0.25f);
  EXPECT_EQ(e->GetTextHeight(), 0.25f);
  // Checking the box sets the same bit that an edit reads as secure and a list reads as single
  // selection. A flag therefore has a meaning only together with the kind, and moving one of the
  // three to another bit breaks this test.
  e->CheckSetChecked(true);
  EXPECT_TRUE(e->EditIsSecure()) << "bit 1 is read by kind";
  EXPECT_TRUE(e->ListIsSingleSelectionEnabled());
}

// Every kind's name of a text field writes and reads the one field, whatever the element's kind: a
// value set under one kind's name is read back under every kind's name, the shared getter's too.
TEST_F(HUDElementTest, EveryKindsTextNamesReachTheOneSharedField) {
  using E = HUDElement;
  using SetF = void (E::*)(float);
  using GetF = float (E::*)() const;
  // One text field with the setters and getters that must all reach it. The first getter is the
  // shared one, the rest carry a kind's name. The list appears among the getters only; its height
  // setter is tried in SharedFieldsAreOneStorage.
  struct FloatField {
    char const* pName;
    SetF aSet[4];
    GetF aGet[6];
  };
  FloatField const aFloats[] = {
      {"height",
       {&E::LabelSetTextHeight, &E::ButtonSetTextHeight, &E::CheckSetTextHeight, &E::EditSetTextHeight},
       {&E::GetTextHeight, &E::LabelGetTextHeight, &E::ButtonGetTextHeight, &E::CheckGetTextHeight,
        &E::EditGetTextHeight, &E::ListGetTextHeight}},
      {"letter spacing",
       {&E::LabelSetTextLetterSpacing, &E::ButtonSetTextLetterSpacing, &E::CheckSetTextLetterSpacing,
        &E::EditSetTextLetterSpacing},
       {&E::GetTextLetterSpacing, &E::LabelGetTextLetterSpacing, &E::ButtonGetTextLetterSpacing,
        &E::CheckGetTextLetterSpacing, &E::EditGetTextLetterSpacing, &E::ListGetTextLetterSpacing}},
      {"line spacing",
       {&E::LabelSetTextLineSpacing, &E::ButtonSetTextLineSpacing, &E::CheckSetTextLineSpacing,
        &E::EditSetTextLineSpacing},
       {&E::GetTextLineSpacing, &E::LabelGetTextLineSpacing, &E::ButtonGetTextLineSpacing,
        &E::CheckGetTextLineSpacing, &E::EditGetTextLineSpacing, &E::ListGetTextLineSpacing}},
  };
  using SetB = void (E::*)(unsigned char);
  using GetB = unsigned char (E::*)() const;
  // The list has no alignment getters: its alignments are per column.
  struct ByteField {
    char const* pName;
    SetB aSet[4];
    // The sixth place is the list's and is null for the two alignments, so the loop has to test
    // each pointer before calling through it.
    GetB aGet[6];
  };
  ByteField const aBytes[] = {
      {"horizontal alignment",
       {&E::LabelSetTextHorizontalAlignment, &E::ButtonSetTextHorizontalAlignment,
        &E::CheckSetTextHorizontalAlignment, &E::EditSetTextHorizontalAlignment},
       {&E::GetTextHorizontalAlignment, &E::LabelGetTextHorizontalAlignment, &E::ButtonGetTextHorizontalAlignment,
        &E::CheckGetTextHorizontalAlignment, &E::EditGetTextHorizontalAlignment, nullptr}},
      {"vertical alignment",
       {&E::LabelSetTextVerticalAlignment, &E::ButtonSetTextVerticalAlignment, &E::CheckSetTextVerticalAlignment,
        &E::EditSetTextVerticalAlignment},
       {&E::GetTextVerticalAlignment, &E::LabelGetTextVerticalAlignment, &E::ButtonGetTextVerticalAlignment,
        &E::CheckGetTextVerticalAlignment, &E::EditGetTextVerticalAlignment, nullptr}},
      {"case",
       {&E::LabelSetTextCase, &E::ButtonSetTextCase, &E::CheckSetTextCase, &E::EditSetTextCase},
       {&E::GetTextCase, &E::LabelGetTextCase, &E::ButtonGetTextCase, &E::CheckGetTextCase, &E::EditGetTextCase,
        &E::ListGetTextCase}},
      {"encoding",
       {&E::LabelSetTextEncoding, &E::ButtonSetTextEncoding, &E::CheckSetTextEncoding, &E::EditSetTextEncoding},
       {&E::GetTextEncoding, &E::LabelGetTextEncoding, &E::ButtonGetTextEncoding, &E::CheckGetTextEncoding,
        &E::EditGetTextEncoding, &E::ListGetTextEncoding}},
      {"direction",
       {&E::LabelSetTextDirection, &E::ButtonSetTextDirection, &E::CheckSetTextDirection, &E::EditSetTextDirection},
       {&E::GetTextDirection, &E::LabelGetTextDirection, &E::ButtonGetTextDirection, &E::CheckGetTextDirection,
        &E::EditGetTextDirection, &E::ListGetTextDirection}},
  };
  // The element's kind and the kind in the accessor's name vary independently: each of the five
  // elements goes through all the setters, the ones named for other kinds included.
  for (unsigned char iType : {E::kTypeLabel, E::kTypeButton, E::kTypeCheck, E::kTypeEdit, E::kTypeList}) {
    HUDElement* e = Make(iType);
    SCOPED_TRACE(int(iType));
    // Grows by an eighth before each set and is not restarted between fields, so no two setters
    // write the same value and a getter that reads the wrong field or a stale value is caught.
    // Height gets 0.125 to 0.5, letter spacing 0.625 to 1.0 and line spacing 1.125 to 1.5. Eighths
    // are exact in binary, which allows EXPECT_EQ.
    float f = 0.0f;
    for (FloatField const& o : aFloats) {
      for (SetF pSet : o.aSet) {
        (e->*pSet)(f += 0.125f);
        for (GetF pGet : o.aGet) EXPECT_EQ((e->*pGet)(), f) << o.pName;
      }
    }
    // Counts on through the five fields, from 1 to 20: horizontal alignment gets 1 to 4, direction
    // 17 to 20. The setters are thus expected to store the byte as it is; one that clamped or
    // refused unknown values would fail here.
    unsigned char i = 0;
    for (ByteField const& o : aBytes) {
      for (SetB pSet : o.aSet) {
        (e->*pSet)(++i);
        for (GetB pGet : o.aGet) {
          // Calling through a null member pointer is undefined, so the list's empty places are
          // skipped.
          if (pGet) {
            EXPECT_EQ((e->*pGet)(), i) << o.pName;
          }
        }
      }
    }

    using SetS = void (E::*)(String const&);
    using GetS = String const& (E::*)() const;
    // EditSetText is left out of this table. It also places the caret and cuts the text to a
    // maximum length, which the caret test covers.
    SetS const aSetText[] = {&E::LabelSetText, &E::ButtonSetText, &E::CheckSetText};
    GetS const aGetText[] = {&E::GetText, &E::LabelGetText, &E::ButtonGetText, &E::CheckGetText};
    int n = 0;
    for (SetS pSet : aSetText) {
      String const sText(++n);
      (e->*pSet)(sText);
      for (GetS pGet : aGetText) EXPECT_TRUE((e->*pGet)() == sText);
    }
  }
}

// The font is one counted reference, whichever kind's name sets or reads it.
TEST_F(HUDElementTest, EveryKindsFontNameHoldsTheOneCountedFont) {
  using E = HUDElement;
  // The count starts at 1, the test's own reference, so 2 below means that the element holds
  // exactly one more.
  GFXFont* pFont = nullptr;
  ASSERT_TRUE(NewObject(pFont));
  void (E::*const aSet[])(GFXFont*) = {&E::LabelSetFont, &E::ButtonSetFont, &E::CheckSetFont, &E::EditSetFont,
                                       &E::ListSetTextFont};
  GFXFont* (E::*const aGet[])() const = {&E::GetFont,      &E::LabelGetFont, &E::ButtonGetFont,
                                         &E::CheckGetFont, &E::EditGetFont,  &E::ListGetTextFont};
  HUDElement* e = Make(HUDElement::kTypeLabel);
  // Each round sets the font, clears it and sets it once more, leaving it held. From the second
  // round on, the first set therefore meets a font that is already there, and the count must stay
  // at 2. The last round's set also leaves the element a reference to give back when it is
  // destroyed.
  for (auto pSet : aSet) {
    (e->*pSet)(pFont);
    EXPECT_EQ(pFont->GetRefCount(), 2u) << "set again, the font is not referenced twice";
    for (auto pGet : aGet) EXPECT_EQ((e->*pGet)(), pFont);
    (e->*pSet)(nullptr);
    EXPECT_EQ(pFont->GetRefCount(), 1u);
    for (auto pGet : aGet) EXPECT_EQ((e->*pGet)(), nullptr);
    (e->*pSet)(pFont);
  }
  // The test's own reference keeps the font alive through this call, so its count can still be
  // read afterwards; the element itself must not be used again.
  pTree->DestroyElement(e);
  EXPECT_EQ(pFont->GetRefCount(), 1u) << "the element gives its reference back";
  pFont->Release();
}

// Each named scroll bar image setter fills its own slot of the eight and no other.
TEST_F(HUDElementTest, ScrollBarImageNamesFillTheirOwnSlots) {
  using E = HUDElement;
  struct Row {
    void (E::*pSet)(GFXTexture*);
    unsigned char iSlot;
  };
  Row const aRows[] = {
      {&E::ListSetScrollBarArrowTopImage, E::kScrollArrowTop},
      {&E::ListSetScrollBarArrowBottomImage, E::kScrollArrowBottom},
      {&E::ListSetScrollBarBackgroundTopImage, E::kScrollBackgroundTop},
      {&E::ListSetScrollBarBackgroundMiddleImage, E::kScrollBackgroundMiddle},
      {&E::ListSetScrollBarBackgroundBottomImage, E::kScrollBackgroundBottom},
      {&E::ListSetScrollBarForegroundTopImage, E::kScrollForegroundTop},
      {&E::ListSetScrollBarForegroundMiddleImage, E::kScrollForegroundMiddle},
      {&E::ListSetScrollBarForegroundBottomImage, E::kScrollForegroundBottom},
  };
  // No image is loaded into the texture: only its address and its reference count matter here.
  GFXTexture* pSkin = nullptr;
  ASSERT_TRUE(NewObject(pSkin));
  HUDElement* pList = Make(HUDElement::kTypeList);
  // Each row clears its slot again at the end, so the next one starts with eight empty slots and
  // any other slot that is filled can only be the work of the setter under test.
  for (Row const& r : aRows) {
    (pList->*r.pSet)(pSkin);
    for (unsigned char i = 0; i < E::kScrollImageCount; ++i) {
      EXPECT_EQ(pList->ListGetScrollBarImage(i), i == r.iSlot ? pSkin : nullptr) << int(r.iSlot) << " " << int(i);
    }
    // One reference is the test's and one the slot's; a setter that filled two slots would make it
    // 3.
    EXPECT_EQ(pSkin->GetRefCount(), 2u);
    (pList->*r.pSet)(nullptr);
    EXPECT_EQ(pSkin->GetRefCount(), 1u);
  }
  // The count is one past the last valid index. The call must be ignored without taking a
  // reference, as nothing would give that reference back.
  pList->ListSetScrollBarImage(E::kScrollImageCount, pSkin);
  EXPECT_EQ(pSkin->GetRefCount(), 1u) << "no ninth slot";
  pSkin->Release();
}

// Each wave modifier name reaches a slot of its own, made at its first set.
TEST_F(HUDElementTest, WaveModifierNamesKeepTheirOwnWaves) {
  using E = HUDElement;
  // Pairs a setter with the getter that must see its wave, so a name wired to a neighbour's slot
  // shows up as a mismatch.
  struct Row {
    void (E::*pSet)(unsigned char, float, float, float, float);
    Wave const* (E::*pGet)() const;
  };
  Row const aRows[] = {
      {&E::SetOpacityWaveMod, &E::GetOpacityWaveMod},
      {&E::SetBackgroundLuminanceWaveMod, &E::GetBackgroundLuminanceWaveMod},
      {&E::SetForegroundLuminanceWaveMod, &E::GetForegroundLuminanceWaveMod},
      {&E::SetBorderLuminanceWaveMod, &E::GetBorderLuminanceWaveMod},
      {&E::SetSizeWaveMod, &E::GetSizeWaveMod},
  };
  HUDElement* e = Make(HUDElement::kTypePicture);
  // Before the first set there is no wave at all, so callers of these getters have to expect null.
  for (Row const& r : aRows) EXPECT_EQ((e->*r.pGet)(), nullptr);
  float f = 0.0f;
  // All five waves are set before any is read; if two names shared a slot, the later set would
  // overwrite the earlier one and the second pass would notice. The four numbers differ within a
  // row as well, so swapped arguments are caught: the third row gets 3, 3.25, 3.5 and 3.75.
  for (Row const& r : aRows) {
    f += 1.0f;
    (e->*r.pSet)(Wave::kWaveTypeSinus, f, f + 0.25f, f + 0.5f, f + 0.75f);
  }
  // Restarted so that the second pass works out the same numbers for each row as the first.
  f = 0.0f;
  for (Row const& r : aRows) {
    f += 1.0f;
    Wave const* pWave = (e->*r.pGet)();
    ASSERT_NE(pWave, nullptr);
    EXPECT_EQ(pWave->GetShapeType(), Wave::kWaveTypeSinus);
    EXPECT_EQ(pWave->GetBase(), f);
    EXPECT_EQ(pWave->GetAmplitude(), f + 0.25f);
    EXPECT_EQ(pWave->GetPhase(), f + 0.5f);
    EXPECT_EQ(pWave->GetFrequency(), f + 0.75f);
  }
}

TEST_F(HUDElementTest, OriginsAndAspectInvarianceMapLocalToGlobalAndBack) {
  HUDElement* e = Make(HUDElement::kTypeContainer);
  e->SetSize(Vector2(2.0f, 2.0f));
  // An element's local frame runs from -1 to 1 on both axes, so a size of 2 by 2 covers the whole
  // screen and local and global points coincide. The last argument is the screen's height over its
  // width.
  ExpectNear(e->LocalToGlobal(Vector2(1.0f, 1.0f), 1.0f), 1.0f, 1.0f);
  ExpectNear(e->GlobalToLocal(Vector2(0.5f, 0.0f), 1.0f), 0.5f, 0.0f);

  struct Case {
    unsigned char iOrigin;
    float ox, oy;
  };
  // The offset is half the size, away from the named edge, and y points up. With a size of 2 by 2,
  // a left origin moves the centre right by 1 and a top origin moves it down by 1. The value 42
  // names no origin and behaves like the centre.
  Case const aOffsets[] = {{HUDElement::kOriginCenter, 0, 0},     {HUDElement::kOriginLeft, 1, 0},
                           {HUDElement::kOriginRight, -1, 0},     {HUDElement::kOriginTop, 0, -1},
                           {HUDElement::kOriginBottom, 0, 1},     {HUDElement::kOriginTopLeft, 1, -1},
                           {HUDElement::kOriginTopRight, -1, -1}, {HUDElement::kOriginBottomLeft, 1, 1},
                           {HUDElement::kOriginBottomRight, -1, 1}, {42, 0, 0}};
  for (Case const& c : aOffsets) {
    e->SetOrigin(c.iOrigin);
    ExpectNear(e->GetPositionOffsetDependingOfOrigin(), c.ox, c.oy);
  }
  e->SetOrigin(HUDElement::kOriginBottomLeft);
  e->SetPosition(Vector2(-1.0f, -1.0f));
  e->SetSize(Vector2(1.0f, 1.0f));
  // The position now names the bottom left corner. The offset is half of 1 by 1, so the centre
  // lies at (-0.5, -0.5) and the corners at (-1, -1) and (0, 0).
  ExpectNear(e->LocalToGlobal(Vector2(-1.0f, -1.0f), 1.0f), -1.0f, -1.0f);
  ExpectNear(e->LocalToGlobal(Vector2(1.0f, 1.0f), 1.0f), 0.0f, 0.0f);

  // Square on a 16:9 screen: the width follows the height.
  HUDElement* pSquare = Make(HUDElement::kTypePicture);
  pSquare->SetSize(Vector2(1.0f, 1.0f));
  pSquare->SetAspectInvariant(true);
  float const r = 9.0f / 16.0f;
  Vector2 const a = pSquare->LocalToGlobal(Vector2(-1.0f, -1.0f), r);
  Vector2 const b = pSquare->LocalToGlobal(Vector2(1.0f, 1.0f), r);
  // The local span of 2 times half the size gives a width of 1, scaled by 9/16 to 0.5625, while
  // the height stays 1. A unit of x is 16/9 as long as one of y on this screen, so the two sides
  // look equal.
  EXPECT_NEAR(b.x - a.x, r, 1e-5f);
  EXPECT_NEAR(b.y - a.y, 1.0f, 1e-5f);

  // A child in a child: global and back.
  e->SetOrigin(HUDElement::kOriginCenter);
  e->SetPosition(Vector2(0.2f, 0.1f));
  HUDElement* pChild = Make(HUDElement::kTypeLabel);
  e->ContainerAddChild(pChild);
  pChild->SetPosition(Vector2(0.5f, -0.5f));
  pChild->SetSize(Vector2(0.5f, 1.0f));
  // The parent still has the size of 1 by 1 set above, so the way back must undo the placement of
  // both elements. Only the round trip is compared, not the global point itself.
  Vector2 const g = pChild->LocalToGlobal(Vector2(0.25f, 0.75f), r);
  ExpectNear(pChild->GlobalToLocal(g, r), 0.25f, 0.75f);
}

TEST_F(HUDElementTest, MatchingWidthKeepsTheHeightAndTakesTheOthersWidthInTheParentsFrame) {
  HUDElement* pParent = Make(HUDElement::kTypeContainer);
  pParent->SetSize(Vector2(1.0f, 1.0f));
  HUDElement* pChild = Make(HUDElement::kTypeLabel);
  pParent->ContainerAddChild(pChild);
  pChild->SetSize(Vector2(0.3f, 0.7f));
  HUDElement* pOther = Make(HUDElement::kTypeLabel);
  pOther->SetSize(Vector2(0.5f, 0.25f));
  pChild->MatchElementScreenSpaceWidth(pOther);
  // The other element was not added to the parent, so its width of 0.5 is measured in the global
  // frame. The parent is 1 wide where the full frame is 2, so one global unit is two of its own:
  // 0.5 becomes 1.0. The height of 0.7 is left alone.
  ExpectNear(pChild->GetSize(), 1.0f, 0.7f);
  pOther->SetPosition(Vector2(0.25f, 0.25f));
  pChild->MatchElementScreenSpaceCenter(pOther);
  // The same doubling turns the global centre of 0.25 into 0.5 in the parent's frame.
  ExpectNear(pChild->GetPosition(), 0.5f, 0.5f);
  // With no element to match, the position must stay as it was.
  pChild->MatchElementScreenSpaceCenter(nullptr);
  ExpectNear(pChild->GetPosition(), 0.5f, 0.5f);
}

TEST_F(HUDElementTest, ListScrollingOfSixteenRowsAtAnEighth) {
  HUDElement* pList = Make(HUDElement::kTypeList);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(pList->ListAddItem(String(i), nullptr), unsigned(i));
  // Positions and ranges are shares of the whole content, not of the visible part. Sixteen rows of
  // an eighth are two list heights, one of which is out of view: 1 / 2.
  EXPECT_FLOAT_EQ(pList->ListGetVScrollRange(), 0.5f);
  pList->ListScrollDown();
  // One step down is one row, a sixteenth of the content.
  EXPECT_FLOAT_EQ(pList->ListGetVScrollPos(), 1.0f / 16.0f);
  pList->ListSetVScrollPos(0.25f);
  // Starts at a value that no hidden share can have, so a call that leaves it unwritten is
  // noticed.
  float fHidden = -1.0f;
  // A quarter of sixteen rows lies above the view, so row 4 comes first and nothing of it is
  // hidden.
  EXPECT_EQ(pList->ListGetFirstVisibleItem(fHidden), 4);
  EXPECT_FLOAT_EQ(fHidden, 0.0f);
  // The eight rows in full view are 4 to 11. Row 12 begins exactly at the bottom edge and is still
  // reported, with a hidden share of 1, so a caller that wants only rows in sight must look at
  // that share too.
  EXPECT_EQ(pList->ListGetLastVisibleItem(fHidden), 12);
  EXPECT_FLOAT_EQ(fHidden, 1.0f);
  pList->ListSetVScrollPos(7.0f);
  EXPECT_FLOAT_EQ(pList->ListGetVScrollPos(), 0.5f);
  pList->ListSetVScrollPos(-1.0f);
  EXPECT_FLOAT_EQ(pList->ListGetVScrollPos(), 0.0f);

  // Rows that fit have no range; the thumb fills the track.
  HUDElement* pShort = Make(HUDElement::kTypeList);
  for (int i = 0; i < 8; ++i) pShort->ListAddItem("row", nullptr);
  EXPECT_EQ(pShort->ListGetVScrollRange(), 0.0f);
  pShort->ListSetVScrollPos(0.5f);
  EXPECT_EQ(pShort->ListGetVScrollPos(), 0.0f);
  EXPECT_FLOAT_EQ(pShort->ListGetVScrollBarForegroundMin().y, 0.05f);
  EXPECT_FLOAT_EQ(pShort->ListGetVScrollBarForegroundMax().y, 0.95f);
  float fEmpty = 0.0f;
  // With no rows there is no index to give; callers must check for -1 before using the result.
  EXPECT_EQ(Make(HUDElement::kTypeList)->ListGetFirstVisibleItem(fEmpty), -1);
}

TEST_F(HUDElementTest, ListSelectionSingleAndMultiple) {
  HUDElement* pList = Make(HUDElement::kTypeList);
  for (int i = 0; i < 4; ++i) pList->ListAddItem("row", nullptr);
  // The result tells whether the selection changed, not whether the row is selected now: repeating
  // a selection gives false, and so does an index past the last row.
  EXPECT_TRUE(pList->ListSelectItemAt(0, true));
  EXPECT_TRUE(pList->ListSelectItemAt(3, true));
  EXPECT_FALSE(pList->ListSelectItemAt(3, true)) << "already selected";
  EXPECT_FALSE(pList->ListSelectItemAt(9, true));
  // The argument counts within the selection and is not a row index. Rows 0 and 3 are selected, so
  // place 1 holds row 3 and place 2 is past the end.
  EXPECT_EQ(pList->ListGetSelectedItemAt(1), 3);
  EXPECT_EQ(pList->ListGetSelectedItemAt(2), -1);
  pList->ListEnableSingleSelection(true);
  EXPECT_TRUE(pList->ListSelectItemAt(2, true));
  EXPECT_EQ(pList->ListGetSelectedItemCount(), 1u);
  pList->ListEnableSingleSelectionToggling(false);
  // With toggling off, the only selected row cannot be deselected, so single selection keeps a row
  // once it has one.
  EXPECT_FALSE(pList->ListSelectItemAt(2, false));
  EXPECT_TRUE(pList->ListIsItemSelected(2));
  pList->ListSelectAllItems(true);
  EXPECT_EQ(pList->ListGetSelectedItemCount(), 1u);
  EXPECT_TRUE(pList->ListIsItemSelected(3)) << "the last row wins";

  pList->ListSetItemTextAt(1, 3, "d");
  // Places that were given no text, and places out of range, read as empty text instead of
  // failing.
  EXPECT_TRUE(pList->ListGetItemTextAt(1, 1).IsEmpty());
  EXPECT_TRUE(pList->ListGetItemTextAt(1, 3) == "d");
  EXPECT_TRUE(pList->ListGetItemTextAt(1, 9).IsEmpty());
  pList->ListRemoveItemAt(0);
  EXPECT_EQ(pList->ListGetItemCount(), 3u);
}

TEST_F(HUDElementTest, TheUTF8CaretStepsOverWholeCharacters) {
  HUDElement* pEdit = Make(HUDElement::kTypeEdit);
  pEdit->SetTextEncoding(HUDElement::kEncodingUTF8);
  pEdit->EditSetText("a\xC3\xA9");
  // The caret counts bytes, not characters. The text is one byte plus a two-byte character, and
  // setting it leaves the caret at the end, at 3.
  EXPECT_EQ(pEdit->EditGetCursorPos(), 3);
  pEdit->EditDecreaseCursorPos();
  // One step back passes both bytes of the last character; stopping at 2 would leave the caret
  // inside it, and the next removal would cut it in half.
  EXPECT_EQ(pEdit->EditGetCursorPos(), 1);
  pEdit->EditRemoveCharAfterCursor();
  EXPECT_TRUE(pEdit->GetText() == "a");
  pEdit->EditAddCharAfterCursor("\xE2\x82\xAC", 3);
  EXPECT_TRUE(pEdit->GetText() == "a\xE2\x82\xAC");
  // The inserted character has three bytes and the caret moves behind it, from 1 to 4. The removal
  // that follows has to take all three away again.
  EXPECT_EQ(pEdit->EditGetCursorPos(), 4);
  pEdit->EditRemoveCharBeforeCursor();
  EXPECT_TRUE(pEdit->GetText() == "a");

  pEdit->EditSetText("hello");
  pEdit->EditSetSelectionStart(100);
  // The upper bound is one more than the five bytes of the text, not the length itself.
  EXPECT_EQ(pEdit->EditGetSelectionStart(), 6);
  // The maximum has to be set before the text that it is to cut: "abcdef" is stored as "abc", with
  // the caret behind it at 3.
  pEdit->EditSetTextMaxChars(3);
  pEdit->EditSetText("abcdef");
  EXPECT_TRUE(pEdit->GetText() == "abc");
  EXPECT_EQ(pEdit->EditGetCursorPos(), 3);
  pEdit->EditAddCharAfterCursor('x');
  EXPECT_TRUE(pEdit->GetText() == "abc") << "full";
}

TEST_F(HUDElementTest, SliderValuesClampAndAnEmptyRangeKeepsTheThumbAtTheStart) {
  HUDElement* pSlider = Make(HUDElement::kTypeSlider);
  struct Case {
    short iMin, iMax, iValue, iExpected;
  };
  // In the reversed range 10 to 5 the minimum wins for every value. That needs the upper bound
  // applied first and the lower one last: 7 becomes 5 and then 10. In the other order the result
  // would be 5.
  Case const aCases[] = {{0, 255, 300, 255}, {0, 255, -5, 0}, {10, 5, 7, 10}, {10, 5, 100, 10}, {0, 255, 128, 128}};
  for (Case const& c : aCases) {
    pSlider->SliderSetRange(c.iMin, c.iMax);
    pSlider->SliderSetValue(c.iValue);
    EXPECT_EQ(pSlider->SliderGetValue(), c.iExpected) << c.iMin << ".." << c.iMax << " " << c.iValue;
  }
  pSlider->SliderSetRange(0, 255);
  pSlider->SliderSetValue(255);
  // Thumb corners run from 0 to 1 across the slider. The thumb takes 0.25 of the width, so at the
  // full value it covers 0.75 to 1.
  ExpectNear(pSlider->SliderGetThumbMin(0.25f), 0.75f, 0.0f);
  ExpectNear(pSlider->SliderGetThumbMax(0.25f), 1.0f, 1.0f);

  // The value's share of an empty range would be 0 / 0, so this case needs its own answer: the
  // thumb stands at the start with its usual size.
  pSlider->SliderSetRange(40, 40);
  pSlider->SliderSetValue(40);
  Vector2 const vMin = pSlider->SliderGetThumbMin(0.25f);
  Vector2 const vMax = pSlider->SliderGetThumbMax(0.25f);
  ExpectNear(vMin, 0.0f, 0.0f);
  ExpectNear(vMax, 0.25f, 1.0f);

  // A full slider's thumb stands at the end its direction runs to; the type is the progress type's
  // field. k is the slider's height over its width: the square thumb takes k of a horizontal track
  // and 1 / k of a vertical one.
  struct Direction {
    unsigned char iType;
    float k, x, y;
  };
  // Each x and y is the thumb's lower corner at the full value. From bottom to top, k = 4 makes
  // the thumb 1 / 4 of the height, so it starts at 1 - 0.25 = 0.75; the two reversed directions
  // end at 0.
  Direction const aDirections[] = {{HUDElement::kSliderLeftToRight, 0.25f, 0.75f, 0.0f},
                                   {HUDElement::kSliderRightToLeft, 0.25f, 0.0f, 0.0f},
                                   {HUDElement::kSliderBottomToTop, 4.0f, 0.0f, 0.75f},
                                   {HUDElement::kSliderTopToBottom, 4.0f, 0.0f, 0.0f}};
  pSlider->SliderSetRange(0, 255);
  pSlider->SliderSetValue(255);
  for (Direction const& d : aDirections) {
    pSlider->SliderSetType(d.iType);
    SCOPED_TRACE(int(d.iType));
    ExpectNear(pSlider->SliderGetThumbMin(d.k), d.x, d.y);
    EXPECT_EQ(pSlider->ProgressGetType(), d.iType);
  }
}


// Lines are counted in the element's own font only, in a box whose width is measured in box heights:
// a wide box takes the words on one line, a narrower one breaks them at the spaces.
TEST_F(HUDElementTest, TheTextLineCountNeedsTheElementsOwnFontAndFollowsTheBoxShape) {
  HUDElement* pLabel = Make(HUDElement::kTypeLabel);
  // The box is 2 / 0.25 = 8 box heights wide. Glyphs half a box height wide would fit sixteen
  // times, so the eight characters need one line.
  pLabel->SetSize(Vector2(2.0f, 0.25f));
  pLabel->LabelSetText("ab ab ab");
  EXPECT_EQ(pLabel->ComputeTextTotalLineCount(), 0u) << "no font of its own";
  GFXFont* pFont = nullptr;
  ASSERT_TRUE(NewObject(pFont));
  pFont->SetFontType(GFXFont::kFontTypeStatic);
  pLabel->LabelSetFont(pFont);
  // The default spacing would widen each glyph's step; without it, exactly three glyphs of 0.5
  // fill the narrow box of 1.5 below.
  pLabel->SetTextLetterSpacing(0.0f);
  EXPECT_EQ(pLabel->ComputeTextTotalLineCount(), 1u);
  pLabel->LabelSetText("ab\nab");
  // The line feed breaks the line although the box has room for all of the text.
  EXPECT_EQ(pLabel->ComputeTextTotalLineCount(), 2u);
  pLabel->LabelSetText("ab ab ab");
  // 1.5 box heights wide, glyphs half a box high: three glyphs to a line.
  pLabel->SetSize(Vector2(0.75f, 0.5f));
  // A line of three glyphs holds "ab" and a space, but not the five of "ab ab".
  EXPECT_EQ(pLabel->ComputeTextTotalLineCount(), 3u) << "one word a line";
  pLabel->LabelSetText("");
  // Empty text has no lines, even with a font set, so callers must not count on at least one.
  EXPECT_EQ(pLabel->ComputeTextTotalLineCount(), 0u);
  // Gives up only the test's reference; the label still holds its own.
  pFont->Release();
}
}  // namespace
}  // namespace Veldra::EngineCore
