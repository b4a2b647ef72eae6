// The QBIN frame layer: finding frames in received bytes and the typed primitives payloads are built
// and read with. Received bytes come from peers, so no read trusts a position, a count or a length.

#include <cstring>

#include "Network/QBINMessageBuilder.h"

namespace Veldra::ClientCore {

using EngineCore::Buffer;
using EngineCore::CommandBuffer;

char const* QBINMessageBuilder::sMagicNumber = QBINMessageBuilder::kClientMagic;
Buffer QBINMessageBuilder::oProcessBuffer;
CommandBuffer QBINMessageBuilder::oProcessCommandBuffer;

namespace {

constexpr unsigned int kMagicSize = 4;
char const kEmptyText[] = "";

// The value at the position when it lies wholly inside the data, else the one at offset 0, else 0.
template <typename T>
T ReadAt(Buffer const* pBuffer, unsigned int iPosition) {
  T value{};
  if (!pBuffer) return value;
  unsigned int const iSize = pBuffer->GetDataSize();
  if (iPosition < iSize && iSize - iPosition >= sizeof(T)) {
    std::memcpy(&value, pBuffer->GetDataAt(iPosition), sizeof(T));
  } else if (iSize >= sizeof(T)) {
    std::memcpy(&value, pBuffer->GetDataAt(0), sizeof(T));
  }
  return value;
}

template <typename T>
T ReadAtCursor(CommandBuffer* pBuffer) {
  if (!pBuffer) return T{};
  unsigned int const iCursor = pBuffer->GetReadCursorPosition();
  T value = ReadAt<T>(pBuffer, iCursor);
  pBuffer->SetReadCursorPosition(iCursor > 0xFFFFFFFFu - sizeof(T) ? 0xFFFFFFFFu : iCursor + sizeof(T));
  return value;
}

template <typename T>
void Append(Buffer* pBuffer, T value) {
  if (pBuffer) pBuffer->AddData(sizeof(T), &value);
}

// The characters of a counted string at the position, when the count and its terminating zero lie
// inside the data; "" otherwise, so that a reader never walks past the end.
char const* StringAt(Buffer const* pBuffer, unsigned int iPosition, unsigned int& iCount) {
  iCount = 0;
  if (!pBuffer) return kEmptyText;
  unsigned int const iSize = pBuffer->GetDataSize();
  if (iPosition >= iSize || iSize - iPosition < 4) return kEmptyText;
  std::memcpy(&iCount, pBuffer->GetDataAt(iPosition), 4);
  unsigned int const iRoom = iSize - iPosition - 4;
  if (iCount == 0 || iCount > iRoom || pBuffer->GetDataAt(iPosition + 4)[iCount - 1] != 0) return kEmptyText;
  return reinterpret_cast<char const*>(pBuffer->GetDataAt(iPosition + 4));
}

// The earliest offset from iFrom at which either magic starts, or -1. One pass that stops at the
// first frame: looking for each magic through the rest of the data cost a scan of everything that
// had arrived for every frame taken from it.
int FindMagic(Buffer const& oData, unsigned int iFrom) {
  static_assert(QBINMessageBuilder::kClientMagic[0] == QBINMessageBuilder::kEditorMagic[0], "the magics share their first byte");
  unsigned int const iSize = oData.GetDataSize();
  if (iFrom >= iSize || iSize - iFrom < kMagicSize) return -1;
  unsigned char const* pData = oData.GetDataAt(0);
  // Frames follow each other: the next one almost always starts right where the search does.
  if (std::memcmp(pData + iFrom, QBINMessageBuilder::kClientMagic, kMagicSize) == 0 ||
      std::memcmp(pData + iFrom, QBINMessageBuilder::kEditorMagic, kMagicSize) == 0)
    return static_cast<int>(iFrom);
  unsigned int const iLast = iSize - kMagicSize;
  for (unsigned int i = iFrom; i <= iLast; ++i) {
    void const* pFound = std::memchr(pData + i, QBINMessageBuilder::kClientMagic[0], iLast - i + 1);
    if (!pFound) return -1;
    i = static_cast<unsigned int>(static_cast<unsigned char const*>(pFound) - pData);
    if (std::memcmp(pData + i, QBINMessageBuilder::kClientMagic, kMagicSize) == 0 ||
        std::memcmp(pData + i, QBINMessageBuilder::kEditorMagic, kMagicSize) == 0)
      return static_cast<int>(i);
  }
  return -1;
}

void AppendString(Buffer* pBuffer, char const* pText) {
  if (!pBuffer) return;
  if (!pText) pText = kEmptyText;
  unsigned int const iCount = static_cast<unsigned int>(std::strlen(pText)) + 1;
  Append(pBuffer, iCount);
  pBuffer->AddData(iCount, pText);
}

}  // namespace

QBINMessageBuilder::FrameSearch QBINMessageBuilder::FindFrame(Buffer const& oData, unsigned int iFrom, unsigned int& iStart,
                                                              unsigned int& iLength) {
  iLength = 0;
  // The earliest magic starts the frame: taking the own one first would skip a frame of the other
  // mode that came before it.
  int const iFound = FindMagic(oData, iFrom);
  if (iFound < 0) {
    iStart = oData.GetDataSize();
    return kFrameNotFound;
  }
  iStart = static_cast<unsigned int>(iFound);
  unsigned int const iAvailable = oData.GetDataSize() - iStart;
  if (iAvailable < kFrameHeaderSize) return kFramePartial;
  std::memcpy(&iLength, oData.GetDataAt(iStart + kFrameLengthOffset), 4);
  if (iLength > kMaxFramePayload) return kFrameTooLong;
  return iAvailable - kFrameHeaderSize >= iLength ? kFrameComplete : kFramePartial;
}

void QBINMessageBuilder::WriteFrameHeader(Buffer* pOut, unsigned char iKind, unsigned int iLength, unsigned int iSender,
                                          unsigned int iTarget) {
  if (!pOut) return;
  pOut->AddData(kMagicSize, sMagicNumber);
  Append(pOut, iKind);
  Append(pOut, iLength);
  Append(pOut, iSender);
  Append(pOut, iTarget);
}

unsigned char QBINMessageBuilder::Buffer_Read_uint8(Buffer const* p, unsigned int i) { return ReadAt<unsigned char>(p, i); }
signed char QBINMessageBuilder::Buffer_Read_int8(Buffer const* p, unsigned int i) { return ReadAt<signed char>(p, i); }
unsigned short QBINMessageBuilder::Buffer_Read_uint16(Buffer const* p, unsigned int i) { return ReadAt<unsigned short>(p, i); }
short QBINMessageBuilder::Buffer_Read_int16(Buffer const* p, unsigned int i) { return ReadAt<short>(p, i); }
unsigned int QBINMessageBuilder::Buffer_Read_uint32(Buffer const* p, unsigned int i) { return ReadAt<unsigned int>(p, i); }
int QBINMessageBuilder::Buffer_Read_int32(Buffer const* p, unsigned int i) { return ReadAt<int>(p, i); }
float QBINMessageBuilder::Buffer_Read_float(Buffer const* p, unsigned int i) { return ReadAt<float>(p, i); }

char const* QBINMessageBuilder::Buffer_Read_string(Buffer const* pBuffer, unsigned int iPosition) {
  unsigned int iCount = 0;
  return StringAt(pBuffer, iPosition, iCount);
}

void QBINMessageBuilder::Buffer_Write_uint8(Buffer* p, unsigned char v) { Append(p, v); }
void QBINMessageBuilder::Buffer_Write_int8(Buffer* p, signed char v) { Append(p, v); }
void QBINMessageBuilder::Buffer_Write_uint16(Buffer* p, unsigned short v) { Append(p, v); }
void QBINMessageBuilder::Buffer_Write_int16(Buffer* p, short v) { Append(p, v); }
void QBINMessageBuilder::Buffer_Write_uint32(Buffer* p, unsigned int v) { Append(p, v); }
void QBINMessageBuilder::Buffer_Write_int32(Buffer* p, int v) { Append(p, v); }
void QBINMessageBuilder::Buffer_Write_float(Buffer* p, unsigned int v) { Append(p, v); }
void QBINMessageBuilder::Buffer_Write_string(Buffer* p, char const* pText) { AppendString(p, pText); }

unsigned char QBINMessageBuilder::CommandBuffer_Read_uint8(CommandBuffer* p) { return ReadAtCursor<unsigned char>(p); }
signed char QBINMessageBuilder::CommandBuffer_Read_int8(CommandBuffer* p) { return ReadAtCursor<signed char>(p); }
unsigned short QBINMessageBuilder::CommandBuffer_Read_uint16(CommandBuffer* p) { return ReadAtCursor<unsigned short>(p); }
short QBINMessageBuilder::CommandBuffer_Read_int16(CommandBuffer* p) { return ReadAtCursor<short>(p); }
unsigned int QBINMessageBuilder::CommandBuffer_Read_uint32(CommandBuffer* p) { return ReadAtCursor<unsigned int>(p); }
int QBINMessageBuilder::CommandBuffer_Read_int32(CommandBuffer* p) { return ReadAtCursor<int>(p); }
float QBINMessageBuilder::CommandBuffer_Read_float(CommandBuffer* p) { return ReadAtCursor<float>(p); }

char const* QBINMessageBuilder::CommandBuffer_Read_string(CommandBuffer* pBuffer) {
  if (!pBuffer) return kEmptyText;
  unsigned int const iCursor = pBuffer->GetReadCursorPosition();
  unsigned int iCount = ReadAt<unsigned int>(pBuffer, iCursor);
  unsigned int iChecked = 0;
  char const* pText = StringAt(pBuffer, iCursor, iChecked);
  unsigned long long iNext = static_cast<unsigned long long>(iCursor) + 4 + iCount;
  pBuffer->SetReadCursorPosition(iNext > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<unsigned int>(iNext));
  return pText;
}

void QBINMessageBuilder::CommandBuffer_Write_uint8(CommandBuffer* p, unsigned char v) { Append(p, v); }
void QBINMessageBuilder::CommandBuffer_Write_int8(CommandBuffer* p, signed char v) { Append(p, v); }
void QBINMessageBuilder::CommandBuffer_Write_uint16(CommandBuffer* p, unsigned short v) { Append(p, v); }
void QBINMessageBuilder::CommandBuffer_Write_int16(CommandBuffer* p, short v) { Append(p, v); }
void QBINMessageBuilder::CommandBuffer_Write_uint32(CommandBuffer* p, unsigned int v) { Append(p, v); }
void QBINMessageBuilder::CommandBuffer_Write_int32(CommandBuffer* p, int v) { Append(p, v); }
void QBINMessageBuilder::CommandBuffer_Write_float(CommandBuffer* p, unsigned int v) { Append(p, v); }
void QBINMessageBuilder::CommandBuffer_Write_string(CommandBuffer* p, char const* pText) { AppendString(p, pText); }

}  // namespace Veldra::ClientCore
