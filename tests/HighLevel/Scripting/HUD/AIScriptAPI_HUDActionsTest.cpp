// The `hud` bindings that write and run actions, in a running game: Scripts/HUDActionProgram.lua
// writes programs command by command, which the test reads back byte for byte; Scripts/HUDActions.lua
// calls actions by tag with arguments, pauses, stops and queries them, finds components at points and
// in focus, enters modal mode and gives a timer its tick time and action. The test then reads the
// call arguments, warnings, timer, modal stack and default actions the scripts left.
// Scripts/HUDActionsRemote.lua asks the same of a user made remote. Through SDL (under
// xvfb-run), Scripts/HUDPointer.lua finds the row of a list under the pushed cursor, and starts a
// timer whose tick time and action it gave, by an action it wrote.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Game/MessageManager.h"
#include "HighLevel/Hud/HUDAction.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTimer.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Scripting/HUD/HUDWindowTesting.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using Bytes = std::vector<unsigned char>;

Bytes Program(HUDTree const* pTree, char const* pTag) {
  HUDAction const* pAction = pTree->GetActionFromTag(pTag);
  if (!pAction) return {};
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

using AIScriptAPI_HUDActionsTest = HUDWindowTest;
using AIScriptAPI_HUDActionsWindowTest = HUDWindowTest;

TEST_F(AIScriptAPI_HUDActionsTest, ProgramsAreWrittenByteForByte) {
  ASSERT_NO_FATAL_FAILURE(RunScripts({{{"onInit", "HUDActionProgram.lua"}}}, 1));
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  HUDTree* pTree = Tree();
  ASSERT_NE(pTree, nullptr);
  // Type 9 (9.7 truncated); true; 0.5; the text "12" with its zero; nil as a null address; the
  // runtime value 7; the end mark.
  Bytes aProgram = {9, 1, 1, 8, 0x00, 0x00, 0x00, 0x3F, 9, 3, 0, 0, 0, '1', '2', 0};
  AppendPointer(aProgram, nullptr);
  aProgram.insert(aProgram.end(), {11, 7, 255});
  EXPECT_EQ(Program(pTree, "program"), aProgram);
  EXPECT_EQ(Program(pTree, "wrapped"), (Bytes{0x2C, 11, 13, 1, 0, 255})) << "300 and 269 keep their low bytes";
  EXPECT_EQ(Program(pTree, "endOnly"), Bytes{255});
  Bytes aHandles = {4};
  AppendPointer(aHandles, pTree->GetElementFromTag("target"));
  for (int i = 0; i < 3; ++i) AppendPointer(aHandles, nullptr);
  aHandles.push_back(255);
  EXPECT_EQ(Program(pTree, "handles"), aHandles);
  EXPECT_FALSE(pTree->GetActionFromTag("program")->IsOpen());
  // Before the first command and after the end mark.
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gMessages, "5:HUD : Trying to push an argument into a locked action..."), 2)
      << Report();
}

TEST_F(AIScriptAPI_HUDActionsTest, ActionsAreCalledPausedStoppedAndQueriedByTag) {
  ASSERT_NO_FATAL_FAILURE(RunScripts({{{"onInit", "HUDActions.lua"}}}, 1));
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  HUDTree* pTree = Tree();
  ASSERT_NE(pTree, nullptr);

  // The handle was skipped; the refused second call left the first call's arguments.
  HUDAction const* pSleep = pTree->GetActionFromTag("sleep");
  ASSERT_NE(pSleep, nullptr);
  ASSERT_EQ(pSleep->GetCallArgumentCount(), 2);
  EXPECT_EQ(pSleep->CallArgumentGet_Type(0), HUDAction::kArgumentTypeNumber);
  EXPECT_EQ(pSleep->CallArgumentGet_Number(0), 1.0f);
  EXPECT_EQ(pSleep->CallArgumentGet_Type(1), HUDAction::kArgumentTypeString);
  EXPECT_STREQ(pSleep->CallArgumentGet_String(1), "x");
  // The first four of six.
  HUDAction const* pSix = pTree->GetActionFromTag("six");
  ASSERT_NE(pSix, nullptr);
  ASSERT_EQ(pSix->GetCallArgumentCount(), 4);
  EXPECT_EQ(pSix->CallArgumentGet_Number(0), 1.0f);
  EXPECT_EQ(pSix->CallArgumentGet_Number(1), 2.0f);
  EXPECT_STREQ(pSix->CallArgumentGet_String(2), "three");
  EXPECT_EQ(pSix->CallArgumentGet_Type(3), HUDAction::kArgumentTypeBoolean);
  EXPECT_TRUE(pSix->CallArgumentGet_Boolean(3));

  using KernelTesting::CountOf;
  using KernelTesting::gWarnings;
  EXPECT_EQ(CountOf(gWarnings, "5:Unsupported argument type"), 1) << Report();
  EXPECT_EQ(CountOf(gWarnings, "5:hud.callAction : action 'sleep' already running"), 1) << Report();
  EXPECT_EQ(CountOf(gWarnings, "5:hud.callAction : action 'six' takes 4 arguments at most, the rest are ignored"), 1)
      << Report();
  for (char const* pBinding : {"callAction", "stopAction", "pauseAction", "resumeAction", "isActionRunning", "isActionPaused"}) {
    EXPECT_EQ(CountOf(gWarnings, std::string("5:hud.") + pBinding + " : action 'none' not found"), 1) << pBinding << Report();
  }

  // The timer keeps the action an invalid handle did not replace; nothing started it.
  ASSERT_EQ(pTree->GetTimerCount(), 1u);
  HUDTimer const* pTimer = pTree->GetTimerAt(0);
  EXPECT_EQ(pTimer->GetTickTime(), 0.25f);
  EXPECT_EQ(pTimer->GetOnTickAction(), pTree->GetActionFromTag("nap"));
  EXPECT_FALSE(pTimer->IsRunning());
  EXPECT_EQ(pTree->GetModalElement(), pTree->GetElementFromTag("corner"));
  EXPECT_EQ(pTree->GetDefaultOnClickAction(), pSix);
  EXPECT_EQ(pTree->GetDefaultOnClickedAction(), nullptr);
}

// A remote user's interface is the current one for the operations by tag, but the operations on all
// actions and the queries of that user do nothing for it.
TEST_F(AIScriptAPI_HUDActionsTest, ARemoteUsersActionsAndQueriesAreLeftAlone) {
  ASSERT_NO_FATAL_FAILURE(Author(ModelRecipe(ModelRecipe::Handlers{{"onRun", "HUDActionsRemote.lua"}})));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  GamePlayer* pUser = pGame->GetCurrentPlayer();
  ASSERT_NE(pUser, nullptr);
  for (char const* pPhase : {"local", "remote"}) {
    pUser->SetLocal(std::strcmp(pPhase, "local") == 0);
    MessageManager* pMessages = pGame->GetMessageManager();
    pMessages->PushMessageArgument("onRun");
    pMessages->PushMessageArgument(pPhase);
    ASSERT_TRUE(pMessages->SendAIMessage(pUser, "Tester", MessageManager::kTypeUserEvent));
    ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  }
  pUser->SetLocal(true);
  EXPECT_EQ(gDoneCount, 2) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
}

TEST_F(AIScriptAPI_HUDActionsWindowTest, TheRowUnderThePushedCursorIsFoundAndAScriptedTimerFires) {
  ModelRecipe oRecipe({{"onEnterFrame", "HUDPointer.lua"}}, {{"nStep", AIVariable::kTypeNumber}});
  ASSERT_NO_FATAL_FAILURE(Author(oRecipe));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  ASSERT_NO_FATAL_FAILURE(Start());
  Frames(2);
  ASSERT_TRUE(gFailures.empty()) << Report();
  HUDElement* pMenu = Element("menu");
  HUDElement* pClock = Element("clock");
  ASSERT_TRUE(pMenu && pClock);

  // Thrice the tick time passes before anything starts the timer.
  EXPECT_FALSE(FramesUntil([&] { return std::strcmp(pClock->GetText().GetBuffer(), "") != 0; }, 300));
  gValues["start"] = "now";
  EXPECT_TRUE(FramesUntil([&] { return std::strcmp(pClock->GetText().GetBuffer(), "tick") == 0; }, 5000)) << Report();

  // The list spans y -0.8 to 0.8, each row an eighth of it from the top: row 0 at y 0.7, row 2 at
  // 0.3, and no row at 0.1, below the third and last.
  for (char const* p : {"one", "two", "three"}) pMenu->ListAddItem(String(p), nullptr);
  struct Case {
    float x, y;
    bool bSelection;
    char const* pItem;  // what tonumber makes nil of when there is no row
    char const* pUnder;
  };
  Case const aCases[] = {
      {-0.5f, 0.3f, true, "2", "menu"},   {-0.5f, 0.7f, true, "0", "menu"},    {-0.5f, 0.1f, true, "none", "menu"},
      {-0.5f, 0.3f, false, "none", "menu"}, {0.5f, -0.5f, true, "none", nullptr},
  };
  int iChecks = gDoneCount;
  for (Case const& c : aCases) {
    pMenu->ListEnableSelection(c.bSelection);
    PushMotion(c.x, c.y);
    Frames(1);
    gValues["item"] = c.pItem;
    if (c.pUnder) gValues["under"] = c.pUnder;
    Frames(1);
    gValues.erase("item");
    gValues.erase("under");
    EXPECT_EQ(gDoneCount, ++iChecks) << c.x << ", " << c.y;
    EXPECT_TRUE(gFailures.empty()) << c.x << ", " << c.y << "\n" << Report();
    gFailures.clear();
  }
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
