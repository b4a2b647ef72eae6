/*
 * Keeps one counted reference on a script, with copying, assignment and destruction all going
 * through SetScript.
 */
#include "HighLevel/AI/AIFunction.h"

#include "HighLevel/Scripting/Script.h"

namespace Veldra::EngineCore {

// Null first, so SetScript finds no earlier script to release.
AIFunction::AIFunction(AIFunction const& other) : pScript(nullptr) { SetScript(other.pScript); }

AIFunction& AIFunction::operator=(AIFunction const& other) {
  SetScript(other.pScript);
  return *this;
}

AIFunction::~AIFunction() { SetScript(nullptr); }

void AIFunction::SetScript(Script* pNewScript) { RefCounter::SetHeld(pScript, pNewScript); }

}  // namespace Veldra::EngineCore
