#include "HighLevel/AI/AIStack.h"

#include "HighLevel/AI/AIModel.h"

namespace Veldra::EngineCore {

AIStack::CallFunctionCallback AIStack::pCallFunction = nullptr;

bool AIStack::RegisterAIModel_Lua(AIModel* pModel) {
  if (!pModel || !oRegisteredModels.Add(pModel, pModel)) return false;
  pModel->AddRef();
  return true;
}

void AIStack::UnregisterAIModel(AIModel* pModel) {
  unsigned int iIndex;
  if (!oRegisteredModels.GetIndex(pModel, iIndex)) return;
  oRegisteredModels.RemoveAt(iIndex);
  pModel->Release();
}

void AIStack::UnregisterAllAIModels() {
  while (!oRegisteredModels.IsEmpty()) UnregisterAIModel(*oRegisteredModels.GetAt(0));
}

bool AIStack::CallFunction_Lua(Array<String> const& aNamespaces, char const* pTable, char const* pFunction,
                               unsigned int iArgumentCount, AIVariable const* pArguments) {
  if (!pFunction || !pCallFunction) return false;
  return pCallFunction(aNamespaces, pTable, pFunction, iArgumentCount, pArguments);
}

}  // namespace Veldra::EngineCore
