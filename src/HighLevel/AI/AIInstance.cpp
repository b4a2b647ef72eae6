#include "HighLevel/AI/AIInstance.h"

#include "HighLevel/AI/AIModel.h"

namespace Veldra::EngineCore {

void AIInstance::SetModel(AIModel* pNewModel) {
  if (pNewModel == pModel) return;
  if (pModel) pModel->Release();
  pModel = pNewModel;
  if (pModel) pModel->AddRef();
}

}  // namespace Veldra::EngineCore
