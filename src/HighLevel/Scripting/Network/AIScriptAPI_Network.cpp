/*
 * Exposes the network operations and their number constants to Lua through two tables, which the
 * package object hands out by count and index. A binding turns its stack arguments into texts, an
 * index or a port, calls one operation and pushes its answer if there is one. No connection state
 * is held here: it stays behind NetworkOperations, which the native callbacks call as well.
 */
#include "HighLevel/Scripting/Network/AIScriptAPI_Network.h"

#include <lua.h>

#include <cstdint>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Scripting/Network/AIScriptAPI_Network_Operations.h"
#include "HighLevel/Scripting/ScriptAPIConstant.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

AIScriptAPI_Network AIScriptAPI_Network::oThePackage;

namespace {

using B = ScriptBinding;
namespace O = NetworkOperations;

// A port is the low 16 bits of the number truncated toward zero: 70000 is 4464.
unsigned short ReadPort(lua_State* L, int i) { return static_cast<unsigned short>(B::ReadUnsigned(L, i)); }

int Authenticate(lua_State* L) {
  O::Authenticate(String(B::ReadText(L, 1)), String(B::ReadText(L, 2)), String(B::ReadText(L, 3)));
  return 0;
}

int Disconnect(lua_State*) {
  O::Disconnect();
  return 0;
}

int GetStatus(lua_State* L) {
  B::PushUnsigned(L, O::GetStatus());
  return 1;
}

int GetServerCount(lua_State* L) {
  B::PushUnsigned(L, O::GetServerCount());
  return 1;
}

int GetServerNameAt(lua_State* L) {
  B::PushText(L, O::GetServerNameAt(B::ReadUnsigned(L, 1)));
  return 1;
}

int SetCurrentServer(lua_State* L) {
  // The temporary String lives until the end of this statement, so its buffer is good for the
  // length of the call and no longer.
  O::SetCurrentServer(String(B::ReadText(L, 1)).GetBuffer());
  return 0;
}

// The handle holds the key itself.
int GetCurrentServer(lua_State* L) {
  unsigned int const iKey = O::GetCurrentServerKey();
  // Key 7 is pushed as the pointer value 7. Code that resolves a kKindServer handle has to turn it
  // back into a number, not follow it.
  B::PushHandle(L, Handle::kKindServer, reinterpret_cast<void*>(static_cast<std::uintptr_t>(iKey)));
  return 1;
}

int CreateServer(lua_State* L) {
  O::CreateServer(ReadPort(L, 1));
  return 0;
}

int SearchForServers(lua_State* L) {
  O::SearchForServers(ReadPort(L, 1));
  return 0;
}

ScriptAPIFunction const kFunctions[] = {
    {"authenticate", &Authenticate, "", "sURL, sLogin, sPassword", "", 0},
    {"disconnect", &Disconnect, "", "", "", 0},
    {"getStatus", &GetStatus, "nStatus", "", "", 0},
    {"getServerCount", &GetServerCount, "nCount", "", "", 0},
    {"getServerNameAt", &GetServerNameAt, "sName", "nIndex", "", 0},
    {"setCurrentServer", &SetCurrentServer, "", "sName", "", 0},
    {"getCurrentServer", &GetCurrentServer, "hServer", "", "", 0},
    {"createServer", &CreateServer, "", "nPort", "", 0},
    {"searchForServers", &SearchForServers, "", "nPort", "", 0},
};

// Values are given as the bits of a 32-bit float, not as integers. For 0x45A75000 the exponent
// field is 139, so the scale is 2^(139 - 127) = 4096, and 4096 * 1.30712890625 = 5354. Scripts
// compare getStatus with the kStatus rows, so these must stay in step with the numbers
// O::GetStatus answers; the rows are not in order of value.
ScriptAPIConstant const kConstants[] = {
    {"kStatusAuthenticated", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},  // 2
    {"kStatusPending", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},        // 1
    {"kStatusNone", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 0},           // 0
    {"kStatusSearchFinished", ScriptAPIConstant::kTypeNumber, {0x40400000u}, 0}, // 3
    {"kDefaultServerPort", ScriptAPIConstant::kTypeNumber, {0x45A75000u}, 0},    // 5354
    {"kBluetoothServerPort", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 0},  // 0
};

}  // namespace

unsigned int AIScriptAPI_Network::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }
unsigned int AIScriptAPI_Network::GetConstantCount() const { return sizeof(kConstants) / sizeof(kConstants[0]); }

// As with GetConstantAt, the index must be below the matching count, because it goes into the
// table unchecked.
ScriptAPIFunction const* AIScriptAPI_Network::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }
ScriptAPIConstant const* AIScriptAPI_Network::GetConstantAt(unsigned int iIndex) const { return &kConstants[iIndex]; }

}  // namespace Veldra::EngineCore
