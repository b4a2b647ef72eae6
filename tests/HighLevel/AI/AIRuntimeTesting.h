#pragma once
// What the AI instance, controller and message tests share: a running kernel over a fresh work
// folder with a current game of its factory, whose AI stack knows the tests' ai package (warnings
// recorded, every block given back), objects and scenes of that game, and models whose members
// record their calls.
//
// A member made here has a script whose body calls ai.run with the member's key ("Hero.onInit",
// "Hero.Idle_onEnter") and its arguments; the call is recorded with its arguments, then the action
// given for the key, if any, runs (an action answering false raises a script error). Members made
// without a body are marked empty, so the engine never calls them. The game's AI stack is the real
// one: models register on their first call and their scripts run in its script state.

#include <gtest/gtest.h>
#include <lauxlib.h>
#include <lua.h>

#include <cinttypes>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HighLevel/AI/AIController.h"
#include "HighLevel/AI/AIInstance.h"
#include "HighLevel/AI/AIModel.h"
#include "HighLevel/AI/AIStack.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GameFactory.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/AI/AIStackTesting.h"
#include "HighLevel/Scripting/AI/AIScriptAPI_AI.h"
#include "HighLevel/Scripting/Script.h"
#include "HighLevel/Scripting/ScriptAPI.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "Kernel/Kernel.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Resource/TestKinds.h"
#include "Support/GameFiles.h"
#include "Support/SceneFiles.h"
#include "Support/TempFolder.h"

namespace Veldra::EngineCore::AIRuntimeTesting {

// What a member does besides being recorded; false stands for a script error.
using Action = std::function<bool()>;

inline std::vector<std::string> gCalls;
inline std::map<std::string, Action> gActions;
inline std::vector<std::string> gWarnings;

// "nil", "true", "1.5", "\"text\"", "object 7" (an object handle, by the object's ID) ...
inline std::string Describe(lua_State* L, int iIndex) {
  char aText[64];
  switch (lua_type(L, iIndex)) {
    case LUA_TNIL: return "nil";
    case LUA_TBOOLEAN: return lua_toboolean(L, iIndex) ? "true" : "false";
    case LUA_TNUMBER: std::snprintf(aText, sizeof aText, "%.10g", lua_tonumber(L, iIndex)); return aText;
    case LUA_TSTRING: return "\"" + std::string(lua_tostring(L, iIndex)) + "\"";
    case LUA_TLIGHTUSERDATA: {
      auto iNumber = static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(lua_touserdata(L, iIndex)));
      Game* pCurrent = Kernel::GetInstance()->GetCurrentGame();
      Handle* pHandle = pCurrent ? pCurrent->GetAIStack()->GetTemporaryHandle(iNumber) : nullptr;
      if (!pHandle || pHandle->GetFlags() != Handle::kKindObject) return "bad handle";
      return "object " + std::to_string(static_cast<Object*>(pHandle->GetValue())->GetID());
    }
    default: return lua_typename(L, lua_type(L, iIndex));
  }
}

// Records the call and runs its action; what the action answers.
inline bool RunMember(lua_State* L) {
  std::string sKey = lua_isstring(L, 1) ? lua_tostring(L, 1) : "?";
  std::string sLine = sKey;
  int iCount = lua_gettop(L);
  if (iCount > 1) {
    sLine += "(";
    for (int i = 2; i <= iCount; ++i) sLine += (i > 2 ? "," : "") + Describe(L, i);
    sLine += ")";
  }
  gCalls.push_back(sLine);
  auto it = gActions.find(sKey);
  return it == gActions.end() || it->second();
}

// ai.run: no C++ object is alive when the error is raised.
inline int RunBinding(lua_State* L) {
  if (!RunMember(L)) return luaL_error(L, "failed as the test asked");
  return 0;
}

// The `ai` package with ai.run added: it is registered whole in every state, so scripts reach it
// whether or not their byte code was scanned for the functions they use.
inline std::vector<ScriptAPIFunction> AIWithRun() {
  std::vector<ScriptAPIFunction> aRecords = AIStackTesting::AIRecords();
  aRecords.push_back({"run", &RunBinding, "", "sKey", "", 0});
  return aRecords;
}

inline void RecordWarning(int iCategory, char const* pText) {
  gWarnings.push_back(std::to_string(iCategory) + ":" + pText);
  ResourceTesting::RecordResourceWarning(iCategory, pText);
}

// A controller made and read by its owner in the engine, opened to the tests.
class OpenController : public AIController {
public:
  using AIController::Load;
  using AIController::Save;
};

class AIRuntimeTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    gCalls.clear();
    gActions.clear();
    gWarnings.clear();
    // Made before the counters' baseline: it lives as long as the fixture.
    oAPI.RegisterPackage(&oAIPackage);
    KernelTest::SetUp();
    ASSERT_TRUE(oTemp.IsValid());
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    oKernel.SetWorkPath((oTemp.Root() + "/").c_str());
    Log::SetWarningCallback(&RecordWarning);
    oTemp.MakeFolder("Resources/AIModels");
    oTemp.MakeFolder("Resources/Scripts");
    GameFiles::WriteEmptyGame(oTemp, "Game");
    pGame = oKernel.GetGameFactory()->GetGame("Game");
    ASSERT_NE(pGame, nullptr);
    ASSERT_NE(pGame->GetMessageManager(), nullptr);
    ASSERT_NE(pGame->GetAIStack(), nullptr);
    pGame->GetAIStack()->LoadScriptAPI(&oAPI);
    MakeCurrent();
  }
  void TearDown() override {
    oKernel.SetCurrentGame(nullptr);
    for (Object* pObject : aObjects) pObject->Release();
    aObjects.clear();
    if (pGame) pGame->Release();
    pGame = nullptr;
    for (AIModel* pModel : aModels) pModel->Release();
    aModels.clear();
    gActions.clear();
    oKernel.SetLastAIErrorScript(nullptr);
    KernelTest::TearDown();
  }

  // The game's operations make it current only while they run; the tests keep it current.
  void MakeCurrent() { Kernel::GetInstance()->SetCurrentGame(pGame); }

  // A model of the fixture's (released at the end); members are added below.
  AIModel* Model(char const* pName) {
    auto* pModel = static_cast<AIModel*>(oKernel.GetResourceFactory()->CreatePersistantResource(Resource::kTypeAIModel, pName));
    EXPECT_NE(pModel, nullptr);
    if (pModel) aModels.push_back(pModel);
    return pModel;
  }
  static std::string Key(AIModel* pModel, std::string const& sMember) {
    return std::string(pModel->GetLuaName().GetBuffer()) + "." + sMember;
  }
  static std::string Body(std::string const& sKey, bool bArguments) {
    return "ai.run ( \"" + sKey + (bArguments ? "\", ... )" : "\" )");
  }
  // A handler that records its calls (and runs the action); bEmpty makes one the engine skips.
  void Handler(AIModel* pModel, char const* pName, Action oAction = nullptr, bool bCustom = false, bool bEmpty = false) {
    std::string sKey = Key(pModel, pName);
    ASSERT_TRUE(pModel->AddHandler(pName, "...", bCustom, "", bEmpty ? "" : Body(sKey, true).c_str()));
    if (oAction) gActions[sKey] = oAction;
    pModel->Optimize();
  }
  // A state whose procedures record their calls; those named in sEmpty ("enter", "loop", "leave")
  // are made empty.
  void State(AIModel* pModel, char const* pName, std::string const& sEmpty = "") {
    std::string sEnter = Key(pModel, std::string(pName) + "_onEnter");
    std::string sLoop = Key(pModel, std::string(pName) + "_onLoop");
    std::string sLeave = Key(pModel, std::string(pName) + "_onLeave");
    ASSERT_TRUE(pModel->AddState(pName, "", sEmpty.find("enter") != std::string::npos ? "" : Body(sEnter, false).c_str(),
                                 sEmpty.find("loop") != std::string::npos ? "" : Body(sLoop, false).c_str(),
                                 sEmpty.find("leave") != std::string::npos ? "" : Body(sLeave, false).c_str()));
    pModel->Optimize();
  }
  void Initial(AIModel* pModel, char const* pState) {
    unsigned int iIndex;
    ASSERT_TRUE(pModel->GetStateIndex(pState, iIndex));
    pModel->SetStateAsInitial(iIndex);
  }
  static void On(AIModel* pModel, std::string const& sMember, Action oAction) { gActions[Key(pModel, sMember)] = oAction; }

  // Objects of the game: in a loaded scene of that name (referenced by the game), active, with an
  // AI controller.
  Scene* MakeScene(char const* pName) {
    oTemp.Write(std::string("Scenes/") + pName + ".scn", SceneFiles::EmptyScene());
    pGame->AddReferencedScene(pName, 0);
    Scene* pScene = pGame->GetReferencedScene(String(pName));
    EXPECT_TRUE(pScene && pScene->Load());
    return pScene;
  }
  Object* MakeObject(unsigned int iObjectID, Scene* pScene) {
    Object* pObject = oKernel.GetObjectFactory()->CreateObject(0u, iObjectID);
    aObjects.push_back(pObject);
    pObject->SetActive(true);
    EXPECT_TRUE(pObject->CreateAIController());
    if (pScene) {
      EXPECT_TRUE(pScene->RestoreObject(pObject));
    }
    return pObject;
  }
  static AIController& AI(Object* pObject) { return *pObject->GetAIController(); }

  // The bytes a writer puts in a stream, and a reader run over given bytes.
  std::string Saved(std::function<void(File&)> const& oWriter) const {
    File oFile;
    oFile.OpenForSave(String(oTemp.Path("saved.bin").c_str()));
    oWriter(oFile);
    Buffer const& oData = oFile.GetStream();
    std::string sBytes(reinterpret_cast<char const*>(oData.GetDataAt(0)), oData.GetDataSize());
    oFile.Close();
    return sBytes;
  }
  // Each read has a file of its own: the kernel's file manager keeps what was read in its cache.
  void Loaded(std::string const& sBytes, std::function<void(File&)> const& oReader) {
    std::string sName = "loaded" + std::to_string(iLoadedFiles++) + ".bin";
    oTemp.Write(sName, sBytes);
    File oFile;
    ASSERT_TRUE(oFile.OpenForLoad(String(oTemp.Path(sName).c_str())));
    oReader(oFile);
    oFile.Close();
  }

  AIStackTesting::TestPackage oAIPackage{"ai", AIWithRun()};
  ScriptAPI oAPI;
  Testing::TempFolder oTemp;
  Game* pGame = nullptr;
  std::vector<AIModel*> aModels;
  std::vector<Object*> aObjects;  // one reference each
  unsigned int iLoadedFiles = 0;
};

using Calls = std::vector<std::string>;

}  // namespace Veldra::EngineCore::AIRuntimeTesting
