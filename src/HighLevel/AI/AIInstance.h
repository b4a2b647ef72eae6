#pragma once
// One AI model attached to one object or one user: the attachment's live variables, its current
// state and its per-instance initial values (the variable overrides, which are what files keep of
// an instance). Every call into a model's scripts goes through an instance, and while it runs the
// instance sits on the process-wide running-instance stack, so that the script bindings know whose
// `this` they serve.
//
// Life: the AI controller makes an instance with its model (enabled, not initialised, in no state)
// and destroys it. An instance initialises on the first of: its controller's frame, its object's
// activation, a handler call or a state change; initialising gives every variable its initial value
// and raises "onInit", "onActivate" (an object's instance only), then enters the model's initial
// state. A state change runs the old state's leave procedure, then the new state's enter procedure;
// a failed leave keeps the old state.
//
// An instance that its controller removes while one of its calls runs (a script removing its own
// model) is not freed under that call: it leaves the controller's list at once, refuses every
// further call, and is freed when its outermost call returns.
//
// Main thread only: the running-instance stack assumes that script calls never run on two threads.

#include "HighLevel/AI/AIStack.h"
#include "HighLevel/AI/AIVariable.h"
#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Core/StringHashTable.h"

namespace VoxX {
class AIModel;
}  // namespace VoxX

namespace Veldra::EngineCore {

class AIController;
class AIModel;
class AIStack;
class AIState;
class File;
class GamePlayer;
class Object;

class AIInstance {
public:
  enum Flags : unsigned int {
    kFlagInitialized = 0x1,
    kFlagEnabled = 0x2,
    kFlagDestroyPending = 0x4,  // removed from its controller while a call of it ran
  };

  // Calls nested deeper than this are refused.
  static constexpr unsigned int kMaxRunningInstances = 16;
  // A state procedure's name (state name, "_onEnter", terminator) is composed in this many bytes,
  // which bounds the state names whose procedures can run.
  static constexpr unsigned int kProcedureNameSize = 260;
  static constexpr unsigned int kMaxStateNameLength = 251;
  // The instance record's count is one byte.
  static constexpr unsigned int kMaxSavedOverrides = 255;

  // Copies take their own reference on the model and copy the variables and overrides deeply; the
  // native counterpart and the pending destruction are not copied. The engine copies no instance.
  AIInstance(AIInstance const& other);
  AIInstance& operator=(AIInstance const& other);

  // Accessors -------------------------------------------------------------------------------------

  AIModel* GetModel() const { return pModel; }
  Object* GetObjectA() const { return pObject; }
  GamePlayer* GetPlayer() const { return pPlayer; }
  bool IsInitialized() const { return (iFlags & kFlagInitialized) != 0; }
  bool IsEnabled() const { return (iFlags & kFlagEnabled) != 0; }
  bool IsDestroyPending() const { return (iFlags & kFlagDestroyPending) != 0; }
  // 0xFFFFFFFF when the instance is in no state.
  unsigned int GetCurrentStateIndex() const { return static_cast<unsigned int>(iCurrentStateIndex); }
  // Null when the instance is in no state (or the model no longer has that state).
  char const* GetCurrentStateName() const;
  AIState const* GetCurrentState() const;
  unsigned int GetVariablesCount() const { return aVariables.GetCount(); }
  // The index is not checked: the caller keeps it below the count.
  AIVariable* GetVariableAt(unsigned int i) { return &aVariables[i]; }
  AIVariable const* GetVariableAt(unsigned int i) const { return &aVariables[i]; }

  // Operations ------------------------------------------------------------------------------------

  // Attaches the model (one reference held, the old model's given back): the state becomes the
  // model's initial state (none when it names none) and the variables are rebuilt.
  void SetModel(AIModel* pNewModel);
  void Enable(bool bEnable) { iFlags = bEnable ? (iFlags | kFlagEnabled) : (iFlags & ~kFlagEnabled); }
  // The next run initialises the instance again. True.
  bool Reinit() {
    iFlags &= ~kFlagInitialized;
    return true;
  }

  // The live variable of the model's variable of that name; null when the model has none, or when
  // the variables were built from an older list of the model's variables that does not reach it.
  AIVariable* GetVariable(String const& sName);
  AIVariable const* GetVariable(String const& sName) const;

  // Per-instance initial values, by variable name; they take effect at the next initialisation.
  bool HasVariableOverride(String const& sName) const { return oVariableOverrides.Contains(sName); }
  AIVariable* GetVariableOverride(String const& sName) { return oVariableOverrides.Get(sName); }
  AIVariable const* GetVariableOverride(String const& sName) const { return oVariableOverrides.Get(sName); }
  // A new override holding the fresh value of the model variable's type; null when the model
  // declares no such variable or the override exists already.
  AIVariable* CreateVariableOverride(String const& sName);
  void RemoveVariableOverride(String const& sName) { oVariableOverrides.Remove(sName); }
  // The other's overrides replace these; the model and live variables stay. False for null.
  bool Copy(AIInstance const* pOther);

  // Every live variable's references to the object become the null object; overrides stay.
  void InvalidateObjectReferences(Object const* pObject);

  // Runs the model's function of that name with the arguments, initialising the instance first
  // when needed. True when the function was found and ran without error; false for a null name, no
  // current game, 16 calls already nested, or an instance whose destruction is pending.
  bool CallHandler(char const* pName, unsigned int iArgumentCount, AIVariable const* pArguments);
  // Changes to the named state (see the file comment). False, nothing changed, for a null name or
  // one the model has no state of; false when the leave or enter procedure fails. Entering the
  // current state runs nothing and answers true.
  bool CallState(char const* pName);
  // Initialises the instance when it is not (and nothing else that frame); otherwise "onEnterFrame"
  // and the current state's loop procedure. True. The enabled flag is the controller's business.
  bool RunOneFrame();
  // The object's activation: "onActivate" for an initialised instance, else its initialisation
  // (which raises "onActivate" itself).
  void OnObjectActivate();
  // "onDeactivate", for an initialised instance only.
  void OnObjectDeactivate();

  // The instance record: a one-byte count, then each override as its name (the stream's string)
  // and its AIVariable record. Load reads two such blocks for a controller record older than
  // version 3, and answers false at the first name the model does not declare (or one read
  // already), leaving the rest unread. Save writes at most 255 overrides, in table order.
  bool Load(File& oFile, unsigned char iControllerVersion);
  bool Save(File& oFile) const;

  // The instance whose code runs, innermost first; null when none does.
  static AIInstance* GetRunningInstance() {
    return iRunningInstanceIndex >= 0 ? aRunningInstanceStack[iRunningInstanceIndex] : nullptr;
  }

private:
  friend class AIController;
  template <typename T, typename... Args> friend bool NewObject(T*& p, Args&&... args);
  template <typename T> friend void DeleteObject(T*& p);

  // Keeps an instance alive while any of its calls is under way (see the file comment).
  class BusyScope;

  // Model, object and player null, enabled, in no state.
  AIInstance();
  // Releases the model and empties the variables.
  ~AIInstance();

  // Destroys the instance now, or, when one of its calls is under way, once the outermost returns.
  static void Destroy(AIInstance* pInstance);

  void SetObject(Object* pNewObject) { pObject = pNewObject; }
  void SetPlayer(GamePlayer* pNewPlayer) { pPlayer = pNewPlayer; }
  void SetCurrentStateIndex(int iIndex) { iCurrentStateIndex = iIndex; }

  // Runs once per initialisation; the instance counts as initialised from its first step on, so
  // that the calls it makes do not start it again. True.
  bool Initialize();
  // Every live variable from its override, or else from the model's initial value. True.
  bool RebuildVariablesMapping();
  // Pushes the instance and prepares the current game's AI stack for it (registering the model
  // first when the stack does not have it); the stack, or null when the call cannot be made. The
  // frame keeps what a call nested inside a running script must give back at its end.
  AIStack* CallBegin(AIStack::CallFrame& oFrame);
  void CallEnd(AIStack* pStack, AIStack::CallFrame const& oFrame);
  // The state's procedure of that suffix; none of them initialises the instance.
  bool CallStateProcedure(char const* pStateName, char const* pSuffix);
  bool CallStateOnEnter(char const* pStateName) { return CallStateProcedure(pStateName, "_onEnter"); }
  bool CallStateOnLoop(char const* pStateName) { return CallStateProcedure(pStateName, "_onLoop"); }
  bool CallStateOnLeave(char const* pStateName) { return CallStateProcedure(pStateName, "_onLeave"); }
  // The engine's own events are raised only for handlers that are neither custom nor empty.
  bool HasEngineHandler(char const* pName) const;

  // The native counterpart's paths: nothing in the engine runs native procedures. False.
  bool CallNativeHandler(char const*, unsigned int, AIVariable const*) { return false; }
  bool CallNativeStateOnEnter(char const*) { return false; }
  bool CallNativeStateOnLoop(char const*) { return false; }
  bool CallNativeStateOnLeave(char const*) { return false; }

  // False for null or a full stack (16 entries), nothing pushed.
  static bool PushRunningInstance(AIInstance* pInstance);
  // An empty stack stays empty.
  static void PopRunningInstance() {
    if (iRunningInstanceIndex >= 0) --iRunningInstanceIndex;
  }

  static AIInstance* aRunningInstanceStack[kMaxRunningInstances];
  static int iRunningInstanceIndex;  // innermost entry; -1 when no instance runs

  AIModel* pModel;  // one reference held; null only while built or destroyed
  unsigned int iFlags;
  Object* pObject;      // the owning object, or null for a user's instance
  GamePlayer* pPlayer;  // the owning user, or null for an object's instance
  int iCurrentStateIndex;  // into the model's state table; -1 in no state
  Array<AIVariable, kMemoryCategoryAI> aVariables;  // in the model's variable order
  StringHashTable<AIVariable, kMemoryCategoryAI> oVariableOverrides;
  // The plug-in interface declares no model class in this engine and no model has a native factory,
  // so this stays null: there is nothing to make or to free.
  VoxX::AIModel* pNativeInstance;
  unsigned int iBusyCount;  // calls of this instance under way, nested ones included
};

}  // namespace Veldra::EngineCore
