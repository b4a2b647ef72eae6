#pragma once
// What the client reads and writes of network messages: the AI message records of the message
// manager (which user an event goes to, which hook it names), their network forms, and the network
// environment document.
//
// The record readers work on the message manager's layout (MessageManager.h). The network forms
// belong to the session layer: until it lands they are not built (false). The environment reader
// keeps the received document for the game manager; its servers and users are read once the
// session layer lands.

#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/CommandBuffer.h"
#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {
class Game;
class GamePlayer;
class XMLNode;
}  // namespace Veldra::EngineCore

namespace Veldra::ClientCore {

class MessageBuilder {
public:
  // The record kinds the client tells apart.
  static constexpr unsigned char kKindUserEvent = 17;
  static constexpr unsigned char kKindDistant = 34;

  // A user event (kind 17) for another user than iLocalUserID, or a kind-34 record: true, with the
  // target. The read position is kept. False for anything else and for a record cut short.
  static bool IsDistantAIMetaMessage(EngineCore::CommandBuffer* pBuffer, unsigned int iLocalUserID,
                                     unsigned int& iTarget);
  // For a user event: the AI model name followed by the handler name (the hook key), the count byte
  // and the position of the first argument after the handler; 0 for anything else or a record cut
  // short. The read position is kept.
  static unsigned int GetEventName(EngineCore::CommandBuffer* pBuffer, EngineCore::String& sKey,
                                   unsigned char& iCount);
  // The network forms of an AI message and a sound stream; false until the session layer lands.
  static bool BuildAIMessage_BIN(EngineCore::CommandBuffer* pBuffer, unsigned int iFrom, unsigned int iTo,
                                 EngineCore::Buffer* pOut);
  static bool BuildAudioStream_BIN(EngineCore::Buffer* pData, unsigned int iFrom, unsigned int iUnused,
                                   unsigned int iDescriptor, EngineCore::Buffer* pOut);
  // Applies a saved environment element to its user; false until environments land.
  static bool GamePlayerEnvironmentLoad(EngineCore::XMLNode const* pEnvironment, EngineCore::Game* pGame);

  // The HTTP data callback of a network environment (first argument: the network manager): a
  // complete response is parsed into the game manager's environment document. Answers 1 when it was
  // kept, 0 while it is incomplete (nothing kept yet), -2 for an error or a document that does not
  // parse (logged, category 115).
  static int GetXMLCallback(void const* pData, int iLength, unsigned int iTotal, bool bComplete,
                            EngineCore::String const& sResponseHeaders, void* pFirst, void* pSecond);
};

}  // namespace Veldra::ClientCore
