/*
 * Keeps the script references of a state record balanced as it is made, copied and destroyed. The
 * script pointers change through the three setters, which hand the field to RefCounter::SetHeld,
 * while native procedures and flags are plain assignments.
 */
#include "HighLevel/AI/AIState.h"

#include "HighLevel/Scripting/Script.h"

namespace Veldra::EngineCore {

AIState::AIState()
    : pOnEnterScript(nullptr),
      pOnLoopScript(nullptr),
      pOnLeaveScript(nullptr),
      pOnEnterNativeProcedure(nullptr),
      pOnLoopNativeProcedure(nullptr),
      pOnLeaveNativeProcedure(nullptr),
      iFlags(0) {}

// Delegating first makes the script pointers null, so the assignment does not pass indeterminate
// fields to SetHeld as if they held a script.
AIState::AIState(AIState const& other) : AIState() { *this = other; }

AIState& AIState::operator=(AIState const& other) {
  SetOnEnterScript(other.pOnEnterScript);
  SetOnLoopScript(other.pOnLoopScript);
  SetOnLeaveScript(other.pOnLeaveScript);
  pOnEnterNativeProcedure = other.pOnEnterNativeProcedure;
  pOnLoopNativeProcedure = other.pOnLoopNativeProcedure;
  pOnLeaveNativeProcedure = other.pOnLeaveNativeProcedure;
  iFlags = other.iFlags;
  return *this;
}

AIState::~AIState() {
  SetOnEnterScript(nullptr);
  SetOnLoopScript(nullptr);
  SetOnLeaveScript(nullptr);
}

void AIState::SetOnEnterScript(Script* pScript) { RefCounter::SetHeld(pOnEnterScript, pScript); }
void AIState::SetOnLoopScript(Script* pScript) { RefCounter::SetHeld(pOnLoopScript, pScript); }
void AIState::SetOnLeaveScript(Script* pScript) { RefCounter::SetHeld(pOnLeaveScript, pScript); }

}  // namespace Veldra::EngineCore
