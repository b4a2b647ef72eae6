// Readers of the message manager's records for the session messages: which user an event goes to,
// which hook it names. Records are read from outside the cursor's own position: every read is
// bounded by the record's size field and by the buffer, and a record cut short answers as "not an
// event".

#include "Network/QBINMessageBuilder.h"

#include <cstring>

#include "HighLevel/Game/MessageManager.h"

namespace Veldra::ClientCore {

using EngineCore::Buffer;
using EngineCore::CommandBuffer;
using EngineCore::String;

namespace {

// The head of the record at the cursor, read without moving the cursor: kind, target, and for a
// user event its model, count byte and handler. False for a record cut short.
struct RecordHead {
  unsigned char iKind = 0;
  unsigned int iTarget = 0;
  String sModel;
  unsigned char iCount = 0;
  String sHandler;
  unsigned int iFirstArgument = 0;
};

class RecordReader {
public:
  RecordReader(CommandBuffer const& oBuffer, unsigned int iStart)
      : pData(oBuffer.GetDataAt(0)), iEnd(oBuffer.GetSize()), iPosition(iStart) {}
  bool Read(void* pTarget, unsigned int iCount) {
    if (iPosition > iEnd || iEnd - iPosition < iCount) return bGood = false;
    std::memcpy(pTarget, pData + iPosition, iCount);
    iPosition += iCount;
    return true;
  }
  // A string of the record layout: a 32-bit count with the terminator, then the bytes.
  bool ReadString(String& sText) {
    unsigned int iCount = 0;
    if (!Read(&iCount, 4)) return false;
    if (iCount == 0 || iPosition > iEnd || iEnd - iPosition < iCount || pData[iPosition + iCount - 1] != 0)
      return bGood = false;
    sText = reinterpret_cast<char const*>(pData + iPosition);
    iPosition += iCount;
    return true;
  }
  void Limit(unsigned int iNewEnd) { iEnd = iNewEnd < iEnd ? iNewEnd : iEnd; }
  unsigned int GetPosition() const { return iPosition; }
  bool IsGood() const { return bGood; }

private:
  unsigned char const* pData;
  unsigned int iEnd;
  unsigned int iPosition;
  bool bGood = true;
};

bool ReadRecordHead(CommandBuffer const& oBuffer, RecordHead& oHead, bool bWithHandler) {
  if (oBuffer.GetSize() == 0) return false;
  RecordReader oReader(oBuffer, oBuffer.GetReadCursorPosition());
  unsigned short iSize = 0;
  if (!oReader.Read(&iSize, 2)) return false;
  oReader.Limit(oReader.GetPosition() + iSize);
  if (!oReader.Read(&oHead.iKind, 1) || !oReader.Read(&oHead.iTarget, 4)) return false;
  if (!bWithHandler) return true;
  unsigned char iTag = 0;
  if (!oReader.ReadString(oHead.sModel) || !oReader.Read(&oHead.iCount, 1) || !oReader.Read(&iTag, 1)) return false;
  if (iTag != EngineCore::MessageManager::kTagString || oHead.iCount == 0) return false;
  if (!oReader.ReadString(oHead.sHandler)) return false;
  oHead.iFirstArgument = oReader.GetPosition();
  return true;
}

}  // namespace

bool QBINMessageBuilder::IsDistantAIMetaMessage(CommandBuffer* pBuffer, unsigned int iLocalUserID, unsigned int& iTarget) {
  RecordHead oHead;
  if (!pBuffer || !ReadRecordHead(*pBuffer, oHead, false)) return false;
  bool bDistant = (oHead.iKind == kKindUserEvent && oHead.iTarget != iLocalUserID) || oHead.iKind == kKindDistant;
  if (bDistant) iTarget = oHead.iTarget;
  return bDistant;
}

unsigned int QBINMessageBuilder::GetEventName(CommandBuffer* pBuffer, String& sKey, unsigned char& iCount) {
  RecordHead oHead;
  if (!pBuffer || !ReadRecordHead(*pBuffer, oHead, true) || oHead.iKind != kKindUserEvent) return 0;
  sKey = oHead.sModel;
  sKey += oHead.sHandler;
  iCount = oHead.iCount;
  return oHead.iFirstArgument;
}

}  // namespace Veldra::ClientCore
