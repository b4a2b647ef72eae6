// What the AI stack puts into its state, and when: the `ai` package whole at every (re)build, each
// AI model with the API functions and constants its scripts name when one of its instances is first
// called, and the packages of native plug-ins. Registration is bookkept by record address, so a
// record is never put in twice; Reinit forgets everything and the state is refilled lazily.
//
// A model's table is globals[namespace][Lua name] (globals[Lua name] without a namespace). Its glue
// is generated Lua text, one command per line; the glue passes its arguments on with "...", so nil
// arguments reach the `ai` functions in their places. Package tables are filled with plain table
// operations: a package table that exists is reused, whatever names it holds.

#include <lua.h>

#include <cstring>

#include "HighLevel/AI/AIModel.h"
#include "HighLevel/AI/AIStack.h"
#include "HighLevel/Scripting/AINativeAPI_Registration.h"
#include "HighLevel/Scripting/ScriptAPI.h"
#include "HighLevel/Scripting/ScriptAPIConstant.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptAPIPackage.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "VoxX/VoxXSDK.h"
#include "LowLevel/Core/Log.h"

namespace Veldra::EngineCore {

namespace {

// Pushes globals[pName], made a new table first when it is nil.
void OpenPackageTable(lua_State* L, char const* pName) {
  lua_getfield(L, LUA_GLOBALSINDEX, pName);
  if (!lua_isnil(L, -1)) return;
  lua_pop(L, 1);
  lua_newtable(L);
  lua_pushvalue(L, -1);
  lua_setfield(L, LUA_GLOBALSINDEX, pName);
}

void PushConstant(lua_State* L, ScriptAPIConstant const& oConstant) {
  if (oConstant.iType == ScriptAPIConstant::kTypeNumber) {
    float fNumber;
    std::memcpy(&fNumber, &oConstant.oValue.iBits, sizeof(fNumber));
    ScriptBinding::PushNumber(L, fNumber);
  } else if (oConstant.iType == ScriptAPIConstant::kTypeString && oConstant.oValue.pText) {
    lua_pushstring(L, oConstant.oValue.pText);
  } else {
    lua_pushnil(L);
  }
}

struct PackageJob {
  ScriptAPIPackage const* pPackage;
};

// The whole package: every named function, then every named constant.
int PackageWork(lua_State* L) {
  ScriptAPIPackage const* pPackage = static_cast<PackageJob*>(lua_touserdata(L, 1))->pPackage;
  OpenPackageTable(L, pPackage->GetName());
  for (unsigned int i = 0; i < pPackage->GetFunctionCount(); ++i) {
    ScriptAPIFunction const* pFunction = pPackage->GetFunctionAt(i);
    if (!pFunction || !pFunction->pName) continue;
    lua_pushcfunction(L, pFunction->pFunction);
    lua_setfield(L, -2, pFunction->pName);
  }
  for (unsigned int i = 0; i < pPackage->GetConstantCount(); ++i) {
    ScriptAPIConstant const* pConstant = pPackage->GetConstantAt(i);
    if (!pConstant || !pConstant->pName) continue;
    PushConstant(L, *pConstant);
    lua_setfield(L, -2, pConstant->pName);
  }
  return 0;
}

struct DependencyJob {
  char const* pPackage;
  ScriptAPIFunction const* pFunction;  // either this
  ScriptAPIConstant const* pConstant;  // or this
};

int DependencyWork(lua_State* L) {
  auto* pJob = static_cast<DependencyJob*>(lua_touserdata(L, 1));
  OpenPackageTable(L, pJob->pPackage);
  if (pJob->pFunction) {
    lua_pushcfunction(L, pJob->pFunction->pFunction);
    lua_setfield(L, -2, pJob->pFunction->pName);
  } else {
    PushConstant(L, *pJob->pConstant);
    lua_setfield(L, -2, pJob->pConstant->pName);
  }
  return 0;
}

struct ModelTableJob {
  Array<String> const* pParts;  // the full name split at "."
  bool bRootRegistered;
  bool bNewRoot;
};

// The first part names the root table (reused when registered); every later part gets a new empty
// table in the root table, replacing what was there.
int ModelTableWork(lua_State* L) {
  auto* pJob = static_cast<ModelTableJob*>(lua_touserdata(L, 1));
  Array<String> const& aParts = *pJob->pParts;
  char const* pRoot = aParts[0].GetBuffer();
  if (pJob->bRootRegistered) lua_getfield(L, LUA_GLOBALSINDEX, pRoot);
  // A root table that a script replaced by something else is made anew.
  if (!pJob->bRootRegistered || !lua_istable(L, -1)) {
    lua_settop(L, 1);
    lua_newtable(L);
    pJob->bNewRoot = true;
  }
  for (unsigned int i = 1; i < aParts.GetCount(); ++i) {
    lua_newtable(L);
    lua_setfield(L, -2, aParts[i].GetBuffer());
  }
  if (pJob->bNewRoot) lua_setfield(L, LUA_GLOBALSINDEX, pRoot);
  return 0;
}

// The registry key (its address) of the table that keeps, during one plug-in's registration, what
// each package name held before: undo[name] = {old value}, so that a nil is kept too.
char const kNativeUndoKey = 0;

void PushNativeUndo(lua_State* L) {
  lua_pushlightuserdata(L, const_cast<char*>(&kNativeUndoKey));
  lua_rawget(L, LUA_REGISTRYINDEX);
}

int BeginNativeUndoWork(lua_State* L) {
  lua_pushlightuserdata(L, const_cast<char*>(&kNativeUndoKey));
  lua_newtable(L);
  lua_rawset(L, LUA_REGISTRYINDEX);
  return 0;
}

struct EndNativeUndoJob {
  bool bRestore;
};

// Puts every replaced global back when asked, then drops the undo table. A name whose global
// still holds its old value (its replacement failed) is skipped; every other one is a key of the
// globals by then, so putting it back allocates nothing.
int EndNativeUndoWork(lua_State* L) {
  auto* pJob = static_cast<EndNativeUndoJob*>(lua_touserdata(L, 1));
  PushNativeUndo(L);
  if (pJob->bRestore && lua_istable(L, -1)) {
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {  // undo, name, {old}
      lua_pushvalue(L, -2);
      lua_rawgeti(L, -2, 1);
      lua_remove(L, -3);  // undo, name, name, old
      lua_pushvalue(L, -2);
      lua_rawget(L, LUA_GLOBALSINDEX);
      bool bUnchanged = lua_rawequal(L, -1, -2) != 0;
      lua_pop(L, 1);
      if (bUnchanged) lua_pop(L, 2);
      else lua_rawset(L, LUA_GLOBALSINDEX);
    }
  }
  lua_pushlightuserdata(L, const_cast<char*>(&kNativeUndoKey));
  lua_pushnil(L);
  lua_rawset(L, LUA_REGISTRYINDEX);
  return 0;
}

struct NativeTableJob {
  char const* pPackage;
  VoxX::AIConstant const* pConstant;  // null: replace the package table by a new one
};

int NativeTableWork(lua_State* L) {
  auto* pJob = static_cast<NativeTableJob*>(lua_touserdata(L, 1));
  if (!pJob->pConstant) {
    // What the name held before this registration is kept once, before anything replaces it.
    PushNativeUndo(L);
    lua_getfield(L, -1, pJob->pPackage);
    bool bKept = !lua_isnil(L, -1);
    lua_pop(L, 1);
    if (!bKept) {
      lua_createtable(L, 1, 0);
      lua_getfield(L, LUA_GLOBALSINDEX, pJob->pPackage);
      lua_rawseti(L, -2, 1);
      lua_setfield(L, -2, pJob->pPackage);
    }
    lua_pop(L, 1);
    lua_newtable(L);
    lua_setfield(L, LUA_GLOBALSINDEX, pJob->pPackage);
    return 0;
  }
  OpenPackageTable(L, pJob->pPackage);
  VoxX::AIConstant const& oConstant = *pJob->pConstant;
  if (oConstant.iType == 1) ScriptBinding::PushNumber(L, oConstant.oValue.fNumber);
  else if (oConstant.iType == 2) lua_pushstring(L, oConstant.oValue.pText ? oConstant.oValue.pText : "");
  else lua_pushnil(L);
  lua_setfield(L, -2, oConstant.pName);
  return 0;
}

// The pieces of a full name between its "." characters.
void SplitAtPoints(String const& sName, Array<String>& aParts) {
  char const* pText = sName.GetBuffer();
  unsigned int iStart = 0;
  for (unsigned int i = 0;; ++i) {
    if (pText[i] == '.' || pText[i] == '\0') {
      aParts.Add(sName.Mid(iStart, i - iStart));
      iStart = i + 1;
      if (pText[i] == '\0') return;
    }
  }
}

// The glue that forwards a call to an `ai` function with a leading name: F.name=function(...)…
String NamedForwarder(String const& sFullName, String const& sName, char const* pFunction) {
  return sFullName + "." + sName + "=function(...)return ai." + pFunction + "(\"" + sName + "\",...)end\n";
}

char const* const kModelShortcuts[] = {
    ".getObject=function()return ai.getLinkedObject()end\n",
    ".getUser=function()return ai.getLinkedUser()end\n",
    ".sendEvent=function(...)return ai.sendEvent(...)end\n",
    ".postEvent=function(...)return ai.postEvent(...)end\n",
    ".postStateChange=function(...)return ai.postStateChange(...)end\n",
    ".sendStateChange=function(...)return ai.sendStateChange(...)end\n",
    ".setBaseVariable=function(_a_,_b_)return ai.setBaseVariable(_a_,_b_)end\n",
};

}  // namespace

// Script API packages ------------------------------------------------------------------------------

bool AIStack::LoadScriptAPI(ScriptAPI const* pAPI) {
  pLoadedScriptAPI = pAPI;
  if (pAPI && pAPI->GetPackageCount() > 0) RegisterScriptAPIPackage(pAPI->GetPackageAt(0));
  return true;
}

bool AIStack::RegisterScriptAPIPackage(ScriptAPIPackage const* pPackage) { return RegisterScriptAPIPackage_Lua(pPackage); }

bool AIStack::RegisterScriptAPIPackage_Lua(ScriptAPIPackage const* pPackage) {
  if (!pPackage || !pPackage->GetName()) return false;
  PackageJob oJob{pPackage};
  if (!RunProtected(&PackageWork, &oJob)) return false;
  for (unsigned int i = 0; i < pPackage->GetFunctionCount(); ++i) {
    ScriptAPIFunction const* pFunction = pPackage->GetFunctionAt(i);
    if (pFunction && pFunction->pName) oRegisteredFunctions.Add(pFunction, pFunction);
  }
  for (unsigned int i = 0; i < pPackage->GetConstantCount(); ++i) {
    ScriptAPIConstant const* pConstant = pPackage->GetConstantAt(i);
    if (pConstant && pConstant->pName) oRegisteredConstants.Add(pConstant, pConstant);
  }
  CollectGarbage_Lua();
  oRegisteredPackages.Add(pPackage, pPackage);
  return true;
}

bool AIStack::RegisterAIModelAPIDependencies(AIModel* pModel) { return RegisterAIModelAPIDependencies_Lua(pModel); }

bool AIStack::RegisterAIModelAPIDependencies_Lua(AIModel* pModel) {
  if (!pLoadedScriptAPI || !pModel || !pModel->RebuildAPIDependencies(pLoadedScriptAPI)) return false;
  for (unsigned int i = 0; i < pModel->GetAPIFunctionsDependencyCount(); ++i) {
    ScriptAPIPackage const* pPackage = pModel->GetAPIFunctionsDependencyPackageAt(i);
    ScriptAPIFunction const* pFunction = pModel->GetAPIFunctionsDependencyFunctionAt(i);
    if (!pFunction || !pFunction->pName || oRegisteredFunctions.Contains(pFunction)) continue;
    DependencyJob oJob{pPackage->GetName(), pFunction, nullptr};
    if (!RunProtected(&DependencyWork, &oJob)) continue;
    oRegisteredPackages.Add(pPackage, pPackage);
    oRegisteredFunctions.Add(pFunction, pFunction);
  }
  for (unsigned int i = 0; i < pModel->GetAPIConstantsDependencyCount(); ++i) {
    ScriptAPIPackage const* pPackage = pModel->GetAPIConstantsDependencyPackageAt(i);
    ScriptAPIConstant const* pConstant = pModel->GetAPIConstantsDependencyConstantAt(i);
    if (!pConstant || !pConstant->pName || oRegisteredConstants.Contains(pConstant)) continue;
    DependencyJob oJob{pPackage->GetName(), nullptr, pConstant};
    if (!RunProtected(&DependencyWork, &oJob)) continue;
    oRegisteredPackages.Add(pPackage, pPackage);
    oRegisteredConstants.Add(pConstant, pConstant);
  }
  CollectGarbage_Lua();
  return true;
}

// AI models ----------------------------------------------------------------------------------------

bool AIStack::RegisterAIModel(AIModel* pModel) { return RegisterAIModel_Lua(pModel); }

bool AIStack::RegisterAIModel_Lua(AIModel* pModel) {
  // Without a state (none could be made, or it is closing) nothing of the model could go in.
  if (!pState || !RegisterAIModelAPIDependencies(pModel)) return false;
  if (pModel->GetLuaName().IsEmpty()) pModel->ComputeLuaNameAndNamespaces();
  String sFullName = pModel->GetLuaNamespaceCount() > 0
                         ? pModel->GetLuaNamespaceAt(0) + "." + pModel->GetLuaName()
                         : pModel->GetLuaName();

  Array<String> aParts;
  SplitAtPoints(sFullName, aParts);
  // No parts only when memory ran out: the model's table cannot be made, its glue then fails.
  if (aParts.GetCount() > 0) {
    ModelTableJob oTableJob{&aParts, oRegisteredRootNames.Contains(aParts[0]), false};
    if (RunProtected(&ModelTableWork, &oTableJob) && oTableJob.bNewRoot) {
      oRegisteredRootNames.Add(aParts[0], aParts[0]);
    }
  }

  // A command or script that fails is logged where it fails; the rest of the model still goes in.
  for (unsigned int i = 0; i < pModel->GetVariablesCount(); ++i) {
    RunCommand(NamedForwarder(sFullName, pModel->GetVariableNameAt(i), "set").GetBuffer());
  }
  for (char const* pShortcut : kModelShortcuts) RunCommand((sFullName + pShortcut).GetBuffer());
  for (unsigned int i = 0; i < pModel->GetFunctionsCount(); ++i) RunScript(pModel->GetFunctionAt(i)->GetScript(), pModel);
  for (unsigned int i = 0; i < pModel->GetStatesCount(); ++i) {
    AIState const* pState = pModel->GetStateAt(i);
    RunScript(pState->GetOnEnterScript(), pModel);
    RunScript(pState->GetOnLoopScript(), pModel);
    RunScript(pState->GetOnLeaveScript(), pModel);
    RunCommand(NamedForwarder(sFullName, pModel->GetStateNameAt(i), "sendStateChange").GetBuffer());
  }
  for (unsigned int i = 0; i < pModel->GetHandlersCount(); ++i) RunScript(pModel->GetHandlerAt(i)->GetScript(), pModel);
  CollectGarbage_Lua();

  if (!oRegisteredModels.Add(pModel, pModel)) {
    Log::WarningF(kLogCategoryScripting, "Failed Registering AIModel '%s'", sFullName.GetBuffer());
    return false;
  }
  pModel->AddRef();
  Log::MessageF(kLogCategoryScripting, "Registered AIModel '%s'", sFullName.GetBuffer());
  return true;
}

void AIStack::UnregisterAIModel(AIModel* pModel) {
  unsigned int iIndex;
  // Only a model the stack holds gives back a reference: the model's reload asks whether or not
  // its model was ever registered here.
  if (!pModel || !oRegisteredModels.GetIndex(pModel, iIndex)) return;
  oRegisteredModels.RemoveAt(iIndex);
  Log::MessageF(kLogCategoryScripting, "Unregistered AIModel '%s'", pModel->GetName().GetBuffer());
  pModel->Release();
}

void AIStack::UnregisterAllAIModels() {
  for (unsigned int i = 0; i < oRegisteredModels.GetCount(); ++i) {
    AIModel* pModel = *oRegisteredModels.GetAt(i);
    Log::MessageF(kLogCategoryScripting, "Unregistered AIModel '%s'", pModel->GetName().GetBuffer());
    pModel->Release();
  }
  oRegisteredModels.RemoveAll();
  oRegisteredRootNames.RemoveAll();
  Log::Message(kLogCategoryScripting, "Unregistered All AIModels");
}

// Native plug-ins ----------------------------------------------------------------------------------

bool AIStack::LoadNativeAPI(VoxX::AIEngineAPI* pAPI) {
  if (!pAPI || pAPI == pCurrentNativeAPI || !RegisterNativeAPICallbacks(pAPI)) return false;
  pLoadedNativeAPI = pAPI;
  pCurrentNativeAPI = pAPI;
  return true;
}

bool AIStack::RegisterNativeAPICallbacks(VoxX::AIEngineAPI* pAPI) {
  unsigned int iRegistered = RegisterEngineCallbacks(pAPI);
  Log::MessageF(kLogCategoryScripting, "Registered %d native API functions", iRegistered);
  return true;
}

bool AIStack::RegisterNativePlugin(VoxX::Plugin* pPlugin) {
  if (!pPlugin || aNativePlugins.Search(pPlugin)) return false;
  unsigned int iIndex = aNativePlugins.Add(pPlugin);
  if (iIndex == Array<VoxX::Plugin*>::kInvalidIndex) return false;
  NativeRegistrationMark oMark;
  bool bRegistered = false;
  if (BeginNativeRegistration(oMark)) {
    try {
      bRegistered = RegisterNativePluginAPIPackages_Lua(pPlugin);
      VoxX::AIEngineAPI* pAPI = bRegistered ? pPlugin->GetEngineAPI() : nullptr;
      if (pAPI) bRegistered = RegisterNativeAPICallbacks(pAPI);
    } catch (...) {
      bRegistered = false;
    }
    EndNativeRegistration(oMark, bRegistered);
  }
  if (!bRegistered) aNativePlugins.RemoveAt(iIndex);
  return bRegistered;
}

bool AIStack::RegisterNativePluginAPIPackages(VoxX::Plugin* pPlugin) {
  NativeRegistrationMark oMark;
  if (!BeginNativeRegistration(oMark)) return false;
  bool bRegistered = false;
  try {
    bRegistered = RegisterNativePluginAPIPackages_Lua(pPlugin);
  } catch (...) {
    bRegistered = false;
  }
  EndNativeRegistration(oMark, bRegistered);
  return bRegistered;
}

bool AIStack::RegisterNativePluginAPIPackages_Lua(VoxX::Plugin* pPlugin) {
  for (unsigned int p = 0; p < pPlugin->GetAIPackageCount(); ++p) {
    VoxX::AIPackage const* pPackage = pPlugin->GetAIPackageAt(p);
    char const* pName = pPackage ? pPackage->GetName() : nullptr;
    if (!pName || !*pName) continue;
    String sPackage(pName);
    NativeTableJob oTableJob{sPackage.GetBuffer(), nullptr};
    if (sPackage.IsEmpty() || !RunProtected(&NativeTableWork, &oTableJob)) return false;
    for (unsigned int f = 0; f < pPackage->GetFunctionCount(); ++f) {
      VoxX::AIFunction const* pFunction = pPackage->GetFunctionAt(f);
      if (!pFunction || !pFunction->pName) continue;
      unsigned int iIndex = aNativePluginFunctions.Add(pFunction);
      if (iIndex == Array<VoxX::AIFunction const*>::kInvalidIndex) return false;
      // A glue line that does not load is logged; the function stays listed, unnamed in the state.
      RunCommand((sPackage + "." + pFunction->pName + "=function(...)return ai.callNativePluginFunction(" +
                  String(static_cast<int>(iIndex)) + ",...)end\n")
                     .GetBuffer());
    }
    for (unsigned int c = 0; c < pPackage->GetConstantCount(); ++c) {
      VoxX::AIConstant const* pConstant = pPackage->GetConstantAt(c);
      if (!pConstant) continue;
      if (aNativePluginConstants.Add(pConstant) == Array<VoxX::AIConstant const*>::kInvalidIndex) return false;
      if (!pConstant->pName) continue;
      NativeTableJob oConstantJob{sPackage.GetBuffer(), pConstant};
      if (!RunProtected(&NativeTableWork, &oConstantJob)) return false;
    }
    CollectGarbage_Lua();
  }
  return true;
}

bool AIStack::RegisterAllNativePluginsAPIPackages() {
  bool bAll = true;
  for (unsigned int i = 0; i < aNativePlugins.GetCount(); ++i) {
    if (RegisterNativePluginAPIPackages(aNativePlugins[i])) continue;
    Log::Warning(kLogCategoryScripting, "Could not register the script packages of a native plugin");
    bAll = false;
  }
  return bAll;
}

bool AIStack::BeginNativeRegistration(NativeRegistrationMark& oMark) {
  oMark = {aNativePluginFunctions.GetCount(), aNativePluginConstants.GetCount()};
  return RunProtected(&BeginNativeUndoWork, nullptr);
}

void AIStack::EndNativeRegistration(NativeRegistrationMark const& oMark, bool bKeep) {
  if (!bKeep) {
    aNativePluginFunctions.RemoveAt(oMark.iFunctions, aNativePluginFunctions.GetCount() - oMark.iFunctions);
    aNativePluginConstants.RemoveAt(oMark.iConstants, aNativePluginConstants.GetCount() - oMark.iConstants);
  }
  EndNativeUndoJob oJob{!bKeep};
  RunProtected(&EndNativeUndoWork, &oJob);
}

void AIStack::UnregisterAllNativePluginsAPIPackages() {
  aNativePluginFunctions.RemoveAll();
  aNativePluginConstants.RemoveAll();
}

void AIStack::UnregisterAllNativePlugins() {
  aNativePlugins.RemoveAll();
  UnregisterAllNativePluginsAPIPackages();
}

VoxX::AIFunction const* AIStack::GetNativePluginFunction(unsigned int iIndex) const {
  return iIndex < aNativePluginFunctions.GetCount() ? aNativePluginFunctions[iIndex] : nullptr;
}

}  // namespace Veldra::EngineCore
