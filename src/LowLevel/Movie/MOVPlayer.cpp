#include "LowLevel/Movie/MOVPlayer.h"

namespace Veldra::EngineCore {

MOVPlayer::MOVPlayer() : bInitialized(true) {}

MOVPlayer::~MOVPlayer() { bInitialized = false; }

}  // namespace Veldra::EngineCore
