/*
 * Serves two script functions from a small table: one reports the allocator's total as a number,
 * the other returns at once with no results.
 */
#include "HighLevel/Scripting/Debug/AIScriptAPI_Debug.h"

#include <lua.h>

#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

AIScriptAPI_Debug AIScriptAPI_Debug::oThePackage;

namespace {

// The arguments are not even read.
int DrawLine(lua_State*) { return 0; }

int GetTotalMemoryUsed(lua_State* L) {
  // A float holds whole numbers exactly only up to 16777216, so larger totals are rounded:
  // 16777217 bytes reads as 16777216.
  ScriptBinding::PushNumber(L, static_cast<float>(Memory::GetAllocSize()));
  return 1;
}

ScriptAPIFunction const kFunctions[] = {
    {"drawLine", &DrawLine, "", "x1, y1, z1, x2, y2, z2, r, g, b, a", "", 0},
    {"getTotalMemoryUsed", &GetTotalMemoryUsed, "nBytes", "", "", 0},
};

}  // namespace

unsigned int AIScriptAPI_Debug::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }

ScriptAPIFunction const* AIScriptAPI_Debug::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }

}  // namespace Veldra::EngineCore
