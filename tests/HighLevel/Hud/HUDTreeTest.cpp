// The HUD tree: tags (one per kind of item), z-order ties, destruction of containers with their
// subtrees and of referenced actions, timers, the running list, offscreen outputs, focus and the
// validity report.

#include "HighLevel/Hud/HUDTree.h"

#include <gtest/gtest.h>

#include <string>

#include "HighLevel/Hud/HUDAction.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTimer.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXRenderMap.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/LogCapture.h"

namespace Veldra::EngineCore {
namespace {

// Drives a HUD tree through its public calls and checks what is left afterwards: lists, counts,
// parents, focus, running actions and logged warnings. The fixture gives a test a fresh tree and
// collects warnings in Testing::gWarnings, which lives outside the fixture and so must be cleared
// in SetUp. The tree makes and destroys its elements, actions and timers, so the plain pointers
// held here are invalid after a destroy. RunOneFrame moves time on: it advances timers, calls
// their tick actions and runs the actions in progress. Successful redirection to an offscreen
// output needs a render map, hence a second fixture built on a kernel.
class HUDTreeTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(NewObject(pTree));
    Testing::gWarnings.clear();
    Log::SetWarningCallback(&Testing::RecordWarning);
  }
  void TearDown() override {
    // Taken off before the tree goes, so that warnings from its release are not recorded.
    Log::SetWarningCallback(nullptr);
    // gtest runs TearDown even after the assertion in SetUp has failed, when the tree may be null.
    if (pTree) pTree->Release();
  }

  HUDTree* pTree = nullptr;
};

// The three kinds of item have separate tag spaces: "a" can name an element, an action and a timer
// at once, and only a second item of the same kind is refused, with a null result and a warning.
TEST_F(HUDTreeTest, EachTagNamesOneElementOneActionAndOneTimer) {
  HUDElement* pElement = pTree->CreateElement(HUDElement::kTypeLabel, "a");
  ASSERT_NE(pElement, nullptr);
  EXPECT_EQ(pTree->CreateElement(HUDElement::kTypeButton, "a"), nullptr);
  EXPECT_TRUE(Testing::Contains(Testing::gWarnings, "Could not create component : tag 'a' already in use"));
  HUDAction* pAction = pTree->CreateAction("a");
  HUDTimer* pTimer = pTree->CreateTimer("a");
  ASSERT_NE(pAction, nullptr);
  ASSERT_NE(pTimer, nullptr);
  EXPECT_EQ(pTree->CreateAction("a"), nullptr);
  EXPECT_EQ(pTree->CreateTimer("a"), nullptr);
  EXPECT_TRUE(Testing::Contains(Testing::gWarnings, "Could not create timer : tag 'a' already in use"));
  EXPECT_EQ(pTree->GetElementFromTag("a"), pElement);
  EXPECT_EQ(pTree->GetActionFromTag("a"), pAction);
  EXPECT_EQ(pTree->GetTimerFromTag("a"), pTimer);
  EXPECT_EQ(pTree->GetElementCount(), 1u);

  // An empty tag is a tag; a null one makes an untagged item.
  HUDElement* pEmpty = pTree->CreateElement(HUDElement::kTypeLabel, "");
  ASSERT_NE(pEmpty, nullptr);
  EXPECT_EQ(pTree->CreateElement(HUDElement::kTypeLabel, ""), nullptr);
  EXPECT_STREQ(pTree->GetElementTag(pEmpty), "");
  HUDElement* pUntagged = pTree->CreateElement(HUDElement::kTypeLabel, nullptr);
  // Null tells an untagged element from one tagged with an empty string, which gives back "".
  EXPECT_EQ(pTree->GetElementTag(pUntagged), nullptr);
  EXPECT_EQ(pTree->GetElementFromTag("A"), nullptr) << "tags are case-sensitive";
}

// The top-level list runs from the lowest z-order to the highest. Here a, b, c becomes b, c, a
// when a rises to 200, then c, b, a when c drops to 0. An element whose z-order was not set, like
// b, has 127.
TEST_F(HUDTreeTest, EqualZOrdersKeepTheirCreationOrderAndHigherOnesComeLast) {
  HUDElement* a = pTree->CreateElement(HUDElement::kTypeLabel, "a");
  HUDElement* b = pTree->CreateElement(HUDElement::kTypeLabel, "b");
  HUDElement* c = pTree->CreateElement(HUDElement::kTypeLabel, "c");
  ASSERT_EQ(pTree->GetTopLevelElementCount(), 3u);
  EXPECT_EQ(pTree->GetTopLevelElementAt(0), a);
  EXPECT_EQ(pTree->GetTopLevelElementAt(2), c);
  a->SetZOrder(200);
  EXPECT_EQ(pTree->GetTopLevelElementAt(0), b);
  EXPECT_EQ(pTree->GetTopLevelElementAt(1), c);
  EXPECT_EQ(pTree->GetTopLevelElementAt(2), a);
  c->SetZOrder(0);
  EXPECT_EQ(pTree->GetTopLevelElementAt(0), c);
  a->SetZOrder(127);  // ties with b: the earlier position wins the lower place
  EXPECT_EQ(pTree->GetTopLevelElementAt(1), b);
  EXPECT_EQ(pTree->GetTopLevelElementAt(2), a);
}

TEST_F(HUDTreeTest, DestroyingAContainerTakesItsSubtreeAndReleasesTheFocus) {
  HUDElement* pRoot = pTree->CreateElement(HUDElement::kTypeContainer, "root");
  HUDElement* pInner = pTree->CreateElement(HUDElement::kTypeContainer, "inner");
  HUDElement* pButton = pTree->CreateElement(HUDElement::kTypeButton, "button");
  HUDElement* pOther = pTree->CreateElement(HUDElement::kTypeButton, "other");
  pRoot->ContainerAddChild(pInner);
  pInner->ContainerAddChild(pButton);
  EXPECT_EQ(pTree->GetTopLevelElementCount(), 2u);
  ASSERT_TRUE(pTree->SetFocusedElement(pButton));
  // The destruction goes down through inner to the button, two levels below, and clears the focus
  // held there; otherwise the tree would keep a pointer to a destroyed element.
  pTree->DestroyElement(pRoot);
  EXPECT_EQ(pTree->GetElementCount(), 1u);
  EXPECT_EQ(pTree->GetFocusedElement(), nullptr);
  EXPECT_EQ(pTree->GetElementFromTag("button"), nullptr);
  EXPECT_EQ(pTree->GetTopLevelElementCount(), 1u);
  EXPECT_EQ(pTree->GetTopLevelElementAt(0), pOther);
  EXPECT_TRUE(pTree->CheckValidity());
}

TEST_F(HUDTreeTest, AContainerRefusesItselfAndItsAncestorsAsChildren) {
  HUDElement* pRoot = pTree->CreateElement(HUDElement::kTypeContainer, "root");
  HUDElement* pInner = pTree->CreateElement(HUDElement::kTypeContainer, "inner");
  pRoot->ContainerAddChild(pInner);
  pInner->ContainerAddChild(pRoot);  // would close a loop root -> inner -> root
  pRoot->ContainerAddChild(pRoot);
  // Both refusals leave the links as they were: root has no parent and one child, and inner stays
  // under root.
  EXPECT_EQ(pRoot->GetParent(), nullptr);
  EXPECT_EQ(pInner->GetParent(), pRoot);
  EXPECT_EQ(pInner->ContainerGetChildCount(), 0u);
  EXPECT_EQ(pRoot->ContainerGetChildCount(), 1u);
  EXPECT_EQ(pTree->GetTopLevelElementCount(), 1u);
  EXPECT_TRUE(Testing::Contains(Testing::gWarnings, "Trying to add an element to a container that it holds"));
  // A label is no container.
  HUDElement* pLabel = pTree->CreateElement(HUDElement::kTypeLabel, "label");
  pLabel->ContainerAddChild(pInner);
  EXPECT_TRUE(Testing::Contains(Testing::gWarnings, "Trying to add a child to an element that is not a container"));
  pTree->DestroyElement(pRoot);  // ends: the tree is still a tree
  // Only the label is left, which also shows that its refused call did not pull inner out of root.
  EXPECT_EQ(pTree->GetElementCount(), 1u);
}

// An action can be held in three places: an element's handlers, a timer's tick and the tree's two
// defaults. DestroyAction must clear the pointer in each of them, since a handler left set would
// refer to a destroyed action.
TEST_F(HUDTreeTest, ADestroyedActionLeavesNoReferenceBehind) {
  HUDElement* pButton = pTree->CreateElement(HUDElement::kTypeButton, "b");
  HUDElement* pList = pTree->CreateElement(HUDElement::kTypeList, "l");
  HUDAction* pAction = pTree->CreateAction("act");
  HUDTimer* pTimer = pTree->CreateTimer("t");
  pButton->ButtonSetOnClickAction(pAction);
  pButton->ButtonSetOnClickedAction(pAction);
  pButton->SetEventHandlerOnMouseEnter(pAction);
  pList->ListSetOnSelectionChangedAction(pAction);
  pTimer->SetOnTickAction(pAction);
  pTree->SetDefaultOnClickAction(pAction);
  pTree->SetDefaultOnClickedAction(pAction);
  pTree->DestroyAction(pAction);
  EXPECT_EQ(pButton->ButtonGetOnClickAction(), nullptr);
  EXPECT_EQ(pButton->ButtonGetOnClickedAction(), nullptr);
  EXPECT_EQ(pButton->GetEventHandlerOnMouseEnter(), nullptr);
  EXPECT_EQ(pList->ListGetOnSelectionChangedAction(), nullptr);
  EXPECT_EQ(pTimer->GetOnTickAction(), nullptr);
  EXPECT_EQ(pTree->GetDefaultOnClickAction(), nullptr);
  EXPECT_EQ(pTree->GetDefaultOnClickedAction(), nullptr);
  EXPECT_TRUE(pTree->CheckValidity());
}

TEST_F(HUDTreeTest, CheckValidityNamesEveryDanglingReference) {
  HUDElement* pEdit = pTree->CreateElement(HUDElement::kTypeEdit, "e");
  HUDTimer* pTimer = pTree->CreateTimer("t");
  // Elements and timers may be handed addresses the tree never made (plug-ins, scripts).
  HUDAction* pForeign = reinterpret_cast<HUDAction*>(&pTimer);
  // pForeign is the address of a local pointer, not of an action. It can be compared but not read
  // as one, so the checks below rely on CheckValidity and CallAction matching the address against
  // the tree's own actions instead of following it.
  pEdit->EditSetOnChangedAction(pForeign);
  pEdit->SetEventHandlerOnGainFocus(pForeign);
  pEdit->SetEventHandlerOnKeyUp(pForeign);  // key handlers are not examined
  pTimer->SetOnTickAction(pForeign);
  EXPECT_FALSE(pTree->CheckValidity());
  EXPECT_TRUE(Testing::Contains(Testing::gWarnings, "Timer 0 is referencing an action that has been destroyed"));
  unsigned int iComponent = 0;
  for (std::string const& s : Testing::gWarnings) {
    // Whole lines are compared, so this counts the reports for the edit field: two, for the change
    // and gain-focus handlers, where an examined key handler would make three.
    iComponent += s == "Component 0 is referencing an action that has been destroyed" ? 1 : 0;
  }
  EXPECT_EQ(iComponent, 2u);
  EXPECT_FALSE(pTree->CallAction(pForeign));
}

TEST_F(HUDTreeTest, TimersTickOncePerFrameAndResumeWhenStartedPaused) {
  HUDTimer* pTimer = pTree->CreateTimer("t");
  HUDAction* pAction = pTree->CreateAction("a");
  pTimer->SetOnTickAction(pAction);
  pTimer->SetTickTime(0.1f);
  pTimer->Start();
  // The tree's frame passes its time on to the started timer; 0.05 is half the tick time, so
  // nothing fires.
  pTree->RunOneFrame(0.05f);
  EXPECT_FLOAT_EQ(pTimer->GetElapsed(), 0.05f);
  pTimer->Pause();
  pTree->RunOneFrame(1.0f);
  EXPECT_FLOAT_EQ(pTimer->GetElapsed(), 0.05f) << "a paused timer keeps its time";
  pTimer->Start();
  EXPECT_FLOAT_EQ(pTimer->GetElapsed(), 0.05f) << "starting a paused timer resumes it";
  EXPECT_TRUE(pTimer->RunOneFrame(5.0f)) << "many ticks in one frame fire once";
  // 0.05 + 5.0 is far past the 0.1 tick, yet the elapsed time goes back to 0: the remainder is
  // dropped, not carried into the next tick.
  EXPECT_FLOAT_EQ(pTimer->GetElapsed(), 0.0f);
  pTimer->RunOneFrame(0.05f);
  pTimer->Stop();
  pTimer->Start();
  EXPECT_FLOAT_EQ(pTimer->GetElapsed(), 0.0f) << "stop then start restarts";

  HUDTimer* pEveryFrame = pTree->CreateTimer("zero");
  pEveryFrame->SetTickTime(0.0f);
  pEveryFrame->Start();
  // A tick time of 0 fires on each call, even when no time has passed.
  EXPECT_TRUE(pEveryFrame->RunOneFrame(0.0f));
  EXPECT_TRUE(pEveryFrame->RunOneFrame(0.0f));

  // The tree's frame calls a timer's action when it ticks, and runs it in that same frame.
  HUDAction* pHide = pTree->CreateAction("hide");
  // A command is built in order: begin, its arguments, end. The 0 is the new visibility, so the
  // action hides the cursor, an effect the test can read back.
  pHide->BeginCommand(HUDAction::kCommandTypeSetCursorVisible);
  pHide->PushCommandArgument(HUDAction::kArgumentTypeBoolean, 0);
  pHide->EndCommand();
  HUDTimer* pTick = pTree->CreateTimer("tick");
  pTick->SetTickTime(0.1f);
  pTick->SetOnTickAction(pHide);
  pTick->Start();
  pTree->RunOneFrame(0.05f);
  EXPECT_TRUE(pTree->IsCursorVisible());
  pTree->RunOneFrame(0.06f);
  EXPECT_FALSE(pTree->IsCursorVisible()) << "the tick's action ran in its frame";
  EXPECT_FLOAT_EQ(pTick->GetElapsed(), 0.0f);
}

TEST_F(HUDTreeTest, ActionsRunOnceAndAStopMarkIsDroppedAfterTheFrame) {
  HUDAction* a = pTree->CreateAction("a");
  HUDAction* b = pTree->CreateAction("b");
  HUDAction* c = pTree->CreateAction("c");
  // One instant command each: an action ends in the frame that runs it, unless it is paused.
  for (HUDAction* p : {a, b, c}) {
    p->BeginCommand(HUDAction::kCommandTypeSetCursorVisible);
    p->PushCommandArgument(HUDAction::kArgumentTypeBoolean, 1);
    p->EndCommand();
  }
  EXPECT_TRUE(pTree->CallAction(a));
  EXPECT_FALSE(pTree->CallAction(a)) << "a running action is not restarted";
  EXPECT_TRUE(pTree->CallAction(b));
  EXPECT_TRUE(pTree->CallAction(c));
  EXPECT_FALSE(pTree->CallAction(nullptr));
  // Pausing keeps the three actions from reaching their end, so they are still in the running list
  // after a frame that would have finished them.
  pTree->PauseAllActions();
  pTree->RunOneFrame(0.016f);
  EXPECT_EQ(pTree->GetRunningActionCount(), 3u) << "paused actions stay";
  pTree->ResumeAllActions();
  pTree->StopAction(b, true);
  pTree->RunOneFrame(0.016f);
  EXPECT_EQ(pTree->GetRunningActionCount(), 0u) << "actions of instant commands end in their first frame";
  // A mark on an idle action changes nothing and goes at the end of the frame.
  pTree->StopAction(a, true);
  pTree->RunOneFrame(0.016f);
  // a has ended and is idle again, so this call is accepted, unlike the second one above.
  EXPECT_TRUE(pTree->CallAction(a));
  pTree->RunOneFrame(0.016f);
  EXPECT_EQ(pTree->GetRunningActionCount(), 0u);
}

TEST_F(HUDTreeTest, TheAnimationTimeAdvancesWithTheFramesAndResetsToZero) {
  EXPECT_EQ(pTree->GetAnimTime(), 0.0f);
  pTree->RunOneFrame(0.25f);
  pTree->RunOneFrame(0.5f);
  EXPECT_FLOAT_EQ(pTree->GetAnimTime(), 0.75f);
  pTree->Reset();
  EXPECT_EQ(pTree->GetAnimTime(), 0.0f);
}

TEST_F(HUDTreeTest, FocusNeedsAFocusableActiveVisibleElementAndGoesWhenItHides) {
  HUDElement* pLabel = pTree->CreateElement(HUDElement::kTypeLabel, "label");
  HUDElement* pButton = pTree->CreateElement(HUDElement::kTypeButton, "button");
  HUDElement* pEdit = pTree->CreateElement(HUDElement::kTypeEdit, "edit");
  EXPECT_FALSE(pTree->SetFocusedElement(pLabel));
  ASSERT_TRUE(pTree->SetFocusedElement(pButton));
  pEdit->SetActive(false);
  EXPECT_FALSE(pTree->SetFocusedElement(pEdit));
  // A refused request leaves the focus where it was.
  EXPECT_EQ(pTree->GetFocusedElement(), pButton);
  // One way for a focused element to become unfit, applied by a lambda without captures, as a
  // plain function pointer needs. The last row sets a real size first, so that going to zero is
  // certainly a change.
  struct Case {
    char const* pName;
    void (*fRelease)(HUDElement*);
  };
  Case const aCases[] = {
      {"hidden", [](HUDElement* e) { e->SetVisible(false); }},
      {"deactivated", [](HUDElement* e) { e->SetActive(false); }},
      {"transparent", [](HUDElement* e) { e->SetOpacity(0); }},
      {"sized to nothing", [](HUDElement* e) { e->SetSize(Vector2(0.5f, 0.5f)), e->SetSize(Vector2(0.0f, 0.0f)); }},
  };
  for (Case const& c : aCases) {
    HUDElement* p = pTree->CreateElement(HUDElement::kTypeButton, nullptr);
    ASSERT_TRUE(pTree->SetFocusedElement(p)) << c.pName;
    c.fRelease(p);
    EXPECT_EQ(pTree->GetFocusedElement(), nullptr) << c.pName;
  }
  // The first call makes the button the modal element; a second for the same one is refused.
  EXPECT_TRUE(pTree->EnterModalLoop(pButton));
  EXPECT_FALSE(pTree->EnterModalLoop(pButton));
  EXPECT_EQ(pTree->GetModalElement(), pButton);
  // The tree forgets its modal element when that element is destroyed, as it does with the focus,
  // so no pointer to it stays behind.
  pTree->DestroyElement(pButton);
  EXPECT_EQ(pTree->GetModalElement(), nullptr);
}

TEST_F(HUDTreeTest, OutputsTakeOnlyTopLevelElementsAndGoWithTheirLastOne) {
  HUDElement* pPanel = pTree->CreateElement(HUDElement::kTypeContainer, "panel");
  HUDElement* pChild = pTree->CreateElement(HUDElement::kTypeLabel, "child");
  pPanel->ContainerAddChild(pChild);
  EXPECT_FALSE(pTree->SetElementOffscreenOutput(pChild, "Map"));
  // Without such a render map in the factory there is no output.
  EXPECT_FALSE(pTree->SetElementOffscreenOutput(pPanel, "Missing"));
  EXPECT_EQ(pTree->GetOffscreenOutputCount(), 0u);
  EXPECT_FALSE(pTree->SetElementOffscreenOutput(pPanel, String())) << "restoring an element in no output fails";
}

// Outputs with a render map to draw into: elements leave the top-level list for an output and come
// back at its end; only the tree's own elements are redirected.
class HUDTreeOutputTest : public KernelTesting::KernelTest {
protected:
  // The trees go first, then the map their outputs draw into, then the base fixture. The null
  // checks cover a test that an assertion ended early.
  void TearDown() override {
    for (HUDTree* p : {pTree, pOther}) {
      if (p) p->Release();
    }
    if (pMap) pMap->Release();
    KernelTest::TearDown();
  }
  GFXRenderMap* pMap = nullptr;
  HUDTree* pTree = nullptr;
  HUDTree* pOther = nullptr;
};

TEST_F(HUDTreeOutputTest, ElementsLeaveTheTopLevelListForAnOutputAndComeBackAtItsEnd) {
  ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
  pMap = static_cast<GFXRenderMap*>(
      oKernel.GetResourceFactory()->CreatePersistantResource(Resource::kTypeRenderMap, "Mirror"));
  ASSERT_NE(pMap, nullptr);
  ASSERT_TRUE(NewObject(pTree));
  ASSERT_TRUE(NewObject(pOther));
  HUDElement* a = pTree->CreateElement(HUDElement::kTypePicture, "a");
  HUDElement* b = pTree->CreateElement(HUDElement::kTypePicture, "b");
  HUDElement* c = pTree->CreateElement(HUDElement::kTypePicture, "c");
  ASSERT_TRUE(pTree->SetElementOffscreenOutput(a, String("Mirror")));
  ASSERT_TRUE(pTree->SetElementOffscreenOutput(b, String("Mirror")));
  EXPECT_FALSE(pTree->SetElementOffscreenOutput(a, String("Mirror"))) << "already there";
  // Both elements name the same map and so share one output instead of getting one each.
  ASSERT_EQ(pTree->GetOffscreenOutputCount(), 1u);
  EXPECT_EQ(pTree->GetOffscreenOutputAt(0)->aElements.GetCount(), 2u);
  ASSERT_EQ(pTree->GetTopLevelElementCount(), 1u);

  // Another tree's element is not this tree's to redirect.
  EXPECT_FALSE(pOther->SetElementOffscreenOutput(c, String("Mirror")));
  // Refused without side effects: no output in the other tree, no element in its top-level list,
  // and pTree's output still holds a and b.
  EXPECT_EQ(pOther->GetOffscreenOutputCount(), 0u);
  EXPECT_FALSE(pOther->SetElementOffscreenOutput(a, String()));
  EXPECT_EQ(pOther->GetTopLevelElementCount(), 0u);
  EXPECT_EQ(pTree->GetOffscreenOutputAt(0)->aElements.GetCount(), 2u);

  // Back at the end of the list, unsorted; the output goes with its last element.
  c->SetZOrder(200);  // above the others, which come back after it all the same
  ASSERT_TRUE(pTree->SetElementOffscreenOutput(a, String()));
  EXPECT_EQ(pTree->GetOffscreenOutputCount(), 1u);
  ASSERT_TRUE(pTree->SetElementOffscreenOutput(b, String()));
  EXPECT_EQ(pTree->GetOffscreenOutputCount(), 0u);
  ASSERT_EQ(pTree->GetTopLevelElementCount(), 3u);
  // c comes first despite its 200, as coming back appends and does not sort; by z-order it would
  // be last.
  EXPECT_EQ(pTree->GetTopLevelElementAt(0), c);
  EXPECT_EQ(pTree->GetTopLevelElementAt(1), a);
  EXPECT_EQ(pTree->GetTopLevelElementAt(2), b);
}

TEST_F(HUDTreeTest, FindNextFocusableElementTakesTheNearestOnTheSide) {
  HUDElement* pLeft = pTree->CreateElement(HUDElement::kTypeButton, "left");
  HUDElement* pRight = pTree->CreateElement(HUDElement::kTypeButton, "right");
  HUDElement* pFar = pTree->CreateElement(HUDElement::kTypeButton, "far");
  pLeft->SetPosition(Vector2(-0.5f, 0.0f));
  pRight->SetPosition(Vector2(0.5f, 0.0f));
  pFar->SetPosition(Vector2(0.9f, 0.0f));
  // Right of pLeft are two candidates, at distances 1.0 and 1.4, and the nearer wins. To the left
  // of pRight only pLeft counts, although pFar is closer.
  EXPECT_EQ(pTree->FindNextFocusableElement(pLeft, HUDTree::kDirectionRight), pRight);
  EXPECT_EQ(pTree->FindNextFocusableElement(pRight, HUDTree::kDirectionLeft), pLeft);
  EXPECT_EQ(pTree->FindNextFocusableElement(pLeft, HUDTree::kDirectionUp), nullptr);
  // Without a start element there is still a result: pLeft, here both the first created and the
  // leftmost.
  EXPECT_EQ(pTree->FindNextFocusableElement(nullptr, HUDTree::kDirectionRight), pLeft);
}

}  // namespace
}  // namespace Veldra::EngineCore
