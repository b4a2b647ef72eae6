#pragma once
// Reads a Lua 5.0 compiled chunk (".lub") into prototypes. Every count and length is checked against
// the bytes that remain before anything is allocated for it, so a truncated or crafted chunk is
// refused without reading past its end. The reader checks form only; Lua50ChunkChecker checks what
// the instructions refer to.
//
// Accepted header: ESC "Lua", version 0x50, little-endian, int 4, size_t 4 or 8, instruction 4 with
// 6/8/9/9-bit fields, number 4 (float) or 8 (double), and the check number 31415926.535897932.

#include "External/Lua50Function.h"

namespace Veldra::EngineCore {

class Lua50ChunkReader {
public:
  // Deeper nesting of functions is refused; the 5.0 compiler itself stops well before.
  static constexpr unsigned int kMaxNesting = 100;

  // True when the bytes start with the signature and version of a 5.0 chunk (nothing else is looked at).
  static bool IsLua50Chunk(unsigned char const* pBytes, unsigned int iSize);

  // Fills oMain with the chunk's main function and its nested functions; false with the fault when
  // the chunk is malformed (oMain is then left partly filled and should be discarded).
  static bool Read(unsigned char const* pBytes, unsigned int iSize, Lua50Function& oMain, Lua50Fault& eFault);

private:
  Lua50ChunkReader(unsigned char const* pBytes, unsigned int iSize) : pBytes(pBytes), iSize(iSize) {}

  bool ReadHeader();
  bool ReadFunction(Lua50Function& oFunction, unsigned int iDepth);
  bool ReadBytes(void* pOut, unsigned int iCount);
  bool ReadByte(unsigned char& iOut);
  bool ReadInt(int& iOut);
  bool ReadCount(unsigned int iMinItemSize, unsigned int& iOut);
  bool ReadNumber(double& fOut);
  bool ReadText(Lua50Text& oOut);
  bool Fail(Lua50Fault eWhy);

  unsigned char const* pBytes;
  unsigned int iSize;
  unsigned int iPosition = 0;
  unsigned int iSizeTBytes = 4;
  unsigned int iNumberBytes = 4;
  Lua50Fault eFault = Lua50Fault::kNone;
};

}  // namespace Veldra::EngineCore
