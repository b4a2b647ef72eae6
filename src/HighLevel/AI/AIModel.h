#pragma once
// An AI model as the AI stack registers it: a resource of kind 8 with its names in the script state
// (the Lua name and at most one namespace, from the model's name), its variables, functions, states
// and handlers with their scripts, and the script API functions and constants its compiled scripts
// name. The model file, the editing operations and the member flags are not here yet: the members
// are filled through the Set…Script operations below.

#include "HighLevel/AI/AIFunction.h"
#include "HighLevel/AI/AIHandler.h"
#include "HighLevel/AI/AIState.h"
#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/StringHashTable.h"
#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore {

class ResourceFactory;
class ScriptAPI;
class ScriptAPIPackage;
struct ScriptAPIConstant;
struct ScriptAPIFunction;

class AIModel : public Resource {
public:
  struct APIFunctionsDependency {
    ScriptAPIPackage const* pPackage;
    ScriptAPIFunction const* pFunction;
  };
  struct APIConstantsDependency {
    ScriptAPIPackage const* pPackage;
    ScriptAPIConstant const* pConstant;
  };

  // Makes the factory create models for kind 8.
  static void RegisterResourceKind(ResourceFactory& oFactory);

  AIModel();
  ~AIModel() override = default;
  AIModel(AIModel const&) = delete;
  AIModel& operator=(AIModel const&) = delete;

  void Release() override;
  bool Load() override { return false; }
  bool Reload() override { return false; }
  bool Save() override { return false; }

  // "Pack/Sub/Hero": namespace "Pack/Sub", Lua name "Hero"; a name without "/" is the Lua name alone.
  void ComputeLuaNameAndNamespaces();
  String const& GetLuaName() const { return sLuaName; }
  unsigned int GetLuaNamespaceCount() const { return aLuaNamespaces.GetCount(); }
  String const& GetLuaNamespaceAt(unsigned int iIndex) const { return aLuaNamespaces[iIndex]; }
  Array<String> const& GetLuaNamespaceList() const { return aLuaNamespaces; }

  // Members in the tables' key order (shorter names first, then bytes); indexes are not checked.
  unsigned int GetVariablesCount() const { return oVariables.GetCount(); }
  String const& GetVariableNameAt(unsigned int iIndex) const { return *oVariables.GetKeyAt(iIndex); }
  unsigned int GetFunctionsCount() const { return oFunctions.GetCount(); }
  String const& GetFunctionNameAt(unsigned int iIndex) const { return *oFunctions.GetKeyAt(iIndex); }
  AIFunction const* GetFunctionAt(unsigned int iIndex) const { return oFunctions.GetAt(iIndex); }
  unsigned int GetStatesCount() const { return oStates.GetCount(); }
  String const& GetStateNameAt(unsigned int iIndex) const { return *oStates.GetKeyAt(iIndex); }
  AIState const* GetStateAt(unsigned int iIndex) const { return oStates.GetAt(iIndex); }
  unsigned int GetHandlersCount() const { return oHandlers.GetCount(); }
  String const& GetHandlerNameAt(unsigned int iIndex) const { return *oHandlers.GetKeyAt(iIndex); }
  AIHandler const* GetHandlerAt(unsigned int iIndex) const { return oHandlers.GetAt(iIndex); }

  // Fill-ins: a variable by name (false when present), and a member with its scripts (a member
  // already present takes the new scripts).
  bool AddVariable(String const& sName);
  bool SetFunctionScript(String const& sName, Script* pScript);
  bool SetHandlerScript(String const& sName, Script* pScript);
  bool SetStateScripts(String const& sName, Script* pOnEnter, Script* pOnLoop, Script* pOnLeave);

  // Rebuilds both dependency tables from the string constants of every script's byte code: a
  // package whose name occurs, and of it each function and constant whose name occurs. True.
  bool RebuildAPIDependencies(ScriptAPI const* pAPI);
  unsigned int GetAPIFunctionsDependencyCount() const { return oAPIFunctionsDependency.GetCount(); }
  ScriptAPIPackage const* GetAPIFunctionsDependencyPackageAt(unsigned int iIndex) const {
    return oAPIFunctionsDependency.GetAt(iIndex)->pPackage;
  }
  ScriptAPIFunction const* GetAPIFunctionsDependencyFunctionAt(unsigned int iIndex) const {
    return oAPIFunctionsDependency.GetAt(iIndex)->pFunction;
  }
  unsigned int GetAPIConstantsDependencyCount() const { return oAPIConstantsDependency.GetCount(); }
  ScriptAPIPackage const* GetAPIConstantsDependencyPackageAt(unsigned int iIndex) const {
    return oAPIConstantsDependency.GetAt(iIndex)->pPackage;
  }
  ScriptAPIConstant const* GetAPIConstantsDependencyConstantAt(unsigned int iIndex) const {
    return oAPIConstantsDependency.GetAt(iIndex)->pConstant;
  }

protected:
  // Assigns the name, then the Lua name and namespaces.
  void SetName(String const& sNewName) override;

private:
  static bool CreateResource(Resource*& pResource);

  String sLuaName;
  Array<String> aLuaNamespaces;  // empty or one entry
  StringHashTable<unsigned char, kMemoryCategoryAI> oVariables;
  StringHashTable<AIFunction, kMemoryCategoryAI> oFunctions;
  StringHashTable<AIState, kMemoryCategoryAI> oStates;
  StringHashTable<AIHandler, kMemoryCategoryAI> oHandlers;
  StringHashTable<APIFunctionsDependency, kMemoryCategoryAI> oAPIFunctionsDependency;
  StringHashTable<APIConstantsDependency, kMemoryCategoryAI> oAPIConstantsDependency;
};

}  // namespace Veldra::EngineCore
