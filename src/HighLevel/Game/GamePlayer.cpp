#include "HighLevel/Game/GamePlayer.h"

#include "HighLevel/AI/AIController.h"
#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

GamePlayer::GamePlayer() : iID(kNoID), pGame(nullptr), pAIController(nullptr) {
  if (NewObject(pAIController)) pAIController->pPlayer = this;
}

GamePlayer::~GamePlayer() {
  DeleteObject(pAIController);
  iID = kNoID;
  pGame = nullptr;
}

}  // namespace Veldra::EngineCore
