#pragma once
// Rows of native calls (the format of NativeRows/README.md) run through the harness plug-in's own
// engine-function table, filled by the engine, against a game the test has built: the user stands
// in the scene "Level", and the test names its objects and scenes in the rows as $name, which
// becomes the number of a fresh temporary handle on them.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "HighLevel/AI/AIStack.h"
#include "HighLevel/Scripting/AINativeAPI_Registration.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "VoxX/VoxXSDK.h"

namespace Veldra::EngineCore::ScriptTesting {

class NativeRowsGame : public ScriptGameTest {
protected:
  void TearDown() override {
    if (pLibrary) dlclose(pLibrary);
    pLibrary = nullptr;
    ScriptGameTest::TearDown();
  }

  // The game with its user in "Level", played for a frame, and the plug-in's table filled.
  void Play(ModelRecipe oRecipe) {
    oRecipe.aScenes = {"Level"};
    ASSERT_NO_FATAL_FAILURE(RunScripts(oRecipe, 1));
    pScene = pGame->GetCurrentPlayerScene();
    ASSERT_NE(pScene, nullptr) << Report();
    pLibrary = dlopen(VOX_NATIVE_HARNESS_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(pLibrary, nullptr) << dlerror();
    auto pTable = reinterpret_cast<VoxX::AIEngineAPI* (*)()>(dlsym(pLibrary, "NativeHarnessTable"));
    auto pGetPlugin = reinterpret_cast<VoxX::Plugin* (*)()>(dlsym(pLibrary, "GetPlugin"));
    ASSERT_TRUE(pTable && pGetPlugin);
    RegisterEngineCallbacks(pTable());
    VoxX::AIPackage const* pPackage = pGetPlugin()->GetAIPackageAt(0);
    ASSERT_NE(pPackage, nullptr);
    pRun = pPackage->GetFunctionAt(0)->pCallback;
  }

  // A new temporary handle's number, as the rows write it. Between frames the game is made current
  // again, as it is while its AI runs.
  std::string H(unsigned int iKind, void* pItem) {
    oKernel.SetCurrentGame(pGame);
    return "h" + std::to_string(pGame->GetAIStack()->CreateTemporaryHandle(iKind, pItem));
  }

  // The rows with each $name replaced (longest names first would matter only for prefixes, which
  // the tests avoid); the harness's report of the rows that failed, "" when every row passed.
  std::string Rows(std::string sRows, std::map<std::string, std::string> const& oNames) {
    for (auto const& [sName, sValue] : oNames) {
      std::string const sKey = "$" + sName;
      for (std::size_t i = sRows.find(sKey); i != std::string::npos; i = sRows.find(sKey, i + sValue.size())) {
        sRows.replace(i, sKey.size(), sValue);
      }
    }
    oKernel.SetCurrentGame(pGame);
    VoxX::AIVariable aArguments[1] = {};
    aArguments[0].SetStringValue(sRows.c_str());
    VoxX::AIVariable aResults[2] = {};
    pRun(1, aArguments, aResults);
    return aResults[1].oValue.pString ? aResults[1].oValue.pString : "no report";
  }

  void* pLibrary = nullptr;
  VoxX::AICallback pRun = nullptr;
  Scene* pScene = nullptr;
};

}  // namespace Veldra::EngineCore::ScriptTesting
