// The frames that carry the game between users: an AI message record in an 'M' or 'B' frame, the
// captured voice in 'N' frames, and what the frame thread does with the voice frames a connection
// received (relayed by a host along the sender's diffusion list, played for the local user).

#include <cstring>

#include "Game/GameManager.h"
#include "Game/GameUser.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Game/MessageManager.h"
#include "LowLevel/Core/Log.h"
#include "Network/NetworkManager.h"
#include "Network/QBINConnectionManager.h"
#include "Network/QBINMessageBuilder.h"

namespace Veldra::ClientCore {

using EngineCore::Buffer;
using EngineCore::CommandBuffer;

namespace {

// An 'N' payload: the data's byte count and format, then the data.
constexpr unsigned int kStreamCountsSize = 8;

}  // namespace

bool QBINMessageBuilder::BuildAIMessage_BIN(CommandBuffer* pBuffer, unsigned int iFrom, unsigned int iTo, Buffer* pOut) {
  if (!pBuffer) return true;
  EngineCore::Log::DebugMessage(EngineCore::kLogCategoryNetwork, "BuildAIMetaMessage_BIN");
  unsigned int const iCursor = pBuffer->GetReadCursorPosition();
  unsigned int const iSize = pBuffer->GetSize();
  // The size field and the kind, and every byte the size field counts.
  if (iCursor >= iSize || iSize - iCursor < 3) return false;
  unsigned short iRecordSize = 0;
  std::memcpy(&iRecordSize, pBuffer->GetDataAt(iCursor), 2);
  unsigned int const iRecordLength = iRecordSize + 2u;
  if (iSize - iCursor < iRecordLength) return false;
  unsigned char const iKind = *pBuffer->GetDataAt(iCursor + 2);
  if (pOut) {
    WriteFrameHeader(pOut, iKind == kKindDistant ? kFrameSceneBroadcast : kFrameMessage, iRecordLength, iFrom, iTo);
    pOut->AddData(iRecordLength, pBuffer->GetDataAt(iCursor));
    // The scene's users include this process's own: the record is delivered here as well.
    if (iKind == kKindDistant) return false;
  }
  pBuffer->SetReadCursorPosition(iCursor + iRecordLength);
  return true;
}

bool QBINMessageBuilder::BuildAudioStream_BIN(Buffer* pData, unsigned int iFrom, unsigned int iTo, unsigned int iFormat,
                                              Buffer* pOut) {
  if (!pData) return true;
  if (!pOut) return false;
  unsigned int const iCount = pData->GetDataSize();
  // A receiver takes a frame this long for a peer that is not speaking QBIN and drops the connection.
  if (iCount > kMaxFramePayload - kStreamCountsSize) {
    pOut->Empty(false);
    return false;
  }
  oProcessBuffer.Empty(false);
  if (iCount) oProcessBuffer.AddData(iCount, pData->GetDataAt(0));
  pOut->Empty(false);
  WriteFrameHeader(pOut, kFrameStream, iCount + kStreamCountsSize, iFrom, iTo);
  Buffer_Write_uint32(pOut, iCount);
  Buffer_Write_uint32(pOut, iFormat);
  if (iCount) pOut->AddData(iCount, oProcessBuffer.GetDataAt(0));
  oProcessBuffer.Empty();
  return true;
}

bool QBINMessageBuilder::GetBINCommand(CommandBuffer* pFrom, CommandBuffer* pTo) {
  EngineCore::Log::DebugMessage(EngineCore::kLogCategoryNetwork, "GetBINCommand");
  if (!pFrom) return false;
  unsigned int const iCursor = pFrom->GetReadCursorPosition();
  if (pTo && iCursor < pFrom->GetSize()) pTo->AddData(pFrom->GetSize() - iCursor, pFrom->GetDataAt(iCursor));
  return true;
}

void QBINMessageBuilder::ProcessAIMessages(CommandBuffer* pInput, NetworkManager* pNetwork) {
  GameManager* pGame = pNetwork ? pNetwork->GetGameManager() : nullptr;
  EngineCore::Game* pTheGame = pGame ? pGame->GetGame() : nullptr;
  if (!pInput || !pTheGame || !pTheGame->IsRunning() || !pTheGame->GetMessageManager()) return;
  // The message manager checks every record from outside and refuses a whole buffer for one bad
  // record. The records of a batch came in frames of their own, from different senders: each is
  // checked alone, so that a malformed one is dropped by itself and the others still arrive. A size
  // field that reaches past the input makes the rest one record, which is refused.
  EngineCore::MessageManager* pMessages = pTheGame->GetMessageManager();
  unsigned int const iSize = pInput->GetSize();
  CommandBuffer oRecord;
  for (unsigned int iOffset = 0; iOffset < iSize;) {
    unsigned int iLength = iSize - iOffset;
    if (iLength >= 2) {
      unsigned short iField = 0;
      std::memcpy(&iField, pInput->GetDataAt(iOffset), 2);
      if (iField + 2u <= iLength) iLength = iField + 2u;
    }
    oRecord.Empty(false);
    if (oRecord.AddData(iLength, pInput->GetDataAt(iOffset))) pMessages->SendAIMessageBuffer(kKindUserEvent, oRecord);
    iOffset += iLength;
  }
  pInput->Empty(false);
  pInput->SetReadCursorPosition(0);
}

int QBINMessageBuilder::ProcessStream(Buffer* pInput, NetworkManager* pNetwork) {
  GameManager* pGame = pNetwork ? pNetwork->GetGameManager() : nullptr;
  QBINConnectionManager* pConnections = pNetwork ? pNetwork->GetQBINConnectionManager() : nullptr;
  if (!pInput || !pGame || !pConnections) return -1;
  bool const bHosting = pConnections->IsHosting();
  unsigned int const iLocal = pGame->GetLocalUserID();
  int iResult = -1;
  unsigned int iPosition = 0;
  while (iPosition < pInput->GetDataSize() && pInput->GetDataSize() - iPosition > 4) {
    unsigned int iStart = 0, iLength = 0;
    if (FindFrame(*pInput, iPosition, iStart, iLength) != kFrameComplete) break;
    iPosition = iStart + kFrameHeaderSize + iLength;
    unsigned int const iSender = Buffer_Read_uint32(pInput, iStart + kFrameSenderOffset);
    iResult = int(iSender);
    if (Buffer_Read_uint8(pInput, iStart + kFrameKindOffset) != kFrameStream || iLength < kStreamCountsSize) continue;
    unsigned int const iCount = Buffer_Read_uint32(pInput, iStart + kFrameHeaderSize);
    // The data count must fit the frame: the bytes after it belong to the next one.
    if (iCount > iLength - kStreamCountsSize) continue;
    unsigned int const iFormat = Buffer_Read_uint32(pInput, iStart + kFrameHeaderSize + 4);
    GameUser* pUser = pGame->GetGameUser(iSender);
    bool bPlay = !bHosting;
    if (bHosting) {
      EngineCore::GamePlayer* pPlayer = pUser ? pUser->pPlayer : nullptr;
      if (!pPlayer) continue;
      for (unsigned int i = 0; i < pPlayer->GetSoundDiffusionListUserCount(); ++i) {
        unsigned int const iTo = pPlayer->GetSoundDiffusionListUserIDAt(i);
        if (iTo == iLocal) {
          bPlay = true;
        } else if (QBINRequest* pRequest = pConnections->GetStreamRequestForUser(iTo)) {
          // The loop-back serves this process's own user, who is played above; a relay into it could
          // land in the very input being walked.
          if (pRequest->IsDistant()) pRequest->SendStream(kFrameHeaderSize + iLength, pInput->GetDataAt(iStart));
        }
      }
    }
    if (bPlay && pUser && iCount) {
      PlayUserAudioStream(pUser, pInput->GetDataAt(iStart + kFrameHeaderSize + kStreamCountsSize), iCount,
                          iFormat & 0xFFFFu, iFormat >> 16);
    }
  }
  pInput->RemoveLeft(iPosition < pInput->GetDataSize() ? iPosition : pInput->GetDataSize());
  return iResult;
}

}  // namespace Veldra::ClientCore
