/*
 * Binds queries and commands on a multiplayer server to Lua through two static tables. Each
 * binding turns the handle in argument 1 into an integer key, passes that key to NetworkOperations
 * and pushes any answer. Nothing is kept here between calls. A new binding becomes visible to
 * scripts through a row in kFunctions, and the counts follow the tables.
 */
#include "HighLevel/Scripting/Server/AIScriptAPI_Server.h"

#include <lua.h>

#include <cstdint>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Scripting/Network/AIScriptAPI_Network_Operations.h"
#include "HighLevel/Scripting/Scene/AIScriptAPI_Scene_Bindings.h"
#include "HighLevel/Scripting/ScriptAPIConstant.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

AIScriptAPI_Server AIScriptAPI_Server::oThePackage;

namespace {

using B = ScriptBinding;
namespace O = NetworkOperations;

// The key the server handle holds; 0 when the argument names no server handle.
unsigned int ReadServer(lua_State* L) {
  // The handle's pointer carries the key as a plain number, not an address, so it must not be
  // dereferenced. A null pointer becomes key 0.
  return static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(B::ReadHandle(L, 1, Handle::kKindServer)));
}

// What the push helper returns goes back to Lua as the number of results.
int GetStatus(lua_State* L) { return B::PushUnsigned(L, O::GetServerStatus(ReadServer(L))); }

int GetName(lua_State* L) { return B::PushText(L, O::GetServerName(ReadServer(L))); }

int GetCurrentPingDelay(lua_State* L) { return B::PushNumber(L, O::GetCurrentPingDelay(ReadServer(L))); }

int GetAveragePingDelay(lua_State* L) { return B::PushNumber(L, O::GetAveragePingDelay(ReadServer(L))); }

int GetSessionCount(lua_State* L) { return B::PushUnsigned(L, O::GetSessionCount(ReadServer(L))); }

// A negative index reads as a large one, past the count.
int GetSessionNameAt(lua_State* L) { return B::PushText(L, O::GetSessionNameAt(ReadServer(L), B::ReadUnsigned(L, 2))); }

int GetSessionUserCountAt(lua_State* L) {
  return B::PushUnsigned(L, O::GetSessionUserCountAt(ReadServer(L), B::ReadUnsigned(L, 2)));
}

int SetCurrentSession(lua_State* L) {
  unsigned int const iServer = ReadServer(L);
  // The String temporary lives until the end of this statement, so its buffer is valid during the
  // call but not after it.
  O::SetCurrentSession(iServer, String(B::ReadText(L, 2)).GetBuffer());
  return 0;
}

// The handle holds the session key itself.
int GetCurrentSession(lua_State* L) {
  unsigned int const iKey = O::GetCurrentSessionKey(ReadServer(L));
  // Key 7, say, travels as the pointer value 7, and the session package reads it back under the
  // same handle kind as 7.
  B::PushHandle(L, Handle::kKindSession, reinterpret_cast<void*>(static_cast<std::uintptr_t>(iKey)));
  return 1;
}

// The event's arguments are taken as scene.sendEventToAllUsers (and user.sendEvent) take them.
int SendEvent(lua_State* L) {
  SceneBindings::EventCall oCall = {L, 3};
  O::SendEvent(ReadServer(L), B::ReadText(L, 2).GetBuffer(), &SceneBindings::PushEventArguments, &oCall);
  return 0;
}

ScriptAPIFunction const kFunctions[] = {
    {"getStatus", &GetStatus, "nStatus", "hServer", "", 0},
    {"getName", &GetName, "sName", "hServer", "", 0},
    {"getCurrentPingDelay", &GetCurrentPingDelay, "nDelay", "hServer", "", 0},
    {"getAveragePingDelay", &GetAveragePingDelay, "nDelay", "hServer", "", 0},
    {"getSessionCount", &GetSessionCount, "nCount", "hServer", "", 0},
    {"getSessionNameAt", &GetSessionNameAt, "sName", "hServer, nIndex", "", 0},
    {"getSessionUserCountAt", &GetSessionUserCountAt, "nCount", "hServer, nIndex", "", 0},
    {"setCurrentSession", &SetCurrentSession, "", "hServer, sName", "", 0},
    {"getCurrentSession", &GetCurrentSession, "hSession", "hServer", "", 0},
    {"sendEvent", &SendEvent, "", "hServer, sAIModel, sEvent, ...", "", 0},
};

// The values are the bits of 32-bit floats: 0x40000000 has the exponent field 128, so it is
// 2^(128-127) = 2. A new number must be written in the same form.
ScriptAPIConstant const kConstants[] = {
    {"kStatusConnected", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},  // 2
    {"kStatusPending", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},    // 1
    {"kStatusNone", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 0},       // 0
};

}  // namespace

unsigned int AIScriptAPI_Server::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }
unsigned int AIScriptAPI_Server::GetConstantCount() const { return sizeof(kConstants) / sizeof(kConstants[0]); }

// There is no range check, so iIndex must be below GetFunctionCount(). The row is static storage
// and is not the caller's to free.
ScriptAPIFunction const* AIScriptAPI_Server::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }
ScriptAPIConstant const* AIScriptAPI_Server::GetConstantAt(unsigned int iIndex) const { return &kConstants[iIndex]; }

}  // namespace Veldra::EngineCore
