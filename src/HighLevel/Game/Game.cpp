#include "HighLevel/Game/Game.h"

#include "HighLevel/AI/AIStack.h"
#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

Game::Game() : pAIStack(nullptr) { NewObject(pAIStack); }

Game::~Game() { DeleteObject(pAIStack); }

}  // namespace Veldra::EngineCore
