#pragma once
// The player's session connections as the game manager calls them: the system request that carries
// session commands, and the requests that carry AI messages and sound streams to other users.
//
// Until the session layer lands there is no connection: no request exists, every send answers false.

namespace Veldra::ClientCore {

class QBINRequest {
public:
  // The session commands the game manager sends.
  enum ServerCommandCode : unsigned int {
    kCommandSessionLeave = 2,
    kCommandSceneJoin = 16,
    kCommandSceneLeave = 32,
    kCommandSoundDiffusionList = 64,
  };

  QBINRequest() = default;
  QBINRequest(QBINRequest const&) = delete;
  QBINRequest& operator=(QBINRequest const&) = delete;

  // False: nothing was sent (no connection until the session layer lands).
  bool SendSystemMessage(ServerCommandCode eCode) { return false; }
  bool SendAIMessages(unsigned int iSize, void const* pData) { return false; }
  bool SendStream(unsigned int iSize, void const* pData) { return false; }
};

class QBINConnectionManager {
public:
  QBINConnectionManager() = default;
  QBINConnectionManager(QBINConnectionManager const&) = delete;
  QBINConnectionManager& operator=(QBINConnectionManager const&) = delete;

  // Null when there is no connection for it.
  QBINRequest* GetSystemRequest() const { return nullptr; }
  QBINRequest* GetStreamRequest() const { return nullptr; }
  QBINRequest* GetBufferRequestForUser(unsigned int iUserID) const { return nullptr; }
  QBINRequest* GetStreamRequestForUser(unsigned int iUserID) const { return nullptr; }
  // Whether each user has a connection of its own.
  bool UsesOneConnectionPerUser() const { return false; }
};

}  // namespace Veldra::ClientCore
