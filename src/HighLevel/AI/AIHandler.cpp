/*
 * Copies a handler's script reference, native procedure and flags together, counting only the
 * script.
 */
#include "HighLevel/AI/AIHandler.h"

#include "HighLevel/Scripting/Script.h"

namespace Veldra::EngineCore {

// Members are set first because the assignment replaces, and so reads, pScript.
AIHandler::AIHandler(AIHandler const& other) : pScript(nullptr), pNativeProcedure(nullptr), iFlags(0) {
  *this = other;
}

AIHandler& AIHandler::operator=(AIHandler const& other) {
  SetScript(other.pScript);
  pNativeProcedure = other.pNativeProcedure;
  iFlags = other.iFlags;
  return *this;
}

AIHandler::~AIHandler() { SetScript(nullptr); }

void AIHandler::SetScript(Script* pNewScript) { RefCounter::SetHeld(pScript, pNewScript); }

}  // namespace Veldra::EngineCore
