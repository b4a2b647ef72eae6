#pragma once
// A string whose characters live inside the object: N bytes, terminator included, for paths built on
// the file worker's hot path where taking pooled buffers (and their lock) is not wanted. Its length
// counts the terminator, as String's does; an empty one has length 1.
//
// It never grows: an assignment or append that would not fit is refused whole and leaves the text as
// it was, so callers that must not lose text check the length first. One thread uses an object at a
// time; it owns no heap memory.

#include <cstring>

#include "LowLevel/Core/ConstString.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

// The category is carried like every container's and has no effect: nothing is allocated.
template <unsigned int N, MemoryCategory Category = kMemoryCategoryGeneral>
class StaticString {
  static_assert(N >= 2, "a StaticString needs room for one character and its terminator");

public:
  StaticString() : iLength(1) { aBuffer[0] = 0; }
  // A text of N characters or more leaves the string empty.
  StaticString(char const* text) : StaticString() { *this = text; }  // NOLINT: implicit, for literals
  StaticString(StaticString const& other) : StaticString() { *this = other; }
  ~StaticString() = default;

  // A null or empty text empties the string; a text of N characters or more leaves it unchanged.
  StaticString& operator=(char const* text) {
    if (!text || !*text) {
      Empty();
      return *this;
    }
    std::size_t n = std::strlen(text);
    if (n >= N) return *this;
    std::memcpy(aBuffer, text, n + 1);
    iLength = static_cast<unsigned int>(n) + 1;
    return *this;
  }

  StaticString& operator=(StaticString const& other) {
    if (&other == this) return *this;
    if (other.iLength == 0) {
      iLength = 1;
      aBuffer[0] = 0;
      return *this;
    }
    std::memcpy(aBuffer, other.aBuffer, other.iLength);
    iLength = other.iLength;
    return *this;
  }

  // Appends the whole text when the result fits N bytes, else nothing.
  StaticString& operator+=(char const* text) {
    if (!text || !*text) return *this;
    std::size_t n = std::strlen(text);
    if (StoredLength() + n > N) return *this;
    AppendChars(text, static_cast<unsigned int>(n));
    return *this;
  }

  // Appends while the new length stays below N (so at most N - 2 characters come this way); otherwise
  // the character is dropped.
  StaticString& operator+=(char c) {
    if (StoredLength() + 1 >= N) return *this;
    AppendChars(&c, 1);
    return *this;
  }

  // Appends exactly n bytes (zero bytes among them included) when the result fits N bytes; nothing
  // when n is 0, bytes is null or its first byte is 0.
  StaticString& AddData(unsigned int n, char const* bytes) {
    if (n == 0 || !bytes || bytes[0] == 0) return *this;
    if (static_cast<unsigned long long>(StoredLength()) + n > N) return *this;
    AppendChars(bytes, n);
    return *this;
  }

  void Empty() {
    if (iLength == 0) return;
    iLength = 1;
    aBuffer[0] = 0;
  }

  // The last n characters (all of them when n is larger).
  StaticString Right(unsigned int n) const {
    unsigned int count = GetLength();
    if (n > count) n = count;
    StaticString result;
    std::memcpy(result.aBuffer, aBuffer + (count - n), n);
    result.aBuffer[n] = 0;
    result.iLength = n + 1;
    return result;
  }

  // String::FindFirst on the characters.
  int FindFirst(char const* text, unsigned int start = 0, unsigned int end = String::kToEnd, bool caseSensitive = true,
                bool wholeWord = false) const {
    return static_cast<String const&>(ConstString(aBuffer, iLength)).FindFirst(text, start, end, caseSensitive, wholeWord);
  }

  // String::Contains on the characters: true for an other of length 0, a substring test otherwise.
  bool Contains(StaticString const& other) const {
    return static_cast<String const&>(ConstString(aBuffer, iLength))
        .Contains(static_cast<String const&>(ConstString(other.aBuffer, other.iLength)));
  }

  char const* GetBuffer() const { return aBuffer; }
  unsigned int GetLength() const { return iLength ? iLength - 1 : 0; }
  bool IsEmpty() const { return iLength < 2; }
  // No range check: the caller keeps index below N.
  char GetAt(unsigned int index) const { return aBuffer[index]; }

private:
  unsigned int StoredLength() const { return iLength ? iLength : 1; }

  // The caller has checked that count more characters fit.
  void AppendChars(char const* chars, unsigned int count) {
    unsigned int at = StoredLength() - 1;
    std::memmove(aBuffer + at, chars, count);
    aBuffer[at + count] = 0;
    iLength = at + count + 1;
  }

  unsigned int iLength;  // bytes including the terminator; 1 when empty
  char aBuffer[N];
};

}  // namespace Veldra::EngineCore
