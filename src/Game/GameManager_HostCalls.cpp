// Calls between the host and the running game: HUD actions the host asks for, events the host sends
// to the current user's AI, and the host's hooks on those events.
//
// An event is written as one message-manager record (MessageManager.h):
//   u16 size, u8 kind 17, u32 local user ID, model string, u8 argument count + 1, tag 9 and the
//   handler string, then each argument: tag 8 and a float, tag 9 and a string, tag 1 and a byte.
// The message manager takes host records all or none, so a record that cannot be written whole
// (its size or its count would not fit their fields, or an argument has no encoding) is refused
// here rather than spoiling the events queued with it.
//
// HUD actions: a queued call runs the action of that tag in the current user's HUD, with its
// arguments as the action's call arguments; a call whose action is running waits for the next frame.

#include "Game/GameManager.h"

#include <cstring>

#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Game/MessageManager.h"
#include "HighLevel/Hud/HUDAction.h"
#include "HighLevel/Hud/HUDTree.h"
#include "LowLevel/Core/Log.h"
#include "Network/NetworkManager.h"
#include "Network/QBINMessageBuilder.h"
#include "Platform/DebugOutput.h"

namespace Veldra::ClientCore {

using EngineCore::CommandBuffer;
using EngineCore::Log;
using EngineCore::MessageManager;
using EngineCore::String;

namespace {

// What one record may hold after its size field, and arguments beside the handler name.
constexpr unsigned int kMaxRecordSize = 65535;
constexpr unsigned int kMaxMetaArguments = 254;

String HookKey(char const* pAIModel, char const* pHandler) {
  String sKey(pAIModel ? pAIModel : "");
  sKey += pHandler ? pHandler : "";
  return sKey;
}

}  // namespace

// HUD calls -----------------------------------------------------------------------------------------

bool GameManager::AddLuaCommand(String const& sActionName, short iArgumentCount, String const& sArguments) {
  if (sActionName.IsEmpty()) return false;
  LuaCommand oCommand;
  oCommand.sActionName = sActionName;
  oCommand.iArgumentCount = iArgumentCount;
  oCommand.sArguments = sArguments;
  return aLuaCommands.Add(oCommand) != decltype(aLuaCommands)::kInvalidIndex;
}

bool GameManager::CallHUDAction(char const* pActionName, unsigned short iArgumentCount, char const** pArguments) {
  if (!pActionName || !*pActionName) return false;
  HUDCall oCall;
  oCall.sActionName = pActionName;
  oCall.iArgumentCount = iArgumentCount;
  for (unsigned int i = 0; i < kMaxHUDCallArguments && i < iArgumentCount; ++i) {
    if (pArguments && pArguments[i]) oCall.aArguments[i] = pArguments[i];
  }
  return aHUDCalls.Add(oCall) != decltype(aHUDCalls)::kInvalidIndex;
}

namespace {

// A host's argument is a boolean or a number when it reads as one, else a string.
void PushHostArgument(EngineCore::HUDAction* pAction, String const& sArgument) {
  bool bValue = false;
  float fValue = 0.0f;
  if (sArgument.IsEmpty()) {
    pAction->PushCallArgumentString("");
  } else if (sArgument.IsBoolean(&bValue)) {
    pAction->PushCallArgumentBoolean(bValue);
  } else if (sArgument.IsFloat(&fValue)) {
    pAction->PushCallArgumentNumber(fValue);
  } else {
    pAction->PushCallArgumentString(sArgument.GetBuffer());
  }
}

struct LuaArguments {
  short iCount;
  String const* pArguments;
};

// A Lua command's arguments come as one text cut at its commas, the last taking the rest.
void WriteLuaArguments(EngineCore::HUDAction* pAction, void const* pRecord, String& sText) {
  LuaArguments const& oRecord = *static_cast<LuaArguments const*>(pRecord);
  if (oRecord.iCount <= 0) return;
  sText += "(";
  String sRest = *oRecord.pArguments;
  for (short i = 0; i < oRecord.iCount; ++i) {
    int const iComma = sRest.FindFirst(",");
    String const sArgument = iComma < 0 ? sRest : sRest.Left(static_cast<unsigned int>(iComma));
    PushHostArgument(pAction, sArgument);
    sText += sArgument;
    if (iComma < 0) break;
    sText += ", ";
    sRest = sRest.Mid(static_cast<unsigned int>(iComma) + 1, sRest.GetLength());
  }
  sText += ")";
}

struct HUDCallArguments {
  unsigned int iCount;
  String const* pArguments;
};

// A HUD call's arguments come one by one; a quoted one is a string without its quotes.
void WriteHUDCallArguments(EngineCore::HUDAction* pAction, void const* pRecord, String& sText) {
  HUDCallArguments const& oRecord = *static_cast<HUDCallArguments const*>(pRecord);
  for (unsigned int i = 0; i < oRecord.iCount; ++i) {
    String const& sArgument = oRecord.pArguments[i];
    sText += i == 0 ? " : " : ", ";
    sText += sArgument;
    if (sArgument.GetLength() && sArgument.GetBuffer()[0] == '"') {
      unsigned int const iInner = sArgument.GetLength() >= 2 ? sArgument.GetLength() - 2 : 0;
      pAction->PushCallArgumentString(sArgument.Mid(1, iInner).GetBuffer());
    } else {
      PushHostArgument(pAction, sArgument);
    }
  }
}

}  // namespace

bool GameManager::RunHUDAction(String const& sActionName, HUDArgumentWriter pWriter, void const* pRecord) {
  EngineCore::GamePlayer* pPlayer = pGame ? pGame->GetCurrentPlayer() : nullptr;
  EngineCore::HUDTree* pTree = pPlayer ? pPlayer->GetHUDTree() : nullptr;
  String sText;
  if (pTree) {
    EngineCore::HUDAction* pAction = pTree->GetActionFromTag(sActionName.GetBuffer());
    if (!pAction) {
      Log::WarningF(EngineCore::kLogCategoryNone, "No Action found named %s", sActionName.GetBuffer());
      return true;
    }
    if (pTree->IsActionRunning(pAction)) {
      Log::WarningF(EngineCore::kLogCategoryNone, "Action %s already running", sActionName.GetBuffer());
      return false;
    }
    Platform::DebugOutput::Write("DoFunction: ");
    pAction->ClearCallArguments();
    sText = sActionName;
    pWriter(pAction, pRecord, sText);
    pTree->CallAction(pAction);
  }
  Platform::DebugOutput::Write(sText.GetBuffer());
  Platform::DebugOutput::Write("\n");
  Log::MessageF(EngineCore::kLogCategoryNone, "Lua call : %s ", sText.GetBuffer());
  return true;
}

bool GameManager::ProcessLuaCommand() {
  if (!pGame) return false;
  while (!aLuaCommands.IsEmpty()) {
    LuaCommand const& oCommand = aLuaCommands[0];
    if (!oCommand.sActionName.IsEmpty()) {
      if (oCommand.iArgumentCount >= 5) {
        Log::Warning(EngineCore::kLogCategoryNone, "too much LUA arguments (max = 4)");
      } else {
        LuaArguments const oArguments{oCommand.iArgumentCount, &oCommand.sArguments};
        if (!RunHUDAction(oCommand.sActionName, &WriteLuaArguments, &oArguments)) break;
      }
    }
    aLuaCommands.RemoveAt(0);
  }
  return true;
}

bool GameManager::ProcessHUDCall() {
  if (!pGame) return false;
  while (!aHUDCalls.IsEmpty()) {
    HUDCall const& oCall = aHUDCalls[0];
    if (!oCall.sActionName.IsEmpty()) {
      unsigned int const iCount = oCall.iArgumentCount < kMaxHUDCallArguments ? oCall.iArgumentCount : kMaxHUDCallArguments;
      HUDCallArguments const oArguments{iCount, oCall.aArguments};
      if (!RunHUDAction(oCall.sActionName, &WriteHUDCallArguments, &oArguments)) break;
    }
    aHUDCalls.RemoveAt(0);
  }
  return true;
}

void GameManager::EmptyHostCallQueues() {
  aLuaCommands.RemoveAll();
  aHUDCalls.RemoveAll();
}

// Event hooks -----------------------------------------------------------------------------------------

bool GameManager::InstallCurrentUserEventHook(char const* pAIModel, char const* pHandler, EventHookCallback pCallback,
                                              void* pUserData) {
  String sKey = HookKey(pAIModel, pHandler);
  // A null callback is refused: the dispatch would call it at the event's first delivery.
  if (oHookCallbacks.Contains(sKey) || !pCallback) return false;
  if (!oHookCallbacks.Add(sKey, pCallback)) return false;
  oHookUserData.Remove(sKey);
  if (!oHookUserData.Add(sKey, pUserData)) {
    oHookCallbacks.Remove(sKey);
    return false;
  }
  return true;
}

void GameManager::RemoveCurrentUserEventHook(char const* pAIModel, char const* pHandler) {
  String sKey = HookKey(pAIModel, pHandler);
  oHookCallbacks.Remove(sKey);
  oHookUserData.Remove(sKey);
}

bool GameManager::SendAIMetaMessage(CommandBuffer* pBuffer) {
  if (!pBuffer || pBuffer->GetSize() == 0) return false;
  unsigned int iTarget = 0;
  if (IsSessionConnected() && QBINMessageBuilder::IsDistantAIMetaMessage(pBuffer, iLocalUserID, iTarget)) {
    oQBINScratch.Empty(false);
    bool bBuilt = QBINMessageBuilder::BuildAIMessage_BIN(pBuffer, iLocalUserID, iTarget, &oQBINScratch);
    QBINConnectionManager* pSessions = pNetworkManager ? pNetworkManager->GetQBINConnectionManager() : nullptr;
    // A scene's record leaves as well as stays (the build answers false for it): what was built goes.
    if (pSessions && oQBINScratch.GetDataSize()) {
      bool const bScene = *oQBINScratch.GetDataAt(QBINMessageBuilder::kFrameKindOffset) == QBINMessageBuilder::kFrameSceneBroadcast;
      if (bScene && pSessions->IsHosting()) {
        // A host is the relay itself: the scene's users are its own connections.
        pSessions->BroadcastAIMessages(oQBINScratch.GetDataSize(), oQBINScratch.GetDataAt(0), iLocalUserID, int(iTarget));
      } else if (QBINRequest* pRequest = pSessions->GetBufferRequestForUser(iTarget)) {
        pRequest->SendAIMessages(oQBINScratch.GetDataSize(), oQBINScratch.GetDataAt(0));
      }
    }
    oQBINScratch.Empty(false);
    return bBuilt;
  }
  if (oHookCallbacks.IsEmpty()) return false;
  String sKey;
  unsigned char iCountByte = 0;
  unsigned int iFirstArgument = QBINMessageBuilder::GetEventName(pBuffer, sKey, iCountByte);
  EventHookCallback const* pCallback = iFirstArgument ? oHookCallbacks.Get(sKey) : nullptr;
  if (!pCallback) return false;
  void* const* ppUserData = oHookUserData.Get(sKey);
  unsigned int iCount = iCountByte - 1u;
  if (iCount > kMaxHookArguments) iCount = kMaxHookArguments;

  unsigned int iSaved = pBuffer->GetReadCursorPosition();
  pBuffer->SetReadCursorPosition(iFirstArgument);
  pBuffer->ClearReadError();
  unsigned int iRead = 0;
  for (; iRead < iCount; ++iRead) {
    VoxX::AIVariable& oSlot = aArguments[iRead];
    std::memset(&oSlot, 0, sizeof oSlot);
    unsigned char iTag = pBuffer->Read_uint8();
    switch (iTag) {
      case MessageManager::kTagBoolean:
        oSlot.iType = VoxX::AIVariable::kTypeBoolean;
        oSlot.oValue.bBoolean = pBuffer->Read_uint8() != 0;
        break;
      case MessageManager::kTagInt8: oSlot.iType = VoxX::AIVariable::kTypeNumber; oSlot.oValue.fNumber = float(pBuffer->Read_int8()); break;
      case MessageManager::kTagUInt8: oSlot.iType = VoxX::AIVariable::kTypeNumber; oSlot.oValue.fNumber = float(pBuffer->Read_uint8()); break;
      case MessageManager::kTagInt16: oSlot.iType = VoxX::AIVariable::kTypeNumber; oSlot.oValue.fNumber = float(pBuffer->Read_int16()); break;
      case MessageManager::kTagUInt16: oSlot.iType = VoxX::AIVariable::kTypeNumber; oSlot.oValue.fNumber = float(pBuffer->Read_uint16()); break;
      case MessageManager::kTagInt32: oSlot.iType = VoxX::AIVariable::kTypeNumber; oSlot.oValue.fNumber = float(pBuffer->Read_int32()); break;
      case MessageManager::kTagUInt32: oSlot.iType = VoxX::AIVariable::kTypeNumber; oSlot.oValue.fNumber = float(pBuffer->Read_uint32()); break;
      case MessageManager::kTagFloat: oSlot.iType = VoxX::AIVariable::kTypeNumber; oSlot.oValue.fNumber = pBuffer->Read_float(); break;
      case MessageManager::kTagString: {
        char const* pText = pBuffer->Read_string();
        oSlot.iType = VoxX::AIVariable::kTypeString;
        oSlot.oValue.pString = pText ? pText : "";
        break;
      }
      default:
        // A tag the record format does not have: the arguments cannot be read further.
        pBuffer->SetReadCursorPosition(pBuffer->GetSize() + 1);
        pBuffer->Read_uint8();
        break;
    }
    if (pBuffer->HasReadError()) break;
  }
  // The message manager reads the record again from its start.
  pBuffer->SetReadCursorPosition(iSaved);
  pBuffer->ClearReadError();
  (*pCallback)(static_cast<unsigned char>(iRead), aArguments, ppUserData ? *ppUserData : nullptr);
  return false;
}

// Host events -----------------------------------------------------------------------------------------

bool GameManager::AddAIMetaMessage(char const* pAIModel, char const* pHandler, unsigned char iArgumentCount,
                                   void const* pArguments) {
  if (!pAIModel || !pHandler || (iArgumentCount && !pArguments)) return false;
  if (iArgumentCount > kMaxMetaArguments) {
    Log::WarningF(EngineCore::kLogCategoryNone, "AI message %s.%s refused : %u arguments (max %u)", pAIModel, pHandler,
                  unsigned(iArgumentCount), kMaxMetaArguments);
    return false;
  }
  auto const* pValues = static_cast<VoxX::AIVariable const*>(pArguments);
  oMetaScratch.Empty(false);
  oMetaScratch.Write_uint8(MessageManager::kTagString);
  oMetaScratch.Write_string(pHandler);
  for (unsigned int i = 0; i < iArgumentCount; ++i) {
    VoxX::AIVariable const& oValue = pValues[i];
    if (oValue.iType == VoxX::AIVariable::kTypeNumber) {
      oMetaScratch.Write_uint8(MessageManager::kTagFloat);
      oMetaScratch.Write_float(oValue.oValue.fNumber);
    } else if (oValue.iType == VoxX::AIVariable::kTypeString) {
      oMetaScratch.Write_uint8(MessageManager::kTagString);
      oMetaScratch.Write_string(oValue.oValue.pString ? oValue.oValue.pString : "");
    } else if (oValue.iType == VoxX::AIVariable::kTypeBoolean) {
      oMetaScratch.Write_uint8(MessageManager::kTagBoolean);
      oMetaScratch.Write_uint8(oValue.oValue.bBoolean ? 1 : 0);
    } else {
      Log::WarningF(EngineCore::kLogCategoryNone, "AI message %s.%s refused : argument %u has no message type",
                    pAIModel, pHandler, i + 1);
      oMetaScratch.Empty(false);
      return false;
    }
  }
  std::size_t iRecordSize = std::size_t(oMetaScratch.GetSize()) + std::strlen(pAIModel) + 11;
  if (iRecordSize > kMaxRecordSize) {
    Log::WarningF(EngineCore::kLogCategoryNone, "AI message %s.%s refused : %zu bytes (max %u)", pAIModel, pHandler,
                  iRecordSize, kMaxRecordSize);
    oMetaScratch.Empty(false);
    return false;
  }
  CommandBuffer& oTarget = oExternalMessages[bExternalToggle ? 1 : 0];
  unsigned int iStart = oTarget.GetSize();
  oTarget.Write_int16(static_cast<short>(static_cast<unsigned short>(iRecordSize)));
  oTarget.Write_uint8(QBINMessageBuilder::kKindUserEvent);
  oTarget.Write_int32(static_cast<int>(iLocalUserID));
  oTarget.Write_string(pAIModel);
  oTarget.Write_uint8(static_cast<unsigned char>(iArgumentCount + 1));
  oTarget.AddData(oMetaScratch.GetSize(), oMetaScratch.GetDataAt(0));
  oMetaScratch.Empty(false);
  if (oTarget.GetSize() != iStart + 2 + iRecordSize) {
    // The buffer could not grow for all of it: nothing of this record stays.
    oTarget.SetDataSize(iStart);
    return false;
  }
  return true;
}

bool GameManager::ProcessExternalAIMessage() {
  if (!pGame) return false;
  MessageManager* pMessages = pGame->GetMessageManager();
  CommandBuffer& oFirst = oExternalMessages[0];
  CommandBuffer& oSecond = oExternalMessages[1];
  if (bExternalToggle && oFirst.GetSize()) {
    if (pMessages) pMessages->SendAIMessageBuffer(QBINMessageBuilder::kKindUserEvent, oFirst);
    oFirst.Empty(false);
  } else if (oSecond.GetSize()) {
    if (pMessages) pMessages->SendAIMessageBuffer(QBINMessageBuilder::kKindUserEvent, oSecond);
    oSecond.Empty(false);
  }
  bExternalToggle = !bExternalToggle;
  return true;
}

void GameManager::ProcessAudioStream() {
  EngineCore::GamePlayer* pPlayer = pGame ? pGame->GetCurrentPlayer() : nullptr;
  if (!pPlayer) return;
  unsigned char iFormat = 0;
  unsigned short iValue = 0;
  if (!pPlayer->FlushSoundDiffusionCaptureStream(oAudioScratch, iFormat, iValue)) return;
  if (pPlayer->GetSoundDiffusionListUserCount()) {
    if (pPlayer->HasSoundDiffusionListBeenModified()) {
      pPlayer->SetSoundDiffusionListModified(false);
      SendSessionCommand(QBINMessageBuilder::kCommandSoundDiffusionList);
    }
    EngineCore::Buffer oMessage;
    unsigned int iDescriptor = (unsigned(iFormat) << 16) | iValue;
    QBINConnectionManager* pSessions = pNetworkManager ? pNetworkManager->GetQBINConnectionManager() : nullptr;
    if (pSessions && QBINMessageBuilder::BuildAudioStream_BIN(&oAudioScratch, iLocalUserID, 0, iDescriptor, &oMessage)) {
      if (pSessions->IsHosting()) {
        for (unsigned int i = 0; i < pPlayer->GetSoundDiffusionListUserCount(); ++i) {
          QBINRequest* pRequest = pSessions->GetStreamRequestForUser(pPlayer->GetSoundDiffusionListUserIDAt(i));
          if (pRequest) pRequest->SendStream(oMessage.GetDataSize(), oMessage.GetDataAt(0));
        }
      } else if (QBINRequest* pRequest = pSessions->GetLocalStreamRequest()) {
        pRequest->SendStream(oMessage.GetDataSize(), oMessage.GetDataAt(0));
      }
    }
  }
  oAudioScratch.Empty(false);
}

}  // namespace Veldra::ClientCore
