/*
 * Runs one AI model for one object or user: it holds the live variables, the current state and the
 * overrides, and calls the model's handlers and state procedures through the game's AIStack.
 * Frames and events end in CallHandler or CallStateProcedure, which bracket the script with
 * CallBegin and CallEnd. The first of them to reach an uninitialised instance goes through
 * Initialize, which rebuilds the variables and enters the initial state. As any script may remove
 * the instance, operations that run scripts hold a BusyScope, and CallBegin refuses once
 * destruction is pending.
 */
#include "HighLevel/AI/AIInstance.h"

#include <cstring>

#include "HighLevel/AI/AIModel.h"
#include "HighLevel/AI/AIStack.h"
#include "HighLevel/Game/Game.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/ConstString.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

AIInstance* AIInstance::aRunningInstanceStack[kMaxRunningInstances] = {};
// Index of the innermost running instance, shared by all instances; -1 when no call is under way.
int AIInstance::iRunningInstanceIndex = -1;

// Held by every operation that may run scripts. A script may remove its own instance from the
// controller; Destroy then only marks it, and the outermost scope frees it on the way out, after
// which the operation touches nothing of the instance.
class AIInstance::BusyScope {
public:
  explicit BusyScope(AIInstance* pInstance) : pInstance(pInstance) { ++pInstance->iBusyCount; }
  // Scopes nest: RunOneFrame holds 1, the CallHandler inside it makes 2, and leaving that goes
  // back to 1. Only the drop to 0 may free the instance, so the outer function can still use its
  // members.
  ~BusyScope() {
    if (--pInstance->iBusyCount == 0 && pInstance->IsDestroyPending()) DeleteObject(pInstance);
  }
  BusyScope(BusyScope const&) = delete;
  BusyScope& operator=(BusyScope const&) = delete;

private:
  AIInstance* pInstance;
};

// Construction and copies ------------------------------------------------------------------------

AIInstance::AIInstance()
    : pModel(nullptr),
      iFlags(kFlagEnabled),
      pObject(nullptr),
      pPlayer(nullptr),
      iCurrentStateIndex(-1),
      pNativeInstance(nullptr),
      iBusyCount(0) {}

AIInstance::AIInstance(AIInstance const& other) : AIInstance() { *this = other; }

AIInstance& AIInstance::operator=(AIInstance const& other) {
  if (this == &other) return *this;
  // The new reference is taken before the old one is dropped: when both instances share a model,
  // releasing first could free it.
  if (other.pModel) other.pModel->AddRef();
  if (pModel) pModel->Release();
  pModel = other.pModel;
  // A pending destruction belongs to this object and not to its contents, so it is neither copied
  // from the other nor lost. The busy count is left alone for the same reason.
  iFlags = (other.iFlags & ~kFlagDestroyPending) | (iFlags & kFlagDestroyPending);
  pObject = other.pObject;
  pPlayer = other.pPlayer;
  iCurrentStateIndex = other.iCurrentStateIndex;
  aVariables = other.aVariables;
  oVariableOverrides = other.oVariableOverrides;
  return *this;
}

AIInstance::~AIInstance() {
  if (pModel) pModel->Release();
  // With the model cleared, the rebuild below takes its branch for no model and only empties the
  // variables.
  pModel = nullptr;
  RebuildVariablesMapping();
}

void AIInstance::Destroy(AIInstance* pInstance) {
  if (!pInstance) return;
  if (pInstance->iBusyCount > 0) {
    // From here on CallBegin refuses new calls, and the outermost BusyScope does the freeing.
    pInstance->iFlags |= kFlagDestroyPending;
    return;
  }
  DeleteObject(pInstance);
}

// Accessors ---------------------------------------------------------------------------------------

AIState const* AIInstance::GetCurrentState() const {
  // A model edited or reloaded since the state was entered may no longer reach the index.
  if (!pModel || iCurrentStateIndex < 0 || static_cast<unsigned int>(iCurrentStateIndex) >= pModel->GetStatesCount()) {
    return nullptr;
  }
  return pModel->GetStateAt(static_cast<unsigned int>(iCurrentStateIndex));
}

char const* AIInstance::GetCurrentStateName() const {
  // This also establishes that pModel is set and the index in range, on which the next line
  // relies.
  if (!GetCurrentState()) return nullptr;
  return pModel->GetStateNameAt(static_cast<unsigned int>(iCurrentStateIndex)).GetBuffer();
}

AIVariable* AIInstance::GetVariable(String const& sName) {
  unsigned int iIndex;
  // Live variables share the model's indices. A variable added to the model since the last rebuild
  // has an index past the end here and is answered with null.
  if (!pModel || !pModel->GetVariableIndex(sName, iIndex) || iIndex >= aVariables.GetCount()) return nullptr;
  return &aVariables[iIndex];
}

AIVariable const* AIInstance::GetVariable(String const& sName) const {
  return const_cast<AIInstance*>(this)->GetVariable(sName);
}

// Variables and overrides -------------------------------------------------------------------------

void AIInstance::SetModel(AIModel* pNewModel) {
  if (pNewModel == pModel) return;
  if (pModel) pModel->Release();
  pModel = pNewModel;
  if (pModel) {
    pModel->AddRef();
    unsigned int iIndex;
    // A model without an initial state leaves the instance in none.
    iCurrentStateIndex = pModel->GetInitialStateIndex(iIndex) ? static_cast<int>(iIndex) : -1;
  }
  RebuildVariablesMapping();
}

// Makes one live variable per model variable, in the model's order, so that GetVariable can use
// the model's index. Values changed by scripts are lost.
bool AIInstance::RebuildVariablesMapping() {
  for (unsigned int i = 0; i < aVariables.GetCount(); ++i) aVariables[i].SetType(AIVariable::kTypeNil);
  aVariables.RemoveAll(false);
  if (!pModel) {
    aVariables.RemoveAll(true);
    return true;
  }
  aVariables.Reserve(pModel->GetVariablesCount());
  for (unsigned int i = 0; i < pModel->GetVariablesCount(); ++i) {
    // Stopping at a failed addition leaves a shorter list whose indices still match. Skipping the
    // entry instead would shift the ones after it.
    if (aVariables.AddEmpty(1, true) == Array<AIVariable>::kInvalidIndex) break;
    AIVariable& oVariable = aVariables[aVariables.GetCount() - 1];
    // An override wins over the model's value: with 5 in the model and 8 in the override, the
    // variable starts at 8.
    AIVariable const* pSource = oVariableOverrides.Get(pModel->GetVariableNameAt(i));
    if (!pSource) pSource = pModel->GetVariableAt(i);
    // The payload only: the source's custom flags belong to the source. An object is looked up
    // again, so one that has gone becomes the null object.
    switch (pSource->GetType()) {
      case AIVariable::kTypeNumber: oVariable.Set(pSource->GetNumberValue()); break;
      case AIVariable::kTypeBoolean: oVariable.Set(pSource->GetBooleanValue()); break;
      case AIVariable::kTypeString: oVariable.SetStringValue(pSource->GetStringValue()); break;
      case AIVariable::kTypeTable: oVariable.SetTableValue(pSource->GetTableValue()); break;
      case AIVariable::kTypeObject: oVariable.SetObjectValue(pSource->GetObjectValue()); break;
      case AIVariable::kTypeHashTable: oVariable.SetHashTableValue(pSource->GetHashTableValue()); break;
      case AIVariable::kTypeXML: oVariable.SetXMLValue(pSource->GetXMLValue()); break;
      default: break;
    }
  }
  return true;
}

// The model decides which names exist and their types, so null comes back for a name it does not
// declare, as well as when the entry cannot be added.
AIVariable* AIInstance::CreateVariableOverride(String const& sName) {
  AIVariableTemplate const* pTemplate = pModel ? pModel->GetVariable(sName) : nullptr;
  if (!pTemplate || !oVariableOverrides.AddEmpty(sName)) return nullptr;
  AIVariable* pOverride = oVariableOverrides.Get(sName);
  pOverride->SetType(pTemplate->GetType());
  return pOverride;
}

bool AIInstance::Copy(AIInstance const* pOther) {
  if (!pOther) return false;
  // Only the overrides change; the live variables pick them up at the next rebuild, which
  // Initialize does.
  if (pOther != this) oVariableOverrides = pOther->oVariableOverrides;
  return true;
}

void AIInstance::InvalidateObjectReferences(Object const* pGoneObject) {
  if (!pGoneObject) return;
  for (unsigned int i = 0; i < aVariables.GetCount(); ++i) aVariables[i].InvalidateObjectReferences(pGoneObject);
}

// The running-instance stack and calls --------------------------------------------------------------

bool AIInstance::PushRunningInstance(AIInstance* pInstance) {
  // The last usable index is kMaxRunningInstances - 1, so scripts calling each other too deeply
  // have the next call refused instead of writing past the array.
  if (!pInstance || iRunningInstanceIndex >= static_cast<int>(kMaxRunningInstances) - 1) return false;
  aRunningInstanceStack[++iRunningInstanceIndex] = pInstance;
  return true;
}

AIStack* AIInstance::CallBegin(AIStack::CallFrame& oFrame) {
  if (!pModel || IsDestroyPending()) return nullptr;
  Game* pGame = Kernel::GetInstance()->GetCurrentGame();
  AIStack* pStack = pGame ? pGame->GetAIStack() : nullptr;
  // The push is the last step that can fail, so a null answer leaves nothing to undo, while any
  // other answer must be matched by CallEnd.
  if (!pStack || !PushRunningInstance(this)) return nullptr;
  // A model that does not register still gets its call; the call then finds nothing to run.
  if (!pStack->IsAIModelRegistered(pModel)) pStack->RegisterAIModel_Lua(pModel);
  pStack->BeginAIInstanceCall(this, oFrame);
  return pStack;
}

void AIInstance::CallEnd(AIStack* pStack, AIStack::CallFrame const& oFrame) {
  // Popped first, so that the stack is handed back to the instance that was running before this
  // call.
  PopRunningInstance();
  pStack->EndAIInstanceCall(oFrame, GetRunningInstance());
}

// Tells whether the engine should raise the event itself. CallHandler makes no such test, so a
// custom handler can still be called by name.
bool AIInstance::HasEngineHandler(char const* pName) const {
  AIHandler const* pHandler = pModel ? pModel->GetHandler(ConstString(pName)) : nullptr;
  return pHandler && !pHandler->IsCustom() && !pHandler->IsEmpty();
}

bool AIInstance::CallHandler(char const* pName, unsigned int iArgumentCount, AIVariable const* pArguments) {
  if (!pName) return false;
  // Taken before Initialize, whose scripts may already remove this instance. CallBegin then
  // answers null and the call returns false.
  BusyScope oBusy(this);
  if (!IsInitialized()) Initialize();
  AIStack::CallFrame oFrame;
  AIStack* pStack = CallBegin(oFrame);
  if (!pStack) return false;
  bool bResult = pStack->CallFunction_Lua(pModel->GetLuaNamespaceList(), pModel->GetLuaName().GetBuffer(), pName,
                                          iArgumentCount, pArguments);
  CallEnd(pStack, oFrame);
  return bResult;
}

bool AIInstance::CallStateProcedure(char const* pStateName, char const* pSuffix) {
  if (!pStateName) return false;
  // The function's name must fit its buffer whole: a cut name would call another function.
  std::size_t iNameLength = std::strlen(pStateName);
  std::size_t iSuffixLength = std::strlen(pSuffix);
  // The joined length must stay below the buffer size, leaving one byte for the terminating zero,
  // which the second copy brings along with its + 1.
  if (iNameLength > kMaxStateNameLength || iNameLength + iSuffixLength >= kProcedureNameSize) return false;
  char aFunction[kProcedureNameSize];
  std::memcpy(aFunction, pStateName, iNameLength);
  std::memcpy(aFunction + iNameLength, pSuffix, iSuffixLength + 1);

  BusyScope oBusy(this);
  AIStack::CallFrame oFrame;
  AIStack* pStack = CallBegin(oFrame);
  if (!pStack) return false;
  bool bResult =
      pStack->CallFunction_Lua(pModel->GetLuaNamespaceList(), pModel->GetLuaName().GetBuffer(), aFunction, 0, nullptr);
  CallEnd(pStack, oFrame);
  return bResult;
}

// Changes state in a fixed order: leave procedure of the old state, new index, enter procedure of
// the new one. An unknown state gives false, and the current state gives true without running
// either procedure.
bool AIInstance::CallState(char const* pName) {
  if (!pName || !pModel) return false;
  ConstString sName(pName);
  if (!pModel->HasState(sName)) return false;
  BusyScope oBusy(this);
  // An uninitialised instance passes through its initial state first and then changes to the one
  // asked for.
  if (!IsInitialized()) Initialize();

  unsigned int iIndex;
  if (!pModel->GetStateIndex(sName, iIndex)) return true;
  if (static_cast<int>(iIndex) == iCurrentStateIndex) return true;
  if (AIState const* pCurrent = GetCurrentState()) {
    // A leave procedure that fails stops the change, and the index is not moved.
    if (!pCurrent->IsOnLeaveScriptEmpty() && !CallStateOnLeave(GetCurrentStateName())) return false;
  }
  // Scripts ran in the leave procedure: the index is taken again rather than trusted.
  if (!pModel->GetStateIndex(sName, iIndex)) return true;
  // Set before the enter procedure, so that script already finds itself in the new state. If it
  // fails, the answer is false but the index stays.
  iCurrentStateIndex = static_cast<int>(iIndex);
  AIState const* pState = pModel->GetStateAt(iIndex);
  if (!pState->IsOnEnterScriptEmpty() && !CallStateOnEnter(pName)) return false;
  return true;
}

bool AIInstance::Initialize() {
  if (IsInitialized()) return true;
  BusyScope oBusy(this);
  // Set before any script runs: CallHandler and CallState initialise an instance without this
  // flag, so the calls below would come back here without end.
  iFlags |= kFlagInitialized;
  RebuildVariablesMapping();
  if (!pModel) {
    iCurrentStateIndex = -1;
    return true;
  }
  // An instance initialised again after Reinit leaves the state it was in.
  if (AIState const* pCurrent = GetCurrentState()) {
    if (!pModel->GetInitialStateName().IsEmpty() && !pCurrent->IsOnLeaveScriptEmpty()) {
      CallStateOnLeave(GetCurrentStateName());
    }
  }
  // Without this, CallState would take an instance already in the initial state as having nothing
  // to do and skip its enter procedure. It also means onInit starts in no state.
  iCurrentStateIndex = -1;
  if (HasEngineHandler("onInit")) CallHandler("onInit", 0, nullptr);
  // An instance owned by a user has no object and gets no activation here.
  if (pObject && HasEngineHandler("onActivate")) CallHandler("onActivate", 0, nullptr);
  // The initial state's name is copied: the calls above run scripts while it is in use.
  String sInitialState = pModel->GetInitialStateName();
  CallState(sInitialState.GetBuffer());
  return true;
}

bool AIInstance::RunOneFrame() {
  BusyScope oBusy(this);
  // The frame that initialises does nothing else, so onEnterFrame and the state's loop start with
  // the next one.
  if (!IsInitialized()) return Initialize();
  if (HasEngineHandler("onEnterFrame")) CallHandler("onEnterFrame", 0, nullptr);
  // Read after onEnterFrame, so a state entered there runs its loop procedure in the same frame.
  if (AIState const* pState = GetCurrentState()) {
    if (!pState->IsOnLoopScriptEmpty()) CallStateOnLoop(GetCurrentStateName());
  }
  return true;
}

void AIInstance::OnObjectActivate() {
  BusyScope oBusy(this);
  if (!IsInitialized()) {
    // Initialize raises onActivate itself when there is an object, so raising it here too would
    // send it twice.
    Initialize();
  } else if (HasEngineHandler("onActivate")) {
    CallHandler("onActivate", 0, nullptr);
  }
}

void AIInstance::OnObjectDeactivate() {
  BusyScope oBusy(this);
  if (IsInitialized() && HasEngineHandler("onDeactivate")) CallHandler("onDeactivate", 0, nullptr);
}

// The instance record ------------------------------------------------------------------------------

bool AIInstance::Load(File& oFile, unsigned char iControllerVersion) {
  // Records before version 3 kept two lists; both become overrides.
  unsigned int iBlocks = iControllerVersion < 3 ? 2 : 1;
  // A version 2 record is read as two lists, each with its own count, and a version 3 record as
  // one.
  for (unsigned int iBlock = 0; iBlock < iBlocks; ++iBlock) {
    unsigned char iCount = 0;
    oFile >> iCount;
    for (unsigned int i = 0; i < iCount; ++i) {
      String sName;
      oFile >> sName;
      AIVariable* pOverride = CreateVariableOverride(sName);
      // Without a variable there is nothing to read the stored value with, so reading stops.
      // Overrides already read are kept, and the controller's section takes the file past the
      // rest.
      if (!pOverride) return false;
      pOverride->Load(oFile);
    }
  }
  return true;
}

bool AIInstance::Save(File& oFile) const {
  unsigned int iCount = oVariableOverrides.GetCount();
  if (iCount > kMaxSavedOverrides) {
    Log::WarningF(kLogCategoryLoadSave, "Too many AI variable overrides to save (%u), only the first %u are kept", iCount,
                  kMaxSavedOverrides);
    // The count is written as one byte, so it is cut before the cast and the loop below writes
    // just as many entries as it says.
    iCount = kMaxSavedOverrides;
  }
  oFile << static_cast<unsigned char>(iCount);
  for (unsigned int i = 0; i < iCount; ++i) {
    // Name before value, the order Load needs: it finds the variable's type from the name and then
    // reads the value.
    oFile << *oVariableOverrides.GetKeyAt(i);
    oVariableOverrides.GetAt(i)->Save(oFile);
  }
  return true;
}

}  // namespace Veldra::EngineCore
