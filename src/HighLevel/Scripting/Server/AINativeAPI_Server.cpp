// The native callbacks of the `server` and `session` packages. A server or session handle holds a
// key; a handle that names no entry of that kind reads as the key 0, which is never current. Indexes
// are truncated and read unsigned, so -1 names no session.

#include "HighLevel/Scripting/Server/AINativeAPI_Server.h"

#include <cstdint>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/Network/AIScriptAPI_Network_Operations.h"
#include "HighLevel/Scripting/Scene/AINativeAPI_Scene.h"

namespace Veldra::EngineCore {

namespace {

namespace O = NetworkOperations;
using Value = VoxX::AIVariable;

// Turns the first argument into a key and offers the result writers. They store one value in slot
// 0 and return 1, which the callbacks return as their result count.
struct Call {
  Call(int iCount, Value const* pArguments, Value* pResults, unsigned int iKind)
      : a(iCount, pArguments), pResults(pResults) {
    // The handle's pointer is not an address here but carries the key in its bits. It goes through
    // uintptr_t because a pointer cannot be cast directly to a narrower integer on 64-bit
    // platforms. A null pointer becomes key 0.
    iKey = static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(a.GetHandle(0, iKind)));
  }

  int Unsigned(unsigned int i) const {
    // Numbers reach the plug-in as floats, so whole values above 16777216 may be rounded.
    pResults[0].SetNumberValue(static_cast<float>(i));
    return 1;
  }
  int Number(float f) const {
    pResults[0].SetNumberValue(f);
    return 1;
  }
  int Text(char const* p) const {
    SetNativeResultString(pResults[0], p);
    return 1;
  }
  int KeyHandle(unsigned int iKind, unsigned int iItemKey) const {
    // The reverse of the constructor's cast: the key is widened to pointer size and stored as the
    // handle's pointer, so a later call given this handle reads the same key back.
    SetNativeResultHandle(pResults[0], iKind, reinterpret_cast<void*>(static_cast<std::uintptr_t>(iItemKey)));
    return 1;
  }

  NativeArguments a;
  Value* pResults;
  unsigned int iKey;
};

// Fixes the handle kind to server, so a session handle passed to one of these callbacks gives key
// 0 rather than being taken for a server's key.
struct ServerCall : Call {
  ServerCall(int iCount, Value const* pArguments, Value* pResults)
      : Call(iCount, pArguments, pResults, Handle::kKindServer) {}
};

// The same for sessions. The kind matters because both sorts of key are plain unsigned numbers and
// could not be told apart afterwards.
struct SessionCall : Call {
  SessionCall(int iCount, Value const* pArguments, Value* pResults)
      : Call(iCount, pArguments, pResults, Handle::kKindSession) {}
};

}  // namespace

namespace NativeServer {

int GetStatus(int iArgumentCount, Value const* pArguments, Value* pResults) {
  ServerCall const c(iArgumentCount, pArguments, pResults);
  // The key is not tested here: key 0 goes to the operation like any other, and its answer for
  // that case is what the plug-in sees.
  return c.Unsigned(O::GetServerStatus(c.iKey));
}

int GetName(int iArgumentCount, Value const* pArguments, Value* pResults) {
  ServerCall const c(iArgumentCount, pArguments, pResults);
  return c.Text(O::GetServerName(c.iKey));
}

int GetCurrentPingDelay(int iArgumentCount, Value const* pArguments, Value* pResults) {
  ServerCall const c(iArgumentCount, pArguments, pResults);
  return c.Number(O::GetCurrentPingDelay(c.iKey));
}

int GetAveragePingDelay(int iArgumentCount, Value const* pArguments, Value* pResults) {
  ServerCall const c(iArgumentCount, pArguments, pResults);
  return c.Number(O::GetAveragePingDelay(c.iKey));
}

int GetSessionCount(int iArgumentCount, Value const* pArguments, Value* pResults) {
  ServerCall const c(iArgumentCount, pArguments, pResults);
  return c.Unsigned(O::GetSessionCount(c.iKey));
}

int GetSessionNameAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  ServerCall const c(iArgumentCount, pArguments, pResults);
  // Argument 0 is the server, so the session index is argument 1. It is passed on without a range
  // check, which leaves an index past the end to the operation.
  return c.Text(O::GetSessionNameAt(c.iKey, c.a.GetUInt32(1)));
}

int GetSessionUserCountAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  ServerCall const c(iArgumentCount, pArguments, pResults);
  return c.Unsigned(O::GetSessionUserCountAt(c.iKey, c.a.GetUInt32(1)));
}

// A number names the session by its "%g" text; any other value that is no text is the empty name.
int SetCurrentSession(int iArgumentCount, Value const* pArguments, Value* pResults) {
  ServerCall const c(iArgumentCount, pArguments, pResults);
  char const* pName = c.a.GetString(1);
  // GetString can give null, and the substitution ensures that the operation receives a real
  // string.
  O::SetCurrentSession(c.iKey, pName ? pName : "");
  return 0;
}

int GetCurrentSession(int iArgumentCount, Value const* pArguments, Value* pResults) {
  ServerCall const c(iArgumentCount, pArguments, pResults);
  // The key is wrapped as a session handle, the kind SessionCall asks for, so the plug-in can hand
  // it straight to the NativeSession callbacks.
  return c.KeyHandle(Handle::kKindSession, O::GetCurrentSessionKey(c.iKey));
}

// The event's arguments are taken as scene.sendEventToAllUsers takes them.
int SendEvent(int iArgumentCount, Value const* pArguments, Value* pResults) {
  ServerCall const c(iArgumentCount, pArguments, pResults);
  // Carries the whole argument list, server handle and event name included, for PushEventArguments
  // to draw on. It is a local that points at the caller's arguments, so it must not be used once
  // this callback has returned.
  NativeScene::EventCall oCall = {iArgumentCount, pArguments};
  // Argument 1 is the event's name. The function and the pointer to oCall travel together, the
  // pointer being the context the function works from.
  O::SendEvent(c.iKey, c.a.GetString(1), &NativeScene::PushEventArguments, &oCall);
  return 0;
}

}  // namespace NativeServer

namespace NativeSession {

int GetStatus(int iArgumentCount, Value const* pArguments, Value* pResults) {
  SessionCall const c(iArgumentCount, pArguments, pResults);
  // Shares its name with the server callback and is kept apart by the namespace; the key here
  // comes from a session handle.
  return c.Unsigned(O::GetSessionStatus(c.iKey));
}

int GetName(int iArgumentCount, Value const* pArguments, Value* pResults) {
  SessionCall const c(iArgumentCount, pArguments, pResults);
  return c.Text(O::GetSessionName(c.iKey));
}

}  // namespace NativeSession
}  // namespace Veldra::EngineCore
