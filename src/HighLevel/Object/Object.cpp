#include "HighLevel/Object/Object.h"

#include "HighLevel/AI/AIController.h"
#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

bool Object::CreateAIController() {
  if (pAIController) return true;
  bool bMade = NewObject(pAIController);
  if (bMade) pAIController->pObject = this;
  SetFlag(kFlagHasAIController, bMade);
  return bMade;
}

void Object::DestroyAIController() {
  DeleteObject(pAIController);
  SetFlag(kFlagHasAIController, false);
}

void Object::OnActivate() {
  SetState(kStateActive, true);
  if (pAIController) pAIController->OnObjectActivate();
}

void Object::OnDeactivate() {
  SetState(kStateActive, false);
  if (pAIController) pAIController->OnObjectDeactivate();
}

void Object::RunOneFrame(float fElapsedSeconds) {
  if (pAIController) pAIController->RunOneFrame(fElapsedSeconds);
}

}  // namespace Veldra::EngineCore
