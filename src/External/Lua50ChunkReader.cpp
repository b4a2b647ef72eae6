/*
 * Parses a precompiled Lua 5.0 chunk from memory into a tree of Lua50Function records. Read checks
 * the header first, because the field widths found there steer the later reads, then descends
 * recursively from the main function. The small readers share one cursor that moves forward
 * through the buffer, and they report failure by returning false, which ends the whole parse.
 * Texts are kept as offsets into the chunk, so its bytes are needed for as long as the texts are
 * to be looked up. Instruction words are stored as read, without judging what they mean.
 */
#include "External/Lua50ChunkReader.h"

#include <cmath>
#include <cstring>

#include "External/LuaNumber.h"

namespace Veldra::EngineCore {

namespace {

constexpr unsigned char kSignature[4] = {0x1B, 'L', 'u', 'a'};
constexpr unsigned char kVersion = 0x50;
constexpr double kCheckNumber = 31415926.535897932;

}  // namespace

// Looks at the first five bytes only, so a true result says nothing about the layout bytes that
// ReadHeader tests.
bool Lua50ChunkReader::IsLua50Chunk(unsigned char const* pBytes, unsigned int iSize) {
  return pBytes && iSize >= 5 && std::memcmp(pBytes, kSignature, 4) == 0 && pBytes[4] == kVersion;
}

bool Lua50ChunkReader::Read(unsigned char const* pBytes, unsigned int iSize, Lua50Function& oMain,
                            Lua50Fault& eFault) {
  Lua50ChunkReader oReader(pBytes, iSize);
  // The short circuit keeps the order: ReadFunction needs the widths that ReadHeader stores. When
  // a later read fails, oMain keeps whatever was filled in before it.
  bool bRead = pBytes && oReader.ReadHeader() && oReader.ReadFunction(oMain, 0);
  if (bRead && oReader.iPosition != iSize) bRead = oReader.Fail(Lua50Fault::kTrailingBytes);
  if (!pBytes) oReader.Fail(Lua50Fault::kTruncated);
  eFault = bRead ? Lua50Fault::kNone : oReader.eFault;
  return bRead;
}

bool Lua50ChunkReader::ReadHeader() {
  // Four signature bytes, the version and nine layout bytes make 14.
  unsigned char aHeader[14];
  if (!ReadBytes(aHeader, sizeof(aHeader))) return false;
  if (std::memcmp(aHeader, kSignature, 4) != 0 || aHeader[4] != kVersion) return Fail(Lua50Fault::kHeader);
  // Byte order 1 (little-endian), int 4, size_t 4 or 8, instruction 4, fields 6/8/9/9, number 4 or 8.
  bool bSupported = aHeader[5] == 1 && aHeader[6] == 4 && (aHeader[7] == 4 || aHeader[7] == 8) &&
                    aHeader[8] == 4 && aHeader[9] == 6 && aHeader[10] == 8 && aHeader[11] == 9 &&
                    aHeader[12] == 9 && (aHeader[13] == 4 || aHeader[13] == 8);
  if (!bSupported) return Fail(Lua50Fault::kHeader);
  // Both widths must be set before the ReadNumber call below, which already depends on
  // iNumberBytes.
  iSizeTBytes = aHeader[7];
  iNumberBytes = aHeader[13];
  double fCheck = 0.0;
  if (!ReadNumber(fCheck)) return false;
  // 5.0 compares the integer parts only.
  if (!std::isfinite(fCheck) || std::trunc(fCheck) != std::trunc(kCheckNumber)) return Fail(Lua50Fault::kHeader);
  return true;
}

// Fields are read in the order the chunk stores them, so no step can be moved or skipped without
// misreading all that follows. The main function has depth 0, and the depth limit bounds the
// recursion, and with it the native stack, whatever the chunk holds.
bool Lua50ChunkReader::ReadFunction(Lua50Function& oFunction, unsigned int iDepth) {
  if (iDepth > kMaxNesting) return Fail(Lua50Fault::kNesting);
  unsigned char aSmall[4];
  if (!ReadText(oFunction.oSource) || !ReadInt(oFunction.iLineDefined) || !ReadBytes(aSmall, 4)) return false;
  oFunction.iUpvalueCount = aSmall[0];
  oFunction.iParameterCount = aSmall[1];
  oFunction.bVararg = aSmall[2] != 0;
  oFunction.iMaxStackSize = aSmall[3];

  unsigned int iCount = 0;
  if (!ReadCount(4, iCount)) return false;
  if (oFunction.aLineInfo.AddEmpty(iCount, false) == oFunction.aLineInfo.kInvalidIndex) {
    return Fail(Lua50Fault::kMemory);
  }
  for (unsigned int i = 0; i < iCount; ++i) {
    if (!ReadInt(oFunction.aLineInfo[i])) return false;
  }

  // A local takes at least its name's length field and two ints: 12 bytes with a 4-byte size_t, 16
  // with an 8-byte one.
  if (!ReadCount(iSizeTBytes + 8, iCount)) return false;
  if (oFunction.aLocals.AddEmpty(iCount, true) == oFunction.aLocals.kInvalidIndex) return Fail(Lua50Fault::kMemory);
  for (unsigned int i = 0; i < iCount; ++i) {
    Lua50Local& oLocal = oFunction.aLocals[i];
    if (!ReadText(oLocal.oName) || !ReadInt(oLocal.iStartPc) || !ReadInt(oLocal.iEndPc)) return false;
  }

  if (!ReadCount(iSizeTBytes, iCount)) return false;
  if (oFunction.aUpvalueNames.AddEmpty(iCount, true) == oFunction.aUpvalueNames.kInvalidIndex) {
    return Fail(Lua50Fault::kMemory);
  }
  for (unsigned int i = 0; i < iCount; ++i) {
    if (!ReadText(oFunction.aUpvalueNames[i])) return false;
  }

  // The minimum is one byte because a nil constant is its type byte alone.
  if (!ReadCount(1, iCount)) return false;
  if (oFunction.aConstants.AddEmpty(iCount, true) == oFunction.aConstants.kInvalidIndex) {
    return Fail(Lua50Fault::kMemory);
  }
  for (unsigned int i = 0; i < iCount; ++i) {
    Lua50Constant& oConstant = oFunction.aConstants[i];
    if (!ReadByte(oConstant.iType)) return false;
    switch (oConstant.iType) {
      case Lua50Constant::kNil: break;
      case Lua50Constant::kNumber:
        if (!ReadNumber(oConstant.fNumber)) return false;
        break;
      case Lua50Constant::kString:
        if (!ReadText(oConstant.oText)) return false;
        // A string constant always has a text; "no string" here would be a nil in disguise.
        if (!oConstant.oText.bPresent) return Fail(Lua50Fault::kConstantType);
        break;
      default: return Fail(Lua50Fault::kConstantType);
    }
  }

  // The smallest nested function: its source length, the line, four bytes and six counts.
  if (!ReadCount(iSizeTBytes + 32, iCount)) return false;
  if (oFunction.aFunctions.AddEmpty(iCount, true) == oFunction.aFunctions.kInvalidIndex) {
    return Fail(Lua50Fault::kMemory);
  }
  // The storage was reserved whole above, so the references stay good while children are read.
  for (unsigned int i = 0; i < iCount; ++i) {
    if (!ReadFunction(oFunction.aFunctions[i], iDepth + 1)) return false;
  }

  if (!ReadCount(4, iCount)) return false;
  if (oFunction.aCode.AddEmpty(iCount, false) == oFunction.aCode.kInvalidIndex) return Fail(Lua50Fault::kMemory);
  for (unsigned int i = 0; i < iCount; ++i) {
    unsigned char aWord[4];
    if (!ReadBytes(aWord, 4)) return false;
    // Joined by shifts, so the result depends on neither the host's byte order nor alignment:
    // bytes 01 02 00 00 give 0x0201.
    oFunction.aCode[i] = unsigned(aWord[0]) | unsigned(aWord[1]) << 8 | unsigned(aWord[2]) << 16 |
                         unsigned(aWord[3]) << 24;
  }
  return true;
}

// The cursor never passes iSize, so the subtraction cannot wrap, whereas adding iCount to
// iPosition could. A refused read leaves the cursor where it was.
bool Lua50ChunkReader::ReadBytes(void* pOut, unsigned int iCount) {
  if (iCount > iSize - iPosition) return Fail(Lua50Fault::kTruncated);
  std::memcpy(pOut, pBytes + iPosition, iCount);
  iPosition += iCount;
  return true;
}

bool Lua50ChunkReader::ReadByte(unsigned char& iOut) { return ReadBytes(&iOut, 1); }

bool Lua50ChunkReader::ReadInt(int& iOut) {
  unsigned char aWord[4];
  if (!ReadBytes(aWord, 4)) return false;
  std::uint32_t iBits = std::uint32_t(aWord[0]) | std::uint32_t(aWord[1]) << 8 | std::uint32_t(aWord[2]) << 16 |
                        std::uint32_t(aWord[3]) << 24;
  // Copies the bit pattern to keep the sign: 0xFFFFFFFF becomes -1, which ReadCount then refuses.
  std::memcpy(&iOut, &iBits, 4);
  return true;
}

// The product is formed in 64 bits so that a large count cannot wrap to a small one. With a
// minimum of 12, a count of 100 needs 1200 bytes left after the count itself; with 1199 it fails.
// Zero passes and gives an empty list.
bool Lua50ChunkReader::ReadCount(unsigned int iMinItemSize, unsigned int& iOut) {
  int iCount = 0;
  if (!ReadInt(iCount)) return false;
  if (iCount < 0) return Fail(Lua50Fault::kCount);
  // Every item takes at least iMinItemSize bytes, so a count the remaining bytes cannot hold is a
  // lie; refusing it here keeps a crafted count from asking for a huge block.
  if (std::uint64_t(iCount) * iMinItemSize > iSize - iPosition) return Fail(Lua50Fault::kCount);
  iOut = static_cast<unsigned int>(iCount);
  return true;
}

bool Lua50ChunkReader::ReadNumber(double& fOut) {
  unsigned char aBytes[8];
  if (!ReadBytes(aBytes, iNumberBytes)) return false;
  if (iNumberBytes == 4) {
    std::uint32_t iBits = std::uint32_t(aBytes[0]) | std::uint32_t(aBytes[1]) << 8 | std::uint32_t(aBytes[2]) << 16 |
                          std::uint32_t(aBytes[3]) << 24;
    float fValue;
    std::memcpy(&fValue, &iBits, 4);
    // The double the script's author wrote: 0.1f becomes 0.1, as the engine's own pushes do.
    fOut = LuaNumber::FromFloat(fValue);
  } else {
    std::uint64_t iBits = 0;
    // Starts at the highest byte, since the chunk stores the lowest first.
    for (int i = 7; i >= 0; --i) iBits = iBits << 8 | aBytes[i];
    std::memcpy(&fOut, &iBits, 8);
  }
  return true;
}

// Length 0 means no text, and bPresent then relies on the default of Lua50Text; length 1 is a
// present but empty text. A stored length of 6 gives iLength 5 and moves the cursor by 6. The
// length stays in 64 bits until it is known to fit the remaining bytes, so the later narrowing
// loses nothing.
bool Lua50ChunkReader::ReadText(Lua50Text& oOut) {
  unsigned char aBytes[8];
  if (!ReadBytes(aBytes, iSizeTBytes)) return false;
  std::uint64_t iLength = 0;
  for (int i = static_cast<int>(iSizeTBytes) - 1; i >= 0; --i) iLength = iLength << 8 | aBytes[i];
  oOut = Lua50Text();
  if (iLength == 0) return true;
  if (iLength > iSize - iPosition) return Fail(Lua50Fault::kCount);
  // The stored length counts a terminating byte, which is not part of the text.
  oOut.iOffset = iPosition;
  oOut.iLength = static_cast<unsigned int>(iLength - 1);
  oOut.bPresent = true;
  iPosition += static_cast<unsigned int>(iLength);
  return true;
}

// Keeps the first fault, so a later call cannot hide the cause. The constant false lets callers
// record a fault and return in one statement.
bool Lua50ChunkReader::Fail(Lua50Fault eWhy) {
  if (eFault == Lua50Fault::kNone) eFault = eWhy;
  return false;
}

}  // namespace Veldra::EngineCore
