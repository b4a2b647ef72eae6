#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <stdexcept>

#include "HighLevel/AI/AIStackTesting.h"
#include "HighLevel/Scripting/AINativeAPI.h"
#include "HighLevel/Scripting/AINativeAPI_Registration.h"
#include "VoxX/VoxXSDK.h"

namespace Veldra::EngineCore::AIStackTesting {
namespace {

class AIStackRegistrationTest : public AIStackTest {
protected:
  // A function of the model whose body is the text (run as F.name()).
  void AddProbe(AIModel* pModel, char const* pBody) {
    AddFunction(pModel, "probe", "function " + std::string(pModel->GetLuaName().GetBuffer()) + ".probe() " + pBody + " end");
  }
};

// Folder/Enemy: namespace Folder, table globals.Folder.Enemy, a forwarder per variable and state,
// and the seven shortcuts.
TEST_F(AIStackRegistrationTest, AModelInAFolderGetsItsTableVariablesShortcutsAndStates) {
  AIModel* pEnemy = Model("Folder/Enemy");
  pEnemy->AddVariable("speed");
  pEnemy->AddVariable("life");
  AddState(pEnemy, "idle");
  AddProbe(pEnemy,
           "local E = Folder.Enemy local names = {'speed', 'life', 'idle', 'getObject', 'getUser', 'sendEvent', "
           "'postEvent', 'postStateChange', 'sendStateChange', 'setBaseVariable', 'probe'} "
           "for i = 1, 11 do ai.record(names[i], type(E[names[i]])) end");
  ASSERT_TRUE(Stack().RegisterAIModel(pEnemy));
  EXPECT_TRUE(Said("5:Registered AIModel 'Folder.Enemy'"));
  ASSERT_TRUE(Call(pEnemy, "probe"));
  ASSERT_EQ(gCalls.size(), 11u);
  for (std::string const& sCall : gCalls) EXPECT_NE(sCall.find("|\"function\""), std::string::npos) << sCall;
  for (std::string const& s : ResourceTesting::gResourceWarnings) ADD_FAILURE() << s;

  // A second model of the folder shares its table.
  AIModel* pBoss = Model("Folder/Boss");
  ASSERT_TRUE(Stack().RegisterAIModel(pBoss));
  gCalls.clear();
  ASSERT_TRUE(Call(pEnemy, "probe"));
  EXPECT_EQ(gCalls.size(), 11u);
}

// The glue passes its arguments on with "...", so a nil keeps its place.
TEST_F(AIStackRegistrationTest, GlueFunctionsPassNilArgumentsThrough) {
  AIModel* pEnemy = Model("Folder/Enemy");
  pEnemy->AddVariable("speed");
  AddState(pEnemy, "idle");
  ASSERT_TRUE(Stack().RegisterAIModel(pEnemy));
  EXPECT_TRUE(Call(pEnemy, "speed", {AIVariable(), Number(5)}));
  EXPECT_TRUE(Call(pEnemy, "idle", {AIVariable()}));
  EXPECT_TRUE(Call(pEnemy, "setBaseVariable", {AIVariable(), Text("v")}));
  EXPECT_EQ(gCalls, (std::vector<std::string>{"set:\"speed\"|nil|5", "sendStateChange:\"idle\"|nil",
                                              "setBaseVariable:nil|\"v\""}));
}

TEST_F(AIStackRegistrationTest, ASecondRegistrationWarnsAndUnregisteringGivesTheReferenceBack) {
  AIModel* pHero = Model("Hero");
  ASSERT_TRUE(Stack().RegisterAIModel(pHero));
  EXPECT_TRUE(Stack().IsAIModelRegistered(pHero));
  EXPECT_EQ(pHero->GetRefCount(), 2u);
  EXPECT_FALSE(Stack().RegisterAIModel(pHero));
  EXPECT_TRUE(Warned("5:Failed Registering AIModel 'Hero'"));
  EXPECT_EQ(pHero->GetRefCount(), 2u);
  Stack().UnregisterAIModel(pHero);
  EXPECT_TRUE(Said("5:Unregistered AIModel 'Hero'"));
  EXPECT_EQ(pHero->GetRefCount(), 1u);
  // A model the stack does not hold keeps its references.
  Stack().UnregisterAIModel(pHero);
  EXPECT_EQ(pHero->GetRefCount(), 1u);
}

// The root name stays registered, so the model's old table is reused and its scripts overwrite
// the old functions; a table left there by a script survives.
TEST_F(AIStackRegistrationTest, ReRegisteringAModelReusesItsRootTable) {
  AIModel* pHero = Model("Hero");
  AddProbe(pHero, "Hero.mark = (Hero.mark or 0) + 1 ai.record(Hero.mark)");
  ASSERT_TRUE(Stack().RegisterAIModel(pHero));
  ASSERT_TRUE(Call(pHero, "probe"));
  Stack().UnregisterAIModel(pHero);
  ASSERT_TRUE(Stack().RegisterAIModel(pHero));
  ASSERT_TRUE(Call(pHero, "probe"));
  EXPECT_EQ(gCalls, (std::vector<std::string>{"record:1", "record:2"}));
}

// The compiled chunks of the authoring tools and Lua text run side by side; the API functions a
// model's chunks name are registered with it, and nothing else of their package.
TEST_F(AIStackRegistrationTest, CompiledChunksAndTextBothRun) {
  AIModel* pSmoke = Model("Smoke");
  AddChunkHandler(pSmoke, "onInit", Lua50Fixture("model-smoke/Smoke_Handler_onInit.lub"));
  auto Text = [](char const* pName) {
    return LuaTestState::ReadFile(std::string(VOX_SHARED_FIXTURES) + "/lua50/model-smoke/Smoke_State_main_" + pName + ".lua");
  };
  AddState(pSmoke, "main", Text("onEnter"), Text("onLoop"), Text("onLeave"));
  // The probe's text does not name log.warning itself: texts count as naming what they spell out.
  AddProbe(pSmoke, "ai.record(type(log.message), type(log[\"warn\" .. \"ing\"]))");
  ASSERT_TRUE(Stack().RegisterAIModel(pSmoke));
  for (char const* pName : {"onInit", "main_onEnter", "main_onLoop", "main_onLeave", "probe"}) {
    EXPECT_TRUE(Call(pSmoke, pName)) << pName;
  }
  EXPECT_EQ(gCalls, (std::vector<std::string>{"message:\"Smoke.onInit\"", "message:\"Smoke.main_onEnter\"",
                                              "message:\"Smoke.main_onLoop\"", "message:\"Smoke.main_onLeave\"",
                                              "record:\"function\"|\"nil\""}));
}

// Each shared 5.0 fixture, run as a model's script in the stack, prints what a 5.0 interpreter printed.
TEST_F(AIStackRegistrationTest, TheSharedCompiledChunksRunInTheStack) {
  char const* const kPrinter =
      "print = function(...) local s = '' for i = 1, arg.n do "
      "if i > 1 then s = s .. '\\t' end s = s .. tostring(arg[i]) end ai.record(s) end";
  for (char const* pCase : {"closures", "coroutines", "for_generic", "for_numeric", "metatables", "tables", "varargs"}) {
    SCOPED_TRACE(pCase);
    gCalls.clear();
    std::string sModel = std::string("Case_") + pCase;
    AIModel* pModel = Model(sModel.c_str());
    // Functions run in name order: the printer first.
    AddFunction(pModel, "a", kPrinter);
    AddChunkFunction(pModel, "b", Lua50Fixture(std::string(pCase) + ".lub"));
    ASSERT_TRUE(Stack().RegisterAIModel(pModel));
    std::istringstream oExpected(LuaTestState::ReadFile(std::string(VOX_SHARED_FIXTURES) + "/lua50/" + pCase + ".out"));
    std::vector<std::string> aExpected;
    for (std::string sLine; std::getline(oExpected, sLine);) aExpected.push_back("record:\"" + sLine + "\"");
    EXPECT_EQ(gCalls, aExpected);
  }
  EXPECT_TRUE(ResourceTesting::gResourceWarnings.empty());
}

// A package registered whole: its functions, then its constants by type.
TEST_F(AIStackRegistrationTest, AWholePackageGetsItsConstantsByType) {
  ScriptAPIConstant oNumber{"kNumber", 1, {}, 0}, oText{"kText", 2, {}, 0}, oOther{"kOther", 7, {}, 0};
  float fNumber = 2.5f;
  std::memcpy(&oNumber.oValue.iBits, &fNumber, sizeof(fNumber));
  oText.oValue.pText = "hi";
  TestPackage oAI("ai", AIRecords(), {oNumber, oText, oOther, {nullptr, 1, {}, 0}});
  ScriptAPI oOtherAPI;
  oOtherAPI.RegisterPackage(&oAI);
  EXPECT_TRUE(Stack().LoadScriptAPI(&oOtherAPI));
  AIModel* pHero = Model("Hero");
  AddProbe(pHero, "ai.record(ai.kNumber, ai.kText, ai.kOther)");
  ASSERT_TRUE(Stack().RegisterAIModel(pHero));
  ASSERT_TRUE(Call(pHero, "probe"));
  EXPECT_EQ(gCalls, (std::vector<std::string>{"record:2.5|\"hi\"|nil"}));
  Stack().LoadScriptAPI(&oAPI);
}

// Native plug-ins --------------------------------------------------------------------------------

std::vector<std::string> gNativeCalls;

class TestPluginPackage : public VoxX::AIPackage {
public:
  TestPluginPackage(char const* pName, std::vector<VoxX::AIFunction> aFunctions, std::vector<VoxX::AIConstant> aConstants = {})
      : pName(pName), aFunctions(std::move(aFunctions)), aConstants(std::move(aConstants)) {}
  char const* GetName() const override { return pName; }
  unsigned int GetFunctionCount() const override { return static_cast<unsigned int>(aFunctions.size()); }
  unsigned int GetConstantCount() const override { return static_cast<unsigned int>(aConstants.size()); }
  VoxX::AIFunction const* GetFunctionAt(unsigned int i) const override { return &aFunctions[i]; }
  VoxX::AIConstant const* GetConstantAt(unsigned int i) const override { return &aConstants[i]; }

private:
  char const* pName;
  std::vector<VoxX::AIFunction> aFunctions;
  std::vector<VoxX::AIConstant> aConstants;
};

class TestEngineAPI : public VoxX::AIEngineAPI {
public:
  void RegisterCallback(unsigned int, VoxX::AICallback) override {}
};

class TestPlugin : public VoxX::Plugin {
public:
  explicit TestPlugin(std::vector<TestPluginPackage const*> aPackages, VoxX::AIEngineAPI* pAPI = nullptr)
      : aPackages(std::move(aPackages)), pAPI(pAPI) {}
  unsigned int GetSDKVersion() const override { return 0x10104; }
  void SetContentsDirectory(char const*) override {}
  VoxX::AIEngineAPI* GetEngineAPI() override { return pAPI; }
  unsigned int GetAIPackageCount() const override { return static_cast<unsigned int>(aPackages.size()); }
  VoxX::AIPackage const* GetAIPackageAt(unsigned int i) const override { return aPackages[i]; }

private:
  std::vector<TestPluginPackage const*> aPackages;
  VoxX::AIEngineAPI* pAPI;
};

std::string DescribeNative(VoxX::AIVariable const& oValue) {
  switch (oValue.iType) {
    case VoxX::AIVariable::kTypeNil: return "nil";
    case VoxX::AIVariable::kTypeNumber: return std::to_string(static_cast<int>(oValue.oValue.fNumber));
    case VoxX::AIVariable::kTypeString: return std::string("\"") + oValue.oValue.pString + "\"";
    case VoxX::AIVariable::kTypeBoolean: return oValue.oValue.bBoolean ? "true" : "false";
    case VoxX::AIVariable::kTypeHandle: return "h" + std::to_string(oValue.oValue.iHandle);
    default: return "?";
  }
}

template <int kTag>
int Native(int iCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults) {
  std::string sLine = "f" + std::to_string(kTag) + "(" + std::to_string(iCount) + "):";
  for (int i = 0; i < iCount; ++i) sLine += (i ? "|" : "") + DescribeNative(pArguments[i]);
  gNativeCalls.push_back(sLine);
  pResults[0].iType = VoxX::AIVariable::kTypeNumber;
  pResults[0].oValue.fNumber = kTag;
  pResults[1].iType = VoxX::AIVariable::kTypeString;
  pResults[1].oValue.pString = nullptr;
  pResults[2].iType = VoxX::AIVariable::kTypeHandle;
  pResults[2].oValue.iHandle = 3;
  pResults[3].iType = 0x55;  // ends the results
  return 5;
}

int ManyResults(int, VoxX::AIVariable const*, VoxX::AIVariable* pResults) {
  for (int i = 0; i < 32; ++i) {
    pResults[i].iType = VoxX::AIVariable::kTypeBoolean;
    pResults[i].oValue.bBoolean = 1;
  }
  return 40;
}

class AIStackPluginTest : public AIStackRegistrationTest {
protected:
  void SetUp() override {
    AIStackRegistrationTest::SetUp();
    gNativeCalls.clear();
  }

  TestPluginPackage oFirst{"pa", {{"f0", &Native<0>}, {"f1", &Native<1>}, {"f2", &Native<2>}}};
  TestPluginPackage oSecond{"pb", {{"a", &Native<3>}, {"b", &Native<4>}, {"many", &ManyResults}}};
  TestPluginPackage oUnnamed{"", {{"x", &Native<9>}}};
  TestPlugin oPluginA{{&oFirst, nullptr, &oUnnamed}};
  TestPlugin oPluginB{{&oSecond}};
};

// Plug-in functions are numbered in registration order across plug-ins; the scripts reach them
// through ai.callNativePluginFunction with that number.
TEST_F(AIStackPluginTest, PluginFunctionsAreNumberedAcrossPluginsAndCalledThroughTheAIPackage) {
  ASSERT_TRUE(Stack().RegisterNativePlugin(&oPluginA));
  ASSERT_TRUE(Stack().RegisterNativePlugin(&oPluginB));
  EXPECT_FALSE(Stack().RegisterNativePlugin(&oPluginA));
  EXPECT_EQ(Stack().GetNativePluginFunction(3), oSecond.GetFunctionAt(0));
  EXPECT_EQ(Stack().GetNativePluginFunction(4), oSecond.GetFunctionAt(1));
  EXPECT_EQ(Stack().GetNativePluginFunction(6), nullptr);

  AIModel* pHero = Model("Hero");
  AddProbe(pHero, "ai.record(pb.a(7, 'x', true, nil)) ai.record(pa.f1())");
  ASSERT_TRUE(Stack().RegisterAIModel(pHero));
  ASSERT_TRUE(Call(pHero, "probe"));
  EXPECT_EQ(gNativeCalls, (std::vector<std::string>{"f3(4):7|\"x\"|true|nil", "f1(0):"}));
  EXPECT_EQ(gCalls, (std::vector<std::string>{"record:3|\"\"|h3", "record:1|\"\"|h3"}));
}

TEST_F(AIStackPluginTest, APluginFunctionTakesAtMost32ArgumentsAndGives32Results) {
  ASSERT_TRUE(Stack().RegisterNativePlugin(&oPluginB));
  AIModel* pHero = Model("Hero");
  std::string sArguments = "1";
  for (int i = 2; i <= 40; ++i) sArguments += ", " + std::to_string(i);
  AddProbe(pHero,
           ("pb.a(" + sArguments + ") local function count(...) return arg.n end ai.record(count(pb.many()))").c_str());
  ASSERT_TRUE(Stack().RegisterAIModel(pHero));
  ASSERT_TRUE(Call(pHero, "probe"));
  ASSERT_EQ(gNativeCalls.size(), 1u);
  EXPECT_EQ(gNativeCalls[0].substr(0, 7), "f3(32):");
  EXPECT_EQ(gCalls, (std::vector<std::string>{"record:32"}));
}

TEST_F(AIStackPluginTest, PluginConstantsAndPackagesComeBackAfterReinit) {
  VoxX::AIConstant oSpeed{"kSpeed", 1, {}}, oName{"kName", 2, {}};
  oSpeed.oValue.fNumber = 4.5f;
  oName.oValue.pText = "fast";
  TestPluginPackage oConstants{"pc", {}, {oSpeed, oName, {"kNull", 2, {}}, {"kOther", 9, {}}}};
  TestPlugin oPlugin{{&oConstants, &oSecond}};
  ASSERT_TRUE(Stack().RegisterNativePlugin(&oPlugin));
  ASSERT_TRUE(Stack().Reinit());
  EXPECT_EQ(Stack().GetNativePluginFunction(0), oSecond.GetFunctionAt(0));
  EXPECT_EQ(Stack().GetNativePluginFunction(3), nullptr);
  AIModel* pHero = Model("Hero");
  AddProbe(pHero, "local function count(...) return arg.n end "
                  "ai.record(pc.kSpeed, pc.kName, pc.kNull, pc.kOther, count(pb.a()))");
  ASSERT_TRUE(Stack().RegisterAIModel(pHero));
  ASSERT_TRUE(Call(pHero, "probe"));
  EXPECT_EQ(gCalls, (std::vector<std::string>{"record:4.5|\"fast\"|\"\"|nil|3"}));
  Stack().UnregisterAllNativePlugins();
  EXPECT_EQ(Stack().GetNativePluginFunction(0), nullptr);
}

// The engine-function table is filled once per process: the first stack that loads it.
TEST_F(AIStackPluginTest, TheNativeAPIIsRegisteredOnceAndAPluginsTableWhenItIsRegistered) {
  static TestEngineAPI oKernelTable;
  EXPECT_TRUE(Stack().LoadNativeAPI(&oKernelTable));
  EXPECT_EQ(Stack().GetLoadedNativeAPI(), &oKernelTable);
  // The count is that of the engine's native callbacks built so far.
  AINativeAPI oCount;
  std::string const sRegistered = "5:Registered " + std::to_string(RegisterEngineCallbacks(&oCount)) + " native API functions";
  EXPECT_TRUE(Said(sRegistered)) << sRegistered;
  Game* pSecondGame = nullptr;
  ASSERT_TRUE(NewObject(pSecondGame));
  EXPECT_FALSE(pSecondGame->GetAIStack()->LoadNativeAPI(&oKernelTable));
  pSecondGame->Release();
  EXPECT_FALSE(Stack().LoadNativeAPI(nullptr));

  gMessages.clear();
  TestEngineAPI oPluginTable;
  TestPlugin oPlugin{{}, &oPluginTable};
  EXPECT_TRUE(Stack().RegisterNativePlugin(&oPlugin));
  EXPECT_TRUE(Said(sRegistered)) << sRegistered;
  Stack().UnregisterAllNativePlugins();
}

// Where a plug-in throws while the stack takes it: its second package, a function or a constant of
// it, or its engine-function table.
enum class ThrowAt { kNowhere, kSecondPackage, kFunction, kConstant, kEngineAPI };

class ThrowingPlugin : public VoxX::Plugin {
public:
  ThrowingPlugin(TestPluginPackage const* pFirst, TestPluginPackage const* pSecond) : pFirst(pFirst), pSecond(pSecond) {}
  unsigned int GetSDKVersion() const override { return 0x10104; }
  void SetContentsDirectory(char const*) override {}
  VoxX::AIEngineAPI* GetEngineAPI() override {
    Throw(ThrowAt::kEngineAPI);
    return nullptr;
  }
  unsigned int GetAIPackageCount() const override { return 2; }
  VoxX::AIPackage const* GetAIPackageAt(unsigned int i) const override {
    if (i == 0) {
      ++iAsked;
      return pFirst;
    }
    Throw(ThrowAt::kSecondPackage);
    return &oSecond;
  }

  ThrowAt eThrowAt = ThrowAt::kNowhere;
  mutable int iAsked = 0;  // registrations begun

private:
  // The second package as the stack sees it: its entries throw where the plug-in is told to.
  class Second : public VoxX::AIPackage {
  public:
    explicit Second(ThrowingPlugin const& oPlugin) : oPlugin(oPlugin) {}
    char const* GetName() const override { return oPlugin.pSecond->GetName(); }
    unsigned int GetFunctionCount() const override { return oPlugin.pSecond->GetFunctionCount(); }
    unsigned int GetConstantCount() const override { return oPlugin.pSecond->GetConstantCount(); }
    VoxX::AIFunction const* GetFunctionAt(unsigned int i) const override {
      if (i == 1) oPlugin.Throw(ThrowAt::kFunction);
      return oPlugin.pSecond->GetFunctionAt(i);
    }
    VoxX::AIConstant const* GetConstantAt(unsigned int i) const override {
      oPlugin.Throw(ThrowAt::kConstant);
      return oPlugin.pSecond->GetConstantAt(i);
    }

  private:
    ThrowingPlugin const& oPlugin;
  };

  void Throw(ThrowAt eWhere) const {
    if (eThrowAt == eWhere) throw std::runtime_error("plug-in failure");
  }

  TestPluginPackage const* pFirst;
  TestPluginPackage const* pSecond;
  Second oSecond{*this};
};

class AIStackFailingPluginTest : public AIStackPluginTest {
protected:
  // What the scripts see of the packages: px is the failing plug-in's own package, pb the one its
  // second package shares with plug-in B.
  std::string Probe() {
    gCalls.clear();
    gNativeCalls.clear();
    AIModel* pHero = Model(("Hero" + std::to_string(++iProbes)).c_str());
    AddProbe(pHero, "ai.record(type(px), type(pb.a), type(pb.y), pb.kY, pb.a and pb.a())");
    if (!Stack().RegisterAIModel(pHero) || !Call(pHero, "probe") || gCalls.size() != 1) return "no probe";
    return gCalls[0] + " " + (gNativeCalls.empty() ? "" : gNativeCalls[0]);
  }

  int iProbes = 0;
  VoxX::AIConstant oConstant{"kY", 1, {}};
  TestPluginPackage oOwn{"px", {{"x", &Native<5>}}};
  TestPluginPackage oShared{"pb", {{"y", &Native<6>}, {"z", &Native<7>}}, {oConstant}};
};

// A registration that fails part-way takes back all it did: the functions and constants it listed,
// its place in the plug-in list, the package tables it made, and the package table of the same name
// that it replaced. Nothing reaches the plug-in afterwards, neither a script nor a Reinit.
TEST_F(AIStackFailingPluginTest, ARegistrationThatThrowsLeavesNoTrace) {
  TestEngineAPI oTable;
  for (ThrowAt eWhere : {ThrowAt::kSecondPackage, ThrowAt::kFunction, ThrowAt::kConstant, ThrowAt::kEngineAPI}) {
    SCOPED_TRACE(static_cast<int>(eWhere));
    ASSERT_TRUE(Stack().RegisterNativePlugin(&oPluginB));
    std::string const sBefore = Probe();
    EXPECT_EQ(sBefore, "record:\"nil\"|\"function\"|\"nil\"|nil|3 f3(0):");
    ThrowingPlugin oPlugin(&oOwn, &oShared);
    oPlugin.eThrowAt = eWhere;
    EXPECT_FALSE(Stack().RegisterNativePlugin(&oPlugin));
    EXPECT_EQ(Stack().GetNativePluginFunction(3), nullptr);
    EXPECT_EQ(Probe(), sBefore);
    ASSERT_TRUE(Stack().Reinit());
    EXPECT_EQ(oPlugin.iAsked, 1);
    EXPECT_EQ(Probe(), sBefore);
    // Not listed: once it behaves, it registers as a new plug-in.
    oPlugin.eThrowAt = ThrowAt::kNowhere;
    ASSERT_TRUE(Stack().RegisterNativePlugin(&oPlugin));
    EXPECT_EQ(Stack().GetNativePluginFunction(3), oOwn.GetFunctionAt(0));
    EXPECT_EQ(Probe(), "record:\"table\"|\"nil\"|\"function\"|0|nil ");
    Stack().UnregisterAllNativePlugins();
    ASSERT_TRUE(Stack().Reinit());
  }
}

// A listed plug-in that throws while Reinit registers its packages again is caught there, every
// time: its packages are left out of the new state, the other plug-ins' are in, and it stays listed
// so that a later Reinit tries it again.
TEST_F(AIStackFailingPluginTest, APluginThatThrowsInReinitIsCaughtEveryTime) {
  ThrowingPlugin oPlugin(&oOwn, &oShared);
  ASSERT_TRUE(Stack().RegisterNativePlugin(&oPlugin));
  ASSERT_TRUE(Stack().RegisterNativePlugin(&oPluginB));
  oPlugin.eThrowAt = ThrowAt::kConstant;
  for (int i = 0; i < 3; ++i) {
    ResourceTesting::gResourceWarnings.clear();
    ASSERT_TRUE(Stack().Reinit());
    EXPECT_EQ(oPlugin.iAsked, 2 + i);
    EXPECT_TRUE(Warned("5:Could not register the script packages of a native plugin"));
    EXPECT_EQ(Stack().GetNativePluginFunction(0), oSecond.GetFunctionAt(0));
    EXPECT_EQ(Probe(), "record:\"nil\"|\"function\"|\"nil\"|nil|3 f3(0):");
  }
  oPlugin.eThrowAt = ThrowAt::kNowhere;
  ASSERT_TRUE(Stack().Reinit());
  EXPECT_EQ(Stack().GetNativePluginFunction(0), oOwn.GetFunctionAt(0));
  EXPECT_EQ(Probe(), "record:\"table\"|\"function\"|\"nil\"|nil|3 f3(0):");
  Stack().UnregisterAllNativePlugins();
}

// Without a running game the gate calls nothing.
TEST_F(AIStackPluginTest, TheGateCallsNothingWithoutARunningGame) {
  ASSERT_TRUE(Stack().RegisterNativePlugin(&oPluginB));
  AIModel* pHero = Model("Hero");
  AddProbe(pHero, "local function count(...) return arg.n end ai.record(count(pb.a(1)))");
  ASSERT_TRUE(Stack().RegisterAIModel(pHero));
  Kernel::GetInstance()->SetCurrentGame(nullptr);
  ASSERT_TRUE(Call(pHero, "probe"));
  EXPECT_TRUE(gNativeCalls.empty());
  EXPECT_EQ(gCalls, (std::vector<std::string>{"record:0"}));
}

}  // namespace
}  // namespace Veldra::EngineCore::AIStackTesting
