#pragma once
// Filling an engine-function table with the engine's native callbacks.

#include "VoxX/VoxXSDK.h"

namespace Veldra::EngineCore {

// Registers every native callback into the table, in the engine's order, and answers how many
// (identifier, callback) pairs it gave. The table must not be null.
unsigned int RegisterEngineCallbacks(VoxX::AIEngineAPI* pAPI);

}  // namespace Veldra::EngineCore
