#include "HighLevel/AI/AIController.h"

#include "HighLevel/AI/AIInstance.h"
#include "HighLevel/AI/AIModel.h"

namespace Veldra::EngineCore {

AIController::~AIController() {
  while (!aInstances.IsEmpty()) RemoveAIInstanceAt(aInstances.GetCount() - 1);
  aInstances.RemoveAll(true);
}

AIInstance* AIController::AddAIInstance(AIModel* pModel) {
  if (!pModel || GetAIInstance(pModel)) return nullptr;
  AIInstance* pInstance = nullptr;
  if (!NewObject(pInstance)) return nullptr;
  if (aInstances.Add(pInstance) == Array<AIInstance*>::kInvalidIndex) {
    DeleteObject(pInstance);
    return nullptr;
  }
  pInstance->SetModel(pModel);
  pInstance->pObject = pObject;
  pInstance->pPlayer = pPlayer;
  pInstance->iCurrentState = -1;
  return pInstance;
}

void AIController::RemoveAIInstanceAt(unsigned int iIndex) {
  if (iIndex >= aInstances.GetCount()) return;
  AIInstance* pInstance = aInstances[iIndex];
  aInstances.RemoveAt(iIndex);
  DeleteObject(pInstance);
}

void AIController::RemoveAIInstance(AIModel const* pModel) {
  for (unsigned int i = 0; pModel && i < aInstances.GetCount(); ++i) {
    if (aInstances[i]->GetModel() == pModel) {
      RemoveAIInstanceAt(i);
      return;
    }
  }
}

AIInstance* AIController::GetAIInstance(AIModel const* pModel) const {
  for (unsigned int i = 0; pModel && i < aInstances.GetCount(); ++i) {
    if (aInstances[i]->GetModel() == pModel) return aInstances[i];
  }
  return nullptr;
}

AIInstance* AIController::GetAIInstance(String const& sModelLuaName) const {
  for (unsigned int i = 0; i < aInstances.GetCount(); ++i) {
    AIModel const* pModel = aInstances[i]->GetModel();
    if (pModel && pModel->GetLuaName() == sModelLuaName) return aInstances[i];
  }
  return nullptr;
}

bool AIController::Reinit() {
  for (unsigned int i = 0; i < aInstances.GetCount(); ++i) aInstances[i]->Reinit();
  return true;
}

bool AIController::SearchReferencedResources(int iType, Array<ResourceRef>& aList, bool bOnlyModified) const {
  bool bAdded = false;
  for (unsigned int i = 0; i < aInstances.GetCount(); ++i) {
    AIModel* pModel = aInstances[i] ? aInstances[i]->GetModel() : nullptr;
    if (!pModel) continue;
    if ((iType == Resource::kTypeAIModel || iType == Resource::kTypeAny) &&
        (!bOnlyModified || pModel->HasBeenModified())) {
      ResourceRef oRef(Resource::kTypeAIModel, pModel->GetName());
      if (!aList.Contains(oRef) && aList.Add(oRef) != Array<ResourceRef>::kInvalidIndex) bAdded = true;
    }
    if (pModel->SearchReferencedResources(iType, aList, bOnlyModified, false)) bAdded = true;
  }
  return bAdded;
}

void AIController::InvalidateObjectReferences(Object const* pObject) {
  if (!pObject) return;
  for (unsigned int i = 0; i < aInstances.GetCount(); ++i) aInstances[i]->InvalidateObjectReferences(pObject);
}

bool AIController::Copy(AIController const* pOther) {
  if (!pOther) return false;
  while (!aInstances.IsEmpty()) RemoveAIInstanceAt(aInstances.GetCount() - 1);
  for (unsigned int i = 0; i < pOther->aInstances.GetCount(); ++i) AddAIInstance(pOther->aInstances[i]->GetModel());
  return true;
}

}  // namespace Veldra::EngineCore
