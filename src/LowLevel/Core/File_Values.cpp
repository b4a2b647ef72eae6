// The typed values, strings, blocks and sections of the stream, in both encodings.

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstring>

#include "LowLevel/Core/Compressor.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Core/Vector2.h"
#include "LowLevel/Core/Vector3.h"
#include "LowLevel/Core/Wave.h"
#include "LowLevel/Graphics/GFXColor.h"
#include "Platform/CLocale.h"

namespace Veldra::EngineCore {

// Values are copied to and from the data as they lie in memory: the file format is little-endian.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the stream stores values in native order");

namespace {

// GetSecureString also stops at a 255 byte inside the data, so in text a real 255 and the end look
// the same to whoever checks iLastByteRead.
constexpr unsigned char kTextEnd = 255;  // what a text read gives at the end of the data

// The range from '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage return;
// both number readers skip these before a value.
bool IsSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Text helpers ----------------------------------------------------------------------------------------

void File::WriteText(char const* pText, unsigned int iCount) { WriteBytes(pText, iCount); }

// Every number written in text passes through here. The longest are short enough for the array: an
// int needs 11 characters, and the largest float with three decimals needs 44. Longer output would
// be cut to 63 characters, and an empty or failed result writes nothing.
void File::WriteFormatted(char const* pFormat, ...) {
  char aText[64];
  va_list args;
  va_start(args, pFormat);
  int iLength = Platform::CLocale::FormatV(aText, sizeof(aText), pFormat, args);
  va_end(args);
  if (iLength <= 0) return;
  if (iLength >= int(sizeof(aText))) iLength = sizeof(aText) - 1;
  WriteText(aText, static_cast<unsigned int>(iLength));
}

// A decimal number as "%d" reads it: leading white space, a sign, digits. Without digits the value
// is 0 and the cursor stays; a value beyond the range of int saturates.
long long File::ReadTextInteger() {
  unsigned int iLength = oData.GetDataSize();
  // Works on a copy of the cursor; iOffset changes only once a digit has been found.
  unsigned int i = iOffset;
  while (i < iLength && IsSpace(*oData.GetDataAt(i))) ++i;
  bool bNegative = false;
  if (i < iLength && (*oData.GetDataAt(i) == '-' || *oData.GetDataAt(i) == '+')) {
    bNegative = *oData.GetDataAt(i) == '-';
    ++i;
  }
  // Leaving here gives back the white space and the sign too, so a loop that reads numbers until
  // the data ends must notice that the cursor did not move.
  if (i >= iLength || !IsDigit(*oData.GetDataAt(i))) return 0;
  long long iValue = 0;
  while (i < iLength && IsDigit(*oData.GetDataAt(i))) {
    // Once the magnitude exceeds 2147483648, further digits are consumed but no longer added, so
    // 64 bits cannot overflow however long the number is. For "99999999999" the value stops at
    // 9999999999 after ten digits, the cursor passes all eleven, and the result is limited to
    // 2147483647.
    if (iValue <= 0x80000000LL) iValue = iValue * 10 + (*oData.GetDataAt(i) - '0');
    ++i;
  }
  iOffset = i;
  if (bNegative) iValue = -iValue;
  if (iValue > 0x7FFFFFFFLL) iValue = 0x7FFFFFFFLL;
  // The magnitude 2147483648 had to be let through above, because with a minus sign it is exactly
  // the smallest int.
  if (iValue < -0x80000000LL) iValue = -0x80000000LL;
  return iValue;
}

// A number as "%f" reads it: leading white space, a sign, digits with an optional point, an optional
// exponent. Without digits the value is 0 and the cursor stays.
float File::ReadTextFloat() {
  unsigned int iLength = oData.GetDataSize();
  unsigned int i = iOffset;
  while (i < iLength && IsSpace(*oData.GetDataAt(i))) ++i;
  char aToken[64];
  unsigned int iToken = 0;
  // Keeps one place free for the terminating zero; characters that no longer fit are dropped while
  // the cursor still advances.
  auto Take = [&](unsigned int at) {
    if (iToken < sizeof(aToken) - 1) aToken[iToken++] = static_cast<char>(*oData.GetDataAt(at));
  };
  if (i < iLength && (*oData.GetDataAt(i) == '-' || *oData.GetDataAt(i) == '+')) Take(i++);
  // Counts digits on both sides of the point, so ".5" and "5." are numbers, while a lone "-" or
  // "." is not.
  unsigned int iDigits = 0;
  while (i < iLength && IsDigit(*oData.GetDataAt(i))) Take(i++), ++iDigits;
  if (i < iLength && *oData.GetDataAt(i) == '.') {
    Take(i++);
    while (i < iLength && IsDigit(*oData.GetDataAt(i))) Take(i++), ++iDigits;
  }
  if (iDigits == 0) return 0.0f;
  // The exponent is looked at ahead with j and taken only when a digit follows its optional sign.
  // In "2.5em" the value is 2.5 and the cursor stops on the 'e', which the next read then gets.
  if (i < iLength && (*oData.GetDataAt(i) == 'e' || *oData.GetDataAt(i) == 'E')) {
    unsigned int j = i + 1;
    if (j < iLength && (*oData.GetDataAt(j) == '-' || *oData.GetDataAt(j) == '+')) ++j;
    if (j < iLength && IsDigit(*oData.GetDataAt(j))) {
      while (i < j) Take(i++);
      while (i < iLength && IsDigit(*oData.GetDataAt(i))) Take(i++);
    }
  }
  aToken[iToken] = 0;
  // The number counts as consumed even if the conversion below refuses it and the value becomes 0.
  iOffset = i;
  float fValue = 0.0f;
  if (!String(aToken).IsFloat(&fValue)) return 0.0f;
  return fValue;
}

// Integers and floats ---------------------------------------------------------------------------------

File& File::operator<<(signed char iValue) { return *this << static_cast<unsigned char>(iValue); }

// In text a byte is a character, not a number: 65 appears as "A". A zero byte writes nothing
// there, so the text form has no trace of it.
File& File::operator<<(unsigned char iValue) {
  if (bBinary) {
    WriteBytes(&iValue, 1);
  } else if (iValue) {
    WriteText(reinterpret_cast<char const*>(&iValue), 1);
  }
  return *this;
}

// Text numbers go out bare. A caller that writes two in a row must put a separator between them,
// or 12 and 34 read back as 1234.
File& File::operator<<(short iValue) {
  if (bBinary) {
    WriteBytes(&iValue, 2);
  } else {
    WriteFormatted("%d", int(iValue));
  }
  return *this;
}

File& File::operator<<(unsigned short iValue) {
  if (bBinary) {
    WriteBytes(&iValue, 2);
  } else {
    WriteFormatted("%d", int(iValue));
  }
  return *this;
}

File& File::operator<<(int iValue) {
  if (bBinary) {
    WriteBytes(&iValue, 4);
  } else {
    WriteFormatted("%d", iValue);
  }
  return *this;
}

// In text, values from 0x80000000 up appear as negative numbers: 0xFFFFFFFF is written as "-1".
// The unsigned read casts through int to undo this.
File& File::operator<<(unsigned int iValue) { return *this << static_cast<int>(iValue); }

File& File::operator<<(float fValue) {
  if (bBinary) {
    WriteBytes(&fValue, 4);
  } else {
    // Text keeps three decimals only, so 1.23456 comes back as 1.235 and 0.0004 as 0; the binary
    // form keeps the exact bits.
    WriteFormatted("%.3f", double(fValue));
  }
  return *this;
}

File& File::operator>>(signed char& iValue) {
  unsigned char iByte;
  *this >> iByte;
  iValue = static_cast<signed char>(iByte);
  return *this;
}

File& File::operator>>(unsigned char& iValue) {
  if (bBinary) {
    ReadBytes(&iValue, 1);
  } else if (iOffset < oData.GetDataSize()) {
    iValue = *oData.GetDataAt(iOffset++);
  } else {
    iValue = kTextEnd;
  }
  // Shared with GetSecureString, which records here the byte that ended its string.
  iLastByteRead = iValue;
  return *this;
}

File& File::operator>>(short& iValue) {
  if (bBinary) {
    ReadBytes(&iValue, 2);
  } else {
    // The reader saturates at the range of int, not of short; the cast then keeps the low 16 bits,
    // so "40000" becomes -25536.
    iValue = static_cast<short>(ReadTextInteger());
  }
  return *this;
}

File& File::operator>>(unsigned short& iValue) {
  if (bBinary) {
    ReadBytes(&iValue, 2);
  } else {
    iValue = static_cast<unsigned short>(ReadTextInteger());
  }
  return *this;
}

File& File::operator>>(int& iValue) {
  if (bBinary) {
    ReadBytes(&iValue, 4);
  } else {
    iValue = static_cast<int>(ReadTextInteger());
  }
  return *this;
}

File& File::operator>>(unsigned int& iValue) {
  if (bBinary) {
    ReadBytes(&iValue, 4);
  } else {
    // The inner cast turns "-1" back into 0xFFFFFFFF. The text "4294967295" does not give that
    // value, since it saturates to 2147483647 first.
    iValue = static_cast<unsigned int>(static_cast<int>(ReadTextInteger()));
  }
  return *this;
}

File& File::operator>>(float& fValue) {
  if (bBinary) {
    ReadBytes(&fValue, 4);
  } else {
    fValue = ReadTextFloat();
  }
  return *this;
}

// Strings ---------------------------------------------------------------------------------------------

File& File::operator<<(String const& sValue) {
  // Binary strings carry their length and no terminator. Text strings are bare characters, so the
  // caller must write a separator for the reader to find their end.
  if (bBinary) *this << sValue.GetLength();
  WriteText(sValue.GetBuffer(), sValue.GetLength());
  return *this;
}

// With this maximum only the amount of data left limits a binary string.
File& File::operator>>(String& sValue) { return GetSecureString(sValue, 0xFFFFFFFFu); }

File& File::GetSecureString(String& sValue, unsigned int iMaxLength) {
  sValue.Empty();
  unsigned int iLength = oData.GetDataSize();
  if (bBinary) {
    unsigned int iCount;
    *this >> iCount;
    // A count larger than what is left is as corrupt as one above the maximum.
    unsigned int iLeft = iOffset < iLength ? iLength - iOffset : 0;
    if (iCount > iLeft) bReadPastEnd = true;
    // A refused string stays empty and the cursor stays just behind the count, so its characters
    // are not skipped. A count above iMaxLength that still fits the data is refused without
    // setting bReadPastEnd.
    if (iCount == 0 || iCount > iMaxLength || iCount > iLeft) return *this;
    sValue.AddData(iCount, reinterpret_cast<char const*>(oData.GetDataAt(iOffset)));
    iOffset += iCount;
    return *this;
  }
  // A zero byte is ruled out before the set is asked, so it never ends a string.
  auto IsSeparator = [&](unsigned char c) { return c != 0 && sSeparators.Contains(static_cast<char>(c)); };
  // With this flag a run of separators before a string is passed over as a whole instead of ending
  // the string at its first byte.
  if (bSkipLeadingSeparators) {
    while (iOffset < iLength && IsSeparator(*oData.GetDataAt(iOffset))) iLastByteRead = *oData.GetDataAt(iOffset++);
  }
  if (iOffset >= iLength) {
    iLastByteRead = kTextEnd;
    return *this;
  }
  unsigned int iStart = iOffset;
  // Stays at the end marker unless the loop meets a stopping byte, which lets the caller tell a
  // string that ended at a separator from one cut off by the end of the data.
  iLastByteRead = kTextEnd;
  while (iOffset < iLength) {
    unsigned char c = *oData.GetDataAt(iOffset++);
    if (IsSeparator(c) || c == kTextEnd) {
      iLastByteRead = c;
      break;
    }
  }
  sValue.AddData(iOffset - iStart, reinterpret_cast<char const*>(oData.GetDataAt(iStart)));
  return *this;
}

// Compound values -------------------------------------------------------------------------------------

File& File::operator<<(Vector2 const& oValue) {
  *this << oValue.x;
  // Without the space, 1.5 and 2 would be written as "1.5002.000" and read back as 1.5002 and 0.
  // Nothing is written after the last component; that separator is the caller's.
  if (!bBinary) *this << static_cast<unsigned char>(' ');
  return *this << oValue.y;
}

File& File::operator<<(Vector3 const& oValue) {
  *this << oValue.x;
  if (!bBinary) *this << static_cast<unsigned char>(' ');
  *this << oValue.y;
  if (!bBinary) *this << static_cast<unsigned char>(' ');
  return *this << oValue.z;
}

File& File::operator<<(Quaternion const& oValue) {
  *this << oValue.x;
  if (!bBinary) *this << static_cast<unsigned char>(' ');
  *this << oValue.y;
  if (!bBinary) *this << static_cast<unsigned char>(' ');
  *this << oValue.z;
  if (!bBinary) *this << static_cast<unsigned char>(' ');
  return *this << oValue.w;
}

// No step is needed for the spaces between components, because ReadTextFloat skips leading white
// space.
File& File::operator>>(Vector2& oValue) { return *this >> oValue.x >> oValue.y; }
File& File::operator>>(Vector3& oValue) { return *this >> oValue.x >> oValue.y >> oValue.z; }
File& File::operator>>(Quaternion& oValue) { return *this >> oValue.x >> oValue.y >> oValue.z >> oValue.w; }

// The packed value 0xRRGGBBAA written little-endian: alpha, blue, green, red.
File& File::operator<<(GFXColor const& oValue) { return *this << oValue.GetValue(); }

File& File::operator>>(GFXColor& oValue) {
  unsigned int iValue;
  *this >> iValue;
  oValue.SetValue(iValue);
  return *this;
}

// The shape type is stored as one byte, so its values must fit 0 to 255. The reserved fields are
// stored as well, to keep the floats at their places.
File& File::operator<<(Wave const& oValue) {
  return *this << static_cast<unsigned char>(oValue.iShapeType) << oValue.iReserved8 << oValue.iReserved16
               << oValue.fBase << oValue.fAmplitude << oValue.fPhase << oValue.fFrequency;
}

File& File::operator>>(Wave& oValue) {
  unsigned char iShape;
  *this >> iShape >> oValue.iReserved8 >> oValue.iReserved16 >> oValue.fBase >> oValue.fAmplitude >> oValue.fPhase >>
      oValue.fFrequency;
  oValue.iShapeType = static_cast<Wave::ShapeType>(iShape);
  return *this;
}

// The day of the week lies between month and day. The order must match the read below; in binary
// the whole takes 16 bytes.
File& File::operator<<(FileUtils::FileTime const& oValue) {
  return *this << oValue.iYear << oValue.iMonth << oValue.iDayOfWeek << oValue.iDay << oValue.iHour << oValue.iMinute
               << oValue.iSecond << oValue.iMillisecond;
}

File& File::operator>>(FileUtils::FileTime& oValue) {
  return *this >> oValue.iYear >> oValue.iMonth >> oValue.iDayOfWeek >> oValue.iDay >> oValue.iHour >> oValue.iMinute >>
         oValue.iSecond >> oValue.iMillisecond;
}

// Compressed blocks -----------------------------------------------------------------------------------

bool File::WriteCompressedBuffer(void const* pSource, unsigned int iElementSize, unsigned int iCount) {
  // An empty block leaves no trace in the stream, not even a count. ReadCompressedBuffer skips
  // under the same condition, so both sides must pass the same element size and count.
  if (!pSource || !iElementSize || !iCount) return true;
  std::uint64_t iBytes = std::uint64_t(iElementSize) * iCount;
  // Data that does not compress grows a little under zlib, so the target gets 0.1 percent and 32
  // bytes more: 100000 bytes get room for 100132.
  std::uint64_t iRoom = iBytes + iBytes / 1000 + 32;
  unsigned char* pPacked = nullptr;
  unsigned int iPacked = static_cast<unsigned int>(iRoom);
  // The size test comes first because iPacked holds a truncated value when iRoom exceeds 32 bits;
  // nothing is allocated in that case.
  bool bPacked = iRoom <= 0xFFFFFFFFull && AllocArray(iPacked, pPacked) &&
                 Compressor::CompressZLIB(static_cast<unsigned char const*>(pSource), static_cast<unsigned int>(iBytes),
                                          pPacked, iPacked);
  // On failure a count of 0 takes the block's place. The reader reports such a block as corrupt
  // but finds the next value where it expects it.
  if (!bPacked) {
    Log::WarningF(kLogCategoryLoadSave, "Could not compress a block of %llu bytes into '%s'",
                  static_cast<unsigned long long>(iBytes), sPath.GetBuffer());
    *this << 0u;
    FreeArray(pPacked);
    return false;
  }
  *this << iPacked;
  WriteBytes(pPacked, iPacked);
  FreeArray(pPacked);
  return true;
}

bool File::ReadCompressedBuffer(void* pTarget, unsigned int iElementSize, unsigned int iCount) {
  if (!pTarget || !iElementSize || !iCount) return true;
  unsigned int iPacked;
  *this >> iPacked;
  unsigned int iLength = oData.GetDataSize();
  unsigned int iLeft = iOffset < iLength ? iLength - iOffset : 0;
  std::uint64_t iBytes = std::uint64_t(iElementSize) * iCount;
  bool bRead = false;
  if (iPacked > iLeft) bReadPastEnd = true;
  // A zero count, a count beyond the data and a target size above 32 bits are all refused before
  // anything is unpacked.
  if (iPacked && iPacked <= iLeft && iBytes <= 0xFFFFFFFFull) {
    unsigned int iUnpacked = static_cast<unsigned int>(iBytes);
    // The unpacked size must equal the requested one, so a block that yields fewer bytes than the
    // caller's array holds also counts as corrupt.
    bRead = Compressor::DecompressZLIB(oData.GetDataAt(iOffset), iPacked, static_cast<unsigned char*>(pTarget),
                                       iUnpacked) &&
            iUnpacked == iBytes;
  }
  // The packed bytes are skipped even when unpacking failed, so reading can go on behind the
  // block. The step is limited to what is left: a count of 500 with 120 bytes left moves the
  // cursor by 120.
  if (iOffset < iLength) iOffset += iPacked < iLeft ? iPacked : iLeft;
  if (!bRead) Log::WarningF(kLogCategoryLoadSave, "Corrupt compressed block in '%s'", sPath.GetBuffer());
  return bRead;
}

// Sections --------------------------------------------------------------------------------------------

bool File::BeginWriteSection() {
  // iStart is the position of the size field, not of the content, which is why the other section
  // methods add 4. Sections nest as a stack, and each end call closes the innermost one.
  if (aSections.Add(Section{iOffset, 0}) == Array<Section>::kInvalidIndex) return false;
  // The size is unknown until the section ends, so four zero bytes hold its place. They are raw
  // bytes in the text encoding too.
  unsigned int iPlaceholder = 0;
  WriteBytes(&iPlaceholder, 4);
  return true;
}

bool File::EndWriteSection() {
  if (aSections.IsEmpty()) return false;
  Section oSection = aSections.GetLast();
  aSections.RemoveLast();
  std::uint64_t iContentStart = std::uint64_t(oSection.iStart) + 4;
  // The size is taken from the cursor, not from the data's length. With the size field at 100 and
  // the cursor at 150, the content starts at 104 and 46 is stored. A cursor moved back before the
  // content gives 0.
  unsigned int iSize = iOffset > iContentStart ? static_cast<unsigned int>(iOffset - iContentStart) : 0;
  iOffset = oSection.iStart;
  WriteBytes(&iSize, 4);
  std::uint64_t iEnd = iContentStart + iSize;
  // Writing the size left the cursor at the start of the content; this returns it to the end, so
  // that later writes do not overwrite the section.
  iOffset = iEnd < oData.GetDataSize() ? static_cast<unsigned int>(iEnd) : oData.GetDataSize();
  return true;
}

bool File::BeginReadSection() {
  Section oSection{iOffset, 0};
  ReadBytes(&oSection.iSize, 4);
  return aSections.Add(oSection) != Array<Section>::kInvalidIndex;
}

// Goes to the section's end wherever the reader stopped: content it did not read is skipped, and a
// reader that went too far is brought back. A size field at 20 holding 50 puts the cursor at 74.
bool File::EndReadSection() {
  if (aSections.IsEmpty()) return false;
  Section oSection = aSections.GetLast();
  aSections.RemoveLast();
  // Exact arithmetic: a corrupt size must not wrap the cursor back into content already read.
  std::uint64_t iEnd = std::uint64_t(oSection.iStart) + 4 + oSection.iSize;
  if (iEnd > oData.GetDataSize()) bReadPastEnd = true;
  iOffset = iEnd < oData.GetDataSize() ? static_cast<unsigned int>(iEnd) : oData.GetDataSize();
  return true;
}

// Useful while reading only: a section being written has size 0 here until EndWriteSection, which
// stores the size in the stream and drops the entry.
unsigned int File::GetCurrentSectionSize() const { return aSections.IsEmpty() ? 0 : aSections.GetLast().iSize; }

// Counts to the end of the innermost section or of the data, whichever comes first. With 100 bytes
// of data, a section at 20 of size 50 and the cursor at 30, the end is 74 and 44 bytes are left.
// Inside a section being written the answer is 0, as its size is still 0.
unsigned int File::GetBytesLeft() const {
  std::uint64_t iEnd = oData.GetDataSize();
  if (!aSections.IsEmpty()) {
    Section const& oSection = aSections.GetLast();
    iEnd = std::min<std::uint64_t>(iEnd, std::uint64_t(oSection.iStart) + 4 + oSection.iSize);
  }
  return iOffset < iEnd ? static_cast<unsigned int>(iEnd - iOffset) : 0;
}

}  // namespace Veldra::EngineCore
