// Temporary handles whose item goes away during the call that holds them: each block of
// Scripts/HandleLifetime.lua makes handles, frees or replaces what they name in one way a script can
// (the table kFreePaths lists them), then hands each stale handle to the `stale` package. That calls every binding whose first parameter is of that kind (found by the
// parameter names of the registered records) with the stale handle, between two calls with a number
// that names no entry, as a script does, then the engine-function slot of the same name as a plug-in
// does: each stale call must answer what an invalid handle's call answers, and the sanitizers must
// see no freed memory touched.
//
// Some kinds cannot go stale within a call, and their rows say so: server and session handles hold
// name keys (a key naming no server answers as an invalid handle); a destroyed runtime object and a
// replaced scene go at the end of the frame, so their handles still name live items, which must
// answer without fault. Users leave, and the game destroys objects, between frames only; the test
// makes a user leave and destroys an object during the call from the C++ side, for the items that go
// with them.

#include <gtest/gtest.h>
#include <lauxlib.h>
#include <lua.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "HighLevel/AI/AIStack.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Scripting/NativeCallbackTesting.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXPixelMap.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

// A number no entry of the handle table reaches during the test.
constexpr unsigned int kInvalidNumber = 0x7FFFFFF0u;
// The second local user, who leaves during the call.
constexpr unsigned int kLeavingUserID = 78;

// The first parameter names of each kind, as the records write them.
std::map<std::string, std::set<std::string>> const kParameterNames = {
    {"object", {"hObject", "hCamera"}}, {"user", {"hUser"}},         {"scene", {"hScene"}},
    {"component", {"hComponent"}},      {"action", {"hAction"}},     {"timer", {"hTimer"}},
    {"table", {"hTable"}},              {"server", {"hServer"}},     {"session", {"hSession"}},
    {"hashtable", {"hHashTable"}},      {"xml", {"hXML"}},           {"element", {"hXMLElement"}},
    {"attribute", {"hXMLAttribute"}},   {"pixelmap", {"hPixelMap"}}, {"mesh", {"hMesh"}},
};

// The calls made for each kind, so that the test sees every kind reached its bindings.
std::map<std::string, int> gCalls;
// What the test holds until the script lets it go, by name.
std::map<std::string, Resource*> gHeld;
Game* gGame = nullptr;

std::vector<std::string> SplitParameters(char const* pNames) {
  std::vector<std::string> aNames;
  std::string sName;
  for (char const* p = pNames ? pNames : "";; ++p) {
    if (*p == ',' || *p == '\0') {
      std::size_t const iStart = sName.find_first_not_of(' ');
      std::size_t const iEnd = sName.find_first_of(" =", iStart == std::string::npos ? 0 : iStart);
      if (iStart != std::string::npos) aNames.push_back(sName.substr(iStart, iEnd == std::string::npos ? iEnd : iEnd - iStart));
      sName.clear();
      if (*p == '\0') return aNames;
    } else {
      sName += *p;
    }
  }
}

bool Prefixed(std::string const& sName, char c) { return sName.size() > 1 && sName[0] == c && std::isupper(static_cast<unsigned char>(sName[1])); }

// One argument of the call, by its parameter's name: every handle parameter gets the handle under
// test, texts a short text, flags true, indices 0 and other numbers 1.
enum class Argument { kHandle, kText, kBoolean, kZero, kOne, kNone };
Argument ArgumentFor(std::string const& sName) {
  if (sName == "...") return Argument::kNone;
  if (Prefixed(sName, 'h')) return Argument::kHandle;
  if (Prefixed(sName, 's')) return Argument::kText;
  if (Prefixed(sName, 'b')) return Argument::kBoolean;
  if (sName.find("Index") != std::string::npos) return Argument::kZero;
  return Argument::kOne;
}

// The script side's answer as one text: an error, or the results with handles told only from nil.
std::string ScriptAnswer(lua_State* L, lua_CFunction pBinding, std::vector<Argument> const& aArguments, unsigned int iHandle) {
  int const iBase = lua_gettop(L);
  lua_pushcfunction(L, pBinding);
  int iCount = 0;
  for (Argument e : aArguments) {
    switch (e) {
      case Argument::kHandle: lua_pushlightuserdata(L, reinterpret_cast<void*>(static_cast<std::uintptr_t>(iHandle))); break;
      case Argument::kText: lua_pushstring(L, "a"); break;
      case Argument::kBoolean: lua_pushboolean(L, 1); break;
      case Argument::kZero: lua_pushnumber(L, 0); break;
      case Argument::kOne: lua_pushnumber(L, 1); break;
      case Argument::kNone: continue;
    }
    ++iCount;
  }
  std::string sAnswer;
  if (lua_pcall(L, iCount, LUA_MULTRET, 0) != 0) {
    sAnswer = std::string("raised ") + (lua_isstring(L, -1) ? lua_tostring(L, -1) : "an error");
  } else {
    for (int i = iBase + 1; i <= lua_gettop(L); ++i) {
      sAnswer += (i > iBase + 1 ? ", " : "");
      sAnswer += lua_type(L, i) == LUA_TLIGHTUSERDATA ? std::string("a handle") : Describe(L, i);
    }
  }
  lua_settop(L, iBase);
  return "(" + sAnswer + ")";
}

// The same through the kernel's engine-function table; texts are copied before the next call.
std::string NativeAnswer(VoxX::AICallback pCallback, std::vector<Argument> const& aArguments, unsigned int iHandle) {
  using namespace NativeTesting;
  Values aIn;
  for (Argument e : aArguments) {
    switch (e) {
      case Argument::kHandle: aIn.push_back(HandleValue(iHandle)); break;
      case Argument::kText: aIn.push_back(Text("a")); break;
      case Argument::kBoolean: aIn.push_back(Boolean(true)); break;
      case Argument::kZero: aIn.push_back(Number(0.0f)); break;
      case Argument::kOne: aIn.push_back(Number(1.0f)); break;
      case Argument::kNone: break;
    }
  }
  NativeTesting::Value aOut[16] = {};
  int const iCount = pCallback(static_cast<int>(aIn.size()), aIn.data(), aOut);
  if (iCount < 0 || iCount > 16) return "(" + std::to_string(iCount) + " results)";
  std::string sAnswer;
  for (int i = 0; i < iCount; ++i) {
    sAnswer += (i ? ", " : "");
    sAnswer += aOut[i].iType == NativeTesting::Value::kTypeHandle ? (aOut[i].oValue.iHandle ? "a handle" : "h0") : NativeTesting::Describe(aOut[i]);
  }
  return "(" + sAnswer + ")";
}

VoxX::AICallback NativeSlot(std::string const& sName) {
  AINativeAPI const* pTable = Kernel::GetInstance()->GetAINativeAPI();
  for (unsigned int i = 0; pTable && i < VoxX::kEngineFunctionCount; ++i) {
    if (sName == VoxX::kEngineFunctionNames[i]) return pTable->GetCallback(i);
  }
  return nullptr;
}

// Every binding and slot whose first parameter is of the kind, with the script's handle and with the
// invalid number; bCompare: the answers must agree.
void CallEveryFunction(lua_State* L, unsigned int iHandle, std::string const& sKind, bool bCompare) {
  std::string const sWhere = Where(L, 1);
  auto const oNames = kParameterNames.find(sKind);
  if (oNames == kParameterNames.end()) {
    Fail(sWhere, sKind, "no such kind");
    return;
  }
  ScriptAPI const* pAPI = Kernel::GetInstance()->GetAIScriptAPI();
  for (unsigned int p = 0; p < pAPI->GetPackageCount(); ++p) {
    ScriptAPIPackage const* pPackage = pAPI->GetPackageAt(p);
    for (unsigned int f = 0; f < pPackage->GetFunctionCount(); ++f) {
      ScriptAPIFunction const* pFunction = pPackage->GetFunctionAt(f);
      if (!pFunction->pName || !pFunction->pFunction) continue;
      std::vector<std::string> const aNames = SplitParameters(pFunction->pParameterNames);
      if (aNames.empty() || !oNames->second.count(aNames[0])) continue;
      std::vector<Argument> aArguments;
      for (std::string const& sName : aNames) aArguments.push_back(ArgumentFor(sName));
      std::string const sName = std::string(pPackage->GetName()) + "." + pFunction->pName;
      ++gCalls[sKind];
      // The stale call between two with the invalid number: a function that works on the current
      // user's items whatever its handle (hud.newComponent) changes what the next call answers, and
      // the stale call must answer as one of its neighbours.
      auto Compare = [&](char const* pSide, auto fAnswer) {
        std::string const sBefore = fAnswer(kInvalidNumber);
        std::string const sStale = fAnswer(iHandle);
        std::string const sAfter = fAnswer(kInvalidNumber);
        if (bCompare && sStale != sBefore && sStale != sAfter) {
          Fail(sWhere, sKind, sName + " from " + pSide + " answers " + sStale + ", with an invalid handle " + sBefore + " then " + sAfter);
        }
      };
      Compare("a script", [&](unsigned int iNumber) { return ScriptAnswer(L, pFunction->pFunction, aArguments, iNumber); });
      if (VoxX::AICallback pCallback = NativeSlot(sName)) {
        Compare("a plug-in", [&](unsigned int iNumber) { return NativeAnswer(pCallback, aArguments, iNumber); });
      }
    }
  }
}

// stale.check ( h, sKind ): h names an item that is gone; every function of its kind answers as for
// an invalid handle.
int Check(lua_State* L) {
  CallEveryFunction(L, static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(lua_touserdata(L, 1))), lua_tostring(L, 2), true);
  return 0;
}

// stale.live ( h, sKind ): h still names a live item (its going is deferred); every function of its
// kind answers without fault.
int Live(lua_State* L) {
  CallEveryFunction(L, static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(lua_touserdata(L, 1))), lua_tostring(L, 2), false);
  return 0;
}

// stale.key ( kKind, nKey ): a handle of that kind holding the key, as the network bindings make them.
int Key(lua_State* L) {
  AIStack* pStack = gGame->GetAIStack();
  unsigned int const iNumber = pStack->CreateTemporaryHandle(static_cast<unsigned int>(lua_tonumber(L, 1)),
                                                             reinterpret_cast<void*>(static_cast<std::uintptr_t>(lua_tonumber(L, 2))));
  lua_pushlightuserdata(L, reinterpret_cast<void*>(static_cast<std::uintptr_t>(iNumber)));
  return 1;
}

// stale.release ( sName ): the test lets go of the resource, so that what the script gave it to holds
// the last reference.
int Release(lua_State* L) {
  auto oFound = gHeld.find(lua_isstring(L, 1) ? lua_tostring(L, 1) : "");
  if (oFound == gHeld.end()) return 0;
  oFound->second->Release();
  gHeld.erase(oFound);
  return 0;
}

// stale.leave ( ): the second user leaves, as a network or front-end user does between frames, here
// during the call, with its HUD tree.
int Leave(lua_State*) {
  gGame->DestroyPlayer(kLeavingUserID);
  return 0;
}

// stale.destroy ( hObject ): the runtime object is destroyed at once, as the game does at the end of
// the frame, here during the call.
int Destroy(lua_State* L) {
  if (auto* pObject = static_cast<Object*>(ScriptBinding::ReadHandle(L, 1, Handle::kKindObject))) {
    gGame->DestroyRuntimeObject(pObject->GetID(), false, true);
  }
  return 0;
}

class StalePackage : public ScriptAPIPackage {
public:
  char const* GetName() const override { return "stale"; }
  unsigned int GetFunctionCount() const override { return sizeof(kFunctions) / sizeof(kFunctions[0]); }
  unsigned int GetConstantCount() const override { return 0; }
  ScriptAPIFunction const* GetFunctionAt(unsigned int i) const override { return &kFunctions[i]; }
  ScriptAPIConstant const* GetConstantAt(unsigned int) const override { return nullptr; }

private:
  static constexpr ScriptAPIFunction kFunctions[] = {
      {"check", &Check, "", "", "", 0}, {"live", &Live, "", "", "", 0},   {"key", &Key, "", "", "", 0},
      {"release", &Release, "", "", "", 0}, {"leave", &Leave, "", "", "", 0},
      {"destroy", &Destroy, "", "", "", 0},
  };
};

StalePackage gStalePackage;

// One way an item goes: the script's block that takes it (a function of Scripts/HandleLifetime.lua)
// and the kinds of the handles it then checks.
struct FreePath {
  char const* pBlock;
  std::set<std::string> aKinds;
};

// Test names and messages show the block.
void PrintTo(FreePath const& oPath, std::ostream* pStream) { *pStream << oPath.pBlock; }

std::vector<FreePath> const kFreePaths = {
    // object.removeAIModel on another object: its instance's table, hash table and XML variables.
    {"variables", {"table", "hashtable", "xml", "element", "attribute"}},
    // this.xDoc ( y ): the document copied over the variable's.
    {"assigned", {"element", "attribute"}},
    // xml.empty, xml.createFromString.
    {"emptied", {"element", "attribute"}},
    // xml.removeElementChild, removeElementChildAt, removeElementAttribute, removeElementAttributeAt.
    {"removed", {"element", "attribute"}},
    // hud.destroyComponent on a component and on its container, hud.destroyAction, hud.destroyTimer.
    {"hud", {"component", "action", "timer"}},
    // The pixel map of a destroyed component, and of a component whose container was destroyed.
    {"pixelmap", {"pixelmap"}},
    // shape.createRuntimeMesh a second time.
    {"mesh", {"mesh"}},
    // application.forceResourceToStayLoaded ( ..., false ) on the last holder of a mesh and a pixel map.
    {"forced", {"mesh", "pixelmap"}},
    // The user leaves with its HUD tree (from the C++ side: users leave between frames).
    {"user", {"user", "component", "action", "timer", "pixelmap"}},
    // A runtime object destroyed during the call (from the C++ side) with its runtime mesh.
    {"destroyed", {"object", "mesh"}},
    // Server and session handles hold keys: one naming no server or session.
    {"keys", {"server", "session"}},
    // scene.destroyRuntimeObject and application.setCurrentUserScene: both wait for the frame's end.
    {"deferred", {"object", "scene"}},
};

class HandleLifetimeTest : public ScriptGameTest, public ::testing::WithParamInterface<FreePath> {
protected:
  void TearDown() override {
    for (auto const& [sName, p] : gHeld) p->Release();
    gHeld.clear();
    gGame = nullptr;
    ScriptGameTest::TearDown();
  }
};

TEST_P(HandleLifetimeTest, HandlesOnItemsFreedDuringTheCallAnswerAsInvalidOnes) {
  ModelRecipe oRecipe({{"onInit", "HandleLifetime.lua"}},
                      {{"tList", AIVariable::kTypeTable},
                       {"htHash", AIVariable::kTypeHashTable},
                       {"xDoc", AIVariable::kTypeXML},
                       {"xOther", AIVariable::kTypeXML}},
                      {"Level", "Other"});
  ASSERT_NO_FATAL_FAILURE(Author(oRecipe));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_TRUE(oKernel.GetAIScriptAPI()->RegisterPackage(&gStalePackage));
  gValues["block"] = GetParam().pBlock;
  // Pixel maps keep their pixels in a texture of the device.
  ASSERT_TRUE(oKernel.GetGraphicsDevice()->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
  ResourceFactory* pFactory = oKernel.GetResourceFactory();
  gHeld["Grid"] = pFactory->CreatePersistantResource(Resource::kTypeMesh, "Grid");
  ASSERT_NE(gHeld["Grid"], nullptr);
  for (char const* pName : {"Canvas", "Canvas2", "Canvas3", "Canvas4"}) {
    auto* pCanvas = static_cast<GFXPixelMap*>(pFactory->CreatePersistantResource(Resource::kTypePixelMap, pName));
    ASSERT_NE(pCanvas, nullptr);
    gHeld[pName] = pCanvas;
    ASSERT_TRUE(pCanvas->Resize(8, 4));
  }
  ASSERT_NO_FATAL_FAILURE(Start());
  gGame = pGame;
  ASSERT_NE(pGame->CreatePlayer(kLeavingUserID, 0, 0), nullptr);
  AddRuntimeObject();  // 1: gets the model whose variables go
  AddRuntimeObject();  // 2: gets two runtime meshes
  AddRuntimeObject();  // 3: destroyed, by the script or at once
  gCalls.clear();
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  for (std::string const& sKind : GetParam().aKinds) EXPECT_GT(gCalls[sKind], 0) << sKind << " reached no binding";
}

INSTANTIATE_TEST_SUITE_P(EveryFreePath, HandleLifetimeTest, ::testing::ValuesIn(kFreePaths),
                         [](::testing::TestParamInfo<FreePath> const& oInfo) { return std::string(oInfo.param.pBlock); });

// Every handle parameter name that starts a record is one of a kind's, and every kind is checked by
// some path: a new handle parameter name, or a kind without a path, shows here.
using HandleLifetimeKindsTest = KernelTesting::KernelTest;

TEST_F(HandleLifetimeKindsTest, EveryFirstHandleParameterHasAKindAndEveryKindAFreePath) {
  ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
  std::set<std::string> aKnown;
  for (auto const& [sKind, oNames] : kParameterNames) aKnown.insert(oNames.begin(), oNames.end());
  ScriptAPI const* pAPI = oKernel.GetAIScriptAPI();
  for (unsigned int p = 0; p < pAPI->GetPackageCount(); ++p) {
    ScriptAPIPackage const* pPackage = pAPI->GetPackageAt(p);
    for (unsigned int f = 0; f < pPackage->GetFunctionCount(); ++f) {
      ScriptAPIFunction const* pFunction = pPackage->GetFunctionAt(f);
      std::vector<std::string> const aNames = SplitParameters(pFunction->pParameterNames);
      if (!aNames.empty() && Prefixed(aNames[0], 'h')) {
        EXPECT_TRUE(aKnown.count(aNames[0])) << pPackage->GetName() << "." << (pFunction->pName ? pFunction->pName : "") << ": " << aNames[0];
      }
    }
  }
  for (auto const& [sKind, oNames] : kParameterNames) {
    bool bFound = false;
    for (FreePath const& oPath : kFreePaths) bFound = bFound || oPath.aKinds.count(sKind) > 0;
    EXPECT_TRUE(bFound) << sKind;
  }
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
