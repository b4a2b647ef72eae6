#pragma once
// The harness of the script package tests: a game whose current user runs one AI model, "Tester",
// whose scripts are Lua texts kept beside the tests (Scripts/). The engine's savers write the model
// and the game, vox-pack packs them, and a fresh kernel opens the pack and runs the game headless at
// a fixed frame time, so that delays and frame times are exact.
//
// The scripts check themselves through the `test` package, which exists in the test build only:
//   test.eq ( actual, expected [, label] )   numbers compared as 32-bit floats, the rest by identity
//   test.near ( actual, expected, tolerance [, label] )
//   test.ok ( condition [, label] )
//   test.done ( )                            the script reached its end
//   test.row ( f, { arguments }, expected... ) a row of a table: the function, its arguments and every
//                                            result it must push (their count included)
//   test.run ( rows )                        calls each row's function and compares
//   test.approx ( value, tolerance )         an expected number within the tolerance
//   test.any ( kind )                        an expected value of that Lua type ("number", "userdata")
//   test.object ( n )                        a handle on the n-th object the C++ side made (from 1)
//   test.handle ( n )                        a light user value of n: a handle number of the test's making
//   test.value ( name )                      a text the C++ side gave under that name (gValues)
// Rows name their function literally (application.getOption, not a name built at run time),
// because the script state registers only the functions whose names the scripts hold. Every failure
// is recorded with the script's name and the line of the check (a row: the line of its test.row).

#include <gtest/gtest.h>
#include <lauxlib.h>
#include <lua.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "HighLevel/AI/AIController.h"
#include "HighLevel/AI/AIInstance.h"
#include "HighLevel/AI/AIModel.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GameFactory.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneFactory.h"
#include "HighLevel/Scripting/ScriptAPI.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptAPIPackage.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/FileManager.h"
#include "LowLevel/Core/PakFile.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/GameFiles.h"
#include "Support/PackRun.h"
#include "Support/TempFolder.h"

namespace Veldra::EngineCore::ScriptTesting {

inline std::vector<std::string> gFailures;
inline std::vector<std::string> gErrors;
inline int gDoneCount = 0;
inline std::map<std::string, std::string> gValues;
// The objects test.object hands out, made by the test before the frames run.
inline std::vector<Object*> gObjects;

inline void RecordError(int iCategory, char const* pText) { gErrors.push_back(std::to_string(iCategory) + ":" + pText); }

// "script:line" of the Lua function iLevel levels up the call stack (1: the caller of the binding).
inline std::string Where(lua_State* L, int iLevel) {
  lua_Debug oInfo;
  if (!lua_getstack(L, iLevel, &oInfo) || !lua_getinfo(L, "Sl", &oInfo)) return "?";
  // Scripts are compiled under their resource name, which is the chunk's source as it is.
  std::string sSource = oInfo.source ? oInfo.source : "?";
  if (!sSource.empty() && (sSource[0] == '@' || sSource[0] == '=')) sSource.erase(0, 1);
  return sSource + ":" + std::to_string(oInfo.currentline);
}

inline std::string Describe(lua_State* L, int i) {
  switch (lua_type(L, i)) {
    case LUA_TNONE: return "(nothing)";
    case LUA_TNIL: return "nil";
    case LUA_TBOOLEAN: return lua_toboolean(L, i) ? "true" : "false";
    case LUA_TNUMBER: {
      char aText[64];
      std::snprintf(aText, sizeof aText, "%.9g", lua_tonumber(L, i));
      return aText;
    }
    case LUA_TSTRING: return "\"" + std::string(lua_tostring(L, i)) + "\"";
    case LUA_TLIGHTUSERDATA:
      return "handle " + std::to_string(reinterpret_cast<std::uintptr_t>(lua_touserdata(L, i)));
    default: return lua_typename(L, lua_type(L, i));
  }
}

// Whether the value at iActual is what iExpected asks: an approx table compares within its
// tolerance; numbers compare as the 32-bit floats the engine deals in; the rest by raw identity.
inline bool Matches(lua_State* L, int iActual, int iExpected) {
  if (lua_type(L, iExpected) == LUA_TTABLE) {
    lua_getfield(L, iExpected, "approx");
    bool const bApprox = lua_isnumber(L, -1) != 0;
    double const dValue = lua_tonumber(L, -1);
    lua_pop(L, 1);
    if (bApprox) {
      lua_getfield(L, iExpected, "tolerance");
      double const dTolerance = lua_tonumber(L, -1);
      lua_pop(L, 1);
      return lua_type(L, iActual) == LUA_TNUMBER && std::fabs(lua_tonumber(L, iActual) - dValue) <= dTolerance;
    }
    lua_getfield(L, iExpected, "any");
    if (lua_isstring(L, -1)) {
      bool const bSame = std::string(lua_tostring(L, -1)) == luaL_typename(L, iActual);
      lua_pop(L, 1);
      return bSame;
    }
    lua_pop(L, 1);
  }
  if (lua_type(L, iActual) != lua_type(L, iExpected)) return false;
  if (lua_type(L, iActual) == LUA_TNUMBER) {
    float const fActual = static_cast<float>(lua_tonumber(L, iActual));
    float const fExpected = static_cast<float>(lua_tonumber(L, iExpected));
    return fActual == fExpected || (std::isnan(fActual) && std::isnan(fExpected));
  }
  return lua_rawequal(L, iActual, iExpected) != 0;
}

inline std::string DescribeExpected(lua_State* L, int i) {
  if (lua_type(L, i) == LUA_TTABLE) {
    lua_getfield(L, i, "approx");
    std::string s = lua_isnumber(L, -1) ? "about " + Describe(L, lua_gettop(L)) : "table";
    lua_pop(L, 1);
    lua_getfield(L, i, "any");
    if (lua_isstring(L, -1)) s = std::string("any ") + lua_tostring(L, -1);
    lua_pop(L, 1);
    return s;
  }
  return Describe(L, i);
}

inline void Fail(std::string const& sWhere, std::string const& sLabel, std::string const& sText) {
  gFailures.push_back(sWhere + ": " + (sLabel.empty() ? "" : sLabel + ": ") + sText);
}

inline std::string Label(lua_State* L, int i) { return lua_type(L, i) == LUA_TSTRING ? lua_tostring(L, i) : ""; }

inline int Eq(lua_State* L) {
  if (!Matches(L, 1, 2)) {
    Fail(Where(L, 1), Label(L, 3), "expected " + DescribeExpected(L, 2) + ", got " + Describe(L, 1));
  }
  return 0;
}

inline int Near(lua_State* L) {
  bool const bNear = lua_type(L, 1) == LUA_TNUMBER && std::fabs(lua_tonumber(L, 1) - lua_tonumber(L, 2)) <= lua_tonumber(L, 3);
  if (!bNear) Fail(Where(L, 1), Label(L, 4), "expected about " + Describe(L, 2) + ", got " + Describe(L, 1));
  return 0;
}

inline int Ok(lua_State* L) {
  if (!lua_toboolean(L, 1)) Fail(Where(L, 1), Label(L, 2), "not true");
  return 0;
}

inline int Done(lua_State*) {
  ++gDoneCount;
  return 0;
}

inline int Approx(lua_State* L) {
  lua_createtable(L, 0, 2);
  lua_pushnumber(L, lua_tonumber(L, 1));
  lua_setfield(L, -2, "approx");
  lua_pushnumber(L, lua_isnumber(L, 2) ? lua_tonumber(L, 2) : 1e-5);
  lua_setfield(L, -2, "tolerance");
  return 1;
}

// { f = f, args = args, n = count, [1..n] = expected, where = "script:line" }
inline int Row(lua_State* L) {
  int const iTop = lua_gettop(L);
  lua_createtable(L, iTop > 2 ? iTop - 2 : 0, 4);
  lua_pushvalue(L, 1);
  lua_setfield(L, -2, "f");
  lua_pushvalue(L, 2);
  lua_setfield(L, -2, "args");
  lua_pushnumber(L, iTop > 2 ? iTop - 2 : 0);
  lua_setfield(L, -2, "n");
  for (int i = 3; i <= iTop; ++i) {
    lua_pushvalue(L, i);
    lua_rawseti(L, -2, i - 2);
  }
  lua_pushstring(L, Where(L, 1).c_str());
  lua_setfield(L, -2, "where");
  return 1;
}

inline int Run(lua_State* L) {
  int const iRows = static_cast<int>(lua_objlen(L, 1));
  for (int r = 1; r <= iRows; ++r) {
    lua_settop(L, 1);
    lua_rawgeti(L, 1, r);  // 2: the row
    lua_getfield(L, 2, "where");
    std::string const sWhere = lua_isstring(L, -1) ? lua_tostring(L, -1) : "row " + std::to_string(r);
    lua_getfield(L, 2, "n");
    int const iExpected = static_cast<int>(lua_tonumber(L, -1));
    lua_settop(L, 2);
    int const iBase = lua_gettop(L);
    lua_getfield(L, 2, "f");
    if (!lua_isfunction(L, -1)) {
      Fail(sWhere, "", "the row names no function (is its name written literally in a script?)");
      continue;
    }
    lua_getfield(L, 2, "args");
    int iArguments = 0;
    if (lua_istable(L, -1)) {
      int const iArgs = lua_gettop(L);
      lua_getfield(L, iArgs, "n");
      iArguments = lua_isnumber(L, -1) ? static_cast<int>(lua_tonumber(L, -1)) : static_cast<int>(lua_objlen(L, iArgs));
      lua_pop(L, 1);
      luaL_checkstack(L, iArguments + 8, "too many arguments");
      for (int a = 1; a <= iArguments; ++a) lua_rawgeti(L, iArgs, a);
      lua_remove(L, iArgs);
    } else {
      lua_pop(L, 1);
    }
    if (lua_pcall(L, iArguments, LUA_MULTRET, 0) != 0) {
      Fail(sWhere, "", std::string("raised ") + (lua_isstring(L, -1) ? lua_tostring(L, -1) : "an error"));
      continue;
    }
    int const iResults = lua_gettop(L) - iBase;
    if (iResults != iExpected) {
      Fail(sWhere, "", "expected " + std::to_string(iExpected) + " results, got " + std::to_string(iResults));
      continue;
    }
    for (int i = 1; i <= iResults; ++i) {
      lua_rawgeti(L, 2, i);
      if (!Matches(L, iBase + i, lua_gettop(L))) {
        Fail(sWhere, "", "result " + std::to_string(i) + ": expected " + DescribeExpected(L, lua_gettop(L)) + ", got " +
                             Describe(L, iBase + i));
      }
      lua_pop(L, 1);
    }
  }
  return 0;
}

inline int Any(lua_State* L) {
  lua_createtable(L, 0, 1);
  lua_pushvalue(L, 1);
  lua_setfield(L, -2, "any");
  return 1;
}

inline int TestHandle(lua_State* L) {
  lua_pushlightuserdata(L, reinterpret_cast<void*>(static_cast<std::uintptr_t>(lua_tonumber(L, 1))));
  return 1;
}

inline int Value(lua_State* L) {
  auto oFound = gValues.find(lua_isstring(L, 1) ? lua_tostring(L, 1) : "");
  if (oFound == gValues.end()) lua_pushnil(L);
  else lua_pushstring(L, oFound->second.c_str());
  return 1;
}

inline int TestObject(lua_State* L) {
  int const i = static_cast<int>(lua_tonumber(L, 1));
  ScriptBinding::PushHandle(L, Handle::kKindObject, i >= 1 && i <= static_cast<int>(gObjects.size()) ? gObjects[i - 1] : nullptr);
  return 1;
}

class TestPackage : public ScriptAPIPackage {
public:
  char const* GetName() const override { return "test"; }
  unsigned int GetFunctionCount() const override { return sizeof(kFunctions) / sizeof(kFunctions[0]); }
  unsigned int GetConstantCount() const override { return 0; }
  ScriptAPIFunction const* GetFunctionAt(unsigned int i) const override { return &kFunctions[i]; }
  ScriptAPIConstant const* GetConstantAt(unsigned int) const override { return nullptr; }

private:
  static constexpr ScriptAPIFunction kFunctions[] = {
      {"eq", &Eq, "", "", "", 0},         {"near", &Near, "", "", "", 0}, {"ok", &Ok, "", "", "", 0},
      {"done", &Done, "", "", "", 0},     {"row", &Row, "", "", "", 0},   {"run", &Run, "", "", "", 0},
      {"approx", &Approx, "", "", "", 0}, {"object", &TestObject, "", "", "", 0}, {"any", &Any, "", "", "", 0},
      {"handle", &TestHandle, "", "", "", 0}, {"value", &Value, "", "", "", 0},
  };
};

inline TestPackage gTestPackage;

// The folder of the Lua texts.
inline std::string ScriptText(std::string const& sFile) {
  std::ifstream oIn(std::string(VOX_SCRIPTING_TEST_DIR) + "/Scripts/" + sFile, std::ios::binary);
  std::stringstream oText;
  oText << oIn.rdbuf();
  return oText.str();
}

// What the Tester model holds: handlers (name and Lua file), variables (name and type) and the
// script of a handler or state text given directly.
struct ModelRecipe {
  using Handlers = std::vector<std::pair<std::string, std::string>>;
  using Variables = std::vector<std::pair<std::string, AIVariable::Type>>;
  ModelRecipe(Handlers aNewHandlers, Variables aNewVariables = {}, std::vector<std::string> aNewScenes = {})
      : aHandlers(std::move(aNewHandlers)), aVariables(std::move(aNewVariables)), aScenes(std::move(aNewScenes)) {}

  Handlers aHandlers;  // handler name, file under Scripts/
  // What a test adds to each scene before it is saved (objects, a navigation graph...).
  std::function<void(Scene*)> fSceneSetUp;
  Variables aVariables;
  std::vector<std::string> aScenes;  // scenes the game refers to, each with a file in the pack
  std::vector<std::pair<std::string, std::string>> aStates;  // state name, file of its onEnter
  std::vector<std::string> aNativePlugins;  // plug-ins the game refers to by name
  std::vector<std::string> aCustomHandlers;  // handlers marked custom whatever their name
};

class ScriptGameTest : public KernelTesting::KernelTest {
protected:
  static constexpr float kFrameTime = 0.02f;

  void SetUp() override {
    KernelTest::SetUp();
    gFailures.clear();
    gErrors.clear();
    gObjects.clear();
    gValues.clear();
    gDoneCount = 0;
    Log::SetErrorCallback(&RecordError);
  }
  void TearDown() override {
    if (pGame) {
      pGame->Stop();
      pGame->Release();
      pGame = nullptr;
    }
    gObjects.clear();
    Log::SetErrorCallback(nullptr);
    KernelTest::TearDown();
  }

  // The authoring side, then the pack; false (with a test failure) when a step fails.
  void Author(ModelRecipe const& oRecipe) {
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    oKernel.SetWorkPath((oTemp.Path("src") + "/").c_str());
    oTemp.MakeFolder("src/Resources/AIModels");
    oTemp.MakeFolder("src/Resources/Scripts");
    auto* pModel = static_cast<AIModel*>(
        oKernel.GetResourceFactory()->CreatePersistantResource(Resource::kTypeAIModel, "Tester"));
    ASSERT_NE(pModel, nullptr);
    for (auto const& oVariable : oRecipe.aVariables) {
      ASSERT_TRUE(pModel->AddVariable(oVariable.first.c_str()));
      unsigned int iIndex = 0;
      ASSERT_TRUE(pModel->GetVariableIndex(oVariable.first.c_str(), iIndex));
      pModel->SetVariableType(iIndex, oVariable.second);
    }
    for (auto const& oHandler : oRecipe.aHandlers) {
      // A body that is not empty: the engine raises its own events only for handlers with one. The
      // test's text replaces it below.
      String const sName(oHandler.first.c_str());
      bool const bCustom = AIModel::IsValidCustomHandlerName(sName) ||
                           std::find(oRecipe.aCustomHandlers.begin(), oRecipe.aCustomHandlers.end(), oHandler.first) !=
                               oRecipe.aCustomHandlers.end();
      ASSERT_TRUE(pModel->AddHandler(sName, "", bCustom, "", "local x = 1"))
          << oHandler.first;
    }
    for (auto const& oState : oRecipe.aStates) {
      ASSERT_TRUE(pModel->AddState(oState.first.c_str(), "", "local x = 1", "local x = 1", "local x = 1")) << oState.first;
    }
    ASSERT_TRUE(pModel->Save());
    oTemp.Write("src/Games/Demo.gam", GameFiles::EmptyGame());
    Game* pAuthored = oKernel.GetGameFactory()->GetGame("Demo");
    ASSERT_NE(pAuthored, nullptr);
    ASSERT_TRUE(pAuthored->AddPlayerMainAIModel(pModel));
    oTemp.MakeFolder("src/Scenes");
    for (std::string const& sScene : oRecipe.aScenes) {
      // Scenes are files of their own that the pack carries, written by the engine; the game lists
      // them by name.
      Scene* pScene = oKernel.GetSceneFactory()->GetScene(sScene.c_str());
      ASSERT_NE(pScene, nullptr);
      // One object tagged "door" in each scene.
      Object* pDoor = Object::GetFactory()->CreateObject(0u, 1u);
      ASSERT_NE(pDoor, nullptr);
      ASSERT_TRUE(pScene->AddObject(pDoor));
      ASSERT_TRUE(pScene->AddObjectTag("door", pDoor->GetID()));
      pDoor->Release();
      if (oRecipe.fSceneSetUp) oRecipe.fSceneSetUp(pScene);
      ASSERT_TRUE(pScene->Save()) << sScene;
      pScene->Release();
      pAuthored->AddReferencedScene(sScene.c_str(), 0);
    }
    for (std::string const& sPlugin : oRecipe.aNativePlugins) pAuthored->AddNativePluginReference(sPlugin.c_str());
    ASSERT_TRUE(pAuthored->Save());
    pAuthored->Release();
    pModel->Release();
    oKernel.Shutdown();

    // The member scripts are the Lua texts of the tests.
    std::filesystem::path const oScripts(oTemp.Path("src/Resources/Scripts"));
    std::filesystem::remove_all(oScripts);
    std::filesystem::create_directories(oScripts);
    for (auto const& oHandler : oRecipe.aHandlers) {
      std::string const sText = ScriptText(oHandler.second);
      ASSERT_FALSE(sText.empty()) << oHandler.second;
      std::ofstream(oScripts / ("Tester_Handler_" + oHandler.first + ".lua"), std::ios::binary) << sText;
    }
    for (auto const& oState : oRecipe.aStates) {
      std::string const sText = ScriptText(oState.second);
      ASSERT_FALSE(sText.empty()) << oState.second;
      std::string const sPrefix = "Tester_State_" + oState.first;
      std::ofstream(oScripts / (sPrefix + "_onEnter.lua"), std::ios::binary) << sText;
      std::ofstream(oScripts / (sPrefix + "_onLoop.lua"), std::ios::binary)
          << "function Tester." << oState.first << "_onLoop ( ) end\n";
      std::ofstream(oScripts / (sPrefix + "_onLeave.lua"), std::ios::binary)
          << "function Tester." << oState.first << "_onLeave ( ) end\n";
    }
    ASSERT_TRUE(Testing::BuildPack(oTemp, "Demo.zpa"));
  }

  // A fresh kernel on an empty work folder with the pack, the `test` package, and the game made
  // (not run yet).
  void Open() {
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    ASSERT_TRUE(oKernel.GetAIScriptAPI()->RegisterPackage(&gTestPackage));
    String sGameName("Games/");
    ASSERT_TRUE(Testing::OpenPack(oKernel, oTemp, "Demo.zpa", &sGameName));
    pGame = oKernel.GetGameFactory()->GetGame(sGameName);
    ASSERT_NE(pGame, nullptr);
    pGame->SetMinFrameTime(kFrameTime);
    pGame->SetMaxFrameTime(kFrameTime);
  }

  // Starts the game: its user exists from here on, and runtime objects made now stay.
  void Start() {
    if (!pGame->IsRunning()) {
      ASSERT_TRUE(oKernel.GetGameFactory()->RunAllGames());
    }
  }

  // A dummy runtime object of the game, handed to scripts as test.object ( n ).
  Object* AddRuntimeObject() {
    Object* pObject = pGame->CreateRuntimeObject(nullptr, Game::kAutomaticRuntimeObjectID);
    EXPECT_NE(pObject, nullptr);
    gObjects.push_back(pObject);
    return pObject;
  }

  // Runs the game for that many kernel frames.
  void RunFrames(int iFrames) {
    ASSERT_NO_FATAL_FAILURE(Start());
    for (int i = 0; i < iFrames; ++i) oKernel.RunOneFrame();
  }

  // The user's instance of the Tester model.
  AIInstance* UserInstance() const {
    GamePlayer* pUser = pGame ? pGame->GetCurrentPlayer() : nullptr;
    AIController* pController = pUser ? pUser->GetAIController() : nullptr;
    return pController ? pController->GetAIInstance("Tester") : nullptr;
  }

  // Author, open, run: the usual test.
  void RunScripts(ModelRecipe const& oRecipe, int iFrames) {
    ASSERT_NO_FATAL_FAILURE(Author(oRecipe));
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(RunFrames(iFrames));
  }

  // Every failure the scripts recorded, and the script errors, as one text for the assertion.
  static std::string Report() {
    std::string s;
    for (std::string const& sLine : gFailures) s += "failed " + sLine + "\n";
    for (std::string const& sLine : KernelTesting::gWarnings) s += "warning " + sLine + "\n";
    for (std::string const& sLine : gErrors) s += "error " + sLine + "\n";
    return s;
  }

  Testing::TempFolder oTemp;
  Game* pGame = nullptr;
};

}  // namespace Veldra::EngineCore::ScriptTesting
