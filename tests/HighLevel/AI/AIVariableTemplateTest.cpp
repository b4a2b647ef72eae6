/*
 * Tests the designer-facing fields that a variable template adds to a plain AI variable: their
 * defaults, the exposed flag, and what copies carry. A subclass opens the setters, and the memory
 * baseline fixture runs around each test. Copies are read back through the base template type, the
 * one that the constructor and the assignment under test belong to.
 */
#include "HighLevel/AI/AIVariableTemplate.h"

#include <gtest/gtest.h>

#include "Support/MemoryBaseline.h"

namespace Veldra::EngineCore {
namespace {

// The designer setters are for the model and its loaders; the tests reach them through a subclass.
class OpenTemplate : public AIVariableTemplate {
public:
  using AIVariableTemplate::GetFlags;
  using AIVariableTemplate::SetDescription;
  using AIVariableTemplate::SetDesignerViewParams;
  using AIVariableTemplate::SetDesignerViewType;
  using AIVariableTemplate::SetExposedToDesigners;
};

using AIVariableTemplateTest = Testing::MemoryBaselineTest;

TEST_F(AIVariableTemplateTest, StartsAsAnExposedNumberZeroAndTheExposedFlagIsBitOne) {
  OpenTemplate oTemplate;
  EXPECT_EQ(oTemplate.GetType(), AIVariable::kTypeNumber);
  EXPECT_EQ(oTemplate.GetNumberValue(), 0.0f);
  EXPECT_TRUE(oTemplate.IsExposedToDesigners());
  EXPECT_EQ(oTemplate.GetDesignerViewType(), 0);
  EXPECT_TRUE(oTemplate.GetDescription().IsEmpty());
  EXPECT_TRUE(oTemplate.GetDesignerViewParams().IsEmpty());

  oTemplate.SetExposedToDesigners(false);
  EXPECT_FALSE(oTemplate.IsExposedToDesigners());
  // The stored bit is the inverse of the question asked: 1 means hidden from designers and 0 means
  // exposed, so a template whose flags are all zero is an exposed one.
  EXPECT_EQ(oTemplate.GetFlags(), 1);
  oTemplate.SetExposedToDesigners(true);
  EXPECT_TRUE(oTemplate.IsExposedToDesigners());
  EXPECT_EQ(oTemplate.GetFlags(), 0);
}

TEST_F(AIVariableTemplateTest, CopiesAreDeepAndCarryTheDesignerFields) {
  OpenTemplate oSource;
  Array<AIVariable> aTable;
  aTable.AddEmpty(2, true);
  aTable[0].SetStringValue("first");
  aTable[1].Set(4.0f);
  oSource.SetTableValue(&aTable);
  oSource.SetDescription("the path");
  oSource.SetDesignerViewType(3);
  oSource.SetDesignerViewParams("min=0");
  oSource.SetExposedToDesigners(false);

  AIVariableTemplate oConstructed(oSource);
  AIVariableTemplate oAssigned;
  oAssigned = oSource;
  (*oSource.GetTableValue())[0].SetStringValue("changed");

  // Both ways of copying have to pass the same checks. The source's first element was changed
  // after the copies were made, so reading "first" here shows that each copy owns its table, as
  // does the different table pointer.
  for (AIVariableTemplate const* pCopy : {&oConstructed, &oAssigned}) {
    ASSERT_EQ(pCopy->GetType(), AIVariable::kTypeTable);
    ASSERT_NE(pCopy->GetTableValue(), oSource.GetTableValue());
    ASSERT_EQ(pCopy->GetTableValue()->GetCount(), 2u);
    EXPECT_STREQ((*pCopy->GetTableValue())[0].GetStringValue().GetBuffer(), "first");
    EXPECT_STREQ(pCopy->GetDescription().GetBuffer(), "the path");
    EXPECT_EQ(pCopy->GetDesignerViewType(), 3);
    EXPECT_STREQ(pCopy->GetDesignerViewParams().GetBuffer(), "min=0");
    EXPECT_FALSE(pCopy->IsExposedToDesigners());
  }
}

}  // namespace
}  // namespace Veldra::EngineCore
