#include "Game/GameUser.h"

#include "LowLevel/Sound/SNDStream.h"

namespace Veldra::ClientCore {

GameUser::~GameUser() { EngineCore::DeleteObject(pStream); }

}  // namespace Veldra::ClientCore
