/*
 * Carries script messages to AI instances through two byte queues of packed records. Arguments are
 * pushed into a shared buffer first; the next send or post wraps them in a record and clears them,
 * whether it succeeds or not. Sent records join the message queue, while delayed ones wait in a
 * pending queue sorted by remaining delay until the update moves them over. The flush then reads
 * the message queue in order, looks up each receiver and calls a handler, enters a state or sets a
 * variable.
 */
#include "HighLevel/Game/MessageManager.h"

#include <cstdint>
#include <cstring>

#include "HighLevel/AI/AIController.h"
#include "HighLevel/AI/AIInstance.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scene/Scene.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/ConstString.h"
#include "LowLevel/Core/Log.h"

// Delivery walks the queue with its read cursor. The cursor stands at a record's end before any
// script of that record runs, so that handlers may append records (delivered in the same pass, up
// to the limit), and so that an object destroyed by a handler is cleared from the records still
// ahead of the cursor. A record is read field by field but never beyond its size: one whose fields
// do not fit it is dropped.

namespace Veldra::EngineCore {

namespace {

// The size field counts the bytes after it, not itself, so a record takes 2 bytes more than the
// value it stores.
constexpr unsigned int kSizeFieldBytes = 2;
// Only records in the pending queue start with a delay. It is left behind when a record moves to
// the message queue.
constexpr unsigned int kDelayBytes = 4;
constexpr unsigned int kTypeUserBit = 0x10;

bool IsObjectType(unsigned char iType) { return iType < 0x10; }
// Above the object types a single bit decides: 0x12 and 0x35 are user types, 0x25 is not.
bool IsUserType(unsigned char iType) { return !IsObjectType(iType) && (iType & kTypeUserBit) != 0; }
bool IsEventType(unsigned char iType) {
  return iType == MessageManager::kTypeObjectEvent || iType == MessageManager::kTypeUserEvent ||
         iType == MessageManager::kTypeSceneEvent;
}
bool IsStateChangeType(unsigned char iType) {
  return iType == MessageManager::kTypeObjectStateChange || iType == MessageManager::kTypeUserStateChange;
}
bool IsVariableChangeType(unsigned char iType) {
  return iType == MessageManager::kTypeObjectVariableChange || iType == MessageManager::kTypeUserVariableChange;
}
// Object, user and scene targets are IDs; any other type carries an address.
bool HasAddressTarget(unsigned char iType) {
  return !IsObjectType(iType) && !IsUserType(iType) && iType != MessageManager::kTypeSceneEvent;
}
// An object needs two IDs, its scene's and its own, because it is looked up by both; a user or a
// scene needs one.
unsigned int TargetSize(unsigned char iType) {
  if (IsObjectType(iType)) return 8;
  return HasAddressTarget(iType) ? static_cast<unsigned int>(sizeof(void*)) : 4;
}

// Values at offsets the caller has checked to lie inside the data.
template <typename T>
T Peek(Buffer const& oBuffer, unsigned int iOffset) {
  // Fields are packed without padding and may lie at any address, so they are copied out rather
  // than read through a cast pointer.
  T value;
  std::memcpy(&value, oBuffer.GetDataAt(iOffset), sizeof value);
  return value;
}
template <typename T>
void Poke(Buffer& oBuffer, unsigned int iOffset, T value) {
  std::memcpy(oBuffer.GetDataAt(iOffset), &value, sizeof value);
}

// The payload width of an argument whose tag byte lies before iOffset; false for an unknown tag,
// or a payload that does not end by iEnd.
bool ArgumentPayloadSize(Buffer const& oBuffer, unsigned char iTag, unsigned int iOffset, unsigned int iEnd,
                         unsigned int& iSize) {
  switch (iTag) {
    case MessageManager::kTagBoolean:
    case MessageManager::kTagInt8:
    case MessageManager::kTagUInt8: iSize = 1; break;
    case MessageManager::kTagInt16:
    case MessageManager::kTagUInt16: iSize = 2; break;
    case MessageManager::kTagInt32:
    case MessageManager::kTagUInt32:
    case MessageManager::kTagFloat: iSize = 4; break;
    case MessageManager::kTagObject: iSize = sizeof(void*); break;
    case MessageManager::kTagString:
      // A string's payload is a 4-byte length and that many bytes. The length is compared with
      // what is left instead of being added to the offset, so a huge value cannot wrap around.
      // With 10 bytes left, a length of 6 fits and 7 is refused.
      if (iOffset > iEnd || iEnd - iOffset < 4) return false;
      iSize = Peek<unsigned int>(oBuffer, iOffset);
      if (iSize > iEnd - iOffset - 4) return false;
      iSize += 4;
      break;
    default: return false;
  }
  // The offset is tested first, because iEnd - iOffset would wrap to a huge number if the offset
  // were already past the end.
  return iOffset <= iEnd && iSize <= iEnd - iOffset;
}

// A text of iLength bytes at iOffset ends with its terminator (a length of 0 is no text).
bool IsTerminated(Buffer const& oBuffer, unsigned int iOffset, unsigned int iLength) {
  return iLength == 0 || Peek<unsigned char>(oBuffer, iOffset + iLength - 1) == 0;
}

// Checks one record from outside at iStart; on success iStart moves to the next record. The text
// says what is wrong, for the warning.
bool CheckOutsideRecord(Buffer const& oBuffer, unsigned int& iStart, char const*& pFault) {
  unsigned int iTotal = oBuffer.GetDataSize();
  // The smallest readable start is the size field and the type byte. The caller passes an iStart
  // inside the buffer, so the subtraction cannot wrap.
  if (iTotal - iStart < kSizeFieldBytes + 1) {
    pFault = "truncated record";
    return false;
  }
  unsigned int iEnd = iStart + kSizeFieldBytes + Peek<unsigned short>(oBuffer, iStart);
  if (iEnd > iTotal) {
    pFault = "record larger than the buffer";
    return false;
  }
  unsigned char iType = Peek<unsigned char>(oBuffer, iStart + kSizeFieldBytes);
  // An address taken from outside bytes cannot be checked, so a record holding one is refused,
  // here as a target and below as an object argument.
  if (HasAddressTarget(iType)) {
    pFault = "record with an address";
    return false;
  }
  unsigned int iOffset = iStart + kSizeFieldBytes + 1 + TargetSize(iType);
  // The model name, then the argument count.
  if (iOffset > iEnd || iEnd - iOffset < 4) {
    pFault = "truncated record";
    return false;
  }
  unsigned int iNameLength = Peek<unsigned int>(oBuffer, iOffset);
  iOffset += 4;
  // Refusing an equal length keeps one byte for the argument count: with 10 bytes left, a name may
  // take 9 at most.
  if (iNameLength >= iEnd - iOffset || !IsTerminated(oBuffer, iOffset, iNameLength)) {
    pFault = "damaged model name";
    return false;
  }
  iOffset += iNameLength;
  unsigned char iCount = Peek<unsigned char>(oBuffer, iOffset++);
  // The first argument names the handler, state or variable, so a record without arguments could
  // not be delivered.
  if (iCount == 0) {
    pFault = "record without a name argument";
    return false;
  }
  for (unsigned int i = 0; i < iCount; ++i) {
    if (iOffset >= iEnd) {
      pFault = "truncated record";
      return false;
    }
    unsigned char iTag = Peek<unsigned char>(oBuffer, iOffset++);
    unsigned int iSize;
    if (iTag == MessageManager::kTagObject) {
      pFault = "record with an address";
      return false;
    }
    if (!ArgumentPayloadSize(oBuffer, iTag, iOffset, iEnd, iSize)) {
      pFault = "damaged argument";
      return false;
    }
    if (iTag == MessageManager::kTagString && !IsTerminated(oBuffer, iOffset + 4, iSize - 4)) {
      pFault = "damaged argument";
      return false;
    }
    // The name: a text that fits the name buffer.
    if (i == 0 && (iTag != MessageManager::kTagString || iSize - 4 < 2 || iSize - 4 > MessageManager::kNameBufferSize)) {
      // The length includes the terminator, so 2 stands for a name of one character. The upper
      // limit is the same one that ReadNameArgument applies at delivery.
      pFault = "bad name argument";
      return false;
    }
    iOffset += iSize;
  }
  // Bytes left over after the last argument are refused too, so a record's size and its content
  // always agree.
  if (iOffset != iEnd) {
    pFault = "record size does not match its content";
    return false;
  }
  // Moved only on success, so after a fault the caller still has the start of the bad record for
  // its warning.
  iStart = iEnd;
  return true;
}

// Room for iNeeded bytes, doubling the block so that a pass of many small records does not copy
// the queue at each one.
bool MakeRoom(CommandBuffer& oBuffer, std::uint64_t iNeeded) {
  // Sizes are summed in 64 bits by the callers, so a total beyond the 32-bit range is seen here
  // instead of wrapping to a small number.
  if (iNeeded > 0xFFFFFFFFull) return false;
  if (iNeeded <= oBuffer.GetAllocSize()) return true;
  std::uint64_t iDoubled = std::uint64_t(oBuffer.GetAllocSize()) * 2;
  // From a block of 512 bytes, a need of 600 reserves 1024, while a need of 1500 reserves exactly
  // 1500. If the doubled block cannot be had, the exact size is still tried.
  if (iDoubled > iNeeded && iDoubled <= 0xFFFFFFFFull && oBuffer.Reserve(static_cast<unsigned int>(iDoubled))) return true;
  return oBuffer.Reserve(static_cast<unsigned int>(iNeeded));
}

}  // namespace

// Construction --------------------------------------------------------------------------------------

MessageManager::MessageManager()
    : aNameBuffer{},
      fLastDelay(0.0f),
      iArgumentCount(0),
      bFlushing(false),
      pFlushCallback(nullptr),
      pFlushCallbackData(nullptr) {
  // These sizes are only a start; MakeRoom enlarges the buffers when they no longer suffice.
  oMessageQueue.Reserve(512);
  oPendingQueue.Reserve(256);
  oArgumentBuffer.Reserve(128);
}

// The default constructor runs first, so the assignment works on members that are already
// initialised, with bFlushing false.
MessageManager::MessageManager(MessageManager const& other) : MessageManager() { *this = other; }

// Everything but bFlushing is copied: that flag tells of a delivery running on this manager, not
// of what its queues hold.
MessageManager& MessageManager::operator=(MessageManager const& other) {
  if (this == &other) return *this;
  oMessageQueue = other.oMessageQueue;
  oPendingQueue = other.oPendingQueue;
  oArgumentBuffer = other.oArgumentBuffer;
  for (unsigned int i = 0; i < kMaxArguments; ++i) aArgumentSlots[i] = other.aArgumentSlots[i];
  std::memcpy(aNameBuffer, other.aNameBuffer, sizeof aNameBuffer);
  fLastDelay = other.fLastDelay;
  iArgumentCount = other.iArgumentCount;
  pFlushCallback = other.pFlushCallback;
  pFlushCallbackData = other.pFlushCallbackData;
  return *this;
}

void MessageManager::Reset() {
  // A delivery under way (a handler stopping the game) goes on with what is queued from now on.
  oMessageQueue.Empty(false);
  // The cursor must go back along with the content. Left where it was, it would make a running
  // delivery pass over the records appended next.
  oMessageQueue.SetReadCursorPosition(0);
  oPendingQueue.Empty(false);
  oPendingQueue.SetReadCursorPosition(0);
  ClearArguments();
  // The pending queue is empty again, so the delay remembered for its last record has to go as
  // well.
  fLastDelay = 0.0f;
}

// Arguments -------------------------------------------------------------------------------------------

void MessageManager::ClearArguments() {
  oArgumentBuffer.Empty(false);
  iArgumentCount = 0;
}

// Counts the argument and makes its room before a byte is written. After a true result the caller
// must write one tag and exactly iPayloadSize bytes, or the count and the buffer disagree. After
// false nothing has changed and the argument is missing from the message.
bool MessageManager::BeginArgument(unsigned int iPayloadSize) {
  if (iArgumentCount >= kMaxArguments) {
    Log::Warning(kLogCategoryScripting, "Too many message arguments (max 255)");
    return false;
  }
  // Tag and payload go in together or not at all.
  if (!MakeRoom(oArgumentBuffer, std::uint64_t(oArgumentBuffer.GetSize()) + 1 + iPayloadSize)) return false;
  ++iArgumentCount;
  return true;
}

void MessageManager::PushMessageArgument(bool bValue) {
  if (!BeginArgument(1)) return;
  oArgumentBuffer.Write_uint8(kTagBoolean);
  oArgumentBuffer.Write_uint8(bValue ? 1 : 0);
}

void MessageManager::PushMessageArgument(float fValue) {
  if (!BeginArgument(4)) return;
  oArgumentBuffer.Write_uint8(kTagFloat);
  oArgumentBuffer.Write_float(fValue);
}

// The stored length includes the terminator: "ab" has length 3 and takes 8 bytes with its tag and
// length field. A null pointer is stored as length 0 with no bytes, an empty text as length 1.
void MessageManager::PushMessageArgument(char const* pText) {
  std::uint64_t iLength = pText ? std::strlen(pText) + 1 : 0;
  // No record could hold it.
  if (iLength > kMaxRecordSize) {
    Log::Warning(kLogCategoryScripting, "Message argument too long (max 65535 bytes), not pushed");
    return;
  }
  // The cast loses nothing, since longer texts have been turned away above.
  if (!BeginArgument(4 + static_cast<unsigned int>(iLength))) return;
  oArgumentBuffer.Write_uint8(kTagString);
  oArgumentBuffer.Write_string(pText);
}

// The raw address is stored. Once the argument is part of a queued record,
// InvalidateObjectReferences sets it to null when that object goes away.
void MessageManager::PushMessageArgument(Object* pObject) {
  if (!BeginArgument(sizeof(void*))) return;
  oArgumentBuffer.Write_uint8(kTagObject);
  oArgumentBuffer.Write_pointer(pObject);
}

// Building records --------------------------------------------------------------------------------------

bool MessageManager::ComputeRecordSize(char const* pModelName, unsigned char iType, unsigned int& iSize) const {
  std::uint64_t iNameLength = pModelName ? std::strlen(pModelName) + 1 : 0;
  // In order: type, target, name length, name, argument count, arguments. For an object type, the
  // model name "AI" and one 8-byte argument this gives 1 + 8 + 4 + 3 + 1 + 8 = 25, so the record
  // takes 27 bytes in the queue.
  std::uint64_t iTotal = 1 + TargetSize(iType) + 4 + iNameLength + 1 + oArgumentBuffer.GetSize();
  // The size has to fit the 16-bit field at the front of the record; a larger value would be cut
  // and the next record looked for in the wrong place.
  if (iTotal > kMaxRecordSize) {
    Log::WarningF(kLogCategoryScripting, "AI message too large (%llu bytes, max 65535), not sent",
                  static_cast<unsigned long long>(iTotal));
    return false;
  }
  iSize = static_cast<unsigned int>(iTotal);
  return true;
}

// Writes at fixed offsets and checks nothing: the caller must have had a true result from
// ComputeRecordSize for the same name and type, and must have made the room. The arguments are
// only read, so clearing them is left to the caller.
void MessageManager::WriteRecord(CommandBuffer& oTarget, unsigned int iOffset, void* pTarget, char const* pModelName,
                                 unsigned char iType, bool bDelay, float fDelay) const {
  unsigned int iSize = 0;
  ComputeRecordSize(pModelName, iType, iSize);
  if (bDelay) {
    oTarget.Write_float(iOffset, fDelay);
    iOffset += kDelayBytes;
  }
  oTarget.Write_uint16(iOffset, static_cast<unsigned short>(iSize));
  oTarget.Write_uint8(iOffset + 2, iType);
  iOffset += 3;
  // Targets are kept as IDs and looked up again at delivery, so an object that is gone by then is
  // simply not found. A null target is written as ID 0, which GetObjectAIInstance refuses.
  if (IsObjectType(iType)) {
    auto* pObject = static_cast<Object*>(pTarget);
    Scene* pScene = pObject ? pObject->GetScene() : nullptr;
    oTarget.Write_uint32(iOffset, pScene ? pScene->GetID() : 0);
    oTarget.Write_uint32(iOffset + 4, pObject ? pObject->GetID() : 0);
  } else if (IsUserType(iType)) {
    auto* pPlayer = static_cast<GamePlayer*>(pTarget);
    oTarget.Write_uint32(iOffset, pPlayer ? pPlayer->GetID() : GamePlayer::kNoID);
  } else if (iType == kTypeSceneEvent) {
    auto* pScene = static_cast<Scene*>(pTarget);
    oTarget.Write_uint32(iOffset, pScene ? pScene->GetID() : 0);
  } else {
    // DeliverRecord has no receiver for these types and passes over them; only the flush callback
    // can make use of the address.
    oTarget.Write_pointer(iOffset, pTarget);
  }
  iOffset += TargetSize(iType);
  oTarget.Write_string(iOffset, pModelName);
  // This step must match what Write_string has put down: the 4-byte length, then the name with its
  // terminator, or nothing more for a null name.
  iOffset += 4 + (pModelName ? static_cast<unsigned int>(std::strlen(pModelName)) + 1 : 0);
  oTarget.Write_uint8(iOffset, iArgumentCount);
  // The pushed arguments already have the tag and payload layout of a record, so they are copied
  // as one block.
  oTarget.WriteDataAt(oArgumentBuffer.GetSize(), oArgumentBuffer.GetDataAt(0), iOffset + 1);
}

// Only queues the message; the handler runs in a later flush, or in the current pass when a
// handler is the sender.
bool MessageManager::SendAIMessage(void* pTarget, char const* pModelName, unsigned char iType) {
  unsigned int iSize;
  bool bSent = ComputeRecordSize(pModelName, iType, iSize);
  if (bSent) {
    unsigned int iOffset = oMessageQueue.GetSize();
    // The room for the whole record first: a record cut short would make the rest of the queue
    // unreadable.
    bSent = MakeRoom(oMessageQueue, std::uint64_t(iOffset) + kSizeFieldBytes + iSize);
    if (bSent) WriteRecord(oMessageQueue, iOffset, pTarget, pModelName, iType, false, 0.0f);
  }
  // Done on failure too, or the arguments of a message that was not sent would end up in the next
  // one.
  ClearArguments();
  return bSent;
}

bool MessageManager::PostAIMessage(void* pTarget, char const* pModelName, unsigned char iType, float fDelay) {
  // A delay that is not a number would stay in the queue forever and break its order.
  if (fDelay != fDelay) fDelay = 0.0f;
  unsigned int iSize;
  bool bPosted = ComputeRecordSize(pModelName, iType, iSize);
  if (bPosted) {
    unsigned int iQueueSize = oPendingQueue.GetSize();
    unsigned int iInsertAt = iQueueSize;
    // fLastDelay is the remaining delay of the last record, so a delay at least as long goes to
    // the end without a walk. With 1, 3 and 3 seconds queued, a new 3 is appended, while a 2 walks
    // past the 1 and lands before the first 3.
    bool bLast = !(fDelay < fLastDelay);
    if (!bLast) {
      // Past every record due no later: equal delays keep their posting order.
      unsigned int iOffset = 0;
      // The first test keeps the subtraction from wrapping should a size field lead past the end
      // of the queue; the insert position is then held to the queue's size below.
      while (iOffset <= iQueueSize && iQueueSize - iOffset >= kDelayBytes + kSizeFieldBytes &&
             !(Peek<float>(oPendingQueue, iOffset) > fDelay)) {
        iOffset += kDelayBytes + kSizeFieldBytes + Peek<unsigned short>(oPendingQueue, iOffset + kDelayBytes);
      }
      iInsertAt = iOffset < iQueueSize ? iOffset : iQueueSize;
    }
    unsigned int iRecordBytes = kDelayBytes + kSizeFieldBytes + iSize;
    // The hole has exactly the size of the record with its delay, so WriteRecord fills it without
    // touching the records on either side.
    bPosted = MakeRoom(oPendingQueue, std::uint64_t(iQueueSize) + iRecordBytes) &&
              oPendingQueue.InsertHoleAt(iRecordBytes, iInsertAt);
    if (bPosted) {
      WriteRecord(oPendingQueue, iInsertAt, pTarget, pModelName, iType, true, fDelay);
      // A record put in further forward leaves the last one where it was, so its delay still
      // holds.
      if (bLast) fLastDelay = fDelay;
    }
  }
  ClearArguments();
  return bPosted;
}

// All or nothing: the whole buffer is checked before any of it is queued, so a bad third record
// also keeps the first two out. The first parameter is not used, and arguments pushed so far are
// left alone.
bool MessageManager::SendAIMessageBuffer(unsigned char, CommandBuffer const& oBuffer) {
  unsigned int iOffset = 0;
  char const* pFault = nullptr;
  while (iOffset < oBuffer.GetSize()) {
    if (!CheckOutsideRecord(oBuffer, iOffset, pFault)) {
      Log::WarningF(kLogCategoryScripting, "AI message buffer refused (%s at byte %u)", pFault, iOffset);
      return false;
    }
  }
  if (oBuffer.GetSize() == 0) return true;
  if (!MakeRoom(oMessageQueue, std::uint64_t(oMessageQueue.GetSize()) + oBuffer.GetSize())) return false;
  // The records are already in queue format, without delays, and can be added in one piece.
  return oMessageQueue.AddData(oBuffer.GetSize(), oBuffer.GetDataAt(0));
}

// Delayed records ----------------------------------------------------------------------------------------

bool MessageManager::UpdateAIPendingMessages(float fElapsedSeconds) {
  // With delays of 1, 2 and 5 seconds and 2.5 elapsed, the first two records move to the message
  // queue and the third stays with 2.5.
  unsigned int iSize = oPendingQueue.GetSize();
  unsigned int iOffset = 0;
  unsigned int iMovedEnd = 0;  // end of the leading run of records that came due
  bool bLeading = true;
  // iOffset is either 0 or the end of a record that was found to fit, so it never exceeds iSize
  // and the subtraction holds.
  while (iSize - iOffset >= kDelayBytes + kSizeFieldBytes) {
    unsigned int iRecordStart = iOffset + kDelayBytes;
    unsigned int iRecordEnd = iRecordStart + kSizeFieldBytes + Peek<unsigned short>(oPendingQueue, iRecordStart);
    if (iRecordEnd > iSize) break;
    // A record is due only below zero: with a delay of 0.5 and steps of 0.25, it has exactly 0
    // left after the second update and moves at the third.
    float fRemaining = Peek<float>(oPendingQueue, iOffset) - fElapsedSeconds;
    // The queue is sorted, so the records that come due lead it; a record that cannot join the
    // message queue now stays at the front, due, for the next update.
    bool bMoved = bLeading && fRemaining < 0.0f &&
                  MakeRoom(oMessageQueue, std::uint64_t(oMessageQueue.GetSize()) + (iRecordEnd - iRecordStart)) &&
                  oMessageQueue.AddData(iRecordEnd - iRecordStart, oPendingQueue.GetDataAt(iRecordStart));
    if (bMoved) {
      iMovedEnd = iRecordEnd;
    } else {
      // Once one record stays, all later ones stay as well, even if due. Otherwise they would
      // overtake it, and the moved records would no longer form a single run at the front.
      bLeading = false;
      Poke(oPendingQueue, iOffset, fRemaining);
    }
    iOffset = iRecordEnd;
  }
  // The moved records are cut off in one go after the walk, so the offsets used in the loop stay
  // valid.
  oPendingQueue.RemoveLeft(iMovedEnd);
  // Lowered by the same amount as the records, so that PostAIMessage compares a new delay with
  // what is left of the last one.
  fLastDelay -= fElapsedSeconds;
  if (fLastDelay < 0.0f) fLastDelay = 0.0f;
  return true;
}

// Delivery --------------------------------------------------------------------------------------------

bool MessageManager::FlushAIMessages() {
  // A flush asked for by a handler does nothing, since the running pass will reach the new records
  // itself. This also keeps aNameBuffer and aArgumentSlots from being overwritten while a handler
  // is using them.
  if (bFlushing || oMessageQueue.GetSize() == 0) return true;
  bFlushing = true;
  oMessageQueue.SetReadCursorPosition(0);
  // Records from here on were appended during the pass. They are counted against a limit, because
  // two scripts answering each other would otherwise keep the pass going for ever.
  unsigned int iInitialEnd = oMessageQueue.GetSize();
  unsigned int iNewRecords = 0;
  bool bLimitReached = false;
  for (;;) {
    unsigned int iCursor = oMessageQueue.GetReadCursorPosition();
    unsigned int iQueueSize = oMessageQueue.GetSize();
    if (iCursor >= iQueueSize) break;
    // The first appended record starts exactly at iInitialEnd and is not counted. With a limit of
    // N, the first N new records are therefore delivered and the next one waits.
    if (iCursor > iInitialEnd && ++iNewRecords >= kMaxNewMessagesPerFlush) {
      bLimitReached = true;
      break;
    }
    if (iQueueSize - iCursor < kSizeFieldBytes) break;
    unsigned int iRecordEnd = iCursor + kSizeFieldBytes + Peek<unsigned short>(oMessageQueue, iCursor);
    // Without a whole record there is no way to find the next one, so the pass ends and the rest
    // is dropped with the queue.
    if (iRecordEnd > iQueueSize) break;
    // The callback sees the queue with the cursor on the record's size field. By returning true it
    // claims the record and is expected to move the cursor on; after false the cursor is put back
    // and the record is delivered as usual.
    if (pFlushCallback) {
      if (pFlushCallback(oMessageQueue, pFlushCallbackData)) {
        // A host that claims a record but stays on it would hold the pass for ever.
        if (oMessageQueue.GetReadCursorPosition() <= iCursor) oMessageQueue.SetReadCursorPosition(iRecordEnd);
        continue;
      }
      oMessageQueue.SetReadCursorPosition(iCursor);
    }
    DeliverRecord(iCursor + kSizeFieldBytes, iRecordEnd);
  }
  if (bLimitReached) {
    // The cursor stands on the first record not yet delivered, so only what lies before it is
    // removed.
    oMessageQueue.RemoveLeft(oMessageQueue.GetReadCursorPosition());
    Log::Warning(kLogCategoryScripting, "New messages limit per frame reached, delaying some messages to next frame");
  } else {
    oMessageQueue.Empty(false);
  }
  oMessageQueue.SetReadCursorPosition(0);
  bFlushing = false;
  return true;
}

void MessageManager::DeliverRecord(unsigned int iFieldsStart, unsigned int iRecordEnd) {
  CommandBuffer& oQueue = oMessageQueue;
  // An error left by an earlier record or by the callback would otherwise make this one look
  // damaged.
  oQueue.ClearReadError();
  oQueue.SetReadCursorPosition(iFieldsStart);
  // Reads are bounded by the queue, not by the record, so a damaged field can carry the cursor
  // into the next record without a read error. Both have to be checked.
  auto Fits = [&oQueue, iRecordEnd]() { return !oQueue.HasReadError() && oQueue.GetReadCursorPosition() <= iRecordEnd; };

  unsigned char iType = oQueue.Read_uint8();
  AIInstance* pInstance = nullptr;
  if (IsObjectType(iType)) {
    unsigned int iSceneID = oQueue.Read_uint32();
    unsigned int iObjectID = oQueue.Read_uint32();
    char const* pModelName = oQueue.Read_string();
    if (Fits()) pInstance = GetObjectAIInstance(iSceneID, iObjectID, pModelName);
  } else if (IsUserType(iType)) {
    unsigned int iUserID = oQueue.Read_uint32();
    char const* pModelName = oQueue.Read_string();
    if (Fits()) pInstance = GetPlayerAIInstance(iUserID, pModelName);
  } else if (iType == kTypeSceneEvent) {
    unsigned int iSceneID = oQueue.Read_uint32();
    char const* pModelName = oQueue.Read_string();
    if (Fits()) pInstance = GetSceneAIInstance(iSceneID, pModelName);
  }
  // With no receiver, or one that is disabled, the record is passed over without a message.
  if (!pInstance) {
    oQueue.SetReadCursorPosition(iRecordEnd);
    return;
  }

  unsigned char iCount = oQueue.Read_uint8();
  if (iCount == 0 || !(IsEventType(iType) || IsStateChangeType(iType) || IsVariableChangeType(iType)) ||
      !ReadNameArgument() || !Fits()) {
    oQueue.SetReadCursorPosition(iRecordEnd);
    return;
  }
  if (IsEventType(iType)) {
    // The count includes the name: a count of 3 means a name and two arguments for the handler.
    unsigned int iArguments = iCount - 1u;
    for (unsigned int i = 0; i < iArguments; ++i) ReadArgument(&aArgumentSlots[i]);
    // The slots are filled before this is known, but with a damaged argument the handler is not
    // called.
    bool bComplete = Fits();
    oQueue.SetReadCursorPosition(iRecordEnd);
    if (bComplete) pInstance->CallHandler(aNameBuffer, iArguments, aArgumentSlots);
  } else if (IsStateChangeType(iType)) {
    // A state takes no arguments, so anything after the name is skipped.
    oQueue.SetReadCursorPosition(iRecordEnd);
    pInstance->CallState(aNameBuffer);
  } else {
    // The value is checked to lie in the record before the variable takes it.
    unsigned int iValueStart = oQueue.GetReadCursorPosition();
    // This first read has no destination and only moves the cursor, to find where the value ends.
    ReadArgument(nullptr);
    if (Fits()) {
      oQueue.SetReadCursorPosition(iValueStart);
      // If the instance has no such variable and the pointer is null, the value is read and
      // discarded.
      ReadArgument(pInstance->GetVariable(ConstString(aNameBuffer)));
    }
    oQueue.SetReadCursorPosition(iRecordEnd);
  }
}

// Copies the name out of the queue, because a handler that sends messages can make the queue grow
// and move to another block.
bool MessageManager::ReadNameArgument() {
  if (oMessageQueue.Read_uint8() != kTagString) return false;
  char const* pName = oMessageQueue.Read_string();
  if (!pName || oMessageQueue.HasReadError()) return false;
  // A longer name would be cut into another name.
  std::size_t iLength = std::strlen(pName);
  if (iLength == 0 || iLength >= kNameBufferSize) return false;
  std::memcpy(aNameBuffer, pName, iLength + 1);
  return true;
}

// The value is read even when pValue is null, so the cursor always moves past the arguments it
// knows. Number types all reach the variable as float.
void MessageManager::ReadArgument(AIVariable* pValue) {
  CommandBuffer& oQueue = oMessageQueue;
  switch (oQueue.Read_uint8()) {
    case kTagBoolean: {
      bool bValue = oQueue.Read_uint8() != 0;
      if (pValue) pValue->Set(bValue);
      break;
    }
    case kTagInt8: {
      float fValue = oQueue.Read_int8();
      if (pValue) pValue->Set(fValue);
      break;
    }
    case kTagUInt8: {
      float fValue = oQueue.Read_uint8();
      if (pValue) pValue->Set(fValue);
      break;
    }
    case kTagInt16: {
      float fValue = oQueue.Read_int16();
      if (pValue) pValue->Set(fValue);
      break;
    }
    case kTagUInt16: {
      float fValue = oQueue.Read_uint16();
      if (pValue) pValue->Set(fValue);
      break;
    }
    case kTagInt32: {
      // A float holds whole numbers exactly only up to 16777216; 16777217 arrives as 16777216.
      float fValue = static_cast<float>(oQueue.Read_int32());
      if (pValue) pValue->Set(fValue);
      break;
    }
    case kTagUInt32: {
      float fValue = static_cast<float>(oQueue.Read_uint32());
      if (pValue) pValue->Set(fValue);
      break;
    }
    case kTagFloat: {
      float fValue = oQueue.Read_float();
      if (pValue) pValue->Set(fValue);
      break;
    }
    case kTagString: {
      char const* pText = oQueue.Read_string();
      // An empty text and a missing one are stored alike, as a null ConstString.
      if (pValue) pValue->SetStringValue(ConstString(pText && *pText ? pText : nullptr));
      break;
    }
    case kTagObject: {
      // Null if the object was invalidated while the record was waiting.
      auto* pObject = static_cast<Object*>(oQueue.Read_pointer());
      if (pValue) pValue->SetObjectValue(pObject);
      break;
    }
    default: break;
  }
}

// The receivers ------------------------------------------------------------------------------------------

AIInstance* MessageManager::GetObjectAIInstance(unsigned int iSceneID, unsigned int iObjectID,
                                                char const* pModelName) const {
  Game* pGame = Kernel::GetInstance()->GetCurrentGame();
  // ID 0 marks a record sent without a target, or one whose object has since been invalidated.
  if (iObjectID == 0 || !pGame) return nullptr;
  Object* pObject = pGame->GetObjectA(iObjectID, iSceneID);
  // An inactive object gets messages only if it is set to handle custom events in that state.
  if (!pObject || !(pObject->IsActive() || pObject->CanHandleCustomAIEventsWhenInactive())) return nullptr;
  AIController* pController = pObject->GetAIController();
  AIInstance* pInstance = pController ? pController->GetAIInstance(pModelName) : nullptr;
  return pInstance && pInstance->IsEnabled() ? pInstance : nullptr;
}

AIInstance* MessageManager::GetPlayerAIInstance(unsigned int iUserID, char const* pModelName) const {
  // A user who is no longer in the game is not found, and the message is dropped.
  Game* pGame = Kernel::GetInstance()->GetCurrentGame();
  GamePlayer* pPlayer = pGame ? pGame->GetPlayer(iUserID) : nullptr;
  AIController* pController = pPlayer ? pPlayer->GetAIController() : nullptr;
  AIInstance* pInstance = pController ? pController->GetAIInstance(pModelName) : nullptr;
  return pInstance && pInstance->IsEnabled() ? pInstance : nullptr;
}

AIInstance* MessageManager::GetSceneAIInstance(unsigned int iSceneID, char const* pModelName) const {
  // Only the current user hears a scene's events, and only while it is in the scene.
  Game* pGame = Kernel::GetInstance()->GetCurrentGame();
  // The scene must still be among the game's referenced scenes when the event is delivered, not
  // just when it was sent.
  Scene* pScene = pGame ? pGame->GetReferencedScene(iSceneID) : nullptr;
  GamePlayer* pPlayer = pGame ? pGame->GetCurrentPlayer() : nullptr;
  if (!pScene || !pPlayer || !pScene->ContainsPlayer(pPlayer->GetID())) return nullptr;
  AIController* pController = pPlayer->GetAIController();
  AIInstance* pInstance = pController ? pController->GetAIInstance(pModelName) : nullptr;
  return pInstance && pInstance->IsEnabled() ? pInstance : nullptr;
}

// Destroyed objects ----------------------------------------------------------------------------------------

void MessageManager::InvalidateObjectReferences(Object const* pObject) {
  if (!pObject) return;
  Scene const* pScene = pObject->GetScene();
  unsigned int iSceneID = pScene ? pScene->GetID() : 0;
  // An object outside a scene has no scene ID to match, so only arguments pointing to it are
  // cleared.
  InvalidateObjectReferences(oMessageQueue, false, pObject, pScene != nullptr, iSceneID, pObject->GetID());
  InvalidateObjectReferences(oPendingQueue, true, pObject, pScene != nullptr, iSceneID, pObject->GetID());
}

void MessageManager::InvalidateObjectReferences(CommandBuffer& oQueue, bool bDelayed, Object const* pObject,
                                                bool bMatchTarget, unsigned int iSceneID, unsigned int iObjectID) {
  unsigned int iSize = oQueue.GetSize();
  // During a pass the cursor stands behind the record being delivered, so only records still to
  // come are changed.
  unsigned int iOffset = oQueue.GetReadCursorPosition();
  for (;;) {
    unsigned int iRecord = iOffset + (bDelayed ? kDelayBytes : 0);
    if (iRecord > iSize || iSize - iRecord < kSizeFieldBytes + 1) return;
    unsigned int iEnd = iRecord + kSizeFieldBytes + Peek<unsigned short>(oQueue, iRecord);
    if (iEnd > iSize) return;
    unsigned char iType = Peek<unsigned char>(oQueue, iRecord + kSizeFieldBytes);
    unsigned int iField = iRecord + kSizeFieldBytes + 1;
    if (IsObjectType(iType) && bMatchTarget && iEnd - iField >= 8 && Peek<unsigned int>(oQueue, iField) == iSceneID &&
        Peek<unsigned int>(oQueue, iField + 4) == iObjectID) {
      // The IDs are zeroed in place and the record stays. Removing it would shift the bytes under
      // a delivery in progress; with object ID 0 it is passed over when its turn comes.
      Poke(oQueue, iField, 0u);
      Poke(oQueue, iField + 4, 0u);
    }
    iField += TargetSize(iType);
    // State changes are left out because delivery reads nothing but their name. The 5 bytes are
    // the model name's length and the argument count.
    if ((IsEventType(iType) || IsVariableChangeType(iType)) && iField <= iEnd && iEnd - iField >= 5) {
      unsigned int iNameLength = Peek<unsigned int>(oQueue, iField);
      if (iNameLength < iEnd - iField - 4) {
        iField += 4 + iNameLength;
        unsigned char iCount = Peek<unsigned char>(oQueue, iField++);
        for (unsigned int i = 0; i < iCount && iField < iEnd; ++i) {
          unsigned char iTag = Peek<unsigned char>(oQueue, iField++);
          unsigned int iPayload;
          // Without a known width the next argument cannot be found, so the rest of this record is
          // left; the walk goes on at iEnd with the next one.
          if (!ArgumentPayloadSize(oQueue, iTag, iField, iEnd, iPayload)) break;
          if (iTag == kTagObject && Peek<Object const*>(oQueue, iField) == pObject) {
            // The payload keeps its width, so the arguments after it stay where they are and the
            // handler receives a null object.
            Poke<Object const*>(oQueue, iField, nullptr);
          }
          iField += iPayload;
        }
      }
    }
    iOffset = iEnd;
  }
}

}  // namespace Veldra::EngineCore
