#pragma once
// Filling an engine-function table with the engine's native callbacks.

#include "VoxX/VoxXSDK.h"

namespace Veldra::EngineCore {

// Registers every built native callback into the table, in the engine's order, and answers how many
// (identifier, callback) pairs it gave. Rows not built yet are skipped, or given pStandIn when it is
// not null (tests use it to see the whole order). The table must not be null.
unsigned int RegisterEngineCallbacks(VoxX::AIEngineAPI* pAPI, VoxX::AICallback pStandIn = nullptr);

}  // namespace Veldra::EngineCore
