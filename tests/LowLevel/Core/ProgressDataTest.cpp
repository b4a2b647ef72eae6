/*
 * Exercises ProgressData as the link between a worker that reports progress and a watcher that
 * reads it or asks for a stop. Setters store values and notify a callback, while a list of
 * children passes stop requests to the one added last. The children are held by pointer, so the
 * tests take care to detach them or keep them alive while a parent can still reach them. The last
 * test runs a reader and a writer at the same time.
 */
#include "LowLevel/Core/ProgressData.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "Support/MemoryBaseline.h"

using Veldra::EngineCore::ProgressData;
using Veldra::EngineCore::String;

namespace {

// The callback is a plain function without a context argument, so its count has to live in a
// global.
int gCalls = 0;
void CountCall() { ++gCalls; }

class ProgressDataTest : public Veldra::Testing::MemoryBaselineTest {
protected:
  void SetUp() override {
    // The base fixture is set up first; the counter is then cleared because it would otherwise
    // carry calls over from an earlier test.
    MemoryBaselineTest::SetUp();
    gCalls = 0;
  }
};

TEST_F(ProgressDataTest, ChangesCallTheCallbackExceptTheStep) {
  ProgressData progress;
  progress.SetProgressCallBack(&CountCall);
  progress.SetProgressMaxPosition(10);
  progress.SetProgressPosition(4);
  progress.SetProgressTitle(String("Building"));
  progress.SetProgressAction(String("Compressing"));
  progress.SetProgressStepDescr(String("Textures"));
  progress.AddProgressStepTitle(String("Scan"));
  progress.SetProgressStepTitleAt(0, String("Read"));
  // One call for each of the seven setters above; installing the callback does not itself trigger
  // one.
  EXPECT_EQ(gCalls, 7);
  progress.SetProgressStep(2);
  EXPECT_EQ(gCalls, 7);

  EXPECT_EQ(progress.GetProgressMaxPosition(), 10u);
  EXPECT_EQ(progress.GetProgressPosition(), 4u);
  EXPECT_EQ(progress.GetProgressStep(), 2u);
  EXPECT_STREQ(progress.GetProgressTitle().GetBuffer(), "Building");
  EXPECT_STREQ(progress.GetProgressAction().GetBuffer(), "Compressing");
  EXPECT_STREQ(progress.GetProgressStepDescr().GetBuffer(), "Textures");
  EXPECT_EQ(progress.GetProgressStepCount(), 1u);
  EXPECT_STREQ(progress.GetProgressStepTitleAt(0).GetBuffer(), "Read");
}

TEST_F(ProgressDataTest, StepTitlePastTheEndIsAppendedOnceAndReadsPastTheEndAreEmpty) {
  ProgressData progress;
  progress.AddProgressStepTitle(String("One"));
  // Index 7 with one title present does not pad the list: the title lands at index 1 and the count
  // becomes 2.
  progress.SetProgressStepTitleAt(7, String("Two"));
  EXPECT_EQ(progress.GetProgressStepCount(), 2u);
  EXPECT_STREQ(progress.GetProgressStepTitleAt(1).GetBuffer(), "Two");
  EXPECT_TRUE(progress.GetProgressStepTitleAt(2).IsEmpty());
  // The largest index guards the bounds check against a form such as index + 1, which would wrap
  // to 0.
  EXPECT_TRUE(progress.GetProgressStepTitleAt(0xFFFFFFFF).IsEmpty());
}

TEST_F(ProgressDataTest, StopReachesTheActiveChildAndRemovalHandsItsFlagToTheParent) {
  ProgressData parent, first, second;
  EXPECT_EQ(parent.GetProgressObject(), &parent);
  EXPECT_FALSE(parent.HasChild());
  parent.AddProgressChild(&first);
  parent.AddProgressChild(&second);
  // A null child is ignored, so the second child stays the active one.
  parent.AddProgressChild(nullptr);
  EXPECT_EQ(second.GetParentProgress(), &parent);
  EXPECT_EQ(parent.GetProgressObject(), &second);

  // The request goes to the last child only; neither the parent nor the older sibling sees it yet.
  parent.StopProgress();
  EXPECT_TRUE(second.GetProgressState());
  EXPECT_FALSE(first.GetProgressState());
  EXPECT_FALSE(parent.GetProgressState());

  // Removal takes off the last child and copies its flag, so a stop that reached the child is not
  // lost when the work returns to the parent.
  parent.RemoveProgressChild();
  EXPECT_TRUE(parent.GetProgressState());
  EXPECT_EQ(parent.GetProgressObject(), &first);
  parent.RemoveProgressChild();  // the first child's flag is clear
  EXPECT_FALSE(parent.GetProgressState());
  EXPECT_FALSE(parent.HasChild());
  parent.RemoveProgressChild();  // nothing left: its own flag stays
  EXPECT_FALSE(parent.GetProgressState());

  // A watcher sets the flag through its address.
  parent.GetProgressCancel()->store(true);
  EXPECT_TRUE(parent.GetProgressState());
}

TEST_F(ProgressDataTest, ResetClearsEverythingButTheCallback) {
  ProgressData progress, child;
  progress.SetProgressCallBack(&CountCall);
  progress.SetProgressMaxPosition(5);
  progress.SetProgressPosition(3);
  progress.SetProgressStep(1);
  progress.SetProgressTitle(String("t"));
  progress.SetProgressAction(String("a"));
  progress.SetProgressStepDescr(String("d"));
  progress.AddProgressStepTitle(String("s"));
  progress.AddProgressChild(&child);
  progress.GetProgressCancel()->store(true);

  progress.ResetProgress();
  EXPECT_EQ(progress.GetProgressPosition(), 0u);
  EXPECT_EQ(progress.GetProgressMaxPosition(), 0u);
  EXPECT_EQ(progress.GetProgressStep(), 0u);
  EXPECT_TRUE(progress.GetProgressTitle().IsEmpty());
  EXPECT_TRUE(progress.GetProgressAction().IsEmpty());
  EXPECT_TRUE(progress.GetProgressStepDescr().IsEmpty());
  EXPECT_EQ(progress.GetProgressStepCount(), 0u);
  EXPECT_FALSE(progress.HasChild());
  EXPECT_FALSE(progress.GetProgressState());
  // The setters above already raised the counter, so it is cleared to show that the one call comes
  // from after the reset.
  gCalls = 0;
  progress.SetProgressPosition(1);
  EXPECT_EQ(gCalls, 1);
}

TEST_F(ProgressDataTest, CopiesShareChildrenButNotTheirList) {
  ProgressData original, child;
  original.SetProgressTitle(String("Title"));
  original.AddProgressStepTitle(String("Step"));
  original.SetProgressPosition(9);
  original.AddProgressChild(&child);
  {
    ProgressData copy(original);
    EXPECT_STREQ(copy.GetProgressTitle().GetBuffer(), "Title");
    EXPECT_STREQ(copy.GetProgressStepTitleAt(0).GetBuffer(), "Step");
    EXPECT_EQ(copy.GetProgressPosition(), 9u);
    EXPECT_EQ(copy.GetProgressObject(), &child);
    // The copy has its own list of the same child pointers, so removing an entry here leaves the
    // original's list alone.
    copy.RemoveProgressChild();
    EXPECT_FALSE(copy.HasChild());
    EXPECT_TRUE(original.HasChild());

    ProgressData assigned;
    assigned = original;
    // Assigning an object to itself must not clear the list before copying from it; the child is
    // still there afterwards.
    assigned = assigned;
    EXPECT_EQ(assigned.GetProgressObject(), &child);
    // Empties the list before the scope ends. A parent destroyed with a child attached would set
    // that child's flag, and the check after the block expects it clear.
    assigned.ResetProgress();
  }
  EXPECT_FALSE(child.GetProgressState());
  // The child was declared after the original and is destroyed first, so it must be detached
  // before the original's destructor tries to cancel it.
  original.RemoveProgressChild();
}

TEST_F(ProgressDataTest, DestructionCancelsTheActiveChild) {
  // Declared outside the block so that it outlives the parent and its flag can be read after the
  // parent is gone.
  ProgressData child;
  {
    ProgressData parent;
    parent.AddProgressChild(&child);
  }
  EXPECT_TRUE(child.GetProgressState());
}

TEST_F(ProgressDataTest, AWatcherReadsWholeTextsWhileTheWorkerChangesThem) {
  ProgressData progress;
  std::atomic<bool> done{false};
  std::thread watcher([&] {
    while (!done.load()) {
      std::string title = progress.GetProgressTitle().GetBuffer();
      // Empty is allowed because the watcher may read before the first title is set. The two
      // titles differ in length and content, so a half-changed text would match neither.
      EXPECT_TRUE(title.empty() || title == "short" || title == "a much longer title than the other one") << title;
      // The results of these two reads are not checked; they only run against the worker's writes.
      progress.GetProgressStepTitleAt(0);
      progress.GetProgressObject();
    }
  });
  for (int i = 0; i < 20000; ++i) {
    progress.SetProgressTitle(String(i % 2 ? "short" : "a much longer title than the other one"));
    // The first pass appends the title because the list is empty; later passes replace index 0, so
    // the list stays at one entry.
    progress.SetProgressStepTitleAt(0, String(i % 2 ? "x" : "yyyyyyyyyyyyyyyyyyyyyyyyy"));
    progress.SetProgressPosition(static_cast<unsigned int>(i));
  }
  // Must come before join, since the watcher loops until it sees the flag.
  done.store(true);
  watcher.join();
}

}  // namespace
