#pragma once
// The script engine of one game: one Lua state whose memory comes from the script pools
// (LuaMemoryPools), opened with the base library only, in which the AI models' compiled scripts run.
// The stack knows which models, script packages, functions and constants the state holds (they are
// registered lazily: the `ai` package at once, a model and the API it names when one of its
// instances is first called), which instance was prepared last, and the temporary handles through
// which scripts and native plug-ins name engine items during one call.
//
// Every operation that touches the state has a private twin suffixed _Lua that does the VM work.
// All VM work runs protected: a memory shortage or a script error fails the operation, it never
// reaches the VM's panic handler (which would end the process). A script's run-time error is
// logged as a warning in category 5, its position rewritten by LuaErrorPosition.
//
// The game makes its stack, loads the script API (registering `ai`) and the native API, and
// rebuilds the state with Reinit after it has cleared scenes. Main thread only.

#include <unordered_set>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/AI/LuaNameCache.h"
#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/PointerHashTable.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Core/StringHashTable.h"

struct lua_State;

namespace VoxX {
class AIEngineAPI;
class Plugin;
struct AIConstant;
struct AIFunction;
}  // namespace VoxX

namespace Veldra::EngineCore {

class AIInstance;
class AIModel;
class AIVariable;
class Script;
class ScriptAPI;
class ScriptAPIPackage;
struct ScriptAPIConstant;
struct ScriptAPIFunction;

class AIStack {
public:
  // What CreateTemporaryHandle answers when the table cannot grow: it names no entry.
  static constexpr unsigned int kInvalidHandle = 0xFFFFFFFF;

  // Empty, then Reinit: a stack whose state could not be made has none and fails every call.
  AIStack();
  // Unregisters every model (each gives back the stack's reference) and closes the state.
  ~AIStack();
  // Stacks are not copied: a copy would share the state and the tables' storage with its source.
  AIStack(AIStack const&) = delete;
  AIStack& operator=(AIStack const&) = delete;

  // Throws the state away and builds it anew: forgets every model, package, function, constant and
  // native plug-in function and constant (the plug-in list stays), then registers `ai`, the native
  // API when it is not the current one, and the plug-ins' packages again. False when no state could
  // be made. A plug-in whose packages fail there (it throws, memory runs out) is warned about and
  // left out of the new state; it stays listed.
  bool Reinit();
  // Empties the state's stack and the temporary handles.
  void Reset();
  // Prepares a call into the instance: empties the state's stack and the temporary handles, keeps
  // the instance and sets the global `this` to its model's table.
  void SetupAIInstance(AIInstance* pInstance);

  // What a call into an instance found when it began, for its end to give back.
  struct CallFrame {
    int iOuterTop = 0;
    unsigned int iOuterHandles = 0;
    bool bNested = false;
  };
  // A call into an instance begins as SetupAIInstance prepares it, unless a script is running (a
  // scene change raising "onDeactivate" from a binding, a finaliser): emptying the stack then would
  // drop values the running script still holds (a coroutine held only by resume's argument is
  // freed under its own feet), and emptying the handles would take back those it has taken. Such a
  // nested call works above the stack's top and numbers its handles after the running script's.
  void BeginAIInstanceCall(AIInstance* pInstance, CallFrame& oFrame);
  // After a nested call: the stack's top and the handles as they were (the nested call's own
  // handles are gone), and the running instance, the script's `this`, its current instance again.
  void EndAIInstanceCall(CallFrame const& oFrame, AIInstance* pRunningInstance);

  AIInstance* GetAIInstance() const { return pCurrentInstance; }
  ScriptAPI const* GetLoadedScriptAPI() const { return pLoadedScriptAPI; }
  VoxX::AIEngineAPI* GetLoadedNativeAPI() const { return pLoadedNativeAPI; }

  // Calls globals[N0][N1]…[pTable][pFunction] (globals[pTable][pFunction] without namespaces,
  // globals[pFunction] with no table) with the arguments converted: number, string, boolean; an
  // object the current game finds becomes a new handle of kind 2; anything else nil. True when the
  // function was found and ran without error. A run-time error is logged (category 5) and its
  // message dropped; a missing function fails without a word.
  bool CallFunction(Array<String> const& aNamespaces, char const* pTable, char const* pFunction,
                    unsigned int iArgumentCount, AIVariable const* pArguments);

  // Forced: a full collection. Otherwise one only when the script pools are more than 95% full.
  void CallGC(bool bForce);
  // The bytes the state holds, in kilobytes.
  unsigned int GetGCCount();
  // When the collector starts its next cycle, in kilobytes. Lua 5.1 does not tell its threshold:
  // this answers what the collector's pause (200% unless a script changed it) makes of the bytes the
  // last full collection of this stack left; 0 before the first one.
  unsigned int GetGCThreshold();

  // Temporary handles (AIStack_Handles.cpp) ------------------------------------------------------------
  // An entry never outlives its item: when an item an entry names is freed (ItemLifetime::End), the
  // entry is emptied, kind 0 and no item, and every lookup then answers as for an invalid handle.

  // Appends {kind, item} and answers its number (the new count: numbers start at 1), or
  // kInvalidHandle when the table cannot grow. Every call adds an entry, even for an item that has one.
  unsigned int CreateTemporaryHandle(unsigned int iKind, void* pValue);
  // Null for 0 and numbers above the count (0 wraps past every count). Inline: every handle a script
  // binding reads comes here.
  Handle* GetTemporaryHandle(unsigned int iNumber) {
    return iNumber - 1u < aTemporaryHandles.GetCount() ? &aTemporaryHandles[iNumber - 1u] : nullptr;
  }
  // The item of entry iNumber when the entry is of kind iKind, null otherwise: one test of the number
  // and none of an entry's address, for the native callbacks that resolve a handle on every call.
  void* GetTemporaryHandleItem(unsigned int iNumber, unsigned int iKind) const {
    if (iNumber - 1u >= aTemporaryHandles.GetCount()) return nullptr;
    Handle const& oEntry = aTemporaryHandles[iNumber - 1u];
    return oEntry.GetFlags() == iKind ? oEntry.GetValue() : nullptr;
  }

  // The stack of the kernel's current game, null while no game is current. The kernel sets it as its
  // current game changes (a current game is held, so its stack outlives the setting): a native
  // callback reads its handles here on every call without going through the kernel and the game.
  static AIStack* GetCurrentGameStack() { return pCurrentGameStack; }
  static void SetCurrentGameStack(AIStack* pStack) { pCurrentGameStack = pStack; }

  // The call-stack description that tools build; the engine never adds to it.
  String const& GetCallstackDescr() const { return sCallstackDescr; }
  void ClearCallstackDescr() { sCallstackDescr.Empty(); }
  // Appends separator, level, separator, then the text (nothing for null), the value ("%f") or the
  // handle's address ("0x…").
  void AddCallstackDescr(int iLevel, char const* pText, char cSeparator);
  void AddCallstackDescr(int iLevel, float fValue, char cSeparator);
  void AddCallstackDescr(int iLevel, Handle const* pHandle, char cSeparator);

  // Registration (AIStack_Registration.cpp) ---------------------------------------------------------

  // Keeps the script API and registers its first package (`ai`) whole. True.
  bool LoadScriptAPI(ScriptAPI const* pAPI);
  // Fills the table with the engine's callbacks and makes it the loaded and the process's current
  // native API; false for null, for the current one, or when the callbacks could not be registered.
  bool LoadNativeAPI(VoxX::AIEngineAPI* pAPI);
  // Registers the API the model's scripts name, makes the model's table with its generated glue and
  // runs its scripts in it; a command or script that fails is logged and the next one runs. False
  // without a state, when the model's dependencies cannot be rebuilt, or (with "Failed Registering AIModel '%s'",
  // after its glue and scripts ran again) when it was registered already.
  bool RegisterAIModel(AIModel* pModel);
  // Forgets a registered model and gives back the stack's reference; its tables stay in the state.
  // Nothing for a model the stack does not hold.
  void UnregisterAIModel(AIModel* pModel);
  void UnregisterAllAIModels();
  bool IsAIModelRegistered(AIModel const* pModel) const { return oRegisteredModels.Contains(pModel); }
  // Lists the plug-in, registers its packages and fills the engine-function table it asks for.
  // False when it is listed already, and when the registration fails part-way (the plug-in throws,
  // memory runs out): then nothing of it stays, neither in the lists nor in the state, so that its
  // game may close its library. Nothing the plug-in throws leaves the stack.
  bool RegisterNativePlugin(VoxX::Plugin* pPlugin);
  // Empties the plug-in list and the plug-ins' function and constant lists.
  void UnregisterAllNativePlugins();
  // The plug-in function `ai.callNativePluginFunction` calls by that number; null past the list.
  VoxX::AIFunction const* GetNativePluginFunction(unsigned int iIndex) const;
  // Fills an engine-function table with the engine's native callbacks. True.
  static bool RegisterNativeAPICallbacks(VoxX::AIEngineAPI* pAPI);
  // A table being freed stops being the one registered last: one made later at the same address is
  // new and must be filled.
  static void ForgetNativeAPI(VoxX::AIEngineAPI const* pAPI) {
    if (pCurrentNativeAPI == pAPI) pCurrentNativeAPI = nullptr;
  }

private:
  friend class AIInstance;

  // Empties the temporary handles and forgets the items they named.
  void ClearTemporaryHandles();
  // Drops the entries past the first iCount. The items they named stay watched until the next
  // emptying, which costs nothing but a lookup should one of them go.
  void TruncateTemporaryHandles(unsigned int iCount);
  // Every stack is listed, so that an item freed while any of them names it is forgotten there.
  void ListStack();
  void UnlistStack();
  // ItemLifetime's listener: empties the entries of every stack that name the item.
  static void ForgetItem(void const* pItem);

  bool Reinit_Lua();
  // Closes the state, if any; the stack has none from the start of the close on.
  void CloseState();
  void Reset_Lua();
  // Whether a function runs on the state: a script, or a binding or finaliser it called.
  bool IsScriptRunning_Lua() const;
  void SetupAIInstance_Lua(AIInstance* pInstance);
  bool CallFunction_Lua(Array<String> const& aNamespaces, char const* pTable, char const* pFunction,
                        unsigned int iArgumentCount, AIVariable const* pArguments);
  // The common call made with one protected call: answers kNotDirect, with the state as it was,
  // when a name is not kept yet, a raw read finds no table or function on the way, or an argument
  // would need a new string; CallFunction_Lua then takes the general path.
  enum class DirectCall { kNotDirect, kFailed, kDone };
  DirectCall CallFunctionDirect_Lua(Array<String> const& aNamespaces, char const* pTable, char const* pFunction,
                                    unsigned int iArgumentCount, AIVariable const* pArguments);
  void CallGC_Lua(bool bForce);
  unsigned int GetGCCount_Lua();
  unsigned int GetGCThreshold_Lua();
  // A full collection, protected; the bytes left are remembered for GetGCThreshold.
  void CollectGarbage_Lua();

  // Runs Lua text; true for an empty text. A text that does not load is logged with the VM's
  // message (category 5).
  bool RunCommand(char const* pCommand);
  // Runs a model script's chunk (its text when it has none) in the model's namespace; true when it
  // has neither. A chunk that does not load or run is kept as the kernel's last failed script.
  bool RunScript(Script* pScript, AIModel* pModel);
  // Runs the work protected, with pJob as its one argument (a light user value) and the error
  // position formatter as message handler; false when it raised an error, whose message is logged
  // (category 5) and dropped. False without a state.
  bool RunProtected(int (*pWork)(lua_State*), void* pJob);

  bool RegisterScriptAPIPackage(ScriptAPIPackage const* pPackage);
  bool RegisterScriptAPIPackage_Lua(ScriptAPIPackage const* pPackage);
  bool RegisterAIModelAPIDependencies(AIModel* pModel);
  bool RegisterAIModelAPIDependencies_Lua(AIModel* pModel);
  bool RegisterAIModel_Lua(AIModel* pModel);
  // All or nothing, as RegisterNativePlugin: a plug-in whose packages fail leaves none of them.
  bool RegisterNativePluginAPIPackages(VoxX::Plugin* pPlugin);
  // May throw what the plug-in throws; false when the lists or the state cannot take a package.
  bool RegisterNativePluginAPIPackages_Lua(VoxX::Plugin* pPlugin);
  // A plug-in that fails is warned about (category 5) and stays listed without packages.
  bool RegisterAllNativePluginsAPIPackages();
  // A plug-in's registration runs between these two: Begin marks the function and constant lists
  // and starts keeping in the state the values that its package tables replace; End keeps what
  // was done, or takes it all back to the mark. Begin fails without a state.
  struct NativeRegistrationMark {
    unsigned int iFunctions;
    unsigned int iConstants;
  };
  bool BeginNativeRegistration(NativeRegistrationMark& oMark);
  void EndNativeRegistration(NativeRegistrationMark const& oMark, bool bKeep);
  void UnregisterAllNativePluginsAPIPackages();
  void UnregisterAllAPIPackages() { oRegisteredPackages.RemoveAll(); }
  void UnregisterAllAPIFunctions() { oRegisteredFunctions.RemoveAll(); }
  void UnregisterAllAPIConstants() { oRegisteredConstants.RemoveAll(); }

  // The native API whose callbacks were registered last, shared by every stack.
  static VoxX::AIEngineAPI* pCurrentNativeAPI;
  static AIStack* pCurrentGameStack;

  AIInstance* pCurrentInstance;             // the instance prepared last; not owned
  ScriptAPI const* pLoadedScriptAPI;
  VoxX::AIEngineAPI* pLoadedNativeAPI;
  String sCallstackDescr;
  Array<Handle, kMemoryCategoryAI> aTemporaryHandles;  // emptied, never freed, between calls
  std::unordered_set<void const*> oNamedItems;          // the items the entries name
  PointerHashTable<AIModel*, kMemoryCategoryAI> oRegisteredModels;  // one reference each
  StringHashTable<String, kMemoryCategoryAI> oRegisteredRootNames;  // key and value the name
  Array<VoxX::Plugin*, kMemoryCategoryAI> aNativePlugins;
  Array<VoxX::AIFunction const*, kMemoryCategoryAI> aNativePluginFunctions;  // index: ai.callNativePluginFunction's number
  Array<VoxX::AIConstant const*, kMemoryCategoryAI> aNativePluginConstants;
  PointerHashTable<ScriptAPIPackage const*, kMemoryCategoryAI> oRegisteredPackages;
  PointerHashTable<ScriptAPIFunction const*, kMemoryCategoryAI> oRegisteredFunctions;
  PointerHashTable<ScriptAPIConstant const*, kMemoryCategoryAI> oRegisteredConstants;
  lua_State* pState;                        // null until a Reinit succeeds
  int iMessageHandlerRef;                   // registry reference of the error position formatter
  LuaNameCache oCallNames;                  // the names calls look up, as the state's strings
  unsigned int iCollectedKilobytes;         // what the last full collection left
};

}  // namespace Veldra::EngineCore
