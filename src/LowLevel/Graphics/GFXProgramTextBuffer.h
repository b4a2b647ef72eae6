#pragma once
// The text buffer a program generator writes into: lines appended to one fixed block, the lines with
// numbers formatted through a scratch line of 256 characters. What does not fit is cut off, so an
// oversized program fails to compile rather than writing past the block.

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace Veldra::EngineCore {

template <unsigned int N>
class GFXProgramTextBuffer {
public:
  char const* Begin() {
    iLength = 0;
    aText[0] = '\0';
    return aText;
  }
  void Add(char const* pLine) {
    unsigned int iRoom = N - 1 - iLength;
    unsigned int iCount = static_cast<unsigned int>(std::strlen(pLine));
    if (iCount > iRoom) iCount = iRoom;
    std::memcpy(aText + iLength, pLine, iCount);
    iLength += iCount;
    aText[iLength] = '\0';
  }
  void AddF(char const* pFormat, ...) __attribute__((format(printf, 2, 3))) {
    char aLine[256];
    va_list oArguments;
    va_start(oArguments, pFormat);
    std::vsnprintf(aLine, sizeof(aLine), pFormat, oArguments);
    va_end(oArguments);
    Add(aLine);
  }
  char const* GetText() const { return aText; }

private:
  char aText[N];
  unsigned int iLength = 0;
};

}  // namespace Veldra::EngineCore
