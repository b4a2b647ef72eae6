#pragma once
// The unit of game logic: a state machine with variables, functions, states and event handlers, held as
// a resource of kind 8 (".aim" files in the AI models folder). The model keeps declarations only: the
// body of each function, handler and state procedure is a script resource named after the model and
// the member ("<model>_Function_<name>", "<model>_Handler_<name>", "<model>_State_<name>_onEnter" ...),
// and every run-time value lives in the AI instances of objects and users.
//
// The four member tables are sorted by name (shorter names first, then bytes): every index of a member
// is its rank in that order, so adding or removing a member shifts the indices of those after it. The
// model holds one reference on every script its records point to.
//
// The editing operations serve an authoring host; the player only loads, registers and runs models.
// They mark the model modified; Load and Save clear the mark. Operations that take an index do not
// check it: the caller keeps it below the matching count. Main thread only.
//
// Split by topic: AIModel.cpp (the model, names, editing), AIModel_Scripts.cpp (new scripts, the
// reserved handler names, empty procedures, referenced scripts and API dependencies, duplication),
// AIModel_File.cpp (the file format).

#include "HighLevel/AI/AIFunction.h"
#include "HighLevel/AI/AIHandler.h"
#include "HighLevel/AI/AIState.h"
#include "HighLevel/AI/AIVariableTemplate.h"
#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Core/StringHashTable.h"
#include "LowLevel/Resource/Resource.h"

namespace VoxX {
class AIModel;
}  // namespace VoxX

namespace Veldra::EngineCore {

class File;
class ResourceFactory;
class Script;
class ScriptAPI;
class ScriptAPIPackage;
class XMLObject;
struct ScriptAPIConstant;
struct ScriptAPIFunction;

class AIModel : public Resource {
public:
  // Save writes this version; Load reads every version from 1 on (below 5: the legacy layout).
  static constexpr unsigned char kCurrentVersion = 9;
  static constexpr unsigned int kReservedHandlerNameCount = 28;

  // A script API function the model's scripts use: read-only pointers into the API's static tables.
  struct APIFunctionsDependency {
    ScriptAPIPackage const* pPackage;
    ScriptAPIFunction const* pFunction;
  };
  struct APIConstantsDependency {
    ScriptAPIPackage const* pPackage;
    ScriptAPIConstant const* pConstant;
  };

  // Makes the native counterpart of an instance; nothing in the engine sets one.
  using NativeInstanceFactory = VoxX::AIModel* (*)();

  // Makes the factory create AI models for kind 8.
  static void RegisterResourceKind(ResourceFactory& oFactory);

  // An empty, unnamed model that can be saved; the factory makes them through its creation function.
  AIModel();
  // Copies take the tables (each record with its own script references), the names, the model word,
  // the super class and the native factory. The engine copies no model.
  AIModel(AIModel const& other);
  AIModel& operator=(AIModel const& other);
  // Empties the member and dependency tables (the records release their scripts).
  ~AIModel() override;

  void Release() override;
  // The model's own modified mark, or any script it refers to that has been modified.
  bool HasBeenModified() const override;
  // For kind 5 or every kind: a ResourceRef of kind 5 for each script of the states (enter, loop,
  // leave), functions and handlers, in table order, not yet listed (only modified ones when asked).
  bool SearchReferencedResources(int iType, Array<ResourceRef>& aList, bool bOnlyModified, bool bNested) override;
  // AIModel_File.cpp. A damaged file (a count or a section that runs past the data) is refused:
  // "Trying to load corrupted resource file '%s'" (category 3), the member tables emptied, false.
  bool Load() override;
  // Makes the first game's AI stack forget the model, empties the member tables and loads again.
  bool Reload() override;
  // Computes the empty flags, then writes the current version.
  bool Save() override;

  // Names ----------------------------------------------------------------------------------------------

  // The Lua name is the model's name after its last "/" (the whole name without one); the text before
  // it is the one namespace.
  void ComputeLuaNameAndNamespaces();
  String const& GetLuaName() const { return sLuaName; }
  unsigned int GetLuaNamespaceCount() const { return aLuaNamespaces.GetCount(); }
  String const& GetLuaNamespaceAt(unsigned int i) const { return aLuaNamespaces[i]; }
  Array<String> const& GetLuaNamespaceList() const { return aLuaNamespaces; }

  // Native counterpart and super class -----------------------------------------------------------------

  bool CanCreateNativeInstance() const { return pNativeInstanceFactory != nullptr; }
  // Null without a factory.
  VoxX::AIModel* CreateNativeInstance() const { return pNativeInstanceFactory ? pNativeInstanceFactory() : nullptr; }
  bool HasSuperClass() const { return pSuperClass != nullptr; }
  AIModel* GetSuperClass() { return pSuperClass; }
  AIModel const* GetSuperClass() const { return pSuperClass; }

  // Variables ------------------------------------------------------------------------------------------

  bool HasVariables() const { return !oVariables.IsEmpty(); }
  unsigned int GetVariablesCount() const { return oVariables.GetCount(); }
  AIVariableTemplate const* GetVariable(String const& sName) const { return oVariables.Get(sName); }
  bool GetVariableIndex(String const& sName, unsigned int& iIndex) const { return oVariables.GetIndex(sName, iIndex); }
  String const& GetVariableNameAt(unsigned int i) const { return *oVariables.GetKeyAt(i); }
  AIVariableTemplate const* GetVariableAt(unsigned int i) const { return oVariables.GetAt(i); }

  // A template holding the number 0; false, nothing changed, for a name already declared.
  bool AddVariable(String const& sName);
  void RemoveVariable(String const& sName);
  void RemoveAllVariables();
  void SetVariableType(unsigned int i, AIVariable::Type eType);
  void SetVariableDescription(unsigned int i, String const& sDescription);
  void SetVariableDesignerViewType(unsigned int i, unsigned char iViewType);
  void SetVariableDesignerViewParams(unsigned int i, String const& sParams);
  void SetVariableExposedToDesigners(unsigned int i, bool bExposed);
  void SetVariableBooleanInitValue(unsigned int i, bool bValue);
  void SetVariableNumberInitValue(unsigned int i, float fValue);
  void SetVariableStringInitValue(unsigned int i, String const& sValue);
  // Deep copies; a null source leaves the value empty of its type.
  void SetVariableTableInitValue(unsigned int i, Array<AIVariable> const* pTable);
  void SetVariableHashTableInitValue(unsigned int i, StringHashTable<AIVariable> const* pHashTable);
  void SetVariableXMLObjectInitValue(unsigned int i, XMLObject const* pXML);

  // States ---------------------------------------------------------------------------------------------

  bool HasStates() const { return !oStates.IsEmpty(); }
  bool HasState(String const& sName) const { return oStates.Contains(sName); }
  unsigned int GetStatesCount() const { return oStates.GetCount(); }
  AIState const* GetStateAt(unsigned int i) const { return oStates.GetAt(i); }
  String const& GetStateNameAt(unsigned int i) const { return *oStates.GetKeyAt(i); }
  AIState const* GetState(String const& sName) const { return oStates.Get(sName); }
  bool GetStateIndex(String const& sName, unsigned int& iIndex) const { return oStates.GetIndex(sName, iIndex); }
  // The state the initial state name names, or null.
  AIState const* GetInitialState() const { return oStates.Get(sInitialStateName); }
  // False when the initial state name names no state.
  bool GetInitialStateIndex(unsigned int& iIndex) const { return oStates.GetIndex(sInitialStateName, iIndex); }
  String const& GetInitialStateName() const { return sInitialStateName; }

  // Creates and saves the enter, loop and leave scripts from the new-script template with the bodies
  // given. False, nothing changed, for an empty name, a state already declared, or a script that
  // cannot be created.
  bool AddState(String const& sName, String const& sAuthor, String const& sOnEnterBody, String const& sOnLoopBody,
                String const& sOnLeaveBody);
  void RemoveState(String const& sName);
  void RemoveStateAt(unsigned int i);
  void RemoveAllStates();
  // Does not mark the model modified.
  void SetStateAsInitial(unsigned int i);

  // Functions ------------------------------------------------------------------------------------------

  bool HasFunctions() const { return !oFunctions.IsEmpty(); }
  bool HasFunction(String const& sName) const { return oFunctions.Contains(sName); }
  unsigned int GetFunctionsCount() const { return oFunctions.GetCount(); }
  AIFunction const* GetFunctionAt(unsigned int i) const { return oFunctions.GetAt(i); }
  String const& GetFunctionNameAt(unsigned int i) const { return *oFunctions.GetKeyAt(i); }
  AIFunction const* GetFunction(String const& sName) const { return oFunctions.Get(sName); }
  bool GetFunctionIndex(String const& sName, unsigned int& iIndex) const { return oFunctions.GetIndex(sName, iIndex); }

  // As AddState, with one script.
  bool AddFunction(String const& sName, String const& sAuthor, String const& sBody);
  void RemoveFunction(String const& sName);
  void RemoveFunctionAt(unsigned int i);
  void RemoveAllFunctions();

  // Handlers -------------------------------------------------------------------------------------------

  bool HasHandlers() const { return !oHandlers.IsEmpty(); }
  bool HasHandler(String const& sName) const { return oHandlers.Contains(sName); }
  unsigned int GetHandlersCount() const { return oHandlers.GetCount(); }
  AIHandler const* GetHandlerAt(unsigned int i) const { return oHandlers.GetAt(i); }
  String const& GetHandlerNameAt(unsigned int i) const { return *oHandlers.GetKeyAt(i); }
  AIHandler* GetHandler(String const& sName) { return oHandlers.Get(sName); }
  AIHandler const* GetHandler(String const& sName) const { return oHandlers.Get(sName); }
  bool GetHandlerIndex(String const& sName, unsigned int& iIndex) const { return oHandlers.GetIndex(sName, iIndex); }

  // As AddFunction; the parameter list goes between the parentheses of the function line, and the
  // custom flag is set as asked.
  bool AddHandler(String const& sName, String const& sParameters, bool bCustom, String const& sAuthor,
                  String const& sBody);
  void RemoveHandler(String const& sName);
  void RemoveHandlerAt(unsigned int i);
  void RemoveAllHandlers();

  // False for the names of the events the engine raises itself (exact, case-sensitive), true for any
  // other name, the empty one included.
  static bool IsValidCustomHandlerName(String const& sName);
  // The reserved names, in the engine's order.
  static char const* GetReservedHandlerNameAt(unsigned int i);

  // Scripts and the script API ------------------------------------------------------------------------

  // Marks each state procedure and handler empty when it has no script or its script's body is empty.
  void Optimize();
  // Lists the script API functions and constants named in the byte code of the scripts the model runs
  // (packages in the API's order). True; a null API or no script leaves both tables empty.
  bool RebuildAPIDependencies(ScriptAPI const* pAPI);
  // Nothing resolves dependencies: false.
  bool ResolveAPIDependencies(ScriptAPI const* pAPI) { return false; }

  unsigned int GetAPIFunctionsDependencyCount() const { return oAPIFunctionsDependency.GetCount(); }
  ScriptAPIPackage const* GetAPIFunctionsDependencyPackageAt(unsigned int i) const {
    return oAPIFunctionsDependency.GetAt(i)->pPackage;
  }
  ScriptAPIFunction const* GetAPIFunctionsDependencyFunctionAt(unsigned int i) const {
    return oAPIFunctionsDependency.GetAt(i)->pFunction;
  }
  unsigned int GetAPIConstantsDependencyCount() const { return oAPIConstantsDependency.GetCount(); }
  ScriptAPIPackage const* GetAPIConstantsDependencyPackageAt(unsigned int i) const {
    return oAPIConstantsDependency.GetAt(i)->pPackage;
  }
  ScriptAPIConstant const* GetAPIConstantsDependencyConstantAt(unsigned int i) const {
    return oAPIConstantsDependency.GetAt(i)->pConstant;
  }

protected:
  friend class ResourceFactory;

  // Logs "Not enougth memory to allocate AIModel" (an error, category 0) when memory runs out.
  static bool Create(AIModel** ppModel);
  // The name, then the Lua name and namespaces.
  void SetName(String const& sNewName) override;
  // Copies the model's file and its scripts under the new name and points the new model's members at
  // the copied scripts. False when a path is empty, the copy fails or the new model cannot be had.
  bool Duplicate(String const& sNewName) override;

  // The scripts the model runs: states (enter, loop, leave), functions, handlers, in table order,
  // empty procedures and handlers left out. True when the list is not empty.
  bool SearchReferencedScripts(Array<Script*>& aScripts) const;
  bool ResolveNativeDependencies() { return false; }

  // Readers and writers of the file format (AIModel_File.cpp), each given the stream and the file's
  // version. A reader answers false when it finds the data damaged.
  bool LoadVariables(File& oFile, unsigned char iVersion);
  bool LoadFunctions(File& oFile, unsigned char iVersion);
  bool LoadStates(File& oFile, unsigned char iVersion);
  bool LoadHandlers(File& oFile, unsigned char iVersion);
  bool LoadBaseVariables(File& oFile, unsigned char iVersion);
  bool LoadBaseFunctions(File& oFile, unsigned char iVersion);
  bool LoadBaseStates(File& oFile, unsigned char iVersion);
  bool LoadMetaVariables(File& oFile, unsigned char iVersion);
  bool LoadMetaFunctions(File& oFile, unsigned char iVersion);
  bool LoadLegacyFunctions(File& oFile, char const* pLegacyFormat);
  void AdoptLoadedHandler(String const& sName, Script* pScript, unsigned char iFlags);
  void AdoptLoadedFunction(String const& sName, Script* pScript);
  bool LoadMetaHandlers(File& oFile, unsigned char iVersion);
  bool SaveVariables(File& oFile) const;
  bool SaveFunctions(File& oFile) const;
  bool SaveStates(File& oFile) const;
  bool SaveHandlers(File& oFile) const;

private:
  enum ScriptKind : unsigned char { kScriptFunction, kScriptHandler, kScriptOnEnter, kScriptOnLoop, kScriptOnLeave };

  // "<model>_Function_<member>" and the others, from a name format of one of the two layouts.
  String BuildScriptName(char const* pFormat, String const& sMember) const;
  // The new-script template's text for one script of a member.
  String BuildNewScriptText(ScriptKind eKind, String const& sMember, String const& sAuthor, String const& sParameters,
                            String const& sBody) const;
  // Creates, fills, saves and hands over (one creation reference each) the scripts of a new member;
  // false, none kept, when one cannot be created.
  bool CreateNewScripts(unsigned int iCount, String const* aNames, String const* aTexts, Script** aScripts);
  // The script of that name from the factory (one lookup reference), or null. Legacy scripts are
  // copied under the current name in editor mode and the copy answered.
  Script* GetMemberScript(String const& sName) const;
  Script* GetLegacyMemberScript(String const& sLegacyName, String const& sCurrentName) const;
  // The shared readers of both layouts; bLegacy selects the legacy sections.
  bool LoadVariableTable(File& oFile, unsigned char iVersion, bool bLegacy);
  // False when a table count or element runs past the data.
  bool LoadVariableValue(File& oFile, unsigned char iVersion, AIVariableTemplate& oTemplate) const;
  void LoadLegacyVariableValue(File& oFile, AIVariableTemplate& oTemplate) const;
  void SaveVariableValue(File& oFile, AIVariableTemplate const& oTemplate) const;
  // Reads the initial state name and empties it when it names no state.
  void LoadInitialStateName(File& oFile);
  // SearchReferencedResources for scripts.
  bool AppendScriptRefs(Array<ResourceRef>& aList, bool bOnlyModified) const;
  // Empties the four member tables and the initial state name.
  void EmptyMembers();

  unsigned int iModelWord;  // kept from files of version 4 on and copied; the engine gives it no meaning
  String sLuaName;
  Array<String> aLuaNamespaces;  // empty, or the one namespace
  StringHashTable<AIVariableTemplate, kMemoryCategoryAI> oVariables;
  StringHashTable<AIFunction, kMemoryCategoryAI> oFunctions;
  StringHashTable<AIState, kMemoryCategoryAI> oStates;
  StringHashTable<AIHandler, kMemoryCategoryAI> oHandlers;
  String sInitialStateName;  // empty when the model has none
  AIModel* pSuperClass;      // never set in this engine
  StringHashTable<APIFunctionsDependency, kMemoryCategoryAI> oAPIFunctionsDependency;  // "package.function"
  StringHashTable<APIConstantsDependency, kMemoryCategoryAI> oAPIConstantsDependency;  // "package.constant"
  NativeInstanceFactory pNativeInstanceFactory;  // never set in this engine
};

}  // namespace Veldra::EngineCore
