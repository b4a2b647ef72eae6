#include "HighLevel/AI/AIStack.h"

#include <gtest/gtest.h>

#include "HighLevel/AI/AIController.h"
#include "HighLevel/AI/AIInstance.h"
#include "HighLevel/AI/AIStackTesting.h"
#include "HighLevel/AI/AIVariable.h"
#include "LowLevel/Core/ItemLifetime.h"
#include "LowLevel/Core/KernelSettings.h"

namespace Veldra::EngineCore::AIStackTesting {
namespace {

// Instances are made by an owner's AI controller; this one has no object and no user.
class InstanceOwner : public AIController {};

// Objects of a pretend game, found by ID while they are listed.
struct FakeObject {
  unsigned int iID;
};
std::vector<FakeObject*> gObjects;

KernelSettings::ObjectAccess const kObjects = {
    [](unsigned int iObjectID, unsigned int) -> Object* {
      for (FakeObject* p : gObjects) {
        if (p->iID == iObjectID) return reinterpret_cast<Object*>(p);
      }
      return nullptr;
    },
    [](Object const* pObject) { return reinterpret_cast<FakeObject const*>(pObject)->iID; },
    [](Object const*, unsigned int& iSceneID) {
      iSceneID = 0;
      return false;
    },
};

class AIStackCallTest : public AIStackTest {
protected:
  void TearDown() override {
    KernelSettings::SetObjectAccess({nullptr, nullptr, nullptr});
    gObjects.clear();
    AIStackTest::TearDown();
  }

  // A model "Hero" whose function take records its arguments.
  AIModel* Hero() {
    AIModel* pModel = Model("Hero");
    AddFunction(pModel, "take", "function Hero.take(...) ai.record(...) end");
    return pModel;
  }
};

// The state's blocks come from the script pools, and all of them go back when the state closes.
TEST_F(AIStackCallTest, TheStateLivesInThePoolsAndGivesEveryBlockBack) {
  // Strings, tables and closures of a fresh state fill blocks of 32 to 256 bytes.
  for (unsigned int iSize : {32u, 96u, 256u}) EXPECT_GT(LuaMemoryPools::GetBlocksInUse(iSize), 0u) << iSize;
  AIModel* pHero = Hero();
  ASSERT_TRUE(Stack().RegisterAIModel(pHero));
  EXPECT_TRUE(Call(pHero, "take", {Text("some text that takes a block")}));
  DestroyGame();
  for (unsigned int iSize : {16u, 32u, 96u, 256u}) EXPECT_EQ(LuaMemoryPools::GetBlocksInUse(iSize), 0u) << iSize;
  // The fixture then checks the allocation counters are back at their baseline.
}

TEST_F(AIStackCallTest, ArgumentsArriveInTheirPlaces) {
  AIModel* pHero = Hero();
  ASSERT_TRUE(Stack().RegisterAIModel(pHero));
  AIVariable oTable;
  oTable.SetType(AIVariable::kTypeTable);
  EXPECT_TRUE(Call(pHero, "take", {Number(1.5f), Text(""), Boolean(false), AIVariable(), oTable, Text("x")}));
  EXPECT_EQ(gCalls, (std::vector<std::string>{"record:1.5|\"\"|false|nil|nil|\"x\""}));
  // A missing function or table answers false without running anything.
  gCalls.clear();
  EXPECT_FALSE(Call(pHero, "missing"));
  EXPECT_FALSE(Stack().CallFunction(Array<String>(), "Nobody", "take", 0, nullptr));
  EXPECT_TRUE(gCalls.empty());
  EXPECT_TRUE(ResourceTesting::gResourceWarnings.empty());
  // Without a table the function is a global one.
  AIVariable oArgument = Number(2);
  EXPECT_TRUE(Stack().CallFunction(Array<String>(), nullptr, "tostring", 1, &oArgument));
}

// An object the game still finds reaches the script as a handle of kind 2; one that has gone as nil.
TEST_F(AIStackCallTest, ObjectArgumentsBecomeTemporaryHandles) {
  FakeObject oHero{7}, oGone{9};
  gObjects = {&oHero, &oGone};
  KernelSettings::SetObjectAccess(kObjects);
  AIVariable oHeroValue, oGoneValue;
  oHeroValue.SetObjectValue(reinterpret_cast<Object*>(&oHero));
  oGoneValue.SetObjectValue(reinterpret_cast<Object*>(&oGone));
  gObjects = {&oHero};
  AIModel* pHero = Hero();
  ASSERT_TRUE(Stack().RegisterAIModel(pHero));
  EXPECT_TRUE(Call(pHero, "take", {oHeroValue, oGoneValue, oHeroValue}));
  EXPECT_EQ(gCalls, (std::vector<std::string>{"record:h1|nil|h2"}));
  Handle* pHandle = Stack().GetTemporaryHandle(2);
  ASSERT_NE(pHandle, nullptr);
  EXPECT_EQ(pHandle->GetFlags(), unsigned(Handle::kKindObject));
  EXPECT_EQ(pHandle->GetValue(), &oHero);
}

TEST_F(AIStackCallTest, HandlesCountFromOneAndEmptyAtTheNextCallIntoAnInstance) {
  int iItem = 0;
  EXPECT_EQ(Stack().CreateTemporaryHandle(Handle::kKindScene, &iItem), 1u);
  EXPECT_EQ(Stack().CreateTemporaryHandle(Handle::kKindScene, &iItem), 2u);
  EXPECT_EQ(Stack().GetTemporaryHandle(0), nullptr);
  EXPECT_EQ(Stack().GetTemporaryHandle(3), nullptr);
  ASSERT_NE(Stack().GetTemporaryHandle(1), nullptr);
  EXPECT_EQ(Stack().GetTemporaryHandle(1)->GetValue(), &iItem);

  AIModel* pHero = Hero();
  InstanceOwner oOwner;
  AIInstance* pInstance = oOwner.AddAIInstance(pHero);
  Stack().SetupAIInstance(pInstance);
  EXPECT_EQ(Stack().GetAIInstance(), pInstance);
  EXPECT_EQ(Stack().GetTemporaryHandle(1), nullptr);
  EXPECT_EQ(Stack().CreateTemporaryHandle(Handle::kKindUser, &iItem), 1u);
  Stack().Reset();
  EXPECT_EQ(Stack().GetTemporaryHandle(1), nullptr);
}

// An entry never outlives its item: whatever frees the item empties every entry naming it, in every
// stack, and leaves the others; a server or session entry holds a checksum, never an address.
TEST_F(AIStackCallTest, EntriesNamingAFreedItemAnswerAsInvalidOnes) {
  AIStack oOther;
  AIVariable oList;
  oList.SetType(AIVariable::kTypeTable);
  void* pTable = oList.GetTableValue();
  int iKept = 0;
  unsigned int const iTable = Stack().CreateTemporaryHandle(Handle::kKindTable, pTable);
  unsigned int const iTwice = Stack().CreateTemporaryHandle(Handle::kKindTable, pTable);
  unsigned int const iKeptNumber = Stack().CreateTemporaryHandle(Handle::kKindScene, &iKept);
  unsigned int const iServer = Stack().CreateTemporaryHandle(Handle::kKindServer, pTable);
  unsigned int const iOther = oOther.CreateTemporaryHandle(Handle::kKindTable, pTable);
  int iOthersOwn = 0;
  unsigned int const iOthersOwnNumber = oOther.CreateTemporaryHandle(Handle::kKindScene, &iOthersOwn);

  oList.SetType(AIVariable::kTypeNil);

  for (unsigned int iNumber : {iTable, iTwice}) {
    EXPECT_EQ(Stack().GetTemporaryHandleItem(iNumber, Handle::kKindTable), nullptr);
    ASSERT_NE(Stack().GetTemporaryHandle(iNumber), nullptr);  // the numbering stays
    EXPECT_EQ(Stack().GetTemporaryHandle(iNumber)->GetFlags(), 0u);
  }
  EXPECT_EQ(oOther.GetTemporaryHandleItem(iOther, Handle::kKindTable), nullptr);
  EXPECT_EQ(Stack().GetTemporaryHandleItem(iKeptNumber, Handle::kKindScene), &iKept);
  EXPECT_EQ(Stack().GetTemporaryHandleItem(iServer, Handle::kKindServer), pTable);

  // A stack listed earlier that names nothing of the item leaves the later ones to be swept too.
  ItemLifetime::End(&iOthersOwn);
  EXPECT_EQ(oOther.GetTemporaryHandleItem(iOthersOwnNumber, Handle::kKindScene), nullptr);

  // Emptied tables watch nothing: an item named in an earlier call goes without a trace.
  Stack().Reset();
  ItemLifetime::End(&iKept);
  EXPECT_EQ(Stack().CreateTemporaryHandle(Handle::kKindScene, &iKept), 1u);
  EXPECT_EQ(Stack().GetTemporaryHandleItem(1, Handle::kKindScene), &iKept);
}

// `this` is the instance's model table; the model's functions see the real globals, although its
// chunks ran with the namespace's table as their globals.
TEST_F(AIStackCallTest, SetupMakesThisTheModelsTable) {
  AIModel* pEnemy = Model("Folder/Enemy");
  AddFunction(pEnemy, "who", "function Enemy.who() ai.record(this == Folder.Enemy) end");
  ASSERT_TRUE(Stack().RegisterAIModel(pEnemy));
  InstanceOwner oOwner;
  Stack().SetupAIInstance(oOwner.AddAIInstance(pEnemy));
  EXPECT_TRUE(Call(pEnemy, "who"));
  EXPECT_EQ(gCalls, (std::vector<std::string>{"record:true"}));
}

// A run-time error names the model, the member and the line; a command's error its chunk and line.
TEST_F(AIStackCallTest, RunTimeErrorsAreLoggedWithTheScriptsPosition) {
  AIModel* pPlayer = Model("Player");
  std::string sBody = "function Player.onInit()\n" + std::string(10, '\n') + "  local x = nil + 1\nend";
  AddHandler(pPlayer, "onInit", sBody);
  ASSERT_TRUE(Stack().RegisterAIModel(pPlayer));
  EXPECT_FALSE(Call(pPlayer, "onInit"));
  EXPECT_TRUE(Warned("5:[Handler] Player.onInit (line 12): attempt to perform arithmetic on a nil value"));

  // Every later part of a full name goes into the first part's table, so "Folder.a.b" leaves
  // Folder.a.b nil and the generated glue fails on it.
  ASSERT_TRUE(Stack().RegisterAIModel(Model("Folder/a.b")));
  EXPECT_TRUE(Warned("5:?\"] (Line 1): attempt to index field 'b' (a nil value)"));
}

// A call found once is made more directly afterwards: every call of the same function, the first
// and the later ones, answers alike, logs the same text, and reaches what the table holds at the
// time of the call (a replaced function, a function only its metatable gives, a value that is no
// function, one that has gone).
TEST_F(AIStackCallTest, RepeatedCallsAnswerAndLogAlike) {
  AIModel* pEnemy = Model("Folder/Enemy");
  AddFunction(pEnemy, "take", "function Enemy.take(...) ai.record(...) end");
  AddFunction(pEnemy, "fail", "function Enemy.fail(n)\n  local x = nil + n\nend");
  AddFunction(pEnemy, "raise", "function Enemy.raise(n) error({}) end");
  AddFunction(pEnemy, "blame", "function Enemy.blame(n) error('blamed', 2) end");
  // The functions run with the real globals: they name their table in full.
  AddFunction(pEnemy, "prepare",
              "function Enemy.prepare()\n"
              "  Folder.Enemy.number = 5\n"
              "  setmetatable(Folder.Enemy, {__index = function(t, k)\n"
              "    if k == 'lent' then return function(n) ai.record('lent', n) end end\n"
              "  end})\n"
              "end");
  AddFunction(pEnemy, "swap", "function Enemy.swap() Folder.Enemy.take = function(...) ai.record('swapped', ...) end end");
  AddFunction(pEnemy, "drop", "function Enemy.drop() Folder.Enemy.fail = nil end");
  ASSERT_TRUE(Stack().RegisterAIModel(pEnemy));
  ASSERT_TRUE(Call(pEnemy, "prepare"));

  struct Case {
    char const* pFunction;
    bool bAnswer;
    std::vector<std::string> aWarnings;
    std::vector<std::string> aCalls;
  };
  Case const aCases[] = {
      {"take", true, {}, {"record:3"}},
      {"fail", false, {"5:[Function] Folder/Enemy.fail (line 2): attempt to perform arithmetic on a nil value"}, {}},
      {"raise", false, {"5:(error object is not a string)"}, {}},
      {"blame", false, {"5:blamed"}, {}},
      {"number", false, {"5:attempt to call a number value"}, {}},
      {"lent", true, {}, {"record:\"lent\"|3"}},
      {"missing", false, {}, {}},
  };
  for (Case const& oCase : aCases) {
    for (int iRound = 0; iRound < 3; ++iRound) {
      SCOPED_TRACE(std::string(oCase.pFunction) + " round " + std::to_string(iRound));
      ResourceTesting::gResourceWarnings.clear();
      gCalls.clear();
      EXPECT_EQ(Call(pEnemy, oCase.pFunction, {Number(3)}), oCase.bAnswer);
      EXPECT_EQ(ResourceTesting::gResourceWarnings, oCase.aWarnings);
      EXPECT_EQ(gCalls, oCase.aCalls);
    }
  }

  // What a name holds is read at each call.
  gCalls.clear();
  EXPECT_TRUE(Call(pEnemy, "swap"));
  EXPECT_TRUE(Call(pEnemy, "take", {Number(4)}));
  EXPECT_TRUE(Call(pEnemy, "drop"));
  EXPECT_FALSE(Call(pEnemy, "fail", {Number(1)}));
  EXPECT_EQ(gCalls, (std::vector<std::string>{"record:\"swapped\"|4"}));

  // A rebuilt state keeps none of the old one's names: the model called again after it has been
  // registered anew runs in the new state.
  ASSERT_TRUE(Stack().Reinit());
  EXPECT_FALSE(Call(pEnemy, "take", {Number(5)}));
  ASSERT_TRUE(Stack().RegisterAIModel(pEnemy));
  gCalls.clear();
  EXPECT_TRUE(Call(pEnemy, "take", {Number(6)}));
  EXPECT_TRUE(Call(pEnemy, "take", {Number(7)}));
  EXPECT_EQ(gCalls, (std::vector<std::string>{"record:6", "record:7"}));
}

// A script whose chunk does not load or run is kept as the kernel's last failed script; the next
// one still runs. One that does not compile names itself, its line and Lua's reason in the log.
TEST_F(AIStackCallTest, AFailingScriptIsKeptAndTheRestOfTheModelStillRuns) {
  AIModel* pHero = Hero();
  Script* pBroken =
      AddHandler(pHero, "onHit", "function Hero.onHit ( )\n\tlocal n = 1\n\tif ( n == 1 )\n\t\tn = 2\n\tend\nend\n");
  ASSERT_TRUE(Stack().RegisterAIModel(pHero));
  EXPECT_TRUE(Warned("5:LUA Error ! Unable to load buffer: Hero_Handler_onHit (line 4): 'then' expected near 'n'"))
      << ::testing::PrintToString(ResourceTesting::gResourceWarnings);
  EXPECT_EQ(Kernel::GetInstance()->GetLastAIErrorScript(), pBroken);
  EXPECT_TRUE(Call(pHero, "take", {Number(1)}));

  Script* pFailing = AddHandler(pHero, "onInit", "Hero.missing.x = 1");
  // The model goes in again (and is refused as registered already): its scripts run again.
  EXPECT_FALSE(Stack().RegisterAIModel(pHero));
  EXPECT_TRUE(Warned("5:[Handler] Hero.onInit (line 1): attempt to index field 'missing' (a nil value)"));
  EXPECT_EQ(Kernel::GetInstance()->GetLastAIErrorScript(), pFailing);
}

// With the heap failing at any point, making the state, registering a model and calling it fail
// quietly: no memory error escapes to the VM's panic handler (which would end the process), and
// every block comes back.
TEST_F(AIStackCallTest, MemoryShortagesAnywhereFailQuietly) {
  AIModel* pHero = Hero();
  pHero->AddVariable("speed");
  AddState(pHero, "idle", "", "function Hero.idle_onLoop() end");
  DestroyGame();
  LuaMemoryPools::Destroy();  // every block of the VM from the heap, where failures are made
  for (unsigned int iAfter = 0; iAfter < 700; ++iAfter) {
    SCOPED_TRACE(iAfter);
    Memory::FailAllocations(0xFFFFFFFF, iAfter);
    Game* pGame = nullptr;
    if (NewObject(pGame)) {
      if (AIStack* pStack = pGame->GetAIStack()) {
        pStack->LoadScriptAPI(&oAPI);
        pStack->RegisterAIModel(pHero);
        pStack->CallFunction(Array<String>(), "Hero", "take", 0, nullptr);
        pStack->CallGC(true);
      }
      pGame->Release();
    }
    Memory::FailAllocations(0);
  }
  // And once the heap gives again, so does the stack.
  LuaMemoryPools::Create();
  ASSERT_TRUE(NewObject(pGame));
  Kernel::GetInstance()->SetCurrentGame(pGame);
  Stack().LoadScriptAPI(&oAPI);
  ASSERT_TRUE(Stack().RegisterAIModel(pHero));
  EXPECT_TRUE(Call(pHero, "take", {Text("fine")}));
  EXPECT_EQ(gCalls.back(), "record:\"fine\"");
}

// With the script memory budget spent, a call that needs memory fails quietly, one made directly
// with many arguments too (its stack would grow before the call), and one that needs none still runs:
// nothing reaches the VM's panic handler.
TEST_F(AIStackCallTest, CallsWithTheScriptMemoryBudgetSpentFailQuietly) {
  AIModel* pHero = Hero();
  ASSERT_TRUE(Stack().RegisterAIModel(pHero));
  // Found once, so that the calls below are made directly.
  ASSERT_TRUE(Call(pHero, "take", {Number(1)}));
  std::vector<AIVariable> const aMany(40, Number(2));
  LuaMemoryPools::SetBudget(LuaMemoryPools::GetHeldBytes());
  gCalls.clear();
  EXPECT_FALSE(Call(pHero, "take", aMany));
  EXPECT_FALSE(Call(pHero, "take", {Text("a string not made yet")}));
  EXPECT_TRUE(Call(pHero, "take", {Number(3)}));
  EXPECT_EQ(gCalls, std::vector<std::string>{"record:3"});
  LuaMemoryPools::SetBudget(LuaMemoryPools::kDefaultBudget);
  gCalls.clear();
  EXPECT_TRUE(Call(pHero, "take", aMany));
  ASSERT_EQ(gCalls.size(), 1u);
  EXPECT_EQ(gCalls[0].find("record:2|2|"), 0u) << gCalls[0];
}

TEST_F(AIStackCallTest, ReinitForgetsEveryModelAndKeepsTheAIPackage) {
  AIModel* pHero = Hero();
  ASSERT_TRUE(Stack().RegisterAIModel(pHero));
  EXPECT_EQ(pHero->GetRefCount(), 2u);
  ASSERT_TRUE(Stack().Reinit());
  EXPECT_FALSE(Stack().IsAIModelRegistered(pHero));
  EXPECT_EQ(pHero->GetRefCount(), 1u);
  EXPECT_FALSE(Call(pHero, "take"));
  ASSERT_TRUE(Stack().RegisterAIModel(pHero));
  EXPECT_TRUE(Call(pHero, "take", {Text("again")}));
  EXPECT_EQ(gCalls, (std::vector<std::string>{"record:\"again\""}));
}

TEST_F(AIStackCallTest, AForcedCollectionSetsTheNextThreshold) {
  AIModel* pHero = Hero();
  ASSERT_TRUE(Stack().RegisterAIModel(pHero));
  Stack().CallGC(true);
  unsigned int iCount = Stack().GetGCCount();
  EXPECT_GT(iCount, 0u);
  EXPECT_EQ(Stack().GetGCThreshold(), 2 * iCount);
}

// Unforced, the stack collects only once the script memory is more than 95% used: the next threshold
// moves only with a collection.
TEST_F(AIStackCallTest, AnUnforcedCollectionWaitsForTheScriptMemoryToBeMoreThan95PercentUsed) {
  AIModel* pHero = Hero();
  AddFunction(pHero, "grow", "function Hero.grow() Hero.kept = {} for i = 1, 5000 do Hero.kept[i] = i end end");
  ASSERT_TRUE(Stack().RegisterAIModel(pHero));
  Stack().CallGC(true);
  unsigned int const iThreshold = Stack().GetGCThreshold();
  ASSERT_TRUE(Call(pHero, "grow"));
  ASSERT_LT(LuaMemoryPools::GetUsageRatio(), 0.9f);
  Stack().CallGC(false);
  EXPECT_EQ(Stack().GetGCThreshold(), iThreshold);
  // What the VM holds against a budget that makes it 94%, then 96% of it.
  std::size_t const iHeld = LuaMemoryPools::GetHeldBytes();
  LuaMemoryPools::SetBudget(iHeld * 100 / 94);
  Stack().CallGC(false);
  EXPECT_EQ(Stack().GetGCThreshold(), iThreshold);
  LuaMemoryPools::SetBudget(iHeld * 100 / 96);
  Stack().CallGC(false);
  EXPECT_GT(Stack().GetGCThreshold(), iThreshold);
  EXPECT_EQ(Stack().GetGCThreshold(), 2 * Stack().GetGCCount());
  LuaMemoryPools::SetBudget(LuaMemoryPools::kDefaultBudget);
}

// A game's scripts load code only from its own scripts: nothing in the state reads a file (whose
// text a parse error would show) or runs a 5.1 binary chunk kept in one.
TEST_F(AIStackCallTest, ScriptsReadNoFileAndRunNo51ChunkFromOne) {
  oTemp.Write("secret.txt", "xyzzy plugh\n");
  oTemp.Write("chunk.luac", Lua51Chunk("ai.record('five one ran')"));
  AIModel* pHero = Model("Hero");
  AddFunction(pHero, "open", "function Hero.open(p) ai.record(pcall(dofile, p)) ai.record(pcall(loadfile, p)) end");
  ASSERT_TRUE(Stack().RegisterAIModel(pHero));
  for (std::string const& sPath : {oTemp.Path("secret.txt"), oTemp.Path("chunk.luac"), std::string("/etc/hostname")}) {
    gCalls.clear();
    EXPECT_TRUE(Call(pHero, "open", {Text(sPath.c_str())}));
    EXPECT_EQ(gCalls, std::vector<std::string>(2, "record:false|\"attempt to call a nil value\"")) << sPath;
  }
}

TEST_F(AIStackCallTest, CallStackDescriptionAppendsLevelsAndValues) {
  Stack().AddCallstackDescr(1, "Hero.onInit", '|');
  Stack().AddCallstackDescr(2, static_cast<char const*>(nullptr), '|');
  Stack().AddCallstackDescr(3, 1.5f, ':');
  EXPECT_STREQ(Stack().GetCallstackDescr().GetBuffer(), "|1|Hero.onInit|2|:3:1.500000");
  Handle oHandle;
  char aExpected[64];
  std::snprintf(aExpected, sizeof(aExpected), "|4|0x%" PRIxPTR, reinterpret_cast<std::uintptr_t>(&oHandle));
  Stack().ClearCallstackDescr();
  Stack().AddCallstackDescr(4, &oHandle, '|');
  EXPECT_STREQ(Stack().GetCallstackDescr().GetBuffer(), aExpected);
  Stack().ClearCallstackDescr();
  EXPECT_TRUE(Stack().GetCallstackDescr().IsEmpty());
}

}  // namespace
}  // namespace Veldra::EngineCore::AIStackTesting
