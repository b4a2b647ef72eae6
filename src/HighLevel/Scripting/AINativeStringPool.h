#pragma once
// The ring of bytes that keeps the texts the engine hands to plug-ins: one for the process, 512 KB,
// shared by every native callback. A text stays readable until the ring comes round to it again, so
// a plug-in that keeps a text longer copies it. Main thread only: the cursor is not locked.

namespace Veldra::EngineCore {

class AIVariableStringPool {
public:
  static constexpr unsigned int kSize = 0x80000;

  // n bytes of the ring, starting again at its beginning when they do not fit before its end; null,
  // with a logged error, when n is larger than the whole ring.
  static char* Take(unsigned int iCount);
  // A copy of the text and its terminator; null for a null text or on overflow.
  static char const* Copy(char const* pText);
  // n bytes copied, the last one then overwritten by a terminator (n - 1 characters kept); null for
  // null bytes, for n = 0 and on overflow.
  static char const* Copy(unsigned int iCount, void const* pBytes);
  // The number formatted with "%g" (the "C" conventions) into the next 32 bytes of the ring.
  static char const* FormatFloat(float fValue);
};

}  // namespace Veldra::EngineCore
