// The native callbacks of the `hud` package that write action programs, wire timers, run actions by
// tag and ask about the focus, the modal stack and what lies under a point or the cursor, called
// through the kernel's table as the game filled it. Programs are read back byte for byte; the cursor
// is pushed through SDL in a shown window (under xvfb-run).

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "HighLevel/Hud/HUDAction.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTimer.h"
#include "HighLevel/Scripting/HUD/NativeHUDTesting.h"
#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using namespace NativeTesting;
using NativeTesting::Value;
using NativeTesting::Values;
using KernelTesting::CountOf;

using Bytes = std::vector<unsigned char>;

Bytes Program(HUDAction const* pAction) {
  CommandBuffer const& oCommands = pAction->GetCommandBuffer();
  unsigned char const* p = oCommands.GetDataAt(0);
  return p ? Bytes(p, p + oCommands.GetDataSize()) : Bytes();
}

// Tag 10 and the address, as the program holds it.
void AppendPointer(Bytes& a, void const* p) {
  a.push_back(10);
  unsigned char aBytes[sizeof p];
  std::memcpy(aBytes, &p, sizeof p);
  a.insert(a.end(), aBytes, aBytes + sizeof p);
}

using AINativeAPI_HUDActionsTest = NativeHUDGame<ScriptGameTest>;
using AINativeAPI_HUDActionsWindowTest = NativeHUDGame<HUDWindowTest>;

TEST_F(AINativeAPI_HUDActionsTest, ProgramsAreWrittenCommandByCommand) {
  ASSERT_NO_FATAL_FAILURE(Play());
  HUDAction* pAction = pTree->CreateAction("program");
  HUDElement* pBox = pTree->CreateElement(HUDElement::kTypeLabel, "box");
  ASSERT_TRUE(pAction && pBox);
  Value const hAction = HandleOf(Handle::kKindHUDAction, pAction);
  Value const hBox = HandleOf(Handle::kKindHUDComponent, pBox);
  int const iLocked = CountOf(KernelTesting::gMessages, "5:HUD : Trying to push an argument into a locked action...");

  // Visible (4) for the box: the box's address, true, the end mark; pushes after the end are refused.
  // Then 260 keeps its low byte; a nil, a handle naming nothing and an unresolved action write null
  // addresses or nothing; the runtime value 7; the number 0.5.
  ExpectCases({{VoxX::kSlot_hud_pushActionCommandArgument, {hAction, Boolean(true)}, {}},
               {VoxX::kSlot_hud_beginActionCommand, {hAction, Number(HUDAction::kCommandTypeSetVisible)}, {}},
               {VoxX::kSlot_hud_pushActionCommandArgument, {hAction, hBox}, {}},
               {VoxX::kSlot_hud_pushActionCommandArgument, {hAction, Boolean(true)}, {}},
               {VoxX::kSlot_hud_endActionCommand, {hAction}, {}},
               {VoxX::kSlot_hud_pushActionCommandArgument, {hAction, Number(1)}, {}},
               {VoxX::kSlot_hud_pushActionCommandRuntimeArgument, {hAction, Number(7)}, {}},
               {VoxX::kSlot_hud_beginActionCommand, {hAction, Number(260)}, {}},
               {VoxX::kSlot_hud_pushActionCommandArgument, {hAction, Nil()}, {}},
               {VoxX::kSlot_hud_pushActionCommandArgument, {hAction, kNowhere}, {}},
               {VoxX::kSlot_hud_pushActionCommandArgument, {kNowhere, Boolean(true)}, {}},
               {VoxX::kSlot_hud_beginActionCommand, {kNowhere, Number(4)}, {}},
               {VoxX::kSlot_hud_pushActionCommandRuntimeArgument, {hAction, Number(7)}, {}},
               {VoxX::kSlot_hud_pushActionCommandArgument, {hAction, Number(0.5f)}, {}},
               {VoxX::kSlot_hud_endActionCommand, {hAction}, {}},
               {VoxX::kSlot_hud_endActionCommand, {kNowhere}, {}}},
              "written");
  Bytes aProgram = {4};
  AppendPointer(aProgram, pBox);
  aProgram.insert(aProgram.end(), {1, 1, 255, 4});
  AppendPointer(aProgram, nullptr);
  AppendPointer(aProgram, nullptr);
  aProgram.insert(aProgram.end(), {11, 7, 8, 0x00, 0x00, 0x00, 0x3F, 255});
  EXPECT_EQ(Program(pAction), aProgram);
  EXPECT_FALSE(pAction->IsOpen());
  // Before the first command, and twice after the first end.
  EXPECT_EQ(CountOf(KernelTesting::gMessages, "5:HUD : Trying to push an argument into a locked action..."), iLocked + 3)
      << Report();
}

TEST_F(AINativeAPI_HUDActionsTest, TimersTakeTheirTickTimeAndAnActionOfTheirInterface) {
  ASSERT_NO_FATAL_FAILURE(Play());
  HUDTimer* pTimer = pTree->CreateTimer(nullptr);
  HUDAction* pAction = pTree->CreateAction("tick");
  ASSERT_TRUE(pTimer && pAction);
  Value const hTimer = HandleOf(Handle::kKindHUDTimer, pTimer);
  ExpectCases({{VoxX::kSlot_hud_setTimerTickTime, {hTimer, Number(0.25f)}, {}},
               {VoxX::kSlot_hud_setTimerOnTickAction, {hTimer, HandleOf(Handle::kKindHUDAction, pAction)}, {}},
               // Neither an unresolved action nor a handle of another kind replaces it.
               {VoxX::kSlot_hud_setTimerOnTickAction, {hTimer, kNowhere}, {}},
               {VoxX::kSlot_hud_setTimerOnTickAction, {hTimer, HandleOf(Handle::kKindHUDComponent, pAction)}, {}},
               {VoxX::kSlot_hud_setTimerTickTime, {kNowhere, Number(3)}, {}}},
              "timer");
  EXPECT_EQ(pTimer->GetTickTime(), 0.25f);
  EXPECT_EQ(pTimer->GetOnTickAction(), pAction);
  EXPECT_FALSE(pTimer->IsRunning());
}

TEST_F(AINativeAPI_HUDActionsTest, ActionsAreCalledPausedStoppedAndQueriedByTag) {
  ASSERT_NO_FATAL_FAILURE(Play());
  // "sleep", "nap" and "doze" sleep a minute once called; "six" is empty.
  for (char const* pTag : {"sleep", "nap", "doze", "six"}) {
    Value const hAction = Call(VoxX::kSlot_hud_newAction, {Nil(), Text(pTag)})[0];
    if (std::strcmp(pTag, "six") == 0) break;
    Call(VoxX::kSlot_hud_beginActionCommand, {hAction, Number(HUDAction::kCommandTypeSleep)});
    Call(VoxX::kSlot_hud_pushActionCommandArgument, {hAction, Number(60000)});
    Call(VoxX::kSlot_hud_endActionCommand, {hAction});
  }
  HUDAction const* pSleep = pTree->GetActionFromTag("sleep");
  HUDAction const* pSix = pTree->GetActionFromTag("six");
  ASSERT_TRUE(pSleep && pSix);
  Value const hBox = HandleOf(Handle::kKindHUDComponent, pTree->CreateElement(HUDElement::kTypeLabel, nullptr));

  // The actions by tag act on the current user's interface: the user given is not read.
  ExpectCases({{VoxX::kSlot_hud_callAction, {kNowhere, Text("sleep"), Number(1), Text("s"), Boolean(true)}, {Boolean(true)}},
               {VoxX::kSlot_hud_isActionRunning, {Nil(), Text("sleep")}, {Boolean(true)}},
               {VoxX::kSlot_hud_callAction, {hUser, Text("sleep"), Boolean(false), Number(2)}, {Boolean(false)}},
               {VoxX::kSlot_hud_isActionPaused, {hUser, Text("sleep")}, {Boolean(false)}},
               {VoxX::kSlot_hud_pauseAction, {hUser, Text("sleep")}, {}},
               {VoxX::kSlot_hud_isActionPaused, {hUser, Text("sleep")}, {Boolean(true)}},
               {VoxX::kSlot_hud_resumeAction, {hUser, Text("sleep")}, {}},
               {VoxX::kSlot_hud_isActionPaused, {hUser, Text("sleep")}, {Boolean(false)}},
               {VoxX::kSlot_hud_isActionRunning, {hUser, Text("sleep")}, {Boolean(true)}},
               {VoxX::kSlot_hud_pauseAction, {hUser, Text("sleep")}, {}},
               {VoxX::kSlot_hud_stopAction, {hUser, Text("sleep")}, {}},
               {VoxX::kSlot_hud_isActionRunning, {hUser, Text("sleep")}, {Boolean(false)}},
               {VoxX::kSlot_hud_isActionPaused, {hUser, Text("sleep")}, {Boolean(false)}},
               // An action that does not run is not paused.
               {VoxX::kSlot_hud_pauseAction, {hUser, Text("nap")}, {}},
               {VoxX::kSlot_hud_isActionPaused, {hUser, Text("nap")}, {Boolean(false)}},
               // The first four of six values; the action ends at once.
               {VoxX::kSlot_hud_callAction,
                {hUser, Text("six"), Number(1), Number(2), Text("three"), Boolean(true), Number(5), Text("six")},
                {Boolean(true)}},
               // Each of the six by a tag that names nothing warns once.
               {VoxX::kSlot_hud_callAction, {hUser, Text("none"), Number(1)}, {Boolean(false)}},
               {VoxX::kSlot_hud_stopAction, {hUser, Text("none")}, {}},
               {VoxX::kSlot_hud_pauseAction, {hUser, Text("none")}, {}},
               {VoxX::kSlot_hud_resumeAction, {hUser, Text("none")}, {}},
               {VoxX::kSlot_hud_isActionRunning, {hUser, Text("none")}, {Boolean(false)}},
               {VoxX::kSlot_hud_isActionPaused, {hUser, Text("none")}, {Boolean(false)}},
               // All actions of a local user; a handle that names no user changes nothing.
               {VoxX::kSlot_hud_callAction, {hUser, Text("nap")}, {Boolean(true)}},
               {VoxX::kSlot_hud_callAction, {hUser, Text("doze")}, {Boolean(true)}},
               {VoxX::kSlot_hud_pauseAllActions, {kNowhere}, {}},
               {VoxX::kSlot_hud_isActionPaused, {hUser, Text("nap")}, {Boolean(false)}},
               {VoxX::kSlot_hud_pauseAllActions, {hUser}, {}},
               {VoxX::kSlot_hud_isActionPaused, {hUser, Text("doze")}, {Boolean(true)}},
               {VoxX::kSlot_hud_resumeAllActions, {hUser}, {}},
               {VoxX::kSlot_hud_isActionPaused, {hUser, Text("nap")}, {Boolean(false)}},
               {VoxX::kSlot_hud_stopAllActions, {kNowhere}, {}},
               {VoxX::kSlot_hud_isActionRunning, {hUser, Text("doze")}, {Boolean(true)}},
               {VoxX::kSlot_hud_stopAllActions, {hUser}, {}},
               {VoxX::kSlot_hud_isActionRunning, {hUser, Text("doze")}, {Boolean(false)}},
               {VoxX::kSlot_hud_isActionRunning, {hUser, Text("nap")}, {Boolean(false)}}},
              "by tag");

  // In order; the refused second call left the first call's values.
  ASSERT_EQ(pSleep->GetCallArgumentCount(), 3);
  EXPECT_EQ(pSleep->CallArgumentGet_Type(0), HUDAction::kArgumentTypeNumber);
  EXPECT_EQ(pSleep->CallArgumentGet_Number(0), 1.0f);
  EXPECT_STREQ(pSleep->CallArgumentGet_String(1), "s");
  EXPECT_EQ(pSleep->CallArgumentGet_Type(2), HUDAction::kArgumentTypeBoolean);
  EXPECT_TRUE(pSleep->CallArgumentGet_Boolean(2));
  ASSERT_EQ(pSix->GetCallArgumentCount(), 4);
  EXPECT_EQ(pSix->CallArgumentGet_Number(1), 2.0f);
  EXPECT_STREQ(pSix->CallArgumentGet_String(2), "three");
  EXPECT_TRUE(pSix->CallArgumentGet_Boolean(3));

  // A nil, a handle and a value of no known type are no call arguments: each warns, and the next value
  // takes its place.
  int const iUnsupported = CountOf(KernelTesting::gWarnings, "5:Unsupported argument type");
  Value oOther{};
  oOther.SetType(0x7F);
  ExpectCases({{VoxX::kSlot_hud_callAction, {hUser, Text("six"), Nil(), hBox, oOther, Text("x")}, {Boolean(true)}}}, "unsupported");
  EXPECT_EQ(CountOf(KernelTesting::gWarnings, "5:Unsupported argument type"), iUnsupported + 3);
  ASSERT_EQ(pSix->GetCallArgumentCount(), 1);
  EXPECT_STREQ(pSix->CallArgumentGet_String(0), "x");

  EXPECT_EQ(CountOf(KernelTesting::gWarnings, "5:hud.callAction : action 'sleep' already running"), 1) << Report();
  for (char const* pName : {"callAction", "stopAction", "pauseAction", "resumeAction", "isActionRunning", "isActionPaused"}) {
    EXPECT_EQ(CountOf(KernelTesting::gWarnings, std::string("5:hud.") + pName + " : action 'none' not found"), 1) << pName;
  }
}

TEST_F(AINativeAPI_HUDActionsTest, ModalStackFocusAndComponentsAtPoints) {
  ASSERT_NO_FATAL_FAILURE(Play());
  HUDElement* pCentre = pTree->CreateElement(HUDElement::kTypeLabel, "centre");
  HUDElement* pCorner = pTree->CreateElement(HUDElement::kTypeLabel, "corner");
  ASSERT_TRUE(pCentre && pCorner);
  pCentre->SetPosition(Vector2(0.0f, 0.0f));
  pCentre->SetSize(Vector2(0.4f, 0.4f));
  pCorner->SetPosition(Vector2(-0.8f, -0.8f));
  pCorner->SetSize(Vector2(0.2f, 0.2f));
  Value const hCentre = HandleOf(Handle::kKindHUDComponent, pCentre);
  Value const hCorner = HandleOf(Handle::kKindHUDComponent, pCorner);
  Value const hCentreAsAction = HandleOf(Handle::kKindHUDAction, pCentre);

  struct Point {
    Value hUser;
    float x, y;
    HUDElement* pFound;
  } const aPoints[] = {
      {hUser, 50, 50, pCentre}, {hUser, 10, 10, pCorner}, {hUser, 90, 90, nullptr}, {kNowhere, 50, 50, nullptr},
  };
  for (Point const& p : aPoints) {
    Values const a = Call(VoxX::kSlot_hud_getComponentAtPoint, {p.hUser, Number(p.x), Number(p.y)});
    if (!p.pFound) {
      EXPECT_TRUE(Same(a, {Nil()})) << p.x << ", " << p.y;
      continue;
    }
    ASSERT_EQ(KindOf(a), Handle::kKindHUDComponent) << p.x << ", " << p.y;
    EXPECT_EQ(pGame->GetAIStack()->GetTemporaryHandle(a[0].oValue.iHandle)->GetValue(), p.pFound);
  }

  // Without input nothing is under the cursor nor in focus.
  ExpectCases({{VoxX::kSlot_hud_getUnderCursorComponent, {hUser}, {Nil()}},
               {VoxX::kSlot_hud_getUnderCursorListItem, {hUser}, {Nil()}},
               {VoxX::kSlot_hud_getFocusedComponent, {hUser}, {Nil()}},
               {VoxX::kSlot_hud_enterModalMode, {kNowhere}, {Boolean(false)}},
               {VoxX::kSlot_hud_enterModalMode, {hCentreAsAction}, {Boolean(false)}},
               {VoxX::kSlot_hud_enterModalMode, {hCentre}, {Boolean(true)}},
               {VoxX::kSlot_hud_enterModalMode, {hCorner}, {Boolean(true)}},
               {VoxX::kSlot_hud_leaveModalMode, {kNowhere}, {}}},
              "nothing under the cursor");
  EXPECT_EQ(pTree->GetModalElement(), pCorner);
  Call(VoxX::kSlot_hud_leaveModalMode, {hCorner});
  EXPECT_EQ(pTree->GetModalElement(), pCentre) << "leaving restores the stack as it was";
  Call(VoxX::kSlot_hud_leaveModalMode, {hCentre});
  EXPECT_EQ(pTree->GetModalElement(), nullptr);

  HUDElement* pEdit = pTree->CreateElement(HUDElement::kTypeEdit, nullptr);
  ASSERT_NE(pEdit, nullptr);
  ASSERT_TRUE(pTree->SetFocusedElement(pEdit));
  Values const a = Call(VoxX::kSlot_hud_getFocusedComponent, {hUser});
  ASSERT_EQ(KindOf(a), Handle::kKindHUDComponent);
  EXPECT_EQ(pGame->GetAIStack()->GetTemporaryHandle(a[0].oValue.iHandle)->GetValue(), pEdit);
  pUser->SetLocal(false);
  ExpectCases({{VoxX::kSlot_hud_getFocusedComponent, {hUser}, {Nil()}},
               {VoxX::kSlot_hud_getComponentAtPoint, {hUser, Number(50), Number(50)}, {Nil()}}},
              "a remote user");
  pUser->SetLocal(true);

  // The callbacks of the current user write their failure results without one.
  unsigned int const iCurrent = pGame->GetCurrentPlayerID();
  pGame->SetCurrentPlayer(iCurrent + 1000);
  ASSERT_EQ(pGame->GetCurrentPlayer(), nullptr);
  pTree->CreateAction("idle");
  ExpectCases({{VoxX::kSlot_hud_callAction, {hUser, Text("idle")}, {Boolean(false)}},
               {VoxX::kSlot_hud_isActionRunning, {hUser, Text("idle")}, {Boolean(false)}},
               {VoxX::kSlot_hud_isActionPaused, {hUser, Text("idle")}, {Boolean(false)}},
               {VoxX::kSlot_hud_stopAction, {hUser, Text("idle")}, {}},
               {VoxX::kSlot_hud_enterModalMode, {hCentre}, {Boolean(false)}},
               {VoxX::kSlot_hud_leaveModalMode, {hCentre}, {}}},
              "no current user");
  pGame->SetCurrentPlayer(iCurrent);
  EXPECT_EQ(pTree->GetModalElement(), nullptr);
}

// The list spans x -0.9 to -0.1 and y -0.8 to 0.8, its last quarter the scroll bar; each row is an
// eighth of its height from the top: row 0 at y 0.7, row 2 at 0.3.
TEST_F(AINativeAPI_HUDActionsWindowTest, TheRowUnderThePushedCursorIsFoundButNotOverTheScrollBar) {
  ASSERT_NO_FATAL_FAILURE(Play(true));
  HUDElement* pMenu = pTree->CreateElement(HUDElement::kTypeList, "menu");
  ASSERT_NE(pMenu, nullptr);
  pMenu->SetPosition(Vector2(-0.5f, 0.0f));
  pMenu->SetSize(Vector2(0.8f, 1.6f));
  pMenu->ListSetItemsHeight(0.125f);
  pMenu->ListSetVScrollBarWidth(0.25f);
  for (char const* p : {"one", "two", "three"}) pMenu->ListAddItem(String(p), nullptr);
  struct Case {
    float x, y;
    Value oItem;
    bool bOverMenu;
  } const aCases[] = {
      {-0.5f, 0.3f, Number(2), true},
      {-0.5f, 0.7f, Number(0), true},
      {-0.2f, 0.7f, Nil(), true},   // the scroll bar
      {-0.5f, 0.1f, Nil(), true},   // below the last row
      {0.5f, -0.5f, Nil(), false},
  };
  for (Case const& c : aCases) {
    PushMotion(c.x, c.y);
    Frames(2);
    Renew();
    EXPECT_TRUE(Same(Call(VoxX::kSlot_hud_getUnderCursorListItem, {hUser}), {c.oItem})) << c.x << ", " << c.y;
    Values const a = Call(VoxX::kSlot_hud_getUnderCursorComponent, {hUser});
    void* pUnder = KindOf(a) == Handle::kKindHUDComponent ? pGame->GetAIStack()->GetTemporaryHandle(a[0].oValue.iHandle)->GetValue()
                                                          : nullptr;
    EXPECT_EQ(pUnder, c.bOverMenu ? pMenu : nullptr) << c.x << ", " << c.y;
  }
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
