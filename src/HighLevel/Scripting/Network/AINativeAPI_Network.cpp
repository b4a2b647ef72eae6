// The native callbacks of the `network` package. A text argument that is neither text nor number is
// the empty text; ports keep the low 16 bits of the truncated number.

#include "HighLevel/Scripting/Network/AINativeAPI_Network.h"

#include <cstdint>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/Network/AIScriptAPI_Network_Operations.h"
#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore::NativeNetwork {

namespace {

namespace O = NetworkOperations;
using Value = VoxX::AIVariable;

// Puts an empty text in place of a null from GetString, so that callers can build a String or pass
// the pointer on without a test.
char const* TextAt(NativeArguments const& a, unsigned int i) {
  char const* p = a.GetString(i);
  return p ? p : "";
}

int Unsigned(Value* pResults, unsigned int i) {
  pResults[0].SetNumberValue(static_cast<float>(i));
  return 1;
}

}  // namespace

// The order is URL, login, password. The three String temporaries last until the operation
// returns. No result is written, so a plug-in learns the state through GetStatus.
int Authenticate(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  O::Authenticate(String(TextAt(a, 0)), String(TextAt(a, 1)), String(TextAt(a, 2)));
  return 0;
}

// The parameters are there only because every callback shares one signature.
int Disconnect(int iArgumentCount, Value const* pArguments, Value* pResults) {
  O::Disconnect();
  return 0;
}

int GetStatus(int iArgumentCount, Value const* pArguments, Value* pResults) { return Unsigned(pResults, O::GetStatus()); }

int GetServerCount(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return Unsigned(pResults, O::GetServerCount());
}

int GetServerNameAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  // The index is passed on as read, without a comparison to GetServerCount here.
  SetNativeResultString(pResults[0], O::GetServerNameAt(a.GetUInt32(0)));
  return 1;
}

int SetCurrentServer(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  O::SetCurrentServer(TextAt(a, 0));
  return 0;
}

// The handle holds the key itself.
int GetCurrentServer(int iArgumentCount, Value const* pArguments, Value* pResults) {
  unsigned int const iKey = O::GetCurrentServerKey();
  // The key is widened to pointer size before the cast, so key 7 becomes the pointer value 7. It
  // is a number in a pointer's place and must never be dereferenced.
  SetNativeResultHandle(pResults[0], Handle::kKindServer, reinterpret_cast<void*>(static_cast<std::uintptr_t>(iKey)));
  return 1;
}

int CreateServer(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  // 70890 arrives as port 5354, since 70890 - 65536 = 5354.
  O::CreateServer(a.GetUInt16(0));
  return 0;
}

int SearchForServers(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  O::SearchForServers(a.GetUInt16(0));
  return 0;
}

}  // namespace Veldra::EngineCore::NativeNetwork
