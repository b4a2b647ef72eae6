#pragma once
// The client's one networking object: it owns the HTTP client and the table of known servers, reads
// the system's SOCKS proxy, installs the kernel's network callbacks (open a URL, create a host,
// search the local network, authenticate, disconnect), and every frame mirrors the server, session
// and status information between its own table and the kernel's copy that scripts read and write.
// It also completes relative URLs and splits host names.
//
// It owns the QBIN connection manager (the session connections) and runs its frame share.
//
// Made by the client engine; main thread only (the HTTP worker's reports reach it through the HTTP
// client's frame), except the last error: the QBIN connection thread stores a proxy's denial while
// the frame reports and clears it, so it is kept under a lock of its own.

#include <cstdint>

#include "LowLevel/Core/String.h"
#include "LowLevel/Core/Thread.h"
#include "Network/HTTPConnectionManager.h"
#include "Network/NetworkInfos.h"
#include "Network/QBINConnectionManager.h"

namespace Veldra::EngineCore {
class Kernel;
}

namespace Veldra::ClientCore {

class GameManager;

class NetworkManager {
public:
  // The host's request to wake a sleeping connection: true when a connection that could not be made
  // is worth another try.
  using WakeUpConnectionCallback = bool (*)(void* pUserData);

  static constexpr int kDefaultSessionPort = 5354;

  // A new manager from the engine allocator, counted as one; null when none can be had. It goes with
  // EngineCore::DeleteObject.
  static NetworkManager* GetNewNetworkManager();

  NetworkManager();
  // Removes its kernel callbacks and forgets the game manager's pointer back to this manager.
  ~NetworkManager();
  NetworkManager(NetworkManager const&) = delete;
  NetworkManager& operator=(NetworkManager const&) = delete;

  // Stores both, reads the system proxy, installs the kernel's network callbacks and chooses the
  // session magic by the kernel's mode. True.
  bool Init(EngineCore::Kernel* pKernel, GameManager* pGameManager);
  // The session connections' frame, then the HTTP client's (whose callbacks see the server and
  // session states that the frame's session input brought), the mirror (once the kernel is
  // initialised), and the report of the last error (a warning, category 116), which also drops the
  // server and session states to none.
  void RunOneFrame();
  // Drops every request, server and session, and every session connection (a hosted listener and its
  // users, the server connection); with bKeepRunning the HTTP client goes on serving, and the host's
  // transport hears of its cancelled channels.
  void Reset(bool bKeepRunning);
  // The mirror between this manager's table and the kernel's. A server or session that a script
  // made pending (status 1 with a new key) is adopted: the server is connected to (or left for the
  // key 0), and on a connected server the session is joined (or left for the key 0).
  void UpdateNetworkInfos();

  // A new game starts without the last one's cookies: every HTTP host's cookie (and the session text
  // of the environment, authenticate and data servers) is forgotten, and the requests still under
  // way keep none they are answered with.
  void ClearHTTPCookies();

  // The root URL that relative addresses are completed with: an http URL given, up to and including
  // its last "/" (the whole URL without one); any other address, a local pack's path among them,
  // leaves it as it is. The IfEmpty form keeps the first root set.
  void SetHTTPRootURL(EngineCore::String const& sURL);
  void SetHTTPRootURLIfEmpty(EngineCore::String const& sURL);
  EngineCore::String const& GetHTTPRootURL() const { return sHTTPRootURL; }
  // A URL with "://" (or a "file:" one) is kept; a relative one is put behind the base (the root URL
  // when the base is empty): one starting with "/" behind the base's scheme and host, another
  // behind the whole base.
  EngineCore::String BuildValidUrl(EngineCore::String const& sURL, EngineCore::String const& sBase) const;
  // "host:port" split at its first ":"; a plain host gets the session port 5354.
  static void BuildHostName(EngineCore::String const& sAddress, EngineCore::String& sHost, int& iPort);
  // The host and port of an HTTP URL (port 80 when none is given). True when no "/" follows the host
  // part, so that the caller appends one.
  static bool GetHTTPHostName(EngineCore::String const& sURL, EngineCore::String& sHost, int& iPort);

  HTTPConnectionManager* GetHTTPConnectionManager() { return &oHTTPConnectionManager; }
  QBINConnectionManager* GetQBINConnectionManager() { return &oQBINConnectionManager; }
  // The address a hosted game gives its players: this machine's host name, replaced by each address
  // of that name that lies in 10.0.0.0/8, 172.16.0.0/12, 192.168.0.0/24 or 192.168.1.0/24 (the last
  // one wins), so that a public or bridge address is never announced; "" when the name cannot be
  // read or resolved.
  static EngineCore::String GetCurrentIP();
  // That choice among a host name's addresses (network byte order); "" without any address.
  static EngineCore::String ChooseCurrentIP(EngineCore::String const& sHostName, std::uint32_t const* aAddresses,
                                            unsigned int iCount);
  NetworkInfos* GetNetworkInfo() { return &oInfos; }
  ServerInfos* GetCurrentServerInfo();
  SessionInfos* GetCurrentSessionInfo();
  EngineCore::Kernel* GetKernel() const { return pKernel; }
  EngineCore::Kernel* GetCoreKernel() const { return pKernel; }
  GameManager* GetGameManager() const { return pGameManager; }
  void SetGameManager(GameManager* pManager) { pGameManager = pManager; }
  // 0 embedded, 1 a game, 2 the options panel, 3 the about panel.
  void SetClientType(int iType) { iClientType = iType; }
  int GetClientType() const { return iClientType; }
  bool WantStop() const { return bWantStop; }
  void SetHTTPChannel(short iCount) { oHTTPConnectionManager.SetHTTPChannel(iCount); }
  short GetHTTPChannel() const { return oHTTPConnectionManager.GetHTTPChannel(); }
  // The SOCKS 4 proxy the HTTP requests fall back on; an empty host means none.
  void SetSocks(EngineCore::String const& sHost, int iPort);
  EngineCore::String const& GetSocksServer() const { return sSocksServer; }
  int GetSocksPort() const { return iSocksPort; }
  void SetNetwork_WakeUpConnectionCallback(WakeUpConnectionCallback pCallback, void* pUserData);
  bool WakeUpConnection() const;
  // A message reported at the next frame (any thread).
  void SetLastError(EngineCore::String const& sMessage);

  // The kernel's network callbacks (user data: this manager).
  static void OpenURLCallback(EngineCore::String const& sURL, EngineCore::String const& sTarget, void* pUser);
  static void CreateHostCallback(unsigned short iPort, void* pUser);
  static void SearchLANServerCallback(unsigned short iPort, void* pUser);
  static void AuthenticateCallback(EngineCore::String const& sURL, EngineCore::String const& sLogin,
                                   EngineCore::String const& sPassword, void* pUser);
  static void DisconnectCallback(void* pUser);

private:
  void Authenticate(EngineCore::String const& sURL, EngineCore::String const& sLogin,
                    EngineCore::String const& sPassword);
  void Disconnect();
  void InstallKernelCallbacks(bool bInstall);
  // What the mirror does once it adopted a new server or session: connect to the server or leave it,
  // or, on a connected server, join or leave the session.
  void ActOnCurrentChoice();

  HTTPConnectionManager oHTTPConnectionManager;
  QBINConnectionManager oQBINConnectionManager;
  NetworkInfos oInfos;
  EngineCore::Kernel* pKernel = nullptr;
  GameManager* pGameManager = nullptr;  // not owned
  EngineCore::String sHTTPRootURL;
  int iClientType = 0;
  EngineCore::String sSocksServer;
  int iSocksPort = 1080;
  bool bWantStop = false;
  bool bCallbacksInstalled = false;
  EngineCore::Thread::Mutex oLastErrorLock;
  EngineCore::String sLastError;  // under oLastErrorLock
};

}  // namespace Veldra::ClientCore
