/*
 * Covers the model's lifetime, copying, naming, member editing and modified tracking. Editing goes
 * straight to the four sorted tables, then marks the model modified. A rename passes through
 * SetName, which rederives the Lua name and namespace from the new resource name. Both the
 * modified check and the reference search walk the same script lists through AppendScriptRefs, so
 * a model counts as changed when a script it points to has changed. EmptyMembers is the shared
 * reset: Reload runs it before reading the file again, and the destructor runs it before dropping
 * the dependency tables.
 */
#include "HighLevel/AI/AIModel.h"

#include "HighLevel/Scripting/Script.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

AIModel::AIModel()
    : Resource(kTypeAIModel), iModelWord(0), pSuperClass(nullptr), pNativeInstanceFactory(nullptr) {
  SetFlag(kFlagCanBeSaved, true);
}

AIModel::AIModel(AIModel const& other)
    : Resource(other), iModelWord(0), pSuperClass(nullptr), pNativeInstanceFactory(nullptr) {
  *this = other;
}

AIModel& AIModel::operator=(AIModel const& other) {
  if (&other == this) return *this;
  Resource::operator=(other);
  iModelWord = other.iModelWord;
  sLuaName = other.sLuaName;
  aLuaNamespaces = other.aLuaNamespaces;
  // The records' assignment takes the copy's own script references.
  oVariables = other.oVariables;
  oFunctions = other.oFunctions;
  oStates = other.oStates;
  oHandlers = other.oHandlers;
  sInitialStateName = other.sInitialStateName;
  // A bare pointer copy: no reference is taken here, and the destructor gives none back.
  pSuperClass = other.pSuperClass;
  oAPIFunctionsDependency = other.oAPIFunctionsDependency;
  oAPIConstantsDependency = other.oAPIConstantsDependency;
  pNativeInstanceFactory = other.pNativeInstanceFactory;
  return *this;
}

AIModel::~AIModel() {
  EmptyMembers();
  oAPIFunctionsDependency.RemoveAll(true);
  oAPIConstantsDependency.RemoveAll(true);
}

bool AIModel::Create(AIModel** ppModel) {
  if (!NewObject(*ppModel)) {
    Log::Error(kLogCategoryNone, "Not enougth memory to allocate AIModel");
    return false;
  }
  return true;
}

void AIModel::RegisterResourceKind(ResourceFactory& oFactory) {
  // Create needs an AIModel pointer to fill, which a Resource pointer cannot stand in for, hence
  // the local. pResource is written on failure too, so the returned bool is what tells the
  // outcome.
  oFactory.RegisterResourceCreator(kTypeAIModel, [](Resource*& pResource) {
    AIModel* pModel = nullptr;
    bool bCreated = Create(&pModel);
    pResource = pModel;
    return bCreated;
  });
}

void AIModel::Release() {
  if (DropReference()) {
    // DeleteObject takes its pointer by reference, and this cannot be bound to one. The model no
    // longer exists after the call, so no member may be touched past it.
    AIModel* pSelf = this;
    DeleteObject(pSelf);
  }
}

void AIModel::SetName(String const& sNewName) {
  // Must come first: the next call reads GetName, and in the other order would derive the Lua name
  // from the old one.
  Resource::SetName(sNewName);
  ComputeLuaNameAndNamespaces();
}

void AIModel::ComputeLuaNameAndNamespaces() {
  // Cleared first so that a rename from "Enemies/Boss" (namespace "Enemies", Lua name "Boss") to
  // "Boss" leaves no namespace behind.
  aLuaNamespaces.RemoveAll(true);
  String sNamespace, sLua;
  if (GetName().SplitAfterLastSlash(sNamespace, sLua, true)) {
    aLuaNamespaces.Add(sNamespace);
    sLuaName = sLua;
  } else {
    sLuaName = GetName();
  }
}

// Modification and references ----------------------------------------------------------------------

namespace {

// Appends a reference to the script unless it is null, unmodified while only modified ones are asked
// for, or listed already; true when appended.
bool AppendScriptRef(Script const* pScript, Array<ResourceRef>& aList, bool bOnlyModified) {
  if (!pScript || (bOnlyModified && !pScript->HasBeenModified())) return false;
  return aList.AddIfNotPresent(ResourceRef(Resource::kTypeScript, pScript->GetName()));
}

}  // namespace

bool AIModel::HasBeenModified() const {
  if (Resource::HasBeenModified()) return true;
  // Only whether one is found matters: the list is a scratch.
  Array<ResourceRef> aModified;
  // The list starts empty, so the first modified script is sure to be appended; the answer is true
  // exactly when there is one.
  return AppendScriptRefs(aModified, true);
}

bool AIModel::SearchReferencedResources(int iType, Array<ResourceRef>& aList, bool bOnlyModified, bool bNested) {
  if (iType != kTypeScript && iType != kTypeAny) return false;
  return AppendScriptRefs(aList, bOnlyModified);
}

// The |= matters: a short-circuiting || would stop appending after the first success. The result
// says whether this call added something, so it is false when every script was listed already.
bool AIModel::AppendScriptRefs(Array<ResourceRef>& aList, bool bOnlyModified) const {
  bool bAppended = false;
  for (unsigned int i = 0; i < oStates.GetCount(); ++i) {
    AIState const* pState = oStates.GetAt(i);
    bAppended |= AppendScriptRef(pState->GetOnEnterScript(), aList, bOnlyModified);
    bAppended |= AppendScriptRef(pState->GetOnLoopScript(), aList, bOnlyModified);
    bAppended |= AppendScriptRef(pState->GetOnLeaveScript(), aList, bOnlyModified);
  }
  for (unsigned int i = 0; i < oFunctions.GetCount(); ++i) {
    bAppended |= AppendScriptRef(oFunctions.GetAt(i)->GetScript(), aList, bOnlyModified);
  }
  for (unsigned int i = 0; i < oHandlers.GetCount(); ++i) {
    bAppended |= AppendScriptRef(oHandlers.GetAt(i)->GetScript(), aList, bOnlyModified);
  }
  return bAppended;
}

bool AIModel::Reload() {
  if (KernelSettings::AIModelUnregisterFunction pUnregister = KernelSettings::GetAIModelUnregisterFunction()) {
    // Runs while the tables are still filled, before EmptyMembers clears them. The hook is
    // optional; without one the reload just goes on.
    pUnregister(this);
  }
  EmptyMembers();
  return Load();
}

// Leaves the model marked modified, since each RemoveAll call sets the mark. The model word, Lua
// name, namespaces and API dependency tables are not touched.
void AIModel::EmptyMembers() {
  RemoveAllVariables();
  RemoveAllFunctions();
  RemoveAllStates();
  RemoveAllHandlers();
  sInitialStateName.Empty();
}

// Variables --------------------------------------------------------------------------------------------

bool AIModel::AddVariable(String const& sName) {
  // A refused name changes nothing, the modified mark included: edits made before must still be saved.
  if (!oVariables.AddEmpty(sName)) return false;
  SetModified(true);
  return true;
}

void AIModel::RemoveVariable(String const& sName) {
  // Ranks shift: with "hp" at 0 and "ammo" at 1, removing "hp" moves "ammo" to 0. Instances hold
  // their live variables in this order, so those built earlier no longer line up until rebuilt.
  // The mark is set even if the name was not declared.
  oVariables.Remove(sName);
  SetModified(true);
}

void AIModel::RemoveAllVariables() {
  oVariables.RemoveAll(true);
  SetModified(true);
}

void AIModel::SetVariableType(unsigned int i, AIVariable::Type eType) {
  oVariables.GetAt(i)->SetType(eType);
  SetModified(true);
}

void AIModel::SetVariableDescription(unsigned int i, String const& sDescription) {
  oVariables.GetAt(i)->SetDescription(sDescription);
  SetModified(true);
}

void AIModel::SetVariableDesignerViewType(unsigned int i, unsigned char iViewType) {
  oVariables.GetAt(i)->SetDesignerViewType(iViewType);
  SetModified(true);
}

void AIModel::SetVariableDesignerViewParams(unsigned int i, String const& sParams) {
  oVariables.GetAt(i)->SetDesignerViewParams(sParams);
  SetModified(true);
}

void AIModel::SetVariableExposedToDesigners(unsigned int i, bool bExposed) {
  oVariables.GetAt(i)->SetExposedToDesigners(bExposed);
  SetModified(true);
}

void AIModel::SetVariableBooleanInitValue(unsigned int i, bool bValue) {
  // Changes the template only: an instance already initialised keeps its live value until its
  // variables are rebuilt.
  oVariables.GetAt(i)->Set(bValue);
  SetModified(true);
}

void AIModel::SetVariableNumberInitValue(unsigned int i, float fValue) {
  oVariables.GetAt(i)->Set(fValue);
  SetModified(true);
}

void AIModel::SetVariableStringInitValue(unsigned int i, String const& sValue) {
  oVariables.GetAt(i)->SetStringValue(sValue);
  SetModified(true);
}

void AIModel::SetVariableTableInitValue(unsigned int i, Array<AIVariable> const* pTable) {
  oVariables.GetAt(i)->SetTableValue(pTable);
  SetModified(true);
}

void AIModel::SetVariableHashTableInitValue(unsigned int i, StringHashTable<AIVariable> const* pHashTable) {
  oVariables.GetAt(i)->SetHashTableValue(pHashTable);
  SetModified(true);
}

void AIModel::SetVariableXMLObjectInitValue(unsigned int i, XMLObject const* pXML) {
  oVariables.GetAt(i)->SetXMLValue(pXML);
  SetModified(true);
}

// States, functions, handlers --------------------------------------------------------------------------

void AIModel::RemoveState(String const& sName) {
  // The initial state name stays. If it named this state, GetInitialState answers null until
  // another is chosen or a state of that name returns.
  oStates.Remove(sName);
  SetModified(true);
}

void AIModel::RemoveStateAt(unsigned int i) {
  // To remove several by index, go from the highest down: after removing 1, the former 2 sits at
  // 1.
  oStates.RemoveAt(i);
  SetModified(true);
}

void AIModel::RemoveAllStates() {
  oStates.RemoveAll(true);
  SetModified(true);
}

// Kept by name, not by rank: a state chosen at index 2 is still found after a new one sorts before
// it and pushes it to 3.
void AIModel::SetStateAsInitial(unsigned int i) { sInitialStateName = *oStates.GetKeyAt(i); }

void AIModel::RemoveFunction(String const& sName) {
  oFunctions.Remove(sName);
  SetModified(true);
}

void AIModel::RemoveFunctionAt(unsigned int i) {
  oFunctions.RemoveAt(i);
  SetModified(true);
}

void AIModel::RemoveAllFunctions() {
  oFunctions.RemoveAll(true);
  SetModified(true);
}

void AIModel::RemoveHandler(String const& sName) {
  oHandlers.Remove(sName);
  SetModified(true);
}

void AIModel::RemoveHandlerAt(unsigned int i) {
  // The record goes, along with its reference on the script; the script's own file is not deleted
  // here.
  oHandlers.RemoveAt(i);
  SetModified(true);
}

void AIModel::RemoveAllHandlers() {
  oHandlers.RemoveAll(true);
  SetModified(true);
}

}  // namespace Veldra::EngineCore
