#pragma once
// A game whose AI stack the tests drive: the script pools made first, a resource factory for AI
// models and scripts over a fresh work folder, the game current in the kernel, a script API of
// test packages, the log recorded, and every block checked back at the end (the stack is destroyed
// before the check). Test bindings record their arguments as text, so a test reads what a script
// passed where.

#include <lua.h>

#include <cinttypes>
#include <cstdio>

#include <optional>
#include <string>
#include <vector>

#include "External/LuaMemoryPools.h"
#include "HighLevel/AI/AIModel.h"
#include "HighLevel/AI/AIVariable.h"
#include "HighLevel/AI/AIStack.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Scripting/AI/AIScriptAPI_AI.h"
#include "HighLevel/Scripting/Script.h"
#include "HighLevel/Scripting/ScriptAPI.h"
#include "HighLevel/Scripting/ScriptAPIConstant.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Resource/TestKinds.h"
#include "Support/LuaTestState.h"

namespace Veldra::EngineCore::AIStackTesting {

// What the recording bindings saw, one line per call: "name:arg|arg|…" with nil, true/false,
// numbers ("%g"), texts in quotes and handles as "h<number>".
inline std::vector<std::string> gCalls;
inline std::vector<std::string> gMessages;

inline std::string Describe(lua_State* L, int iIndex) {
  switch (lua_type(L, iIndex)) {
    case LUA_TNIL: return "nil";
    case LUA_TBOOLEAN: return lua_toboolean(L, iIndex) ? "true" : "false";
    case LUA_TNUMBER: {
      char aText[32];
      std::snprintf(aText, sizeof(aText), "%g", lua_tonumber(L, iIndex));
      return aText;
    }
    case LUA_TSTRING: return std::string("\"") + lua_tostring(L, iIndex) + "\"";
    case LUA_TLIGHTUSERDATA:
      return "h" + std::to_string(reinterpret_cast<std::uintptr_t>(lua_touserdata(L, iIndex)));
    default: return lua_typename(L, lua_type(L, iIndex));
  }
}

template <char const* kName>
int Record(lua_State* L) {
  std::string sLine = std::string(kName) + ":";
  for (int i = 1; i <= lua_gettop(L); ++i) sLine += (i > 1 ? "|" : "") + Describe(L, i);
  gCalls.push_back(sLine);
  return 0;
}

inline constexpr char kRecord[] = "record";
inline constexpr char kSet[] = "set";
inline constexpr char kSendStateChange[] = "sendStateChange";
inline constexpr char kSetBaseVariable[] = "setBaseVariable";
inline constexpr char kMessage[] = "message";
inline constexpr char kWarning[] = "warning";

// A package of the given records.
class TestPackage : public ScriptAPIPackage {
public:
  TestPackage(char const* pName, std::vector<ScriptAPIFunction> aFunctions,
              std::vector<ScriptAPIConstant> aConstants = {})
      : pName(pName), aFunctions(std::move(aFunctions)), aConstants(std::move(aConstants)) {}
  char const* GetName() const override { return pName; }
  unsigned int GetFunctionCount() const override { return static_cast<unsigned int>(aFunctions.size()); }
  unsigned int GetConstantCount() const override { return static_cast<unsigned int>(aConstants.size()); }
  ScriptAPIFunction const* GetFunctionAt(unsigned int i) const override { return &aFunctions[i]; }
  ScriptAPIConstant const* GetConstantAt(unsigned int i) const override { return &aConstants[i]; }

private:
  char const* pName;
  std::vector<ScriptAPIFunction> aFunctions;
  std::vector<ScriptAPIConstant> aConstants;
};

// The `ai` package's records with ai.record added, and with the named records recording instead.
inline std::vector<ScriptAPIFunction> AIRecords(std::vector<ScriptAPIFunction> aReplacements = {}) {
  std::vector<ScriptAPIFunction> aRecords;
  AIScriptAPI_AI const& oAI = AIScriptAPI_AI::oThePackage;
  for (unsigned int i = 0; i < oAI.GetFunctionCount(); ++i) {
    ScriptAPIFunction oRecord = *oAI.GetFunctionAt(i);
    for (ScriptAPIFunction const& oReplacement : aReplacements) {
      if (std::string(oReplacement.pName) == oRecord.pName) oRecord = oReplacement;
    }
    aRecords.push_back(oRecord);
  }
  aRecords.push_back({"record", &Record<kRecord>, "", "", "", 0});
  return aRecords;
}

inline void RecordMessage(int iCategory, char const* pText) { gMessages.push_back(std::to_string(iCategory) + ":" + pText); }

class AIStackTest : public ResourceTesting::ResourceTestBase {
protected:
  void SetUp() override {
    gCalls.clear();
    gMessages.clear();
    // Made before the counters' baseline: they live as long as the fixture.
    LuaMemoryPools::Create();
    oAPI.RegisterPackage(&oAIPackage);
    oAPI.RegisterPackage(&oLogPackage);
    ResourceTestBase::SetUp();
    Log::SetMessageCallback(&RecordMessage);
    Script::RegisterResourceKind(*oFactory);
    AIModel::RegisterResourceKind(*oFactory);
    // New members save their scripts there.
    oTemp.MakeFolder("Resources/Scripts/Folder");
    ASSERT_TRUE(NewObject(pGame));
    ASSERT_NE(pGame->GetAIStack(), nullptr);
    Stack().LoadScriptAPI(&oAPI);
    Kernel::GetInstance()->SetCurrentGame(pGame);
  }
  void TearDown() override {
    for (AIModel* pModel : aModels) pModel->Release();
    Kernel::GetInstance()->SetLastAIErrorScript(nullptr);
    DestroyGame();
    Log::SetMessageCallback(nullptr);
    ResourceTestBase::TearDown();
    LuaMemoryPools::Destroy();
  }

  AIStack& Stack() { return *pGame->GetAIStack(); }
  // Destroys the game, and with it the AI stack and its state.
  void DestroyGame() {
    Kernel::GetInstance()->SetCurrentGame(nullptr);
    if (pGame) pGame->Release();
    pGame = nullptr;
  }

  // A model of the fixture's (released at the end).
  AIModel* Model(char const* pName) {
    auto* pModel = static_cast<AIModel*>(oFactory->CreatePersistantResource(Resource::kTypeAIModel, pName));
    if (pModel) aModels.push_back(pModel);
    return pModel;
  }
  // Members made by the model's own editing operations, then given the text or compiled chunk
  // wanted (in place of the new-script template); each answers the member's script.
  Script* AddFunction(AIModel* pModel, char const* pName, std::string const& sText) {
    EXPECT_TRUE(pModel->AddFunction(pName, "", ""));
    return SetText(pModel->GetFunction(pName)->GetScript(), sText);
  }
  Script* AddHandler(AIModel* pModel, char const* pName, std::string const& sText) {
    EXPECT_TRUE(pModel->AddHandler(pName, "", false, "", ""));
    return SetText(pModel->GetHandler(String(pName))->GetScript(), sText);
  }
  Script* AddChunkHandler(AIModel* pModel, char const* pName, std::string const& sChunk) {
    Script* pScript = AddHandler(pModel, pName, "");
    Buffer oBytes;
    oBytes.AddData(static_cast<unsigned int>(sChunk.size()), sChunk.data());
    pScript->SetByteCode(oBytes);
    return pScript;
  }
  Script* AddChunkFunction(AIModel* pModel, char const* pName, std::string const& sChunk) {
    Script* pScript = AddFunction(pModel, pName, "");
    Buffer oBytes;
    oBytes.AddData(static_cast<unsigned int>(sChunk.size()), sChunk.data());
    pScript->SetByteCode(oBytes);
    return pScript;
  }
  // A state whose procedures have the texts given ("" for none).
  void AddState(AIModel* pModel, char const* pName, std::string const& sOnEnter = "", std::string const& sOnLoop = "",
                std::string const& sOnLeave = "") {
    EXPECT_TRUE(pModel->AddState(pName, "", "", "", ""));
    AIState const* pState = pModel->GetState(String(pName));
    SetText(pState->GetOnEnterScript(), sOnEnter);
    SetText(pState->GetOnLoopScript(), sOnLoop);
    SetText(pState->GetOnLeaveScript(), sOnLeave);
  }
  static Script* SetText(Script* pScript, std::string const& sText) {
    pScript->SetText(String(sText.c_str()));
    return pScript;
  }

  bool Call(AIModel* pModel, char const* pFunction, std::vector<AIVariable> const& aArguments = {}) {
    return Stack().CallFunction(pModel->GetLuaNamespaceList(), pModel->GetLuaName().GetBuffer(), pFunction,
                                static_cast<unsigned int>(aArguments.size()), aArguments.data());
  }

  bool Logged(std::vector<std::string> const& aLog, std::string const& sLine) const {
    for (std::string const& s : aLog) {
      if (s == sLine) return true;
    }
    return false;
  }
  bool Warned(std::string const& sLine) const { return Logged(ResourceTesting::gResourceWarnings, sLine); }
  bool Said(std::string const& sLine) const { return Logged(gMessages, sLine); }

  // The `ai` functions the generated glue calls record what they are handed.
  TestPackage oAIPackage{"ai", AIRecords({{"set", &Record<kSet>, "", "", "", 1},
                                          {"setBaseVariable", &Record<kSetBaseVariable>, "", "", "", 1},
                                          {"sendStateChange", &Record<kSendStateChange>, "", "", "", 1}})};
  TestPackage oLogPackage{"log",
                          {{"message", &Record<kMessage>, "", "sText", "", 0},
                           {"warning", &Record<kWarning>, "", "sText", "", 0}}};
  ScriptAPI oAPI;
  Game* pGame = nullptr;  // current in the kernel
  std::vector<AIModel*> aModels;
};

inline AIVariable Number(float f) {
  AIVariable v;
  v.Set(f);
  return v;
}
inline AIVariable Text(char const* p) {
  AIVariable v;
  v.Set(String(p));
  return v;
}
inline AIVariable Boolean(bool b) {
  AIVariable v;
  v.Set(b);
  return v;
}

}  // namespace Veldra::EngineCore::AIStackTesting
