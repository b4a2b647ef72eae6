/*
 * Keeps the list of AI instances that belongs to one owner and passes frames, events, reference
 * searches and saving on to them. AddAIInstance is the one way into the list, for Copy and Load as
 * well, which keeps each model to a single instance. Removal goes through RemoveAIInstanceAt,
 * which leaves freeing to AIInstance::Destroy. Scripts run inside many of these loops and may
 * change the list, so the loops go by index and read the count again at each step.
 */
#include "HighLevel/AI/AIController.h"

#include "HighLevel/AI/AIInstance.h"
#include "HighLevel/AI/AIModel.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

AIController::~AIController() { RemoveAllAIInstances(); }

// Instances -------------------------------------------------------------------------------------------

AIInstance* AIController::AddAIInstance(AIModel* pModel) {
  // Refusing a model already present is what lets the searches by model stop at the first match.
  if (!pModel || GetAIInstance(pModel)) return nullptr;
  AIInstance* pInstance = nullptr;
  if (!NewObject(pInstance)) return nullptr;
  pInstance->SetModel(pModel);
  pInstance->SetObject(pObject);
  pInstance->SetPlayer(pPlayer);
  // Whatever SetModel chose: the instance enters its initial state when it initialises.
  pInstance->SetCurrentStateIndex(-1);
  if (aInstances.Add(pInstance) == Array<AIInstance*>::kInvalidIndex) {
    // Nothing has run on the new instance, so Destroy frees it at once, and its destructor gives
    // back the model reference taken by SetModel.
    AIInstance::Destroy(pInstance);
    return nullptr;
  }
  return pInstance;
}

void AIController::RemoveAIInstanceAt(unsigned int iIndex) {
  // Out of the list first: a script run by its destruction must not find it here.
  AIInstance* pInstance = aInstances[iIndex];
  aInstances.RemoveAt(iIndex);
  // An instance in the middle of a call is only marked here and outlives its place in the list
  // until that call returns.
  AIInstance::Destroy(pInstance);
}

void AIController::RemoveAIInstance(AIModel const* pModel) {
  for (unsigned int i = 0; i < aInstances.GetCount(); ++i) {
    if (aInstances[i]->GetModel() == pModel) {
      RemoveAIInstanceAt(i);
      return;
    }
  }
}

// Works from the end, so no entry has to shift, and asks for the count anew each time round.
void AIController::RemoveAllAIInstances() {
  while (!aInstances.IsEmpty()) RemoveAIInstanceAt(aInstances.GetCount() - 1);
  aInstances.RemoveAll(true);
}

AIInstance* AIController::GetAIInstance(AIModel const* pModel) const {
  if (!pModel) return nullptr;
  for (unsigned int i = 0; i < aInstances.GetCount(); ++i) {
    if (aInstances[i]->GetModel() == pModel) return aInstances[i];
  }
  return nullptr;
}

AIInstance* AIController::GetAIInstance(String const& sLuaName) const {
  for (unsigned int i = 0; i < aInstances.GetCount(); ++i) {
    AIModel const* pModel = aInstances[i]->GetModel();
    // An instance may have no model, so the pointer is tested before its name is read.
    if (pModel && pModel->GetLuaName() == sLuaName) return aInstances[i];
  }
  return nullptr;
}

AIInstance* AIController::GetAIInstance(char const* pLuaName) const {
  if (!pLuaName) return nullptr;
  for (unsigned int i = 0; i < aInstances.GetCount(); ++i) {
    AIModel const* pModel = aInstances[i]->GetModel();
    if (pModel && pModel->GetLuaName() == pLuaName) return aInstances[i];
  }
  return nullptr;
}

// Frame and events ----------------------------------------------------------------------------------

bool AIController::RunOneFrame(float) {
  // By index, the count read at every step: a removal shifts the later instances down, so the one
  // after the removed position waits for the next frame.
  for (unsigned int i = 0; i < aInstances.GetCount(); ++i) {
    AIInstance* pInstance = aInstances[i];
    // The instance may remove itself while it runs, so pInstance must not be used after this call.
    if (pInstance->IsEnabled()) pInstance->RunOneFrame();
  }
  return true;
}

bool AIController::Reinit() {
  for (unsigned int i = 0; i < aInstances.GetCount(); ++i) aInstances[i]->Reinit();
  return true;
}

void AIController::OnObjectActivate() {
  for (unsigned int i = 0; i < aInstances.GetCount(); ++i) aInstances[i]->OnObjectActivate();
}

void AIController::OnObjectDeactivate() {
  for (unsigned int i = 0; i < aInstances.GetCount(); ++i) aInstances[i]->OnObjectDeactivate();
}

// References and copies -------------------------------------------------------------------------------

bool AIController::SearchReferencedResources(int iType, Array<ResourceRef>& aList, bool bOnlyModified) {
  bool bAppended = false;
  for (unsigned int i = 0; i < aInstances.GetCount(); ++i) {
    AIModel* pModel = aInstances[i] ? aInstances[i]->GetModel() : nullptr;
    if (!pModel) continue;
    // The test covers only the model's own entry. An unmodified model is left out when only
    // modified ones are wanted, but its references are still searched below.
    if ((iType == Resource::kTypeAIModel || iType == Resource::kTypeAny) &&
        (!bOnlyModified || pModel->HasBeenModified())) {
      ResourceRef oRef(Resource::kTypeAIModel, pModel->GetName());
      // The list may come in with entries from other searches, so a reference already there is not
      // added again and does not count as appended.
      if (!aList.Contains(oRef)) bAppended |= aList.Add(oRef) != Array<ResourceRef>::kInvalidIndex;
    }
    // The call stands on the right of |=, which does not short-circuit, so it runs even when
    // bAppended is already true.
    bAppended |= pModel->SearchReferencedResources(iType, aList, bOnlyModified, false);
  }
  return bAppended;
}

void AIController::InvalidateObjectReferences(Object const* pGoneObject) {
  if (!pGoneObject) return;
  for (unsigned int i = 0; i < aInstances.GetCount(); ++i) aInstances[i]->InvalidateObjectReferences(pGoneObject);
}

bool AIController::Copy(AIController const* pOther) {
  if (!pOther) return false;
  // Has to come before the removal below, which would otherwise empty the very list being copied.
  if (pOther == this) return true;
  RemoveAllAIInstances();
  for (unsigned int i = 0; i < pOther->aInstances.GetCount(); ++i) {
    AIInstance const* pSource = pOther->aInstances[i];
    // AddAIInstance gives null for a source without a model, and that entry is dropped. Copy
    // brings over the overrides only, so the new instance keeps this controller's object and
    // player.
    if (AIInstance* pCopy = AddAIInstance(pSource->GetModel())) pCopy->Copy(pSource);
  }
  return true;
}

// The controller record ---------------------------------------------------------------------------------

bool AIController::Load(File& oFile) {
  oFile.BeginReadSection();
  unsigned char iVersion = 0;
  unsigned char iCount = 0;
  oFile >> iVersion >> iCount;
  RemoveAllAIInstances();
  aInstances.Reserve(iCount);
  ResourceFactory* pFactory = KernelSettings::GetResourceFactory();
  for (unsigned int i = 0; i < iCount; ++i) {
    String sName;
    oFile >> sName;
    AIInstance* pInstance = nullptr;
    if (!sName.IsEmpty() && pFactory) {
      // The record's name is looked up under the kernel's current pack, so the same record can
      // resolve to different models in different packs.
      String sFullName = Kernel::GetInstance()->GetPackName() + sName;
      auto* pModel = static_cast<AIModel*>(pFactory->GetResource(Resource::kTypeAIModel, sFullName));
      if (pModel) {
        pInstance = AddAIInstance(pModel);
        // The instance took its own reference in SetModel, so the one that came with the lookup is
        // given back.
        pModel->Release();
      }
    }
    // Version 1 entries are a name alone. From version 2 on the section is opened and closed even
    // without an instance, so that the next name is read from the right place.
    if (iVersion >= 2) {
      oFile.BeginReadSection();
      // The result is not looked at: a record cut short keeps the overrides read so far, and
      // closing the section passes over the rest.
      if (pInstance) pInstance->Load(oFile, iVersion);
      oFile.EndReadSection();
    }
  }
  oFile.EndReadSection();
  return true;
}

bool AIController::Save(File& oFile) const {
  unsigned int iCount = aInstances.GetCount();
  // Without this limit the cast to one byte would wrap: 300 instances would be written as a count
  // of 44, followed by 300 entries.
  if (iCount > kMaxSavedInstances) {
    Log::WarningF(kLogCategoryLoadSave, "Too many AI instances to save (%u), only the first %u are kept", iCount,
                  kMaxSavedInstances);
    iCount = kMaxSavedInstances;
  }
  oFile.BeginWriteSection();
  oFile << kCurrentVersion << static_cast<unsigned char>(iCount);
  for (unsigned int i = 0; i < iCount; ++i) {
    AIInstance const* pInstance = aInstances[i];
    // An instance without a model still writes a name and a section, keeping the entries in step
    // with the count. Load skips an empty name.
    oFile << (pInstance->GetModel() ? pInstance->GetModel()->GetName() : String());
    oFile.BeginWriteSection();
    pInstance->Save(oFile);
    oFile.EndWriteSection();
  }
  oFile.EndWriteSection();
  return true;
}

}  // namespace Veldra::EngineCore
