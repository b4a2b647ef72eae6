#include "HighLevel/AI/AIModel.h"

#include "HighLevel/Scripting/ScriptAPI.h"
#include "HighLevel/Scripting/ScriptAPIConstant.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptAPIPackage.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

namespace {

void AddScript(Array<Script*>& aScripts, Script* pScript) {
  if (pScript) aScripts.Add(pScript);
}

}  // namespace

AIModel::AIModel() : Resource(kTypeAIModel) { SetFlag(kFlagCanBeSaved, true); }

bool AIModel::CreateResource(Resource*& pResource) {
  AIModel* pModel = nullptr;
  if (!NewObject(pModel)) {
    Log::Error(kLogCategoryNone, "Not enougth memory to allocate AIModel");
    pResource = nullptr;
    return false;
  }
  pResource = pModel;
  return true;
}

void AIModel::RegisterResourceKind(ResourceFactory& oFactory) {
  oFactory.RegisterResourceCreator(kTypeAIModel, &CreateResource);
}

void AIModel::Release() {
  if (DropReference()) {
    AIModel* pSelf = this;
    DeleteObject(pSelf);
  }
}

void AIModel::SetName(String const& sNewName) {
  Resource::SetName(sNewName);
  ComputeLuaNameAndNamespaces();
}

void AIModel::ComputeLuaNameAndNamespaces() {
  aLuaNamespaces.RemoveAll();
  String sNamespace, sName;
  if (GetName().SplitAfterLastSlash(sNamespace, sName, true)) {
    aLuaNamespaces.Add(sNamespace);
    sLuaName = sName;
  } else {
    sLuaName = GetName();
  }
}

bool AIModel::AddVariable(String const& sName) { return oVariables.Add(sName, 0); }

bool AIModel::SetFunctionScript(String const& sName, Script* pScript) {
  if (!oFunctions.Contains(sName) && !oFunctions.AddEmpty(sName)) return false;
  oFunctions.Get(sName)->SetScript(pScript);
  return true;
}

bool AIModel::SetHandlerScript(String const& sName, Script* pScript) {
  if (!oHandlers.Contains(sName) && !oHandlers.AddEmpty(sName)) return false;
  oHandlers.Get(sName)->SetScript(pScript);
  return true;
}

bool AIModel::SetStateScripts(String const& sName, Script* pOnEnter, Script* pOnLoop, Script* pOnLeave) {
  if (!oStates.Contains(sName) && !oStates.AddEmpty(sName)) return false;
  AIState* pState = oStates.Get(sName);
  pState->SetOnEnterScript(pOnEnter);
  pState->SetOnLoopScript(pOnLoop);
  pState->SetOnLeaveScript(pOnLeave);
  return true;
}

bool AIModel::RebuildAPIDependencies(ScriptAPI const* pAPI) {
  oAPIFunctionsDependency.RemoveAll();
  oAPIConstantsDependency.RemoveAll();
  if (!pAPI) return true;
  Array<Script*> aScripts;
  for (unsigned int i = 0; i < oStates.GetCount(); ++i) {
    AddScript(aScripts, oStates.GetAt(i)->GetOnEnterScript());
    AddScript(aScripts, oStates.GetAt(i)->GetOnLoopScript());
    AddScript(aScripts, oStates.GetAt(i)->GetOnLeaveScript());
  }
  for (unsigned int i = 0; i < oFunctions.GetCount(); ++i) AddScript(aScripts, oFunctions.GetAt(i)->GetScript());
  for (unsigned int i = 0; i < oHandlers.GetCount(); ++i) AddScript(aScripts, oHandlers.GetAt(i)->GetScript());
  StringHashTable<unsigned int> oNames;
  for (unsigned int i = 0; i < aScripts.GetCount(); ++i) {
    if (aScripts[i]->HasByteCode()) aScripts[i]->FindStringsInByteCode(oNames);
  }
  for (unsigned int p = 0; p < pAPI->GetPackageCount(); ++p) {
    ScriptAPIPackage const* pPackage = pAPI->GetPackageAt(p);
    String sPackage(pPackage->GetName());
    if (!oNames.Contains(sPackage)) continue;
    for (unsigned int f = 0; f < pPackage->GetFunctionCount(); ++f) {
      ScriptAPIFunction const* pFunction = pPackage->GetFunctionAt(f);
      if (pFunction->pName && oNames.Contains(String(pFunction->pName))) {
        oAPIFunctionsDependency.Add(sPackage + "." + pFunction->pName, {pPackage, pFunction});
      }
    }
    for (unsigned int c = 0; c < pPackage->GetConstantCount(); ++c) {
      ScriptAPIConstant const* pConstant = pPackage->GetConstantAt(c);
      if (pConstant->pName && oNames.Contains(String(pConstant->pName))) {
        oAPIConstantsDependency.Add(sPackage + "." + pConstant->pName, {pPackage, pConstant});
      }
    }
  }
  return true;
}

}  // namespace Veldra::EngineCore
