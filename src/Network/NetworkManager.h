#pragma once
// The player's network side as the client engine, the game manager and the download cache use it:
// the HTTP client, the session connections, the HTTP root URL that relative addresses are completed
// with, the client type and the game manager the session code reports users to.
//
// Until HTTP and the session layer land, the HTTP client sends nothing and no session connects (see
// HTTPConnectionManager and QBINConnectionManager); the rest works as described here.
//
// Made by the client engine; main thread only.

#include "LowLevel/Core/String.h"
#include "Network/HTTPConnectionManager.h"
#include "Network/QBINConnectionManager.h"

namespace Veldra::EngineCore {
class Kernel;
}

namespace Veldra::ClientCore {

class GameManager;

class NetworkManager {
public:
  // The host's request to wake a sleeping connection.
  using WakeUpConnectionCallback = bool (*)(void* pUserData);

  NetworkManager() = default;
  // Forgets the game manager's pointer back to this manager.
  ~NetworkManager();
  NetworkManager(NetworkManager const&) = delete;
  NetworkManager& operator=(NetworkManager const&) = delete;

  // Stores both; the game manager is told about this manager when it is not yet. True.
  bool Init(EngineCore::Kernel* pKernel, GameManager* pGameManager);
  // The frame of the HTTP client and the sessions; nothing to run until they land.
  void RunOneFrame() {}
  // Drops the session state (with bKeepUsers false, the users too); nothing to drop yet.
  void Reset(bool bKeepUsers) {}
  // The first URL given becomes the root: its part up to and including its last "/".
  void SetHTTPRootURLIfEmpty(EngineCore::String const& sURL);
  EngineCore::String const& GetHTTPRootURL() const { return sHTTPRootURL; }
  // A complete URL: one with a scheme ("name://" or "file:") is kept, a relative one is put behind the
  // HTTP root URL when there is one; then the suffix is appended.
  EngineCore::String BuildValidUrl(EngineCore::String const& sURL, EngineCore::String const& sSuffix) const;
  // Copies the session state into the kernel's network information; nothing to copy yet.
  void UpdateNetworkInfos() {}

  HTTPConnectionManager* GetHTTPConnectionManager() { return &oHTTPConnectionManager; }
  // Null until the session layer lands.
  QBINConnectionManager* GetQBINConnectionManager() { return nullptr; }
  EngineCore::Kernel* GetKernel() const { return pKernel; }
  GameManager* GetGameManager() const { return pGameManager; }
  void SetGameManager(GameManager* pManager) { pGameManager = pManager; }
  // The client engine's type, 0 to 3.
  void SetClientType(int iType) { iClientType = iType; }
  int GetClientType() const { return iClientType; }
  void SetWakeUpConnectionCallback(WakeUpConnectionCallback pCallback, void* pUserData) {
    pWakeUpConnectionCallback = pCallback;
    pWakeUpConnectionUserData = pUserData;
  }

private:
  HTTPConnectionManager oHTTPConnectionManager;
  EngineCore::Kernel* pKernel = nullptr;
  GameManager* pGameManager = nullptr;  // not owned
  EngineCore::String sHTTPRootURL;
  int iClientType = 1;
  WakeUpConnectionCallback pWakeUpConnectionCallback = nullptr;
  void* pWakeUpConnectionUserData = nullptr;
};

}  // namespace Veldra::ClientCore
