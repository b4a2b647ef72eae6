// The editor's record of an object and of its shape on their own: selection, accept switches, LODs
// and copies (their place in object records is tested with the objects).

#include "EditionLevel/Object/ObjectEditionData.h"

#include "Support/MemoryBaseline.h"

namespace Veldra::EngineCore {
namespace {

class ObjectEditionDataTest : public Testing::MemoryBaselineTest {};

TEST_F(ObjectEditionDataTest, ANewRecordIsUnnamedUnselectedOnNoLayerAndAcceptsNothingYet) {
  ObjectEditionData oEdition;
  EXPECT_EQ(oEdition.GetName(), "Unknown");
  EXPECT_EQ(oEdition.GetFlags(), 0u);
  EXPECT_EQ(oEdition.GetLayer(), 0xFFFF);
  EXPECT_EQ(oEdition.GetAcceptFlags(), 0);
  EXPECT_EQ(oEdition.GetShapeEditionData()->GetLODCount(), 0u);
  // The two switches on together give 0x280, that is 0x80 and 0x200. Clearing one must leave the
  // other as it was, so both are read again after the clear.
  oEdition.SetAcceptScaleY(true);
  oEdition.SetForceUniformScale(true);
  EXPECT_EQ(oEdition.GetAcceptFlags(), 0x280);
  oEdition.SetAcceptScaleY(false);
  EXPECT_FALSE(oEdition.AcceptScaleY());
  EXPECT_TRUE(oEdition.ForceUniformScale());
}

TEST_F(ObjectEditionDataTest, SelectingKeepsTheImplicitSelectionAndUnselectingClearsBoth) {
  struct Case {
    unsigned int iBefore;
    bool bSelected, bImplicitly;
    unsigned int iAfter;
  };
  // Bit 0x1 is the selection and 0x2 the implicit one. Selecting with bImplicitly false leaves a
  // 0x2 that was there (0x2 becomes 0x3), while unselecting drops both even with bImplicitly true.
  // Bits outside the pair stay: 0x7 becomes 0x4.
  Case const aCases[] = {
      {0x2, true, false, 0x3}, {0x0, true, true, 0x3}, {0x0, true, false, 0x1},
      {0x7, false, true, 0x4}, {0x3, false, false, 0x0},
  };
  for (Case const& c : aCases) {
    ObjectEditionData oEdition;
    oEdition.SetFlags(c.iBefore);
    oEdition.SetSelected(c.bSelected, c.bImplicitly);
    EXPECT_EQ(oEdition.GetFlags(), c.iAfter) << c.iBefore << " " << c.bSelected << c.bImplicitly;
  }
}

TEST_F(ObjectEditionDataTest, LODsGrowWithMiddleValuesAndShrinkFromTheEnd) {
  ObjectShapeEditionData oShape;
  oShape.SetLODCount(3);
  ASSERT_EQ(oShape.GetLODCount(), 3u);
  for (unsigned int i = 0; i < 3; ++i) {
    EXPECT_EQ(oShape.GetLODScreenSizeAt(i), 127);
    EXPECT_EQ(oShape.GetLODFactorAt(i), 127);
  }
  oShape.SetLODScreenSizeAt(0, 5);
  oShape.SetLODFactorAt(2, 6);
  // Index 3 is one past the last of three LODs, so this write must have no effect on the entries
  // held.
  oShape.SetLODFactorAt(3, 7);
  oShape.SetLODCount(1);
  ASSERT_EQ(oShape.GetLODCount(), 1u);
  EXPECT_EQ(oShape.GetLODScreenSizeAt(0), 5);
  EXPECT_EQ(oShape.GetLODFactorAt(0), 127);
  // The file keeps the count in a byte.
  oShape.SetLODCount(300);
  // 300 is held at 255; cut down to a byte it would have become 44.
  EXPECT_EQ(oShape.GetLODCount(), 255u);
}

TEST_F(ObjectEditionDataTest, ACopyTakesEverythingButTheSelectionAndImportState) {
  ObjectEditionData oSource;
  oSource.SetName("Chair");
  // The low three bits are the state that must stay behind, and 0x100 stands for the flags that do
  // travel, so the copy ends with exactly 0x100.
  oSource.SetFlags(0x7 | 0x100);
  oSource.SetAcceptRotationY(true);
  oSource.GetShapeEditionData()->SetLODCount(2);
  oSource.GetShapeEditionData()->SetCustomLightmapHeight(32);
  ObjectEditionData oCopy;
  // The copy starts with more LODs than the source, so ending with two shows that the list is
  // replaced, not added to.
  oCopy.GetShapeEditionData()->SetLODCount(5);
  ASSERT_TRUE(oCopy.Copy(oSource));
  EXPECT_EQ(oCopy.GetName(), "Chair");
  EXPECT_EQ(oCopy.GetFlags(), 0x100u);
  EXPECT_EQ(oCopy.GetAcceptFlags(), oSource.GetAcceptFlags());
  EXPECT_EQ(oCopy.GetShapeEditionData()->GetLODCount(), 2u);
  EXPECT_EQ(oCopy.GetShapeEditionData()->GetCustomLightmapHeight(), 32);
}

}  // namespace
}  // namespace Veldra::EngineCore
