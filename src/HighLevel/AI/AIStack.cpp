#include "HighLevel/AI/AIStack.h"

#include <lauxlib.h>
#include <lua.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "External/Lua50BaseLibrary.h"
#include "External/LuaChunkLoader.h"
#include "External/LuaErrorPosition.h"
#include "External/LuaMemoryPools.h"
#include "HighLevel/AI/AIInstance.h"
#include "HighLevel/AI/AIModel.h"
#include "HighLevel/AI/AIVariable.h"
#include "HighLevel/Scripting/Script.h"
#include "HighLevel/Scripting/ScriptAPI.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Log.h"

namespace Veldra::EngineCore {

VoxX::AIEngineAPI* AIStack::pCurrentNativeAPI = nullptr;
AIStack* AIStack::pCurrentGameStack = nullptr;

namespace {

// Registry keys (their addresses) of the two C functions every protected run pushes. Pushing a
// value kept in the registry allocates nothing, so no error can arise before the run is protected.
char const kMessageHandlerKey = 0;
char const kTrampolineKey = 0;

struct ProtectedRun {
  int (*pWork)(lua_State*);
  void* pJob;
};

// Runs the work with its job as argument 1 in place of the run record.
int Trampoline(lua_State* L) {
  auto* pRun = static_cast<ProtectedRun*>(lua_touserdata(L, 1));
  lua_pushlightuserdata(L, pRun->pJob);
  lua_replace(L, 1);
  return pRun->pWork(L);
}

int Panic(lua_State*) {
  Log::Error(kLogCategoryScripting, "Panic in LUA !");
  return 1;
}

void PushRegistryValue(lua_State* L, char const* pKey) {
  lua_pushlightuserdata(L, const_cast<char*>(pKey));
  lua_rawget(L, LUA_REGISTRYINDEX);
}

// A new state's base library and the two functions of the protected runs (under lua_cpcall, with
// where to write the message handler's reference as argument). The handler is also kept under an
// integer reference, the quickest registry read, for the direct calls.
int OpenState(lua_State* L) {
  auto* pHandlerRef = static_cast<int*>(lua_touserdata(L, 1));
  Lua50BaseLibrary::Open(L);
  lua_pushlightuserdata(L, const_cast<char*>(&kMessageHandlerKey));
  lua_pushcfunction(L, &LuaErrorPosition::FormatScriptErrorPosition);
  lua_pushvalue(L, -1);
  *pHandlerRef = luaL_ref(L, LUA_REGISTRYINDEX);
  lua_rawset(L, LUA_REGISTRYINDEX);
  lua_pushlightuserdata(L, const_cast<char*>(&kTrampolineKey));
  lua_pushcfunction(L, &Trampoline);
  lua_rawset(L, LUA_REGISTRYINDEX);
  return 0;
}

// Logs the error value on top of the stack (category 5) and pops it.
void LogAndPopError(lua_State* L) {
  char const* pMessage = lua_tostring(L, -1);
  Log::Warning(kLogCategoryScripting, pMessage ? pMessage : "(error object is not a string)");
  lua_pop(L, 1);
}

int CollectWork(lua_State* L) {
  lua_gc(L, LUA_GCCOLLECT, 0);
  return 0;
}

// Pushes t[pKey] for the table on top, replacing it; false (top made nil) when it is not a table.
bool Descend(lua_State* L, char const* pKey) {
  if (!lua_istable(L, -1)) return false;
  lua_getfield(L, -1, pKey);
  lua_remove(L, -2);
  return true;
}

struct CallJob {
  AIStack* pStack;
  LuaNameCache* pNames;
  Array<String> const* pNamespaces;
  char const* pTable;
  char const* pFunction;
  unsigned int iArgumentCount;
  AIVariable const* pArguments;
  bool bFound;
};

void PushArgument(lua_State* L, AIStack& oStack, AIVariable const& oValue) {
  switch (oValue.GetType()) {
    case AIVariable::kTypeNumber:
      ScriptBinding::PushNumber(L, oValue.GetNumberValue());
      break;
    case AIVariable::kTypeString: {
      String const& sText = oValue.GetStringValue();
      lua_pushlstring(L, sText.GetBuffer(), sText.GetLength());
      break;
    }
    case AIVariable::kTypeBoolean:
      lua_pushboolean(L, oValue.GetBooleanValue());
      break;
    case AIVariable::kTypeObject:
      // The object the current game still finds; a destroyed one (or none) arrives as nil.
      if (Object* pObject = oValue.GetObjectValue()) {
        unsigned int iNumber = oStack.CreateTemporaryHandle(Handle::kKindObject, pObject);
        lua_pushlightuserdata(L, reinterpret_cast<void*>(static_cast<std::uintptr_t>(iNumber)));
      } else {
        lua_pushnil(L);
      }
      break;
    default:
      lua_pushnil(L);
      break;
  }
}

int CallWork(lua_State* L) {
  auto* pJob = static_cast<CallJob*>(lua_touserdata(L, 1));
  if (pJob->pTable) {
    Array<String> const& aNamespaces = *pJob->pNamespaces;
    if (aNamespaces.GetCount() > 0) {
      lua_getfield(L, LUA_GLOBALSINDEX, aNamespaces[0].GetBuffer());
      for (unsigned int i = 1; i < aNamespaces.GetCount(); ++i) {
        if (!Descend(L, aNamespaces[i].GetBuffer())) return 0;
      }
      if (!Descend(L, pJob->pTable)) return 0;
    } else {
      lua_getfield(L, LUA_GLOBALSINDEX, pJob->pTable);
    }
    if (!Descend(L, pJob->pFunction)) return 0;
  } else {
    lua_getfield(L, LUA_GLOBALSINDEX, pJob->pFunction);
  }
  if (lua_isnil(L, -1)) return 0;
  pJob->bFound = true;
  if (!lua_checkstack(L, static_cast<int>(pJob->iArgumentCount) + 1)) return luaL_error(L, "too many arguments");
  for (unsigned int i = 0; i < pJob->iArgumentCount; ++i) PushArgument(L, *pJob->pStack, pJob->pArguments[i]);
  lua_call(L, static_cast<int>(pJob->iArgumentCount), 0);
  return 0;
}

// Keeps the names of a call (under lua_cpcall: a memory shortage only leaves them out).
int RememberCallNames(lua_State* L) {
  auto* pJob = static_cast<CallJob*>(lua_touserdata(L, 1));
  if (pJob->pTable) {
    Array<String> const& aNamespaces = *pJob->pNamespaces;
    for (unsigned int i = 0; i < aNamespaces.GetCount(); ++i) pJob->pNames->Remember(L, aNamespaces[i].GetBuffer());
    pJob->pNames->Remember(L, pJob->pTable);
  }
  pJob->pNames->Remember(L, pJob->pFunction);
  return 0;
}

bool HasTextArgument(unsigned int iArgumentCount, AIVariable const* pArguments) {
  for (unsigned int i = 0; i < iArgumentCount; ++i) {
    if (pArguments[i].GetType() == AIVariable::kTypeString) return true;
  }
  return false;
}

struct SetThisJob {
  AIModel const* pModel;
};

int SetThisWork(lua_State* L) {
  auto* pJob = static_cast<SetThisJob*>(lua_touserdata(L, 1));
  AIModel const* pModel = pJob->pModel;
  if (pModel->GetLuaNamespaceCount() > 0) {
    lua_getfield(L, LUA_GLOBALSINDEX, pModel->GetLuaNamespaceAt(0).GetBuffer());
    if (!Descend(L, pModel->GetLuaName().GetBuffer())) {
      lua_pop(L, 1);
      lua_pushnil(L);
    }
  } else {
    lua_getfield(L, LUA_GLOBALSINDEX, pModel->GetLuaName().GetBuffer());
  }
  lua_setfield(L, LUA_GLOBALSINDEX, "this");
  return 0;
}

struct CommandJob {
  char const* pCommand;
  bool bLoaded;
};

int CommandWork(lua_State* L) {
  auto* pJob = static_cast<CommandJob*>(lua_touserdata(L, 1));
  std::size_t iLength = std::strlen(pJob->pCommand);
  if (LuaChunkLoader::Classify(pJob->pCommand, static_cast<unsigned int>(iLength)) == LuaChunkLoader::Kind::kText) {
    if (luaL_loadbuffer(L, pJob->pCommand, iLength, "?") != 0) {
      LogAndPopError(L);
      return 0;
    }
  } else if (iLength > 0xFFFFFFFFu ||
             !LuaChunkLoader::Load(L, pJob->pCommand, static_cast<unsigned int>(iLength), nullptr)) {
    return 0;  // the loader has said why
  }
  pJob->bLoaded = true;
  lua_call(L, 0, 0);
  return 0;
}

struct ScriptJob {
  void const* pBytes;
  unsigned int iSize;
  char const* pChunkName;
  AIModel const* pModel;
  bool bLoaded;
  bool bRan;
};

int ScriptWork(lua_State* L) {
  auto* pJob = static_cast<ScriptJob*>(lua_touserdata(L, 1));
  if (!LuaChunkLoader::Load(L, pJob->pBytes, pJob->iSize, pJob->pChunkName)) return 0;
  pJob->bLoaded = true;
  AIModel const* pModel = pJob->pModel;
  bool bNamespace = pModel && pModel->GetLuaNamespaceCount() > 0;
  if (bNamespace) {
    // The chunk's globals are the namespace's table, so "Enemy" in it names Folder.Enemy.
    lua_getfield(L, LUA_GLOBALSINDEX, pModel->GetLuaNamespaceAt(0).GetBuffer());
    if (lua_istable(L, -1)) lua_setfenv(L, -2);
    else lua_pop(L, 1);
  }
  PushRegistryValue(L, &kMessageHandlerKey);
  lua_insert(L, -2);
  if (lua_pcall(L, 0, 0, -2) == 0) pJob->bRan = true;
  else LogAndPopError(L);
  lua_pop(L, 1);
  if (bNamespace) {
    // The functions the chunk stored in the model's table see the real globals again.
    lua_getfield(L, LUA_GLOBALSINDEX, pModel->GetLuaNamespaceAt(0).GetBuffer());
    if (!Descend(L, pModel->GetLuaName().GetBuffer()) || !lua_istable(L, -1)) return 0;
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
      if (lua_isfunction(L, -1) && !lua_iscfunction(L, -1)) {
        lua_pushvalue(L, LUA_GLOBALSINDEX);
        lua_setfenv(L, -2);
      }
      lua_pop(L, 1);
    }
  }
  return 0;
}

}  // namespace

AIStack::AIStack()
    : pCurrentInstance(nullptr),
      pLoadedScriptAPI(nullptr),
      pLoadedNativeAPI(nullptr),
      pState(nullptr),
      iMessageHandlerRef(LUA_NOREF),
      iCollectedKilobytes(0) {
  ListStack();
  Reinit();
}

AIStack::~AIStack() {
  if (pCurrentGameStack == this) pCurrentGameStack = nullptr;
  UnregisterAllAIModels();
  UnregisterAllAPIPackages();
  UnregisterAllAPIFunctions();
  UnregisterAllAPIConstants();
  UnregisterAllNativePlugins();
  CloseState();
  ClearTemporaryHandles();
  aTemporaryHandles.RemoveAll();
  UnlistStack();
  ClearCallstackDescr();
}

// Life cycle ---------------------------------------------------------------------------------------

bool AIStack::Reinit() {
  UnregisterAllAIModels();
  UnregisterAllAPIPackages();
  UnregisterAllAPIFunctions();
  UnregisterAllAPIConstants();
  UnregisterAllNativePluginsAPIPackages();
  if (!Reinit_Lua()) return false;
  if (pLoadedScriptAPI && pLoadedScriptAPI->GetPackageCount() > 0) {
    RegisterScriptAPIPackage(pLoadedScriptAPI->GetPackageAt(0));
  }
  if (pLoadedNativeAPI && pLoadedNativeAPI != pCurrentNativeAPI && RegisterNativeAPICallbacks(pLoadedNativeAPI)) {
    pCurrentNativeAPI = pLoadedNativeAPI;
  }
  RegisterAllNativePluginsAPIPackages();
  CollectGarbage_Lua();
  return true;
}

bool AIStack::Reinit_Lua() {
  if (pState) {
    CollectGarbage_Lua();
    CloseState();
  }
  iCollectedKilobytes = 0;
  oCallNames.Clear();
  iMessageHandlerRef = LUA_NOREF;
  lua_State* L = lua_newstate(&LuaMemoryPools::Allocate, nullptr);
  if (!L) return false;
  lua_atpanic(L, &Panic);
  if (lua_cpcall(L, &OpenState, &iMessageHandlerRef) != 0) {
    lua_close(L);
    return false;
  }
  pState = L;
  return true;
}

void AIStack::CloseState() {
  // The state is let go before it closes: the finalisers it runs then may call into instances, and
  // a model registered into the closing state would read as registered in the next one.
  lua_State* L = pState;
  pState = nullptr;
  if (L) lua_close(L);
}

void AIStack::Reset() {
  Reset_Lua();
  ClearTemporaryHandles();
}

void AIStack::Reset_Lua() {
  if (pState) lua_settop(pState, 0);
}

void AIStack::SetupAIInstance(AIInstance* pInstance) {
  Reset_Lua();
  ClearTemporaryHandles();
  pCurrentInstance = pInstance;
  SetupAIInstance_Lua(pInstance);
}

bool AIStack::IsScriptRunning_Lua() const {
  lua_Debug oLevel;
  return pState && lua_getstack(pState, 0, &oLevel) != 0;
}

void AIStack::BeginAIInstanceCall(AIInstance* pInstance, CallFrame& oFrame) {
  oFrame.bNested = IsScriptRunning_Lua();
  if (!oFrame.bNested) {
    SetupAIInstance(pInstance);
    return;
  }
  oFrame.iOuterTop = lua_gettop(pState);
  oFrame.iOuterHandles = aTemporaryHandles.GetCount();
  pCurrentInstance = pInstance;
  SetupAIInstance_Lua(pInstance);
}

void AIStack::EndAIInstanceCall(CallFrame const& oFrame, AIInstance* pRunningInstance) {
  if (!oFrame.bNested) return;
  TruncateTemporaryHandles(oFrame.iOuterHandles);
  if (pState && lua_gettop(pState) > oFrame.iOuterTop) lua_settop(pState, oFrame.iOuterTop);
  // The script that made the call goes on: it reads its own model's table as `this`.
  if (!pRunningInstance) return;
  pCurrentInstance = pRunningInstance;
  SetupAIInstance_Lua(pRunningInstance);
}

void AIStack::SetupAIInstance_Lua(AIInstance* pInstance) {
  AIModel const* pModel = pInstance ? pInstance->GetModel() : nullptr;
  if (!pModel) return;
  SetThisJob oJob{pModel};
  RunProtected(&SetThisWork, &oJob);
}

bool AIStack::RunProtected(int (*pWork)(lua_State*), void* pJob) {
  if (!pState) return false;
  lua_State* L = pState;
  // Room for the three values below; from the engine there always is (the stack is emptied before
  // each call made while no script runs), so this only grows the stack inside a call, where a
  // failure is caught.
  if (!lua_checkstack(L, 3)) return false;
  int iBase = lua_gettop(L);
  ProtectedRun oRun{pWork, pJob};
  PushRegistryValue(L, &kMessageHandlerKey);
  PushRegistryValue(L, &kTrampolineKey);
  lua_pushlightuserdata(L, &oRun);
  int iStatus = lua_pcall(L, 1, 0, iBase + 1);
  if (iStatus != 0) LogAndPopError(L);
  lua_settop(L, iBase);
  return iStatus == 0;
}

// Calls and scripts --------------------------------------------------------------------------------

bool AIStack::CallFunction(Array<String> const& aNamespaces, char const* pTable, char const* pFunction,
                           unsigned int iArgumentCount, AIVariable const* pArguments) {
  return CallFunction_Lua(aNamespaces, pTable, pFunction, iArgumentCount, pArguments);
}

bool AIStack::CallFunction_Lua(Array<String> const& aNamespaces, char const* pTable, char const* pFunction,
                               unsigned int iArgumentCount, AIVariable const* pArguments) {
  if (!pFunction || (iArgumentCount > 0 && !pArguments)) return false;
  DirectCall eDirect = CallFunctionDirect_Lua(aNamespaces, pTable, pFunction, iArgumentCount, pArguments);
  if (eDirect != DirectCall::kNotDirect) return eDirect == DirectCall::kDone;
  CallJob oJob{this, &oCallNames, &aNamespaces, pTable, pFunction, iArgumentCount, pArguments, false};
  bool bRan = RunProtected(&CallWork, &oJob);
  if (!oJob.bFound) return false;
  // A function that was found will be called again: its next call can go direct, unless it takes
  // a text (which only the general path can push).
  if (!pState || HasTextArgument(iArgumentCount, pArguments)) return bRan;
  int iBase = lua_gettop(pState);
  lua_cpcall(pState, &RememberCallNames, &oJob);
  lua_settop(pState, iBase);
  return bRan;
}

// Nothing before the call itself may raise an error, since nothing protects it: the names are kept
// strings, the tables are read raw (a read that would need a metamethod gives nil or a non-table and
// the general path takes over, so __index and missing functions behave as there), the arguments
// are pushed only when none needs a new string, and only as many as the room every state has
// (growing the stack could fail once the script memory is spent).
AIStack::DirectCall AIStack::CallFunctionDirect_Lua(Array<String> const& aNamespaces, char const* pTable,
                                                    char const* pFunction, unsigned int iArgumentCount,
                                                    AIVariable const* pArguments) {
  if (!pState || iMessageHandlerRef == LUA_NOREF || iArgumentCount + 3 > LUA_MINSTACK ||
      HasTextArgument(iArgumentCount, pArguments))
    return DirectCall::kNotDirect;
  lua_State* L = pState;
  if (!lua_checkstack(L, static_cast<int>(iArgumentCount) + 3)) return DirectCall::kNotDirect;
  int iBase = lua_gettop(L);
  lua_rawgeti(L, LUA_REGISTRYINDEX, iMessageHandlerRef);
  // Replaces the table on top by its entry of that name; false when the top is no table or the
  // name is not kept.
  auto Descend = [&](char const* pKey) {
    if (!lua_istable(L, -1) || !oCallNames.Push(L, pKey)) return false;
    lua_rawget(L, -2);
    lua_remove(L, -2);
    return true;
  };
  bool bFound;
  if (pTable) {
    unsigned int iNamespaces = aNamespaces.GetCount();
    bFound = oCallNames.Push(L, iNamespaces > 0 ? aNamespaces[0].GetBuffer() : pTable);
    if (bFound) lua_rawget(L, LUA_GLOBALSINDEX);
    for (unsigned int i = 1; bFound && i < iNamespaces; ++i) bFound = Descend(aNamespaces[i].GetBuffer());
    if (bFound && iNamespaces > 0) bFound = Descend(pTable);
    bFound = bFound && Descend(pFunction);
  } else {
    bFound = oCallNames.Push(L, pFunction);
    if (bFound) lua_rawget(L, LUA_GLOBALSINDEX);
  }
  if (!bFound || !lua_isfunction(L, -1)) {
    lua_settop(L, iBase);
    return DirectCall::kNotDirect;
  }
  for (unsigned int i = 0; i < iArgumentCount; ++i) PushArgument(L, *this, pArguments[i]);
  int iStatus = lua_pcall(L, static_cast<int>(iArgumentCount), 0, iBase + 1);
  if (iStatus != 0) LogAndPopError(L);
  lua_settop(L, iBase);
  return iStatus == 0 ? DirectCall::kDone : DirectCall::kFailed;
}

bool AIStack::RunCommand(char const* pCommand) {
  if (!pCommand || !*pCommand) return true;
  CommandJob oJob{pCommand, false};
  return RunProtected(&CommandWork, &oJob) && oJob.bLoaded;
}

bool AIStack::RunScript(Script* pScript, AIModel* pModel) {
  if (!pScript) return true;
  ScriptJob oJob{nullptr, 0, nullptr, pModel, false, false};
  if (pScript->HasByteCode()) {
    // A compiled chunk keeps the source name it was compiled under.
    Buffer const& oByteCode = pScript->GetByteCode();
    oJob.pBytes = oByteCode.GetDataAt(0);
    oJob.iSize = oByteCode.GetDataSize();
  } else if (pScript->HasText()) {
    // Text is compiled under the script's name, as the authoring tools compile it.
    oJob.pBytes = pScript->GetText().GetBuffer();
    oJob.iSize = pScript->GetText().GetLength();
    oJob.pChunkName = pScript->GetName().GetBuffer();
  } else {
    return true;
  }
  bool bDone = RunProtected(&ScriptWork, &oJob) && oJob.bLoaded && oJob.bRan;
  if (!bDone) Kernel::GetInstance()->SetLastAIErrorScript(pScript);
  return bDone;
}

// Garbage collection -------------------------------------------------------------------------------

void AIStack::CallGC(bool bForce) { CallGC_Lua(bForce); }

void AIStack::CallGC_Lua(bool bForce) {
  if (bForce || LuaMemoryPools::GetUsageRatio() > LuaMemoryPools::kCollectRatio) CollectGarbage_Lua();
}

void AIStack::CollectGarbage_Lua() {
  if (!pState) return;
  RunProtected(&CollectWork, nullptr);
  iCollectedKilobytes = static_cast<unsigned int>(lua_gc(pState, LUA_GCCOUNT, 0));
}

unsigned int AIStack::GetGCCount() { return GetGCCount_Lua(); }

unsigned int AIStack::GetGCCount_Lua() {
  return pState ? static_cast<unsigned int>(lua_gc(pState, LUA_GCCOUNT, 0)) : 0;
}

unsigned int AIStack::GetGCThreshold() { return GetGCThreshold_Lua(); }

unsigned int AIStack::GetGCThreshold_Lua() {
  if (!pState) return 0;
  // Reading the pause means setting it: put the old value straight back.
  int iPause = lua_gc(pState, LUA_GCSETPAUSE, 100);
  lua_gc(pState, LUA_GCSETPAUSE, iPause);
  return static_cast<unsigned int>(std::uint64_t(iCollectedKilobytes) * static_cast<unsigned int>(iPause) / 100);
}

// Call-stack description ---------------------------------------------------------------------------

void AIStack::AddCallstackDescr(int iLevel, char const* pText, char cSeparator) {
  String sPart;
  sPart.Format("%c%i%c", cSeparator, iLevel, cSeparator);
  sCallstackDescr += sPart;
  if (pText) sCallstackDescr += pText;
}

void AIStack::AddCallstackDescr(int iLevel, float fValue, char cSeparator) {
  String sPart;
  sPart.Format("%c%i%c%f", cSeparator, iLevel, cSeparator, static_cast<double>(fValue));
  sCallstackDescr += sPart;
}

void AIStack::AddCallstackDescr(int iLevel, Handle const* pHandle, char cSeparator) {
  String sPart;
  sPart.Format("%c%i%c0x%" PRIxPTR, cSeparator, iLevel, cSeparator, reinterpret_cast<std::uintptr_t>(pHandle));
  sCallstackDescr += sPart;
}

}  // namespace Veldra::EngineCore
