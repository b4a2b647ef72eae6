#pragma once
// A String's layout around characters it does not own (literals, a caller's array): it can be handed
// wherever a String is only read, and nothing ever releases its characters.

#include <cstring>

#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

class ConstString {
public:
  ConstString(char const* text)  // NOLINT: implicit, for literals
      : iLength(text ? static_cast<unsigned int>(std::strlen(text)) + 1 : 0), pBuffer(text) {}
  // `length` counts the terminator, as a String's does.
  ConstString(char const* text, unsigned int length) : iLength(length), pBuffer(text) {}

  unsigned int GetLength() const { return iLength ? iLength - 1 : 0; }
  char GetAt(unsigned int index) const { return pBuffer[index]; }
  bool IsEmpty() const { return iLength < 2; }
  char const* GetBuffer() const { return pBuffer; }

  // The same two fields read as a String: only for operations that read it.
  operator String const&() const { return *reinterpret_cast<String const*>(this); }

private:
  ConstString() : iLength(0), pBuffer(nullptr) {}

  unsigned int iLength;
  char const* pBuffer;
};

static_assert(sizeof(ConstString) == sizeof(String), "ConstString must keep the layout of String");

}  // namespace Veldra::EngineCore
