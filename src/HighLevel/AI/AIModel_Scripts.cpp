// The model's scripts: the new-script template that the authoring operations write, the reserved
// handler names, the empty procedures, the scripts the model runs and the script API functions and
// constants they name, and duplication under a new name.

#include "HighLevel/AI/AIModel.h"
#include "HighLevel/Scripting/Script.h"
#include "HighLevel/Scripting/ScriptAPI.h"
#include "HighLevel/Scripting/ScriptAPIConstant.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptAPIPackage.h"
#include "LowLevel/Core/FileUtils.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

namespace {

// The events the engine raises itself: "onInit", "onEnterFrame", "onActivate" and "onDeactivate"
// through the instances, the others as AI messages from input, sensors, sessions, scenes and the
// application.
constexpr char const* kReservedHandlerNames[AIModel::kReservedHandlerNameCount] = {
    "onInit",
    "onEnterFrame",
    "onMouseMove",
    "onMouseWheel",
    "onMouseButtonDown",
    "onMouseButtonUp",
    "onKeyboardKeyDown",
    "onKeyboardKeyUp",
    "onJoypadStickMove",
    "onJoypadButtonDown",
    "onJoypadButtonUp",
    "onJoypadMove",
    "onJoypadIRMove",
    "onSensorCollision",
    "onSensorCollisionBegin",
    "onSensorCollisionEnd",
    "onActivate",
    "onDeactivate",
    "onUserEnterSession",
    "onUserLeaveSession",
    "onUserEnterScene",
    "onUserLeaveScene",
    "onTouchSequenceBegin",
    "onTouchSequenceChange",
    "onTouchSequenceEnd",
    "onApplicationWillQuit",
    "onApplicationWillPause",
    "onApplicationHasResumed",
};

constexpr char kRuleLine[] = "--------------------------------------------------------------------------------\n";
constexpr char kDoubleRuleLine[] = "--------------------------------------------------------------------------------\n\n";

constexpr char const* kProcedureSuffixes[3] = {"_onEnter", "_onLoop", "_onLeave"};

// Empty when there is no script or the script's text says its body is empty.
bool IsEmptyProcedure(Script const* pScript) {
  if (!pScript) return true;
  bool bEmpty = false;
  return pScript->FindIfBodyIsEmpty(bEmpty) && bEmpty;
}

}  // namespace

char const* AIModel::GetReservedHandlerNameAt(unsigned int i) {
  return i < kReservedHandlerNameCount ? kReservedHandlerNames[i] : nullptr;
}

bool AIModel::IsValidCustomHandlerName(String const& sName) {
  for (char const* pReserved : kReservedHandlerNames) {
    if (sName == pReserved) return false;
  }
  return true;
}

String AIModel::BuildScriptName(char const* pFormat, String const& sMember) const {
  String sName;
  sName.Format(pFormat, GetName().GetBuffer(), sMember.GetBuffer());
  return sName;
}

// New members -------------------------------------------------------------------------------------------

String AIModel::BuildNewScriptText(ScriptKind eKind, String const& sMember, String const& sAuthor,
                                   String const& sParameters, String const& sBody) const {
  String sText(kRuleLine);
  switch (eKind) {
    case kScriptFunction: sText += "--  Function......... : "; break;
    case kScriptHandler: sText += "--  Handler.......... : "; break;
    default: sText += "--  State............ : "; break;
  }
  sText += sMember;
  sText += "\n--  Author........... : ";
  sText += sAuthor;
  sText += "\n--  Description...... : \n";
  sText += kDoubleRuleLine;
  sText += kRuleLine;
  // The Lua name, not the resource name: a model in a folder ("Props/Runner") runs its chunks with
  // its namespace's table as their globals, where "Runner" names its table, and "Props/Runner" would
  // not even load.
  sText += "function ";
  sText += GetLuaName();
  sText += ".";
  sText += sMember;
  switch (eKind) {
    case kScriptFunction: sText += " ( )\n"; break;
    case kScriptHandler:
      sText += " ( ";
      sText += sParameters;
      sText += " )\n";
      break;
    case kScriptOnEnter: sText += "_onEnter ( )\n"; break;
    case kScriptOnLoop: sText += "_onLoop ( )\n"; break;
    case kScriptOnLeave: sText += "_onLeave ( )\n"; break;
  }
  sText += kRuleLine;
  sText += "\t\n";
  sText += sBody;
  sText += "\t\n";
  sText += kRuleLine;
  sText += "end\n";
  sText += kRuleLine;
  return sText;
}

bool AIModel::CreateNewScripts(unsigned int iCount, String const* aNames, String const* aTexts, Script** aScripts) {
  ResourceFactory* pFactory = GetFactory();
  for (unsigned int i = 0; i < iCount; ++i) {
    Resource* pResource = pFactory ? pFactory->CreatePersistantResource(kTypeScript, aNames[i]) : nullptr;
    if (!pResource) {
      // The scripts made so far would stay in the factory with nobody to release them.
      for (unsigned int j = 0; j < i; ++j) aScripts[j]->Release();
      return false;
    }
    aScripts[i] = static_cast<Script*>(pResource);
  }
  for (unsigned int i = 0; i < iCount; ++i) {
    aScripts[i]->SetText(aTexts[i]);
    aScripts[i]->Save();
  }
  return true;
}

// Each Add answers false before making any script when the name is empty or taken, so that a refused
// member leaves neither scripts nor references behind.
bool AIModel::AddFunction(String const& sName, String const& sAuthor, String const& sBody) {
  if (sName.IsEmpty() || oFunctions.Contains(sName)) return false;
  String sScriptName = BuildScriptName("%s_Function_%s", sName);
  String sText = BuildNewScriptText(kScriptFunction, sName, sAuthor, String(), sBody);
  Script* pScript = nullptr;
  if (!CreateNewScripts(1, &sScriptName, &sText, &pScript)) return false;
  bool bAdded = oFunctions.AddEmpty(sName);
  if (bAdded) oFunctions.Get(sName)->SetScript(pScript);
  pScript->Release();
  if (bAdded) SetModified(true);
  return bAdded;
}

bool AIModel::AddHandler(String const& sName, String const& sParameters, bool bCustom, String const& sAuthor,
                         String const& sBody) {
  if (sName.IsEmpty() || oHandlers.Contains(sName)) return false;
  String sScriptName = BuildScriptName("%s_Handler_%s", sName);
  String sText = BuildNewScriptText(kScriptHandler, sName, sAuthor, sParameters, sBody);
  Script* pScript = nullptr;
  if (!CreateNewScripts(1, &sScriptName, &sText, &pScript)) return false;
  bool bAdded = oHandlers.AddEmpty(sName);
  if (bAdded) {
    AIHandler* pHandler = oHandlers.Get(sName);
    pHandler->SetScript(pScript);
    pHandler->SetAsCustom(bCustom);
  }
  pScript->Release();
  if (bAdded) SetModified(true);
  return bAdded;
}

bool AIModel::AddState(String const& sName, String const& sAuthor, String const& sOnEnterBody,
                       String const& sOnLoopBody, String const& sOnLeaveBody) {
  if (sName.IsEmpty() || oStates.Contains(sName)) return false;
  String aNames[3] = {BuildScriptName("%s_State_%s_onEnter", sName), BuildScriptName("%s_State_%s_onLoop", sName),
                      BuildScriptName("%s_State_%s_onLeave", sName)};
  String aTexts[3] = {BuildNewScriptText(kScriptOnEnter, sName, sAuthor, String(), sOnEnterBody),
                      BuildNewScriptText(kScriptOnLoop, sName, sAuthor, String(), sOnLoopBody),
                      BuildNewScriptText(kScriptOnLeave, sName, sAuthor, String(), sOnLeaveBody)};
  Script* aScripts[3] = {};
  if (!CreateNewScripts(3, aNames, aTexts, aScripts)) return false;
  bool bAdded = oStates.AddEmpty(sName);
  if (bAdded) {
    AIState* pState = oStates.Get(sName);
    pState->SetOnEnterScript(aScripts[0]);
    pState->SetOnLoopScript(aScripts[1]);
    pState->SetOnLeaveScript(aScripts[2]);
  }
  for (Script* pScript : aScripts) pScript->Release();
  if (bAdded) SetModified(true);
  return bAdded;
}

// Empty procedures and referenced scripts -----------------------------------------------------------------

void AIModel::Optimize() {
  for (unsigned int i = 0; i < oStates.GetCount(); ++i) {
    AIState* pState = oStates.GetAt(i);
    pState->SetOnEnterScriptAsEmpty(IsEmptyProcedure(pState->GetOnEnterScript()));
    pState->SetOnLoopScriptAsEmpty(IsEmptyProcedure(pState->GetOnLoopScript()));
    pState->SetOnLeaveScriptAsEmpty(IsEmptyProcedure(pState->GetOnLeaveScript()));
  }
  for (unsigned int i = 0; i < oHandlers.GetCount(); ++i) {
    AIHandler* pHandler = oHandlers.GetAt(i);
    pHandler->SetAsEmpty(IsEmptyProcedure(pHandler->GetScript()));
  }
}

bool AIModel::SearchReferencedScripts(Array<Script*>& aScripts) const {
  aScripts.RemoveAll(false);
  for (unsigned int i = 0; i < oStates.GetCount(); ++i) {
    AIState const* pState = oStates.GetAt(i);
    if (pState->GetOnEnterScript() && !pState->IsOnEnterScriptEmpty()) aScripts.Add(pState->GetOnEnterScript());
    if (pState->GetOnLoopScript() && !pState->IsOnLoopScriptEmpty()) aScripts.Add(pState->GetOnLoopScript());
    if (pState->GetOnLeaveScript() && !pState->IsOnLeaveScriptEmpty()) aScripts.Add(pState->GetOnLeaveScript());
  }
  for (unsigned int i = 0; i < oFunctions.GetCount(); ++i) {
    if (Script* pScript = oFunctions.GetAt(i)->GetScript()) aScripts.Add(pScript);
  }
  for (unsigned int i = 0; i < oHandlers.GetCount(); ++i) {
    AIHandler const* pHandler = oHandlers.GetAt(i);
    if (pHandler->GetScript() && !pHandler->IsEmpty()) aScripts.Add(pHandler->GetScript());
  }
  return !aScripts.IsEmpty();
}

bool AIModel::RebuildAPIDependencies(ScriptAPI const* pAPI) {
  oAPIFunctionsDependency.RemoveAll(true);
  oAPIConstantsDependency.RemoveAll(true);
  Array<Script*> aScripts;
  if (!pAPI || !SearchReferencedScripts(aScripts)) return true;

  // A compiled chunk keeps every global and field name it uses as a string constant, so the names
  // found there are the package and member names the scripts may ask for.
  StringHashTable<unsigned int> oNames;
  for (unsigned int i = 0; i < aScripts.GetCount(); ++i) {
    if (aScripts[i]->HasByteCode()) {
      aScripts[i]->FindStringsInByteCode(oNames);
    } else {
      // A pack without compiled chunks runs the texts, which name what they use just as well.
      aScripts[i]->FindIdentifiersInText(oNames);
    }
  }

  for (unsigned int p = 0; p < pAPI->GetPackageCount(); ++p) {
    ScriptAPIPackage const* pPackage = pAPI->GetPackageAt(p);
    char const* pPackageName = pPackage ? pPackage->GetName() : nullptr;
    if (!pPackageName || !oNames.Contains(pPackageName)) continue;
    String sPrefix = String(pPackageName) + ".";
    for (unsigned int f = 0; f < pPackage->GetFunctionCount(); ++f) {
      ScriptAPIFunction const* pFunction = pPackage->GetFunctionAt(f);
      if (!pFunction || !pFunction->pName || !oNames.Contains(pFunction->pName)) continue;
      oAPIFunctionsDependency.Add(sPrefix + pFunction->pName, APIFunctionsDependency{pPackage, pFunction});
    }
    for (unsigned int c = 0; c < pPackage->GetConstantCount(); ++c) {
      ScriptAPIConstant const* pConstant = pPackage->GetConstantAt(c);
      if (!pConstant || !pConstant->pName || !oNames.Contains(pConstant->pName)) continue;
      oAPIConstantsDependency.Add(sPrefix + pConstant->pName, APIConstantsDependency{pPackage, pConstant});
    }
  }
  return true;
}

// Scripts of loaded members -------------------------------------------------------------------------------

Script* AIModel::GetMemberScript(String const& sName) const {
  ResourceFactory* pFactory = GetFactory();
  return pFactory ? static_cast<Script*>(pFactory->GetResource(kTypeScript, sName)) : nullptr;
}

// An editor rewrites legacy models in the current layout, so it takes a copy of each legacy script
// under its current name; the player runs the legacy script itself.
Script* AIModel::GetLegacyMemberScript(String const& sLegacyName, String const& sCurrentName) const {
  ResourceFactory* pFactory = GetFactory();
  if (!pFactory) return nullptr;
  if (KernelSettings::GetMode() == KernelSettings::kModeEditor) {
    return static_cast<Script*>(pFactory->DuplicatePersistantResource(kTypeScript, sLegacyName, sCurrentName));
  }
  return static_cast<Script*>(pFactory->GetResource(kTypeScript, sLegacyName));
}

// Duplication ---------------------------------------------------------------------------------------------

bool AIModel::Duplicate(String const& sNewName) {
  ResourceFactory* pFactory = GetFactory();
  if (!pFactory || GetName().IsEmpty() || sNewName.IsEmpty()) return false;
  String sFolder = KernelSettings::GetWorkPath() + pFactory->GetRootDirectory() + pFactory->GetDirectory(kTypeAIModel);
  String sExtension = String(".") + pFactory->GetExtension(kTypeAIModel, 0);
  if (!FileUtils::CopyFileA(sFolder + GetName() + sExtension, sFolder + sNewName + sExtension, false)) return false;

  Array<ResourceRef> aScripts;
  SearchReferencedResources(kTypeScript, aScripts, false, false);
  unsigned int iOldNameLength = GetName().GetLength();
  Array<String> aNewScriptNames;
  for (unsigned int i = 0; i < aScripts.GetCount(); ++i) {
    String const& sScriptName = aScripts[i].GetName();
    // "Hero_Handler_onInit" of the model "Hero" becomes "Villain_Handler_onInit".
    String sNewScriptName = sNewName + sScriptName.Mid(iOldNameLength, sScriptName.GetLength() - iOldNameLength);
    aNewScriptNames.Add(sNewScriptName);
    if (Resource* pCopy = pFactory->DuplicatePersistantResource(kTypeScript, sScriptName, sNewScriptName)) {
      pCopy->Release();
    }
  }

  auto* pNewModel = static_cast<AIModel*>(pFactory->GetResource(kTypeAIModel, sNewName));
  if (!pNewModel) return false;

  for (unsigned int i = 0; i < aNewScriptNames.GetCount(); ++i) {
    auto* pScript = static_cast<Script*>(pFactory->GetResource(kTypeScript, aNewScriptNames[i]));
    if (!pScript) continue;
    // The new model's Lua name, as a new script of it would say.
    pScript->ReplaceFunctionMetatable(pNewModel->GetLuaName());
    pScript->Save();
    String sFunction;
    pScript->FindFunctionName(sFunction);
    if (HasFunction(sFunction) && pNewModel->HasFunction(sFunction)) {
      pNewModel->oFunctions.Get(sFunction)->SetScript(pScript);
    } else if (HasHandler(sFunction) && pNewModel->HasHandler(sFunction)) {
      pNewModel->oHandlers.Get(sFunction)->SetScript(pScript);
    } else {
      for (unsigned int iProcedure = 0; iProcedure < 3; ++iProcedure) {
        String sSuffix(kProcedureSuffixes[iProcedure]);
        if (!sFunction.EndsBy(sSuffix)) continue;
        String sState = sFunction.Left(sFunction.GetLength() - sSuffix.GetLength());
        if (HasState(sState) && pNewModel->HasState(sState)) {
          AIState* pState = pNewModel->oStates.Get(sState);
          if (iProcedure == 0) pState->SetOnEnterScript(pScript);
          else if (iProcedure == 1) pState->SetOnLoopScript(pScript);
          else pState->SetOnLeaveScript(pScript);
        }
        break;
      }
    }
    pScript->Release();
  }
  pNewModel->Release();
  return true;
}

}  // namespace Veldra::EngineCore
