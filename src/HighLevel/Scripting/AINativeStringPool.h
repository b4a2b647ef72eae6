#pragma once
// The ring of bytes that keeps the texts the engine hands to plug-ins: one for the process, 512 KB,
// shared by every native callback. A text stays readable until the ring comes round to it again, so
// a plug-in that keeps a text longer copies it. Main thread only: the cursor is not locked.
//
// While the engine runs plug-in code (a plug-in function called from a script, say), every text the
// pool hands out stays readable until that call returns, however much the plug-in asks for: a take
// that would wrap over bytes handed out since the outermost call began goes to a block set aside for
// the call instead, and those blocks are freed once it has returned.

namespace Veldra::EngineCore {

class AIVariableStringPool {
public:
  static constexpr unsigned int kSize = 0x80000;

  // n bytes of the ring, starting again at its beginning when they do not fit before its end. Within
  // a plug-in call, n bytes that stay untouched until the call returns, whatever n is. Null, with a
  // logged error, when n is larger than the whole ring outside a call (nothing would bound the life
  // of a block made for it), or when the heap has no room for a block set aside.
  static char* Take(unsigned int iCount);
  // A copy of the text and its terminator; null for a null text or on overflow.
  static char const* Copy(char const* pText);
  // n bytes copied, the last one then overwritten by a terminator (n - 1 characters kept); null for
  // null bytes, for n = 0 and on overflow.
  static char const* Copy(unsigned int iCount, void const* pBytes);
  // The number formatted with "%g" (the "C" conventions) into the next 32 bytes of the ring.
  static char const* FormatFloat(float fValue);

  // Around every call the engine makes into plug-in code that may call native callbacks. Calls nest
  // (a callback may run scripts that call plug-in functions again); what matters is the outermost.
  // EndCall keeps the texts of an outermost call readable, so that the engine can still read the
  // results the plug-in wrote, until ReleaseEndedCall (or the next outermost BeginCall) frees what
  // was set aside for it. EndCall comes before anything that may raise a script error, so that the
  // count of open calls stays right whatever happens after it.
  static void BeginCall();
  static void EndCall();
  static void ReleaseEndedCall();

  // BeginCall, then EndCall and ReleaseEndedCall when it goes out of scope: for callers that read
  // nothing the plug-in wrote after the call and cannot be left by a script error.
  class CallScope {
  public:
    CallScope() { BeginCall(); }
    ~CallScope() {
      EndCall();
      ReleaseEndedCall();
    }
    CallScope(CallScope const&) = delete;
    CallScope& operator=(CallScope const&) = delete;
  };
};

}  // namespace Veldra::EngineCore
