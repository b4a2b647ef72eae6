/*
 * Gives Lua two read-only queries on a multiplayer session. The handle in argument 1 is reduced to
 * its integer key, NetworkOperations looks up the answer for that key, and the binding pushes it
 * as its single result. The file keeps no state of its own beyond the constant tables.
 */
#include "HighLevel/Scripting/Session/AIScriptAPI_Session.h"

#include <lua.h>

#include <cstdint>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Scripting/Network/AIScriptAPI_Network_Operations.h"
#include "HighLevel/Scripting/ScriptAPIConstant.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptBinding.h"

namespace Veldra::EngineCore {

AIScriptAPI_Session AIScriptAPI_Session::oThePackage;

namespace {

using B = ScriptBinding;
namespace O = NetworkOperations;

// The key the session handle holds; 0 when the argument names no session handle.
unsigned int ReadSession(lua_State* L) {
  // The pointer is the key itself, stored there by server.getCurrentSession, so it is converted
  // back to a number and not followed.
  return static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(B::ReadHandle(L, 1, Handle::kKindSession)));
}

int GetStatus(lua_State* L) {
  B::PushUnsigned(L, O::GetSessionStatus(ReadSession(L)));
  return 1;
}

int GetName(lua_State* L) {
  B::PushText(L, O::GetSessionName(ReadSession(L)));
  return 1;
}

ScriptAPIFunction const kFunctions[] = {
    {"getStatus", &GetStatus, "nStatus", "hSession", "", 0},
    {"getName", &GetName, "sName", "hSession", "", 0},
};

// Float bit patterns, equal to the status constants of the server package; a change to one table
// needs the same change in the other.
ScriptAPIConstant const kConstants[] = {
    {"kStatusConnected", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},  // 2
    {"kStatusPending", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},    // 1
    {"kStatusNone", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 0},       // 0
};

}  // namespace

unsigned int AIScriptAPI_Session::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }
unsigned int AIScriptAPI_Session::GetConstantCount() const { return sizeof(kConstants) / sizeof(kConstants[0]); }

// The index is not checked and must be below GetFunctionCount().
ScriptAPIFunction const* AIScriptAPI_Session::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }
ScriptAPIConstant const* AIScriptAPI_Session::GetConstantAt(unsigned int iIndex) const { return &kConstants[iIndex]; }

}  // namespace Veldra::EngineCore
