// The tree's hit test: which element takes the pointer at a point, which part of it (list items,
// scroll arrows, slider thumb) and which list row.

#include <gtest/gtest.h>

#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {
namespace {

// Exercises the pointer hit test by laying out elements at known places and asking the tree what
// lies under a point. Make builds untagged elements, and At gathers the found element with the two
// values the search gives back through its reference parameters. The cases go from overlapping
// top-level elements to container children, then to the parts of a list and a slider. The second
// fixture, on a kernel, asks the z-order question again for elements that leave the top level and
// come back, since an offscreen output needs a render map.
class HUDTreeInputTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(NewObject(pTree)); }
  void TearDown() override { pTree->Release(); }
  // The position is the element's centre and the size its full extent: size 1 at x 0.2 covers -0.3
  // to 0.7.
  HUDElement* Make(unsigned char iType, Vector2 vPosition, Vector2 vSize) {
    HUDElement* p = pTree->CreateElement(iType, nullptr);
    p->SetPosition(vPosition);
    p->SetSize(vSize);
    return p;
  }
  struct Hit {
    HUDElement* p;
    unsigned char iSub;
    int iRow;
  };
  Hit At(float x, float y) const {
    Hit o{nullptr, 0, -1};
    o.p = pTree->FindUnderCursorElement(Vector2(x, y), o.iSub, o.iRow);
    return o;
  }

  HUDTree* pTree = nullptr;
};

TEST_F(HUDTreeInputTest, TheLaterOfEqualZOrdersAndAHigherOneWinAndHiddenOnesAreNotHit) {
  HUDElement* a = Make(HUDElement::kTypePicture, Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f));
  HUDElement* b = Make(HUDElement::kTypePicture, Vector2(0.2f, 0.0f), Vector2(1.0f, 1.0f));
  // Both cover x 0.1, while -0.4 is left of b's edge at -0.3 and so falls to a alone.
  EXPECT_EQ(At(0.1f, 0.0f).p, b);
  EXPECT_EQ(At(-0.4f, 0.0f).p, a);
  a->SetZOrder(200);
  EXPECT_EQ(At(0.1f, 0.0f).p, a);
  a->SetIgnoredByMouse(true);
  EXPECT_EQ(At(0.1f, 0.0f).p, b);
  b->SetOpacity(0);
  // a still ignores the mouse and b is now fully transparent, so nothing is left to hit.
  EXPECT_EQ(At(0.1f, 0.0f).p, nullptr);
  b->SetOpacity(255);
  b->SetShapeType(HUDElement::kShapeEllipsoid);
  // The point is 0.49 / 0.5 = 0.98 out from b's centre on both axes, and 0.98² + 0.98² = 1.92 is
  // beyond the ellipse's 1.
  EXPECT_EQ(At(0.2f + 0.49f, 0.49f).p, nullptr) << "the rectangle's corner is outside the ellipse";
  EXPECT_EQ(At(0.2f + 0.49f, 0.0f).p, b);
  EXPECT_EQ(pTree->FindUnderCoordElement(Vector2(0.2f, 0.0f)), b);
}

TEST_F(HUDTreeInputTest, AContainerGivesTheChildUnderThePointOrItself) {
  HUDElement* pBox = Make(HUDElement::kTypeContainer, Vector2(0.5f, 0.0f), Vector2(1.0f, 1.0f));
  HUDElement* pChild = pTree->CreateElement(HUDElement::kTypePicture, nullptr);
  pBox->ContainerAddChild(pChild);
  // Children are placed in the container's own -1 to 1 space: the box covers x 0 to 1, so child x
  // 0.5 is 0.75 outside, and the child covers 0.625 to 0.875.
  pChild->SetPosition(Vector2(0.5f, 0.5f));
  pChild->SetSize(Vector2(0.5f, 0.5f));
  EXPECT_EQ(At(0.75f, 0.25f).p, pChild);
  EXPECT_EQ(At(0.3f, -0.3f).p, pBox);
  pChild->SetVisible(false);
  EXPECT_EQ(At(0.75f, 0.25f).p, pBox);
  pChild->SetVisible(true);
  pChild->SetIgnoredByMouse(true);
  EXPECT_EQ(At(0.75f, 0.25f).p, pBox) << "a child that ignores the mouse leaves the point to its container";
  pChild->SetIgnoredByMouse(false);

  // Among the children as at the top level: the later of equal z-orders, or the higher one.
  HUDElement* pLater = pTree->CreateElement(HUDElement::kTypePicture, nullptr);
  pBox->ContainerAddChild(pLater);
  pLater->SetPosition(Vector2(0.25f, 0.5f));
  pLater->SetSize(Vector2(0.5f, 0.5f));
  // pLater covers x 0.5 to 0.75, so 0.7 lies in both children and 0.8 in pChild alone.
  EXPECT_EQ(At(0.7f, 0.25f).p, pLater) << "the later of equal z-orders";
  EXPECT_EQ(At(0.8f, 0.25f).p, pChild) << "where the later is not";
  pChild->SetZOrder(200);
  EXPECT_EQ(At(0.7f, 0.25f).p, pChild) << "the higher z-order";
}

// Back from an offscreen output an element joins the end of the top level, out of z order; out of a
// container, it joins it in order.
class HUDTreeInputOutputsTest : public KernelTesting::KernelTest {};

TEST_F(HUDTreeInputOutputsTest, AnElementBackAtTheTopLevelIsHitByItsZOrder) {
  ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
  Resource* pMap = oKernel.GetResourceFactory()->CreatePersistantResource(Resource::kTypeRenderMap, "map");
  HUDTree* pTree = nullptr;
  ASSERT_TRUE(pMap && NewObject(pTree));
  auto Make = [&](unsigned char iType, unsigned char iZ) {
    HUDElement* p = pTree->CreateElement(iType, nullptr);
    p->SetSize(Vector2(1.0f, 1.0f));
    p->SetZOrder(iZ);
    return p;
  };
  HUDElement* pLow = Make(HUDElement::kTypePicture, 50);
  HUDElement* pHigh = Make(HUDElement::kTypePicture, 150);
  HUDElement* pBox = Make(HUDElement::kTypeContainer, 100);
  HUDElement* pChild = Make(HUDElement::kTypePicture, 120);
  pBox->ContainerAddChild(pChild);
  Vector2 const vCentre(0.0f, 0.0f);
  EXPECT_EQ(pTree->FindUnderCoordElement(vCentre), pHigh);
  ASSERT_TRUE(pTree->SetElementOffscreenOutput(pHigh, String("map")));
  ASSERT_TRUE(pTree->SetElementOffscreenOutput(pLow, String("map")));
  EXPECT_EQ(pTree->FindUnderCoordElement(vCentre), pChild) << "the box's child";
  ASSERT_TRUE(pTree->SetElementOffscreenOutput(pLow, String()));
  // pLow now stands last in the list, yet its 50 loses to the box's 100: the result follows the
  // z-orders, not the places in the list.
  EXPECT_EQ(pTree->FindUnderCoordElement(vCentre), pChild) << "the lowest, back last";
  pBox->ContainerRemoveChild(pChild);
  EXPECT_EQ(pTree->FindUnderCoordElement(vCentre), pChild) << "out of the box, above it";
  ASSERT_TRUE(pTree->SetElementOffscreenOutput(pHigh, String()));
  EXPECT_EQ(pTree->FindUnderCoordElement(vCentre), pHigh);
  pTree->Release();
  pMap->Release();
}

TEST_F(HUDTreeInputTest, ListPartsAndRowsAndTheSliderThumb) {
  HUDElement* pList = Make(HUDElement::kTypeList, Vector2(0.0f, 0.0f), Vector2(2.0f, 2.0f));
  for (char const* p : {"a", "b", "c"}) pList->ListAddItem(String(p), nullptr);
  pList->ListSetItemsHeight(0.25f);
  pList->ListSetVScrollBarWidth(0.1f);
  pList->ListSetVScrollBarArrowsHeight(0.1f);
  struct Case {
    float u, v;
    unsigned char iSub;
    int iRow;
  };
  Case const aCases[] = {
      {0.5f, 0.9f, HUDTree::kSubElementListItems, 0},  {0.5f, 0.6f, HUDTree::kSubElementListItems, 1},
      {0.5f, 0.26f, HUDTree::kSubElementListItems, 2}, {0.5f, 0.2f, HUDTree::kSubElementListItems, -1},
      {0.95f, 0.95f, HUDTree::kSubElementListScrollUp, -1}, {0.95f, 0.05f, HUDTree::kSubElementListScrollDown, -1},
  };
  for (Case const& c : aCases) {
    // u and v run from 0 to 1, v upwards, over a list that fills -1 to 1. Rows of 0.25 count down
    // from the top, so v 0.6 is in row 1 (0.5 to 0.75), and v 0.2 is below the third row: still
    // the item area, but row -1.
    Hit const o = At(c.u * 2.0f - 1.0f, c.v * 2.0f - 1.0f);
    EXPECT_EQ(o.p, pList);
    EXPECT_EQ(o.iSub, c.iSub) << c.u << " " << c.v;
    EXPECT_EQ(o.iRow, c.iRow) << c.u << " " << c.v;
  }
  pList->ListEnableSelection(false);
  // y 0.8 is v 0.9, on row 0, but without selection the items no longer count as a part.
  EXPECT_EQ(At(0.0f, 0.8f).iSub, HUDTree::kSubElementNone);

  pTree->DestroyElement(pList);
  HUDElement* pSlider = Make(HUDElement::kTypeSlider, Vector2(0.0f, 0.0f), Vector2(2.0f, 0.2f));
  pSlider->SliderSetRange(0, 100);
  // No value is set after the range, and the thumb is found at the left end, not in the middle.
  EXPECT_EQ(At(-0.95f, 0.0f).iSub, HUDTree::kSubElementSliderThumb);
  EXPECT_EQ(At(0.0f, 0.0f).iSub, HUDTree::kSubElementNone);
}

}  // namespace
}  // namespace Veldra::EngineCore
